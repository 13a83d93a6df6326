/*
 * Keeps the user's consent choice in a small JSON file and runs one consent form at a time.
 * ShowPrivacyOptionsForm stores the caller's callback, then a dialog, a delayed scripted answer or
 * an outside call leads to Answer or straight to Finish. Answer saves the choice first; Finish
 * closes the form and reports back. formShowing guards the whole cycle, and both end steps do
 * nothing without it.
 */
#include "platform/services/consent_service.h"

#include <nlohmann/json.hpp>

#include "platform/core/log.h"
#include "platform/core/paths.h"
#include "platform/core/trace.h"
#include "platform/services/consent_dialog.h"
#include "platform/services/service_files.h"
#include "platform/services/service_overlay.h"
#include "platform/services/service_settings.h"

namespace engine {

const char* ConsentStatusName(ConsentStatus status) {
    switch (status) {
    case ConsentStatus::Unknown: return "unknown";
    case ConsentStatus::Granted: return "granted";
    case ConsentStatus::Denied: return "denied";
    }
    return "unknown";
}

ConsentSettings ConsentSettings::FromServiceSettings() {
    using S = ServiceSettings;
    ConsentSettings s;
    s.gdprRegion = S::GetChoice("consent.region", {"other", "eea"}, "other") == "eea";
    // Without a configured form, a windowed run asks the user and any other run accepts by itself,
    // so it does not wait for a press that cannot come.
    std::string form = S::GetChoice("consent.form", {"ask", "accept", "refuse", "fail", "silent"},
                                    S::Windowed() ? "ask" : "accept");
    s.form = form == "ask"      ? ConsentForm::Ask
             : form == "refuse" ? ConsentForm::Refuse
             : form == "fail"   ? ConsentForm::Fail
             : form == "silent" ? ConsentForm::Silent
                                : ConsentForm::Accept;
    s.latency = S::GetDouble("consent.latency", s.latency, 0, 3600);
    s.file = DataFolder() + "/consent.json";
    return s;
}

ConsentService& ConsentService::Of(World& world) {
    if (auto* c = world.GetSystem<ConsentService>()) return *c;
    return *world.AddSystem(std::make_unique<ConsentService>(world, ConsentSettings::FromServiceSettings()));
}

ConsentService::ConsentService(World& w, ConsentSettings s) : world(w), settings(std::move(s)), queue(ServiceQueue::Of(w)) {
    Load();
}

// Loads again because the new settings may name another file; with an empty file name the status
// goes back to Unknown.
void ConsentService::Configure(const ConsentSettings& s) {
    settings = s;
    Load();
}

// A missing file is a user who never answered; a broken one is logged and
// read the same way, so the choice is asked again rather than guessed.
void ConsentService::Load() {
    status = ConsentStatus::Unknown;
    if (settings.file.empty()) return;
    std::string bytes, error;
    if (!ReadServiceFile(settings.file, bytes, error)) return;
    nlohmann::json j = nlohmann::json::parse(bytes, nullptr, false);
    // The type checks come before get, which would throw on a status that is not a string.
    std::string value = j.is_object() && j.contains("status") && j["status"].is_string() ? j["status"].get<std::string>() : "";
    if (value == "granted") status = ConsentStatus::Granted;
    else if (value == "denied") status = ConsentStatus::Denied;
    else if (value != "unknown")
        LogWarning("consent: " + settings.file + " is not a stored choice; treated as never answered");
}

void ConsentService::SetStatus(ConsentStatus s) {
    // Set before writing, so the choice holds for this run even when the file cannot be written.
    status = s;
    if (settings.file.empty()) return;
    nlohmann::json j = {{"status", ConsentStatusName(s)}};
    std::string error;
    if (!WriteServiceFile(settings.file, j.dump() + "\n", error))
        LogWarning("consent: the choice holds for this run only: " + error);
}

void ConsentService::ShowPrivacyOptionsForm(FormDone done, std::shared_ptr<bool> receiverGone) {
    if (formShowing) {
        // One form at a time: the newer caller takes over the answer.
        pending = std::move(done);
        pendingGone = std::move(receiverGone);
        return;
    }
    pending = std::move(done);
    pendingGone = std::move(receiverGone);
    if (!settings.gdprRegion) {
        // Queued rather than called directly, so the caller gets its answer after this method has
        // returned. formShowing must be true by then or Finish would ignore it; formsShown does
        // not count this case.
        queue.After(0, [this] { Finish("FormNotRequired"); });
        formShowing = true;
        return;
    }
    formShowing = true;
    ++formsShown;
    Trace("prompt", "consent form");
    switch (settings.form) {
    case ConsentForm::Ask:
        if (ServiceSettings::Windowed()) dialog = ConsentDialog::Open(world);
        break; // a test answers
    case ConsentForm::Accept: queue.After(settings.latency, [this] { Answer(true); }); break;
    case ConsentForm::Refuse: queue.After(settings.latency, [this] { Answer(false); }); break;
    case ConsentForm::Fail: queue.After(settings.latency, [this] { Finish("FormUnavailable"); }); break;
    case ConsentForm::Silent: Log("consent: the form never answers (consent.form=silent)"); break;
    }
}

void ConsentService::Answer(bool accepted) {
    if (!formShowing) return;
    // Stored before Finish, so the callback already sees the new Status. A second press after the
    // form has ended stops at the check above.
    SetStatus(accepted ? ConsentStatus::Granted : ConsentStatus::Denied);
    Log(std::string("consent: the user ") + (accepted ? "accepted" : "refused"));
    Trace("prompt", std::string("consent ") + (accepted ? "accepted" : "refused"));
    Finish("");
}

void ConsentService::Finish(const std::string& error) {
    if (!formShowing) return;
    formShowing = false;
    overlay::Close(dialog.Get());
    dialog.Reset();
    // The callback is moved out and the state cleared before it is called, so it may open another
    // form from inside without having its own request wiped. A form that ends with an error leaves
    // the stored status alone.
    FormDone done = std::move(pending);
    auto gone = std::move(pendingGone);
    pending = nullptr;
    pendingGone.reset();
    if (!error.empty()) Log("consent: the form ended with " + error);
    if (done && !(gone && *gone)) done(error);
}

} // namespace engine
