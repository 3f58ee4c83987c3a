#pragma once
// The 18 shader and texture-stage built-ins: selecting shaders, looking up and setting their uniforms
// and samplers, binding textures to sampler stages and the texel sizes of textures.

// Registers them (the "Shaders.." family).
void Shader_InitFunctions();
