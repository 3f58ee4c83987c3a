// System information for the platform built-ins: the locale's language and region, the kernel's
// version, the network state and the screen's DPI.

#include <ifaddrs.h>
#include <net/if.h>
#include <sys/utsname.h>

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "Files/Platform/Platform_Builtins.h"
#include "Files/Window/Run_Window.h"

namespace {

constexpr float DEFAULT_DPI = 96.0f;

// "ll_CC.encoding@modifier" of the first locale variable that is set; empty for none, "C" or "POSIX".
std::string LocaleName()
{
    // The first variable that is not empty decides alone: LC_ALL=C with LANG=de_DE.UTF-8 gives an
    // empty name, and LANG is not looked at.
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = getenv(variable);
        if (value != nullptr && value[0] != '\0') {
            const std::string name = value;
            return name == "C" || name == "POSIX" || name.rfind("C.", 0) == 0 ? std::string{} : name;
        }
    }
    return {};
}

// Copies the letters of the locale name from start on into out (at most 15).
const char* Letters(char (&out)[16], const std::string& name, size_t start, const char* fallback)
{
    size_t length = 0;
    // One byte of out is kept for the terminator. In "de_DE.UTF-8", start 0 stops at '_' and gives
    // "de"; start 3 stops at '.' and gives "DE". The cast is needed because isalpha is undefined
    // for negative char values.
    while (start + length < name.size() && length + 1 < sizeof out
        && isalpha(static_cast<unsigned char>(name[start + length])))
        ++length;
    if (length == 0)
        return fallback;
    memcpy(out, name.data() + start, length);
    out[length] = '\0';
    return out;
}

// The primary monitor's DPI on one axis, or 96 when there is no window system or no monitor is
// marked primary.
float MonitorDpi(bool across)
{
    platform::WindowSystem* system = Window_System();
    if (system == nullptr)
        return DEFAULT_DPI;
    for (const platform::Monitor& monitor : system->Monitors()) {
        if (monitor.primary)
            return across ? monitor.dpiX : monitor.dpiY;
    }
    return DEFAULT_DPI;
}

}  // namespace

const char* Platform_GetLanguageCode()
{
    // Static, so the returned pointer outlives the call; a later call may overwrite the text.
    static char language[16];
    const std::string name = LocaleName();
    return name.empty() ? "en" : Letters(language, name, 0, "en");
}

const char* Platform_GetRegionCode()
{
    static char region[16];
    const std::string name = LocaleName();
    if (name.empty())
        return "US";
    // A locale without '_' gives an empty region, while having no locale at all gives "US".
    const size_t separator = name.find('_');
    return separator == std::string::npos ? "" : Letters(region, name, separator + 1, "");
}

double Platform_GetOSVersion()
{
    utsname system{};
    int major = 0;
    int minor = 0;
    // Needs both numbers at the front of the release text; the rest is ignored. "6.8.0-generic"
    // gives 6 * 65536 + 8 = 393224.
    if (uname(&system) != 0 || sscanf(system.release, "%d.%d", &major, &minor) != 2)
        return -1.0;
    return static_cast<double>(static_cast<float>(major) * 65536.0f + static_cast<float>(minor));
}

bool Platform_IsInternetConnected()
{
    ifaddrs* interfaces = nullptr;
    if (getifaddrs(&interfaces) != 0)
        return false;
    bool connected = false;
    // Looks only at local interfaces and contacts no host: one non-loopback IPv4 or IPv6 interface
    // that is up and running is enough. An entry may have no address, so that is tested before the
    // family.
    for (const ifaddrs* entry = interfaces; entry != nullptr && !connected; entry = entry->ifa_next) {
        const unsigned flags = entry->ifa_flags;
        connected = entry->ifa_addr != nullptr
            && (entry->ifa_addr->sa_family == AF_INET || entry->ifa_addr->sa_family == AF_INET6)
            && (flags & IFF_UP) != 0 && (flags & IFF_RUNNING) != 0 && (flags & IFF_LOOPBACK) == 0;
    }
    freeifaddrs(interfaces);
    return connected;
}

float Platform_GetDpiX() { return MonitorDpi(true); }

float Platform_GetDpiY() { return MonitorDpi(false); }
