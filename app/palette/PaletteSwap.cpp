// The palette-swap scripts, written from the table of set-ups (palette/SwapShaders.h): set-up at
// start, set around a drawing, reset after it; and the palette-strip helpers. The handles are
// globals, as the drawings of every part read them.

#include "palette/Palette.h"
#include "palette/SwapShaders.h"
#include "base/Controller.h"

namespace {

// A name that begins with '-' in the table means the set-up has no such handle. The test runs at
// compile time, so the branches that would use the handle drop out of SetUp and SwitchOn.
template <krl::FixedName Name>
constexpr bool Present()
{
    return Name.text[0] != '-';
}

// Looks up the handles once, so that SwitchOn need not search by name at each drawing. A name the
// shader lacks is stored as -1.
template <krl::FixedName Shader, krl::FixedName AllCols, krl::FixedName Attr, krl::FixedName Sampler,
    krl::FixedName Flag>
void SetUp(const krl::Value& shader, const char* samplerName)
{
    krl::SetGlobal<Shader>(shader);
    if constexpr (Present<Attr>())
        krl::SetGlobal<Attr>(krl::shader_get_uniform(shader, "u_palattr"));
    krl::SetGlobal<AllCols>(krl::shader_get_uniform(shader, "u_palallcols"));
    // Clearing the flag also drops a true left from before, so a reset that comes before the first
    // set does nothing.
    if constexpr (Present<Flag>())
        krl::SetGlobal<Flag>(false);
    if constexpr (Present<Sampler>())
        krl::SetGlobal<Sampler>(krl::shader_get_sampler_index(shader, samplerName));
}

template <krl::FixedName Shader, krl::FixedName AllCols, krl::FixedName Attr, krl::FixedName Sampler,
    krl::FixedName Flag>
void SwitchOn(const krl::Value& colours, const krl::Value& subpalette, int surface, bool pointSampling)
{
    // The shader goes first, because uniforms are written to the shader in force.
    krl::shader_set(krl::Global<Shader>());
    if constexpr (Present<Flag>())
        krl::SetGlobal<Flag>(true);
    krl::shader_set_uniform_f_array(krl::Global<AllCols>(), colours);
    if constexpr (Present<Attr>())
        krl::shader_set_uniform_f(krl::Global<Attr>(), subpalette);
    if constexpr (Present<Sampler>()) {
        krl::texture_set_stage(krl::Global<Sampler>(), krl::surface_get_texture(surface));
        // Blending neighbouring texels would mix their values. KEEP leaves the stage's filter as
        // it stands.
        if (pointSampling)
            krl::gpu_set_texfilter_ext(krl::Global<Sampler>(), false);
    }
}

// Resets the shader only if this set-up's own flag is up. After pal_swap_set_stamp, pal_swap_reset
// finds its flag down and leaves the stamp shader in force.
template <krl::FixedName Flag>
void EndByFlag()
{
    if (krl::Global<Flag>().Truthy())
        krl::shader_reset(krl::Value());
    krl::SetGlobal<Flag>(false);
}

}  // namespace

// The macros down to the reset rules are picked by pasting a word of the table row onto their
// prefix, so a new word in the table needs a macro here.
#define QOR_SWAP_SHADER_ARGUMENT(own) arg(0)
#define QOR_SWAP_SHADER_OWN(own) krl::Value(own)
#define QOR_SWAP_SUBPALETTE_ARGUMENT arg(1)
// ZERO ignores the caller's second argument. NONE fits only rows without Attr, as SwitchOn then
// never reads the value.
#define QOR_SWAP_SUBPALETTE_ZERO krl::Value(0)
#define QOR_SWAP_SUBPALETTE_NONE krl::Value()
#define QOR_SWAP_SURFACE_none -1
// The getter is expanded inside the set script, so the surface is read afresh at each call.
#define QOR_SWAP_SURFACE_namattrsurf g.namattrsurf()
#define QOR_SWAP_SURFACE_oamattrsurf g.oamattrsurf()
#define QOR_SWAP_FILTER_POINT true
#define QOR_SWAP_FILTER_KEEP false
#define QOR_SWAP_RESET_BY_FLAG(reset, Flag)                                                                            \
    KRL_SCRIPT(reset) { EndByFlag<Flag>(); }
#define QOR_SWAP_RESET_NOTHING(reset, Flag)                                                                            \
    KRL_SCRIPT(reset) { }
// Defines no script at all, while RESET_NOTHING defines one that can be called and does nothing.
#define QOR_SWAP_RESET_NO_SCRIPT(reset, Flag)

// The parameters must stand in the order of the table's columns, since rows are matched by
// position alone.
#define QOR_DEFINE_SWAP_SHADER(init, set, reset, shader, Shader, AllCols, Attr, Sampler, samplerName, surface, Flag,   \
    shaderRule, subpaletteRule, filterRule, resetRule)                                                                 \
    KRL_SCRIPT(init)                                                                                                   \
    {                                                                                                                  \
        SetUp<Shader, AllCols, Attr, Sampler, Flag>(QOR_SWAP_SHADER_##shaderRule(shader), samplerName);                \
    }                                                                                                                  \
    KRL_SCRIPT(set)                                                                                                    \
    {                                                                                                                  \
        SwitchOn<Shader, AllCols, Attr, Sampler, Flag>(                                                                \
            arg(0), QOR_SWAP_SUBPALETTE_##subpaletteRule, QOR_SWAP_SURFACE_##surface, QOR_SWAP_FILTER_##filterRule);   \
    }                                                                                                                  \
    QOR_SWAP_RESET_##resetRule(reset, Flag)
QOR_SWAP_SHADERS(QOR_DEFINE_SWAP_SHADER)

// ---- The palette-strip helpers: a palette kept as a sprite, one column a palette, one row a colour ----
KRL_SCRIPT(pal_swap_get_pal_count) { result = krl::sprite_get_width(arg(0)); }
KRL_SCRIPT(pal_swap_get_color_count) { result = krl::sprite_get_height(arg(0)); }
// (sprite, palette, x, y): the palette's column, one pixel wide.
KRL_SCRIPT(pal_swap_draw_palette)
{
    // Palette 3, for example, copies the column at x = 3 of frame 0 over the sprite's full height.
    krl::draw_sprite_part(arg(0), 0, arg(1), 0, 1, krl::sprite_get_height(arg(0)), arg(2), arg(3));
}
