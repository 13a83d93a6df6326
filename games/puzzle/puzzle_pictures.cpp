/*
 * Paints each picture template into a texture and appends it as a sprite to the grid's
 * iconSprites. The position in that list is the index by which boards are opened. It all happens
 * in OnCreate, because the grid makes its buttons on its first frame and needs the list by then. A
 * failed check at the start leaves the list untouched.
 */
#include "games/puzzle/puzzle_pictures.h"

#include "games/puzzle/puzzle_main_manager.h"
#include "platform/core/log.h"
#include "platform/core/object.h"
#include "platform/core/type_builder.h"
#include "platform/render/sprite.h"
#include "platform/render/sprite_painter.h"

namespace com::wrenlet::mirel::puzzle {

ENGINE_DEFINE_COMPONENT(PuzzlePictures)
void PuzzlePictures::Describe(engine::TypeBuilder<PuzzlePictures>& t) {
    t.Field("pictures", &PuzzlePictures::pictures)
        .Field("size", &PuzzlePictures::size)
        .Field("pixels", &PuzzlePictures::pixels)
        .Field("grid", &PuzzlePictures::grid);
}

void PuzzlePictures::OnCreate() {
    PuzzleMainManager* target = grid ? grid.Get() : GetObject().GetComponent<PuzzleMainManager>();
    if (!target) {
        engine::LogWarning("PuzzlePictures: " + GetObject().Path() + ": no picture grid to fill");
        return;
    }
    // Written as a negated test so that a NaN size is refused too; size <= 0 would let it through.
    if (!(size > 0) || pixels <= 0) {
        engine::LogWarning("PuzzlePictures: " + GetObject().Path() + ": a picture needs a size and pixels; none painted");
        return;
    }
    if (pictures.empty()) {
        // A picture the scene names but the content lacks leaves the whole
        // list empty when the scene loads (and says which one).
        engine::LogWarning("PuzzlePictures: " + GetObject().Path() + ": no pictures to paint; the grid stays empty");
        return;
    }
    // Centred on the template's root: size 6 covers -3 to 3 on both axes, and 420 pixels over it
    // give 70 per unit.
    const engine::Rect area{-size / 2, -size / 2, size, size};
    for (size_t i = 0; i < pictures.size(); ++i) {
        if (!pictures[i]) {
            engine::LogWarning("PuzzlePictures: picture " + std::to_string(i) + " has no template; skipped");
            // A skipped entry leaves no gap: if the second of three is empty, the third picture
            // gets index 1.
            continue;
        }
        engine::Sprite sprite = engine::Sprite::FromTexture(engine::PaintSprites(pictures[i]->Root(), area, pixels, pixels));
        sprite.name = pictures[i]->Name();
        // Set from the world size, so changing pixels alters the sharpness of the picture but not
        // how large it appears.
        sprite.size = {size, size};
        target->iconSprites.push_back(std::move(sprite));
        ++painted;
    }
}

} // namespace com::wrenlet::mirel::puzzle
