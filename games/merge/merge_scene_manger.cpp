/*
 * Runs a visit to the merge scene as a chain of timed routines. A pick sets lockSelect and
 * curMerge, and StartRoll then builds the character and a working copy of its data, from which
 * each turn takes one part. The chain pauses after a spin until MergeSpineCtrl reports an attached
 * part through NextPiece or StartFinishMerge. The first lights a star and spins again; the second
 * ends in ShowMergeSelect, which clears the build for the next pick.
 */
#include "games/merge/merge_scene_manger.h"

#include "games/merge/mechine_slot.h"
#include "games/merge/merge_box.h"
#include "games/merge/merge_codecs.h"
#include "games/merge/merge_item.h"
#include "games/merge/merge_select.h"
#include "games/merge/merge_spine_ctrl.h"
#include "platform/core/log.h"
#include "platform/core/object.h"
#include "platform/core/random.h"
#include "platform/core/trace.h"
#include "platform/core/type_builder.h"
#include "platform/core/weak_call.h"
#include "platform/core/world.h"
#include "platform/input/input_system.h"
#include "platform/render/particle_emitter.h"
#include "platform/render/sprite_codec.h"
#include "platform/tween/tween.h"
#include "shell/audio_manager.h"
#include "toolkit/next_touch.h"

namespace com::wrenlet::mirel::merger {

ENGINE_DEFINE_COMPONENT(MergeSceneManger)

namespace {
// StartRoll needs the template and AddImageToSlot needs a part to deal, so a character lacking
// either is refused at the pick.
bool Buildable(const MergeData& d) { return d.spineCtrlPbr && !d.mergePieces.empty(); }

// How far a visit got, for random play's report: 1 picked, 1 + n the n-th
// part on, then the dance and the selection again.
void TraceMergeStage(int stage, const std::string& what) {
    engine::Trace("merge", "stage " + std::to_string(stage) + " " + what);
}
// Counts attached parts; with no character the count is 0, so the trace still gets a valid stage.
int PartsOn(const MergeSpineCtrl* c) {
    int n = 0;
    if (c)
        for (const PieceType& p : c->pieceTypes) n += p.actived ? 1 : 0;
    return n;
}
} // namespace

void MergeSceneManger::Describe(engine::TypeBuilder<MergeSceneManger>& t) {
    t.Field("mergeDatas", &MergeSceneManger::mergeDatas)
        .Field("mergeSpineParent", &MergeSceneManger::mergeSpineParent)
        .Field("mechineSlots", &MergeSceneManger::mechineSlots)
        .Field("randomSprite", &MergeSceneManger::randomSprite)
        .Field("groupSelect", &MergeSceneManger::groupSelect)
        .Field("groupPlay", &MergeSceneManger::groupPlay)
        .Field("mergeSelects", &MergeSceneManger::mergeSelects)
        .Field("starGroup", &MergeSceneManger::starGroup)
        .Field("starOn", &MergeSceneManger::starOn)
        .Field("starOff", &MergeSceneManger::starOff)
        .Field("starFxPb", &MergeSceneManger::starFxPb)
        .Field("traiTimPb", &MergeSceneManger::traiTimPb)
        .Field("spriteOne", &MergeSceneManger::spriteOne)
        .Field("spriteTwo", &MergeSceneManger::spriteTwo);
}

void MergeSceneManger::OnCreate() {
    MonoSingleton<MergeSceneManger>::OnCreate();
    // A duplicate must stop here, or it would unlock the pictures and hide the play objects under
    // the instance already running.
    if (IsDuplicate()) return;
    MergeItem::lockClick = false; // a flag of the reels' pictures, fresh for every visit
    // The scene's data must fit the game's shape; say what does not, the
    // game keeps to what it can use.
    if (mechineSlots.size() > size_t(kMaxSlots))
        engine::LogWarning("MergeSceneManger: " + std::to_string(mechineSlots.size()) + " reels; the machine deals to at most " +
                           std::to_string(kMaxSlots));
    // Only a warning, because MergeSelecetClick checks the id against both lists: with five
    // characters to pick and four data entries, id 4 is refused.
    if (mergeSelects.size() != mergeDatas.size())
        engine::LogWarning("MergeSceneManger: " + std::to_string(mergeSelects.size()) + " characters to pick but " +
                           std::to_string(mergeDatas.size()) + " characters' data");
    for (size_t i = 0; i < mergeDatas.size(); ++i) {
        if (mergeDatas[i].randomFail.size() < size_t(MergeData::kDecoys))
            engine::LogWarning("MergeSceneManger: character " + std::to_string(i) + " has " +
                               std::to_string(mergeDatas[i].randomFail.size()) + " decoys, fewer than " +
                               std::to_string(MergeData::kDecoys));
        if (!Buildable(mergeDatas[i]))
            engine::LogWarning("MergeSceneManger: character " + std::to_string(i) + " has no parts or no template; it cannot be picked");
    }
    if (randomSprite.empty()) engine::LogWarning("MergeSceneManger: no filler pictures for the reels");
    ShowPlay(false);
}

void MergeSceneManger::OnStart() {
    PlayMusic(kMusicSelect);
    MarkSelection();
}

void MergeSceneManger::OnUpdate() { ReadDeveloperKeys(); }

void MergeSceneManger::ReadDeveloperKeys() {
#ifndef NDEBUG
    // Debug builds only: it deals a part while the last one is still on
    // the reels, which used up in play would leave the machine with nothing
    // to deal before the character is complete.
    if (engine::Input().KeyDown("T")) {
        engine::Log("MergeSceneManger: developer key T");
        NextPiece();
    }
#endif
}

void MergeSceneManger::PlayMusic(int id) {
    if (AudioManager* a = AudioManager::Instance()) a->PlayMusic(id);
}

void MergeSceneManger::ShowPlay(bool on) {
    for (auto& h : groupPlay)
        if (engine::Object* o = h.Get()) o->SetActive(on);
}

void MergeSceneManger::MarkSelection() {
    toolkit::NextTouch::Clear(*this);
    for (auto& s : mergeSelects)
        if (MergeSelect* select = s.Get()) toolkit::NextTouch::Tap(*this, select->GetObject());
}

void MergeSceneManger::MergeSelecetClick(MergeSelect& select) {
    // Holds off a second pick during the wait in SelectIE, which would otherwise start a second
    // build.
    if (lockSelect) return;
    const int id = select.Id();
    // The id must fit mergeSelects too, since SetWinMergeSelect later uses it as an index there. A
    // refused pick returns before the lock is set, so the other characters can still be chosen.
    if (id < 0 || id >= int(mergeDatas.size()) || id >= int(mergeSelects.size()) || !Buildable(mergeDatas[size_t(id)])) {
        engine::LogWarning("MergeSceneManger: character " + std::to_string(id) + " has no data to build; the pick is ignored");
        return;
    }
    lockSelect = true;
    curMerge = id;
    TraceMergeStage(1, "picked " + select.GetObject().Name());
    toolkit::NextTouch::Clear(*this);
    select.ClickAnim();
    ShowEffectTraiTim(select.GetObject().Position() + engine::Vec3{0, 1, 0}, 5);
    StartRoutine(SelectIE());
}

engine::Routine MergeSceneManger::SelectIE() {
    co_await engine::Wait(kSelectTime);
    HidenMergeSelect();
}

void MergeSceneManger::HidenMergeSelect() {
    // The selection goes away before the lock opens, so the lock covers the whole time it is on
    // view.
    if (engine::Object* g = groupSelect.Get()) g->SetActive(false);
    lockSelect = false;
    ShowPlay(true);
    StartRoll();
    PlayMusic(kMusicBuild);
}

void MergeSceneManger::StartRoll() {
    if (curMerge < 0 || curMerge >= int(mergeDatas.size())) return;
    // Dealing erases parts and drawing decoys shuffles them, so both work on a copy. The scene's
    // own entry keeps its full list for when the same character is picked again.
    dataActived = mergeDatas[size_t(curMerge)].DeepCoppy();
    if (!dataActived.spineCtrlPbr) return;
    engine::Object* character = GetWorld()->Instantiate(*dataActived.spineCtrlPbr, mergeSpineParent.Get());
    curMergeSpineCtrl = character ? character->GetComponent<MergeSpineCtrl>() : nullptr;
    if (!curMergeSpineCtrl) {
        engine::LogWarning("MergeSceneManger: the template of character " + std::to_string(curMerge) + " has no MergeSpineCtrl");
        return;
    }
    // Dealing counts mergePieces while CheckDone looks at pieceTypes. With four parts dealt to a
    // figure of five, one part stays off and StartFinishMerge is not reached.
    if (curMergeSpineCtrl->pieceTypes.size() != dataActived.mergePieces.size())
        engine::LogWarning("MergeSceneManger: character " + std::to_string(curMerge) + " deals " +
                           std::to_string(dataActived.mergePieces.size()) + " parts to a figure of " +
                           std::to_string(curMergeSpineCtrl->pieceTypes.size()) + "; it may never be complete");
    engine::Tween::LocalMoveY(character, kDropFrom, kDropTime).SetEase(engine::Ease::Linear).From();
    // The wait starts together with the fall: one second of falling, then two of rest before the
    // reels turn.
    StartRoutine(DropThenSpin());
}

engine::Routine MergeSceneManger::DropThenSpin() {
    co_await engine::Wait(kFirstSpinAfter);
    AddImageToSlot();
}

void MergeSceneManger::RerollMeachine() { AddImageToSlot(); }

void MergeSceneManger::AddImageToSlot() {
    // Reels past the fourth get neither data nor a spin; with fewer reels, the winner is drawn
    // from those there are.
    const int slots = std::min(int(mechineSlots.size()), kMaxSlots);
    if (slots == 0) return;
    // The upper bound has to be exclusive, as the result is used as an index: four reels give 0 to
    // 3.
    const int winner = engine::Rng().Range(0, slots);
    auto& pieces = dataActived.mergePieces;
    // Once the last part has been dealt a further call changes nothing on the reels.
    if (pieces.empty()) return;
    const int pick = engine::Rng().Range(0, int(pieces.size()));
    // Taken by value, because the erase on the next line would leave a reference pointing at
    // another part or past the end.
    const MergePiece part = pieces[size_t(pick)];
    // Dealt without putting back, so an entry comes up once in a build.
    pieces.erase(pieces.begin() + pick);
    // Decoys are matched to reels by reel number and the winner's is passed over: if reel 1 wins,
    // reels 0, 2 and 3 show decoys 0, 2 and 3.
    const std::vector<engine::Sprite> decoys = dataActived.GetRandomFail();
    for (int i = 0; i < slots; ++i) {
        MechineSlot* slot = mechineSlots[size_t(i)].Get();
        if (!slot) continue;
        if (i == winner) slot->SetData(part.index_, part.pieceType, part.pieceSrite);
        // a reel without a decoy of its own shows a filler, which takes no box either
        else slot->SetData(-1, "Null", i < int(decoys.size()) ? decoys[size_t(i)] : GetRandomSprite());
    }
    // A separate pass, so no reel starts before all of them have their data.
    for (int i = 0; i < slots; ++i)
        if (MechineSlot* slot = mechineSlots[size_t(i)].Get()) slot->StartMechine();

    // the part's own reel and box are what to touch next
    toolkit::NextTouch::Clear(*this);
    MechineSlot* won = mechineSlots[size_t(winner)].Get();
    MergeItem* item = won ? won->mergeItem.Get() : nullptr;
    MergeSpineCtrl* character = curMergeSpineCtrl.Get();
    if (!item || !character) return;
    // The first box with the part's type name becomes the target of the hint. The names must match
    // exactly; otherwise the reels still spin, but only the warning below follows and no hint is
    // set.
    for (MergeBox* box : character->GetObject().GetComponentsInChildren<MergeBox>())
        if (box->TypeName() == part.pieceType) {
            toolkit::NextTouch::Drag(*this, item->GetObject(), box->GetObject());
            return;
        }
    engine::LogWarning("MergeSceneManger: character " + std::to_string(curMerge) + " has no box for \"" + part.pieceType + "\"");
}

// ChangleAnimation calls this after marking the part as active, so the count already includes it:
// the first part gives stage 2.
void MergeSceneManger::NextPiece() {
    toolkit::NextTouch::Clear(*this);
    const int on = PartsOn(curMergeSpineCtrl.Get());
    TraceMergeStage(1 + on, "part " + std::to_string(on) + " on");
    StartRoutine(NextPieceIE());
}

// Five seconds pass from the part to the next spin, with the star set off after two.
engine::Routine MergeSceneManger::NextPieceIE() {
    co_await engine::Wait(kStarAfter);
    SetActivedStart();
    co_await engine::Wait(kSpinAfterStar);
    RerollMeachine();
}

void MergeSceneManger::StartFinishMerge() {
    toolkit::NextTouch::Clear(*this);
    const int on = PartsOn(curMergeSpineCtrl.Get());
    TraceMergeStage(1 + on, "part " + std::to_string(on) + " on, the last");
    StartRoutine(FinishMergeIE());
}

// Counted from the last part: fanfare at 0.5 seconds, star at 2, dance music at 4, selection at
// 13. The figure's own animation runs beside this in MergeSpineCtrl::FinishMerge with its own
// waits, so a change of timing here has to be matched there.
engine::Routine MergeSceneManger::FinishMergeIE() {
    co_await engine::Wait(0.5f);
    if (AudioManager* a = AudioManager::Instance()) a->PlayUi(kUiFinish);
    co_await engine::Wait(1.5f);
    SetActivedStart();
    co_await engine::Wait(2.0f);
    // The character's index doubles as its music number. Indices 5 and 6 would fall on
    // kMusicSelect and kMusicBuild.
    PlayMusic(curMerge);
    TraceMergeStage(2 + PartsOn(curMergeSpineCtrl.Get()), "dance");
    co_await engine::Wait(9.0f);
    ShowMergeSelect();
}

void MergeSceneManger::SetActivedStart() {
    // Counting starts at -1, so the first part lights star 0. With three stars, a fourth part
    // brings the count to 3 and no star is touched.
    starCount += 1;
    if (starCount >= int(starGroup.size())) return;
    engine::SpriteRenderer* star = starGroup[size_t(starCount)].Get();
    if (!star) return;
    engine::Vec3 from;
    if (MergeSpineCtrl* character = curMergeSpineCtrl.Get()) {
        from = character->GetObject().Position();
        // The effect leaves from the box of the part attached last; without one it leaves from the
        // character's own position.
        if (PieceType* part = character->GetCurPice(); part && part->boxCollider) from = part->boxCollider->Position();
    }
    ShowStarFX(star->GetObject().Position(), from);
    // The callback runs a second or so later, so it holds a handle and checks it instead of
    // keeping the raw pointer. The flying effect needs 0.1 + 0.6 = 0.7 seconds, and so arrives
    // before the star lights at 1.0.
    engine::Handle<engine::SpriteRenderer> lit = star;
    engine::Tween::PunchScale(&star->GetObject(), {0.2f, 0.2f, 0.2f}, 0.5f, 10, 1)
        .SetEase(engine::Ease::Flash)
        .SetDelay(1.0f)
        .OnStart(engine::WeakCall(this, [lit](MergeSceneManger& m) {
            if (lit) lit->SetSprite(m.starOn);
            if (AudioManager* a = AudioManager::Instance()) a->PlaySound(kSoundStar);
        }));
}

void MergeSceneManger::ResetStart() {
    for (auto& s : starGroup)
        if (engine::SpriteRenderer* star = s.Get()) {
            // Killed before the scale is set, or a punch still running would write its own scale
            // over it.
            engine::Tween::Kill(&star->GetObject());
            star->GetObject().SetLocalScale(1);
            star->SetSprite(starOff);
        }
    // Back to -1, not 0, because SetActivedStart adds one before it uses the index.
    starCount = -1;
}

void MergeSceneManger::ShowStarFX(engine::Vec3 pos, engine::Vec3 from) {
    if (!starFxPb) return;
    engine::Object* fx = GetWorld()->Instantiate(*starFxPb, from);
    if (!fx) return;
    engine::Tween::Move(fx, pos, 0.6f)
        .SetEase(engine::Ease::OutSine)
        .SetDelay(0.1f)
        .OnComplete([fx = engine::Handle<engine::Object>(fx)] {
            if (fx) fx->GetWorld()->Destroy(fx.Get());
        });
}

engine::Object* MergeSceneManger::ShowEffectTraiTim(engine::Vec3 pos, int layerOrder) {
    if (!traiTimPb) return nullptr;
    engine::Object* fx = GetWorld()->Instantiate(*traiTimPb, pos);
    if (!fx) return nullptr;
    for (engine::ParticleEmitter* e : fx->GetComponentsInChildren<engine::ParticleEmitter>()) e->sortingOrder = layerOrder;
    fx->SetLocalScale(1.5f);
    // The effect removes itself after three seconds, so a caller must not keep the returned
    // pointer beyond that.
    GetWorld()->Destroy(fx, 3.0f);
    return fx;
}

void MergeSceneManger::ShowMergeSelect() {
    // Counted before ResetMeachine destroys the character and clears its handle; read afterwards
    // it would be 0.
    const int on = PartsOn(curMergeSpineCtrl.Get());
    lockSelect = false;
    if (engine::Object* g = groupSelect.Get()) g->SetActive(true);
    ResetMeachine();
    ShowPlay(false);
    SetWinMergeSelect();
    PlayMusic(kMusicSelect);
    MarkSelection();
    TraceMergeStage(3 + on, "the selection again");
}

void MergeSceneManger::ResetMeachine() {
    if (MergeSpineCtrl* character = curMergeSpineCtrl.Get()) GetWorld()->Destroy(&character->GetObject());
    // From here until the next StartRoll there is no current character, and the code that reads
    // this handle tests for that.
    curMergeSpineCtrl = nullptr;
    for (auto& s : mechineSlots)
        if (MechineSlot* slot = s.Get()) slot->ResetScroll();
    ResetStart();
}

void MergeSceneManger::SetWinMergeSelect() {
    if (curMerge < 0 || curMerge >= int(mergeSelects.size())) return;
    if (MergeSelect* select = mergeSelects[size_t(curMerge)].Get()) select->ShowWinAnim();
}

engine::Sprite MergeSceneManger::GetRandomSprite() const {
    const engine::Sprite* s = GetRandomItemFromList(&randomSprite);
    // With no filler pictures the reel is given an empty sprite.
    return s ? *s : engine::Sprite{};
}

const engine::Sprite* MergeSceneManger::GetRandomItemFromList(const std::vector<engine::Sprite>* list) {
    if (!list || list->empty()) return nullptr;
    // Points into the caller's list, so it holds only while that list is unchanged;
    // GetRandomSprite copies the picture at once.
    return &(*list)[size_t(engine::Rng().Range(0, int(list->size())))];
}

} // namespace com::wrenlet::mirel::merger
