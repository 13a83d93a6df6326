/*
 * Reads a content catalogue from JSON, checks it, and works out which hashed objects an address
 * needs. Parse checks the shape of the JSON itself and leaves paths, hashes, sizes and cross
 * references to Validate, which it calls last. Lookups go from Classify to a set of content paths
 * and from there to one object per hash. They follow references with map::at, which throws on a
 * missing entry, so a catalogue changed by hand must pass Validate before it is queried.
 */
#include "platform/content/catalogue.h"

#include <nlohmann/json.hpp>

#include "platform/net/sha256.h"

namespace engine {
namespace {

using Json = nlohmann::json;

// A missing key counts as an empty list and succeeds. On failure out may hold the strings read so
// far; Parse then gives up the whole catalogue.
bool ReadStringList(const Json& j, const char* key, const std::string& where, std::vector<std::string>& out,
                    std::string& error) {
    auto it = j.find(key);
    if (it == j.end()) return true;
    if (!it->is_array()) {
        error = where + ": \"" + key + "\" is not a list";
        return false;
    }
    for (const Json& e : *it) {
        if (!e.is_string()) {
            error = where + ": \"" + key + "\" holds something other than a string";
            return false;
        }
        out.push_back(e.get<std::string>());
    }
    return true;
}

} // namespace

bool Catalogue::IsValidPath(std::string_view path) {
    if (path.empty() || path.size() > 512 || path.front() == '/') return false;
    size_t start = 0;
    // The bound is <= so that a trailing slash is noticed: for "a/" start becomes 2, the size of
    // the path, and the empty last segment is refused. Without a trailing slash start ends at size
    // + 1 and the loop stops.
    while (start <= path.size()) {
        size_t end = path.find('/', start);
        if (end == std::string_view::npos) end = path.size();
        std::string_view segment = path.substr(start, end - start);
        if (segment.empty() || segment == "." || segment == "..") return false;
        // The unsigned type matters: where plain char is signed, the bytes of non-ASCII UTF-8
        // letters would be negative and fail the control character test. As it is they are
        // allowed.
        for (unsigned char c : segment)
            if (c < 0x20 || c == 0x7f || c == '\\' || c == ':') return false;
        start = end + 1;
    }
    return true;
}

bool Catalogue::IsValidName(std::string_view name) {
    if (name.empty() || name.size() > 100 || name == "." || name == "..") return false;
    for (char c : name)
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-' ||
              c == '.'))
            return false;
    return true;
}

std::optional<Catalogue> Catalogue::Parse(std::string_view text, std::string& error) {
    // The last argument turns exceptions off; a syntax error comes back as a discarded value
    // instead.
    Json j = Json::parse(text.begin(), text.end(), nullptr, false);
    if (j.is_discarded()) {
        error = "not valid JSON";
        return std::nullopt;
    }
    if (!j.is_object()) {
        error = "not a JSON object";
        return std::nullopt;
    }
    auto format = j.find("format");
    if (format == j.end() || !format->is_number_integer() || format->get<long long>() != Format) {
        error = "unsupported format (expected \"format\": " + std::to_string(Format) + ")";
        return std::nullopt;
    }
    Catalogue c;
    // Checked up front because the loops below walk each section as keyed entries. A section that
    // is absent is fine and leaves its map empty.
    for (const char* section : {"files", "scenes", "labels"}) {
        auto it = j.find(section);
        if (it != j.end() && !it->is_object()) {
            error = std::string("\"") + section + "\" is not an object";
            return std::nullopt;
        }
    }
    if (auto files = j.find("files"); files != j.end()) {
        for (auto& [path, entry] : files->items()) {
            std::string where = "file \"" + path + "\"";
            if (!entry.is_object()) {
                error = where + " is not an object";
                return std::nullopt;
            }
            auto hash = entry.find("hash");
            auto size = entry.find("size");
            if (hash == entry.end() || !hash->is_string()) {
                error = where + " has no hash";
                return std::nullopt;
            }
            if (size == entry.end() || !size->is_number_integer()) {
                error = where + " has no whole-number size";
                return std::nullopt;
            }
            CatalogueFile f;
            f.hash = hash->get<std::string>();
            // An unsigned number too big for long long would turn negative (2^64 - 1 becomes -1).
            // Sizes over the limit are therefore pinned to MaxObjectBytes + 1, which Validate
            // refuses as too large. A negative size passes through here and is refused there as
            // well.
            f.size = size->is_number_unsigned() && size->get<unsigned long long>() > (unsigned long long)MaxObjectBytes
                         ? MaxObjectBytes + 1
                         : size->get<long long>();
            c.files[path] = f;
        }
    }
    if (auto scenes = j.find("scenes"); scenes != j.end()) {
        for (auto& [name, entry] : scenes->items()) {
            std::string where = "scene \"" + name + "\"";
            if (!entry.is_object()) {
                error = where + " is not an object";
                return std::nullopt;
            }
            CatalogueScene s;
            auto file = entry.find("file");
            if (file == entry.end() || !file->is_string()) {
                error = where + " has no file";
                return std::nullopt;
            }
            s.file = file->get<std::string>();
            if (!ReadStringList(entry, "needs", where, s.needs, error)) return std::nullopt;
            c.scenes[name] = std::move(s);
        }
    }
    if (auto labels = j.find("labels"); labels != j.end()) {
        for (auto& [name, entry] : labels->items()) {
            std::string where = "label \"" + name + "\"";
            if (!entry.is_object()) {
                error = where + " is not an object";
                return std::nullopt;
            }
            CatalogueLabel l;
            if (auto b = entry.find("builtIn"); b != entry.end()) {
                if (!b->is_boolean()) {
                    error = where + ": \"builtIn\" is not true or false";
                    return std::nullopt;
                }
                l.builtIn = b->get<bool>();
            }
            if (!ReadStringList(entry, "scenes", where, l.scenes, error)) return std::nullopt;
            if (!ReadStringList(entry, "files", where, l.files, error)) return std::nullopt;
            c.labels[name] = std::move(l);
        }
    }
    // Runs once all three maps are filled, since scenes refer to files and labels to both. Success
    // also leaves error empty, whatever the caller had in it.
    error = c.Validate();
    if (!error.empty()) return std::nullopt;
    return c;
}

std::string Catalogue::Validate() const {
    std::map<std::string, long long> sizeOfHash;
    for (auto& [path, f] : files) {
        std::string where = "file \"" + path + "\"";
        if (!IsValidPath(path)) return where + ": not a sound content path";
        if (!Sha256::IsHexDigest(f.hash)) return where + ": hash \"" + f.hash + "\" is not a SHA-256 digest";
        if (f.size < 0 || f.size > MaxObjectBytes)
            return where + ": size " + std::to_string(f.size) + " is outside 0.." + std::to_string(MaxObjectBytes);
        // Several paths may share a hash, as equal contents do, but they must agree on the size:
        // AddObjects keeps a single entry per hash, so two sizes would make the download total
        // depend on which path came first.
        auto [it, fresh] = sizeOfHash.emplace(f.hash, f.size);
        if (!fresh && it->second != f.size) return where + ": the same hash is listed with two sizes";
    }
    for (auto& [name, s] : scenes) {
        std::string where = "scene \"" + name + "\"";
        if (!IsValidName(name)) return where + ": not a sound scene name";
        if (!files.count(s.file)) return where + ": file \"" + s.file + "\" is not listed";
        for (auto& p : s.needs)
            if (!files.count(p)) return where + ": needs \"" + p + "\", which is not listed";
    }
    for (auto& [name, l] : labels) {
        std::string where = "label \"" + name + "\"";
        if (!IsValidName(name)) return where + ": not a sound label name";
        for (auto& s : l.scenes)
            if (!scenes.count(s)) return where + ": scene \"" + s + "\" is not listed";
        for (auto& p : l.files)
            if (!files.count(p)) return where + ": file \"" + p + "\" is not listed";
    }
    return "";
}

std::string Catalogue::ToJson() const {
    Json j;
    j["format"] = Format;
    j["files"] = Json::object();
    for (auto& [path, f] : files) j["files"][path] = {{"hash", f.hash}, {"size", f.size}};
    j["scenes"] = Json::object();
    for (auto& [name, s] : scenes) j["scenes"][name] = {{"file", s.file}, {"needs", s.needs}};
    j["labels"] = Json::object();
    for (auto& [name, l] : labels) {
        Json e = {{"scenes", l.scenes}, {"files", l.files}};
        // Written only when true; Parse takes a missing "builtIn" as false, so the value survives
        // a round trip.
        if (l.builtIn) e["builtIn"] = true;
        j["labels"][name] = e;
    }
    return j.dump(1) + "\n";
}

Catalogue::AddressKind Catalogue::Classify(const std::string& address) const {
    if (labels.count(address)) return AddressKind::Label;
    if (scenes.count(address)) return AddressKind::Scene;
    // A scene's file path is tested before plain files, so that asking for it brings everything
    // the scene needs and not just that one file.
    for (auto& [name, s] : scenes)
        if (s.file == address) return AddressKind::Scene;
    if (files.count(address)) return AddressKind::File;
    return AddressKind::Unknown;
}

std::string Catalogue::SceneNameOf(const std::string& address) const {
    // A scene may share its name with its label ("bedroom"): asked for a
    // scene, the name is the scene's.
    if (scenes.count(address)) return address;
    // Keeps the order of Classify: a label whose name equals some scene's file path is still a
    // label.
    if (labels.count(address)) return "";
    for (auto& [name, s] : scenes)
        if (s.file == address) return name;
    return "";
}

const CatalogueFile* Catalogue::FindFile(const std::string& path) const {
    auto it = files.find(path);
    return it == files.end() ? nullptr : &it->second;
}

// The label must exist. Collecting into a set means that a file shared by several scenes or labels
// is added once.
void Catalogue::AddPathsOf(const std::string& label, std::set<std::string>& paths) const {
    const CatalogueLabel& l = labels.at(label);
    paths.insert(l.files.begin(), l.files.end());
    for (auto& s : l.scenes) {
        const CatalogueScene& scene = scenes.at(s);
        paths.insert(scene.file);
        paths.insert(scene.needs.begin(), scene.needs.end());
    }
}

void Catalogue::AddObjects(const std::set<std::string>& paths, std::vector<ContentObject>& out) const {
    std::map<std::string, ContentObject> byHash;
    for (auto& p : paths) {
        const CatalogueFile& f = files.at(p);
        // emplace keeps the first entry for a hash, and paths come in sorted order. If "a.png" and
        // "b.png" have the same hash, one object results, named "a.png" in messages, and its bytes
        // are counted once.
        byHash.emplace(f.hash, ContentObject{f.hash, f.size, p});
    }
    for (auto& [hash, o] : byHash) out.push_back(o);
}

bool Catalogue::ObjectsOf(const std::string& address, std::vector<ContentObject>& out) const {
    out.clear();
    std::set<std::string> paths;
    switch (Classify(address)) {
    case AddressKind::Unknown: return false;
    case AddressKind::Label: AddPathsOf(address, paths); break;
    case AddressKind::Scene: {
        // SceneNameOf cannot return "" here: Classify answered Scene, so the address is no label
        // and matches a scene by name or by file.
        const CatalogueScene& s = scenes.at(SceneNameOf(address));
        // Added separately because Validate does not demand that needs lists the scene file; if it
        // does, the set absorbs the duplicate.
        paths.insert(s.file);
        paths.insert(s.needs.begin(), s.needs.end());
        break;
    }
    case AddressKind::File: paths.insert(address); break;
    }
    AddObjects(paths, out);
    return true;
}

// Returns hashes and not paths, so a file outside the built-in labels whose contents equal a
// built-in one is covered too.
std::set<std::string> Catalogue::BuiltInHashes() const {
    std::set<std::string> paths, hashes;
    for (auto& [name, l] : labels)
        if (l.builtIn) AddPathsOf(name, paths);
    for (auto& p : paths) hashes.insert(files.at(p).hash);
    return hashes;
}

// Replaces entries by key and leaves the others alone. If both catalogues list a path with
// different hashes, the built-in hash wins for every label and scene that uses the path. Each
// copied label brings its scenes and all their files along, so its references resolve here as
// well.
void Catalogue::OverlayBuiltIn(const Catalogue& builtIn) {
    for (auto& [name, l] : builtIn.labels) {
        if (!l.builtIn) continue;
        std::set<std::string> paths;
        builtIn.AddPathsOf(name, paths);
        for (auto& p : paths) files[p] = builtIn.files.at(p);
        for (auto& s : l.scenes) scenes[s] = builtIn.scenes.at(s);
        labels[name] = l;
    }
}

} // namespace engine
