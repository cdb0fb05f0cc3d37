/*
 * Gives a limited set of looping sound channels to the nearest noisy enemies and keeps their
 * volumes in step with distance and fades. Update drives everything: its first call after Reset or
 * StopAll runs Start, and later calls advance each channel's fade, refill free channels and now
 * and then move channels from far sources to near ones. Candidates are a snapshot that
 * BuildCandidates makes from the source lists and links to the channels; the channels alone carry
 * state from step to step. Initialize must have loaded the master sounds before Update does
 * anything.
 */
#include "world/air/AircraftDrone.h"

#include "media/SoundList.h"
#include "platform/Trace.h"
#include "platform/VideoTimer.h"
#include "world/air/AirMineList.h"
#include "world/air/BlimpList.h"
#include "world/boss/Boss.h"
#include "world/air/EnemyFormationList.h"
#include "world/air/HelicopterList.h"
#include "world/player/PlayerShip.h"

#include <cmath>
#include <cstdio>

namespace {
constexpr std::int32_t kMineMasters = 11; // 11, 12, 13 by mine kind
constexpr std::int32_t kHelicopterMaster = 9;
constexpr std::int32_t kBossMaster = 5;      // boss types 0..6
constexpr std::int32_t kLateBossMaster = 14; // boss types 7..10
constexpr std::int32_t kLateBossType = 7;
constexpr std::int32_t kBlimpMaster = 10;
constexpr std::int32_t kBothWeaponsMaster = 8;
constexpr std::int32_t kMissileMasters = 4; // 4..7
} // namespace

bool AircraftDrone::Initialize(PlayerShip* newShip, VideoTimer* newVideoTimer, EnemyFormationList* newFormationList,
                               HelicopterList* newHelicopterList, BlimpList* newBlimpList, AirMineList* newAirMineList, const ::Boss* newBoss, MessageList* newMessageList,
                               std::int16_t firstSoundNumber, std::int32_t numberOfSounds)
{
    ZX_TRACE("AircraftDrone::Initialize");
    // A repeated call keeps the first bindings and masters, even when it is given other pointers.
    // Release clears the flag, so rebinding means calling Release first.
    if (m_initialized)
        return true;
    m_initialized = 0;
    m_loaded = 0;
    m_enabled = 0;
    m_running = 0;
    if (!newShip) {
        ZX_LOG("newShip was NULL so AircraftDrone initialization failed!");
        return false;
    }
    if (!newVideoTimer) {
        ZX_LOG("newVideoTimer was NULL so AircraftDrone initialization failed!");
        return false;
    }
    if (!newFormationList) {
        ZX_LOG("newFormationList was NULL so AircraftDrone initialization failed!");
        return false;
    }
    if (!newHelicopterList) {
        ZX_LOG("newHelicopterList was NULL so AircraftDrone initialization failed!");
        return false;
    }
    if (!newBlimpList) {
        ZX_LOG("newBlimpList was NULL so AircraftDrone initialization failed!");
        return false;
    }
    if (!newAirMineList) {
        ZX_LOG("newAirMineList was NULL so AircraftDrone initialization failed!");
        return false;
    }
    if (!newBoss) {
        ZX_LOG("newBoss was NULL so AircraftDrone initialization failed!");
        return false;
    }
    if (!newMessageList) {
        ZX_LOG("newMessageList was NULL so AircraftDrone initialization failed!");
        return false;
    }
    m_ship = newShip;
    m_timer = newVideoTimer;
    m_formations = newFormationList;
    m_helicopters = newHelicopterList;
    m_blimps = newBlimpList;
    m_airMines = newAirMineList;
    m_boss = newBoss;
    m_messages = newMessageList;
    m_soundCount = numberOfSounds < 1 ? 0 : numberOfSounds;
    // The master numbers above are fixed positions in the loaded run of sounds, so any other count
    // is refused instead of letting the numbers point at the wrong sounds.
    if (m_soundCount != kSounds) {
        ZX_LOG("Number of sounds is not correct.");
        ZX_LOG("AircraftDrone object initialization failed!");
        return false;
    }
    for (int i = 0; i < kSounds; ++i) {
        ZX_LOGF("Obtaining sound handle with resource %d.", firstSoundNumber + i);
        char path[64];
        std::snprintf(path, sizeof path, "sounds/snd .%d.dat", firstSoundNumber + i);
        m_masters[static_cast<std::size_t>(i)] = SoundList::LoadWaveBuffer(path, "AircraftDrone::LoadWave");
        if (!m_masters[static_cast<std::size_t>(i)]) {
            ZX_LOG("Could Not Load Airplane Drone");
            return false;
        }
    }
    m_initialized = 1;
    m_loaded = 1;
    m_enabled = 1;
    m_running = 0;
    m_lastResort = 0.0;
    m_nearThreshold = kThreshold;
    m_farThreshold = kThreshold;
    ZX_LOG("AircraftDrone object initialization was successful.");
    return true;
}

double AircraftDrone::Now() const
{
    return m_timer ? m_timer->GetCurrentTime() : 0.0;
}

void AircraftDrone::Reset()
{
    // Only asks the next Update to run Start; the buffers are not touched here. Silencing them is
    // the work of StopAll.
    m_running = 0;
    m_lastResort = 0.0;
}

void AircraftDrone::SetVolumeLevel(std::uint16_t level)
{
    m_volumeLevel = level > 10 ? 10 : level;
    // In hundredths of a decibel: level 10 gives 0 and level 4 gives -1500. Level 0 gives -2500,
    // which can still be heard, so the silence at that level comes from Start, which then puts no
    // channel in use.
    m_baseVolume = (static_cast<std::int32_t>(m_volumeLevel) - 10) * 250;
}

std::int32_t AircraftDrone::ChannelVolume(double x, double y, double fade) const
{
    double v = m_baseVolume;
    if (m_ship) {
        const double dx = WorldGeometry::WrappedDeltaX(m_ship->GetX(), x);
        const double dy = WorldGeometry::WrappedDeltaY(m_ship->GetY(), y);
        const double d = std::sqrt(dx * dx + dy * dy);
        // Inside 100 units the source plays at the base volume; without this test the logarithm
        // would turn negative and raise the volume above it. At 1000 units log10(10) is 1, so 2000
        // is taken off.
        if (d > 100.0)
            v = m_baseVolume - 2000.0 * std::log10(d / 100.0);
    }
    // Written as a negated comparison so that a value that is not a number ends up silent too.
    if (!(v >= Mixer::SilentVolume))
        v = Mixer::SilentVolume;
    // The fade runs between silence and the distance volume on the decibel scale, not in
    // amplitude: with v at -2000 and a fade of 0.5 the result is -10000 + 8000 * 0.5 = -6000.
    return static_cast<std::int32_t>(Mixer::SilentVolume + (v - Mixer::SilentVolume) * fade);
}

std::int32_t AircraftDrone::FormationMaster(std::int32_t weaponMask, Random& own)
{
    const bool guns = (weaponMask & 1) != 0;
    const bool missiles = (weaponMask & 2) != 0;
    if (guns && missiles) {
        // The number is drawn and dropped, so that a formation moves the drone's own generator by
        // one step whatever its weapons are.
        own.NextOwnCopy();
        return kBothWeaponsMaster;
    }
    // A draw of 7 leaves 3: master 7 for missiles alone, master 3 otherwise.
    const auto pick = static_cast<std::int32_t>(own.NextOwnCopy() % 4u);
    // A formation without a weapon sounds like one with guns.
    return missiles ? kMissileMasters + pick : pick;
}

bool AircraftDrone::ReadSource(std::int32_t kind, std::int32_t index, double& x, double& y, bool& dying) const
{
    // The outputs are set before any test, so a caller that ignores the result still reads defined
    // values. For a source whose slot exists but is no longer active the position is filled in as
    // well, which lets a channel fade out at the place where its source was.
    dying = false;
    x = 0.0;
    y = 0.0;
    switch (kind) {
    case Formation: {
        if (!m_formations || index < 0 || index >= m_formations->GetNumberObjects())
            return false;
        EnemyFormation* formation = m_formations->GetObject(static_cast<std::uint16_t>(index));
        if (!formation)
            return false;
        x = formation->GetX();
        y = formation->GetY();
        // A formation of several has no lead: it counts as live while it
        // is active.
        const std::int16_t lead = formation->GetLeadMember();
        dying = lead >= 0 && formation->GetMemberState(lead) != 0;
        return formation->IsActive();
    }
    case Helicopter: {
        if (!m_helicopters || index < 0 || index >= m_helicopters->GetNumberObjects())
            return false;
        // The leading :: is needed: inside this class the plain name means the SourceKind
        // enumerator, which hides the global class. The same holds for Blimp and Boss.
        const ::Helicopter* helicopter = m_helicopters->GetObject(static_cast<std::uint16_t>(index));
        if (!helicopter)
            return false;
        x = helicopter->GetHeliX();
        y = helicopter->GetHeliY();
        dying = helicopter->GetState() != ::Helicopter::Flying;
        return helicopter->IsActive();
    }
    case Blimp: {
        if (!m_blimps || index < 0 || index >= m_blimps->GetNumberObjects())
            return false;
        const ::Blimp* blimp = m_blimps->GetObject(static_cast<std::uint16_t>(index));
        if (!blimp)
            return false;
        x = blimp->GetBlimpX();
        y = blimp->GetBlimpY();
        dying = blimp->GetState() != ::Blimp::Flying;
        return blimp->IsActive();
    }
    case FloaterMine:
    case BouncerMine:
    case ZipperMine: {
        if (!m_airMines || index < 0 || index >= m_airMines->GetNumberObjects())
            return false;
        AirMine* mine = m_airMines->GetObject(static_cast<std::uint16_t>(index));
        if (!mine)
            return false;
        // A removed mine's slot still tells where it was last.
        x = mine->GetPositionX();
        y = mine->GetPositionY();
        dying = mine->GetState() != 0;
        return mine->IsActive();
    }
    case Boss:
        if (!m_boss)
            return false;
        x = m_boss->GetX();
        y = m_boss->GetY();
        dying = m_boss->GetState() != ::Boss::Alive;
        return m_boss->IsActive();
    default:
        return false;
    }
}

bool AircraftDrone::IsWorthHearing(std::int32_t kind, std::int32_t index) const
{
    double x = 0.0;
    double y = 0.0;
    bool dying = false;
    // Stricter than the test in BuildCandidates, which lists a source as long as it is active: one
    // that is already dying gets no new channel.
    return ReadSource(kind, index, x, y, dying) && !dying;
}

std::int32_t AircraftDrone::ChooseMaster(std::int32_t kind, std::int32_t index)
{
    switch (kind) {
    case Formation: {
        EnemyFormation* formation =
            m_formations ? m_formations->GetObject(static_cast<std::uint16_t>(index)) : nullptr;
        return FormationMaster(formation ? formation->GetWeaponMask() : 0, m_random);
    }
    case Helicopter:
        // There is just one master to choose, yet a number is drawn, as for a blimp and a late
        // boss. The mines and the earlier bosses draw none; adding or dropping a draw here shifts
        // the later formation choices.
        m_random.NextOwnCopy();
        return kHelicopterMaster;
    case Blimp:
        m_random.NextOwnCopy();
        return kBlimpMaster;
    case FloaterMine:
    case BouncerMine:
    case ZipperMine:
        return kMineMasters + (kind - FloaterMine);
    case Boss:
        if (m_boss && m_boss->GetDebrisKind() >= kLateBossType) {
            m_random.NextOwnCopy();
            return kLateBossMaster;
        }
        return kBossMaster;
    default:
        (void)index;
        return -1;
    }
}

void AircraftDrone::AddCandidate(std::int32_t kind, std::int32_t index, double x, double y)
{
    // The arrays have a fixed size, so sources gathered after the hundredth are left out, however
    // near they are.
    if (m_candidateCount >= kMaxCandidates || !m_ship)
        return;
    Candidate& c = m_candidates[static_cast<std::size_t>(m_candidateCount)];
    c.kind = kind;
    c.index = index;
    c.channel = -1;
    c.distanceSquared = WorldGeometry::WrappedDistanceSquared(m_ship->GetX(), m_ship->GetY(), x, y);
    // Both thresholds start out equal and are squared like the distance, which saves the root. A
    // source at exactly 340 units is neither near nor far, so SwapFarForNear neither gives it a
    // channel nor takes one from it.
    if (c.distanceSquared > m_farThreshold)
        c.zone = Far;
    else if (c.distanceSquared < m_nearThreshold)
        c.zone = Near;
    else
        c.zone = AtThreshold;
    // Nearest first; among equals the later one goes first.
    int at = 0;
    // An insertion sort that moves only pointers; the candidates themselves stay in the order they
    // were gathered. With squared distances 400 and 900 in place, another 900 stops at position 1
    // and pushes the older one to 2.
    while (at < m_candidateCount && m_sorted[static_cast<std::size_t>(at)]->distanceSquared < c.distanceSquared)
        ++at;
    for (int i = m_candidateCount; i > at; --i)
        m_sorted[static_cast<std::size_t>(i)] = m_sorted[static_cast<std::size_t>(i - 1)];
    m_sorted[static_cast<std::size_t>(at)] = &c;
    ++m_candidateCount;
}

void AircraftDrone::BuildCandidates()
{
    // Rebuilding overwrites the same storage, so a Candidate pointer or reference must not be kept
    // across this call.
    m_candidateCount = 0;
    if (m_formations) {
        for (std::uint16_t i = 0; i < m_formations->GetNumberObjects(); ++i) {
            EnemyFormation* formation = m_formations->GetObject(i);
            if (formation && formation->IsActive())
                AddCandidate(Formation, i, formation->GetX(), formation->GetY());
        }
    }
    if (m_helicopters) {
        for (std::uint16_t i = 0; i < m_helicopters->GetNumberObjects(); ++i) {
            const ::Helicopter* helicopter = m_helicopters->GetObject(i);
            if (helicopter && helicopter->IsActive())
                AddCandidate(Helicopter, i, helicopter->GetHeliX(), helicopter->GetHeliY());
        }
    }
    if (m_blimps) {
        for (std::uint16_t i = 0; i < m_blimps->GetNumberObjects(); ++i) {
            const ::Blimp* blimp = m_blimps->GetObject(i);
            if (blimp && blimp->IsActive())
                AddCandidate(Blimp, i, blimp->GetBlimpX(), blimp->GetBlimpY());
        }
    }
    if (m_airMines) {
        for (std::uint16_t i = 0; i < m_airMines->GetNumberObjects(); ++i) {
            AirMine* mine = m_airMines->GetObject(i);
            if (!mine || !mine->IsActive() || mine->GetType() < 0 || mine->GetType() > 2)
                continue;
            AddCandidate(FloaterMine + mine->GetType(), i, mine->GetPositionX(), mine->GetPositionY());
        }
    }
    if (m_boss && m_boss->IsActive())
        AddCandidate(Boss, 0, m_boss->GetX(), m_boss->GetY());
    // Fresh candidates know nothing of who plays them, so the link is restored from the channels
    // by kind and index. Without it FillChannel would give a second channel to a source that
    // already has one. A channel that is fading out still counts as holding its source.
    for (int c = 0; c < kChannels; ++c) {
        const Channel& channel = m_channels[static_cast<std::size_t>(c)];
        if (channel.state == Free)
            continue;
        for (int i = 0; i < m_candidateCount; ++i) {
            Candidate& candidate = m_candidates[static_cast<std::size_t>(i)];
            if (candidate.kind == channel.kind && candidate.index == channel.index)
                candidate.channel = c;
        }
    }
}

void AircraftDrone::Start()
{
    // With the drones turned down the level stays silent.
    if (m_volumeLevel == 0) {
        m_channelsInUse = 0;
        m_running = 1;
        return;
    }
    BuildCandidates();
    std::int32_t sources = 0;
    if (m_formations)
        sources += m_formations->GetNumberObjects();
    if (m_helicopters)
        sources += m_helicopters->GetNumberObjects();
    if (m_blimps)
        sources += m_blimps->GetNumberObjects();
    if (m_airMines)
        sources += m_airMines->GetNumberObjects();
    // Fixed until the next Start: sources that appear later share these channels, and Update looks
    // at no channel beyond this number.
    m_channelsInUse = sources < m_channelMaximum ? sources : m_channelMaximum;
    // The nearest source gets channel 0, the next one channel 1 and so on. Where StartChannel
    // refuses, the channel stays free and a later Update tries to fill it.
    for (int c = 0; c < m_channelsInUse && c < m_candidateCount; ++c) {
        Candidate& candidate = *m_sorted[static_cast<std::size_t>(c)];
        StartChannel(c, candidate.kind, candidate.index);
        candidate.channel = c;
    }
    m_running = 1;
}

void AircraftDrone::StartChannel(int c, std::int32_t kind, std::int32_t index)
{
    if (!m_initialized || !m_loaded || !m_enabled || c < 0 || c >= kChannels || kind < 0 || kind > Boss)
        return;
    // Refuses a source that another channel holds. A link to c itself is allowed, because
    // SwapFarForNear sets it before calling.
    for (int i = 0; i < m_candidateCount; ++i) {
        const Candidate& candidate = m_candidates[static_cast<std::size_t>(i)];
        if (candidate.kind == kind && candidate.index == index && candidate.channel != c &&
            candidate.channel != -1)
            return;
    }
    if (!IsWorthHearing(kind, index))
        return;
    Channel& channel = m_channels[static_cast<std::size_t>(c)];
    channel.kind = kind;
    channel.index = index;
    channel.fade = 0.0;
    channel.fadeStart = Now();
    // The master is chosen last, after every refusal, so that only a channel that really takes a
    // source draws from the generator.
    SetChannelSound(c, ChooseMaster(kind, index));
}

void AircraftDrone::SetChannelSound(int c, std::int32_t master)
{
    Channel& channel = m_channels[static_cast<std::size_t>(c)];
    channel.master = master;
    // Returns with the state unchanged: a channel that was free stays free, which is how
    // FillChannel sees that nothing was started.
    if (master < 0 || master >= kMasters || !m_masters[static_cast<std::size_t>(master)])
        return;
    channel.buffer.Stop();
    channel.buffer.Release();
    // Each channel needs a buffer of its own, since several may play the same master at different
    // positions and volumes.
    channel.buffer = m_masters[static_cast<std::size_t>(master)].Duplicate();
    channel.buffer.SetCurrentPosition(0);
    // Silenced before Play, or the loop would be heard at the duplicate's own volume until Update
    // sets the first faded one.
    channel.buffer.SetVolume(Mixer::SilentVolume);
    channel.volume = Mixer::SilentVolume;
    channel.buffer.Play(true);
    channel.state = FadingIn;
}

void AircraftDrone::FillChannel(int c)
{
    for (int i = 0; i < m_candidateCount; ++i) {
        Candidate& candidate = *m_sorted[static_cast<std::size_t>(i)];
        if (candidate.channel != -1)
            continue;
        // Only the nearest source without a channel is tried. If it is refused, for instance
        // because it is dying, the channel stays free and Update tries again on the next step.
        StartChannel(c, candidate.kind, candidate.index);
        if (m_channels[static_cast<std::size_t>(c)].state != Free)
            candidate.channel = c;
        return;
    }
}

bool AircraftDrone::SwapFarForNear()
{
    Candidate* nearCandidate = nullptr;
    Candidate* farCandidate = nullptr;
    // Near sources sort before far ones, so this ends with the outermost unheard near source and
    // the closest far source that holds a channel. With unheard sources at 100 and 300 units and
    // heard ones at 400 and 600, the first call moves a channel from 400 to 300 and the second
    // from 600 to 100.
    for (int i = 0; i < m_candidateCount; ++i) {
        Candidate& candidate = *m_sorted[static_cast<std::size_t>(i)];
        if (candidate.zone == Near && candidate.channel == -1)
            nearCandidate = &candidate;
        if (!farCandidate && candidate.zone == Far && candidate.channel != -1)
            farCandidate = &candidate;
        if (nearCandidate && farCandidate)
            break;
    }
    if (!nearCandidate || !farCandidate)
        return false;
    const int c = farCandidate->channel;
    // The links change even if StartChannel then refuses the source. Every true result therefore
    // uses up one unheard near candidate and one heard far one, which is what ends the loop in
    // Update.
    nearCandidate->channel = c;
    farCandidate->channel = -1;
    StopChannel(c);
    StartChannel(c, nearCandidate->kind, nearCandidate->index);
    return true;
}

void AircraftDrone::FadeOutChannel(int c)
{
    Channel& channel = m_channels[static_cast<std::size_t>(c)];
    // Update calls this on every step while the source is gone, so a fade-out under way must not
    // have its start time moved forward. A channel still fading in is left alone too: it first
    // reaches Playing and fades out from full volume on a later step.
    if (channel.state != Playing)
        return;
    channel.state = FadingOut;
    channel.fadeStart = Now();
}

void AircraftDrone::StopChannel(int c)
{
    if (c < 0 || c >= kChannels)
        return;
    Channel& channel = m_channels[static_cast<std::size_t>(c)];
    channel.buffer.Stop();
    // The buffer is stopped but kept; SetChannelSound releases it when the channel takes its next
    // source.
    channel.state = Free;
}

void AircraftDrone::Update()
{
    if (!m_initialized || !m_loaded)
        return;
    if (!m_running) {
        Start();
        return;
    }
    const double now = Now();
    for (int c = 0; c < m_channelsInUse; ++c) {
        Channel& channel = m_channels[static_cast<std::size_t>(c)];
        if (channel.state == Free) {
            channel.buffer.Stop();
            // Gathered anew for each free channel, so that two channels freed in the same step see
            // each other's choice and do not take the same source.
            BuildCandidates();
            FillChannel(c);
        } else {
            double x = 0.0;
            double y = 0.0;
            bool dying = false;
            const bool present = ReadSource(channel.kind, channel.index, x, y, dying);
            if (!present || (channel.state == Playing && dying))
                FadeOutChannel(c);
            if (channel.state == FadingOut) {
                if (now <= channel.fadeStart + kFadeOut) {
                    // Falls from 1 to 0: 0.15 s after the start it is 0.45 / 0.6 = 0.75.
                    channel.fade = (channel.fadeStart + kFadeOut - now) / kFadeOut;
                } else {
                    StopChannel(c);
                    BuildCandidates();
                    FillChannel(c);
                }
            } else if (channel.state == FadingIn) {
                if (now <= channel.fadeStart + kFadeIn) {
                    channel.fade = (now - channel.fadeStart) / kFadeIn;
                } else {
                    channel.fade = 1.0;
                    channel.state = Playing;
                }
            }
        }
        // Tested again because the state may have changed above. A channel filled in this very
        // step passes with a fade of 0 and so stays silent until the next one.
        if (channel.state != Free) {
            double x = 0.0;
            double y = 0.0;
            bool dying = false;
            ReadSource(channel.kind, channel.index, x, y, dying);
            channel.volume = ChannelVolume(x, y, channel.fade);
            channel.buffer.SetVolume(channel.volume);
        }
    }
    if (now - m_lastResort > kResortInterval) {
        // Set to the current time, not moved on by the interval, so a long pause between steps
        // leads to one sorting and not to a run of them.
        m_lastResort = now;
        BuildCandidates();
        while (SwapFarForNear()) {
        }
    }
}

void AircraftDrone::StopAll()
{
    // Goes through all the channels, not just those in use, so nothing started under an earlier,
    // larger count plays on. With the running flag cleared, the next Update starts the channels
    // again; to keep the drones quiet, Update must not be called.
    for (int c = 0; c < kChannels; ++c)
        StopChannel(c);
    m_running = 0;
}

void AircraftDrone::PauseAll()
{
    // State, source and fade stay as they are, so that ResumeAll can tell which loops to restart.
    // Update should rest in the meantime, since it could fill a free channel and make it sound.
    for (int c = 0; c < m_channelsInUse && c < kChannels; ++c) {
        Channel& channel = m_channels[static_cast<std::size_t>(c)];
        if (channel.buffer)
            channel.buffer.Stop();
    }
}

void AircraftDrone::ResumeAll()
{
    for (int c = 0; c < m_channelsInUse && c < kChannels; ++c) {
        Channel& channel = m_channels[static_cast<std::size_t>(c)];
        // A free channel keeps its last buffer, stopped: it stays quiet.
        if (channel.buffer && channel.state != Free)
            channel.buffer.Play(true);
    }
}

void AircraftDrone::Release()
{
    // Stops the loops before their buffers go and marks every channel free, so that no channel
    // claims a source without a sound behind it.
    StopAll();
    for (Channel& channel : m_channels)
        channel.buffer.Release();
    for (SoundBuffer& master : m_masters)
        master.Release();
    // Without its masters it is no longer loaded: a later Initialize loads
    // them again.
    m_initialized = 0;
    m_loaded = 0;
    m_enabled = 0;
}
