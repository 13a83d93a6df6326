#include "platform/anim/anim_codecs.h"

namespace engine {

namespace {

void Report(const AnimProblems& problems, FieldContext& ctx) {
    for (const std::string& p : problems.List()) ctx.Problem(p);
}

} // namespace

bool FieldCodec<ControllerRef>::Read(const Json& j, ControllerRef& out, FieldContext& ctx) {
    if (j.is_null()) {
        out = nullptr;
        return true;
    }
    AnimProblems problems;
    out = AnimatorController::Read(j, problems);
    Report(problems, ctx);
    return j.is_object(); // a document with problems keeps what it read well
}

Json FieldCodec<ControllerRef>::Write(const ControllerRef& v) {
    return v && v->source ? *v->source : Json();
}

bool FieldCodec<SkeletonDataRef>::Read(const Json& j, SkeletonDataRef& out, FieldContext& ctx) {
    if (j.is_null()) {
        out = nullptr;
        return true;
    }
    AnimProblems problems;
    out = SkeletonData::Read(j, problems);
    Report(problems, ctx);
    return j.is_object(); // a document with problems keeps what it read well
}

Json FieldCodec<SkeletonDataRef>::Write(const SkeletonDataRef& v) {
    return v && v->source ? *v->source : Json();
}

} // namespace engine
