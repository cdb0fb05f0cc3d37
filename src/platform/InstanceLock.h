#pragma once
// Keeps a second copy of the game from running in the same game folder: an
// exclusive lock on the game folder (the working folder) itself, held while
// the object lives. No file is made or opened by name in the folder, so
// nothing a player leaves there (a link, a folder, a socket, a file of
// another user) can turn the lock aside.
class InstanceLock {
public:
    InstanceLock() = default;
    ~InstanceLock();
    InstanceLock(const InstanceLock&) = delete;
    InstanceLock& operator=(const InstanceLock&) = delete;

    // False when another process (or another lock object) holds the lock. A
    // game folder that cannot be opened at all is not a reason to stop: true.
    bool Acquire();
    void Release();

private:
    int m_fd = -1;
};
