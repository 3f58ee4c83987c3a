#pragma once
// The editor run with the stand-in clipboard library in the program's folder: its "clipboard" is the
// PNG file `clipboard`, which exists only while it holds a picture.

#include <cstdlib>
#include <filesystem>
#include <string>

#include "harness/AppHarness.h"
#include "harness/OffscreenGlHarness.h"

template <class Harness>
class StandInLibrary : public Harness {
protected:
    void SetUp() override
    {
        Harness::SetUp();
        std::filesystem::copy_file(SORVEX_DOUBLE, this->root + "/program/libsorvex.so");
        clipboard = this->root + "/clipboard.png";
        setenv("SORVEX_DOUBLE_CLIPBOARD", clipboard.c_str(), 1);
    }
    void TearDown() override
    {
        unsetenv("SORVEX_DOUBLE_CLIPBOARD");
        Harness::TearDown();
    }
    std::string clipboard;
};

using WithTheStandIn = StandInLibrary<AppHarness>;
// Drawing for real, so the surfaces' pixels can be read back.
using WithTheStandInDrawn = StandInLibrary<OffscreenGlHarness>;
