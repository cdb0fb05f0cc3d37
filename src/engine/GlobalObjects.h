#pragma once
// Every long-lived object of the game is one global, defined in
// GlobalObjects.cpp in a fixed construction order (destroyed in reverse).
// Constructors only reset their object; all set-up happens at start-up.
// Code that works on the globals directly (program entry, world set-up, game
// engine, graphics loader, collisions, menus) includes this header; the world
// objects get pointers through their Initialize calls instead.
#include "platform/CLogFile.h"
#include "platform/CWindow.h"
#include "platform/CDirectSound.h"
#include "platform/CDirectInput.h"
#include "platform/VideoTimer.h"
#include "platform/Random.h"
#include "ui/CMenuEngine.h"
#include "engine/CGlobals.h"
#include "engine/CGameEngine.h"
#include "ui/HudDisplay.h"
#include "ui/Radar.h"

extern CLogFile g_LogFile;
extern CWindow g_Window;
extern CDirectSound g_DirectSound;
extern CDirectInput g_DirectInput;
extern VideoTimer g_VideoTimer;
extern Random g_Random; // its instance seed; the shared seed is class data
extern CMenuEngine g_MenuEngine;
extern CGlobals g_Globals;
extern CGameEngine g_GameEngine;
extern HudDisplay g_HudDisplay; // stand-in until the head-up display is built
extern Radar g_Radar;           // stand-in until the radar is built
// Every game object, held by the start-up object (engine/GameObjects.h).
extern GameObjects& g_Objects;

// The main and speech sound list numbers inside their sound-effect sets, set
// once by the sound set-up at start-up.
#include <cstdint>
extern std::int16_t g_MainSoundListNumber;
extern std::int16_t g_SpeechSoundListNumber;

// Global bytes.
extern unsigned char StopRequested;   // set by error boxes of kind 1, the victory screen, a cheat
extern unsigned char GameInProgress;  // 1 while a game runs
extern unsigned char MouseButtonDown; // kept by the window's message handler
// Which table and rank the high-score screen shows as the new entry.
extern std::int32_t HighScoreHighlightTable;
extern std::int32_t HighScoreHighlightRank;

// The control bindings, in action order (engine/InputBindings.h).
#include "engine/InputBindings.h"
extern KeyBinding g_KeyBindings[kBindingActionCount];
extern JoystickBinding g_JoystickBindings[kBindingActionCount];
