/*
 * Runs a layer's drawing through a filter's shader, in a begin and an end call that share their
 * state through host->temporarySurface. A surface id there means that begin has redirected the
 * drawing and left one render state pushed, which the end must pop; -1 means the end works on the
 * whole target. The end saves shader, depth, render state and matrices, draws one full-target quad
 * with the filter's uniforms, and puts them back. The handle lists in the host run parallel to the
 * parameters of its description, so both are walked with one index.
 */
#include "Files/Shader/FilterPass.h"

#include "Files/Code/Arguments.h"
#include "Files/Draw/Draw_Events.h"
#include "Files/Draw/Draw_Room.h"
#include "Files/Graphics/Graphics_Camera.h"
#include "Files/Graphics/Graphics_CameraManager.h"
#include "Files/Graphics/Graphics_DrawState.h"
#include "Files/Graphics/Graphics_ShaderRecords.h"
#include "Files/Graphics/Graphics_ShaderSelect.h"
#include "Files/Graphics/Graphics_SurfaceDraw.h"
#include "Files/Graphics_API/Graphics_Batch.h"
#include "Files/Graphics_API/Graphics_Device.h"
#include "Files/Graphics_API/Graphics_PageEntryHandles.h"
#include "Files/Graphics_API/Graphics_Shader.h"
#include "Files/Graphics_API/Graphics_Surface.h"
#include "Files/Graphics_API/Graphics_TextureTable.h"
#include "Files/Graphics_API/Graphics_Textures.h"
#include "Files/Graphics_API/Graphics_Transforms.h"
#include "Files/Graphics_API/RenderStateManager.h"
#include "Files/Object/Event.h"
#include "Files/Shader/EffectParameters.h"
#include "Files/Shader/EffectsManager.h"
#include "Files/Shader/TempSurfaces.h"
#include "Files/Sprite/Sprite_Class.h"
#include "Files/Sprite/Sprite_Main.h"

namespace {

// Blend factors of the render states.
constexpr int BLEND_ONE = 2;
constexpr int BLEND_SOURCE_ALPHA = 5;
constexpr int BLEND_INVERSE_SOURCE_ALPHA = 6;
constexpr int BLEND_INVERSE_DESTINATION_ALPHA = 8;
constexpr int CULL_NONE = 0;
constexpr int ALL_CHANNELS = 0xF;
// Address and filter values of the sampler states.
constexpr int ADDRESS_WRAP = 1, ADDRESS_CLAMP = 3;
constexpr int FILTER_POINT = 0, FILTER_LINEAR = 1;

// Both entry points test this, so a begin and its end have to run under the same event context: a
// capture stays the target until an end passes the test.
bool InNormalDraw() { return g_EventContext.type == EVENT_DRAW && g_EventContext.number == DRAW_EVENT_DRAW; }

// A host without the member counts as whole-target. Only the begin asks; the end goes by the
// surface held, so a flag changed while the layer draws can't unbalance the pair.
bool SingleLayer(FilterHost* host)
{
    RValue* flag = host->FindMember(EFFECT_SINGLE_LAYER_MEMBER);
    return flag != nullptr && WZGB(flag, 0);
}

// Indices 0, 5, 10 and 15 are the diagonal of a 4x4 matrix, whether it is stored by rows or by
// columns.
void Identity(float out[16])
{
    for (int index = 0; index < 16; ++index)
        out[index] = index % 5 == 0 ? 1.0f : 0.0f;
}

void SetIdentityMatrices()
{
    float identity[16];
    Identity(identity);
    Graphics::SetMatrices(identity, identity, identity);
}

// The surface over the whole current target: with identity matrices it covers clip space.
void DrawOverTarget(int surface, int width, int height)
{
    // The quad starts at the top left corner (-1, 1) and is scaled to two units each way. At 640
    // by 360 the scales are 2/640 and -2/360, which ends it at (1, -1).
    constexpr float CLIP_Y_SIGN = 1.0f;
    GR_Surface_Draw_Ext(surface, -1.0f, CLIP_Y_SIGN, 2.0f / static_cast<float>(width),
        -2.0f * CLIP_Y_SIGN / static_cast<float>(height), 0.0f, 0xFFFFFF, 1.0f);
    // Flushed at once, because the callers change the shader, target or render state right after
    // the draw.
    Graphics::FlushBatch();
}

// The filtered pixels of the pooled surface become the target's own, the same as a full-target draw of
// them without blending: the two exchange their colour textures (the pool takes the old pixels, which
// no one reads), else the device copies them. False when neither can be done, for the caller to draw.
bool TakeFiltered(int to, int from)
{
    // The surface ids stay as they are; what changes hands is the colour behind them, so code
    // holding the target's id sees the filtered pixels.
    TextureObject* target = GR_Texture_Get_Object(GR_Surface_Get_Texture(to));
    TextureObject* source = GR_Texture_Get_Object(GR_Surface_Get_Texture(from));
    if (GR_D3D_Device == nullptr || target == nullptr || source == nullptr || target->device == nullptr
        || source->device == nullptr)
        return false;
    if (Graphics::ExchangeColour(target, source))
        return true;
    // A multisampled texture on either side rules out the device copy, and the caller falls back
    // to drawing.
    if (((target->device->flags | source->device->flags) & DEVICE_TEXTURE_MULTISAMPLED) != 0)
        return false;
    // Batched draws must reach their surface before the device copies from one to the other.
    Graphics::FlushBatch();
    GR_D3D_Device->ResolveTexture(target->device->texture, source->device->texture);
    return true;
}

// Sizes below 1 give 0 instead of a division by zero; a size of 4 gives 0.25.
float Reciprocal(int size) { return size < 1 ? 0.0f : 1.0f / static_cast<float>(size); }

void SetFloats(int handle, std::initializer_list<double> values)
{
    if (handle < 0)
        return;
    // Room for four values and no check on the count: a longer list would write past the end. The
    // calls here pass one or two.
    double slots[4] = {};
    int count = 0;
    for (const double value : values)
        slots[count++] = value;
    GR_Shader_SetUniformF(handle, count, slots);
}

// For a sampler the member holds a sprite index, and the parameter's handle is used as the texture
// stage. On an early return the stage keeps the texture and sampler states it had.
void BindSampler(const FilterHost& host, const EffectParameter& parameter, size_t index, const RValue& member)
{
    CSprite* sprite = Sprite_Get(member.ToInt32());
    const int stage = host.parameterHandles[index];
    if (sprite == nullptr || stage < 0 || sprite->type == SPRITE_TYPE_VECTOR || sprite->type == SPRITE_TYPE_SKELETON)
        return;
    const TPAGEntry* entry = GR_TPAGEntry_From_Handle(sprite->GetTexture(0));
    TextureObject* texture = entry != nullptr ? GR_Texture_Get_Object(entry->texture) : nullptr;
    if (texture == nullptr)
        return;
    Graphics::SetTexture(stage, texture);
    // These are the sprite's own measures, not those of the texture page. A 64 by 32 sprite
    // uploads 64, 32 and then 0.015625, 0.03125.
    SetFloats(host.dimensionHandles[index], {static_cast<double>(sprite->width), static_cast<double>(sprite->height)});
    SetFloats(host.texelSizeHandles[index], {Reciprocal(sprite->width), Reciprocal(sprite->height)});
    g_RenderStateManager.SetSamplerState(stage, SS_ADDRESSU, parameter.repeat ? ADDRESS_WRAP : ADDRESS_CLAMP);
    g_RenderStateManager.SetSamplerState(stage, SS_ADDRESSV, parameter.repeat ? ADDRESS_WRAP : ADDRESS_CLAMP);
    g_RenderStateManager.SetSamplerState(stage, SS_MINFILTER, parameter.filter ? FILTER_LINEAR : FILTER_POINT);
    g_RenderStateManager.SetSamplerState(stage, SS_MAGFILTER, parameter.filter ? FILTER_LINEAR : FILTER_POINT);
}

// The parameters the host holds, in declaration order, to the shader now active.
void UploadParameters(FilterHost& host)
{
    const std::vector<EffectParameter>& parameters = host.description->parameters;
    // The handle list may be shorter than the parameter list; parameters past its end are skipped.
    for (size_t index = 0; index < parameters.size() && index < host.parameterHandles.size(); ++index) {
        const EffectParameter& parameter = parameters[index];
        RValue* member = host.FindMember(parameter.name.c_str());
        const int handle = host.parameterHandles[index];
        if (member == nullptr)
            continue;
        if (member->Kind() != VALUE_ARRAY) {
            if (parameter.type == PARAMETER_SAMPLER) {
                BindSampler(host, parameter, index, *member);
            } else if (parameter.type == PARAMETER_FLOAT) {
                const float value = static_cast<float>(WZGR(member, 0));
                GR_Shader_SetUniformFArray(handle, 1, &value);
            } else {
                // Whatever is neither a sampler nor a float is uploaded as an integer.
                const int32_t value = member->ToInt32();
                GR_Shader_SetUniformIArray(handle, 1, &value);
            }
            continue;
        }
        // A sampler takes a single sprite, so an array given for one is ignored.
        if (member->pRefArray == nullptr || parameter.type == PARAMETER_SAMPLER)
            continue;
        const int length = Array_Length(member->pRefArray);
        std::vector<float> floats;
        std::vector<int32_t> ints;
        // The elements are script values, each converted on its own, so they are gathered into a
        // plain buffer before the upload. The parameter's type decides which of the two buffers
        // fills.
        for (int element = 0; element < length; ++element) {
            RValue* item = Array_ElementPtr(member->pRefArray, element);
            if (parameter.type == PARAMETER_FLOAT)
                floats.push_back(static_cast<float>(WZGR(item, 0)));
            else
                ints.push_back(item->ToInt32());
        }
        if (parameter.type == PARAMETER_FLOAT)
            GR_Shader_SetUniformFArray(handle, length, floats.data());
        else
            GR_Shader_SetUniformIArray(handle, length, ints.data());
    }
}

void UploadBuiltins(const FilterHost& host, int width, int height, bool single)
{
    // The elapsed time is kept in microseconds: 1500000 becomes 1.5.
    const double seconds = static_cast<double>(host.elapsedTime) / 1000000.0;
    SetFloats(host.builtinHandles[FILTER_VERTEX_TIME], {seconds});
    SetFloats(host.builtinHandles[FILTER_PIXEL_TIME], {seconds});
    const bool sized = width >= 1 && height >= 1;
    SetFloats(host.builtinHandles[FILTER_SURFACE_DIMENSIONS],
        {sized ? static_cast<double>(width) : 0.0, sized ? static_cast<double>(height) : 0.0});
    SetFloats(host.builtinHandles[FILTER_SURFACE_TEXEL_SIZE], {Reciprocal(width), Reciprocal(height)});
    float cameraX = 0, cameraY = 0;
    if (const CCamera* camera = CameraManager_GetActive()) {
        cameraX = camera->viewX;
        cameraY = camera->viewY;
    }
    SetFloats(host.builtinHandles[FILTER_CAMERA_OFFSET], {cameraX, cameraY});
    // Set only for a captured layer, whose result is blended with a source factor of one and so
    // has to be premultiplied.
    SetFloats(host.builtinHandles[FILTER_PREMULTIPLY_ALPHA], {single ? 1.0 : 0.0});
}

}  // namespace

void FilterHost_LayerBegin(FilterHost* host)
{
    // A host that already holds a surface is left alone; a second acquire would overwrite the id
    // and the first surface could never be released.
    if (!InNormalDraw() || !SingleLayer(host) || host->temporarySurface >= 0)
        return;
    // A negative target is the back buffer, which is not a surface and has its size elsewhere.
    const int target = GR_Surface_Get_Target();
    const int width = target >= 0 ? GR_Surface_Get_Width(target) : Draw_BackBufferWidth();
    const int height = target >= 0 ? GR_Surface_Get_Height(target) : Draw_BackBufferHeight();
    const int capture = TempSurface_Acquire(width, height);
    if (capture < 0)
        return;
    if (!GR_Surface_Set_Target_Ext(0, capture)) {
        TempSurface_Release(capture);
        return;
    }
    // Stored only once the redirect has succeeded, since the end takes it as the order to pop the
    // render state and reset the target.
    host->temporarySurface = capture;
    GR_Draw_Clear_Alpha(0, 0.0f);
    // Applied again after the target has changed, so the layer is drawn into the capture with the
    // camera's view.
    if (CCamera* camera = CameraManager_GetActive())
        camera->Apply();
    g_RenderStateManager.PushState();
    // Only ordinary alpha blending is adjusted; any other blending already set is kept.
    if (g_RenderStateManager.GetRenderState(RS_SEPARATEALPHABLENDENABLE) == 0
        && g_RenderStateManager.GetRenderState(RS_SRCBLEND) == BLEND_SOURCE_ALPHA
        && g_RenderStateManager.GetRenderState(RS_DESTBLEND) == BLEND_INVERSE_SOURCE_ALPHA) {
        // Alpha accumulates as coverage, so the capture holds premultiplied colour.
        g_RenderStateManager.SetRenderState(RS_SEPARATEALPHABLENDENABLE, 1);
        // Alpha becomes source * (1 - destination) + destination. Two half-opaque sprites give 0.5
        // and then 0.75, where the ordinary factors would leave 0.5.
        g_RenderStateManager.SetRenderState(RS_SRCBLENDALPHA, BLEND_INVERSE_DESTINATION_ALPHA);
        g_RenderStateManager.SetRenderState(RS_DESTBLENDALPHA, BLEND_ONE);
    }
}

void FilterHost_LayerEnd(FilterHost* host)
{
    if (!InNormalDraw())
        return;
    const int source = GR_Surface_Get_Target();
    if (source < 0)
        return;
    const int width = GR_Surface_Get_Width(source), height = GR_Surface_Get_Height(source);
    const bool single = host->temporarySurface >= 0;
    int copy = -1;
    if (single) {
        // The layer's last batched sprites must be drawn while the capture is still the target and
        // its blend state still set; only then are both undone.
        Graphics::FlushBatch();
        g_RenderStateManager.PopState();
        GR_Surface_Reset_Target();
    } else {
        // Nothing has been saved or changed yet, so without a surface the target simply stays
        // unfiltered.
        copy = TempSurface_Acquire(width, height);
        if (copy < 0)
            return;
    }

    const int savedShader = Shader_Current();
    const int32_t savedDepth = Draw_GetCurrentDepth();
    g_RenderStateManager.PushState();
    // Read before the switch to the copy, so these are the matrices of the target the layer
    // belongs to.
    float world[16], view[16], projection[16];
    Graphics::GetMatrix(MATRIX_WORLD, world);
    Graphics::GetMatrix(MATRIX_VIEW, view);
    Graphics::GetMatrix(MATRIX_PROJECTION, projection);
    if (!single)
        GR_Surface_Set_Target_Ext(0, copy);
    // A game shader takes its matrices as it is applied.
    SetIdentityMatrices();
    Shader_SetPending(host->shader);
    Shader_Apply();
    g_RenderStateManager.SetRenderState(RS_ZTESTENABLE, 0);
    g_RenderStateManager.SetRenderState(RS_ZWRITEENABLE, 0);
    // The pooled copy isn't cleared and may hold old pixels. With blending off and all channels
    // written, the quad replaces every one of them.
    g_RenderStateManager.SetRenderState(RS_BLENDENABLE, 0);
    g_RenderStateManager.SetRenderState(RS_COLORWRITEENABLE, ALL_CHANNELS);
    g_RenderStateManager.SetRenderState(RS_CULLMODE, CULL_NONE);
    // Uniforms go to the active shader, so both uploads have to follow Shader_Apply.
    UploadBuiltins(*host, width, height, single);
    UploadParameters(*host);
    if (single) {
        // Premultiplied blending: source + destination * (1 - alpha). A capture pixel of red 0.5
        // and alpha 0.5 over full blue gives red 0.5 and blue 0.5.
        g_RenderStateManager.SetRenderState(RS_BLENDENABLE, 1);
        g_RenderStateManager.SetRenderState(RS_SEPARATEALPHABLENDENABLE, 0);
        g_RenderStateManager.SetRenderState(RS_SRCBLEND, BLEND_ONE);
        g_RenderStateManager.SetRenderState(RS_DESTBLEND, BLEND_INVERSE_SOURCE_ALPHA);
    }
    Draw_SetCurrentDepth(0);
    DrawOverTarget(source, width, height);

    if (single) {
        TempSurface_Release(host->temporarySurface);
        // Back to -1, which lets the next begin open a capture.
        host->temporarySurface = -1;
    } else {
        GR_Surface_Reset_Target();
        if (!TakeFiltered(source, copy)) {
            // The fallback draws the copy without the filter's shader. Blending is still off, so
            // it overwrites the target just as an exchange would.
            SetIdentityMatrices();
            Shader_SetPending(nullptr);
            Shader_Apply();
            DrawOverTarget(copy, width, height);
        }
        TempSurface_Release(copy);
    }

    g_RenderStateManager.PopState();
    Shader_SetPending(Shader_Get(savedShader));
    Shader_Apply();
    Draw_SetCurrentDepth(savedDepth);
    Graphics::SetMatrices(world, view, projection);
}
