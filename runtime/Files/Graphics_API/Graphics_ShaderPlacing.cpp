/*
 * Recognises a plainly placed vertex by matching token sequences in the shader source rather than
 * by parsing it. Shader_PlainClipPosition tokenises the vertex stage, demands one exact
 * gl_Position statement, then takes the matrix's slot and byte offset from the stage's uniform and
 * buffer tables. TexcoordLocation and ReadAtCoordinate apply the same method to the texture
 * coordinate and the samplers. Counting a name's mentions rules out other uses: when its
 * declaration and the matched statement account for them all, none is left over. Doubt yields
 * nullopt, -1 or a clear bit, so an equivalent but differently spelled shader is merely not
 * recognised.
 */
#include "Files/Graphics_API/Graphics_ShaderPlacing.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <utility>
#include <vector>

namespace {

using Tokens = std::vector<std::string>;

constexpr int MATRIX_BYTES = 16 * sizeof(float);
constexpr int WORLD_VIEW_PROJECTION = 4;  // the matrix of kr_Matrices that places a vertex
constexpr int UNIFORM_FLOAT = 5;

// The cast matters: the character tests are undefined for negative values, which bytes above 127
// become where char is signed.
bool Word(char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '_'; }
bool Digit(char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; }

// The source's tokens (identifiers and numbers whole, any other character alone: a member's name is
// a token apart from its variable's); none when it holds a preprocessor line other than #version.
std::optional<Tokens> Tokenise(const std::string& source)
{
    Tokens tokens;
    // Stays true across blanks and comments, and turns false at the first token of a line.
    bool lineStart = true;
    for (size_t at = 0; at < source.size();) {
        const char c = source[at];
        if (c == '\n') {
            lineStart = true;
            ++at;
        } else if (std::isspace(static_cast<unsigned char>(c)) != 0) {
            ++at;
        } else if (source.compare(at, 2, "//") == 0) {
            // Stops on the newline, not past it, so that the branch above sets lineStart. With no
            // newline left, npos is beyond the size and ends the loop.
            at = source.find('\n', at);
        } else if (source.compare(at, 2, "/*") == 0) {
            const size_t end = source.find("*/", at + 2);
            at = end == std::string::npos ? std::string::npos : end + 2;
        } else if (c == '#') {
            if (!lineStart || source.compare(at, 8, "#version") != 0)
                return std::nullopt;
            at = source.find('\n', at);
        } else {
            lineStart = false;
            size_t end = at + 1;
            // A number takes letters and dots, so 1.0 stays one token, but a signed exponent
            // splits: 1e-3 gives 1e, - and 3.
            if (Digit(c))
                while (end < source.size() && (Word(source[end]) || source[end] == '.'))
                    ++end;
            else if (Word(c))
                while (end < source.size() && Word(source[end]))
                    ++end;
            tokens.push_back(source.substr(at, end - at));
            at = end;
        }
    }
    return tokens;
}

// A declaration counts as a mention too, which is why callers expect 2 for a name used once.
long Count(const Tokens& tokens, const std::string& name) { return std::count(tokens.begin(), tokens.end(), name); }

// The places where the sequence starts.
std::vector<size_t> Find(const Tokens& tokens, const Tokens& sequence)
{
    std::vector<size_t> found;
    // Moving on by one token, not by the sequence's length, also finds overlapping matches.
    for (auto at = tokens.begin();
        (at = std::search(at, tokens.end(), sequence.begin(), sequence.end())) != tokens.end(); ++at)
        found.push_back(static_cast<size_t>(at - tokens.begin()));
    return found;
}

// The position in the list is the attribute's location; -1 when the name is absent.
int AttributeLocation(std::span<const std::string> attributes, const std::string& name)
{
    const auto found = std::find(attributes.begin(), attributes.end(), name);
    return found == attributes.end() ? -1 : static_cast<int>(found - attributes.begin());
}

// The one name that the sequence's empty token stands for where the sequence occurs once, else "".
std::string Named(const Tokens& tokens, const Tokens& sequence)
{
    const auto wildcard = std::find(sequence.begin(), sequence.end(), "");
    const size_t offset = static_cast<size_t>(wildcard - sequence.begin());
    std::string name;
    for (size_t at = 0; at + sequence.size() <= tokens.size(); ++at) {
        bool matches = true;
        // Tokens are at least one character long, so front() is valid. At the wildcard only that
        // first character is tested, so a number would pass as well as an identifier.
        for (size_t k = 0; k < sequence.size() && matches; ++k)
            matches = k == offset ? Word(tokens[at + k].front()) : tokens[at + k] == sequence[k];
        if (matches) {
            if (!name.empty())
                return "";
            name = tokens[at + offset];
        }
    }
    return name;
}

// Whether the pixel stage reads the sampler only at the texel under the coordinate: sampled once
// there, or fetched once from the cell the coordinate falls in, as
//     ivec2 size = textureSize(sampler, 0);
//     ivec2 cell = clamp(ivec2(coordinate * vec2(size)), ivec2(0), size - 1);
//     ... texelFetch(sampler, cell, 0) ...
// with size and cell written nowhere else.
bool ReadAtCoordinate(const Tokens& pixel, const std::string& sampler, const std::string& coordinate)
{
    // Two mentions are the declaration and one use, and that use must be the exact sample.
    if (Count(pixel, sampler) == 2)
        return Find(pixel, {"texture", "(", sampler, ",", coordinate, ")"}).size() == 1;
    // Three mentions are the declaration, the textureSize call and the texelFetch.
    if (Count(pixel, sampler) != 3)
        return false;
    const std::string size = Named(pixel, {"ivec2", "", "=", "textureSize", "(", sampler, ",", "0", ")", ";"});
    // The size is mentioned where it is declared, in vec2(size) and in size - 1. A fourth mention
    // could be a write, so it is refused.
    if (size.empty() || Count(pixel, size) != 3)
        return false;
    const std::string cell = Named(pixel, {"ivec2", "", "=", "clamp", "(", "ivec2", "(", coordinate, "*", "vec2", "(",
        size, ")", ")", ",", "ivec2", "(", "0", ")", ",", size, "-", "1", ")", ";"});
    return !cell.empty() && Count(pixel, cell) == 2
        && Find(pixel, {"texelFetch", "(", sampler, ",", cell, ",", "0", ")"}).size() == 1;
}

// The input passed on as the coordinate slot 0 is sampled at (-1 none), and the other slots read only
// at that coordinate.
std::pair<int, uint32_t> TexcoordLocation(
    const Tokens& vertex, const ShaderStageInfo& pixel, std::span<const std::string> attributes)
{
    const int location = AttributeLocation(attributes, "in_TextureCoord");
    const auto sampler = std::find_if(pixel.samplers.begin(), pixel.samplers.end(),
        [](const ShaderStageInfo::Sampler& sampler) { return sampler.slot == 0; });
    const std::optional<Tokens> pixelTokens = Tokenise(pixel.source);
    // Two mentions: the declaration and the assignment that passes the input on.
    if (location < 0 || sampler == pixel.samplers.end() || !pixelTokens || Count(vertex, "in_TextureCoord") != 2)
        return {-1, 0};
    const std::vector<size_t> passed = Find(vertex, {"=", "in_TextureCoord", ";"});
    // The token before the match is read next, so a match at index 0 has to be refused first.
    if (passed.size() != 1 || passed.front() == 0)
        return {-1, 0};
    const std::string& out = vertex[passed.front() - 1];
    if (Count(vertex, out) != 2 || Count(*pixelTokens, sampler->name) != 2
        || Find(*pixelTokens, {"texture", "(", sampler->name, ",", out, ")"}).size() != 1)
        return {-1, 0};
    uint32_t others = 0;
    // Slot 0 is told through the location instead. The upper bound keeps the shift within the 32
    // bits of the mask.
    for (const ShaderStageInfo::Sampler& other : pixel.samplers)
        if (other.slot > 0 && other.slot < 32 && ReadAtCoordinate(*pixelTokens, other.name, out))
            others |= 1u << other.slot;
    return {location, others};
}

}  // namespace

std::optional<platform::gpu::ClipPosition> Shader_PlainClipPosition(
    const ShaderStageInfo& vertex, const ShaderStageInfo& pixel, std::span<const std::string> attributes, int type)
{
    const std::optional<Tokens> tokens = Tokenise(vertex.source);
    const int position = AttributeLocation(attributes, "in_Position");
    // gl_Position is built in and has no declaration here, so it is mentioned once; the other two
    // names are mentioned in their declaration and in the placing.
    if (type != 0 || !tokens || position < 0 || Count(*tokens, "gl_Position") != 1 || Count(*tokens, "in_Position") != 2
        || Count(*tokens, "kr_Matrices") != 2)
        return std::nullopt;
    // Matched token by token: a 1.0 written as 1. or 1.0f is not recognised.
    const Tokens placing = {"gl_Position", "=", "krl_ToClip", "(", "kr_Matrices", "[", "4", "]", "*", "vec4", "(",
        "in_Position", ",", "1.0", ")", ")", ";"};
    if (Find(*tokens, placing).size() != 1)
        return std::nullopt;
    const auto matrices = std::find_if(vertex.uniforms.begin(), vertex.uniforms.end(),
        [](const ShaderStageInfo::Uniform& uniform) { return uniform.name == "kr_Matrices"; });
    // Index 4 must lie inside the array, so at least five elements are needed, and the buffer
    // index is checked before it is used below.
    if (matrices == vertex.uniforms.end() || matrices->kind != UNIFORM_FLOAT || matrices->columns != 4
        || matrices->rows != 4 || matrices->elements <= WORLD_VIEW_PROJECTION || matrices->buffer < 0
        || matrices->buffer >= static_cast<int>(vertex.buffers.size()))
        return std::nullopt;
    const ShaderStageInfo::ConstantBuffer& block = vertex.buffers[static_cast<size_t>(matrices->buffer)];
    // With the array at byte 16, the matrix starts at 16 + 4 * 64 = 272 and ends at 336, which the
    // block must be large enough to hold.
    const int offset = matrices->offset + WORLD_VIEW_PROJECTION * MATRIX_BYTES;
    if (offset < 0 || offset + MATRIX_BYTES > block.size)
        return std::nullopt;
    // A coordinate that cannot be followed does not spoil the placing: it comes back as -1 with no
    // other slots.
    const auto [texcoord, alsoAtTexcoord] = TexcoordLocation(*tokens, pixel, attributes);
    return platform::gpu::ClipPosition{position, texcoord, block.slot, offset, alsoAtTexcoord};
}
