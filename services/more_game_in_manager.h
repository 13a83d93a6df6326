#pragma once
// The more-games presenters. MoreGameInManager is the run's persistent one
// (kept across scenes; a second copy removes itself): OpenPopup builds the
// popup (moreUIPB, carrying MoreUI) over a scene's canvas the first time in
// that scene, fills it from the catalogue and shows it; the popup goes with
// its scene. A scene's more button attaches itself (AttachButton): it shows
// only once the catalogue is read and holds games, and the popup never
// opens empty, so no backdrop is left without a way out. MoreGameManager is a panel built into a scene; MoreGameIntroManager
// a strip of icons, hidden until there are games. All wait for DataManager's
// values (status Default or Fetch).
#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/core/routine.h"
#include "platform/core/scene.h"
#include "services/root_data.h"

class MoreItem;
class AdsItem;

class MoreUI : public engine::Component {
    ENGINE_COMPONENT(MoreUI, engine::Component)

public:
    engine::Handle<engine::Object> content;
    engine::Handle<engine::Object> morePanel;

    // The popup's close button.
    void Close();
};

class MoreGameInManager : public engine::Component {
    ENGINE_COMPONENT(MoreGameInManager, engine::Component)

public:
    static engine::Handle<MoreGameInManager> Instace;

    engine::TemplateRef moreItemPB;
    engine::Handle<engine::Object> content;
    engine::Handle<engine::Object> morePanel;
    engine::Handle<engine::Object> moreButton;
    engine::TemplateRef moreUIPB;
    engine::Handle<MoreUI> current;
    std::vector<engine::Handle<MoreItem>> moreItems;

    void OnCreate() override;
    void OnStart() override;
    void OnDestroy() override;

    void OnUpdate() override;

    // The more button of the scene now open (the last attached one counts).
    void AttachButton(engine::Object* button);
    void OpenPopup(engine::Object* canvas);
    void FillUI();
    engine::Routine FillData();
    bool DataReady() const { return dataReady; }

private:
    bool HasGames() const;
    void ShowButton();

    bool duplicate = false;
    bool dataReady = false;
    int seenStatus = -1; // the catalogue's status when last shown
};

class MoreGameManager : public engine::Component {
    ENGINE_COMPONENT(MoreGameManager, engine::Component)

public:
    engine::TemplateRef moreItemPB;
    engine::Handle<engine::Object> content;
    engine::Handle<engine::Object> morePanel;
    engine::Handle<engine::Object> moreButton;
    std::vector<engine::Handle<MoreItem>> moreItems;
    bool hasHidenIcon = false; // held, not read

    void OnStart() override;
    engine::Routine FillData();
    void FillUI();
    void MoreGame();
};

class MoreGameIntroManager : public engine::Component {
    ENGINE_COMPONENT(MoreGameIntroManager, engine::Component)

public:
    engine::TemplateRef adsItemPB;
    engine::Handle<engine::Object> content;
    engine::Handle<engine::Object> panel;
    std::vector<engine::Handle<AdsItem>> adsItems;

    void OnStart() override;
    engine::Routine WaitForData();
    void Init();
};

// Whether DataManager's values have been read (status Default or Fetch).
bool MoreGamesDataReady();
