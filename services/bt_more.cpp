/*
 * A press plays the object's sound if it has an audio player, then isHome picks the way: a delayed
 * store link, or the popup over the root canvas that OnStart looked up. Away from home, a press
 * without a live manager or canvas opens nothing.
 */
#include "services/bt_more.h"

#include "platform/audio/audio_player.h"
#include "platform/core/type_builder.h"
#include "platform/core/world.h"
#include "platform/render/canvas.h"
#include "services/more_game_in_manager.h"
#include "services/more_item.h"

ENGINE_DEFINE_COMPONENT(BtMore)

void BtMore::Describe(engine::TypeBuilder<BtMore>& t) {
    t.Field("moreUrl", &BtMore::moreUrl)
        .Field("isHome", &BtMore::isHome)
        .Operation("click", [](BtMore& b) { b.click(); });
}

void BtMore::OnStart() {
    canvas = engine::Canvas::RootOf(GetObject());
    // Away from home the button opens the list of games, so it shows only
    // while there are games to list.
    if (!isHome)
        if (MoreGameInManager* more = MoreGameInManager::Instace.Get()) more->AttachButton(&GetObject());
}

void BtMore::click() {
    if (auto* player = GetObject().GetComponent<engine::AudioPlayer>()) player->Play();
    if (isHome) {
        StartRoutine(OpenStorePage());
        return;
    }
    MoreGameInManager* more = MoreGameInManager::Instace.Get();
    engine::Canvas* root = canvas.Get();
    if (more && root) more->OpenPopup(&root->GetObject());
}

engine::Routine BtMore::OpenStorePage() {
    co_await engine::Wait(0.2f);
    // moreUrl is read after the wait, so a change made during the 0.2 s still counts.
    OpenMoreGameLink(*this, moreUrl.empty() ? std::string(MakerStorePage) : moreUrl);
}
