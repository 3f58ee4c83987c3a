#pragma once
// The vertex format and vertex buffer built-ins. The writers come in two forms: checked (the
// default), which find each value's element in the format and check the buffer's state, and
// unchecked (in release mode, krl_release_mode), which append values in declaration order. Even
// unchecked, a writer never writes past its buffer's block nor through a buffer that is not there.

// Registers the 11 format built-ins, the 23 buffer built-ins, the release-mode switch of the writers
// and the buffer built-ins that take vertices out of vertex buffers.
void Vertex_InitFunctions();
