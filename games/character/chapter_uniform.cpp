/*
 * Dresses the boy by colouring skeleton slots: a piece is shown, hidden or drawn as a silhouette
 * through the colours of the slots it names. The codecs read the slot settings and the pieces from
 * scene data. ShowItem plays the put-on sequence and calls ActiveItem midway; ActiveItem, HideItem
 * and ShowShadowItem change worn or silhouette and then call Recolour. Recolour works out
 * colorInitialize afresh from those two, and ApplySlotColors sends the result to the skeleton.
 */
#include "games/character/chapter_uniform.h"

#include "platform/anim/skeleton.h"
#include "platform/core/log.h"
#include "platform/core/object.h"
#include "platform/core/type_builder.h"
#include "platform/input/input_system.h"

// {"slot": "cape", "color": "#FFFFFF00"}
template <> struct engine::FieldCodec<SlotColor> {
    static constexpr const char* name = "slot colour";
    static bool Read(const Json& j, SlotColor& out, FieldContext& ctx) {
        if (!j.is_object() || !j.contains("slot") || !j["slot"].is_string()) {
            ctx.Problem("expected {\"slot\": name, \"color\": colour}");
            return false;
        }
        out.slot = j["slot"].get<std::string>();
        // The colour is optional: without one, out.color keeps the value it came with and the read
        // succeeds.
        return !j.contains("color") || FieldCodec<Color>::Read(j["color"], out.color, ctx);
    }
    static Json Write(const SlotColor& v) { return Json{{"slot", v.slot}, {"color", FieldCodec<Color>::Write(v.color)}}; }
};

// {"showSlotId": [0, 1], "hideSlotId": [4]}
template <> struct engine::FieldCodec<SlotItem> {
    static constexpr const char* name = "slot item";
    static bool Read(const Json& j, SlotItem& out, FieldContext& ctx) {
        if (!j.is_object()) {
            ctx.Problem("expected {\"showSlotId\": [...], \"hideSlotId\": [...]}");
            return false;
        }
        bool ok = true;
        // The call stands before "&& ok" so that the second list is still read, and its problems
        // reported, when the first one is bad.
        if (j.contains("showSlotId")) ok = FieldCodec<std::vector<int>>::Read(j["showSlotId"], out.showSlotId, ctx) && ok;
        if (j.contains("hideSlotId")) ok = FieldCodec<std::vector<int>>::Read(j["hideSlotId"], out.hideSlotId, ctx) && ok;
        return ok;
    }
    static Json Write(const SlotItem& v) { return Json{{"showSlotId", v.showSlotId}, {"hideSlotId", v.hideSlotId}}; }
};

ENGINE_DEFINE_COMPONENT(ChapterUniform)
void ChapterUniform::Describe(engine::TypeBuilder<ChapterUniform>& t) {
    t.Field("skeleton", &ChapterUniform::skeleton)
        .Field("colorInitialize", &ChapterUniform::colorInitialize)
        .Field("idleName", &ChapterUniform::idleName)
        .Field("addItemName", &ChapterUniform::addItemName)
        .Field("showColor", &ChapterUniform::showColor)
        .Field("hidenColor", &ChapterUniform::hidenColor)
        .Field("shadowColor", &ChapterUniform::shadowColor)
        .Field("effectActive", &ChapterUniform::effectActive)
        .Field("slotItems", &ChapterUniform::slotItems)
        .Operation("ShowItem", [](ChapterUniform& c, int i) { c.ShowItem(i); })
        .Operation("ActiveItem", [](ChapterUniform& c, int i) { c.ActiveItem(i); })
        .Operation("HideItem", [](ChapterUniform& c, int i) { c.HideItem(i); })
        .Operation("ShowShadowItem", [](ChapterUniform& c, int i) { c.ShowShadowItem(i); });
}

// Reports bad slot numbers once at the start, because Recolour passes over them silently.
void ChapterUniform::OnStart() {
    for (size_t p = 0; p < slotItems.size(); ++p)
        for (const auto* list : {&slotItems[p].showSlotId, &slotItems[p].hideSlotId})
            for (int s : *list)
                if (s < 0 || s >= int(colorInitialize.size()))
                    engine::LogWarning("ChapterUniform " + GetObject().Path() + ": piece " + std::to_string(p) +
                                       " names slot setting " + std::to_string(s) + ", which does not exist");
}

void ChapterUniform::OnUpdate() {
#ifndef NDEBUG
    // A developer's keys to look at piece 4 without dragging it.
    if (engine::Input().KeyDown("I")) HideItem(4);
    if (engine::Input().KeyDown("O")) ShowShadowItem(4);
#endif
}

// Guards the indexing of slotItems: ActiveItem and ShowShadowItem store only indices that pass
// here, which is why Recolour uses worn and silhouette unchecked.
bool ChapterUniform::KnownPiece(int index, const char* what) const {
    if (index >= 0 && index < int(slotItems.size())) return true;
    engine::LogWarning(std::string("ChapterUniform ") + GetObject().Path() + ": " + what + " of piece " +
                       std::to_string(index) + ", which it does not know");
    return false;
}

// The colour lasts only until the next Recolour if some piece names this slot; slots that no piece
// names keep it.
void ChapterUniform::SetColorSlot(int id, engine::Color color) {
    if (id < 0 || id >= int(colorInitialize.size())) return;
    colorInitialize[size_t(id)].color = color;
    ApplySlotColors();
}

// Sends the whole list each time. If two settings name the same slot, the later one is sent last.
void ChapterUniform::ApplySlotColors() {
    engine::Skeleton* s = skeleton.Get();
    if (!s) return;
    for (const SlotColor& c : colorInitialize) s->SetSlotColor(c.slot, c.color);
}

// Later passes overwrite earlier ones, so their order is the priority. Take piece 0 with
// showSlotId [0, 1] and hideSlotId [4]: unworn, slot 4 shows and 0 and 1 are hidden; worn, 0 and 1
// show and 4 is hidden; as a silhouette, 0 and 1 take shadowColor and 4 is hidden. It starts from
// scratch each time, so nothing depends on the order in which pieces were put on.
void ChapterUniform::Recolour() {
    std::vector<int> state(colorInitialize.size(), -1); // -1: no piece has a say
    enum { kShow, kHide, kShadow };
    auto set = [&](const std::vector<int>& slots, int what) {
        for (int s : slots)
            if (s >= 0 && s < int(state.size())) state[size_t(s)] = what;
    };
    for (const SlotItem& p : slotItems) set(p.hideSlotId, kShow); // the boy shows where nothing covers him
    for (const SlotItem& p : slotItems) set(p.showSlotId, kHide); // pieces not worn are hidden
    // Two separate loops, so that hiding wins among worn pieces: if one shows slot 1 and another
    // hides it, slot 1 ends up hidden whichever comes first in worn.
    for (int w : worn) set(slotItems[size_t(w)].showSlotId, kShow);
    for (int w : worn) set(slotItems[size_t(w)].hideSlotId, kHide);
    if (silhouette >= 0 && !Wears(silhouette)) {
        set(slotItems[size_t(silhouette)].showSlotId, kShadow);
        set(slotItems[size_t(silhouette)].hideSlotId, kHide);
    }
    for (size_t s = 0; s < state.size(); ++s) {
        // A slot no piece names keeps its own colour from colorInitialize.
        if (state[s] < 0) continue;
        colorInitialize[s].color = state[s] == kShow ? showColor : state[s] == kHide ? hidenColor : shadowColor;
    }
    ApplySlotColors();
}

void ChapterUniform::ActiveItem(int index) {
    engine::Log("ActiveItem " + std::to_string(index));
    if (!KnownPiece(index, "put-on")) return;
    worn.insert(index);
    // Once worn, the piece is no longer a silhouette; those of other pieces are left alone.
    if (silhouette == index) silhouette = -1;
    Recolour();
}

// Takes back a silhouette only. worn is not touched, so a piece already put on still shows after
// the Recolour.
void ChapterUniform::HideItem(int index) {
    engine::Log("HideItem " + std::to_string(index));
    if (!KnownPiece(index, "hide")) return;
    if (silhouette == index) silhouette = -1;
    Recolour();
}

void ChapterUniform::ShowShadowItem(int index) {
    if (!KnownPiece(index, "silhouette")) return;
    // There is one silhouette at a time: a new index replaces the old, whose slots Recolour then
    // hides again unless it is worn.
    silhouette = index;
    Recolour();
}

void ChapterUniform::PlayAnimation(const std::string& anim, bool loop) {
    if (engine::Skeleton* s = skeleton.Get()) s->PlayAnimation(0, anim, loop);
}

void ChapterUniform::ShowItem(int index) { StartRoutine(ShowItemIE(index)); }

engine::Routine ChapterUniform::ShowItemIE(int index) {
    // effectActive may be shorter than slotItems; a piece without an effect runs through the same
    // waits with nothing to show.
    engine::Object* effect = index >= 0 && index < int(effectActive.size()) ? effectActive[size_t(index)].Get() : nullptr;
    co_await engine::Wait(kEffectAfter);
    if (effect) effect->SetActive(true);
    co_await engine::Wait(kEffectSeconds);
    if (effect) effect->SetActive(false);
    // The piece appears only after its effect has been switched off. An unknown index is caught
    // here, inside ActiveItem, but the reaction below still plays.
    ActiveItem(index);
    co_await engine::Wait(kReactAfter);
    PlayAnimation(addItemName, false);
    co_await engine::Wait(kReactSeconds);
    // The reaction does not loop, so the idle has to be started again; kReactSeconds must cover
    // the reaction's length or it is cut short.
    PlayAnimation(idleName, true);
}
