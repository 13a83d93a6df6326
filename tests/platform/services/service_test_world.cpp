/*
 * Gives the service tests temporary files, a record of trace lines and a world to step.
 * ServiceWorld first puts the global state in order (settings, virtual wall clock, data folder),
 * then creates the World, and on the way out destroys the World before it resets the settings and
 * the clock. Stepping is handed on to the testsupport helpers.
 */
#include "tests/platform/services/service_test_world.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/core/paths.h"
#include "platform/core/trace.h"
#include "platform/services/service_settings.h"
#include "platform/services/wall_clock.h"
#include "tests/support/world_frames.h"

namespace svctest {

TempFolder::TempFolder() {
    std::string tmpl = (std::filesystem::temp_directory_path() / "mirel-services-XXXXXX").string();
    // mkdtemp writes the chosen name over the X characters, so it needs a writable buffer. It
    // returns null on failure, and the path then stays at the template text.
    char* made = ::mkdtemp(tmpl.data());
    path = made ? made : tmpl;
}

TempFolder::~TempFolder() {
    // The overload with an error code reports a failed removal there and does not throw a
    // filesystem error out of the destructor.
    std::error_code ec;
    std::filesystem::remove_all(path, ec);
}

void WriteFile(const std::string& path, const std::string& bytes) {
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    // Opening truncates, so a second write replaces the file. The temporary stream closes at the
    // end of the statement, and the bytes are there for whoever reads next.
    std::ofstream(path, std::ios::binary) << bytes;
}

// A file that cannot be opened gives an empty string, the same as an empty file.
std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

bool FileExists(const std::string& path) { return std::filesystem::exists(path); }

TraceRecorder::TraceRecorder() {
    // The sink holds this, so the recorder has to stay at its address until the destructor removes
    // the sink. The views are copied into strings because the record outlives the call.
    id = engine::AddTraceSink([this](std::string_view kind, std::string_view text) {
        lines.push_back(std::string(kind) + ": " + std::string(text));
    });
}

TraceRecorder::~TraceRecorder() { engine::RemoveTraceSink(id); }

// Counts lines, not occurrences: a line that holds the fragment twice adds one.
int TraceRecorder::Count(const std::string& fragment) const {
    int n = 0;
    for (auto& l : lines)
        if (l.find(fragment) != std::string::npos) ++n;
    return n;
}

ServiceWorld::ServiceWorld() {
    engine::ServiceSettings::Reset();
    engine::ServiceSettings::SetWindowed(false);
    engine::WallClock::UseVirtual(kStart);
    engine::SetDataFolder(folder.Path());
    world = std::make_unique<engine::World>();
}

ServiceWorld::~ServiceWorld() {
    world.reset();
    engine::ServiceSettings::Reset();
    engine::WallClock::UseReal();
}

void ServiceWorld::Relaunch() {
    // Without this reset the assignment would build the new world while the old one still lived,
    // unlike a real relaunch.
    world.reset();
    world = std::make_unique<engine::World>();
}

void ServiceWorld::Frames(int n) { testsupport::StepFrames(*world, n); }

void ServiceWorld::RunFor(float seconds) { testsupport::StepFor(*world, seconds); }

bool ServiceWorld::RunUntil(const std::function<bool()>& pred, float maxSeconds) {
    return testsupport::StepUntil(*world, pred, maxSeconds);
}

bool ServiceWorld::PumpUntil(const std::function<bool()>& pred, double realSeconds) {
    return testsupport::PumpUntil(*world, pred, realSeconds);
}

} // namespace svctest
