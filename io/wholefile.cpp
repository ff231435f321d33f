#include "io/wholefile.h"

#include <fcntl.h>
#include <sys/stat.h>
#ifdef _WIN32
#include <io.h>
#else
#include <unistd.h>
#endif

#include <cerrno>

namespace quorvane::io {

namespace {

// The few descriptor calls the reader makes, in each system's spelling.
#ifdef _WIN32
using FileStatus = struct _stat64;
int OpenForReading(const std::filesystem::path& path) {
    return ::_wopen(path.c_str(), _O_RDONLY | _O_BINARY | _O_NOINHERIT);
}
int StatusOf(int fd, FileStatus& status) {
    return ::_fstat64(fd, &status);
}
long long ReadSome(int fd, char* buffer, unsigned size) {
    return ::_read(fd, buffer, size);
}
void CloseFile(int fd) {
    ::_close(fd);
}
bool IsFolderMode(unsigned mode) {
    return (mode & _S_IFMT) == _S_IFDIR;
}
bool IsRegularMode(unsigned mode) {
    return (mode & _S_IFMT) == _S_IFREG;
}
#else
using FileStatus = struct stat;
int OpenForReading(const std::filesystem::path& path) {
    return ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY);
}
int StatusOf(int fd, FileStatus& status) {
    return ::fstat(fd, &status);
}
long long ReadSome(int fd, char* buffer, unsigned size) {
    return ::read(fd, buffer, size);
}
void CloseFile(int fd) {
    ::close(fd);
}
bool IsFolderMode(unsigned mode) {
    return S_ISDIR(mode);
}
bool IsRegularMode(unsigned mode) {
    return S_ISREG(mode);
}
#endif

class Descriptor {
  public:
    explicit Descriptor(int fd) : fd_(fd) {}
    ~Descriptor() {
        if (fd_ >= 0) CloseFile(fd_);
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
    constexpr std::uint64_t kMiB = std::uint64_t{1024} * 1024;
    if (bytes >= kMiB && bytes % kMiB == 0) return std::to_string(bytes / kMiB) + " MiB";
    return std::to_string(bytes) + " 字节";
}

}  // namespace

FileRead ReadWholeFile(const std::filesystem::path& path, std::uint64_t limit) {
    const Descriptor file(OpenForReading(path));
    if (file.get() < 0) {
        // Windows opens no folder at all; here one opens and is told by its status below.
        std::error_code error;
        const bool folder = errno == EISDIR || std::filesystem::is_directory(path, error);
        return Failed(folder ? ReadFailure::Folder : ReadFailure::CannotOpen);
    }
    FileStatus status{};
    if (StatusOf(file.get(), status) != 0) return Failed(ReadFailure::ReadError);
    const unsigned mode = static_cast<unsigned>(status.st_mode);
    if (IsFolderMode(mode)) return Failed(ReadFailure::Folder);
    if (IsRegularMode(mode) && static_cast<std::uint64_t>(status.st_size) > limit)
        return Failed(ReadFailure::TooLarge);

    std::string bytes;
    if (IsRegularMode(mode)) bytes.reserve(static_cast<std::size_t>(status.st_size));
    char buffer[65536];
    for (;;) {
        const long long got = ReadSome(file.get(), buffer, sizeof buffer);
        if (got < 0) {
            if (errno == EINTR) continue;
            return Failed(errno == EISDIR ? ReadFailure::Folder : ReadFailure::ReadError);
        }
        if (got == 0) break;
        if (bytes.size() + static_cast<std::size_t>(got) > limit)
            return Failed(ReadFailure::TooLarge);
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
    std::error_code error;
    const std::filesystem::file_status status = std::filesystem::status(path, error);
    return !error && std::filesystem::exists(status) && !std::filesystem::is_regular_file(status);
}

}  // namespace quorvane::io
