/*
 * Turns the player's input into one step's commands, either from the live devices or from a
 * recorded journal. LivePass merges keyboard and pad into the command buffer and the ship
 * requests, and returns the same input as a state byte. In a replay, ReplayDecoder.Next is called
 * once per step after Begin, and its result goes to ReplayPass, which rebuilds the commands. Both
 * passes share the strafing, turn and afterburner flags, which last from step to step until
 * ResetForLevel clears them.
 */
#include "engine/InputCommands.h"

// ---- the replay decoder ----

void ReplayDecoder::Begin(Journal* journal)
{
    // The first event is decoded ahead, so Next only has to compare step numbers. Without a
    // journal the first read gives the end code, and the first Next reports the end.
    m_journal = journal;
    m_step = 0;
    m_eventStep = 0;
    m_eventIsEnd = false;
    m_eventState = 0;
    m_havePending = false;
    m_pending = 0;
    DecodeNextEvent();
}

std::uint8_t ReplayDecoder::Read()
{
    // A byte that DecodeNextEvent read too far comes back before the journal moves on.
    if (m_havePending) {
        m_havePending = false;
        return m_pending;
    }
    return m_journal ? m_journal->ReadByte() : Journal::kEndCode;
}

// Finds the step of the next state byte (or of the end code) after m_step.
void ReplayDecoder::DecodeNextEvent()
{
    // base is the last step accounted for. From step 0, the bytes 3 and a state mean that steps 1
    // to 3 bring nothing new and step 4 takes the state.
    std::int64_t base = m_step;
    for (;;) {
        std::uint8_t b = Read();
        // Tested before the state mark, so the end code is never taken for a state.
        if (b == Journal::kEndCode) {
            m_eventIsEnd = true;
            m_eventStep = base + 1;
            return;
        }
        if (b & JournalFlags::StateMark) {
            // A state byte without its run count: it takes the next step.
            m_eventIsEnd = false;
            m_eventState = b;
            m_eventStep = base + 1;
            return;
        }
        std::uint8_t next = Read();
        if (next != Journal::kEndCode && (next & JournalFlags::StateMark)) {
            m_eventIsEnd = false;
            m_eventState = next;
            m_eventStep = base + b + 1;
            return;
        }
        // A run on its own: 127 covers the step that wrote it as well.
        base += (b == Journal::kLongestRun) ? b + 1 : b;
        // The byte after a lone run is another run or the end code, so it goes back for the next
        // turn of the loop. The runs 127 and 5 before a state put base at 128 and the state on
        // step 134.
        m_pending = next;
        m_havePending = true;
    }
}

JournalReplayStep ReplayDecoder::Next()
{
    JournalReplayStep step;
    ++m_step;
    if (m_step < m_eventStep)
        return step;
    if (m_eventIsEnd) {
        step.ended = true;
        --m_step; // stays ended
        return step;
    }
    step.stateRead = true;
    step.state = m_eventState;
    // m_step now equals the event's step, so the next run is counted from here.
    DecodeNextEvent();
    return step;
}

// ---- the input pass ----

bool InputCommands::IsBindingActive(const JoystickBinding& binding, const JoystickStateBlock& pad,
                                    std::int32_t threshold)
{
    if (binding.isButton == 1)
        return (pad.Buttons[binding.buttonIndex & 0x7F] & 0x80) != 0;
    // The low two bits pick axis 0 to 2, 0x20 moves on to axes 3 to 5, and 0x40 picks the positive
    // direction; a code with other bits is never active. 0x61 is axis 4 above the threshold, 0x01
    // axis 1 below its negative. A value right on the threshold doesn't count.
    std::uint8_t code = binding.controlCode;
    int axis = code & 0x03;
    if (axis > 2 || (code & ~0x63) != 0)
        return false;
    if (code & 0x20)
        axis += 3;
    std::int32_t value = pad.Axis(axis);
    if (code & 0x40)
        return value > threshold;
    return value < -threshold;
}

// The held marks of fire, bomb and missile stay as they are, so a key kept down across the reset
// gives no new command until it is released.
void InputCommands::ResetForLevel()
{
    m_strafing = 0;
    m_recordedAfterburner = 0;
    m_recordedLeft = 0;
    m_recordedRight = 0;
}

bool InputCommands::KeyDown(const InputSources& in, int action)
{
    // Code 0 means no key is bound; a missing key table or keyboard also reads as not pressed.
    std::uint8_t code = in.keys ? in.keys[action] : 0;
    return code != 0 && in.keyboard && (in.keyboard[code] & 0x80) != 0;
}

// Gives one command per press, however long it is held. It writes only 1, so a second device's
// call can't wipe out a command the first one set.
void InputCommands::Edge(bool active, std::uint8_t& held, CommandBuffer& cmd, int byte)
{
    if (active) {
        if (held == 0) {
            cmd[byte] = 1;
            held = 1;
        }
    } else {
        held = 0;
    }
}

// The state byte is built on every call; changed tells whether this step brought something new.
// Holding left and pressing fire once gives changed with both flags set; on the next step, with
// left still held and nothing else new, changed is false.
std::uint8_t InputCommands::LivePass(const InputSources& in, bool controlsEnabled, CommandBuffer& cmd,
                                     ShipRequests& ship, bool& changed)
{
    cmd.Clear();
    ship = ShipRequests{};
    changed = false;

    bool afterburnerKey = KeyDown(in, ActionAfterburner);
    m_afterburnerInput = afterburnerKey ? 1 : 2;

    bool strafeKey = KeyDown(in, ActionStrafing);
    if (strafeKey && !m_strafing) {
        m_strafing = 1;
        changed = true;
    } else if (!strafeKey && m_strafing) {
        m_strafing = 0;
        changed = true;
    }

    if (KeyDown(in, ActionRotateLeft)) {
        cmd[CommandBuffer::RotateLeft] = 1;
        cmd[CommandBuffer::Turn] = 1;
    }
    if (KeyDown(in, ActionRotateRight)) {
        cmd[CommandBuffer::RotateRight] = 1;
        cmd[CommandBuffer::Turn] = 1;
    }
    Edge(KeyDown(in, ActionFireWeapon), m_keyFireHeld, cmd, CommandBuffer::Fire);
    Edge(KeyDown(in, ActionDropBomb), m_keyBombHeld, cmd, CommandBuffer::DropBomb);
    Edge(KeyDown(in, ActionLaunchMissile), m_keyMissileHeld, cmd, CommandBuffer::LaunchMissile);

    bool tab = in.keyboard && (in.keyboard[kTabScanCode] & 0x80) != 0;
    if (tab) {
        if (!m_tabHeld) {
            m_frameRateShown = m_frameRateShown ? 0 : 1;
            m_tabHeld = 1;
        }
    } else {
        m_tabHeld = 0;
    }

    if (in.joystickAttached && in.joystick && in.padBindings) {
        const JoystickStateBlock& pad = *in.joystick;
        const JoystickBinding* b = in.padBindings;
        // The pad turns the ship only if the keyboard didn't, and its own left comes before its
        // right.
        if (cmd[CommandBuffer::Turn] == 0) {
            if (IsBindingActive(b[ActionRotateLeft], pad, kTurnThreshold)) {
                cmd[CommandBuffer::RotateLeft] = 1;
                cmd[CommandBuffer::Turn] = 1;
            }
            if (cmd[CommandBuffer::Turn] == 0 && IsBindingActive(b[ActionRotateRight], pad, kTurnThreshold)) {
                cmd[CommandBuffer::RotateRight] = 1;
                cmd[CommandBuffer::Turn] = 1;
            }
        }
        Edge(IsBindingActive(b[ActionFireWeapon], pad, kTurnThreshold), m_padFireHeld, cmd, CommandBuffer::Fire);
        Edge(IsBindingActive(b[ActionDropBomb], pad, kTurnThreshold), m_padBombHeld, cmd, CommandBuffer::DropBomb);
        Edge(IsBindingActive(b[ActionLaunchMissile], pad, kTurnThreshold), m_padMissileHeld, cmd,
             CommandBuffer::LaunchMissile);
        // A held strafe key wins: the pad can't release it.
        if (!strafeKey) {
            bool padStrafe = IsBindingActive(b[ActionStrafing], pad, kHoldThreshold);
            if (padStrafe && !m_strafing) {
                m_strafing = 1;
                changed = true;
            } else if (!padStrafe && m_strafing) {
                m_strafing = 0;
                changed = true;
            }
        }
        if (!afterburnerKey)
            m_afterburnerInput = IsBindingActive(b[ActionAfterburner], pad, kHoldThreshold) ? 1 : 2;
    }

    // Cleared before changed and the state byte are worked out, so a blocked shot is not reported.
    // Its held mark is already set, so the press is used up and doesn't fire once the controls
    // return.
    if (!controlsEnabled) {
        cmd[CommandBuffer::Fire] = 0;
        cmd[CommandBuffer::LaunchMissile] = 0;
        cmd[CommandBuffer::DropBomb] = 0;
    }
    // These commands last a single step, so each one counts as a change by itself, even when the
    // held flags stay the same.
    if (cmd[CommandBuffer::Fire] || cmd[CommandBuffer::LaunchMissile] || cmd[CommandBuffer::DropBomb])
        changed = true;
    cmd[CommandBuffer::Strafing] = m_strafing;

    if (m_afterburnerInput == 1)
        m_afterburnerActive = 1;
    else if (m_afterburnerInput == 2)
        m_afterburnerActive = 0;
    ship.afterburner = m_afterburnerActive != 0;
    cmd[CommandBuffer::Afterburner] = m_afterburnerActive;
    if (m_recordedAfterburner == 0 && m_afterburnerInput == 1) {
        m_recordedAfterburner = 1;
        changed = true;
    } else if (m_recordedAfterburner == 1 && m_afterburnerInput == 2) {
        m_recordedAfterburner = 0;
        changed = true;
    }

    // The turn: left wins over right; the strafe key makes it sideways.
    bool turnedLeft = false, turnedRight = false;
    bool strafe = cmd[CommandBuffer::Strafing] != 0;
    if (cmd[CommandBuffer::RotateLeft]) {
        (strafe ? ship.strafeLeft : ship.rotateLeft) = true;
        turnedLeft = true;
    } else if (cmd[CommandBuffer::RotateRight]) {
        (strafe ? ship.strafeRight : ship.rotateRight) = true;
        turnedRight = true;
    }
    // Only the direction that won is kept, so the state byte never carries left and right
    // together.
    if (m_recordedLeft != (turnedLeft ? 1 : 0)) {
        m_recordedLeft = turnedLeft ? 1 : 0;
        changed = true;
    }
    if (m_recordedRight != (turnedRight ? 1 : 0)) {
        m_recordedRight = turnedRight ? 1 : 0;
        changed = true;
    }

    std::uint8_t state = JournalFlags::StateMark;
    if (m_recordedLeft)
        state |= JournalFlags::TurnLeft;
    if (m_recordedRight)
        state |= JournalFlags::TurnRight;
    if (cmd[CommandBuffer::Fire])
        state |= JournalFlags::Fire;
    if (cmd[CommandBuffer::LaunchMissile])
        state |= JournalFlags::LaunchMissile;
    if (cmd[CommandBuffer::DropBomb])
        state |= JournalFlags::DropBomb;
    if (m_recordedAfterburner)
        state |= JournalFlags::Afterburner;
    if (m_strafing)
        state |= JournalFlags::Strafing;
    return state;
}

// Steps without a state byte repeat the held turn, strafing and afterburner, while fire, missile
// and bomb appear only on the step whose state carries them. At the end of the journal it returns
// false with commands and requests cleared.
bool InputCommands::ReplayPass(const JournalReplayStep& step, bool controlsEnabled, CommandBuffer& cmd,
                               ShipRequests& ship)
{
    cmd.Clear();
    ship = ShipRequests{};
    if (step.ended)
        return false;
    if (step.stateRead) {
        std::uint8_t s = step.state;
        m_recordedLeft = (s & JournalFlags::TurnLeft) ? 1 : 0;
        m_recordedRight = (s & JournalFlags::TurnRight) ? 1 : 0;
        m_strafing = (s & JournalFlags::Strafing) ? 1 : 0;
        m_recordedAfterburner = (s & JournalFlags::Afterburner) ? 1 : 0;
        cmd[CommandBuffer::Fire] = (s & JournalFlags::Fire) ? 1 : 0;
        cmd[CommandBuffer::LaunchMissile] = (s & JournalFlags::LaunchMissile) ? 1 : 0;
        cmd[CommandBuffer::DropBomb] = (s & JournalFlags::DropBomb) ? 1 : 0;
    }
    if (!controlsEnabled) {
        cmd[CommandBuffer::Fire] = 0;
        cmd[CommandBuffer::LaunchMissile] = 0;
        cmd[CommandBuffer::DropBomb] = 0;
    }
    cmd[CommandBuffer::Strafing] = m_strafing;
    // The turn goes out through the ship requests alone; the buffer's rotate and turn entries are
    // not set here as they are in LivePass.
    if (m_recordedLeft)
        (m_strafing ? ship.strafeLeft : ship.rotateLeft) = true;
    if (m_recordedRight)
        (m_strafing ? ship.strafeRight : ship.rotateRight) = true;
    ship.afterburner = m_recordedAfterburner != 0;
    cmd[CommandBuffer::Afterburner] = m_recordedAfterburner;
    return true;
}
