#include "engine/GlobalObjects.h"

// Plain data globals, zero at program start.
unsigned char StopRequested = 0;
unsigned char GameInProgress = 0;
unsigned char MouseButtonDown = 0;

// The service objects, in construction order.
CLogFile g_LogFile;
// Defined after the log so they go before it at exit.
CWindow g_Window;
CDirectSound g_DirectSound;
CMenuEngine g_MenuEngine;
CGlobals g_Globals;
