// The kept result and when it is made again.

#include "base/kernels/Remembered.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct Inputs {
    int number = 0;
    std::string text;
    bool operator==(const Inputs&) const = default;
};

TEST(Remembered, MadeAgainOnlyWhenTheInputsDiffer)
{
    qor::Remembered<Inputs, std::string> kept;
    int made = 0;
    const auto make = [&made](const Inputs& in) {
        ++made;
        return in.text + std::to_string(in.number);
    };
    const struct {
        Inputs inputs;
        std::string result;
        int made;
    } steps[] = {
        {{1, "a"}, "a1", 1},  // the first call makes it
        {{1, "a"}, "a1", 1},  // the same inputs keep it
        {{2, "a"}, "a2", 2},  // one input changed
        {{2, "b"}, "b2", 3},  // the other one changed
        {{1, "a"}, "a1", 4},  // inputs seen before, but not the last ones
        {{1, "a"}, "a1", 4},
    };
    for (const auto& step : steps) {
        EXPECT_EQ(kept.Get(step.inputs, make), step.result) << step.inputs.text << step.inputs.number;
        EXPECT_EQ(made, step.made) << step.inputs.text << step.inputs.number;
    }
}

}  // namespace
