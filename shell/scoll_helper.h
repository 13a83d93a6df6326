#pragma once
// ScollHelper: the activity list's scroller. The very first visit of the
// install starts at the right end and scrolls to the resting place over 5 s;
// a later visit in the same run glides back to where the child left it, and
// the first visit of a later run opens at the resting place. At rest the
// cards are centred when they all fit in the view, else the first card is. The
// item nearest the centre marker (closer than deltaLeftRight units, 100
// design pixels to a unit) is shown a little larger.
#include <vector>

#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/core/routine.h"
#include "platform/render/scroll_view.h"
#include "platform/tween/sequence.h"

class ScollHelper : public engine::Component {
    ENGINE_COMPONENT(ScollHelper, engine::Component)

public:
    static float saveScrollX; // last horizontal position, for the run
    static bool isNext;       // the list has been shown in this run

    engine::Handle<engine::ScrollView> scrollRect;
    engine::Handle<engine::Object> CenterCheck;
    engine::Handle<engine::Object> Content;
    std::vector<engine::Handle<engine::Object>> listItems;
    float deltaLeftRight = 1.4f;
    float scaleUp = 1.09f;
    float lerpTime = 10;
    bool isTouch = false;
    float lastValue = 0;
    float lastPos = 0;
    engine::TweenHandle sequence;

    void OnStart() override;
    void OnUpdate() override;

    void OnChangle(float x, float y);
    void AutoScroll();
    void InitStart();

    // Where an object is, in units: interface objects by their place on the
    // canvas (100 design pixels to a unit), world objects by their position.
    static engine::Vec2 PlaceOf(const engine::Object& obj);
    // The horizontal position the list rests at (0.5 or 0).
    float RestingX() const;

private:
    void ScrollTo(float x, float seconds, float delay);
};

// ScrollHelper: a list that scrolls itself from its right end to its left
// end 1 s after it opens or is shown again, `loop` times in all.
class ScrollHelper : public engine::Component {
    ENGINE_COMPONENT(ScrollHelper, engine::Component)

public:
    bool m_LoadAtStart = false;
    int loop = 1;
    engine::Handle<engine::ScrollView> scrollRect;
    int count = 0;
    bool hasStart = false;

    void OnStart() override;
    void OnEnable() override;
    void AutoScroll();

private:
    void ScrollLater();
    engine::Routine AutoScrollAfterASecond();
};
