// Zip archives (`Run_Unzip`), as `zip_unzip` extracts them into the save area, under small limits
// so a bomb costs little: every file the extraction leaves lies inside the destination folder, and
// together they hold no more than the total allows.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <system_error>

#include "Files/IO/Run_Unzip.h"
#include "FuzzCheck.h"
#include "FuzzQuiet.h"
#include "FuzzSandbox.h"

namespace {

constexpr UnzipLimits LIMITS = {64, 1 << 20, 1100, 1 << 16};

bool SetUp()
{
    FuzzQuiet_Start();
    FuzzSandbox_Start();
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const bool ready = SetUp();
    (void)ready;
    namespace fs = std::filesystem;
    std::error_code ignored;
    const fs::path save = FuzzSandbox_PathOf(FuzzArea::Save, "");
    fs::remove_all(save, ignored);
    fs::create_directory(save);
    FuzzSandbox_WriteInput(FuzzArea::Bundle, "input.zip", data, size);
    Run_Unzip(FuzzSandbox_PathOf(FuzzArea::Bundle, "input.zip").c_str(), "out", 0, 0, nullptr, LIMITS);

    uintmax_t total = 0;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(save, ignored)) {
        FuzzCheck(!entry.is_symlink());
        if (!entry.is_regular_file())
            continue;
        const std::string path = entry.path().string();
        FuzzCheck(path.rfind((save / "out/").string(), 0) == 0);
        total += entry.file_size();
    }
    FuzzCheck(total <= LIMITS.totalBytes);
    return 0;
}
