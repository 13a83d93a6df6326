#pragma once
// CareTarget: what a face target tells the face-care steps: how many times
// it has taken a tool so far (a face to wash takes two, the soap and then
// the shower; a smudge one, once it is rubbed away). As a TouchReadiness it
// also says whether a tool brought to it now would do anything, so the hint
// never points at a target that is switched off or finished.
#include "platform/core/object.h"
#include "toolkit/next_touch.h"

namespace engine {
class ContactArea;
}

namespace com::wrenlet::mirel::dance {

class ItemDrag;

class CareTarget : public toolkit::TouchReadiness {
public:
    virtual int Reactions() const = 0;
};

// The care target on obj, if any.
CareTarget* CareTargetOn(const engine::Object& obj);
// The character games' drag item that made a contact, if it was one.
ItemDrag* ToolOf(engine::ContactArea& other);
// On at least and in play.
bool AreaOn(const engine::ContactArea* area);

} // namespace com::wrenlet::mirel::dance
