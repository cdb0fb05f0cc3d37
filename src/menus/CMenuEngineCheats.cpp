// The cheats screen: a typed command switches cheat flags, locks the guns,
// asks for the victory screen or quits, and confirms itself with a sound.
// Anything else is ignored without a word.
#include "menus/CMenuEngine.h"

#include "engine/CGameEngine.h"
#include "engine/CGlobals.h"
#include "game/SoundNumbers.h"
#include "platform/PlatformGlobals.h"
#include "media/Draw2D.h"
#include "media/TextRenderer.h"
#include "platform/ErrorBox.h"
#include "platform/Trace.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <string_view>

namespace {

// These values are button indices, used for the layout, for m_buttons and for the clicks that
// NextClick returns.
enum Done : int { CheatDone, CheatSubmit };

// Switches the eight flags together. The extra-lives cheats, the gun lock and the mark that cheats
// were used are not touched directly here.
void SetAllCheatFlags(General& g, std::uint8_t on)
{
    g.SetUnlimitedBullets(on);
    g.SetUnlimitedMissiles(on);
    g.SetInvulnerable(on);
    g.SetUnlimitedFuel(on);
    g.SetUnlimitedTime(on);
    g.SetSuperBullets(on);
    g.SetIndestructibleGoodies(on);
    g.SetUnlimitedBombs(on);
}

// Adds the lives cheats and the used mark to what is cleared, but leaves the gun lock alone.
// "purge" therefore sets the lock to 0 itself, while "me is not wimp" keeps the guns as they are.
void ClearEveryCheat(General& g)
{
    SetAllCheatFlags(g, 0);
    g.SetCheatsUsed(0);
    g.SetSixLivesCheat(0);
    g.SetNineLivesCheat(0);
}

// Lock at 29 and the flags of a bundle (unlimited bullets, missiles and bombs
// always; the rest as given).
void Bundle(GameObjects& o, std::uint8_t protection)
{
    General& g = o.general;
    o.world.playerBullets.LockPowerLevel(29);
    g.SetUnlimitedBullets(1);
    g.SetUnlimitedMissiles(1);
    g.SetUnlimitedBombs(1);
    // The argument is written in both cases, so a bundle with 0 also switches off protection that
    // an earlier command had turned on.
    g.SetInvulnerable(protection);
    g.SetUnlimitedFuel(protection);
    g.SetUnlimitedTime(protection);
    g.SetIndestructibleGoodies(protection);
    // Super bullets end up off with either bundle, even if "realm in pain" was typed before.
    g.SetSuperBullets(0);
}

void LockGuns(GameObjects& o, std::int16_t level)
{
    o.world.playerBullets.LockPowerLevel(level);
    o.general.SetCheatsUsed(1);
}

} // namespace

// Returns whether the command was recognised, and sets confirm if it should be answered with a
// sound. The two differ for "foe is defeated", which is accepted silently. A command must match in
// full, so an extra blank makes it unknown.
bool CMenuEngine::ApplyCheat(const char* typed, bool& confirm)
{
    confirm = true;
    // The field holds letters, digits and blanks only; lower-case them as ASCII.
    std::array<char, MenuTextField::kMaxLength + 1> copy{};
    // A null pointer yields an empty command, and longer input is cut at kMaxLength. The array is
    // one larger and zeroed, so the text stays terminated.
    for (std::size_t i = 0; typed && typed[i] != '\0' && i < MenuTextField::kMaxLength; ++i) {
        const char c = typed[i];
        copy[i] = (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
    }
    const std::string_view command(copy.data());
    GameObjects& o = m_objects;
    General& g = o.general;
    if (command == "halt") {
        StopRequested = 1;
        m_running = 0;
    } else if (command == "armory a") {
        o.world.playerBullets.LockPowerLevel(0);
        g.SetCheatsUsed(1);
    } else if (command.size() == 8 && command.substr(0, 7) == "armory " && command[7] >= 'b' && command[7] <= 'g') {
        LockGuns(o, static_cast<std::int16_t>(4 + 5 * (command[7] - 'b')));
    } else if (command == "purge") {
        o.world.playerBullets.LockPowerLevel(0);
        ClearEveryCheat(g);
    } else if (command == "invoke rex") {
        o.world.playerBullets.LockPowerLevel(29);
        SetAllCheatFlags(g, 1);
    } else if (command == "utter mayhems") {
        Bundle(o, 1);
    } else if (command == "boost paradise") {
        Bundle(o, 0);
    } else if (command == "rounds jackpot") {
        g.SetUnlimitedBullets(1);
    } else if (command == "rocket abundance") {
        g.SetUnlimitedMissiles(1);
    } else if (command == "weary at crash") {
        g.SetInvulnerable(1);
    } else if (command == "fuel up kid") {
        g.SetUnlimitedFuel(1);
    } else if (command == "more seconds") {
        g.SetUnlimitedTime(1);
    } else if (command == "realm in pain") {
        g.SetSuperBullets(1);
    } else if (command == "marvel bonuses") {
        g.SetIndestructibleGoodies(1);
    } else if (command == "huge blast") {
        g.SetUnlimitedBombs(1);
    } else if (command == "me is not wimp") {
        ClearEveryCheat(g);
    } else if (command == "go easy now") {
        g.SetSixLivesCheat(1);
    } else if (command == "be the king") {
        g.SetNineLivesCheat(1);
    } else if (command == "foe is defeated") {
        // This merely records the request; the cheats screen stays open until the player leaves
        // it.
        m_gameCompletedRequest = 1;
        confirm = false;
    } else {
        confirm = false;
        return false;
    }
    return true;
}

void CMenuEngine::InitCheatsScreen()
{
    m_inMenu = 1;
    ResetButtons();
    m_screenType = ScreenCheats;
    EnterScreen();
    m_menuObjects.flyingTexts.DismissAll();
    m_textField.SetRect(64, 576, 336, 368);
    m_textField.SetText("");
    LayOutPushButton(CheatDone, "Done", 432, 524);
    m_buttons[CheatDone].MakeCancel();
    LayOutPushButton(CheatSubmit, "Cheat!", 540, 632);
    m_buttons[CheatSubmit].MakeDefault();
    // The field has just been emptied, so there is nothing to submit yet. DrawCheatsScreen enables
    // the button once something is typed.
    m_buttons[CheatSubmit].Disable();
    FeedMouse();
}

void CMenuEngine::CheatsScreen()
{
    if (m_running != 1)
        return;
    ZX_TRACE("CMenuEngine::CheatsScreen");
    m_globals.InitializeFlyingItems();
    InitCheatsScreen();
    FadeIn();
    // Each submitted command is handled and the screen stays, so several cheats can be entered in
    // one visit. Any other result from NextClick ends it.
    while (NextClick({CheatDone, CheatSubmit}) == CheatSubmit) {
        std::array<char, MenuTextField::kMaxLength + 1> typed{};
        // The text is copied before the field is cleared, since the command is applied afterwards.
        // The limit leaves the last zero byte in place as terminator.
        std::memcpy(typed.data(), m_textField.GetText(),
                    std::min<std::size_t>(std::strlen(m_textField.GetText()), MenuTextField::kMaxLength));
        m_textField.SetText("");
        bool confirm = false;
        // The sound reflects the state after the command: one for cheats in use, the other when
        // the used mark is clear, as after "purge".
        if (ApplyCheat(typed.data(), confirm) && confirm)
            m_services.PlaySound(m_objects.general.GetCheatsUsed() ? Sound::BombOnLand : Sound::HighScore);
    }
    // When the program is stopping, as after "halt", the fade is skipped.
    if (m_running == 1)
        FadeOut();
}

void CMenuEngine::DrawCheatsScreen()
{
    DrawSettingsFrame();
    GameObjects& o = m_objects;
    o.textRenderer.DrawString("Cheat!", 0, 320.0, 448.0, 1, 1, 1.0, 1.0, 1.0, 0.0, 1.0);
    o.textRenderer.DrawString("Enter Your Cheat :", 1, 60.0, 160.0, 1, 0, 1.0, 1.0, 1.0, 0.0, 1.0);
    // The button follows the field's length in every frame, and is set before UpdateControls so
    // that the controls are handled with the current state.
    if (m_textField.GetLength() > 0)
        m_buttons[CheatSubmit].Enable();
    else
        m_buttons[CheatSubmit].Disable();
    UpdateControls();
    m_draw.SetBlending(false);
    m_draw.SetTexturing(false);
}
