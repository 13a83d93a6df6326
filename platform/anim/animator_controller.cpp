/*
 * Turns a controller's JSON document into the in-memory state machine, where conditions and
 * transitions refer to parameters and states by index instead of by name. Reading goes in one
 * direction: parameters, then states, then transitions, because each transition resolves its names
 * against the lists already filled. Every step reports to the same problem list and leaves out or
 * defaults what it cannot use, so the caller gets a controller even for a broken document. Entries
 * that are left out take no index, so an index counts accepted entries, not positions in the
 * document.
 */
#include "platform/anim/animator_controller.h"

#include <set>

#include "platform/anim/anim_json.h"
#include "platform/core/scene_file_reader.h"

namespace engine {

using anim_json::Json;
using anim_json::Member;

// The range check matters for conditions not built by ReadCondition: a default AnimatorCondition
// has parameter -1, which must not be used as an index.
bool AnimatorTransition::UsesTrigger(const std::vector<AnimatorParameter>& params) const {
    for (auto& c : conditions)
        if (c.parameter >= 0 && c.parameter < int(params.size()) && params[c.parameter].type == ParameterType::Trigger)
            return true;
    return false;
}

// Exact match by linear search. The -1 for "not found" has the same value as
// AnimatorTransition::kAnyState, so a caller that stores the result in a transition's from must
// reject a failed lookup first.
int AnimatorController::FindState(std::string_view name) const {
    for (size_t i = 0; i < states.size(); ++i)
        if (states[i].name == name) return int(i);
    return -1;
}

int AnimatorController::FindParameter(std::string_view name) const {
    for (size_t i = 0; i < parameters.size(); ++i)
        if (parameters[i].name == name) return int(i);
    return -1;
}

namespace {

void ReadParameters(const Json& list, AnimatorController& c, AnimProblems& problems) {
    if (!list.is_array()) {
        problems.Add("parameters: expected a list");
        return;
    }
    for (size_t i = 0; i < list.size(); ++i) {
        AnimProblems::Scope scope(problems, "parameter " + std::to_string(i));
        const Json& p = list[i];
        if (!p.is_object()) {
            problems.Add("expected {\"name\": ..., \"type\": ...}");
            continue;
        }
        anim_json::CheckMembers(p, {"name", "type", "default"}, problems);
        const Json* name = Member(p, "name");
        if (!name || !name->is_string() || name->get_ref<const std::string&>().empty()) {
            problems.Add("name: expected a string");
            continue;
        }
        AnimatorParameter param;
        param.name = name->get<std::string>();
        // Only accepted entries count here: if an earlier entry of the same name was dropped for a
        // bad type, this one is taken.
        if (c.FindParameter(param.name) >= 0) {
            problems.Add("\"" + param.name + "\" is declared twice; the first is kept");
            continue;
        }
        std::string type = "bool";
        // A missing type means bool, while a type that is not a string ends in the error branch
        // below.
        if (const Json* t = Member(p, "type")) type = t->is_string() ? t->get<std::string>() : "";
        if (type == "bool") param.type = ParameterType::Bool;
        else if (type == "trigger") param.type = ParameterType::Trigger;
        else if (type == "int") param.type = ParameterType::Int;
        else if (type == "float") param.type = ParameterType::Float;
        else {
            problems.Add("\"" + param.name + "\": type: expected bool, trigger, int or float");
            continue;
        }
        // A bad default costs only the default: the parameter is still added with 0, so conditions
        // that name it keep working. A bad type, by contrast, drops the parameter and with it
        // every transition that tests it.
        if (const Json* d = Member(p, "default")) {
            if (param.type == ParameterType::Trigger) problems.Add("\"" + param.name + "\": a trigger has no default");
            else if (param.type == ParameterType::Bool) {
                if (d->is_boolean()) param.defaultValue = d->get<bool>() ? 1 : 0;
                else problems.Add("\"" + param.name + "\": default: expected true or false");
            } else if (d->is_number()) {
                float v = 0;
                // Int defaults are taken from the JSON number again instead of from v, since a
                // float cannot hold every integer: 16777217 would come back as 16777216. A
                // fraction is cut off, so 2.7 becomes 2.
                if (anim_json::ReadFloat(*d, v, problems, "default"))
                    param.defaultValue = param.type == ParameterType::Int ? double(d->get<long long>()) : double(v);
            } else {
                problems.Add("\"" + param.name + "\": default: expected a number");
            }
        }
        c.parameters.push_back(std::move(param));
    }
}

void ReadStates(const Json& list, AnimatorController& c, AnimProblems& problems) {
    if (!list.is_array()) {
        problems.Add("states: expected a list");
        return;
    }
    for (size_t i = 0; i < list.size(); ++i) {
        const Json& s = list[i];
        const Json* name = Member(s, "name");
        // The fallback label uses the position in the document, which differs from the index in
        // c.states once an earlier state was dropped.
        std::string label = name && name->is_string() ? "state \"" + name->get<std::string>() + "\""
                                                      : "state " + std::to_string(i);
        AnimProblems::Scope scope(problems, label);
        if (!s.is_object()) {
            problems.Add("expected an object");
            continue;
        }
        anim_json::CheckMembers(s, {"name", "notes", "speed", "clip"}, problems);
        if (!name || !name->is_string() || name->get_ref<const std::string&>().empty()) {
            problems.Add("name: expected a string");
            continue;
        }
        AnimatorState state;
        state.name = name->get<std::string>();
        if (c.FindState(state.name) >= 0) {
            problems.Add("declared twice; the first is kept");
            continue;
        }
        if (const Json* sp = Member(s, "speed")) {
            float v = 1;
            if (anim_json::ReadFloat(*sp, v, problems, "speed")) {
                // The state stays in with its default speed of 1, because dropping it would also
                // drop the transitions that lead to or from it.
                if (v < 0) problems.Add("speed must not be negative");
                else state.speed = v;
            }
        }
        if (const Json* clip = Member(s, "clip")) state.clip = AnimationClip::Read(*clip, problems);
        c.states.push_back(std::move(state));
    }
}

// Resolves one condition against the parameters read so far. On false, out may already be partly
// filled, so the caller must discard it.
bool ReadCondition(const Json& j, const AnimatorController& c, AnimatorCondition& out, AnimProblems& problems) {
    if (!j.is_object()) {
        problems.Add("expected {\"param\": \"Name\", ...}");
        return false;
    }
    anim_json::CheckMembers(j, {"param", "equals", "notEquals", "greater", "less"}, problems);
    const Json* name = Member(j, "param");
    if (!name || !name->is_string()) {
        problems.Add("param: expected a parameter name");
        return false;
    }
    out.parameter = c.FindParameter(name->get<std::string>());
    if (out.parameter < 0) {
        problems.Add("unknown parameter \"" + name->get<std::string>() + "\"");
        return false;
    }
    const AnimatorParameter& p = c.parameters[out.parameter];
    struct Test { const char* key; ConditionTest test; };
    const Test tests[] = {{"equals", ConditionTest::Equals}, {"notEquals", ConditionTest::NotEquals},
                          {"greater", ConditionTest::Greater}, {"less", ConditionTest::Less}};
    // With none of the four keys, found stays 0 and out keeps its default test, IsSet. That is the
    // only form a trigger accepts.
    int found = 0;
    for (auto& t : tests) {
        const Json* v = Member(j, t.key);
        if (!v) continue;
        ++found;
        out.test = t.test;
        if (p.type == ParameterType::Trigger) {
            problems.Add("\"" + p.name + "\" is a trigger: test it with {\"param\": \"" + p.name + "\"} alone");
            return false;
        }
        // Bools accept only true or false and only the two equality tests; true is stored as 1,
        // matching how bool defaults are stored.
        if (v->is_boolean() && p.type == ParameterType::Bool && (t.test == ConditionTest::Equals || t.test == ConditionTest::NotEquals)) {
            out.value = v->get<bool>() ? 1 : 0;
        } else if (v->is_number() && p.type != ParameterType::Bool) {
            float f = 0;
            if (!anim_json::ReadFloat(*v, f, problems, t.key)) return false;
            // Whole numbers skip the float so large ones stay exact. Fractions go through float
            // just as Float defaults do, so a default of 0.1 and an equals of 0.1 give the same
            // stored number.
            out.value = v->is_number_integer() ? double(v->get<long long>()) : double(f);
        } else {
            problems.Add(std::string(t.key) + ": does not fit the parameter \"" + p.name + "\"");
            return false;
        }
    }
    // The loop overwrites out at each key, so {"greater": 1, "less": 5} would keep only the second
    // test. A range is written as two conditions, which must both hold.
    if (found > 1) {
        problems.Add("give one of equals, notEquals, greater, less");
        return false;
    }
    return true;
}

// Needs the parameters and states in their final form. Accepted transitions keep the document's
// order, which is the order they are tried in.
void ReadTransitions(const Json& list, AnimatorController& c, AnimProblems& problems) {
    if (!list.is_array()) {
        problems.Add("transitions: expected a list");
        return;
    }
    for (size_t i = 0; i < list.size(); ++i) {
        AnimProblems::Scope scope(problems, "transition " + std::to_string(i));
        const Json& t = list[i];
        if (!t.is_object()) {
            problems.Add("expected an object");
            continue;
        }
        anim_json::CheckMembers(t, {"from", "to", "conditions", "exitTime"}, problems);
        AnimatorTransition tr;
        const Json* from = Member(t, "from");
        const Json* to = Member(t, "to");
        if (!from || !from->is_string()) {
            problems.Add("from: expected a state name or \"*\"");
            continue;
        }
        // For "*", from keeps its default kAnyState. An unknown name also gives -1, so without the
        // check below a misspelled state would turn into a transition from any state.
        if (from->get<std::string>() != "*") {
            tr.from = c.FindState(from->get<std::string>());
            if (tr.from < 0) {
                problems.Add("from: unknown state \"" + from->get<std::string>() + "\"");
                continue;
            }
        }
        // A missing, non-string or unknown target all become -1 and are reported the same way.
        tr.to = to && to->is_string() ? c.FindState(to->get<std::string>()) : -1;
        if (tr.to < 0) {
            problems.Add("to: expected the name of a state");
            continue;
        }
        bool ok = true;
        if (const Json* conds = Member(t, "conditions")) {
            if (!conds->is_array()) {
                problems.Add("conditions: expected a list");
                ok = false;
            } else {
                // Goes on after a broken condition so that one read reports them all; the
                // transition as a whole is dropped afterwards.
                for (size_t k = 0; k < conds->size(); ++k) {
                    AnimProblems::Scope cs(problems, "condition " + std::to_string(k));
                    AnimatorCondition cond;
                    if (ReadCondition((*conds)[k], c, cond, problems)) tr.conditions.push_back(cond);
                    else ok = false;
                }
            }
        }
        if (!ok) {
            problems.Add("left out: a broken condition would make it fire when it should not");
            continue;
        }
        if (const Json* et = Member(t, "exitTime")) {
            float v = 0;
            // A bad exit time drops the whole transition, since without it the switch would no
            // longer wait for the clip. Zero is allowed, and values above 1 count further passes:
            // 2.5 is halfway through the third.
            if (!anim_json::ReadFloat(*et, v, problems, "exitTime")) continue;
            if (v < 0) {
                problems.Add("exitTime must not be negative");
                continue;
            }
            tr.hasExitTime = true;
            tr.exitTime = v;
        }
        // An empty conditions list ends up here just like a missing one.
        if (tr.conditions.empty() && !tr.hasExitTime) {
            problems.Add("left out: it has neither conditions nor an exit time, so it would fire on every frame");
            continue;
        }
        c.transitions.push_back(std::move(tr));
    }
}

} // namespace

std::shared_ptr<const AnimatorController> AnimatorController::Read(const Json& j, AnimProblems& problems) {
    auto c = std::make_shared<AnimatorController>();
    // The copy is made before any checks, so source holds the complete document, including the
    // parts that are left out below.
    c->source = std::make_shared<const Json>(j);
    if (!j.is_object()) {
        problems.Add("expected an object with \"states\"");
        c->defaultState = -1;
        return c;
    }
    anim_json::CheckMembers(j, {"notes", "parameters", "defaultState", "states", "transitions"}, problems);
    // The order of these calls is fixed by the lookups, not by the order of members in the
    // document: transitions may stand first in the JSON and still find their states.
    if (const Json* p = Member(j, "parameters")) ReadParameters(*p, *c, problems);
    if (const Json* s = Member(j, "states")) ReadStates(*s, *c, problems);
    if (c->states.empty()) problems.Add("no states: the animator will do nothing");
    if (const Json* t = Member(j, "transitions")) ReadTransitions(*t, *c, problems);
    // Falls back to the first accepted state, which is not the first one written if that was
    // dropped.
    c->defaultState = c->states.empty() ? -1 : 0;
    if (const Json* d = Member(j, "defaultState")) {
        int found = d->is_string() ? c->FindState(d->get<std::string>()) : -1;
        if (found < 0) problems.Add("defaultState: not one of the states; the first state is the default");
        else c->defaultState = found;
    }
    return c;
}

std::shared_ptr<const AnimatorController> AnimatorController::ReadText(std::string_view text, AnimProblems& problems) {
    Json j;
    std::string error;
    if (!ParseContentJson(text, j, error)) {
        problems.Add(error);
        auto c = std::make_shared<AnimatorController>();
        // The field's own default is 0, which would point into an empty state list. Unlike after
        // Read, source stays null here because there is no parsed document to keep.
        c->defaultState = -1;
        return c;
    }
    return Read(j, problems);
}

} // namespace engine
