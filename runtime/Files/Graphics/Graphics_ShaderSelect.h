#pragma once
// Shader selection: the shader asked for and the shader in force. A selection takes effect at once
// (the batch is drawn first); applying a game shader uploads its built-in uniforms from the
// transforms and the lights. Compiled scripts call Shader_Set and Shader_SetUniformF directly.
// Main thread only.

#include "Files/Value/Value.h"

struct CShader;

// When it differs from the requested shader, it becomes the requested one.
void Shader_SetPending(CShader* shader);
// Makes the requested shader active and uploads its built-in uniforms; false when the shader carries
// an error (raised as a runtime error), which leaves the built-in shaders in force.
bool Shader_Apply();
// shader_set: -1 selects the built-in shaders; another index outside the table raises "Illegal shader handle".
void Shader_Set(int index);
// Before a uniform write: draws the batch and applies a pending selection, so the value lands in the
// shader about to draw.
void Shader_PrepareUniformWrite();
// shader_set_uniform_f with its arguments: the handle, then up to four numbers.
void Shader_SetUniformF(int argc, RValue* args);
// The requested shader's index, -1 none.
int Shader_Current();
bool Shader_Dirty();
// The shader whose error is being raised and whether its pixel stage failed; null at other times.
const char* Shader_FailingName(bool* fragmentStage);
// No shader requested or active (the shader table is about to go).
void Shader_ForgetSelection();
