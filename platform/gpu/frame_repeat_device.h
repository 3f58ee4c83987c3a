#pragma once
// A device over another that leaves out a frame which repeats the one before it: an idle window then
// costs no drawing at all. Every call between two presents is recorded. At the present the frame's
// signature (what decides its pixels: each clear, each texture upload and resolve, each draw with the
// whole pipeline it sees and the vertex and constant bytes it reads) is compared with the previous
// frame's, by a 128-bit digest of it. When they are equal and the frame's result cannot depend on what its targets held before,
// no drawing is replayed and nothing presented: the window keeps its picture. Otherwise the calls are
// replayed into the inner device in order, and presented.
//
// What keeps it exact:
//   - Creations and queries go straight to the inner device; everything else is recorded, destructions
//     too, so an object outlives the recorded calls that use it. State objects and samplers are the
//     exception: equal descriptions share one inner object, so one made again at every frame costs
//     the inner device nothing, and they are compared by their descriptions.
//   - A left-out frame still sends what outlasts it: its destructions and the bindings it leaves that
//     the inner device does not have yet. Its buffer writes are held: each buffer keeps the ranges
//     the inner device may not have yet. Only draws read the inner device's buffers, so a draw that
//     reads a held range is recorded after a write of the shadow's bytes there as it reads them, and
//     the range is no longer held; a recorded write's range is not held either (it is sent with its
//     frame, or held with the rest of a left-out one). Bytes written over before a draw reads them
//     never reach the inner device.
//   - An upload that overwrites the whole of the last one to its texture before any recorded call used
//     the texture takes its place: a page written again and again in one frame is kept once.
//   - Buffers are shadowed here. Maps hand out the shadow; draws are compared by the bytes they read
//     wherever those lie (the vertex ring moves on every frame), constant buffers by their contents.
//   - Textures, programs and input layouts are compared by handle, which no device here hands out
//     twice (a handle that is not above all earlier ones draws its frame). A render target the caller
//     destroys is kept until the present after the next, and one made alike in a later frame is
//     handed the same texture and handle: a target made and let go at every frame then compares equal.
//   - So a frame repeats only when each texture it draws into was fully cleared earlier in the frame or
//     is drawn into without blending (each pixel such a draw reaches is set whatever it held: drawing
//     the frame again leaves the texture as it is), each depth target a draw tests was cleared, and no
//     texture it reads as an earlier frame left it is changed in it. The back buffer is taken as
//     cleared at each present: what it holds after one is undefined, so no frame may depend on it.
//   - A call that answers the device's state (Status), a lost device and a resize replay what is
//     recorded and pass the rest of the frame straight through. A ReadTexture replays what is
//     recorded, whole, and the frame goes on being recorded: it is drawn, not left out, and of its
//     targets only those it first draws into after the read are clipped.
//   - Always drawn: the first frame, the one after a pass-through, a frame with a call the checks cannot
//     follow (a slot out of range, a draw past its buffer, an unknown object), and a frame whose window
//     lost its picture.
//
// A frame that is drawn redraws of each texture target only what changed (redraw_regions.h): its writes
// into that target are replayed under a clip, and those wholly outside it are left out. The texture
// keeps the rest from the frame before. Draws are bounded where their program tells how it places a
// vertex (ClipPosition); a draw reads the textures of the slots its program samples, not whatever else
// is left bound. The bindings of a draw left out are not sent: a draw that is sent gets what
// differs from what the inner device holds. The back buffer, which a present leaves undefined, is drawn
// whole, unless the inner device keeps it (KeptBackBuffer): then it is clipped as a texture is, and only
// its clip shown.
// With compareRedraws, every frame drawn so is drawn again whole and the two read back and compared: a
// difference is reported and ends the program.

#include "platform/gpu/byte_ranges.h"
#include "platform/gpu/device.h"
#include "platform/gpu/handle_table.h"
#include "platform/gpu/redraw_regions.h"
#include "platform/gpu/running_hash.h"

#include <functional>
#include <memory>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace platform::gpu {

class FrameRepeatDevice : public Device {
public:
    // pictureLost answers true, once, when the window's picture must be drawn again (it was exposed,
    // resized or shown again); it is asked at every present.
    enum class Redraws { Clipped, ComparedWithWhole };
    FrameRepeatDevice(
        std::unique_ptr<Device> inner, std::function<bool()> pictureLost, Redraws redraws = Redraws::Clipped);

    // ---- Device ----
    Driver DriverKind() const override { return m_inner->DriverKind(); }
    int MaxTextureSize() const override { return m_inner->MaxTextureSize(); }
    Result Status() override;
    int MultisampleQuality(TextureFormat format, int samples) override;
    uint32_t FormatSupport(TextureFormat format) override;
    std::string AdapterDescription() const override { return m_inner->AdapterDescription(); }
    Result ResizeBackBuffer(int width, int height) override;
    Result Present(int interval) override;
    bool WaitForVerticalBlank() override { return m_inner->WaitForVerticalBlank(); }
    int RefreshRate() override { return m_inner->RefreshRate(); }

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
    // A caller's clip is not followed: the frame passes through.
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
    static constexpr int CONSTANT_SLOTS = 8;

    // ---- The recording ----
    enum class Op : uint8_t {
        Unset,
        UpdateTexture,   // handle, words: level, box
        ResolveTexture,  // handle: destination; words: source
        UpdateBuffer,    // handle, words: offset
        WriteMapped,     // handle, words: mode, offset
        DestroyTexture,
        DestroyBuffer,
        DestroyProgram,
        DestroyInputLayout,
        SetRenderTargets,  // words: the colour handles, the depth handle, the colour count
        SetViewport,       // words: x, y, width, height, the depth range's bits
        SetScissor,        // words: the box
        SetBlendState,
        SetDepthStencilState,  // words: stencil reference
        SetRasterizerState,
        SetSampler,         // words: slot
        SetTexture,         // words: slot
        SetConstantBuffer,  // words: stage, slot
        SetProgram,
        SetInputLayout,
        SetVertexBuffer,    // words: stride, offset
        Draw,               // words: topology, count, first
        ClearColour,        // handle, words: the channels' bits
        ClearDepthStencil,  // handle, words: the depth's bits, stencil
    };
    // One recorded call; its bytes (uploads and mapped ranges) lie in m_data.
    struct Command {
        Op op = Op::Unset;
        uint32_t handle = 0;
        uint32_t words[6] = {};
        uint32_t data = 0;
        uint32_t bytes = 0;
        uint32_t write = 0;  // the frame's target write it makes, + 1; 0 none
    };
    enum class Replaying { Everything, WhatOutlastsTheFrame };

    // Each binding a Set call makes, in one place of the binding tables.
    enum Binding : int {
        TargetsBinding,
        ViewportBinding,
        ScissorBinding,
        BlendBinding,
        DepthStencilBinding,
        RasterizerBinding,
        ProgramBinding,
        LayoutBinding,
        VertexBinding,
        SamplerBindings,
        TextureBindings = SamplerBindings + TEXTURE_SLOTS,
        ConstantBindings = TextureBindings + TEXTURE_SLOTS,
        BINDINGS = ConstantBindings + 2 * CONSTANT_SLOTS,
    };

    // ---- What the checks keep of each object ----
    struct TextureRecord {
        TextureDescription description;
        uint64_t freshFrame = 0;      // the frame that last overwrote all of it (a clear, a resolve)
        uint64_t staleReadFrame = 0;  // the frame that last read it before overwriting all of it
        // The last recorded upload to it, and the count of recorded reads and writes when it was made.
        size_t lastUpload = 0;
        uint64_t lastUploadUses = ~uint64_t{0};
    };
    struct BufferRecord {
        BufferDescription description;
        std::vector<uint8_t> shadow;
        // What the inner device may not have yet: left-out frames' writes that no draw sent has read.
        ByteRanges held;
        int mappedOffset = -1;
        int mappedBytes = 0;
        MapMode mappedMode = MapMode::Discard;
        uint64_t version = 0;  // counts writes
        // A digest of the contents at digestVersion.
        Digest contents;
        uint64_t digestVersion = ~uint64_t{0};
    };
    struct LayoutRecord {
        int extent = 0;  // the bytes a vertex's elements reach
        std::vector<InputElement> elements;
    };
    // State objects and samplers are shared: equal descriptions get one inner object (the runtime makes
    // its states again and again), made when first asked for and destroyed at the first present that
    // finds it unused and not asked for in its frame: a state the runtime lets go of when its blending
    // changes is asked for again in the next frame. A description keeps its number for good; the
    // caller gets handles of its own.
    template <typename Description>
    struct SharedObjects {
        struct Shared {
            Description description;
            uint32_t inner = 0;
            int users = 0;
            uint64_t askedFrame = 0;
        };
        std::vector<Shared> shared;                      // a description's number is its place + 1
        std::unordered_map<uint32_t, uint32_t> numbers;  // the caller's handle to its number
        uint32_t lastHandle = 0;
    };
    // The bound pipeline as a draw sees it, in words so that it is compared as bytes: state objects
    // and samplers by their description numbers; the vertex buffer by stride only (its bytes are signed
    // with each draw). The textures come last and are signed with each draw, apart from the rest: most
    // draws bind a texture of their own, and the rest then stands.
    struct Pipeline {
        uint32_t colourTargets[COLOUR_TARGET_SLOTS] = {};
        uint32_t depthTarget = 0;
        uint32_t colourTargetCount = 0;
        uint32_t viewport[6] = {};
        uint32_t scissor[4] = {};
        uint32_t blend = 0;
        uint32_t depthStencil = 0;
        uint32_t stencilReference = 0;
        uint32_t rasterizer = 0;
        uint32_t samplers[TEXTURE_SLOTS] = {};
        uint32_t constants[2][CONSTANT_SLOTS] = {};
        uint32_t program = 0;
        uint32_t layout = 0;
        uint32_t vertexStride = 0;
        uint32_t textures[TEXTURE_SLOTS] = {};
    };

    static int BindingOf(const Command& command);  // -1 for a call that binds nothing, or out of the slots
    static bool Destroys(const Command& command);
    void Record(const Command& command);
    // A Set call: recorded, and kept as what the caller has bound.
    void Bind(int binding, const Command& command);
    uint32_t KeepData(const void* data, size_t bytes);
    // When the upload covers the same box as the last one recorded for its texture and no recorded call
    // used the texture since, its rows are written over that one's bytes and that command is answered;
    // otherwise null.
    const Command* MergeUpload(
        const TextureRecord& record, const Command& command, const void* data, int rowPitch, size_t rowBytes);
    // With clips, the writes into each clipped target are replayed under its clip.
    void Replay(Replaying what, const Clips* clips = nullptr);
    // Reads each clipped target back, draws its writes again whole, and compares.
    void CompareWithWholeRedraw(const Clips& clips);
    std::vector<uint8_t> ReadWhole(uint32_t texture);
    void SendClip(const Box* box);
    // Presents the frame: with a kept back buffer, only the back buffer's clip (all of it without clips).
    Result Show(const Clips* clips, int interval);
    // ---- Held buffer writes ----
    static ByteRange WrittenRange(const Command& write);
    // A buffer write: recorded with its bytes.
    void Written(BufferRecord* record, Command command, const void* data);
    // What a left-out frame wrote is held instead of sent.
    void Hold(uint32_t buffer, ByteRange written);
    // Before a draw, what is held of what it reads is recorded as writes of the shadow's bytes.
    void SendHeld(uint32_t buffer, BufferRecord* record, ByteRange read);
    // vertices: the bytes the draw reads of its vertex buffer, null when they lie outside it.
    void SendHeldReads(int vertexCount, const ByteRange* vertices);
    void ReplayCommand(const Command& command);
    // Sends the bindings a clipped replay has made since the last draw it sent.
    void SendWaitingBindings();
    // Before a draw a clipped replay sends, the buffer writes waiting that it reads.
    void SendWritesRead(const Command& draw);
    void SendWaitingWrites(uint32_t buffer, ByteRange read);
    // After a clipped replay, what the writes still waiting wrote is held.
    void HoldWaitingWrites();
    // Sends one command to the inner device as recorded.
    void Execute(const Command& command);
    // Draws of a measured triangle list only the triangles that reach the part.
    void ExecuteTrianglesWithin(const Command& draw, const TargetWrite& write, const Box& part);
    // Sends the bindings the caller made that the inner device does not have.
    void SendBindings();
    // Replays what is recorded; the rest of the frame reaches the inner device call by call.
    void PassThrough();
    // A creation's result: a lost device is passed straight through from then on.
    Result Created(Result result, uint32_t handle);

    // ---- The signature ----
    // A call the checks cannot follow: the frame neither repeats nor is compared with the last.
    void Unfollowed();
    void Sign(const void* data, size_t bytes);
    void SignWords(std::initializer_list<uint32_t> words);
    // Draws that read a texture as an earlier frame left it, or draw into a target not cleared in this
    // frame, are noted; only the binding changes are looked at again.
    void CheckBindings();
    // The textures' part of it, alone after a change of textures only (most draws bind one of their
    // own); true when one of them is also a bound target.
    bool CheckTextureReads();
    // The bytes a draw reads of the bound vertex buffer; false when they lie outside it.
    bool VertexRange(int vertexCount, int firstVertex, ByteRange* read) const;
    Digest ContentsOf(BufferRecord* record);
    // ---- The frame's target writes ----
    void AddWrite(const Command& command, TargetWrite write);
    Digest UploadDigest(const Command& command);
    // trianglesBefore: its triangles lie in the frame before's lists (MeasuredBefore).
    TargetWrite DrawWrite(Topology topology, int vertexCount, const ByteRange* vertices, bool* trianglesBefore);
    // The frame before's write in the same place when it is a draw of the same state and vertex bytes,
    // whose digest is then this one's: comparing the bytes costs a fraction of hashing them.
    const TargetWrite* DrawnAlikeBefore(const TargetWrite& write) const;
    // A draw whose digest (its whole pipeline, constants and vertex bytes) is that of the frame before's
    // write in the same place is placed as that one was: the write takes its measures.
    bool MeasuredBefore(TargetWrite* write);
    // A frame that is drawn copies the triangles its writes share with the frame before into its lists.
    void TakeTrianglesBefore();
    // Where the bound pipeline places a draw's vertices in its target's pixels, where it can tell.
    void Measure(TargetWrite* write, Topology topology, int vertexCount, const ByteRange* vertices);
    std::unordered_map<uint32_t, TargetSize> TargetSizes() const;
    void TextureRead(TextureRecord* record);
    void TextureWritten(TextureRecord* record);
    template <typename Description, typename Id, typename Make>
    Result Share(SharedObjects<Description>& table, const Description& description, Id* out, Make make);
    template <typename Description>
    void Unshare(SharedObjects<Description>& table, uint32_t handle);
    template <typename Description, typename Destroy>
    void DestroyUnused(SharedObjects<Description>& table, Destroy destroy);
    // The description number of the caller's handle (an unknown one stops the frame repeating), and
    // the inner object for it.
    template <typename Description>
    uint32_t NumberOf(const SharedObjects<Description>& table, uint32_t handle);
    template <typename Description>
    static uint32_t InnerOf(const SharedObjects<Description>& table, uint32_t number);
    // With no colour target and no depth target the back buffer is drawn into.
    bool BackBufferBound() const;
    // The bound depth-stencil state tests or writes the depth target.
    bool TestsDepthOrStencil() const;

    TextureRecord* FindTexture(TextureId texture);
    BufferRecord* FindBuffer(BufferId buffer);
    void Forget(const TextureRecord* record);
    void Forget(const BufferRecord* record);

    std::unique_ptr<Device> m_inner;
    std::function<bool()> m_pictureLost;

    std::vector<Command> m_commands;
    std::vector<uint8_t> m_data;
    // A digest stands for the bytes: comparing frames costs no copy of their uploads and vertices.
    RunningHash m_signature;
    Digest m_previousSignature;
    uint64_t m_textureUses = 0;  // recorded calls that may read or write a texture
    uint64_t m_frame = 1;
    uint32_t m_highestHandle = 0;
    bool m_passThrough = false;
    bool m_repeatable = true;  // this frame, as far as its signature cannot tell
    bool m_clippable = true;   // this frame's writes can be compared with another's
    bool m_previousClippable = false;
    bool m_previousDrawnByRules = false;  // the previous frame was replayed or left out, not passed through
    // The pipeline but its textures or a constant buffer's contents changed since m_pipelineState,
    // their digest.
    bool m_stateChanged = true;
    Digest m_pipelineState;
    bool m_bindingsChanged = true;  // since the last draw's checks (targets, textures, blending, depth)
    bool m_texturesChanged = true;  // the same of the textures alone

    HandleTable<TextureRecord> m_textures;
    // Targets the caller destroyed, kept until the present after their frame's for one made alike.
    struct Recycled {
        TextureDescription description;
        uint32_t texture = 0;
        uint64_t frame = 0;
    };
    std::vector<Recycled> m_recycled;
    HandleTable<BufferRecord> m_buffers;
    HandleTable<LayoutRecord> m_layouts;
    HandleTable<ClipPosition> m_clipPositions;  // by program
    HandleTable<uint32_t> m_programSlots;       // by program: a bit for each texture slot it samples
    SharedObjects<BlendDescription> m_blendStates;
    SharedObjects<DepthStencilDescription> m_depthStencilStates;
    SharedObjects<RasterizerDescription> m_rasterizerStates;
    SharedObjects<SamplerDescription> m_samplers;
    TextureRecord m_backBuffer;
    std::optional<Box> m_keptBackBuffer;  // as the inner device answered at the frame's present

    // The last Set call of each binding: as the caller made it, and as the inner device last got it.
    Command m_bound[BINDINGS];
    Command m_sent[BINDINGS];
    // A clipped replay's bindings, in order and by binding, sent before the next draw that is not left out.
    std::vector<Command> m_waiting;
    Command m_replayBound[BINDINGS];
    bool m_drawLeftOut = false;  // since the bindings waiting were first made
    // A clipped replay's buffer writes not sent yet, in order.
    std::vector<const Command*> m_waitingWrites;
    std::vector<ByteRange> m_sentWrites;
    std::vector<size_t> m_writesToSend;
    Pipeline m_pipeline;
    uint32_t m_vertexBuffer = 0;
    uint32_t m_vertexOffset = 0;
    TextureRecord* m_targetRecords[COLOUR_TARGET_SLOTS + 1] = {};
    TextureRecord* m_textureRecords[TEXTURE_SLOTS] = {};
    uint32_t m_boundTextures = 0;  // a bit for each slot a texture is bound to, known or not
    BufferRecord* m_constantRecords[2][CONSTANT_SLOTS] = {};
    uint32_t m_boundConstants = 0;  // a bit for each of m_constantRecords that is not null, stage by stage
    BufferRecord* m_vertexRecord = nullptr;
    const LayoutRecord* m_layout = nullptr;
    const ClipPosition* m_clipPosition = nullptr;  // the bound program's
    uint32_t m_sampledSlots = ~0u;                 // the bound program's slots (all of them for one unknown)

    Redraws m_redraws;
    FrameWrites m_writes;
    FrameWrites m_previousWrites;
    std::vector<size_t> m_trianglesBefore;  // this frame's writes whose triangles lie in m_previousWrites'
    RunningHash m_writeHash;
    std::vector<float> m_places;  // a measured draw's vertices in pixels
    std::vector<ByteRange> m_heldParts;
    std::unordered_set<uint32_t> m_drawnWhole;  // targets drawn into before a read in this frame
    const Clips* m_clips = nullptr;             // while a frame is replayed under clips
    bool m_clipSent = false;
    Box m_sentClip;
};

}  // namespace platform::gpu
