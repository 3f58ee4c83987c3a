/*
 * Keeps the list of buses with their emitters and effect slots, and mixes them block by block into
 * one output. For each block PrepareBlock has to come first, because it sizes and zeroes the
 * inputs that the sources are added to; MixBlock then runs the created buses, sums them and runs
 * the main bus last. The list, the slots and the emitter lists are shared between scripts,
 * collector and mixer, so the code here changes them under the one static mixer lock. Methods that
 * hold this lock call others that take it again, so it has to be a mutex its owner can re-enter.
 */
#include "Files/Sound/AudioBus.h"

#include <algorithm>

#include "Files/Base/GC.h"
#include "Files/Sound/Effects/AudioEffectStruct.h"
#include "Files/Sound/WZOpenAL/AL_Context.h"

Mutex AudioBusRegistry::s_mixerLock{"Audio Mixer Mutex"};
AudioBusRegistry* g_AudioBusRegistry = nullptr;

// ---- Buses ----

AudioBus::AudioBus() : WZObjectBase(0, VALUE_UNSET)
{
    objectKind = OBJECT_KIND_AUDIO_BUS;
    GC_RegisterObject(this);
    AudioBus_SetupClass(this);
}

AudioBus::~AudioBus()
{
    ScopedLock<Mutex> hold(AudioBusRegistry::MixerLock());
    // Clearing through SetEffect hands each instance back to its struct, which may outlive the bus
    // and would otherwise keep counting it.
    for (int index = 0; index < AUDIO_BUS_SLOTS; ++index)
        SetEffect(index, nullptr);
}

void AudioBus::SetEffect(int index, AudioEffectStruct* effect)
{
    if (index < 0 || index >= AUDIO_BUS_SLOTS)
        return;
    ScopedLock<Mutex> hold(AudioBusRegistry::MixerLock());
    Slot& slot = slots[index];
    // The instance goes back to the struct that made it, so this has to happen before the slot's
    // effect is overwritten.
    if (slot.effect != nullptr && slot.instance != nullptr)
        slot.effect->RemoveInstance(slot.instance);
    slot.instance = nullptr;
    slot.effect = effect;
    if (effect != nullptr) {
        slot.instance = effect->CreateInstance();
        // Tells the collector that the bus now refers to this struct.
        GC_WriteBarrier(this, effect);
    }
}

bool AudioBus::Mark(uint32_t* markBits, uint32_t bitCount)
{
    if (!WZObjectBase::Mark(markBits, bitCount))
        return false;
    // Held so that SetEffect on another thread can't swap a struct while the slots are walked.
    ScopedLock<Mutex> hold(AudioBusRegistry::MixerLock());
    for (const Slot& slot : slots) {
        if (slot.effect != nullptr)
            GC_MarkObject(slot.effect, false);
    }
    return true;
}

void AudioBus::Free(uint32_t flags)
{
    WZObjectBase::Free(flags);
    // Deletes the bus, so the base class has to finish first and nothing may touch a member
    // afterwards.
    AudioBus_Release(this);
}

void AudioBus::FreeOnGCThread(uint32_t flags, GCDeferredList* deferred)
{
    WZObjectBase::FreeOnGCThread(flags, deferred);
    AudioBus_Release(this);
}

AudioEffectStruct* AudioBus::Effect(int index) const
{
    return index >= 0 && index < AUDIO_BUS_SLOTS ? slots[index].effect : nullptr;
}

// ---- The registry ----

AudioBusRegistry::AudioBusRegistry() : m_mainBus(new AudioBus()) { GC_AddRoot(m_mainBus); }

AudioBusRegistry::~AudioBusRegistry()
{
    ScopedLock<Mutex> hold(s_mixerLock);
    // The root is taken out before the delete, so the collector is never left with a root that is
    // gone.
    GC_RemoveRoot(m_mainBus);
    delete m_mainBus;
    m_mainBus = nullptr;
    // Created buses are only forgotten here; deleting them is up to their owners.
    m_buses.clear();
}

AudioBus* AudioBusRegistry::CreateBus()
{
    ScopedLock<Mutex> hold(s_mixerLock);
    auto* bus = new AudioBus();
    auto empty = std::find(m_buses.begin(), m_buses.end(), nullptr);
    if (empty != m_buses.end())
        *empty = bus;
    else
        m_buses.push_back(bus);
    return bus;
}

void AudioBusRegistry::RemoveBus(AudioBus* bus)
{
    ScopedLock<Mutex> hold(s_mixerLock);
    auto listed = std::find(m_buses.begin(), m_buses.end(), bus);
    // The entry is emptied, not erased, and CreateBus fills it again. A null bus can at most match
    // an entry that is already empty.
    if (listed != m_buses.end())
        *listed = nullptr;
    if (bus == nullptr)
        return;
    bus->emitters.clear();
    // Sources that played into it play into the main bus from the next block on.
    if (ALCcontext* context = alcGetCurrentContext()) {
        // Taken inside the mixer lock, the same order the mixer uses; the reverse order could
        // deadlock with it.
        ScopedLock<Mutex> holdContext(context->lock);
        for (ALsource* source : context->sources) {
            if (source->bus == bus)
                source->bus = nullptr;
        }
        // Idle sources are cleared as well, or one could keep a pointer to a bus that its owner
        // then deletes.
        for (ALsource* source : context->freeSources) {
            if (source->bus == bus)
                source->bus = nullptr;
        }
    }
}

void AudioBusRegistry::DetachEmitter(const void* emitter, AudioBus* from)
{
    if (from == nullptr)
        return;
    ScopedLock<Mutex> hold(s_mixerLock);
    auto found = std::find(from->emitters.begin(), from->emitters.end(), emitter);
    if (found != from->emitters.end())
        from->emitters.erase(found);
}

void AudioBusRegistry::AttachEmitter(const void* emitter, AudioBus* from, AudioBus* to)
{
    if (emitter == nullptr || to == nullptr || from == to)
        return;
    ScopedLock<Mutex> hold(s_mixerLock);
    DetachEmitter(emitter, from);
    // DetachEmitter erases a single entry, so an emitter must not be listed twice.
    if (std::find(to->emitters.begin(), to->emitters.end(), emitter) == to->emitters.end())
        to->emitters.push_back(emitter);
}

void AudioBusRegistry::ForgetStruct(const AudioEffectStruct* effect)
{
    ScopedLock<Mutex> hold(s_mixerLock);
    auto forget = [effect](AudioBus* bus) {
        if (bus == nullptr)
            return;
        for (AudioBus::Slot& slot : bus->slots) {
            // Reset directly, without RemoveInstance: the struct still has its instances and
            // deletes them itself.
            if (slot.effect == effect)
                slot = {};
        }
    };
    forget(m_mainBus);
    std::for_each(m_buses.begin(), m_buses.end(), forget);
}

void AudioBusRegistry::PrepareBlock(size_t sourceChannels, size_t deviceChannels, size_t frames)
{
    m_scratch.Resize(sourceChannels, frames);
    m_mainBus->input.Resize(deviceChannels, frames);
    for (AudioBus* bus : m_buses) {
        if (bus != nullptr)
            bus->input.Resize(deviceChannels, frames);
    }
}

void AudioBusRegistry::ProcessBus(AudioBus& bus, size_t deviceChannels, size_t frames)
{
    // Returns before the gain too, so a bypassed bus, or a created one without emitters, passes
    // its input on unchanged instead of going silent. The main bus needs no emitters to run.
    if (bus.bypass.load(std::memory_order_relaxed) || (&bus != m_mainBus && bus.emitters.empty()))
        return;
    for (AudioBus::Slot& slot : bus.slots) {
        // Works in place, so each slot hears the result of the slots before it and the gain comes
        // last.
        if (slot.instance != nullptr)
            slot.instance->Process(bus.input.Data(), deviceChannels, frames);
    }
    bus.gain.Process(bus.input.Data(), deviceChannels, frames);
}

void AudioBusRegistry::MixBlock(float* output, size_t deviceChannels, size_t frames)
{
    const size_t count = deviceChannels * frames;
    float* main = m_mainBus->input.Data();
    for (AudioBus* bus : m_buses) {
        if (bus == nullptr)
            continue;
        ProcessBus(*bus, deviceChannels, frames);
        const float* input = bus->input.Data();
        for (size_t i = 0; i < count; ++i)
            main[i] += input[i];
    }
    ProcessBus(*m_mainBus, deviceChannels, frames);
    // Added to what the output already holds, not written over it.
    for (size_t i = 0; i < count; ++i)
        output[i] += main[i];
}
