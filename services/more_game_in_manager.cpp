/*
 * Shows the catalogue of other games in three forms: a popup kept across scenes, a panel within a
 * scene and a strip of entries. Each waits in a routine until DataManager reports the catalogue as
 * read, then matches its entries to the games with SyncItem and fills them. The popup's manager
 * also follows later status changes from OnUpdate, while the other two fill once per start. With
 * an empty catalogue, each hides its parts instead of showing an empty frame.
 */
#include "services/more_game_in_manager.h"

#include "platform/core/log.h"
#include "platform/core/type_builder.h"
#include "platform/core/weak_call.h"
#include "platform/core/world.h"
#include "platform/render/ui_button.h"
#include "services/data_manager.h"
#include "services/more_games_list.h"
#include "services/more_item.h"

ENGINE_DEFINE_COMPONENT(MoreUI)
ENGINE_DEFINE_COMPONENT(MoreGameInManager)
ENGINE_DEFINE_COMPONENT(MoreGameManager)
ENGINE_DEFINE_COMPONENT(MoreGameIntroManager)

engine::Handle<MoreGameInManager> MoreGameInManager::Instace;

// Either status is enough, so the defaults can be shown without waiting for the fetch; with any
// other status the routines go on waiting.
bool MoreGamesDataReady() {
    FetchStatus s = DataManager::GetFetchStatus();
    return s == FetchStatus::Default || s == FetchStatus::Fetch;
}

void MoreUI::Describe(engine::TypeBuilder<MoreUI>& t) {
    t.Field("content", &MoreUI::content)
        .Field("morePanel", &MoreUI::morePanel)
        .Operation("Close", [](MoreUI& m) { m.Close(); });
}

// Hides the popup without destroying it, so MoreGameInManager::current stays valid and the next
// OpenPopup reuses it with its entries.
void MoreUI::Close() { GetObject().SetActive(false); }

void MoreGameInManager::Describe(engine::TypeBuilder<MoreGameInManager>& t) {
    t.Field("moreItemPB", &MoreGameInManager::moreItemPB)
        .Field("content", &MoreGameInManager::content)
        .Field("morePanel", &MoreGameInManager::morePanel)
        .Field("moreButton", &MoreGameInManager::moreButton)
        .Field("moreUIPB", &MoreGameInManager::moreUIPB)
        .Field("current", &MoreGameInManager::current)
        .Operation("FillUI", [](MoreGameInManager& m) { m.FillUI(); });
}

void MoreGameManager::Describe(engine::TypeBuilder<MoreGameManager>& t) {
    t.Field("moreItemPB", &MoreGameManager::moreItemPB)
        .Field("content", &MoreGameManager::content)
        .Field("morePanel", &MoreGameManager::morePanel)
        .Field("moreButton", &MoreGameManager::moreButton)
        .Field("hasHidenIcon", &MoreGameManager::hasHidenIcon)
        .Operation("MoreGame", [](MoreGameManager& m) { m.MoreGame(); });
}

void MoreGameIntroManager::Describe(engine::TypeBuilder<MoreGameIntroManager>& t) {
    t.Field("adsItemPB", &MoreGameIntroManager::adsItemPB)
        .Field("content", &MoreGameIntroManager::content)
        .Field("panel", &MoreGameIntroManager::panel);
}

namespace {

// An empty handle is skipped, so a scene may leave out the button or the panel.
void SetActive(const engine::Handle<engine::Object>& o, bool on) {
    if (engine::Object* obj = o.Get()) obj->SetActive(on);
}

void FillMoreItems(std::vector<engine::Handle<MoreItem>>& items, const RootData& data) {
    const auto& games = data.moreDatas;
    more_games::FillEntries(items, int(games.size()), [&](MoreItem& item, int i) { item.FillData(games[size_t(i)]); });
}

} // namespace

// ---- MoreGameInManager -------------------------------------------------------

void MoreGameInManager::OnCreate() {
    MoreGameInManager* live = Instace.Get();
    if (live && live != this && !live->GetObject().DestroyQueued()) {
        // Stops OnStart and OnUpdate of a copy that is waiting for its removal.
        duplicate = true;
        GetWorld()->Destroy(&GetObject());
        return;
    }
    Instace = this;
    GetWorld()->KeepAcrossScenes(&GetObject());
}

void MoreGameInManager::OnDestroy() {
    // A removed duplicate must not reset the handle of the live manager.
    if (Instace.Get() == this) Instace.Reset();
}

void MoreGameInManager::OnStart() {
    if (duplicate) return;
    StartRoutine(FillData());
    moreItems.clear();
}

engine::Routine MoreGameInManager::FillData() {
    engine::LogDebug("Fill Data " + std::to_string(int(DataManager::GetFetchStatus())));
    co_await engine::EndOfFrame();
    co_await engine::Until([] { return MoreGamesDataReady(); });
    // Only raises the flag; the next OnUpdate sees an unseen status and updates the button from
    // there.
    dataReady = true;
}

// The catalogue is read first from the defaults, then from the fetched
// values, which may hold no games: the button and an open popup follow.
void MoreGameInManager::OnUpdate() {
    if (duplicate || !dataReady) return;
    int status = int(DataManager::GetFetchStatus());
    // Runs the part below once per status: when Default turns into Fetch, the button is judged
    // again by the fetched games.
    if (status == seenStatus) return;
    seenStatus = status;
    ShowButton();
    // A closed popup is left alone, since OpenPopup refills it anyway.
    if (current && current->GetObject().ActiveSelf()) FillUI();
}

bool MoreGameInManager::HasGames() const { return dataReady && !DataManager::Catalogue().moreDatas.empty(); }

void MoreGameInManager::ShowButton() { SetActive(moreButton, HasGames()); }

void MoreGameInManager::AttachButton(engine::Object* button) {
    // The manager outlives scenes while buttons may not, so a new button is handed in here and
    // gets its visibility at once, hidden while no games are known.
    moreButton = button;
    ShowButton();
}

void MoreGameInManager::OpenPopup(engine::Object* canvas) {
    if (!HasGames()) {
        // Before the catalogue is read, or with none in it, there is nothing
        // to show: the button goes rather than an empty backdrop opening.
        engine::Log("MoreGameInManager: no games to show yet");
        ShowButton();
        return;
    }
    // Also true when an earlier popup has been destroyed, as the handle is then empty; a new one
    // is made from the template.
    if (!current) {
        if (!moreUIPB || !canvas) {
            engine::LogWarning("MoreGameInManager: no popup template or canvas");
            return;
        }
        engine::Object* popup = GetWorld()->Instantiate(*moreUIPB, canvas);
        MoreUI* ui = popup ? popup->GetComponentInChildren<MoreUI>(true) : nullptr;
        if (!ui) {
            engine::LogWarning("MoreGameInManager: the popup template carries no MoreUI");
            // The copy just made is removed, or each further press would leave another one on the
            // canvas.
            if (popup) GetWorld()->Destroy(popup);
            return;
        }
        current = ui;
        // The old handles belong to an earlier popup; they are dropped so that SyncItem builds
        // entries under the new content.
        moreItems.clear();
        content = ui->content;
        morePanel = ui->morePanel;
    }
    engine::Object& shown = current->GetObject();
    // The last sibling is drawn on top: with 4 children the popup moves to index 3.
    if (engine::Object* parent = shown.Parent()) shown.SetSiblingIndex(parent->ChildCount() - 1); // over the rest
    shown.SetActive(true);
    FillUI();
}

// Entries are made once per popup and refilled in place.
void MoreGameInManager::FillUI() {
    engine::LogDebug("FillUI");
    const RootData& data = DataManager::Catalogue();
    if (data.moreDatas.empty()) {
        SetActive(moreButton, false);
        SetActive(morePanel, false);
        // The whole popup goes: its backdrop alone would hold every press.
        if (current) current->GetObject().SetActive(false);
        return;
    }
    SetActive(moreButton, true);
    SetActive(morePanel, true);
    // content and morePanel were taken from the popup in OpenPopup, so the entries land in the one
    // now open.
    int n = more_games::SyncItem(moreItems, int(data.moreDatas.size()), moreItemPB, content.Get());
    engine::LogDebug("SyncItem " + std::to_string(n));
    FillMoreItems(moreItems, data);
}

// ---- MoreGameManager -----------------------------------------------------------

void MoreGameManager::OnStart() {
    StartRoutine(FillData());
    moreItems.clear();
    if (engine::Object* button = moreButton.Get())
        if (auto* b = button->GetComponent<engine::UiButton>()) {
            // Bound weakly, because the button may outlive this component.
            b->OnClick.Add(engine::WeakCall(this, &MoreGameManager::MoreGame));
        }
}

engine::Routine MoreGameManager::FillData() {
    engine::LogDebug("Fill Data " + std::to_string(int(DataManager::GetFetchStatus())));
    co_await engine::EndOfFrame();
    co_await engine::Until([] { return MoreGamesDataReady(); });
    // Fills once; values fetched after this point are not picked up until the component starts
    // again.
    FillUI();
}

void MoreGameManager::FillUI() {
    engine::LogDebug("FillUI");
    const RootData& data = DataManager::Catalogue();
    if (data.moreDatas.empty()) {
        SetActive(moreButton, false);
        // The panel is closed as well, in case it was opened before the data came.
        SetActive(morePanel, false);
        return;
    }
    // Only the button appears here; the panel waits for MoreGame, so its entries are normally
    // filled before it opens.
    SetActive(moreButton, true);
    int n = more_games::SyncItem(moreItems, int(data.moreDatas.size()), moreItemPB, content.Get());
    engine::LogDebug("SyncItem " + std::to_string(n));
    FillMoreItems(moreItems, data);
}

void MoreGameManager::MoreGame() { SetActive(morePanel, true); }

// ---- MoreGameIntroManager --------------------------------------------------------

void MoreGameIntroManager::OnStart() {
    // Hidden at first, so no empty strip is seen while the routine waits; Init decides whether it
    // comes back.
    SetActive(panel, false);
    StartRoutine(WaitForData());
}

// Default or Fetch: a strip that starts after the fetched values were read
// (a later scene, or a fetch that came in the frame the defaults did) shows too.
engine::Routine MoreGameIntroManager::WaitForData() {
    co_await engine::EndOfFrame();
    co_await engine::Until([] { return MoreGamesDataReady(); });
    Init();
}

void MoreGameIntroManager::Init() {
    const RootData& data = DataManager::Catalogue();
    if (data.moreDatas.empty()) {
        SetActive(panel, false);
        return;
    }
    SetActive(panel, true);
    const auto& games = data.moreDatas;
    // One entry per game, in catalogue order; the sync comes first so that the fill has an entry
    // for each index.
    more_games::SyncItem(adsItems, int(games.size()), adsItemPB, content.Get());
    more_games::FillEntries(adsItems, int(games.size()), [&](AdsItem& item, int i) {
        // The strip uses only the uri and uriLink of a game, while the other two lists hand over
        // the whole record.
        item.FillData(games[size_t(i)].uri, games[size_t(i)].uriLink);
    });
}
