/*
 * Advances particles by a fixed time step and emits new ones. ParticleSimulator calls simulate()
 * on each enabled emitter once a frame: it follows the object, then ages and moves the living
 * particles, then, while playing, works out how many new ones are due and passes that number to
 * emit(). particles_ holds what is drawn and motion_ the hidden state of the particle at the same
 * index, so the two are grown, packed and cleared together.
 */
#include "engine/particles/particle_emitter.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/core/world.hpp"

namespace engine {
namespace {

// Absorbs the rounding in summed frame times, so that a life or a play does not last one frame too
// long.
constexpr double kEps = 1e-4;

Vec3 direction(float degrees) {
    const float rad = degrees * std::numbers::pi_v<float> / 180.0f;
    return {std::cos(rad), std::sin(rad), 0};
}

}  // namespace

void ParticleEmitter::awake() { world().service<ParticleSimulator>().add(*this); }

// Each time the object is shown, as pooled effects expect.
void ParticleEmitter::onEnable() {
    if (playOnAwake) play();
}

void ParticleEmitter::play() {
    if (playing_) return;
    playing_ = true;
    playTime_ = 0;
    owed_ = 0;
}

void ParticleEmitter::stop() { playing_ = false; }

void ParticleEmitter::clear() {
    if (!particles_.empty()) SceneChanges::note(this);
    particles_.clear();
    motion_.clear();
}

void ParticleEmitter::follow() {
    const Vec3 here = gameObject()->position();
    if (!simulateInWorldSpace) {
        const Vec3 moved = here - origin_;
        for (Particle& p : particles_) p.position += moved;
    }
    // Kept up to date in world space too, as emit() places new particles at origin_.
    origin_ = here;
}

void ParticleEmitter::emit(int n) {
    if (!attached() || !gameObject()) return;
    follow();
    // With 95 of 100 alive, emit(10) adds 5; the rest are lost, not owed.
    const int room = std::max(0, maxParticles - static_cast<int>(particles_.size()));
    n = std::min(n, room);
    if (n > 0) SceneChanges::note(this);
    Random& rng = world().random();
    // direction() counts from +x, so an unrotated emitter's up is 90 degrees.
    const float up = gameObject()->rotationZ() + 90;
    for (int i = 0; i < n; ++i) {
        // Always the same draws in the same order, so a seed replays the same particles.
        Motion m;
        m.lifetime = rng.range(lifetimeMin, lifetimeMax);
        const float speed = rng.range(startSpeedMin, startSpeedMax);
        m.spin = rng.range(rotationSpeedMin, rotationSpeedMax);
        m.size = startSize;
        m.alpha = startColor.a;
        Particle p;
        p.rotation = rng.range(startRotationMin, startRotationMax);
        p.size = startSize;
        p.color = startColor;
        p.position = origin_;
        Vec3 dir;
        switch (shape) {
        case EmitterShape::Point: dir = direction(rng.range(0.0f, 360.0f)); break;
        case EmitterShape::Circle: {
            dir = direction(rng.range(0.0f, 360.0f));
            // The root spreads particles evenly over the disc: a draw of 0.25 gives half the
            // radius, which encloses a quarter of the area.
            p.position += dir * (radius * std::sqrt(rng.value()));
            break;
        }
        case EmitterShape::Cone:
            p.position += direction(up - 90) * rng.range(-radius, radius);
            dir = direction(up + rng.range(-coneAngle, coneAngle));
            break;
        }
        m.velocity = dir * speed;
        particles_.push_back(p);
        motion_.push_back(m);
    }
}

void ParticleEmitter::simulate(float dt) {
    follow();
    // Living particles move, grow or fade every frame; the last one going is a change too.
    if (!particles_.empty()) SceneChanges::note(this);
    std::size_t kept = 0;
    for (std::size_t i = 0; i < particles_.size(); ++i) {
        Motion m = motion_[i];
        m.age += dt;
        // Also drops a lifetime of zero before the division by it below.
        if (m.age >= m.lifetime - kEps) continue;
        Particle p = particles_[i];
        m.velocity += Vec3(0, kGravity * gravityFactor * dt, 0);
        p.position += m.velocity * dt;
        p.rotation += m.spin * dt;
        const float life = m.age / m.lifetime;
        p.size = m.size * (1 + (endSizeScale - 1) * life);
        p.color.a = fadeOut ? m.alpha * (1 - life) : m.alpha;
        // Survivors are packed towards the front in their old order; kept never passes i, so no
        // unread particle is overwritten.
        particles_[kept] = p;
        motion_[kept] = m;
        ++kept;
    }
    particles_.resize(kept);
    motion_.resize(kept);

    if (!playing_) return;
    playTime_ += dt;
    owed_ += static_cast<double>(std::max(0.0f, emissionRate)) * dt;
    // The slack keeps 10 a second from slipping a frame to rounding.
    const int whole = static_cast<int>(std::floor(owed_ + 1e-6));
    // The fraction carries over: 2.5 owed emits 2 and keeps 0.5. The slack can round up past what
    // is owed, hence the floor of 0.
    owed_ = std::max(0.0, owed_ - whole);
    emit(whole);
    if (playTime_ >= duration - kEps) {
        if (looping) {
            // Keeps the overshoot, so 1.01 seconds into a duration of 1 the next loop starts at
            // 0.01.
            playTime_ = std::max(0.0, playTime_ - duration);
        } else {
            playing_ = false;
        }
    }
}

ParticleSimulator::ParticleSimulator(World& world) {
    world.onPhase(Phase::Tweens, [this] { update(World::kFrameTime); });
}

void ParticleSimulator::add(ParticleEmitter& e) { emitters_.emplace_back(&e); }

void ParticleSimulator::update(float dt) {
    for (const auto& r : emitters_) {
        if (ParticleEmitter* e = r.get(); e && e->isActiveAndEnabled()) e->simulate(dt);
    }
    // Emptied references are dropped after the loop, since erasing inside it would break the
    // iteration.
    std::erase_if(emitters_, [](const Ref<ParticleEmitter>& r) { return !r; });
}

}  // namespace engine
