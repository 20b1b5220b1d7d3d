// What every simulated SDK shares: where its callbacks arrive (the main thread after a number of
// frames, or a real thread of its own after some real seconds), the record of its calls in
// sdk.jsonl, and its settings file under assets/sdk/.
//
// Main-thread deliveries go through engine::MainThreadQueue, one frame per step of latency, so a
// callback never runs inside the call that asked for it. Foreign deliveries run on a std::thread
// owned here; JoinForeign() waits for every one started so far (tests, restart, exit).
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace sdk {

enum class CallbackThread { Main, Foreign };

struct Delivery {
  CallbackThread thread = CallbackThread::Main;
  int latencyFrames = 0;        // main thread: extra frames before the callback
  double latencySeconds = 0.0;  // foreign thread: real seconds before the callback
};

// Runs `callback` as `delivery` says. Any thread.
void Deliver(const Delivery& delivery, std::function<void()> callback);
// Posts to the main thread after `frames` further frames (0: the next drain).
void PostAfterFrames(int frames, std::function<void()> callback);
// Waits until every foreign callback started so far has run.
void JoinForeign();

// One line in sdk.jsonl: {"sdk": NAME, "call": CALL, "arg": ARG, ...extra}.
void RecordCall(std::string_view sdkName, std::string_view call, const nlohmann::json& arg = {},
                nlohmann::json extra = nlohmann::json::object());

// assets/sdk/FILE as JSON; an empty object, with a log line, when it is missing or malformed.
nlohmann::json LoadSettings(std::string_view file);

// "CallbackThread" from a settings value ("main" / "foreign"); `fallback` otherwise.
CallbackThread ParseThread(const nlohmann::json& value, CallbackThread fallback);

}  // namespace sdk
