// Easing curves against the textbook Penner formulas, the Flash curve, and
// easing names read from scene data.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "platform/tween/ease.h"
#include "platform/tween/ease_names.h"

using namespace engine;

namespace {

constexpr double kPi = 3.14159265358979323846;

// Four arcs of the same parabola, split at 1, 2 and 2.5 parts of 2.75. Each branch moves t to the
// middle of its arc and adds the height of the arc's lowest point. For t = 0.5 the second branch
// applies: t becomes about -0.04545, its square times 7.5625 is 0.015625, and adding 0.75 gives
// 0.765625. At t = 1 the last arc gives 0.015625 + 0.984375 = 1.
double BounceOut(double t) {
    const double n1 = 7.5625, d1 = 2.75;
    if (t < 1 / d1) return n1 * t * t;
    if (t < 2 / d1) { t -= 1.5 / d1; return n1 * t * t + 0.75; }
    if (t < 2.5 / d1) { t -= 2.25 / d1; return n1 * t * t + 0.9375; }
    t -= 2.625 / d1;
    return n1 * t * t + 0.984375;
}

// The usual closed forms, written independently of the engine's code.
struct Reference {
    Ease ease;
    const char* name;
    std::function<double(double)> f;
};

// c1 is the usual overshoot of the Back curves and c2 the larger one for their InOut form. c3 is
// c1 + 1 so that InBack ends at c3 - c1 = 1.
const double c1 = 1.70158, c2 = c1 * 1.525, c3 = c1 + 1;
// With t scaled by 10, c4 gives a sine period of 0.3; with t scaled by 20, c5 gives one of 0.225.
const double c4 = 2 * kPi / 3, c5 = 2 * kPi / 4.5;

// Works in double, while the engine's function takes and returns float, so the comparison needs a
// tolerance. The formulas serve inside the interval only: InExpo, for instance, gives 2^-10 and
// not 0 at t = 0.
std::vector<Reference> References() {
    return {
        {Ease::Linear, "Linear", [](double t) { return t; }},
        {Ease::InSine, "InSine", [](double t) { return 1 - std::cos(t * kPi / 2); }},
        {Ease::OutSine, "OutSine", [](double t) { return std::sin(t * kPi / 2); }},
        {Ease::InOutSine, "InOutSine", [](double t) { return -(std::cos(kPi * t) - 1) / 2; }},
        {Ease::InQuad, "InQuad", [](double t) { return t * t; }},
        {Ease::OutQuad, "OutQuad", [](double t) { return t * (2 - t); }},
        {Ease::InOutQuad, "InOutQuad", [](double t) { return t < 0.5 ? 2 * t * t : -1 + (4 - 2 * t) * t; }},
        {Ease::InCubic, "InCubic", [](double t) { return t * t * t; }},
        {Ease::OutCubic, "OutCubic", [](double t) { return std::pow(t - 1, 3) + 1; }},
        {Ease::InOutCubic, "InOutCubic", [](double t) { return t < 0.5 ? 4 * t * t * t : (t - 1) * (2 * t - 2) * (2 * t - 2) + 1; }},
        {Ease::InQuart, "InQuart", [](double t) { return std::pow(t, 4); }},
        {Ease::OutQuart, "OutQuart", [](double t) { return 1 - std::pow(t - 1, 4); }},
        {Ease::InOutQuart, "InOutQuart", [](double t) { return t < 0.5 ? 8 * std::pow(t, 4) : 1 - 8 * std::pow(t - 1, 4); }},
        {Ease::InQuint, "InQuint", [](double t) { return std::pow(t, 5); }},
        {Ease::OutQuint, "OutQuint", [](double t) { return 1 + std::pow(t - 1, 5); }},
        {Ease::InOutQuint, "InOutQuint", [](double t) { return t < 0.5 ? 16 * std::pow(t, 5) : 1 + 16 * std::pow(t - 1, 5); }},
        {Ease::InExpo, "InExpo", [](double t) { return std::pow(2, 10 * t - 10); }},
        {Ease::OutExpo, "OutExpo", [](double t) { return 1 - std::pow(2, -10 * t); }},
        {Ease::InOutExpo, "InOutExpo", [](double t) { return t < 0.5 ? std::pow(2, 20 * t - 10) / 2 : (2 - std::pow(2, -20 * t + 10)) / 2; }},
        {Ease::InCirc, "InCirc", [](double t) { return 1 - std::sqrt(1 - t * t); }},
        {Ease::OutCirc, "OutCirc", [](double t) { return std::sqrt(1 - std::pow(t - 1, 2)); }},
        {Ease::InOutCirc, "InOutCirc", [](double t) {
             return t < 0.5 ? (1 - std::sqrt(1 - std::pow(2 * t, 2))) / 2 : (std::sqrt(1 - std::pow(-2 * t + 2, 2)) + 1) / 2; }},
        {Ease::InBack, "InBack", [](double t) { return c3 * t * t * t - c1 * t * t; }},
        {Ease::OutBack, "OutBack", [](double t) { return 1 + c3 * std::pow(t - 1, 3) + c1 * std::pow(t - 1, 2); }},
        {Ease::InOutBack, "InOutBack", [](double t) {
             // The curve leaves the range from 0 to 1 on purpose: at t = 0.25 this half gives
             // about -0.0997.
             return t < 0.5 ? (std::pow(2 * t, 2) * ((c2 + 1) * 2 * t - c2)) / 2
                            : (std::pow(2 * t - 2, 2) * ((c2 + 1) * (t * 2 - 2) + c2) + 2) / 2; }},
        {Ease::InElastic, "InElastic", [](double t) { return -std::pow(2, 10 * t - 10) * std::sin((t * 10 - 10.75) * c4); }},
        {Ease::OutElastic, "OutElastic", [](double t) { return std::pow(2, -10 * t) * std::sin((t * 10 - 0.75) * c4) + 1; }},
        {Ease::InOutElastic, "InOutElastic", [](double t) {
             return t < 0.5 ? -(std::pow(2, 20 * t - 10) * std::sin((20 * t - 11.125) * c5)) / 2
                            : (std::pow(2, -20 * t + 10) * std::sin((20 * t - 11.125) * c5)) / 2 + 1; }},
        {Ease::InBounce, "InBounce", [](double t) { return 1 - BounceOut(1 - t); }},
        {Ease::OutBounce, "OutBounce", [](double t) { return BounceOut(t); }},
        {Ease::InOutBounce, "InOutBounce", [](double t) {
             // Each half squeezes a whole bounce into half the time and height: t = 0.25 gives (1
             // - 0.765625) / 2 = 0.1171875, and t = 0.75 gives 0.8828125.
             return t < 0.5 ? (1 - BounceOut(1 - 2 * t)) / 2 : (1 + BounceOut(2 * t - 1)) / 2; }},
    };
}

// The samples leave out 0 and 1, where some closed forms miss the exact ends, but include 0.5,
// where the InOut forms change halves.
TEST(Ease, PennerCurvesMatchTheirFormulas) {
    for (const Reference& r : References())
        for (double t : {0.05, 0.1, 0.25, 0.3, 0.45, 0.5, 0.55, 0.7, 0.75, 0.9, 0.97})
            EXPECT_NEAR(EvaluateEase(r.ease, float(t)), r.f(t), 2e-5) << r.name << " at " << t;
}

TEST(Ease, EveryCurveStartsAtZeroEndsAtOneAndClampsTime) {
    // Walks the enum by number, so its values must be contiguous with Linear first and InOutFlash
    // last; an easing added behind InOutFlash would not be visited.
    for (int e = int(Ease::Linear); e <= int(Ease::InOutFlash); ++e) {
        Ease ease = Ease(e);
        EXPECT_EQ(EvaluateEase(ease, 0), 0.0f) << e;
        EXPECT_EQ(EvaluateEase(ease, 1), 1.0f) << e;
        EXPECT_EQ(EvaluateEase(ease, -0.5f), 0.0f) << e;
        EXPECT_EQ(EvaluateEase(ease, 7), 1.0f) << e;
        // Comparisons with NaN are false, so a plain clamp can let it through; the curve must
        // answer with its start instead.
        EXPECT_EQ(EvaluateEase(ease, std::nanf("")), 0.0f) << e;
    }
}

TEST(Ease, DefaultIsOutQuadAndUnknownValuesActLikeIt) {
    EXPECT_EQ(kDefaultEase, Ease::OutQuad);
    EXPECT_FLOAT_EQ(EvaluateEase(Ease(999), 0.3f), EvaluateEase(Ease::OutQuad, 0.3f));
}

TEST(Ease, OptionsShapeBackAndElastic) {
    EaseOptions strong;
    // At t = 0.3 the overshoot of 3 gives 4 * 0.027 - 3 * 0.09 = -0.162, against about -0.080 with
    // the default.
    strong.overshoot = 3;
    // InBack dips to min at t = 2s / (3(s + 1)); a larger overshoot dips further
    EXPECT_LT(EvaluateEase(Ease::InBack, 0.3f, strong), EvaluateEase(Ease::InBack, 0.3f));
    // The formula (s + 1)t^3 - s t^2 with s = 3 and t = 0.5, which is 0.5 - 0.75 = -0.25.
    EXPECT_NEAR(EvaluateEase(Ease::InBack, 0.5f, strong), 0.125 * 4 - 0.25 * 3, 1e-6);

    EaseOptions wide;
    wide.period = 0.6f;
    // a period of 0.6 with amplitude 1: OutElastic = 2^-10t sin((t - 0.15) 2pi / 0.6) + 1
    double t = 0.4;
    // The shift of 0.15 is a quarter of the period, which makes the formula 0 at t = 0. At t = 0.4
    // the sine is 0.5 and the power 0.0625, so the curve stands at 1.03125, past its end.
    EXPECT_NEAR(EvaluateEase(Ease::OutElastic, float(t), wide),
                std::pow(2, -10 * t) * std::sin((t - 0.15) * 2 * kPi / 0.6) + 1, 1e-5);
}

TEST(Ease, FlashPassesBetweenTheEndsAnOddNumberOfTimes) {
    // three passes: up over [0, 1/3], down over [1/3, 2/3], up again
    struct Case { float t; float want; };
    // Without options there are three passes of a third each: 1/6 is halfway up the first, 0.5
    // halfway down the second, and 2/3 is back at the start value.
    for (Case c : {Case{1 / 6.0f, 0.5f}, {1 / 3.0f, 1.0f}, {0.5f, 0.5f}, {2 / 3.0f, 0.0f}, {5 / 6.0f, 0.5f}})
        EXPECT_NEAR(EvaluateEase(Ease::Flash, c.t), c.want, 1e-5) << c.t;

    EaseOptions four;
    four.flashes = 4; // made five: an even count would end on the start value
    // Five passes last 0.2 each, so 0.2 is the first top, 0.4 the bottom after it, and 0.9 the
    // middle of the fifth pass on its way up.
    EXPECT_NEAR(EvaluateEase(Ease::Flash, 0.2f, four), 1.0f, 1e-5);
    EXPECT_NEAR(EvaluateEase(Ease::Flash, 0.4f, four), 0.0f, 1e-5);
    EXPECT_NEAR(EvaluateEase(Ease::Flash, 0.9f, four), 0.5f, 1e-5);
    EaseOptions none;
    none.flashes = 0; // at least one pass: plain linear
    EXPECT_NEAR(EvaluateEase(Ease::Flash, 0.3f, none), 0.3f, 1e-6);

    // the In/Out/InOut forms shape each pass quadratically: a quarter into the first pass
    const float t = 1 / 12.0f;
    // The time 1/12 is u = 0.25 of a pass of 1/3. In gives u^2 = 0.0625, Out gives u(2 - u) =
    // 0.4375 and InOut gives 2u^2 = 0.125. At the same point of the second pass InFlash has come
    // down by 0.0625 from 1.
    EXPECT_NEAR(EvaluateEase(Ease::InFlash, t), 0.0625f, 1e-5);
    EXPECT_NEAR(EvaluateEase(Ease::OutFlash, t), 0.4375f, 1e-5);
    EXPECT_NEAR(EvaluateEase(Ease::InOutFlash, t), 0.125f, 1e-5);
    // the way back starts slowly too
    EXPECT_NEAR(EvaluateEase(Ease::InFlash, 1 / 3.0f + t), 0.9375f, 1e-5);
}

// A field context that only collects problems.
class Problems : public FieldContext {
public:
    std::vector<std::string> seen;
    void Problem(const std::string& m) override { seen.push_back(m); }
    // Still calls the function it was given, with null, so that a caller waiting for the object
    // gets an answer.
    void ResolveObject(const nlohmann::json&, std::function<void(Object*)> assign) override { assign(nullptr); }
    std::shared_ptr<const Template> LoadTemplate(const std::string&) override { return nullptr; }
};

TEST(EaseNames, SceneDataNamesEveryEasingAndReportsBadOnes) {
    Problems ctx;
    // Goes through the table in both directions: the text must read as its value and the value
    // must be written as the same text.
    for (auto& [value, text] : EnumNames<Ease>::values) {
        Ease read = Ease::Linear;
        ASSERT_TRUE(FieldCodec<Ease>::Read(Json(text), read, ctx)) << text;
        EXPECT_EQ(read, value) << text;
        EXPECT_EQ(FieldCodec<Ease>::Write(value), Json(text));
    }
    // The enum counts from 0, so its last value plus one is the number of easings; one that has no
    // name in the table shows up here as a difference.
    EXPECT_EQ(std::size(EnumNames<Ease>::values), size_t(Ease::InOutFlash) + 1);
    EXPECT_TRUE(ctx.seen.empty());

    Ease kept = Ease::OutBack;
    // A misspelt name and a value that is not text both return false, leave the variable as it was
    // and report one problem each.
    EXPECT_FALSE(FieldCodec<Ease>::Read(Json("OutQaud"), kept, ctx));
    EXPECT_FALSE(FieldCodec<Ease>::Read(Json::array({1, 2}), kept, ctx));
    EXPECT_EQ(kept, Ease::OutBack);
    ASSERT_EQ(ctx.seen.size(), 2u);
    EXPECT_NE(ctx.seen[0].find("OutQaud"), std::string::npos);

    // Starts on a different value than the one read, so the Yoyo below can only come from the
    // text.
    LoopType loop = LoopType::Restart;
    EXPECT_TRUE(FieldCodec<LoopType>::Read(Json("Yoyo"), loop, ctx));
    EXPECT_EQ(loop, LoopType::Yoyo);
}

} // namespace
