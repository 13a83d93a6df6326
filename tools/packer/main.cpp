// mirel-pack SRC_DIR OUT_DIR [--emoji-source PACKAGE]...: packs content
// sources into a catalogue and content-addressed objects, with the vector
// pictures of the emoji they use taken from the emoji packages given, best
// first (an Iconify icons.json or a sprite .svg; see
// platform/content/pack_builder.h); a picture that shows another design than
// the emoji font's glyph is not taken (tools/packer/picture_check.h). Exits
// 1, naming each file at fault, when the sources cannot be packed.
#include <cstdio>
#include <string>

#include "platform/content/pack_builder.h"
#include "tools/packer/picture_check.h"

int main(int argc, char** argv) {
    engine::PackOptions options;
    packer::PictureCheck check;
    bool usage = argc < 3;
    for (int i = 3; i < argc && !usage; i += 2) {
        if (std::string(argv[i]) != "--emoji-source" || i + 1 >= argc) usage = true;
        else options.emojiSources.push_back(argv[i + 1]);
    }
    if (usage) {
        std::fprintf(stderr, "usage: mirel-pack SRC_DIR OUT_DIR [--emoji-source PACKAGE]...\n");
        return 2;
    }
    if (!options.emojiSources.empty()) {
        options.acceptPicture = [&check](const std::string& name, const std::string& svg, std::string& why) {
            return check.Accept(name, svg, why);
        };
    }
    engine::PackReport report = engine::BuildPack(argv[1], argv[2], options);
    for (const std::string& n : report.notes) std::printf("mirel-pack: %s\n", n.c_str());
    for (const std::string& p : report.problems) std::fprintf(stderr, "mirel-pack: %s\n", p.c_str());
    if (!report.ok) return 1;
    std::printf("mirel-pack: %zu files (%d emoji pictures), %zu scenes, %zu labels in %s (%d objects written, %d removed)\n",
                report.catalogue.files.size(), report.emojiPictures, report.catalogue.scenes.size(),
                report.catalogue.labels.size(), argv[2], report.objectsWritten, report.objectsRemoved);
    return 0;
}
