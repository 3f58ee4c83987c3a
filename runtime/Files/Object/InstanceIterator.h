#pragma once
// CInstanceIterator: walks every instance a target names, for built-ins that take a target.
//   -1 self, -2 other, -5 the global object: that single instance;
//   -3: the current room's active list from its head (callers skip deleted and deactivated ones);
//   0..99999: the object's family list (state 0), then instances changed into the object in this
//     step (state 1), then instances activated in this step (state 2), then, when asked for, the
//     room's deactivated list (state 3);
//   100000 and up: the instance with that id.

#include <cstdint>

#include "Files/Object/Object_Class.h"

class CInstanceIterator {
public:
    CInstanceIterator(int32_t target, CInstance* self, CInstance* other, bool includeDeactivated);

    CInstance* Current();
    void Next();

private:
    enum State : int32_t {
        FAMILY_LIST = 0,
        CHANGED_OBJECTS = 1,
        ACTIVATION_CHANGES = 2,
        DEACTIVATED_LIST = 3,
        SINGLE = 4,
        ROOM_LIST = 5,
        EXHAUSTED = 6,
    };

    bool IsTarget(const CInstance* instance) const;
    void EnterState(int32_t state);

    SLinkedList<CInstance>::Node* m_node = nullptr;
    CInstance* m_roomInstance = nullptr;
    CInstance* m_deactivatedInstance = nullptr;
    CObject* m_object = nullptr;
    CInstance* m_single = nullptr;
    int32_t m_target;
    int32_t m_state = EXHAUSTED;
    int32_t m_position = 0;
    bool m_includeDeactivated;
};
