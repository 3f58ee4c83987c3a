/*
 * Keeps one record of device state in memory and turns it into device objects just before a draw.
 * The setters write plain numbers into g_StateBlock and set bits in StateBlock_DirtyGroups,
 * without calling the device. ApplyDirty later reads those bits, maps the numbers to descriptions,
 * remakes the objects whose description differs and clears the bits it has dealt with. Save and
 * restore work on the same block and bits, and ApplyDirty notes what it handled in between so that
 * a restore can mark those groups again.
 */
#include "Files/Graphics_API/StateManager.h"

#include <bit>
#include <cstring>

#include "Files/GameData/GameData.h"
#include "Files/Graphics_API/Graphics_Device.h"
#include "Files/Graphics_API/Graphics_Lights.h"
#include "Files/Graphics_API/Graphics_Textures.h"
#include "Files/Graphics_API/Graphics_Transforms.h"
#include "Files/Graphics_API/RenderStateManager.h"

using namespace platform::gpu;

DeviceStateBlock g_StateBlock;
// Starts with every bit set, so the first ApplyDirty with a device makes every state object,
// including the samplers of stages that have no texture yet.
uint32_t StateBlock_DirtyGroups = ~uint32_t{0};
StateManager g_StateManager;

namespace {

// There is one slot, so save and restore pairs cannot nest: a second save overwrites the first.
DeviceStateBlock s_savedBlock;
// The groups dirty at the save, and those sent to the device since: the only ones in which the device
// can differ from the block once it is restored.
uint32_t s_dirtyAtSave = 0;
uint32_t s_sentSinceSave = 0;

// Covers bits 1 to 13. The lights bit 0x4000 lies outside it as well as the matrices bit;
// ApplyDirty fills those two buffers from Lights_Constants and Graphics_MatrixBlock, so copying
// the block back does not by itself call for sending them again.
constexpr uint32_t EVERY_GROUP_BUT_MATRICES = 0x3FFE;

// Reinterprets the bits and does not convert the number: 0x3F800000 becomes 1.0f, whereas an
// integer 1 would become a tiny value close to zero.
float BitsToFloat(int value) { return std::bit_cast<float>(value); }

// Whether a state object is to be made for the wanted description: none was made, or one of another
// description; the description is then kept as the one made from. A group marked dirty whose values
// came back (after a clear's save and restore, or a texture bound where none was) keeps its object.
template <typename Id, typename Description>
bool NeedsMaking(Id made, Description& madeFrom, const Description& wanted)
{
    // The id is tested first because a description alone proves nothing: before the first creation
    // and after Release there is no object, even if the wanted description equals a default one.
    if (made && madeFrom == wanted)
        return false;
    madeFrom = wanted;
    return true;
}

}  // namespace

// ---- Storing values ----

void GR_D3D_Set_Render_State(int state, int value)
{
    DeviceStateBlock& block = g_StateBlock;
    uint32_t group = 0;
    switch (state) {
    case RS_ZTESTENABLE:
        block.depthTestEnable = value != 0;
        // Outside currentGeneration the depth test switch also drives depth writes, so the order
        // of calls matters: RS_ZWRITEENABLE 0 followed by RS_ZTESTENABLE 1 leaves writes on, and
        // the reverse order leaves them off.
        if (!GameData_State().currentGeneration)
            block.depthWriteEnable = value != 0;
        group = STATE_GROUP_DEPTH_STENCIL;
        break;
    case RS_FILLMODE:
        block.fillMode = value;
        group = STATE_GROUP_RASTERIZER;
        break;
    case RS_ZWRITEENABLE:
        block.depthWriteEnable = value != 0;
        group = STATE_GROUP_DEPTH_STENCIL;
        break;
    case RS_ALPHATESTENABLE:
        block.alphaTestEnable = value != 0;
        group = STATE_GROUP_PIXEL_CONSTANTS;
        break;
    case RS_SRCBLEND:
        // Sets the colour factor alone. The alpha factor has its own state, RS_SRCBLENDALPHA, so a
        // caller that wants both changed has to store both; the destination factors work the same
        // way.
        block.sourceColour = value;
        group = STATE_GROUP_BLEND;
        break;
    case RS_DESTBLEND:
        block.destinationColour = value;
        group = STATE_GROUP_BLEND;
        break;
    case RS_CULLMODE:
        block.cullMode = value;
        group = STATE_GROUP_RASTERIZER;
        break;
    case RS_ZFUNC:
        block.depthFunction = value;
        group = STATE_GROUP_DEPTH_STENCIL;
        break;
    case RS_ALPHAREF:
        block.alphaReference = value;
        group = STATE_GROUP_PIXEL_CONSTANTS;
        break;
    case RS_BLENDENABLE:
        block.blendEnable = value != 0;
        group = STATE_GROUP_BLEND;
        break;
    case RS_FOGENABLE:
        block.fogEnable = value != 0;
        // Both the vertex material constants and the pixel constants carry a copy of the fog
        // switch, so both groups have to be marked or the two shader stages would disagree.
        group = STATE_GROUP_PIXEL_CONSTANTS | STATE_GROUP_VERTEX_MATERIAL;
        break;
    case RS_FOGCOLOR:
        block.fogColour = static_cast<uint32_t>(value);
        group = STATE_GROUP_PIXEL_CONSTANTS;
        break;
    case RS_FOGSTART:
        block.fogStart = BitsToFloat(value);
        group = STATE_GROUP_VERTEX_MATERIAL;
        break;
    case RS_FOGEND:
        block.fogEnd = BitsToFloat(value);
        group = STATE_GROUP_VERTEX_MATERIAL;
        break;
    case RS_LIGHTING:
        block.lightingEnable = value != 0;
        group = STATE_GROUP_VERTEX_MATERIAL;
        break;
    case RS_COLORWRITEENABLE:
        block.colourWriteMask = static_cast<uint32_t>(value);
        group = STATE_GROUP_BLEND;
        break;
    case RS_STENCILENABLE:
        block.stencilEnable = value != 0;
        group = STATE_GROUP_DEPTH_STENCIL;
        break;
    case RS_STENCILFAIL:
        block.stencilFail = value;
        group = STATE_GROUP_DEPTH_STENCIL;
        break;
    case RS_STENCILZFAIL:
        block.stencilDepthFail = value;
        group = STATE_GROUP_DEPTH_STENCIL;
        break;
    case RS_STENCILPASS:
        block.stencilPass = value;
        group = STATE_GROUP_DEPTH_STENCIL;
        break;
    case RS_STENCILFUNC:
        block.stencilFunction = value;
        group = STATE_GROUP_DEPTH_STENCIL;
        break;
    case RS_STENCILREF:
        block.stencilReference = value;
        group = STATE_GROUP_DEPTH_STENCIL;
        break;
    case RS_STENCILMASK:
        block.stencilReadMask = value;
        group = STATE_GROUP_DEPTH_STENCIL;
        break;
    case RS_STENCILWRITEMASK:
        block.stencilWriteMask = value;
        group = STATE_GROUP_DEPTH_STENCIL;
        break;
    case RS_SRCBLENDALPHA:
        block.sourceAlpha = value;
        group = STATE_GROUP_BLEND;
        break;
    case RS_DESTBLENDALPHA:
        block.destinationAlpha = value;
        group = STATE_GROUP_BLEND;
        break;
    default:
        // An unknown state stores nothing and marks nothing.
        return;
    }
    // The group is marked even when the value did not change. For state objects the description
    // check in the rebuild absorbs this, but constant buffers have no such check and are uploaded
    // again.
    StateBlock_DirtyGroups |= group;
}

void GR_D3D_Set_Sampler_State(int stage, int state, int value)
{
    // Guards the per-stage arrays and also the shift below, which for a stage of 8 or more would
    // reach bits belonging to other groups.
    if (stage < 0 || stage >= STATE_STAGES)
        return;
    DeviceStateBlock& block = g_StateBlock;
    switch (state) {
    case SS_MAGFILTER:
        block.magFilter[stage] = value;
        break;
    case SS_MINFILTER:
        block.minFilter[stage] = value;
        break;
    case SS_ADDRESSU:
        block.addressU[stage] = value;
        break;
    case SS_ADDRESSV:
        block.addressV[stage] = value;
        break;
    case SS_MIPFILTER:
        block.mipFilter[stage] = value;
        break;
    case SS_MINMIP:
        block.minLod[stage] = BitsToFloat(value);
        break;
    case SS_MAXMIP:
        block.maxLod[stage] = BitsToFloat(value);
        break;
    case SS_MIPBIAS:
        block.mipBias[stage] = BitsToFloat(value);
        break;
    case SS_MAXANISO:
        block.maxAnisotropy[stage] = value;
        break;
    default:
        return;
    }
    // Stage 3, for example, marks 0x0010 << 3 = 0x0080. The value has been stored by now whether
    // or not a texture is bound.
    if (Graphics_StageHasTexture(stage))
        StateBlock_DirtyGroups |= STATE_GROUP_SAMPLER_0 << stage;
}

void GR_D3D_Reset_State()
{
    // Resets just the fields named here. Depth writes and comparison, colour mask, stencil, fog,
    // alpha test and sampler values keep what they had, although their groups are marked too.
    DeviceStateBlock& block = g_StateBlock;
    block.sourceColour = block.sourceAlpha = 2;
    block.destinationColour = block.destinationAlpha = 1;
    block.blendEnable = 0;
    block.depthTestEnable = 1;
    block.lightingEnable = 1;
    block.cullMode = 0;
    block.fillMode = 3;
    StateBlock_DirtyGroups |= EVERY_GROUP_BUT_MATRICES;
}

void GR_D3D_Save_State()
{
    s_savedBlock = g_StateBlock;
    // The bits are remembered because an ApplyDirty before the restore clears them, and what it
    // sends then comes from the temporary values, not the saved ones.
    s_dirtyAtSave = StateBlock_DirtyGroups;
    s_sentSinceSave = 0;
}

void GR_D3D_Restore_State()
{
    g_StateBlock = s_savedBlock;
    // If blend was up to date at the save, then changed and applied, its bit is clear by now but
    // 0x0002 is in s_sentSinceSave, so it is marked again and the next apply brings the saved
    // blend back. Groups changed but not yet applied still have their bits, which the OR keeps.
    StateBlock_DirtyGroups |= (s_dirtyAtSave | s_sentSinceSave) & EVERY_GROUP_BUT_MATRICES;
}

// ---- Value maps ----

int StateMap_ColourFactor(int factor)
{
    // Passes 2 to 11, 14 and 15 through; 12, 13 and everything outside 2 to 15 become 1.
    return (factor >= 2 && factor <= 11) || factor == 14 || factor == 15 ? factor : 1;
}

// Folds the factors in pairs onto the values the alpha channel uses: 3 and 5 both give 5, and 9
// and 7 both give 7. RebuildBlend therefore sees equal descriptions for inputs that differ only
// within a pair.
int StateMap_AlphaFactor(int factor)
{
    switch (factor) {
    case 2:
        return 2;
    case 3:
    case 5:
        return 5;
    case 4:
    case 6:
        return 6;
    case 7:
    case 9:
        return 7;
    case 8:
    case 10:
        return 8;
    case 11:
    case 14:
    case 15:
        return factor;
    default:
        return 1;
    }
}

// Out of range input falls back to 8, so both 0 and 9 give 8.
int StateMap_Compare(int function) { return function >= 1 && function <= 7 ? function : 8; }

int StateMap_StencilOperation(int operation) { return operation >= 2 && operation <= 8 ? operation : 1; }

int StateMap_Filter(int magnification, int minification, int mip)
{
    // A mip value of 2 decides the result alone, whatever the other two filters are. Otherwise 1,
    // 1, 0 gives 0x14 and 1, 0, 1 gives 0x05.
    if (mip == 2)
        return 0x55;
    return (magnification == 1 ? 0x04 : 0) + (minification == 1 ? 0x10 : 0) + (mip == 1 ? 0x01 : 0);
}

VertexMaterialConstants StateBlock_VertexMaterial(const DeviceStateBlock& block)
{
    // Start 10 and end 60 give a scale of 0.02. Equal ends would divide by zero and reversed ends
    // would give a negative scale, so both take 1 instead.
    const float range = block.fogEnd - block.fogStart;
    return {block.lightingEnable, block.fogEnable, block.fogStart, range > 0.0f ? 1.0f / range : 1.0f};
}

PixelConstants StateBlock_PixelConstants(const DeviceStateBlock& block)
{
    // Zeroed first because the whole struct is uploaded, padding included.
    PixelConstants constants{};
    constants.fogEnable = block.fogEnable;
    // Byte 0 goes to channel 0, so 0x00FF8000 gives about 0, 0.502 and 1. The top byte is ignored.
    for (int channel = 0; channel < 3; ++channel)
        constants.fogColour[channel] = static_cast<float>((block.fogColour >> (8 * channel)) & 0xFF) * 0.003921569f;
    constants.alphaTestEnable = block.alphaTestEnable;
    constants.alphaReference = static_cast<float>(block.alphaReference) / 255.0f;
    return constants;
}

// ---- Applying ----

void StateManager::UploadConstants(uint32_t group, int bytes, const void* data, ShaderStage stage, int slot)
{
    // A group other than the three tested falls through to m_vertexMaterial, so a new constant
    // group needs its own branch here.
    BufferId& buffer = group == STATE_GROUP_MATRICES ? m_matrices
        : group == STATE_GROUP_LIGHTS                ? m_lights
        : group == STATE_GROUP_PIXEL_CONSTANTS       ? m_pixelConstants
                                                     : m_vertexMaterial;
    // The buffer is made once, with the size of the first upload, and then reused. Each group must
    // therefore pass the same size every time.
    if (!buffer)
        GR_D3D_CheckResult(GR_D3D_Device->CreateBuffer({bytes, BufferUsage::Default, BufferBinding::Constant}, &buffer),
            "GR_D3D_Device->CreateBuffer", __FILE__, __LINE__);
    GR_D3D_Device->UpdateBuffer(buffer, 0, bytes, data);
    GR_D3D_Device->SetConstantBuffer(stage, slot, buffer);
}

void StateManager::RebuildBlend()
{
    const DeviceStateBlock& block = g_StateBlock;
    // Bits of the write mask above the low four are dropped before the comparison, so 0x1F and
    // 0x0F count as the same state and keep the object.
    const BlendDescription description{block.blendEnable != 0, StateMap_ColourFactor(block.sourceColour),
        StateMap_ColourFactor(block.destinationColour), StateMap_AlphaFactor(block.sourceAlpha),
        StateMap_AlphaFactor(block.destinationAlpha), block.colourWriteMask & 15};
    if (!NeedsMaking(m_blend, m_blendMadeFrom, description))
        return;
    GR_D3D_Device->DestroyBlendState(m_blend);
    GR_D3D_CheckResult(
        GR_D3D_Device->CreateBlendState(description, &m_blend), "GR_D3D_Device->CreateBlendState", __FILE__, __LINE__);
    GR_D3D_Device->SetBlendState(m_blend);
}

void StateManager::RebuildDepthStencil()
{
    const DeviceStateBlock& block = g_StateBlock;
    // One face description serves both front and back, since the block holds a single set of
    // stencil operations.
    const StencilFace face{StateMap_StencilOperation(block.stencilFail),
        StateMap_StencilOperation(block.stencilDepthFail), StateMap_StencilOperation(block.stencilPass),
        StateMap_Compare(block.stencilFunction)};
    const DepthStencilDescription description{block.depthTestEnable != 0, block.depthWriteEnable != 0,
        StateMap_Compare(block.depthFunction), block.stencilEnable != 0,
        static_cast<uint8_t>(block.stencilReadMask & 0xFF), static_cast<uint8_t>(block.stencilWriteMask & 0xFF), face,
        face};
    // The stencil reference is not part of the description but is passed when the state is set. A
    // change of reference alone therefore sets the existing object again without making a new one,
    // and only when both match is the device left alone.
    if (NeedsMaking(m_depthStencil, m_depthStencilMadeFrom, description)) {
        GR_D3D_Device->DestroyDepthStencilState(m_depthStencil);
        GR_D3D_CheckResult(GR_D3D_Device->CreateDepthStencilState(description, &m_depthStencil),
            "GR_D3D_Device->CreateDepthStencilState", __FILE__, __LINE__);
    } else if (block.stencilReference == m_stencilReference) {
        return;
    }
    m_stencilReference = block.stencilReference;
    GR_D3D_Device->SetDepthStencilState(m_depthStencil, block.stencilReference);
}

void StateManager::RebuildRasterizer()
{
    const DeviceStateBlock& block = g_StateBlock;
    // Cull mode 1 gives Front and 2 gives Back; any other value, including the default 0, turns
    // culling off.
    const CullMode cull = block.cullMode == 1 ? CullMode::Front : block.cullMode == 2 ? CullMode::Back : CullMode::None;
    const RasterizerDescription description{
        block.fillMode == 1 || block.fillMode == 2 ? FillMode::Wireframe : FillMode::Solid, cull, true, true};
    if (!NeedsMaking(m_rasterizer, m_rasterizerMadeFrom, description))
        return;
    GR_D3D_Device->DestroyRasterizerState(m_rasterizer);
    GR_D3D_CheckResult(GR_D3D_Device->CreateRasterizerState(description, &m_rasterizer),
        "GR_D3D_Device->CreateRasterizerState", __FILE__, __LINE__);
    GR_D3D_Device->SetRasterizerState(m_rasterizer);
}

bool StateManager::RebuildSampler(int stage)
{
    const DeviceStateBlock& block = g_StateBlock;
    const int filter = StateMap_Filter(block.magFilter[stage], block.minFilter[stage], block.mipFilter[stage]);
    SamplerDescription description;
    // The code 0x55 also contains the bits 0x04, 0x10 and 0x01, so an anisotropic sampler gets
    // Linear in all three filter fields below.
    description.anisotropic = filter == 0x55;
    description.magnification = (filter & 0x04) != 0 ? Filter::Linear : Filter::Point;
    description.minification = (filter & 0x10) != 0 ? Filter::Linear : Filter::Point;
    description.mip = (filter & 0x01) != 0 ? Filter::Linear : Filter::Point;
    // Any nonzero address value means Clamp.
    description.addressU = block.addressU[stage] == 0 ? AddressMode::Wrap : AddressMode::Clamp;
    description.addressV = block.addressV[stage] == 0 ? AddressMode::Wrap : AddressMode::Clamp;
    description.mipBias = block.mipBias[stage];
    description.maxAnisotropy = block.maxAnisotropy[stage];
    description.minLod = block.minLod[stage];
    description.maxLod = block.maxLod[stage];
    if (!NeedsMaking(m_samplers[stage], m_samplersMadeFrom[stage], description))
        return false;
    GR_D3D_Device->DestroySampler(m_samplers[stage]);
    // A sampler failure is reported without a call name, line or file.
    GR_D3D_CheckResult(GR_D3D_Device->CreateSampler(description, &m_samplers[stage]), "", "", 0);
    // The caller binds the sampler on true. On false the stage keeps the one it already has.
    return true;
}

void StateManager::ApplyDirty(bool builtinShader)
{
    // Returns before any bit is cleared, so changes made without a device stay pending until there
    // is one.
    if (GR_D3D_Device == nullptr)
        return;
    // Taken before the bits are cleared. With a game shader this also counts constant groups that
    // stay pending, which at worst makes a restore mark a group that was dirty anyway.
    s_sentSinceSave |= StateBlock_DirtyGroups;
    // A buffer's contents are worked out only when its group is dirty.
    const uint32_t dirty = StateBlock_DirtyGroups;
    if (builtinShader) {
        // The upload starts 32 elements into the matrix block and is 192 bytes long. Neither
        // figure is checked against the block here, so a change to its layout must be carried over
        // to this call.
        if (dirty & STATE_GROUP_MATRICES)
            UploadConstants(STATE_GROUP_MATRICES, 192, Graphics_MatrixBlock() + 2 * 16, ShaderStage::Vertex, 0);
        if (dirty & STATE_GROUP_VERTEX_MATERIAL) {
            const VertexMaterialConstants material = StateBlock_VertexMaterial(g_StateBlock);
            UploadConstants(STATE_GROUP_VERTEX_MATERIAL, sizeof(material), &material, ShaderStage::Vertex, 1);
        }
        if (dirty & STATE_GROUP_LIGHTS) {
            const LightConstants lights = Lights_Constants();
            UploadConstants(STATE_GROUP_LIGHTS, sizeof(lights), &lights, ShaderStage::Vertex, 2);
        }
        if (dirty & STATE_GROUP_PIXEL_CONSTANTS) {
            const PixelConstants pixel = StateBlock_PixelConstants(g_StateBlock);
            UploadConstants(STATE_GROUP_PIXEL_CONSTANTS, sizeof(pixel), &pixel, ShaderStage::Pixel, 0);
        }
    }
    if (StateBlock_DirtyGroups & STATE_GROUP_BLEND)
        RebuildBlend();
    if (StateBlock_DirtyGroups & STATE_GROUP_DEPTH_STENCIL)
        RebuildDepthStencil();
    if (StateBlock_DirtyGroups & STATE_GROUP_RASTERIZER)
        RebuildRasterizer();
    if (StateBlock_DirtyGroups & STATE_GROUP_SAMPLERS) {
        for (int stage = 0; stage < STATE_STAGES; ++stage)
            if (StateBlock_DirtyGroups & (STATE_GROUP_SAMPLER_0 << stage)) {
                if (RebuildSampler(stage))
                    GR_D3D_Device->SetSampler(stage, m_samplers[stage]);
                // Cleared even when the sampler was kept, because the stage then already matches
                // the block.
                StateBlock_DirtyGroups &= ~(STATE_GROUP_SAMPLER_0 << stage);
            }
    }
    // The loop above has cleared the sampler bits, so after a built-in shader the word ends at 0
    // and Apply skips the next call unless something is marked. After a game shader, pending bits
    // within 0x7001 survive for the next built-in draw.
    StateBlock_DirtyGroups &= builtinShader ? STATE_GROUP_SAMPLERS : STATE_GROUP_BUILTIN_CONSTANTS;
}

void StateManager::Release()
{
    // Without a device there is nothing to call, and the ids are simply dropped by the assignment
    // below.
    if (GR_D3D_Device != nullptr) {
        GR_D3D_Device->DestroyBlendState(m_blend);
        GR_D3D_Device->DestroyDepthStencilState(m_depthStencil);
        GR_D3D_Device->DestroyRasterizerState(m_rasterizer);
        for (SamplerId sampler : m_samplers)
            GR_D3D_Device->DestroySampler(sampler);
        // These buffers are made on demand by UploadConstants. Once their ids are reset, the next
        // upload of each group creates its buffer anew; Release itself marks no group dirty.
        for (BufferId buffer : {m_matrices, m_lights, m_pixelConstants, m_vertexMaterial})
            GR_D3D_Device->DestroyBuffer(buffer);
    }
    *this = StateManager{};
}
