#include "engine/GlobalObjects.h"

// Plain data globals, zero at program start.
unsigned char StopRequested = 0;
unsigned char GameInProgress = 0;
unsigned char MouseButtonDown = 0;
std::int32_t HighScoreHighlightTable = 0;
std::int32_t HighScoreHighlightRank = -1;
// No key is bound until the preferences are read; an unbound game-pad action
// holds a code that never reads as active.
KeyBinding g_KeyBindings[kBindingActionCount] = {};
JoystickBinding g_JoystickBindings[kBindingActionCount] = {
    {0, kUnboundJoystickCode, 0, {}}, {0, kUnboundJoystickCode, 0, {}}, {0, kUnboundJoystickCode, 0, {}},
    {0, kUnboundJoystickCode, 0, {}}, {0, kUnboundJoystickCode, 0, {}}, {0, kUnboundJoystickCode, 0, {}},
    {0, kUnboundJoystickCode, 0, {}}, {0, kUnboundJoystickCode, 0, {}}};

// The service objects, in construction order.
CLogFile g_LogFile;
// Defined after the log so they go before it at exit.
CWindow g_Window;
CDirectInput g_DirectInput;
CDirectSound g_DirectSound;
VideoTimer g_VideoTimer;
Random g_Random;
CMenuEngine g_MenuEngine;
CGlobals g_Globals;
GameObjects& g_Objects = g_Globals.objects;
CGameEngine g_GameEngine;
HudDisplay g_HudDisplay;
Radar g_Radar;

std::int16_t g_MainSoundListNumber = 0;
std::int16_t g_SpeechSoundListNumber = 0;
