// The colouring book on a small world: the chosen tool reaches every
// picture's board, a completed picture leads to the next after the pause,
// the last one to the finish button; pictures or boards that are missing
// leave a book that is finished, never stuck. And the colouring page made
// from a picture.
#include <gtest/gtest.h>

#include "games/drawing/colouring_book.h"
#include "games/drawing/colouring_page.h"
#include "games/drawing/colouring_tool.h"
#include "games/drawing/drawn_final.h"
#include "platform/core/log.h"
#include "platform/core/world.h"
#include "platform/input/input_system.h"
#include "platform/physics/contact_area.h"
#include "platform/render/sprite_renderer.h"
#include "toolkit/next_touch.h"
#include "tests/support/world_frames.h"

namespace {

using engine::Color32;
using engine::Object;
using engine::PixelTexture;
using engine::Sprite;

// A solid colour makes one pixel enough to tell which picture is on a board; the first test reads
// (5, 5) for that.
std::shared_ptr<PixelTexture> Square(int size, Color32 c) { return std::make_shared<PixelTexture>(size, size, c); }

// Holds the world and the board template that the book tests share. MakeBook builds the book with
// its tools but runs no frame, so a test can still change the book's fields before its first
// Frame. Input goes through the world's InputSystem, as a player's touches would.
class BookTest : public ::testing::Test {
public:
    void SetUp() override {
        world.MakeCurrent();
        world.CreateScene("scene");
        auto root = std::make_unique<Object>("Board");
        root->AddComponent<engine::SpriteRenderer>();
        auto* board = root->AddComponent<DrawnFinal>();
        board->fixCicle = 10; // a 20 px picture is 2 units wide
        // Differs from both tools' radii (8 and 5), so reading 8 on the board later shows that the
        // crayon's radius replaced the template's.
        board->R = 6;
        boardTemplate = std::make_shared<engine::Template>("Board", std::move(root));
    }

    // Makes a fresh book, tools and places in the current scene, and points crayon and pot at the
    // new tools. The pictures come by value, so the caller's list is left whole.
    ColouringBook* MakeBook(std::vector<Sprite> pictures) {
        Object* o = world.CreateObject("Book");
        auto* book = o->AddComponent<ColouringBook>();
        book->pictures = std::move(pictures);
        book->boardTemplate = boardTemplate;
        book->boardPlace = world.CreateObject("Place");
        book->finishButton = world.CreateObject("Next");
        // The waits in the tests are chosen around this second: half a second must still show the
        // old picture, and limits of two or three seconds leave room for the change.
        book->celebrateSeconds = 1;
        // The tools come after the book because each one stores a pointer to it.
        crayon = Tool("Crayon", book, MODE::TEXT, 8);
        pot = Tool("Pot", book, MODE::CO, 5);
        book->firstTool = crayon;
        book->rubFrom = world.CreateObject("RubFrom");
        book->rubFrom->AddComponent<engine::CircleArea>()->radius = 0.3f;
        book->rubTo = world.CreateObject("RubTo");
        return book;
    }
    // Builds a tool with a round touch area and its mark as a child object.
    ColouringTool* Tool(const char* name, ColouringBook* book, MODE mode, int radius) {
        Object* o = world.CreateObject(name);
        auto* t = o->AddComponent<ColouringTool>();
        t->book = book;
        t->mode = mode;
        t->radius = radius;
        // The alpha of 0.4 is deliberately not 1: the first test expects 1 on the board, which
        // holds only if the tool's alpha is not carried over.
        t->colour = {0, 0.5f, 1, 0.4f};
        t->mark = world.CreateObject(std::string(name) + "Mark", o);
        o->AddComponent<engine::CircleArea>()->radius = 0.3f;
        // The crayon covers x 3.7 to 4.3 and the pot 4.7 to 5.3, so their areas do not overlap.
        // Both lie well beyond the strokes of RubAll, which end at x 1.4, so rubbing does not
        // choose a tool.
        o->SetPosition({mode == MODE::TEXT ? 4.0f : 5.0f, 3, 0});
        return t;
    }
    // Rubs the whole 2 x 2 unit picture.
    void RubAll() {
        auto& input = engine::InputSystem::Of(world);
        // Five strokes, at y -1.1, -0.6, -0.1, 0.4 and 0.9; the next value, about 1.4, ends the
        // loop. Each runs from x -1.2 to 1.4, past both sides of the picture. Rows are 0.5 units
        // apart, which is 5 px at 10 px per unit.
        for (float y = -1.1f; y <= 1.3f; y += 0.5f) {
            input.InjectPointerDownAt({-1.2f, y});
            // A frame after each event lets the game see down, move and up separately. A full
            // RubAll therefore takes 15 frames, and these count towards any pause that is running.
            Frame();
            input.InjectPointerMoveAt({1.4f, y});
            Frame();
            input.InjectPointerUpAt({1.4f, y});
            Frame();
        }
    }
    void Frame() { world.Step(testsupport::kFrame); }

    // Declared first, so it is destroyed after the other members of the fixture.
    engine::World world;
    engine::LogCapture logs;
    engine::TemplateRef boardTemplate;
    // Both tools are null until MakeBook runs, and a second MakeBook replaces them.
    ColouringTool* crayon = nullptr;
    ColouringTool* pot = nullptr;
};

TEST_F(BookTest, ChosenToolReachesEveryPicturesBoard) {
    ColouringBook* book = MakeBook({Sprite::FromTexture(Square(20, {200, 0, 0, 255})), Sprite::FromTexture(Square(20, {0, 200, 0, 255}))});
    Frame();
    ASSERT_NE(book->Board(), nullptr);
    EXPECT_EQ(book->Board()->mode, MODE::TEXT);
    EXPECT_EQ(book->Board()->R, 8);
    EXPECT_TRUE(crayon->mark->ActiveSelf());
    // The expectations follow without a Frame: choosing a tool has to change the current board and
    // both marks at once.
    book->Choose(pot);
    EXPECT_EQ(book->Board()->mode, MODE::CO);
    EXPECT_EQ(book->Board()->myColor, (engine::Color{0, 0.5f, 1, 1})) << "paint is opaque";
    EXPECT_FALSE(crayon->mark->ActiveSelf());
    EXPECT_TRUE(pot->mark->ActiveSelf());

    // Paint does not complete a picture; the crayon does.
    RubAll();
    EXPECT_FALSE(book->Board()->checkEnd);
    book->Choose(crayon);
    RubAll();
    ASSERT_TRUE(book->Board()->checkEnd);
    DrawController* first = book->Board();
    // A copy of the pixels, so later strokes on the same texture cannot change what it is compared
    // with.
    const std::vector<Color32> finished = first->eraseTex->Pixels();
    book->Choose(pot); // painting over it during its celebration
    RubAll();
    EXPECT_EQ(first->eraseTex->Pixels(), finished) << "the finished picture is kept as it is";
    // The crayon is chosen again before the change of picture, since only its mode can complete
    // the second one below.
    book->Choose(crayon);
    // The frames of the RubAll above and this half second both come out of the one-second pause,
    // so together they must stay shorter than it.
    testsupport::StepFor(world, 0.5f);
    EXPECT_EQ(book->Board(), first) << "the finished picture stays for the pause";
    // Waits for the index and the board together, so that the checks below do not read the old
    // board under the new index.
    ASSERT_TRUE(testsupport::StepUntil(world, [&] { return book->Current() == 1 && book->Board() != first; }, 2));
    Frame();
    EXPECT_EQ(book->Board()->mode, MODE::TEXT) << "the chosen tool goes on to the next picture";
    EXPECT_EQ(book->Board()->CoverTexture()->GetPixel(5, 5), (Color32{0, 200, 0, 255}));
    EXPECT_FALSE(book->finishButton->ActiveSelf());

    RubAll();
    ASSERT_TRUE(testsupport::StepUntil(world, [&] { return book->finishButton->ActiveSelf(); }, 3));
    EXPECT_TRUE(book->Finished());
    // The index stays on the last picture once the book is finished; -1 is what a book that could
    // not start reports.
    EXPECT_EQ(book->Current(), 1);
}

// The names of what is marked now, in order ("RubFrom>RubTo" for a drag).
std::vector<std::string> Marks(engine::World& world) {
    // Only items with a target get the ">" part, so a tap and a drag can be told apart in one
    // list.
    std::vector<std::string> out;
    for (auto& t : toolkit::NextTouch::Ready(world))
        out.push_back(t.item->Name() + (t.target ? ">" + t.target->Name() : ""));
    return out;
}

TEST_F(BookTest, MarksTheRubThenTheCrayonAndAtTheEndTheFinish) {
    using Names = std::vector<std::string>;
    ColouringBook* book = MakeBook({Sprite::FromTexture(Square(20, {200, 0, 0, 255}))});
    Frame();
    Frame();
    EXPECT_EQ(Marks(world), (Names{"RubFrom>RubTo"}));
    // Kept to compare with after the lowest rows are rubbed; the test needs only that the start
    // moves up, not by how much.
    const float firstRow = book->rubFrom->Position().y;
    book->Choose(pot);
    Frame();
    EXPECT_EQ(Marks(world), (Names{"Crayon", "RubFrom>RubTo"})) << "another tool chosen: the crayon first";
    book->Choose(crayon);
    // Rubbing the lowest rows moves the rub to a row still to do.
    auto& input = engine::InputSystem::Of(world);
    // The same stroke as the first row of RubAll, done alone so that the rows above it are still
    // to do.
    input.InjectPointerDownAt({-1.2f, -1.1f});
    Frame();
    input.InjectPointerMoveAt({1.4f, -1.1f});
    Frame();
    input.InjectPointerUpAt({1.4f, -1.1f});
    Frame();
    EXPECT_GT(book->rubFrom->Position().y, firstRow);
    RubAll();
    ASSERT_TRUE(book->Board()->checkEnd);
    EXPECT_TRUE(Marks(world).empty()) << "nothing to touch while the picture is celebrated";
    ASSERT_TRUE(testsupport::StepUntil(world, [&] { return book->finishButton->ActiveSelf(); }, 3));
    Frame();
    EXPECT_EQ(toolkit::NextTouch::Count(world), 1) << "the finish button";
}

TEST_F(BookTest, MissingPicturesOrBoardLeaveAFinishedBook) {
    // A current of -1 stands for a book that is finished at once with its finish button showing.
    // The third case expects 1: picture 0 is passed over and the book goes on with the next.
    struct Case { const char* name; std::vector<Sprite> pictures; bool board; const char* log; int current; };
    const Case cases[] = {
        {"no pictures", {}, true, "has no pictures or no board", -1},
        {"no board", {Sprite::FromTexture(Square(20, {1, 2, 3, 255}))}, false, "has no pictures or no board", -1},
        {"a picture that draws nothing", {Sprite{}, Sprite::FromTexture(Square(20, {1, 2, 3, 255}))}, true,
         "picture 0 draws nothing; skipped", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        world.UnloadScene(world.ActiveScene());
        Frame();
        world.CreateScene("scene");
        // The first two cases expect the same log text, so without this the second could pass on
        // the first one's line.
        logs.Clear();
        ColouringBook* book = MakeBook(c.pictures);
        // Has to happen before the Frame below, which is the book's first.
        if (!c.board) book->boardTemplate = nullptr;
        Frame();
        EXPECT_TRUE(logs.Contains(c.log));
        EXPECT_EQ(book->Current(), c.current);
        EXPECT_EQ(book->Finished(), c.current < 0);
        EXPECT_EQ(book->finishButton->ActiveSelf(), c.current < 0);
    }
}

TEST(ColouringPage, PaperInsideLinesAtTheEdgesClearOutside) {
    // A 40 x 40 picture: a solid square of two colours (left dark, right
    // light) in the middle, clear around it.
    std::vector<Color32> picture(40 * 40, Color32{0, 0, 0, 0});
    // The square covers pixels 10 to 29 both ways: dark for x 10 to 19, light for x 20 to 29. The
    // checks along row 15 are well away from its top and bottom edges.
    for (int y = 10; y < 30; ++y)
        for (int x = 10; x < 30; ++x) picture[size_t(y) * 40 + x] = x < 20 ? Color32{20, 20, 120, 255} : Color32{250, 240, 200, 255};
    drawing::PageStyle style;
    // With an outline of 2, pixels 10 and 11 are line and 12 is paper. With an inner width of 1,
    // the colour change gives a line at x 20, on the light side.
    style.outlineWidth = 2;
    style.innerWidth = 1;
    std::vector<Color32> page = drawing::ColouringPage({picture.data(), 40, 40}, style);
    // Pixels are stored row by row, so (5, 5) is entry 5 * 40 + 5 = 205.
    auto at = [&](int x, int y) { return page[size_t(y) * 40 + x]; };
    EXPECT_EQ(at(5, 5).a, 0) << "clear outside: brushes do not paint there";
    EXPECT_EQ(at(10, 15), style.line);
    EXPECT_EQ(at(11, 15), style.line) << "two pixels wide";
    EXPECT_EQ(at(12, 15), style.paper);
    EXPECT_EQ(at(20, 15), style.line) << "the colour edge inside is a line";
    EXPECT_EQ(at(25, 15), style.paper);
    EXPECT_TRUE(drawing::ColouringPage({}, style).empty());
}

} // namespace
