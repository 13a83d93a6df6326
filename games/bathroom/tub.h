#pragma once
// The bathtub, the bathroom's first stage:
//
//   StartLv1         the teddy walks in holding the small sponge; a tap on
//                    it hands the sponge over and the big sponge appears
//   BtChaiRuaBonTam  the bath-cleaner bottle: a first tap brings it over and
//                    opens its cap (2 s, untouchable meanwhile); after that
//                    it is dragged and tips to pour, and stays where it is let go
//   BotBien          the big sponge: held under the pouring cleaner
//                    ("NuocRua") it foams (kFoamSteps physics steps shows the
//                    foam, kFoamedSteps finishes it) and the foam patches
//                    (GroundBot) appear on the tub; dragged over every patch
//                    it scrubs them, then it is put away and the shower comes
//   FrefabBot        one foam patch: rinsed by the shower's "XoaBot" it bubbles
//                    out and goes kRinseSeconds later, counting once
//   KeoVoiRua        a rinsing shower or tap, dragged while the water runs
//                    (held: nuoc and vatxoa show); the tub's finishes at the
//                    kPatches-th rinsed patch and shows its stage switch
//
// The dragged pieces are chores tools (games/chores/chores_tool.h): they
// react while their area is on and stay where they are let go; the teddy's
// sponge is a one-press thing. Invariants: the teddy's sponge is taken
// once; a patch counts once (its area goes off on the first rinse
// contact); a shower counts nothing after it has finished, and
// KeoVoiRua::voiRua reads empty once that shower is gone.
#include <vector>

#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/core/math.h"
#include "platform/core/routine.h"
#include "platform/core/scene.h"
#include "platform/render/sprite.h"
#include "games/bathroom/bathroom_objects.h"
#include "games/chores/chores_tool.h"
#include "games/chores/press_once.h"

namespace engine {
class BoxArea;
}

// Names and tags the tub's pieces know each other by.
namespace BathTags {
inline constexpr const char* Cleaner = "NuocRua"; // object name: the cleaner pouring from the bottle
inline constexpr const char* Patch = "Bot";       // tag: a foam patch on the tub
inline constexpr const char* Rinse = "XoaBot";    // object name: the shower's rinsing water
inline constexpr const char* BasinSpot = "BotChau"; // tag: a foam spot in the basin
} // namespace BathTags

class StartLv1 : public ChoresPressOnce {
    ENGINE_COMPONENT(StartLv1, ChoresPressOnce)

public:
    static constexpr float kTeddyInSeconds = 0.5f;
    static constexpr float kTeddyOutSeconds = 1;
    static constexpr float kSpongeFlySeconds = 0.5f;
    static constexpr float kSpongeSpinSeconds = 0.3f;

    engine::Handle<engine::Object> teddy;
    engine::Handle<engine::Object> postarGetTeddy;
    engine::Handle<engine::Object> hdBam;
    engine::Handle<engine::Object> botbienTo;
    engine::Handle<engine::Object> parrrrr;
    float posStart_x = 0, posStart_y = 0;

    void OnStart() override;
    void NextBuoc();

protected:
    void Pressed() override;

private:
    engine::Routine BamBot();
    engine::Routine NextLater();
};

class BotBien;

class BtChaiRuaBonTam : public ChoresTool {
    ENGINE_COMPONENT(BtChaiRuaBonTam, ChoresTool)

public:
    static constexpr float kPourAngle = 110;

    engine::Handle<engine::Object> hdBam;
    engine::Handle<engine::Object> tarGetPos;
    engine::Handle<engine::Object> bong;
    engine::Handle<engine::Object> hdKeo; // optional
    bool checkClick = false;

    // Where the cleaner is to be poured (the sponge sets itself here when it
    // enables the bottle); the next-touch mark drags the bottle onto it.
    engine::Handle<engine::Object> pourOnto;

    void OnStart() override;
    void OnBox();

protected:
    void Pressed() override;

private:
    engine::Routine OpenLater();
    engine::Routine MoLap();
};

class BotBien : public ChoresTool {
    ENGINE_COMPONENT(BotBien, ChoresTool)

public:
    static constexpr int kFoamSteps = 50;    // the foam shows on the sponge
    static constexpr int kFoamedSteps = 140; // the sponge is foamed
    static constexpr engine::Vec2 kHeldBox{0.5f, 0.5f};
    static constexpr engine::Vec2 kRestBox{1.37f, 0.78f};

    engine::Handle<engine::Object> bot;
    engine::Handle<engine::Object> hdKeoBot;
    engine::Handle<engine::Object> effectNuocTay;
    engine::Handle<engine::Object> banbontam;
    engine::TemplateRef GroundBot;
    engine::Handle<engine::Object> nuocRua;
    engine::TemplateRef effectXog;
    engine::Sprite ImgUp;
    int count = 0;
    bool checkPlay = false;
    // Shown once every patch of the tub has been scrubbed (the shower);
    // the sponge is put away then.
    engine::Handle<engine::Object> shower;

    void OnStart() override;
    void OnUpdate() override;
    void OnContactEnter(engine::ContactArea& other) override;
    void OnContactStay(engine::ContactArea& other) override;
    void OnContactExit(engine::ContactArea& other) override;
    // Taken only once it is foamed.
    void OnPointerDown(const engine::PointerEvent& e) override;

    // The patches of the tub (from the GroundBot copy) and how many are scrubbed.
    const std::vector<engine::Handle<engine::Object>>& Patches() const { return patches; }
    int Scrubbed() const { return scrubbed; }

protected:
    void Pressed() override;
    void Released(bool released) override;

private:
    void Foamed(engine::Object& cleaner);
    void Scrub(engine::Object& patch);
    engine::BoxArea* Box() const;

    std::vector<engine::Handle<engine::Object>> patches;
    int scrubbed = 0;
    bool scrubDone = false;
    bathroom::NextTarget mark;
};

class KeoVoiRua;

class FrefabBot : public engine::Component {
    ENGINE_COMPONENT(FrefabBot, engine::Component)

public:
    static constexpr float kRinseSeconds = 4;

    void OnContactEnter(engine::ContactArea& other) override;
    void send();

private:
    engine::Routine SendLater();
    // The shower whose water touched the patch: the count goes to it (and
    // to nothing once it has finished and gone), never to a tap that has
    // taken KeoVoiRua::voiRua over since.
    engine::Handle<KeoVoiRua> rinsedBy;
    bool rinsed = false;
};

class XoaBotChau;

class KeoVoiRua : public ChoresTool {
    ENGINE_COMPONENT(KeoVoiRua, ChoresTool)

public:
    static constexpr int kPatches = 8; // rinsed patches that finish the tub
    static constexpr float kStartDelay = 0.5f;
    static constexpr float kFindDelay = 0.2f;

    static engine::Handle<KeoVoiRua> voiRua;

    engine::Handle<engine::Object> nuoc;
    engine::Handle<engine::Object> vatxoa;
    engine::Handle<engine::Object> hdrua; // optional
    engine::Handle<engine::Object> ChuyenMan_;
    engine::Handle<engine::Object> posIns;
    engine::TemplateRef effect;
    std::vector<engine::Handle<engine::Object>> bot;
    int count = 0;

    void OnEnable() override;
    void OnUpdate() override;
    void OnDestroy() override;
    void dem();
    bool Finished() const { return finished; }

protected:
    void Pressed() override;
    void Released(bool released) override;

private:
    engine::Routine bathd();
    void Water(bool on);

    bool finished = false;
    engine::RoutineId starting = 0;
    bathroom::NextTarget mark;
};
