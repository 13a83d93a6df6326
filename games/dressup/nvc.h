#pragma once
// NVC: the main character, dressed from the stored dress-up choices in every
// scene that shows it (the dress-up scene, the kitchen, the car and the
// chores). It has one scene object per wearable item, in nine groups; each
// choice shows the item, hides what it replaces and is stored at once.
//
//   group       arrays             key            none / default  kind
//   outfit      aoNgan + vayNgan   "idQuanAo"     100             excludes the long dress; cannot be taken off
//   long dress  vayDai             "idVayDai"     9 (an item)     excludes the outfit; cannot be taken off
//   bag         tui                "idTui"        100             a second choice of the worn one takes it off
//   headwear    doiDau             "idDoiDau"     100             toggle
//   earrings    bongTai            "idBongTai"    100             toggle
//   necklace    dayChuyen          "idDayChuyen"  100             toggle
//   glasses     kinh               "idKinh"       100             toggle
//   hair        toc1 + toc2        "idToc"        6 (an item)     replace only; either layer may be missing
//   shoes       giayL + giayR      "idGiay"       10 (an item)    replace only
//
// On its first frame the character wears long dress 9, hair 6 and shoes 10
// (and nothing else), then puts on the stored choices silently. A stored
// value that is not a whole number, or names no item of this character,
// is left as it is in the store and the group's default is worn, with a
// log line. A choice of an index the character does not have is ignored
// with a log line.
//
// For the kitchen, the car and the chores, the operations to use:
//   RandomAnim()   a happy reaction: a random animation of nameAim, then
//                  back to the idle one (nameAim[0]) when it ends
//   nameSelect     an animation index to play at start instead (100: none)
//   the choose operations (ChonAoQuan ... ChonGiay) if a scene changes clothes
// Put the shared character template in the scene; its arrays are what the
// stored indexes mean.
#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/core/routine.h"

namespace engine {
class Skeleton;
}
class MenuThayDo;

class NVC : public engine::Component {
    ENGINE_COMPONENT(NVC, engine::Component)

public:
    static constexpr int kNone = 100;         // nothing chosen (outfit and toggles)
    static constexpr int kDefaultDress = 9;   // worn when nothing else is
    static constexpr int kDefaultHair = 6;
    static constexpr int kDefaultShoes = 10;
    static constexpr int kNoSelect = 100;     // nameSelect: a random animation at start

    using Items = std::vector<engine::Handle<engine::Object>>;

    int id = 0;                              // the animation RandomAnim chose last
    std::vector<std::string> nameAim;        // entry 0 is the idle animation
    engine::Handle<engine::Skeleton> animMe; // found on the object at start
    bool blockAim = true;                    // until the stored choices are on: no sparkle, no animation
    engine::Handle<MenuThayDo> thaydo;       // the dress-up menu (empty elsewhere)
    int nameSelect = kNoSelect;
    Items tui;        int idTui = kNone;           engine::Handle<engine::Object> tuiSave;
    Items aoNgan;     Items vayNgan; int idQuanAo = kNone;
    engine::Handle<engine::Object> aoQuanSave, vayNganSave;
    Items vayDai;     int idVayDai = kDefaultDress; engine::Handle<engine::Object> vayDaiSave;
    Items doiDau;     int idDoiDau = kNone;        engine::Handle<engine::Object> doiDauSave;
    Items bongTai;    int idBongTai = kNone;       engine::Handle<engine::Object> bongTaiSave;
    Items dayChuyen;  int idDayChuyen = kNone;     engine::Handle<engine::Object> dayChuyenSave;
    Items kinh;       int idKinh = kNone;          engine::Handle<engine::Object> kinhSave;
    Items toc1;       Items toc2; int idToc = kDefaultHair;
    engine::Handle<engine::Object> toc1Save, toc2Save;
    Items giayL;      Items giayR; int idGiay = kDefaultShoes;
    engine::Handle<engine::Object> giayLSave, giayRSave;
    engine::RoutineId chaychay = 0; // the running return to idle

    void OnStart() override;

    void ChonAoQuan(int id);
    void ChonVayDai(int id);
    void ChonTui(int id);
    void ChonDoiDau(int id);
    void ChonBongTai(int id);
    void ChonDayChuyen(int id);
    void ChonKinh(int id);
    void ChonToc(int id);
    void ChonGiay(int id);
    void RandomAnim();
    void loadNv();
    void ShowEffect(float x, float y);

    // Reads the nine stored choices into the id fields (checked, see above).
    void ReadStoredChoices();

    // The item index worn in a group, or kNone.
    enum class Group { Outfit, LongDress, Bag, Headwear, Earrings, Necklace, Glasses, Hair, Shoes };
    int Worn(Group g) const { return worn[int(g)]; }

private:
    struct Slot; // one group's arrays, id field, worn objects and key
    Slot SlotOf(Group g);
    bool Has(Group g, int index);
    int ReadStored(Group g);
    void Store(Group g, int value);
    void TakeOff(Group g);
    void PutOn(Group g, int index);
    // The index is a piece of the group and not the one on (logs when it is no piece).
    bool Accepts(Group g, int index);
    // Takes off what the group wears, puts the piece on, stores it.
    void Wear(Group g, int index);
    void ChooseToggle(Group g, int index);
    void Play(const std::string& name);
    engine::Routine DemAim(float seconds);

    int worn[9] = {kNone, kNone, kNone, kNone, kNone, kNone, kNone, kNone, kNone};
};
