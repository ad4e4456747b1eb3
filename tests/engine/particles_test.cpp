/*
 * Steps particle emitters through a World at 1/60 s per step and checks how many particles live,
 * where they are and how they look. Times are therefore counted in frames: 30 steps are half a
 * second. The fixture supplies one emitter in one world, while the seed test builds a fresh world
 * per burst. Setting both ends of a range to the same value takes the randomness out where exact
 * results are needed.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/core/world.hpp"
#include "engine/particles/particle_emitter.hpp"

using namespace engine;

namespace {

class ParticleTest : public ::testing::Test {
protected:
    void steps(int n) {
        for (int i = 0; i < n; ++i) world.step();
    }
    // Declaration order matters: obj is made from world and fx from obj.
    World world{42};
    GameObject* obj = world.createObject("fx");
    ParticleEmitter* fx = obj->addComponent<ParticleEmitter>();
};

// Speed, lifetime, rotation and place all get a spread, so that the seed shows in the outcome. The
// particles are copied out before the local world is destroyed.
std::vector<Particle> burst(std::uint64_t seed) {
    World w(seed);
    auto* e = w.createObject("fx")->addComponent<ParticleEmitter>();
    e->startSpeedMin = 0.5f;
    e->startSpeedMax = 3;
    e->lifetimeMin = 0.5f;
    e->lifetimeMax = 2;
    e->startRotationMax = 360;
    e->rotationSpeedMin = -90;
    e->rotationSpeedMax = 90;
    e->gravityFactor = 1;
    e->shape = EmitterShape::Circle;
    e->radius = 0.5f;
    e->emissionRate = 30;
    e->play();
    e->emit(10);
    for (int i = 0; i < 40; ++i) w.step();
    return {e->particles().begin(), e->particles().end()};
}

// Compares without tolerance, since equal seeds must repeat the same arithmetic. The size check
// also keeps b[i] in range.
bool same(const std::vector<Particle>& a, const std::vector<Particle>& b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (a[i].position != b[i].position || a[i].size != b[i].size || a[i].color != b[i].color || a[i].rotation != b[i].rotation) {
            return false;
        }
    }
    return true;
}

}  // namespace

TEST_F(ParticleTest, EmitMakesThatManyAndTheyDieAfterTheirLifetime) {
    fx->lifetimeMin = fx->lifetimeMax = 0.5f;
    fx->emit(7);
    EXPECT_EQ(fx->particles().size(), 7u);
    EXPECT_TRUE(fx->isAlive());
    // 29 frames are 0.483 s, just short of the lifetime; the 30th reaches 0.5 s.
    steps(29);
    EXPECT_EQ(fx->particles().size(), 7u);
    steps(1);
    EXPECT_TRUE(fx->particles().empty());
    EXPECT_FALSE(fx->isAlive());

    fx->maxParticles = 20;
    fx->emit(15);
    // Only 5 of these 15 fit under the limit of 20.
    fx->emit(15);
    EXPECT_EQ(fx->particles().size(), 20u);
    fx->clear();
    EXPECT_TRUE(fx->particles().empty());
}

TEST(ParticleSeed, SameSeedGivesTheSameParticles) {
    const auto a = burst(7);
    // Two empty bursts would compare equal and prove nothing.
    ASSERT_FALSE(a.empty());
    EXPECT_TRUE(same(a, burst(7)));
    EXPECT_FALSE(same(a, burst(8)));
}

TEST_F(ParticleTest, EmitsAtItsRateForItsDurationAndLoopsIfAsked) {
    // Nothing dies within the test, so the size counts what was emitted since the last clear.
    fx->lifetimeMin = fx->lifetimeMax = 100;
    fx->maxParticles = 1000;
    fx->emissionRate = 10;
    fx->duration = 1;
    fx->looping = false;
    fx->play();
    steps(60);
    EXPECT_EQ(fx->particles().size(), 10u);
    EXPECT_FALSE(fx->isPlaying());
    steps(60);
    EXPECT_EQ(fx->particles().size(), 10u);
    // No longer playing, but alive as long as particles remain.
    EXPECT_TRUE(fx->isAlive());

    fx->clear();
    fx->looping = true;
    fx->play();
    // 2.5 s at 10 per second, running past the 1 s duration twice.
    steps(150);
    EXPECT_EQ(fx->particles().size(), 25u);
    fx->stop();
    steps(30);
    EXPECT_EQ(fx->particles().size(), 25u);
}

TEST_F(ParticleTest, FadesShrinksAndFallsOverItsLife) {
    fx->lifetimeMin = fx->lifetimeMax = 1;
    fx->startSpeedMin = fx->startSpeedMax = 0;
    fx->startColor = {1, 0.5f, 0, 0.8f};
    fx->startSize = 0.4f;
    fx->endSizeScale = 0.5f;
    fx->fadeOut = true;
    fx->gravityFactor = 1;
    obj->localPosition = {2, 3};
    fx->emit(1);
    EXPECT_EQ(fx->particles()[0].position, Vec3(2, 3));
    // Half the life: alpha is 0.8 * 0.5 = 0.4, and size is 0.4 * 0.75 = 0.3, midway between full
    // scale and 0.5.
    steps(30);
    const Particle& p = fx->particles()[0];
    EXPECT_NEAR(p.color.a, 0.4f, 1e-4f);
    EXPECT_EQ(p.color.r, 1);
    EXPECT_NEAR(p.size, 0.3f, 1e-4f);
    EXPECT_NEAR(p.position.x, 2, 1e-6f);
    // Half a second of gravity, stepped per frame: close to g t² / 2.
    EXPECT_NEAR(p.position.y, 3 + 0.5f * ParticleEmitter::kGravity * 0.25f, 0.05f);
}

TEST_F(ParticleTest, WorldSpaceParticlesStayWhileLocalOnesFollowTheEmitter) {
    fx->startSpeedMin = fx->startSpeedMax = 0;
    fx->emit(1);
    GameObject* other = world.createObject("local");
    auto* local = other->addComponent<ParticleEmitter>();
    local->startSpeedMin = local->startSpeedMax = 0;
    local->simulateInWorldSpace = false;
    local->emit(1);
    obj->localPosition = {4, 0};
    other->localPosition = {4, 0};
    steps(2);
    EXPECT_EQ(fx->particles()[0].position, Vec3(0, 0));
    EXPECT_EQ(local->particles()[0].position, Vec3(4, 0));
}

TEST_F(ParticleTest, ShapesPlaceAndAimTheirParticles) {
    fx->startSpeedMin = 1;
    fx->startSpeedMax = 2;
    fx->maxParticles = 500;
    obj->localPosition = {1, 1};

    fx->shape = EmitterShape::Circle;
    fx->radius = 0.5f;
    fx->emit(200);
    for (const Particle& p : fx->particles()) EXPECT_LE(distance(p.position, {1, 1}), 0.5f + 1e-5f);

    // A cone turned a quarter to the left aims along -x, within 20 degrees.
    fx->clear();
    fx->shape = EmitterShape::Cone;
    // With no radius they all start at (1, 1), so the offset after one step gives both direction
    // and speed.
    fx->radius = 0;
    fx->coneAngle = 20;
    obj->localEuler.setPart(&engine::Vec3::z, 90);
    fx->emit(200);
    steps(1);
    for (const Particle& p : fx->particles()) {
        const Vec3 d = p.position - Vec3(1, 1);
        const float speed = d.length() * 60;
        EXPECT_GE(speed, 1 - 1e-3f);
        EXPECT_LE(speed, 2 + 1e-3f);
        // Negating x makes the angle 0 along -x, so it reads as the deviation from the aim.
        const float off = std::atan2(d.y, -d.x) * 180 / 3.14159265f;
        EXPECT_LE(std::fabs(off), 20 + 1e-3f);
    }
}

TEST_F(ParticleTest, DisabledEmitterHoldsAndADestroyedOneIsForgotten) {
    fx->lifetimeMin = fx->lifetimeMax = 0.1f;
    fx->emit(3);
    fx->enabled = false;
    // Five times the lifetime passes, yet a disabled emitter does not age its particles.
    steps(30);
    EXPECT_EQ(fx->particles().size(), 3u);
    fx->enabled = true;
    fx->playOnAwake = true;
    GameObject* copy = world.instantiate(*obj);
    // Playing already, before any step has run on the copy.
    EXPECT_TRUE(copy->getComponent<ParticleEmitter>()->isPlaying());
    world.destroy(obj);
    world.destroy(copy);
    steps(3);
    EXPECT_EQ(world.objectCount(), 0u);
}
