#pragma once
// The OpenGL 3.3 core device in an SDL2 window, entry points through libepoxy.
//
// How the device's conventions are met on OpenGL:
//   - Rows: textures keep memory row 0 as their first row, and targets other than the back buffer are
//     drawn with clip-space y negated (the programs' krl_ToClip), so row 0 is the top everywhere; the
//     winding that counts as front flips with it. The window's own surface has row 0 at the bottom:
//     its viewport, scissor and read-backs are turned over here.
//   - Depth: glClipControl gives the 0..1 clip depth where the driver has it; otherwise krl_ToClip
//     remaps z in the vertex stage.
//   - State objects are records; the pipeline applies what changed just before a draw.
//   - Constant-buffer slots: vertex slot n is uniform-buffer binding n, pixel slot n is binding 8 + n.
//   - Texture slots 0..7 are texture units 0..7; creations and uploads work on unit 15, so they never
//     disturb what the pipeline has bound.
//   - A lost context is seen through the robustness extension where the driver has it.
//   - A software renderer on a window system that keeps the window's image (window_image.h) draws its
//     back buffer into a texture of its own, with rows top first as in any target, and shows it by
//     reading the boxes a present names into that image: the back buffer keeps its pixels between
//     frames, and a frame that changed little costs little. It waits for no vertical blank anyway.

#include "platform/gl/window_image.h"
#include "platform/gpu/device.h"

#include <SDL_video.h>
#include <epoxy/gl.h>

#include <array>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace platform::gl {

using namespace platform::gpu;

// The GL names of a texture format.
struct PixelFormat {
    GLenum internal = 0;
    GLenum format = 0;
    GLenum type = 0;
};
PixelFormat PixelFormatOf(TextureFormat format);

// Maps of the design's numbering to GL.
GLenum BlendFactorOf(int factor);
GLenum CompareFunctionOf(int function);
GLenum StencilOperationOf(int operation);

class GlDevice : public Device {
public:
    // Makes the context current in the window; null (and the reason in error) when it cannot be had.
    static std::unique_ptr<GlDevice> Create(SDL_Window* window, Driver driver, std::string* error);
    ~GlDevice() override;
    GlDevice(const GlDevice&) = delete;
    GlDevice& operator=(const GlDevice&) = delete;

    // ---- Device ----
    Driver DriverKind() const override { return m_driver; }
    int MaxTextureSize() const override { return m_maxTextureSize; }
    // The renderer string read when the context was made.
    std::string AdapterDescription() const override { return m_adapterDescription; }
    Result Status() override;
    int MultisampleQuality(TextureFormat format, int samples) override;
    uint32_t FormatSupport(TextureFormat format) override;
    Result ResizeBackBuffer(int width, int height) override;
    Result Present(int interval) override;
    std::optional<Box> KeptBackBuffer() override;
    Result PresentBox(const Box& box, int interval) override;
    Result PresentBoxes(std::span<const Box> boxes, int interval) override;
    bool WaitForVerticalBlank() override { return false; }
    int RefreshRate() override;

    // ---- Resources ----
    Result CreateTexture(const TextureDescription& description, TextureId* out) override;
    void UpdateTexture(TextureId texture, int level, const Box& box, const void* data, int rowPitch) override;
    Result ReadTexture(TextureId texture, const Box& box, void* out, int rowPitch) override;
    void ResolveTexture(TextureId destination, TextureId source) override;
    void DestroyTexture(TextureId texture) override;
    Result CreateBuffer(const BufferDescription& description, BufferId* out) override;
    void UpdateBuffer(BufferId buffer, int offset, int bytes, const void* data) override;
    void* MapBuffer(BufferId buffer, MapMode mode, int offset, int bytes) override;
    void UnmapBuffer(BufferId buffer) override;
    void DestroyBuffer(BufferId buffer) override;
    Result CreateProgram(const ProgramDescription& description, ProgramId* out, std::string* error) override;
    void DestroyProgram(ProgramId program) override;
    Result CreateInputLayout(std::span<const InputElement> elements, InputLayoutId* out) override;
    void DestroyInputLayout(InputLayoutId layout) override;
    Result CreateBlendState(const BlendDescription& description, BlendStateId* out) override;
    Result CreateDepthStencilState(const DepthStencilDescription& description, DepthStencilStateId* out) override;
    Result CreateRasterizerState(const RasterizerDescription& description, RasterizerStateId* out) override;
    Result CreateSampler(const SamplerDescription& description, SamplerId* out) override;
    void DestroyBlendState(BlendStateId state) override;
    void DestroyDepthStencilState(DepthStencilStateId state) override;
    void DestroyRasterizerState(RasterizerStateId state) override;
    void DestroySampler(SamplerId sampler) override;

    // ---- Pipeline ----
    void SetRenderTargets(std::span<const TextureId> colour, TextureId depth) override;
    void SetViewport(const Viewport& viewport) override;
    void SetScissor(const Box& box) override;
    void SetClip(const Box* box) override;
    void SetBlendState(BlendStateId state) override;
    void SetDepthStencilState(DepthStencilStateId state, int stencilReference) override;
    void SetRasterizerState(RasterizerStateId state) override;
    void SetSampler(int slot, SamplerId sampler) override;
    void SetTexture(int slot, TextureId texture) override;
    void SetConstantBuffer(ShaderStage stage, int slot, BufferId buffer) override;
    void SetProgram(ProgramId program) override;
    void SetInputLayout(InputLayoutId layout) override;
    void SetVertexBuffer(BufferId buffer, int stride, int offset) override;
    void Draw(Topology topology, int vertexCount, int firstVertex) override;
    void ClearColour(TextureId target, const float rgba[4]) override;
    void ClearDepthStencil(TextureId target, float depth, int stencil) override;

private:
    GlDevice(SDL_Window* window, SDL_GLContext context, Driver driver);

    struct TextureRecord {
        GLuint name = 0;
        GLenum target = GL_TEXTURE_2D;
        TextureDescription description;
    };
    struct BufferRecord {
        GLuint name = 0;
        GLenum target = GL_ARRAY_BUFFER;
        BufferDescription description;
    };
    struct ProgramRecord {
        GLuint name = 0;
        GLint clipTransform = -1;  // location of krl_ClipTransform
        std::array<float, 4> clipValue{};
    };
    // The pipeline as the caller set it, and what of it GL does not have yet.
    struct Pipeline {
        std::array<TextureId, COLOUR_TARGET_SLOTS> colour{};
        TextureId depth;
        Viewport viewport;
        Box scissor;
        bool clipped = false;
        Box clip;
        BlendDescription blend;
        DepthStencilDescription depthStencil;
        int stencilReference = 0;
        RasterizerDescription rasterizer;
        ProgramId program;
        InputLayoutId layout;
        BufferId vertexBuffer;
        int stride = 0;
        int offset = 0;
        bool targetsChanged = true;
        bool rectanglesChanged = true;
        bool statesChanged = true;
        bool inputChanged = true;
    };

    void ReadLimits();
    uint32_t NewHandle() { return ++m_lastHandle; }
    const TextureRecord* FindTexture(TextureId texture) const;
    // Attaches colour and depth textures to a framebuffer (all detached for empty ids).
    void Attach(GLuint framebuffer, std::span<const TextureId> colour, TextureId depth);
    // Whether draws currently go to the back buffer, and whether to the window's own surface, whose
    // rows run bottom-up.
    bool DrawingToBackBuffer() const;
    bool DrawingBottomUp() const { return DrawingToBackBuffer() && !m_keptBackBuffer; }
    // Whether the target is the only colour target the draws go to, with no depth target of another size.
    bool BoundAlone(TextureId target, const TextureRecord& record) const;
    // The texture that stands for the back buffer while the window keeps its image; made again at
    // the back buffer's size.
    void MakeKeptBackBuffer();
    // A window's drawable takes its new size as the window does, not when the runtime's resize
    // settles frames later: so does the back buffer whenever it is next drawn into, or after a
    // present, so that no frame is drawn at the old size and shown cut in the window.
    void FollowWindowSize();
    // Turns a top-first rectangle of the current target into GL's bottom-up one where needed.
    int GlY(int top, int height) const;
    void ApplyTargets();
    void ApplyRectangles();
    // The clip as GL's scissor for a clear of a texture or of the back buffer (the test off without one).
    void ApplyClearClip(bool backBuffer);
    // Fills the clip's part of a colour texture, where the driver can; false where it cannot.
    bool ClearClippedTexture(const TextureRecord& record, const float rgba[4]);
    void ApplyStates();
    void ApplyInput();
    void ApplyClipTransform();
    // After a clear or read that used GL state of its own: everything is set again before the next draw.
    void ForgetAppliedState();

    SDL_Window* m_window;
    SDL_GLContext m_context;
    Driver m_driver;
    bool m_clipControl = false;
    bool m_robustness = false;
    bool m_anisotropy = false;
    bool m_clearTexture = false;  // glClearTexSubImage
    int m_maxTextureSize = 0;
    std::string m_adapterDescription;
    int m_maxSamples = 0;
    int m_backBufferWidth = 0;
    int m_backBufferHeight = 0;
    int m_swapInterval = -1;
    Result m_lost = Result::Ok;
    uint32_t m_lastHandle = 0;
    std::unique_ptr<WindowImage> m_windowImage;
    TextureId m_keptBackBuffer;
    bool m_showWhole = true;  // the window's image needs all of the back buffer at the next present

    GLuint m_vertexArray = 0;
    GLuint m_drawFramebuffer = 0;
    GLuint m_scratchFramebuffers[2] = {};
    uint32_t m_enabledAttributes = 0;

    std::unordered_map<uint32_t, TextureRecord> m_textures;
    std::unordered_map<uint32_t, BufferRecord> m_buffers;
    std::map<uint32_t, ProgramRecord> m_programs;
    std::map<uint32_t, std::vector<InputElement>> m_layouts;
    std::map<uint32_t, BlendDescription> m_blendStates;
    std::map<uint32_t, DepthStencilDescription> m_depthStencilStates;
    std::map<uint32_t, RasterizerDescription> m_rasterizerStates;
    std::map<uint32_t, GLuint> m_samplers;
    Pipeline m_pipeline;
};

}  // namespace platform::gl
