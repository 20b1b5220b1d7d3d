// Vibration: the haptics plugin's calls (pop, peek, nope, a duration, cancel). Headless, every
// call is recorded and a running vibration is a "vibrating until" time on the real-time clock,
// so tests can see that a buzz started, how long it runs and that Cancel ended it.
#pragma once

#include <cstdint>
#include <vector>

namespace engine {

enum class VibrationKind { Pop, Peek, Nope, Duration, Cancel };

struct VibrationCall {
  VibrationKind kind = VibrationKind::Duration;
  int64_t milliseconds = 0;  // how long it buzzes (0 for Cancel)
  double time = 0;           // real time of the call
};

class Vibration {
 public:
  // Fixed lengths of the canned patterns; Nope is three short pulses.
  static constexpr int64_t kPopMilliseconds = 30;
  static constexpr int64_t kPeekMilliseconds = 60;
  static constexpr int64_t kNopeMilliseconds = 250;

  // Calls before Init work too (the plugin initialises on first use), with one log line.
  static void Init();
  static bool initialized();

  static void VibratePop();
  static void VibratePeek();
  static void VibrateNope();
  static void Vibrate(int64_t milliseconds);
  static void Cancel();

  // Without a vibrator calls are recorded but nothing buzzes.
  static bool HasVibrator();
  static void SetHasVibrator(bool hasVibrator);

  static bool isVibrating();
  static double vibratingUntil();  // real time; 0 when nothing ran yet
  static std::vector<VibrationCall> Calls();
  static int Count(VibrationKind kind);
  // Back to a fresh process: not initialised, a vibrator, no calls.
  static void Reset();
};

}  // namespace engine
