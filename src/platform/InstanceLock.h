#pragma once
// Keeps a second copy of the game from running in the same game folder: an
// exclusive lock held while the object lives, taken on the game folder (the
// working folder) itself wherever it can be. That lock makes or opens nothing
// by name in the folder, so nothing a player leaves there (a link, a folder,
// a socket, a file of another user) can turn it aside.
//
// Where the folder cannot be opened or locked (a folder the player may write
// but not read; NFS, whose flock needs a descriptor open for writing), the
// lock is taken on the file kFileName in the folder instead: created when
// missing, never through a link, and only when it is a regular file. Where
// that fails too, the game goes on unlocked, and WhyUnlocked says why.
class InstanceLock {
public:
    static constexpr const char* kFileName = ".zephyrix.lock";

    InstanceLock() = default;
    ~InstanceLock();
    InstanceLock(const InstanceLock&) = delete;
    InstanceLock& operator=(const InstanceLock&) = delete;

    // False only when another process (or another lock object) holds the
    // lock. A lock that cannot be taken at all is not a reason to stop: true.
    bool Acquire();
    void Release();

    // When the last Acquire went on without a lock: one log line naming what
    // failed and why. Empty when it took the lock or was refused.
    const char* WhyUnlocked() const { return m_whyUnlocked; }

private:
    // The lock on the file, taken when the folder's own lock could not be
    // (folderStep failed with folderError); answers as Acquire does.
    bool AcquireFile(const char* folderStep, int folderError);

    int m_fd = -1;
    char m_whyUnlocked[320] = {};
};
