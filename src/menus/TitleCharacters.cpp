/*
 * Carries four portraits round a ring of places, drifts clouds behind them and draws both under
 * the logo. Nothing runs until Initialize succeeds: it keeps the caller's image pointers, works
 * out the places' scales and scatters the clouds. Rotate only notes when a turn starts, or queues
 * one; Update then reads the timer, moves slots and clouds, and Draw shows what it left. Drawing
 * order goes by slot index, so the portraits change slots halfway through a turn.
 */
#include "menus/TitleCharacters.h"

#include "media/SpriteImage.h"
#include "platform/TickCount.h"
#include "platform/Trace.h"
#include "platform/VideoTimer.h"

namespace {
// front, right, back, left
constexpr double kPlaceX[4] = {460.0, 560.0, 350.0, 250.0};
constexpr double kPlaceY[4] = {150.0, 120.0, 90.0, 120.0};
constexpr double kPlaceHeight[4] = {150.0, 120.0, 90.0, 120.0};
} // namespace

void TitleCharacters::Clear()
{
    m_initialized = 0;
    m_shown = 0;
    m_carouselState = 0;
    m_timer = nullptr;
    m_general = nullptr;
    m_logo = m_jen = m_jim = m_jill = m_jake = nullptr;
    for (SpriteImage*& image : m_cloudImages)
        image = nullptr;
    m_turnStartTime = 0.0;
}

bool TitleCharacters::Initialize(General* newGeneral, VideoTimer* newVideoTimer, SpriteImage* newLogoImage,
                                 SpriteImage* newJenImage, SpriteImage* newJimImage, SpriteImage* newJillImage,
                                 SpriteImage* newJakeImage, SpriteImage* newCloudImages)
{
    ZX_TRACE("TitleCharacters::Initialize");
    ZX_LOG("Initializing title character display object.");
    m_initialized = 0;
    // Leaves the object inert, so a null argument found below returns with Update, Rotate and Draw
    // doing nothing, though pointers taken before it stay set.
    Clear();
    if (!newGeneral) {
        ZX_LOG("newGeneral was NULL so title character initialization failed!");
        return false;
    }
    m_general = newGeneral;
    if (!newVideoTimer) {
        ZX_LOG("newVideoTimer was NULL so title character initialization failed!");
        return false;
    }
    m_timer = newVideoTimer;
    if (!newLogoImage) {
        ZX_LOG("newLogoImage was NULL so title character display initialization failed!");
        return false;
    }
    m_logo = newLogoImage;
    if (!newJenImage) {
        ZX_LOG("newJenImage was NULL so title character display initialization failed!");
        return false;
    }
    m_jen = newJenImage;
    if (!newJimImage) {
        ZX_LOG("newJimImage was NULL so title character display initialization failed!");
        return false;
    }
    m_jim = newJimImage;
    if (!newJillImage) {
        ZX_LOG("newJillImage was NULL so title character display initialization failed!");
        return false;
    }
    m_jill = newJillImage;
    if (!newJakeImage) {
        ZX_LOG("newJakeImage was NULL so title character display initialization failed!");
        return false;
    }
    m_jake = newJakeImage;
    if (!newCloudImages) {
        ZX_LOG("newCloudImages was NULL so title character display initialization failed!");
        return false;
    }
    // Keeps addresses into the caller's array, which must therefore outlive their use here.
    for (int i = 0; i < 4; ++i)
        m_cloudImages[i] = &newCloudImages[i];

    // A portrait without height would divide by zero: take it as 1.
    double h = m_jen->GetHalfHeight();
    if (h == 0.0)
        h = 1.0;
    // The scales come from m_jen alone and serve all four portraits. With a half height of 75 the
    // front gets 150 / 75 = 2.0 and the back 90 / 75 = 1.2; a taller portrait comes out larger in
    // the same place.
    for (int p = 0; p < kPlaces; ++p)
        m_placeScales[static_cast<std::size_t>(p)] = kPlaceHeight[p] / h;
    m_progress = 0.0;
    m_swapped = 0;
    m_queued = 0;
    m_initialized = 1;
    m_shown = 1;
    m_carouselState = 1;
    SpriteImage* portraits[kPlaces] = {m_jen, m_jim, m_jill, m_jake};
    for (int s = 0; s < kPlaces; ++s) {
        Slot& slot = m_slots[static_cast<std::size_t>(s)];
        slot.image = portraits[s];
        slot.x = kPlaceX[s];
        slot.y = kPlaceY[s];
        slot.scale = m_placeScales[static_cast<std::size_t>(s)];
    }

    // Must come before MakeCloud, which draws from m_random.
    m_random.SetSeed(static_cast<std::int32_t>(TickCount() + 3u));
    for (Cloud& cloud : m_clouds)
        MakeCloud(cloud, false);
    SortClouds();
    ZX_LOG("TitleCharacters initialization was successful.");
    return true;
}

// Height, size and speed all follow from the random depth: 0 gives y 440, scale 1.0 and speed -50,
// while 1 gives y 300, scale 0.3 and speed -15. The caller sorts afterwards, as the depth has
// changed.
void TitleCharacters::MakeCloud(Cloud& cloud, bool atRightEdge)
{
    cloud.image = m_cloudImages[m_random.RandomBelowOwn(4)];
    const double d = m_random.RandomUpToOwn(1.0);
    cloud.depth = d;
    const double w = cloud.image ? cloud.image->GetHalfWidth() : 0.0;
    if (atRightEdge)
        cloud.x = w + 640.0;
    else
        cloud.x = m_random.RandomRangeOwn(-w, w + 640.0);
    cloud.y = 440.0 - 140.0 * d;
    cloud.scale = 1.0 - 0.7 * d;
    cloud.speed = -50.0 + 35.0 * d;
}

void TitleCharacters::Rotate()
{
    if (!m_initialized || !m_shown)
        return;
    // A flag, not a count: three calls during one turn still add one turn.
    if (m_carouselState == 2) {
        m_queued = 1;
        return;
    }
    m_turnStartTime = m_timer->GetCurrentTime();
    m_carouselState = 2;
    m_progress = 0.0;
    m_swapped = 0;
}

// Linear between two places: halfway from front to right, x is 460 + 0.5 * 100 = 510 and y is 150
// - 0.5 * 30 = 135.
void TitleCharacters::PlaceSlot(int slot, int from, int to, double t)
{
    Slot& s = m_slots[static_cast<std::size_t>(slot)];
    s.x = kPlaceX[from] + t * (kPlaceX[to] - kPlaceX[from]);
    s.y = kPlaceY[from] + t * (kPlaceY[to] - kPlaceY[from]);
    const double a = m_placeScales[static_cast<std::size_t>(from)];
    const double b = m_placeScales[static_cast<std::size_t>(to)];
    s.scale = a + t * (b - a);
}

void TitleCharacters::Update()
{
    if (m_carouselState == 0)
        return;
    if (m_carouselState == 2) {
        const double t = (m_timer->GetCurrentTime() - m_turnStartTime) / kTurnTime;
        m_progress = t;
        if (t >= 1.0) {
            // The state must leave 2 before Rotate is called, or Rotate would merely queue the
            // turn again.
            m_carouselState = 1;
            if (m_queued) {
                m_queued = 0;
                Rotate();
            }
        } else if (t >= 0.5) {
            // Once a turn, each portrait moves to the slot numbered as the place it is heading
            // for, so that it is drawn in that place's order. The portrait of slot 0 goes on in
            // slot 1, still from place 0 to 1 with the same t, so it does not jump.
            if (!m_swapped) {
                const Slot last = m_slots[3];
                m_slots[3] = m_slots[2];
                m_slots[2] = m_slots[1];
                m_slots[1] = m_slots[0];
                m_slots[0] = last;
                m_swapped = 1;
            }
            // places: 0 front, 1 right, 2 back, 3 left
            PlaceSlot(0, 3, 0, t);
            PlaceSlot(1, 0, 1, t);
            PlaceSlot(2, 1, 2, t);
            PlaceSlot(3, 2, 3, t);
        } else {
            PlaceSlot(0, 0, 1, t);
            PlaceSlot(1, 1, 2, t);
            PlaceSlot(2, 2, 3, t);
            PlaceSlot(3, 3, 0, t);
        }
    }
    const double dt = m_timer->GetFrameTime();
    bool reborn = false;
    for (Cloud& cloud : m_clouds) {
        cloud.x += cloud.speed * dt;
        const double w = cloud.image ? cloud.image->GetHalfWidth() : 0.0;
        if (cloud.x < -w) {
            MakeCloud(cloud, true);
            reborn = true;
        }
    }
    // Sorting inside the loop would move clouds between elements, so that some were skipped or
    // moved twice. Without a new cloud no depth has changed and the order still holds.
    if (reborn)
        SortClouds();
}

void TitleCharacters::SortClouds()
{
    for (int pass = 0; pass < kClouds - 1; ++pass) {
        bool swapped = false;
        for (int i = 0; i + 1 < kClouds; ++i) {
            Cloud& a = m_clouds[static_cast<std::size_t>(i)];
            Cloud& b = m_clouds[static_cast<std::size_t>(i + 1)];
            // Strictly less, so equal depths stay put and a pass without swaps means sorted.
            if (a.depth < b.depth) {
                const Cloud keep = a;
                a = b;
                b = keep;
                swapped = true;
            }
        }
        if (!swapped)
            break;
    }
}

void TitleCharacters::Draw()
{
    if (!m_initialized || !m_shown)
        return;
    for (Cloud& cloud : m_clouds)
        if (cloud.image)
            cloud.image->DrawScaled(cloud.x, cloud.y, 0.0, cloud.scale);
    for (int s : kDrawOrder) {
        Slot& slot = m_slots[static_cast<std::size_t>(s)];
        if (slot.image)
            slot.image->DrawScaled(slot.x, slot.y, 0.0, slot.scale);
    }
    m_logo->Draw(140.0, 328.0, 0.0);
}
