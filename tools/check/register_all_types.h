#pragma once
// Fills the component type registry with every module's types, so content
// can be checked (and later loaded by the mirel program) against all of them.
namespace mirel {

void RegisterAllTypes();

} // namespace mirel
