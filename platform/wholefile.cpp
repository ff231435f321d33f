#include "platform/wholefile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace quorvane::platform {

namespace {

class Descriptor {
  public:
    explicit Descriptor(int fd) : fd_(fd) {}
    ~Descriptor() {
        if (fd_ >= 0) ::close(fd_);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int get() const { return fd_; }

  private:
    int fd_;
};

FileRead Failed(ReadFailure failure) {
    return {std::nullopt, failure};
}

std::string SizeText(std::uint64_t bytes) {
    constexpr std::uint64_t kMiB = 1024 * 1024;
    if (bytes >= kMiB && bytes % kMiB == 0) return std::to_string(bytes / kMiB) + " MiB";
    return std::to_string(bytes) + " 字节";
}

}  // namespace

FileRead ReadWholeFile(const std::filesystem::path& path, std::uint64_t limit) {
    const Descriptor file(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY));
    if (file.get() < 0) return Failed(errno == EISDIR ? ReadFailure::Folder : ReadFailure::CannotOpen);
    struct stat status {};
    if (::fstat(file.get(), &status) != 0) return Failed(ReadFailure::ReadError);
    if (S_ISDIR(status.st_mode)) return Failed(ReadFailure::Folder);
    if (S_ISREG(status.st_mode) && static_cast<std::uint64_t>(status.st_size) > limit)
        return Failed(ReadFailure::TooLarge);

    std::string bytes;
    if (S_ISREG(status.st_mode)) bytes.reserve(static_cast<std::size_t>(status.st_size));
    char buffer[65536];
    for (;;) {
        const ssize_t got = ::read(file.get(), buffer, sizeof buffer);
        if (got < 0) {
            if (errno == EINTR) continue;
            return Failed(errno == EISDIR ? ReadFailure::Folder : ReadFailure::ReadError);
        }
        if (got == 0) break;
        if (bytes.size() + static_cast<std::size_t>(got) > limit) return Failed(ReadFailure::TooLarge);
        bytes.append(buffer, static_cast<std::size_t>(got));
    }
    return {std::move(bytes), ReadFailure::CannotOpen};
}

std::string DescribeFailure(ReadFailure failure, std::uint64_t limit) {
    switch (failure) {
        case ReadFailure::CannotOpen:
            return "（文件不存在或无法打开）";
        case ReadFailure::Folder:
            return "（是一个文件夹）";
        case ReadFailure::TooLarge:
            return "（超过 " + SizeText(limit) + "）";
        case ReadFailure::ReadError:
            break;
    }
    return "（读取出错）";
}

bool IsWrittenInPlace(const std::filesystem::path& path) {
    struct stat status {};
    return ::stat(path.c_str(), &status) == 0 && !S_ISREG(status.st_mode);
}

}  // namespace quorvane::platform
