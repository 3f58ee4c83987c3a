// The runner interface as a library sees it: its size, logging through it, a map it posts arriving
// as an asynchronous event, and the base64 entry's room rule.

#include "Files/Extension/Extension_Runner.h"

#include <map>

#include "Files/DS/DS_Map.h"
#include "Files/Extension/Extension_Fixture_test.h"
#include "Files/Function/Function_DS.h"
#include "Files/IO/Async_Request.h"

namespace {

std::vector<std::pair<int, std::string>> s_events;

// Stands in as the event handler for Async_ProcessRequests and keeps the event number with the
// map's "from" text. "?" remains when there is no map or no such key, so a lost map fails the
// comparison instead of crashing.
void RecordEvent(int subtype)
{
    const CDS_Map* map = DsMap_Get(Async_CurrentMapIds.asyncLoad);
    std::string from = "?";
    if (map != nullptr) {
        for (const DsMapNode* node = map->FindFirst(); node != nullptr; node = map->Next(node)) {
            if (std::string(RValue::GetText(&node->key)) == "from")
                from = RValue::GetText(&node->value);
        }
    }
    s_events.emplace_back(subtype, from);
}

using ExtensionRunnerTest = ExtensionTest;

TEST_F(ExtensionRunnerTest, TheInitialiseFunctionReceivesTheTableAndUsesIt)
{
    // Drains events still queued from before, so the count of one below covers just what this
    // test's library posts.
    Async_ProcessRequests([](int) {});
    s_events.clear();
    gamedata::ExtensionPackage package;
    package.name = "runner";
    gamedata::ExtensionFile file;
    file.fileName = LIBRARY;
    package.files.push_back(file);
    LoadPackages({package});
    EXPECT_EQ(ConsoleRecorder::Joined(consoles.Output()), "initialise saw 792 bytes\n");

    const int report = Define("runner_report", {}, true);
    RValue result;
    DLL_Call(nullptr, nullptr, report, 0, nullptr, &result);
    // Four bytes cannot hold one base64 group and its NUL; eight can.
    EXPECT_EQ(Text(result), "size=792 four=0 eight=1 text=AQ==");

    Async_ProcessRequests(RecordEvent);
    ASSERT_EQ(s_events.size(), 1u);
    // The library's initialise makes the map through entry 47 with the pair "from"/"initialise"
    // and queues it through entry 45 as event 70.
    EXPECT_EQ(s_events[0], std::make_pair(70, std::string("initialise")));
}

TEST_F(ExtensionRunnerTest, RegisterCallbacksGetsTheMapEventFunctionsAtEveryDefinition)
{
    Async_ProcessRequests([](int) {});
    s_events.clear();
    const int first = Define("RegisterCallbacks", {});
    EXPECT_EQ(Define("RegisterCallbacks", {}), first);
    const int post = Define("post_from_callbacks", {0});
    RValue result;
    RValue value(2.5);
    DLL_Call(nullptr, nullptr, post, 1, &value, &result);
    // The library returns its registration count, a static that may carry over from earlier loads,
    // hence at least 2 rather than exactly 2.
    EXPECT_GE(result.val, 2.0) << "called again on the second definition";
    Async_ProcessRequests(RecordEvent);
    ASSERT_EQ(s_events.size(), 1u);
    EXPECT_EQ(s_events[0], std::make_pair(69, std::string("callbacks")));
}

TEST_F(ExtensionRunnerTest, EntriesAreInPlaceWhereLibrariesExpectThem)
{
    WZRunnerInterface runner;
    Extension_FillRunnerInterface(&runner);
    // Entry 31 must be null and the other 98 must not be.
    for (int i = 0; i < RUNNER_ENTRY_COUNT; ++i)
        EXPECT_EQ(runner.entries[i] == nullptr, i == 31) << i;
    EXPECT_EQ(runner.entries[RUNNER_REQUEST_ID], Async_NextIdAddress());
    using Encode = bool (*)(const void*, size_t, char*, size_t);
    const auto encode = reinterpret_cast<Encode>(const_cast<void*>(runner.entries[RUNNER_BASE64_ENCODE]));
    // As large as the biggest room below; a case with more room needs a larger buffer.
    char out[12];
    struct Case {
        size_t length;
        size_t room;
        bool fits;
    };
    // Each started group of 3 bytes takes 4 characters, plus the NUL: 4 bytes need 9, so 8 is
    // refused, while 6 bytes also need 9 and fit in 12. Empty input is still refused 3 bytes of
    // room but accepted with 4.
    for (const Case entry : {Case{1, 4, false}, Case{1, 8, true}, Case{3, 8, true}, Case{4, 8, false},
             Case{6, 12, true}, Case{0, 3, false}, Case{0, 4, true}}) {
        SCOPED_TRACE(entry.length);
        EXPECT_EQ(encode("abcdef", entry.length, out, entry.room), entry.fits);
    }
}

}  // namespace
