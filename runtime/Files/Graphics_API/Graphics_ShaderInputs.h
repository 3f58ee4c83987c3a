#pragma once
// The input layout that feeds a game shader's vertex inputs from a vertex format: one element per
// input the format can feed, at the input's own location (its position among the shader's inputs).
// Inputs the format has nothing for are left out.

#include <span>
#include <vector>

#include "platform/gpu/device.h"

struct ShaderInput;

std::vector<platform::gpu::InputElement> ShaderInputs_Layout(int format, std::span<const ShaderInput> inputs);
