/*
 * Wraps the harness's input calls in closures, so building a list sends no input; each call
 * happens when its step runs.
 */
#include "harness/Steps.h"

#include "harness/AppHarness.h"

namespace harness {

Step Press(int button) { return Do([button] { AppHarness::PressMouse(button); }); }
Step Release(int button) { return Do([button] { AppHarness::ReleaseMouse(button); }); }
Step Move(int roomX, int roomY) { return Do([roomX, roomY] { AppHarness::MoveMouse(roomX, roomY); }); }
Step Move(std::function<std::pair<int, int>()> where)
{
    // The closure owns `where` and outlives this call, so whatever `where` captures by reference
    // must last until the step has run.
    return Do([where = std::move(where)] {
        const auto [x, y] = where();
        AppHarness::MoveMouse(x, y);
    });
}
Step KeyDown(int key) { return Do([key] { AppHarness::PressKey(key); }); }
Step KeyUp(int key) { return Do([key] { AppHarness::ReleaseKey(key); }); }

Steps Then(std::initializer_list<Steps> parts)
{
    Steps all;
    // Elements of an initializer_list are const, so steps are copied, not moved; an empty part
    // adds nothing.
    for (const Steps& part : parts)
        all.insert(all.end(), part.begin(), part.end());
    return all;
}

}  // namespace harness
