#pragma once
// The state letter of a process as /proc/PID/stat gives it ('R', 'S', 'T'
// for stopped, ...), '?' when it cannot be read. It makes only calls that
// are safe in a child forked from a process with threads.
#include <cstring>
#include <fcntl.h>
#include <sys/types.h>
#include <unistd.h>

inline char ProcessState(pid_t pid)
{
    // "/proc/" and the number, written by hand: no formatting in a forked child.
    char path[32] = "/proc/";
    char digits[16];
    int n = 0;
    for (unsigned long v = static_cast<unsigned long>(pid); n == 0 || v != 0; v /= 10)
        digits[n++] = static_cast<char>('0' + v % 10);
    std::size_t at = std::strlen(path);
    while (n > 0)
        path[at++] = digits[--n];
    std::memcpy(path + at, "/stat", sizeof "/stat");
    const int fd = ::open(path, O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return '?';
    char buf[512];
    const ssize_t got = ::read(fd, buf, sizeof buf - 1);
    ::close(fd);
    if (got <= 0)
        return '?';
    buf[got] = '\0';
    // The name in parentheses may hold blanks and parentheses of its own.
    const char* close = std::strrchr(buf, ')');
    return close && close[1] == ' ' && close[2] != '\0' ? close[2] : '?';
}

// Waits up to the milliseconds given for the process to stand stopped.
inline bool WaitUntilStopped(pid_t pid, int ms)
{
    for (int i = 0; i < ms; ++i) {
        if (ProcessState(pid) == 'T')
            return true;
        ::usleep(1000);
    }
    return false;
}
