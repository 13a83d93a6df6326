// mirel-pack SRC_DIR OUT_DIR [--emoji-sprite SPRITE_SVG]: packs content
// sources into a catalogue and content-addressed objects, with the vector
// pictures of the emoji they use when the emoji package's sprite is given
// (see platform/content/pack_builder.h), those whose picture shows another
// design than the emoji font's glyph left out (tools/packer/picture_check.h). Exits 1, naming each file at
// fault, when the sources cannot be packed.
#include <cstdio>
#include <string>

#include "platform/content/pack_builder.h"
#include "tools/packer/picture_check.h"

int main(int argc, char** argv) {
    engine::PackOptions options;
    packer::PictureCheck check;
    if (argc == 5 && std::string(argv[3]) == "--emoji-sprite") {
        options.emojiSprite = argv[4];
        options.acceptPicture = [&check](const std::string& name, const std::string& svg, std::string& why) {
            return check.Accept(name, svg, why);
        };
    }
    else if (argc != 3) {
        std::fprintf(stderr, "usage: mirel-pack SRC_DIR OUT_DIR [--emoji-sprite SPRITE_SVG]\n");
        return 2;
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
