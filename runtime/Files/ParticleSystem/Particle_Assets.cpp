#include "Files/ParticleSystem/Particle_Assets.h"

#include <memory>

#include "Files/GameData/GameDataChunks.h"
#include "Files/Layer/Layer_Types.h"
#include "Files/ParticleSystem/Particle_Main.h"
#include "Files/ParticleSystem/Particle_System.h"

namespace {

constexpr uint32_t PSEM_RECORD_BYTES = 176;

// One emitter record: the emitter it makes and the type it made.
struct EmitterTemplate {
    CParticleEmitter emitter;
    CParticleType type;
    int32_t typeIndex = -1;
};

std::vector<EmitterTemplate> s_templates;
std::vector<std::unique_ptr<CParticleSystemAsset>> s_assets;

class RecordReader {
public:
    RecordReader(const GameDataView& file, uint32_t record) : m_file(file), m_record(record) { }
    int32_t S32(uint32_t at) const
    {
        int32_t value = 0;
        m_file.S32(uint64_t{m_record} + at, &value, "PSEM record");
        return value;
    }
    uint32_t U32(uint32_t at) const { return static_cast<uint32_t>(S32(at)); }
    float F32(uint32_t at) const
    {
        float value = 0;
        m_file.F32(uint64_t{m_record} + at, &value, "PSEM record");
        return value;
    }
    bool Flag(uint32_t at) const { return (U32(at) & 0xFF) != 0; }

private:
    const GameDataView& m_file;
    uint32_t m_record;
};

CParticleType TypeOf(const RecordReader& r)
{
    CParticleType type;
    type.sprite = r.S32(40);
    type.startImage = Particle_IntegerPart(r.F32(48));
    type.animate = type.stretch = type.randomImage = false;
    type.shape = r.S32(44);
    type.sizeMin = r.F32(84), type.sizeMax = r.F32(88), type.sizeIncrement = r.F32(92), type.sizeWiggle = r.F32(96);
    type.xScale = r.F32(76), type.yScale = r.F32(80);
    type.lifeMin = Particle_IntegerPart(r.F32(68)), type.lifeMax = Particle_IntegerPart(r.F32(72));
    type.deathType = r.S32(160), type.deathNumber = r.S32(164);
    type.stepType = r.S32(168), type.stepNumber = r.S32(172);
    type.speedMin = r.F32(100), type.speedMax = r.F32(104);
    type.speedIncrement = r.F32(108), type.speedWiggle = r.F32(112);
    type.directionMin = r.F32(124), type.directionMax = r.F32(128);
    type.directionIncrement = r.F32(132), type.directionWiggle = r.F32(136);
    type.gravityAmount = r.F32(116), type.gravityDirection = r.F32(120);
    type.angleMin = r.F32(140), type.angleMax = r.F32(144);
    type.angleIncrement = r.F32(148), type.angleWiggle = r.F32(152);
    type.angleRelative = r.Flag(156);
    type.colourMode = PARTICLE_COLOUR_THREE;
    float* alphas[3] = {&type.alpha1, &type.alpha2, &type.alpha3};
    for (int point = 0; point < 3; ++point) {
        const uint32_t word = r.U32(52 + 4 * static_cast<uint32_t>(point));
        type.colourValues[point] = static_cast<int32_t>(word);
        *alphas[point] = static_cast<float>(word >> 24) / 255.0f;
    }
    type.additive = r.Flag(64);
    return type;
}

CParticleEmitter EmitterOf(const RecordReader& r, int32_t typeIndex)
{
    CParticleEmitter emitter;
    emitter.mode = r.S32(4);
    emitter.number = r.S32(8);
    emitter.distribution = r.S32(12);
    emitter.shape = r.S32(16);
    const float x = r.F32(20), y = r.F32(24), width = r.F32(28), height = r.F32(32);
    emitter.xMin = x - width * 0.5f, emitter.xMax = x + width * 0.5f;
    emitter.yMin = y - height * 0.5f, emitter.yMax = y + height * 0.5f;
    emitter.streamType = typeIndex;
    return emitter;
}

// The type made in the first empty slot of the type table, set to the record's recipe.
int32_t MakeType(const CParticleType& recipe)
{
    const int32_t index = ParticleType_Create();
    *ParticleType_Get(index) = recipe;
    return index;
}

// The record offsets of a chunk; false once the file says no.
bool Records(const GameDataView& file, const GameDataChunk& chunk, const char* what, std::vector<uint32_t>* out)
{
    uint32_t count = 0;
    if (!GameData_ReadCountedTable(file, chunk, uint64_t{chunk.body} + 4, &count, what))
        return false;
    out->resize(count);
    for (uint32_t index = 0; index < count; ++index)
        file.U32(uint64_t{chunk.body} + 8 + 4 * uint64_t{index}, &(*out)[index], what);
    return !file.Damaged();
}

bool LoadEmitters(const GameDataView& file, const GameDataChunk& chunk)
{
    std::vector<uint32_t> records;
    if (!Records(file, chunk, "PSEM offsets", &records))
        return false;
    // The records of a new game data replace the last one's, and so do the types they made.
    for (const EmitterTemplate& made : s_templates)
        ParticleType_Destroy(made.typeIndex);
    s_templates.clear();
    s_templates.reserve(records.size());
    for (size_t index = 0; index < records.size(); ++index) {
        if (!file.Require(records[index], PSEM_RECORD_BYTES, "PSEM record"))
            return false;
        const RecordReader reader(file, records[index]);
        EmitterTemplate& made = s_templates.emplace_back();
        made.type = TypeOf(reader);
        made.typeIndex = MakeType(made.type);
        made.emitter = EmitterOf(reader, made.typeIndex);
    }
    return true;
}

bool LoadSystem(const GameDataView& file, uint32_t record, int32_t index)
{
    uint32_t nameOffset = 0, count = 0;
    const char* name = nullptr;
    auto asset = std::make_unique<CParticleSystemAsset>();
    if (!file.U32(record, &nameOffset, "PSYS record") || !file.Text(nameOffset, &name, "PSYS name"))
        return false;
    for (uint32_t word = 0; word < 3; ++word)
        file.U32(uint64_t{record} + 4 + 4 * word, &asset->kept[word], "PSYS record");
    if (!file.U32(uint64_t{record} + 16, &count, "PSYS record")
        || !file.Require(uint64_t{record} + 20, uint64_t{count} * 4, "PSYS emitters"))
        return false;
    for (uint32_t entry = 0; entry < count; ++entry) {
        int32_t emitter = -1;
        file.S32(uint64_t{record} + 20 + 4 * uint64_t{entry}, &emitter, "PSYS emitters");
        if (emitter < 0 || static_cast<size_t>(emitter) >= s_templates.size())
            return GameData_Refuse(
                "PSYS: emitter %u of particle system %d names no emitter record (%d)", entry, index, emitter);
        asset->emitters.push_back(emitter);
    }
    asset->name = name != nullptr ? name : "";
    asset->index = index;
    s_assets.push_back(std::move(asset));
    return true;
}

bool LoadSystems(const GameDataView& file, const GameDataChunk& chunk)
{
    std::vector<uint32_t> records;
    if (!Records(file, chunk, "PSYS offsets", &records))
        return false;
    s_assets.clear();
    for (size_t index = 0; index < records.size(); ++index) {
        if (!LoadSystem(file, records[index], static_cast<int32_t>(index)))
            return false;
    }
    return true;
}

}  // namespace

bool ParticleAssets_RegisterChunkLoaders()
{
    return GameData_RegisterChunkLoader("PSEM", LoadEmitters) && GameData_RegisterChunkLoader("PSYS", LoadSystems);
}

const CParticleSystemAsset* ParticleAsset_Get(int32_t index)
{
    if (index < 0 || static_cast<size_t>(index) >= s_assets.size())
        return nullptr;
    return s_assets[static_cast<size_t>(index)].get();
}

int32_t ParticleAsset_Count() { return static_cast<int32_t>(s_assets.size()); }

int32_t ParticleSystem_CreateFromAsset(
    const CParticleSystemAsset* asset, int32_t layerId, bool persistent, CLayerParticleElement* element)
{
    if (asset == nullptr)
        return -1;
    int32_t system = -1;
    if (element != nullptr)
        system = ParticleSystem_Add(-1, persistent, element);
    else
        system = ParticleSystem_Create(layerId, persistent);
    if (system == -1)
        return -1;
    for (auto entry = asset->emitters.rbegin(); entry != asset->emitters.rend(); ++entry) {
        const CParticleEmitter& recipe = s_templates[static_cast<size_t>(*entry)].emitter;
        const int32_t emitter = ParticleEmitter_Create(system);
        CParticleEmitter& made = *ParticleEmitter_Get(system, emitter);
        made.mode = recipe.mode;
        made.number = recipe.number;
        made.distribution = recipe.distribution;
        made.shape = recipe.shape;
        made.xMin = recipe.xMin, made.xMax = recipe.xMax, made.yMin = recipe.yMin, made.yMax = recipe.yMax;
        made.streamType = recipe.streamType;
        if (made.mode != EMITTER_MODE_STREAM) {
            made.mode = EMITTER_MODE_BURST;
            ParticleEmitter_Burst(system, emitter, made.streamType, made.number);
        } else {
            ParticleEmitter_Stream(system, emitter, made.streamType, made.number);
        }
    }
    return system;
}

void ParticleAssets_BuildElement(CLayerParticleElement* element)
{
    if (element != nullptr && element->asset != -1 && element->system == -1)
        ParticleSystem_CreateFromAsset(ParticleAsset_Get(element->asset), -1, false, element);
}

void ParticleAssets_RemakeTypes()
{
    for (EmitterTemplate& made : s_templates) {
        const int32_t index = MakeType(made.type);
        // Types are remade into an empty table in record order, so each takes its old slot.
        made.typeIndex = made.emitter.streamType = index;
    }
}

void ParticleAssets_Clear()
{
    s_templates.clear();
    s_assets.clear();
}
