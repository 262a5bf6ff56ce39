// The replay language: one row per command. A row names the words that
// start its line, parses the line once before the run and carries it out
// when the runner reaches it.
#include "replay/expectations.h"
#include "replay/input_commands.h"
#include "replay/layout.h"
#include "replay/script.h"
#include "replay/snapshot.h"

namespace {
// Adapts a judge to the signature of a row's run function. The judge is a template argument, so
// each use is a plain function that the table can hold, and it gets the player as const.
template <Verdict (*judged)(const Command&, const Player&)>
Step looking(const Command& c, Player& player) {
  return stepOf(judged(c, player));
}

// Names for the two bool columns, so that swapped values stand out in a row.
constexpr bool input = true, noInput = false, looks = true, acts = false;

// Pixel and rect share judgeRect, text and textpx share judgeText: their parsers fill the same
// fields, and just the written form differs. runLayout and runSnap return a Step themselves and
// need no adapter.
const CommandRow rows[] = {
    // word            parser          run                      gives    only looks
    {"key",            parseKeys,      runKeys,                 input,   acts},
    {"type",           parseTyped,     runTyped,                input,   acts},
    {"shift",          parseShift,     runShift,                input,   acts},
    {"close",          parseClose,     runClose,                input,   acts},
    {"retrace",        parseRetrace,   runRetrace,              noInput, acts},
    {"seconds",        parseSeconds,   runSeconds,              noInput, acts},
    {"at",             parseAt,        runAt,                   noInput, acts},
    {"expect pixel",   parsePixel,     looking<judgeRect>,      noInput, looks},
    {"expect rect",    parseRect,      looking<judgeRect>,      noInput, looks},
    {"expect colour",  parseColour,    looking<judgeColour>,    noInput, looks},
    {"expect text",    parseText,      looking<judgeText>,      noInput, looks},
    {"expect textpx",  parseTextPx,    looking<judgeText>,      noInput, looks},
    {"expect state",   parseState,     looking<judgeState>,     noInput, looks},
    {"expect file",    parseFileSize,  looking<judgeFile>,      noInput, looks},
    {"expect nofile",  parseNoFile,    looking<judgeNoFile>,    noInput, looks},
    {"expect ended",   parseEnded,     looking<judgeEnded>,     noInput, looks},
    {"expect screen",  parseScreen,    looking<judgeScreen>,    noInput, looks},
    {"expect layout",  parseLayout,    runLayout,               noInput, looks},
    {"snap",           parseSnap,      runSnap,                 noInput, looks},
};
}  // namespace

// The span views a constant array with static storage, so pointers to its rows stay valid while
// the program runs.
std::span<const CommandRow> commandRows() { return rows; }
