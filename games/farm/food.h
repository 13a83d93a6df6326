#pragma once
// Food: one produce entry of the harvest and of the shop's stock: the
// produce id (the tree id) and how many pieces.
#include <cstdint>

namespace com::wrenlet::mirel::farm {

struct Food {
    std::int32_t id = 0;
    std::int32_t amount = 0;
    bool operator==(const Food&) const = default;
};

} // namespace com::wrenlet::mirel::farm
