#include "shell/CrashReport.h"

namespace qor {

namespace {

std::string s_address;

}  // namespace

void CrashReportInit(const std::string& address) { s_address = address; }

bool CrashReportConfigured() { return !s_address.empty(); }

bool CrashReportCapture(const std::string&) { return false; }

}  // namespace qor
