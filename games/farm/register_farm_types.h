#pragma once
// Registers every component type of the farm so scene data can name it.
namespace com::wrenlet::mirel::farm {

void RegisterFarmTypes();

} // namespace com::wrenlet::mirel::farm
