/*
 * Checks how the consent service asks for a privacy choice, reports the answer and keeps it in a
 * small JSON file between runs. Each test configures the service with a region and a scripted form
 * behaviour, shows the form, and advances the world's time until the callback is due. The status
 * is then read from the service, and in the storage tests from a relaunched world or the file
 * itself.
 */
#include <gtest/gtest.h>

#include "platform/core/log.h"
#include "platform/services/consent_service.h"
#include "tests/platform/services/service_test_world.h"

using namespace engine;

namespace {

// An empty error with answered set means the form was completed, and that includes a refusal. Only
// a form that could not be shown or finished reports an error text.
struct FormResult {
    bool answered = false;
    std::string error;
};

ConsentSettings InRegion(ConsentForm form, const std::string& file) {
    ConsentSettings s;
    s.gdprRegion = true;
    s.form = form;
    // Half a second, so a form that answers by itself does so within the one second the tests
    // allow, yet is still showing right after the call.
    s.latency = 0.5;
    s.file = file;
    return s;
}

} // namespace

TEST(ConsentService, FormAnswersAreStoredAcrossRuns) {
    struct Case {
        ConsentForm form;
        std::string error;
        ConsentStatus stored;
    };
    for (const Case& c : {Case{ConsentForm::Accept, "", ConsentStatus::Granted},
                          Case{ConsentForm::Refuse, "", ConsentStatus::Denied},
                          Case{ConsentForm::Fail, "FormUnavailable", ConsentStatus::Unknown}}) {
        svctest::ServiceWorld w;
        std::string file = w.folder.File("consent.json");
        auto& consent = ConsentService::Of(*w.world);
        consent.Configure(InRegion(c.form, file));
        EXPECT_EQ(consent.Status(), ConsentStatus::Unknown);
        FormResult r;
        consent.ShowPrivacyOptionsForm([&](const std::string& e) {
            r.answered = true;
            r.error = e;
        });
        EXPECT_TRUE(consent.FormShowing());
        ASSERT_TRUE(w.RunUntil([&] { return r.answered; }, 1));
        EXPECT_EQ(r.error, c.error);
        EXPECT_EQ(consent.Status(), c.stored);

        w.Relaunch();
        auto& again = ConsentService::Of(*w.world);
        // A silent form gives no answer of its own, so the status seen here can only have come
        // from the file.
        again.Configure(InRegion(ConsentForm::Silent, file));
        EXPECT_EQ(again.Status(), c.stored) << "read back in the next run";
    }
}

TEST(ConsentService, OutsideTheRegionTheFormIsNotRequired) {
    svctest::ServiceWorld w;
    auto& consent = ConsentService::Of(*w.world);
    ConsentSettings s;
    s.file = w.folder.File("consent.json");
    consent.Configure(s);
    EXPECT_FALSE(consent.IsGdprRegion());
    FormResult r;
    consent.ShowPrivacyOptionsForm([&](const std::string& e) {
        r.answered = true;
        r.error = e;
    });
    w.Frames(2);
    // The callback still runs when no form is needed, so a caller waiting for it is not left
    // hanging.
    EXPECT_TRUE(r.answered);
    EXPECT_EQ(r.error, "FormNotRequired");
    EXPECT_EQ(consent.FormsShown(), 0);
}

TEST(ConsentService, ASilentFormNeverAnswersAndAnAskedOneWaitsForTheUser) {
    svctest::ServiceWorld w;
    auto& consent = ConsentService::Of(*w.world);
    consent.Configure(InRegion(ConsentForm::Silent, ""));
    FormResult r;
    consent.ShowPrivacyOptionsForm([&](const std::string&) { r.answered = true; });
    w.RunFor(30);
    EXPECT_FALSE(r.answered);

    consent.Configure(InRegion(ConsentForm::Ask, ""));
    consent.ShowPrivacyOptionsForm([&](const std::string& e) {
        r.answered = true;
        r.error = e;
    });
    w.RunFor(30);
    EXPECT_FALSE(r.answered);
    // No frame runs between Answer and the checks, so the callback and the new status must both be
    // in place when it returns.
    consent.Answer(false);
    EXPECT_TRUE(r.answered);
    EXPECT_EQ(consent.Status(), ConsentStatus::Denied);
}

TEST(ConsentService, AGoneReceiverHearsNothing) {
    svctest::ServiceWorld w;
    auto& consent = ConsentService::Of(*w.world);
    consent.Configure(InRegion(ConsentForm::Accept, ""));
    // The flag is already true when the form is requested. The callback is dropped, but the choice
    // is still recorded.
    auto gone = std::make_shared<bool>(true);
    bool answered = false;
    consent.ShowPrivacyOptionsForm([&](const std::string&) { answered = true; }, gone);
    w.RunFor(1);
    EXPECT_FALSE(answered);
    EXPECT_EQ(consent.Status(), ConsentStatus::Granted); // the choice is kept all the same
}

// A broken stored choice is logged and read as "never answered": the user
// is asked again rather than a consent being invented.
TEST(ConsentService, BrokenStoredChoiceReadsAsNeverAnswered) {
    // In turn: an empty file, cut-off JSON, an array instead of an object, a number for the
    // status, an unknown word, and bytes that are not valid UTF-8.
    for (const char* bytes : {"", "{", "[]", "{\"status\": 1}", "{\"status\": \"maybe\"}", "\xff\xfe"}) {
        svctest::ServiceWorld w;
        std::string file = w.folder.File("consent.json");
        svctest::WriteFile(file, bytes);
        LogCapture log;
        auto& consent = ConsentService::Of(*w.world);
        consent.Configure(InRegion(ConsentForm::Accept, file));
        EXPECT_EQ(consent.Status(), ConsentStatus::Unknown) << bytes;
        EXPECT_TRUE(log.Contains("not a stored choice")) << bytes;
        // A new choice replaces the broken content entirely, and the file is compared byte for
        // byte, final newline included.
        consent.SetStatus(ConsentStatus::Granted);
        EXPECT_EQ(svctest::ReadFile(file), "{\"status\":\"granted\"}\n");
    }
}
