/*
 * Lets the player pick, inspect or delete a saved game, and holds the drawing helpers that other
 * menu screens use too. LoadGameScreen runs the loop and acts on clicks, while DrawLoadGameScreen
 * enables or disables "Play" and "Delete" in each frame to follow the selection. Both ask
 * SelectedSavedGame, which relies on FillSavedGameList adding the games in record order, so that a
 * list row equals a record index. After a deletion the list and the buttons are built again.
 */
#include "menus/CMenuEngine.h"

#include "engine/CGameEngine.h"
#include "engine/CGlobals.h"
#include "platform/PlatformGlobals.h"
#include "game/GameTables.h"
#include "game/SavedGames.h"
#include "media/Draw2D.h"
#include "menus/MenuFormat.h"
#include "platform/Trace.h"

#include <cmath>
#include <string>

namespace {
constexpr int kLoadCancel = 0;
constexpr int kLoadPlay = 1;
constexpr int kLoadDelete = 2;
// Takes up a row of the list box without being a game, so a selection of it must not be used as a
// record index.
constexpr const char* kNoSavedGames = "No games have been saved yet...";
} // namespace

// Sets up a push button in the common bottom row, from 440 to 472. The result refers to the entry
// in m_buttons, so the caller can go on to make it the default or the cancel button.
MenuButton& CMenuEngine::PlaceBottomButton(int index, const char* label, int left, int right)
{
    MenuButton& b = m_buttons[static_cast<std::size_t>(index)];
    b.SetKind(MenuButtonPush);
    b.SetRect(left, right, 440, 472);
    b.SetLabel(label);
    return b;
}

// Starts a frame: the time is updated before the background moves, and the gradient comes first
// because everything else is drawn over it. EndInGameFrame is the counterpart.
void CMenuEngine::BeginInGameFrame()
{
    g_VideoTimer.Update();
    DrawGradient(false);
    AnimateBackground();
}

// One pass of a screen's loop. The loops test their buttons after this call, so they see the
// clicks of the same pass.
void CMenuEngine::PumpAndDraw()
{
    PumpOne();
    m_objects.music.Update();
    DrawScreen();
}

// Updates and draws both lists once, whichever order is chosen. What is drawn later lies in front:
// true puts the texts over the sprites, false the sprites over the texts.
void CMenuEngine::DrawFlyingItems(bool spritesFirst)
{
    if (spritesFirst) {
        m_menuObjects.flyingSprites.Update();
        m_menuObjects.flyingSprites.Draw();
    }
    m_menuObjects.flyingTexts.Update();
    m_menuObjects.flyingTexts.Draw();
    if (!spritesFirst) {
        m_menuObjects.flyingSprites.Update();
        m_menuObjects.flyingSprites.Draw();
    }
}

// Ends a frame. The controls contain text and need blending, so they are drawn before it is
// switched off.
void CMenuEngine::EndInGameFrame()
{
    UpdateControls();
    m_draw.SetBlending(false);
    m_draw.SetTexturing(false);
}

// Draws a frame of four bars, each 2 thick and lying inside the given rectangle. For 48 to 120 in
// height the horizontal bars cover 48 to 50 and 118 to 120. Colour and texturing are the caller's
// to set.
void CMenuEngine::DrawOutlineBars(double x0, double y0, double x1, double y1) const
{
    m_draw.FillRect(x0, y0, x1, y0 + 2.0);
    m_draw.FillRect(x0, y1 - 2.0, x1, y1);
    m_draw.FillRect(x0, y0, x0 + 2.0, y1);
    m_draw.FillRect(x1 - 2.0, y0, x1, y1);
}

const char* CMenuEngine::DifficultyNameOf(int difficulty)
{
    // Saved records can carry a damaged difficulty, so a value outside the name table yields "?"
    // instead of an index past its end.
    if (difficulty < 0 || difficulty >= static_cast<int>(DifficultyNames.size()))
        return "?";
    return DifficultyNames[static_cast<std::size_t>(difficulty)];
}

void CMenuEngine::FillSavedGameList()
{
    const SavedGames& games = m_objects.savedGames;
    // The old rows are released before the new size is allocated.
    m_listBox.Free();
    const int count = games.GetCount();
    // At least one row is needed, since an empty collection still shows its note.
    m_listBox.Allocate(count > 0 ? count : 1);
    if (count == 0) {
        m_listBox.AddItem(kNoSavedGames);
    } else {
        for (int i = 0; i < count; ++i) {
            const std::string name = SavedGames::NameOf(*games.GetRecord(i));
            m_listBox.AddItem(name.c_str());
        }
    }
}

// Returns the record of the selected row, or null if the row is not a game. With no games saved,
// row 0 holds the note, which is why the count is tested as well as the selection.
const SavedGameRecord* CMenuEngine::SelectedSavedGame()
{
    const SavedGames& games = m_objects.savedGames;
    const int selection = m_listBox.GetSelection();
    // A click below the last game selects an empty row: no game at all.
    if (games.GetCount() == 0 || selection < 0 || selection >= games.GetCount())
        return nullptr;
    return games.GetRecord(selection);
}

// Used when the screen opens and again after a deletion, so it takes everything from the current
// collection. The buttons must have been reset before.
void CMenuEngine::BuildLoadGameControls()
{
    FillSavedGameList();
    m_listBox.SetRect(32, 608, 76, 332);
    MenuButton& cancel = PlaceBottomButton(kLoadCancel, "Cancel", 432, 524);
    cancel.MakeCancel();
    MenuButton& play = PlaceBottomButton(kLoadPlay, "Play", 540, 632);
    play.MakeDefault();
    MenuButton& erase = PlaceBottomButton(kLoadDelete, "Delete", 8, 100);
    if (m_objects.savedGames.GetCount() == 0) {
        play.Disable();
        erase.Disable();
    }
    FeedMouse();
}

void CMenuEngine::SetUpLoadGameScreen()
{
    m_inMenu = 1;
    ResetButtons();
    m_screenType = ScreenLoadGame;
    EnterScreen();
    m_globals.InitializeFlyingItems();
    SeedBackground();
    BuildLoadGameControls();
}

// Returns true when a game was chosen and handed over as the pending load. Cancelling, quitting or
// being called while the program is stopping gives false.
bool CMenuEngine::LoadGameScreen()
{
    if (m_running == 0)
        return false;
    ZX_TRACE("CMenuEngine::LoadGameScreen");
    SetUpLoadGameScreen();
    FadeIn();
    bool result = false;
    while (m_running == 1) {
        PumpAndDraw();
        if (m_buttons[kLoadCancel].IsClicked()) {
            m_buttons[kLoadCancel].ClearClick();
            break;
        }
        if (m_buttons[kLoadPlay].IsClicked()) {
            m_buttons[kLoadPlay].ClearClick();
            const SavedGameRecord* record = SelectedSavedGame();
            // "Play" is ignored without a selected game and for a corrupt one, even if the click
            // got through before the button was disabled.
            if (record && !record->corrupt) {
                m_objects.music.FadeOut();
                m_objects.general.SetLoadPending(record);
                result = true;
                break;
            }
        }
        if (m_buttons[kLoadDelete].IsClicked()) {
            m_buttons[kLoadDelete].ClearClick();
            if (SelectedSavedGame()) {
                // The file is written only when the deletion succeeded. The controls are rebuilt
                // in either case, because the rows must match the record indices again.
                if (m_objects.savedGames.Delete(m_listBox.GetSelection()))
                    m_globals.WriteSavedGames();
                ResetButtons();
                BuildLoadGameControls();
            }
        }
    }
    FadeOut();
    m_listBox.Free();
    ZX_LOG("Load game screen ended.");
    return result;
}

// Puts a record into the lines of the details box without changing the game. Level, weapon and
// month are stored from zero and get 1 added.
CMenuEngine::SavedGameDetails CMenuEngine::DescribeSavedGame(const SavedGameRecord& r)
{
    SavedGameDetails d;
    const std::string name = SavedGames::NameOf(r);
    d.title = FormatMenuText("Title: \"%s\"", name.c_str());
    // Levels 0 to 4, shown as 1 to 5, list the missiles as "N/A" rather than as a number.
    if (r.level <= 4)
        d.weapons = FormatMenuText("Weapon: %d    Bombs: %d    Missiles: N/A    Date: %d/%d/%d    Time: %02d:%02d:%02d",
                                   r.gunPowerLevel + 1, r.bombs, r.month + 1, r.day, r.year, r.hour, r.minute,
                                   r.second);
    else
        d.weapons = FormatMenuText("Weapon: %d    Bombs: %d    Missiles: %d    Date: %d/%d/%d    Time: %02d:%02d:%02d",
                                   r.gunPowerLevel + 1, r.bombs, r.missiles, r.month + 1, r.day, r.year, r.hour,
                                   r.minute, r.second);
    // The maximum at the record's own difficulty and level, held in range;
    // the game state is not touched.
    const double maximum = General::ParameterAt(RealParam::PlayerShipShields, r.difficulty, r.level);
    // Shields are shown as a share of the maximum: 30 of 40 reads "75.0%". A maximum of zero or a
    // value that is not finite gives "?" instead. The extra ships leave out the one in use, so 3
    // lives read as 2.
    if (maximum > 0.0 && std::isfinite(r.shields))
        d.state = FormatMenuText("Difficulty: %s    Score: %d    Level: %d    Extra ships: %d    Shields: %0.1f%%",
                                 DifficultyNameOf(r.difficulty), r.score, r.level + 1, r.lives - 1,
                                 r.shields * 100.0 / maximum);
    else
        d.state = FormatMenuText("Difficulty: %s    Score: %d    Level: %d    Extra ships: %d    Shields: ?",
                                 DifficultyNameOf(r.difficulty), r.score, r.level + 1, r.lives - 1);
    d.intact = r.corrupt == 0;
    return d;
}

// Writes four lines at heights 109 to 61, inside the outline that DrawLoadGameScreen draws. A
// corrupt record still shows its values, with the verdict in red below them.
void CMenuEngine::DrawSavedGameDetails(const SavedGameRecord& r)
{
    TextRenderer& text = m_objects.textRenderer;
    const float red = 0.9f, green = 0.9f, blue = 0.2f;
    const SavedGameDetails d = DescribeSavedGame(r);
    text.DrawStringShadowed(d.title.data(), 1, 32.0, 109.0, 1.0, 1, 0, red, green, blue, 0.0, 1.0);
    text.DrawStringShadowed(d.weapons.data(), 1, 36.0, 93.0, 1.0, 1, 0, red, green, blue, 0.0, 1.0);
    text.DrawStringShadowed(d.state.data(), 1, 36.0, 77.0, 1.0, 1, 0, red, green, blue, 0.0, 1.0);
    if (d.intact)
        text.DrawStringShadowed("Saved game information is intact.", 1, 36.0, 61.0, 1.0, 1, 0, red, green, blue, 0.0,
                                1.0);
    else
        text.DrawStringShadowed("Saved game information is corrupt!", 1, 36.0, 61.0, 1.0, 1, 0, 1.0, 0.3, 0.3, 0.0,
                                1.0);
}

void CMenuEngine::DrawLoadGameScreen()
{
    BeginInGameFrame();
    GameObjects& o = m_objects;
    DrawFlyingItems(false);
    TextRenderer& text = o.textRenderer;
    text.DrawString("Select game to load", 0, 32.0, 432.0, 1, 0, 1.0, 1.0, 1.0, 0.0, 1.0);
    text.DrawString("Game details: ", 1, 32.0, 133.0, 1, 0, 1.0, 1.0, 1.0, 0.0, 1.0);
    m_draw.SetTexturing(false);
    m_draw.SetColour(0.1f, 0.3f, 0.6f, 0.7f);
    DrawOutlineBars(28.0, 48.0, 608.0, 120.0);
    m_draw.SetColour(1.0f, 1.0f, 1.0f, 1.0f);
    m_draw.SetTexturing(true);
    MenuButton& play = m_buttons[kLoadPlay];
    MenuButton& erase = m_buttons[kLoadDelete];
    // The warning appears while the pointer is over an active "Delete" button. That state comes
    // from the previous frame, as the buttons are updated further down.
    if (erase.IsActive() && erase.HitTest())
        text.DrawString("Note: Deleting a saved game cannot be undone!", 1, 112.0, 24.0, 1, 0, 1.0, 0.0, 0.0, 0.0,
                        1.0);
    const SavedGameRecord* record = SelectedSavedGame();
    if (record)
        DrawSavedGameDetails(*record);
    // Playing needs an intact record, but deleting works for any selected game, so a corrupt one
    // can still be removed.
    if (record && !record->corrupt)
        play.Enable();
    else
        play.Disable();
    if (record)
        erase.Enable();
    else
        erase.Disable();
    EndInGameFrame();
}
