// The hidden game in the running editor: F7 and Escape close it with every popup and enemy, back to
// the main layer; its two layers show while it is open, read back from the drawn room; its enemies
// start inside the field, speed up to 2 in 20 steps and turn by at most 1 degree a step.

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "GameNames.h"
#include "base/Controller.h"
#include "base/Shell.h"
#include "harness/AppHarness.h"
#include "shell/kernels/KeyCodes.h"

namespace {

using MiniGame = AppHarness;

const char* const LAYERS[] = {"bgtiles_eastercol", "bgtiles_easterfarbg"};

int Count(int object) { return krl::instance_number(object).Int(); }
bool Shown(const char* layer) { return krl::layer_get_visible(krl::layer_get_id(layer)).Truthy(); }

using namespace harness;

TEST_F(MiniGame, F7AndEscapeCloseItWithEveryPopupAndEnemyBackToTheMainLayer)
{
    const struct {
        int key;
        bool enemies;
    } cases[] = {{qor::key::F7, true}, {qor::key::ESCAPE, true}, {qor::key::F7, false}, {qor::key::ESCAPE, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        SCOPED_TRACE(c.enemies ? "with enemies" : "with none");
        ExpectCleanRun(RunSteps({
            Do([&] {
                // A popup open before the game goes with it.
                krl::CallScript(CreatePopup, qor::object::obj_popup);
                krl::CallScript(CreatePopup, qor::object::obj_easteregg);
                EXPECT_EQ(g.contextlayer(), -2);
                EXPECT_TRUE(g.popup());
                EXPECT_GT(Count(qor::object::obj_enemy), 0) << "enemies enter as the game opens";
                if (!c.enemies)
                    krl::instance_destroy(qor::object::obj_enemy);
                for (const char* layer : LAYERS)
                    EXPECT_TRUE(Shown(layer)) << layer;
            }),
            Wait(1),
            Check([&] { EXPECT_EQ(Count(qor::object::obj_easteregg), 1) << "open until its key"; }),
            KeyDown(c.key),
            Wait(1),
            KeyUp(c.key),
            Do([] {
                EXPECT_EQ(Count(qor::object::obj_easteregg), 0);
                EXPECT_EQ(Count(qor::object::obj_popup), 0);
                EXPECT_EQ(Count(qor::object::obj_enemy), 0);
                EXPECT_EQ(g.contextlayer(), 0);
                EXPECT_TRUE(g.popupkilled());
                for (const char* layer : LAYERS)
                    EXPECT_FALSE(Shown(layer)) << layer;
            }),
        }));
    }
}

// F7 in the editor opens the game, which stays open in the frames after; the next F7 closes it.
TEST_F(MiniGame, F7OpensTheGameAndTheNextF7ClosesIt)
{
    ExpectCleanRun(RunSteps({
        KeyDown(qor::key::F7),
        Wait(1),
        KeyUp(qor::key::F7),
        Wait(2),
        Check([] {
            EXPECT_EQ(Count(qor::object::obj_easteregg), 1);
            EXPECT_EQ(g.contextlayer(), -1);
        }),
        KeyDown(qor::key::F7),
        Wait(1),
        KeyUp(qor::key::F7),
        Wait(2),
        Check([] {
            EXPECT_EQ(Count(qor::object::obj_easteregg), 0);
            EXPECT_EQ(g.contextlayer(), 0);
        }),
    }));
}

TEST_F(MiniGame, AnEnemyStartsInsideTheFieldReachesSpeedTwoInTwentyStepsAndTurnsAtMostOneDegree)
{
    ExpectCleanRun(Run([](int frame) {
        static krl::Value enemy;
        static double direction = 0;
        const int step = frame - READY;
        if (step < 0)
            return true;
        if (step == 0) {
            krl::CallScript(CreatePopup, qor::object::obj_easteregg);
            enemy = krl::instance_find(qor::object::obj_enemy, 0);
            const double x = krl::variable_instance_get(enemy, "x").Real();
            const double y = krl::variable_instance_get(enemy, "y").Real();
            const double width = krl::variable_instance_get(enemy, "sprite_width").Real();
            const double height = krl::variable_instance_get(enemy, "sprite_height").Real();
            EXPECT_GT(width, 0);
            EXPECT_TRUE(x >= 0 && x + width <= 640 && x == std::floor(x)) << x;
            EXPECT_TRUE(y >= 0 && y + height <= 360 && y == std::floor(y)) << y;
            EXPECT_EQ(krl::variable_instance_get(enemy, "speed").Real(), 0);
        } else {
            const double turned = krl::variable_instance_get(enemy, "direction").Real() - direction;
            const double rate = krl::variable_instance_get(enemy, "anglespeed").Real();
            EXPECT_LE(std::abs(rate), 1) << "step " << step;
            // The runtime keeps the direction in single precision.
            EXPECT_NEAR(std::remainder(turned, 360), rate, 1e-4) << "step " << step;
            const double speed = krl::variable_instance_get(enemy, "speed").Real();
            if (step < 20)
                EXPECT_LT(speed, 2) << "step " << step;
            else
                EXPECT_EQ(speed, 2) << "step " << step;
        }
        direction = krl::variable_instance_get(enemy, "direction").Real();
        return step < 40;
    }));
}

}  // namespace
