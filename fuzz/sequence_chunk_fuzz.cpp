// The sequence and curve chunks of a game-data file ("SEQN", "ACRV"), read by their loaders the way the
// second pass hands them over: every chunk of the walk with one of the two ids. A refused chunk
// records why; nothing is read outside the file. The keys read are then made into objects, as a
// script's first look does. Every table is emptied afterwards and the collector frees what the input
// made.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "ChunkLoaderFuzz.h"
#include "Files/Base/GCWorld_test.h"
#include "Files/Sequence/Sequence.h"
#include "Files/Sequence/Sequence_Load.h"
#include "Files/Sequence/Sequence_Manager.h"

namespace {

void MakeKeyObjects(CSequenceBaseTrack* track)
{
    for (; track != nullptr; track = track->next) {
        if (track->store != nullptr)
            track->store->Keyframes();
        MakeKeyObjects(track->firstSubTrack);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > (1u << 20))
        return 0;
    static const bool ready = (GCWorld_Start(), Sequence_RegisterChunkLoaders());
    (void)ready;
    std::vector<uint8_t> bytes(data, data + size);
    const GameDataView view(bytes.data(), bytes.size());
    FuzzLoadChunks(view, {GameData_ChunkId("SEQN"), GameData_ChunkId("ACRV")});
    for (CSequence* sequence : SequenceManager::Sequences().Slots()) {
        if (sequence != nullptr) {
            sequence->messageEvents->Keyframes();
            sequence->moments->Keyframes();
            MakeKeyObjects(sequence->firstTrack);
        }
    }
    Sequences_Shutdown();
    GC_CollectFull();
    return 0;
}
