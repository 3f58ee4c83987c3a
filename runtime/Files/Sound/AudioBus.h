#pragma once
// Audio buses: every source plays into its bus's input buffer; once per block each bus runs its up to
// eight effects and its own gain over that buffer, the created buses are summed into the main bus, and
// the main bus's result is the output.
//
// The audio mixer lock "Audio Mixer Mutex" guards the bus list, every slot and every emitter list; the
// mixer holds it (and then the context lock) for a whole block, so effects are never made, replaced or
// deleted while they process. The bypass flag and the gain are written without it and seen by the next
// block.
//
// A bus is also the struct scripts see (a collected object of kind 24, class "AudioBus") with the
// members "bypass", "gain" and "effects"; it keeps the effect structs of its slots alive. The main bus
// is a collector root; a bus that scripts drop moves its emitters to the main bus and goes.

#include <atomic>
#include <vector>

#include "Files/Base/Object.h"
#include "Files/Sound/AudioBuffer.h"
#include "Files/Sound/Effects/Effects.h"
#include "Host/Mutex.h"

class AudioEffectStruct;

constexpr int AUDIO_BUS_SLOTS = 8;

class AudioBus : public WZObjectBase {
public:
    struct Slot {
        AudioEffect* instance = nullptr;
        AudioEffectStruct* effect = nullptr;
    };

    AudioBus();
    ~AudioBus() override;
    AudioBus(const AudioBus&) = delete;
    AudioBus& operator=(const AudioBus&) = delete;

    // The collector's: the slots' structs are marked; a freed bus leaves the registry and goes.
    bool Mark(uint32_t* markBits, uint32_t bitCount) override;
    void Free(uint32_t flags) override;
    void FreeOnGCThread(uint32_t flags, GCDeferredList* deferred) override;

    // Fills or clears one slot (an index above 7 does nothing); placing the struct a slot already holds
    // gives the slot a fresh instance.
    void SetEffect(int index, AudioEffectStruct* effect);
    AudioEffectStruct* Effect(int index) const;

    std::atomic<bool> bypass{false};
    GainEffect gain;
    Slot slots[AUDIO_BUS_SLOTS];
    AudioBuffer input;
    // The emitters attached to this bus: a created bus runs its effects only while it has one.
    std::vector<const void*> emitters;
};

class AudioBusRegistry {
public:
    AudioBusRegistry();
    ~AudioBusRegistry();
    AudioBusRegistry(const AudioBusRegistry&) = delete;
    AudioBusRegistry& operator=(const AudioBusRegistry&) = delete;

    AudioBus* MainBus() const { return m_mainBus; }
    // A new bus in the list; the caller owns it and takes it out with RemoveBus before deleting it.
    AudioBus* CreateBus();
    void RemoveBus(AudioBus* bus);
    // Moves an emitter's entry from one bus's list to another's (none: the main bus).
    void AttachEmitter(const void* emitter, AudioBus* from, AudioBus* to);
    // Takes a deleted emitter's entry off its bus's list.
    void DetachEmitter(const void* emitter, AudioBus* from);
    // Empties every slot that holds the struct (its destructor deletes the instances afterwards).
    void ForgetStruct(const AudioEffectStruct* effect);

    // ---- For the mixer, on the device thread ----
    void Lock() { s_mixerLock.Lock(); }
    void Unlock() { s_mixerLock.Unlock(); }
    void PrepareBlock(size_t sourceChannels, size_t deviceChannels, size_t frames);
    AudioBuffer& ScratchBuffer() { return m_scratch; }
    AudioBuffer& InputBuffer(AudioBus* bus) { return bus->input; }
    void MixBlock(float* output, size_t deviceChannels, size_t frames);

    static Mutex& MixerLock() { return s_mixerLock; }

private:
    void ProcessBus(AudioBus& bus, size_t deviceChannels, size_t frames);

    static Mutex s_mixerLock;
    AudioBus* m_mainBus;
    std::vector<AudioBus*> m_buses;  // empty entries are reused
    AudioBuffer m_scratch;
};

// The one registry, made at audio start-up; none before.
extern AudioBusRegistry* g_AudioBusRegistry;

// ---- The script side (AudioBus_Members.cpp) ----
void AudioBus_SetupClass(AudioBus* bus);
// A bus the collector frees: its emitters move to the main bus, it leaves the registry and is deleted.
void AudioBus_Release(AudioBus* bus);
