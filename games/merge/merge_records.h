#pragma once
// The merge game's plain records, set in the scene.
//   MergePiece: one part of a character (the type name a box must match and
//               the picture shown on the reel and on the dragged copy).
//   MergeData:  one character: the parts still to deal, the character's
//               template and the decoy pictures the other reels show.
#include <string>
#include <vector>

#include "platform/core/scene.h"
#include "platform/render/sprite.h"

namespace com::wrenlet::mirel::merger {

struct MergePiece {
    int index_ = 0;
    std::string pieceType;
    engine::Sprite pieceSrite;
};

struct MergeData {
    static constexpr int kDecoys = 4;

    std::vector<MergePiece> mergePieces;
    engine::TemplateRef spineCtrlPbr;
    std::vector<engine::Sprite> randomFail;

    // A working copy: new lists with the same entries, the template shared.
    MergeData DeepCoppy() const;
    // Shuffles randomFail in place (the run's generator) and returns its
    // first four entries; fewer when the scene gives fewer.
    std::vector<engine::Sprite> GetRandomFail();
};

} // namespace com::wrenlet::mirel::merger
