#pragma once
// NhanVat: the character who opens the laundry. On activation it bounces in
// to `pos` (0.5 s), says hello at 0.5 s, walks back at 2 s (0.8 s), and at
// 3 s shows the pick-up hint and makes the clothes of the sorting stage
// touchable; at 5 s the hint and the character itself are gone.
#include <vector>

#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/core/routine.h"

class NhanVat : public engine::Component {
    ENGINE_COMPONENT(NhanVat, engine::Component)

public:
    std::vector<engine::Handle<engine::Object>> quanao; // the garments to sort
    engine::Handle<engine::Object> hdlay;               // pick-up hint
    engine::Handle<engine::Object> pos;                 // where the character stops
    float posStart_x = 0, posStart_y = 0;

    void OnEnable() override;

private:
    engine::Routine next();
};
