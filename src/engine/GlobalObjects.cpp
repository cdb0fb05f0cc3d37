#include "engine/GlobalObjects.h"

// Plain data globals, zero at program start.
unsigned char StopRequested = 0;
unsigned char GameInProgress = 0;
unsigned char MouseButtonDown = 0;

// The service objects, in construction order.
CLogFile g_LogFile;
