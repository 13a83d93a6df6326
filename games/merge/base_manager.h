#pragma once
// BaseManager: the empty base of the merge game's components.
// MachineController: the slot machine's root marker; no fields, no behaviour.
#include "platform/core/component.h"

namespace com::wrenlet::mirel::merger {

class BaseManager : public engine::Component {
    ENGINE_COMPONENT(BaseManager, engine::Component)
};

class MachineController : public BaseManager {
    ENGINE_COMPONENT(MachineController, BaseManager)
};

} // namespace com::wrenlet::mirel::merger
