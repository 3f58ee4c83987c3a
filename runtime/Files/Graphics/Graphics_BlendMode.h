#pragma once
// The blend modes that scripts name (0 normal, 1 additive, 2 subtractive, 3 max; others normal) and
// the blend factors behind them, set as wanted render states of the render-state manager.

constexpr int BLEND_MODE_NORMAL = 0;
constexpr int BLEND_MODE_ADD = 1;

void GR_SetBlendFactors(int source, int destination, int sourceAlpha, int destinationAlpha, bool separate);
void GR_SetBlendMode(int mode);
