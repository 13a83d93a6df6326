#include "games/farm/sprite_access.h"

#include "games/farm/sprite_stand_in.h"
#include "platform/core/log.h"
#include "platform/tween/tween.h"

namespace com::wrenlet::mirel::farm {

namespace {

SpriteStandIn* Find(const engine::Object* obj) {
    if (!obj) return nullptr;
    return obj->GetComponentInChildren<SpriteStandIn>(true);
}

SpriteStandIn* FindForChange(const engine::Object* obj, const char* what) {
    SpriteStandIn* s = Find(obj);
    if (!s && obj) engine::LogWarning(std::string("SpriteAccess: ") + obj->Path() + " has no sprite; " + what + " skipped");
    return s;
}

} // namespace

bool SpriteAccess::Has(const engine::Object* obj) { return Find(obj) != nullptr; }

SpriteRef SpriteAccess::Get(const engine::Object* obj) {
    SpriteStandIn* s = Find(obj);
    return s ? s->sprite : SpriteRef();
}

void SpriteAccess::Set(engine::Object* obj, const SpriteRef& sprite) {
    if (SpriteStandIn* s = FindForChange(obj, "picture")) s->sprite = sprite;
}

engine::Color SpriteAccess::GetColor(const engine::Object* obj) {
    SpriteStandIn* s = Find(obj);
    return s ? s->color : engine::Color::White();
}

void SpriteAccess::SetColor(engine::Object* obj, engine::Color color) {
    if (SpriteStandIn* s = FindForChange(obj, "colour")) s->color = color;
}

float SpriteAccess::Alpha(const engine::Object* obj) { return GetColor(obj).a; }

void SpriteAccess::SetAlpha(engine::Object* obj, float alpha) {
    if (SpriteStandIn* s = FindForChange(obj, "alpha")) s->color.a = alpha;
}

int SpriteAccess::SortingOrder(const engine::Object* obj) {
    SpriteStandIn* s = Find(obj);
    return s ? s->sortingOrder : 0;
}

void SpriteAccess::SetSortingOrder(engine::Object* obj, int order) {
    if (SpriteStandIn* s = FindForChange(obj, "sorting order")) s->sortingOrder = order;
}

engine::TweenHandle SpriteAccess::FadeTo(engine::Object* obj, float alpha, float duration) {
    SpriteStandIn* s = FindForChange(obj, "fade");
    if (!s) return {};
    engine::Handle<SpriteStandIn> h(s);
    return engine::Tween::To<float>(
        s, [h] { return h ? h->color.a : 0.0f; }, [h](const float& a) { if (h) h->color.a = a; }, alpha, duration);
}

} // namespace com::wrenlet::mirel::farm
