#pragma once
// The file an open descriptor of this process stands for: its absolute path,
// as /proc/self/fd names it.
#include <climits>
#include <cstdio>
#include <string>
#include <unistd.h>

inline std::string PathOfDescriptor(int fd)
{
    char link[32];
    std::snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
    char target[PATH_MAX];
    const ssize_t n = ::readlink(link, target, sizeof target);
    return n < 0 ? std::string("(fd " + std::to_string(fd) + ")") : std::string(target, static_cast<std::size_t>(n));
}
