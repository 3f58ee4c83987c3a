#include "platform/gl/gl_device.h"
#include "platform/gpu/frame_repeat_device.h"
#include "platform/sdl/sdl_window_system.h"

#include <cstdlib>

namespace platform::sdl {

CreateDeviceResult SdlWindowSystem::CreateDevice(Window& window, gpu::Driver driver)
{
    auto* sdlWindow = dynamic_cast<SdlWindow*>(&window);
    if (sdlWindow == nullptr) {
        return {nullptr, "The window is not an SDL window"};
    }
    std::string error;
    std::unique_ptr<gpu::Device> device = gl::GlDevice::Create(sdlWindow->Handle(), driver, &error);
    if (device == nullptr) {
        return {nullptr, error};
    }
    // A frame that repeats the one on screen is not drawn again, so an idle window costs no drawing; of
    // another only what changed is. VORNALT_COMPARE_REDRAWS set draws each such frame whole as well, and
    // ends the program where the two differ (a check for tests).
    const char* compare = std::getenv("VORNALT_COMPARE_REDRAWS");
    const auto redraws = compare != nullptr && *compare != '\0' ? gpu::FrameRepeatDevice::Redraws::ComparedWithWhole
                                                                 : gpu::FrameRepeatDevice::Redraws::Clipped;
    return {std::make_unique<gpu::FrameRepeatDevice>(
                std::move(device), [sdlWindow] { return sdlWindow->TakePictureLost(); }, redraws),
        error};
}

}  // namespace platform::sdl
