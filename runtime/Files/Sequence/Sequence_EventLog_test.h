#pragma once
// A sequence whose event methods log their names as they run: "event_create" logs "create",
// "event_destroy" "destroy", "event_clean_up" "clean_up" and "event_step" "step".

#include <string>
#include <vector>

#include "Files/Sequence/Sequence.h"
#include "Files/Value/Struct.h"

namespace sequence_event_log {

inline constexpr char CREATE[] = "create";
inline constexpr char DESTROY[] = "destroy";
inline constexpr char CLEAN_UP[] = "clean_up";
inline constexpr char STEP[] = "step";

// The event methods that ran, by name.
inline std::vector<std::string>& Ran()
{
    static std::vector<std::string> ran;
    return ran;
}

template <const char* Name>
void RecordEvent(RValue&, CInstance*, CInstance*, int, RValue*)
{
    Ran().push_back(Name);
}

inline void SetMethod(CSequence* sequence, const char* name, ScriptRefNative native)
{
    RValue method;
    RValue::SetObject(&method, Method_CreateNative(native, 0, false));
    *sequence->GetOrCreateMember(name) = method;
}

// The four methods set on the sequence, and the log emptied.
inline void LogEventsOf(CSequence* sequence)
{
    SetMethod(sequence, "event_create", RecordEvent<CREATE>);
    SetMethod(sequence, "event_destroy", RecordEvent<DESTROY>);
    SetMethod(sequence, "event_clean_up", RecordEvent<CLEAN_UP>);
    SetMethod(sequence, "event_step", RecordEvent<STEP>);
    Ran().clear();
}

}  // namespace sequence_event_log
