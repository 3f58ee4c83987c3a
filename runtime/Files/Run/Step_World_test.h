#pragma once
// Fixture for the step and event-pass tests: the world fixture with the per-event object lists
// built, a clean step state and services records, and a log of the events that ran.

#include <string>
#include <vector>

#include "Files/DS/DS_Tables.h"
#include "Files/GameData/GameData.h"
#include "Files/Instance/Instance_World_test.h"
#include "Files/Option/Option_Main.h"
#include "Files/Run/Run_Events.h"
#include "Files/Run/Step.h"
#include "Files/Services/Services.h"
#include "Files/Window/Run_Window.h"

namespace step_test {
using namespace world_test;

struct Ran {
    int32_t id;
    int type;
    int subtype;
    bool operator==(const Ran&) const = default;
};

inline std::ostream& operator<<(std::ostream& out, const Ran& ran)
{
    return out << "{" << ran.id << ", " << ran.type << ", " << ran.subtype << "}";
}

class StepTest : public WorldTest {
protected:
    void SetUp() override
    {
        WorldTest::SetUp();
        g_Step = StepState{};
        g_EventPassCounter = 0;
        Services_Clear();
        Window_ResetState();
        Options_Reset();
        GameData_State().currentGeneration = false;
        DS_InitLock();
    }

    void TearDown() override
    {
        Services_Clear();
        WorldTest::TearDown();
    }

    bool LoadListed(const ObjectList& objects)
    {
        if (!LoadObjects(objects))
            return false;
        ObjectLists_Build();
        return true;
    }

    // Handler N logs the event it runs for.
    void LogWith(int handler)
    {
        HandlerAt(handler) = [this](CInstance* self, CInstance*) { Log(self); };
    }

    void Log(CInstance* self) { ran.push_back({self->id, g_EventContext.type, g_EventContext.number}); }

    // The events that ran of one type.
    std::vector<Ran> RanOfType(int type) const
    {
        std::vector<Ran> result;
        for (const Ran& entry : ran)
            if (entry.type == type)
                result.push_back(entry);
        return result;
    }

    // A new instance as event code makes it: stamped with the event pass counter.
    CInstance* CreateDuringPass(int32_t objectIndex, float x = 0, float y = 0)
    {
        CInstance* instance = Create(objectIndex, x, y);
        instance->createStep = g_EventPassCounter;
        return instance;
    }

    std::vector<Ran> ran;
};

}  // namespace step_test
