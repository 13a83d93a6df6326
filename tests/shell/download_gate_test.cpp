// The download gate of an activity button: cached content, a download with
// its progress, failures, no connection, and presses that come too often.
#include <gtest/gtest.h>

#include "platform/prefs/prefs.h"
#include "platform/render/ui_button.h"
#include "platform/render/ui_image.h"
#include "platform/render/ui_text.h"
#include "shell/loading.h"
#include "shell/preload_data.h"
#include "shell/save_ultil.h"
#include "shell/selected_item.h"
#include "shell/shell_services.h"
#include "tests/shell/shell_test_support.h"

using shelltest::ShellWorld;
using engine::DownloadStatus;

namespace {

// Presses an activity and follows it through the gate: size query, connection check, download,
// Play button, and at last the loading overlay. The test plays the content service, setting sizes
// beforehand and then moving each download's fraction and status by hand between frames. A size of
// 0, or none set, stands for cached content, and a larger one calls for a download. Results are
// read from the popup, Loading::nameLv, the activity's overlay and the recorded clicks.
class DownloadGateTest : public ::testing::Test {
protected:
    void SetUp() override {
        w.scenes.builders["FarmScene"] = [](engine::World& world) { world.CreateObject("Farm"); };
        w.scenes.builders["KitChen"] = [](engine::World& world) { world.CreateObject("Kitchen"); };
        // Answers inside the call, so a test can check the outcome right after ItemClick. The
        // online flag is read at the time of the check, which lets a test go online between two
        // presses.
        ShellServices::checkConnection = [this](std::function<void(bool)> done) {
            ++checks;
            done(online);
        };
        ShellServices::clickToMode = [this](const std::string& n) { clicks.push_back(n); };
        w.world.CreateScene("select");
    }

    // The popup with its text, bar and buttons.
    void BuildPopup() {
        engine::Object* popupRoot = w.world.CreateObject("Popup");
        // The gate sits on its own object outside the popup, so hiding the popup does not switch
        // the gate off.
        gate = w.world.CreateObject("Gate")->AddComponent<PreloadData>();
        gate->popup = popupRoot;
        gate->processText = w.world.CreateObject("Text", popupRoot)->AddComponent<engine::UiText>();
        gate->progressBar = w.world.CreateObject("Bar", popupRoot)->AddComponent<engine::UiImage>();
        gate->playButton = w.world.CreateObject("Play", popupRoot)->AddComponent<engine::UiButton>();
        gate->retryButton = w.world.CreateObject("Retry", popupRoot)->AddComponent<engine::UiButton>();
        gate->closeButton = w.world.CreateObject("Close", popupRoot)->AddComponent<engine::UiButton>();
        // Hidden from the start, so a shown popup proves that the gate opened it.
        popupRoot->SetActive(false);
    }

    // The label is the key under which w.content looks up size and download, while the scene name
    // is what ends up in Loading::nameLv. The overlay starts inactive, and its activation is the
    // sign that the activity opens.
    SelectedItem* AddActivity(const std::string& scene, const std::string& label) {
        engine::Object* overlay = w.world.CreateObject("Overlay " + scene);
        overlay->SetActive(false);
        auto* item = w.world.CreateObject("Item " + scene)->AddComponent<SelectedItem>();
        item->tenlv = scene;
        item->modeLabel = label;
        item->Loadingthanh = overlay;
        return item;
    }

    // Built as a scene file is: every field set before any hook runs.
    void Start(bool withPopup = true) {
        w.world.BeginConstruction();
        // Without the popup, gate stays null, so PopupShown, Shown and Text must not be used in
        // such a test.
        if (withPopup) BuildPopup();
        farm = AddActivity("FarmScene", "farm");
        w.world.EndConstruction();
        w.Frames(1);
    }

    bool PopupShown() const { return gate->popup->ActiveSelf(); }
    // Reads the button's own switch, not that of the popup above it, so tests check the popup
    // separately.
    bool Shown(const engine::Handle<engine::UiButton>& b) const { return b->GetObject().ActiveSelf(); }
    std::string Text() const { return gate->processText->Text(); }

    ShellWorld w;
    PreloadData* gate = nullptr;
    SelectedItem* farm = nullptr;
    bool online = true;
    int checks = 0;
    std::vector<std::string> clicks;
};

TEST_F(DownloadGateTest, CachedContentOpensAtOnceWithoutAskingTheNetwork) {
    online = false; // a cached activity opens in flight mode too
    Start();
    farm->ItemClick();
    EXPECT_FALSE(PopupShown()); // closed as soon as the size answered
    EXPECT_FALSE(Shown(gate->playButton));
    // The cached size settles the matter before the connection check is reached, which is why
    // being offline does no harm.
    EXPECT_EQ(checks, 0);
    EXPECT_TRUE(w.content.downloads.empty());
    // Opening goes in two short steps. After 0.06 s the name is written but the overlay is still
    // off; after 0.12 s the overlay is on. The name comes first because Loading opens the scene it
    // holds.
    w.RunFor(0.06f);
    EXPECT_EQ(Loading::nameLv, "FarmScene");
    EXPECT_FALSE(farm->Loadingthanh->ActiveSelf());
    w.RunFor(0.06f);
    EXPECT_TRUE(farm->Loadingthanh->ActiveSelf());
    EXPECT_EQ(clicks, std::vector<std::string>{"FarmScene"});
}

TEST_F(DownloadGateTest, ADownloadShowsItsProgressThenWaitsForPlay) {
    w.content.sizes["farm"] = 5000;
    Start();
    farm->ItemClick();
    EXPECT_TRUE(PopupShown());
    EXPECT_EQ(checks, 1);
    ASSERT_EQ(w.content.downloads.size(), 1u);
    auto& download = *w.content.downloads[0];
    std::vector<std::string> texts;
    // 0.05 gives "5%". 0.054 is a gain of 0.004, too small to report, and would round to "5%"
    // anyway. 0.06 gives "6%" and 0.2 gives "20%".
    for (float f : {0.05f, 0.054f, 0.06f, 0.2f}) {
        download.fraction = f;
        w.Frames(1);
        // Stores a text just when it differs from the last one, so four frames leave three
        // entries.
        if (texts.empty() || texts.back() != Text()) texts.push_back(Text());
    }
    EXPECT_EQ(texts, (std::vector<std::string>{"5%", "6%", "20%"}));
    EXPECT_FLOAT_EQ(gate->progressBar->fillAmount, 0.2f);

    download.status = DownloadStatus::Succeeded;
    w.Frames(2);
    EXPECT_EQ(Text(), "Data download done!");
    // The Play button follows the done text with a delay, within the half second run next.
    EXPECT_FALSE(Shown(gate->playButton));
    w.RunFor(0.5f);
    EXPECT_TRUE(Shown(gate->playButton));
    EXPECT_TRUE(PopupShown()); // waits for the child
    // The handle is given back once, on completion, without waiting for Play.
    EXPECT_EQ(download.releases, 1);
    // Still the value from before the press: the scene is not chosen until Play is clicked.
    EXPECT_EQ(Loading::nameLv, "DogDecode");

    gate->playButton->Click();
    gate->playButton->Click(); // a second press does nothing more
    EXPECT_FALSE(PopupShown());
    w.RunFor(0.12f);
    EXPECT_TRUE(farm->Loadingthanh->ActiveSelf());
    EXPECT_EQ(Loading::nameLv, "FarmScene");
    EXPECT_EQ(clicks.size(), 1u);
}

TEST_F(DownloadGateTest, AFailedDownloadOffersARetryInsteadOfSayingDone) {
    w.content.sizes["farm"] = 5000;
    Start();
    farm->ItemClick();
    // Puts a percentage on the popup first, so the empty text checked below shows that the failure
    // cleared it.
    w.content.downloads[0]->fraction = 0.4f;
    w.Frames(1);
    w.content.downloads[0]->status = DownloadStatus::Failed;
    // Longer than the half second after which Play appears on success, so its absence below is not
    // a matter of looking too early.
    w.RunFor(1.0f);
    EXPECT_TRUE(gate->Failed());
    EXPECT_EQ(Text(), ""); // no words for the child, a retry button instead
    EXPECT_TRUE(Shown(gate->retryButton));
    EXPECT_TRUE(Shown(gate->closeButton));
    EXPECT_FALSE(Shown(gate->playButton));
    // A failed download is released just as a finished one is.
    EXPECT_EQ(w.content.downloads[0]->releases, 1);
    EXPECT_EQ(Loading::nameLv, "DogDecode");
    EXPECT_FALSE(farm->Loadingthanh->ActiveSelf());
    EXPECT_TRUE(clicks.empty());

    gate->retryButton->Click();
    EXPECT_FALSE(Shown(gate->retryButton));
    // Retry starts a new download within the click and does not reuse the failed one, hence index
    // 1.
    ASSERT_EQ(w.content.downloads.size(), 2u);
    w.content.downloads[1]->status = DownloadStatus::Succeeded;
    w.RunFor(0.6f);
    EXPECT_TRUE(Shown(gate->playButton));
}

TEST_F(DownloadGateTest, TheCloseButtonOfAFailedDownloadLeavesThePopup) {
    w.content.sizes["farm"] = 5000;
    Start();
    farm->ItemClick();
    w.content.downloads[0]->status = DownloadStatus::Failed;
    w.Frames(2);
    gate->closeButton->Click();
    EXPECT_FALSE(PopupShown());
    // Closing returns the gate to idle; if it stayed busy, the press below would be ignored.
    EXPECT_FALSE(gate->Busy());
    // The activity can be tried again.
    w.content.sizes["farm"] = 0;
    // The size is now 0, so this press takes the cached path and needs no second download.
    farm->ItemClick();
    w.RunFor(0.15f);
    EXPECT_TRUE(farm->Loadingthanh->ActiveSelf());
}

TEST_F(DownloadGateTest, WithoutAConnectionNothingOpensAndTheButtonStaysUsable) {
    online = false;
    w.content.sizes["farm"] = 5000;
    Start();
    farm->ItemClick();
    EXPECT_FALSE(PopupShown());
    EXPECT_TRUE(w.content.downloads.empty());
    // The press had been accepted before the check said no, so the button's lock has to be open
    // again for the next press to count.
    EXPECT_FALSE(farm->lockClick);
    EXPECT_FALSE(gate->Busy());
    online = true;
    farm->ItemClick();
    EXPECT_EQ(w.content.downloads.size(), 1u);
}

TEST_F(DownloadGateTest, AnUnansweredSizeIsNotTakenForCachedContent) {
    // The size query fails here instead of answering 0. The gate has to treat the unknown size as
    // content still to fetch, so it checks the connection and starts a download.
    w.content.failingSizes["farm"] = true;
    Start();
    farm->ItemClick();
    EXPECT_EQ(checks, 1);
    EXPECT_EQ(w.content.downloads.size(), 1u);
}

TEST_F(DownloadGateTest, PressesDuringADownloadStartNothingMore) {
    w.content.sizes["farm"] = 5000;
    w.content.sizes["kitchen"] = 5000;
    Start();
    // The second activity gets its own construction bracket, so its fields are also set before its
    // hooks run.
    w.world.BeginConstruction();
    SelectedItem* kitchen = AddActivity("KitChen", "kitchen");
    w.world.EndConstruction();
    w.Frames(1);
    farm->ItemClick();
    // A repeat on the same button and then a press on another one: neither may start a download
    // while the first runs.
    farm->ItemClick();
    kitchen->ItemClick();
    EXPECT_EQ(w.content.downloads.size(), 1u);
    w.content.downloads[0]->status = DownloadStatus::Succeeded;
    w.RunFor(0.6f);
    gate->playButton->Click();
    w.RunFor(0.2f);
    // Play opens the activity that started the download, not the one pressed last.
    EXPECT_EQ(Loading::nameLv, "FarmScene");
    EXPECT_EQ(clicks, std::vector<std::string>{"FarmScene"});
    // Once opening, the activity button is spent.
    farm->ItemClick();
    // Four presses on farm and kitchen add up to a single size query, so the ignored ones stop
    // before the content is asked.
    EXPECT_EQ(w.content.queries.size(), 1u);
}

TEST_F(DownloadGateTest, WithoutPopupTheActivityOpensDirectly) {
    Start(false);
    // Capturing starts after Start, so the message found below comes from the press or the opening
    // that follows it.
    engine::LogCapture log;
    farm->ItemClick();
    w.RunFor(0.15f);
    EXPECT_TRUE(farm->Loadingthanh->ActiveSelf());
    EXPECT_TRUE(log.Contains("no download popup"));
}

TEST_F(DownloadGateTest, ASecondPopupLogsAndRemovesItself) {
    Start();
    engine::LogCapture log;
    w.world.CreateObject("Gate copy")->AddComponent<PreloadData>();
    w.Frames(1);
    EXPECT_TRUE(log.Contains("Another instance of PreloadData is already exist! Destroying self..."));
    // The whole object goes, not just the component, and the first gate stays registered.
    EXPECT_EQ(w.world.Find("Gate copy"), nullptr);
    EXPECT_EQ(PreloadData::Instance.Get(), gate);
}

TEST_F(DownloadGateTest, AnActivityMissingFromTheContentIsNotOffered) {
    Start();
    // The item hides itself without being pressed, so its scene name must be there before the
    // hooks run.
    w.world.BeginConstruction();
    engine::Object* slot = w.world.CreateObject("Slot");
    auto* item = w.world.CreateObject("Item", slot)->AddComponent<SelectedItem>();
    item->tenlv = "NoSuchGame";
    w.world.EndConstruction();
    w.Frames(1);
    EXPECT_FALSE(item->GetObject().ActiveSelf());
    // The parent slot is hidden along with the item, so no empty place is left in the list.
    EXPECT_FALSE(slot->ActiveSelf());
    EXPECT_TRUE(farm->GetObject().ActiveSelf());
}

// Halves go up: 0.125 is 12.5 and reads "13%". Because of rounding, 0.999 already reads "100%"
// before the download is complete.
TEST(PreloadDataText, PercentagesRoundToTheNearestWholeNumber) {
    struct { float value; const char* text; } cases[] = {
        {0.0f, "0%"}, {0.05f, "5%"}, {0.054f, "5%"}, {0.125f, "13%"}, {0.999f, "100%"}, {1.0f, "100%"},
    };
    for (auto& c : cases) EXPECT_EQ(PreloadData::PercentText(c.value), c.text) << c.value;
    EXPECT_FALSE(PreloadData::WorthReporting(0.054f, 0.05f));
    // In float, 0.06f - 0.05f comes out slightly below 0.01, so a bare test for a gain of at least
    // 0.01 would turn this step down.
    EXPECT_TRUE(PreloadData::WorthReporting(0.06f, 0.05f));
    EXPECT_TRUE(PreloadData::WorthReporting(0.01f, 0));
    EXPECT_FALSE(PreloadData::WorthReporting(0, 0));
}

} // namespace
