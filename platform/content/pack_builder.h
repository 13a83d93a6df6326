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
};

PackReport BuildPack(const std::string& sourceFolder, const std::string& outFolder);

} // namespace engine
