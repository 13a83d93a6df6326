/*
 * Holds one cycle of scene names for the run and answers which comes next. OnCreate settles which
 * copy is the Instance and fills an empty cycle from the catalogue; GetNextMode then only reads
 * it.
 */
#include "shell/mode_manager.h"

#include <algorithm>

#include "platform/core/log.h"
#include "platform/core/type_builder.h"
#include "platform/core/world.h"
#include "shell/activity_catalogue.h"
#include "shell/remote_content.h"
#include "shell/scene_names.h"

ENGINE_DEFINE_COMPONENT(ModeManager)

engine::Handle<ModeManager> ModeManager::Instance;

void ModeManager::Describe(engine::TypeBuilder<ModeManager>& t) { t.Field("NextMode", &ModeManager::NextMode); }

void ModeManager::OnCreate() {
    // A predecessor already queued for destruction does not count, so the new copy takes over
    // instead of removing itself too.
    if (ModeManager* live = Instance.Get(); live && live != this && !live->GetObject().DestroyQueued()) {
        engine::Log("ModeManager: one is already running; this copy removes itself");
        GetWorld()->Destroy(&GetObject());
        return;
    }
    Instance = this;
    if (NextMode.empty()) NextMode = ActivityCatalogue::NextCycle(ActivityCatalogue::Read(*GetWorld()));
}

std::string ModeManager::GetNextMode(const std::string& modeName) const {
    auto it = std::find(NextMode.begin(), NextMode.end(), modeName);
    if (it == NextMode.end()) return SceneNames::Select;
    RemoteContent& content = RemoteContent::For(*GetWorld());
    const size_t at = size_t(it - NextMode.begin());
    // With three names and modeName at index 2, step 1 gives (2 + 1) % 3 = 0, the first name. The
    // last step, 3, comes back to index 2, so a scene that is the only one available follows
    // itself.
    for (size_t step = 1; step <= NextMode.size(); ++step) {
        const std::string& next = NextMode[(at + step) % NextMode.size()];
        if (content.HasScene(next)) return next;
        engine::Log("ModeManager: " + next + " is not in the content; the next button passes it over");
    }
    return SceneNames::Select;
}
