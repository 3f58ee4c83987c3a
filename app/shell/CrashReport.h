#pragma once
// The crash-report client. Its service address is a setting of the build
// (VORNALT_CRASH_REPORT_ADDRESS), empty by default; without one nothing is ever sent and nobody is
// asked, as in a build that is not public.

#include <string>

namespace qor {

// Takes the address; never blocks.
void CrashReportInit(const std::string& address);
bool CrashReportConfigured();
// Hands the crash note over: true when the client took it, queued as the body of an HTTP POST to the
// address; without an address it takes nothing and the note stays for the next start.
bool CrashReportCapture(const std::string& note);

}  // namespace qor
