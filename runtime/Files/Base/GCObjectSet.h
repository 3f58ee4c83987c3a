#pragma once
// A set of objects (remembered sets, the root container): an object-keyed open-addressing map whose
// values are the objects themselves.
//
// A visit may be spread over several calls (a mark greys a large remembered set step by step). While
// it runs no entry moves: insertions and removals wait in a log that the visit's end applies in
// order, and a removed entry is only blanked (its value set to null) so that the visit skips it.

#include <vector>

#include "Files/Base/OpenHashMap.h"

class WZObjectBase;

class GCObjectSet {
public:
    void Init(int capacity);
    void Destroy();
    bool IsCreated() const { return m_map != nullptr; }

    // Inserts or replaces.
    void Insert(WZObjectBase* object);
    void Remove(WZObjectBase* object);
    bool Contains(WZObjectBase* object) const;
    // Ends a visit under way, then empties the set, keeping its capacity.
    void Empty();
    // Shrinks to the smallest power of two not below max(minimum, used x 1.6666666); nothing during
    // a visit, whose positions must stay put.
    void Shrink(int minimum);

    // The entries in the table: during a visit, the blanked ones included and the logged ones not.
    int Count() const;
    int Capacity() const;

    using Visitor = void (*)(WZObjectBase* object, void* context);
    void ForEach(Visitor visit, void* context) const;

    // ---- Visits spread over calls ----
    void BeginVisit();
    // Visits the objects among the next `positions` table positions. True once the visit has passed
    // the last position: it has then ended and applied its log.
    bool VisitSome(Visitor visit, void* context, int positions);
    // A move is a visit that enters each object into the destination and then clears the table, both
    // `positions` at a call; at its end only the changes logged meanwhile are left here. A visit already
    // under way becomes the move and keeps its log: a set held by BeginVisit well before its move moves
    // only what it held then, and what entered it in between stays. A destination too small for both
    // sets is not rebuilt at once: it logs its own changes while its entries and the moved ones fill a
    // bigger table, the same number of positions at a call, that then takes its place.
    void BeginMoveInto(GCObjectSet& destination);
    bool MoveSomeInto(int positions);
    // Ends a visit at once and applies its log; a move or a bigger table being filled is first
    // finished in one go.
    void EndVisit();
    bool Visiting() const { return m_visiting; }

private:
    using Map = PtrHashMap<WZObjectBase*, Hash_Object>;
    struct LoggedChange {
        WZObjectBase* object;
        bool inserted;
    };

    // As a move's destination: the moved object goes in now, or into the bigger table being filled.
    void TakeMoved(WZObjectBase* object);
    void BeginRegrow(int count);
    // Copies the entries among the next positions of the old table into the bigger one; answers the
    // positions it used.
    int RegrowSome(int positions);
    void ApplyLog();
    bool LastLogged(WZObjectBase* object, bool inserted) const;

    Map* m_map = nullptr;
    bool m_visiting = false;
    bool m_moving = false;
    // A move's cursor goes on past the capacity through its clearing.
    int m_visitCursor = 0;
    std::vector<LoggedChange> m_log;
    GCObjectSet* m_moveDestination = nullptr;
    Map* m_regrown = nullptr;
    int m_regrowCursor = 0;
};
