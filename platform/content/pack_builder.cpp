/*
 * Assembles the whole pack in memory and writes to the output folder only once the sources have
 * shown no problem. BuildPack turns the source folders into roots, Collect fills each with checked
 * and hashed files, then GatherManifests and AddEmojiPictures add generated files to the built-in
 * root. From the finished roots it derives the catalogue and a map from hash to source, which
 * WriteObjects stores before catalogue.json is written. Faults in the sources pile up in the
 * shared report instead of ending the run at the first one, and a single problem is enough to stop
 * the writing.
 */
#include "platform/content/pack_builder.h"

#include <algorithm>
#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <system_error>

#include <nlohmann/json.hpp>

#include "platform/content/emoji_source.h"
#include "platform/core/durable_file.h"
#include "platform/core/emoji_names.h"
#include "platform/core/paths.h"
#include "platform/net/sha256.h"

namespace engine {
namespace fs = std::filesystem;
namespace {

const char* const BaseLabel = "base";
// Both labels are filled from the finished catalogue at the end of BuildPack, so a game folder may
// not bear either name.
const char* const EverythingLabels[] = {"offline", "Preload"};
const char* const ManifestFile = "game.json";
const char* const ActivitiesPath = "activities.json";
const char* const CodeEmojiFile = "emoji-in-code.txt";

// The content comes either from the file on disk or from bytes; an empty file path marks the
// second kind. For a file on disk bytes stays empty and the content is read again when needed,
// while hash and size are set for both kinds.
struct Source {
    std::string contentPath;
    fs::path file;     // empty for a file the packer writes itself
    std::string bytes; // of such a file
    std::string hash;
    long long size = 0;
};

// One folder of sources that maps onto the content tree.
struct Root {
    std::string label; // "" for common/
    fs::path folder;
    std::vector<Source> files;
    nlohmann::json manifest; // games/<label>/game.json, null when there is none
};

// Skips hidden entries such as ".git" and editor backups such as "a.json~".
bool Ignored(const fs::path& p) {
    std::string name = p.filename().string();
    return name.empty() || name[0] == '.' || name.back() == '~';
}

// "scenes/Intro.json" gives the name "Intro". "scenes/.json" is refused because its 12 characters
// leave nothing between prefix and suffix, and "scenes/a/b.json" because the name would hold a
// slash. In that last case name has already been overwritten, so read it only when the result is
// true.
bool IsSceneFile(const std::string& contentPath, std::string& name) {
    const std::string prefix = "scenes/", suffix = ".json";
    if (contentPath.rfind(prefix, 0) != 0 || contentPath.size() <= prefix.size() + suffix.size()) return false;
    if (contentPath.compare(contentPath.size() - suffix.size(), suffix.size(), suffix) != 0) return false;
    name = contentPath.substr(prefix.size(), contentPath.size() - prefix.size() - suffix.size());
    return name.find('/') == std::string::npos;
}

// On any failure the root's manifest stays null, which GatherManifests takes as "none", and the
// problem reported here keeps the pack from being written.
void ReadManifest(Root& root, const fs::path& source, PackReport& report) {
    std::error_code ec;
    const fs::path file = root.folder / ManifestFile;
    const std::string where = (source.filename() / fs::relative(file, source, ec)).generic_string();
    std::string bytes, error;
    if (!ReadWholeFile(file.string(), bytes, error)) {
        report.problems.push_back(where + ": " + error);
        return;
    }
    // With exceptions off, bad input gives a discarded value instead of a throw. Comments are
    // accepted in the source but vanish from the pack, since the manifest is written out again
    // from the parsed value.
    nlohmann::json j = nlohmann::json::parse(bytes, nullptr, false, /*ignore_comments=*/true);
    if (j.is_discarded()) report.problems.push_back(where + ": not valid JSON");
    else if (!j.is_object()) report.problems.push_back(where + ": a manifest is a JSON object");
    else root.manifest = std::move(j);
}

// Every game's manifest under its label, in one built-in file the menus read
// without downloading anything: {"format": 1, "games": {"<label>": manifest}}.
bool GatherManifests(const std::vector<Root>& roots, Source& out) {
    nlohmann::json games = nlohmann::json::object();
    for (const Root& r : roots)
        if (!r.manifest.is_null()) games[r.label] = r.manifest;
    if (games.empty()) return false;
    out.contentPath = ActivitiesPath;
    // nlohmann::json keeps object keys sorted, so the same manifests give the same bytes and hence
    // the same object hash, whatever order the roots were in.
    out.bytes = nlohmann::json{{"format", 1}, {"games", games}}.dump(1) + "\n";
    out.hash = Sha256::Of(out.bytes);
    out.size = static_cast<long long>(out.bytes.size());
    return true;
}

// Appends the sound files below root.folder to root.files. A file at fault is reported and left
// out, and the loop goes on, so one run names the faults of many files.
void Collect(Root& root, const fs::path& source, PackReport& report) {
    std::error_code ec;
    std::vector<fs::path> found;
    for (auto it = fs::recursive_directory_iterator(root.folder, ec); !ec && it != fs::recursive_directory_iterator();
         it.increment(ec)) {
        if (Ignored(it->path())) {
            // Skipping the folder's own entry is not enough: without this the walk would still
            // descend into it.
            if (it->is_directory()) it.disable_recursion_pending();
            continue;
        }
        if (!it->is_regular_file()) continue;
        // A game's manifest describes its list entry; it is gathered into the
        // built-in activity list instead of being a file of the label.
        if (!root.label.empty() && root.label != BaseLabel && it->path() == root.folder / ManifestFile) {
            ReadManifest(root, source, report);
            continue;
        }
        found.push_back(it->path());
    }
    if (ec) report.problems.push_back(root.folder.string() + ": cannot list: " + ec.message());
    // The file system lists entries in no promised order; sorting keeps the order of files and of
    // problem lines the same from run to run.
    std::sort(found.begin(), found.end());
    for (const fs::path& file : found) {
        Source s;
        s.file = file;
        // Two paths for two uses. For games/Foo/scenes/A.json under the source folder "content",
        // contentPath is "scenes/A.json", the key in the catalogue, while where is
        // "content/games/Foo/scenes/A.json", which tells the reader of a problem which game is
        // meant.
        s.contentPath = fs::relative(file, root.folder, ec).generic_string();
        std::string where = (source.filename() / fs::relative(file, source, ec)).generic_string();
        if (!Catalogue::IsValidPath(s.contentPath)) {
            report.problems.push_back(where + ": not a sound content path");
            continue;
        }
        std::string bytes, error;
        if (!ReadWholeFile(file.string(), bytes, error)) {
            report.problems.push_back(where + ": " + error);
            continue;
        }
        if ((long long)bytes.size() > Catalogue::MaxObjectBytes) {
            report.problems.push_back(where + ": larger than " + std::to_string(Catalogue::MaxObjectBytes) + " bytes");
            continue;
        }
        // This only checks the syntax. The object holds the source's bytes unchanged, comments
        // included, so whoever reads the packed file must accept them too.
        if (file.extension() == ".json" && nlohmann::json::parse(bytes, nullptr, false, /*ignore_comments=*/true).is_discarded()) {
            report.problems.push_back(where + ": not valid JSON");
            continue;
        }
        std::string sceneName;
        if (IsSceneFile(s.contentPath, sceneName) && !Catalogue::IsValidName(sceneName)) {
            report.problems.push_back(where + ": \"" + sceneName + "\" is not a sound scene name");
            continue;
        }
        s.hash = Sha256::Of(bytes);
        s.size = static_cast<long long>(bytes.size());
        root.files.push_back(std::move(s));
    }
}

// Brings the objects folder in line with the map: entries whose name is no wanted hash are
// removed, then the missing objects are written. On false some objects may already have been
// written.
bool WriteObjects(const std::map<std::string, const Source*>& objects, const fs::path& out, PackReport& report) {
    const fs::path folder = out / "objects";
    if (!EnsureFolder(folder.string())) {
        report.problems.push_back(folder.string() + ": cannot be created");
        return false;
    }
    std::error_code ec;
    for (auto it = fs::directory_iterator(folder, ec); !ec && it != fs::directory_iterator(); it.increment(ec)) {
        if (!objects.count(it->path().filename().string())) {
            fs::remove_all(it->path(), ec);
            ++report.objectsRemoved;
        }
    }
    for (auto& [hash, source] : objects) {
        const fs::path target = folder / hash;
        // A missing target sets ec, and one of another size, say 100 bytes where the source has
        // 250, fails the comparison; both are written anew. A successful call clears ec, so an
        // error from an earlier pass does not carry over.
        auto size = fs::file_size(target, ec);
        if (!ec && static_cast<long long>(size) == source->size) continue; // named by its hash: already right
        // Generated content is used as it is; for a source on disk the read below replaces the
        // empty string.
        std::string bytes = source->bytes, error;
        if ((!source->file.empty() && !ReadWholeFile(source->file.string(), bytes, error)) ||
            !WriteFileDurably(target.string(), bytes, error)) {
            report.problems.push_back(target.string() + ": " + error);
            return false;
        }
        ++report.objectsWritten;
    }
    return true;
}

Source GeneratedSource(std::string contentPath, std::string bytes) {
    Source s;
    s.contentPath = std::move(contentPath);
    s.bytes = std::move(bytes);
    s.hash = Sha256::Of(s.bytes);
    s.size = static_cast<long long>(s.bytes.size());
    return s;
}

void AddEmojiNamesOf(const std::string& text, std::set<std::string>& names) {
    for (std::string& n : EmojiNames(text)) names.insert(std::move(n));
}

// The vector pictures of the emoji each folder's files name, as files of that
// folder; the common files' and the code's go to the built-in folder, with
// the index of every picture packed. Without a usable package the pack is
// made all the same (emoji are then drawn from the bitmap font), with one
// note per package.
void AddEmojiPictures(std::vector<Root>& roots, const fs::path& source, const PackOptions& options, PackReport& report) {
    // Without packages the roots stay as they are, and no index is made either.
    if (options.emojiSources.empty()) return;
    struct Package {
        std::string path;
        std::unique_ptr<EmojiSource> pictures;
        int taken = 0;
    };
    std::vector<Package> packages;
    std::string error;
    std::error_code ec;
    for (const std::string& path : options.emojiSources) {
        if (!fs::exists(path, ec)) {
            // With a single package this note also states the consequence. With several, another
            // may still serve, so that is said once below, when all have failed.
            report.notes.push_back("no emoji package at " + path + " (scripts/setup.sh fetches it)" +
                                   (options.emojiSources.size() == 1 ? ": emoji are drawn from the bitmap font" : ""));
            continue;
        }
        auto pictures = LoadEmojiSource(path, error);
        if (!pictures) {
            report.notes.push_back("emoji package " + path + " is unusable (" + error + ")" +
                                   (options.emojiSources.size() == 1 ? ": emoji are drawn from the bitmap font" : ""));
            continue;
        }
        packages.push_back({path, std::move(pictures)});
    }
    if (packages.empty()) {
        if (options.emojiSources.size() > 1) report.notes.push_back("no usable emoji package: emoji are drawn from the bitmap font");
        return;
    }
    // The index and the code's emoji need a built-in root at the front even when there is no
    // menus/ folder. The folder named here need not exist, because Collect has already run. The
    // insertion moves the other roots, so references into the vector may only be taken after it.
    if (roots.empty() || roots.front().label != BaseLabel) roots.insert(roots.begin(), {BaseLabel, source / "menus", {}, {}});
    std::map<std::string, std::set<std::string>> wanted; // root label -> names
    for (const Root& r : roots) {
        // The common root has an empty label, so its names count as the built-in folder's. The
        // loop that adds the pictures can then skip that root.
        std::set<std::string>& names = wanted[r.label.empty() ? BaseLabel : r.label];
        for (const Source& s : r.files) {
            if (fs::path(s.contentPath).extension() != ".json") continue;
            // Generated files carry their text in bytes. activities.json is among them, so emoji
            // named in any game's manifest end up in the built-in folder, where the list of games
            // can use them before a download.
            std::string bytes = s.bytes;
            if (!s.file.empty() && !ReadWholeFile(s.file.string(), bytes, error)) continue; // reported by Collect
            AddEmojiNamesOf(bytes, names);
        }
    }
    std::string code;
    if (fs::exists(source / CodeEmojiFile, ec)) {
        if (ReadWholeFile((source / CodeEmojiFile).string(), code, error)) AddEmojiNamesOf(code, wanted[BaseLabel]);
        else report.problems.push_back((source.filename() / CodeEmojiFile).string() + ": " + error);
    }
    // Elements of a std::map stay in place when others are added, so the pointers pictureOf
    // returns remain valid while it packs further names.
    std::map<std::string, std::string> packed; // name -> its picture
    // Names for which some package had a picture but none was accepted. A name unknown to all
    // packages is not entered and gets no note.
    std::set<std::string> refused;
    // The picture of a name from the first package that has an accepted
    // one; decided once however many labels name it.
    auto pictureOf = [&](const std::string& name) -> const std::string* {
        if (auto it = packed.find(name); it != packed.end()) return &it->second;
        if (refused.count(name)) return nullptr;
        bool anyHas = false;
        for (Package& p : packages) {
            if (!p.pictures->Has(name)) continue;
            anyHas = true;
            std::string svg = p.pictures->Picture(name), why;
            // A rejection only moves on to the next package. If the first package's picture is
            // turned down and the second's accepted, only the second's taken goes up.
            if (options.acceptPicture && !options.acceptPicture(name, svg, why)) continue;
            ++p.taken;
            return &packed.emplace(name, std::move(svg)).first->second;
        }
        if (anyHas) refused.insert(name);
        return nullptr;
    };
    for (Root& r : roots) {
        if (r.label.empty()) continue;
        std::set<std::string> present;
        for (const Source& s : r.files) present.insert(s.contentPath);
        for (const std::string& name : wanted[r.label]) {
            const std::string* svg = pictureOf(name);
            if (!svg) continue;
            std::string path = EmojiSvgPath(name);
            // A picture the folder brings itself under this path wins over the package's.
            if (!present.count(path)) r.files.push_back(GeneratedSource(path, *svg));
        }
    }
    if (packages.size() > 1) {
        std::string counts;
        for (const Package& p : packages)
            counts += (counts.empty() ? "" : ", ") + std::to_string(p.taken) + " from " + p.path;
        report.notes.push_back("emoji pictures: " + counts);
    }
    if (!refused.empty()) {
        std::string names;
        for (const std::string& name : refused) names += (names.empty() ? "" : " ") + name;
        report.notes.push_back(std::to_string(refused.size()) +
                               " emoji keep their bitmap glyph, the packages' pictures being another design than the "
                               "font's or unusable: " + names);
    }
    // The map yields the names in sorted order, so the index has the same bytes for the same set
    // of pictures. It is written even when the set is empty.
    std::vector<std::string> names;
    for (const auto& [name, svg] : packed) names.push_back(name);
    nlohmann::json index = {{"format", 1}, {"emoji", names}};
    roots.front().files.push_back(GeneratedSource(EmojiIndexPath(), index.dump() + "\n"));
    report.emojiPictures = int(packed.size());
}

} // namespace

// The report's ok turns true only after catalogue.json is in place. A problem in the sources
// leaves the output folder untouched; a failure while writing can leave new objects beside the
// earlier catalogue.
PackReport BuildPack(const std::string& sourceFolder, const std::string& outFolder, const PackOptions& options) {
    PackReport report;
    const fs::path source(sourceFolder);
    std::error_code ec;
    if (!fs::is_directory(source, ec)) {
        report.problems.push_back(sourceFolder + ": not a folder");
        return report;
    }

    // The order matters: base must come first, since later steps look for it at the front, and
    // common comes before the games, so a clash between them is reported with "common" as the
    // first owner.
    std::vector<Root> roots;
    if (fs::is_directory(source / "menus", ec)) roots.push_back({BaseLabel, source / "menus", {}, {}});
    if (fs::is_directory(source / "common", ec)) roots.push_back({"", source / "common", {}, {}});
    std::vector<fs::path> games;
    // A missing games/ folder sets ec, the loop does not run, and the pack simply has no games.
    for (auto it = fs::directory_iterator(source / "games", ec); !ec && it != fs::directory_iterator(); it.increment(ec))
        if (!Ignored(it->path()) && it->is_directory()) games.push_back(it->path());
    std::sort(games.begin(), games.end());
    for (const fs::path& g : games) {
        std::string label = g.filename().string();
        // The reserved names belong to labels made below; a game folder of the same name would be
        // merged into them.
        if (!Catalogue::IsValidName(label) || label == BaseLabel || label == "offline" || label == "Preload") {
            report.problems.push_back((source.filename() / "games" / label).string() +
                                      ": not a usable label name (letters, digits, '_', '-', '.'; not base, "
                                      "offline or Preload)");
            continue;
        }
        roots.push_back({label, g, {}, {}});
    }
    for (auto it = fs::directory_iterator(source, ec); !ec && it != fs::directory_iterator(); it.increment(ec)) {
        std::string name = it->path().filename().string();
        if (it->is_directory() && !Ignored(it->path()) && name != "menus" && name != "common" && name != "games")
            report.problems.push_back((source.filename() / name).string() +
                                      ": not packed (content goes under menus/, common/ or games/<label>/)");
    }
    // Collect must run first: it stores the manifests GatherManifests reads and the file lists
    // AddEmojiPictures scans.
    for (Root& r : roots) Collect(r, source, report);
    Source activities;
    if (GatherManifests(roots, activities)) {
        if (roots.empty() || roots.front().label != BaseLabel) roots.insert(roots.begin(), {BaseLabel, source / "menus", {}, {}});
        roots.front().files.push_back(activities);
    }
    AddEmojiPictures(roots, source, options, report);

    Catalogue& c = report.catalogue;
    // The pointers lead into the roots' file vectors, so no root or file may be added or removed
    // from here until WriteObjects is done. Keyed by hash, two paths with equal content share one
    // object.
    std::map<std::string, const Source*> objects;
    std::map<std::string, std::string> ownerOfPath;
    std::vector<std::string> commonPaths;
    for (const Root& r : roots) {
        std::string owner = r.label.empty() ? "common" : r.label;
        for (const Source& s : r.files) {
            // A path may occur in several folders only with the same content. If games A and B
            // both hold templates/X.json with equal hashes, they share one entry; otherwise the
            // second is reported as differing between A and B.
            auto [it, fresh] = ownerOfPath.emplace(s.contentPath, owner);
            if (!fresh && c.files[s.contentPath].hash != s.hash) {
                report.problems.push_back(s.contentPath + ": differs between " + it->second + " and " + owner);
                continue;
            }
            c.files[s.contentPath] = {s.hash, s.size};
            objects.emplace(s.hash, &s);
            if (r.label.empty()) commonPaths.push_back(s.contentPath);
        }
    }
    // A second pass, because each label needs the complete list of common paths.
    for (const Root& r : roots) {
        if (r.label.empty()) continue;
        CatalogueLabel& label = c.labels[r.label];
        label.builtIn = r.label == BaseLabel;
        std::set<std::string> held(commonPaths.begin(), commonPaths.end());
        for (const Source& s : r.files) held.insert(s.contentPath);
        label.files.assign(held.begin(), held.end());
        for (const Source& s : r.files) {
            std::string name;
            if (!IsSceneFile(s.contentPath, name)) continue;
            CatalogueScene& scene = c.scenes[name];
            scene.file = s.contentPath;
            scene.needs = label.files;
            label.scenes.push_back(name);
        }
    }
    // With neither a menus/ folder nor generated files no root made this label, yet the common
    // files still need a built-in one to hold them.
    if (!c.labels.count(BaseLabel)) c.labels[BaseLabel] = {true, {}, commonPaths};
    for (const char* everything : EverythingLabels) {
        CatalogueLabel& all = c.labels[everything];
        for (auto& [path, f] : c.files) all.files.push_back(path);
        for (auto& [name, s] : c.scenes) all.scenes.push_back(name);
    }
    if (std::string problem = c.Validate(); !problem.empty()) report.problems.push_back("catalogue: " + problem);
    if (!report.problems.empty()) return report;

    const fs::path out(outFolder);
    // Objects go first and the catalogue last, so a new catalogue is put in place only after the
    // objects it names.
    if (!WriteObjects(objects, out, report)) return report;
    std::string error;
    if (!WriteFileDurably((out / "catalogue.json").string(), c.ToJson(), error)) {
        report.problems.push_back(error);
        return report;
    }
    report.ok = true;
    return report;
}

} // namespace engine
