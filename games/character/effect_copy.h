#pragma once
// Effects of the character games: a copy of an effect template that removes
// itself after a few seconds, under a parent or at a place. A missing
// template shows nothing.
#include "platform/core/object.h"
#include "platform/core/scene.h"

namespace com::wrenlet::mirel::dance {

engine::Object* EffectUnder(const engine::TemplateRef& effect, engine::Object& parent, float lifetime);
engine::Object* EffectAt(const engine::TemplateRef& effect, engine::World& world, engine::Vec3 position, float lifetime);
// Shows obj afresh (hidden first), so the animation or burst on it plays again.
void ShowAfresh(engine::Object* obj);

} // namespace com::wrenlet::mirel::dance
