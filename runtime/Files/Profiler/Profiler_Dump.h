#pragma once
// The profiler's text report ("-profiledump"): the merged entries of the call-path tree, largest
// time first, below a header of frame totals.

#include <cstdio>
#include <string>

// The report of g_Profiler as text; gamePath and the platform name head it.
std::string Profiler_Report(const char* gamePath, int osType);
// Rewrites the dump file with the report: "Dumping profile data to %s\n", or "...FAILED to open
// file\n", on the debug console.
void Profiler_Dump();
// At shutdown: the last dump, when the profiler runs in dump mode.
void Profiler_DumpAtExit();
// The report file of a "-profiledump" name: a name without a folder lies in the save area.
std::string Profiler_ResolveDumpFile(const char* name);
