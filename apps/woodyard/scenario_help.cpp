// Scenario runner: the text of `woodyard --help-scenario`, every command with its usage.
#include <cstring>

#include "apps/woodyard/scenario_runner.h"

namespace woodyard {
namespace {

// Pairs a command's name with the sentence that HelpText prints under its usage line. This table
// and ScenarioRunner::Commands() meet by name alone, so a command added there needs an entry here
// spelled the same way.
struct Help {
  const char* name;
  // Printed after a newline and four spaces, so a text that runs over one line brings its own "\n"
  // and four spaces to stay lined up. Its last line ends without a newline, since HelpText adds
  // that.
  const char* text;
};

// One line (or two) per built-in command, in the order of the command table.
constexpr Help kHelp[] = {
    {"scene",
     "load a scene from the build list (or by an alias of it) and run its first frame; before\n"
     "    any line that needs the game world it starts the process there, with no splash frame"},
    {"scene-file", "load a scene file (beside the scenario, else from the working folder)"},
    {"run", "run fixed 1/60 s frames for that many seconds"},
    {"frames", "run that many frames"},
    {"set", "write a registered field (Transform, GameObject.activeSelf, COMPONENT.FIELD)"},
    {"expect", "check a registered field; OP is == != < <= > >= (numbers within 1e-4)"},
    {"expect-active", "check that an object is active in the hierarchy, or not"},
    {"expect-gone", "no object, active or not, is at PATH (it was destroyed or never made)"},
    {"expect-scene", "check the active scene's name (its build-list name, not an alias)"},
    {"expect-log",
     "a log line since the scenario began contains TEXT (the log checks see every line, also those "
     "the log filter keeps from the terminal and log.txt)"},
    {"expect-no-log", "no log line contains TEXT"},
    {"expect-save", "check a value of the save file"},
    {"expect-pref", "check a preference"},
    {"expect-no-save", "the save file has no KEY"},
    {"expect-event", "an analytics event of that name was sent"},
    {"expect-no-event", "no analytics event of that name was sent"},
    {"pref-set", "write a preference (integer, float or string)"},
    {"save-set", "write a save-file value; a record's type comes from its \"$type\""},
    {"pause", "the application goes to the background (focus lost, then paused)"},
    {"resume", "the application comes back (unpaused, then focused)"},
    {"quit", "quit: OnApplicationQuit to everything, the scenes torn down"},
    {"restart",
     "quit, then a new process on the same data folder (after `kill` too); its start scene's\n"
     "    first frame comes with the next line that needs the game world, unless that is `scene`"},
    {"timescale", "set the game's time scale"},
    {"clock", "set the wall clock (carried over by restart and kill)"},
    {"teleport", "move an object to a world position"},
    {"call",
     "call a registered method with JSON or bare-word arguments; with OP VALUE, check its\n"
     "    result (a component or object result reads as {\"ref\": PATH, ...})"},
    {"pointer",
     "press, move or lift the first finger at screen pixels (origin bottom-left, y up); the UI\n"
     "    and the on-screen stick get it at the next frame's input phase"},
    {"expect-vibration",
     "vibration calls since the scenario began: at least one without OP COUNT; KIND is Pop,\n"
     "    Peek, Nope, Duration or Cancel (without a KIND, cancels are not counted)"},
    {"expect-mixer", "check an exposed parameter of the main mixer, in dB"},
    {"expect-sound",
     "plays of a clip since the scenario began: at least one, OP COUNT of them, or a FIELD of\n"
     "    its latest play (volume, pitch, effectiveVolume, oneShot, loop, source, group)"},
    {"expect-anim",
     "check a parameter of the object's Animator (a trigger reads as the times it fired)"},
    {"expect-log-count", "the number of log lines containing TEXT"},
    {"expect-log-order", "log lines containing each TEXT appear in this order"},
    {"expect-no-pref", "no preference KEY is stored"},
    {"expect-save-field",
     "check one field inside a saved value; PATH is like level, items[2].count or $ (all)"},
    {"kill",
     "end the process as the system kills an app: no quit or pause callbacks, nothing flushed;\n"
     "    the next `scene` (or `restart`) starts a new process on the same data folder"},
};

// Walks kHelp from the top and compares characters, not pointers, because the name comes from a
// literal in another source file and equal literals need not share an address.
const char* HelpFor(const char* name) {
  for (const Help& h : kHelp) {
    if (std::strcmp(h.name, name) == 0) return h.text;
  }
  // An empty string rather than null, since HelpText appends the result with += and a null char
  // pointer there is undefined behaviour. A command without an entry shows its usage and then an
  // indented line with nothing on it.
  return "";
}

}  // namespace

// Builds the text from the same table that RunLine dispatches on, so the names and usages match
// what a scenario may write; just the descriptions are kept apart, in kHelp.
std::string ScenarioRunner::HelpText() {
  std::string out =
      "Scenario files (woodyard --scenario FILE): one command a line, `#` starts a comment,\n"
      "\"...\" keeps spaces in a word. VALUE is JSON or a single bare word (an enum member).\n"
      "A failed line is reported as FILE:LINE: <line> — expected ..., saw ...; the run goes\n"
      "on and exits 1.\n\n";
  // A command takes at least two lines: for `quit` these are "  quit" and "    quit:
  // OnApplicationQuit to everything, the scenes torn down".
  for (const Command& c : Commands()) {
    out += "  ";
    out += c.usage;
    out += "\n    ";
    out += HelpFor(c.name);
    out += "\n";
  }
  out += "\nRegistered by the engine and the game:";
  // Hooks are listed as they are registered at this moment, so one registered after the help was
  // built does not show. They appear as bare names, without usage or description.
  for (const std::string& name : engine::ScenarioHooks::Commands()) out += " " + name;
  out += "\n";
  return out;
}

}  // namespace woodyard
