#pragma once
// The start-up object: brings every game object from its inert constructed
// state to a playable first level, and releases sound and music at exit.
// Its steps fill in as the game objects arrive; between them it draws the
// start-up's progress icons.
class CGlobals {
public:
    CGlobals() = default;

    // True when every step succeeded. Draws nine progress icons on success.
    bool Init();
    // Releases what Init started (sound sets, drones, music); safe after a failed Init.
    void Release();

    bool quickTimeRunning = false; // the music service is up

private:
    bool StartQuickTime();
    void StopQuickTime();
};
