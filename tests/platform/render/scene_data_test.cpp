// Sprites and render components written in scene files: every form a sprite
// takes, and broken data reported with its place while the rest still loads
// and draws.
#include <gtest/gtest.h>

#include "platform/core/log.h"
#include "platform/core/memory_source.h"
#include "platform/core/scene_file.h"
#include "platform/render/canvas.h"
#include "platform/render/particle_emitter.h"
#include "platform/render/render_types.h"
#include "platform/render/sprite_codec.h"
#include "platform/render/ui_button.h"
#include "platform/render/ui_image.h"
#include "tests/platform/render/render_fixture.h"

using namespace engine;
using namespace rendertest;

namespace {

// Collects what a field reader reports.
class Problems : public FieldContext {
public:
    // Reports are kept in the order they arrive, so messages[0] is the first thing a reader
    // complained about.
    std::vector<std::string> messages;
    void Problem(const std::string& m) override { messages.push_back(m); }
    // Answers a reference at once with nullptr, so a reader that asks for an object gets its
    // answer without any world being present.
    void ResolveObject(const Json&, std::function<void(Object*)> assign) override { assign(nullptr); }
    std::shared_ptr<const Template> LoadTemplate(const std::string&) override { return nullptr; }
};

// The sprite starts out default-constructed and is returned whatever the outcome, so after a
// failed read it holds defaults plus whatever the reader had already stored. The bool result is
// only passed on to callers that give a pointer for it.
Sprite Read(const char* text, Problems& p, bool* ok = nullptr) {
    Sprite s;
    bool r = FieldCodec<Sprite>::Read(Json::parse(text), s, p);
    if (ok) *ok = r;
    return s;
}

// One Problems object is shared by every read, so the single emptiness check further down proves
// that no form caused a report. The last loop then writes each sprite out and reads it again.
TEST(SpriteData, EveryFormReads) {
    Problems p;
    Sprite dog = Read(R"("🐶")", p);
    EXPECT_EQ(dog.kind, SpriteKind::Emoji);
    EXPECT_EQ(dog.glyph, "🐶");
    EXPECT_EQ(dog.size, (Vec2{1, 1}));
    // A single number for size stands for both axes: 1.2 gives {1.2, 1.2}.
    Sprite big = Read(R"({"emoji": "🚗", "size": 1.2})", p);
    EXPECT_EQ(big.size, (Vec2{1.2f, 1.2f}));
    Sprite panel = Read(R"({"shape": "roundedRectangle", "size": [4, 2], "cornerRadius": 0.4, "fill": "#FFF3D6",
                            "outline": "#B07A4F", "outlineWidth": 0.05, "gradient": ["#BFE6FF", "#FFFFFF"],
                            "gradientAngle": 90, "name": "wall"})", p);
    EXPECT_EQ(panel.kind, SpriteKind::Shape);
    EXPECT_EQ(panel.shape, ShapeKind::RoundedRectangle);
    EXPECT_EQ(panel.size, (Vec2{4, 2}));
    EXPECT_FLOAT_EQ(panel.cornerRadius, 0.4f);
    // Colours are compared as 32-bit values, so float rounding does not matter. "#FFF3D6" names no
    // alpha and must come out opaque, 0xFF.
    EXPECT_EQ(ToColor32(panel.fill), (Color32{0xFF, 0xF3, 0xD6, 0xFF}));
    EXPECT_TRUE(panel.gradient);
    EXPECT_EQ(ToColor32(panel.gradientFrom), (Color32{0xBF, 0xE6, 0xFF, 0xFF}));
    EXPECT_FLOAT_EQ(panel.gradientAngle, 90);
    EXPECT_EQ(panel.name, "wall");
    Sprite tri = Read(R"({"shape": "polygon", "points": [[0, 1], [1, -1], [-1, -1]]})", p);
    EXPECT_EQ(tri.points.size(), 3u);
    Sprite label = Read(R"({"text": "Hi", "fontSize": 48, "align": "left", "wrapWidth": 3})", p);
    EXPECT_EQ(label.kind, SpriteKind::Text);
    EXPECT_EQ(label.textColor, kTextBlue) << "dark blue unless told";
    EXPECT_EQ(label.align, TextAlign::Left);
    Sprite image = Read(R"({"image": "images/board.png", "size": [3, 2]})", p);
    EXPECT_EQ(image.kind, SpriteKind::Image);
    // Both null and an empty string mean "no sprite". They count as valid data, so they must leave
    // no message behind.
    EXPECT_TRUE(Read("null", p).IsNone());
    EXPECT_TRUE(Read(R"("")", p).IsNone());
    EXPECT_TRUE(p.messages.empty());
    // What is written reads back the same.
    for (const Sprite& s : {dog, big, panel, tri, label, image}) {
        // A new Sprite for each turn: a key that Write leaves out would show up as a default here
        // and fail the comparison, instead of being hidden by the previous sprite's value.
        Sprite back;
        EXPECT_TRUE(FieldCodec<Sprite>::Read(FieldCodec<Sprite>::Write(s), back, p));
        EXPECT_EQ(back, s);
    }
}

TEST(SpriteData, BrokenSpritesAreReportedAndNeverCrash) {
    // The fragment must occur in the first message. An empty fragment is found in every string, so
    // those rows only ask that something was reported.
    struct Case { const char* json; const char* fragment; };
    const Case cases[] = {
        {R"(42)", "expected a sprite"},
        {R"([1, 2])", "expected a sprite"},
        {R"({})", "needs one of"},
        {R"({"emoji": "🐶", "shape": "ellipse"})", "only one of"},
        {R"({"emoji": "🐶", "colour": "#fff"})", "unknown sprite key \"colour\""},
        {R"({"shape": "star"})", "unknown value \"star\""},
        {R"({"shape": "ellipse", "size": [-1, 2]})", "must not be negative"},
        {R"({"shape": "ellipse", "size": "big"})", "expected"},
        {R"({"shape": "rectangle", "fill": 5})", "expected"},
        {R"({"shape": "rectangle", "fill": "#12"})", ""},
        {R"({"shape": "rectangle", "gradient": ["#fff"]})", "two colours"},
        {R"({"shape": "rectangle", "cornerRadius": -3})", "must not be negative"},
        {R"({"shape": "polygon", "points": [[0, 0], [1, 1]]})", "at least 3 points"},
        {R"({"shape": "polygon", "points": [[0, 0], "x", [1, 1]]})", ""},
        {R"({"text": 7})", "expected text"},
        {R"({"text": "a", "align": "middle"})", "unknown value"},
        {R"({"image": ""})", "needs a content path"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        Problems p;
        // Starts as true so that the false expected below can only come from the reader's own
        // result.
        bool ok = true;
        Sprite s = Read(c.json, p, &ok);
        EXPECT_FALSE(ok);
        // Has to be an ASSERT: messages[0] is read on the next line and would be out of bounds if
        // nothing had been reported. A failure here also ends the remaining cases.
        ASSERT_FALSE(p.messages.empty());
        EXPECT_NE(p.messages[0].find(c.fragment), std::string::npos) << p.messages[0];
        // A rejected size must not stay in the sprite. The row with [-1, 2] is the one that would
        // leave a negative width behind.
        EXPECT_GE(s.size.x, 0);
        EXPECT_GE(s.size.y, 0);
    }
}

// Whatever a broken sprite kept, drawing it is safe.
TEST(SpriteData, HalfReadSpritesDrawSafely) {
    World world;
    world.CreateScene("s");
    world.CreateObject("Camera")->AddComponent<Camera>();
    // Too few points, a negative width, an empty emoji, a negative font size and a huge rectangle.
    // Whether the reader accepts each of them is left open, which is why neither its result nor
    // its messages are looked at.
    const char* broken[] = {R"({"shape": "polygon", "points": [[0, 0], [1, 1]]})", R"({"shape": "ellipse", "size": [-1, 2]})",
                            R"({"emoji": ""})", R"({"text": "a", "fontSize": -4})", R"({"shape": "rectangle", "size": [1e9, 1e9]})"};
    for (const char* text : broken) {
        Problems p;
        auto* r = world.CreateObject("S")->AddComponent<SpriteRenderer>();
        r->sprite = Read(text, p);
    }
    // All five sprites are in the world by now, so one render pass goes through every one of them.
    HeadlessTarget target;
    Renderer renderer;
    renderer.Render(world, target);
    // There is nothing to compare. Reaching this line is the whole check.
    SUCCEED();
}

class SceneData : public RenderFixture {
protected:
    // The component types are registered before any load, because scene files name them as
    // strings. The members are already constructed when this body runs, so the world gets a
    // pointer to a finished loader.
    SceneData() {
        RegisterRenderTypes();
        world.SetSceneLoader(&loader);
    }
    // Puts the text where the loader looks for a scene of that name, then runs the load to its
    // end, so that a test can look at the objects as soon as this returns.
    void Load(const std::string& name, const std::string& bytes) {
        files.Put("scenes/" + name + ".json", bytes);
        // Additive keeps what the fixture has already put into the world, the camera that Draw
        // needs included.
        auto op = world.LoadScene(name, LoadMode::Additive);
        world.Step(1 / 60.f); // loads at the end of this frame
        world.Step(1 / 60.f); // the first frame of its objects
        // LoadScene only starts the work, so the status means something only after the frames
        // above. An ASSERT in a helper returns from the helper alone; the calling test goes on
        // with its own checks.
        ASSERT_EQ(op->status, LoadStatus::Succeeded) << op->error;
    }
    // The path must match exactly and is joined by slashes from the top object, as in
    // "UI/BadFill". The fragment may stand anywhere in the message, and an empty one accepts any
    // message for that object.
    bool HasProblem(const std::string& path, const std::string& fragment) {
        for (auto& p : loader.Problems())
            if (p.objectPath == path && p.message.find(fragment) != std::string::npos) return true;
        return false;
    }
    // One problem per line, added to failure output so that a wrong or missing report can be seen
    // next to the ones that did arrive.
    std::string AllProblems() {
        std::string s;
        for (auto& p : loader.Problems()) s += p.Text() + "\n";
        return s;
    }

    // The declaration order matters: members are built in this order, and templates takes files
    // while loader takes both.
    MemorySource files;
    TemplateLibrary templates{files};
    SceneFileLoader loader{files, templates};
};

TEST_F(SceneData, RenderComponentsComeFromTheFile) {
    Load("garden", R"({
      "scene": "garden",
      "objects": [
        {"name": "Soil", "position": [0, -2], "components": [
          {"type": "SpriteRenderer", "sprite": {"shape": "rectangle", "size": [6, 2], "fill": "#B07A4F"},
           "sortingLayer": "Background", "sortingOrder": 2}]},
        {"name": "Sprout", "position": [0, 0], "components": [
          {"type": "SpriteRenderer", "sprite": {"emoji": "🌱", "size": 1.2}, "color": [1, 1, 1, 0.5]}]},
        {"name": "Sparkles", "components": [{"type": "ParticleEmitter", "burstCount": 3, "sortingOrder": 9}]},
        {"name": "UI", "components": [{"type": "Canvas"}], "children": [
          {"name": "Home", "position": [60, -60], "components": [
            {"type": "UiRect", "anchorMin": [0, 1], "anchorMax": [0, 1], "size": [100, 100]},
            {"type": "UiImage", "sprite": "🏠", "fillMethod": "radial", "fillAmount": 0.5},
            {"type": "UiButton", "OnClick": [{"target": "Sparkles", "op": "Play"}]}]}]}
      ]})");
    // Checked first, since a reported field would have been left at its default and would make the
    // later checks fail in less obvious ways.
    EXPECT_TRUE(loader.Problems().empty()) << AllProblems();
    auto* soil = world.Find("Soil")->GetComponent<SpriteRenderer>();
    EXPECT_EQ(soil->sortingLayer, "Background");
    EXPECT_EQ(soil->sprite.size, (Vec2{6, 2}));
    auto* fx = world.Find("Sparkles")->GetComponent<ParticleEmitter>();
    // The burst of 3 has already gone off during the two frames inside Load, without a Play from
    // this test.
    EXPECT_EQ(fx->ParticleCount(), 3);
    auto* home = world.Find("UI/Home")->GetComponent<UiImage>();
    EXPECT_EQ(home->fillMethod, FillMethod::Radial);
    // Click is called directly, so this tests the wiring from the file, a target found by name and
    // an operation on it, and not the pointer. No frame passes in between, so the first burst is
    // still there and the count is 3 + 3.
    world.Find("UI/Home")->GetComponent<UiButton>()->Click();
    EXPECT_EQ(fx->ParticleCount(), 6) << "the wired click played the effect again";
    Draw();
    // Soil is 6 x 2 around (0, -2) and so covers x -3..3 and y -3..-1. The point lies near its
    // lower right corner, well away from the sprout and the particles at the origin.
    EXPECT_TRUE(Near(At({2.5f, -2.5f}), {0xB0, 0x7A, 0x4F, 255}));
}

TEST_F(SceneData, BrokenFieldsAreReportedWithTheirObjectAndTheRestDraws) {
    // Must exist before Load, because it is there to catch what is logged while the file is being
    // read.
    LogCapture log;
    // Load itself asserts that the scene succeeded, so this also proves that bad fields do not
    // fail the whole file.
    Load("broken", R"({
      "scene": "broken",
      "objects": [
        {"name": "BadSprite", "components": [{"type": "SpriteRenderer", "sprite": {"shape": "hexagon"}}]},
        {"name": "BadColour", "components": [{"type": "SpriteRenderer", "sprite": "🐶", "color": "red"}]},
        {"name": "BadLayer", "components": [{"type": "SpriteRenderer", "sprite": "🐶", "sortingOrder": "top"}]},
        {"name": "UI", "components": [{"type": "Canvas"}], "children": [
          {"name": "BadFill", "components": [{"type": "UiRect", "size": [10, 10]}, {"type": "UiImage", "fillMethod": "spiral"}]}]},
        {"name": "Good", "position": [3, 0], "components": [
          {"type": "SpriteRenderer", "sprite": {"shape": "ellipse", "size": 2, "fill": "#00FF00"}}]}
      ]})");
    EXPECT_TRUE(HasProblem("BadSprite", "unknown value \"hexagon\"")) << AllProblems();
    // Any message will do here; only the object it is pinned to matters.
    EXPECT_TRUE(HasProblem("BadColour", "")) << AllProblems();
    EXPECT_TRUE(HasProblem("BadLayer", "expected a number")) << AllProblems();
    // A nested object is reported with its parent's name in front.
    EXPECT_TRUE(HasProblem("UI/BadFill", "unknown value \"spiral\"")) << AllProblems();
    EXPECT_FALSE(log.Lines().empty());
    // Defaults stand where values were bad; the good object draws.
    EXPECT_EQ(world.Find("BadColour")->GetComponent<SpriteRenderer>()->color, Color::White());
    // "top" is not a number, so the field keeps its default of 0.
    EXPECT_EQ(world.Find("BadLayer")->GetComponent<SpriteRenderer>()->sortingOrder, 0);
    Draw();
    // The broken objects give no position and stay at the origin, so nothing of theirs can cover
    // the green ellipse at x = 3.
    EXPECT_TRUE(Near(At({3, 0}), {0, 255, 0, 255}));
}

} // namespace
