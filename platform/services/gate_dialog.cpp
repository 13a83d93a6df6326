/*
 * Builds the parental gate's keypad and redraws its entry line. Open creates named objects whose
 * buttons pass digits or a cancel to ParentalGate; Show finds the same objects by name, so the
 * names "Entry" and "Key0" to "Key9" must match in both.
 */
#include "platform/services/gate_dialog.h"

#include "platform/render/ui_button.h"
#include "platform/render/ui_text.h"
#include "platform/services/parental_gate.h"
#include "platform/services/service_overlay.h"

namespace engine {

Object* GateDialog::Open(World& world, const std::string& questionInWords) {
    using namespace overlay;
    Object* root = OpenCanvas(world, "ParentalGate", kGateOrder);
    AddBackdrop(root, {0, 0, 0, 0.6f});
    AddImage(root, "Panel", {0, 0}, {860, 720}, Sprite::RoundedRect({8.6f, 7.2f}, 0.4f, {0.95f, 0.97f, 1, 1}));
    AddText(root, "Title", "Ask a grown-up", {0, 305}, {800, 56}, 42);
    AddText(root, "Question", "Press " + questionInWords, {0, 240}, {800, 60}, 40);
    AddText(root, "Entry", "", {0, 170}, {800, 64}, 48);
    // 1 2 3 / 4 5 6 / 7 8 9 / 0, as on a phone.
    for (int d = 0; d <= 9; ++d) {
        // Digit 5 gives row 1, column 1 and lands at (0, -7). Zero is placed by hand in row 3,
        // middle column, at (0, -191), level with Cancel.
        int row = d == 0 ? 3 : (d - 1) / 3, col = d == 0 ? 1 : (d - 1) % 3;
        AddButton(root, "Key" + std::to_string(d), std::to_string(d), {float(-150 + 150 * col), float(85 - 92 * row)},
                  {130, 80}, {0.25f, 0.45f, 0.8f, 1}, [&world, d] { ParentalGate::Of(world).PressDigit(d); });
    }
    AddButton(root, "Cancel", "Cancel", {290, -191}, {200, 80}, {0.55f, 0.55f, 0.6f, 1},
              [&world] { ParentalGate::Of(world).Answer(false); });
    return root;
}

void GateDialog::Show(Object* dialog, const std::string& entered, int digits, bool paused) {
    if (!dialog) return;
    if (Object* entry = dialog->Find("Entry"))
        if (auto* text = entry->GetComponent<UiText>()) {
            std::string line;
            for (int i = 0; i < digits; ++i) {
                if (i) line += ' ';
                // Digits not yet entered show as underscores: with three digits and "4" entered
                // the line reads "4 _ _".
                line += i < int(entered.size()) ? entered[size_t(i)] : '_';
            }
            text->SetText(paused ? std::string("Not quite - wait a moment") : line);
        }
    for (int d = 0; d <= 9; ++d)
        if (Object* key = dialog->Find("Key" + std::to_string(d)))
            if (auto* button = key->GetComponent<UiButton>()) button->SetInteractable(!paused);
}

} // namespace engine
