/*
 * Defines two marker components; their descriptions are empty because they have no fields.
 */
#include "toolkit/plain_helpers.h"

#include "platform/core/type_builder.h"

ENGINE_DEFINE_COMPONENT(LayerHelper)
ENGINE_DEFINE_COMPONENT(BlockObject)

void LayerHelper::Describe(engine::TypeBuilder<LayerHelper>&) {}
void BlockObject::Describe(engine::TypeBuilder<BlockObject>&) {}
