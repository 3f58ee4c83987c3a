// Registration of the variable, event, alarm, collector and game-speed built-ins: names, argument
// counts and order, as the miscellaneous family's table lists them.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Files/Code/Function_Registry.h"
#include "Files/Function/Function_GC.h"
#include "Files/GameFunction/Function_GameSpeed.h"
#include "Files/WorldFunction/Function_Alarm.h"
#include "Files/WorldFunction/Function_Event.h"
#include "Files/WorldFunction/Function_Variable.h"

namespace {

// One registry entry reduced to what the tests compare. The defaulted equality lets whole vectors
// be compared, so a missing, extra, renamed or reordered built-in fails, and so does a changed
// argument count.
struct Registered {
    std::string name;
    int argumentCount;
    bool operator==(const Registered&) const = default;
};

// GoogleTest prints mismatched entries through this operator, as in "alarm_set/2", instead of
// dumping their bytes.
std::ostream& operator<<(std::ostream& out, const Registered& entry)
{
    return out << entry.name << "/" << entry.argumentCount;
}

// The registry is shared by the whole program, so it is emptied before each test and again after
// it.
class RegistrationTest : public ::testing::Test {
protected:
    void SetUp() override { Function_FreeAll(); }
    void TearDown() override { Function_FreeAll(); }

    // Reads the registry back by index, which makes the order of registration visible to the
    // comparison.
    static std::vector<Registered> RegistryEntries()
    {
        std::vector<Registered> entries;
        for (int index = 0; index < Function_Count(); ++index) {
            const char* name = nullptr;
            int argumentCount = 0;
            Function_GetInfo(index, &name, nullptr, &argumentCount);
            // The name is copied into a std::string, so the entry does not depend on the
            // registry's own storage once the registry is emptied.
            entries.push_back({name, argumentCount});
        }
        return entries;
    }
};

TEST_F(RegistrationTest, EachFamilyRegistersItsBuiltInsInOrder)
{
    struct Case {
        const char* family;
        void (*registerFamily)();
        std::vector<Registered> expected;
    };
    // The lists are written out by hand and not taken from the families' own tables, so a change
    // to a table has to be repeated here.
    const Case cases[] = {
        {"events", Event_RegisterFunctions,
            {{"event_inherited", 0}, {"event_perform", 2}, {"event_perform_async", 2}, {"event_user", 1},
                {"event_perform_object", 3}}},
        {"alarms", Alarm_RegisterFunctions, {{"alarm_set", 2}, {"alarm_get", 1}}},
        {"variables", Variable_RegisterFunctions,
            {{"variable_global_exists", 1}, {"variable_global_get", 1}, {"variable_global_set", 2},
                {"variable_instance_exists", 2}, {"variable_instance_get", 2}, {"variable_instance_set", 3},
                {"variable_instance_get_names", 1}, {"variable_instance_names_count", 1}, {"variable_struct_exists", 2},
                {"variable_struct_get", 2}, {"variable_struct_set", 3}, {"variable_struct_set_pre", 3},
                {"variable_struct_set_post", 3}, {"variable_struct_get_names", 1}, {"variable_struct_names_count", 1},
                {"variable_struct_remove", 2}, {"static_get", 1}, {"static_set", 2}}},
        {"collector", GC_RegisterFunctions,
            {{"gc_collect", 0}, {"gc_enable", 1}, {"gc_is_enabled", 0}, {"gc_get_stats", 0},
                {"gc_target_frame_time", 1}, {"gc_get_target_frame_time", 1}}},
        {"game speed", GameSpeed_RegisterFunctions, {{"game_set_speed", 2}, {"game_get_speed", 2}}},
    };
    for (const Case& test : cases) {
        // Each family starts from an empty registry; otherwise the entries of the families before
        // it would precede its own and the comparison would fail.
        Function_FreeAll();
        test.registerFamily();
        EXPECT_EQ(RegistryEntries(), test.expected) << test.family;
    }
}

}  // namespace
