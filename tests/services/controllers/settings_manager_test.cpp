/*
 * Checks the settings panel: the privacy form with its busy indicator and "not supported" message,
 * and the links behind the parental gate. A test that needs the form configures consent with
 * UseConsent, then builds the panel with MakePanel and calls the panel's methods as its buttons
 * would. Time is stepped to just before and just after a limit, so a timer that is too short fails
 * as surely as one that is too long.
 */
#include <gtest/gtest.h>

#include "platform/core/log.h"
#include "platform/services/ad_mediation.h"
#include "platform/services/consent_service.h"
#include "platform/services/link_opener.h"
#include "platform/services/parental_gate.h"
#include "services/ads_utility.h"
#include "services/settings_manager.h"
#include "tests/services/controllers/services_world.h"

using namespace engine;
using servicestest::ServicesWorld;

namespace {

struct Panel {
    SettingsManager* settings = nullptr;
    Object* loading = nullptr;
    Object* unSuport = nullptr;
};

// Both popups start hidden, so one found active was shown by the panel. The fields are filled
// after AddComponent, and the one frame lets the panel's first-frame work run with them set.
Panel MakePanel(ServicesWorld& w) {
    Panel p;
    p.loading = w.world->CreateObject("Loading");
    p.loading->SetActive(false);
    p.unSuport = w.world->CreateObject("UnSuport");
    p.unSuport->SetActive(false);
    p.settings = w.world->CreateObject("Settings")->AddComponent<SettingsManager>();
    p.settings->loading = p.loading;
    p.settings->unSuport = p.unSuport;
    p.settings->policyUrl = "https://example.com/privacy";
    p.settings->ratingUrl = "market://details?id=com.wrenlet.mirel";
    w.Frames(1);
    return p;
}

void UseConsent(ServicesWorld& w, bool region, ConsentForm form) {
    ConsentSettings s;
    s.gdprRegion = region;
    s.form = form;
    // Half a second keeps the busy indicator up right after the call, while RunFor(1) is long
    // enough for the answer to arrive.
    s.latency = 0.5;
    // Kept in the test's own folder, so a stored choice cannot answer for another test.
    s.file = w.folder.File("consent.json");
    ConsentService::Of(*w.world).Configure(s);
}

} // namespace

TEST(SettingsManager, OutsideTheRegionTheMessageShowsAtOnceForThreeSeconds) {
    ServicesWorld w;
    UseConsent(w, false, ConsentForm::Accept);
    Panel p = MakePanel(w);
    p.settings->ManagerExistingPrivacySettings();
    EXPECT_FALSE(p.loading->ActiveSelf());
    EXPECT_TRUE(p.unSuport->ActiveSelf());
    w.RunFor(2.9f);
    EXPECT_TRUE(p.unSuport->ActiveSelf());
    w.RunFor(0.2f);
    EXPECT_FALSE(p.unSuport->ActiveSelf());
    // The message alone is not enough: outside the region the form must not have been shown at
    // all.
    EXPECT_EQ(ConsentService::Of(*w.world).FormsShown(), 0);
}

TEST(SettingsManager, InTheRegionTheFormDecidesAndTheChoiceReachesTheAds) {
    struct Case {
        ConsentForm form;
        bool message;
        bool consent;
    };
    // Refuse and Fail both leave the ads without consent, but only Fail shows the message, because
    // a refusal is a valid answer.
    for (Case c : {Case{ConsentForm::Accept, false, true}, Case{ConsentForm::Refuse, false, false},
                   Case{ConsentForm::Fail, true, false}}) {
        ServicesWorld w;
        UseConsent(w, true, c.form);
        Panel p = MakePanel(w);
        p.settings->ManagerExistingPrivacySettings();
        EXPECT_TRUE(p.loading->ActiveSelf()) << int(c.form);
        w.RunFor(1);
        EXPECT_FALSE(p.loading->ActiveSelf()) << int(c.form);
        EXPECT_EQ(p.unSuport->ActiveSelf(), c.message) << int(c.form);
        EXPECT_EQ(w.Ads().HasUserConsent(), c.consent) << int(c.form);
        EXPECT_FALSE(p.settings->WaitingForForm());
    }
}

// A form that never answers must not leave the busy indicator up.
TEST(SettingsManager, AFormThatNeverAnswersTimesOut) {
    ServicesWorld w;
    UseConsent(w, true, ConsentForm::Silent);
    Panel p = MakePanel(w);
    LogCapture log;
    p.settings->ManagerExistingPrivacySettings();
    // The indicator is still up at 9.5 s and gone at 10.5 s, so the limit lies between them.
    w.RunFor(9.5f);
    EXPECT_TRUE(p.loading->ActiveSelf());
    w.RunFor(1);
    EXPECT_FALSE(p.loading->ActiveSelf());
    EXPECT_TRUE(p.unSuport->ActiveSelf());
    EXPECT_TRUE(log.Contains("did not answer"));
    // The message came with the timeout and has its own three seconds, so by 13.6 s it must be
    // gone.
    w.RunFor(3.1f);
    EXPECT_FALSE(p.unSuport->ActiveSelf());
}

TEST(SettingsManager, ShowingTheMessageAgainRestartsItsThreeSeconds) {
    ServicesWorld w;
    Panel p = MakePanel(w);
    p.settings->ShowUnSuport();
    w.RunFor(2);
    p.settings->ShowUnSuport();
    // At 4 s the first timer, due at 3 s, has passed; the second is due at 5 s. The check after
    // the next step is at 5.1 s.
    w.RunFor(2);
    EXPECT_TRUE(p.unSuport->ActiveSelf()) << "the first timer no longer hides the second message";
    w.RunFor(1.1f);
    EXPECT_FALSE(p.unSuport->ActiveSelf());
}

TEST(SettingsManager, PolicyAndRatingOpenTheirAddressesAfterTheGate) {
    ServicesWorld w;
    Panel p = MakePanel(w);
    p.settings->PrivacyPolicy();
    // The gate answers in a later frame, so each request is given frames to finish before the next
    // one is made.
    w.Frames(2);
    p.settings->OpenRating();
    w.Frames(2);
    // A reference to the opener's own list, so the last check sees whatever the third request
    // might have added.
    auto& history = LinkOpener::Of(*w.world).History();
    ASSERT_EQ(history.size(), 2u);
    EXPECT_EQ(history[0].address, "https://example.com/privacy");
    EXPECT_EQ(history[1].address, "market://details?id=com.wrenlet.mirel");
    EXPECT_EQ(ParentalGate::Of(*w.world).TimesAsked(), 2);

    p.settings->policyUrl = "javascript:steal()";
    p.settings->PrivacyPolicy();
    w.Frames(2);
    // The third address has a scheme that is not opened, so the history keeps its two entries.
    EXPECT_EQ(history.size(), 2u);
}
