/*
 * Builds the dialog from sprites in world space under one root, which also carries the box area
 * and the StoreDialog component that answers the click. Sorting orders rise from kOnTop, so the
 * panel covers the backdrop, and the art and link cover the panel.
 */
#include "platform/services/store_dialog.h"

#include "platform/core/type_builder.h"
#include "platform/physics/contact_area.h"
#include "platform/render/camera.h"
#include "platform/render/sprite_renderer.h"

namespace engine {

ENGINE_DEFINE_COMPONENT(StoreDialog)

void StoreDialog::Describe(TypeBuilder<StoreDialog>&) {}

namespace {

constexpr int kOnTop = 32000; // above every scene's sprites

SpriteRenderer* AddSprite(World& world, Object* parent, const char* name, const Sprite& sprite, Vec3 at, int order) {
    Object* o = world.CreateObject(name, parent);
    o->SetLocalPosition(at);
    auto* r = o->AddComponent<SpriteRenderer>();
    r->sprite = sprite;
    r->sortingOrder = order;
    return r;
}

} // namespace

Object* StoreDialog::Open(World& world, const std::string& kind, const std::string& link) {
    Object* root = world.CreateObject("StoreDialog");
    world.KeepAcrossScenes(root);
    // The camera's x and y are read once and the root is not parented to it, so the dialog does
    // not follow later camera moves.
    if (Camera* camera = Camera::MainOf(world)) {
        Vec3 c = camera->GetObject().Position();
        root->SetPosition({c.x, c.y, 0});
    }
    // The dim backdrop takes every tap, so nothing behind reacts.
    AddSprite(world, root, "Backdrop", Sprite::Shape(ShapeKind::Rectangle, {40, 24}, {0, 0, 0, 0.45f}), {}, kOnTop);
    AddSprite(world, root, "Panel", Sprite::RoundedRect({9, 5.5f}, 0.6f, {1, 0.97f, 0.88f, 1}), {}, kOnTop + 1);
    AddSprite(world, root, "Art", Sprite::Emoji(kind == "rating" ? "⭐⭐⭐⭐⭐" : "🛍️", 1.6f), {0, 0.9f, 0},
              kOnTop + 2);
    Sprite text = Sprite::Text(link.empty() ? "store" : link, 26);
    // Wrapping at 8 keeps long links within the 9-wide panel.
    text.wrapWidth = 8;
    AddSprite(world, root, "Link", text, {0, -1.2f, 0}, kOnTop + 2);
    auto* area = root->AddComponent<BoxArea>();
    // Matches the backdrop's 40 by 24, so the tappable area and the dimmed area stay the same;
    // change both together.
    area->size = {40, 24};
    root->AddComponent<StoreDialog>();
    return root;
}

void StoreDialog::OnPointerClick(const PointerEvent&) {
    GetObject().SetActive(false);
    GetWorld()->Destroy(&GetObject());
}

} // namespace engine
