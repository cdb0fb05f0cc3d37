#include "platform/PlatformGlobals.h"

// The services come first in the program's construction order (and so go
// last), whatever order the linker puts the layers' files in. Within this
// file the log comes first, so the window and the devices go before it.
#define ZX_SERVICE_ORDER __attribute__((init_priority(1000)))

CLogFile g_LogFile ZX_SERVICE_ORDER;
CWindow g_Window ZX_SERVICE_ORDER;
CDirectInput g_DirectInput ZX_SERVICE_ORDER;
CDirectSound g_DirectSound ZX_SERVICE_ORDER;
VideoTimer g_VideoTimer ZX_SERVICE_ORDER;
Random g_Random ZX_SERVICE_ORDER;
