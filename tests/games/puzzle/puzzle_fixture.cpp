/*
 * Builds a whole puzzle scene in code, then plays it through injected pointer events and stepped
 * frames. The constructor sets up what Build relies on: in-memory preferences, a fixed random
 * seed, the sound controller and a trace sink. Build hands templates for the boards and picture
 * buttons to the manager and the grid, wires the board screen and runs one frame, so tests call it
 * before they open a picture. From then on the helpers look up the board in play through
 * PuzzleManager::Instance() at the time of the call. Solve ties them together: wait for a batch,
 * drag each waiting piece to its place, repeat until the board reports it is finished.
 */
#include "tests/games/puzzle/puzzle_fixture.h"

#include <algorithm>

#include "platform/anim/skeleton.h"
#include "platform/audio/audio_player.h"
#include "platform/anim/skeleton_data.h"
#include "platform/core/random.h"
#include "platform/core/scene.h"
#include "platform/core/trace.h"
#include "platform/physics/contact_area.h"
#include "platform/prefs/prefs.h"
#include "platform/render/canvas.h"
#include "platform/render/ui_layout.h"
#include "platform/render/sorting_group.h"
#include "platform/render/sprite_mask.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/ui_text.h"
#include "shell/con_troller_sound.h"
#include "shell/shell_services.h"
#include "tests/games/farm_support/scene_parts.h"
#include "tests/support/world_frames.h"

namespace puzzletest {

namespace {

using farmsupport::Make;

// The character's animations, by name and length; the poses do not matter.
engine::SkeletonDataRef Character() {
    const std::pair<const char*, float> animations[] = {
        {"idle", 2}, {"goimanhghep", 1.6f}, {"xepdung1", 1}, {"xepdung2", 1}, {"xepdung3", 1},
        {"xepsai1", 1}, {"xepsai2", 1}, {"finish", 2.4f}};
    // The skeleton goes through the JSON reader, so the text has to be valid for it: one bone, one
    // slot and an object of animations whose entries look like "finish": {"duration": 2.400000}.
    std::string text = R"({"bones": [{"name": "root"}], "slots": [{"name": "body", "bone": "root", "attachment": "🧙"}], "animations": {)";
    bool first = true;
    // The separator is written before each entry but the first, because JSON allows no trailing
    // comma.
    for (auto& [name, seconds] : animations) {
        text += std::string(first ? "" : ", ") + "\"" + name + "\": {\"duration\": " + std::to_string(seconds) + "}";
        first = false;
    }
    text += "}}";
    engine::AnimProblems problems;
    auto data = engine::SkeletonData::ReadText(text, problems);
    // EXPECT, not ASSERT: ASSERT leaves the function with a plain return, which does not compile
    // in one that returns a value.
    EXPECT_TRUE(problems.Empty()) << text;
    return data;
}

engine::TemplateRef Sparkle() {
    auto root = std::make_unique<Object>("Sparkle");
    root->AddComponent<engine::SpriteRenderer>()->sprite = engine::Sprite::Emoji("✨");
    return std::make_shared<engine::Template>("Sparkle", std::move(root));
}

// A board of cols x rows pieces tiling the picture, each at its place, hidden,
// its area off, its picture sprite the first child's first child.
engine::TemplateRef BoardTemplate(ModeSub mode, int cols, int rows, const engine::TemplateRef& fx) {
    auto root = std::make_unique<Object>(mode == ModeSub::Mode3x3 ? "Board3x3" : "Board3x2");
    // The controller is held apart while its fields are filled and is attached to the root after
    // the last piece. Once it has been moved there, the local pointer is null, so any new field
    // must be set before that step.
    auto board = std::make_unique<PuzzleControllerKid>();
    board->mode = mode;
    board->doneFX = fx;
    auto picture = std::make_unique<Object>("Picture");
    board->baseImage = picture->AddComponent<engine::SpriteRenderer>();
    board->baseImage->sortingOrder = 1;
    root->AdoptChild(std::move(picture));
    // Piece size follows from the picture's side: 3 columns and 2 rows give w = 1 and h = 1.5.
    const float w = kPictureSide / float(cols), h = kPictureSide / float(rows);
    // Row by row from the top left, so piece k stands in column k % cols and row k / cols. PlaceOf
    // counts the same way, and Solve drags pieces to the wrong places if the two orders differ.
    for (int j = 0; j < rows; ++j)
        for (int i = 0; i < cols; ++i) {
            auto piece = std::make_unique<Object>("Piece" + std::to_string(j * cols + i));
            // The centre of the cell, with y falling as j grows. Piece 4 of the 3 x 2 board has i
            // = 1 and j = 1, which gives x = -1.5 + 1 * 1.5 = 0 and y = 1.5 - 1.5 * 1.5 = -0.75.
            const Vec2 place{-kPictureSide / 2 + w * (float(i) + 0.5f), kPictureSide / 2 - h * (float(j) + 0.5f)};
            piece->SetLocalPosition(Vec3(place));
            piece->SetActive(false);
            // Puts the pieces at order 10, against 1 for the base image.
            piece->AddComponent<engine::SortingGroup>()->sortingOrder = 10;
            auto* area = piece->AddComponent<engine::BoxArea>();
            area->size = {w, h};
            area->SetEnabled(false);
            piece->AddComponent<engine::SpriteMask>()->sprite = engine::Sprite::Shape(engine::ShapeKind::Rectangle, {w, h});
            piece->AddComponent<PuzzlePieceKid>();
            auto art = std::make_unique<Object>("Art");
            auto image = std::make_unique<Object>("Picture");
            // Shifts the picture back by the piece's own place, so that it is centred on the board
            // whatever the piece, and the mask cuts out the matching part. Piece 0 of the 3 x 3
            // board stands at (-1, 1) and its picture at (1, -1), which add up to (0, 0).
            image->SetLocalPosition(Vec3(Vec2{} - place));
            image->AddComponent<engine::SpriteRenderer>()->maskInteraction = engine::MaskInteraction::VisibleInsideMask;
            art->AdoptChild(std::move(image));
            piece->AdoptChild(std::move(art));
            // The root takes ownership; the list keeps what AdoptChild returns, which refers to
            // that same child.
            board->pieceList.emplace_back(root->AdoptChild(std::move(piece)));
        }
    root->AddComponent(std::move(board));
    // std::move is just a cast here, so root still holds the object when root->Name() is
    // evaluated, whichever argument comes first.
    return std::make_shared<engine::Template>(root->Name(), std::move(root));
}

// Tests press buttons with Click(): their images let world presses through.
engine::UiButton* Button(engine::World& world, const std::string& name, Object* parent, bool active) {
    Object* o = Make(world, name, parent, {0, 0}, active);
    o->AddComponent<engine::UiRect>();
    o->AddComponent<engine::UiImage>()->raycastTarget = false;
    return o->AddComponent<engine::UiButton>();
}

// Makes the template of one grid entry, nested as root, Card, Look, then Icon and Done side by
// side. Unlike the buttons from Button(), its image keeps the default raycastTarget.
engine::TemplateRef PictureButton() {
    auto root = std::make_unique<Object>("PictureButton");
    root->AddComponent<engine::UiRect>();
    root->AddComponent<engine::UiImage>();
    root->AddComponent<engine::UiButton>();
    // Filled while the children are built and attached to the root last, because the icon and the
    // done mark it refers to have to exist first.
    auto item = std::make_unique<PuzzleItem>();
    auto card = std::make_unique<Object>("Card");
    card->SetLocalPosition({0, 10, 0});
    card->AddComponent<engine::UiRect>();
    auto look = std::make_unique<Object>("Look");
    look->AddComponent<engine::UiRect>();
    auto icon = std::make_unique<Object>("Icon");
    icon->AddComponent<engine::UiRect>();
    item->puzzleIcon = icon->AddComponent<engine::UiImage>();
    look->AdoptChild(std::move(icon));
    auto done = std::make_unique<Object>("Done");
    done->SetActive(false);
    done->AddComponent<engine::UiRect>();
    // The mark starts hidden; the item points at the child that Look now owns.
    item->doneMark = look->AdoptChild(std::move(done));
    card->AdoptChild(std::move(look));
    root->AdoptChild(std::move(card));
    root->AddComponent(std::move(item));
    return std::make_shared<engine::Template>("PictureButton", std::move(root));
}

} // namespace

// Preferences and shell services are reset before the scene exists, so that nothing a previous
// test left in them reaches this one.
PuzzleTest::PuzzleTest() {
    engine::UsePrefsInMemory();
    ShellServices::Clear();
    world.CreateScene("PuzzleScene");
    // A fixed seed makes whatever draws from this generator repeat from run to run.
    engine::Rng().Seed(11);
    // The scene's sound controller: effects "game0".."game15", one talk, one laugh.
    Object* soundObj = world.CreateObject("Sound");
    auto* sound = soundObj->AddComponent<ConTrollerSound>();
    sound->loa1 = world.CreateObject("Loa1", soundObj)->AddComponent<engine::AudioPlayer>();
    sound->loa2 = world.CreateObject("Loa2", soundObj)->AddComponent<engine::AudioPlayer>();
    sound->loa3 = world.CreateObject("Loa3", soundObj)->AddComponent<engine::AudioPlayer>();
    // Names match indices, so a test can tell from "game7" that effect 7 was played.
    for (int i = 0; i < 16; ++i) sound->game.push_back("game" + std::to_string(i));
    sound->noi = {"talk"};
    sound->cuoi = {"laugh"};
    // The recorder is given a silent clip for each name the controller can choose, the talk and
    // the laugh included.
    soundLog.AddSilentClips(sound->game);
    soundLog.AddSilentClips({"talk", "laugh"});
    // The sink receives every kind of trace line; those of kind "puzzle" are copied into trace. It
    // captures this, so it must not outlive the fixture.
    traceSink = engine::AddTraceSink([this](std::string_view kind, std::string_view text) {
        if (kind == "puzzle") trace.emplace_back(text);
    });
}

PuzzleTest::~PuzzleTest() {
    // Runs before the members are destroyed, so no later trace line can be written into a trace
    // vector that is gone.
    engine::RemoveTraceSink(traceSink);
    ShellServices::Clear();
}

// Wires the scene from the manager outwards and returns raw pointers to its parts. The world owns
// the objects, so the pointers are good while those objects live.
PuzzleParts PuzzleTest::Build(Options o) {
    PuzzleParts p;
    // The scope stays open for all of the wiring and is closed just before the first frame, so
    // that frame finds the fields already set.
    engine::ConstructionScope building(world);
    const engine::TemplateRef fx = Sparkle();

    Object* game = Make(world, "Game", nullptr, {0, 0});
    p.manager = game->AddComponent<PuzzleManager>();
    // Each option adds one template; with an option off, the manager has no board for that mode,
    // which lets a test look at the gap.
    if (o.board3x3) p.manager->puzzleListPB.push_back(BoardTemplate(ModeSub::Mode3x3, 3, 3, fx));
    if (o.board3x2) p.manager->puzzleListPB.push_back(BoardTemplate(ModeSub::Mode3x2, 3, 2, fx));

    // the board screen
    p.root = Make(world, "Board", nullptr, {0, 0}, false);
    p.manager->root = p.root;
    p.manager->puzzleGroup = Make(world, "PuzzleGroup", p.root, {0, 0});
    Object* slots = Make(world, "Slots", p.root, {0, 0});
    for (int i = 0; i < o.slots; ++i) {
        // Three slots to a row, by integer division: slot 4 lands at x = 2.8 + 1.2 * 1 = 4.0 and y
        // = 2.6 - 1.4 * 1 = 1.2.
        p.slots.push_back(Make(world, "Slot" + std::to_string(i), slots, {2.8f + 1.2f * float(i % 3), 2.6f - 1.4f * float(i / 3)}));
        p.manager->stackSlots.emplace_back(p.slots.back());
    }
    p.manager->stackPosition = Make(world, "StackPoint", p.root, {20, 20});
    Object* chapterObj = Make(world, "Chapter", p.root, {-4, -2});
    p.chapter = chapterObj->AddComponent<PuzzleChapter>();
    auto* skeleton = Make(world, "Skeleton", chapterObj, {0, 0})->AddComponent<engine::Skeleton>();
    skeleton->skeletonData = Character();
    p.chapter->spine = skeleton;
    p.chapter->spellFX = fx;
    p.chapter->spellExport = Make(world, "SpellFrom", p.root, {-3, 0});
    p.chapter->spellTaget = Make(world, "SpellTo", p.root, {3.5f, 0});
    p.manager->chapter = p.chapter;
    // Both effects are hidden objects in the scene itself, not templates, so a test can check them
    // through the returned parts.
    p.win = Make(world, "WinEffect", p.root, {0, 0}, false);
    p.fireworks = Make(world, "Fireworks", p.root, {0, 0}, false);
    p.manager->winEffectPrefab = p.win;
    p.manager->fireEffectPB = p.fireworks;
    Object* ui = Make(world, "UI", p.root, {0, 0});
    ui->AddComponent<engine::Canvas>();
    p.back = Button(world, "Back", ui, true);
    p.help = Button(world, "Help", ui, false);
    p.manager->helpText = Make(world, "Count", &p.help->GetObject(), {0, 0})->AddComponent<engine::UiText>();
    p.replay = Button(world, "Replay", ui, false);
    p.next = Button(world, "Next", ui, false);
    p.block = Make(world, "Block", ui, {0, 0});
    Object* cover = Make(world, "Cover", ui, {0, 0}, false);
    cover->AddComponent<engine::UiRect>()->FillParent();
    p.cover = cover->AddComponent<engine::UiImage>(); // over everything while it shows
    p.manager->backToMenuButton = p.back;
    p.manager->helpButton = p.help;
    p.manager->replayButton = p.replay;
    p.manager->nextButton = p.next;
    p.manager->boxBlockClick = p.block;
    p.manager->loading = p.cover;

    // the grid
    Object* gridObj = Make(world, "Grid", nullptr, {0, 0});
    gridObj->AddComponent<engine::Canvas>();
    p.grid = gridObj->AddComponent<PuzzleMainManager>();
    p.manager->puzzleMainManager = p.grid;
    p.grid->puzzleItemPB = PictureButton();
    Object* pictures = Make(world, "Pictures", gridObj, {0, 0});
    pictures->AddComponent<engine::UiRect>()->size = {1000, 400};
    auto* layout = pictures->AddComponent<engine::UiLayout>();
    layout->kind = engine::LayoutKind::Grid;
    // Five cells of 150 with four gaps of 10 take 790 of the 1000 units of width, and two rows
    // take 310 of the 400 units of height, so ten pictures fit.
    layout->columns = 5;
    layout->cellSize = {150, 150};
    layout->spacing = 10;
    p.grid->puzzleItemContent = pictures;
    const char* glyphs[] = {"🦁", "🐳", "🚒", "🦄", "🚀", "🐸", "🦕", "🐧", "🐶", "🐢"};
    // More than ten pictures reuse the glyphs from the start: picture 12 gets glyph 2 again.
    for (int i = 0; i < o.pictures; ++i) p.grid->iconSprites.push_back(engine::Sprite::Emoji(glyphs[i % 10], kPictureSide));
    // The order matters to tests that index the returned tabs: 0 is 3 x 3 and 1 is 3 x 2.
    for (ModeSub mode : {ModeSub::Mode3x3, ModeSub::Mode3x2}) {
        engine::UiButton* tabButton = Button(world, std::string("Tab") + ModeName(mode), gridObj, true);
        auto* tab = tabButton->GetObject().AddComponent<TabMode>();
        tab->modeSubItem = mode;
        tab->iconImage = tabButton->GetObject().GetComponent<engine::UiImage>();
        tab->sprites = {engine::Sprite::Emoji("🟧"), engine::Sprite::Emoji("⬜")};
        p.grid->tabModes.emplace_back(tab);
        p.tabs.push_back(tab);
    }

    building.Close();
    Frames(1); // the first frame: buttons made, the first tab chosen
    return p;
}

void PuzzleTest::Run(float seconds) { testsupport::StepFor(world, seconds); }
void PuzzleTest::Frames(int n) { testsupport::StepFrames(world, n); }
bool PuzzleTest::RunUntil(const std::function<bool()>& cond, float timeout) {
    return testsupport::StepUntil(world, cond, timeout);
}

int PuzzleTest::Traced(const std::string& text) const {
    // Counts lines, not occurrences: a line that holds the text twice still counts once.
    return int(std::count_if(trace.begin(), trace.end(), [&](const std::string& line) { return line.find(text) != std::string::npos; }));
}

// Null when there is no manager or when no board is open, so callers test the result before using
// it.
PuzzleControllerKid* PuzzleTest::Board() const {
    PuzzleManager* m = PuzzleManager::Instance();
    return m ? m->CurrentBoard() : nullptr;
}

PuzzlePieceKid* PuzzleTest::Piece(int k) const {
    PuzzleControllerKid* b = Board();
    // An index outside the list or an entry whose object is gone gives null; the range is checked
    // before the entry is read.
    if (!b || k < 0 || k >= int(b->pieceList.size()) || !b->pieceList[size_t(k)]) return nullptr;
    return b->pieceList[size_t(k)]->GetComponent<PuzzlePieceKid>();
}

std::vector<PuzzlePieceKid*> PuzzleTest::Pieces() const {
    std::vector<PuzzlePieceKid*> all;
    // Null entries are kept, so that position k in the result is still piece k. Waiting() is the
    // one that filters them out.
    if (PuzzleControllerKid* b = Board())
        for (size_t k = 0; k < b->pieceList.size(); ++k) all.push_back(Piece(int(k)));
    return all;
}

std::vector<PuzzlePieceKid*> PuzzleTest::Waiting() const {
    std::vector<PuzzlePieceKid*> out;
    for (PuzzlePieceKid* p : Pieces())
        if (p && p->Waiting()) out.push_back(p);
    return out;
}

bool PuzzleTest::UntilBatch(float timeout) {
    // The board is looked up again on each check, because it may not exist yet when the wait
    // starts. A batch counts once dealing is over and at least one piece waits.
    return RunUntil([&] {
        PuzzleControllerKid* b = Board();
        return b && !b->Dealing() && !Waiting().empty();
    }, timeout);
}

void PuzzleTest::OpenAndDeal(ModeSub mode, int index) {
    PuzzleManager::Instance()->PuzzleSeleted(mode, index);
    // A failed ASSERT leaves just this helper; the calling test runs on unless it checks for a
    // fatal failure itself.
    ASSERT_TRUE(UntilBatch()) << "no batch was dealt";
}

// Repeats the formula of BoardTemplate, and the two must change together. Piece 4 of the 3 x 2
// board gives column 1 and row 1, hence (0, -0.75).
Vec2 PuzzleTest::PlaceOf(ModeSub mode, int k) {
    const int cols = 3, rows = mode == ModeSub::Mode3x3 ? 3 : 2;
    const float w = kPictureSide / float(cols), h = kPictureSide / float(rows);
    return {-kPictureSide / 2 + w * (float(k % cols) + 0.5f), kPictureSide / 2 - h * (float(k / cols) + 0.5f)};
}

void PuzzleTest::Press(Vec2 at) {
    Input().InjectPointerDownAt(at);
    world.Step(kFrame);
}

void PuzzleTest::MoveTo(Vec2 at) {
    Input().InjectPointerMoveAt(at);
    world.Step(kFrame);
}

void PuzzleTest::Release() {
    // Lets go where the pointer already is, so a release adds no movement of its own.
    Input().InjectPointerUpAt(Input().PointerWorld().XY());
    world.Step(kFrame);
}

void PuzzleTest::Tap(Vec2 at) {
    Press(at);
    Release();
}

void PuzzleTest::Drag(PuzzlePieceKid& piece, Vec2 to, float seconds) {
    // Read once before the press: the piece may follow the pointer from then on, and the path has
    // to keep its starting point.
    const Vec2 from = At(piece);
    Press(from);
    // At least one step, so that a duration of 0 does not divide by zero but jumps straight to the
    // target. The last step has the fraction 1 and ends at the target.
    const int steps = std::max(1, int(seconds / kFrame));
    for (int i = 1; i <= steps; ++i) MoveTo(from + (to - from) * (float(i) / float(steps)));
    Release();
}

::testing::AssertionResult PuzzleTest::Solve() {
    PuzzleControllerKid* b = Board();
    if (!b) return ::testing::AssertionFailure() << "no board";
    const ModeSub mode = b->mode;
    // The limit of 12 rounds ends the loop on a board that keeps dealing but never finishes; the
    // check after the loop then reports the pieces left.
    for (int round = 0; round < 12 && !b->hasFinish; ++round) {
        if (!UntilBatch()) return ::testing::AssertionFailure() << "no batch came; " << b->numPieceUnDone << " pieces left";
        // Waiting() hands back a list of its own, so the loop covers the whole batch even though
        // pieces stop waiting as they are placed.
        for (PuzzlePieceKid* piece : Waiting()) {
            const auto& list = b->pieceList;
            // Turns the piece back into its index by comparing objects, since PlaceOf works from
            // the index.
            const int k = int(std::find_if(list.begin(), list.end(), [&](auto& h) { return h.Get() == &piece->GetObject(); }) - list.begin());
            Drag(*piece, PlaceOf(mode, k));
        }
        // Gives the board up to 5 s to take in the drops before the next round. The result is not
        // used: a board that stays stuck shows up in the next wait or in the final check.
        RunUntil([&] { return b->hasFinish || b->stacks.empty(); }, 5);
    }
    if (!b->hasFinish) return ::testing::AssertionFailure() << b->numPieceUnDone << " pieces left";
    return ::testing::AssertionSuccess();
}

} // namespace puzzletest
