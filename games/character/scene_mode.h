#pragma once
// SceneMode: one mode of a character scene (placing, face care, find and
// count, dance; repair, uniforms, ...), on the mode's root object. While the
// mode shows it shows its buttons too (the next button of a mode that has
// no end of its own), and after markButtonsAfter seconds it marks the first
// of them as a thing to touch. It traces "stage N title" when the mode
// begins and "stage N done" when it goes, so scripts and the monkey see how
// far a scene got. A mode that ends on a scene event (find and count, once
// every difference is found) is told Finish: it fades to nextMode.
#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/core/routine.h"

namespace engine {
class SpriteRenderer;
}

namespace com::wrenlet::mirel::dance {

class SceneMode : public engine::Component {
    ENGINE_COMPONENT(SceneMode, engine::Component)
public:
    int stage = 1;
    std::string title;
    std::vector<engine::Handle<engine::Object>> buttons;
    float markButtonsAfter = -1; // negative: the buttons are never marked
    engine::Handle<engine::SpriteRenderer> loading;
    engine::Handle<engine::Object> nextMode;

    void OnEnable() override;
    void OnDisable() override;
    void Finish();

private:
    engine::Routine MarkLater(int showing);
    int showings = 0;
    bool finished = false;
};

} // namespace com::wrenlet::mirel::dance
