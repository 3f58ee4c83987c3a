/*
 * Runs the loader against the real math library and against names it must refuse, then drives the
 * once-wrapper with a counting callback in place of a real library.
 */
#include "Host/SystemLibrary.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

struct MathLibrary {
    HOST_LIBRARY_POINTER(, cos)
    HOST_LIBRARY_POINTER(, sqrt)
};

}  // namespace

TEST(SystemLibrary, FillsEveryPointerOfTheTable)
{
    MathLibrary math;
    std::string error;
    // Each HOST_LIBRARY_SYMBOL ends in its own comma, so the entries stand side by side without a
    // separator.
    ASSERT_TRUE(SystemLibrary_Open("libm.so.6", {HOST_LIBRARY_SYMBOL(math, , cos) HOST_LIBRARY_SYMBOL(math, , sqrt)}, &error))
        << error;
    EXPECT_EQ(math.cos(0.0), 1.0);
    EXPECT_EQ(math.sqrt(9.0), 3.0);
}

// Each failure says what is missing, so a user knows what to install.
TEST(SystemLibrary, AFailureNamesWhatIsMissing)
{
    struct Case {
        const char* soname;
        const char* symbol;
        const char* expected;
    };
    const Case cases[] = {
        {"libvornalt-absent.so.1", "cos", "libvornalt-absent.so.1 could not be loaded"},
        {"libm.so.6", "vornalt_absent", "libm.so.6 has no function vornalt_absent"},
        // A path is never opened: only the loader's own search finds the library.
        {"/lib/x86_64-linux-gnu/libm.so.6", "cos", "is a path"},
        {"./libm.so.6", "cos", "is a path"},
    };
    for (const Case& c : cases) {
        void* pointer = nullptr;
        std::string error;
        EXPECT_FALSE(SystemLibrary_Open(c.soname, {{c.symbol, &pointer}}, &error)) << c.soname;
        // Matches a substring, since the loader's own reason and the install hint may follow the
        // part checked here.
        EXPECT_NE(error.find(c.expected), std::string::npos) << error;
    }
}

TEST(SystemLibrary, OnceKeepsTheFirstOutcome)
{
    SystemLibraryOnce once;
    int calls = 0;
    const auto failing = [&](std::string* error) {
        ++calls;
        *error = "missing";
        return false;
    };
    std::string first;
    std::string second;
    EXPECT_FALSE(once.Get(failing, &first));
    // The callback does not run again; the message saved by the first call is copied into second.
    EXPECT_FALSE(once.Get(failing, &second));
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(second, "missing");
}
