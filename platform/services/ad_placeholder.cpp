#include "platform/services/ad_placeholder.h"

#include <algorithm>
#include <cmath>

#include "platform/core/type_builder.h"
#include "platform/render/canvas.h"
#include "platform/render/ui_image.h"
#include "platform/render/ui_rect.h"
#include "platform/render/ui_text.h"
#include "platform/services/ad_mediation.h"
#include "platform/services/service_overlay.h"

namespace engine {

ENGINE_DEFINE_COMPONENT(AdPlaceholder)

void AdPlaceholder::Describe(TypeBuilder<AdPlaceholder>&) {}

Object* AdPlaceholder::Open(World& world, AdFormat format, const std::string& unit) {
    using namespace overlay;
    Object* root = OpenCanvas(world, "AdPlaceholder", kAdOrder);
    AddBackdrop(root, {0.10f, 0.10f, 0.16f, 1});
    bool rewarded = format == AdFormat::Rewarded;
    AddImage(root, "Art", {0, 90}, {260, 260}, Sprite::Emoji(rewarded ? "🎁" : "📺"));
    AddText(root, "Title", rewarded ? "Rewarded ad" : "Ad", {0, -110}, {900, 70}, 56, Color::White());
    AddText(root, "Unit", unit, {0, -170}, {900, 40}, 24, {0.7f, 0.7f, 0.8f, 1});
    auto* self = root->AddComponent<AdPlaceholder>();
    self->format = format;
    self->countdown = AddText(root, "Countdown", "", {0, -240}, {900, 60}, 40, {1, 0.85f, 0.3f, 1});
    // The button keeps a reference to the world, so it must not outlive it. The tap leaves removal
    // of the page to AdMediation, which also reports the ad as hidden.
    AddButton(root, "Close", "X", {560, 300}, {90, 90}, {0.35f, 0.35f, 0.42f, 1}, [&world] {
        AdMediation::Of(world).CloseFullscreen();
    });
    // Fills in the countdown text now, as it was created empty and would otherwise stay blank
    // until the first update.
    self->OnUpdate();
    return root;
}

Object* AdPlaceholder::OpenBanner(World& world, const std::string& unit, Color background, float height, bool top) {
    using namespace overlay;
    Object* root = OpenCanvas(world, "AdBanner", kBannerOrder);
    Object* strip = world.CreateObject("Strip", root);
    auto* rect = strip->AddComponent<UiRect>();
    // Equal anchors pin the strip to one point, the middle of the top or bottom edge. The pivot on
    // the same edge makes it extend inwards from there.
    rect->anchorMin = {0.5f, top ? 1.0f : 0.0f};
    rect->anchorMax = rect->anchorMin;
    rect->pivot = {0.5f, top ? 1.0f : 0.0f};
    rect->size = {Canvas::kDesignWidth * 0.6f, height};
    auto* image = strip->AddComponent<UiImage>();
    image->sprite = Sprite::Shape(ShapeKind::Rectangle, {0, 0});
    image->color = background;
    // The label is 40% of the strip's height but at least 14: a height of 75 gives 30, while a
    // height of 30 would give 12 and is raised to 14.
    AddText(strip, "Label", "Ad banner  " + unit, {0, 0}, {Canvas::kDesignWidth * 0.6f, height},
            std::max(14.0f, height * 0.4f), Color::White());
    return root;
}

void AdPlaceholder::OnUpdate() {
    UiText* text = countdown.Get();
    if (!text) return;
    double left = AdMediation::Of(*GetWorld()).CountdownLeft();
    // Rounding up keeps "0 s" from appearing while time remains: 4.2 seconds left reads as 5, and
    // 0.1 as 1.
    if (left > 0) {
        text->text = (format == AdFormat::Rewarded ? "Reward in " : "Closes in ") + std::to_string(int(std::ceil(left))) + " s";
    } else {
        text->text = format == AdFormat::Rewarded ? "Reward earned - tap X" : "Tap X to close";
    }
}

} // namespace engine
