#pragma once
// Keeps a second copy of the game from running in the same game folder: an
// exclusive lock on a small file in the working folder, held while the
// object lives.
class InstanceLock {
public:
    static constexpr const char* kFileName = ".zephyrix.lock";

    InstanceLock() = default;
    ~InstanceLock();
    InstanceLock(const InstanceLock&) = delete;
    InstanceLock& operator=(const InstanceLock&) = delete;

    // False when another process (or another lock object) holds the lock. A
    // folder where the lock file cannot be made is not a reason to stop: true.
    bool Acquire();
    void Release();

private:
    int m_fd = -1;
};
