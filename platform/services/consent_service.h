#pragma once
// The consent-management stand-in: whether the user is in the region under
// the European data-protection rules (a setting), the user's stored choice
// (kept in <data>/consent.json across runs), and the consent form shown to an
// existing user. The form ends as the settings say: it asks (a dialog in the
// window; a test answers through Answer), accepts, refuses, fails with an
// error, or never answers. Every answer is stored and called back on the
// main thread.
#include <functional>
#include <memory>
#include <string>

#include "platform/core/world.h"
#include "platform/services/service_queue.h"

namespace engine {

enum class ConsentStatus { Unknown, Granted, Denied };
enum class ConsentForm { Ask, Accept, Refuse, Fail, Silent };

const char* ConsentStatusName(ConsentStatus status);

struct ConsentSettings {
    bool gdprRegion = false;
    ConsentForm form = ConsentForm::Accept;
    double latency = 0.5; // seconds before a scripted form answers
    std::string file;     // where the choice is kept; empty: in memory only

    // From ServiceSettings ("consent.*"); the file in the data folder.
    static ConsentSettings FromServiceSettings();
};

class ConsentService : public System {
public:
    static ConsentService& Of(World& world);
    ConsentService(World& world, ConsentSettings settings);

    void Configure(const ConsentSettings& s);
    const ConsentSettings& Settings() const { return settings; }

    bool IsGdprRegion() const { return settings.gdprRegion; }
    // The stored choice (Unknown until the user answered a form).
    ConsentStatus Status() const { return status; }
    void SetStatus(ConsentStatus s); // stores it

    // Shows the form; done gets "" after the user answered, or an error code
    // name when the form could not be shown. Nothing is called back when the
    // receiver is gone, or ever for a form that never answers.
    using FormDone = std::function<void(const std::string& error)>;
    void ShowPrivacyOptionsForm(FormDone done, std::shared_ptr<bool> receiverGone = {});
    bool FormShowing() const { return formShowing; }
    int FormsShown() const { return formsShown; }
    // The user's answer to the open form (the dialog's buttons, tests).
    void Answer(bool accepted);

    void Run(Phase, World&) override {}

private:
    void Finish(const std::string& error);
    void Load();

    World& world;
    ConsentSettings settings;
    ServiceQueue& queue;
    ConsentStatus status = ConsentStatus::Unknown;
    bool formShowing = false;
    int formsShown = 0;
    FormDone pending;
    std::shared_ptr<bool> pendingGone;
    Handle<Object> dialog;
};

} // namespace engine
