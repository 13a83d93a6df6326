/*
 * Reads and changes the look of an object through whichever component draws it. Find picks that
 * component and Picture hides which kind it is; the picture, colour and alpha methods all go
 * through them. Changes use FindForChange, which logs a warning when there is nothing to change,
 * while reads fall back quietly to a default. Sorting order has a lookup of its own, because
 * skeletons and other drawables have one too.
 */
#include "games/farm/sprite_access.h"

#include "platform/anim/skeleton.h"
#include "platform/core/log.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/ui_image.h"
#include "platform/tween/tween.h"

namespace com::wrenlet::mirel::farm {

namespace {

// The component that holds the picture and colour: a world sprite, else an
// interface image.
struct Picture {
    engine::SpriteRenderer* sprite = nullptr;
    engine::UiImage* image = nullptr;
    explicit operator bool() const { return sprite || image; }
    engine::Component* Owner() const { return sprite ? static_cast<engine::Component*>(sprite) : image; }
    // Returns a reference to the live colour, so assigning to it recolours the component. Test the
    // Picture first: when it is empty this would dereference a null image.
    engine::Color& Color() const { return sprite ? sprite->color : image->color; }
};

// A sprite renderer anywhere below the object wins over an interface image, even one on the object
// itself.
Picture Find(const engine::Object* obj) {
    Picture p;
    if (!obj) return p;
    p.sprite = obj->GetComponentInChildren<engine::SpriteRenderer>(true);
    if (!p.sprite) p.image = obj->GetComponentInChildren<engine::UiImage>(true);
    return p;
}

// A null object is skipped without a warning; only an object that exists but has no picture is
// logged.
Picture FindForChange(const engine::Object* obj, const char* what) {
    Picture p = Find(obj);
    if (!p && obj) engine::LogWarning(std::string("SpriteAccess: ") + obj->Path() + " has no sprite; " + what + " skipped");
    return p;
}

} // namespace

bool SpriteAccess::Has(const engine::Object* obj) { return bool(Find(obj)); }

SpriteRef SpriteAccess::Get(const engine::Object* obj) {
    Picture p = Find(obj);
    if (p.sprite) return p.sprite->sprite;
    if (p.image) return p.image->sprite;
    return {};
}

void SpriteAccess::Set(engine::Object* obj, const SpriteRef& sprite) {
    Picture p = FindForChange(obj, "picture");
    if (p.sprite) p.sprite->SetSprite(sprite);
    else if (p.image) p.image->SetSprite(sprite);
}

void SpriteAccess::SetInOwnBox(engine::Object* obj, const SpriteRef& sprite) {
    if (!Has(obj)) return;
    SpriteRef fitted = sprite;
    // The size has to be read before Set replaces the sprite that carries it. A picture made at
    // size 2 and put on an object showing size 0.5 is drawn at 0.5.
    fitted.size = Get(obj).size;
    Set(obj, fitted);
}

engine::Color SpriteAccess::GetColor(const engine::Object* obj) {
    Picture p = Find(obj);
    // White stands in for a missing picture, so Alpha reports 1 for it.
    return p ? p.Color() : engine::Color::White();
}

void SpriteAccess::SetColor(engine::Object* obj, engine::Color color) {
    if (Picture p = FindForChange(obj, "colour")) p.Color() = color;
}

float SpriteAccess::Alpha(const engine::Object* obj) { return GetColor(obj).a; }

void SpriteAccess::SetAlpha(engine::Object* obj, float alpha) {
    if (Picture p = FindForChange(obj, "alpha")) p.Color().a = alpha;
}

int SpriteAccess::SortingOrder(const engine::Object* obj) {
    if (auto* s = obj ? obj->GetComponent<engine::Skeleton>() : nullptr) return s->SortingOrder();
    auto* d = obj ? obj->GetComponentInChildren<engine::WorldDrawable>(true) : nullptr;
    return d ? d->SortingOrder() : 0;
}

void SpriteAccess::SetSortingOrder(engine::Object* obj, int order) {
    // The same lookup order as SortingOrder, so a value written here is the one read back. Only a
    // skeleton on the object itself counts, not one on a child.
    if (auto* s = obj ? obj->GetComponent<engine::Skeleton>() : nullptr) return s->SetSortingOrder(order); // sorts as one
    auto* d = obj ? obj->GetComponentInChildren<engine::WorldDrawable>(true) : nullptr;
    if (d) d->SetSortingOrder(order);
    else if (obj) engine::LogWarning("SpriteAccess: " + obj->Path() + " draws nothing; sorting order skipped");
}

engine::TweenHandle SpriteAccess::FadeTo(engine::Object* obj, float alpha, float duration) {
    Picture p = FindForChange(obj, "fade");
    if (!p) return {};
    if (p.sprite) {
        // The tween outlives this call, so its lambdas hold a handle instead of the pointer: if
        // the component is destroyed mid-fade, reading gives 0 and writing does nothing.
        engine::Handle<engine::SpriteRenderer> h(p.sprite);
        return engine::Tween::To<float>(
            p.sprite, [h] { return h ? h->color.a : 0.0f; }, [h](const float& a) { if (h) h->color.a = a; }, alpha, duration);
    }
    engine::Handle<engine::UiImage> h(p.image);
    return engine::Tween::To<float>(
        p.image, [h] { return h ? h->color.a : 0.0f; }, [h](const float& a) { if (h) h->color.a = a; }, alpha, duration);
}

} // namespace com::wrenlet::mirel::farm
