#pragma once
// A FIFO in a file's place, for the readers and writers that must not wait
// on one. ReturnsWithoutAPeer runs a call on its own thread and tells whether
// it came back on its own. A call that waits instead is woken after a while
// from the FIFO's other side: a writer that opens it and goes ends a waiting
// open or read, and a reader held open (and drained) until the call returns
// ends a waiting open for writing and takes what is written. So a broken call
// fails the test rather than hang it.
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

inline bool ReturnsWithoutAPeer(const std::filesystem::path& fifo, const std::function<void()>& call)
{
    std::promise<void> done;
    std::future<void> finished = done.get_future();
    std::thread caller([&] {
        call();
        done.set_value();
    });
    const bool returned = finished.wait_for(std::chrono::seconds(10)) == std::future_status::ready;
    int reader = -1;
    while (finished.wait_for(std::chrono::milliseconds(50)) != std::future_status::ready) {
        if (reader < 0)
            reader = ::open(fifo.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
        char drained[4096];
        while (reader >= 0 && ::read(reader, drained, sizeof drained) > 0) {
        }
        const int writer = ::open(fifo.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
        if (writer >= 0)
            ::close(writer);
    }
    caller.join();
    if (reader >= 0)
        ::close(reader);
    return returned;
}
