#pragma once
// The talking face panel in the top right corner of the game screen. Jen, the
// co-pilot, speaks the game's events with a moving mouth and a mood; the
// Baron takes the panel when he speaks, and taunts after a minute of silence;
// a blinking indicator shows a missile lock while nobody speaks.
//
// The game asks for a line by speech type 0..21. Lines never overlap and
// never start within 2 s after the previous one ended; delayed lines and
// replies wait in the panel. Everything that decides which line is accepted
// and when is game state: the panel's own generator is seeded from the
// shared seed at every Initialize (read, never drawn), and so are the speech
// list's clip picks, so a recorded level replays the same conversation.
#include "platform/Random.h"

#include <array>
#include <cstdint>

class Boss;
class General;
class MissileList;
class SoundEffects;
class SpriteImage;
class TimeSifter;
class VideoTimer;
class WorldHash;

class HudDisplay {
public:
    static constexpr int kSpeechTypeCount = 22;
    static constexpr double kGap = 2.0;      // seconds of quiet between lines
    static constexpr double kHold = 0.5;     // a face held after its line
    static constexpr double kIdleTime = 60.0; // silence before the Baron taunts
    static constexpr double kBlinkTime = 0.25;

    enum State : int {
        Idle = 0,
        Queued = 1,
        JenTalking = 2,
        BaronTalking = 3,
        JenHolding = 4,
        BaronHolding = 5,
        LockOn = 6,
    };
    enum Mood : int {
        JenNormal = 0,
        JenHappy = 1,
        JenMad = 2,
        JenShocked = 3,
        BaronNormal = 4,
        BaronMad = 5,
        Refused = -1,
    };

    // The mood of each speech type; Refused for the types never spoken here.
    static int MoodOf(int type);

    HudDisplay() { Clear(); }

    void Clear();
    // Baron images are arrays of three, one per mouth position.
    bool Initialize(General* newGeneral, VideoTimer* newVideoTimer, SpriteImage* newBackgroundImage,
                    SpriteImage* newJenBaseImage, SpriteImage* newJenNormalImage, SpriteImage* newJenHappyImage,
                    SpriteImage* newJenMadImage, SpriteImage* newJenShockedImage, SpriteImage* newLockOnImage,
                    SpriteImage* newBaronNormalImages, SpriteImage* newBaronMadImages, MissileList* newMissileList,
                    std::uint16_t speechListNumber, SoundEffects* newSpeechEffects, const Boss* newBoss,
                    const TimeSifter* newTimeSifterPointer);
    // The level clock has restarted: the silence counts from its start.
    void BeginLevel();

    void Update();
    void Draw();
    // True when the line was accepted: spoken now or queued for later.
    bool Say(int type, double delay);
    // The line, and the reply type replyDelay seconds after its clip ends;
    // the line may come within the 2-s gap.
    bool SayWithReply(int type, int replyType, double delay, double replyDelay);
    bool Speak(int type, int mood);

    // The panel's own bit, for callers that choose between two replies.
    int RandomBit() { return m_level.random.RandomBit(); }

    bool IsReady() const { return m_initialized == 1 && m_shown == 1; }
    int GetState() const { return m_level.state; }
    int GetSpeechType() const { return m_level.speechType; }
    int GetMood() const { return m_level.mood; }
    int GetJenMouthStep() const { return m_level.jenMouthStep; }
    int GetBaronMouthStep() const { return m_level.baronMouthStep; }
    double GetFaceX() const { return m_faceX; }
    double GetFaceY() const { return m_faceY; }
    std::uint16_t GetLockOnFrame() const { return m_level.lockOnFrame; }
    double GetStateStartTime() const { return m_level.stateStartTime; }
    double GetNextMouthChangeTime() const { return m_level.nextMouthChangeTime; }
    double GetClipDuration() const { return m_level.clipDuration; }
    double GetLastLineEndTime() const { return m_level.lastLineEndTime; }
    bool IsReplyPending() const { return m_level.replyPending != 0; }
    int GetReplyType() const { return m_level.replyType; }
    double GetReplyDueTime() const { return m_level.replyDueTime; }
    double GetReplyDelay() const { return m_level.replyDelay; }
    double GetIdleReferenceTime() const { return m_level.idleReferenceTime; }
    std::int32_t GetSeed() const { return m_level.random.GetSeed(); }
    // The panel's timeline, for the world hash: which lines it accepts
    // decides what the game does next.
    void HashInto(WorldHash& h) const;

    // Mouth steps to the frames of the mood image and the Baron's set.
    static constexpr std::array<std::uint16_t, 5> kJenMouthFrames = {0, 1, 2, 1, 3};
    static constexpr std::array<int, 4> kBaronMouthImages = {0, 1, 2, 1};

private:
    double Now() const;
    // A player missile holds a lock.
    bool IsLockedOn() const;
    // The player has come within the boss's or the time sifter's range.
    bool IsPlayerInRange() const;
    bool InGap() const;
    SpriteImage* JenMoodImage() const;
    SpriteImage* BaronImages() const;
    void UpdateIdle();

    std::uint8_t m_initialized = 0;
    std::uint8_t m_shown = 0;
    const Boss* m_boss = nullptr;
    const TimeSifter* m_timeSifter = nullptr;
    General* m_general = nullptr;
    VideoTimer* m_timer = nullptr;
    SpriteImage* m_backgroundImage = nullptr;
    SpriteImage* m_jenBaseImage = nullptr;
    SpriteImage* m_jenNormalImage = nullptr;
    SpriteImage* m_jenHappyImage = nullptr;
    SpriteImage* m_jenMadImage = nullptr;
    SpriteImage* m_jenShockedImage = nullptr;
    SpriteImage* m_lockOnImage = nullptr;
    SpriteImage* m_baronNormalImages = nullptr;
    SpriteImage* m_baronMadImages = nullptr;
    MissileList* m_missiles = nullptr;
    std::uint16_t m_speechList = 0;
    SoundEffects* m_speech = nullptr;
    // From the face image, at every Initialize.
    double m_faceX = 0.0;
    double m_faceY = 0.0;

    // One level's conversation: reset whole by Clear, which every level's
    // Initialize runs first, so no line, reply or silence of an earlier
    // level is heard in the next.
    struct Level {
        int state = Idle;
        int speechType = 0;
        int mood = 0;
        int jenMouthStep = 0;
        int baronMouthStep = 0;
        std::uint16_t lockOnFrame = 0;
        double stateStartTime = 0.0;
        double nextMouthChangeTime = 0.0;
        double clipDuration = 0.0;
        double lastLineEndTime = -2.0;
        std::uint8_t replyPending = 0;
        int replyType = 0;
        double replyDueTime = 0.0;
        double replyDelay = 0.0;
        double idleReferenceTime = 0.0;
        // Seeded from the shared seed at every Initialize.
        Random random;
    };
    Level m_level;
};
