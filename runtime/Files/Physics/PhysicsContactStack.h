#pragma once
// The contacts the library reports during one update, merged per fixture pair, waiting for their
// collision events.

#include <box2d/box2d.h>

#include <cstdint>
#include <vector>

constexpr int32_t PHYSICS_CONTACT_MANIFOLDS = 8;

struct PhysicsContactEntry {
    int32_t manifoldCount = 0;
    // Cleared to null when the fixture is removed before the events run.
    b2Fixture* fixtureA = nullptr;
    b2Fixture* fixtureB = nullptr;
    b2Manifold manifolds[PHYSICS_CONTACT_MANIFOLDS];
    b2WorldManifold worldManifolds[PHYSICS_CONTACT_MANIFOLDS];
};

class CPhysicsContactStack {
public:
    CPhysicsContactStack();
    // Adds the contact's manifold to its pair's entry, or a new entry for a new pair.
    void Push(b2Contact* contact);
    // The top entry, or null when empty; valid until the next push.
    PhysicsContactEntry* Pop();
    void RemoveFixture(const b2Fixture* fixture);
    int32_t Count() const { return m_count; }
    int32_t Capacity() const { return static_cast<int32_t>(m_entries.size()); }

private:
    // The entry of a fixture pair (either order) on the stack, or -1: an open-addressing table of the pairs
    // pushed since the stack was last emptied, so that merging needs no search of the stack.
    int32_t* EntrySlot(const b2Fixture* a, const b2Fixture* b);
    void GrowPairTable();

    struct PairSlot {
        const b2Fixture* low = nullptr;
        const b2Fixture* high = nullptr;
        int32_t entry = -1;
    };

    std::vector<PhysicsContactEntry> m_entries;
    int32_t m_count = 0;
    std::vector<PairSlot> m_pairs;
    int32_t m_pairCount = 0;
};
