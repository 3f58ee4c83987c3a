#version 330 core
// The sprite picker in colour: each cell of the 8 x 8 grid takes the sprite sub-palette that the
// pixel of the 8 x 8 attribute texture at the drawn texture coordinate codes; value 0 is
// transparent, as on the NES.
layout(std140) uniform SpriteSwap { vec4 u_palallcols[32]; };
uniform sampler2D kr_BaseTexture;
uniform sampler2D u_attrTexture_oam;
in vec2 v_uv;
in vec4 v_colour;
out vec4 result;
int Value(float grey)
{
    float level = grey * 255.0;
    return level < 25.0 ? 0 : level < 75.0 ? 1 : level < 140.0 ? 2 : 3;
}
void main()
{
    vec4 texel = texture(kr_BaseTexture, v_uv);
    ivec2 cells = textureSize(u_attrTexture_oam, 0);
    ivec2 cell = clamp(ivec2(v_uv * vec2(cells)), ivec2(0), cells - 1);
    int subpalette = 4 + Value(texelFetch(u_attrTexture_oam, cell, 0).r);
    int value = Value(texel.r);
    result = vec4(u_palallcols[4 * subpalette + value].rgb, value == 0 ? 0.0 : texel.a) * v_colour;
}
