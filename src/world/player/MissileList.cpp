/*
 * Runs the player's missile stock from level set-up to the screen. Initialize stores the
 * collaborators and picks the level's missile kind; until it has succeeded, firing, updating and
 * drawing return at once. FireMissile turns one unit of ammunition into a flying pool object,
 * Update then moves the active ones and hangs the two launchers beside the ship, and the draw
 * calls show the result. Changes to the ammunition go through PanelChanged, which makes
 * DrawAmmoPanel repaint.
 */
#include "world/player/MissileList.h"

#include "game/General.h"
#include "media/Draw2D.h"
#include "media/SpriteImage.h"
#include "media/TextRenderer.h"
#include "platform/Random.h"
#include "platform/Trace.h"
#include "platform/TrigTable.h"
#include "world/player/PlayerShip.h"
#include "world/player/ShipState.h"

#include <algorithm>
#include <cstdio>

namespace {

constexpr int kScreen = 1;
constexpr int kRightAligned = 2;

} // namespace

bool MissileList::Initialize(General* general, PlayerShip* ship, VideoTimer* timer, SpriteImage* missileImages,
                             SpriteImage* bracketImage, MissileTargets* targets, SplashList* splashes,
                             ParticleList* particles, TextRenderer* textRenderer, Collisions* grid)
{
    // Cleared first and set again at the very end, so a failure at any step leaves the list inert
    // even if an earlier level had armed it.
    m_ready = 0;
    if (!ObjectList<Missile>::Initialize())
        return false;
    m_general = general;
    if (!m_general)
        return false;
    m_ship = ship;
    if (!m_ship)
        return false;
    m_timer = timer;
    if (!m_timer)
        return false;
    m_missileImages = missileImages;
    if (!m_missileImages)
        return false;
    m_bracketImage = bracketImage;
    if (!m_bracketImage)
        return false;
    m_targets = targets;
    if (!m_targets)
        return false;
    m_splashes = splashes;
    if (!m_splashes)
        return false;
    m_particles = particles;
    if (!m_particles)
        return false;
    m_grid = grid;
    if (!m_grid)
        return false;
    m_textRenderer = textRenderer;
    if (!m_textRenderer)
        return false;

    // Launchers and missiles start on sheet 0 whatever the level. SelectMissileKind swaps the
    // launcher sheet below, and FireMissile hands the right sheet to each missile it launches.
    if (!m_leftLauncher.Initialize(timer, &m_missileImages[0], Missile::kAltitude, 0.0))
        return false;
    if (!m_rightLauncher.Initialize(timer, &m_missileImages[0], Missile::kAltitude, 0.0))
        return false;
    for (std::uint16_t i = 0; i < m_numberAllocated; ++i) {
        if (!m_objects[i].Initialize(m_general, m_ship, timer, &m_missileImages[0], m_bracketImage, m_targets,
                                     m_splashes, m_particles, m_grid))
            return false;
    }

    m_missileVelocity = m_general->GetParameter(RealParam::PlayerMissilesMissileVelocity);
    m_missileLifeTime = m_general->GetParameter(RealParam::PlayerMissilesMissileLifeTime);
    if (m_general->IsSuperBullets())
        m_missileDamage = kSuperMissileDamage;
    else
        m_missileDamage = m_general->GetParameter(RealParam::PlayerMissilesMissileDamage);
    // SelectMissileKind reads the general, the ship and the images, so it has to follow the
    // assignments above.
    m_missileType = kNoMissiles;
    SelectMissileKind();
    m_ready = 1;
    return true;
}

// The highest threshold is tested first, so the first match decides: level 12 fails 17, passes 11
// and gets kind 1, which is also the index of its sheet.
void MissileList::SelectMissileKind()
{
    const int level = m_general ? m_general->GetLevel() : 0;
    if (level >= 17)
        m_missileType = 2;
    else if (level >= 11)
        m_missileType = 1;
    else if (level >= 5)
        m_missileType = 0;
    else
        m_missileType = kNoMissiles;
    // kNoMissiles is 4, outside the three sheets, so it must not reach the indexing below.
    if (m_missileType == kNoMissiles || !m_missileImages)
        return;
    m_leftLauncher.SetImage(&m_missileImages[m_missileType]);
    m_rightLauncher.SetImage(&m_missileImages[m_missileType]);
    m_launcherAcross = kLauncherAcross;
    switch (m_ship ? m_ship->GetShipType() : 0) {
    case 0:
        m_launcherAlong = 1.0;
        break;
    case 1:
        m_launcherAlong = -2.0;
        break;
    case 2:
        m_launcherAlong = -7.0;
        break;
    case 3:
        m_launcherAlong = -3.0;
        break;
    // An unlisted ship type keeps the offset that was set before.
    default:
        break;
    }
}

// The ammunition is tested before a slot is requested and reduced after the launch succeeds, so a
// refused shot costs nothing.
bool MissileList::FireMissile(double x, double y, double heading)
{
    if (!m_ready || m_missileType == kNoMissiles || m_ammunition <= 0)
        return false;
    Missile* missile = GetNextObject();
    if (!missile)
        return false;
    if (!missile->Launch(&m_missileImages[m_missileType], m_missileType, x, y, m_missileVelocity, heading,
                         m_missileLifeTime, m_missileDamage))
        return false;
    // The cheat skips the decrement and therefore the panel redraw too. The test at the top still
    // applies, so a count of 0 cannot fire even with the cheat on.
    if (m_general->IsUnlimitedMissilesCheat())
        return true;
    --m_ammunition;
    PanelChanged();
    return true;
}

void MissileList::Update()
{
    if (!m_ready)
        return;
    // The slot count stays where firing raised it until the next level.
    m_lockedOn = 0;
    for (std::uint16_t i = 0; i < m_numberObjects; ++i) {
        Missile& missile = m_objects[i];
        if (!missile.IsActive())
            continue;
        missile.Update();
        if (missile.IsLockedOn())
            m_lockedOn = 1;
    }
    // This return also skips the respawn refill at the end, so the count stays as it is on a level
    // without missiles.
    if (m_missileType == kNoMissiles)
        return;
    if (m_ammunition > 0) {
        const double h = m_ship->GetHeading();
        const double s = TrigTable::Sin(h);
        const double c = TrigTable::Cos(h);
        const double x = m_ship->GetDrawnX();
        const double y = m_ship->GetDrawnY();
        // The offsets are turned with the ship. At heading 0 (s = 0, c = 1) and ship type 1, the
        // launchers sit at (x - 7, y - 2) and (x + 7, y - 2); at a quarter turn (s = 1, c = 0)
        // they sit at (x - 2, y + 7) and (x - 2, y - 7).
        const double ox = m_launcherAcross;
        const double oy = m_launcherAlong;
        m_leftLauncher.SetPlacement(x - c * ox + s * oy, y + s * ox + c * oy, h);
        m_rightLauncher.SetPlacement(x + c * ox + s * oy, y - s * ox + c * oy, h);
        m_leftLauncher.SetAltitude(m_ship->GetAltitude());
        m_rightLauncher.SetAltitude(m_ship->GetAltitude());
    }
    // Runs in each update that finds the ship in this state, so the count is set back to the
    // starting value for as long as the state lasts.
    if (m_ship->GetState() == ShipState::Respawned)
        ResetAmmo();
}

// Draw and DrawShadows share this test so that a launcher and its shadow appear and vanish
// together.
bool MissileList::AreLaunchersShown() const
{
    if (!m_ready || m_missileType == kNoMissiles || m_ammunition <= 0)
        return false;
    const ShipState state = m_ship->GetState();
    return static_cast<std::int32_t>(state) != 0 && state != ShipState::ShotDown &&
           state != ShipState::WaitingAfterLoss && state != ShipState::OutOfPlay;
}

void MissileList::Draw()
{
    if (!m_ready)
        return;
    // Missiles come before the launcher test because those in flight must stay visible when the
    // ammunition runs out or the ship is lost.
    for (std::uint16_t i = 0; i < m_numberObjects; ++i)
        m_objects[i].Draw();
    if (!AreLaunchersShown())
        return;
    if (m_ship->IsInvulnerable()) {
        m_leftLauncher.DrawEffect(SpriteImage::EffectFade, 0.5);
        m_rightLauncher.DrawEffect(SpriteImage::EffectFade, 0.5);
    } else {
        m_leftLauncher.Draw();
        m_rightLauncher.Draw();
    }
}

void MissileList::DrawShadows()
{
    if (!m_ready)
        return;
    for (std::uint16_t i = 0; i < m_numberObjects; ++i)
        m_objects[i].DrawShadow();
    if (!AreLaunchersShown())
        return;
    m_leftLauncher.DrawShadow();
    m_rightLauncher.DrawShadow();
}

void MissileList::DrawAmmoPanel()
{
    // Without a renderer the redraw flag stays set, so the request is kept for a later pass.
    if (!m_ready || !m_panelRedraw || !m_missileImages->GetRenderer())
        return;
    // The panel draws with the renderer the missile images were loaded through.
    Draw2D draw(*m_missileImages->GetRenderer());
    // The black fill wipes the old content. The previous colour and texturing are put back before
    // the text and icons are drawn.
    const Draw2D::Colour colour = draw.GetColour();
    draw.SetTexturing(false);
    draw.SetColour(0.0f, 0.0f, 0.0f, 1.0f);
    draw.FillRect(564.0, 220.0, 627.0, 236.0);
    draw.SetColour(colour);
    draw.SetTexturing(true);

    if (m_missileType == kNoMissiles) {
        m_textRenderer->DrawString("Unavailable", 2, 625.0, 228.0, kScreen, kRightAligned, 1.0, 0.0, 0.0, 0.0, 1.0);
        // Leaving here, or at the empty case below, skips the flag handling at the end, which is
        // what keeps these two messages being redrawn.
        return;
    }
    if (m_ammunition == 0) {
        m_textRenderer->DrawString("Empty !", 2, 625.0, 228.0, kScreen, kRightAligned, 1.0, 0.0, 0.0, 0.0, 1.0);
        return;
    }
    // Icons stand 4 units apart from 568, so 12 of them end at 612; beyond that only the number
    // tells the count.
    const int icons = std::min<std::int32_t>(std::max<std::int32_t>(m_ammunition, 0), kMaxPanelIcons);
    for (int i = 0; i < icons; ++i)
        m_missileImages[m_missileType].DrawScaled(568.0 + 4.0 * i, 227.0, 0.0, 0.75);
    // A 32-bit count needs at most 11 characters and the terminator, so 16 is enough.
    char text[16];
    std::snprintf(text, sizeof text, "%d", static_cast<int>(m_ammunition));
    // Two copies shifted by one unit in opposite diagonal directions form an edge; the centred
    // copy comes last so that they do not cover it.
    m_textRenderer->DrawString(text, 2, 624.0, 227.0, kScreen, kRightAligned, 0.0, 0.0, 0.0, 0.0, 1.0);
    m_textRenderer->DrawString(text, 2, 626.0, 229.0, kScreen, kRightAligned, 0.0, 0.0, 0.0, 0.0, 1.0);
    m_textRenderer->DrawString(text, 2, 625.0, 228.0, kScreen, kRightAligned, 1.0, 1.0, 0.0, 0.0, 1.0);
    // The first pass after a change sets m_panelDrawnOnce and the second clears m_panelRedraw. A
    // change in between resets both and starts the pair again.
    if (m_panelDrawnOnce)
        m_panelRedraw = 0;
    else
        m_panelDrawnOnce = 1;
}

void MissileList::RequestPanelRedraw()
{
    PanelChanged();
}

void MissileList::ResetAmmo()
{
    m_ammunition = kStartingAmmunition;
    PanelChanged();
}

void MissileList::AddMissiles()
{
    const std::uint32_t value = Random::Next();
    // The remainder is 0, 1 or 2: a draw of 7 leaves 1 and adds 3 missiles. No upper limit is
    // applied.
    m_ammunition += 2 + static_cast<std::int32_t>(value % 3u);
    PanelChanged();
}

void MissileList::RestoreMissiles(std::int32_t n)
{
    // Zero is accepted and shows as empty; a refused count leaves the panel flags alone as well.
    if (n < 0) {
        ZX_TRACE("MissileList::RestoreMissiles");
        ZX_LOGF("Missile count %d refused; the count stays %d.", static_cast<int>(n),
                static_cast<int>(m_ammunition));
        return;
    }
    m_ammunition = n;
    PanelChanged();
}
