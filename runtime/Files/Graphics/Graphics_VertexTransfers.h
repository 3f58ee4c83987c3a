#pragma once
// The buffer built-ins that take vertices out of a vertex buffer: a new buffer holding them
// (buffer_create_from_vertex_buffer and its _ext form) or a copy into an existing buffer
// (buffer_copy_from_vertex_buffer). Vertex bytes are copied as they are.

// Registers the three (the vertex registration calls it).
void VertexTransfer_InitFunctions();
