/*
 * Advances the caller's EnemyMotion in place, one step per call, and returns the turn rate after
 * clamping.
 */
#include "shell/kernels/EnemyMotion.h"

#include <algorithm>

namespace qor::shell {

double StepEnemy(EnemyMotion& motion, int draw)
{
    motion.anglespeed += draw > 0 ? motion.angleaccel : -motion.angleaccel;
    // std::clamp needs its lower bound not above the upper, so maxanglespeed must not be negative.
    motion.anglespeed = std::clamp(motion.anglespeed, -motion.maxanglespeed, motion.maxanglespeed);
    motion.speed = std::min(motion.speed + motion.accel, motion.maxspeed);
    return motion.anglespeed;
}

}  // namespace qor::shell
