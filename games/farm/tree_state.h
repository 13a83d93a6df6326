#pragma once
// TreeState: how far a plot's tree has grown.
namespace com::wrenlet::mirel::farm {

enum class TreeState { None = 0, Level1 = 1, Level2 = 2, Level3 = 3, Level4 = 4, Done = 5 };

} // namespace com::wrenlet::mirel::farm
