#include "services/analytics/tova_analysis_manager.h"

#include "engine/core/log.h"

namespace woodyard {

void TovaAnalysisManager::Awake() {
  instance_ = this;
}

TovaAnalysisManager* TovaAnalysisManager::Instance() {
  TovaAnalysisManager* m = instance_.get();
  if (!m) engine::Log("TovaAnalysisManager instance is null");
  return m;
}

void TovaAnalysisManager::CustomEvent(const std::string& name) {
  if (TovaAnalysisManager* m = instance_.get()) m->Send(name);
}

void TovaAnalysisManager::Send(const std::string& /*name*/) {
  // Sent only once the analytics SDK came up; the SDK start-up is not built yet.
  if (!analyticsStarted_) return;
}

}  // namespace woodyard
