/*
 * Plays a script against a program running in the same process. runReplay turns the command line
 * into a ReplaySetup; runReplayScript parses the script, first records the other language's
 * screens if a command compares layouts, then does the real run. Each run sets drives,
 * environment, language and recovery folder before execute installs act as the wait handler and
 * calls the program. From then on the program drives: whenever it waits, act carries out commands
 * from where the script stands. A ReplayStop thrown there unwinds through the program back to
 * execute; if the program returns by itself, finish takes the remaining commands.
 */
#include "replay/runner.h"

#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>

#include "platform/display.h"
#include "platform/dos/dosfs.h"
#include "platform/environment.h"
#include "platform/recovery_store.h"
#include "platform/sha256.h"
#include "platform/headless/headless.h"
#include "platform/text.h"
#include "replay/layout.h"
#include "replay/player.h"
#include "replay/script.h"
#include "app/startup.h"

namespace {
// Unwinds out of the program when the script is done with it. Deliberately
// no std::exception, so that the system's trap lets it pass.
struct ReplayStop {
  // The replay's status, not the program's: replayPassed when the script ran out, otherwise that
  // of the step that stopped it.
  int status;
};

// A copy has its own position and Player but shares the commands and the layouts map, which must
// outlive it.
struct Run {
  const std::vector<Command>* commands = nullptr;
  size_t next = 0;
  std::string_view name;
  Player player;
};

// The wait handler is given no run, so act finds it here; execute sets it for the length of a run.
Run* current = nullptr;

// Each line of the text escaped as the converter escapes names: the script's
// bytes cannot break a line or send the terminal a sequence.
std::string escapedLines(std::string_view text) {
  std::string out;
  // "a\nb" and "a\nb\n" both give two lines: without a final newline the break comes before
  // remove_prefix could step past the end, and with one the text is simply empty afterwards.
  for (size_t end; !text.empty(); text.remove_prefix(end + 1)) {
    end = std::min(text.find('\n'), text.size());
    out += escapedControls(text.substr(0, end)) + "\n";
    if (end == text.size()) break;
  }
  return out;
}

// The source and detail get their line breaks from escapedLines, so callers indent the detail
// themselves, as in "t.swr:3: at 4" followed by "  the clock reads 5 ms already".
void complain(std::string_view name, int line, std::string_view source, const std::string& detail) {
  std::cerr << escapedControls(name) << ":" << line << ": " << escapedLines(source) << escapedLines(detail)
            << std::flush;
}

// Carries out one command; true when it gave input.
bool carryOut(Run& run, const Command& c) {
  // A skipped command counts as done without input, so act goes straight on to the next. Input
  // must still be carried out, or the other run would never reach the same screens.
  if (run.player.recordingLayouts && c.row->onlyLooks && c.row->run != runLayout) return false;
  Step step = c.row->run(c, run.player);
  if (step.status != replayPassed) {
    complain(run.name, c.line, c.source, step.detail);
    throw ReplayStop{step.status};
  }
  return c.row->givesInput;
}

// The program waits: commands run until one gives input or time must pass.
void act(WaitPoint) {
  Run& run = *current;
  for (;;) {
    // Checked again after each command that gives no input, so a wait just begun holds back the
    // next command. With until at 2011500, a poll at 2011000 is sent away and the one at 2012000
    // goes on.
    if (run.player.waiting) {
      if (virtualMicros() < run.player.until) return noInputBefore(run.player.until);
      run.player.waiting = false;
    }
    // Comes after the wait check, so a script whose last line is a wait still lets that time pass
    // before the program is stopped.
    if (run.next == run.commands->size()) throw ReplayStop{replayPassed};
    // The position moves on before the command runs: if its input ends the program, finish starts
    // at the command after it.
    if (carryOut(run, (*run.commands)[run.next++])) return;
  }
}

// The program has ended: what is left of the script may only look.
int finish(Run& run) {
  for (; run.next < run.commands->size(); ++run.next) {
    const Command& c = (*run.commands)[run.next];
    if (!c.row->onlyLooks) {
      complain(run.name, c.line, c.source,
               "  the program has ended (status " + std::to_string(run.player.outcome.status) +
                   "); only expect and snap may follow\n");
      return replayMalformed;
    }
    // A failed expectation leaves by ReplayStop, so the result, which only tells of input, can be
    // dropped.
    carryOut(run, c);
  }
  return replayPassed;
}

// The program's own status goes into the outcome for the script to judge and does not become the
// result: a program ending with 4 passes if the script expects 4 or says nothing about it.
int execute(Run& run, int (*program)()) {
  resetHeadless();  // the program's start-up resets the rest
  current = &run;
  setWaitHandler(act);
  int status = replayPassed;
  try {
    // The outcome is assigned once the program has returned, so until then commands see it as
    // still running. finish stays inside the try because its commands can throw ReplayStop too.
    run.player.outcome = {true, program()};
    status = finish(run);
  } catch (const ReplayStop& stop) {
    status = stop.status;
  }
  setWaitHandler(nullptr);
  current = nullptr;
  return status;
}

// What the setup names, and the machine's TMPDIR unless it names one: where
// the host keeps temporary files says nothing about what the program does.
std::map<std::string, std::string> systemEnvironment(const ReplaySetup& setup) {
  std::map<std::string, std::string> environment = setup.environment;
  const char* hostTemp = std::getenv("TMPDIR");
  // emplace leaves an entry that is already there, so a TMPDIR named in the setup wins over the
  // host's.
  if (hostTemp) environment.emplace("TMPDIR", hostTemp);
  return environment;
}

bool mapDrives(const ReplaySetup& setup, const std::filesystem::path& base) {
  // Mappings outlast a run: without this the real run could keep drives that point into the other
  // run's copies.
  unmapAllDrives();
  bool namesC = false;
  for (const DriveOption& d : setup.drives) namesC = namesC || d.letter == 'C';
  if (!namesC && !mapDrive('C', base.string())) {
    std::cerr << "spritewerk-replay: the working folder cannot serve as drive C:\n";
    return false;
  }
  for (const DriveOption& d : setup.drives) {
    if (mapDrive(d.letter, d.folder)) continue;
    std::cerr << "spritewerk-replay: --drive " << d.letter << "=" << escapedControls(d.folder)
              << ": not a folder that can be used\n";
    return false;
  }
  return true;
}

// All of these settings are process-wide, so each run sets every one of them again before the
// program starts.
int runOnce(Run& run, const ReplaySetup& setup) {
  if (!mapDrives(setup, run.player.base)) return replayMalformed;
  setEnvironmentOverride(systemEnvironment(setup));
  setLanguage(setup.language);
  // Empty means no recovery copies and has to stay empty; making it absolute would not keep that
  // meaning.
  setRecoveryFolder(setup.recoveryFolder.empty() ? std::string() : std::filesystem::absolute(setup.recoveryFolder).string());
  return execute(run, setup.program ? setup.program : runProgram);
}

// The copies of the script's folders for the other language's run, removed
// afterwards (read-only ones too).
struct CopiedFolders {
  std::filesystem::path root;
  ~CopiedFolders() {
    std::error_code ec;
    // A folder without write permission would not let its entries be removed. Each folder is
    // visited before its contents, so it is opened up before the walk enters it. Links are passed
    // over because permissions would change their target, which may lie outside the copies.
    for (auto it = std::filesystem::recursive_directory_iterator(root, ec);
         it != std::filesystem::recursive_directory_iterator(); it.increment(ec))
      if (it->is_directory(ec) && !it->is_symlink(ec))
        std::filesystem::permissions(it->path(), std::filesystem::perms::owner_all, std::filesystem::perm_options::add, ec);
    std::filesystem::remove_all(root, ec);
  }
};

// A copy into the folder it copies would copy itself without end.
bool copyFolder(const std::filesystem::path& from, const std::filesystem::path& to) {
  std::error_code ec;
  // From /home/a, the target /home/a/tmp/x gives "tmp/x" and is refused, while /tmp/x gives
  // "../../tmp/x" and is accepted. Links are resolved first, and weakly, since the target does not
  // exist yet.
  std::filesystem::path inside = std::filesystem::weakly_canonical(to, ec).lexically_relative(
      std::filesystem::weakly_canonical(from, ec));
  if (!inside.empty() && *inside.begin() != "..") {
    std::cerr << "spritewerk-replay: expect layout: the temporary folder lies inside " << escapedControls(from.string())
              << "\n";
    return false;
  }
  std::filesystem::copy(from, to, std::filesystem::copy_options::recursive | std::filesystem::copy_options::copy_symlinks, ec);
  if (!ec) return true;
  std::cerr << "spritewerk-replay: expect layout: cannot copy " << escapedControls(from.string()) << ": "
            << ec.message() << "\n";
  return false;
}

// For expect layout the script first runs in the other language, in copies
// of its folders, keeping the screen at each expect layout and judging nothing.
int recordOtherLanguage(const Run& run, const ReplaySetup& setup) {
  std::error_code ec;
  std::string pattern = (std::filesystem::temp_directory_path(ec) / "spritewerk-layout-XXXXXX").string();
  // mkdtemp writes the name of the folder it made over the X's, so pattern is the real path from
  // here on.
  if (ec || !mkdtemp(pattern.data())) {
    std::cerr << "spritewerk-replay: expect layout: no temporary folder for the other language's run\n";
    return replayMalformed;
  }
  CopiedFolders copies{pattern};
  ReplaySetup other = setup;
  other.language = setup.language == Language::english ? Language::german : Language::english;
  // The copy starts at the first command like the real run, and what it records reaches that run
  // through the shared layouts pointer.
  Run reference = run;
  reference.player.base = copies.root / "C";
  reference.player.recordingLayouts = true;
  bool copied = copyFolder(run.player.base, reference.player.base);
  for (DriveOption& d : other.drives) {
    std::filesystem::path to = copies.root / std::string(1, d.letter);
    copied = copied && copyFolder(d.folder, to);
    d.folder = to.string();
  }
  if (!other.recoveryFolder.empty()) {
    std::filesystem::path to = copies.root / "recovery";
    if (std::filesystem::exists(other.recoveryFolder, ec)) copied = copied && copyFolder(other.recoveryFolder, to);
    // Redirected even when there was nothing to copy, so that the other run does not use the real
    // recovery folder.
    other.recoveryFolder = to.string();
  }
  if (!copied) return replayMalformed;
  int status = runOnce(reference, other);
  if (status != replayPassed) std::cerr << escapedControls(run.name) << ": the run in the other language stopped\n";
  return status;
}

// Asked before anything runs, because the other language's screens must exist by the first
// comparison; other scripts are spared the second run.
bool looksAtLayouts(const ParsedScript& parsed) {
  return std::any_of(parsed.commands.begin(), parsed.commands.end(),
                     [](const Command& c) { return c.row->run == runLayout; });
}
}  // namespace

int runReplayScript(std::string_view script, const ReplaySetup& setup, std::string_view scriptName) {
  // The whole script is parsed before the program starts, so an error in its last line means that
  // no command is carried out. parsed owns the commands both runs point to.
  ParsedScript parsed = parseScript(script);
  if (parsed.errorLine) {
    complain(scriptName, parsed.errorLine, parsed.errorSource, "  " + parsed.error);
    return replayMalformed;
  }
  LayoutScreens layouts;
  Run run;
  run.commands = &parsed.commands;
  run.player.base = std::filesystem::current_path();
  run.player.layouts = &layouts;
  run.name = scriptName;
  if (looksAtLayouts(parsed))
    if (int status = recordOtherLanguage(run, setup); status != replayPassed) return status;
  return runOnce(run, setup);
}

namespace {
int refuse(const std::string& message) {
  std::cerr << "spritewerk-replay: " << escapedControls(message)
            << "\nUsage: spritewerk-replay [--drive L=DIR]... [--env NAME=VALUE]... [--recovery DIR] [--lang de|en]\n"
               "                         [--hash] [--window [--speed N]] SCRIPT\n";
  return replayMalformed;
}

// "--name VALUE" or "--name=VALUE"; false when args[i] is not that option.
bool optionValue(std::string_view name, const std::vector<std::string>& args, size_t& i, std::string& value) {
  const std::string& arg = args[i];
  if (arg == name && i + 1 < args.size()) {
    // Moves i onto the value, so the caller's loop goes on after it. The value may begin with a
    // dash: "--speed -1" is taken here and refused by speedOf.
    value = args[++i];
    return true;
  }
  // The character after the name must be "=", so "--drives=x" is not taken for --drive. "--lang="
  // matches with an empty value, which the caller has to judge.
  if (arg.size() > name.size() && arg.compare(0, name.size(), name) == 0 && arg[name.size()] == '=') {
    value = arg.substr(name.size() + 1);
    return true;
  }
  return false;
}

// N of --speed: a number above 0, at most 1000.
bool speedOf(const std::string& value, double& speed) {
  // The number must fill the whole value: in fixed format "1e3" stops at the e and is refused, as
  // are "2x" and an empty value.
  auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), speed, std::chars_format::fixed);
  return ec == std::errc() && end == value.data() + value.size() && speed > 0 && speed <= 1000;
}

// The run, in the window when one is asked for.
int runShown(const std::string& script, const ReplaySetup& setup, const std::string& name, const ReplayWindow* window,
             double speed) {
  if (!window) return runReplayScript(script, setup, name);
  // A window that did not open is not closed; one that did is closed whatever status the run
  // returns.
  if (!window->open(speed)) return refuse("--window: no window can be opened");
  int status = runReplayScript(script, setup, name);
  window->close();
  return status;
}
}  // namespace

int runReplay(const std::vector<std::string>& args, const ReplayWindow* window) {
  ReplaySetup setup;
  std::string scriptPath, value;
  bool printHash = false, shown = false, paced = false;
  double speed = 1;
  for (size_t i = 0; i < args.size(); ++i) {
    if (args[i] == "--hash") {
      printHash = true;
    } else if (args[i] == "--window") {
      shown = true;
    } else if (optionValue("--speed", args, i, value)) {
      if (!speedOf(value, speed)) return refuse("--speed wants a number above 0, at most 1000, not '" + value + "'");
      paced = true;
    } else if (optionValue("--drive", args, i, value)) {
      DriveOption drive;
      std::string error = parseDriveOption(value, drive);
      if (!error.empty()) return refuse(error);
      setup.drives.push_back(drive);
    } else if (optionValue("--env", args, i, value)) {
      // Splits at the first "=": "A=b=c" sets A to "b=c", and "A=" sets it to nothing. If a name
      // is given twice, the later value stays.
      size_t eq = value.find('=');
      if (eq == 0 || eq == std::string::npos) return refuse("--env wants NAME=VALUE, not '" + value + "'");
      setup.environment[value.substr(0, eq)] = value.substr(eq + 1);
    } else if (optionValue("--recovery", args, i, value)) {
      if (value.empty()) return refuse("--recovery wants a folder");
      setup.recoveryFolder = value;
    } else if (optionValue("--lang", args, i, value)) {
      if (!parseLanguage(value, setup.language)) return refuse("--lang wants de or en, not '" + value + "'");
    } else if (args[i].starts_with("-") || !scriptPath.empty()) {
      // Also reached by an option that lacks its value at the end of the line, and by a second
      // script name.
      return refuse("unexpected argument '" + args[i] + "'");
    } else {
      scriptPath = args[i];
    }
  }
  // These wait until all arguments are read, since --speed may stand before --window.
  if (scriptPath.empty()) return refuse("no script named");
  if (paced && !shown) return refuse("--speed goes with --window");
  if (shown && !window) return refuse("--window: this build has no window");
  std::error_code ec;
  std::ifstream in(scriptPath, std::ios::binary);
  // On Linux a folder can be opened as a stream and would read as an empty script, which passes;
  // so a regular file is required as well.
  if (!std::filesystem::is_regular_file(scriptPath, ec) || !in) return refuse("cannot read the script " + scriptPath);
  std::stringstream text;
  text << in.rdbuf();
  int status = runShown(text.str(), setup, scriptPath, shown ? window : nullptr, speed);
  // Printed whatever the status, and on stdout, apart from the messages on stderr.
  if (printHash) std::cout << screenHash() << "\n";
  return status;
}
