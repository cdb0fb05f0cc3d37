#pragma once
// The animated title of the main menu: the logo, four character portraits on
// a carousel of four places (front, right, back, left) that turns by one place
// in 1.5 s whenever asked, and eight clouds drifting right to left behind them
// at different depths. Screen coordinates, origin lower left; the clouds come
// from its own instance seed.
#include "platform/Random.h"

#include <array>
#include <cstdint>

class General;
class SpriteImage;
class VideoTimer;

class TitleCharacters {
public:
    static constexpr int kPlaces = 4;
    static constexpr int kClouds = 8;
    static constexpr double kTurnTime = 1.5;

    struct Slot {
        SpriteImage* image = nullptr;
        double x = 0.0, y = 0.0, scale = 0.0;
    };
    struct Cloud {
        SpriteImage* image = nullptr;
        double x = 0.0, y = 0.0, scale = 0.0, speed = 0.0, depth = 0.0;
    };

    TitleCharacters() { Clear(); }

    // newCloudImages points at four images.
    bool Initialize(General* newGeneral, VideoTimer* newVideoTimer, SpriteImage* newLogoImage,
                    SpriteImage* newJenImage, SpriteImage* newJimImage, SpriteImage* newJillImage,
                    SpriteImage* newJakeImage, SpriteImage* newCloudImages);
    void Update();
    void Draw();
    // Starts one turn, or queues one more while turning (at most one).
    void Rotate();
    // Far clouds first.
    void SortClouds();
    void Clear();

    bool IsShown() const { return m_initialized != 0 && m_shown != 0; }
    int GetCarouselState() const { return m_carouselState; }
    bool IsQueued() const { return m_queued != 0; }
    double GetProgress() const { return m_progress; }
    const Slot& GetSlot(int i) const { return m_slots[static_cast<std::size_t>(i)]; }
    const Cloud& GetCloud(int i) const { return m_clouds[static_cast<std::size_t>(i)]; }
    Cloud& CloudForTest(int i) { return m_clouds[static_cast<std::size_t>(i)]; }
    double GetPlaceScale(int place) const { return m_placeScales[static_cast<std::size_t>(place)]; }
    // The slots in drawing order, back to front.
    static constexpr std::array<int, kPlaces> kDrawOrder{2, 1, 3, 0};

private:
    void PlaceSlot(int slot, int from, int to, double t);
    void MakeCloud(Cloud& cloud, bool atRightEdge);

    std::uint8_t m_initialized = 0;
    std::uint8_t m_shown = 0;
    General* m_general = nullptr;
    VideoTimer* m_timer = nullptr;
    SpriteImage* m_logo = nullptr;
    SpriteImage* m_jen = nullptr;
    SpriteImage* m_jim = nullptr;
    SpriteImage* m_jill = nullptr;
    SpriteImage* m_jake = nullptr;
    SpriteImage* m_cloudImages[4] = {};
    std::array<double, kPlaces> m_placeScales{};
    int m_carouselState = 0;
    std::array<Slot, kPlaces> m_slots{};
    std::array<Cloud, kClouds> m_clouds{};
    double m_progress = 0.0;
    double m_turnStartTime = 0.0;
    std::uint8_t m_swapped = 0;
    std::uint8_t m_queued = 0;
    Random m_random;
};
