#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "engine/audio/AudioClipLibrary.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "game/content/art/GameSounds.h"

#include "BenchEngine.h"

namespace {

// Start-up cost of the game's sounds: every clip synthesised once.
void BM_GameSoundsMakeAll(benchmark::State& state) {
  double seconds = 0;
  for (auto _ : state) {
    seconds = 0;
    for (const std::string& name : GameSounds::Names()) {
      AudioClipPtr clip = GameSounds::Make(name);
      seconds += clip->length();
      benchmark::DoNotOptimize(clip);
    }
  }
  state.counters["clips"] = static_cast<double>(GameSounds::Names().size());
  state.counters["audio_seconds"] = seconds;
}
BENCHMARK(BM_GameSoundsMakeAll)->Unit(benchmark::kMillisecond);

// One each of the clips, alone, to see which ones cost the most.
void BM_GameSoundsMakeOne(benchmark::State& state) {
  const std::string& name = GameSounds::Names()[static_cast<size_t>(state.range(0))];
  state.SetLabel(name);
  for (auto _ : state) benchmark::DoNotOptimize(GameSounds::Make(name));
}
BENCHMARK(BM_GameSoundsMakeOne)
    ->DenseRange(0, static_cast<int>(GameSounds::Names().size()) - 1)
    ->Unit(benchmark::kMicrosecond);

// A frame with a busy match's worth of sounds going: throws, hits and deaths
// started and ended by the audio system, no device attached.
void BM_AudioFrameWithSounds(benchmark::State& state) {
  BenchEngine bench;
  GameSounds::RegisterAll();
  AudioClipPtr hit = AudioClipLibrary::Current().Find("hit");
  std::vector<AudioSource*> sources;
  for (int i = 0; i < 40; ++i) sources.push_back(&GameObject::Create("s").AddComponent<AudioSource>());
  int64_t frame = 0;
  for (auto _ : state) {
    AudioSource& s = *sources[static_cast<size_t>(frame++ % 40)];
    s.Stop();
    s.SetClip(hit);
    s.SetVolume(0.8f);
    s.Play();
    bench.engine.Step();
  }
}
BENCHMARK(BM_AudioFrameWithSounds);

}  // namespace
