#pragma once
// The instance planners: the straight-line planner steps towards the goal and stops at obstacles; the
// potential-field planner steps towards it and turns away from obstacles. The step forms move and turn
// the instance; the path forms plan the whole route into a path and leave the instance where it was.
// Obstacles are the instances of target (an object, an instance, or -3 for every instance, with
// checkAll false only the solid ones). Main thread only.

#include <cstdint>

class CInstance;

// A plan gives up after this many steps, so a tiny step towards a far goal ends.
constexpr int MOTION_MAX_PLAN_STEPS = 1000000;

// Degrees from (x1, y1) towards (x2, y2), counter-clockwise with y down, in [0, 360).
float Motion_Direction(float x1, float y1, float x2, float y2);
// True when the goal is reached or within one step (whether or not the instance could move).
bool Motion_LinearStep(CInstance* instance, float x, float y, float stepSize, int32_t target, bool checkAll);
bool Motion_LinearPath(
    CInstance* instance, int32_t path, float x, float y, float stepSize, int32_t target, bool checkAll);
bool Motion_PotentialStep(CInstance* instance, float x, float y, float stepSize, int32_t target, bool checkAll);
// The route may be at most factor times the straight distance long.
bool Motion_PotentialPath(
    CInstance* instance, int32_t path, float x, float y, float stepSize, float factor, int32_t target, bool checkAll);
// Each raised to at least 1; they start as 30, 10, 3 and turning on the spot, and last for the program.
void Motion_PotentialSettings(float maxTurn, float turnStep, float ahead, bool turnOnSpot);
