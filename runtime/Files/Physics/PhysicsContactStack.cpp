/*
 * Gathers contacts into a stack with one entry per fixture pair, so that several contacts between
 * the same two fixtures become manifolds of one entry. Push finds the entry through a hash table
 * from pair to entry index, and Pop hands entries out from the last to the first. The two are
 * separate phases: the first Pop empties the table, so a pair pushed later starts a new entry.
 */
#include "Files/Physics/PhysicsContactStack.h"

#include <algorithm>

#include "Files/Debug/Console.h"

namespace {
// The block starts with this many entries and grows by as many whenever it is full.
constexpr size_t CONTACT_BLOCK_STEP = 10;

// The pair table starts with this many slots (a power of two) and doubles when half full.
constexpr size_t PAIR_TABLE_START = 64;

size_t PairHash(const b2Fixture* low, const b2Fixture* high)
{
    const auto a = reinterpret_cast<uintptr_t>(low), b = reinterpret_cast<uintptr_t>(high);
    return static_cast<size_t>((a >> 4) * 0x9E3779B97F4A7C15ull ^ (b >> 4) * 0xC2B2AE3D27D4EB4Full);
}

}  // namespace

CPhysicsContactStack::CPhysicsContactStack() : m_entries(CONTACT_BLOCK_STEP), m_pairs(PAIR_TABLE_START) { }

// The pair is ordered by address, so (a, b) and (b, a) meet in one slot. For a new pair the keys
// are written but entry stays negative: the caller must store an index, or the slot still counts
// as free.
int32_t* CPhysicsContactStack::EntrySlot(const b2Fixture* a, const b2Fixture* b)
{
    const b2Fixture* low = a < b ? a : b;
    const b2Fixture* high = a < b ? b : a;
    const size_t mask = m_pairs.size() - 1;
    // The mask works as a modulo because the size is a power of two, and the probe ends because
    // Push keeps at least half the slots free.
    for (size_t at = PairHash(low, high) & mask;; at = (at + 1) & mask) {
        PairSlot& slot = m_pairs[at];
        if (slot.entry < 0) {
            slot.low = low;
            slot.high = high;
            return &slot.entry;
        }
        if (slot.low == low && slot.high == high)
            return &slot.entry;
    }
}

void CPhysicsContactStack::GrowPairTable()
{
    std::vector<PairSlot> old(m_pairs.size() * 2);
    // A slot's place depends on the table size, so the larger table goes in first and the pairs
    // are hashed into it afresh.
    old.swap(m_pairs);
    for (const PairSlot& slot : old) {
        if (slot.entry >= 0)
            *EntrySlot(slot.low, slot.high) = slot.entry;
    }
}

void CPhysicsContactStack::Push(b2Contact* contact)
{
    b2Fixture* a = contact->GetFixtureA();
    b2Fixture* b = contact->GetFixtureB();
    b2WorldManifold world;
    contact->GetWorldManifold(&world);
    // With 64 slots the 33rd pair triggers growth, as 2 * 33 is 66. This has to come before
    // EntrySlot, whose pointer leads into the table.
    if (2 * (m_pairCount + 1) > static_cast<int32_t>(m_pairs.size()))
        GrowPairTable();
    int32_t* slot = EntrySlot(a, b);
    if (*slot >= 0) {
        PhysicsContactEntry& entry = m_entries[*slot];
        // A ninth manifold is dropped with a warning; the first eight stay.
        if (entry.manifoldCount >= PHYSICS_CONTACT_MANIFOLDS) {
            DebugConsole->Output("WARNING: Too many manifolds in collision\n");
            return;
        }
        entry.manifolds[entry.manifoldCount] = *contact->GetManifold();
        entry.worldManifolds[entry.manifoldCount] = world;
        ++entry.manifoldCount;
        return;
    }
    *slot = m_count;
    ++m_pairCount;
    if (static_cast<size_t>(m_count) == m_entries.size())
        m_entries.resize(m_entries.size() + CONTACT_BLOCK_STEP);
    PhysicsContactEntry& entry = m_entries[m_count++];
    entry.manifoldCount = 1;
    entry.fixtureA = a;
    entry.fixtureB = b;
    entry.manifolds[0] = *contact->GetManifold();
    entry.worldManifolds[0] = world;
}

PhysicsContactEntry* CPhysicsContactStack::Pop()
{
    // Entries are pushed during the library's steps and popped after them all: the pairs are forgotten
    // once the first goes.
    if (m_pairCount > 0) {
        std::fill(m_pairs.begin(), m_pairs.end(), PairSlot{});
        m_pairCount = 0;
    }
    return m_count > 0 ? &m_entries[--m_count] : nullptr;
}

void CPhysicsContactStack::RemoveFixture(const b2Fixture* fixture)
{
    // Entries are blanked, not removed, so the indices in the pair table stay right.
    for (int32_t index = 0; index < m_count; ++index) {
        if (m_entries[index].fixtureA == fixture)
            m_entries[index].fixtureA = nullptr;
        if (m_entries[index].fixtureB == fixture)
            m_entries[index].fixtureB = nullptr;
    }
}
