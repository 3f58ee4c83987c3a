#pragma once
// The start-up splash: "splash.png" of the bundle, fitted into the window (letterboxed or
// pillarboxed, centred) over opaque black.

// True when "splash.png" lies in the bundle.
bool Splash_Wanted();
// Draws the splash into the open frame; from the second call on it then waits 500 ms, so the five
// start-up frames show it about two seconds. Nothing (and no wait) without the file. A frame below
// 0 releases the image and starts the count anew.
void Splash_Draw(int frame);
// The start-up stage: five frames of the splash with linear filtering, each presented; the filter
// comes back and the image is released.
void Splash_Show();
