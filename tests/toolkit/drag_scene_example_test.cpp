// The drag toolkit wired from scene data, as docs/engine.md shows it: a
// sponge rubbed on a stain until the stain is used up; the stain's event
// finishes the sponge, and the sponge's last event makes the next tool of
// the bar usable.
#include <string>

#include "platform/core/memory_source.h"
#include "platform/core/scene_file.h"
#include "platform/core/template_library.h"
#include "platform/physics/contact_area.h"
#include "platform/render/render_types.h"
#include "tests/toolkit/drag_fixture.h"
#include "toolkit/drag/action_step.h"
#include "toolkit/drag/drag_types.h"
#include "toolkit/drag/item_drag.h"

namespace dragtest {
namespace {

// The objects hand over to each other through events written as data: Stain's m_OnNextStep calls
// Finish on Sponge, and Sponge's m_NextStep calls Active on Bar/Dryer, which is a path through the
// parent. Targets are given by name, so an object renamed here must also be renamed in the event
// that points at it and in the test's Find calls.
const char* kScene = R"({"scene": "Wash", "objects": [
  {"name": "Sponge", "tag": "ItemDrag", "components": [{"type": "BoxArea", "enabled": false},
    {"type": "ItemDrag", "m_FromPosition": [-12, 0, 0], "m_NextStep": [{"target": "Bar/Dryer", "op": "Active"}]}]},
  {"name": "Stain", "position": [4, 0], "components": [{"type": "BoxArea"},
    {"type": "ActionStep", "m_FXFinishPB": "Sparkle", "m_OnNextStep": [{"target": "Sponge", "op": "Finish"}]}]},
  {"name": "Bar", "children": [{"name": "Dryer", "position": [0, -3], "components": [{"type": "BoxArea"}, {"type": "ItemDragInBar"}],
                                "children": [{"name": "Look", "components": [{"type": "SpriteRenderer", "sprite": "💨"}]}]}]}
]})";

TEST(DragSceneExample, ARubbedStainFinishesTheSpongeAndTheNextToolComes) {
    engine::RegisterPhysicsTypes();
    engine::RegisterRenderTypes();
    RegisterDragTypes();
    DragWorld w;
    engine::MemorySource files;
    files.Put("scenes/Wash.json", kScene);
    files.Put("templates/Sparkle.json", R"({"template": "Sparkle", "root": {"name": "Sparkle"}})");
    engine::TemplateLibrary templates(files);
    engine::SceneFileLoader loader(files, templates);
    w.world.SetSceneLoader(&loader);
    w.world.LoadScene("Wash");
    w.Frames(1);
    // The message is built only when the check fails, so an empty problem list is never indexed.
    // Stopping here also keeps the unchecked Find results below from being used on a scene that
    // did not load in full.
    ASSERT_TRUE(loader.Problems().empty()) << loader.Problems()[0].Text();
    auto* sponge = w.world.Find("Sponge")->GetComponent<ItemDrag>();
    auto* stain = w.world.Find("Stain")->GetComponent<ActionStep>();
    auto* dryer = w.world.Find("Bar/Dryer")->GetComponent<ItemDragInBar>();

    w.Run(1.6f);
    ASSERT_TRUE(sponge->Touchable());
    EXPECT_FALSE(dryer->Touchable());
    w.finger.Down({0, 0});
    w.finger.MoveTo({4, 0});
    // Wearing the stain away takes 320 physics steps of 0.02 s, which is 6.4 s, so this hold
    // passes the end by about 0.1 s.
    w.Run(6.5f); // held on the stain
    EXPECT_TRUE(stain->IsDone());
    w.Run(1.1f);
    EXPECT_FALSE(w.world.Find("Stain")) << "used up and hidden";
    EXPECT_NE(w.world.Find("Sparkle"), nullptr);
    EXPECT_EQ(sponge->GetState(), DragItemBase::State::Finishing);
    w.finger.Up();
    // Finish needs about 2.1 s to bring the sponge home and then away. Only then does Active start
    // the dryer's own 0.5 s delay, which the 0.6 s further down covers.
    w.Run(2.2f);
    EXPECT_EQ(sponge->GetState(), DragItemBase::State::Gone);
    EXPECT_TRUE(Near(Where(*sponge), {-12, 0}));
    w.Run(0.6f);
    EXPECT_TRUE(dryer->Touchable()) << "the next tool of the bar";
}

} // namespace
} // namespace dragtest
