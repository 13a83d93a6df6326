// The character: what it wears on a fresh store and after stored choices,
// how the groups replace, exclude and toggle, what is stored and read again
// by a fresh character, broken stored values and bad indexes, and its
// reactions.
#include "tests/games/dressup/dressup_fixture.h"

namespace dressuptest {
namespace {

// The expected lists are in alphabetical order because they are compared position by position; a
// new name has to go in at its sorted place.
const Names kDefaults = {"dress9", "hairBack6", "hairFront6", "shoeL10", "shoeR10"};

TEST_F(DressupTest, FreshStoreWearsTheDefaultDressHairAndShoesOnly) {
    NVC* c = MakeCharacter(MakeMenu());
    // Whatever the scene left showing, the start is the defaults.
    c->kinh[1]->SetActive(true);
    c->vayDai[9]->SetActive(false);
    Frame();
    EXPECT_EQ(Shown(*c), kDefaults);
    EXPECT_EQ(c->Worn(NVC::Group::LongDress), 9);
    EXPECT_EQ(c->vayDaiSave, c->vayDai[9]);
    EXPECT_EQ(c->toc1Save, c->toc1[6]);
    EXPECT_EQ(c->giayRSave, c->giayR[10]);
    EXPECT_TRUE(engine::Prefs().Keys().empty()) << "nothing stored until the child chooses";
    EXPECT_EQ(Sparkles(), 0);
    EXPECT_FALSE(c->blockAim);
    // c->id holds the index the random pick landed on, so the check follows the pick and needs no
    // fixed seed.
    EXPECT_EQ(c->animMe->CurrentAnimation(), c->nameAim[size_t(c->id)]) << "a random animation plays";
}

TEST_F(DressupTest, StoredChoicesAreWornSilently) {
    auto& prefs = engine::Prefs();
    // Both clothing keys are set on purpose. 9 is what idVayDai holds while an outfit is worn, so
    // outfit 2 must win and no dress may show. Hair 3 has a back layer only, which is why no
    // hairFront is expected.
    prefs.SetInt("idQuanAo", 2);
    prefs.SetInt("idVayDai", 9);
    prefs.SetInt("idTui", 1);
    prefs.SetInt("idKinh", 0);
    prefs.SetInt("idDoiDau", 2);
    prefs.SetInt("idToc", 3);
    prefs.SetInt("idGiay", 4);
    NVC* c = MakeCharacter(MakeMenu());
    Frame();
    EXPECT_EQ(Shown(*c), (Names{"bag1", "bottom2", "glasses0", "hairBack3", "hat2", "shoeL4", "shoeR4", "top2"}));
    EXPECT_EQ(Sparkles(), 0) << "loading shows no sparkle";
    EXPECT_EQ(Stored("idQuanAo"), 2);
    EXPECT_EQ(Stored("idToc"), 3);
    EXPECT_EQ(Stored("idGiay"), 4);
}

// A row of choices, then what shows and what is stored; a fresh character
// on the same store wears the same.
struct ChoiceCase {
    const char* name;
    std::vector<std::pair<const char*, int>> choices; // operation, index
    Names shown;
    // What the two clothing keys read at the end: 100 means no outfit, and 9 is the default dress
    // as well as the value kept beside an outfit.
    int idQuanAo, idVayDai;
    // Sparkles over the whole row: one for each choice that puts something on, none for taking
    // off, for repeating a worn dress, outfit, hair or shoes, or for an ignored index.
    int sparkles;
};

// GoogleTest finds this overload by argument type and prints the row's name in its messages
// instead of the raw bytes of the struct.
void PrintTo(const ChoiceCase& c, std::ostream* os) { *os << c.name; }

class Choices : public DressupTest, public ::testing::WithParamInterface<ChoiceCase> {};

TEST_P(Choices, ShowStoreAndComeBackAfterARestart) {
    const ChoiceCase& k = GetParam();
    NVC* c = MakeCharacter(MakeMenu());
    Frame();
    for (auto& [op, index] : k.choices) {
        // The result must be 1 even for a row whose index is ignored: the operation has to reach
        // the character, which then turns the index down itself.
        EXPECT_EQ(engine::SendTo(c->GetObject(), op, index), 1) << op;
        Frame();
    }
    EXPECT_EQ(Shown(*c), k.shown);
    // The fallbacks 100 and 9 are the values a row expects when nothing was stored, so a row that
    // leaves the store untouched passes without the key being there.
    EXPECT_EQ(engine::Prefs().GetInt("idQuanAo", 100), k.idQuanAo);
    EXPECT_EQ(engine::Prefs().GetInt("idVayDai", 9), k.idVayDai);
    EXPECT_EQ(Sparkles(), k.sparkles);

    // The first character goes before the second is made, so the store is all that links them. The
    // second one has no menu, which loading must not need.
    world.Destroy(&c->GetObject());
    NVC* again = MakeCharacter();
    Frame();
    EXPECT_EQ(Shown(*again), k.shown) << "after a restart";
}

const Names kDressHairShoes = {"hairBack6", "hairFront6", "shoeL10", "shoeR10"};
// Adds the row's own items to the default hair and shoes and sorts the result, so rows can name
// items in whatever order reads best. The dress is left out because an outfit replaces it; rows
// that keep it name it.
Names With(Names more) {
    Names n = kDressHairShoes;
    n.insert(n.end(), more.begin(), more.end());
    std::sort(n.begin(), n.end());
    return n;
}

// The clothing rows hinge on 9 having two meanings. After ChonAoQuan 2 the store holds idVayDai 9
// although no dress is worn, so ChonVayDai 9 must still count as a change: the dress shows,
// idQuanAo returns to 100 and the row ends with two sparkles. On a fresh character the same choice
// changes nothing and gives none.
INSTANTIATE_TEST_SUITE_P(
    Groups, Choices,
    ::testing::Values(
        ChoiceCase{"outfit replaces the dress", {{"ChonAoQuan", 1}}, With({"bottom1", "top1"}), 1, 9, 1},
        ChoiceCase{"dress replaces the outfit", {{"ChonAoQuan", 1}, {"ChonVayDai", 3}}, With({"dress3"}), 100, 3, 2},
        ChoiceCase{"outfit after a dress stores 9", {{"ChonVayDai", 3}, {"ChonAoQuan", 0}}, With({"bottom0", "top0"}), 0, 9, 2},
        ChoiceCase{"the default dress again does nothing", {{"ChonVayDai", 9}}, With({"dress9"}), 100, 9, 0},
        ChoiceCase{"dress 9 after an outfit shows it", {{"ChonAoQuan", 2}, {"ChonVayDai", 9}}, With({"dress9"}), 100, 9, 2},
        ChoiceCase{"the worn outfit again does nothing", {{"ChonAoQuan", 2}, {"ChonAoQuan", 2}}, With({"bottom2", "top2"}), 2, 9, 1},
        ChoiceCase{"hair and shoes replace", {{"ChonToc", 4}, {"ChonGiay", 2}, {"ChonToc", 4}, {"ChonGiay", 2}},
                   {"dress9", "hairBack4", "hairFront4", "shoeL2", "shoeR2"}, 100, 9, 2},
        ChoiceCase{"hair without a front layer, then another", {{"ChonToc", 2}, {"ChonToc", 3}},
                   {"dress9", "hairBack3", "shoeL10", "shoeR10"}, 100, 9, 2},
        ChoiceCase{"an accessory again takes it off", {{"ChonTui", 1}, {"ChonTui", 1}}, With({"dress9"}), 100, 9, 1},
        ChoiceCase{"accessories replace within a group",
                   {{"ChonKinh", 0}, {"ChonKinh", 2}, {"ChonDoiDau", 1}, {"ChonBongTai", 1}, {"ChonDayChuyen", 0}},
                   With({"dress9", "earrings1", "glasses2", "hat1", "necklace0"}), 100, 9, 5},
        ChoiceCase{"indexes the character does not have are ignored",
                   {{"ChonAoQuan", 4}, {"ChonVayDai", -1}, {"ChonTui", 100}, {"ChonToc", 7}, {"ChonGiay", 11}, {"ChonKinh", 3}},
                   With({"dress9"}), 100, 9, 0}));

TEST_F(DressupTest, TogglesStoreNoneAndSparkleOnlyWhenPutOn) {
    struct Case { const char* op; const char* key; };
    const Case cases[] = {{"ChonTui", "idTui"}, {"ChonDoiDau", "idDoiDau"}, {"ChonBongTai", "idBongTai"},
                          {"ChonDayChuyen", "idDayChuyen"}, {"ChonKinh", "idKinh"}};
    NVC* c = MakeCharacter(MakeMenu());
    Frame();
    // Index 1 is sent twice for each group: the first puts the item on and stores 1, the second
    // takes it off and stores 100, the mark for none.
    for (const Case& k : cases) {
        SCOPED_TRACE(k.op);
        // Sparkles of the earlier groups may still be there, as no frame runs inside this loop, so
        // each row counts from where it began.
        const int before = Sparkles();
        engine::SendTo(c->GetObject(), k.op, 1);
        EXPECT_EQ(Stored(k.key), 1);
        EXPECT_EQ(Sparkles(), before + 1);
        engine::SendTo(c->GetObject(), k.op, 1);
        EXPECT_EQ(Stored(k.key), 100);
        EXPECT_EQ(Sparkles(), before + 1) << "taking it off shows no sparkle";
    }
}

TEST_F(DressupTest, BrokenStoredValuesFallBackWithoutLosingThem) {
    struct Case { const char* key; engine::PrefValue stored; Names shown; const char* log; };
    const Case cases[] = {
        {"idVayDai", 42, kDefaults, "idVayDai 42 is no long dress"},
        {"idToc", -1, kDefaults, "idToc -1 is no hair"},
        {"idGiay", std::string("blue"), kDefaults, "idGiay is not a whole number"},
        {"idTui", 7, kDefaults, "idTui 7 is no bag"},
        {"idQuanAo", 2.5f, kDefaults, "idQuanAo is not a whole number"},
        {"idQuanAo", 9, kDefaults, "idQuanAo 9 is no outfit"},
        {"idKinh", 100, kDefaults, nullptr}, // none, as written when taken off
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.key);
        // A new store for each row leaves its one key as the only stored value, and the cleared
        // log means a message found below comes from this row.
        engine::UsePrefsInMemory();
        logs.Clear();
        auto& prefs = engine::Prefs();
        // The variant holds one kind at a time, so just one of the three writes happens, and the
        // value is stored under its real type.
        if (auto* i = std::get_if<int>(&k.stored)) prefs.SetInt(k.key, *i);
        if (auto* f = std::get_if<float>(&k.stored)) prefs.SetFloat(k.key, *f);
        if (auto* s = std::get_if<std::string>(&k.stored)) prefs.SetString(k.key, *s);
        NVC* c = MakeCharacter();
        Frame();
        EXPECT_EQ(Shown(*c), k.shown);
        // A null log marks a row that must load without a single warning: 100 is a proper stored
        // value, not a broken one.
        if (k.log) EXPECT_TRUE(logs.Contains(k.log));
        else EXPECT_EQ(logs.CountAt(engine::LogLevel::Warning), 0);
        // Turns the variant's position into a PrefKind. This relies on the enum listing int, float
        // and string in the variant's order, one place further on; keep the two in step when a
        // kind is added.
        EXPECT_EQ(prefs.KeyKind(k.key), engine::PrefKind(k.stored.index() + 1)) << "the stored value is kept";
        world.Destroy(&c->GetObject());
        Frame();
    }
}

TEST_F(DressupTest, CharacterWithoutEnoughItemsOrAnimationsStillStarts) {
    engine::Prefs().SetInt("idGiay", 3);
    NVC* c = MakeCharacter();
    // Items are hidden before they leave the lists, since the character cannot put away what it no
    // longer holds. All of this has to come before the first Frame, on which the character
    // dresses.
    for (size_t i = 5; i < c->vayDai.size(); ++i) c->vayDai[i]->SetActive(false);
    for (auto& shoe : c->giayL) shoe->SetActive(false);
    c->vayDai.resize(5); // no default dress 9
    c->giayL.clear();    // right shoes only
    c->nameAim.clear();
    Frame();
    EXPECT_TRUE(logs.Contains("has no default long dress 9"));
    EXPECT_EQ(Shown(*c), (Names{"hairBack6", "hairFront6", "shoeR3"}));
    // With nameAim empty there is nothing to pick from, so the call has to return without indexing
    // the list. ChonGiay then has to work with right shoes alone.
    c->RandomAnim();
    c->ChonGiay(5);
    EXPECT_EQ(Shown(*c), (Names{"hairBack6", "hairFront6", "shoeR5"}));

    // An animation index at start that the character does not have: a random one.
    NVC* other = MakeCharacter();
    other->nameSelect = 7;
    Frame();
    EXPECT_TRUE(logs.Contains("nameSelect 7 is not one of the 3 animations"));
    EXPECT_FALSE(other->animMe->CurrentAnimation().empty());
}

TEST_F(DressupTest, FixedAnimationAtStartPlaysInsteadOfARandomOne) {
    NVC* c = MakeCharacter();
    c->nameSelect = 2;
    Frame();
    EXPECT_EQ(c->animMe->CurrentAnimation(), "jump");
    Run(2);
    EXPECT_EQ(c->animMe->CurrentAnimation(), "jump") << "looped, no return to idle";
}

TEST_F(DressupTest, ReactionReturnsToIdleAfterTheLatestAnimation) {
    NVC* c = MakeCharacter();
    c->nameAim = {"idle", "wave"};
    c->nameSelect = 0; // start idle, no reaction yet
    Frame();
    // RandomAnim may pick idle, so it is repeated until index 1, the wave, comes up. The do-while
    // calls it at least once, so the second wave() starts a new reaction even though id is already
    // 1.
    auto wave = [&] { do c->RandomAnim(); while (c->id != 1); };
    wave();
    Run(0.3f);
    wave(); // replaces the first one's way back to idle
    // The second wave starts 0.3 s after the first. This run ends 0.1 s after the first one's wait
    // would be over but 0.2 s before the second's; the 0.25 s below then passes the second by 0.05
    // s.
    Run(kWaveSeconds - 0.2f);
    EXPECT_EQ(c->animMe->CurrentAnimation(), "wave") << "the first reaction's wait no longer counts";
    Run(0.25f);
    EXPECT_EQ(c->animMe->CurrentAnimation(), "idle");
}

TEST_F(DressupTest, ChoicesWithoutAMenuStoreWithoutSparkles) {
    // No menu is handed over here, so each choice must store its index and simply leave the
    // sparkle out.
    NVC* c = MakeCharacter();
    Frame();
    c->ChonAoQuan(3);
    c->ChonKinh(1);
    c->ChonToc(5);
    EXPECT_EQ(Stored("idQuanAo"), 3);
    EXPECT_EQ(Stored("idKinh"), 1);
    EXPECT_EQ(Stored("idToc"), 5);
    EXPECT_EQ(Sparkles(), 0);
}

} // namespace
} // namespace dressuptest
