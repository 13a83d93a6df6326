// The puzzle's content: PuzzleScene and its templates load without a
// problem, the pictures are painted, each board's pieces tile its picture,
// a child can solve a picture with the real scene's buttons and pointer
// routing, and broken content loads what it can.
#include <cstdlib>
#include <filesystem>
#include <set>

#include "games/puzzle/puzzle_pictures.h"
#include "platform/anim/skeleton.h"
#include "platform/physics/contact_area.h"
#include "platform/prefs/prefs.h"
#include "platform/render/canvas.h"
#include "platform/render/headless_target.h"
#include "platform/render/pixel_texture.h"
#include "platform/render/render_system.h"
#include "platform/render/renderer.h"
#include "platform/render/sprite_mask.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/ui_rect.h"
#include "shell/con_troller_sound.h"
#include "tests/games/puzzle/puzzle_fixture.h"
#include "tests/support/game_scene.h"

namespace puzzletest {
namespace {

namespace fs = std::filesystem;

// Plays the scene loaded from the content files with the board and pointer helpers of PuzzleTest.
// Tests here call Load() instead of Build(), so sizes come from the content and not from
// kPictureSide.
class PuzzleScene : public PuzzleTest {
protected:
    testsupport::LabelScenes scenes{world, "puzzle"};
    // A reference into scenes, which therefore has to be declared first: members are initialised
    // in the order of their declaration.
    testsupport::LabelContent& files = scenes.files;
    engine::Renderer renderer;

    PuzzleScene() { engine::RenderSystem::Of(world); }
    // Opens the scene in place of the fixture's and plays the grid's first frame.
    bool Load() {
        if (!scenes.Load("PuzzleScene")) return false;
        world.Step(kFrame);
        return true;
    }
    std::string Problems() const { return scenes.Problems(); }
    // Finds hidden objects too, so a result that is not null says nothing about whether the object
    // shows.
    engine::Object* Find(const std::string& path) const { return world.FindIncludingInactive(path); }
    engine::UiButton* ButtonAt(const std::string& path) const {
        engine::Object* o = Find(path);
        return o ? o->GetComponent<engine::UiButton>() : nullptr;
    }
    // A tap where the button is drawn, through the input system's routing.
    void TapButton(const std::string& path) {
        engine::Object* o = Find(path);
        ASSERT_NE(o, nullptr) << path;
        // The button's rectangle is resolved to canvas pixels first, so the tap follows the layout
        // rather than fixed coordinates.
        const engine::UiNode node = engine::ResolveUiNode(*o);
        ASSERT_TRUE(node.Valid()) << path;
        const Vec2 centre = node.toCanvas.Apply(node.rect.Center()); // canvas pixels, y up
        // Canvas y counts upwards and design y downwards, hence the flip: a centre 100 above the
        // bottom becomes kDesignHeight - 100.
        const Vec2 screen = Input().View().DesignToScreen({centre.x, engine::Canvas::kDesignHeight - centre.y});
        // Down and up each get a frame of their own, so the press is seen as held for a frame
        // before it ends. Both use the same screen point.
        Input().InjectPointerDown(screen);
        world.Step(kFrame);
        Input().InjectPointerUp(screen);
        world.Step(kFrame);
    }
    // Saves a picture of the world for a person to look at; no test depends on it. Without
    // MIREL_BINARY_DIR in the environment it does nothing.
    void Shot(const std::string& name) {
        const char* dir = std::getenv("MIREL_BINARY_DIR");
        if (!dir) return;
        const fs::path folder = fs::path(dir) / "puzzle-shots";
        fs::create_directories(folder);
        engine::HeadlessTarget target;
        renderer.Render(world, target);
        target.SaveScreenshot((folder / (name + ".png")).string());
    }
};

TEST_F(PuzzleScene, LoadsWithoutAProblemAndEveryPartIsThere) {
    ASSERT_TRUE(Load()) << Problems();
    EXPECT_EQ(Problems(), "");
    PuzzleManager* m = PuzzleManager::Instance();
    ASSERT_NE(m, nullptr);
    PuzzleMainManager* grid = m->GetPuzzleMainManager();
    ASSERT_NE(grid, nullptr);
    // ten pictures, each painted, none alike, one button each
    ASSERT_GE(grid->IconSprites().size(), 8u);
    // The painter's own count has to match the number of sprites, so a picture that was skipped is
    // noticed.
    EXPECT_EQ(grid->GetObject().GetComponent<PuzzlePictures>()->Painted(), int(grid->IconSprites().size()));
    std::vector<const std::vector<engine::Color32>*> seen;
    for (const engine::Sprite& s : grid->IconSprites()) {
        // ASSERT, because the checks below read the texture.
        ASSERT_NE(s.texture, nullptr) << s.name;
        EXPECT_EQ(s.texture->Width(), 420);
        EXPECT_EQ(s.size, (Vec2{6, 6}));
        size_t opaque = 0;
        // Counts the pixels with full alpha; one transparent pixel is enough to make the count
        // differ from the total.
        for (engine::Color32 c : s.texture->Pixels()) opaque += c.a == 255 ? 1 : 0;
        EXPECT_EQ(opaque, s.texture->Pixels().size()) << s.name << ": a whole picture, sky to ground";
        // Compares pixel by pixel with each earlier picture, 45 pairs for ten pictures. The list
        // holds pointers to the textures' own pixels, so the grid must keep its sprites throughout
        // the loop.
        for (const auto* other : seen) EXPECT_NE(*other, s.texture->Pixels()) << s.name << " is painted like another picture";
        seen.push_back(&s.texture->Pixels());
    }
    EXPECT_EQ(grid->puzzleItems.size(), grid->IconSprites().size());
    EXPECT_EQ(grid->tabModes.size(), 2u);
    // the board screen
    EXPECT_EQ(m->StackSlots().size(), 4u);
    // Pointers of different types are compared as const void*, so one loop covers them all. The
    // failure message does not say which part is missing; count along the list to find it.
    for (auto* part : std::initializer_list<const void*>{m->root.Get(), m->loading.Get(), m->boxBlockClick.Get(), m->StackPosition(),
                                                          m->puzzleGroup.Get(), m->backToMenuButton.Get(), m->replayButton.Get(),
                                                          m->nextButton.Get(), m->homeButton.Get(), m->helpButton.Get(), m->helpText.Get(),
                                                          m->fireEffectPB.Get(), m->winEffectPrefab.Get(), m->Chapter()})
        EXPECT_NE(part, nullptr);
    auto* skeleton = m->Chapter()->spine.Get();
    ASSERT_NE(skeleton, nullptr);
    for (const char* a : {"idle", "goimanhghep", "xepdung1", "xepdung2", "xepdung3", "xepsai1", "xepsai2", "finish"})
        EXPECT_TRUE(skeleton->HasAnimation(a)) << a;
    // More than 7 entries, so that index 7 exists.
    EXPECT_GT(ConTrollerSound::Sound()->game.size(), 7u) << "the deal (1) and the wrong move (7)";
}

TEST_F(PuzzleScene, EachBoardsPiecesTileItsPictureAndWaitHidden) {
    ASSERT_TRUE(Load()) << Problems();
    PuzzleManager* m = PuzzleManager::Instance();
    // The piece count is written out for each mode rather than computed from the template, so a
    // template with a piece missing fails.
    struct Case { ModeSub mode; size_t pieces; };
    for (const Case& c : {Case{ModeSub::Mode3x3, 9}, Case{ModeSub::Mode3x2, 6}}) {
        SCOPED_TRACE(ModeName(c.mode));
        const engine::Template* found = nullptr;
        // The templates themselves are inspected and no board is opened, so the values are those
        // before any dealing has changed them.
        for (const auto& t : m->puzzleListPB)
            if (t && t->Root().GetComponent<PuzzleControllerKid>()->mode == c.mode) found = t.get();
        ASSERT_NE(found, nullptr);
        const auto* board = found->Root().GetComponent<PuzzleControllerKid>();
        ASSERT_EQ(board->pieceList.size(), c.pieces);
        const Vec2 picture = board->baseImage->GetObject().LocalPosition().XY();
        float area = 0;
        for (const auto& h : board->pieceList) {
            const Object& piece = *h;
            EXPECT_FALSE(piece.ActiveSelf()) << piece.Name() << " waits hidden";
            const auto* box = piece.GetComponent<engine::BoxArea>();
            ASSERT_NE(box, nullptr);
            EXPECT_FALSE(box->Enabled()) << piece.Name() << ": not to be taken before it is dealt";
            area += box->size.x * box->size.y;
            const Vec2 at = piece.LocalPosition().XY();
            // Half of the 6-unit side is 3. A piece 2 wide in an outer column has its centre 2
            // from the middle, and 2 + 1 is exactly 3, so the tolerance is needed for pieces that
            // touch the edge.
            EXPECT_LT(std::abs(at.x - picture.x) + box->size.x / 2, 3.0f + 1e-3f) << "inside the picture";
            EXPECT_LT(std::abs(at.y - picture.y) + box->size.y / 2, 3.0f + 1e-3f);
            EXPECT_LT(at.x + box->size.x / 2, PuzzlePieceKid::kWrongMoveBelowX + 1e-3f) << "the picture lies left of the wrong-move line";
            EXPECT_NE(piece.GetComponent<engine::SpriteMask>(), nullptr);
            ASSERT_GT(piece.ChildCount(), 0);
            ASSERT_GT(piece.Child(0)->ChildCount(), 0);
            const auto* image = piece.Child(0)->Child(0)->GetComponent<engine::SpriteRenderer>();
            ASSERT_NE(image, nullptr) << "the picture is the first child's first child";
            EXPECT_EQ(image->maskInteraction, engine::MaskInteraction::VisibleInsideMask);
            // The piece's place and its picture's offset have to cancel out to the picture's
            // place; otherwise the mask would show a part that belongs elsewhere.
            const Vec2 lined = at + piece.Child(0)->Child(0)->LocalPosition().XY();
            EXPECT_LT(Distance(lined, picture), 1e-3f) << piece.Name() << ": its part lines up with the picture";
        }
        // 6 x 6 = 36, whether from nine pieces of 2 x 2 or six of 2 x 3. The sum supplements the
        // bounds above: pieces that all lie inside could still leave a gap.
        EXPECT_NEAR(area, 36, 1e-3f) << "the pieces cover the picture, none over another";
    }
    for (const auto& slot : m->StackSlots()) {
        // Takes one unit to either side of the slot's centre, so a drop slightly off the slot is
        // covered as well.
        EXPECT_GT(slot->Position().x - 1.0f, PuzzlePieceKid::kWrongMoveBelowX) << slot->Name() << ": a drop among the slots is no wrong move";
        EXPECT_LT(slot->Position().x + 1.0f, 8.3f) << "on screen";
    }
}

TEST_F(PuzzleScene, AChildSolvesAPictureAndFindsItStarredOnTheGrid) {
    ASSERT_TRUE(Load()) << Problems();
    PuzzleManager* m = PuzzleManager::Instance();
    Run(0.6f);
    Shot("01_grid");
    // Goes through the real button and not through PuzzleSeleted, so this step also covers the
    // canvas routing.
    TapButton("Grid/Pictures/Picture0");
    ASSERT_NE(Board(), nullptr) << "the press reached the picture";
    EXPECT_EQ(engine::Prefs().GetInt("PuzzleItemSeleted", -1), 0);
    ASSERT_TRUE(UntilBatch());
    Shot("02_dealt");
    const auto& list = Board()->pieceList;
    // Six rounds at most, so a board that stops finishing fails the check below instead of
    // looping. Board() is asked again each time rather than kept.
    for (int round = 0; round < 6 && !Board()->hasFinish; ++round) {
        ASSERT_TRUE(UntilBatch());
        // The target is the piece's own donePosition: PlaceOf works with the fixture's side of 3,
        // while this picture is 6 wide.
        for (PuzzlePieceKid* piece : Waiting()) Drag(*piece, piece->donePosition.XY(), 0.3f);
        if (round == 0) Shot("03_placed");
        RunUntil([&] { return Board()->hasFinish || Board()->stacks.empty(); }, 5);
    }
    ASSERT_TRUE(Board()->hasFinish);
    // Exactly one line, so finishing twice would fail as well as not finishing.
    EXPECT_EQ(Traced("placed 9 of 9"), 1);
    // The key holds the mode and the picture's index, which is why the star checked below belongs
    // to one mode.
    EXPECT_EQ(engine::Prefs().GetInt("PuzzleDone_Mode3x3_0", 0), 1);
    Run(0.8f);
    Shot("04_solved");
    EXPECT_TRUE(m->winEffectPrefab->ActiveSelf());
    (void)list;
    // back on the grid: the picture has its star in this mode only
    TapButton("Board/UI/Back");
    EXPECT_TRUE(m->GetPuzzleMainManager()->GetObject().ActiveSelf());
    // The same item is checked again after the tab changes, so the test sees its mark being
    // updated in place.
    auto* item = m->GetPuzzleMainManager()->puzzleItems[0].Get();
    EXPECT_TRUE(item->doneMark->ActiveSelf());
    // the cover that comes back after 2 s lies on the hidden board screen:
    // the grid still takes a press
    Run(2.5f);
    Shot("05_back");
    TapButton("Grid/Tabs/Tab3x2");
    EXPECT_FALSE(item->doneMark->ActiveSelf()) << "the other mode's key is its own";
    TapButton("Grid/Pictures/Picture1");
    ASSERT_NE(Board(), nullptr);
    EXPECT_EQ(Board()->mode, ModeSub::Mode3x2);
    EXPECT_EQ(Board()->Index(), 1);
}

// Each case damages one file, reloads the scene and checks three things: the problem is reported,
// the number of pictures is as expected, and both modes can still be asked to open.
TEST_F(PuzzleScene, BrokenContentLoadsWhatItCanAndThePuzzleGoesOn) {
    std::string text, error;
    ASSERT_TRUE(files.Read("scenes/PuzzleScene.json", text, error)) << error;
    // An empty from means that to replaces the whole file; otherwise the first match of from is
    // replaced. expect has to appear in the reported problems, and pictures is the count left
    // after loading.
    struct Edit { const char* what; const char* path; const char* from; const char* to; const char* expect; size_t pictures; };
    const Edit edits[] = {
        // one template missing from a list leaves the list empty: no pictures, said twice
        {"a picture template missing", "scenes/PuzzleScene.json", "\"PuzzlePicWhale\"", "\"PuzzlePicNowhere\"", "PuzzlePicNowhere", 0},
        {"a picture that is not JSON", "templates/PuzzlePicLion.json", "", "{ not json", "PuzzlePicLion", 0},
        {"a board template missing", "scenes/PuzzleScene.json", "\"PuzzleBoard3x2\"", "\"PuzzleBoardNone\"", "PuzzleBoardNone", 10},
        {"a mode of no name", "templates/PuzzleBoard3x3.json", "\"mode\": \"Mode3x3\"", "\"mode\": \"Mode4x4\"", "Mode4x4", 10},
        {"a field of the wrong kind", "templates/PuzzleBoard3x3.json", "\"scaleInStack\": 0.8", "\"scaleInStack\": \"big\"", "scaleInStack", 10},
    };
    for (const Edit& e : edits) {
        SCOPED_TRACE(e.what);
        std::string original;
        // Read afresh for each case and put back at the end of it, so that the damage of one case
        // does not carry over into the next.
        ASSERT_TRUE(files.Read(e.path, original, error)) << error;
        std::string broken = e.from[0] ? original : e.to;
        if (e.from[0]) {
            const size_t at = broken.find(e.from);
            // Fails when the content no longer holds the text to be replaced; without this the
            // case would load an undamaged file.
            ASSERT_NE(at, std::string::npos);
            broken.replace(at, std::string(e.from).size(), e.to);
        }
        files.Put(e.path, broken);
        // Loading itself has to succeed; the damage is reported through Problems() and not by a
        // failed load.
        ASSERT_TRUE(Load());
        EXPECT_NE(Problems().find(e.expect), std::string::npos) << Problems();
        PuzzleManager* m = PuzzleManager::Instance();
        ASSERT_NE(m, nullptr);
        EXPECT_EQ(m->PictureCount(), int(e.pictures));
        if (e.pictures == 0) EXPECT_TRUE(logs.Contains("no pictures to paint"));
        // every picture of both modes opens and deals, or leaves its screen empty
        for (ModeSub mode : {ModeSub::Mode3x3, ModeSub::Mode3x2}) {
            m->PuzzleSeleted(mode, 0);
            // Seven seconds on top of the cover's time, so the first deal can finish before the
            // pieces are checked.
            Run(PuzzleManager::kCoverSeconds + 7);
            // No board at all is accepted, as when its template is missing. A board that did open
            // must have pieces waiting or be finished.
            if (Board()) EXPECT_FALSE(Waiting().empty() && !Board()->hasFinish) << ModeName(mode);
        }
        files.Put(e.path, original);
    }
}

} // namespace
} // namespace puzzletest
