#include "tests/support/fifo.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <stdexcept>

namespace quorvane::testing {

DrainedFifo::DrainedFifo(std::string path) : path_(std::move(path)) {
    if (mkfifo(path_.c_str(), 0600) != 0) throw std::runtime_error("mkfifo failed");
    fd_ = open(path_.c_str(), O_RDONLY | O_NONBLOCK);
    if (fd_ < 0) throw std::runtime_error("cannot open the pipe");
    reader_ = std::thread([this] {
        char buffer[65536];
        for (;;) {
            const ssize_t got = read(fd_, buffer, sizeof buffer);
            if (got > 0) {
                received_.append(buffer, static_cast<std::size_t>(got));
                continue;
            }
            if (got < 0 && errno != EAGAIN && errno != EINTR) break;
            // Nothing now: no writer yet, or one that has written all. Only the end counts.
            if (done_.load()) break;
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
    });
}

DrainedFifo::~DrainedFifo() {
    if (reader_.joinable()) Finish();
    if (fd_ >= 0) close(fd_);
}

std::string DrainedFifo::Finish() {
    done_.store(true);
    reader_.join();
    return received_;
}

bool DrainedFifo::StillAPipe() const {
    struct stat status {};
    return lstat(path_.c_str(), &status) == 0 && S_ISFIFO(status.st_mode);
}

}  // namespace quorvane::testing
