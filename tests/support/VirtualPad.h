#pragma once
// An SDL virtual joystick standing in for a game pad that the test plugs in,
// drives and pulls out. The joystick subsystem must be running.
#include <SDL.h>

class VirtualPad {
public:
    VirtualPad() = default;
    ~VirtualPad() { Detach(); }
    VirtualPad(const VirtualPad&) = delete;
    VirtualPad& operator=(const VirtualPad&) = delete;

    // Plugs in a pad (pulling out the one before); a second handle to the
    // same device drives its inputs. Null when SDL refused.
    SDL_Joystick* Attach(SDL_JoystickType type, int axes, int buttons, int hats)
    {
        Detach();
        m_index = SDL_JoystickAttachVirtual(type, axes, buttons, hats);
        if (m_index >= 0)
            m_driver = SDL_JoystickOpen(m_index);
        return m_driver;
    }
    // Pulls the pad out; nothing when none is in.
    void Detach()
    {
        if (m_driver)
            SDL_JoystickClose(m_driver);
        if (m_index >= 0)
            SDL_JoystickDetachVirtual(m_index);
        m_driver = nullptr;
        m_index = -1;
    }
    // The device's button that SDL's mapping reads as a pad button; -1 when
    // the pad is not in or has no mapping for it.
    int SourceOf(SDL_GameControllerButton button) const
    {
        SDL_GameController* controller = m_index >= 0 ? SDL_GameControllerOpen(m_index) : nullptr;
        if (!controller)
            return -1;
        const SDL_GameControllerButtonBind bind = SDL_GameControllerGetBindForButton(controller, button);
        SDL_GameControllerClose(controller);
        return bind.bindType == SDL_CONTROLLER_BINDTYPE_BUTTON ? bind.value.button : -1;
    }
    // Presses or lets go the pad button the mapping reads as button.
    void Press(SDL_GameControllerButton button, bool down)
    {
        SDL_JoystickSetVirtualButton(m_driver, SourceOf(button), down ? SDL_PRESSED : SDL_RELEASED);
    }

    int Index() const { return m_index; }
    SDL_Joystick* Driver() const { return m_driver; }

private:
    int m_index = -1;
    SDL_Joystick* m_driver = nullptr;
};
