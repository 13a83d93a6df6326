// Areas read from scene data: good values land, broken ones are reported and
// leave the default, and the area still works.
#include <nlohmann/json.hpp>

#include "platform/core/type_builder.h"
#include "tests/platform/physics/contact_probe.h"

namespace physicstest {
namespace {

// Collects problems in a list so that a test can inspect them. Object references resolve to null
// at once and templates load as null, so reading a field here needs no world or files.
class RecordingContext : public engine::FieldContext {
public:
    std::vector<std::string> problems;
    void Problem(const std::string& message) override { problems.push_back(message); }
    void ResolveObject(const nlohmann::json&, std::function<void(engine::Object*)> assign) override { assign(nullptr); }
    std::shared_ptr<const engine::Template> LoadTemplate(const std::string&) override { return nullptr; }
};

// Finds the field by name through the component's runtime type and runs its reader, so one helper
// serves boxes and circles alike. An unknown name is recorded as a problem and returns false
// instead of calling through a null pointer.
bool ReadField(engine::Component& c, const char* field, const nlohmann::json& value, RecordingContext& ctx) {
    const engine::FieldInfo* f = c.Type().FindField(field);
    if (!f) {
        ctx.Problem(std::string("no field ") + field);
        return false;
    }
    return f->read(c, value, ctx);
}

TEST(AreaFields, RegisteredByClassNameWithTheirFields) {
    // The lookups below go through the global registry, so the types have to be registered first.
    engine::RegisterPhysicsTypes();
    const engine::TypeInfo* box = engine::TypeRegistry::Global().Find("BoxArea");
    const engine::TypeInfo* circle = engine::TypeRegistry::Global().Find("CircleArea");
    ASSERT_NE(box, nullptr);
    ASSERT_NE(circle, nullptr);
    // Both shapes must offer offset and pointer; size belongs to the box and radius to the circle.
    for (const char* f : {"offset", "pointer", "size"}) EXPECT_NE(box->FindField(f), nullptr) << f;
    for (const char* f : {"offset", "pointer", "radius"}) EXPECT_NE(circle->FindField(f), nullptr) << f;
    EXPECT_TRUE(box->IsA(engine::ContactArea::StaticType()));
    EXPECT_EQ(engine::TypeRegistry::Global().Find("ContactArea"), nullptr); // abstract: not nameable in data
}

TEST(AreaFields, GoodValuesAreRead) {
    engine::BoxArea box;
    RecordingContext ctx;
    // A vector can be written in two ways, as an array of two numbers here or as an object with x
    // and y on the next line.
    EXPECT_TRUE(ReadField(box, "size", nlohmann::json::array({2, 3}), ctx));
    EXPECT_TRUE(ReadField(box, "offset", nlohmann::json::parse(R"({"x": 1, "y": -1})"), ctx));
    EXPECT_TRUE(ReadField(box, "pointer", false, ctx));
    EXPECT_EQ(box.size, (engine::Vec2{2, 3}));
    EXPECT_EQ(box.offset, (engine::Vec2{1, -1}));
    EXPECT_FALSE(box.pointer);
    EXPECT_TRUE(ctx.problems.empty());
}

TEST(AreaFields, BrokenValuesAreReportedAndKeepTheDefault) {
    struct Case {
        const char* field;
        nlohmann::json value;
    };
    // Covers wrong types, an array with one number where two are needed, and an explicit null.
    const Case cases[] = {
        {"size", "wide"}, {"size", nlohmann::json::array({1})}, {"size", nullptr},
        {"offset", true}, {"radius", "round"}, {"pointer", 3.5},
    };
    for (const auto& c : cases) {
        // Fresh areas for each case keep one broken value from hiding behind another. Both are
        // checked every time, so the area that was not the target must also still hold its
        // defaults.
        engine::BoxArea box;
        engine::CircleArea circle;
        RecordingContext ctx;
        // Only CircleArea has a radius, so that case goes to the circle and the others to the box.
        // The cast gives both branches the common type Component&.
        engine::Component& target = std::string(c.field) == "radius" ? static_cast<engine::Component&>(circle) : box;
        // The return value is not looked at: a recorded problem and unchanged fields are what
        // count.
        ReadField(target, c.field, c.value, ctx);
        EXPECT_FALSE(ctx.problems.empty()) << c.field << " = " << c.value.dump();
        EXPECT_EQ(box.size, (engine::Vec2{1, 1})) << c.field << " = " << c.value.dump();
        EXPECT_EQ(box.offset, (engine::Vec2{0, 0})) << c.field << " = " << c.value.dump();
        EXPECT_EQ(circle.radius, 0.5f) << c.field << " = " << c.value.dump();
        EXPECT_TRUE(box.pointer) << c.field << " = " << c.value.dump();
    }
}

class AreaFieldsInWorld : public WorldTest {};

TEST_F(AreaFieldsInWorld, OddButReadableSizesStillBehave) {
    // A negative size is read as its magnitude; a zero radius makes an area
    // that touches nothing, without failing.
    auto* a = Box("A", {0, 0}, {-1, -1});
    auto* zero = Circle("Zero", {0, 0}, 0);
    Box("B", {0.5f, 0});
    StepOnce();
    // With its size taken as 1 by 1, A spans x from -0.5 to 0.5 and B from 0 to 1, so they overlap
    // and A hears one enter. Zero lies in the middle of A and still hears nothing.
    EXPECT_EQ(P(a).Count("enter B"), 1);
    EXPECT_TRUE(P(zero).log.empty());
}

} // namespace
} // namespace physicstest
