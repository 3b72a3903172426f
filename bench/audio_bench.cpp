// Sound: the mix of one device buffer with every voice taken (the audio
// thread's work: far under the 23 ms the buffer lasts), and the synthesis
// of every clip (what opening the sound device adds to the start).
#include "platform/audio/ClipSynth.h"
#include "platform/audio/VoiceMixer.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

namespace {

constexpr int kBufferFrames = 1024;  // the device's buffer

void BM_MixerBufferAllVoices(benchmark::State& state) {
    engine::VoiceMixer mixer({});
    mixer.load(engine::clips::generateAll());
    const char* loops[] = {engine::clips::kShotAk47, engine::clips::kStepGrass, engine::clips::kExplosion};
    for (int i = 0; i < engine::VoiceMixer::kMaxVoices; ++i)
        mixer.start({.clip = loops[i % 3], .loop = true, .gains = {0.8f, 0.4f}});
    mixer.playMusic(engine::clips::kMusicForest);
    std::vector<std::int16_t> buffer(2 * kBufferFrames);
    for (auto _ : state) {
        mixer.render(buffer.data(), kBufferFrames);
        benchmark::DoNotOptimize(buffer.data());
    }
    state.SetItemsProcessed(state.iterations() * kBufferFrames);
}
BENCHMARK(BM_MixerBufferAllVoices);

void BM_SynthesiseEveryClip(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(engine::clips::generateAll());
}
BENCHMARK(BM_SynthesiseEveryClip)->Unit(benchmark::kMillisecond);

}  // namespace
