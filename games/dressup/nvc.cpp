/*
 * Turns a group and an item index into shown and hidden scene objects, a record of what is on, and
 * a stored number. SlotOf describes a group as one row of pointers, so TakeOff, PutOn and Store
 * work alike for groups with one layer or two. The worn array tells what is visible, while the id
 * fields hold the choices; the two differ during loading, which lets a stored choice be replayed
 * as if it had just been made. ReadStoredChoices must therefore run before loadNv, which puts on
 * the defaults, replays the choices while blockAim is set, and then starts an animation.
 */
#include "games/dressup/nvc.h"

#include "games/dressup/menu_thay_do.h"
#include "platform/anim/skeleton.h"
#include "platform/core/log.h"
#include "platform/core/object.h"
#include "platform/core/random.h"
#include "platform/core/type_builder.h"
#include "platform/prefs/prefs.h"

// SlotOf fills this by position, so the order of the fields must match its rows. The pointers lead
// into the NVC that made the slot: writing through them changes the character itself, and a slot
// must not outlive it.
struct NVC::Slot {
    const char* name; // for log lines
    const char* key;
    int defaultId;
    bool hasNone;     // kNone means "nothing"; otherwise the default is an item
    Items* first;
    Items* second;    // the matching layer (bottom, back hair, right shoe), if the group has one
    int* idField;
    engine::Handle<engine::Object>* firstSave;
    engine::Handle<engine::Object>* secondSave;
};

namespace {

// Gives null for a missing array, an index outside it and an empty entry alike, so callers need
// one test. With 12 items, 0 to 11 can give an object; -1 and 12 give null.
engine::Object* ItemAt(const NVC::Items* items, int index) {
    if (!items || index < 0 || size_t(index) >= items->size()) return nullptr;
    return (*items)[size_t(index)].Get();
}

// Takes the address of the saved handle so that it can empty it as well; null means the group has
// no second layer.
void Hide(engine::Handle<engine::Object>* worn) {
    if (!worn) return;
    if (engine::Object* o = worn->Get()) o->SetActive(false);
    *worn = nullptr;
}

} // namespace

ENGINE_DEFINE_COMPONENT(NVC)
void NVC::Describe(engine::TypeBuilder<NVC>& t) {
    t.Field("nameAim", &NVC::nameAim)
        .Field("animMe", &NVC::animMe)
        .Field("thaydo", &NVC::thaydo)
        .Field("nameSelect", &NVC::nameSelect)
        .Field("tui", &NVC::tui)
        .Field("aoNgan", &NVC::aoNgan)
        .Field("vayNgan", &NVC::vayNgan)
        .Field("vayDai", &NVC::vayDai)
        .Field("doiDau", &NVC::doiDau)
        .Field("bongTai", &NVC::bongTai)
        .Field("dayChuyen", &NVC::dayChuyen)
        .Field("kinh", &NVC::kinh)
        .Field("toc1", &NVC::toc1)
        .Field("toc2", &NVC::toc2)
        .Field("giayL", &NVC::giayL)
        .Field("giayR", &NVC::giayR)
        .Operation("ChonAoQuan", [](NVC& c, int id) { c.ChonAoQuan(id); })
        .Operation("ChonVayDai", [](NVC& c, int id) { c.ChonVayDai(id); })
        .Operation("ChonTui", [](NVC& c, int id) { c.ChonTui(id); })
        .Operation("ChonDoiDau", [](NVC& c, int id) { c.ChonDoiDau(id); })
        .Operation("ChonBongTai", [](NVC& c, int id) { c.ChonBongTai(id); })
        .Operation("ChonDayChuyen", [](NVC& c, int id) { c.ChonDayChuyen(id); })
        .Operation("ChonKinh", [](NVC& c, int id) { c.ChonKinh(id); })
        .Operation("ChonToc", [](NVC& c, int id) { c.ChonToc(id); })
        .Operation("ChonGiay", [](NVC& c, int id) { c.ChonGiay(id); })
        .Operation("RandomAnim", [](NVC& c) { c.RandomAnim(); });
}

NVC::Slot NVC::SlotOf(Group g) {
    switch (g) {
    case Group::Outfit: return {"outfit", "idQuanAo", kNone, true, &aoNgan, &vayNgan, &idQuanAo, &aoQuanSave, &vayNganSave};
    case Group::LongDress: return {"long dress", "idVayDai", kDefaultDress, false, &vayDai, nullptr, &idVayDai, &vayDaiSave, nullptr};
    case Group::Bag: return {"bag", "idTui", kNone, true, &tui, nullptr, &idTui, &tuiSave, nullptr};
    case Group::Headwear: return {"headwear", "idDoiDau", kNone, true, &doiDau, nullptr, &idDoiDau, &doiDauSave, nullptr};
    case Group::Earrings: return {"earrings", "idBongTai", kNone, true, &bongTai, nullptr, &idBongTai, &bongTaiSave, nullptr};
    case Group::Necklace: return {"necklace", "idDayChuyen", kNone, true, &dayChuyen, nullptr, &idDayChuyen, &dayChuyenSave, nullptr};
    case Group::Glasses: return {"glasses", "idKinh", kNone, true, &kinh, nullptr, &idKinh, &kinhSave, nullptr};
    case Group::Hair: return {"hair", "idToc", kDefaultHair, false, &toc1, &toc2, &idToc, &toc1Save, &toc2Save};
    case Group::Shoes: return {"shoes", "idGiay", kDefaultShoes, false, &giayL, &giayR, &idGiay, &giayLSave, &giayRSave};
    }
    return {};
}

// One layer is enough: a hair index found in toc2 but not in toc1 is still a valid choice.
bool NVC::Has(Group g, int index) {
    Slot s = SlotOf(g);
    return ItemAt(s.first, index) || ItemAt(s.second, index);
}

// ---- stored choices

int NVC::ReadStored(Group g) {
    Slot s = SlotOf(g);
    engine::PrefsStore& prefs = engine::Prefs();
    const engine::PrefKind kind = prefs.KeyKind(s.key);
    if (kind == engine::PrefKind::None) return s.defaultId;
    if (kind != engine::PrefKind::Int) {
        engine::LogWarning(std::string("NVC: the stored ") + s.key + " is not a whole number; the " + s.name +
                           " stays at " + std::to_string(s.defaultId));
        return s.defaultId;
    }
    const int v = prefs.GetInt(s.key, s.defaultId);
    // 100 passes for a group that may be empty. Hair has no such state, so a stored 100 counts
    // there as an ordinary index and becomes 6 unless hair 100 exists.
    if ((s.hasNone && v == kNone) || Has(g, v)) return v;
    engine::LogWarning(std::string("NVC: the stored ") + s.key + " " + std::to_string(v) + " is no " + s.name +
                       " of this character; it stays at " + std::to_string(s.defaultId));
    return s.defaultId;
}

void NVC::ReadStoredChoices() {
    idQuanAo = ReadStored(Group::Outfit);
    idVayDai = ReadStored(Group::LongDress);
    idDoiDau = ReadStored(Group::Headwear);
    idBongTai = ReadStored(Group::Earrings);
    idDayChuyen = ReadStored(Group::Necklace);
    idKinh = ReadStored(Group::Glasses);
    idToc = ReadStored(Group::Hair);
    idGiay = ReadStored(Group::Shoes);
    idTui = ReadStored(Group::Bag);
}

// Writes the field and the preference together, so the id comparisons in ChonAoQuan and ChonVayDai
// agree with what is stored.
void NVC::Store(Group g, int value) {
    Slot s = SlotOf(g);
    *s.idField = value;
    engine::Prefs().SetInt(s.key, value);
}

// ---- wearing

void NVC::TakeOff(Group g) {
    // Changes what is visible and leaves the id field and the store alone; callers that want the
    // removal remembered call Store as well.
    Slot s = SlotOf(g);
    Hide(s.firstSave);
    Hide(s.secondSave);
    worn[int(g)] = kNone;
}

// Does not hide what was on before. The saved handles are overwritten, so without a TakeOff first
// the old item would stay visible with no handle left to hide it by.
void NVC::PutOn(Group g, int index) {
    Slot s = SlotOf(g);
    if (engine::Object* o = ItemAt(s.first, index)) o->SetActive(true), *s.firstSave = o;
    if (s.second)
        if (engine::Object* o = ItemAt(s.second, index)) o->SetActive(true), *s.secondSave = o;
    worn[int(g)] = index;
}

void NVC::OnStart() {
    // loadNv ends by playing an animation, so the skeleton has to be found before it runs.
    if (!animMe) animMe = GetObject().GetComponent<engine::Skeleton>();
    ReadStoredChoices();
    loadNv();
}

void NVC::loadNv() {
    // What the character wears before any choice: the default dress, hair
    // and shoes, and nothing else.
    for (int g = 0; g < 9; ++g) {
        // Goes through whole arrays because the saved handles know nothing of items the scene
        // itself left active. The 9 of the loop must match the Group enum and the size of worn.
        Slot s = SlotOf(Group(g));
        for (Items* items : {s.first, s.second})
            if (items)
                for (auto& o : *items)
                    if (o) o->SetActive(false);
        TakeOff(Group(g));
    }
    const std::pair<Group, int> defaults[] = {
        {Group::LongDress, kDefaultDress}, {Group::Hair, kDefaultHair}, {Group::Shoes, kDefaultShoes}};
    // The defaults are put on without Store, so a group nobody has chosen from gets no key in the
    // preferences.
    for (auto [g, index] : defaults) {
        if (Has(g, index)) PutOn(g, index);
        else engine::LogWarning(std::string("NVC: ") + GetObject().Path() + " has no default " + SlotOf(g).name + " " +
                                std::to_string(index) + "; it wears none");
    }

    // A stored outfit wins over a stored long dress, since the two exclude each other. Default
    // indexes are skipped because those pieces are already on.
    if (idQuanAo == kNone) {
        if (idVayDai != kDefaultDress) ChonVayDai(idVayDai);
    } else {
        ChonAoQuan(idQuanAo);
    }
    if (idTui != kNone) ChonTui(idTui);
    if (idDoiDau != kNone) ChonDoiDau(idDoiDau);
    if (idBongTai != kNone) ChonBongTai(idBongTai);
    if (idDayChuyen != kNone) ChonDayChuyen(idDayChuyen);
    if (idKinh != kNone) ChonKinh(idKinh);
    if (idToc != kDefaultHair) ChonToc(idToc);
    if (idGiay != kDefaultShoes) ChonGiay(idGiay);

    // blockAim must drop before RandomAnim, which returns at once while it is set. An animation
    // picked by nameSelect is played directly instead, with no return to idle scheduled.
    if (nameSelect == kNoSelect) {
        blockAim = false;
        RandomAnim();
    } else if (nameSelect >= 0 && size_t(nameSelect) < nameAim.size()) {
        Play(nameAim[size_t(nameSelect)]);
    } else {
        engine::LogWarning("NVC: nameSelect " + std::to_string(nameSelect) + " is not one of the " +
                           std::to_string(nameAim.size()) + " animations; a random one plays");
        blockAim = false;
        RandomAnim();
    }
    blockAim = false;
}

// Compares with worn, not with the id field. While loading, idVayDai may already be 4 with dress 9
// still on; worn is 9, so ChonVayDai(4) goes through.
bool NVC::Accepts(Group g, int index) {
    if (!Has(g, index)) {
        engine::LogWarning(std::string("NVC: no ") + SlotOf(g).name + " " + std::to_string(index) + "; ignored");
        return false;
    }
    return worn[int(g)] != index; // the piece already on: nothing to do
}

void NVC::Wear(Group g, int index) {
    TakeOff(g);
    PutOn(g, index);
    Store(g, index);
}

// With dress 4 on, choosing outfit 2 hides the dress, stores idQuanAo 2 and puts idVayDai back to
// 9. The dress is then in neither worn nor the store, so dress 9 can be chosen afterwards although
// idVayDai already says 9.
void NVC::ChonAoQuan(int index) {
    if (!Accepts(Group::Outfit, index)) return;
    TakeOff(Group::LongDress);
    Wear(Group::Outfit, index);
    if (idVayDai != kDefaultDress) Store(Group::LongDress, kDefaultDress);
    const engine::Vec3 p = GetObject().Position();
    ShowEffect(p.x, p.y);
    RandomAnim();
}

void NVC::ChonVayDai(int index) {
    if (!Accepts(Group::LongDress, index)) return;
    TakeOff(Group::Outfit);
    Wear(Group::LongDress, index);
    // Without this the old outfit would come back at the next start, because loadNv looks at the
    // outfit first.
    if (idQuanAo != kNone) Store(Group::Outfit, kNone);
    const engine::Vec3 p = GetObject().Position();
    ShowEffect(p.x, p.y);
    RandomAnim();
}

void NVC::ChooseToggle(Group g, int index) {
    if (!Has(g, index)) {
        Accepts(g, index); // says why
        return;
    }
    // Testing worn rather than the id field matters at load: with a stored idTui of 3, worn is
    // still 100, so ChonTui(3) puts the bag on instead of toggling it off. Taking a piece off
    // gives no sparkle and no animation.
    if (worn[int(g)] == index) {
        TakeOff(g);
        Store(g, kNone);
        return;
    }
    Wear(g, index);
    // The first array is enough here: the toggle groups have no second layer, and Has has already
    // found the item.
    const engine::Vec3 p = ItemAt(SlotOf(g).first, index)->Position();
    ShowEffect(p.x, p.y);
    RandomAnim();
}

void NVC::ChonTui(int index) { ChooseToggle(Group::Bag, index); }
void NVC::ChonDoiDau(int index) { ChooseToggle(Group::Headwear, index); }
void NVC::ChonBongTai(int index) { ChooseToggle(Group::Earrings, index); }
void NVC::ChonDayChuyen(int index) { ChooseToggle(Group::Necklace, index); }
void NVC::ChonKinh(int index) { ChooseToggle(Group::Glasses, index); }

void NVC::ChonToc(int index) {
    if (!Accepts(Group::Hair, index)) return;
    Wear(Group::Hair, index);
    // Either layer may be missing; the sparkle goes to the one there is.
    engine::Object* front = ItemAt(&toc1, index);
    const engine::Vec3 p = (front ? front : ItemAt(&toc2, index))->Position();
    ShowEffect(p.x, p.y);
    RandomAnim();
}

void NVC::ChonGiay(int index) {
    if (!Accepts(Group::Shoes, index)) return;
    Wear(Group::Shoes, index);
    engine::Object* left = ItemAt(&giayL, index);
    engine::Object* right = ItemAt(&giayR, index);
    // A missing shoe borrows the position of the other, so the midpoint falls on the one there is.
    // With shoes at x -0.2 and 0.4 the sparkle appears at 0.1; with the left one alone, at -0.2.
    const engine::Vec3 l = (left ? left : right)->Position(), r = (right ? right : left)->Position();
    ShowEffect((l.x + r.x) / 2, l.y);
    RandomAnim();
}

// Silent while the stored choices are replayed, and in scenes where no menu is set.
void NVC::ShowEffect(float x, float y) {
    if (thaydo && !blockAim) thaydo->InsEffect(x, y);
}

// ---- reactions

void NVC::Play(const std::string& name) {
    if (engine::Skeleton* s = animMe.Get()) s->PlayAnimation(0, name, true);
}

void NVC::RandomAnim() {
    if (blockAim || nameAim.empty()) return;
    id = engine::Rng().Range(0, int(nameAim.size()));
    const std::string& name = nameAim[size_t(id)];
    Play(name);
    const float seconds = animMe ? animMe->Duration(name) : 0;
    // Stops the previous return to idle, or it would cut the new animation short: after a 2 s
    // animation, one of 3 s begun at 1.5 s would give way to idle at 2 s.
    if (chaychay) StopRoutine(chaychay);
    chaychay = StartRoutine(DemAim(seconds));
}

engine::Routine NVC::DemAim(float seconds) {
    co_await engine::Wait(seconds);
    // Cleared before playing, so that the next RandomAnim does not try to stop a routine that has
    // done its waiting.
    chaychay = 0;
    if (!nameAim.empty()) Play(nameAim.front());
}
