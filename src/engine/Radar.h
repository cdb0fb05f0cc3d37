#pragma once
// The radar in the side panel. Until it is built it draws nothing.
class Radar {
public:
    Radar() = default;
    void SetupViewport() {}
    void Draw() {}
};
