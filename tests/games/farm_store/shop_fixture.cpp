/*
 * Builds the shop scene for the store tests and supplies the helpers that step and tap it.
 * Customers, orders, pieces and coins are put together as dormant trees and wrapped in templates,
 * while the shop, cart, shelves and queue are made straight in the world and wired into
 * StoreManager's fields. A test first sets any stored document or hint count, then calls Build,
 * then steps the world through the helpers; nothing moves between those calls. The pointers in
 * ShopParts refer to objects in the world and must not outlive it.
 */
#include "tests/games/farm_store/shop_fixture.h"

#include "games/farm/store/spine_helper.h"
#include "games/farm/store/text_box_canvas.h"
#include "platform/anim/skeleton.h"
#include "platform/audio/audio_player.h"
#include "platform/core/random.h"
#include "platform/core/scene.h"
#include "platform/core/template_tree.h"
#include "platform/physics/contact_area.h"
#include "platform/prefs/prefs.h"
#include "platform/render/sprite_renderer.h"
#include "tests/support/world_frames.h"
#include "tests/games/farm_support/scene_parts.h"

namespace farm2test {

namespace {

using farmsupport::Make;

engine::SpriteRenderer* Picture(Object* o, const engine::Sprite& sprite, int order = 0) {
    auto* s = o->AddComponent<engine::SpriteRenderer>();
    s->sprite = sprite;
    s->sortingOrder = order;
    return s;
}

// Dormant (template) pieces.
std::unique_ptr<Object> Node(const std::string& name, Vec2 pos = {}, bool active = true) {
    auto o = std::make_unique<Object>(name);
    o->SetLocalPosition(Vec3(pos));
    o->SetActive(active);
    return o;
}

// The plain pointer is taken before the move, because the unique_ptr is empty afterwards. The
// parent owns the child from then on, and the result is only for wiring fields.
Object* Child(Object& parent, std::unique_ptr<Object> child) {
    Object* raw = child.get();
    engine::AdoptDormantChild(parent, std::move(child));
    return raw;
}

template <class C>
C* Add(Object& o) {
    auto c = std::make_unique<C>();
    C* raw = c.get();
    o.AddComponent(std::move(c));
    return raw;
}

std::unique_ptr<Object> SpriteNode(const std::string& name, const engine::Sprite& sprite, Vec2 pos = {}) {
    auto o = Node(name, pos);
    Add<engine::SpriteRenderer>(*o)->sprite = sprite;
    return o;
}

// A customer's skeleton: one slot, and the five animations by length.
engine::SkeletonDataRef CustomerSkeleton() {
    // Parsed once, on the first call, and shared by every later template. A problem in the text is
    // therefore reported only in the first test that builds a shop.
    static engine::SkeletonDataRef data = [] {
        const std::string text = R"({"bones": [{"name": "root"}],
            "slots": [{"name": "body", "bone": "root", "attachment": "🧑"}],
            "animations": {"idle": {"duration": 1}, "lose": {"duration": 1}, "success": {"duration": 0.8},
                           "walk": {"duration": 0.6}, "win": {"duration": 1}}})";
        engine::AnimProblems problems;
        auto d = engine::SkeletonData::ReadText(text, problems);
        EXPECT_TRUE(problems.Empty());
        return d;
    }();
    return data;
}

// Shelf i and the shop's icon i both take entry i, so a shelf shows the same food as the orders
// for it. The loops in AddShop count on ten entries.
const char* kProduce[] = {"🍅", "🥕", "🌽", "🍆", "🥔", "🥦", "🍓", "🍉", "🎃", "🥒"};

engine::TemplateRef GuestTemplate(bool active) {
    auto root = Node("Customer", {}, active);
    Guest* guest = Add<Guest>(*root);
    auto* area = Add<engine::BoxArea>(*root);
    area->size = {1.4f, 2};
    // Off at first: a customer can be tapped only once this area is live, which is what Tappable
    // checks.
    area->SetEnabled(false);
    guest->colliderActived = area;
    guest->moveFrom = {12, -2.5f, 0};
    // Same length as the success animation in CustomerSkeleton. The celebration test counts on two
    // runs of it, 1.6 s, before the 2 s of idling, so change both together.
    guest->guestAnimation.success.time = 0.8f;
    guest->successClip = "yay";
    guest->audioSource = Add<engine::AudioPlayer>(*root);

    Object* skeleton = Child(*root, Node("Skeleton"));
    Add<engine::Skeleton>(*skeleton)->skeletonData = CustomerSkeleton();
    Add<SpineHelper>(*skeleton);

    Object* bubble = Child(*root, Node("Bubble", {0, 1.6f}, false));
    auto* box = Add<TextBoxCanvas>(*bubble);
    // The size set here has to survive when an order's food is put in, since a test compares both
    // the bubble's and the plate's icon with kOrderIconSize.
    box->_icon = Child(*bubble, SpriteNode("Icon", engine::Sprite::Emoji("", kOrderIconSize), {-0.3f, 0}));
    box->_amount = Child(*bubble, SpriteNode("Count", engine::Sprite::Text("", 30), {0.4f, 0}));
    guest->textBox = box;
    guest->handEffect = Child(*root, Node("Hand", {0.5f, -0.8f}, false));
    return std::make_shared<engine::Template>("Customer", std::move(root));
}

engine::TemplateRef OrderTemplate() {
    auto root = Node("Order");
    auto* order = Add<ItemBuy>(*root);
    order->foodIcon = Child(*root, SpriteNode("Icon", engine::Sprite::Emoji("", kOrderIconSize)));
    order->sllText = Child(*root, SpriteNode("Count", engine::Sprite::Text("", 30), {0.5f, 0}));
    return std::make_shared<engine::Template>("Order", std::move(root));
}

engine::TemplateRef SimpleTemplate(const std::string& name, const engine::Sprite& sprite) {
    auto root = Node(name);
    Child(*root, SpriteNode("Picture", sprite));
    return std::make_shared<engine::Template>(name, std::move(root));
}

} // namespace

ShopTest::ShopTest() {
    world.CreateScene("FarmScene");
    // A fixed seed makes every run draw the same customers and wishes.
    engine::Rng().Seed(11);
    engine::UsePrefsInMemory();
    // The count is static and would carry over from the test before, leaving later customers
    // without their hand. A test that wants another value sets it after this constructor and
    // before the shop runs.
    Guest::NumberShowHand = 0;
}

ShopTest::~ShopTest() = default;

ShopParts ShopTest::Build(const ShopOptions& o) { return AddShop(world, o); }

ShopParts AddShop(engine::World& world, const ShopOptions& o, FarmManager* farm) {
    ShopParts p;
    // Fields are filled in after AddComponent returns, so the whole shop is assembled before
    // EndConstruction closes the block.
    world.BeginConstruction();

    p.farm = farm;
    // A farm passed in wins over withFarm and keeps its own harvestList; o.harvest is read only in
    // this branch. With neither, p.farm stays null.
    if (!farm && o.withFarm) {
        Object* farmObj = Make(world, "Farm", nullptr, {0, 0}, false);
        p.farm = farmObj->AddComponent<FarmManager>();
        p.farm->harvestList = o.harvest;
        FarmManager::m_Instance = p.farm; // a hidden farm, as the shop finds it
    }

    Object* root = Make(world, "Shop", nullptr, {0, 0}, o.shopActive);
    p.shop = root->AddComponent<StoreManager>();
    StoreManager& s = *p.shop;
    s.defaltDataString = o.defaultDocument;
    for (int i = 0; i < 10; ++i) {
        s.iconItems.push_back(engine::Sprite::Emoji(kProduce[i]));
        s.agricultural.push_back({i, i + 1}); // produce i costs i + 1 coins
    }
    for (int i = 0; i < o.shelves; ++i) {
        // Shelves stand 1.5 apart, from x = -6.75 for shelf 0 to 6.75 for shelf 9. Past ten, place
        // and picture wrap: shelf 11 lies on shelf 1.
        Object* shelf = Make(world, "Shelf" + std::to_string(i), root, {-6.75f + 1.5f * (i % 10), 3});
        Picture(shelf, engine::Sprite::Emoji(kProduce[i % 10]), 2);
        Object* label = Make(world, "Label", shelf, {0, -0.7f});
        Picture(label, engine::Sprite::Text("", 28), 3);
        auto* item = shelf->AddComponent<StoreItem>();
        item->AmountText = label;
        s.storeItems.push_back(item);
        p.shelves.push_back(item);
    }

    Object* cart = Make(world, "Cart", root, {-11, -2}, false);
    Picture(cart, engine::Sprite::Emoji("🛒"), 4);
    p.cart = cart->AddComponent<GioHang>();
    p.cart->moveFrom = {-11, -2, 0};
    p.cart->moveTo = {-6, -2, 0};
    auto* cartArea = cart->AddComponent<engine::BoxArea>();
    cartArea->size = {2, 2};
    cartArea->SetEnabled(false);
    p.cart->colliderActived = cartArea;
    p.cart->handEffect = Make(world, "Hand", cart, {0.6f, -0.8f}, false);
    s.gioHang = p.cart;
    s.itemMove = SimpleTemplate("Piece", engine::Sprite::Emoji(""));

    Object* counter = Make(world, "Counter", root, {0, 0});
    // No item means the slot is free. Four slots stand at x = -2, -0.5, 1 and 2.5; with o.slots at
    // 0 the list stays empty and orders go to the middle.
    for (int i = 0; i < o.slots; ++i) s.slots.push_back({nullptr, Make(world, "Slot" + std::to_string(i), counter, {-2.0f + 1.5f * i, 0})});
    Object* queue = Make(world, "Queue", root, {0, -2.5f});
    for (int i = 0; i < o.places; ++i) s.guestStack.push_back({nullptr, Make(world, "Place" + std::to_string(i), queue, {-1.0f + 2.5f * i, 0})});
    for (Vec2 at : {Vec2{-12, -2.5f}, Vec2{12, -2.5f}, Vec2{10, -2.5f}}) s.leftList.push_back(Make(world, "Left", root, at));
    s.guestParent = Make(world, "Customers", root, {0, 0});
    p.guestTemplate = GuestTemplate(o.guestActive);
    s.guestPB = {p.guestTemplate};
    s.itemBuyPB = OrderTemplate();
    s.coinFx = SimpleTemplate("Coin", engine::Sprite::Emoji("🪙"));
    s.coinTarget = Make(world, "CoinTarget", root, {6, 4.2f});
    p.coinText = Make(world, "Coins", root, {7, 4.2f});
    Picture(p.coinText, engine::Sprite::Text("", 36), 5);
    s.coinText = p.coinText;

    // Has no parent, so it can show while the shop root is hidden; it starts active exactly when
    // the shop does not.
    Object* button = Make(world, "GoToStore", nullptr, {7, -3.5f}, !o.shopActive);
    auto* buttonArea = button->AddComponent<engine::BoxArea>();
    buttonArea->size = {1.5f, 1.5f};
    p.button = button->AddComponent<OpenStore>();
    p.button->storeManager = p.shop;

    world.EndConstruction();
    return p;
}

void ShopTest::Frames(int n) { testsupport::StepFrames(world, n); }

void ShopTest::Run(float seconds) { testsupport::StepFor(world, seconds); }

bool ShopTest::RunUntil(const std::function<bool()>& cond, float timeout) {
    return testsupport::StepUntil(world, cond, timeout);
}

// Press and release fall in separate frames, so a tap moves the clock on by two frames, about
// 0.033 s.
void ShopTest::Tap(Vec2 at) {
    auto& input = engine::InputSystem::Of(world);
    input.InjectPointerDownAt(at);
    world.Step(kFrame);
    input.InjectPointerUpAt(at);
    world.Step(kFrame);
}

// The limits leave room: the opening test sees the cart ready about 10 s in and customers called 5
// s after the tap.
bool ShopTest::OpenAndUnload(ShopParts& p) {
    auto cartReady = [&] { return p.cart->colliderActived && p.cart->colliderActived->IsLive(); };
    if (!RunUntil(cartReady, 20)) return false;
    Tap(*p.cart);
    return RunUntil([&] { return p.shop->call; }, 10);
}

// Empty places are skipped, so an index here is not a place number: with place 0 empty and place 1
// taken, entry 0 is the customer at place 1.
std::vector<Guest*> ShopTest::Queued(ShopParts& p) const {
    std::vector<Guest*> out;
    for (auto& place : p.shop->guestStack)
        if (place.guest) out.push_back(place.guest.Get());
    return out;
}

bool ShopTest::Tappable(Guest& g) { return g.colliderActived && g.colliderActived->IsLive(); }

bool ShopTest::WaitTappable(Guest& g, float timeout) {
    // The customer may be destroyed while the world runs. The handle then turns false, and the
    // wait ends in a timeout instead of reading a dead object.
    engine::Handle<Guest> h(&g);
    return RunUntil([&] { return h && Tappable(*h); }, timeout);
}

std::string ShopTest::Stored() const { return engine::Prefs().GetString(StoreData::kKey); }

} // namespace farm2test
