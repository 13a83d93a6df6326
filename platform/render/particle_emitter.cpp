/*
 * Simulates and draws a pool of short-lived particles. Play starts a burst through Emit; then
 * OnUpdate passes the frame time to Simulate, which ages and moves the particles, drops the
 * expired ones and, while emitting, adds new ones through Emit. Draw only reads the pool and works
 * out size and colour from age. With worldSpace on, positions are world positions; otherwise they
 * are relative to the emitter, and its matrix is applied when drawing.
 */
#include "platform/render/particle_emitter.h"

#include <algorithm>
#include <cmath>

#include "platform/core/object.h"
#include "platform/core/random.h"
#include "platform/core/world.h"
#include "platform/render/render_codecs.h"

namespace engine {

ENGINE_DEFINE_COMPONENT(ParticleEmitter)
void ParticleEmitter::Describe(TypeBuilder<ParticleEmitter>& t) {
    // Only the settings are registered; the running state (particles, emitting, emitDebt) is not.
    t.Field("sprite", &ParticleEmitter::sprite)
        .Field("playOnStart", &ParticleEmitter::playOnStart)
        .Field("burstCount", &ParticleEmitter::burstCount)
        .Field("looping", &ParticleEmitter::looping)
        .Field("rate", &ParticleEmitter::rate)
        .Field("lifetime", &ParticleEmitter::lifetime)
        .Field("lifetimeVariation", &ParticleEmitter::lifetimeVariation)
        .Field("speedMin", &ParticleEmitter::speedMin)
        .Field("speedMax", &ParticleEmitter::speedMax)
        .Field("direction", &ParticleEmitter::direction)
        .Field("spread", &ParticleEmitter::spread)
        .Field("gravity", &ParticleEmitter::gravity)
        .Field("emitRadius", &ParticleEmitter::emitRadius)
        .Field("startSize", &ParticleEmitter::startSize)
        .Field("endSize", &ParticleEmitter::endSize)
        .Field("startColor", &ParticleEmitter::startColor)
        .Field("endColor", &ParticleEmitter::endColor)
        .Field("spinMin", &ParticleEmitter::spinMin)
        .Field("spinMax", &ParticleEmitter::spinMax)
        .Field("worldSpace", &ParticleEmitter::worldSpace)
        .Field("maxParticles", &ParticleEmitter::maxParticles)
        .Operation("Play", [](ParticleEmitter& e) { e.Play(); })
        .Operation("Emit", [](ParticleEmitter& e, int n) { e.Emit(n); })
        .Operation("StopLooping", [](ParticleEmitter& e) { e.StopLooping(); })
        .Operation("Stop", [](ParticleEmitter& e) { e.Stop(); });
}

void ParticleEmitter::OnStart() {
    if (playOnStart) Play();
}

// Without a world the step is 0, which Simulate ignores.
void ParticleEmitter::OnUpdate() { Simulate(GetWorld() ? GetWorld()->Time().deltaTime : 0.0f); }

void ParticleEmitter::Play() {
    // looping is read here only, so changing it during an effect counts from the next Play.
    // Particles still alive are kept.
    emitting = looping;
    emitDebt = 0;
    Emit(burstCount);
}

void ParticleEmitter::StopLooping() { emitting = false; }

void ParticleEmitter::Stop() {
    emitting = false;
    particles.clear();
}

void ParticleEmitter::Emit(int count) {
    if (count <= 0 || !OwnerOrNull()) return;
    Random& rng = Rng();
    Vec2 origin = worldSpace ? GetObject().Position().XY() : Vec2{};
    // Emission stops at maxParticles: with 500 allowed and 495 alive, a burst of 12 adds 5. The
    // max with 0 covers a limit lowered below the number alive.
    int room = std::max(0, maxParticles - int(particles.size()));
    count = std::min(count, room);
    for (int i = 0; i < count; ++i) {
        Particle p;
        // The spread is halved to each side: direction 90 with spread 60 gives 60 to 120 degrees.
        // The order and number of random draws decide what a seed replays, so adding or moving one
        // changes existing effects.
        float angle = (direction + rng.Range(-spread / 2, spread / 2)) * kDegToRad;
        float speed = rng.Range(std::min(speedMin, speedMax), std::max(speedMin, speedMax));
        p.velocity = {std::cos(angle) * speed, std::sin(angle) * speed};
        p.position = origin;
        if (emitRadius > 0) {
            // The square root spreads particles evenly by area: a drawn 0.25 gives half the
            // radius, whose circle holds a quarter of the area. Without it they would crowd the
            // centre.
            float a = rng.Range(0.0f, 360.0f) * kDegToRad, r = emitRadius * std::sqrt(rng.Value());
            p.position += Vec2{std::cos(a) * r, std::sin(a) * r};
        }
        float v = std::clamp(lifetimeVariation, 0.0f, 0.95f);
        // A lifetime of 1 with variation 0.25 gives 0.75 to 1.25 seconds. The floor of 0.01 keeps
        // life above zero, as Draw divides by it.
        p.life = std::max(0.01f, lifetime * (1 + rng.Range(-v, v)));
        p.spin = rng.Range(std::min(spinMin, spinMax), std::max(spinMin, spinMax));
        particles.push_back(p);
    }
}

void ParticleEmitter::Simulate(float dt) {
    // Written as a negation so that a NaN step is refused along with zero and negative ones.
    if (!(dt > 0)) return;
    for (Particle& p : particles) {
        p.age += dt;
        p.velocity += gravity * dt;
        p.position += p.velocity * dt;
        p.rotation += p.spin * dt;
    }
    // Expired particles go before new ones are emitted, so their places count as free room in the
    // same step.
    std::erase_if(particles, [](const Particle& p) { return p.age >= p.life; });
    if (emitting && rate > 0) {
        // Carries the fraction of a particle between frames: at rate 10 and a step of 0.016 the
        // debt grows by 0.16, reaches 1.12 on the seventh step, emits one and keeps 0.12.
        // Particles that find no room are dropped, not owed.
        emitDebt += rate * dt;
        int n = int(emitDebt);
        emitDebt -= float(n);
        Emit(n);
    }
}

void ParticleEmitter::Draw(DrawContext& ctx) {
    if (particles.empty() || sprite.IsNone()) return;
    if (maskInteraction == MaskInteraction::VisibleInsideMask && ctx.masks.count == 0) return;
    Affine base = worldSpace ? Affine{} : GetObject().WorldMatrix();
    Vec3 scale = GetObject().LossyScale();
    // In world space the emitter's matrix is not applied, so its scale comes in here as one
    // factor, the geometric mean: a scale of 2 by 8 gives 4.
    float emitterScale = worldSpace ? std::sqrt(std::fabs(scale.x * scale.y)) : 1.0f;
    float largest = std::max(std::fabs(startSize), std::fabs(endSize)) * emitterScale;
    // The art is resolved once for all particles, at the largest size they reach, so that none has
    // to be drawn from art made for a smaller size.
    ArtImage art = ctx.art.Resolve(sprite, ctx.pixelsPerUnit * PixelScale(base) * std::max(largest, 0.05f));
    if (!art) return;
    Color tintBase = sprite.kind == SpriteKind::Text ? sprite.textColor : Color::White();
    for (const Particle& p : particles) {
        float t = std::clamp(p.age / p.life, 0.0f, 1.0f);
        float size = Lerp(startSize, endSize, t) * emitterScale;
        Affine m = base * TranslateMap(p.position.x, p.position.y) * RotateMap(p.rotation) * ScaleMap(size, size);
        DrawArt(ctx, art, m, Lerp(startColor, endColor, t) * tintBase);
    }
}

} // namespace engine
