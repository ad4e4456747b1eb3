#pragma once
// Particle emitters: settings plus a deterministic simulation that draws only on the world's
// random source, advanced once per frame in the tween phase while the emitter is enabled in an
// active object. Renderers read particles(): world positions, whatever the simulation space.
//
// While playing, an emitter sends out `emissionRate` particles a second for `duration`
// seconds, and starts over if it loops; emit() adds a burst at any time. Particles die when
// their lifetime is over, or all at once on clear().

#include <span>
#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/math.hpp"

namespace engine {

struct Particle {
    Vec3 position;  // world
    float size = 0;
    Color color;
    float rotation = 0;  // degrees
};

enum class EmitterShape {
    Point,   // from the emitter, in every direction
    Circle,  // from anywhere within `radius`, outwards from the centre
    Cone,    // from a line `radius` either side of the emitter, within `coneAngle` of its up
};

class ParticleEmitter : public ComponentOf<ParticleEmitter> {
public:
    static constexpr float kGravity = -9.81f;  // world units per second², along y

    Color startColor;
    float startSize = 0.1f;
    float startSpeedMin = 1, startSpeedMax = 1;
    float lifetimeMin = 1, lifetimeMax = 1;
    float startRotationMin = 0, startRotationMax = 0;  // degrees
    float rotationSpeedMin = 0, rotationSpeedMax = 0;  // degrees per second
    float gravityFactor = 0;
    float emissionRate = 10;  // particles per second while playing
    float duration = 1;       // seconds of emission per play
    bool looping = true;
    bool playOnAwake = false;
    int maxParticles = 100;
    EmitterShape shape = EmitterShape::Point;
    float radius = 0;
    float coneAngle = 25;  // degrees either side of the emitter's up
    bool fadeOut = false;      // alpha falls from the start colour's to 0 over a life
    float endSizeScale = 1;    // size at the end of a life, as a share of the start size
    // Off: particles travel along with the emitter's position.
    bool simulateInWorldSpace = true;

    void emit(int n);
    void play();   // no effect while playing
    void stop();   // no more emission; living particles run out their lives
    void clear();  // removes every particle
    bool isPlaying() const { return playing_; }
    bool isAlive() const { return playing_ || !particles_.empty(); }
    std::span<const Particle> particles() const { return particles_; }

    void awake() override;
    void onEnable() override;

private:
    friend class ParticleSimulator;
    struct Motion {
        Vec3 velocity;
        float age = 0;
        float lifetime = 0;
        float size = 0;
        float alpha = 1;
        float spin = 0;
    };
    void simulate(float dt);
    void follow();

    std::vector<Particle> particles_;
    std::vector<Motion> motion_;  // parallel to particles_
    Vec3 origin_;  // where the emitter was when particles last followed it
    double playTime_ = 0;
    double owed_ = 0;  // emission not yet a whole particle
    bool playing_ = false;
};

// The module that advances every emitter of a world.
class ParticleSimulator {
public:
    explicit ParticleSimulator(World& world);
    ParticleSimulator(const ParticleSimulator&) = delete;
    ParticleSimulator& operator=(const ParticleSimulator&) = delete;

    void add(ParticleEmitter& e);

private:
    void update(float dt);
    std::vector<Ref<ParticleEmitter>> emitters_;
};

}  // namespace engine
