/*
 * Gives the dress-up tests a small world where items, places and animation lengths are known in
 * advance. A test that wants a wardrobe calls MakeMenu first and passes the result to
 * MakeCharacter; neither steps the world, so fields can be changed before the first Frame. Items
 * hang directly under the character, which lets Shown read the outfit from its children, while
 * Sparkles looks at the top of the active scene and Stored at the prefs. A fixture that overrides
 * SetUp has to call this one.
 */
#pragma once
// A character built in code with every item group (hair 2 and 3 have no
// front layer), a skeleton with three animations of different lengths, an
// optional wardrobe menu with five bars, and prefs in memory. A "restart"
// builds a fresh character on the same prefs.
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "games/dressup/item_menu.h"
#include "games/dressup/menu_thay_do.h"
#include "games/dressup/nvc.h"
#include "platform/anim/anim_problems.h"
#include "platform/anim/skeleton.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/core/world.h"
#include "platform/prefs/prefs.h"
#include "platform/render/camera.h"
#include "tests/support/world_frames.h"

namespace dressuptest {

using engine::Object;
using engine::Vec3;

// These must match the durations of "wave" and "jump" in the skeleton text of MakeCharacter.
inline constexpr float kWaveSeconds = 1.0f, kJumpSeconds = 0.5f;

class DressupTest : public ::testing::Test {
public:
    void SetUp() override {
        world.MakeCurrent();
        world.CreateScene("scene");
        engine::UsePrefsInMemory();
        // A fixed seed makes the random choices the same on every run.
        engine::Rng().Seed(11);
        // An empty object is enough, since Sparkles recognises it by its name alone.
        sparkle = std::make_shared<engine::Template>("Sparkle", std::make_unique<Object>("Sparkle"));
    }

    // The character; its first frame has not run yet.
    NVC* MakeCharacter(MenuThayDo* menu = nullptr) {
        // The counter gives each character its own name, so a second one built as a restart can be
        // told from the first.
        Object* o = world.CreateObject("Character" + std::to_string(++made));
        o->SetPosition({1, -1, 0});
        auto* skeleton = o->AddComponent<engine::Skeleton>();
        engine::AnimProblems problems;
        skeleton->SetSkeletonData(engine::SkeletonData::ReadText(
            R"({"bones": [{"name": "root"}], "slots": [],
                "animations": {"idle": {"duration": 2}, "wave": {"duration": 1}, "jump": {"duration": 0.5}}})",
            problems));
        NVC* c = o->AddComponent<NVC>();
        c->nameAim = {"idle", "wave", "jump"};
        c->thaydo = menu;
        // Makes n items, with null at the missing places. The nulls keep later items at their own
        // index: toc1[4] is still "hairFront4" although 2 and 3 are absent.
        auto items = [&](const std::string& name, int n, std::vector<int> missing = {}) {
            NVC::Items list;
            for (int i = 0; i < n; ++i) {
                if (std::find(missing.begin(), missing.end(), i) != missing.end()) {
                    list.push_back(nullptr);
                    continue;
                }
                Object* item = world.CreateObject(name + std::to_string(i), o);
                // Spreads the items so that each has its own position: item 3 is at local (0.3,
                // 0.5), which is (1.3, -0.5) in the world.
                item->SetLocalPosition({float(i) * 0.1f, 0.5f, 0});
                list.push_back(item);
            }
            return list;
        };
        c->aoNgan = items("top", 4);
        c->vayNgan = items("bottom", 4);
        // Ten dresses, seven hairs and eleven pairs of shoes are the fewest that include the
        // defaults 9, 6 and 10.
        c->vayDai = items("dress", 10);
        c->tui = items("bag", 3);
        c->doiDau = items("hat", 3);
        c->bongTai = items("earrings", 2);
        c->dayChuyen = items("necklace", 2);
        c->kinh = items("glasses", 3);
        c->toc1 = items("hairFront", 7, {2, 3});
        c->toc2 = items("hairBack", 7);
        c->giayL = items("shoeL", 11);
        c->giayR = items("shoeR", 11);
        return c;
    }

    // Builds the menu and the camera, and keeps the camera in the fixture for the tests.
    MenuThayDo* MakeMenu() {
        Object* canvas = world.CreateObject("Canvas");
        Object* m = world.CreateObject("Menu", canvas);
        auto* menu = m->AddComponent<MenuThayDo>();
        menu->effect = sparkle;
        menu->barMenu = Place("BarMenu", canvas, {0, -300});
        menu->posShowMenu = Place("ShowMenu", canvas, {0, 0});
        menu->posShowBar = Place("ShowBar", canvas, {400, 0});
        menu->posHideBar = Place("HideBar", canvas, {1500, 0});
        // The bars start at the hidden place, x 1500; posShowBar is at 400.
        for (int i = 0; i < 5; ++i) menu->barSelect.push_back(Place("Bar" + std::to_string(i), canvas, {1500, 0}));
        Object* cam = world.CreateObject("Camera");
        camera = cam->AddComponent<engine::Camera>();
        return menu;
    }
    Object* Place(const std::string& name, Object* parent, engine::Vec2 at) {
        Object* o = world.CreateObject(name, parent);
        o->SetLocalPosition(Vec3(at));
        return o;
    }

    void Frame() { world.Step(testsupport::kFrame); }
    void Frames(int n) { testsupport::StepFrames(world, n); }
    void Run(float seconds) { testsupport::StepFor(world, seconds); }

    int Sparkles() {
        int n = 0;
        // Looks at root objects only, and leaves out those already queued for destruction though
        // still in the scene.
        for (auto& o : world.ActiveScene()->Roots()) n += o->Name() == "Sparkle" && !o->DestroyQueued();
        return n;
    }
    // The names of the character's items that show.
    static std::vector<std::string> Shown(const NVC& c) {
        std::vector<std::string> out;
        // Reads each child's own active flag, so the result does not depend on whether the
        // character itself is active. "root" is the name of the skeleton's bone, not an item.
        for (int i = 0; i < c.GetObject().ChildCount(); ++i)
            if (Object* child = c.GetObject().Child(i); child->ActiveSelf() && child->Name() != "root")
                out.push_back(child->Name());
        // Sorted as text, so expected lists must be in that order too, with "hairBack6" before
        // "hairFront6".
        std::sort(out.begin(), out.end());
        return out;
    }
    // A key that was not stored gives -999, which cannot be mistaken for an item index or for the
    // none value 100.
    static int Stored(const char* key) { return engine::Prefs().GetInt(key, -999); }

    engine::World world;
    engine::LogCapture logs;
    engine::TemplateRef sparkle;
    engine::Camera* camera = nullptr;
    int made = 0;
};

using Names = std::vector<std::string>;

} // namespace dressuptest
