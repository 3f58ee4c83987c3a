/*
 * Writes the SHDR chunk: a shader that is present is reflected, checked and stored as two stage
 * records and a shader record pointing at them, and the table of shader records is filled last.
 * BuildShaderStage lays a stage out in a StageBlob, whose offsets count from the blob's own start,
 * so the finished bytes can be added as one piece. Names and source sit behind the tables, hence
 * zero words are written first and patched once positions are known. The first problem found ends
 * the run with a text; an empty string means success.
 */
#include "ShaderChunk.h"

#include <algorithm>
#include <cstring>

namespace gamedata {

namespace {

// A stage record under construction: fixed words first, texts appended behind the tables.
class StageBlob {
public:
    void Word(uint32_t value)
    {
        const size_t at = m_bytes.size();
        m_bytes.resize(at + 4);
        std::memcpy(m_bytes.data() + at, &value, 4);
    }
    void Patch(size_t at, uint32_t value) { std::memcpy(m_bytes.data() + at, &value, 4); }
    size_t Size() const { return m_bytes.size(); }
    // A name whose offset goes to the word at `at`, written when the names are laid out.
    void Name(std::string name)
    {
        m_names.push_back({m_bytes.size(), std::move(name)});
        Word(0);
    }
    // Call it once, after the last table word: a word added later would land behind the names.
    // Each name ends in a zero byte, and the padding puts whatever follows on a multiple of 4.
    void LayOutNames()
    {
        for (const auto& [at, name] : m_names) {
            Patch(at, static_cast<uint32_t>(m_bytes.size()));
            m_bytes.insert(m_bytes.end(), name.begin(), name.end());
            m_bytes.push_back(0);
        }
        while (m_bytes.size() % 4 != 0)
            m_bytes.push_back(0);
    }
    void Append(std::string_view text) { m_bytes.insert(m_bytes.end(), text.begin(), text.end()); }
    std::vector<uint8_t> Take() { return std::move(m_bytes); }

private:
    std::vector<uint8_t> m_bytes;
    std::vector<std::pair<size_t, std::string>> m_names;
};

// Seven leading words from counts and six offsets; the source offset is the last of them, word 12.
constexpr size_t HEADER_WORDS = 13;

}  // namespace

std::vector<uint8_t> BuildShaderStage(
    const StageReflection& reflection, std::span<const ShaderAttribute> attributes, std::string_view source)
{
    StageBlob blob;
    const uint32_t counts[] = {0, static_cast<uint32_t>(reflection.blocks.size()),
        static_cast<uint32_t>(reflection.uniforms.size()), static_cast<uint32_t>(reflection.samplers.size()), 0,
        static_cast<uint32_t>(attributes.size()), static_cast<uint32_t>(source.size())};
    for (const uint32_t count : counts)
        blob.Word(count);
    // Placeholders for the six offsets. One that is not patched stays 0, as the texture table's
    // does at word 10 and that of an empty table.
    for (size_t i = 0; i < 6; ++i)
        blob.Word(0);
    // Table offsets at words 7 .. 11 (constant buffers, uniforms, samplers, textures, inputs).
    auto table = [&blob](size_t word, size_t count) {
        // Points at the current end of the blob, so it has to run just before the table's own
        // words are added.
        if (count > 0)
            blob.Patch(4 * word, static_cast<uint32_t>(blob.Size()));
    };
    // With one block and nothing else, the table starts at 13 x 4 = 52 and its five words end at
    // 72, where the names begin.
    table(7, reflection.blocks.size());
    for (const ReflectedBlock& block : reflection.blocks) {
        blob.Name(block.name);
        for (const uint32_t value : {uint32_t(block.slot), 0u, 0u, uint32_t(block.size)})
            blob.Word(value);
    }
    table(8, reflection.uniforms.size());
    for (const ReflectedUniform& uniform : reflection.uniforms) {
        blob.Name(uniform.name);
        for (const int value : {uniform.block, uniform.offset, uniform.size, uniform.kind, uniform.columns,
                 uniform.rows, uniform.elements})
            blob.Word(static_cast<uint32_t>(value));
    }
    table(9, reflection.samplers.size());
    for (const ReflectedSampler& sampler : reflection.samplers) {
        blob.Name(sampler.name);
        blob.Word(static_cast<uint32_t>(sampler.slot));
        blob.Word(0);
    }
    table(11, attributes.size());
    for (const ShaderAttribute& attribute : attributes) {
        blob.Name(attribute.semantic);
        for (const uint32_t value : {uint32_t(attribute.index), 0u, 0u, 0u})
            blob.Word(value);
    }
    // Must come before the source offset is taken: in that example the name "Globals" and its zero
    // byte fill 72 to 80, and the source starts at 80.
    blob.LayOutNames();
    if (!source.empty())
        blob.Patch(4 * (HEADER_WORDS - 1), static_cast<uint32_t>(blob.Size()));
    blob.Append(source);
    return blob.Take();
}

namespace {

// The source without its #version line: the device puts its own in front.
std::string_view WithoutVersion(std::string_view source)
{
    const size_t start = source.find_first_not_of(" \t\r\n");
    if (start == std::string_view::npos || source.compare(start, 8, "#version") != 0)
        return source;
    const size_t end = source.find('\n', start);
    // The result is a view into the argument, so the shader's source must outlive it. A source
    // that ends on the version line gives an empty view.
    return end == std::string_view::npos ? std::string_view() : source.substr(end + 1);
}

std::string CheckShader(const ShaderDefinition& shader, const StageReflection& vertex, const StageReflection& pixel)
{
    for (const ReflectedBlock& block : vertex.blocks)
        for (const ReflectedBlock& other : pixel.blocks)
            if (block.name == other.name)
                return "block " + block.name + " is declared in both stages; give each stage its own";
    for (const ShaderAttribute& attribute : shader.attributes)
        if (std::find(vertex.inputs.begin(), vertex.inputs.end(), attribute.name) == vertex.inputs.end())
            return "attribute " + attribute.name + " is not an input of the vertex stage";
    return {};
}

}  // namespace

std::string AddShaderChunk(GameDataWriter& writer, std::span<const std::optional<ShaderDefinition>> shaders)
{
    const ChunkHandle chunk = writer.AddChunk("SHDR");
    const RecordHandle table = writer.AddRecord(chunk);
    std::vector<RecordHandle> records;
    for (const std::optional<ShaderDefinition>& shader : shaders) {
        if (!shader) {
            records.emplace_back();
            continue;
        }
        // The vertex stage goes first because its sampler count is the pixel stage's first slot:
        // one vertex sampler takes slot 0, and two pixel samplers then take 1 and 2.
        const ReflectionResult vertex = ReflectGlsl(shader->vertexSource, true, 0);
        // On this and the later error returns, the chunk and the records of earlier shaders are
        // already in the writer, and the table is unfilled.
        if (!vertex.reflection)
            return "shader " + shader->name + ", vertex stage: " + vertex.error;
        const ReflectionResult pixel
            = ReflectGlsl(shader->pixelSource, false, static_cast<int>(vertex.reflection->samplers.size()));
        if (!pixel.reflection)
            return "shader " + shader->name + ", pixel stage: " + pixel.error;
        const std::string problem = CheckShader(*shader, *vertex.reflection, *pixel.reflection);
        if (!problem.empty())
            return "shader " + shader->name + ": " + problem;

        const RecordHandle vertexStage = writer.AddRecord(chunk);
        writer.Edit(vertexStage)
            .Bytes(BuildShaderStage(*vertex.reflection, shader->attributes, WithoutVersion(shader->vertexSource)));
        const RecordHandle pixelStage = writer.AddRecord(chunk);
        // The empty attribute list leaves the input count and its table offset at 0, since only
        // the vertex stage records inputs.
        writer.Edit(pixelStage).Bytes(BuildShaderStage(*pixel.reflection, {}, WithoutVersion(shader->pixelSource)));
        const RecordHandle record = writer.AddRecord(chunk);
        Record& words = writer.Edit(record);
        words.Text(writer.Text(shader->name)).S32(shader->type).Zeros(24).Offset(vertexStage).Offset(pixelStage);
        words.U32(static_cast<uint32_t>(shader->attributes.size()));
        for (const ShaderAttribute& attribute : shader->attributes)
            words.Text(writer.Text(attribute.name));
        records.push_back(record);
    }
    writer.Edit(table).OffsetList(records);
    return {};
}

}  // namespace gamedata
