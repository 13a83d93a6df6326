#pragma once
// The content catalogue: every content file (by its content path, e.g.
// "scenes/FarmScene.json") with the hash and size of its object, every scene
// with the files it needs, and every label with the scenes and files it
// holds. The format is described in docs/content.md. Parse checks all of it,
// so nothing taken from a catalogue (least of all an object name) is unsound.
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct CatalogueFile {
    std::string hash; // SHA-256, 64 lowercase hex digits; also the object's name
    long long size = 0;
};

struct CatalogueScene {
    std::string file;               // content path of the scene file
    std::vector<std::string> needs; // content paths, the scene file included
};

struct CatalogueLabel {
    bool builtIn = false;            // ships with the app, never downloaded
    std::vector<std::string> scenes; // scene names
    std::vector<std::string> files;  // content paths held besides those of the scenes
};

// One object that an address needs, with a content path naming it for messages.
struct ContentObject {
    std::string hash;
    long long size = 0;
    std::string path;
};

class Catalogue {
public:
    static constexpr int Format = 1;
    static constexpr long long MaxObjectBytes = 1LL << 30;

    std::map<std::string, CatalogueFile> files;
    std::map<std::string, CatalogueScene> scenes;
    std::map<std::string, CatalogueLabel> labels;

    // Reads and checks catalogue text; nullopt with error naming the first fault.
    static std::optional<Catalogue> Parse(std::string_view text, std::string& error);
    std::string ToJson() const;
    // "" when every hash, size, path and cross reference is sound.
    std::string Validate() const;

    // An address is a label, a scene name, a scene's file path or any content
    // path, tried in that order.
    enum class AddressKind { Unknown, Label, Scene, File };
    AddressKind Classify(const std::string& address) const;
    // The objects an address needs, one per hash, in hash order; false when unknown.
    bool ObjectsOf(const std::string& address, std::vector<ContentObject>& out) const;
    // The scene an address names (by name or file path), or "". A name that
    // is a scene's and a label's is the scene's here (Classify says Label).
    std::string SceneNameOf(const std::string& address) const;
    const CatalogueFile* FindFile(const std::string& path) const;
    // Hashes of every file that a built-in label holds.
    std::set<std::string> BuiltInHashes() const;
    // Copies the built-in labels of another catalogue (with their scenes and
    // files) over this one: content shipped with the app wins over a remote
    // catalogue made for another version of it.
    void OverlayBuiltIn(const Catalogue& builtIn);

    // A relative path of non-empty segments, none "." or "..", no backslash
    // or control character.
    static bool IsValidPath(std::string_view path);
    // Labels and scenes: letters, digits, '_', '-', '.'.
    static bool IsValidName(std::string_view name);

private:
    void AddPathsOf(const std::string& label, std::set<std::string>& paths) const;
    void AddObjects(const std::set<std::string>& paths, std::vector<ContentObject>& out) const;
};

} // namespace engine
