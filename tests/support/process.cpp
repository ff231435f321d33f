#include "tests/support/process.h"

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace quorvane::testing {

namespace {

std::string ReadAll(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    std::stringstream content;
    content << file.rdbuf();
    return content.str();
}

std::string MakeTempDir() {
    std::string pattern = "/tmp/quorvane-test-XXXXXX";
    if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
    return pattern;
}

}  // namespace

ProcessResult RunProcess(const std::string& program, const std::vector<std::string>& args,
                         const std::string& input, const std::vector<std::string>& unset) {
    ProcessStreams streams;
    streams.input = input;
    streams.unset = unset;
    return RunProcess(program, args, streams);
}

ProcessResult RunProcess(const std::string& program, const std::vector<std::string>& args,
                         const ProcessStreams& streams) {
    const std::string dir = MakeTempDir();
    const std::string inPath = dir + "/in", outPath = dir + "/out", errPath = dir + "/err";
    std::ofstream(inPath, std::ios::binary) << streams.input;

    ProcessResult result;
    const pid_t child = fork();
    if (child == 0) {
        auto redirect = [](int fd, const std::string& path, int flags) {
            const int opened = open(path.c_str(), flags, 0600);
            if (opened < 0) _exit(126);
            dup2(opened, fd);
            close(opened);
        };
        redirect(0, streams.inputPath.value_or(inPath), O_RDONLY);
        redirect(1, streams.outputPath.value_or(outPath), O_WRONLY | O_CREAT | O_TRUNC);
        redirect(2, errPath, O_WRONLY | O_CREAT | O_TRUNC);
        if (streams.closeInput) close(0);
        if (streams.closeOutput) close(1);
        for (const std::string& name : streams.unset)
            unsetenv(name.c_str());
        for (const auto& [name, value] : streams.set)
            setenv(name.c_str(), value.c_str(), 1);
        if (streams.fileSizeLimit) {
            std::signal(SIGXFSZ, SIG_IGN);
            const rlim_t size = static_cast<rlim_t>(*streams.fileSizeLimit);
            const struct rlimit limit { size, size };
            if (setrlimit(RLIMIT_FSIZE, &limit) != 0) _exit(125);
        }
        if (streams.user && geteuid() == 0) {
            if (setgid(*streams.user) != 0 || setuid(*streams.user) != 0) _exit(125);
        }
        std::vector<char*> argv;
        argv.push_back(const_cast<char*>(program.c_str()));
        for (const std::string& arg : args)
            argv.push_back(const_cast<char*>(arg.c_str()));
        argv.push_back(nullptr);
        execv(program.c_str(), argv.data());
        _exit(127);
    }
    int status = 0;
    struct rusage usage {};
    wait4(child, &status, 0, &usage);
    result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    result.maxResidentKiB = usage.ru_maxrss;
    result.out = ReadAll(outPath);
    result.err = ReadAll(errPath);
    std::remove(inPath.c_str());
    std::remove(outPath.c_str());
    std::remove(errPath.c_str());
    rmdir(dir.c_str());
    return result;
}

}  // namespace quorvane::testing
