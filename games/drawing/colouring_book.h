#pragma once
// ColouringBook: the colouring scene. Pictures come one after another on a
// drawing board: each picture is shown as a colouring page (its outline and
// inner lines on paper) and rubbing with the crayon brings its colours in.
// When the board reports the picture complete, it stops taking strokes (the
// finished picture stays as it is), the guide cheers, and after a pause the
// next picture comes; after the last one the finish button
// shows. The tools (ColouringTool) set the board's tool; the one chosen
// stays chosen from picture to picture.
//
// Each picture's board is a copy of boardTemplate (a DrawnFinal with its
// renderer, brush sizes and win effect) under boardPlace; the book gives it
// its page and its cover.
//
// What to touch next: a rub across the row of the picture that has the
// most left to colour (from rubFrom, which carries a pointer area, to
// rubTo, both placed by the book), with the first tool (the crayon) marked
// before it while another tool is chosen; nothing while a picture is being
// celebrated; the finish button at the end.
#include <string>
#include <vector>

#include "games/drawing/draw_controller.h"
#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/core/routine.h"
#include "platform/core/scene.h"
#include "platform/render/sprite.h"

namespace engine {
class Skeleton;
}
class ColouringTool;

class ColouringBook : public engine::Component {
    ENGINE_COMPONENT(ColouringBook, engine::Component)

public:
    static constexpr float kPopSeconds = 0.5f; // a new picture pops in; a finished one shrinks away

    std::vector<engine::Sprite> pictures;         // in order, e.g. {"emoji": "🐟", "size": 5.6}
    engine::TemplateRef boardTemplate;
    engine::Handle<engine::Object> boardPlace;    // where the boards go
    engine::Handle<ColouringTool> firstTool;      // chosen at start: the one that colours a picture in
    engine::Handle<engine::Object> rubFrom;       // where the rub hint starts (with a pointer area)
    engine::Handle<engine::Object> rubTo;         // and where it ends
    engine::Handle<engine::Skeleton> guide;       // cheers ("win") at each finished picture
    engine::Handle<engine::Object> finishButton;  // shown after the last picture
    engine::TemplateRef finishEffect;             // at the board when the last picture is done
    float celebrateSeconds = 2.5f;                // from a finished picture to the next
    int soundNext = 2;                            // callSoundGame indexes
    int soundDone = 1;
    int soundFinish = 3;

    void OnStart() override;
    void OnUpdate() override;

    // Makes the tool the board's tool (now and for the pictures to come).
    void Choose(ColouringTool* tool);

    // ---- state, for the scene and tests
    int Current() const { return current; }
    DrawController* Board() const { return board.Get(); }
    ColouringTool* Chosen() const { return chosen.Get(); }
    bool Finished() const { return finished; }

private:
    void ShowPicture(int index);
    void ApplyTool();
    void UpdateMarks();
    engine::Routine Celebrate();

    // What is marked now, so marks change only when what to touch changes
    // (a change starts the idle hint's wait again).
    struct Marked {
        enum Kind { None, Rub, Finish } kind = None;
        int y = 0, x0 = 0, x1 = 0;
        bool crayonFirst = false;
        bool operator==(const Marked&) const = default;
    };
    Marked marked;

    int current = -1;
    engine::Handle<DrawController> board;
    engine::Handle<ColouringTool> chosen;
    bool celebrating = false;
    bool finished = false;
};
