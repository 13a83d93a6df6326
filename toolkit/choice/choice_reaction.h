#pragma once
// ChoiceReaction: what a scene's controller implements to react to every
// choice the child makes in the scene's choice panels: the dog's happy
// animation (DogCareManager), the car character's chapter animation and
// voice (DecoreXeMananger). SubItem calls ChoiceMade on every live (active,
// enabled) component of the world that implements it, after the choice has
// been forwarded; a scene without one has no reaction. The panels thus never
// name a scene's controller.
//
//   class DecoreXeMananger : public engine::Component, public ChoiceReaction {
//       void ChoiceMade(int) override { AnimationChapter(); }
//   };
class ChoiceReaction {
public:
    virtual void ChoiceMade(int id) = 0;

protected:
    ~ChoiceReaction() = default;
};
