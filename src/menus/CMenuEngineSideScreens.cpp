// The main menu's side screens: the starting level (Ctrl+A held on Play), the
// eleven help pages and the credits that fly in one text after another.
#include "menus/CMenuEngine.h"

#include "engine/CGameEngine.h"
#include "engine/CGlobals.h"
#include "platform/PlatformGlobals.h"
#include "media/Draw2D.h"
#include "media/TextRenderer.h"
#include "platform/Trace.h"

#include <cstdio>

namespace {

// Level n uses button n because button 0 is Okay, so the screen needs 31 buttons.
constexpr int kStartingLevels = 30;
constexpr int kHelpPageCount = 11;
constexpr std::int16_t kFirstHelpPage = 1000;
constexpr double kHelpTextX = 12.0;
constexpr double kHelpTextY = 411.0;
constexpr double kHelpTextWidth = 616.0;
constexpr int kGoodyHelpPage = 3;
// The values are both the button indexes and what NextClick returns for them.
enum HelpButton : int { HelpDone, HelpPrevious, HelpNext };

// The goodies the help's goody page shows, top to bottom.
constexpr int kHelpGoodyKinds[10] = {0, 4, 13, 7, 8, 9, 10, 11, 12, 14};

struct CreditRow {
    const char* name;
    const char* role;
};
// The credits setup loops over a literal 11 rows, so a change in the number of rows here must be
// made there too.
constexpr CreditRow kCredits[11] = {
    {"SDL2", "window, input and sound"},
    {"Mesa", "OpenGL"},
    {"Dear ImGui", "settings dialog"},
    {"mpg123", "music"},
    {"libsoxr", "resampling"},
    {"LAME", "songs"},
    {"cairo", "artwork"},
    {"FreeType, DejaVu", "lettering"},
    {"eSpeak NG", "voices"},
    {"zlib", "packing"},
    {"GoogleTest", "testing"},
};
constexpr const char* kClosingLines[2] = {"Made with free software", "Thanks for playing!"};
constexpr double kCreditDelayStep = 0.07;

} // namespace

// ---- starting level ----

void CMenuEngine::SetUpStartingLevelScreen()
{
    ResetButtons();
    m_screenType = ScreenStartingLevel;
    ZX_LOG("Setting up the starting level screen.");
    EnterScreen();
    m_globals.InitializeFlyingItems();
    SeedBackground();
    LayOutPushButton(0, "Okay", 540, 632);
    m_buttons[0].MakeDefault();
    for (int n = 1; n <= kStartingLevels; ++n) {
        MenuButton& b = m_buttons[static_cast<std::size_t>(n)];
        // Five columns 100 apart and rows 48 apart: button 7 has column 1 and row 1, so left is
        // 172 and top 144. Button 30 ends at 564 by 368, clear of Okay, which starts at 440.
        const int left = 72 + 100 * ((n - 1) % 5);
        const int top = 96 + 48 * ((n - 1) / 5);
        char label[8];
        std::snprintf(label, sizeof label, "%d", n);
        b.SetKind(MenuButtonRadio);
        b.SetRect(left, left + 92, top, top + 32);
        b.SetLabel(label);
        // Each radio button is linked to its neighbours, forwards through A and backwards through
        // B. The null at either end stops the chain, and keeps Okay at index 0 out of it.
        b.SetGroupA(n < kStartingLevels ? &m_buttons[static_cast<std::size_t>(n + 1)] : nullptr);
        b.SetGroupB(n > 1 ? &m_buttons[static_cast<std::size_t>(n - 1)] : nullptr);
    }
    // Level 1 is chosen from the start, so Okay has a selection to read even if the player touches
    // nothing else.
    m_buttons[1].Click();
    FeedMouse();
    ZX_LOG("Ending SetUpStartingLevelScreen");
}

void CMenuEngine::StartingLevelScreen()
{
    if (m_running == 0)
        return;
    ZX_TRACE("CMenuEngine::StartingLevelScreen");
    SetUpStartingLevelScreen();
    FadeIn();
    // NextClick clears only the clicks of the buttons it is given, so the radio button's state is
    // still there to read afterwards. It returns -1 when the run ends, and the level is then left
    // as it was.
    if (NextClick({0}) == 0) {
        int level = 0;
        for (int n = 1; n <= kStartingLevels; ++n) {
            if (m_buttons[static_cast<std::size_t>(n)].IsClicked()) {
                // Levels count from 0: button 7 stores 6. If no button were set, the first level
                // would be used.
                level = n - 1;
                break;
            }
        }
        m_objects.general.SetLevel(level);
    }
    if (m_running == 1)
        FadeOut();
    ZX_LOG("Starting Level Screen ended.");
}

void CMenuEngine::DrawStartingLevelScreen()
{
    DrawSettingsFrame();
    m_objects.textRenderer.DrawStringShadowed("Select the Starting Level", 0, 320.0, 448.0, 1.0, 1, 1, 1.0, 1.0, 1.0,
                                              0.0, 1.0);
    UpdateControls();
    m_draw.SetBlending(false);
    m_draw.SetTexturing(false);
    m_draw.Flush();
}

// ---- help ----

void CMenuEngine::LoadHelpPage()
{
    // Page 0 loads text 1000 and page 10 loads 1010. The width of 616 from x 12 ends at 628,
    // inside the panel whose edge is at 636.
    m_objects.textRenderer.LoadTextFile(static_cast<std::int16_t>(kFirstHelpPage + m_help.page), 1, kHelpTextWidth);
}

void CMenuEngine::SetUpHelpScreen()
{
    ResetButtons();
    m_screenType = ScreenHelp;
    ZX_LOG("Setting up the help screen.");
    EnterScreen();
    m_globals.InitializeFlyingItems();
    SeedBackground();
    // Help opens on its first page each time, and the page must be reset before LoadHelpPage reads
    // it.
    m_help = HelpState{};
    LoadHelpPage();
    LayOutPushButton(HelpDone, "Done", 274, 366);
    m_buttons[HelpDone].MakeDefault();
    LayOutPushButton(HelpPrevious, "Previous", 8, 100);
    LayOutPushButton(HelpNext, "Next", 540, 632);
    FeedMouse();
}

// The icons form one column at x 20, 32 apart, from y 355 for the first down to 67 for the tenth,
// still above the panel's lower edge at 44. A change to the text's position moves them along, but
// a change to the page's wording does not.
void CMenuEngine::AddHelpGoodieIcons()
{
    GameObjects& o = m_objects;
    for (int k = 0; k < 10; ++k)
        m_menuObjects.flyingSprites.AddFromEdge(&o.assets.goodyImages[static_cast<std::size_t>(kHelpGoodyKinds[k])], kHelpTextX + 8.0,
                                    kHelpTextY - 56.0 - 32.0 * k, 16.0 + 0.1 * k, 0.0, 0.0);
}

void CMenuEngine::HelpScreen()
{
    if (m_running == 0)
        return;
    ZX_TRACE("CMenuEngine::HelpScreen");
    m_globals.InitializeFlyingItems();
    SetUpHelpScreen();
    FadeIn();
    for (;;) {
        // Done and the -1 of an ended run both leave the loop.
        const int clicked = NextClick({HelpDone, HelpPrevious, HelpNext});
        if (clicked != HelpPrevious && clicked != HelpNext)
            break;
        // Previous adds 10 instead of subtracting 1, so the remainder is never negative: page 0
        // goes to 10, and page 3 goes to 13 % 11 = 2.
        const int step = clicked == HelpPrevious ? kHelpPageCount - 1 : 1;
        m_help.page = (m_help.page + step) % kHelpPageCount;
        LoadHelpPage();
        // A step never lands on the page it left, so the icons are added once per visit. The other
        // pages reset the flying items so that the icons do not follow the player there.
        if (m_help.page == kGoodyHelpPage)
            AddHelpGoodieIcons();
        else
            m_globals.InitializeFlyingItems();
    }
    if (m_running == 1)
        FadeOut();
    ZX_LOG("Help screen ended.");
}

void CMenuEngine::DrawHelpScreen()
{
    g_VideoTimer.Update();
    DrawGradient(false);
    AnimateBackground();
    GameObjects& o = m_objects;
    o.textRenderer.DrawString("Zephyrix Help", 0, 320.0, 448.0, 1, 1, 1.0, 1.0, 1.0, 0.0, 1.0);
    m_draw.SetTexturing(false);
    m_draw.SetAlphaBlending();
    m_draw.SetColour(0.0f, 0.1f, 0.2f, 0.7f);
    m_draw.FillRect(4.0, 44.0, 636.0, 428.0);
    // The panel's dark tint is replaced by opaque white and texturing comes back on before sprites
    // and text are drawn.
    m_draw.SetColour(1.0f, 1.0f, 1.0f, 1.0f);
    m_draw.SetTexturing(true);
    m_menuObjects.flyingSprites.Update();
    m_menuObjects.flyingSprites.Draw();
    m_menuObjects.flyingTexts.Update();
    m_menuObjects.flyingTexts.Draw();
    // The page text is drawn after the panel and the flying items, so it lies on top of them.
    o.textRenderer.DrawTextLines(kHelpTextX, kHelpTextY, 16.0, 0.0, 0, 1.0, 1.0, 1.0, 0.0, 1.0);
    UpdateControls();
    m_draw.SetBlending(false);
    m_draw.SetTexturing(false);
}

// ---- credits ----

void CMenuEngine::SetUpCreditsScreen()
{
    m_inMenu = 1;
    ResetButtons();
    m_screenType = ScreenCredits;
    EnterScreen();
    m_globals.InitializeFlyingItems();
    SeedBackground();
    FlyingTextList& texts = m_menuObjects.flyingTexts;
    int order = 0;
    // Each text waits 0.07 longer than the one added before it, so the order of the calls is the
    // order of appearance. A row adds five texts: row 1 starts at 5 * 0.07 = 0.35, and the last
    // closing line, number 56, at 3.92.
    auto add = [&](const char* text, double x, double y, int alignment, double r, double g, double b) {
        texts.AddText(text, x, y, 1, alignment, r, g, b, 0.0, 1.0, 1.0, kCreditDelayStep * order);
        ++order;
    };
    for (int row = 0; row < 11; ++row) {
        // Rows run from y 383 down to 103; the first closing line at 75 keeps the same spacing of
        // 28.
        const double y = 383.0 - 28.0 * row;
        // Name and role are anchored at 304 and 336, 16 to either side of the centre at 320, with
        // the three dashes between them.
        add(kCredits[row].name, 304.0, y, 2, 0.9, 0.9, 0.2);
        for (double x : {314.0, 320.0, 326.0})
            add("-", x, y, 1, 0.9, 0.1, 0.1);
        add(kCredits[row].role, 336.0, y, 0, 0.3, 0.8, 0.3);
    }
    add(kClosingLines[0], 336.0, 75.0, 1, 0.3, 0.8, 0.8);
    add(kClosingLines[1], 336.0, 61.0, 1, 0.3, 0.8, 0.8);
    LayOutPushButton(0, "Okay", 540, 632);
    m_buttons[0].MakeDefault();
    FeedMouse();
}

void CMenuEngine::CreditsScreen()
{
    if (m_running == 0)
        return;
    ZX_TRACE("CMenuEngine::CreditsScreen");
    SetUpCreditsScreen();
    FadeIn();
    // The result is not needed, since Okay and an ended run both leave the screen; m_running then
    // decides whether there is a fade.
    NextClick({0});
    if (m_running == 1)
        FadeOut();
    ZX_LOG("Credits screen ended.");
}

void CMenuEngine::DrawCreditsScreen()
{
    g_VideoTimer.Update();
    // No gradient is drawn here, so the frame is cleared to black before the background and the
    // texts go on.
    m_draw.Clear(0.0f, 0.0f, 0.0f, 1.0f);
    m_draw.SetAlphaBlending();
    m_draw.SetTexturing(true);
    AnimateBackground();
    GameObjects& o = m_objects;
    m_menuObjects.flyingTexts.Update();
    m_menuObjects.flyingTexts.Draw();
    m_menuObjects.flyingSprites.Update();
    m_menuObjects.flyingSprites.Draw();
    o.textRenderer.DrawStringShadowed("Credits", 0, 320.0, 448.0, 1.0, 1, 1, 1.0, 1.0, 1.0, 0.0, 1.0);
    UpdateControls();
    m_draw.SetBlending(false);
    m_draw.SetTexturing(false);
}
