#version 330 core
// One sub-palette for everything drawn: the grey level of a pixel value (0, 50, 100, 180) becomes
// colour 4 p + v of the colour table, p = u_palattr; the drawn alpha is kept.
layout(std140) uniform PaletteSwap { vec4 u_palallcols[32]; float u_palattr; };
uniform sampler2D kr_BaseTexture;
in vec2 v_uv;
in vec4 v_colour;
out vec4 result;
// The nearest of the four grey levels.
int Value(float grey)
{
    float level = grey * 255.0;
    return level < 25.0 ? 0 : level < 75.0 ? 1 : level < 140.0 ? 2 : 3;
}
void main()
{
    vec4 texel = texture(kr_BaseTexture, v_uv);
    int subpalette = clamp(int(u_palattr + 0.5), 0, 7);
    result = vec4(u_palallcols[4 * subpalette + Value(texel.r)].rgb, texel.a) * v_colour;
}
