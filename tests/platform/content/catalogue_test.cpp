/*
 * Parses a small catalogue of files, scenes and labels and checks how addresses resolve to
 * downloadable objects, which inputs are refused, and how a shipped catalogue is laid over a
 * remote one. Nearly every test starts from the same valid JSON, changes its own copy where needed
 * and hands the text to Parse. Objects are identified by content hash, so two paths with equal
 * content count as one. The fixture includes such a pair, and many expected counts depend on it.
 */
#include "platform/content/catalogue.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "platform/net/sha256.h"

using namespace engine;
using Json = nlohmann::json;

namespace {

// Real digests, so they meet the format rules for a hash. At namespace scope the lambdas below can
// use them without a capture.
const std::string H1 = Sha256::Of("one"), H2 = Sha256::Of("two"), H3 = Sha256::Of("three");

// Returns a fresh value on each call, so a test may spoil it freely. Star and StarCopy share a
// hash and therefore must share a size, and FarmScene leaves its own file out of its needs on
// purpose.
Json Good() {
    return Json::parse(R"({
      "format": 1,
      "files": {
        "scenes/home.json": {"hash": ")" + H1 + R"(", "size": 10},
        "scenes/FarmScene.json": {"hash": ")" + H2 + R"(", "size": 20},
        "templates/Star.json": {"hash": ")" + H3 + R"(", "size": 30},
        "templates/StarCopy.json": {"hash": ")" + H3 + R"(", "size": 30}
      },
      "scenes": {
        "home": {"file": "scenes/home.json", "needs": ["scenes/home.json", "templates/Star.json"]},
        "FarmScene": {"file": "scenes/FarmScene.json", "needs": ["templates/Star.json", "templates/StarCopy.json"]}
      },
      "labels": {
        "base": {"builtIn": true, "scenes": ["home"]},
        "farm": {"scenes": ["FarmScene"]},
        "extras": {"files": ["templates/StarCopy.json"]}
      },
      "comment": "unknown keys are ignored"
    })");
}

// Keeps the order of the objects, so comparing the result checks the order as well as the content.
std::vector<std::string> Hashes(const std::vector<ContentObject>& objects) {
    std::vector<std::string> out;
    for (auto& o : objects) out.push_back(o.hash);
    return out;
}

} // namespace

TEST(CatalogueTest, ResolvesLabelsScenesAndFilePathsToDistinctObjects) {
    std::string error;
    auto c = Catalogue::Parse(Good().dump(), error);
    ASSERT_TRUE(c) << error;
    std::vector<ContentObject> objects;

    // farm leads to FarmScene: its file with H2, then Star and StarCopy, both H3. Three paths
    // become two objects sorted by hash, and min and max state that order without knowing the
    // digests.
    ASSERT_TRUE(c->ObjectsOf("farm", objects));
    // The scene file is needed even where "needs" leaves it out; two paths of one hash count once.
    EXPECT_EQ(Hashes(objects), (std::vector<std::string>{std::min(H2, H3), std::max(H2, H3)}));

    EXPECT_TRUE(c->ObjectsOf("FarmScene", objects));
    EXPECT_EQ(objects.size(), 2u);
    // The path of a scene's file brings the scene's needs along, while the path of a template
    // brings only itself.
    EXPECT_TRUE(c->ObjectsOf("scenes/FarmScene.json", objects));
    EXPECT_EQ(objects.size(), 2u);
    EXPECT_TRUE(c->ObjectsOf("templates/Star.json", objects));
    EXPECT_EQ(Hashes(objects), std::vector<std::string>{H3});
    EXPECT_TRUE(c->ObjectsOf("extras", objects));
    EXPECT_EQ(Hashes(objects), std::vector<std::string>{H3});
    // An unknown address must also empty the list, which still holds the result of the call
    // before.
    EXPECT_FALSE(c->ObjectsOf("nowhere", objects));
    EXPECT_TRUE(objects.empty());

    EXPECT_EQ(c->Classify("farm"), Catalogue::AddressKind::Label);
    EXPECT_EQ(c->Classify("scenes/home.json"), Catalogue::AddressKind::Scene);
    EXPECT_EQ(c->SceneNameOf("scenes/home.json"), "home");
    EXPECT_EQ(c->SceneNameOf("farm"), "");
    // base is the only built-in label. Its scene home needs its own file, H1, and Star, H3, so H2
    // stays out.
    EXPECT_EQ(c->BuiltInHashes(), (std::set<std::string>{H1, H3}));
}

// A game whose scene has its label's name (the bedroom): the name opens the
// scene, and as a download address it still fetches the whole label.
TEST(CatalogueTest, ASceneNamedLikeItsLabelIsAScene) {
    Json j = Good();
    // The size has to be 20, because H2 is already listed with that size and one hash with two
    // sizes is refused.
    j["files"]["scenes/bedroom.json"] = {{"hash", H2}, {"size", 20}};
    j["scenes"]["bedroom"] = {{"file", "scenes/bedroom.json"}, {"needs", {"templates/Star.json"}}};
    j["labels"]["bedroom"] = {{"scenes", {"bedroom"}}, {"files", {"templates/StarCopy.json"}}};
    std::string error;
    auto c = Catalogue::Parse(j.dump(), error);
    ASSERT_TRUE(c) << error;
    EXPECT_EQ(c->SceneNameOf("bedroom"), "bedroom");
    EXPECT_EQ(c->SceneNameOf("farm"), "");
    // Classify prefers the label where SceneNameOf finds the scene, so the same name gives
    // different answers to the two questions.
    EXPECT_EQ(c->Classify("bedroom"), Catalogue::AddressKind::Label);
    std::vector<ContentObject> objects;
    ASSERT_TRUE(c->ObjectsOf("bedroom", objects));
    // Three paths again make two objects: the scene file is H2, and Star and StarCopy are both H3.
    EXPECT_EQ(objects.size(), 2u) << "the scene, its template and the label's own file";
}

TEST(CatalogueTest, SurvivesItsOwnJson) {
    std::string error;
    auto c = Catalogue::Parse(Good().dump(), error);
    ASSERT_TRUE(c) << error;
    auto again = Catalogue::Parse(c->ToJson(), error);
    ASSERT_TRUE(again) << error;
    // Compares the two written forms, not the input, whose unknown comment key need not survive.
    EXPECT_EQ(again->ToJson(), c->ToJson());
    // Equal texts alone would not notice a flag that the first writing had already lost.
    EXPECT_TRUE(again->labels.at("base").builtIn);
}

TEST(CatalogueTest, BrokenCataloguesAreRejectedWithTheirFault) {
    struct Case {
        const char* name;
        // Puts one fault into an otherwise valid catalogue, so that a rejection can come only from
        // that fault.
        std::function<void(Json&)> spoil;
        const char* fault; // a fragment of the error
    };
    std::string upper = H1;
    // A single capital is enough to break the rule, and the length stays right, so only the case
    // is at fault.
    upper[0] = 'A';
    // Some values aim at one particular slip. The huge unsigned size would turn into -1 if read as
    // signed, 31 clashes with the 30 listed for the same hash, and the scene with a space copies a
    // valid scene so that only its name is wrong.
    const Case cases[] = {
        {"wrong format", [](Json& j) { j["format"] = 2; }, "format"},
        {"no format", [](Json& j) { j.erase("format"); }, "format"},
        {"files not an object", [](Json& j) { j["files"] = Json::array(); }, "\"files\""},
        {"hash too short", [](Json& j) { j["files"]["scenes/home.json"]["hash"] = H1.substr(1); }, "hash"},
        {"hash in upper case", [&](Json& j) { j["files"]["scenes/home.json"]["hash"] = upper; }, "hash"},
        {"hash that is a path", [](Json& j) { j["files"]["scenes/home.json"]["hash"] = "../../../etc/passwd"; }, "hash"},
        {"hash missing", [](Json& j) { j["files"]["scenes/home.json"].erase("hash"); }, "no hash"},
        {"size negative", [](Json& j) { j["files"]["scenes/home.json"]["size"] = -1; }, "size"},
        {"size too large", [](Json& j) { j["files"]["scenes/home.json"]["size"] = 1LL << 40; }, "size"},
        {"size huge unsigned", [](Json& j) { j["files"]["scenes/home.json"]["size"] = 18446744073709551615ull; }, "size"},
        {"size not whole", [](Json& j) { j["files"]["scenes/home.json"]["size"] = 1.5; }, "size"},
        {"size as text", [](Json& j) { j["files"]["scenes/home.json"]["size"] = "10"; }, "size"},
        {"one hash two sizes", [](Json& j) { j["files"]["templates/StarCopy.json"]["size"] = 31; }, "two sizes"},
        {"path climbing out", [&](Json& j) { j["files"]["../escape"] = {{"hash", H1}, {"size", 10}}; }, "path"},
        {"absolute path", [&](Json& j) { j["files"]["/etc/passwd"] = {{"hash", H1}, {"size", 10}}; }, "path"},
        {"backslash path", [&](Json& j) { j["files"]["a\\b"] = {{"hash", H1}, {"size", 10}}; }, "path"},
        {"empty segment", [&](Json& j) { j["files"]["a//b"] = {{"hash", H1}, {"size", 10}}; }, "path"},
        {"scene file not listed", [](Json& j) { j["scenes"]["home"]["file"] = "scenes/other.json"; }, "not listed"},
        {"scene need not listed", [](Json& j) { j["scenes"]["home"]["needs"].push_back("x.json"); }, "not listed"},
        {"needs not a list", [](Json& j) { j["scenes"]["home"]["needs"] = "scenes/home.json"; }, "not a list"},
        {"label scene not listed", [](Json& j) { j["labels"]["farm"]["scenes"].push_back("Nowhere"); }, "not listed"},
        {"label file not listed", [](Json& j) { j["labels"]["farm"]["files"] = {"x"}; }, "not listed"},
        {"builtIn not a bool", [](Json& j) { j["labels"]["base"]["builtIn"] = "yes"; }, "builtIn"},
        {"label with a slash", [](Json& j) { j["labels"]["a/b"] = Json::object(); }, "label"},
        {"scene name with a space", [](Json& j) { j["scenes"]["a b"] = j["scenes"]["home"]; }, "scene"},
        {"list of numbers", [](Json& j) { j["labels"]["farm"]["scenes"] = {1, 2}; }, "string"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Json j = Good();
        c.spoil(j);
        // Declared inside the loop, so a message from an earlier case cannot satisfy the search
        // below.
        std::string error;
        EXPECT_FALSE(Catalogue::Parse(j.dump(), error));
        EXPECT_NE(error.find(c.fault), std::string::npos) << error;
    }
    // The first two are not complete JSON, the next three are valid JSON of the wrong type, and
    // the last has a number where a file entry belongs. Any message will do here, as long as there
    // is one.
    for (const char* text : {"", "{", "[]", "null", "\"catalogue\"", "{\"format\": 1, \"files\": {\"a\": 5}}"}) {
        std::string error;
        EXPECT_FALSE(Catalogue::Parse(text, error)) << text;
        EXPECT_FALSE(error.empty()) << text;
    }
}

TEST(CatalogueTest, BuiltInLabelsOfTheAppWinOverARemoteCatalogue) {
    std::string error;
    auto shipped = Catalogue::Parse(Good().dump(), error);
    ASSERT_TRUE(shipped) << error;
    Json r = Good();
    const std::string newer = Sha256::Of("home, other version");
    // The remote lists the same path with other content, so the overlay has a real conflict to
    // settle.
    r["files"]["scenes/home.json"] = {{"hash", newer}, {"size", 11}};
    // The label goes together with its scene: base names home, and a label with an unlisted scene
    // would make Parse fail before the overlay is reached.
    r["labels"].erase("base");
    r["scenes"].erase("home");
    auto remote = Catalogue::Parse(r.dump(), error);
    ASSERT_TRUE(remote) << error;
    remote->OverlayBuiltIn(*shipped);
    // The shipped hash has replaced the newer one for this path, while the label and scene missing
    // from the remote have come back.
    EXPECT_EQ(remote->files.at("scenes/home.json").hash, H1);
    EXPECT_TRUE(remote->labels.at("base").builtIn);
    EXPECT_TRUE(remote->scenes.count("home"));
    // An empty string means no fault. The merged catalogue must still be consistent, which
    // requires the label, its scene and their files to be brought over together.
    EXPECT_EQ(remote->Validate(), "");
}
