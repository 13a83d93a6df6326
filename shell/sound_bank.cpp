#include "shell/sound_bank.h"

#include "platform/audio/audio_system.h"
#include "platform/audio/clip_library.h"
#include "platform/core/log.h"
#include "platform/core/type_builder.h"
#include "platform/core/world.h"
#include "shell/remote_content.h"

ENGINE_DEFINE_COMPONENT(SoundBank)

void SoundBank::Describe(engine::TypeBuilder<SoundBank>& t) { t.Field("list", &SoundBank::list); }

void SoundBank::OnCreate() {
    engine::World& world = *GetWorld();
    auto* audio = world.GetSystem<engine::AudioSystem>();
    const engine::FileSource* files = RemoteContent::For(world).Files();
    if (!audio || !files || list.empty()) return;
    // Read aside, then add what the run does not have yet: every scene of the
    // menus names the same list.
    engine::ClipLibrary read;
    if (read.LoadList(*files, list) == 0) {
        engine::LogWarning("SoundBank: no clips from " + list + "; the scene plays without them");
        return;
    }
    for (const std::string& name : read.Names())
        if (!audio->Clips().Has(name)) audio->Clips().Add(read.Find(name));
}
