#pragma once
// Turns a folder of content sources into a pack: OUT/catalogue.json plus
// OUT/objects/<sha256>, one object per distinct file. The layout of the
// sources decides the labels (docs/content.md):
//   menus/            label "base", built in (ships with the app)
//   common/           shared files: held by "base", needed by every scene
//   games/<label>/    one label per folder
// Inside each of these, scenes/<Name>.json is the scene <Name>; every other
// file keeps its path below the folder (e.g. "templates/FxStar.json"). Each
// scene needs every file of its folder plus the common ones. The labels
// "offline" and "Preload" hold everything. A game's games/<label>/game.json
// is its manifest, not a file of the label: every manifest goes, under its
// label, into the built-in file "activities.json" (written only when some
// game has one), so the menus can list games that are not downloaded yet.
// Given emoji packages, every emoji the files of a folder name becomes a
// vector picture "emoji/<name>.svg" of that folder (the menus',
// the common files' and those the code draws, listed in the top-level
// emoji-in-code.txt, are built in), and "emoji/index.json" lists them all.
#include <functional>
#include <string>
#include <vector>

#include "platform/content/catalogue.h"

namespace engine {

struct PackReport {
    bool ok = false;
    std::vector<std::string> problems; // one line each, naming the file at fault
    Catalogue catalogue;
    int objectsWritten = 0;
    int objectsRemoved = 0; // left over from earlier packs
    std::vector<std::string> notes; // worth a line, not a fault (no emoji package)
    int emojiPictures = 0;
};

struct PackOptions {
    // The emoji packages (platform/content/emoji_source.h), best first: an
    // emoji's picture comes from the first that has one accepted. None: no
    // vector emoji.
    std::vector<std::string> emojiSources;
    // Decides whether a picture may replace its emoji's glyph (false: the
    // next package is asked; when none has one, the emoji keeps its glyph
    // and one note names all such). None: every picture the content names
    // is packed.
    std::function<bool(const std::string& name, const std::string& svg, std::string& why)> acceptPicture;
};

PackReport BuildPack(const std::string& sourceFolder, const std::string& outFolder, const PackOptions& options = {});

} // namespace engine
