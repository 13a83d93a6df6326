#pragma once
// Registers every component type of the merge game so scene data can name it.
namespace com::wrenlet::mirel::merger {

void RegisterMergeSceneTypes();

} // namespace com::wrenlet::mirel::merger
