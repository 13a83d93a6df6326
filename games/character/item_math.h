#pragma once
// ItemMath: one thing to find (one side of a difference between two
// pictures). A tap on it says so (OnActived); found, it shows its mark with
// a punch; a hint lights it for a few seconds. TwinFindItem: the two sides
// of one difference, found together.
#include "platform/core/component.h"
#include "platform/core/event.h"
#include "platform/core/handle.h"
#include "platform/core/routine.h"
#include "toolkit/next_touch.h"

namespace engine {
class ContactArea;
}

namespace com::wrenlet::mirel::dance {

class ItemMath : public engine::Component, public toolkit::TouchReadiness {
    ENGINE_COMPONENT(ItemMath, engine::Component)
public:
    static constexpr float kMarkAfter = 0.5f;
    static constexpr float kHelpAfter = 0.2f;
    static constexpr float kHelpSeconds = 6.2f;

    engine::Handle<engine::ContactArea> collider2d;
    engine::Handle<engine::Object> checkMath;
    engine::Handle<engine::Object> finding;
    engine::Event<> OnActived;

    void OnPointerDown(const engine::PointerEvent&) override { ActivedMath(); }

    void ActivedMath() { OnActived.Invoke(); }
    void OutActived();
    void ShowHelp();
    void ShowAnimation(engine::Object* go);
    void HidenAnimation(engine::Object* go);

    // From a hint's start until its light goes out.
    bool HintShowing() const { return hints > 0; }
    bool ReadyForTouch() const override;

private:
    engine::Routine MarkFound();
    engine::Routine Help();
    int hints = 0;
};

struct TwinFindItem {
    int id = 0;
    engine::Handle<ItemMath> leftItem;
    engine::Handle<ItemMath> rightItem;
    bool hasFinish = false;
};

} // namespace com::wrenlet::mirel::dance
