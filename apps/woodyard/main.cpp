// woodyard: the game executable. The desktop window, the headless frame loop or a scenario run,
// over the same start-up and shutdown.
#include <cstdio>
#include <memory>

#include "apps/woodyard/app_options.h"
#include "apps/woodyard/desktop.h"
#include "apps/woodyard/game_process.h"
#include "apps/woodyard/headless_runner.h"
#include "apps/woodyard/scenario_runner.h"
#include "engine/core/log.h"

// Turns the command line into one run: it parses the options, sets up the process-wide parts,
// starts the game, hands it to the runner its mode selects and then takes everything down in
// reverse order. The exit code is 2 for options that do not parse, 1 when the scenario does not
// load or the game does not start, and after a run whatever the runner returned.
int main(int argc, char** argv) {
  // Initialisation
  //--------------------------------------------------------------------------------------
  woodyard::ParsedOptions parsed = woodyard::ParseAppOptions(argc, argv);
  if (!parsed.options) {
    std::fprintf(stderr, "woodyard: %s\n\n%s", parsed.error.c_str(), woodyard::UsageText().c_str());
    return 2;
  }
  const woodyard::AppOptions& options = *parsed.options;
  if (options.showHelp) {
    std::fputs(woodyard::UsageText().c_str(), stdout);
    return 0;
  }
  if (options.verbose) engine::Logger::SetConsoleLevel(engine::LogLevel::Log);
  woodyard::InitialiseProcess(options);
  // This exit comes after InitialiseProcess, so it calls ShutdownProcess itself; the two returns
  // above have nothing to take down.
  if (options.showScenarioHelp) {
    std::fputs(woodyard::ScenarioRunner::HelpText().c_str(), stdout);
    woodyard::ShutdownProcess();
    return 0;
  }
  woodyard::GameProcess game(options);
  std::unique_ptr<woodyard::ScenarioRunner> scenario;  // before Start: it watches the log
  if (options.mode == woodyard::RunMode::Scenario) {
    scenario = woodyard::ScenarioRunner::Load(options.scenarioFile, game);
  }
  // In scenario mode a null `scenario` makes this false, and the && below then skips Start,
  // leaving the data folder unlocked.
  const bool scenarioReady = options.mode != woodyard::RunMode::Scenario || scenario;
  int exitCode = scenarioReady && game.Start() ? 0 : 1;

  // Main loop
  //--------------------------------------------------------------------------------------
  if (exitCode == 0) {
    switch (options.mode) {
      case woodyard::RunMode::Scenario:
        exitCode = scenario->Run();
        break;
      case woodyard::RunMode::Headless:
        exitCode = woodyard::RunHeadless(options, game);
        break;
      case woodyard::RunMode::Desktop:
        exitCode = woodyard::RunDesktop(options, game);
        break;
    }
  }

  // De-initialisation
  //--------------------------------------------------------------------------------------
  game.Stop();
  // Runs after Stop, so the quit callbacks still find any recording open. The destructor of `game`
  // calls Stop again, which returns at once because the world is gone.
  woodyard::ShutdownProcess();
  return exitCode;
}
