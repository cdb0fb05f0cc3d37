#pragma once
// A FIFO in a file's place, for the readers that must refuse one without
// waiting for a writer. ReturnsWithoutAWriter runs a read on its own thread
// and tells whether it came back on its own; a read that waits instead is
// woken after a while by a writer that opens the FIFO and goes (its open
// and read then end), so a broken reader fails the test rather than hang it.
#include <chrono>
#include <filesystem>
#include <functional>
#include <future>
#include <thread>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

inline bool MakeFifo(const std::filesystem::path& path)
{
    if (path.has_parent_path())
        std::filesystem::create_directories(path.parent_path());
    return ::mkfifo(path.c_str(), 0644) == 0;
}

inline bool ReturnsWithoutAWriter(const std::filesystem::path& fifo, const std::function<void()>& read)
{
    std::promise<void> done;
    std::future<void> finished = done.get_future();
    std::thread reader([&] {
        read();
        done.set_value();
    });
    const bool returned = finished.wait_for(std::chrono::seconds(10)) == std::future_status::ready;
    while (finished.wait_for(std::chrono::milliseconds(50)) != std::future_status::ready) {
        const int fd = ::open(fifo.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
        if (fd >= 0)
            ::close(fd);
    }
    reader.join();
    return returned;
}
