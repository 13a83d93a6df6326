#pragma once
// CarTool: what every tool of the car wash and repair has in common. A tool
// component sits on a drag item (toolkit/drag) and hears the item's contacts
// with the targets on the car; when its work is done it fires its finish
// event once, however many contacts still arrive afterwards (a second finish
// would run the drag item's Finish and the next step twice).
//
// For the scene's controller, a tool says which tags it works on and which
// of the objects so tagged still want it, so the next touch can be marked.
// The helpers below are the few scene-graph chores the tools share.
#include <string>
#include <vector>

#include <functional>

#include "platform/core/component.h"
#include "platform/core/routine.h"
#include "platform/core/scene.h"

namespace engine {
class Object;
class SpriteRenderer;
} // namespace engine

class CarTool : public engine::Component {
    ENGINE_COMPONENT(CarTool, engine::Component)

public:
    bool Finished() const { return finished; }
    // The tags of the targets this tool treats ("VetXuoc", "GiotNuoc", ...).
    virtual std::vector<std::string> TargetTags() const { return {}; }
    // Whether a live target of one of those tags still wants this tool.
    virtual bool Wants(const engine::Object& target) const;

protected:
    // True the first time only: the caller then fires its finish event.
    bool MarkFinished();
    // Finishes once: from now on Finished(), and `fire` runs `delay` seconds later.
    void FinishAfter(float delay, std::function<void()> fire);

private:
    engine::Routine Delayed(float delay, std::function<void()> fire);
    bool finished = false;
};

namespace car {

// Every contact area of the object on or off (nothing when there is none).
void SetArea(engine::Object* o, bool on);
// Whether the object has a contact area that is switched on.
bool AreaOn(const engine::Object& o);
// Shows or hides the direct child of that name, when there is one.
void ShowChild(engine::Object* o, const char* name, bool shown);
// A copy of the template where the object is (nothing without either).
void SpawnAt(engine::Component& owner, const engine::TemplateRef& fx, const engine::Object* at);
// The object's own sprite (not one of its children's).
engine::SpriteRenderer* OwnSprite(engine::Object* o);
float Alpha(engine::Object* o);
// Fades the object's own sprite to `alpha`; none when it has no sprite.
void FadeTo(engine::Object* o, float alpha, float seconds, bool linear);
// The foam of a soap spot: its child named "XaPhong".
engine::Object* Foam(engine::Object* spot);
// A water drop's look: its first child.
engine::Object* DropLook(engine::Object* drop);

} // namespace car
