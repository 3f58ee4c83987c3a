#pragma once
// The runtime's globals that must hold a given state before the program entry runs. Their owners
// keep them, in every layer of the runtime; this unit builds them once during static construction,
// in the runtime's start-up order.
// The program entry references RuntimeGlobals_Construct so that the unit is linked in.

// Builds every global of the list in order; building again restores their start state.
void RuntimeGlobals_Construct();
