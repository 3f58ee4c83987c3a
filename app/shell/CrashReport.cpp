#include "shell/CrashReport.h"

#include "AppLayer/Krl.h"

namespace qor {

namespace {

std::string s_address;

}  // namespace

void CrashReportInit(const std::string& address) { s_address = address; }

bool CrashReportConfigured() { return !s_address.empty(); }

bool CrashReportCapture(const std::string& note)
{
    if (s_address.empty())
        return false;
    // The runtime's HTTP workers send it as the body of a POST; a request they took is a report taken.
    return krl::http_post_string(s_address, note).Real() >= 0;
}

}  // namespace qor
