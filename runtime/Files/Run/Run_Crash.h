#pragma once
// The crash handlers of "-minidump" (on under "-headless"): a fault (SIGSEGV, SIGBUS, SIGILL, SIGFPE)
// or an abort is caught on a stack of its own, reported on standard output and ends the process with
// exit code 1. The report names the compiled function that was running:
//
//     Exception detected during headless!
//     KRL stack frame is!
//     Failing function is
//     <the innermost compiled function's name>
//     Exception happened code=<signal, 8 hex digits> address=<faulting address, 0 for an abort>
//
// Nothing but write(2) and _exit run in the handler: no runtime error can be raised there and no
// dump file is written (this platform has no minidumps).

// Installs the handlers for the rest of the process; installing again changes nothing.
void Crash_InstallHandlers();
// Stops the program through the crash path (debug_event "CrashNow"): an abort, which the handlers
// report when they are installed.
[[noreturn]] void Crash_Now();
