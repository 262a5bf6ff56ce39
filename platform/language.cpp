/*
 * Keeps the chosen language in one file-local variable that yesKey reads at each call, so a later
 * setLanguage changes the answer key at once.
 */
#include "platform/language.h"

namespace {
Language chosenLanguage = Language::german;
}

Language language() { return chosenLanguage; }

void setLanguage(Language chosen) { chosenLanguage = chosen; }

std::string_view languageCode(Language l) { return l == Language::english ? "en" : "de"; }

bool parseLanguage(std::string_view value, Language& chosen) {
  for (Language l : {Language::german, Language::english}) {
    if (value != languageCode(l)) continue;
    chosen = l;
    return true;
  }
  return false;
}

Language languageOfLocale(std::string (*variable)(std::string_view name)) {
  std::string value = variable("LANGUAGE");
  // Without a colon find gives npos and substr keeps the whole value; ":en" leaves an empty text,
  // so the loop goes on to LC_ALL.
  value = value.substr(0, value.find(':'));
  for (std::string_view name : {"LC_ALL", "LC_MESSAGES", "LANG"})
    if (value.empty()) value = variable(name);
  return value.starts_with("en") ? Language::english : Language::german;
}

int yesKey() { return chosenLanguage == Language::english ? 'Y' : 'J'; }
