// The hidden game's enemy: its speed up to the top in 20 steps, and its turn rate within its limit
// whatever the draws.

#include "shell/kernels/EnemyMotion.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

using namespace qor::shell;

TEST(EnemyMotion, ReachesItsTopSpeedAfterTwentyStepsAndKeepsIt)
{
    EnemyMotion motion;
    for (int step = 1; step <= 19; ++step)
        StepEnemy(motion, ENEMY_DRAW_MAX);
    EXPECT_LT(motion.speed, 2);
    StepEnemy(motion, ENEMY_DRAW_MAX);
    EXPECT_EQ(motion.speed, 2);
    for (int step = 0; step < 50; ++step)
        StepEnemy(motion, step % 2);
    EXPECT_EQ(motion.speed, 2);
}

TEST(EnemyMotion, TheTurnRateClimbsToItsLimitAndOnlyADrawOfZeroLowersIt)
{
    EnemyMotion motion;
    EXPECT_NEAR(StepEnemy(motion, 1), 0.1, 1e-12) << "any draw above 0 turns further";
    for (int step = 2; step <= 10; ++step)
        StepEnemy(motion, 1 + step % ENEMY_DRAW_MAX);
    EXPECT_NEAR(motion.anglespeed, 1, 1e-9) << "at the limit within 10 steps";
    EXPECT_EQ(StepEnemy(motion, ENEMY_DRAW_MAX), 1) << "held at the limit";
    EXPECT_NEAR(StepEnemy(motion, 0), 0.9, 1e-9);
}

// Long runs of either kind of draw, and draws alternating: the rate never leaves -1 to 1, and the
// turn given each step is the rate.
TEST(EnemyMotion, TheTurnRateStaysWithinOneDegreeAStepEitherWay)
{
    const std::vector<std::vector<int>> runs = {
        std::vector<int>(300, 0),
        std::vector<int>(300, ENEMY_DRAW_MAX),
        [] {
            std::vector<int> draws;
            for (int step = 0; step < 300; ++step)
                draws.push_back(step / 40 % 2 == 0 ? 0 : 57);
            return draws;
        }(),
    };
    for (const std::vector<int>& draws : runs) {
        EnemyMotion motion;
        for (const int draw : draws) {
            const double turn = StepEnemy(motion, draw);
            ASSERT_LE(std::abs(motion.anglespeed), 1 + 1e-12);
            ASSERT_EQ(turn, motion.anglespeed);
        }
    }
    EnemyMotion falling;
    for (int step = 0; step < 30; ++step)
        StepEnemy(falling, 0);
    EXPECT_EQ(falling.anglespeed, -1);
}

}  // namespace
