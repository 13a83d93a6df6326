#pragma once
// A simple particle effect: a burst when it plays, and, while looping, a
// steady rate until StopLooping; each particle flies from the emitter at a
// random speed and direction within the spread, falls with gravity, spins,
// changes size and colour over its life (by default it fades out) and is
// drawn as the emitter's sprite (an emoji such as a sparkle, or a shape).
// Randomness comes from the run's generator, so a seed replays an effect.
#include <vector>

#include "platform/render/sprite.h"
#include "platform/render/world_drawable.h"

namespace engine {

class ParticleEmitter : public WorldDrawable {
    ENGINE_COMPONENT(ParticleEmitter, WorldDrawable)
public:
    Sprite sprite = Sprite::Emoji("\xE2\x9C\xA8", 0.5f); // sparkles
    bool playOnStart = true;
    int burstCount = 12;
    bool looping = false;
    float rate = 10;             // particles per second while looping
    float lifetime = 1;          // seconds
    float lifetimeVariation = 0.25f; // lifetime varies by up to this share either way
    float speedMin = 1, speedMax = 3; // units per second
    float direction = 90;        // degrees, 90 is up
    float spread = 360;          // degrees around direction
    Vec2 gravity{0, -4};         // units per second squared
    float emitRadius = 0;        // particles start within this circle
    float startSize = 1, endSize = 0.6f; // scales of the sprite over life
    Color startColor = Color::White();
    Color endColor{1, 1, 1, 0};
    float spinMin = 0, spinMax = 0; // degrees per second
    bool worldSpace = true;      // false: particles move with the emitter
    int maxParticles = 500;

    void Play();                 // burst now, and start looping if looping
    void Emit(int count);
    void StopLooping();          // no new particles; those alive finish
    void Stop();                 // removes every particle at once
    bool IsPlaying() const { return emitting; }
    bool IsAlive() const { return emitting || !particles.empty(); }
    int ParticleCount() const { return int(particles.size()); }
    // Advances the particles (OnUpdate does it with the frame's scaled time).
    void Simulate(float dt);

    void OnStart() override;
    void OnUpdate() override;
    void Draw(DrawContext& ctx) override;

    struct Particle {
        Vec2 position, velocity;
        float age = 0, life = 1, rotation = 0, spin = 0;
    };
    const std::vector<Particle>& Particles() const { return particles; }

private:
    std::vector<Particle> particles;
    bool emitting = false;
    float emitDebt = 0;
};

} // namespace engine
