#pragma once
// What the music player needs of the thing that actually plays a song: open
// a file, make a song of it, set its volume (256 is full), start it looping,
// stop it, serve it once a frame and dispose of it. The game's back end is
// Mp3Stream; tests put a fake in its place.
#include <string>

class MusicBackEnd {
public:
    virtual ~MusicBackEnd() = default;

    // 0 on success, else an error number.
    virtual int OpenMovieFile(const std::string& path) = 0;
    // Makes the song from the open file; false when it cannot be played.
    virtual bool NewMovieFromFile() = 0;
    // The song stays usable after the file is closed.
    virtual void CloseMovieFile() = 0;
    virtual int GetMovieVolume() = 0;
    virtual void SetMovieVolume(int volume) = 0;
    // Sets the song looping, prepares it and starts it from the beginning.
    virtual void StartMovie() = 0;
    virtual void StopMovie() = 0;
    // Per-frame service; playback goes on only while this is called.
    virtual void MoviesTask() = 0;
    virtual void DisposeMovie() = 0;
};
