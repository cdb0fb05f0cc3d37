/*
 * Paints a wrapping map around the player's ship, one pass per kind of object. Initialize stores
 * the borrowed pointers and sets the scale. Draw then paints the frame and background, sets the
 * scissor box and runs the pass table in order. A pass reads its list or single object, skips what
 * should not show and sends the rest through DrawDot or DrawMicro, which both place it with
 * WorldToRadar. The passes use their pointers without testing them, so they may run only after a
 * successful Initialize.
 */
#include "hud/Radar.h"

#include "world/boss/Boss.h"
#include "world/boss/TimeSifter.h"

#include "media/Draw2D.h"
#include "media/SpriteImage.h"
#include "platform/PlatformGlobals.h"
#include "world/surface/BoatList.h"
#include "world/air/EnemyFormationList.h"
#include "world/air/GoodyList.h"
#include "world/surface/LandInstallationList.h"
#include "world/player/PlayerShip.h"
#include "world/player/Runway.h"
#include "world/surface/SeaInstallationList.h"
#include "world/player/Tanker.h"

#include <algorithm>

namespace {
// The side of the square world in world units; positions wrap at this distance, and the whole of
// it fits across the radar.
constexpr double kWorldSize = 2048.0;
// The lower left corner of the radar square on the virtual screen. ScissorBoxFor and Draw write
// the same 496 and 16 as plain numbers, so all of them must change together.
constexpr double kLeft = 496.0;
constexpr double kBottom = 16.0;
} // namespace

// The blips in drawing order, numbered, the player's last so it stays on
// top.
const Radar::BlipPass Radar::kBlipPasses[] = {
    {"islands", &Radar::DrawIslands}, // 1
    {"land installations", &Radar::DrawLandInstallations}, // 2
    {"sea installations", &Radar::DrawSeaInstallations},   // 3
    {"boats", &Radar::DrawBoats},                          // 4
    {"time sifter", &Radar::DrawTimeSifter}, // 5
    {"runway", &Radar::DrawRunway}, // 6
    {"helicopters", &Radar::DrawHelicopters}, // 7
    {"blimps", &Radar::DrawBlimps}, // 8
    {"goodies", &Radar::DrawGoodies}, // 9
    {"enemy aircraft", &Radar::DrawFormations}, // 10
    {"boss", &Radar::DrawBoss}, // 11
    {"tanker", &Radar::DrawTanker}, // 12
    {"player aircraft", &Radar::DrawPlayer}, // 13
};
// Counted here because the header declares the table without a size; only after the definition
// above is its length known.
const int Radar::kBlipPassCount = static_cast<int>(sizeof kBlipPasses / sizeof kBlipPasses[0]);

// Drops the pointers without deleting anything, since the radar owns none of them. With no ship
// WorldToRadar returns early, and with no dot image Draw does. The sizes, the scale and the last
// scissor box keep their values.
void Radar::Clear()
{
    m_initialized = 0;
    m_general = nullptr;
    m_ship = nullptr;
    m_timer = nullptr;
    m_text = nullptr;
    m_dotImage = nullptr;
    m_islandImages = nullptr;
    m_runwayImage = nullptr;
    m_bossImage = nullptr;
    m_timeSifterImage = nullptr;
    m_islands = nullptr;
    m_formations = nullptr;
    m_landInstallations = nullptr;
    m_seaInstallations = nullptr;
    m_goodies = nullptr;
    m_boats = nullptr;
    m_helicopters = nullptr;
    m_blimps = nullptr;
    m_boss = nullptr;
    m_tanker = nullptr;
    m_timeSifter = nullptr;
    m_runway = nullptr;
}

// Tests every pointer before storing the first. A failed call therefore keeps the pointers of an
// earlier one but leaves m_initialized at 0, and Draw then shows the frame and background without
// blips.
bool Radar::Initialize(General* newGeneral, PlayerShip* newShip, VideoTimer* newVideoTimer,
                       SpriteImage* newDotImage, SpriteImage* newIslandImages, SpriteImage* newRunwayImage,
                       SpriteImage* newBossImage, SpriteImage* newTimeSifterImage, TextRenderer* newTextRenderer,
                       IslandList* newIslands, EnemyFormationList* newFormations,
                       LandInstallationList* newLandInstallations, SeaInstallationList* newSeaInstallations,
                       GoodyList* newGoodies, BoatList* newBoats, HelicopterList* newHelicopters, BlimpList* newBlimps,
                       const Boss* newBoss, Tanker* newTanker, Runway* newRunway, const TimeSifter* newTimeSifter)
{
    m_initialized = 0;
    if (!newGeneral || !newShip || !newVideoTimer || !newDotImage || !newIslandImages || !newRunwayImage ||
        !newBossImage || !newTimeSifterImage || !newTextRenderer || !newIslands || !newFormations ||
        !newLandInstallations || !newSeaInstallations || !newGoodies || !newBoats || !newHelicopters ||
        !newBlimps || !newBoss || !newTanker || !newRunway || !newTimeSifter)
        return false;
    m_landInstallations = newLandInstallations;
    m_seaInstallations = newSeaInstallations;
    m_boats = newBoats;
    m_boss = newBoss;
    m_timeSifter = newTimeSifter;
    m_general = newGeneral;
    m_ship = newShip;
    m_timer = newVideoTimer;
    m_dotImage = newDotImage;
    m_islandImages = newIslandImages;
    m_runwayImage = newRunwayImage;
    m_bossImage = newBossImage;
    m_timeSifterImage = newTimeSifterImage;
    m_text = newTextRenderer;
    m_islands = newIslands;
    m_formations = newFormations;
    m_goodies = newGoodies;
    m_helicopters = newHelicopters;
    m_blimps = newBlimps;
    m_tanker = newTanker;
    m_runway = newRunway;

    m_width = 128;
    m_height = 128;
    m_halfExtentX = m_width * 0.5;
    m_halfExtentY = m_height * 0.5;
    m_minimumX = -m_halfExtentX;
    m_minimumY = -m_halfExtentY;
    // 128 / 2048 gives 1/16, so one screen unit covers 16 world units.
    m_scaleX = m_width / kWorldSize;
    m_scaleY = m_height / kWorldSize;
    m_initialized = 1;
    return true;
}

Radar::PixelBox Radar::ScissorBoxFor(const CWindow::ViewRect& view)
{
    PixelBox box = CWindow::MapToPixels(view, 496.0, 16.0, 128.0, 128.0);
    // From 1024 pixels wide the frame line would show inside the box.
    if (view.width >= 1024) {
        // Raising x and lowering the width by one moves the left edge in and leaves the right edge
        // where it was; y and the height do the same for the lower and upper edges.
        ++box.x;
        ++box.y;
        --box.width;
        --box.height;
    }
    // A view without height would reach -1 after the step above, and a scissor box may not have a
    // negative size.
    box.width = std::max(box.width, 0);
    box.height = std::max(box.height, 0);
    return box;
}

// Takes the shorter way round the world on each axis. With the ship at x 100 and an object at
// 2000, dx is 1900 / 16 = 118.75; that is over 64, so 128 comes off and leaves -9.25, and screenX
// is -9.25 + 64 + 496 = 550.75. The object shows just left of the player, across the seam.
void Radar::WorldToRadar(double worldX, double worldY, double& screenX, double& screenY) const
{
    if (!m_ship)
        return;
    double dx = (worldX - m_ship->GetX()) * m_scaleX;
    double dy = (worldY - m_ship->GetY()) * m_scaleY;
    // One correction is enough while the two positions are less than one and a half worlds apart.
    // Exactly -64 or 64 is left alone and falls on the edge of the square.
    if (dx < m_minimumX)
        dx += m_width;
    else if (dx > m_halfExtentX)
        dx -= m_width;
    if (dy < m_minimumY)
        dy += m_height;
    else if (dy > m_halfExtentY)
        dy -= m_height;
    screenX = dx + m_halfExtentX + kLeft;
    screenY = dy + m_halfExtentY + kBottom;
}

int Radar::PlaneBlipFrame(int kind)
{
    // Kinds 0..4 give frames 2..6. Without the upper limit kind 5 would give 7, the tanker's
    // frame.
    if (kind < 0 || kind > 4)
        return -1;
    return kFirstPlaneFrame + kind;
}

void Radar::DrawDot(double worldX, double worldY, std::uint16_t frame)
{
    double x = 0.0;
    double y = 0.0;
    WorldToRadar(worldX, worldY, x, y);
    m_dotImage->DrawFrame(x, y, frame, 0.0, 1.0);
}

// For pictures that turn with their object, where DrawDot passes a fixed angle of 0. The image
// must not be null.
void Radar::DrawMicro(SpriteImage* image, double worldX, double worldY, double angle)
{
    double x = 0.0;
    double y = 0.0;
    WorldToRadar(worldX, worldY, x, y);
    image->Draw(x, y, angle);
}

void Radar::DrawIslands()
{
    const std::uint16_t count = m_islands->GetNumberObjects();
    for (std::uint16_t i = 0; i < count; ++i) {
        Island* island = m_islands->GetObject(i);
        if (!island)
            continue;
        const std::uint16_t index = island->GetRadarImageIndex();
        // The index picks from an array of 16 images, so a larger one would read past its end. It
        // is unsigned and needs no lower test.
        if (index >= kIslandImageCount)
            continue;
        DrawMicro(&m_islandImages[index], island->GetX(), island->GetY(), island->GetAngle());
    }
}

void Radar::DrawLandInstallations()
{
    const std::uint16_t count = m_landInstallations->GetNumberObjects();
    for (std::uint16_t i = 0; i < count; ++i) {
        const LandInstallation* site = m_landInstallations->GetObject(i);
        // A destroyed site can still be in the list and active, so both are tested.
        if (site && site->IsActive() && !site->IsDestroyed())
            DrawDot(site->GetX(), site->GetY(), kLandInstallationFrame);
    }
}

void Radar::DrawSeaInstallations()
{
    const std::uint16_t count = m_seaInstallations->GetNumberObjects();
    for (std::uint16_t i = 0; i < count; ++i) {
        const SeaInstallation* platform = m_seaInstallations->GetObject(i);
        if (platform && platform->IsActive() && platform->IsDestroyed() == 0)
            DrawDot(platform->GetX(), platform->GetY(), kSeaInstallationFrame);
    }
}

void Radar::DrawBoats()
{
    const std::uint16_t count = m_boats->GetNumberObjects();
    for (std::uint16_t i = 0; i < count; ++i) {
        const Boat* boat = m_boats->GetObject(i);
        // Sailing boats are left off the radar even while active.
        if (boat && boat->IsActive() && boat->GetKind() != Boat::kSail)
            DrawDot(boat->GetX(), boat->GetY(), kBoatFrame);
    }
}

void Radar::DrawRunway()
{
    // The runway lies north-south: its picture is not turned.
    if (m_runway->GetState() != kRunwayInactiveState)
        DrawMicro(m_runwayImage, m_runway->GetX(), m_runway->GetY(), 0.0);
}

void Radar::DrawGoodies()
{
    // A goody taken or shot twice leaves the radar at once, while it fades.
    const std::uint16_t count = m_goodies->GetNumberObjects();
    for (std::uint16_t i = 0; i < count; ++i) {
        Goody* goody = m_goodies->GetObject(i);
        if (goody && goody->IsActive() && !goody->IsTaken())
            DrawDot(goody->GetX(), goody->GetY(), kGoodyFrame);
    }
}

void Radar::DrawTanker()
{
    // State 0 is the only one in which the tanker has no blip.
    if (m_tanker->GetState() != 0)
        DrawDot(m_tanker->GetTankerX(), m_tanker->GetTankerY(), kTankerFrame);
}

// A formation has no blip of its own; each living plane gets one at its own position, with the
// frame of its kind.
void Radar::DrawFormations()
{
    const std::uint16_t count = m_formations->GetNumberObjects();
    for (std::uint16_t i = 0; i < count; ++i) {
        const EnemyFormation* formation = m_formations->GetObject(i);
        if (!formation || !formation->IsActive())
            continue;
        for (std::int16_t m = 0; m < formation->GetPlaneCount(); ++m) {
            double x = 0.0;
            double y = 0.0;
            // The position is asked for only when the plane is alive, and x and y are used only
            // when that call succeeds.
            if (!formation->IsPlaneAlive(m) || !formation->GetPlanePosition(m, x, y))
                continue;
            const int frame = PlaneBlipFrame(formation->GetPlaneKind(m));
            // The -1 of an unknown kind must be stopped before the cast, which would turn it into
            // frame 65535.
            if (frame >= 0)
                DrawDot(x, y, static_cast<std::uint16_t>(frame));
        }
    }
}

void Radar::DrawHelicopters()
{
    const std::uint16_t count = m_helicopters->GetNumberObjects();
    for (std::uint16_t i = 0; i < count; ++i) {
        const Helicopter* helicopter = m_helicopters->GetObject(i);
        if (helicopter && helicopter->IsActive())
            DrawDot(helicopter->GetX(), helicopter->GetY(), kHelicopterFrame);
    }
}

void Radar::DrawBlimps()
{
    const std::uint16_t count = m_blimps->GetNumberObjects();
    for (std::uint16_t i = 0; i < count; ++i) {
        const Blimp* blimp = m_blimps->GetObject(i);
        if (blimp && blimp->IsActive())
            DrawDot(blimp->GetX(), blimp->GetY(), kBlimpFrame);
    }
}

void Radar::DrawBoss()
{
    if (m_boss->IsActive())
        DrawMicro(m_bossImage, m_boss->GetX(), m_boss->GetY(), m_boss->GetHeading());
}

void Radar::DrawTimeSifter()
{
    if (m_timeSifter->IsActive())
        DrawMicro(m_timeSifterImage, m_timeSifter->GetX(), m_timeSifter->GetY(), m_timeSifter->GetHeading());
}

void Radar::DrawPlayer()
{
    // Goes through the same mapping as the other blips; the difference is zero, which puts it in
    // the middle of the square.
    DrawDot(m_ship->GetX(), m_ship->GetY(), kPlayerFrame);
}

void Radar::Draw()
{
    Draw(g_Window.GetViewRect());
}

void Radar::Draw(const CWindow::ViewRect& view)
{
    // The radar draws with the renderer its dot image was loaded through.
    if (!m_dotImage || !m_dotImage->GetRenderer())
        return;
    Draw2D draw(*m_dotImage->GetRenderer());
    // The name returned here is handed back at the end, so the caller's section resumes. The early
    // return above comes before this and has nothing to restore.
    const char* outerSection = draw.BeginPixelSection("radar");
    // The window may have been resized since the last frame.
    m_scissor = ScissorBoxFor(view);
    draw.SetBlending(false);
    draw.SetTexturing(false);
    // One unit outside the radar square on every side. It has to be drawn before scissoring is
    // switched on, or the box would cut it away.
    static const Draw2D::Point kFrame[4] = {{495.0, 15.0}, {625.0, 15.0}, {625.0, 145.0}, {495.0, 145.0}};
    draw.SetColour(0.2f, 0.4f, 0.6f, 1.0f);
    draw.DrawLineLoop(kFrame, 4, 1.0f);
    draw.SetColour(0.0f, 0.0f, 0.26f, 1.0f);
    draw.FillRect(496.0, 16.0, 624.0, 144.0);
    // The 480 x 480 units of the play view.
    draw.SetColour(0.0f, 0.0f, 0.4f, 1.0f);
    // 480 / 16 = 30 units a side, centred on the player's place at (560, 80).
    draw.FillRect(545.0, 65.0, 575.0, 95.0);
    // Otherwise the dark blue of the view square would remain the current colour when the pictures
    // are drawn.
    draw.SetColour(1.0f, 1.0f, 1.0f, 1.0f);

    draw.SetTexturing(true);
    draw.SetBlending(true);
    // From here on, pictures near the edge are cut off instead of spilling over the frame.
    draw.SetScissoring(true);
    draw.SetScissorPixels(m_scissor.x, m_scissor.y, m_scissor.width, m_scissor.height);
    // Guards the passes, which would otherwise follow null pointers after Clear or a failed
    // Initialize.
    if (m_initialized == 1) {
        for (const BlipPass& pass : kBlipPasses) {
            // Inside the loop this name hides the Draw2D object of the same name.
            void (Radar::*const draw)() = pass.draw;
            (this->*draw)();
        }
    }
    // Texturing and scissoring are switched off again for whatever is drawn next; blending is not.
    draw.SetTexturing(false);
    draw.SetScissoring(false);
    draw.BeginPixelSection(outerSection);
}
