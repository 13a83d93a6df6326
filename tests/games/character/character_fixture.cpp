#include "tests/games/character/character_fixture.h"

#include <algorithm>

#include "platform/core/scene.h"
#include "platform/prefs/prefs.h"
#include "tests/support/world_frames.h"

namespace charactertest {

CharacterTest::CharacterTest() {
    engine::UsePrefsInMemory();
    world.CreateScene("Test");
}

Object* CharacterTest::Make(const std::string& name, Vec2 at, Object* parent, bool active) {
    Object* o = world.CreateObject(name, parent);
    o->SetLocalPosition(Vec3(at));
    o->SetActive(active);
    return o;
}

engine::SpriteRenderer* CharacterTest::Picture(Object* o, const std::string& glyph, float alpha, int order) {
    auto* s = o->AddComponent<engine::SpriteRenderer>();
    s->sprite = engine::Sprite::Emoji(glyph);
    s->color.a = alpha;
    s->sortingOrder = order;
    return s;
}

engine::BoxArea* CharacterTest::Area(Object* o, Vec2 size, bool on, bool pointer) {
    auto* a = o->AddComponent<engine::BoxArea>();
    a->size = size;
    a->pointer = pointer;
    a->SetEnabled(on);
    return a;
}

ItemDrag* CharacterTest::Draggable(const std::string& name, Vec2 at, bool on, Object* parent) {
    Object* o = Make(name, at, parent);
    Picture(o, "🧸", 1, 5);
    Area(o);
    auto* d = o->AddComponent<ItemDrag>();
    d->SetEnabled(on);
    return d;
}

void CharacterTest::ClearScene() {
    for (auto& root : world.ActiveScene()->Roots()) world.Destroy(root.get());
    Frames(1);
}

void CharacterTest::Run(float seconds) { testsupport::StepFor(world, seconds); }
void CharacterTest::Frames(int n) { testsupport::StepFrames(world, n); }
bool CharacterTest::RunUntil(const std::function<bool()>& cond, float timeout) {
    return testsupport::StepUntil(world, cond, timeout);
}

void CharacterTest::Tap(Vec2 at) {
    Input().InjectPointerDownAt(at);
    world.Step(kFrame);
    Input().InjectPointerUpAt(at);
    world.Step(kFrame);
}

void CharacterTest::Hold(engine::Component& item, Vec2 to, float seconds) {
    const Vec2 from = item.GetObject().Position().XY();
    Input().InjectPointerDownAt(from);
    world.Step(kFrame);
    const int steps = std::max(1, int(seconds / kFrame));
    for (int i = 1; i <= steps; ++i) {
        Input().InjectPointerMoveAt(from + (to - from) * (float(i) / steps));
        world.Step(kFrame);
    }
    Frames(3);
}

void CharacterTest::Release() {
    Input().InjectPointerUpAt(Input().PointerWorld().XY());
    world.Step(kFrame);
}

} // namespace charactertest
