#pragma once
// DragStepReaction: what a scene's controller implements to react each time
// one of its drag items finishes its step (the car's manager plays its
// character's chapter animation and a voice). ItemDrag and ItemDragInBar call
// DragStepFinished on every live (active, enabled) component of the world
// that implements it, at the start of Finish; a scene without one has no
// reaction. The toolkit thus never names a scene's controller.
//
//   class RuaXeManager : public engine::Component, public DragStepReaction {
//       void DragStepFinished(engine::Object&) override { AnimationChapter(); }
//   };
namespace engine {
class Object;
}

class DragStepReaction {
public:
    virtual void DragStepFinished(engine::Object& item) = 0;

protected:
    ~DragStepReaction() = default;
};
