#pragma once
// Watches the fsync calls of the test binary: while a recorder lives, each
// call's file (its absolute path, as /proc/self/fd names it) is recorded and
// handed to the recorder's hook before the sync is made. The hook sees the
// files as they stand at that moment, and may make the call fail with an
// error number of its own (0: the sync goes ahead).
//
// The test binary's own fsync (FsyncRecorder.cpp, linked into the test
// binaries that write the game's files) stands in front of the C library's
// and forwards every call to it.
#include <functional>
#include <string>
#include <vector>

class FsyncRecorder {
public:
    using Hook = std::function<int(const std::string& file)>;

    explicit FsyncRecorder(Hook hook = {});
    ~FsyncRecorder();
    FsyncRecorder(const FsyncRecorder&) = delete;
    FsyncRecorder& operator=(const FsyncRecorder&) = delete;

    // The files synced so far, in the order of the calls.
    std::vector<std::string> Files() const;

private:
    friend int RecordFsync(int fd);

    Hook m_hook;
    std::vector<std::string> m_files;
};
