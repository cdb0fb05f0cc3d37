#pragma once
// What the menu controls use of the rest of the game: the renderer they draw
// with, the control faces, the text renderer, the effects sound list, the mouse buttons and the idle clock
// they stamp on every activity. The menu engine fills one in; a test can fill
// its own with null images and sounds, and read back what the controls played
// and reported.
#include <array>
#include <cstdint>

class Renderer;
class SpriteImage;
class TextRenderer;
class SoundEffects;

class MenuServices {
public:
    static constexpr int kControlImageCount = 54; // 18 kinds x 3 states

    Renderer* renderer = nullptr; // none: the controls draw nothing
    SpriteImage* controlImages = nullptr; // kControlImageCount faces, 3 x kind + state
    TextRenderer* text = nullptr;
    SoundEffects* sounds = nullptr;
    std::int16_t soundList = 0;
    std::int32_t* lastActivityTime = nullptr; // whole seconds of the raw clock

    // Plays a sound of the effects list centred at priority 1.
    void PlaySound(std::int16_t sound);
    // The player did something: the idle clock restarts.
    void NoteUserActivity();

    // The left or right mouse button counts as down for the controls: it is
    // held now, or it was pressed since the last frame (the engine hands on
    // the press the window latched). A click quicker than a frame is thus
    // down for one frame and up on the next, one full click.
    bool IsMouseButtonDown() const;
    void SetPressThisFrame(bool pressed) { m_pressThisFrame = pressed; }

    // The face of a control kind 0..17 in state 0..2; null outside or when
    // there are no images.
    SpriteImage* ControlImage(int kind, int state) const;

    int SoundsPlayed(std::int16_t sound) const;
    int Activities() const { return m_activities; }
    void ClearCounts();

private:
    std::array<int, 64> m_soundCounts{};
    int m_activities = 0;
    bool m_pressThisFrame = false;
};
