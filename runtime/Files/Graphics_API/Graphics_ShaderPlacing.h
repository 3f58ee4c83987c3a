#pragma once
// Whether a game shader places its vertices plainly, so that a device that redraws only what changed
// can bound its draws as it bounds the built-in shaders' (platform::gpu::ClipPosition). Plainly means
// the vertex stage's one write of gl_Position is
//     gl_Position = krl_ToClip(kr_Matrices[4] * vec4(in_Position, 1.0));
// with kr_Matrices the runtime's matrices (untransposed: a shader of type 0) and in_Position an input
// read nowhere else. The drawn texture coordinate is told too where the vertex stage passes an input
// on unchanged (`out = in_TextureCoord;`, the output written nowhere else) and the pixel stage samples
// its slot-0 texture once, at that coordinate; and so are the other pixel slots read only at the texel
// under it (sampled once there, or fetched once from the cell it falls in). The sources are read as tokens, comments aside; a
// source with a preprocessor line other than #version is not followed (a macro could hide a write).

#include <optional>
#include <span>
#include <string>

#include "Files/Graphics_API/Graphics_Shader.h"

std::optional<platform::gpu::ClipPosition> Shader_PlainClipPosition(
    const ShaderStageInfo& vertex, const ShaderStageInfo& pixel, std::span<const std::string> attributes, int type);
