#pragma once
// The light built-ins: eight directional or point lights and an ambient colour for the built-in lit
// shader, and the lighting switch (render state 21, which picks that shader). The lights themselves
// live in Graphics_Lights.h.

// Registers the light built-ins (the gpu_ registration calls it).
void Light_InitFunctions();
