#pragma once
// The shared state by the names the replay scripts check it with: one row
// per name, read when asked, so that a check sees the state of that moment.
#include <string_view>

// How a name's values are written in a script.
enum class StateValue {
  number,  // a whole number
  flag,    // true or false
  pause,   // a number, or none for pauseNone
  colour,  // #rrggbb (0xRRGGBB)
};

struct StateName {
  std::string_view name;
  int indexes;  // 0: a plain name; else name[k] for k from 0 to indexes - 1
  int count;    // how many values the name has
  StateValue kind;
  int (*read)(int k, int i);  // value i of name[k] (k is 0 for a plain name)
};

// The row of a name, without its index ("width" for width[3]); null when none.
const StateName* findStateName(std::string_view name);
