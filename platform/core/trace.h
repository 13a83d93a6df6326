#pragma once
// The run's trace: what a person watching would notice (scene changes,
// analytics events, sounds, ads shown, prompts opened). The headless runner
// prints it and scripts check it; subsystems report through Trace().
#include <functional>
#include <string>
#include <string_view>

namespace engine {

// kind is one word: "scene", "event", "sound", "ad", "prompt", ...
void Trace(std::string_view kind, std::string_view text);

using TraceSink = std::function<void(std::string_view kind, std::string_view text)>;
int AddTraceSink(TraceSink sink);
void RemoveTraceSink(int id);

} // namespace engine
