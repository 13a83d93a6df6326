#pragma once
// Registers the component types of the farm's harvest so scene data can name them.
namespace com::wrenlet::mirel::farm {

void RegisterFarmHarvestTypes();

} // namespace com::wrenlet::mirel::farm
