#pragma once
// The spots on the dog that the bath tools change, each when a tool's
// contact begins (tools are known by their tags):
//
//   GiotNuoc (water spot)   0 --water--> 1 wet   --sponge--> 2 --water--> 3 wet --dryer--> 4 dry
//   XaBong   (lather spot)  0 --sponge x2--> 1 foamy --water--> 2 rinsed (its area then off)
//   VetBan   (dirt spot)    0 --water x2--> 1 clean (its animator plays)
//   Long     (fur tuft)     0 --comb x4--> 1 combed (its animator plays); the comb sounds every time
//
// Effect is the look a spot shows in its wet or foamy states. Each change
// that can finish a bath step tells DogWcManager, which checks the step.
// Clean() forces the cleaned state (the rinse cleans every water and dirt
// spot). Other tools, and tools in other states, change nothing.
#include "platform/core/component.h"
#include "platform/core/handle.h"

namespace engine {
class Animator;
class Object;
}

// The tags of the tools.
namespace DogTools {
inline constexpr const char* Scoop = "Xeng";
inline constexpr const char* Bag = "Tui";
inline constexpr const char* Water = "Nuoc";
inline constexpr const char* Sponge = "BongTam";
inline constexpr const char* Dryer = "Xay";
inline constexpr const char* Comb = "Luoc";
} // namespace DogTools

class GiotNuoc : public engine::Component {
    ENGINE_COMPONENT(GiotNuoc, engine::Component)

public:
    int stateAnim = 0; // 0 to 4
    engine::Handle<engine::Object> Effect;

    int StateAnim() const { return stateAnim; }
    void OnContactEnter(engine::ContactArea& other) override;
    void Clean();

private:
    void Set(int state, bool effect);
};

class XaBong : public engine::Component {
    ENGINE_COMPONENT(XaBong, engine::Component)

public:
    static constexpr int kContacts = 3;

    int stateAnim = 0; // 0 to 2
    engine::Handle<engine::Object> Effect;
    int numCollition = kContacts;

    void OnStart() override { numCollition = kContacts; }
    void OnContactEnter(engine::ContactArea& other) override;
    void Clean();
};

class VetBan : public engine::Component {
    ENGINE_COMPONENT(VetBan, engine::Component)

public:
    static constexpr int kContacts = 3;

    engine::Handle<engine::Animator> animator; // the object's own when not set
    int stateAnim = 0; // 0 dirty, 1 clean
    int numCollition = kContacts;

    void OnStart() override;
    void OnContactEnter(engine::ContactArea& other) override;
    void Clean();
};

class Long : public engine::Component {
    ENGINE_COMPONENT(Long, engine::Component)

public:
    static constexpr int kContacts = 5;

    engine::Handle<engine::Animator> animator; // the object's own when not set
    int stateAnim = 0; // 0, 1 combed
    int numCollition = kContacts;

    void OnStart() override;
    void OnContactEnter(engine::ContactArea& other) override;
    void Clean();
};
