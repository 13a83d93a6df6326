#pragma once
// PuzzlePictures: the puzzle's pictures, composed when the scene is built.
// Each entry of `pictures` is a template whose sprites make one picture (a
// gradient sky, a ground, a big subject glyph and a few small things around
// it) inside the square `size` units wide around its root; it is painted
// once into a texture of `pixels` a side and added, in order, to the grid's
// picture list, so the same picture is the grid's button and the board's
// pieces. An empty entry is skipped with a warning; a template the scene
// names but the content lacks empties the whole list as the scene loads,
// and the grid then stays empty, with a warning.
#include <vector>

#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/core/scene.h"

namespace com::wrenlet::mirel::puzzle {

class PuzzleMainManager;

class PuzzlePictures : public engine::Component {
    ENGINE_COMPONENT(PuzzlePictures, engine::Component)
public:
    std::vector<engine::TemplateRef> pictures;
    float size = 6;   // world units a side, as the board shows a picture
    int pixels = 420; // texture pixels a side
    engine::Handle<PuzzleMainManager> grid; // this object's when empty

    void OnCreate() override;

    // The pictures painted so far (tests, figures).
    int Painted() const { return painted; }

private:
    int painted = 0;
};

} // namespace com::wrenlet::mirel::puzzle
