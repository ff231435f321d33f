#pragma once

// A folder of the test's own under the system's temporary folder, removed with all it holds.

#include <filesystem>
#include <random>
#include <string>

namespace quorvane::testing {

class TemporaryFolder {
  public:
    explicit TemporaryFolder(const std::string& prefix = "quorvane-test") {
        std::random_device random;
        for (;;) {
            path_ =
                std::filesystem::temp_directory_path() / (prefix + "-" + std::to_string(random()));
            // False without an error: the name was taken, so try another.
            if (std::filesystem::create_directory(path_)) return;
        }
    }
    ~TemporaryFolder() {
        std::error_code error;
        std::filesystem::remove_all(path_, error);
    }
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }

  private:
    std::filesystem::path path_;
};

}  // namespace quorvane::testing
