#pragma once
// Every long-lived game object in its construction order: the renderer, the images, the
// world, the interface objects, the sound sets and the game-side services.
// C++ member order is the construction order, and the members go in reverse
// order when the holder is destroyed. Constructors only reset their object;
// CGlobals brings them to life.
//
// The program builds one holder (src/app); a test builds a fresh one of its
// own. The window, input, sound device, log and frame timer are the
// platform's (platform/PlatformGlobals.h); the world is given the frame
// timer and the random generator it works with.
#include "engine/Assets.h"
#include "game/General.h"
#include "game/SavedGames.h"
#include "game/ScoreFile.h"
#include "hud/BarChart.h"
#include "hud/HudDisplay.h"
#include "hud/Radar.h"
#include "media/Music.h"
#include "media/Renderer.h"
#include "media/PlayerDrone.h"
#include "media/SoundEffects.h"
#include "media/TextRenderer.h"
#include "platform/PlatformGlobals.h"
#include "world/World.h"
#include "world/air/AircraftDrone.h"

#include <array>
#include <cstdint>

struct GameObjects {
    GameObjects() = default;
    GameObjects(const GameObjects&) = delete;
    GameObjects& operator=(const GameObjects&) = delete;

    // The renderer of the window's GL context: every draw of the game goes
    // through it, and the images' textures are made through it. First, so
    // it goes last.
    Renderer renderer;

    Assets assets;

    // The simulation; the combat's lines for the co-pilot go to the head-up
    // display.
    World world{World::Links{general, mainSounds, mainSoundList, SpeechRequests{&hudDisplay, &SayOnDisplay},
                             assets.bombImage, assets.burnMarkImage, g_VideoTimer, g_Random}};

    // The text renderer, drawing with the font images.
    TextRenderer textRenderer;
    Radar radar;

    // The side panel's bar charts and the head-up display.
    BarChart shieldsChart;
    BarChart fuelChart;
    BarChart timeChart;
    HudDisplay hudDisplay;

    // Sound.
    SoundEffects mainSounds;
    SoundEffects speechSounds;
    // The main and speech sound lists inside their sets, made by the sound set-up.
    std::int16_t mainSoundList = 0;
    std::int16_t speechSoundList = 0;
    AircraftDrone aircraftDrone;
    PlayerDrone playerDrone;

    // Game-side services.
    General general;
    Music music;
    SavedGames savedGames;
    std::array<ScoreFile, 5> scoreFiles; // one per difficulty 0..4

private:
    static bool SayOnDisplay(void* hud, int type, double delay) { return static_cast<HudDisplay*>(hud)->Say(type, delay); }
};
