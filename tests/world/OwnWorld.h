#pragma once
// A world of the test's own with everything it is given, and no engine
// above it.
#include "game/General.h"
#include "game/MessageTable.h"
#include "media/Music.h"
#include "media/SoundEffects.h"
#include "media/TextRenderer.h"
#include "platform/CWindow.h"
#include "platform/Random.h"
#include "platform/VideoTimer.h"
#include "world/World.h"

#include <cstdint>

namespace worldtest {

// Everything a world is given, owned by the test.
struct OwnWorld {
    OwnWorld() { timer.Init(VideoTimer::FixedStep); }

    General general;
    SoundEffects sounds;
    std::int16_t soundList = 0;
    WorldImages images;
    VideoTimer timer;
    Random random;
    Music music;
    TextRenderer textRenderer;
    CWindow window;
    MessageTexts messages = {};
    World world{World::Links{general, sounds, soundList, SpeechRequests{}, images.bombImage, images.burnMarkImage,
                             timer, random}};
    World::Media Media() { return World::Media{images, music, textRenderer, window, messages}; }
};

} // namespace worldtest
