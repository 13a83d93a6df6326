#pragma once
// TouchedTargets: the targets a dragged thing touches right now, in the
// order it reached them. A big tool can touch two plots at once; leaving one
// of them must not make it forget the one it still rests on. The target to
// act on is the one under the tool's centre, else the one reached last.
#include <algorithm>
#include <vector>

#include "platform/core/handle.h"
#include "platform/core/math.h"
#include "platform/physics/contact_area.h"

namespace com::wrenlet::mirel::farm {

template <class T>
class TouchedTargets {
public:
    void Enter(T* target, engine::ContactArea* area) {
        Exit(target);
        entries.push_back({target, area});
    }
    void Exit(T* target) {
        std::erase_if(entries, [target](const Entry& e) { return !e.target || e.target.Get() == target; });
    }
    void Clear() { entries.clear(); }
    bool Empty() const { return Current({}, false) == nullptr; }

    // The one to act on for a tool centred at `center`.
    T* Current(engine::Vec2 center, bool useCenter = true) const {
        T* last = nullptr;
        for (const Entry& e : entries) {
            if (!e.target) continue;
            if (useCenter && e.area && e.area->ContainsPoint(center)) return e.target.Get();
            last = e.target.Get();
        }
        return last;
    }

private:
    struct Entry {
        engine::Handle<T> target;
        engine::Handle<engine::ContactArea> area;
    };
    std::vector<Entry> entries;
};

} // namespace com::wrenlet::mirel::farm
