/*
 * Drives the input pass with a made-up keyboard and pad, one step at a time, and checks the
 * commands, the ship requests and the state byte it hands to the journal. One InputCommands object
 * must live through consecutive steps, because a press is told from a hold by what the step before
 * saw. The later tests feed that state byte through Journal and ReplayDecoder, and expect the
 * replay pass to ask for the same things on the same steps. The last two check how many steps
 * FixedStepPacer lets run for a given clock.
 */
#include "engine/InputCommands.h"

#include "engine/FixedStepPacer.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

namespace {

constexpr std::uint8_t kLeft = 0xCB, kRight = 0xCD, kFire = 0x1D, kBomb = 0x2D, kMissile = 0x2C, kStrafe = 0x2A,
                       kBurner = 0x38, kPause = 0x19;

// Everything here outlives a step, the command buffer and ship requests included. An expected 0 or
// false after an earlier 1 or true therefore also shows that the pass takes back what it asked for
// before.
struct Rig {
    std::array<std::uint8_t, 256> keyboard{};
    JoystickStateBlock pad;
    // Runs in the same order as the bindings below: slot 2 is fire in both, slot 5 strafe. A
    // command moved in one array must move in the other.
    std::uint8_t keys[8] = {kLeft, kRight, kFire, kBomb, kMissile, kStrafe, kBurner, kPause};
    JoystickBinding bindings[8] = {
        {0, 0, 0, {}},       // rotate left: X below
        {0, 64, 0, {}},      // rotate right: X above
        {1, 0x80, 0, {}},    // fire: button 0
        {1, 0x81, 1, {}},    // bomb: button 1
        {1, 0x82, 2, {}},    // missile: button 2
        {0, 65, 0, {}},      // strafe: Y above
        {0, 98, 0, {}},      // afterburner: Rz above
        {1, 0x83, 3, {}},    // pause: button 3
    };
    bool attached = true;
    InputCommands input;
    CommandBuffer cmd;
    ShipRequests ship;
    bool changed = false;
    std::uint8_t state = 0;

    void Key(std::uint8_t code, bool down) { keyboard[code] = down ? 0x80 : 0; }
    void Step(bool controlsEnabled = true)
    {
        InputSources in;
        in.keyboard = keyboard.data();
        in.joystick = &pad;
        in.joystickAttached = attached;
        in.keys = keys;
        in.padBindings = bindings;
        state = input.LivePass(in, controlsEnabled, cmd, ship, changed);
    }
};

// In these rows codes 0 to 2 mean X, Y, Z below minus the threshold and 32 to 34 the same for Rx,
// Ry, Rz; adding 64 asks for above plus the threshold. So 98 = 64 + 32 + 2 is Rz above. Codes 3,
// 35, 16 and 128 name no axis and stay inactive at any deflection tried.
TEST(InputCommandsTest, AxisBindingsCountOnlyStrictlyBeyondTheThreshold)
{
    struct Case {
        std::uint8_t code;
        int axis;
        std::int32_t value;
        std::int32_t threshold;
        bool active;
    };
    const Case cases[] = {
        {0, 0, -300, 300, false}, {0, 0, -301, 300, true},  {0, 0, 301, 300, false},
        {64, 0, 300, 300, false}, {64, 0, 301, 300, true},  {1, 1, -301, 300, true},
        {65, 1, 500, 500, false}, {65, 1, 501, 500, true},  {2, 2, -301, 300, true},
        {66, 2, 999, 300, true},  {32, 3, -301, 300, true}, {33, 4, -301, 300, true},
        {34, 5, -301, 300, true}, {96, 3, 301, 300, true},  {97, 4, 301, 300, true},
        {98, 5, 501, 500, true},  {98, 5, -1000, 500, false}, {3, 0, -1000, 300, false},
        {35, 0, -1000, 300, false}, {16, 0, -1000, 300, false}, {128, 0, -1000, 300, false},
    };
    for (const Case& c : cases) {
        JoystickStateBlock pad;
        std::int32_t* axes[6] = {&pad.X, &pad.Y, &pad.Z, &pad.Rx, &pad.Ry, &pad.Rz};
        // With all six axes at the same value, only the direction and the threshold can decide the
        // result.
        for (std::int32_t* a : axes)
            *a = c.value;
        (void)c.axis;
        JoystickBinding b{0, c.code, 0, {}};
        EXPECT_EQ(InputCommands::IsBindingActive(b, pad, c.threshold), c.active)
            << "code " << int(c.code) << " value " << c.value;
        // Only the named axis counts.
        for (std::int32_t* a : axes)
            *a = 0;
        *axes[c.axis] = c.value;
        // The axis column is just a filler for codes that name no axis, so the single-axis check
        // has nothing to say about them.
        if (c.code == 3 || c.code == 35 || c.code == 16 || c.code == 128)
            continue;
        EXPECT_EQ(InputCommands::IsBindingActive(b, pad, c.threshold), c.active) << "code " << int(c.code);
    }
}

TEST(InputCommandsTest, ButtonBindingsReadTheHighBitOfTheirButton)
{
    JoystickStateBlock pad;
    JoystickBinding b{1, 0x85, 5, {}};
    EXPECT_FALSE(InputCommands::IsBindingActive(b, pad, 300));
    // 0x7F sets every bit but the high one and still counts as released. The 0x80 below is 128,
    // less than the 300 passed in, yet active: the axis threshold plays no part for buttons.
    pad.Buttons[5] = 0x7F;
    EXPECT_FALSE(InputCommands::IsBindingActive(b, pad, 300));
    pad.Buttons[5] = 0x80;
    EXPECT_TRUE(InputCommands::IsBindingActive(b, pad, 300));
}

TEST(InputCommandsTest, AHeldWeaponFiresOnceAndReleasingRearmsIt)
{
    Rig r;
    r.Key(kFire, true);
    std::vector<int> fired;
    for (int i = 0; i < 5; ++i) {
        r.Step();
        fired.push_back(r.cmd[CommandBuffer::Fire]);
    }
    r.Key(kFire, false);
    // The release has to pass through a step of its own. Without it the pass would see the key
    // down on both sides and the last entry would be 0.
    r.Step();
    fired.push_back(r.cmd[CommandBuffer::Fire]);
    r.Key(kFire, true);
    r.Step();
    fired.push_back(r.cmd[CommandBuffer::Fire]);
    EXPECT_EQ(fired, (std::vector<int>{1, 0, 0, 0, 0, 0, 1}));

    // The pad's bomb button: one bomb for a long hold; the missile key alike.
    r.pad.Buttons[1] = 0x80;
    r.Key(kMissile, true);
    // Summed over all ten steps, so a second shot on any of them would show.
    int bombs = 0, missiles = 0;
    for (int i = 0; i < 10; ++i) {
        r.Step();
        bombs += r.cmd[CommandBuffer::DropBomb];
        missiles += r.cmd[CommandBuffer::LaunchMissile];
    }
    EXPECT_EQ(bombs, 1);
    EXPECT_EQ(missiles, 1);
}

TEST(InputCommandsTest, LeftWinsAndTheKeyboardTurnHidesThePad)
{
    Rig r;
    r.Key(kLeft, true);
    r.pad.X = 1000; // pad right
    r.Step();
    EXPECT_TRUE(r.ship.rotateLeft);
    EXPECT_FALSE(r.ship.rotateRight);
    EXPECT_EQ(r.cmd[CommandBuffer::RotateRight], 0);

    // With both turn keys down the left one is taken; the two do not cancel out.
    r.Key(kRight, true); // both keys
    r.Step();
    EXPECT_TRUE(r.ship.rotateLeft);
    EXPECT_FALSE(r.ship.rotateRight);

    r.Key(kLeft, false);
    r.Key(kRight, false);
    r.Step();
    EXPECT_TRUE(r.ship.rotateRight); // now the pad's right counts

    // Turns need more than 300, while strafe and afterburner on the pad need more than 500.
    r.pad.X = 300; // exactly the threshold
    r.Step();
    EXPECT_FALSE(r.ship.rotateRight);
    EXPECT_FALSE(r.ship.rotateLeft);
}

TEST(InputCommandsTest, StrafeKeyOverridesThePadAndTurnsBecomeSideways)
{
    Rig r;
    r.Key(kStrafe, true);
    r.Key(kLeft, true);
    r.Step();
    EXPECT_TRUE(r.ship.strafeLeft);
    EXPECT_FALSE(r.ship.rotateLeft);
    EXPECT_EQ(r.cmd[CommandBuffer::Strafing], 1);

    // 501 is one beyond the hold threshold, so strafing stays on from the pad alone once the key
    // is up.
    r.pad.Y = 501;       // pad strafe held too
    r.Key(kStrafe, false); // key released: the pad keeps it on
    r.Step();
    EXPECT_EQ(r.cmd[CommandBuffer::Strafing], 1);
    r.pad.Y = 500; // exactly the hold threshold
    r.Step();
    EXPECT_EQ(r.cmd[CommandBuffer::Strafing], 0);
}

TEST(InputCommandsTest, AfterburnerFromKeyOrPadBeyondFiveHundred)
{
    Rig r;
    r.pad.Rz = 500;
    r.Step();
    EXPECT_FALSE(r.ship.afterburner);
    r.pad.Rz = 501;
    r.Step();
    EXPECT_TRUE(r.ship.afterburner);
    EXPECT_TRUE(r.changed);
    r.pad.Rz = 0;
    // The pad lets go and the key takes over within one step. The journal state holds the result
    // and not its source, so there is nothing new to record.
    r.Key(kBurner, true);
    r.Step();
    EXPECT_TRUE(r.ship.afterburner);
    EXPECT_FALSE(r.changed); // the recorded state did not change
    r.attached = false;
    // With the key up, only the missing attachment keeps the pad's 1000 from lighting the
    // afterburner.
    r.Key(kBurner, false);
    r.pad.Rz = 1000; // a pad that is not attached is never read
    r.Step();
    EXPECT_FALSE(r.ship.afterburner);
}

TEST(InputCommandsTest, DisabledControlsFireNothingButStillTurn)
{
    Rig r;
    r.Key(kFire, true);
    r.Key(kBomb, true);
    r.Key(kLeft, true);
    r.Step(false);
    EXPECT_EQ(r.cmd[CommandBuffer::Fire], 0);
    EXPECT_EQ(r.cmd[CommandBuffer::DropBomb], 0);
    EXPECT_TRUE(r.ship.rotateLeft);
    // The recorded state must leave the shots out as well, or a replay would fire what the live
    // game did not.
    EXPECT_EQ(r.state & (JournalFlags::Fire | JournalFlags::DropBomb), 0);
    // The press was used up while disabled: holding on fires nothing later.
    r.Step(true);
    EXPECT_EQ(r.cmd[CommandBuffer::Fire], 0);
}

TEST(InputCommandsTest, TabTogglesTheFrameRateOncePerPress)
{
    Rig r;
    r.Key(InputCommands::kTabScanCode, true);
    for (int i = 0; i < 5; ++i)
        r.Step();
    EXPECT_TRUE(r.input.IsFrameRateShown());
    r.Key(InputCommands::kTabScanCode, false);
    r.Step();
    EXPECT_TRUE(r.input.IsFrameRateShown());
    r.Key(InputCommands::kTabScanCode, true);
    r.Step();
    EXPECT_FALSE(r.input.IsFrameRateShown());
}

// Header shared by both recording tests; fields not set here stay as JournalHeader's construction
// leaves them.
JournalHeader LevelStart()
{
    JournalHeader h;
    h.lives = 3;
    h.shields = 10.0;
    h.maxShields = 10.0;
    return h;
}

// What the pass asked of the aircraft on one step, in one comparable value.
int Outcome(const CommandBuffer& cmd, const ShipRequests& s)
{
    // One bit per request, which relies on each value being 0 or 1: a 2 in Fire would read as a
    // missile. Firing while turning left gives 1 + 16 = 17.
    return cmd[CommandBuffer::Fire] | cmd[CommandBuffer::LaunchMissile] << 1 | cmd[CommandBuffer::DropBomb] << 2 |
           s.afterburner << 3 | s.rotateLeft << 4 | s.rotateRight << 5 | s.strafeLeft << 6 | s.strafeRight << 7;
}

TEST(InputCommandsTest, ARecordedLevelReplaysEveryInputOnItsOwnStep)
{
    // Declared before the journals so that it is destroyed after them, once saving and loading are
    // over.
    TempDir dir;
    // A scripted flight: inputs change on the first step, after long quiet
    // stretches (128, 300, exactly 127 steps) and on consecutive steps.
    auto script = [](int step, Rig& r) {
        // Starts from no keys each step, so a key is held only for the steps named below.
        r.keyboard.fill(0);
        if (step == 1 || step == 2 || step == 3)
            r.Key(kFire, true);
        // Held for steps 5 to 132, which is 128 steps; the 300 quiet ones are 133 to 432, and the
        // right key's 127 are 433 to 559.
        if (step >= 5 && step < 133)
            r.Key(kLeft, true);
        if (step >= 433 && step < 560)
            r.Key(kRight, true);
        if (step >= 560 && step < 562)
            r.Key(kBurner, true);
        // Step 701 lies between as the release that re-arms the bomb, so two bombs drop.
        if (step == 700 || step == 702)
            r.Key(kBomb, true);
        // Left counts as strafe left here and comes and goes every third step, from 801 to 1197.
        if (step >= 800 && step < 1200) {
            r.Key(kStrafe, true);
            if (step % 3 == 0)
                r.Key(kLeft, true);
        }
    };
    constexpr int kSteps = 1500;
    std::vector<int> live;
    {
        Rig r;
        r.attached = false;
        Journal journal;
        ASSERT_TRUE(journal.StartRecording(LevelStart()));
        for (int step = 1; step <= kSteps; ++step) {
            script(step, r);
            r.Step();
            // Called on every step, changed or not, since the quiet steps must be counted too. It
            // takes the flag and state the step just above has written.
            journal.RecordStep(r.changed, r.state);
            live.push_back(Outcome(r.cmd, r.ship));
        }
        journal.WriteEndCodes();
        ASSERT_EQ(journal.SaveRecording(), Journal::SaveResult::Saved);
    }
    Journal journal;
    JournalHeader header;
    ASSERT_TRUE(journal.LoadRecording(0, header));
    ReplayDecoder decoder;
    decoder.Begin(&journal);
    // A fresh object, so the replay can owe nothing to what the live pass remembered.
    InputCommands input;
    std::vector<int> replayed;
    int lastChange = 0;
    for (int step = 1; step <= kSteps; ++step) {
        CommandBuffer cmd;
        ShipRequests ship;
        JournalReplayStep s = decoder.Next();
        // False means the recording has ended. Stopping early leaves the list short, which the
        // size check below catches.
        if (!input.ReplayPass(s, true, cmd, ship))
            break;
        replayed.push_back(Outcome(cmd, ship));
    }
    // Index i holds step i + 1. Here the last change is step 1198, when strafe left goes off,
    // leaving some 300 quiet steps to the end.
    for (int i = 1; i < kSteps; ++i)
        if (live[static_cast<std::size_t>(i)] != live[static_cast<std::size_t>(i - 1)])
            lastChange = i + 1;
    // The quiet steps after the last change are recorded too: the replay
    // runs every recorded step, exactly, and ends with the recording.
    ASSERT_LT(lastChange, kSteps);
    ASSERT_EQ(static_cast<int>(replayed.size()), kSteps);
    for (int i = 0; i < kSteps; ++i)
        ASSERT_EQ(replayed[static_cast<std::size_t>(i)], live[static_cast<std::size_t>(i)]) << "step " << i + 1;
}

TEST(InputCommandsTest, TheEndCodeEndsTheReplayOnTheStepThatReadsIt)
{
    TempDir dir;
    {
        Journal journal;
        ASSERT_TRUE(journal.StartRecording(LevelStart()));
        journal.RecordStep(false, 0);
        journal.RecordStep(false, 0);
        journal.RecordStep(true, JournalFlags::Fire); // step 3
        journal.WriteEndCodes();
        ASSERT_EQ(journal.SaveRecording(), Journal::SaveResult::Saved);
    }
    Journal journal;
    JournalHeader header;
    ASSERT_TRUE(journal.LoadRecording(0, header));
    ReplayDecoder decoder;
    decoder.Begin(&journal);
    std::vector<int> seen;
    for (int step = 1; step <= 6; ++step) {
        JournalReplayStep s = decoder.Next();
        // Flattens a step to one number: -1 once ended, the state if one was read, 0 if nothing
        // changed. Step 4 reads the end code, and later calls keep reporting the end.
        seen.push_back(s.ended ? -1 : (s.stateRead ? s.state : 0));
    }
    EXPECT_EQ(seen, (std::vector<int>{0, 0, 0x84, -1, -1, -1}));
}

// The first step is due at the start time itself and the rest 0.01 s apart. At 0.055 s late those
// at 0.00 to 0.05 are due, six in all; at 0.1 s a replay runs eleven, while a live game drops the
// backlog and runs one.
TEST(FixedStepPacerTest, LivePlayDropsABacklogOfATenthOfASecond)
{
    struct Case {
        bool live;
        double lateBy;
        int steps;
    };
    // Steps run at a frozen clock: due ones are run, a live game's backlog of
    // 0.1 s or more is dropped first.
    const Case cases[] = {{true, 0.055, 6}, {true, 0.0995, 10}, {true, 0.1, 1}, {true, 0.5, 1},
                          {false, 0.1, 11}, {false, 0.5, 51}};
    for (const Case& c : cases) {
        FixedStepPacer pacer;
        pacer.Start(10.0, c.live);
        double now = 10.0 + c.lateBy;
        int steps = 0;
        // The cap of 1000 ends the loop even if the pacer stays due for good.
        while (pacer.IsDue(now) && steps < 1000) {
            // The backlog is dropped before the step is counted, and StepDone then moves on to the
            // next due time. A replay makes the same call and still runs every due step.
            pacer.DropBacklog(now);
            ++steps;
            pacer.StepDone();
        }
        EXPECT_EQ(steps, c.steps) << (c.live ? "live " : "replay ") << c.lateBy;
    }
}

TEST(FixedStepPacerTest, StepsFollowTheClockOneHundredPerSecond)
{
    FixedStepPacer pacer;
    pacer.Start(0.0, true);
    int steps = 0;
    for (int frame = 1; frame <= 300; ++frame) {
        // The extra 0.0001 s keeps frame times off the exact step times, where rounding could
        // decide; frame 300 is at 5.0001 and includes the step at 5.00. Frames are about 0.017 s
        // apart, far below the 0.1 s that would drop steps.
        double now = frame / 60.0 + 0.0001;
        while (pacer.IsDue(now)) {
            pacer.DropBacklog(now);
            ++steps;
            pacer.StepDone();
        }
    }
    EXPECT_EQ(steps, 501); // steps at 0.00, 0.01, ..., 5.00
}

} // namespace
