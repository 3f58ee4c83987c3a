#pragma once
// Fixture for the world-model tests: the world of Instance_WorldBuilder_test.h, with errors recorded;
// every test ends clean.

#include <gtest/gtest.h>

#include "Files/Code/ErrorRecorder_test.h"
#include "Files/GameData/GameData_TestFiles.h"
#include "Files/Instance/Instance_WorldBuilder_test.h"

namespace world_test {

class WorldTest : public ErrorRecorder, protected WorldBuilder {
protected:
    void SetUp() override
    {
        ErrorRecorder::SetUp();
        BeginWorld();
    }

    void TearDown() override
    {
        EndWorld();
        ErrorRecorder::TearDown();
    }
};

}  // namespace world_test
