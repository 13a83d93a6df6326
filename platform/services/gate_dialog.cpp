#include "platform/services/gate_dialog.h"

#include <vector>

#include "platform/render/ui_button.h"
#include "platform/render/ui_text.h"
#include "platform/services/parental_gate.h"
#include "platform/services/service_overlay.h"

namespace engine {

Object* GateDialog::Open(World& world, const std::string& question, int answer, Random& rng) {
    using namespace overlay;
    Object* root = OpenCanvas(world, "ParentalGate", kGateOrder);
    AddBackdrop(root, {0, 0, 0, 0.6f});
    AddImage(root, "Panel", {0, 0}, {820, 480}, Sprite::RoundedRect({8.2f, 4.8f}, 0.4f, {0.95f, 0.97f, 1, 1}));
    AddText(root, "Title", "Ask a grown-up", {0, 170}, {760, 60}, 44);
    AddText(root, "Question", "What is " + question + "?", {0, 90}, {760, 70}, 52);
    std::vector<int> choices{answer, answer + 3, answer - 2};
    rng.Shuffle(choices);
    for (int i = 0; i < 3; ++i) {
        int n = choices[size_t(i)];
        AddButton(root, "Answer" + std::to_string(i), std::to_string(n), {float(-220 + 220 * i), -40}, {180, 110},
                  {0.25f, 0.45f, 0.8f, 1}, [&world, n] { ParentalGate::Of(world).AnswerNumber(n); });
    }
    AddButton(root, "Cancel", "Cancel", {0, -170}, {240, 80}, {0.55f, 0.55f, 0.6f, 1},
              [&world] { ParentalGate::Of(world).Answer(false); });
    return root;
}

} // namespace engine
