#pragma once
// Registers the component types of the farm's pests and guards so scene data can name them.
namespace com::wrenlet::mirel::farm {

void RegisterFarmPestsTypes();

} // namespace com::wrenlet::mirel::farm
