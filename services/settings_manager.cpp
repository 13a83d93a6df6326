/*
 * Runs the settings panel: its open and close buttons, the two links, and the privacy form request
 * with its busy indicator and message. A form request gets a number, and both the form's callback
 * and a timeout routine report to FormDone with it. Whichever comes first settles the request and
 * clears formRequest; the other then finds a different number and does nothing.
 */
#include "services/settings_manager.h"

#include "platform/core/log.h"
#include "platform/core/type_builder.h"
#include "platform/core/world.h"
#include "platform/services/link_opener.h"
#include "services/ads_utility.h"

ENGINE_DEFINE_COMPONENT(SettingsManager)

void SettingsManager::Describe(engine::TypeBuilder<SettingsManager>& t) {
    t.Field("popup", &SettingsManager::popup)
        .Field("loading", &SettingsManager::loading)
        .Field("unSuport", &SettingsManager::unSuport)
        .Field("policyUrl", &SettingsManager::policyUrl)
        .Field("ratingUrl", &SettingsManager::ratingUrl)
        .Operation("ManagerExistingPrivacySettings", [](SettingsManager& s) { s.ManagerExistingPrivacySettings(); })
        .Operation("PrivacyPolicy", [](SettingsManager& s) { s.PrivacyPolicy(); })
        .Operation("OpenRating", [](SettingsManager& s) { s.OpenRating(); })
        .Operation("ShowUnSuport", [](SettingsManager& s) { s.ShowUnSuport(); })
        .Operation("HideMessage", [](SettingsManager& s) { s.HideMessage(); })
        .Operation("OpenPanel", [](SettingsManager& s) { s.OpenPanel(); })
        .Operation("ClosePanel", [](SettingsManager& s) { s.ClosePanel(); });
}

void SettingsManager::ManagerExistingPrivacySettings() {
    if (formRequest) return; // the form is already on its way
    if (loading) loading->SetActive(true);
    // ShowUnSuport also turns the busy indicator off, which this path needs because it never
    // reaches FormDone.
    if (!AdsUtility::IsGDPRRegion()) {
        ShowUnSuport();
        return;
    }
    // Stored before the flow starts, so an answer given during the call itself still matches.
    // Numbers are not reused: if request 1 times out and a second press makes request 2, a late
    // answer to 1 fails the comparison in FormDone and leaves 2 waiting.
    int request = formRequest = nextRequest++;
    // The answer may come after this component is gone, so the callback holds a handle and checks
    // it instead of using a raw this.
    engine::Handle<SettingsManager> self(this);
    StartRoutine(FormTimeout(request));
    AdsUtility::LoadAndShowCMPFlow(
        [self, request](bool hasError, const std::string& text) {
            engine::Log(text);
            if (SettingsManager* s = self.Get()) s->FormDone(request, hasError);
        },
        this);
}

engine::Routine SettingsManager::FormTimeout(int request) {
    co_await engine::WaitRealtime(kFormTimeoutSeconds);
    // The timeout is not cancelled when the form answers; it wakes up, sees that its request is
    // over and ends here.
    if (formRequest != request) co_return;
    engine::LogWarning("SettingsManager: the consent form did not answer");
    FormDone(request, true);
}

void SettingsManager::FormDone(int request, bool hasError) {
    if (formRequest != request) return; // answered already (or timed out)
    formRequest = 0;
    if (loading) loading->SetActive(false);
    if (hasError) ShowUnSuport();
}

void SettingsManager::PrivacyPolicy() {
    if (GetWorld()) engine::LinkOpener::Of(*GetWorld()).Open(policyUrl, "privacy policy");
}

void SettingsManager::OpenRating() {
    if (GetWorld()) engine::LinkOpener::Of(*GetWorld()).Open(ratingUrl, "rating");
}

// One message at a time: showing it again restarts its 3 s.
void SettingsManager::ShowUnSuport() {
    if (loading) loading->SetActive(false);
    if (unSuport) unSuport->SetActive(true);
    // Without this, the wait of an earlier message would hide the new one too soon.
    if (hideRoutine) StopRoutine(hideRoutine);
    hideRoutine = StartRoutine(HideAfter(kMessageSeconds));
}

engine::Routine SettingsManager::HideAfter(float seconds) {
    co_await engine::Wait(seconds);
    // Cleared because this routine is about to end, so a later ShowUnSuport does not try to stop a
    // finished one.
    hideRoutine = 0;
    HideMessage();
}

// Leaves a pending HideAfter running. It will hide a message that is already hidden, and a new
// ShowUnSuport stops it before starting its own wait.
void SettingsManager::HideMessage() {
    if (unSuport) unSuport->SetActive(false);
}

// The panel comes over everything else of its canvas: the settings move to
// the end of their parent, so they draw (and take presses) last.
void SettingsManager::OpenPanel() {
    // The last index is one less than the count: among 4 children the settings move to index 3. An
    // object without a parent stays where it is.
    if (engine::Object* parent = GetObject().Parent()) GetObject().SetSiblingIndex(parent->ChildCount() - 1);
    if (popup) popup->SetActive(true);
}

void SettingsManager::ClosePanel() {
    if (popup) popup->SetActive(false);
    HideMessage();
}
