#pragma once
// CaoDat: the patch of rough soil. Raked, it turns smooth over 5 s under a
// row of raking animations and then reports to the farm controller.
#include <vector>

#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/core/routine.h"

namespace engine {
class ContactArea;
}

namespace com::wrenlet::mirel::farm {

class CaoDat : public engine::Component {
    ENGINE_COMPONENT(CaoDat, engine::Component)
public:
    std::vector<engine::Handle<engine::Object>> animatorList;
    engine::Handle<engine::ContactArea> colliderActived;
    engine::Handle<engine::Object> activedRender; // raked soil, alpha 0 until raked
    bool started = false;

    void Init();
    void Actived();
    engine::Routine ActivedIE();
};

} // namespace com::wrenlet::mirel::farm
