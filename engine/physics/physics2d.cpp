#include "engine/physics/physics2d.hpp"

#include <box2d/box2d.h>

#include <algorithm>
#include <cstdint>
#include <exception>
#include <numbers>
#include <string>
#include <unordered_map>

#include "engine/core/log.hpp"
#include "engine/core/world.hpp"

namespace engine {
namespace {

constexpr float kDegToRad = std::numbers::pi_v<float> / 180.0f;

b2BodyType toB2(BodyType t) {
    switch (t) {
        case BodyType::Static: return b2_staticBody;
        case BodyType::Kinematic: return b2_kinematicBody;
        case BodyType::Dynamic: break;
    }
    return b2_dynamicBody;
}

Collider2D* colliderOf(b2Fixture* f) { return reinterpret_cast<Collider2D*>(f->GetUserData().pointer); }

// One collider as the simulation has it: the fixture and what it was built from, so a change
// of size, scale, offset, trigger flag or material rebuilds it.
struct Shape {
    Collider2D* collider = nullptr;  // detach() removes it before the component goes away
    b2Fixture* fixture = nullptr;
    ColliderShape built;
    PhysicsMaterial2D material;
    bool trigger = false;
};

struct BodySettings {
    b2BodyType type = b2_staticBody;
    float gravityScale = 1;
    float damping = 0;
    float mass = 0;
    bool fixedRotation = false;
    bool enabled = true;
};

// Everything physical about one object: its colliders share one body, static unless the
// object has a Rigidbody2D.
struct Entry {
    GameObject* object = nullptr;  // the entry goes when the object's last physics component does
    Rigidbody2D* rigidbody = nullptr;
    std::vector<Shape> shapes;
    b2Body* body = nullptr;
    BodySettings applied;
    // The object's transform as last carried over, to tell when the game moved it.
    Vec2 syncedPosition;
    float syncedRotation = 0;
    bool massDirty = true;
};

struct Began {
    Ref<Collider2D> a, b;
    bool trigger;
};

// Box2D reports contacts in the middle of its step, when nothing may change; they are kept
// and told to the game once the step is over.
class ContactCollector : public b2ContactListener {
public:
    std::vector<Began> began;
    void BeginContact(b2Contact* contact) override {
        b2Fixture* fa = contact->GetFixtureA();
        b2Fixture* fb = contact->GetFixtureB();
        began.push_back({colliderOf(fa), colliderOf(fb), fa->IsSensor() || fb->IsSensor()});
    }
};

class Waker : public b2QueryCallback {
public:
    bool ReportFixture(b2Fixture* fixture) override {
        fixture->GetBody()->SetAwake(true);
        return true;
    }
};

bool takesPart(const Collider2D* c) { return c && c->isActiveAndEnabled() && !c->gameObject()->destroyRequested(); }

}  // namespace

struct Physics2D::Impl {
    b2World sim{b2Vec2(0, -9.81f)};
    ContactCollector contacts;
    std::vector<std::unique_ptr<Entry>> entries;  // in the order objects joined, for stable queries
    std::unordered_map<const GameObject*, Entry*> byObject;

    Impl() { sim.SetContactListener(&contacts); }

    Entry* find(const GameObject* o) const {
        auto it = byObject.find(o);
        return it == byObject.end() ? nullptr : it->second;
    }

    Entry& entryFor(GameObject& o) {
        if (Entry* e = find(&o)) return *e;
        auto e = std::make_unique<Entry>();
        e->object = &o;
        Entry& ref = *e;
        entries.push_back(std::move(e));
        byObject[&o] = &ref;
        return ref;
    }

    void dropIfEmpty(Entry& e) {
        if (!e.shapes.empty() || e.rigidbody) return;
        if (e.body) sim.DestroyBody(e.body);
        byObject.erase(e.object);
        std::erase_if(entries, [&e](const auto& p) { return p.get() == &e; });
    }

    static BodySettings wanted(const Entry& e) {
        BodySettings s;
        if (const Rigidbody2D* rb = e.rigidbody) {
            s.type = toB2(rb->bodyType);
            s.gravityScale = rb->gravityScale;
            s.damping = rb->linearDrag;
            s.mass = rb->mass;
            s.fixedRotation = rb->freezeRotation;
        }
        s.enabled = e.object->activeInHierarchy() && (!e.rigidbody || e.rigidbody->simulated);
        return s;
    }

    // A body the game moved or gave new shapes does not wake what it touched or now touches
    // by itself; a sleeping bubble would hang in the air.
    void wakeAround(b2Body& body) {
        body.SetAwake(true);
        for (b2ContactEdge* c = body.GetContactList(); c; c = c->next) c->other->SetAwake(true);
        Waker waker;
        for (b2Fixture* f = body.GetFixtureList(); f; f = f->GetNext()) {
            for (int i = 0; i < f->GetShape()->GetChildCount(); ++i) sim.QueryAABB(&waker, f->GetAABB(i));
        }
    }

    static b2Fixture* makeFixture(b2Body& body, Collider2D& c, const ColliderShape& s) {
        b2FixtureDef def;
        def.density = 1;  // the rigidbody's mass is set afterwards; this only spreads it
        def.friction = c.material.friction;
        def.restitution = c.material.bounciness;
        def.isSensor = c.isTrigger;
        def.userData.pointer = reinterpret_cast<std::uintptr_t>(&c);
        b2CircleShape circle;
        b2PolygonShape box;
        if (s.kind == ColliderShape::Kind::Circle) {
            circle.m_p.Set(s.center.x, s.center.y);
            circle.m_radius = s.radius;
            def.shape = &circle;
        } else {
            box.SetAsBox(s.halfExtents.x, s.halfExtents.y, b2Vec2(s.center.x, s.center.y), 0);
            def.shape = &box;
        }
        return body.CreateFixture(&def);
    }

    // Returns whether a fixture was added.
    bool syncShapes(Entry& e) {
        bool added = false;
        for (Shape& s : e.shapes) {
            Collider2D& c = *s.collider;
            const ColliderShape now = c.shape();
            const bool want = c.enabled && !now.degenerate();
            if (s.fixture && (!want || now != s.built || c.isTrigger != s.trigger || c.material != s.material)) {
                e.body->DestroyFixture(s.fixture);
                s.fixture = nullptr;
                e.massDirty = true;
            }
            if (want && !s.fixture) {
                s.fixture = makeFixture(*e.body, c, now);
                s.built = now;
                s.trigger = c.isTrigger;
                s.material = c.material;
                e.massDirty = true;
                added = true;
            }
        }
        return added;
    }

    // The rigidbody's mass, spread like the shapes' areas.
    static void applyMass(Entry& e) {
        e.massDirty = false;
        if (!e.rigidbody || e.body->GetType() != b2_dynamicBody) return;
        e.body->ResetMassData();
        b2MassData md;
        e.body->GetMassData(&md);
        const float mass = e.rigidbody->mass;
        if (md.mass > 0 && mass > 0) md.I *= mass / md.mass;
        md.mass = mass;
        e.body->SetMassData(&md);
    }

    void sync(Entry& e) {
        GameObject& o = *e.object;
        const BodySettings want = wanted(e);
        const Vec2 pos = o.position().xy();
        const float rot = o.rotationZ();
        bool disturbed = false;
        if (!e.body) {
            b2BodyDef def;
            def.type = want.type;
            def.position.Set(pos.x, pos.y);
            def.angle = rot * kDegToRad;
            def.gravityScale = want.gravityScale;
            def.linearDamping = want.damping;
            def.fixedRotation = want.fixedRotation;
            def.enabled = want.enabled;
            e.body = sim.CreateBody(&def);
            e.syncedPosition = pos;
            e.syncedRotation = rot;
            e.massDirty = true;
            disturbed = true;
        } else {
            const BodySettings& had = e.applied;
            // SetType and SetFixedRotation recompute the mass from the shapes.
            if (want.type != had.type) {
                e.body->SetType(want.type);
                e.massDirty = true;
            }
            if (want.fixedRotation != had.fixedRotation) {
                e.body->SetFixedRotation(want.fixedRotation);
                e.massDirty = true;
            }
            if (want.mass != had.mass) e.massDirty = true;
            if (want.gravityScale != had.gravityScale) e.body->SetGravityScale(want.gravityScale);
            if (want.damping != had.damping) e.body->SetLinearDamping(want.damping);
            if (want.enabled != had.enabled) {
                e.body->SetEnabled(want.enabled);
                disturbed = want.enabled;
            }
            if (pos != e.syncedPosition || rot != e.syncedRotation) {
                e.body->SetTransform(b2Vec2(pos.x, pos.y), rot * kDegToRad);
                e.syncedPosition = pos;
                e.syncedRotation = rot;
                disturbed = true;
            }
        }
        e.applied = want;
        if (syncShapes(e)) disturbed = true;
        if (e.massDirty) applyMass(e);
        if (e.rigidbody && e.rigidbody->link_.body != e.body) e.rigidbody->bind(e.body);
        if (disturbed && want.enabled) wakeAround(*e.body);
    }

    static void writeBack(Entry& e) {
        if (!e.body || e.body->GetType() == b2_staticBody || !e.body->IsEnabled()) return;
        GameObject& o = *e.object;
        const b2Vec2 p = e.body->GetPosition();
        o.setPosition({p.x, p.y, o.position().z});
        o.setRotationZ(e.body->GetAngle() / kDegToRad);
        // Read back, so that rounding through a parent's transform is not taken for a move.
        e.syncedPosition = o.position().xy();
        e.syncedRotation = o.rotationZ();
    }

    // Calls the handlers of self's object, checking before each call that the pair still
    // takes part: an earlier handler may have destroyed, deactivated or disabled either side.
    static void tell(const Ref<Collider2D>& self, const Ref<Collider2D>& other, bool trigger) {
        Collider2D* me = self.get();
        if (!takesPart(me) || !takesPart(other.get())) return;
        std::vector<Ref<Component>> targets;
        for (const auto& c : me->gameObject()->components()) targets.emplace_back(c.get());
        for (const Ref<Component>& target : targets) {
            Collider2D* them = other.get();
            if (!takesPart(self.get()) || !takesPart(them)) return;
            Component* c = target.get();
            if (!c || !c->isActiveAndEnabled()) continue;
            try {
                if (trigger) {
                    c->onTriggerEnter2D(*them);
                } else if (auto* listener = dynamic_cast<CollisionListener2D*>(c)) {
                    listener->onCollisionEnter2D(*them);
                }
            } catch (const std::exception& ex) {
                reportFault(std::string(trigger ? "onTriggerEnter2D" : "onCollisionEnter2D") + " of \"" +
                           c->gameObject()->name + "\" failed: " + ex.what());
            }
        }
    }

    void dispatch() {
        std::vector<Began> began;
        began.swap(contacts.began);
        for (const Began& b : began) {
            tell(b.a, b.b, b.trigger);
            tell(b.b, b.a, b.trigger);
        }
    }
};

Physics2D::Physics2D(World& world) : impl_(std::make_unique<Impl>()) {
    world.onPhase(Phase::Physics, [this] { step(); });
}

Physics2D::~Physics2D() = default;

void Physics2D::attach(Collider2D& collider) {
    Shape s;
    s.collider = &collider;
    impl_->entryFor(*collider.gameObject()).shapes.push_back(s);
}

void Physics2D::detach(Collider2D& collider) {
    Entry* e = impl_->find(collider.gameObject());
    if (!e) return;
    auto it = std::find_if(e->shapes.begin(), e->shapes.end(), [&](const Shape& s) { return s.collider == &collider; });
    if (it == e->shapes.end()) return;
    if (it->fixture) {
        e->body->DestroyFixture(it->fixture);
        e->massDirty = true;
    }
    e->shapes.erase(it);
    impl_->dropIfEmpty(*e);
}

void Physics2D::attach(Rigidbody2D& body) {
    Entry& e = impl_->entryFor(*body.gameObject());
    if (e.rigidbody) {
        logMessage("\"" + body.gameObject()->name + "\" has a Rigidbody2D already; the second one is ignored");
        return;
    }
    e.rigidbody = &body;
}

void Physics2D::detach(Rigidbody2D& body) {
    Entry* e = impl_->find(body.gameObject());
    if (!e || e->rigidbody != &body) return;
    body.link_.body = nullptr;
    e->rigidbody = nullptr;  // the colliders left behind make a static body from the next step
    impl_->dropIfEmpty(*e);
}

void Physics2D::step() {
    Impl& m = *impl_;
    // An entry, its object, rigidbody and first collider lie apart in memory and, a frame on,
    // mostly out of the cache: they are asked for a few entries ahead, so that the waits for
    // them overlap instead of coming one after another.
    for (std::size_t i = 0; i < m.entries.size(); ++i) {
        const std::size_t n = m.entries.size();
        if (i + 4 < n) __builtin_prefetch(m.entries[i + 4].get());
        if (i + 2 < n) {
            const Entry& ahead = *m.entries[i + 2];
            const auto* object = reinterpret_cast<const char*>(ahead.object);
            for (int line = 0; line < 3; ++line) __builtin_prefetch(object + 64 * line);
            __builtin_prefetch(ahead.rigidbody);
            __builtin_prefetch(ahead.shapes.data());
        }
        if (i + 1 < n && !m.entries[i + 1]->shapes.empty()) __builtin_prefetch(m.entries[i + 1]->shapes.front().collider);
        m.sync(*m.entries[i]);
    }
    m.sim.SetGravity(b2Vec2(gravity.x, gravity.y));
    m.sim.Step(World::kFrameTime, kVelocityIterations, kPositionIterations);
    for (const auto& e : m.entries) Impl::writeBack(*e);
    m.dispatch();
}

Collider2D* Physics2D::overlapPoint(Vec2 worldPoint) const {
    for (const auto& e : impl_->entries) {
        for (const Shape& s : e->shapes) {
            if (s.collider->overlapPoint(worldPoint)) return s.collider;
        }
    }
    return nullptr;
}

std::vector<Collider2D*> Physics2D::overlapPointAll(Vec2 worldPoint) const {
    std::vector<Collider2D*> out;
    for (const auto& e : impl_->entries) {
        for (const Shape& s : e->shapes) {
            if (s.collider->overlapPoint(worldPoint)) out.push_back(s.collider);
        }
    }
    return out;
}

std::size_t Physics2D::bodyCount() const { return static_cast<std::size_t>(impl_->sim.GetBodyCount()); }

}  // namespace engine
