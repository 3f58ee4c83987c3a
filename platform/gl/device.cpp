#include "platform/gl/gl_device.h"

#include <dlfcn.h>
#include <link.h>

#include <algorithm>
#include <cstring>
#include <vector>

namespace platform::gl {

namespace {

constexpr int LARGEST_TEXTURE = 16384;

// Software rasterisers as the drivers name themselves.
bool IsSoftwareRenderer()
{
    const auto* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    if (renderer == nullptr)
        return false;
    for (const char* name : {"llvmpipe", "softpipe", "swrast", "Software"})
        if (std::strstr(renderer, name) != nullptr)
            return true;
    return false;
}

// A 3.3 core context, with robustness when the driver offers it.
SDL_GLContext MakeContext(SDL_Window* window, Driver driver, bool robust)
{
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_FLAGS, robust ? SDL_GL_CONTEXT_ROBUST_ACCESS_FLAG : 0);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_RESET_NOTIFICATION,
        robust ? SDL_GL_CONTEXT_RESET_LOSE_CONTEXT : SDL_GL_CONTEXT_RESET_NO_NOTIFICATION);
    SDL_GL_SetAttribute(SDL_GL_ACCELERATED_VISUAL, driver == Driver::Hardware ? 1 : 0);
    // The back buffer has no depth buffer: depth lives with the targets that ask for it.
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 0);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    return SDL_GL_CreateContext(window);
}

// Keeps the loaded OpenGL driver in memory for the rest of the process. SDL unloads it with its video
// subsystem, and a driver loaded anew for every window system (each test, each restart) is set up
// again each time and loses what it allocated for its whole life.
int KeepDriverLoaded(dl_phdr_info* info, size_t, void*)
{
    const char* name = info->dlpi_name;
    if (name != nullptr && (std::strstr(name, "_dri.so") != nullptr || std::strstr(name, "libgallium") != nullptr))
        dlopen(name, RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
    return 0;
}

}  // namespace

std::unique_ptr<GlDevice> GlDevice::Create(SDL_Window* window, Driver driver, std::string* error)
{
    if (window == nullptr || (SDL_GetWindowFlags(window) & SDL_WINDOW_OPENGL) == 0) {
        *error = "The window was not made for OpenGL";
        return nullptr;
    }
    SDL_GLContext context = MakeContext(window, driver, true);
    if (context == nullptr)
        context = MakeContext(window, driver, false);
    if (context == nullptr) {
        *error = SDL_GetError();
        return nullptr;
    }
    dl_iterate_phdr(KeepDriverLoaded, nullptr);
    const bool software = IsSoftwareRenderer();
    // A hardware device is what was asked for; a context that runs in software is the fall-back's.
    if (driver == Driver::Hardware && software) {
        SDL_GL_DeleteContext(context);
        *error = "Only a software renderer is available";
        return nullptr;
    }
    if (epoxy_gl_version() < 33) {
        SDL_GL_DeleteContext(context);
        *error = "OpenGL 3.3 is not available";
        return nullptr;
    }
    std::unique_ptr<GlDevice> device(new GlDevice(window, context, software ? Driver::Software : driver));
    device->ReadLimits();
    return device;
}

GlDevice::GlDevice(SDL_Window* window, SDL_GLContext context, Driver driver)
    : m_window(window), m_context(context), m_driver(driver)
{
}

void GlDevice::ReadLimits()
{
    const int version = epoxy_gl_version();
    GLint value = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &value);
    m_maxTextureSize = std::min(static_cast<int>(value), LARGEST_TEXTURE);
    const auto* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    m_adapterDescription = renderer != nullptr ? renderer : "";
    glGetIntegerv(GL_MAX_SAMPLES, &value);
    m_maxSamples = value;
    m_clipControl = version >= 45 || epoxy_has_gl_extension("GL_ARB_clip_control");
    m_robustness
        = version >= 45 || epoxy_has_gl_extension("GL_ARB_robustness") || epoxy_has_gl_extension("GL_KHR_robustness");
    m_anisotropy = version >= 46 || epoxy_has_gl_extension("GL_EXT_texture_filter_anisotropic")
        || epoxy_has_gl_extension("GL_ARB_texture_filter_anisotropic");
    m_clearTexture = version >= 44 || epoxy_has_gl_extension("GL_ARB_clear_texture");
    if (m_clipControl)
        glClipControl(GL_LOWER_LEFT, GL_ZERO_TO_ONE);
    glGenVertexArrays(1, &m_vertexArray);
    glBindVertexArray(m_vertexArray);
    glGenFramebuffers(1, &m_drawFramebuffer);
    glGenFramebuffers(2, m_scratchFramebuffers);
    glActiveTexture(GL_TEXTURE15);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    SDL_GL_GetDrawableSize(m_window, &m_backBufferWidth, &m_backBufferHeight);
    if (m_driver == Driver::Software && (m_windowImage = WindowImage::Find(m_window)) != nullptr)
        MakeKeptBackBuffer();
}

void GlDevice::FollowWindowSize()
{
    int width = 0;
    int height = 0;
    SDL_GL_GetDrawableSize(m_window, &width, &height);
    if (width == m_backBufferWidth && height == m_backBufferHeight)
        return;
    m_backBufferWidth = width;
    m_backBufferHeight = height;
    m_pipeline.rectanglesChanged = true;
    if (m_keptBackBuffer)
        MakeKeptBackBuffer();
}

void GlDevice::MakeKeptBackBuffer()
{
    DestroyTexture(m_keptBackBuffer);
    m_keptBackBuffer = {};
    const TextureDescription description{std::max(m_backBufferWidth, 1), std::max(m_backBufferHeight, 1), 1,
        TextureFormat::Rgba8, 1, BindRenderTarget | BindShaderResource};
    if (Failed(CreateTexture(description, &m_keptBackBuffer)))
        m_windowImage = nullptr;
    m_showWhole = true;
    m_pipeline.targetsChanged = true;
}

GlDevice::~GlDevice()
{
    SDL_GL_MakeCurrent(m_window, m_context);
    for (const auto& [handle, texture] : m_textures)
        glDeleteTextures(1, &texture.name);
    for (const auto& [handle, buffer] : m_buffers)
        glDeleteBuffers(1, &buffer.name);
    for (const auto& [handle, program] : m_programs)
        glDeleteProgram(program.name);
    for (const auto& [handle, sampler] : m_samplers)
        glDeleteSamplers(1, &sampler);
    glDeleteFramebuffers(2, m_scratchFramebuffers);
    glDeleteFramebuffers(1, &m_drawFramebuffer);
    glDeleteVertexArrays(1, &m_vertexArray);
    SDL_GL_DeleteContext(m_context);
}

Result GlDevice::Status()
{
    if (m_lost == Result::Ok && m_robustness && glGetGraphicsResetStatus() != GL_NO_ERROR)
        m_lost = Result::DeviceRemoved;
    return m_lost;
}

int GlDevice::MultisampleQuality(TextureFormat format, int samples)
{
    return PixelFormatOf(format).internal != 0 && samples >= 1 && samples <= m_maxSamples ? 1 : 0;
}

uint32_t GlDevice::FormatSupport(TextureFormat format)
{
    // Every colour format of the list is a required renderable, filterable and blendable format of the
    // 3.3 core profile.
    if (PixelFormatOf(format).internal == 0 || format == TextureFormat::Depth24Stencil8)
        return 0;
    return SupportTexture2D | SupportShaderSample | SupportRenderTarget | SupportBlendable;
}

int GlDevice::RefreshRate()
{
    SDL_DisplayMode mode{};
    return SDL_GetWindowDisplayMode(m_window, &mode) == 0 ? mode.refresh_rate : 0;
}

// ---- Swap chain ----

Result GlDevice::ResizeBackBuffer(int, int)
{
    // The window's surface follows the window; what counts for turning rows over is its real size.
    // A kept back buffer that already has it (the size settled after the drawable took it) stays.
    const int width = m_backBufferWidth;
    const int height = m_backBufferHeight;
    SDL_GL_GetDrawableSize(m_window, &m_backBufferWidth, &m_backBufferHeight);
    m_pipeline.rectanglesChanged = true;
    if (m_keptBackBuffer && (width != m_backBufferWidth || height != m_backBufferHeight))
        MakeKeptBackBuffer();
    m_showWhole = true;
    return Status();
}

Result GlDevice::Present(int interval)
{
    if (m_keptBackBuffer)
        return PresentBox({0, 0, m_backBufferWidth, m_backBufferHeight}, interval);
    if (Failed(Status()))
        return m_lost;
    if (interval != m_swapInterval && SDL_GL_SetSwapInterval(interval) == 0)
        m_swapInterval = interval;
    SDL_GL_SwapWindow(m_window);
    FollowWindowSize();
    return Status();
}

std::optional<Box> GlDevice::KeptBackBuffer()
{
    if (!m_keptBackBuffer)
        return std::nullopt;
    // The size it takes when it is next drawn into.
    int width = 0;
    int height = 0;
    SDL_GL_GetDrawableSize(m_window, &width, &height);
    return Box{0, 0, width, height};
}

Result GlDevice::PresentBox(const Box& box, int interval) { return PresentBoxes(std::span(&box, 1), interval); }

Result GlDevice::PresentBoxes(std::span<const Box> boxes, int interval)
{
    if (!m_keptBackBuffer)
        return Present(interval);
    if (Failed(Status()))
        return m_lost;
    const WindowImage::Pixels image = m_windowImage->Take();
    if (image.pixels == nullptr) {
        // Shown by swaps from the next frame on, which draws the back buffer whole.
        DestroyTexture(m_keptBackBuffer);
        m_keptBackBuffer = {};
        m_windowImage = nullptr;
        m_pipeline.targetsChanged = true;
        return Status();
    }
    const Box whole{0, 0, m_backBufferWidth, m_backBufferHeight};
    std::vector<Box> shown;
    for (const Box& box : m_showWhole || image.fresh ? std::span(&whole, 1) : boxes) {
        const Box inside{std::max(box.left, 0), std::max(box.top, 0), std::min({box.right, m_backBufferWidth, image.width}),
            std::min({box.bottom, m_backBufferHeight, image.height})};
        if (inside.Width() > 0 && inside.Height() > 0)
            shown.push_back(inside);
    }
    m_showWhole = false;
    if (shown.empty())
        return Status();
    // The texture's rows are top first, as the image's: read straight into it, as XRGB.
    glBindFramebuffer(GL_READ_FRAMEBUFFER, m_scratchFramebuffers[0]);
    glFramebufferTexture2D(GL_READ_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, FindTexture(m_keptBackBuffer)->name, 0);
    glReadBuffer(GL_COLOR_ATTACHMENT0);
    glPixelStorei(GL_PACK_ROW_LENGTH, image.pitch / 4);
    for (const Box& box : shown)
        glReadPixels(box.left, box.top, box.Width(), box.Height(), GL_BGRA, GL_UNSIGNED_BYTE,
            image.pixels + static_cast<ptrdiff_t>(box.top) * image.pitch + static_cast<ptrdiff_t>(box.left) * 4);
    glPixelStorei(GL_PACK_ROW_LENGTH, 0);
    glFramebufferTexture2D(GL_READ_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, 0, 0);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    ForgetAppliedState();
    m_windowImage->Show(shown);
    FollowWindowSize();
    return Status();
}

}  // namespace platform::gl
