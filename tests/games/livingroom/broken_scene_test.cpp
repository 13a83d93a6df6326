// Broken room data: a room file that is not JSON does not load and says
// which file; a room whose pieces are missing or misnamed still plays as
// far as it can, saying in the log what is missing, and never crashes.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "platform/core/log.h"
#include "tests/games/livingroom/rooms_fixture.h"

namespace {

nlohmann::json* Named(nlohmann::json& objects, const std::string& name) {
    for (auto& o : objects) {
        if (o.value("name", "") == name) return &o;
        if (o.contains("children"))
            if (auto* found = Named(o["children"], name)) return found;
    }
    return nullptr;
}

TEST(BrokenRoom, AFileThatIsNotJsonDoesNotLoadAndSaysWhich) {
    testsupport::GameScene game("livingroom");
    game.scenes.files.Put("scenes/LivingRoom.json", "{\"scene\": \"LivingRoom\", \"objects\": [");
    engine::LogCapture logs;
    EXPECT_FALSE(game.Load("LivingRoom"));
    EXPECT_NE(game.Problems().find("LivingRoom"), std::string::npos) << game.Problems();
}

TEST(BrokenRoom, MissingPiecesAreLoggedAndTheRestPlays) {
    testsupport::GameScene game("livingroom");
    std::string bytes, error;
    ASSERT_TRUE(game.scenes.files.Read("scenes/LivingRoom.json", bytes, error)) << error;
    nlohmann::json scene = nlohmann::json::parse(bytes, nullptr, true, true);
    auto& objects = scene["objects"];
    // No step switch, a place without its thing's name, a bin without its
    // gathering point.
    for (size_t i = 0; i < objects.size(); ++i)
        if (objects[i].value("name", "") == "Chuyenbuoc1") objects.erase(i--);
    for (auto& c : (*Named(objects, "PlaceSach"))["components"])
        if (c["type"] == "BoxViTriVat") c["nameVat"] = "";
    for (auto& c : (*Named(objects, "Bin"))["components"])
        if (c["type"] == "ThungDungDo") c.erase("targetPos");
    game.scenes.files.Put("scenes/LivingRoom.json", scene.dump());
    engine::LogCapture logs;
    ASSERT_TRUE(game.Load("LivingRoom")) << game.Problems();
    testsupport::Finger finger{game.world};
    testsupport::StepFor(game.world, 6);
    EXPECT_TRUE(logs.Contains("no nameVat")) << "the place without a name says so";
    for (const char* toy : {"Teddy", "Ball", "Car", "YoYo"}) {
        engine::Object* o = game.Find(std::string("TidyItems/") + toy);
        ASSERT_NE(o, nullptr);
        finger.Drag(o->Position().XY(), game.Find("TidyItems/Bin")->Position().XY(), 0.25f);
        testsupport::StepFor(game.world, 1.0f);
    }
    testsupport::StepFor(game.world, 2);
    EXPECT_EQ(game.Find("TidyItems/Bin")->GetComponent<ThungDungDo>()->count, 4) << "the toys still gather over the bin";
    EXPECT_TRUE(logs.Contains("no step switch")) << "the full bin has nowhere to go on, and says so";
}

} // namespace
