// The SDF drawing mode.

#include "Files/Font/Font_SDF.h"

#include "Files/Graphics/Graphics_ShaderRecords.h"
#include "Files/Graphics/Graphics_ShaderSelect.h"
#include "Files/Graphics_API/RenderStateManager.h"

namespace {

// Sampler states 0 and 1: minification and magnification filter; 1 is linear.
constexpr int SAMPLER_MIN_FILTER = 0;
constexpr int SAMPLER_MAG_FILTER = 1;
constexpr int FILTER_LINEAR = 1;

struct SDFMode {
    bool on = false;
    // Indexed by the sampler state's own number, so the two state constants must stay 0 and 1.
    int savedFilters[2] = {};
};
SDFMode s_sdf;

}  // namespace

void Font_BeginSDF()
{
    // A second call while the mode is on must not save the linear filters over the original ones.
    // Any current shader, meaning a number other than -1, is left in charge.
    if (s_sdf.on || Shader_Current() != -1)
        return;
    CShader* shader = Shader_Get(Shader_Find("__wz_sdf_shader"));
    if (shader == nullptr)
        return;
    Shader_SetPending(shader);
    Shader_Apply();
    for (const int state : {SAMPLER_MIN_FILTER, SAMPLER_MAG_FILTER}) {
        s_sdf.savedFilters[state] = g_RenderStateManager.GetSamplerState(0, state);
        g_RenderStateManager.SetSamplerState(0, state, FILTER_LINEAR);
    }
    s_sdf.on = true;
}

void Font_EndSDF()
{
    // Begin may have declined to switch, so without this check the filters would be overwritten
    // with values that were not saved.
    if (!s_sdf.on)
        return;
    Shader_SetPending(nullptr);
    Shader_Apply();
    for (const int state : {SAMPLER_MIN_FILTER, SAMPLER_MAG_FILTER})
        g_RenderStateManager.SetSamplerState(0, state, s_sdf.savedFilters[state]);
    s_sdf.on = false;
}
