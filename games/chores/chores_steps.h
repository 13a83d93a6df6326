#pragma once
// The small things every chores stage does: play a sound of the scene, show
// or hide an optional object, switch an object's contact areas, animator or
// sound source, put an effect somewhere, let the character react, and leave
// the scene through its loading overlay. Every call accepts a missing object
// and then does nothing, so a scene may leave optional references empty.
#include <string>

#include "platform/core/handle.h"
#include "platform/core/math.h"
#include "platform/core/scene.h"

namespace engine {
class Object;
class World;
} // namespace engine

namespace chores {

// The scene's sound controller: game[index] on the effects player.
void PlayGame(int index);
// The random talk voice, then a laugh 1 s later.
void Talk();
// A character's line: 1 its entrance, 2 its goodbye.
void CharacterLine(int which);

void Show(engine::Object* o, bool on);
inline void Show(const engine::Handle<engine::Object>& o, bool on) { Show(o.Get(), on); }
// Destroys o when it is set; the handle reads empty from the end of the frame.
void DestroyIfSet(const engine::Handle<engine::Object>& o);

// Every contact area on the object (not below it).
void SetAreas(engine::Object* o, bool on);
// One of the object's contact areas is on.
bool AreasOn(const engine::Object& o);
// The animators on the object (a tool's rubbing motion, a switch's transition).
void SetAnimator(engine::Object* o, bool on);
// The sound sources on the object: on plays (play-on-enable), off stops.
void SetAudio(engine::Object* o, bool on);

// A copy of the effect template, shown at `where`; null without a template.
engine::Object* Spawn(const engine::TemplateRef& effect, engine::Vec3 where);

// The character's happy reaction (its NVC's RandomAnim), when it has one.
void CharacterReacts(engine::Object* character);

// The end of a chores scene: the scene to open next is `scene`, and the
// loading overlay (it carries Loading) comes up and opens it; `background`,
// when given, is hidden behind it.
void SetNextScene(const std::string& scene);
void ShowLoading(engine::Object* overlay, engine::Object* background);

// A step count that hands over once: raises count and answers true on
// exactly the step that takes it to target (the eighth bowl, the hundredth
// soap step), never again however far the count goes on. The components keep
// their counts in their own fields (ChauRua.Count, XitBot.Count).
inline bool CountUp(int& count, int target) { return ++count == target; }

// A meter that moves a value (a sprite's alpha) by `step` on every contact
// step and hands over once: true on exactly the step that takes it to or
// past `limit` (upwards for a positive step, downwards for a negative one).
// The value is kept unclamped, as the scenes read it back.
inline bool AlphaStep(float& value, float step, float limit) {
    const bool before = step >= 0 ? value >= limit : value <= limit;
    value += step;
    const bool after = step >= 0 ? value >= limit : value <= limit;
    return !before && after;
}

} // namespace chores
