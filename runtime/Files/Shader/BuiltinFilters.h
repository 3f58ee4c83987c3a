#pragma once
// The filters the runtime brings: for each, the effect description a game names it by and the GLSL
// 330 core pixel stage of its shader, all drawn through one vertex stage. A game that names one in
// its effects gets both packed like its own shaders: the shader under the description's name + "_shader",
// which is what a layer named "filter_" + the rest finds (its description is "_" + the layer's name).
//
// Every pixel stage reads the filtered picture from kr_BaseTexture. In single-layer mode that
// picture holds premultiplied colour (kr_pPreMultiplyAlpha is 1), so each filter works on colour
// that is already multiplied by alpha, and keeps alpha.
//
// Data only: the packer reads this table, the runtime's tests pack from it.

namespace builtin_filters {

struct BuiltinFilter {
    const char* name;         // the description's name
    const char* description;  // its JSON
    const char* pixelSource;
};

inline constexpr const char* VERTEX_SOURCE = R"(#version 330 core
layout(std140) uniform FilterMatrices { mat4 kr_Matrices[5]; };
in vec3 in_Position;
in vec2 in_TextureCoord;
out vec2 v_uv;
void main()
{
    v_uv = in_TextureCoord;
    gl_Position = krl_ToClip(kr_Matrices[4] * vec4(in_Position, 1.0));
}
)";

inline constexpr BuiltinFilter FILTERS[] = {
    {"_filter_tint",
        R"({"name": "_filter_tint", "displayname": "Tint", "type": "filter", "parameters": [
  {"name": "g_TintColour", "displayname": "Colour", "type": "float", "elements": 4, "defaults": [1, 1, 1, 1]}]})",
        R"(#version 330 core
layout(std140) uniform TintParameters { vec4 g_TintColour; };
uniform sampler2D kr_BaseTexture;
in vec2 v_uv;
out vec4 result;
void main()
{
    vec4 picture = texture(kr_BaseTexture, v_uv);
    result = vec4(picture.rgb * g_TintColour.rgb, picture.a);
}
)"},
    {"_filter_greyscale",
        R"({"name": "_filter_greyscale", "displayname": "Greyscale", "type": "filter", "parameters": [
  {"name": "g_Intensity", "displayname": "Intensity", "type": "float", "elements": 1, "default": 1}]})",
        R"(#version 330 core
layout(std140) uniform GreyscaleParameters { float g_Intensity; };
uniform sampler2D kr_BaseTexture;
in vec2 v_uv;
out vec4 result;
void main()
{
    vec4 picture = texture(kr_BaseTexture, v_uv);
    float grey = dot(picture.rgb, vec3(0.299, 0.587, 0.114));
    result = vec4(mix(picture.rgb, vec3(grey), clamp(g_Intensity, 0.0, 1.0)), picture.a);
}
)"},
    {"_filter_invert",
        R"({"name": "_filter_invert", "displayname": "Invert", "type": "filter", "parameters": []})",
        R"(#version 330 core
uniform sampler2D kr_BaseTexture;
in vec2 v_uv;
out vec4 result;
void main()
{
    vec4 picture = texture(kr_BaseTexture, v_uv);
    // Premultiplied colour inverts within its own coverage.
    result = vec4(picture.a - picture.rgb, picture.a);
}
)"},
    {"_filter_pixelate",
        R"({"name": "_filter_pixelate", "displayname": "Pixelate", "type": "filter", "parameters": [
  {"name": "g_CellSize", "displayname": "Cell size", "type": "float", "elements": 1, "default": 8}]})",
        R"(#version 330 core
layout(std140) uniform PixelateParameters { float g_CellSize; vec2 kr_pSurfaceDimensions; };
uniform sampler2D kr_BaseTexture;
in vec2 v_uv;
out vec4 result;
void main()
{
    vec2 cell = vec2(max(g_CellSize, 1.0));
    vec2 pixel = floor(v_uv * kr_pSurfaceDimensions / cell) * cell + cell * 0.5;
    result = texture(kr_BaseTexture, pixel / max(kr_pSurfaceDimensions, vec2(1.0)));
}
)"},
};

}  // namespace builtin_filters
