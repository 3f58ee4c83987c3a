#pragma once
// The hidden game's enemy: it speeds up to its top speed and turns by a rate that drifts at random,
// mostly upward, within its limit.

namespace qor::shell {

// An enemy's motion as it starts: at rest, not turning.
struct EnemyMotion {
    double speed = 0;
    double accel = 0.1;
    double maxspeed = 2;
    double anglespeed = 0;
    double angleaccel = 0.1;
    double maxanglespeed = 1;
};

// The highest of an enemy's draws each step: a draw from 0 to ENEMY_DRAW_MAX inclusive.
inline constexpr int ENEMY_DRAW_MAX = 100;

// One step with the step's draw: the turn rate grows by its step unless the draw is 0, when it falls,
// and is held within its limit either way; the speed grows by its step up to the top speed. The turn
// to add to the direction this step, in degrees.
double StepEnemy(EnemyMotion& motion, int draw);

}  // namespace qor::shell
