#pragma once

#include <atomic>
#include <string>
#include <thread>

namespace quorvane::testing {

// A named pipe with a reader draining it from the start, standing in for a device a save must
// write in place: the writer's open never waits, and a save that renames a file over the path
// leaves the reader with nothing.
class DrainedFifo {
  public:
    explicit DrainedFifo(std::string path);
    ~DrainedFifo();
    DrainedFifo(const DrainedFifo&) = delete;
    DrainedFifo& operator=(const DrainedFifo&) = delete;

    // Once the writer is done: everything it wrote.
    std::string Finish();
    // Whether the path is still the pipe (not a file renamed over it).
    bool StillAPipe() const;

  private:
    std::string path_;
    int fd_ = -1;
    std::atomic<bool> done_{false};
    std::string received_;
    std::thread reader_;
};

}  // namespace quorvane::testing
