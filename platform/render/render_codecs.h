#pragma once
// Scene-file names of the render module's enums, and the sprite codec.
// Include in .cpp files only (it brings in the JSON library).
#include "platform/core/type_builder.h"
#include "platform/render/sprite_codec.h"
#include "platform/render/ui_image.h"
#include "platform/render/world_drawable.h"

ENGINE_ENUM_NAMES(engine::MaskInteraction, {engine::MaskInteraction::None, "none"},
                  {engine::MaskInteraction::VisibleInsideMask, "visibleInsideMask"},
                  {engine::MaskInteraction::VisibleOutsideMask, "visibleOutsideMask"})
ENGINE_ENUM_NAMES(engine::FillMethod, {engine::FillMethod::None, "none"}, {engine::FillMethod::Horizontal, "horizontal"},
                  {engine::FillMethod::Vertical, "vertical"}, {engine::FillMethod::Radial, "radial"})
ENGINE_ENUM_NAMES(engine::FillOrigin, {engine::FillOrigin::Bottom, "bottom"}, {engine::FillOrigin::Right, "right"},
                  {engine::FillOrigin::Top, "top"}, {engine::FillOrigin::Left, "left"})
