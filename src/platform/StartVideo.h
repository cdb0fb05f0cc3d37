#pragma once
// Starts SDL's video subsystem (the connection to the display). A display
// server that is busy can refuse a new connection for a moment (the socket
// answers "Resource temporarily unavailable"); SDL then fails, or falls
// through to a driver with no display at all (no cursors, no double buffer).
// So a start that failed, or that fell through while a display is named and
// no driver was asked for, is tried again a few times, a little later each
// time. Once video is started, the drop events are turned off, so that no
// window opened after it is a drop target. Returns true once video is
// started; SDL_GetError says why it was not, and the log has that reason.

// What the video is for.
enum class VideoUse {
    // Windows a player has to see. Where no display could be opened SDL falls
    // back on a driver that shows nothing ("offscreen", "dummy"), and a game
    // or a dialog there would wait unseen for ever: that counts as no display
    // at all, unless SDL_VIDEODRIVER asked for that driver.
    Shown,
    // A hidden GL context of a tool, which any driver serves.
    Hidden,
};

bool StartVideo(VideoUse use = VideoUse::Shown);
