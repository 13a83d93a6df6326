#pragma once
// The entries of the more-games lists. MoreItem shows one game of the
// catalogue (icon, name) and opens its link when pressed; AdsItem is the
// icon-only entry of the intro strip. Icons come from the image downloader;
// one that fails shows the placeholder. An icon that arrives after its entry
// was refilled with another game, or destroyed, is dropped.
#include <memory>
#include <string>

#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/render/sprite.h"
#include "services/root_data.h"

namespace engine {
class PixelTexture;
class UiImage;
class UiText;
} // namespace engine

class MoreItemBase : public engine::Component {
    ENGINE_COMPONENT(MoreItemBase, engine::Component)

public:
    virtual void FillData(const MoreData& moreData) { (void)moreData; }
};

class MoreItem : public MoreItemBase {
    ENGINE_COMPONENT(MoreItem, MoreItemBase)

public:
    // The fixed address GetText downloads (a release setting).
    static constexpr const char* TestIconAddress = "https://example.com/mirel/icon-test.png";

    engine::Handle<engine::UiImage> _image;
    engine::Handle<engine::UiText> _name;
    engine::Sprite error; // shown when the icon cannot be had
    MoreData _moreData;
    std::string _link;

    void OnStart() override;
    void FillData(const MoreData& moreData) override;
    void ReloadUI();
    void ItemClick();
    // A check of the downloader with the fixed address; no list calls it.
    void GetText();

private:
    void ShowIcon(const std::string& address, std::shared_ptr<engine::PixelTexture> image);
    std::string iconAddress;
};

class AdsItem : public engine::Component {
    ENGINE_COMPONENT(AdsItem, engine::Component)

public:
    engine::Handle<engine::UiImage> iconGame;
    engine::Sprite loadFailIcon;
    std::string _iconLink;
    std::string _gameLink;

    void OnStart() override;
    void FillData(const std::string& iconLink, const std::string& gameLink);
    void FillUI();
    void ItemClick();
};

// Opens a game's link from a list (the link opener checks it and asks the
// parental gate); a missing or refused link is only logged.
void OpenMoreGameLink(engine::Component& from, const std::string& link);
