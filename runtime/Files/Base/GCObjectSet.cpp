/*
 * Stores each object in a hash map as both key and value, and lets a long walk over that map be
 * interleaved with changes to it. Outside a visit Insert and Remove act on the map at once; during
 * one they go to a log, which ApplyLog replays at the end. A move is a visit that feeds another
 * set through TakeMoved, and that set may itself be held in a visit while RegrowSome fills its
 * replacement table. Init must come first, since nearly every other method reads the map.
 */
#include "Files/Base/GCObjectSet.h"

#include <algorithm>

void GCObjectSet::Init(int capacity) { m_map = new Map(capacity); }

void GCObjectSet::Destroy()
{
    EndVisit();
    delete m_map;
    m_map = nullptr;
}

void GCObjectSet::Insert(WZObjectBase* object)
{
    if (!m_visiting)
        m_map->InsertObject(object, object);
    else if (!LastLogged(object, true))
        m_log.push_back(LoggedChange{object, true});
}

void GCObjectSet::Remove(WZObjectBase* object)
{
    if (m_visiting) {
        // The object may be freed before the log is applied: the visit must not reach it.
        if (auto* entry = m_map->Find(object))
            entry->value = nullptr;
        // The key stays in the table with a null value until the replayed Remove takes the entry
        // out, so no position shifts.
        if (!LastLogged(object, false))
            m_log.push_back(LoggedChange{object, false});
    } else if (m_map->Used() != 0) {
        m_map->Remove(object);
    }
}

bool GCObjectSet::Contains(WZObjectBase* object) const
{
    auto latest = std::find_if(
        m_log.rbegin(), m_log.rend(), [object](const LoggedChange& change) { return change.object == object; });
    if (latest != m_log.rend())
        return latest->inserted;
    // A move's clearing comes after every object has left.
    if (m_moving && m_visitCursor >= m_map->Capacity())
        return false;
    // Objects moved into a set that is being regrown are only in its bigger table, so both tables
    // are searched.
    for (const Map* map : {m_map, m_regrown}) {
        const auto* entry = map != nullptr ? map->Find(object) : nullptr;
        if (entry != nullptr && entry->value != nullptr)
            return true;
    }
    return false;
}

void GCObjectSet::Empty()
{
    // Must precede the clearing: otherwise the log would later refill the emptied table, and a
    // move would lose the objects it had yet to hand over.
    EndVisit();
    m_map->Clear();
}

void GCObjectSet::Shrink(int minimum)
{
    if (!m_visiting)
        m_map->Shrink(minimum);
}

int GCObjectSet::Count() const { return m_map->Used(); }

int GCObjectSet::Capacity() const { return m_map->Capacity(); }

void GCObjectSet::ForEach(Visitor visit, void* context) const
{
    for (auto& entry : *m_map)
        if (entry.value != nullptr)
            visit(entry.value, context);
}

// The write barrier files a child again at every store: the same change twice in a row is logged once,
// so a loop of stores during a long visit does not grow the log.
bool GCObjectSet::LastLogged(WZObjectBase* object, bool inserted) const
{
    return !m_log.empty() && m_log.back().object == object && m_log.back().inserted == inserted;
}

// ---- Visits spread over calls ----

void GCObjectSet::BeginVisit()
{
    EndVisit();
    m_visiting = true;
    m_visitCursor = 0;
}

bool GCObjectSet::VisitSome(Visitor visit, void* context, int positions)
{
    if (!m_visiting)
        return true;
    int last = std::min(m_map->Capacity(), m_visitCursor + positions);
    for (; m_visitCursor < last; ++m_visitCursor) {
        const auto& entry = m_map->EntryAt(m_visitCursor);
        if (entry.hash != 0 && entry.value != nullptr)
            visit(entry.value, context);
    }
    if (m_visitCursor < m_map->Capacity())
        return false;
    EndVisit();
    return true;
}

void GCObjectSet::BeginMoveInto(GCObjectSet& destination)
{
    if (!m_visiting)
        BeginVisit();
    // A visit already under way starts again from 0, so the objects it has passed move too.
    m_visitCursor = 0;
    m_moving = true;
    m_moveDestination = &destination;
    const int count = destination.Count() + Count();
    if (count > destination.m_map->GrowThreshold())
        destination.BeginRegrow(count);
}

bool GCObjectSet::MoveSomeInto(int positions)
{
    if (!m_visiting)
        return true;
    GCObjectSet& destination = *m_moveDestination;
    // Copying the destination's old entries takes its share of the call's positions first; this
    // set gets the rest, which may be none.
    if (destination.m_regrown != nullptr)
        positions -= destination.RegrowSome(positions);
    const int capacity = m_map->Capacity();
    // The cursor covers the table twice, copying and then clearing. With capacity 512 and the
    // cursor at 500, a call for 50 positions copies from 500 to 511, then clears from 0 up to 38.
    const int last = std::min(2 * capacity, m_visitCursor + positions);
    for (; m_visitCursor < std::min(last, capacity); ++m_visitCursor) {
        const auto& entry = m_map->EntryAt(m_visitCursor);
        if (entry.hash != 0 && entry.value != nullptr)
            destination.TakeMoved(entry.value);
    }
    if (m_visitCursor < last) {
        m_map->ClearEntries(m_visitCursor - capacity, last - capacity);
        m_visitCursor = last;
    }
    const bool regrowing
        = destination.m_regrown != nullptr && destination.m_regrowCursor < destination.m_map->Capacity();
    if (m_visitCursor < 2 * capacity || regrowing)
        return false;
    destination.EndVisit();
    ApplyLog();
    return true;
}

void GCObjectSet::TakeMoved(WZObjectBase* object)
{
    // The destination is in a visit while it regrows, so Insert would put every moved object in
    // its log and leave them all for one replay.
    if (m_regrown != nullptr)
        m_regrown->InsertObject(object, object);
    else
        Insert(object);
}

void GCObjectSet::BeginRegrow(int count)
{
    BeginVisit();
    m_regrown = new Map(Map::CapacityFor(count));
    m_regrowCursor = 0;
}

int GCObjectSet::RegrowSome(int positions)
{
    const int last = std::min(m_map->Capacity(), m_regrowCursor + positions);
    const int used = last - m_regrowCursor;
    for (; m_regrowCursor < last; ++m_regrowCursor) {
        const auto& entry = m_map->EntryAt(m_regrowCursor);
        if (entry.hash != 0 && entry.value != nullptr)
            m_regrown->InsertObject(entry.value, entry.value);
    }
    return used;
}

void GCObjectSet::EndVisit()
{
    if (!m_visiting)
        return;
    if (m_moving) {
        // Enough for a single call to finish: with capacity 256 here and 128 in the destination,
        // 640 positions cover 128 regrown, 256 copied and 256 cleared.
        MoveSomeInto(2 * m_map->Capacity() + m_moveDestination->m_map->Capacity());
        return;
    }
    if (m_regrown != nullptr) {
        RegrowSome(m_map->Capacity());
        delete m_map;
        m_map = m_regrown;
        m_regrown = nullptr;
    }
    // Runs after the swap, so a removal logged once its entry had been copied still takes effect
    // in the bigger table.
    ApplyLog();
}

void GCObjectSet::ApplyLog()
{
    // Reset first, or Insert and Remove would append to the log being walked instead of changing
    // the table.
    m_visiting = m_moving = false;
    for (const LoggedChange& change : m_log) {
        if (change.inserted)
            Insert(change.object);
        else
            Remove(change.object);
    }
    m_log.clear();
}
