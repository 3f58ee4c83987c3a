#pragma once
// Test helpers: game-data files built with the writer of tools/gamedata, checked by the test.

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <vector>

#include "Files/GameData/GameData_TestBytes.h"
#include "Writer.h"

namespace gamedata_test {

inline std::vector<uint8_t> Build(const std::function<void(gamedata::GameDataWriter&)>& fill)
{
    gamedata::GameDataWriter writer;
    fill(writer);
    auto image = writer.Write();
    EXPECT_TRUE(image);
    return image ? image->bytes : std::vector<uint8_t>{};
}

}  // namespace gamedata_test
