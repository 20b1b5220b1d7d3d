// RegisterScenarioCommands: the scenario runner's commands that drive the world through the
// engine's modules: `press "PATH"` (click a UI button), `stick X Y` (hold the on-screen stick)
// and `walk-to "PATH" [RADIUS]` (steer the stick to an object). RegisterEngineComponents calls
// it; registering twice replaces.
#pragma once

namespace engine {

void RegisterScenarioCommands();

}  // namespace engine
