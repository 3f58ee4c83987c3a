/*
 * Reads GLSL source just far enough to list its uniform blocks, samplers and vertex inputs.
 * ReflectGlsl splits the text into tokens and hands them to a one-shot Parser, whose Run looks at
 * declarations outside braces and parentheses and passes them to Uniform or Input. These advance
 * the shared position m_at and fill m_reflection; the first failure is kept in m_error and ends
 * the parse. Slots and offsets are not read from the source: layout groups are skipped, blocks and
 * samplers are numbered in order of declaration, and members are placed by std140.
 */
#include "ShaderReflect.h"

#include <cctype>
#include <charconv>

namespace gamedata {

namespace {

// Identifiers, numbers and single punctuation characters; comments and preprocessor lines dropped.
std::vector<std::string> Tokens(std::string_view source)
{
    std::vector<std::string> tokens;
    size_t i = 0;
    bool lineStart = true;
    while (i < source.size()) {
        const char c = source[i];
        if (c == '\n') {
            lineStart = true;
            ++i;
        } else if (std::isspace(static_cast<unsigned char>(c))) {
            ++i;
        } else if (lineStart && c == '#') {
            // Only the directive's own line goes. No condition is evaluated, so declarations in
            // both branches of an #if reach the parser.
            while (i < source.size() && source[i] != '\n')
                ++i;
        } else if (source.substr(i, 2) == "//") {
            while (i < source.size() && source[i] != '\n')
                ++i;
        } else if (source.substr(i, 2) == "/*") {
            const size_t end = source.find("*/", i + 2);
            i = end == std::string_view::npos ? source.size() : end + 2;
        } else if (std::isalnum(static_cast<unsigned char>(c)) || c == '_') {
            const size_t start = i;
            while (i < source.size() && (std::isalnum(static_cast<unsigned char>(source[i])) || source[i] == '_'))
                ++i;
            tokens.emplace_back(source.substr(start, i - start));
            lineStart = false;
        } else {
            tokens.emplace_back(1, c);
            lineStart = false;
            ++i;
        }
    }
    return tokens;
}

// For a vector, columns holds the component count and rows is 1; Member takes rows above 1 as the
// sign of a matrix. Types outside the table, such as mat3x4, are refused as block members.
struct TypeShape {
    const char* name;
    int kind;
    int columns;
    int rows;
};
constexpr TypeShape TYPES[] = {{"float", 5, 1, 1}, {"vec2", 5, 2, 1}, {"vec3", 5, 3, 1}, {"vec4", 5, 4, 1},
    {"int", 2, 1, 1}, {"ivec2", 2, 2, 1}, {"ivec3", 2, 3, 1}, {"ivec4", 2, 4, 1}, {"uint", 2, 1, 1}, {"uvec2", 2, 2, 1},
    {"uvec3", 2, 3, 1}, {"uvec4", 2, 4, 1}, {"bool", 1, 1, 1}, {"bvec2", 1, 2, 1}, {"bvec3", 1, 3, 1},
    {"bvec4", 1, 4, 1}, {"mat2", 5, 2, 2}, {"mat3", 5, 3, 3}, {"mat4", 5, 4, 4}};

const TypeShape* ShapeOf(const std::string& name)
{
    for (const TypeShape& shape : TYPES)
        if (name == shape.name)
            return &shape;
    return nullptr;
}

bool IsQualifier(const std::string& token)
{
    return token == "highp" || token == "mediump" || token == "lowp" || token == "flat" || token == "smooth"
        || token == "noperspective" || token == "centroid" || token == "invariant";
}

// The most a device must take in one uniform block, and so the most the runtime accepts.
constexpr int MAX_BLOCK_BYTES = 65536;

// For a value of 0 or more and a positive step: RoundUp(28, 16) is 43 / 16 * 16 = 32.
int RoundUp(int value, int step) { return (value + step - 1) / step * step; }

class Parser {
public:
    Parser(std::vector<std::string> tokens, bool vertexStage, int firstSamplerSlot)
        : m_tokens(std::move(tokens)), m_vertex(vertexStage), m_nextSampler(firstSamplerSlot)
    {
    }

    ReflectionResult Run()
    {
        // Keeps parameter lists and bodies out, so an "in" before a function parameter is not
        // taken for a vertex input. Block consumes its own braces, which are therefore not counted
        // here.
        int depth = 0;
        while (m_at < m_tokens.size() && m_error.empty()) {
            const std::string& token = m_tokens[m_at];
            if (token == "{" || token == "(") {
                ++depth;
                ++m_at;
            } else if (token == "}" || token == ")") {
                --depth;
                ++m_at;
            } else if (depth > 0) {
                ++m_at;
            } else if (token == "layout") {
                ++m_at;
                SkipGroup();
            } else if (token == "uniform") {
                ++m_at;
                Uniform();
            } else if (token == "in" && m_vertex) {
                ++m_at;
                Input();
            } else {
                ++m_at;
            }
        }
        if (!m_error.empty())
            return {std::nullopt, m_error};
        return {std::move(m_reflection), {}};
    }

private:
    // Past the end it gives an empty string, which equals no real token and lets callers compare
    // without a bounds check.
    const std::string& Peek(size_t ahead = 0) const
    {
        static const std::string end;
        return m_at + ahead < m_tokens.size() ? m_tokens[m_at + ahead] : end;
    }
    std::string Take() { return m_at < m_tokens.size() ? m_tokens[m_at++] : std::string(); }
    bool Expect(const char* token)
    {
        if (Take() == token)
            return true;
        Fail(std::string("expected ") + token);
        return false;
    }
    void Fail(const std::string& text)
    {
        // The first message wins: when ArrayLength fails on a sampler, its text stays and the
        // sampler message is dropped.
        if (m_error.empty())
            m_error = text;
    }

    void SkipGroup()
    {
        if (Peek() != "(")
            return;
        int depth = 0;
        do {
            const std::string token = Take();
            depth += token == "(" ? 1 : token == ")" ? -1 : 0;
        } while (depth > 0 && m_at < m_tokens.size());
    }

    void SkipQualifiers()
    {
        while (true) {
            if (Peek() == "layout") {
                ++m_at;
                SkipGroup();
            } else if (IsQualifier(Peek())) {
                ++m_at;
            } else {
                return;
            }
        }
    }

    // "[N]" after a name: N, 0 without one, -1 (after failing) for a length that is not a literal.
    int ArrayLength()
    {
        if (Peek() != "[")
            return 0;
        ++m_at;
        const std::string length = Take();
        int value = 0;
        const auto [end, problem] = std::from_chars(length.data(), length.data() + length.size(), value);
        // from_chars stops at the first character that is no digit, so a literal such as 16u fails
        // the end test. The upper limit also keeps Member's arithmetic within int.
        if (problem != std::errc() || end != length.data() + length.size() || value < 1 || value > 65536) {
            Fail("array length " + length + " is not a whole number from 1 to 65536");
            return -1;
        }
        return Expect("]") ? value : -1;
    }

    void Uniform()
    {
        SkipQualifiers();
        const std::string type = Take();
        if (Peek() == "{") {
            Block(type);
            return;
        }
        const std::string name = Take();
        if (type.rfind("sampler", 0) == 0 || type.rfind("isampler", 0) == 0 || type.rfind("usampler", 0) == 0) {
            if (ArrayLength() != 0) {
                Fail("sampler " + name + ": arrays of samplers are not supported");
                return;
            }
            m_reflection.samplers.push_back({name, m_nextSampler++});
            Expect(";");
            return;
        }
        Fail("uniform " + name + " lies outside a uniform block");
    }

    void Block(const std::string& name)
    {
        ++m_at;  // "{"
        // The index doubles as the block's slot and as the link from its uniforms, so it is taken
        // before the block itself is added at the end.
        const int index = static_cast<int>(m_reflection.blocks.size());
        int offset = 0;
        while (m_error.empty() && Peek() != "}" && m_at < m_tokens.size()) {
            SkipQualifiers();
            const std::string type = Take();
            const TypeShape* shape = ShapeOf(type);
            if (shape == nullptr) {
                Fail("block " + name + ": member type " + type + " is not supported");
                return;
            }
            // Handles "float a, b;", where one type serves several names. The comma expression
            // steps past the comma and then yields true.
            do {
                const std::string member = Take();
                const int elements = ArrayLength();
                if (elements < 0)
                    return;
                offset = Member(index, member, *shape, elements, offset);
                // Checked after each member, so the next Member call starts from a bounded offset.
                if (offset > MAX_BLOCK_BYTES) {
                    Fail("block " + name + " is larger than 65536 bytes");
                    return;
                }
            } while (Peek() == "," && (++m_at, true));
            if (!Expect(";"))
                return;
        }
        if (!Expect("}"))
            return;
        if (Peek() != ";")
            Take();  // the instance name
        Expect(";");
        // The size is rounded up to 16, so a lone float still makes a block of 16 bytes.
        m_reflection.blocks.push_back({name, index, RoundUp(offset, 16)});
    }

    // Places a member by the std140 rules; the offset after it.
    int Member(int block, const std::string& name, const TypeShape& shape, int elements, int offset)
    {
        const bool matrix = shape.rows > 1;
        const int vectorSize = 4 * shape.columns;
        // A matrix column takes 16 bytes whatever its height, so a mat3 takes 48.
        const int elementSize = matrix ? 16 * shape.columns : vectorSize;
        // The members "float a; vec3 b; float c;" get offsets 0, 16 and 28: b is 12 bytes long and
        // ends at 28, so c fits right behind it.
        const int alignment = matrix || elements > 0 || shape.columns >= 3 ? 16 : vectorSize;
        offset = RoundUp(offset, alignment);
        ReflectedUniform uniform{name, block, offset, elementSize, shape.kind, shape.columns, shape.rows, elements};
        if (elements == 0) {
            m_reflection.uniforms.push_back(uniform);
            return offset + elementSize;
        }
        // Array elements lie at least 16 bytes apart. "float w[3]" at offset 32 has size 2 x 16 +
        // 4 = 36, yet the next member is placed from 32 + 48 = 80, after the last element's
        // padding.
        const int stride = RoundUp(elementSize, 16);
        uniform.size = (elements - 1) * stride + elementSize;
        m_reflection.uniforms.push_back(uniform);
        return offset + elements * stride;
    }

    // Takes one plain name per declaration; a comma or an array length after it fails at the
    // semicolon.
    void Input()
    {
        SkipQualifiers();
        Take();  // the type
        m_reflection.inputs.push_back(Take());
        Expect(";");
    }

    std::vector<std::string> m_tokens;
    size_t m_at = 0;
    bool m_vertex;
    int m_nextSampler;
    StageReflection m_reflection;
    std::string m_error;
};

}  // namespace

ReflectionResult ReflectGlsl(std::string_view source, bool vertexStage, int firstSamplerSlot)
{
    return Parser(Tokens(source), vertexStage, firstSamplerSlot).Run();
}

}  // namespace gamedata
