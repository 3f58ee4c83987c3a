// The "PSEM" and "PSYS" chunks of a game-data file, read by their loaders the way the second pass hands
// them over: every chunk of the walk with those ids. A refused chunk records why; nothing is read
// outside the file. The assets kept then make systems, each stepped a few times, while the particles
// are few enough for a quick run.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "ChunkLoaderFuzz.h"
#include "Files/Layer/Layer_Types.h"
#include "Files/ParticleSystem/Particle_Assets.h"
#include "Files/ParticleSystem/Particle_System.h"
#include "Files/Support/Support_Random.h"
#include "Files/Value/Error.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > (1u << 20))
        return 0;
    static const bool ready = ParticleAssets_RegisterChunkLoaders();
    (void)ready;
    // A type that spawns itself raises its error; here it only has to come back.
    Error_SetReporter([](const char*) {});
    Random_SetSeed(1);
    std::vector<uint8_t> bytes(data, data + size);
    const GameDataView view(bytes.data(), bytes.size());
    FuzzLoadChunks(view, {GameData_ChunkId("PSEM"), GameData_ChunkId("PSYS")});
    int32_t live = 0;
    for (int32_t index = 0; index < ParticleAsset_Count() && index < 16 && live < 20000; ++index) {
        CLayerParticleElement element;
        const int32_t system = ParticleSystem_CreateFromAsset(ParticleAsset_Get(index), -1, false, &element);
        if (system == -1)
            std::abort();
        for (int step = 0; step < 3 && ParticleSystem_ParticleCount(system) < 20000; ++step)
            ParticleSystem_Update(system);
        if (ParticleSystem_ParticleCount(system) < 0 || ParticleSystem_ParticleCount(system) > PARTICLE_LIMIT)
            std::abort();
        live += ParticleSystem_ParticleCount(system);
    }
    ParticleSystem_Reset();
    ParticleAssets_Clear();
    return 0;
}
