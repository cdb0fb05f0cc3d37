#pragma once
// The enemies' engine noise: up to 16 looping channels, each following one
// sound source in the world (a formation, a helicopter, a blimp, an air mine
// or the boss), nearest sources first. A channel's volume follows its
// source's distance from the player aircraft; it fades in over 0.9 s when it
// takes a source and out over 0.6 s when the source dies or leaves. Every
// half second the sources are sorted again and channels playing far sources
// (beyond 340 units) move, without a fade-out, to near sources that have
// none.
//
// Source kinds: 0 formation, 1 helicopter, 2 blimp, 3..5 air mines of mine
// kind 0..2, 6 the boss. Each channel plays a duplicate of one of fifteen
// master sounds (3000..3014), chosen by the source.
//
// Nothing here draws from the shared random sequence: the masters' random
// choices come from the drone's own generator.
#include "platform/Mixer.h"
#include "platform/Random.h"
#include "platform/WorldGeometry.h"

#include <array>
#include <cstdint>

class AirMineList;
class BlimpList;
class Boss;
class EnemyFormationList;
class HelicopterList;
class MessageList;
class PlayerShip;
class VideoTimer;

class AircraftDrone {
public:
    static constexpr int kChannels = 16;
    static constexpr int kMasters = 20;
    static constexpr int kSounds = 15;
    static constexpr int kMaxCandidates = 100;
    static constexpr double kThreshold = 115600.0; // 340 units, squared
    static constexpr double kFadeIn = 0.9;
    static constexpr double kFadeOut = 0.6;
    static constexpr double kResortInterval = 0.5;

    enum SourceKind : std::int32_t {
        Formation = 0,
        Helicopter = 1,
        Blimp = 2,
        FloaterMine = 3,
        BouncerMine = 4,
        ZipperMine = 5,
        Boss = 6,
    };
    enum ChannelState : std::int32_t { Free = 0, Playing = 1, FadingOut = 2, FadingIn = 3 };
    enum Zone : std::int32_t { Near = 0, AtThreshold = 1, Far = 2 };

    struct Channel {
        std::int32_t kind = 0;
        std::int32_t index = 0;
        std::int32_t state = Free;
        double fadeStart = 0.0;
        SoundBuffer buffer;
        double fade = 0.0;
        std::int32_t volume = Mixer::SilentVolume;
        std::int32_t master = -1;
    };
    struct Candidate {
        std::int32_t kind = 0;
        std::int32_t index = 0;
        std::int32_t zone = Far;
        std::int32_t channel = -1;
        double distanceSquared = 0.0;
    };

    AircraftDrone() = default;
    AircraftDrone(const AircraftDrone&) = delete;
    AircraftDrone& operator=(const AircraftDrone&) = delete;

    // Binds the listener and the source lists and loads the fifteen masters
    // firstSound .. firstSound + 14. True at once when already initialized.
    bool Initialize(PlayerShip* newShip, VideoTimer* newVideoTimer, EnemyFormationList* newFormationList,
                    HelicopterList* newHelicopterList, BlimpList* newBlimpList, AirMineList* newAirMineList, const ::Boss* newBoss, MessageList* newMessageList,
                    std::int16_t firstSoundNumber, std::int32_t numberOfSounds);
    // The start of a level: the next Update starts the channels afresh.
    void Reset();
    void Update();
    void Draw() {}
    void StopAll();
    void PauseAll();
    void ResumeAll();
    void Release();
    void SetVolumeLevel(std::uint16_t level);
    std::uint16_t GetVolumeLevel() const { return m_volumeLevel; }

    // ---- state readers (tests) ----
    bool IsInitialized() const { return m_initialized != 0; }
    bool IsRunning() const { return m_running != 0; }
    std::int32_t GetChannelsInUse() const { return m_channelsInUse; }
    const Channel& GetChannel(int c) const { return m_channels[static_cast<std::size_t>(c)]; }
    std::int32_t GetBaseVolume() const { return m_baseVolume; }
    int GetCandidateCount() const { return m_candidateCount; }
    // The i-th nearest candidate of the last gathering.
    const Candidate& GetSorted(int i) const { return *m_sorted[static_cast<std::size_t>(i)]; }

    // The distance volume at (x, y) with the fade applied: silent (-10000)
    // at fade 0, the base volume within 100 units at fade 1, falling by 20
    // dB for every tenfold distance beyond.
    std::int32_t ChannelVolume(double x, double y, double fade) const;
    // The master of a formation by its weapon mask (1 guns, 2 missiles);
    // draws from own for guns-only (and a mask of 0) and missiles-only.
    static std::int32_t FormationMaster(std::int32_t weaponMask, Random& own);

    void BuildCandidates();

private:
    // Where a source is and whether it is still in play and dying; false
    // when the source is gone.
    bool ReadSource(std::int32_t kind, std::int32_t index, double& x, double& y, bool& dying) const;
    bool IsWorthHearing(std::int32_t kind, std::int32_t index) const;
    std::int32_t ChooseMaster(std::int32_t kind, std::int32_t index);
    void Start();
    void StartChannel(int c, std::int32_t kind, std::int32_t index);
    void SetChannelSound(int c, std::int32_t master);
    void FillChannel(int c);
    bool SwapFarForNear();
    void FadeOutChannel(int c);
    void StopChannel(int c);
    void AddCandidate(std::int32_t kind, std::int32_t index, double x, double y);
    double Now() const;

    std::uint8_t m_initialized = 0;
    std::uint8_t m_loaded = 0;
    std::uint8_t m_enabled = 0;
    std::uint8_t m_running = 0;
    std::int32_t m_channelsInUse = 0;
    std::int32_t m_channelMaximum = kChannels;
    std::int32_t m_soundCount = 0;
    PlayerShip* m_ship = nullptr;
    VideoTimer* m_timer = nullptr;
    EnemyFormationList* m_formations = nullptr;
    HelicopterList* m_helicopters = nullptr;
    BlimpList* m_blimps = nullptr;
    AirMineList* m_airMines = nullptr;
    const ::Boss* m_boss = nullptr;
    MessageList* m_messages = nullptr;
    std::array<Channel, kChannels> m_channels{};
    std::array<SoundBuffer, kMasters> m_masters{};
    std::array<Candidate, kMaxCandidates> m_candidates{};
    std::array<Candidate*, kMaxCandidates> m_sorted{};
    int m_candidateCount = 0;
    double m_lastResort = 0.0;
    double m_nearThreshold = kThreshold;
    double m_farThreshold = kThreshold;
    std::uint16_t m_volumeLevel = 10;
    std::int32_t m_baseVolume = 0;
    Random m_random;
};
