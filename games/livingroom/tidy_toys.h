#pragma once
// Tidying the room: the toys go into the toy bin and the other things to
// their own places; once both are done the view changes to the window.
//
//   KeoDoChoi    a toy or thing the child drags; released anywhere but where
//                it belongs, it flies home (0.3 s) and can be taken again
//   ThungDungDo  the toy bin: it bounces in, swallows each toy tagged
//                "DoChoi" (0.8 s busy per toy) and leaves with the fourth
//   BoxViTriVat  the place of one thing (the thing whose name is nameVat);
//                tongsovat counts the things placed in this visit
//   Chuyenbuoc1  the switch to the window once both tidying tasks are done
#include <string>

#include "games/chores/chores_tool.h"
#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/core/routine.h"
#include "platform/core/scene.h"
#include "platform/core/math.h"
#include "toolkit/next_touch.h"

namespace engine {
class ContactArea;
class World;
}

// A toy or thing: a ChoresTool whose `keo` is true while it is held. Taken
// by the bin or its place it is locked for good (Deliver).
class KeoDoChoi : public ChoresTool {
    ENGINE_COMPONENT(KeoDoChoi, ChoresTool)

public:
    static constexpr float kHomeSeconds = 0.3f;
    static constexpr int kHeldOrder = 5;

    engine::Handle<engine::Object> hdvat; // the destination's hint, shown while held
    float posStart_x = 0, posStart_y = 0, posStart_z = 0;
    int oderStart = 0;
    engine::Handle<engine::Object> bong; // the glow, the first child

    void OnStart() override;

    void hienbong();
    // Taken by a bin or a place: never dragged again.
    void Deliver();
    bool Delivered() const { return Locked(); }
    engine::Vec3 StartPosition() const { return {posStart_x, posStart_y, posStart_z}; }

protected:
    void Pressed() override;
    void Released(bool released) override;
    void Home() override;

private:
    void SetOrder(int order);
};

class ThungDungDo : public engine::Component, public toolkit::TouchReadiness {
    ENGINE_COMPONENT(ThungDungDo, engine::Component)

public:
    static constexpr int kToys = 4;
    static constexpr float kInSeconds = 0.5f;
    static inline const engine::Vec3 kInPlace{0, -0.84f, 0};
    static inline const std::string kToyTag = "DoChoi";

    engine::Handle<engine::Object> taydatDoChoi; // the hand hint over the bin
    engine::TemplateRef effect;
    engine::Handle<engine::Object> targetPos; // above the bin, where a toy gathers
    int count = 0;
    float posStart_x = 0, posStart_y = 0, posStart_z = 0;

    void OnCreate() override;
    void OnEnable() override;
    void OnContactEnter(engine::ContactArea& other) override;

    bool Full() const { return count >= kToys; }
    // Open for a toy: in place, not busy with one, not full.
    bool ReadyForTouch() const override;

private:
    engine::Routine batdau();
    engine::Routine next(engine::Handle<engine::Object> toy);
    void SetArea(bool on);
    bool started = false;
};

class BoxViTriVat : public engine::Component, public toolkit::TouchReadiness {
    ENGINE_COMPONENT(BoxViTriVat, engine::Component)

public:
    static constexpr int kThings = 5;
    // Things placed in this visit (the loading screen and the list reset it).
    static int tongsovat;

    std::string nameVat;
    engine::TemplateRef effect;
    engine::Handle<engine::Object> hdcuavat; // the outline hint, the first child

    void OnCreate() override;
    void OnStart() override;
    void OnDestroy() override;
    void OnContactEnter(engine::ContactArea& other) override;
    bool Filled() const { return filled; }
    bool ReadyForTouch() const override { return !filled; }

private:
    engine::Routine next(engine::Handle<engine::Object> thing);
    bool filled = false;
    int resetHook = -1;
};

class Chuyenbuoc1 : public engine::Component {
    ENGINE_COMPONENT(Chuyenbuoc1, engine::Component)

public:
    static constexpr int kTasks = 2;
    static engine::Handle<Chuyenbuoc1> buoc1;

    engine::Handle<engine::Object> bankinh, banban; // tidying view, destroyed
    engine::Handle<engine::Object> bgdondo;         // tidying background, hidden
    engine::Handle<engine::Object> bglaucua;        // window background, shown
    int tinhtoan = 0;

    void OnCreate() override;
    void OnDestroy() override;
    void Count();
    // The live switch of the scene, or nullptr (logged) when there is none.
    static Chuyenbuoc1* Live(engine::World& world);

private:
    engine::Routine chuyen();
    bool switching = false;
};
