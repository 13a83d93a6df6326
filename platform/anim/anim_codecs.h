#pragma once
// Scene-file codecs for animation documents written inline in a component's
// fields ("controllerData": {...}, "skeletonData": {...}). Problems in the
// document are reported against the field, with file and object path, and
// what could be read is kept. Include in .cpp files only (it brings in the
// JSON library).
#include "platform/anim/animator_controller.h"
#include "platform/anim/skeleton_data.h"
#include "platform/core/type_builder.h"

namespace engine {

template <> struct FieldCodec<ControllerRef> {
    static constexpr const char* name = "animatorController";
    static bool Read(const Json& j, ControllerRef& out, FieldContext& ctx);
    static Json Write(const ControllerRef& v);
};

template <> struct FieldCodec<SkeletonDataRef> {
    static constexpr const char* name = "skeletonData";
    static bool Read(const Json& j, SkeletonDataRef& out, FieldContext& ctx);
    static Json Write(const SkeletonDataRef& v);
};

} // namespace engine
