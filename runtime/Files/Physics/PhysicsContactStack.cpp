#include "Files/Physics/PhysicsContactStack.h"

#include "Files/Debug/Console.h"

namespace {
// The block starts with this many entries and grows by as many whenever it is full.
constexpr size_t CONTACT_BLOCK_STEP = 10;
}  // namespace

CPhysicsContactStack::CPhysicsContactStack() : m_entries(CONTACT_BLOCK_STEP) { }

void CPhysicsContactStack::Push(b2Contact* contact)
{
    b2Fixture* a = contact->GetFixtureA();
    b2Fixture* b = contact->GetFixtureB();
    b2WorldManifold world;
    contact->GetWorldManifold(&world);
    for (int32_t index = 0; index < m_count; ++index) {
        PhysicsContactEntry& entry = m_entries[index];
        if (!((entry.fixtureA == a && entry.fixtureB == b) || (entry.fixtureA == b && entry.fixtureB == a)))
            continue;
        if (entry.manifoldCount >= PHYSICS_CONTACT_MANIFOLDS) {
            DebugConsole->Output("WARNING: Too many manifolds in collision\n");
            return;
        }
        entry.manifolds[entry.manifoldCount] = *contact->GetManifold();
        entry.worldManifolds[entry.manifoldCount] = world;
        ++entry.manifoldCount;
        return;
    }
    if (static_cast<size_t>(m_count) == m_entries.size())
        m_entries.resize(m_entries.size() + CONTACT_BLOCK_STEP);
    PhysicsContactEntry& entry = m_entries[m_count++];
    entry.manifoldCount = 1;
    entry.fixtureA = a;
    entry.fixtureB = b;
    entry.manifolds[0] = *contact->GetManifold();
    entry.worldManifolds[0] = world;
}

PhysicsContactEntry* CPhysicsContactStack::Pop() { return m_count > 0 ? &m_entries[--m_count] : nullptr; }

void CPhysicsContactStack::RemoveFixture(const b2Fixture* fixture)
{
    for (int32_t index = 0; index < m_count; ++index) {
        if (m_entries[index].fixtureA == fixture)
            m_entries[index].fixtureA = nullptr;
        if (m_entries[index].fixtureB == fixture)
            m_entries[index].fixtureB = nullptr;
    }
}
