// mirel-pack SRC_DIR OUT_DIR: packs content sources into a catalogue and
// content-addressed objects (see platform/content/pack_builder.h). Exits 1,
// naming each file at fault, when the sources cannot be packed.
#include <cstdio>
#include <string>

#include "platform/content/pack_builder.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: mirel-pack SRC_DIR OUT_DIR\n");
        return 2;
    }
    engine::PackReport report = engine::BuildPack(argv[1], argv[2]);
    for (const std::string& p : report.problems) std::fprintf(stderr, "mirel-pack: %s\n", p.c_str());
    if (!report.ok) return 1;
    std::printf("mirel-pack: %zu files, %zu scenes, %zu labels in %s (%d objects written, %d removed)\n",
                report.catalogue.files.size(), report.catalogue.scenes.size(), report.catalogue.labels.size(), argv[2],
                report.objectsWritten, report.objectsRemoved);
    return 0;
}
