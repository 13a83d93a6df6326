/*
 * Fills and searches the named clip map from description lists, single sound files and whole
 * folders. Folder loading hands each JSON text to the description loader and each sound file to
 * the content-based decoder, while list entries either go to the synthesizer or have their file
 * read and decoded. Each successful path ends in Add, so a later clip takes over the name of an
 * earlier one. Failures are logged where they occur and do not stop the remaining entries.
 */
#include "platform/audio/clip_library.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "platform/audio/clip_decoder.h"
#include "platform/audio/clip_synth.h"
#include "platform/core/file_source.h"
#include "platform/core/log.h"

namespace engine {
namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;

// A sound file bigger than this is refused rather than held in memory.
constexpr std::uintmax_t kMaxSoundFileBytes = 64u << 20;

// The size is checked before opening, so an oversized file costs no memory; a file of exactly 64
// MB still passes. An empty file succeeds with empty bytes, leaving its refusal to the parser or
// decoder.
bool ReadWholeFile(const fs::path& path, std::string& bytes, std::string& error) {
    std::error_code ec;
    std::uintmax_t size = fs::file_size(path, ec);
    if (ec) {
        error = ec.message();
        return false;
    }
    if (size > kMaxSoundFileBytes) {
        error = "larger than " + std::to_string(kMaxSoundFileBytes >> 20) + " MB";
        return false;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "cannot be read";
        return false;
    }
    std::ostringstream out;
    out << in.rdbuf();
    bytes = out.str();
    return true;
}

std::string Lower(std::string s) {
    // The parameter is unsigned char because tolower is undefined for negative values, which a
    // plain char above 127 can give.
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return s;
}

} // namespace

void ClipLibrary::Add(ClipRef clip) {
    if (!clip) return;
    // The name is copied out first because the same call moves clip away. Replacing an entry drops
    // only the library's own reference, so other holders keep the old clip.
    std::string name = clip->name;
    clips.insert_or_assign(std::move(name), std::move(clip));
}

ClipRef ClipLibrary::Find(std::string_view name) const {
    // The map's transparent comparison lets a string_view be looked up without building a string.
    auto it = clips.find(name);
    return it == clips.end() ? nullptr : it->second;
}

std::vector<std::string> ClipLibrary::Names() const {
    std::vector<std::string> names;
    for (const auto& [name, clip] : clips) names.push_back(name);
    return names;
}

bool ClipLibrary::LoadFile(const std::string& name, const std::string& bytes, const std::string& origin) {
    std::string error;
    ClipRef clip = DecodeClip(name, bytes, error);
    if (!clip) {
        LogError("audio: cannot use " + origin + " as clip '" + name + "': " + error);
        return false;
    }
    Add(std::move(clip));
    return true;
}

int ClipLibrary::LoadDescriptions(const std::string& jsonText, const std::string& origin, const FileSource* files) {
    // With exceptions switched off, malformed text yields a discarded value to test for instead of
    // a throw.
    Json doc = Json::parse(jsonText, nullptr, false);
    if (doc.is_discarded()) {
        LogError("audio: " + origin + " is not valid JSON; no clips loaded from it");
        return 0;
    }
    const Json* list = &doc;
    if (doc.is_object()) {
        auto it = doc.find("clips");
        if (it == doc.end()) {
            LogError("audio: " + origin + " has no \"clips\" list; no clips loaded from it");
            return 0;
        }
        // This points into doc rather than copying the list, so doc must outlive the loop below.
        list = &*it;
    }
    if (!list->is_array()) {
        LogError("audio: " + origin + " does not hold a list of clips; no clips loaded from it");
        return 0;
    }

    int added = 0;
    for (const Json& entry : *list) {
        // The presence of "file" alone decides the route: such an entry never reaches the
        // synthesizer, even if it also has a "kind". An entry that is not an object goes on to
        // SynthesizeClip, which logs and rejects it.
        auto file = entry.is_object() ? entry.find("file") : entry.end();
        if (entry.is_object() && file != entry.end()) {
            auto name = entry.find("name");
            if (name == entry.end() || !name->is_string() || name->get<std::string>().empty() || !file->is_string()) {
                LogError("audio: a file entry in " + origin + " needs a name and a file path; skipped");
                continue;
            }
            std::string path = file->get<std::string>();
            std::string bytes, error;
            if (!files) {
                LogError("audio: clip '" + name->get<std::string>() + "' in " + origin + " names file " + path +
                         " but no file source was given; skipped");
            } else if (!files->Read(path, bytes, error)) {
                LogError("audio: clip '" + name->get<std::string>() + "' in " + origin + ": cannot read " + path +
                         ": " + error);
            } else if (LoadFile(name->get<std::string>(), bytes, path)) {
                ++added;
            }
            continue;
        }
        if (ClipRef clip = SynthesizeClip(entry, origin)) {
            if (Has(clip->name)) LogWarning("audio: clip '" + clip->name + "' in " + origin + " replaces an earlier one");
            Add(std::move(clip));
            // Replacements count too, so two entries of one name add 2 here but leave a single
            // clip.
            ++added;
        }
    }
    return added;
}

int ClipLibrary::LoadList(const FileSource& files, const std::string& path) {
    std::string text, error;
    if (!files.Read(path, text, error)) {
        LogError("audio: cannot read clip list " + path + ": " + error);
        return 0;
    }
    return LoadDescriptions(text, path, &files);
}

int ClipLibrary::LoadFolder(const std::string& folder) {
    std::error_code ec;
    std::vector<fs::path> entries;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
        if (it->is_regular_file(ec)) entries.push_back(it->path());
    if (ec) {
        LogError("audio: cannot list clip folder " + folder + ": " + ec.message());
        return 0;
    }
    // Order decides which clip survives a shared name: pop.ogg sorts before pop.wav, so the WAV
    // loads last and is the one kept.
    std::sort(entries.begin(), entries.end()); // the same order on every machine

    FolderSource source(folder);
    int added = 0;
    for (const fs::path& path : entries) {
        // Only the extension is lowered for the test. POP.WAV is accepted, but its clip is named
        // "POP".
        std::string ext = Lower(path.extension().string());
        if (ext != ".json" && ext != ".wav" && ext != ".ogg") continue;
        std::string bytes, error;
        if (!ReadWholeFile(path, bytes, error)) {
            LogError("audio: cannot read " + path.string() + ": " + error);
            continue;
        }
        // A description list can add many clips, a sound file at most one. File entries inside the
        // list are read through the source built on this same folder.
        if (ext == ".json") added += LoadDescriptions(bytes, path.string(), &source);
        else added += LoadFile(path.stem().string(), bytes, path.string()) ? 1 : 0;
    }
    return added;
}

} // namespace engine
