// A texture page's upload through the frame-repeating device: in a frame it records (kept for the
// present, with a copy for finding what changed) and in one it passes through (the start's, after the
// device's state was asked), where it goes to the inner device alone. The inner device is the null
// one, which keeps a copy of its own.

#include "platform/gpu/frame_repeat_device.h"
#include "platform/null/null_device.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace {

using namespace platform::gpu;

constexpr int PAGE = 1024;

void PageUpload(benchmark::State& state, bool passedThrough)
{
    auto inner = std::make_unique<NullDevice>(Driver::Software);
    NullDevice* null = inner.get();
    FrameRepeatDevice device(std::move(inner), [] { return false; });
    TextureId page;
    device.CreateTexture({.width = PAGE, .height = PAGE}, &page);
    const std::vector<uint8_t> pixels(static_cast<size_t>(PAGE) * PAGE * 4, 0x5A);
    for (auto _ : state) {
        if (passedThrough)
            device.Status();
        device.UpdateTexture(page, 0, {0, 0, PAGE, PAGE}, pixels.data(), PAGE * 4);
        device.Present(0);
        null->ClearCalls();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(pixels.size()));
}

void PageUploadRecorded(benchmark::State& state) { PageUpload(state, false); }
void PageUploadPassedThrough(benchmark::State& state) { PageUpload(state, true); }

}  // namespace

BENCHMARK(PageUploadRecorded)->Unit(benchmark::kMillisecond);
BENCHMARK(PageUploadPassedThrough)->Unit(benchmark::kMillisecond);
