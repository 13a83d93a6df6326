#pragma once
// BeraLauBanBep (the character comes out to wipe the kitchen table), on the
// small cloth the character (be) carries in: activated, 2 s later the
// character comes to (2.8, -0.92) (1 s, OutQuart); 1.2 s: it reacts and
// talks; 1.5 s: a swish (callSoundGame(2)) and the cloth spins onto the big
// cloth's place (1 s); 1 s: the small cloth hides and the big one (khanto)
// arrives, which starts the wiping; 0.5 s: the character leaves to (6, -0.92);
// 1 s: the cloth leaves its parent and the character and the holder parrr go.
#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/core/routine.h"

class BeraLauBanBep : public engine::Component {
    ENGINE_COMPONENT(BeraLauBanBep, engine::Component)

public:
    engine::Handle<engine::Object> be;     // the character, parent of this cloth
    engine::Handle<engine::Object> khanto; // the big wiping cloth
    engine::Handle<engine::Object> parrr;  // a holder, gone at the end

    void OnEnable() override;

private:
    engine::Routine tiep();
    bool ran = false;
};
