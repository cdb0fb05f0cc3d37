#pragma once
// The soundtrack: MP3 songs the player may put into nine category folders
// under "Music". At start-up the folders are listed; on request a random
// song of a category is opened and looped at the music volume, faded out
// over one second, and served once per frame by Update.
#include "media/Mp3Stream.h"
#include "media/MusicBackEnd.h"
#include "platform/Random.h"

#include <array>
#include <cstdint>
#include <string>

class Music {
public:
    static constexpr int CategoryCount = 9;
    static constexpr int MaxSongs = 100;
    static constexpr std::int16_t NoCategory = 10;
    static constexpr std::int16_t LevelCategory = 11;

    enum MusicState : std::int32_t { Idle = 0, Playing = 1, FadingOut = 3, Stopped = 6 };

    struct SongRecord {
        unsigned char valid = 0;
        std::string fullPath;
    };

    Music() = default;
    Music(const Music&) = delete;
    Music& operator=(const Music&) = delete;

    // The game state needs GetLevel() (0..29), the timer GetCurrentTime()
    // (seconds); in the game they are General and VideoTimer.
    template <class GameState, class Timer>
    bool Initialize(GameState* newGeneral, Timer* newVideoTimer)
    {
        return InitializeWith(newGeneral, newGeneral ? &LevelOf<GameState> : nullptr, newVideoTimer,
                              newVideoTimer ? &TimeOf<Timer> : nullptr);
    }

    void StartPlayingSong(std::int16_t category);
    void Update();
    void FadeOut();
    void SetVolumeSetting(std::int16_t level);
    std::int16_t GetVolumeLevel() const { return m_volumeSetting; }
    // The current song's player, null when no song is loaded.
    MusicBackEnd* GetMovieController() const { return m_song != -1 ? m_backEnd : nullptr; }
    void ShutDown();

    // Replaces the MP3 back end (tests); null restores it. Set it before
    // Initialize, or while no song is loaded.
    void SetBackEnd(MusicBackEnd* backEnd) { m_backEnd = backEnd ? backEnd : &m_mp3; }
    Mp3Stream& GetMp3Stream() { return m_mp3; }

    // The game-play category (4..8) of a level.
    static std::int16_t GamePlayCategory(int level);

    bool IsInitialized() const { return m_initialized != 0; }
    std::int32_t GetState() const { return m_state; }
    std::int16_t GetCategory() const { return m_category; }
    std::int16_t GetSong() const { return m_song; }
    std::int16_t GetSongCount(int category) const;
    const SongRecord* GetSongRecord(int category, int song) const;
    double GetBaseVolume() const { return m_baseVolume; }
    double GetCurrentVolume() const { return m_currentVolume; }
    void SetSeed(std::int32_t seed) { m_random.SetSeed(seed); }

private:
    template <class GameState>
    static int LevelOf(void* p) { return static_cast<int>(static_cast<GameState*>(p)->GetLevel()); }
    template <class Timer>
    static double TimeOf(void* p) { return static_cast<double>(static_cast<Timer*>(p)->GetCurrentTime()); }

    bool InitializeWith(void* general, int (*level)(void*), void* timer, double (*now)(void*));
    void PreFlightSongs();
    void StartSong();
    void DisposeSong();
    double Now() const { return m_now ? m_now(m_timer) : 0.0; }

    unsigned char m_initialized = 0;
    std::int32_t m_state = Idle;
    void* m_general = nullptr;
    int (*m_levelOf)(void*) = nullptr;
    void* m_timer = nullptr;
    double (*m_now)(void*) = nullptr;
    Mp3Stream m_mp3;
    MusicBackEnd* m_backEnd = &m_mp3;
    double m_currentVolume = 0.0;
    double m_baseVolume = 0.0;
    std::int16_t m_volumeSetting = 10;
    std::int16_t m_movieMaxVolume = 255;
    double m_fadeStart = 0.0;
    std::int16_t m_category = NoCategory;
    std::int16_t m_song = -1;
    std::array<std::array<SongRecord, MaxSongs>, CategoryCount> m_songs;
    std::array<std::int16_t, CategoryCount> m_songCounts{};
    Random m_random;
};
