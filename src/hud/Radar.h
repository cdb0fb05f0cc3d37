#pragma once
// The square radar of the side panel: a 128 x 128 map of the whole wrapping
// sea, centred on the player's aircraft, with a blip or a small picture for
// every island and every object worth seeing. It reads the world and changes
// nothing. Screen coordinates are the virtual 640 x 480 screen, origin lower
// left; the scissor box is in drawable pixels, mapped from the window's view
// each time the radar is drawn, so it follows every resize.
#include "platform/CWindow.h"
#include "world/air/BlimpList.h"
#include "world/air/HelicopterList.h"
#include "world/scenery/IslandList.h"

class BoatList;
class LandInstallationList;
class SeaInstallationList;

#include <cstdint>

class EnemyFormationList;
class General;
class GoodyList;
class PlayerShip;
class Boss;
class Runway;
class TimeSifter;
class SpriteImage;
class Tanker;
class TextRenderer;
class VideoTimer;

class Radar {
public:
    // Frames of the radar dot image.
    static constexpr std::uint16_t kPlayerFrame = 1;
    static constexpr std::uint16_t kFirstPlaneFrame = 2; // + the plane's kind 0..4
    static constexpr std::uint16_t kTankerFrame = 7;
    static constexpr std::uint16_t kLandInstallationFrame = 8;
    static constexpr std::uint16_t kSeaInstallationFrame = 9;
    static constexpr std::uint16_t kGoodyFrame = 10;
    static constexpr std::uint16_t kBoatFrame = 11;
    static constexpr std::uint16_t kHelicopterFrame = 12;
    static constexpr std::uint16_t kBlimpFrame = 13;
    static constexpr int kIslandImageCount = 16;
    // The runway is out of play (its start strip has left the view).
    static constexpr std::int32_t kRunwayInactiveState = 3;

    using PixelBox = CWindow::PixelBox;

    Radar() { Clear(); }

    void Clear();
    // False at the first null collaborator; the world set-up logs the failure.
    bool Initialize(General* newGeneral, PlayerShip* newShip, VideoTimer* newVideoTimer, SpriteImage* newDotImage,
                    SpriteImage* newIslandImages, SpriteImage* newRunwayImage, SpriteImage* newBossImage,
                    SpriteImage* newTimeSifterImage, TextRenderer* newTextRenderer, IslandList* newIslands,
                    EnemyFormationList* newFormations, LandInstallationList* newLandInstallations,
                    SeaInstallationList* newSeaInstallations, GoodyList* newGoodies, BoatList* newBoats,
                    HelicopterList* newHelicopters, BlimpList* newBlimps, const Boss* newBoss, Tanker* newTanker,
                    Runway* newRunway, const TimeSifter* newTimeSifter);

    // The scissor box for a view rectangle: the radar square mapped to the
    // view's pixels (CWindow::MapToPixels), one pixel in on every side from
    // 1024 pixels wide.
    static PixelBox ScissorBoxFor(const CWindow::ViewRect& view);

    // The radar place of a world point; the player is always at (560, 80).
    // Leaves the outputs alone before Initialize.
    void WorldToRadar(double worldX, double worldY, double& screenX, double& screenY) const;

    // The frame, background and view square, then the blips in their passes,
    // cut to the scissor box of the game window's current view.
    void Draw();
    // The same through a given view rectangle of the window.
    void Draw(const CWindow::ViewRect& view);

    // The dot frame of an enemy plane's kind; -1 (no blip) outside 0..4.
    static int PlaneBlipFrame(int kind);

    bool IsInitialized() const { return m_initialized != 0; }
    // The scissor box the last Draw set.
    const PixelBox& GetScissorBox() const { return m_scissor; }

    // One pass of blips, in drawing order.
    struct BlipPass {
        const char* name;
        void (Radar::*draw)();
    };
    static const BlipPass kBlipPasses[];
    static const int kBlipPassCount;

private:
    void DrawIslands();
    void DrawLandInstallations();
    void DrawSeaInstallations();
    void DrawBoats();
    void DrawRunway();
    void DrawGoodies();
    void DrawTanker();
    void DrawFormations();
    void DrawHelicopters();
    void DrawBlimps();
    void DrawBoss();
    void DrawTimeSifter();
    void DrawPlayer();
    void DrawDot(double worldX, double worldY, std::uint16_t frame);
    void DrawMicro(SpriteImage* image, double worldX, double worldY, double angle);

    std::uint8_t m_initialized = 0;
    General* m_general = nullptr;
    PlayerShip* m_ship = nullptr;
    VideoTimer* m_timer = nullptr;
    TextRenderer* m_text = nullptr;
    SpriteImage* m_dotImage = nullptr;
    SpriteImage* m_islandImages = nullptr; // 16, one per island image
    SpriteImage* m_runwayImage = nullptr;
    SpriteImage* m_bossImage = nullptr;
    SpriteImage* m_timeSifterImage = nullptr;
    IslandList* m_islands = nullptr;
    EnemyFormationList* m_formations = nullptr;
    LandInstallationList* m_landInstallations = nullptr;
    SeaInstallationList* m_seaInstallations = nullptr;
    GoodyList* m_goodies = nullptr;
    BoatList* m_boats = nullptr;
    HelicopterList* m_helicopters = nullptr;
    BlimpList* m_blimps = nullptr;
    Tanker* m_tanker = nullptr;
    Runway* m_runway = nullptr;
    const Boss* m_boss = nullptr;
    const TimeSifter* m_timeSifter = nullptr;
    int m_width = 128;
    int m_height = 128;
    PixelBox m_scissor;
    double m_halfExtentX = 64.0;
    double m_halfExtentY = 64.0;
    double m_minimumX = -64.0;
    double m_minimumY = -64.0;
    double m_scaleX = 1.0 / 16.0;
    double m_scaleY = 1.0 / 16.0;
};
