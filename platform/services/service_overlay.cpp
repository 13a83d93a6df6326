/*
 * Builds overlay trees out of world objects: OpenCanvas makes the root, and the Add functions hang
 * images, texts and buttons under a parent and return the component so that callers can adjust it
 * further. Elements with a place and size go through AddNode, while the backdrop fills its parent
 * instead. Close takes the whole tree down from its root.
 */
#include "platform/services/service_overlay.h"

#include "platform/render/canvas.h"
#include "platform/render/ui_button.h"
#include "platform/render/ui_image.h"
#include "platform/render/ui_rect.h"
#include "platform/render/ui_text.h"

namespace engine::overlay {

namespace {

// The position is local to the parent, so a button's label at {0, 0} sits on the button's own
// origin.
Object* AddNode(Object* parent, const std::string& name, Vec2 at, Vec2 size) {
    Object* o = parent->GetWorld()->CreateObject(name, parent);
    auto* rect = o->AddComponent<UiRect>();
    rect->size = size;
    o->SetLocalPosition({at.x, at.y, 0});
    return o;
}

} // namespace

Object* OpenCanvas(World& world, const std::string& name, int sortingOrder) {
    Object* root = world.CreateObject(name);
    world.KeepAcrossScenes(root);
    root->AddComponent<Canvas>()->sortingOrder = sortingOrder;
    return root;
}

UiImage* AddBackdrop(Object* parent, Color color) {
    Object* o = parent->GetWorld()->CreateObject("Backdrop", parent);
    o->AddComponent<UiRect>()->FillParent();
    auto* image = o->AddComponent<UiImage>();
    image->sprite = Sprite::Shape(ShapeKind::Rectangle, {0, 0});
    image->color = color;
    return image;
}

UiImage* AddImage(Object* parent, const std::string& name, Vec2 at, Vec2 size, const Sprite& sprite, Color color) {
    Object* o = AddNode(parent, name, at, size);
    auto* image = o->AddComponent<UiImage>();
    image->sprite = sprite;
    image->color = color;
    // Leaves plain images out of press hit-testing, so they don't block a button or backdrop they
    // cover.
    image->raycastTarget = false;
    return image;
}

UiText* AddText(Object* parent, const std::string& name, const std::string& text, Vec2 at, Vec2 size, float fontSize,
                Color color) {
    Object* o = AddNode(parent, name, at, size);
    auto* t = o->AddComponent<UiText>();
    t->text = text;
    t->fontSize = fontSize;
    t->color = color;
    return t;
}

UiButton* AddButton(Object* parent, const std::string& name, const std::string& label, Vec2 at, Vec2 size, Color fill,
                    std::function<void()> onClick) {
    Object* o = AddNode(parent, name, at, size);
    auto* image = o->AddComponent<UiImage>();
    // The shape is a hundredth of the design-pixel size: a 300 by 80 button gets a 3 by 0.8
    // sprite.
    image->sprite = Sprite::RoundedRect({size.x / 100, size.y / 100}, 0.25f, fill);
    auto* button = o->AddComponent<UiButton>();
    button->OnClick.Add(std::move(onClick));
    // The label must not catch presses meant for the button under it. Its font is 0.45 of the
    // height, so 36 for an 80-high button.
    if (!label.empty()) AddText(o, "Label", label, {0, 0}, size, size.y * 0.45f, Color::White())->raycastTarget = false;
    return button;
}

void Close(Object* root) {
    // A null root or one already queued is ignored, so closing twice does no harm.
    if (!root || root->DestroyQueued()) return;
    root->SetActive(false);
    root->GetWorld()->Destroy(root);
}

} // namespace engine::overlay
