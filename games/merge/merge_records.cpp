/*
 * Copies a character's record for one build and draws its decoys.
 */
#include "games/merge/merge_records.h"

#include <algorithm>

#include "toolkit/extentds.h"

namespace com::wrenlet::mirel::merger {

MergeData MergeData::DeepCoppy() const {
    MergeData copy;
    copy.mergePieces = mergePieces;
    copy.randomFail = randomFail;
    copy.spineCtrlPbr = spineCtrlPbr;
    return copy;
}

std::vector<engine::Sprite> MergeData::GetRandomFail() {
    Extentds::Shuffle(randomFail);
    // Keeps the range inside the list: six pictures give four, two give two.
    const size_t n = std::min(randomFail.size(), size_t(kDecoys));
    return {randomFail.begin(), randomFail.begin() + std::ptrdiff_t(n)};
}

} // namespace com::wrenlet::mirel::merger
