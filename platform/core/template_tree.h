#pragma once
// Building and copying dormant object trees: objects outside any world, as
// templates hold them. Nothing here runs a hook.
#include <memory>

#include "platform/core/object.h"
#include "platform/core/type_info.h"

namespace engine {

// Puts child (an object outside any world, with no parent) last under parent,
// which must be outside any world too.
void AdoptDormantChild(Object& parent, std::unique_ptr<Object> child);

// A dormant copy of source and its subtree: names, tags, activation,
// transforms, components with their fields and enabled flags. References
// inside the copied tree point into the copy; map tells what became what.
std::unique_ptr<Object> CopyDormantTree(const Object& source, CloneMap& map);
// The same into an existing dormant object, which keeps its name; what source
// holds is added after what dest holds already.
void CopyDormantInto(Object& dest, const Object& source, CloneMap& map);

// Sets every template field ("template", "list<template>") in a dormant tree
// back to its default, so templates that name each other can be freed.
void DropTemplateReferences(Object& root);

} // namespace engine
