#pragma once
// The input pass of one game step: turns the keyboard and game-pad state into
// the step's commands through the eight action bindings (live play), or takes
// them from the recorded stream (replay). Weapons fire on the press edge only,
// so a held key fires once. Every change of the input state is recorded.
//
// The pass decides; the caller applies the decisions to the aircraft in the
// order given by ShipRequests (afterburner, then the turn), and hands the
// record decision to the journal.
#include "game/CommandBuffer.h"
#include "game/InputBindings.h"
#include "game/Journal.h"
#include "platform/CDirectInput.h"

#include <cstdint>

// What the devices read this step.
struct InputSources {
    const std::uint8_t* keyboard = nullptr; // 256 bytes, 0x80 while down
    const JoystickStateBlock* joystick = nullptr;
    bool joystickAttached = false;
    const std::uint8_t* keys = nullptr;         // eight scan codes in action order
    const JoystickBinding* padBindings = nullptr; // eight bindings in action order
};

// What the pass asks of the aircraft, in the order it must be done.
struct ShipRequests {
    bool afterburner = false;
    bool rotateLeft = false;
    bool rotateRight = false;
    bool strafeLeft = false;
    bool strafeRight = false;
};

// Turns a recorded stream into input states applied on exactly the step they
// were recorded on. A stream reads: run count, then (state byte, run count)
// pairs, then the end code; a lone 127 stands for 128 quiet steps, a run count
// c before a state byte for c quiet steps followed by the changed step.
class ReplayDecoder {
public:
    void Begin(Journal* journal);
    // The next step's part of the stream.
    JournalReplayStep Next();

private:
    std::uint8_t Read();
    void DecodeNextEvent();

    Journal* m_journal = nullptr;
    std::int64_t m_step = 0;       // steps taken so far
    std::int64_t m_eventStep = 0;  // the step of the next event
    bool m_eventIsEnd = false;
    std::uint8_t m_eventState = 0;
    bool m_havePending = false;
    std::uint8_t m_pending = 0;
};

class InputCommands {
public:
    static constexpr std::int32_t kTurnThreshold = 300;
    static constexpr std::int32_t kHoldThreshold = 500;
    static constexpr std::uint8_t kTabScanCode = 0x0F;

    // Strictly beyond the threshold (an axis at exactly the threshold is not).
    static bool IsBindingActive(const JoystickBinding& binding, const JoystickStateBlock& pad,
                                std::int32_t threshold);

    // Clears the per-level states (strafing, recorded afterburner and turns).
    void ResetForLevel();

    // One live pass. Returns the state byte to record; changed says whether it
    // must be written on this step.
    std::uint8_t LivePass(const InputSources& in, bool controlsEnabled, CommandBuffer& cmd,
                          ShipRequests& ship, bool& changed);
    // One replay pass from the decoded step. False when the stream ended.
    bool ReplayPass(const JournalReplayStep& step, bool controlsEnabled, CommandBuffer& cmd,
                    ShipRequests& ship);

    bool IsFrameRateShown() const { return m_frameRateShown != 0; }
    void SetFrameRateShown(bool shown) { m_frameRateShown = shown ? 1 : 0; }
    bool IsStrafing() const { return m_strafing != 0; }

private:
    static bool KeyDown(const InputSources& in, int action);
    static void Edge(bool active, std::uint8_t& held, CommandBuffer& cmd, int byte);

    std::uint8_t m_strafing = 0;
    std::int32_t m_afterburnerInput = 2; // 1 pressed, 2 released
    std::uint8_t m_afterburnerActive = 0;
    std::uint8_t m_recordedAfterburner = 0;
    std::uint8_t m_keyFireHeld = 0, m_keyBombHeld = 0, m_keyMissileHeld = 0;
    std::uint8_t m_padFireHeld = 0, m_padBombHeld = 0, m_padMissileHeld = 0;
    std::uint8_t m_recordedLeft = 0, m_recordedRight = 0;
    std::uint8_t m_frameRateShown = 0;
    std::uint8_t m_tabHeld = 0;
};
