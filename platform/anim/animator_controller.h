#pragma once
// The data of an animation state machine, shared by every Animator that uses
// it: parameters, states each playing a clip, and transitions between them.
// Read once from JSON and never changed afterwards.
//
//   {"parameters": [{"name": "Open", "type": "bool"}, {"name": "Actived", "type": "trigger"},
//                   {"name": "Level", "type": "int", "default": 1}],
//    "defaultState": "Closed",
//    "states": [{"name": "Closed", "clip": {...}}, {"name": "Opening", "speed": 1, "clip": {...}}],
//    "transitions": [{"from": "Closed", "to": "Opening", "conditions": [{"param": "Open", "equals": true}]},
//                    {"from": "Opening", "to": "Open", "exitTime": 1},
//                    {"from": "*", "to": "Wiggle", "conditions": [{"param": "Actived"}]}]}
// "notes" (text for authors) may stand at the top and in each state; it is ignored.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "platform/anim/anim_problems.h"
#include "platform/anim/animation_clip.h"

namespace engine {

enum class ParameterType { Bool, Trigger, Int, Float };

struct AnimatorParameter {
    std::string name;
    ParameterType type = ParameterType::Bool;
    double defaultValue = 0; // bools and triggers: 0 or 1
};

// How a condition tests its parameter. IsSet: a set trigger, a true bool, a
// number other than 0.
enum class ConditionTest { IsSet, Equals, NotEquals, Greater, Less };

struct AnimatorCondition {
    int parameter = -1; // index into the parameters
    ConditionTest test = ConditionTest::IsSet;
    double value = 0;
};

struct AnimatorTransition {
    static constexpr int kAnyState = -1;
    int from = kAnyState; // a state index, or any state ("*")
    int to = 0;
    std::vector<AnimatorCondition> conditions; // all must hold
    bool hasExitTime = false;
    float exitTime = 1; // in passes of the source clip: 1 is the end of its first pass
    // Whether it uses a trigger (an any-state transition re-enters its own
    // target only through a trigger, else a held bool would restart it every frame).
    bool UsesTrigger(const std::vector<AnimatorParameter>& params) const;
};

struct AnimatorState {
    std::string name;
    float speed = 1;
    AnimationClip clip;
};

class AnimatorController {
public:
    std::vector<AnimatorParameter> parameters;
    std::vector<AnimatorState> states;
    std::vector<AnimatorTransition> transitions; // in the order they are tried
    int defaultState = 0; // -1 without states
    // The document it was read from (scene files write it back).
    std::shared_ptr<const nlohmann::json> source;

    int FindState(std::string_view name) const;
    int FindParameter(std::string_view name) const;

    // Reads a controller; what is broken is reported and left out, so a
    // broken document gives a controller that does less, never none.
    static std::shared_ptr<const AnimatorController> Read(const nlohmann::json& j, AnimProblems& problems);
    // Parses text first (a parse failure is one problem and an empty controller).
    static std::shared_ptr<const AnimatorController> ReadText(std::string_view text, AnimProblems& problems);
};

using ControllerRef = std::shared_ptr<const AnimatorController>;

} // namespace engine
