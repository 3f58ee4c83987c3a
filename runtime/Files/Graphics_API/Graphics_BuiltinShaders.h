#pragma once
// The built-in pipelines that draw when no game shader is active, one per built-in vertex format (two
// for format 36: unlit and lit), each with the input layout of its format. All but the lit one draw
// with one program, which samples stage 0: a format without texture coordinates draws with the white
// default texture there. The layouts are made by GR_Builtin_CreateShaders (Graphics_Batch.h), each
// program when it is first asked for.

#include "platform/gpu/device.h"

struct BuiltinPipeline {
    platform::gpu::ProgramId program;
    platform::gpu::InputLayoutId layout;
    bool textured = false;  // the format has texture coordinates; without them stage 0 must be white
};

// The program and layout that draw a built-in format or a script's format; false for an unknown
// format or when they could not be made. tested: the alpha test or fog is on (each program comes with
// and without them).
bool Builtin_Pipeline(int format, bool lighting, bool tested, BuiltinPipeline* out);
void Builtin_CreatePipelines();
void Builtin_ReleasePipelines();
// The layout made for a script's format goes with it (-1: every such layout).
void Builtin_ForgetFormat(int format);
