#pragma once
// Starts SDL's video subsystem (the connection to the display). A display
// server that is busy can refuse a new connection for a moment (the socket
// answers "Resource temporarily unavailable"); SDL then fails, or falls
// through to a driver with no display at all (no cursors, no double buffer).
// So a start that failed, or that fell through while a display is named and
// no driver was asked for, is tried again a few times, a little later each
// time. Once video is started, the drop events are turned off, so that no
// window opened after it is a drop target. Returns true once video is
// started; SDL_GetError says why it was not.
bool StartVideo();
