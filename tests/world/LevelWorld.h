#pragma once
// A level's world of the test's own with no engine above it: everything a
// World is handed, owned here (the game state, the main sound set, a
// stand-in co-pilot, the message texts), its lists allocated and its set-up
// rows run as the start-up runs them, its images loaded from the generated
// data into the current GL context, a level set up and started as the level
// loop starts one, and the game's step as far as the world goes. The frame
// timer and the random generator whose own stream picks the combat's sounds
// are handed in, so that two worlds can share them.
#include "game/General.h"
#include "game/MessageTable.h"
#include "media/Music.h"
#include "media/Renderer.h"
#include "media/SoundEffects.h"
#include "media/TextRenderer.h"
#include "platform/CWindow.h"
#include "platform/Random.h"
#include "platform/VideoTimer.h"
#include "world/CoPilotStandIn.h"
#include "world/World.h"
#include "world/WorldImageLoader.h"
#include "support/GameFolder.h"

#include <cstdint>
#include <filesystem>
#include <string_view>

namespace worldtest {

struct LevelObjects {
    LevelObjects(VideoTimer& frameTimer, Random& ownRandom) : timer(frameTimer), random(ownRandom) {}
    LevelObjects(const LevelObjects&) = delete;
    LevelObjects& operator=(const LevelObjects&) = delete;

    VideoTimer& timer;
    Random& random;
    // The images' textures go through a renderer of the fixture's own, made
    // before them and gone after them.
    Renderer renderer;
    WorldImages images;
    General general;
    SoundEffects mainSounds;
    std::int16_t mainSoundList = 0;
    CoPilotStandIn coPilot{timer};
    Music music;
    TextRenderer textRenderer;
    CWindow window;
    MessageTexts messages = {};
    World world{World::Links{general, mainSounds, mainSoundList, coPilot.Requests(), images.bombImage,
                             images.burnMarkImage, timer, random}};
    WorldImageLoader imageLoader{images, general, renderer};

    World::Media Media() { return World::Media{images, music, textRenderer, window, messages}; }

    // The start-up's part for the world, from the shared seed as it stands:
    // the lists, the aircraft, every other set-up row, the message texts and
    // the constant images. Back at level 0 on the easiest difficulty.
    bool StartUp()
    {
        general.SetDifficulty(0);
        general.SetLevel(0);
        general.SetScore(0);
        LoadMessageTable(messages);
        world.SetUpView();
        return world.AllocateLists() && world.SetUp("InitializePlayerShip", Media()) && SetUpRows() &&
               imageLoader.LoadConstantImages();
    }

    // Every set-up row after the aircraft's, in the start-up's order; the
    // co-pilot is set up again with them.
    bool SetUpRows()
    {
        coPilot.Reset();
        for (int i = 0; i < World::kSetUpRowCount; ++i) {
            const char* name = World::kSetUpRows[i].name;
            if (std::string_view(name) != "InitializePlayerShip" && !world.SetUp(name, Media()))
                return false;
        }
        return true;
    }

    // A new level's world of the game state's level, as the level set-up
    // builds it: the level's images (two shared draws), the aircraft reset,
    // the clock back at 0 and every set-up row again.
    bool SetUpLevel()
    {
        if (!imageLoader.LoadLevelImages())
            return false;
        world.playerShip.ResetForLevel();
        timer.Init(timer.GetMode());
        return SetUpRows();
    }

    // The level set up and started as the level loop starts it, short of
    // its screens (World::StartLevel).
    bool StartLevel()
    {
        if (!SetUpLevel())
            return false;
        world.StartLevel();
        return true;
    }

    // One game step with nobody at the controls, as far as the world goes:
    // the clock, then the world's step (World::Tick).
    void Step()
    {
        timer.Update();
        world.Tick();
    }
};

} // namespace worldtest
