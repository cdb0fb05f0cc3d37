/*
 * Picks, plays, loops and fades background songs through a music back-end. InitializeWith lists
 * the song files of each category once; StartPlayingSong then opens a random one from that list,
 * and Update, called regularly, feeds the decoder or moves a fade along. m_state and m_song are
 * shared by all of this: a song of -1 means nothing is loaded, and whoever disposes of a song must
 * set it. Playback volume is the back-end's full volume scaled by a setting from 0 to 10.
 */
#include "media/Music.h"

#include "media/MusicCategories.h"
#include "platform/DataPath.h"
#include "platform/TickCount.h"
#include "platform/Trace.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <system_error>
#include <utility>
#include <vector>

namespace fs = std::filesystem;

namespace {
// Lower-cases byte by byte; the cast to unsigned char matters because tolower is undefined for
// negative char values.
std::string Folded(const std::string& s)
{
    std::string out = s;
    for (char& c : out)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}
} // namespace

// Five bands of six levels, the last open-ended: level 5 gives 4, level 6 gives 5, level 23 gives
// 7, and 24 or more gives 8. Negative levels also fall to 4.
std::int16_t Music::GamePlayCategory(int level)
{
    if (level >= 24)
        return 8;
    if (level >= 18)
        return 7;
    if (level >= 12)
        return 6;
    if (level >= 6)
        return 5;
    return 4;
}

std::int16_t Music::GetSongCount(int category) const
{
    if (category < 0 || category >= CategoryCount)
        return 0;
    return m_songCounts[static_cast<std::size_t>(category)];
}

const Music::SongRecord* Music::GetSongRecord(int category, int song) const
{
    // The bound is the count found on disk, not the array size, so slots past the last listed song
    // are never handed out.
    if (category < 0 || category >= CategoryCount || song < 0 || song >= GetSongCount(category))
        return nullptr;
    return &m_songs[static_cast<std::size_t>(category)][static_cast<std::size_t>(song)];
}

bool Music::InitializeWith(void* general, int (*level)(void*), void* timer, double (*now)(void*))
{
    ZX_TRACE("Initialize");
    // Cleared first, so a call that fails below leaves the music switched off: playing, fading and
    // updating all test this flag.
    m_initialized = 0;
    ZX_LOG("Initializing music system.");
    if (!general || !level) {
        ZX_LOG("newGeneral was NULL so music initialization failed!");
        return false;
    }
    if (!timer || !now) {
        ZX_LOG("newVideoTimer was NULL so music initialization failed!");
        return false;
    }
    m_general = general;
    m_levelOf = level;
    m_timer = timer;
    m_now = now;
    PreFlightSongs();
    m_random.SetSeed(static_cast<std::int32_t>(TickCount() + 5u));
    m_movieMaxVolume = 255;
    m_volumeSetting = 10;
    m_baseVolume = m_currentVolume = 255.0 * 10 / 10;
    m_initialized = 1;
    ZX_LOG("Finished initializing music system.");
    return true;
}

void Music::PreFlightSongs()
{
    ZX_TRACE("PreFlightSongs");
    ZX_LOG("Getting a full inventory of songs to use.");
    for (int c = 0; c < CategoryCount; ++c) {
        const std::string directory = std::string("Music/") + MusicCategoryNames[static_cast<std::size_t>(c)];
        ZX_LOGF("Loading Songs For Directory: %s", directory.c_str());

        std::error_code ec;
        const fs::path folder = DataPath::Resolve(directory);
        fs::directory_iterator it(folder, ec);
        // A folder that cannot be opened is skipped with its slots and count untouched; the other
        // categories are still read.
        if (ec) {
            ZX_LOGF("Could not read songs from directory: %s: %s", folder.c_str(), ec.message().c_str());
            ZX_LOGF("Error returned was: %d", -1);
            continue;
        }
        // Regular files named *.mp3 in any letter case, by case-folded name.
        std::vector<std::pair<std::string, std::string>> names; // folded, as found
        // A read error part way ends the listing, and the names gathered so far are still used.
        for (; it != fs::directory_iterator(); it.increment(ec)) {
            if (ec)
                break;
            std::error_code fileError;
            if (!it->is_regular_file(fileError))
                continue;
            std::string name = it->path().filename().string();
            if (Folded(it->path().extension().string()) != ".mp3")
                continue;
            names.emplace_back(Folded(name), name);
        }
        if (names.empty()) {
            // A search for "*.mp3" that matches nothing cannot be started
            // either: the category keeps the count it had.
            ZX_LOGF("Could not read songs from directory: %s", directory.c_str());
            ZX_LOGF("Error returned was: %d", -1);
            continue;
        }
        // Directory order is unspecified, so sorting gives each song a stable index. It comes
        // before the cut to MaxSongs, so the first names in folded order are the ones kept.
        std::sort(names.begin(), names.end());
        if (names.size() > static_cast<std::size_t>(MaxSongs))
            names.resize(MaxSongs);

        auto& slots = m_songs[static_cast<std::size_t>(c)];
        int count = 0;
        for (std::size_t k = 0; k < names.size(); ++k) {
            slots[k] = SongRecord();
            ++count;
            ZX_LOGF("Current Number Of Songs: %d", count);
        }
        m_songCounts[static_cast<std::size_t>(c)] = static_cast<std::int16_t>(count);
        for (int k = 0; k < count; ++k) {
            SongRecord& slot = slots[static_cast<std::size_t>(k)];
            const std::string name = directory + "/" + names[static_cast<std::size_t>(k)].second;
            std::error_code pathError;
            // An absolute path keeps the song reachable if the working directory changes later; if
            // it cannot be formed, the resolved folder path serves instead.
            fs::path full = fs::absolute(folder / names[static_cast<std::size_t>(k)].second, pathError);
            slot.valid = 1;
            slot.fullPath = pathError ? (folder / names[static_cast<std::size_t>(k)].second).string() : full.string();
            ZX_LOGF("Temp Value: %s", name.c_str());
            ZX_LOGF("Pascal String Is: %s", slot.fullPath.c_str());
            ZX_LOGF("Found song \"%s\".", slot.fullPath.c_str());
        }
    }
    ZX_LOG("Preflighting songs completed.");
}

// Leaves m_song alone; each caller sets it to -1 afterwards.
void Music::DisposeSong()
{
    m_backEnd->DisposeMovie();
}

void Music::StartPlayingSong(std::int16_t category)
{
    ZX_TRACE("Music::StartPlayingSong");
    if (!m_initialized)
        return;
    // An invalid category returns before anything is stopped, so the current song plays on.
    if (!((category >= 0 && category < CategoryCount) || category == LevelCategory))
        return;

    if (m_song != -1 && (m_state == Playing || m_state == FadingOut)) {
        m_backEnd->SetMovieVolume(0);
        m_backEnd->StopMovie();
        DisposeSong();
        m_song = -1;
    }

    // LevelCategory is only a request: it is turned into one of 4 to 8 here, before it can index
    // the song arrays.
    if (category == LevelCategory) {
        int level = m_levelOf ? m_levelOf(m_general) : 0;
        category = GamePlayCategory(level);
    }
    m_category = category;

    const std::int16_t n = m_songCounts[static_cast<std::size_t>(category)];
    m_song = m_random.RandomBelowOwn(n);
    ZX_LOGF("Current Song is: %i", m_song);

    bool found = false;
    int tried = 0;
    // Starts at the random song and walks on with wrap-around, trying each once. With n = 3 and a
    // start at 2 the order is 2, 0, 1; then tried equals n and the search gives up. Testing n
    // first keeps an empty category from reading a slot.
    while (true) {
        if (n == 0 || tried == n) {
            m_category = NoCategory;
            m_song = -1;
            ZX_LOG("No Valid Songs Of This Type");
            break;
        }
        const SongRecord& slot = m_songs[static_cast<std::size_t>(category)][static_cast<std::size_t>(m_song)];
        int error = m_backEnd->OpenMovieFile(slot.fullPath);
        if (error == 0) {
            ZX_LOG("OpenMovieFile Successful");
            bool made = m_backEnd->NewMovieFromFile();
            m_backEnd->CloseMovieFile();
            if (made) {
                ZX_LOG("NewMovieFromFile Successful");
                found = true;
                break;
            }
        } else {
            ZX_LOGF("Error, OpenMovieFile: %d", error);
        }
        ++m_song;
        if (m_song >= n) {
            ZX_LOG("Current Song Too Big!!");
            m_song = 0;
        }
        ++tried;
    }

    if (found) {
        m_state = Playing;
        ZX_LOG("Starting New Song");
        StartSong();
    } else {
        ZX_LOG("Invalid New Song");
        m_state = Idle;
    }
}

void Music::StartSong()
{
    if (!m_initialized || m_song == -1)
        return;
    // Full volume is asked of the back-end for each song, since the scale is its own: 256 at
    // setting 5 gives 128, and at setting 3 gives 76.8, passed on as 76.
    m_movieMaxVolume = static_cast<std::int16_t>(m_backEnd->GetMovieVolume());
    m_baseVolume = static_cast<double>(m_movieMaxVolume) * m_volumeSetting / 10.0;
    m_currentVolume = m_baseVolume;
    m_backEnd->SetMovieVolume(static_cast<int>(m_baseVolume));
    m_backEnd->StartMovie();
}

void Music::Update()
{
    // At setting 0 neither decoding nor a fade advances.
    if (!m_initialized || m_state == Idle || m_volumeSetting == 0)
        return;
    if (m_state == Playing) {
        if (m_song == -1)
            m_state = Stopped;
        else
            m_backEnd->MoviesTask();
    } else if (m_state == FadingOut) {
        // The fade is linear over one unit of the timer: with a base volume of 256, t = 0.25 gives
        // 192. The base is read on every call, so a setting changed during the fade rescales it.
        const double t = Now() - m_fadeStart;
        if (t < 1.0) {
            auto volume = static_cast<std::int16_t>((1.0 - t / 1.0) * m_baseVolume);
            if (volume < 0)
                volume = 0;
            m_currentVolume = volume;
            m_backEnd->SetMovieVolume(volume);
            // The stream keeps decoding while it fades.
            m_backEnd->MoviesTask();
        } else {
            m_state = Stopped;
            m_backEnd->StopMovie();
            DisposeSong();
            m_song = -1;
        }
    }
}

void Music::FadeOut()
{
    // Only a playing song can begin to fade, so a repeated call does not restart the fade's clock.
    if (m_initialized && m_state == Playing && m_song != -1) {
        m_state = FadingOut;
        m_fadeStart = Now();
    }
}

void Music::SetVolumeSetting(std::int16_t level)
{
    level = std::clamp<std::int16_t>(level, 0, 10);
    // The new level must be stored before the song starts, because StartSong works out its volume
    // from m_volumeSetting; with the old 0 it would start silent.
    if (m_volumeSetting == 0 && level > 0) {
        m_volumeSetting = level;
        StartPlayingSong(0); // music comes back with the interface songs
    }
    m_volumeSetting = level;
    m_baseVolume = static_cast<double>(m_movieMaxVolume) * m_volumeSetting / 10.0;
    m_currentVolume = m_baseVolume;
    if (m_song != -1)
        m_backEnd->SetMovieVolume(static_cast<int>(m_baseVolume));
}

void Music::ShutDown()
{
    ZX_TRACE("ShutDown");
    // A second call finds no song loaded and only says so.
    if (m_song != -1) {
        ZX_LOG("Stopping the current movie.");
        m_backEnd->StopMovie();
        ZX_LOG("Disposing the current movie.");
        DisposeSong();
        m_song = -1;
    }
    // An Idle state is kept as it is.
    if (m_state == Playing || m_state == FadingOut)
        m_state = Stopped;
    ZX_LOG("Exited the movies successfully.");
}
