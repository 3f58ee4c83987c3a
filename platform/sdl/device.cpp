#include "platform/gl/gl_device.h"
#include "platform/sdl/sdl_window_system.h"

namespace platform::sdl {

CreateDeviceResult SdlWindowSystem::CreateDevice(Window& window, gpu::Driver driver)
{
    auto* sdlWindow = dynamic_cast<SdlWindow*>(&window);
    if (sdlWindow == nullptr) {
        return {nullptr, "The window is not an SDL window"};
    }
    std::string error;
    std::unique_ptr<gpu::Device> device = gl::GlDevice::Create(sdlWindow->Handle(), driver, &error);
    return {std::move(device), error};
}

}  // namespace platform::sdl
