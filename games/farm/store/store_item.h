#pragma once
// StoreItem: one shelf of the shop and its count label ("x7"). When the
// cart is unloaded, the pieces bound for this shelf fly to its label one
// after another, each on an arc, and the label counts up as they land.
// The label always shows the stock less the pieces still on their way.
#include <vector>

#include "games/farm/food.h"
#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/core/routine.h"

namespace com::wrenlet::mirel::farm {

class StoreItem : public engine::Component {
    ENGINE_COMPONENT(StoreItem, engine::Component)
public:
    static constexpr float kRise = 2;          // the arc's second control point above the start
    static constexpr float kLabelGap = 0.5f;   // pieces land left of the label
    static constexpr float kLandScale = 0.5f;

    engine::Handle<engine::Object> AmountText; // empty: this object's own text
    std::vector<engine::Handle<engine::Object>> AddList; // pieces bound here (run time)
    int _amount = 0;                           // shown count
    engine::Vec3 mapTranform, endPos, startPos, highPos;
    Food _data;

    void OnStart() override;
    void Init(const Food& data);
    // Takes the entry again (the shop's data changed) and shows it.
    void SetData(const Food& data);
    void DataChangle();
    void AddEFfect();
    int Pending() const { return pending; }
    engine::Object* Label() { return AmountText ? AmountText.Get() : &GetObject(); }

private:
    engine::Routine EffectIE();
    void Land(engine::Object* piece);
    void ShowAmount();
    int pending = 0;
};

} // namespace com::wrenlet::mirel::farm
