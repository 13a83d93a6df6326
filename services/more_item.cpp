/*
 * Fills the entries of the more-games lists and reacts to their presses. FillData stores one
 * game's values and hands the icon address to LoadIcon, whose answer comes back later through the
 * image downloader. An entry keeps the address it last asked for, and an answer is shown only
 * while it still matches, because the lists refill their entries in place. At start an entry ties
 * its own button to ItemClick, which passes the stored link to the link opener.
 */
#include "services/more_item.h"

#include "platform/core/log.h"
#include "platform/core/type_builder.h"
#include "platform/core/weak_call.h"
#include "platform/core/world.h"
#include "platform/render/pixel_texture.h"
#include "platform/render/sprite_codec.h"
#include "platform/render/ui_button.h"
#include "platform/render/ui_image.h"
#include "platform/render/ui_text.h"
#include "platform/services/image_downloader.h"
#include "platform/services/link_opener.h"

ENGINE_DEFINE_COMPONENT(MoreItemBase)
ENGINE_DEFINE_COMPONENT(MoreItem)
ENGINE_DEFINE_COMPONENT(AdsItem)

void MoreItemBase::Describe(engine::TypeBuilder<MoreItemBase>&) {}

void MoreItem::Describe(engine::TypeBuilder<MoreItem>& t) {
    t.Field("_image", &MoreItem::_image)
        .Field("_name", &MoreItem::_name)
        .Field("error", &MoreItem::error)
        .Field("_link", &MoreItem::_link)
        .Operation("ItemClick", [](MoreItem& m) { m.ItemClick(); });
}

void AdsItem::Describe(engine::TypeBuilder<AdsItem>& t) {
    t.Field("iconGame", &AdsItem::iconGame)
        .Field("loadFailIcon", &AdsItem::loadFailIcon)
        .Field("_iconLink", &AdsItem::_iconLink)
        .Field("_gameLink", &AdsItem::_gameLink)
        .Operation("ItemClick", [](AdsItem& a) { a.ItemClick(); });
}

void OpenMoreGameLink(engine::Component& from, const std::string& link) {
    engine::World* world = from.GetWorld();
    if (!world) return;
    engine::LinkOpener::Of(*world).Open(link, "more games");
}

namespace {

// Works for both entry classes, since each has an ItemClick. An entry with no UiButton on its own
// object is left unwired here.
template <class T>
void ConnectOwnButton(T& item) {
    auto* button = item.GetObject().template GetComponent<engine::UiButton>();
    if (!button) return;
    button->OnClick.Add(engine::WeakCall(&item, &T::ItemClick));
}

// Loads address into image; the placeholder on failure. The answer is
// dropped when the owner is gone or has asked for another address since.
template <class T>
void LoadIcon(T& owner, const std::string& address, engine::Handle<engine::UiImage> image, engine::Sprite placeholder,
              std::string T::*current) {
    // The address is noted before the load starts, so that even an answer given at once finds it
    // in place. The old sprite stays up until the answer comes.
    owner.*current = address;
    engine::World* world = owner.GetWorld();
    if (!world) return;
    engine::ImageDownloader::Of(*world).Load(
        address,
        engine::WeakCall(&owner, [address, image, placeholder, current](T& t, std::shared_ptr<engine::PixelTexture> tex) {
            // If the entry asks for A and is then refilled with B, the noted address is B when A
            // arrives, so A is dropped and B's own answer passes.
            engine::UiImage* target = image.Get();
            if (!target || t.*current != address) return;
            target->sprite = tex ? engine::Sprite::FromTexture(tex) : placeholder;
        }),
        owner.GoneFlag());
}

} // namespace

// ---- MoreItem ----------------------------------------------------------------

void MoreItem::OnStart() { ConnectOwnButton(*this); }

void MoreItem::FillData(const MoreData& moreData) {
    _moreData = moreData;
    ReloadUI();
}

void MoreItem::ReloadUI() {
    engine::LogDebug("ReloadUI " + _moreData.uri);
    if (engine::UiText* text = _name.Get()) text->text = _moreData.name;
    _link = _moreData.uriLink;
    LoadIcon(*this, _moreData.uri, _image, error, &MoreItem::iconAddress);
}

void MoreItem::ItemClick() { OpenMoreGameLink(*this, _link); }

void MoreItem::ShowIcon(const std::string& address, std::shared_ptr<engine::PixelTexture> image) {
    if (address != iconAddress) return;
    if (engine::UiImage* target = _image.Get()) target->sprite = image ? engine::Sprite::FromTexture(image) : error;
}

void MoreItem::GetText() {
    std::string address = TestIconAddress;
    // Noting the test address makes a catalogue icon still on its way count as outdated, so it
    // can't replace the test image.
    iconAddress = address;
    engine::ImageDownloader::Of(*GetWorld()).Load(
        address,
        engine::WeakCall(this, [address](MoreItem& m, std::shared_ptr<engine::PixelTexture> image) {
            engine::Log(image ? "GetText " : "GetText failed: " + address);
            m.ShowIcon(address, image);
        }),
        GoneFlag());
}

// ---- AdsItem -----------------------------------------------------------------

void AdsItem::OnStart() { ConnectOwnButton(*this); }

void AdsItem::FillData(const std::string& iconLink, const std::string& gameLink) {
    _iconLink = iconLink;
    _gameLink = gameLink;
    FillUI();
}

void AdsItem::FillUI() {
    // _iconLink is both the address to load and the mark LoadIcon compares with, so giving it a
    // new value already turns away the answer to the old one.
    LoadIcon(*this, _iconLink, iconGame, loadFailIcon, &AdsItem::_iconLink);
}

void AdsItem::ItemClick() { OpenMoreGameLink(*this, _gameLink); }
