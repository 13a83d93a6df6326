/*
 * Draws a string by describing it as a text sprite, having ctx.art resolve that to an image, and
 * placing the image in the node's rectangle by its alignment. The sprite works in units of 100
 * design pixels, so the wrap width is divided by 100 on the way in and the image is scaled by 100
 * on the way out.
 */
#include "platform/render/ui_text.h"

#include "platform/render/render_codecs.h"

ENGINE_ENUM_NAMES(engine::VerticalAlign, {engine::VerticalAlign::Top, "top"},
                  {engine::VerticalAlign::Middle, "middle"}, {engine::VerticalAlign::Bottom, "bottom"})

namespace engine {

ENGINE_DEFINE_COMPONENT(UiText)
void UiText::Describe(TypeBuilder<UiText>& t) {
    t.Field("text", &UiText::text)
        .Field("fontSize", &UiText::fontSize)
        .Field("align", &UiText::align)
        .Field("verticalAlign", &UiText::verticalAlign)
        .Field("wrap", &UiText::wrap)
        .Operation("SetText", [](UiText& u, std::string s) { u.text = std::move(s); });
}

UiText::UiText() {
    color = kTextBlue;
    raycastTarget = false;
}

void UiText::DrawUi(DrawContext& ctx, const UiNode& node) {
    // Written as a negation so that a NaN size is turned away too.
    if (text.empty() || !(fontSize > 0)) return;
    Sprite& s = drawn;
    s.kind = SpriteKind::Text;
    s.text = text;
    s.fontSize = fontSize;
    s.textColor = Color::White();
    s.align = align;
    s.wrapWidth = wrap && node.rect.w > 0 ? node.rect.w / 100 : 0;
    float scale = PixelScale(node.toCanvas) * 100;
    ArtImage art = ctx.art.Resolve(s, ctx.pixelsPerUnit * scale);
    if (!art) return;
    const Rect& r = node.rect;
    float bw = art.localRect.w * 100, bh = art.localRect.h * 100;
    // cx and cy are the image's centre, hence the half sizes: with r.x -100, r.w 200 and text 60
    // wide, left gives -70 and right gives 70.
    float cx = align == TextAlign::Left ? r.x + bw / 2 : align == TextAlign::Right ? r.x + r.w - bw / 2 : r.x + r.w / 2;
    float cy = verticalAlign == VerticalAlign::Top      ? r.y + r.h - bh / 2
               : verticalAlign == VerticalAlign::Bottom ? r.y + bh / 2
                                                        : r.y + r.h / 2;
    DrawArt(ctx, art, node.toCanvas * TranslateMap(cx, cy) * ScaleMap(100, 100), DrawColor());
}

} // namespace engine
