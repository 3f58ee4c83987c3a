// The high-score file's reader (`HighScore_Read`). A file it takes must write and read back to the
// same table; a file it refuses must leave the table untouched.

#include <cstddef>
#include <cstdint>

#include "Files/Run/Run_Score.h"
#include "FuzzCheck.h"

namespace {

bool Same(const HighScoreTable& left, const HighScoreTable& right)
{
    for (size_t place = 0; place < left.size(); ++place) {
        if (left[place].name != right[place].name || left[place].score != right[place].score)
            return false;
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    HighScoreTable start;
    for (size_t place = 0; place < start.size(); ++place)
        start[place] = {"<nobody>", static_cast<int32_t>(place)};
    HighScoreTable table = start;
    if (!HighScore_Read(data, size, table)) {
        FuzzCheck(Same(table, start));
        return 0;
    }
    const std::vector<uint8_t> image = HighScore_Write(table);
    HighScoreTable again = start;
    FuzzCheck(HighScore_Read(image.data(), image.size(), again));
    FuzzCheck(Same(again, table));
    return 0;
}
