#pragma once
// The platform services: one object each for the whole program. They are
// constructed before every other global and destroyed after all of them, so
// anything may log or release a device from its destructor.
#include "platform/CDirectInput.h"
#include "platform/CDirectSound.h"
#include "platform/CLogFile.h"
#include "platform/CWindow.h"
#include "platform/Random.h"
#include "platform/VideoTimer.h"

extern CLogFile g_LogFile;
extern CWindow g_Window;
extern CDirectInput g_DirectInput;
extern CDirectSound g_DirectSound;
extern VideoTimer g_VideoTimer;
extern Random g_Random; // its instance seed; the shared seed is class data
