/*
 * Flips one static switch and carries it to the audio system, whose paused state is the switch's
 * inverse. OnStart() applies the switch without flipping it, so a button in a newly opened scene
 * takes over the state left by an earlier one.
 */
#include "shell/bt_volumm.h"

#include "platform/audio/audio_system.h"
#include "platform/core/type_builder.h"
#include "platform/render/render_codecs.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/ui_image.h"

ENGINE_DEFINE_COMPONENT(BtVolumm)

bool BtVolumm::on = true;

void BtVolumm::Describe(engine::TypeBuilder<BtVolumm>& t) {
    t.Field("tat", &BtVolumm::tat).Field("bat", &BtVolumm::bat).Field("icon", &BtVolumm::icon).Operation("click", [](BtVolumm& b) { b.click(); });
}

void BtVolumm::OnStart() {
    ShowState();
    engine::AudioSystem::SetPaused(!on);
}

void BtVolumm::click() {
    PlayOwnAudio();
    on = !on;
    engine::AudioSystem::SetPaused(!on);
    ShowState();
}

void BtVolumm::ShowState() {
    // The first target found wins: the icon field, then the object's own UiImage, then its
    // SpriteRenderer. With none of them the switch still works, only without a picture.
    const engine::Sprite& shown = on ? bat : tat;
    if (engine::UiImage* own = icon.Get()) own->SetSprite(shown);
    else if (auto* image = GetObject().GetComponent<engine::UiImage>()) image->SetSprite(shown);
    else if (auto* sprite = GetObject().GetComponent<engine::SpriteRenderer>()) sprite->SetSprite(shown);
}
