#include <fcntl.h>
#include <unistd.h>

#include <exception>
#include <iostream>
#include <new>

#include "cli/commands.h"

namespace {

// A standard stream the program was started without (`<&-`, `>&-`) is held open on /dev/null, so
// no file the command opens takes its number, and the stream itself is marked failed: reading
// it is a read error and writing it a write error, never silently nothing.
bool HoldIfClosed(int fd) {
    if (fcntl(fd, F_GETFD) != -1) return false;
    const int held = open("/dev/null", fd == 0 ? O_RDONLY : O_WRONLY);
    if (held >= 0 && held != fd) {
        dup2(held, fd);
        close(held);
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    std::ios::sync_with_stdio(false);
    // Reading a line would otherwise flush the output first, a write for every line.
    std::cin.tie(nullptr);
    if (HoldIfClosed(0)) std::cin.setstate(std::ios::badbit);
    if (HoldIfClosed(1)) std::cout.setstate(std::ios::badbit);
    if (HoldIfClosed(2)) std::cerr.setstate(std::ios::badbit);
    try {
        const std::vector<std::string> args(argv + 1, argv + argc);
        return quorvane::cli::RunMain(args, std::cin, std::cout, std::cerr);
    } catch (const std::bad_alloc&) {
        std::cerr << "quorvane-cli: 内存不足\n";
    } catch (const std::exception& failure) {
        std::cerr << "quorvane-cli: " << failure.what() << '\n';
    }
    return 1;
}
