#pragma once
// Registers the component types of the farm's shop so scene data can name them.
namespace com::wrenlet::mirel::farm {

void RegisterFarmStoreTypes();

} // namespace com::wrenlet::mirel::farm
