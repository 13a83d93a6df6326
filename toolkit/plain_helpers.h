#pragma once
// Bound: a plain record of four edges. LayerHelper and BlockObject: marker
// components with no behaviour, kept so scene data that names them loads.
#include "platform/core/component.h"

struct Bound {
    float left = 0, right = 0, up = 0, down = 0;
    Bound() = default;
    Bound(float left_, float right_, float up_, float down_) : left(left_), right(right_), up(up_), down(down_) {}
};

class LayerHelper : public engine::Component {
    ENGINE_COMPONENT(LayerHelper, engine::Component)
};

class BlockObject : public engine::Component {
    ENGINE_COMPONENT(BlockObject, engine::Component)
};
