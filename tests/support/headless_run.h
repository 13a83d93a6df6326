#pragma once
// The settings of a headless run of the whole game on a data folder of its
// own (seed 1), removed when the test is done with it.
#include <filesystem>
#include <string>
#include <unistd.h>

#include "app/settings.h"

namespace testsupport {

class HeadlessRunFolder {
public:
    explicit HeadlessRunFolder(const std::string& tag)
        : path(std::filesystem::temp_directory_path() / ("mirel-" + tag + "-" + std::to_string(::getpid()))) {
        std::filesystem::remove_all(path);
    }
    ~HeadlessRunFolder() { std::filesystem::remove_all(path); }
    HeadlessRunFolder(const HeadlessRunFolder&) = delete;
    HeadlessRunFolder& operator=(const HeadlessRunFolder&) = delete;

    const std::filesystem::path& Path() const { return path; }
    mirel::Settings Settings() const {
        mirel::Settings s;
        s.headless = true;
        s.seed = 1;
        s.seedGiven = true;
        s.dataDir = path.string();
        return s;
    }

private:
    std::filesystem::path path;
};

} // namespace testsupport
