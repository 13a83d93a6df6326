#pragma once
// The clips a run can play, looked up by name. Component fields name clips by
// these names ("pop", "music_farm").
//
// A description list is a JSON document: a list of entries, or an object
// {"clips": [...]}. An entry is a synth description (see clip_synth.h) or
// {"name": "song", "file": "sounds/song.ogg"} read through the file source.
// A broken document or entry is skipped with a log line; the rest still load.
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/audio/audio_clip.h"

namespace engine {

class FileSource;

class ClipLibrary {
public:
    // Adds or replaces the clip of that name.
    void Add(ClipRef clip);
    ClipRef Find(std::string_view name) const; // nullptr when unknown
    bool Has(std::string_view name) const { return Find(name) != nullptr; }
    size_t Size() const { return clips.size(); }
    std::vector<std::string> Names() const; // sorted
    void Clear() { clips.clear(); }

    // Each returns how many clips it added. origin names the text in log lines;
    // files (may be null) serves the "file" entries.
    int LoadDescriptions(const std::string& jsonText, const std::string& origin, const FileSource* files);
    int LoadList(const FileSource& files, const std::string& path);
    // A folder of the file system: every *.json description list, and every
    // .wav/.ogg file under the name of its stem ("pop.wav" -> "pop").
    int LoadFolder(const std::string& folder);
    // One sound file as a clip of the given name.
    bool LoadFile(const std::string& name, const std::string& bytes, const std::string& origin);

private:
    std::map<std::string, ClipRef, std::less<>> clips;
};

} // namespace engine
