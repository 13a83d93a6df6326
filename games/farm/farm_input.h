#pragma once
// FarmInput: what the farm reads of the one pointer and the keyboard besides
// the press, drag and release events its objects receive: the pointer's
// world point (z = 0) and whether the finger lifted during this frame (the
// seed bar sees a lift wherever the press began).
//
// The Feed calls stand for the input module where it is not running (code-
// built scenes in tests): the values they set are what the queries answer.
#include <string>

#include "platform/core/math.h"

namespace com::wrenlet::mirel::farm {

class FarmInput {
public:
    FarmInput() = delete;

    static engine::Vec3 PointerPoint();
    static bool PointerLiftedThisFrame();
    // A key went down this frame ("1", "Q", ...).
    static bool KeyDown(const std::string& key);

    static void FeedPointer(engine::Vec2 world);
    // The next frame sees the finger lift / the key go down.
    static void FeedLift();
    static void FeedKey(const std::string& key);
    static void ResetFeed();
};

} // namespace com::wrenlet::mirel::farm
