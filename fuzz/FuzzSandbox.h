#pragma once
// The sandbox areas as the file-reading targets run them: a program folder and a save folder under
// a fresh temporary root (Sandbox_TemporaryRoot.h: in memory where the machine allows it, and
// swept by a later process when a finding's abort leaves it), installed once per process and removed
// when it ends. Each input is written as a file of one area, which the reader under test then
// opens by name.

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "Files/IO/Sandbox.h"
#include "Files/IO/Sandbox_TemporaryRoot.h"

enum class FuzzArea { Bundle, Save };

inline std::string& FuzzSandbox_Root()
{
    static std::string root;
    return root;
}

inline void FuzzSandbox_Start()
{
    FuzzSandbox_Root() = Sandbox_MakeTemporaryRoot();
    if (FuzzSandbox_Root().empty()) {
        std::perror("mkdtemp");
        std::abort();
    }
    std::filesystem::create_directory(FuzzSandbox_Root() + "/program");
    std::filesystem::create_directory(FuzzSandbox_Root() + "/save");
    SandboxState& state = Sandbox_State();
    state.programFolder = FuzzSandbox_Root() + "/program/";
    state.saveFolder = FuzzSandbox_Root() + "/save/";
    state.workingDirectory = state.programFolder;
    state.sandboxOff = false;
    std::atexit([] {
        std::error_code ignored;
        std::filesystem::remove_all(FuzzSandbox_Root(), ignored);
    });
}

// The full path of a name in an area.
inline std::string FuzzSandbox_PathOf(FuzzArea area, const char* name)
{
    return FuzzSandbox_Root() + (area == FuzzArea::Bundle ? "/program/" : "/save/") + name;
}

// Writes the bytes as the named file of the area, and removes the same name from the other area,
// so a reader that looks in both finds this input only.
inline void FuzzSandbox_WriteInput(FuzzArea area, const char* name, const uint8_t* data, size_t size)
{
    std::error_code ignored;
    std::filesystem::remove(
        FuzzSandbox_PathOf(area == FuzzArea::Bundle ? FuzzArea::Save : FuzzArea::Bundle, name), ignored);
    std::ofstream file(FuzzSandbox_PathOf(area, name), std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    if (!file) {
        std::fprintf(stderr, "cannot write the input file %s\n", name);
        std::abort();
    }
}
