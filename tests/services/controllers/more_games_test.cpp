/*
 * Checks the parts that offer other games: a panel, a strip of icons, a popup used from several
 * scenes, the button that opens it and the single entries. Catalogue puts a DataManager with fixed
 * games into the world; the managers read its rootData once fetchStatus has left None, and build
 * entries from the templates made here. Tests change those two fields by hand to play the arrival
 * of fetched values. Clicks are followed through to LinkOpener, whose history shows which
 * addresses were opened.
 */
#include <gtest/gtest.h>

#include "platform/core/log.h"
#include "platform/core/scene.h"
#include "platform/core/template_tree.h"
#include "platform/render/canvas.h"
#include "platform/render/image_decode.h"
#include "platform/render/ui_button.h"
#include "platform/render/ui_image.h"
#include "platform/render/ui_text.h"
#include "platform/services/link_opener.h"
#include "services/bt_more.h"
#include "services/data_manager.h"
#include "services/more_game_in_manager.h"
#include "services/more_item.h"
#include "tests/services/controllers/services_world.h"

using namespace engine;
using servicestest::ServicesWorld;

namespace {

// An entry: a button with its icon and name on the same object.
TemplateRef EntryTemplate() {
    auto root = std::make_unique<Object>("Entry");
    auto* image = root->AddComponent<UiImage>();
    // The starting sprite differs from the error sprite below; both are emoji, so the glyph is
    // what tells a failed load from an untouched entry.
    image->sprite = Sprite::Emoji("⏳");
    auto* name = root->AddComponent<UiText>();
    root->AddComponent<UiButton>();
    auto* item = root->AddComponent<MoreItem>();
    item->_image = image;
    item->_name = name;
    item->error = Sprite::Emoji("🎮");
    return std::make_shared<Template>("Entry", std::move(root));
}

TemplateRef IconTemplate() {
    auto root = std::make_unique<Object>("Icon");
    auto* image = root->AddComponent<UiImage>();
    root->AddComponent<UiButton>();
    auto* item = root->AddComponent<AdsItem>();
    item->iconGame = image;
    item->loadFailIcon = Sprite::Emoji("🎮");
    return std::make_shared<Template>("Icon", std::move(root));
}

// The popup: MoreUI on the root, with its panel and the entries' parent.
TemplateRef PopupTemplate() {
    auto root = std::make_unique<Object>("MorePopup");
    auto* ui = root->AddComponent<MoreUI>();
    auto panel = std::make_unique<Object>("Panel");
    auto content = std::make_unique<Object>("Content");
    // The raw pointers are taken before the moves below: moving a unique_ptr empties it, while the
    // object it owned stays at the same address.
    ui->content = content.get();
    ui->morePanel = panel.get();
    Object* panelRaw = panel.get();
    AdoptDormantChild(*root, std::move(panel));
    AdoptDormantChild(*panelRaw, std::move(content));
    return std::make_shared<Template>("MorePopup", std::move(root));
}

DataManager* Catalogue(ServicesWorld& w, std::vector<MoreData> games, FetchStatus status = FetchStatus::Default) {
    auto* d = w.world->CreateObject("DataManager")->AddComponent<DataManager>();
    // Stops the manager's own routines, so that they cannot replace the games and the status set
    // next.
    d->StopAllRoutines();
    d->rootData.moreDatas = std::move(games);
    d->fetchStatus = status;
    return d;
}

const std::vector<MoreData> kThree{{"A", "", "market://a"}, {"B", "", "market://b"}, {"C", "", "market://c"}};

std::vector<std::string> ShownNames(const std::vector<Handle<MoreItem>>& items) {
    std::vector<std::string> names;
    for (auto& h : items)
        if (h && h->GetObject().ActiveSelf()) names.push_back(h->_moreData.name);
    return names;
}

} // namespace

TEST(MoreGameManager, ThreeGamesFillThreeEntriesInOrderEachOpeningItsOwnLink) {
    ServicesWorld w;
    Catalogue(w, kThree);
    w.world->BeginConstruction();
    Object* button = w.world->CreateObject("MoreButton");
    button->AddComponent<UiButton>();
    Object* panel = w.world->CreateObject("Panel");
    // The panel starts hidden, so the click has to be what opens it; the entries are filled under
    // it all the same.
    panel->SetActive(false);
    Object* content = w.world->CreateObject("Content", panel);
    auto* more = w.world->CreateObject("More")->AddComponent<MoreGameManager>();
    more->moreItemPB = EntryTemplate();
    more->content = content;
    more->morePanel = panel;
    more->moreButton = button;
    w.world->EndConstruction();
    w.Frames(2);
    ASSERT_EQ(ShownNames(more->moreItems), (std::vector<std::string>{"A", "B", "C"}));
    EXPECT_EQ(content->ChildCount(), 3);
    EXPECT_TRUE(button->ActiveSelf());

    button->GetComponent<UiButton>()->Click();
    EXPECT_TRUE(panel->ActiveSelf());
    w.Frames(1); // the entries' first frame, now that they are shown
    // The entries are clicked in list order, so the history must hold the three addresses in that
    // order; one link shared by the entries would show up as repeats.
    for (auto& item : more->moreItems) {
        item->GetObject().GetComponent<UiButton>()->Click();
        w.Frames(2); // the parental gate answers
    }
    auto& opened = LinkOpener::Of(*w.world).History();
    ASSERT_EQ(opened.size(), 3u);
    EXPECT_EQ(opened[0].address, "market://a");
    EXPECT_EQ(opened[1].address, "market://b");
    EXPECT_EQ(opened[2].address, "market://c");

    more->FillUI(); // a later fill reuses the entries
    EXPECT_EQ(content->ChildCount(), 3);
}

TEST(MoreGameManager, AnEmptyCatalogueHidesTheButtonAndThePanel) {
    ServicesWorld w;
    Catalogue(w, {});
    Object* button = w.world->CreateObject("MoreButton");
    Object* panel = w.world->CreateObject("Panel");
    auto* more = w.world->CreateObject("More")->AddComponent<MoreGameManager>();
    more->moreItemPB = EntryTemplate();
    // One object serves as content and panel. It and the button start active, so finding them
    // inactive shows that the manager hid them.
    more->content = panel;
    more->morePanel = panel;
    more->moreButton = button;
    w.Frames(2);
    EXPECT_FALSE(button->ActiveSelf());
    EXPECT_FALSE(panel->ActiveSelf());
    EXPECT_TRUE(more->moreItems.empty());
}

TEST(MoreGameManager, WaitsForTheValuesToBeRead) {
    ServicesWorld w;
    DataManager* data = Catalogue(w, kThree, FetchStatus::None);
    Object* content = w.world->CreateObject("Content");
    auto* more = w.world->CreateObject("More")->AddComponent<MoreGameManager>();
    more->moreItemPB = EntryTemplate();
    more->content = content;
    // The games are already there, but the status None holds the fill back for the whole second;
    // the change of status alone releases it.
    w.RunFor(1);
    EXPECT_EQ(content->ChildCount(), 0);
    data->fetchStatus = FetchStatus::Fetch;
    w.Frames(1);
    EXPECT_EQ(content->ChildCount(), 3);
}

// The strip also shows when it starts after the fetched values were read.
TEST(MoreGameIntroManager, ShowsItsStripAtDefaultOrFetch) {
    for (FetchStatus status : {FetchStatus::Default, FetchStatus::Fetch}) {
        ServicesWorld w;
        Catalogue(w, kThree, status);
        Object* panel = w.world->CreateObject("Strip");
        Object* content = w.world->CreateObject("Icons", panel);
        auto* intro = w.world->CreateObject("Intro")->AddComponent<MoreGameIntroManager>();
        intro->adsItemPB = IconTemplate();
        intro->content = content;
        intro->panel = panel;
        w.Frames(2);
        EXPECT_TRUE(panel->ActiveSelf()) << int(status);
        ASSERT_EQ(intro->adsItems.size(), 3u);
        EXPECT_EQ(intro->adsItems[1]->_gameLink, "market://b");
    }
    // With no games the strip is hidden, and neither a template nor a content object is needed for
    // that.
    ServicesWorld empty;
    Catalogue(empty, {});
    Object* panel = empty.world->CreateObject("Strip");
    auto* intro = empty.world->CreateObject("Intro")->AddComponent<MoreGameIntroManager>();
    intro->panel = panel;
    empty.Frames(2);
    EXPECT_FALSE(panel->ActiveSelf());
}

namespace {

// Start must come before MakeScene, so that the catalogue and the presenter are there when the
// scene's button first runs. The struct holds bare pointers and owns nothing.
struct PopupRun {
    MoreGameInManager* more = nullptr;
    ServicesWorld* w = nullptr;
    // The run's presenter over a catalogue kept across scenes.
    static PopupRun Start(ServicesWorld& w, DataManager* data) {
        w.world->KeepAcrossScenes(&data->GetObject());
        // Just the catalogue is marked here to be kept; the tests use the presenter after scene
        // changes as well, so it has to stay alive by its own doing.
        auto* more = w.world->CreateObject("MoreGameInManager")->AddComponent<MoreGameInManager>();
        more->moreItemPB = EntryTemplate();
        more->moreUIPB = PopupTemplate();
        return PopupRun{more, &w};
    }
    void MakeScene(const std::string& name) {
        w->scenes.builders[name] = [](World& world) {
            Object* canvas = world.CreateObject("Canvas");
            canvas->AddComponent<Canvas>();
            world.CreateObject("BtMore", canvas)->AddComponent<BtMore>();
        };
        w->world->LoadScene(name);
        w->Frames(2);
    }
    // Looked up anew on each call, because a scene change replaces the button. The argument true
    // takes in inactive objects; without it a hidden button would not be found and ButtonShown
    // would follow a null pointer.
    BtMore* Button() { return w->world->FindObjectOfType<BtMore>(true); }
    bool ButtonShown() { return Button()->GetObject().ActiveSelf(); }
};

} // namespace

TEST(MoreGameInManager, ThePopupIsBuiltOncePerSceneAndFilledOnceTheCatalogueIsRead) {
    ServicesWorld w;
    DataManager* data = Catalogue(w, {}, FetchStatus::None);
    PopupRun run = PopupRun::Start(w, data);
    MoreGameInManager* more = run.more;
    run.MakeScene("home");

    // Before the values are read there is nothing to show: no button, and
    // a press that came anyway opens no empty backdrop.
    EXPECT_FALSE(run.ButtonShown());
    run.Button()->click();
    EXPECT_FALSE(more->current);
    // The games are set before the status, because the status is what tells the managers to read
    // them.
    data->rootData.moreDatas = kThree; // the values are read
    data->fetchStatus = FetchStatus::Default;
    w.Frames(2);
    EXPECT_TRUE(run.ButtonShown());
    run.Button()->click();
    ASSERT_TRUE(more->current);
    MoreUI* first = more->current.Get();
    // The bare pointer serves to compare identity while the popup lives; after the scene change it
    // is the handle that can say the popup is gone.
    Handle<MoreUI> firstHandle(first);
    EXPECT_EQ(ShownNames(more->moreItems), (std::vector<std::string>{"A", "B", "C"}));
    EXPECT_TRUE(first->morePanel->ActiveSelf());

    first->GetObject().SetActive(false); // closed
    run.Button()->click();
    EXPECT_EQ(more->current.Get(), first) << "the same popup again";
    EXPECT_TRUE(first->GetObject().ActiveSelf());
    EXPECT_EQ(w.world->FindObjectsOfType<MoreUI>(true).size(), 1u);

    run.MakeScene("select"); // the popup went with its scene
    EXPECT_FALSE(more->current);
    EXPECT_FALSE(firstHandle);
    run.Button()->click();
    ASSERT_TRUE(more->current);
    EXPECT_EQ(more->current->GetObject().GetScene()->Name(), "select");
    // ShownNames passes over handles to destroyed entries, so three names mean that the new popup
    // was filled anew.
    EXPECT_EQ(ShownNames(more->moreItems), (std::vector<std::string>{"A", "B", "C"}));
}

TEST(MoreGameInManager, AFetchedCatalogueWithoutGamesTakesTheButtonAndTheWholePopupAway) {
    ServicesWorld w;
    DataManager* data = Catalogue(w, kThree, FetchStatus::Default);
    PopupRun run = PopupRun::Start(w, data);
    MoreGameInManager* more = run.more;
    run.MakeScene("select");
    ASSERT_TRUE(run.ButtonShown());
    run.Button()->click();
    ASSERT_TRUE(more->current);
    data->rootData.moreDatas.clear(); // the fetched values hold no games
    data->fetchStatus = FetchStatus::Fetch;
    w.Frames(2);
    EXPECT_FALSE(run.ButtonShown());
    // The popup was open when the games went, so its root has to be switched off, not just the
    // panel inside it.
    EXPECT_FALSE(more->current->GetObject().ActiveSelf()) << "no backdrop is left over the scene";
    run.Button()->click();
    EXPECT_FALSE(more->current->GetObject().ActiveSelf());
    // The next scene's button starts hidden too.
    run.MakeScene("home");
    EXPECT_FALSE(run.ButtonShown());
}

// The first check at 0.15 s is before the 0.2 s delay, and the second at 0.35 s is after it. A
// button without a moreUrl falls back to MakerStorePage.
TEST(BtMore, OnHomeItOpensTheStorePageAfterAFifthOfASecond) {
    for (std::string moreUrl : {std::string("market://dev?id=wrenlet"), std::string()}) {
        ServicesWorld w;
        auto* bt = w.world->CreateObject("BtMore")->AddComponent<BtMore>();
        bt->isHome = true;
        bt->moreUrl = moreUrl;
        w.Frames(1);
        bt->click();
        w.RunFor(0.15f);
        EXPECT_TRUE(LinkOpener::Of(*w.world).History().empty());
        w.RunFor(0.2f);
        auto& opened = LinkOpener::Of(*w.world).History();
        ASSERT_EQ(opened.size(), 1u);
        EXPECT_EQ(opened[0].address, moreUrl.empty() ? std::string(BtMore::MakerStorePage) : moreUrl);
    }
}

TEST(MoreItem, IconsLoadOrShowThePlaceholderAndRefusedLinksStayClosed) {
    ServicesWorld w;
    DecodedImage img;
    img.width = img.height = 4;
    // 4 by 4 makes 16 pixels, so the buffer matches the stated size.
    img.pixels.assign(16, Color32{10, 200, 10, 255});
    std::string error, icon = w.folder.File("icon.png");
    ASSERT_TRUE(SavePng(BitmapFromImage(img), icon, error));

    Object* entry = w.world->Instantiate(*EntryTemplate());
    auto* item = entry->GetComponent<MoreItem>();
    w.Frames(1);
    item->FillData({"Good", "file://" + icon, "https://example.com/good"});
    // The icon arrives some time after FillData returns, so the test waits for the sprite to
    // change kind.
    ASSERT_TRUE(w.PumpUntil([&] { return item->_image->sprite.kind == SpriteKind::Texture; }));
    EXPECT_EQ(item->_name->text, "Good");

    LogCapture log;
    item->FillData({"Missing", "file://" + w.folder.File("none.png"), "file:///etc/passwd"});
    // After the first fill the sprite was a texture, so reaching an emoji means that the failed
    // load replaced it.
    ASSERT_TRUE(w.PumpUntil([&] { return item->_image->sprite.kind == SpriteKind::Emoji; }));
    EXPECT_EQ(item->_image->sprite.glyph, "🎮");
    item->ItemClick();
    // Gives the parental gate the same two frames that a permitted link gets above, so an empty
    // history means a refusal and not an answer still to come.
    w.Frames(2);
    EXPECT_TRUE(LinkOpener::Of(*w.world).History().empty());
    EXPECT_TRUE(log.Contains("refused"));
}
