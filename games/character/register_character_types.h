#pragma once
// Registers every component type of the character games so scene data can
// name it.
namespace com::wrenlet::mirel::dance {

void RegisterCharacterTypes();

} // namespace com::wrenlet::mirel::dance
