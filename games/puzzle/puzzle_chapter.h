#pragma once
// PuzzleChapter: the character beside the board. It rests in "idle", calls
// the pieces with a spell (three sparkles fly from its hand to the slots),
// cheers a placed piece, sighs at a wrong move and celebrates a solved
// picture. A reaction plays once and the character goes back to idle when it
// ends; a newer reaction replaces the older one's way back, and a name the
// skeleton does not have plays nothing.
#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/core/routine.h"
#include "platform/core/scene.h"
#include "platform/tween/ease.h"

namespace engine {
class Skeleton;
}

namespace com::wrenlet::mirel::puzzle {

class PuzzleChapter : public engine::Component {
    ENGINE_COMPONENT(PuzzleChapter, engine::Component)
public:
    static constexpr float kSpellDelay = 1.2f;
    static constexpr int kSpellCount = 3;
    static constexpr int kWrongSound = 7;
    static constexpr int kCallVoice = 0;

    engine::Handle<engine::Skeleton> spine;
    engine::TemplateRef spellFX;
    engine::Handle<engine::Object> spellTaget;
    engine::Handle<engine::Object> spellExport;
    engine::Ease easeSpell = engine::Ease::OutQuad;
    float timeDelay = 0;

    void OnStart() override;
    void OnUpdate() override;

    void PlayThaManhGhep();
    void SpellShoot();
    void PlayDung();
    void PlaySai();
    void PlayFinish();
    void BackToIdle();
    void PlayAnimationRandom(const std::vector<std::string>& names);
    void PlayAnimationSpine(const std::string& name, bool loop);

    // The reaction playing now ("idle" at rest), for tests and traces.
    std::string CurrentAnimation() const;

private:
    engine::Routine IdleAfter(float seconds);
    engine::Routine SpellAfter(float seconds);
    engine::RoutineId idleTimer = 0;
};

} // namespace com::wrenlet::mirel::puzzle
