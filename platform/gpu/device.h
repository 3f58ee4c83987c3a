#pragma once
// The graphics device: a small interface shaped like the device the runtime's graphics code was designed
// around (one immediate context, textures with render-target and depth bindings, vertex and constant
// buffers, state objects, a swap chain), over a real backend: OpenGL 3.3 core in a window
// (platform/gl), or the recording null device (platform/null) that serves the unit tests.
//
// Conventions every backend keeps:
//   - Memory row 0 of a texture is its top row, for uploads, read-backs and rendering alike: clip-space
//     +y is the top of every target (the back buffer included), and clip depth runs from 0 to 1.
//   - Every call that can fail answers a Result; a failed creation leaves its out-handle empty, and any
//     call given an empty or unknown handle does nothing.
//   - Objects are identified by handles: 0 is "none"; each kind of object has its own handle type.
//   - Main thread only.

#include <cstdint>
#include <optional>
#include <algorithm>
#include <span>
#include <string>

namespace platform::gpu {

// ---- Results ----
// The codes keep the numbers of the design's own device so that the runtime's reports read the same.
enum class Result : uint32_t {
    Ok = 0,
    Failed = 0x80004005u,
    OutOfMemory = 0x8007000Eu,
    InvalidArgument = 0x80070057u,
    InvalidCall = 0x887A0001u,
    DeviceRemoved = 0x887A0005u,
    DeviceReset = 0x887A0007u,
};
inline bool Failed(Result result) { return result != Result::Ok; }

// ---- Handles ----
template <typename Tag>
struct Handle {
    uint32_t value = 0;
    explicit operator bool() const { return value != 0; }
    friend bool operator==(Handle, Handle) = default;
};
using TextureId = Handle<struct TextureTag>;
using BufferId = Handle<struct BufferTag>;
using ProgramId = Handle<struct ProgramTag>;
using InputLayoutId = Handle<struct InputLayoutTag>;
using BlendStateId = Handle<struct BlendStateTag>;
using DepthStencilStateId = Handle<struct DepthStencilStateTag>;
using RasterizerStateId = Handle<struct RasterizerStateTag>;
using SamplerId = Handle<struct SamplerTag>;

// ---- Creation ----
enum class Driver {
    Hardware,
    Software,  // the fall-back renderer
};

// ---- Textures ----
enum class TextureFormat {
    Unknown,
    Rgba8,
    Bgra4,
    R8,
    Rg8,
    R16Float,
    R32Float,
    Rgba16Float,
    Rgba32Float,
    Depth24Stencil8,
};
int BytesPerPixel(TextureFormat format);

enum TextureBinding : uint32_t {
    BindShaderResource = 0x1,
    BindRenderTarget = 0x2,
    BindDepthStencil = 0x4,
};

struct TextureDescription {
    int width = 0;
    int height = 0;
    int mipLevels = 1;
    TextureFormat format = TextureFormat::Rgba8;
    int samples = 1;
    uint32_t bindings = BindShaderResource;
};

// A pixel rectangle of one mip level; right and bottom are exclusive.
struct Box {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    int Width() const { return right - left; }
    int Height() const { return bottom - top; }
    friend bool operator==(const Box&, const Box&) = default;
};

// Support bits of FormatSupport.
enum FormatSupportBits : uint32_t {
    SupportTexture2D = 0x20,
    SupportShaderSample = 0x200,
    SupportRenderTarget = 0x4000,
    SupportBlendable = 0x8000,
};

// ---- Buffers ----
enum class BufferUsage {
    Default,  // written with UpdateBuffer
    Dynamic,  // written through Map
};
enum class BufferBinding { Vertex, Constant };
struct BufferDescription {
    int bytes = 0;
    BufferUsage usage = BufferUsage::Default;
    BufferBinding binding = BufferBinding::Vertex;
};
enum class MapMode {
    Discard,      // the old contents are dropped; the device never waits for draws that use them
    NoOverwrite,  // the caller promises not to touch bytes that pending draws read
};

// ---- Programs and vertex input ----
enum class ShaderStage { Vertex, Pixel };

// A vertex attribute named by the vertex shader, fed from the input layout's element of that location.
struct AttributeBinding {
    std::string name;
    int location = 0;
};
// A uniform block of a shader stage, bound to that stage's constant-buffer slot. With bytes above 0 the
// program is refused when its own layout of the block needs more.
struct ConstantBlockBinding {
    std::string name;
    ShaderStage stage = ShaderStage::Vertex;
    int slot = 0;
    int bytes = 0;
};
// Where the caller's buffer keeps a member of a uniform block: the program is refused when it places
// the member elsewhere. A member the program does not use is not checked.
struct BlockMemberPlacement {
    std::string block;
    std::string member;
    int offset = 0;
};
// A sampler uniform, bound to that pixel-stage texture slot.
struct SamplerBinding {
    std::string name;
    int slot = 0;
};
// How a program's vertex stage places a vertex, where it does so plainly: clip position =
// (position.xyz, 1) times the 4 x 4 floats at matrixOffset of vertex constant slot constantSlot, taken
// row after row; texcoordLocation (-1 none) holds the coordinate that pixel slot 0 is sampled at,
// passed on unchanged; alsoAtTexcoord has a bit for each other pixel slot that is read only at the
// same place of its own texture (the texel under that coordinate). A device that redraws only what
// changed bounds such a program's draws.
struct ClipPosition {
    int positionLocation = 0;
    int texcoordLocation = -1;
    int constantSlot = 0;
    int matrixOffset = 0;
    uint32_t alsoAtTexcoord = 0;
};

struct ProgramDescription {
    std::string vertexSource;  // GLSL 330 core, without the #version line
    std::string pixelSource;
    std::span<const AttributeBinding> attributes;
    std::span<const ConstantBlockBinding> constantBlocks;
    std::span<const SamplerBinding> samplers;
    std::span<const BlockMemberPlacement> placements;
    // When set, receives the stage a refusal is blamed on: the vertex stage when its source does not
    // compile, else the pixel stage (its source, the link, or a block layout that differs).
    ShaderStage* failedStage = nullptr;
    const ClipPosition* clipPosition = nullptr;
};

enum class ElementFormat { Float1, Float2, Float3, Float4, Unorm8x4, Uint8x4 };
// Bytes one element of the format takes in a vertex.
int ElementBytes(ElementFormat format);
struct InputElement {
    int location = 0;
    ElementFormat format = ElementFormat::Float3;
    int offset = 0;
};

enum class Topology { PointList = 1, LineList = 2, LineStrip = 3, TriangleList = 4, TriangleStrip = 5 };

// ---- State objects ----
// Blend factors and operations, compare functions and stencil operations use the design's numbering:
// factors 1 zero, 2 one, 3 source colour, 4 inverse source colour, 5 source alpha, 6 inverse source
// alpha, 7 destination alpha, 8 inverse destination alpha, 9 destination colour, 10 inverse
// destination colour, 11 source alpha saturated, 14 blend factor, 15 inverse blend factor;
// comparisons 1 never, 2 less, 3 equal, 4 less-or-equal, 5 greater, 6 not-equal, 7 greater-or-equal,
// 8 always; stencil operations 1 keep, 2 zero, 3 replace, 4 increment-saturate, 5 decrement-saturate,
// 6 invert, 7 increment, 8 decrement.
struct BlendDescription {
    bool enable = false;
    int sourceColour = 2;
    int destinationColour = 1;
    int sourceAlpha = 2;
    int destinationAlpha = 1;
    uint32_t writeMask = 0xF;  // bit 0 red .. bit 3 alpha
    friend bool operator==(const BlendDescription&, const BlendDescription&) = default;
};
struct StencilFace {
    int fail = 1;
    int depthFail = 1;
    int pass = 1;
    int function = 8;
    friend bool operator==(const StencilFace&, const StencilFace&) = default;
};
struct DepthStencilDescription {
    bool depthEnable = true;
    bool depthWrite = true;
    int depthFunction = 2;
    bool stencilEnable = false;
    uint8_t stencilReadMask = 0xFF;
    uint8_t stencilWriteMask = 0xFF;
    StencilFace front;
    StencilFace back;
    friend bool operator==(const DepthStencilDescription&, const DepthStencilDescription&) = default;
};
enum class FillMode { Wireframe = 2, Solid = 3 };
enum class CullMode { None = 1, Front = 2, Back = 3 };
struct RasterizerDescription {
    FillMode fill = FillMode::Solid;
    CullMode cull = CullMode::Back;
    bool frontClockwise = false;
    bool scissor = false;
    friend bool operator==(const RasterizerDescription&, const RasterizerDescription&) = default;
};
enum class Filter { Point, Linear };
enum class AddressMode { Wrap = 1, Clamp = 3 };
struct SamplerDescription {
    Filter magnification = Filter::Linear;
    Filter minification = Filter::Linear;
    Filter mip = Filter::Linear;
    bool anisotropic = false;
    AddressMode addressU = AddressMode::Clamp;
    AddressMode addressV = AddressMode::Clamp;
    float mipBias = 0.0f;
    int maxAnisotropy = 16;
    float minLod = 0.0f;
    float maxLod = 3.402823466e38f;
    friend bool operator==(const SamplerDescription&, const SamplerDescription&) = default;
};

struct Viewport {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    float minDepth = 0.0f;
    float maxDepth = 1.0f;
    friend bool operator==(const Viewport&, const Viewport&) = default;
};

constexpr int COLOUR_TARGET_SLOTS = 4;
constexpr int TEXTURE_SLOTS = 8;

class Device {
public:
    virtual ~Device() = default;

    // ---- Device ----
    virtual Driver DriverKind() const = 0;
    // Largest texture width or height.
    virtual int MaxTextureSize() const = 0;
    // Ok while the device works; DeviceRemoved or DeviceReset once it was lost (then for good).
    virtual Result Status() = 0;
    // Sample counts the format supports for render targets: a non-zero answer when it does.
    virtual int MultisampleQuality(TextureFormat format, int samples) = 0;
    virtual uint32_t FormatSupport(TextureFormat format) = 0;
    // The adapter's name as its driver gives it; empty when the backend has none.
    virtual std::string AdapterDescription() const { return {}; }

    // ---- Swap chain ----
    // The back buffer is the window's own surface; its size follows ResizeBackBuffer, or the window's
    // between frames where the window takes its new size at once (KeptBackBuffer then gives the new box).
    virtual Result ResizeBackBuffer(int width, int height) = 0;
    // Shows the back buffer, after `interval` vertical blanks (0: at once).
    virtual Result Present(int interval) = 0;
    // The back buffer's box where the window can show a part of it and keep all of it for the next
    // frame (PresentBox): a frame then needs to draw again only what changed in it. None where a
    // present leaves the back buffer undefined.
    virtual std::optional<Box> KeptBackBuffer() { return std::nullopt; }
    // Shows a box of the back buffer and keeps the back buffer as it is; as Present where it is not kept.
    virtual Result PresentBox(const Box&, int interval) { return Present(interval); }
    // The same for a few boxes apart (changes at two ends of the window): the window shows them
    // alone, not the space between them; as PresentBox of the box around them where it cannot.
    virtual Result PresentBoxes(std::span<const Box> boxes, int interval)
    {
        Box around = boxes.empty() ? Box{} : boxes.front();
        for (const Box& box : boxes)
            around = {std::min(around.left, box.left), std::min(around.top, box.top), std::max(around.right, box.right),
                std::max(around.bottom, box.bottom)};
        return PresentBox(around, interval);
    }
    // Waits for the display's next vertical blank; false when the display cannot be waited on.
    virtual bool WaitForVerticalBlank() = 0;
    // The display's refresh rate in hertz; 0 when unknown.
    virtual int RefreshRate() = 0;

    // ---- Textures ----
    virtual Result CreateTexture(const TextureDescription& description, TextureId* out) = 0;
    // Writes a box of one mip level; rows are rowPitch bytes apart, the top row first.
    virtual void UpdateTexture(TextureId texture, int level, const Box& box, const void* data, int rowPitch) = 0;
    // Reads a box of level 0 (of the back buffer for an empty texture), the top row first.
    virtual Result ReadTexture(TextureId texture, const Box& box, void* out, int rowPitch) = 0;
    // Copies a multisampled texture into a single-sampled one of the same size and format.
    virtual void ResolveTexture(TextureId destination, TextureId source) = 0;
    virtual void DestroyTexture(TextureId texture) = 0;

    // ---- Buffers ----
    virtual Result CreateBuffer(const BufferDescription& description, BufferId* out) = 0;
    virtual void UpdateBuffer(BufferId buffer, int offset, int bytes, const void* data) = 0;
    // Maps bytes offset .. offset + bytes of a dynamic buffer for writing; null on failure.
    virtual void* MapBuffer(BufferId buffer, MapMode mode, int offset, int bytes) = 0;
    virtual void UnmapBuffer(BufferId buffer) = 0;
    virtual void DestroyBuffer(BufferId buffer) = 0;

    // ---- Programs and input layouts ----
    // A failure leaves the compiler's or linker's text in error.
    virtual Result CreateProgram(const ProgramDescription& description, ProgramId* out, std::string* error) = 0;
    virtual void DestroyProgram(ProgramId program) = 0;
    virtual Result CreateInputLayout(std::span<const InputElement> elements, InputLayoutId* out) = 0;
    virtual void DestroyInputLayout(InputLayoutId layout) = 0;

    // ---- State objects ----
    virtual Result CreateBlendState(const BlendDescription& description, BlendStateId* out) = 0;
    virtual Result CreateDepthStencilState(const DepthStencilDescription& description, DepthStencilStateId* out) = 0;
    virtual Result CreateRasterizerState(const RasterizerDescription& description, RasterizerStateId* out) = 0;
    virtual Result CreateSampler(const SamplerDescription& description, SamplerId* out) = 0;
    virtual void DestroyBlendState(BlendStateId state) = 0;
    virtual void DestroyDepthStencilState(DepthStencilStateId state) = 0;
    virtual void DestroyRasterizerState(RasterizerStateId state) = 0;
    virtual void DestroySampler(SamplerId sampler) = 0;

    // ---- Pipeline ----
    // Up to four colour targets and a depth target; with none of either the back buffer is the target.
    virtual void SetRenderTargets(std::span<const TextureId> colour, TextureId depth) = 0;
    virtual void SetViewport(const Viewport& viewport) = 0;
    virtual void SetScissor(const Box& box) = 0;
    // Limits the draws and clears that follow to a box of the bound targets, on top of the scissor;
    // null lifts it. It holds across target changes until set again.
    virtual void SetClip(const Box* box) = 0;
    virtual void SetBlendState(BlendStateId state) = 0;
    virtual void SetDepthStencilState(DepthStencilStateId state, int stencilReference) = 0;
    virtual void SetRasterizerState(RasterizerStateId state) = 0;
    virtual void SetSampler(int slot, SamplerId sampler) = 0;
    // A texture for a pixel-stage slot; an empty id leaves the slot empty.
    virtual void SetTexture(int slot, TextureId texture) = 0;
    virtual void SetConstantBuffer(ShaderStage stage, int slot, BufferId buffer) = 0;
    virtual void SetProgram(ProgramId program) = 0;
    virtual void SetInputLayout(InputLayoutId layout) = 0;
    virtual void SetVertexBuffer(BufferId buffer, int stride, int offset) = 0;
    virtual void Draw(Topology topology, int vertexCount, int firstVertex) = 0;

    // ---- Clears ----
    // An empty texture names the back buffer. Clears ignore the viewport, scissor and write masks.
    virtual void ClearColour(TextureId target, const float rgba[4]) = 0;
    virtual void ClearDepthStencil(TextureId target, float depth, int stencil) = 0;
};

}  // namespace platform::gpu
