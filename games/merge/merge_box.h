#pragma once
// MergeBox: the place of one part on the character (its silhouette's box).
// The part dropped on it attaches there; its contact areas (the box's own
// or its children's, for a part drawn in pieces) switch off then.
#include <string>

#include "platform/core/handle.h"
#include "games/merge/base_manager.h"

namespace com::wrenlet::mirel::merger {

class MergeDrag;
class MergeSpineCtrl;

class MergeBox : public BaseManager {
    ENGINE_COMPONENT(MergeBox, BaseManager)

public:
    int index_ = 0; // the part's index in the character's pieceTypes
    std::string typeName;
    engine::Handle<MergeSpineCtrl> spineCtrl;

    const std::string& TypeName() const { return typeName; }
    void Actived(MergeDrag& mergeDrag);
};

} // namespace com::wrenlet::mirel::merger
