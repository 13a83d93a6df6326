#pragma once
// A canvas over the render fixture's world, images placed in design pixels,
// and the way from design pixels (y up) to screen pixels of the frame.
#include "platform/input/input_system.h"
#include "platform/render/canvas.h"
#include "platform/render/render_system.h"
#include "platform/render/ui_graphic.h"
#include "platform/render/ui_image.h"
#include "platform/render/ui_rect.h"
#include "tests/platform/render/render_fixture.h"

namespace rendertest {

class UiFixture : public RenderFixture {
protected:
    UiFixture(int width = 1280, int height = 768) : RenderFixture(width, height) {
        canvasObject = world.CreateObject("Canvas");
        canvas = canvasObject->AddComponent<engine::Canvas>();
        engine::RenderSystem::Of(world).SetScreenSize(width, height);
    }

    // An image of size w x h whose centre is at (x, y) design pixels from the parent's lower-left corner.
    engine::UiImage* AddImage(const std::string& name, engine::Vec2 center, engine::Vec2 size, engine::Color color,
                              engine::Object* parent = nullptr) {
        engine::Object* o = world.CreateObject(name, parent ? parent : canvasObject);
        auto* r = o->AddComponent<engine::UiRect>();
        r->anchorMin = r->anchorMax = {0, 0};
        r->size = size;
        o->SetLocalPosition(center);
        auto* img = o->AddComponent<engine::UiImage>();
        img->sprite = engine::Sprite::Shape(engine::ShapeKind::Rectangle, {0, 0}, color);
        return img;
    }

    engine::Vec2 ScreenOfDesign(engine::Vec2 design) {
        engine::RenderSystem::Of(world).SetScreenSize(target.Width(), target.Height());
        return engine::CanvasToScreen(*canvas, engine::RenderSystem::Of(world).CurrentView()).Apply(design);
    }
    engine::Color32 AtDesign(engine::Vec2 design) {
        engine::Vec2 s = ScreenOfDesign(design);
        return target.PixelAt(int(s.x), int(s.y));
    }

    engine::InputSystem& Input() { return engine::InputSystem::Of(world); }
    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) world.Step(1 / 60.f);
    }
    // A whole tap at a design point: down one frame, up the next.
    void Tap(engine::Vec2 design) {
        Step();
        Input().InjectPointerDown(ScreenOfDesign(design));
        Step();
        Input().InjectPointerUp(ScreenOfDesign(design));
        Step();
    }

    engine::Object* canvasObject = nullptr;
    engine::Canvas* canvas = nullptr;
};

} // namespace rendertest
