/*
 * Answers pointer and key queries from one shared Feed record. A fed lift or key is stamped with
 * the number of the coming frame, and a query compares that stamp with the current frame, so the
 * event expires without being cleared.
 */
#include "games/farm/farm_input.h"

#include "platform/core/world.h"

namespace com::wrenlet::mirel::farm {

namespace {

struct Feed {
    engine::Vec2 point;
    long long liftFrame = -1;
    long long keyFrame = -1;
    std::string key;
};

Feed& TheFeed() {
    static Feed feed;
    return feed;
}

long long NextFrame() {
    engine::World* w = engine::World::CurrentOrNull();
    // Fed during frame 41, an event is stamped 42 and seen in frame 42 only.
    return w ? w->Time().frameCount + 1 : 0;
}

long long ThisFrame() {
    engine::World* w = engine::World::CurrentOrNull();
    // Without a world, -2 matches neither the unset -1 nor the 0 from NextFrame.
    return w ? w->Time().frameCount : -2;
}

} // namespace

engine::Vec3 FarmInput::PointerPoint() { return engine::Vec3(TheFeed().point); }

bool FarmInput::PointerLiftedThisFrame() { return TheFeed().liftFrame == ThisFrame(); }

bool FarmInput::KeyDown(const std::string& key) { return TheFeed().keyFrame == ThisFrame() && TheFeed().key == key; }

void FarmInput::FeedPointer(engine::Vec2 world) { TheFeed().point = world; }
void FarmInput::FeedLift() { TheFeed().liftFrame = NextFrame(); }
void FarmInput::FeedKey(const std::string& key) {
    TheFeed().keyFrame = NextFrame();
    TheFeed().key = key;
}
void FarmInput::ResetFeed() { TheFeed() = Feed(); }

} // namespace com::wrenlet::mirel::farm
