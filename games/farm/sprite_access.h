#pragma once
// SpriteAccess: the farm's one way to read and change what a sprite shows
// (picture, colour, alpha, sorting order). It looks for the sprite on the
// object itself, then on its children (the first found, hidden ones
// included): a sprite renderer or an interface image for the picture and
// colour; a skeleton on the object itself, else any world drawable (sprites,
// particles), for the sorting order. An object without one is skipped.
#include "platform/core/math.h"
#include "platform/core/object.h"
#include "platform/render/sprite.h"
#include "platform/tween/tween_handle.h"

namespace com::wrenlet::mirel::farm {

// A picture as scene data writes it (an emoji, a shape, text or an image).
using SpriteRef = engine::Sprite;

class SpriteAccess {
public:
    SpriteAccess() = delete;

    static bool Has(const engine::Object* obj);
    static SpriteRef Get(const engine::Object* obj);
    static void Set(engine::Object* obj, const SpriteRef& sprite);
    // The picture of sprite in obj's own box (the size the scene gave it),
    // whatever size the picture was made at elsewhere.
    static void SetInOwnBox(engine::Object* obj, const SpriteRef& sprite);
    static engine::Color GetColor(const engine::Object* obj);
    static void SetColor(engine::Object* obj, engine::Color color);
    static float Alpha(const engine::Object* obj);
    static void SetAlpha(engine::Object* obj, float alpha);
    static int SortingOrder(const engine::Object* obj);
    static void SetSortingOrder(engine::Object* obj, int order);
    // Alpha from its current value to alpha over duration (default easing);
    // an empty handle when obj has no sprite.
    static engine::TweenHandle FadeTo(engine::Object* obj, float alpha, float duration);
};

} // namespace com::wrenlet::mirel::farm
