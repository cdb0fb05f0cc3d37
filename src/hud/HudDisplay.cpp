/*
 * Runs the panel's conversation as a small state machine and draws the face that goes with it. Say
 * and SayWithReply look up the mood of a speech type and either start the clip through Speak or
 * leave it queued for Update. Update moves the state on by the video timer, from talking to a
 * short hold to idle, where a due reply, the lock-on picture or idle chatter may take over. Draw
 * only reads that state, which sits in m_level with the timers and the panel's own random
 * generator. Say, Speak, Update and Draw do nothing until IsReady holds.
 */
#include "hud/HudDisplay.h"

#include "game/SoundNumbers.h"
#include "game/WorldHash.h"
#include "media/Draw2D.h"
#include "media/SoundEffects.h"
#include "world/boss/Boss.h"
#include "world/boss/TimeSifter.h"
#include "media/SpriteImage.h"
#include "platform/Trace.h"
#include "platform/VideoTimer.h"
#include "world/player/MissileList.h"

#include <cmath>

namespace {
// The mood of every speech type; -1 for the two lines the Baron-defeated
// screen plays itself.
constexpr std::array<int, HudDisplay::kSpeechTypeCount> kMoods = {
    HudDisplay::JenMad,      // 0 a goody is armed
    HudDisplay::JenHappy,    // 1 a kind-8 goody collected
    HudDisplay::JenShocked,  // 2 fuel low while the tanker is out
    HudDisplay::JenShocked,  // 3 the aircraft is lost
    HudDisplay::JenHappy,    // 4 the air is clear
    HudDisplay::JenHappy,    // 5 a level starts
    HudDisplay::JenShocked,  // 6 reply to the boss's end
    HudDisplay::JenHappy,    // 7 reply to the boss's end
    HudDisplay::JenMad,      // 8 shields below a quarter
    HudDisplay::JenNormal,   // 9 docked with the tanker
    HudDisplay::JenHappy,    // 10 refuelled or broken away
    HudDisplay::JenNormal,   // 11 the tanker comes out
    HudDisplay::JenHappy,    // 12 reply to the time sifter's end
    HudDisplay::Refused,     // 13
    HudDisplay::Refused,     // 14
    HudDisplay::BaronNormal, // 15 within the boss's range
    HudDisplay::BaronNormal, // 16 within the time sifter's range
    HudDisplay::BaronMad,    // 17 the boss destroyed, or the time sifter starts
    HudDisplay::BaronMad,    // 18 the time sifter destroyed
    HudDisplay::BaronNormal, // 19 idle chatter
    HudDisplay::JenNormal,   // 20 reply on the last level
    HudDisplay::JenHappy,    // 21 the time sifter is vulnerable
};

bool Missing(const void* p, const char* name)
{
    if (p)
        return false;
    ZX_LOGF("%s was NULL so HudDisplay initialization failed!", name);
    return true;
}
} // namespace

// Moods are looked up by speech type, the index into kMoods: 19 gives BaronNormal, while 13, -1 or
// a type past the table gives Refused, which makes Say and Speak turn the line down.
int HudDisplay::MoodOf(int type)
{
    if (type < 0 || type >= kSpeechTypeCount)
        return Refused;
    return kMoods[static_cast<std::size_t>(type)];
}

void HudDisplay::Clear()
{
    m_initialized = 0;
    m_shown = 0;
    m_level = {};
    m_general = nullptr;
    m_timer = nullptr;
    m_backgroundImage = nullptr;
    m_jenBaseImage = nullptr;
    m_jenNormalImage = nullptr;
    m_jenHappyImage = nullptr;
    m_jenMadImage = nullptr;
    m_jenShockedImage = nullptr;
    m_lockOnImage = nullptr;
    m_baronNormalImages = nullptr;
    m_baronMadImages = nullptr;
    m_missiles = nullptr;
    m_speech = nullptr;
    m_speechList = 0;
}

bool HudDisplay::IsLockedOn() const
{
    return m_missiles && m_missiles->IsLockedOn();
}

// Either opponent counts, and a null pointer counts as out of range. UpdateIdle uses this to hold
// back chatter.
bool HudDisplay::IsPlayerInRange() const
{
    return (m_boss && m_boss->IsPlayerInRange()) || (m_timeSifter && m_timeSifter->IsPlayerInRange());
}

// Pointers are stored as they pass their check, so a failure can leave the earlier ones set;
// m_initialized goes to 1 only after the last check.
bool HudDisplay::Initialize(General* newGeneral, VideoTimer* newVideoTimer, SpriteImage* newBackgroundImage,
                            SpriteImage* newJenBaseImage, SpriteImage* newJenNormalImage,
                            SpriteImage* newJenHappyImage, SpriteImage* newJenMadImage,
                            SpriteImage* newJenShockedImage, SpriteImage* newLockOnImage,
                            SpriteImage* newBaronNormalImages, SpriteImage* newBaronMadImages,
                            MissileList* newMissileList, std::uint16_t speechListNumber,
                            SoundEffects* newSpeechEffects, const Boss* newBoss,
                            const TimeSifter* newTimeSifterPointer)
{
    ZX_TRACE("HudDisplay::Initialize");
    ZX_LOG("Initializing HUD display object.");
    m_initialized = 0;
    Clear();

    if (Missing(newGeneral, "newGeneral"))
        return false;
    m_general = newGeneral;
    if (Missing(newVideoTimer, "newVideoTimer"))
        return false;
    m_timer = newVideoTimer;
    if (Missing(newBackgroundImage, "newBackgroundImage"))
        return false;
    m_backgroundImage = newBackgroundImage;
    if (Missing(newJenBaseImage, "newJenBaseImage"))
        return false;
    m_jenBaseImage = newJenBaseImage;
    if (Missing(newJenNormalImage, "newJenNormalImage"))
        return false;
    m_jenNormalImage = newJenNormalImage;
    if (Missing(newJenHappyImage, "newJenHappyImage"))
        return false;
    m_jenHappyImage = newJenHappyImage;
    if (Missing(newJenMadImage, "newJenMadImage"))
        return false;
    m_jenMadImage = newJenMadImage;
    if (Missing(newJenShockedImage, "newJenShockedImage"))
        return false;
    m_jenShockedImage = newJenShockedImage;
    if (Missing(newLockOnImage, "newLockOnImage"))
        return false;
    m_lockOnImage = newLockOnImage;
    if (Missing(newBaronNormalImages, "newBaronNormalImages"))
        return false;
    m_baronNormalImages = newBaronNormalImages;
    if (Missing(newBaronMadImages, "newBaronMadImages"))
        return false;
    m_baronMadImages = newBaronMadImages;
    if (Missing(newMissileList, "newMissileList"))
        return false;
    m_missiles = newMissileList;
    if (Missing(newSpeechEffects, "newSpeechEffects"))
        return false;
    m_speech = newSpeechEffects;
    m_speechList = speechListNumber;
    if (Missing(newBoss, "newBoss"))
        return false;
    m_boss = newBoss;
    if (Missing(newTimeSifterPointer, "newTimeSifterPointer"))
        return false;
    m_timeSifter = newTimeSifterPointer;

    m_initialized = 1;
    m_shown = 1;
    // Clear, above, has put the level's conversation as it stands before
    // the first level.
    m_level.idleReferenceTime = Now();
    // Which lines are accepted, and when, shapes the level: the panel's
    // draws and the clip picks (whose lengths set the timing) start from the
    // shared seed, read and not drawn, so a replay hears the same lines.
    const std::int32_t seed =
        static_cast<std::int32_t>(static_cast<std::uint32_t>(Random::GetSharedSeed()) + 2u);
    // The 2 is added in unsigned arithmetic, so the largest seed wraps round instead of
    // overflowing a signed integer.
    m_level.random.SetSeed(seed);
    if (SoundList* list = m_speech->GetList(static_cast<std::int16_t>(m_speechList)))
        list->RestartPicks(seed);

    // Places the face by its centre, 16 units in from the right edge and flush with the top: a
    // half width of 60 gives x = 640 - 60 - 16 = 564.
    m_faceX = 640.0 - m_jenBaseImage->GetHalfWidth() - 16.0;
    m_faceY = 480.0 - m_jenBaseImage->GetHalfHeight();
    ZX_LOG("HudDisplay initialization was successful.");
    return true;
}

void HudDisplay::BeginLevel()
{
    if (IsReady())
        m_level.idleReferenceTime = Now();
}

double HudDisplay::Now() const
{
    return m_timer->GetCurrentTime();
}

// lastLineEndTime is set when a line starts, from its clip length, so the gap is measured from the
// line's expected end.
bool HudDisplay::InGap() const
{
    return Now() < m_level.lastLineEndTime + kGap;
}

// Asks for a line now or after a delay. A request is turned down while another line is queued or
// playing and during the gap, but it may cut into a hold or the lock-on picture. True means
// started or queued; a queued line can still be dropped when its time comes.
bool HudDisplay::Say(int type, double delay)
{
    if (!IsReady())
        return false;
    if (m_level.state == Queued || m_level.state == JenTalking || m_level.state == BaronTalking || InGap())
        return false;
    const int mood = MoodOf(type);
    if (mood == Refused)
        return false;
    // An endless delay would hold the queue for the rest of the level.
    if (!std::isfinite(delay))
        return false;
    if (delay > 0.0) {
        m_level.state = Queued;
        // While Queued, stateStartTime lies in the future: a delay of 1.5 asked for at 20 lets
        // Update start the line once the clock passes 21.5.
        m_level.stateStartTime = Now() + delay;
        m_level.speechType = type;
        m_level.mood = mood;
        return true;
    }
    return Speak(type, mood);
}

// Starts the clip at once and sets its timers from one clock reading. It repeats Say's checks
// because Update calls it directly for a queued line, some time after Say accepted it.
bool HudDisplay::Speak(int type, int mood)
{
    if (!IsReady())
        return false;
    if (m_level.state == Queued || m_level.state == JenTalking || m_level.state == BaronTalking || InGap())
        return false;
    if (MoodOf(type) == Refused || mood < JenNormal || mood > BaronMad)
        return false;
    const double now = Now();
    m_level.state = mood >= BaronNormal ? BaronTalking : JenTalking;
    double clip = m_speech->PlaySoundFromCategory(static_cast<std::int16_t>(m_speechList),
                                                  static_cast<std::int16_t>(type), 1);
    // A length that is infinite or not a number would make the end-of-clip test in Update false
    // for good and hold the panel in the talking state; as 0 the line ends on a later step.
    if (!std::isfinite(clip) || clip < 0.0)
        clip = 0.0;
    m_level.clipDuration = clip;
    m_level.stateStartTime = now;
    m_level.nextMouthChangeTime = now;
    m_level.jenMouthStep = 0;
    m_level.baronMouthStep = 0;
    m_level.speechType = type;
    m_level.mood = mood;
    m_level.lastLineEndTime = now + clip;
    // Starting at 10 with a clip of 3 and a reply delay of 0.5 makes the reply due at 13.5. Any
    // line started while a reply is pending moves it back this way.
    if (m_level.replyPending)
        m_level.replyDueTime = now + clip + m_level.replyDelay;
    return true;
}

// Speaks a line and books an answer to it. The reply fields have to be in place before Say,
// because without a delay Say reaches Speak at once, and Speak works out the due time from them.
// An accepted request replaces a reply already pending.
bool HudDisplay::SayWithReply(int type, int replyType, double delay, double replyDelay)
{
    if (!IsReady() || !std::isfinite(replyDelay))
        return false;
    // A refused request leaves everything as it was, the gap included.
    const std::uint8_t pending = m_level.replyPending;
    const int oldReplyType = m_level.replyType;
    const double oldReplyDelay = m_level.replyDelay;
    const double oldReplyDue = m_level.replyDueTime;
    const double lastLineEnd = m_level.lastLineEndTime;

    m_level.replyPending = 1;
    // Moves the last line's end back so that InGap does not refuse this line.
    m_level.lastLineEndTime = -2.0;
    m_level.replyType = replyType;
    m_level.replyDelay = replyDelay;
    m_level.replyDueTime = 0.0;
    if (Say(type, delay))
        return true;
    m_level.replyPending = pending;
    m_level.replyType = oldReplyType;
    m_level.replyDelay = oldReplyDelay;
    m_level.replyDueTime = oldReplyDue;
    m_level.lastLineEndTime = lastLineEnd;
    return false;
}

// Picks one thing to do in order of priority: a pending reply, then lock-on, then chatter. A reply
// that is not yet due also holds back the other two.
void HudDisplay::UpdateIdle()
{
    const double now = Now();
    if (m_level.replyPending) {
        if (now > m_level.replyDueTime) {
            // Cleared before Say, or Speak would see the reply still pending and schedule it again
            // after itself, without end. A reply that is refused is therefore dropped.
            m_level.replyPending = 0;
            m_level.lastLineEndTime = -2.0;
            Say(m_level.replyType, 0.0);
        }
        return;
    }
    if (IsLockedOn()) {
        m_level.state = LockOn;
        m_level.lockOnFrame = 0;
        m_level.stateStartTime = now;
        return;
    }
    if (now > m_level.idleReferenceTime + kIdleTime && !IsPlayerInRange()) {
        // One chance in four a step, from the panel's own generator.
        const bool chatter = m_level.random.RandomBelowOwn(4) == 0;
        if (chatter)
            Say(Speech::Taunt, 0.0);
    }
}

void HudDisplay::Update()
{
    if (!IsReady())
        return;
    const double now = Now();
    switch (m_level.state) {
    case Idle:
        UpdateIdle();
        break;
    case Queued:
        if (now > m_level.stateStartTime) {
            // Speak refuses while the state is Queued, so the state has to be Idle first.
            m_level.state = Idle;
            Speak(m_level.speechType, m_level.mood); // dropped when it cannot start
        }
        break;
    case JenTalking:
        if (now > m_level.stateStartTime + m_level.clipDuration) {
            m_level.state = JenHolding;
            m_level.stateStartTime = now;
        } else if (now > m_level.nextMouthChangeTime) {
            switch (m_level.jenMouthStep) {
            case 0: m_level.jenMouthStep = 1; break;
            case 1: m_level.jenMouthStep = 2; break;
            case 2: m_level.jenMouthStep = 3; break;
            // Steps run 0, 1, 2, 3 and back to 0, but one time in four 3 leads to 4, which goes on
            // to 1. Step 3 takes an extra random draw, so changing this order alters later draws
            // and replays.
            case 3: {
                const bool wide = m_level.random.RandomBelowOwn(4) == 0;
                m_level.jenMouthStep = wide ? 4 : 0;
                break;
            }
            default: m_level.jenMouthStep = 1; break;
            }
            const double interval = m_level.random.RandomRangeOwn(0.05, 0.15);
            m_level.nextMouthChangeTime = now + interval;
        }
        break;
    case BaronTalking:
        if (now > m_level.stateStartTime + m_level.clipDuration) {
            m_level.state = BaronHolding;
            m_level.stateStartTime = now;
        } else if (now > m_level.nextMouthChangeTime) {
            m_level.baronMouthStep = (m_level.baronMouthStep + 1) % 4;
            const double interval = m_level.random.RandomRangeOwn(0.05, 0.15);
            m_level.nextMouthChangeTime = now + interval;
        }
        break;
    case JenHolding:
    case BaronHolding:
        if (now > m_level.stateStartTime + kHold) {
            m_level.state = Idle;
            // Idle chatter counts its wait from the end of the hold, not from the start of the
            // line.
            m_level.idleReferenceTime = now;
        }
        break;
    case LockOn:
        if (IsLockedOn()) {
            if (now > m_level.stateStartTime + kBlinkTime) {
                m_level.lockOnFrame = m_level.lockOnFrame == 0 ? 1 : 0;
                // Adding the blink time instead of storing now keeps the beat steady: a late step
                // does not push the following blinks back.
                m_level.stateStartTime += kBlinkTime;
            }
        } else {
            m_level.state = Idle;
            m_level.idleReferenceTime = now;
        }
        break;
    default:
        break;
    }
}

SpriteImage* HudDisplay::JenMoodImage() const
{
    switch (m_level.mood) {
    case JenHappy: return m_jenHappyImage;
    case JenMad: return m_jenMadImage;
    case JenShocked: return m_jenShockedImage;
    default: return m_jenNormalImage;
    }
}

// Returns the first image of an array that Draw indexes by mouth step, unlike Jen's moods, which
// are single images with several frames.
SpriteImage* HudDisplay::BaronImages() const
{
    return m_level.mood == BaronMad ? m_baronMadImages : m_baronNormalImages;
}

void HudDisplay::Draw()
{
    if (!IsReady() || !m_backgroundImage->GetRenderer())
        return;
    // The panel draws with the renderer its images were loaded through.
    Draw2D draw(*m_backgroundImage->GetRenderer());
    const char* outerSection = draw.BeginPixelSection("head-up display");
    const double x = m_faceX;
    const double y = m_faceY;
    switch (m_level.state) {
    case Idle:
        m_backgroundImage->Draw(x, y, 0.0);
        break;
    case JenTalking: {
        m_jenBaseImage->Draw(x, y, 0.0);
        const std::size_t step = static_cast<std::size_t>(m_level.jenMouthStep) % kJenMouthFrames.size();
        JenMoodImage()->DrawFrame(x, y, kJenMouthFrames[step], 0.0, 1.0);
        break;
    }
    case BaronTalking: {
        const std::size_t step = static_cast<std::size_t>(m_level.baronMouthStep) % kBaronMouthImages.size();
        BaronImages()[kBaronMouthImages[step]].Draw(x, y, 0.0);
        break;
    }
    case JenHolding:
        JenMoodImage()->DrawFrame(x, y, 0, 0.0, 1.0);
        break;
    case BaronHolding:
        BaronImages()[0].Draw(x, y, 0.0);
        break;
    case LockOn:
        m_lockOnImage->DrawFrame(x, y, m_level.lockOnFrame, 0.0, 1.0);
        break;
    default: // queued: the panel stays empty
        break;
    }
    draw.BeginPixelSection(outerSection);
}

// The order of these calls is part of the hash, so moving one changes the result for the same
// state. Integers are widened to 64 bits to match the integer overload of Add.
void HudDisplay::HashInto(WorldHash& h) const
{
    h.Add(static_cast<std::int64_t>(GetState()));
    h.Add(static_cast<std::int64_t>(GetSpeechType()));
    h.Add(static_cast<std::int64_t>(GetMood()));
    h.Add(static_cast<std::int64_t>(GetJenMouthStep()));
    h.Add(static_cast<std::int64_t>(GetBaronMouthStep()));
    h.Add(GetStateStartTime());
    h.Add(GetNextMouthChangeTime());
    h.Add(GetClipDuration());
    h.Add(GetLastLineEndTime());
    h.Add(static_cast<std::int64_t>(IsReplyPending()));
    h.Add(static_cast<std::int64_t>(GetReplyType()));
    h.Add(GetReplyDueTime());
    h.Add(GetIdleReferenceTime());
    h.Add(static_cast<std::int64_t>(GetLockOnFrame()));
    h.Add(static_cast<std::int64_t>(GetSeed()));
}
