// Sound mixing cost: one 1024-frame block (about 21 ms at 48 kHz, what SDL asks for each call) of
// N looping voices, at unity pitch and at a pitch that resamples, and the cost of starting and
// stopping a one-shot. The device thread must never allocate: allocs_per_block should read 0.
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "bench/support/alloc_counter.h"
#include "engine/audio/software_mixer.h"

namespace engine {
namespace {

constexpr int kRate = 48000;
constexpr int kBlock = 1024;

std::vector<float> Tone(int samples) {
  std::vector<float> s(static_cast<size_t>(samples));
  for (int i = 0; i < samples; ++i) s[static_cast<size_t>(i)] = 0.1f * std::sin(0.05f * i);
  return s;
}

void BM_MixBlock(benchmark::State& state) {
  const int voices = static_cast<int>(state.range(0));
  const float pitch = state.range(1) ? 1.37f : 1.0f;
  SoftwareMixer mixer(kRate);
  mixer.AddClip("loop", 22050, Tone(22050));
  for (int i = 0; i < voices; ++i) {
    AudioOutput::Sound sound;
    sound.clip = "loop";
    sound.loop = true;
    sound.pitch = pitch;
    sound.bus = i % 2 ? "Music" : "Sfx";
    mixer.Play(sound);
  }
  std::vector<float> out(2 * kBlock);
  {
    bench::AllocationCounter allocations(state, "allocs_per_block");
    for (auto _ : state) {
      mixer.Mix(out.data(), kBlock);
      benchmark::DoNotOptimize(out.data());
    }
  }
  // Share of the block's real time the mix takes is time / 21.3 ms.
  state.counters["per_voice_frame"] =
      benchmark::Counter(static_cast<double>(state.iterations()) * voices * kBlock,
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_MixBlock)->ArgsProduct({{1, 8, 32}, {0, 1}});

void BM_PlayAndStopOneShot(benchmark::State& state) {
  SoftwareMixer mixer(kRate);
  mixer.AddClip("click", 22050, Tone(1300));
  AudioOutput::Sound sound;
  sound.clip = "click";
  sound.bus = "Sfx";
  mixer.SetBusGain("Sfx", 0.5f);
  bench::AllocationCounter allocations(state, "allocs_per_play");
  for (auto _ : state) mixer.Stop(mixer.Play(sound));
}
BENCHMARK(BM_PlayAndStopOneShot);

}  // namespace
}  // namespace engine

BENCHMARK_MAIN();
