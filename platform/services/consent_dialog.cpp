/*
 * Builds the consent form as an overlay canvas and returns its root, which the caller keeps for
 * closing.
 */
#include "platform/services/consent_dialog.h"

#include "platform/render/ui_button.h"
#include "platform/render/ui_text.h"
#include "platform/services/consent_service.h"
#include "platform/services/service_overlay.h"

namespace engine {

Object* ConsentDialog::Open(World& world) {
    using namespace overlay;
    Object* root = OpenCanvas(world, "ConsentDialog", kDialogOrder);
    AddBackdrop(root, {0, 0, 0, 0.55f});
    AddImage(root, "Panel", {0, 0}, {820, 460}, Sprite::RoundedRect({8.2f, 4.6f}, 0.4f, {1, 0.97f, 0.9f, 1}));
    AddText(root, "Title", "Privacy", {0, 150}, {760, 70}, 48);
    AddText(root, "Question", "May our ad partners use data from this device to measure the ads shown? "
                              "Ads for children are never personalised.",
            {0, 40}, {720, 140}, 28);
    // Neither button closes the form itself: Answer stores the choice and its Finish step closes
    // the overlay. The service is looked up at the press, so only the world must outlive the
    // dialog.
    AddButton(root, "Accept", "Accept", {-170, -140}, {280, 96}, {0.2f, 0.62f, 0.32f, 1},
              [&world] { ConsentService::Of(world).Answer(true); });
    AddButton(root, "Refuse", "Refuse", {170, -140}, {280, 96}, {0.55f, 0.55f, 0.6f, 1},
              [&world] { ConsentService::Of(world).Answer(false); });
    return root;
}

} // namespace engine
