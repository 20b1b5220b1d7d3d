// soundgen: writes the game's sound clips as WAV files (16-bit mono, 22050 Hz) into a folder.
//   soundgen OUT_DIR
// Every clip is synthesised here from sines, filtered noise and envelopes, so the sounds are
// source code like the rest of the game; the build runs this and the game reads OUT_DIR. Each clip
// is named as the scenes and templates name it ("chopAudios": ["chop_1", "chop_2"]). Loops hold
// whole cycles of every tone they contain, and the music wraps its note tails round to its start,
// so they repeat without a seam. OUT_DIR/sounds.txt lists the clips and their lengths; the build
// uses it as the step's output.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <numbers>
#include <string>
#include <vector>

#include "engine/audio/wav_file.h"

namespace {

constexpr int kRate = 22050;
constexpr double kTwoPi = 2.0 * std::numbers::pi;

using Samples = std::vector<float>;

Samples Silence(double seconds) {
  return Samples(static_cast<size_t>(std::lround(seconds * kRate)), 0.0f);
}

double TimeOf(size_t i) {
  return static_cast<double>(i) / kRate;
}

// Deterministic white noise in -1..1.
class Noise {
 public:
  explicit Noise(uint32_t seed) : state_(seed ? seed : 1) {}
  float Next() {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return static_cast<float>(state_) / 2147483648.0f - 1.0f;
  }

 private:
  uint32_t state_;
};

// One-pole low-pass: `cutoff` in Hz.
class LowPass {
 public:
  float Next(float in, double cutoff) {
    const double a = 1.0 - std::exp(-kTwoPi * cutoff / kRate);
    out_ += static_cast<float>(a) * (in - out_);
    return out_;
  }

 private:
  float out_ = 0;
};

// Rises over `attack` seconds, then falls by e every `decay` seconds.
double Envelope(double t, double attack, double decay) {
  if (t < attack) return t / attack;
  return std::exp(-(t - attack) / decay);
}

// A short fade at both ends so a one-shot starts and stops without a click.
void FadeEnds(Samples& s, double seconds = 0.004) {
  const size_t n = std::min(s.size() / 2, static_cast<size_t>(seconds * kRate));
  for (size_t i = 0; i < n; ++i) {
    const float g = static_cast<float>(i) / static_cast<float>(n);
    s[i] *= g;
    s[s.size() - 1 - i] *= g;
  }
}

// A plucked note: a sine with its octave, decaying; added into `s` from `start` seconds, wrapping
// past the end when `wrap` (a loop's tails land on its start).
void Pluck(Samples& s, double start, double frequency, double amplitude, double decay, bool wrap) {
  const size_t first = static_cast<size_t>(std::lround(start * kRate));
  const size_t length = static_cast<size_t>(decay * 6 * kRate);
  for (size_t k = 0; k < length; ++k) {
    size_t i = first + k;
    if (i >= s.size()) {
      if (!wrap) break;
      i %= s.size();
    }
    const double t = TimeOf(k);
    const double tone =
        std::sin(kTwoPi * frequency * t) + 0.3 * std::sin(kTwoPi * 2 * frequency * t);
    s[i] += static_cast<float>(amplitude * Envelope(t, 0.005, decay) * tone);
  }
}

double Note(int semitonesFromA4) {
  return 440.0 * std::pow(2.0, semitonesFromA4 / 12.0);
}

// ---- the clips ----

Samples ButtonClick() {
  Samples s = Silence(0.06);
  for (size_t i = 0; i < s.size(); ++i) {
    const double t = TimeOf(i);
    s[i] = static_cast<float>(0.5 * Envelope(t, 0.001, 0.012) *
                              (std::sin(kTwoPi * 1500 * t) + 0.4 * std::sin(kTwoPi * 3000 * t)));
  }
  FadeEnds(s);
  return s;
}

Samples PanelOpen() {
  Samples s = Silence(0.22);
  double phase = 0;
  for (size_t i = 0; i < s.size(); ++i) {
    const double t = TimeOf(i);
    phase += kTwoPi * (500 + 400 * t / 0.22) / kRate;
    s[i] = static_cast<float>(0.35 * Envelope(t, 0.01, 0.07) * std::sin(phase));
  }
  FadeEnds(s);
  return s;
}

// An axe on wood: a low knock under a burst of dull noise.
Samples Chop(double knock, uint32_t seed, double brightness) {
  Samples s = Silence(0.22);
  Noise noise(seed);
  LowPass filter;
  for (size_t i = 0; i < s.size(); ++i) {
    const double t = TimeOf(i);
    const double body = std::sin(kTwoPi * knock * t) * Envelope(t, 0.002, 0.05);
    const double crack = filter.Next(noise.Next(), brightness) * Envelope(t, 0.001, 0.02);
    s[i] = static_cast<float>(0.55 * body + 1.2 * crack);
  }
  FadeEnds(s);
  return s;
}

// Rock breaking: a thump and a few crackles in the first quarter second.
Samples StoneBreak() {
  Samples s = Silence(0.4);
  Noise noise(77);
  LowPass filter;
  const double crackles[] = {0.0, 0.045, 0.11, 0.17, 0.23};
  for (size_t i = 0; i < s.size(); ++i) {
    const double t = TimeOf(i);
    double crackle = 0;
    for (double at : crackles) {
      if (t >= at) crackle += Envelope(t - at, 0.001, 0.015) * (1.0 - at * 2.5);
    }
    const double thump = std::sin(kTwoPi * 90 * t) * Envelope(t, 0.002, 0.07);
    s[i] = static_cast<float>(0.5 * thump + 0.9 * filter.Next(noise.Next(), 3500) * crackle);
  }
  FadeEnds(s);
  return s;
}

// A steady loop of `seconds`: `voice(t, noise)` sampled over it.
Samples Loop(double seconds, uint32_t seed, const std::function<double(double, Noise&)>& voice) {
  Samples s = Silence(seconds);
  Noise noise(seed);
  for (size_t i = 0; i < s.size(); ++i) s[i] = static_cast<float>(voice(TimeOf(i), noise));
  return s;
}

// The tractor's circular saw: a whining tooth buzz (whole cycles in one second) with some hiss.
Samples SawBlade() {
  LowPass hiss;
  return Loop(1.0, 11, [&hiss](double t, Noise& n) {
    double buzz = 0;
    for (int h = 1; h <= 6; ++h) buzz += std::sin(kTwoPi * 220 * h * t) / h;
    const double whine = 1.0 + 0.15 * std::sin(kTwoPi * 3 * t);
    return 0.16 * buzz * whine + 0.12 * hiss.Next(n.Next(), 4000);
  });
}

// The tractor's drill: a low square-ish grind with a tremolo.
Samples Drill() {
  return Loop(1.0, 12, [](double t, Noise& n) {
    double grind = 0;
    for (int h = 1; h <= 9; h += 2) grind += std::sin(kTwoPi * 90 * h * t) / h;
    const double tremolo = 0.75 + 0.25 * std::sin(kTwoPi * 8 * t);
    return 0.22 * grind * tremolo + 0.04 * n.Next();
  });
}

// The sawmill's band saw: a motor hum and a high blade note that swells twice a loop.
Samples SawmillLoop() {
  LowPass hiss;
  return Loop(2.0, 13, [&hiss](double t, Noise& n) {
    const double hum = std::sin(kTwoPi * 100 * t) + 0.5 * std::sin(kTwoPi * 200 * t);
    const double blade = std::sin(kTwoPi * 1250 * t) * (0.5 + 0.5 * std::sin(kTwoPi * 1 * t));
    return 0.15 * hum + 0.06 * blade + 0.08 * hiss.Next(n.Next(), 2500);
  });
}

// Air drawn into the nozzle: noise that swells and brightens.
Samples VacuumSuck() {
  Samples s = Silence(0.45);
  Noise noise(21);
  LowPass filter;
  for (size_t i = 0; i < s.size(); ++i) {
    const double t = TimeOf(i);
    const double cutoff = 600 + 3000 * t / 0.45;
    s[i] = static_cast<float>(0.9 * filter.Next(noise.Next(), cutoff) * Envelope(t, 0.15, 0.12));
  }
  FadeEnds(s);
  return s;
}

// A rising pop as an item lands on the worker's stack.
Samples ItemCollect() {
  Samples s = Silence(0.12);
  double phase = 0;
  for (size_t i = 0; i < s.size(); ++i) {
    const double t = TimeOf(i);
    phase += kTwoPi * (600 + 600 * t / 0.12) / kRate;
    s[i] = static_cast<float>(0.4 * Envelope(t, 0.003, 0.035) * std::sin(phase));
  }
  FadeEnds(s);
  return s;
}

// A coin: two bell notes, B5 then E6.
Samples MoneyCollect() {
  Samples s = Silence(0.35);
  Pluck(s, 0.0, Note(14), 0.25, 0.05, false);
  Pluck(s, 0.07, Note(19), 0.3, 0.08, false);
  FadeEnds(s);
  return s;
}

// An item set down on a stack: a falling thud.
Samples DropItem() {
  Samples s = Silence(0.15);
  Noise noise(31);
  LowPass filter;
  double phase = 0;
  for (size_t i = 0; i < s.size(); ++i) {
    const double t = TimeOf(i);
    phase += kTwoPi * (200 - 80 * t / 0.15) / kRate;
    s[i] = static_cast<float>(Envelope(t, 0.002, 0.03) *
                              (0.6 * std::sin(phase) + 0.5 * filter.Next(noise.Next(), 1500)));
  }
  FadeEnds(s);
  return s;
}

// The truck driving off: a diesel's firing pulses rising in pitch, fading in and out.
Samples TruckPullAway() {
  Samples s = Silence(2.2);
  Noise noise(41);
  LowPass filter;
  double phase = 0;
  for (size_t i = 0; i < s.size(); ++i) {
    const double t = TimeOf(i);
    const double rate = 45 + 30 * t / 2.2;
    phase += kTwoPi * rate / kRate;
    const double pulse = std::pow(0.5 + 0.5 * std::sin(phase), 4.0);
    const double level = std::min(1.0, t / 0.3) * std::min(1.0, (2.2 - t) / 0.8);
    s[i] = static_cast<float>(
        level * (0.5 * pulse * std::sin(phase * 2) + 0.4 * pulse * filter.Next(noise.Next(), 900)));
  }
  FadeEnds(s);
  return s;
}

// The yard's music: 8 bars at 120 beats a minute over C G Am F, a bass on beats 1 and 3 and an
// arpeggio in eighths, wrapped round so it loops.
Samples YardMusic() {
  constexpr double kBeat = 0.5;
  Samples s = Silence(32 * kBeat);
  // Chord tones in semitones from A4: C4 E4 G4, G3 B3 D4, A3 C4 E4, F3 A3 C4.
  const int chords[4][3] = {{-9, -5, -2}, {-14, -10, -7}, {-12, -9, -5}, {-16, -12, -9}};
  const int pattern[8] = {0, 1, 2, 1, 0, 1, 2, 1};
  for (int bar = 0; bar < 8; ++bar) {
    const int* chord = chords[bar % 4];
    const double barStart = bar * 4 * kBeat;
    Pluck(s, barStart, Note(chord[0] - 12), 0.22, 0.35, true);
    Pluck(s, barStart + 2 * kBeat, Note(chord[0] - 12), 0.18, 0.3, true);
    for (int eighth = 0; eighth < 8; ++eighth) {
      const int tone = chord[pattern[eighth]] + (bar >= 4 && eighth % 4 == 2 ? 12 : 0);
      Pluck(s, barStart + eighth * kBeat / 2, Note(tone), 0.09, 0.18, true);
    }
  }
  return s;
}

struct ClipRecipe {
  const char* name;
  std::function<Samples()> make;
};

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: soundgen OUT_DIR\n");
    return 2;
  }
  const std::filesystem::path out(argv[1]);
  std::error_code ec;
  std::filesystem::create_directories(out, ec);
  if (ec) {
    std::fprintf(stderr, "soundgen: cannot create %s: %s\n", out.c_str(), ec.message().c_str());
    return 1;
  }
  const ClipRecipe recipes[] = {
      {"button_click", ButtonClick},
      {"panel_open", PanelOpen},
      {"chop_1", [] { return Chop(140, 1, 1800); }},
      {"chop_2", [] { return Chop(118, 2, 2600); }},
      {"stone_break", StoneBreak},
      {"saw_blade", SawBlade},
      {"drill", Drill},
      {"saw_loop", SawmillLoop},
      {"vacuum_suck", VacuumSuck},
      {"item_collect", ItemCollect},
      {"money_collect", MoneyCollect},
      {"drop_item", DropItem},
      {"truck_pull_away", TruckPullAway},
      {"music_yard", YardMusic},
  };
  std::string index;
  for (const ClipRecipe& recipe : recipes) {
    const Samples samples = recipe.make();
    std::string error;
    const std::filesystem::path file = out / (std::string(recipe.name) + ".wav");
    if (!engine::WriteWav(file, kRate, samples, error)) {
      std::fprintf(stderr, "soundgen: %s %s\n", file.c_str(), error.c_str());
      return 1;
    }
    char line[96];
    std::snprintf(line, sizeof line, "%s %.3f\n", recipe.name,
                  static_cast<double>(samples.size()) / kRate);
    index += line;
  }
  std::ofstream list(out / "sounds.txt", std::ios::trunc);
  list << index;
  if (!list) {
    std::fprintf(stderr, "soundgen: cannot write %s\n", (out / "sounds.txt").c_str());
    return 1;
  }
  return 0;
}
