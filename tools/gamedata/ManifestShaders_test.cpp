// The manifest's shaders and effects: the files they name, read from inside the manifest's folder,
// and the chunks packed from them.

#include "Manifest.h"
#include "Pack.h"

#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <string>

namespace {

using namespace gamedata;

// The tests share this manifest and edit it by replacing pieces of its text, so the spelling and
// spacing of those pieces must stay as the tests search for them. A piece that is not found makes
// std::string::replace throw std::out_of_range.
const char* const MANIFEST = R"({
  "shaders": [{"name": "sh_swap", "type": 0, "vertex": "shaders/swap.vert", "pixel": "shaders/swap.frag",
               "attributes": [{"name": "in_Position", "semantic": "POSITION"}]}],
  "effects": [{"name": "blur", "file": "effects/blur.json"}]
})";

// Stands in for the disk: full paths map to file texts. The keys begin with "game/" because Load
// passes "game" as the manifest's folder.
struct Files {
    std::map<std::string, std::string> texts{
        {"game/shaders/swap.vert", "in vec3 in_Position; void main() { gl_Position = vec4(in_Position, 1.0); }"},
        {"game/shaders/swap.frag",
            "layout(std140) uniform P { vec4 colours[4]; }; out vec4 r; void main() { r = colours[0]; }"},
        {"game/effects/blur.json", R"({"name": "blur", "type": "filter"})"}};
    // Runs LoadManifestFiles with a reader that looks in the map, and returns its message, which
    // is empty on success. A path without an entry answers false, just as an unreadable file
    // would.
    std::string Load(Manifest& manifest)
    {
        return LoadManifestFiles(manifest, "game", [this](const std::string& path, std::string& text) {
            const auto found = texts.find(path);
            if (found == texts.end())
                return false;
            text = found->second;
            return true;
        });
    }
};

// Walks the chunks by their headers, a 4-byte id and a 4-byte length, starting after the first 8
// bytes. A chunk at 8 with length 20 puts the next header at 8 + 8 + 20 = 36. The id must have at
// least four characters, since four are compared.
bool HasChunk(const std::vector<uint8_t>& bytes, const char* id)
{
    for (size_t at = 8; at + 8 <= bytes.size();) {
        uint32_t length = 0;
        // Copied rather than read through a cast pointer, because a header need not be aligned for
        // a uint32_t.
        std::memcpy(&length, bytes.data() + at + 4, 4);
        if (std::memcmp(bytes.data() + at, id, 4) == 0)
            return true;
        at += 8 + length;
    }
    return false;
}

TEST(ManifestShadersTest, TheNamedFilesArePackedAsShadersAndEffects)
{
    ManifestResult parsed = ParseManifest(MANIFEST);
    ASSERT_TRUE(parsed.manifest) << parsed.error;
    Files files;
    ASSERT_EQ(files.Load(*parsed.manifest), "");
    // The description is the file's text unchanged, not a parsed or reformatted form.
    EXPECT_EQ(parsed.manifest->effects[0].description, R"({"name": "blur", "type": "filter"})");
    const std::optional<GameDataImage> image = PackGame(*parsed.manifest);
    ASSERT_TRUE(image);
    EXPECT_TRUE(HasChunk(image->bytes, "SHDR"));
    EXPECT_TRUE(HasChunk(image->bytes, "FEDS"));
}

// A built-in filter named without a file brings its description and its shader.
TEST(ManifestShadersTest, ABuiltinFilterIsPackedWithItsShader)
{
    std::string text = MANIFEST;
    const std::string effect = R"({"name": "blur", "file": "effects/blur.json"})";
    // The entry now has a name and no "file", so the description and shader sources cannot come
    // from the map.
    text.replace(text.find(effect), effect.size(), R"({"name": "_filter_tint"})");
    ManifestResult parsed = ParseManifest(text);
    ASSERT_TRUE(parsed.manifest) << parsed.error;
    Files files;
    ASSERT_EQ(files.Load(*parsed.manifest), "");
    EXPECT_NE(parsed.manifest->effects[0].description.find("\"type\": \"filter\""), std::string::npos);
    // One shader is the manifest's own sh_swap; loading appended the filter's after it.
    ASSERT_EQ(parsed.manifest->shaders.size(), 2u);
    EXPECT_EQ(parsed.manifest->shaders[1]->name, "_filter_tint_shader");
    const std::optional<GameDataImage> image = PackGame(*parsed.manifest);
    ASSERT_TRUE(image) << "every built-in filter's sources reflect and pack";
    EXPECT_TRUE(HasChunk(image->bytes, "SHDR"));
}

// The faults here show only when the files are loaded: ParseManifest must still accept each
// altered text, and the message comes from Load.
TEST(ManifestShadersTest, FilesOutsideTheFolderMissingOrRefusedAreReported)
{
    struct Case {
        std::string from, to;  // the manifest's text replaced
        std::string error;
    };
    const Case cases[] = {
        {"shaders/swap.vert", "../swap.vert", "shaders[0]: ../swap.vert: must be a path inside the manifest's folder"},
        {"shaders/swap.vert", "/etc/swap.vert",
            "shaders[0]: /etc/swap.vert: must be a path inside the manifest's folder"},
        {"effects/blur.json", "effects/gone.json", "effects[0]: effects/gone.json: cannot be read"},
        {R"({"name": "blur", "file": "effects/blur.json"})", R"({"name": "_filter_blur"})",
            "effects[0]: _filter_blur names no file and is no built-in filter"},
        {"\"name\": \"in_Position\"", "\"name\": \"in_Colour\"",
            "shader sh_swap: attribute in_Colour is not an input of the vertex stage"},
    };
    // Each case starts from a fresh copy of the manifest and of the files, so one replacement
    // cannot affect the next.
    for (const Case& c : cases) {
        std::string text = MANIFEST;
        text.replace(text.find(c.from), c.from.size(), c.to);
        ManifestResult parsed = ParseManifest(text);
        ASSERT_TRUE(parsed.manifest) << parsed.error;
        Files files;
        EXPECT_EQ(files.Load(*parsed.manifest), c.error);
    }
}

}  // namespace
