// The std140 tables the packer computes from GLSL, refereed by glslangValidator's reflection, and the
// sources it refuses.

#include "ShaderChunk.h"
#include "ShaderReflect.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <unistd.h>

namespace {

using namespace gamedata;

// Both maps are keyed by the bare name, so the blocks of one test source need member names that do
// not repeat across blocks.
struct Referee {
    std::map<std::string, int> offsets;  // member name (without block or array suffix) to offset
    std::map<std::string, int> blockSizes;
};

// glslangValidator's reflection of a stage ("-l -q"); none when the tool is missing or refuses it.
std::optional<Referee> RefereeOf(const std::string& source, bool vertex)
{
    if (std::system("command -v glslangValidator > /dev/null 2>&1") != 0)
        return std::nullopt;
    // The process id in the name keeps test processes that run at the same time from overwriting
    // each other's files. The extension matters too, since glslangValidator picks the stage from
    // it.
    const std::string base = ::testing::TempDir() + "reflect_" + std::to_string(::getpid());
    const std::string file = base + (vertex ? ".vert" : ".frag");
    const std::string report = base + ".txt";
    // The temporary stream is closed at the end of this statement, so the source is fully on disk
    // before the tool starts. The version line is added here because the test sources carry none.
    std::ofstream(file) << "#version 330 core\n" << source;
    const int status = std::system(("glslangValidator -l -q " + file + " > " + report + " 2>&1").c_str());
    std::ifstream in(report);
    std::stringstream text;
    text << in.rdbuf();
    std::remove(file.c_str());
    std::remove(report.c_str());
    // A non-zero status is recorded as a test failure along with the tool's report, and parsing
    // then goes on with whatever text there is.
    EXPECT_EQ(status, 0) << text.str();
    Referee referee;
    std::string line, section;
    while (std::getline(text, line)) {
        if (line.find("reflection:") != std::string::npos) {
            section = line;
            continue;
        }
        const size_t colon = line.find(':');
        if (colon == std::string::npos)
            continue;
        // Reduces a reported name to the declared one by dropping the block prefix first and the
        // array suffix second: "First.kr_Matrices[0]" becomes "kr_Matrices".
        std::string name = line.substr(0, colon);
        name = name.substr(name.find('.') == std::string::npos ? 0 : name.find('.') + 1);
        name = name.substr(0, name.find('['));
        // Reads the number that follows the key on the current line, or gives -1 when the key is
        // absent. std::stoi stops at the first character that is not a digit, so the rest of the
        // line does no harm.
        auto field = [&line](const char* key) {
            const size_t at = line.find(key);
            return at == std::string::npos ? -1 : std::stoi(line.substr(at + std::strlen(key)));
        };
        // A negative offset marks an entry that is no block member, so it is left out and the
        // map's size can be compared with the number of reflected members.
        if (section == "Uniform reflection:" && field(" offset ") >= 0)
            referee.offsets[name] = field(" offset ");
        else if (section == "Uniform block reflection:")
            referee.blockSizes[name] = field(" size ");
    }
    return referee;
}

TEST(ShaderReflectTest, TheTablesEqualTheReferees)
{
    struct Case {
        std::string source;
        bool vertex;
    };
    // Each member is read in main because the tool reports only uniforms the shader uses, and an
    // unused one would break the count check below. Mixed puts small members next to strictly
    // aligned ones: a ends at 4, b moves up to 16 and ends at 28, and c lands at 32.
    const Case cases[] = {
        {R"(
layout(std140) uniform Mixed {
    float a; vec3 b; vec2 c; vec3 d[4]; float e[3]; mat4 m; mat3 n; int i; ivec2 j; bool k;
    vec4 v[2]; mat4 mm[2]; vec2 w; uint u; vec3 last;
};
out vec4 result;
void main()
{
    result = vec4(a) + vec4(b, 1) + vec4(c, c) + vec4(d[3], 1) + vec4(e[2]) + m[1] + vec4(n[2], 1) + vec4(float(i))
        + vec4(vec2(j), 0, 0) + vec4(k ? 1.0 : 0.0) + v[1] + mm[1][3] + vec4(w, w) + vec4(float(u)) + vec4(last, 1);
}
)",
            false},
        {R"(
// Two blocks, one named, with qualifiers and comments in the way.
layout(std140, row_major) uniform First { mat4 kr_Matrices[5]; /* five */ vec4 tint; } first;
layout(std140) uniform Second { highp float scale; vec2 offsets[3]; };
in vec3 in_Position;
layout(location = 1) in vec2 in_TextureCoord;
out vec2 v_uv;
void main()
{
    v_uv = in_TextureCoord * scale + offsets[2];
    gl_Position = first.kr_Matrices[4] * vec4(in_Position, 1.0) + first.tint;
}
)",
            true},
    };
    for (const Case& c : cases) {
        const ReflectionResult result = ReflectGlsl(c.source, c.vertex, 0);
        ASSERT_TRUE(result.reflection) << result.error;
        const std::optional<Referee> referee = RefereeOf(c.source, c.vertex);
        // Skipping leaves the whole test, so without the tool the second source is not even
        // parsed.
        if (!referee)
            GTEST_SKIP() << "glslangValidator (glslang-tools) is not installed";
        // The counts must agree before the lookups below, where at() throws for a name the referee
        // does not have.
        ASSERT_EQ(referee->offsets.size(), result.reflection->uniforms.size());
        for (const ReflectedUniform& uniform : result.reflection->uniforms)
            EXPECT_EQ(uniform.offset, referee->offsets.at(uniform.name)) << uniform.name;
        // The referee's size may stop at the last member's end, so it is rounded up as the records
        // are. In Mixed, last sits at 480 and ends at 492, which gives 496.
        for (const ReflectedBlock& block : result.reflection->blocks)
            EXPECT_EQ(block.size, (referee->blockSizes.at(block.name) + 15) / 16 * 16) << block.name;
    }
}

// Checks the values against fixed numbers, so it also covers machines without the referee tool.
TEST(ShaderReflectTest, ShapesAndSizesFollowTheRecordsConventions)
{
    const ReflectionResult result
        = ReflectGlsl("layout(std140) uniform B { vec3 shifts[4]; mat4 m; float f; ivec2 i; bool b[2]; };", false, 2);
    ASSERT_TRUE(result.reflection) << result.error;
    const std::vector<ReflectedUniform>& u = result.reflection->uniforms;
    ASSERT_EQ(u.size(), 5u);
    struct Expected {
        int offset, size, kind, columns, rows, elements;
    };
    // The shifts stand 16 bytes apart, so the last ends at 3 * 16 + 12 = 60 and m starts at 64.
    // The ivec2 needs a multiple of 8 and moves from 132 to 136. The bools also take 16 bytes
    // each, so b is 16 + 4 = 20 bytes long.
    const Expected expected[] = {
        {0, 60, 5, 3, 1, 4}, {64, 64, 5, 4, 4, 0}, {128, 4, 5, 1, 1, 0}, {136, 8, 2, 2, 1, 0}, {144, 20, 1, 1, 1, 2}};
    for (size_t i = 0; i < u.size(); ++i) {
        const Expected& e = expected[i];
        // The extra parentheses keep the macro from splitting its arguments at the commas inside
        // the braces. Comparing whole vectors shows all six numbers when one differs.
        EXPECT_EQ((std::vector<int>{u[i].offset, u[i].size, u[i].kind, u[i].columns, u[i].rows, u[i].elements}),
            (std::vector<int>{e.offset, e.size, e.kind, e.columns, e.rows, e.elements}))
            << u[i].name;
    }
    // Member b ends at 144 + 20 = 164, and the next multiple of 16 is 176.
    EXPECT_EQ(result.reflection->blocks[0].size, 176);
    EXPECT_TRUE(result.reflection->samplers.empty());
}

TEST(ShaderReflectTest, WhatTheRuntimeCannotFeedIsRefused)
{
    struct Case {
        const char* source;
        const char* error;
    };
    // The last source steps just over the limit: 1024 matrices of 64 bytes fill exactly 65536
    // bytes, and the vec4 after them goes beyond.
    const Case cases[] = {
        {"uniform vec4 tint;", "uniform tint lies outside a uniform block"},
        {"struct S { float x; }; layout(std140) uniform B { S s; };", "block B: member type S is not supported"},
        {"layout(std140) uniform B { mat2x3 m; };", "block B: member type mat2x3 is not supported"},
        {"const int N = 4; layout(std140) uniform B { float f[N]; };",
            "array length N is not a whole number from 1 to 65536"},
        {"uniform sampler2D pages[2];", "sampler pages: arrays of samplers are not supported"},
        {"layout(std140) uniform B { mat4 a[1024]; vec4 b; };", "block B is larger than 65536 bytes"},
    };
    for (const Case& c : cases) {
        const ReflectionResult result = ReflectGlsl(c.source, false, 0);
        EXPECT_FALSE(result.reflection) << c.source;
        EXPECT_EQ(result.error, c.error);
    }
}

TEST(ShaderReflectTest, AShaderChunkRefusesSharedBlocksAndUndeclaredAttributes)
{
    // Each definition breaks a single rule, so the expected message cannot come from the other
    // check: here p is a real input and only block B clashes, while the next one has no blocks at
    // all.
    ShaderDefinition shared{"shared", 0, "layout(std140) uniform B { vec4 v; }; in vec3 p; void main() {}",
        "layout(std140) uniform B { vec4 v; }; void main() {}", {{"p", "POSITION", 0}}};
    ShaderDefinition missing{"missing", 0, "in vec3 p; void main() {}", "void main() {}", {{"q", "POSITION", 0}}};
    struct Case {
        ShaderDefinition shader;
        std::string error;
    };
    const Case cases[] = {{shared, "shader shared: block B is declared in both stages; give each stage its own"},
        {missing, "shader missing: attribute q is not an input of the vertex stage"}};
    for (const Case& c : cases) {
        GameDataWriter writer;
        const std::optional<ShaderDefinition> shaders[] = {c.shader};
        EXPECT_EQ(AddShaderChunk(writer, shaders), c.error);
    }
}

}  // namespace
