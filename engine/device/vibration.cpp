// Vibration: the call log and the running-vibration deadline, behind a lock.
#include "engine/device/vibration.h"

#include <algorithm>
#include <mutex>

#include "engine/core/log.h"
#include "engine/core/process_reset.h"
#include "engine/core/time.h"

namespace engine {
namespace {

// Keeps one process-wide list of vibration calls and a single time at which the current buzz ends.
// The pop, peek, nope, duration and cancel calls all go through Record, which stamps the call with
// the unscaled clock, stores it and moves the end time under the mutex. Queries take the same lock
// and compare or copy that state, so no timer is needed to end a buzz.
struct VibrationState {
  std::mutex mutex;
  bool initialized = false;
  bool hasVibrator = true;
  double until = 0;
  std::vector<VibrationCall> calls;
};

// A function-local static is built on first use, so code running during static initialisation can
// already reach it.
VibrationState& State() {
  static VibrationState s;
  return s;
}

void Record(VibrationKind kind, int64_t milliseconds) {
  VibrationState& s = State();
  bool lateInit = false;
  {
    std::lock_guard lock(s.mutex);
    if (!s.initialized) {
      s.initialized = true;
      lateInit = true;
    }
    const double now = Time::unscaledTimeAsDouble();
    s.calls.push_back({kind, milliseconds, now});
    if (kind == VibrationKind::Cancel) {
      // The minimum keeps an end that has already passed: at 5.0, an end of 5.2 becomes 5.0, while
      // 3.0 or the initial 0 stays.
      s.until = std::min(s.until, now);
    } else if (s.hasVibrator && milliseconds > 0) {
      // A new buzz replaces the running one, as the platform call does.
      s.until = now + static_cast<double>(milliseconds) / 1000.0;
    }
  }
  // Logged after the lock is released, since a std::mutex cannot be locked again by the thread
  // that holds it.
  if (lateInit) Log("Vibration used before Init; initialising now");
}

// A new process starts uninitialised with no calls; whether there is a vibrator is the device's.
const int kReset = ProcessReset::Register("Vibration", [] {
  // Read before Reset, which sets the flag back to true.
  const bool hasVibrator = Vibration::HasVibrator();
  Vibration::Reset();
  Vibration::SetHasVibrator(hasVibrator);
});

}  // namespace

void Vibration::Init() {
  VibrationState& s = State();
  std::lock_guard lock(s.mutex);
  s.initialized = true;
}

bool Vibration::initialized() {
  VibrationState& s = State();
  std::lock_guard lock(s.mutex);
  return s.initialized;
}

void Vibration::VibratePop() {
  Record(VibrationKind::Pop, kPopMilliseconds);
}
void Vibration::VibratePeek() {
  Record(VibrationKind::Peek, kPeekMilliseconds);
}
void Vibration::VibrateNope() {
  Record(VibrationKind::Nope, kNopeMilliseconds);
}
void Vibration::Vibrate(int64_t milliseconds) {
  // A negative length is recorded as 0, and Record leaves a running buzz alone for 0.
  Record(VibrationKind::Duration, std::max<int64_t>(0, milliseconds));
}
void Vibration::Cancel() {
  Record(VibrationKind::Cancel, 0);
}

bool Vibration::HasVibrator() {
  VibrationState& s = State();
  std::lock_guard lock(s.mutex);
  return s.hasVibrator;
}

void Vibration::SetHasVibrator(bool hasVibrator) {
  VibrationState& s = State();
  std::lock_guard lock(s.mutex);
  s.hasVibrator = hasVibrator;
}

bool Vibration::isVibrating() {
  VibrationState& s = State();
  std::lock_guard lock(s.mutex);
  // Strictly less, so a Cancel stops it at once, even at the same clock reading.
  return Time::unscaledTimeAsDouble() < s.until;
}

double Vibration::vibratingUntil() {
  VibrationState& s = State();
  std::lock_guard lock(s.mutex);
  return s.until;
}

std::vector<VibrationCall> Vibration::Calls() {
  VibrationState& s = State();
  std::lock_guard lock(s.mutex);
  return s.calls;
}

int Vibration::Count(VibrationKind kind) {
  VibrationState& s = State();
  std::lock_guard lock(s.mutex);
  return static_cast<int>(std::count_if(s.calls.begin(), s.calls.end(),
                                        [kind](const VibrationCall& c) { return c.kind == kind; }));
}

void Vibration::Reset() {
  VibrationState& s = State();
  std::lock_guard lock(s.mutex);
  s.initialized = false;
  s.hasVibrator = true;
  s.until = 0;
  s.calls.clear();
}

}  // namespace engine
