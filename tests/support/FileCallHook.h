#pragma once
// Stands in front of the openat and flock calls of the test binary: while a
// hook lives, each call is handed to it, with the file the call names, before
// the call is made, and the hook may make the call fail with an error number
// of its own (0: the call goes ahead). The file is an absolute path: for
// openat the folder it opens in joined with the name ("." being that folder
// itself), for flock the descriptor's file.
//
// The test binary's own openat, openat64 and flock (FileCallHook.cpp, linked
// into the platform and app tests) forward every call the hook lets through,
// every call while no hook lives, and every call the hook itself makes, to
// the C library's as it came.
#include <functional>
#include <string>

class FileCallHook {
public:
    enum class Call { Open, Lock };
    using Hook = std::function<int(Call call, const std::string& file)>;

    explicit FileCallHook(Hook hook);
    ~FileCallHook();
    FileCallHook(const FileCallHook&) = delete;
    FileCallHook& operator=(const FileCallHook&) = delete;

private:
    friend int FileCallAnswer(Call call, int fd, const char* path);

    Hook m_hook;
};
