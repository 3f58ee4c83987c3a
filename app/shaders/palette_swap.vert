#version 330 core
// The vertex stage of every palette-swap shader: the runtime's matrices, the drawn texture
// coordinate passed on unchanged (the attribute look-ups address their cell with it) and the
// draw colour, whose alpha fades what is drawn.
layout(std140) uniform VertexMatrices { mat4 kr_Matrices[5]; };
in vec3 in_Position;
in vec4 in_Colour;
in vec2 in_TextureCoord;
out vec2 v_uv;
out vec4 v_colour;
void main()
{
    v_uv = in_TextureCoord;
    v_colour = in_Colour;
    gl_Position = krl_ToClip(kr_Matrices[4] * vec4(in_Position, 1.0));
}
