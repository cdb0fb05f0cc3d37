/*
 * Saves the running game under a name the player types, beside a list of the games already saved.
 * SaveGameScreen sets the screen up, loops over pumping and drawing until Cancel, a successful
 * Save or the end of the run, then fades out and frees the list box. The draw method does more
 * than paint: it cuts an overlong name and turns Save on or off to match the field, so the loop
 * relies on it running each pass.
 */
#include "menus/CMenuEngine.h"

#include "engine/CGameEngine.h"
#include "engine/CGlobals.h"
#include "platform/PlatformGlobals.h"
#include "game/SavedGames.h"
#include "media/Draw2D.h"
#include "platform/Trace.h"

#include <string>

namespace {
constexpr int kSaveCancel = 0;
constexpr int kSaveSave = 1;
// The record's name field holds 32 bytes with room for its terminator.
constexpr int kLongestName = SavedGameRecord::kNameSize - 1;
constexpr double kLabelBlue[3] = {0.3, 0.55, 1.0};
} // namespace

void CMenuEngine::SetUpSaveGameScreen()
{
    ResetButtons();
    m_inMenu = 1;
    m_screenType = ScreenSaveGame;
    EnterScreen();
    m_globals.InitializeFlyingItems();
    SeedBackground();
    FillSavedGameList();
    m_listBox.SetRect(32, 608, 168, 392);
    m_textField.SetRect(32, 608, 96, 128);
    MenuButton& cancel = PlaceBottomButton(kSaveCancel, "Cancel", 432, 524);
    cancel.MakeCancel();
    MenuButton& save = PlaceBottomButton(kSaveSave, "Save", 540, 632);
    save.MakeDefault();
    // Save starts off; a draw turns it on once the field holds a name.
    save.Disable();
    FeedMouse();
}

// Progress comes from the general object, while gun, bombs, missiles, shields and fuel are read
// from the live world, so the call belongs to a time when that world still holds the game. A null
// name is recorded as an empty one.
SavedGameRecord CMenuEngine::RecordOfRunningGame(const GameObjects& o, const char* name)
{
    return SavedGames::MakeRecord(o.general, name ? name : "", o.world.playerBullets.GetGunType(),
                                  o.world.playerBombs.GetBombCount(), o.world.playerMissiles.GetMissileCount(),
                                  o.world.playerShip.GetShields(), o.world.playerShip.GetFuel());
}

void CMenuEngine::SaveGameScreen()
{
    if (m_running != 1)
        return;
    ZX_TRACE("CMenuEngine::SaveGameScreen");
    SetUpSaveGameScreen();
    FadeIn();
    while (m_running == 1) {
        PumpAndDraw();
        if (m_buttons[kSaveCancel].IsClicked()) {
            m_buttons[kSaveCancel].ClearClick();
            break;
        }
        if (m_buttons[kSaveSave].IsClicked()) {
            m_buttons[kSaveSave].ClearClick();
            // The length is tested here as well as in the draw: with an empty field the click is
            // used up, nothing is saved and the screen stays open.
            if (m_textField.GetLength() > 0) {
                // The record joins the list before the list is written, otherwise the new game
                // would be left out.
                m_objects.savedGames.Add(RecordOfRunningGame(m_objects, m_textField.GetText()));
                m_globals.WriteSavedGames();
                break;
            }
        }
    }
    FadeOut();
    m_listBox.Free();
    ZX_LOG("Save game screen ended.");
}

void CMenuEngine::DrawSaveGameScreen()
{
    BeginInGameFrame();
    GameObjects& o = m_objects;
    TextRenderer& text = o.textRenderer;
    text.DrawString("Name the saved game:", 0, 32.0, 432.0, 1, 0, 1.0, 1.0, 1.0, 0.0, 1.0);
    // The two labels in a light blue: a darker blue stands out from no dark
    // sky by 3:1, and the white texts beside them need one.
    text.DrawString("Please name the new saved game:", 1, 32.0, 400.0, 1, 0, kLabelBlue[0], kLabelBlue[1],
                    kLabelBlue[2], 0.0, 1.0);
    text.DrawString("These are the games you currently have saved:", 1, 32.0, 324.0, 1, 0, kLabelBlue[0],
                    kLabelBlue[1], kLabelBlue[2], 0.0, 1.0);
    text.DrawString("Game details:", 1, 32.0, 60.0, 1, 0, 1.0, 1.0, 1.0, 0.0, 1.0);
    m_draw.SetTexturing(false);
    m_draw.SetColour(0.1f, 0.3f, 0.6f, 0.5f);
    // Drawing counts y upwards from the bottom, control rectangles count it downwards from the
    // top. The box's upper edge at 48 is therefore 432 in control terms, below the list that ends
    // at 392, and its right edge at 428 stops short of Cancel at 432.
    DrawOutlineBars(28.0, 8.0, 428.0, 48.0);
    m_draw.SetColour(1.0f, 1.0f, 1.0f, 1.0f);
    m_draw.SetTexturing(true);
    DrawFlyingItems(false);
    // With no game selected the details box stays empty.
    if (const SavedGameRecord* r = SelectedSavedGame()) {
        // Level is stored from 0 and lives include the ship in use: level 0 with 3 lives reads
        // "Level: 1" and "Extra Ships: 2".
        const MenuText state = FormatMenuText("Difficulty: %s    Score: %d    Level: %d    Extra Ships: %d",
                                              DifficultyNameOf(r->difficulty), r->score, r->level + 1, r->lives - 1);
        // Months are stored from 0 and printed first, so month 11, day 25 reads 12/25.
        const MenuText when = FormatMenuText("The game was saved on %d/%d/%d at %02d:%02d:%02d", r->month + 1, r->day,
                                             r->year, r->hour, r->minute, r->second);
        text.DrawString(state.data(), 1, 32.0, 35.0, 1, 0, 1.0, 1.0, 1.0, 0.0, 1.0);
        text.DrawString(when.data(), 1, 32.0, 21.0, 1, 0, 1.0, 1.0, 1.0, 0.0, 1.0);
    }
    // At most 31 characters: the record keeps its name terminated.
    if (m_textField.GetLength() > kLongestName) {
        // The copy ends the text after character 31; the pointer from GetText alone would run on
        // through the whole name.
        const std::string kept(m_textField.GetText(), static_cast<std::size_t>(kLongestName));
        m_textField.SetText(kept.c_str());
    }
    if (m_textField.GetLength() > 0)
        m_buttons[kSaveSave].Enable();
    else
        m_buttons[kSaveSave].Disable();
    EndInGameFrame();
}
