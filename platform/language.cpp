#include "platform/language.h"

namespace {
Language chosenLanguage = Language::german;
}

Language language() { return chosenLanguage; }

void setLanguage(Language chosen) { chosenLanguage = chosen; }

bool parseLanguage(std::string_view value, Language& chosen) {
  if (value != "de" && value != "en") return false;
  chosen = value == "en" ? Language::english : Language::german;
  return true;
}

Language languageOfLocale(std::string (*variable)(std::string_view name)) {
  std::string value = variable("LANGUAGE");
  value = value.substr(0, value.find(':'));
  for (std::string_view name : {"LC_ALL", "LC_MESSAGES", "LANG"})
    if (value.empty()) value = variable(name);
  return value.starts_with("en") ? Language::english : Language::german;
}

int yesKey() { return chosenLanguage == Language::english ? 'Y' : 'J'; }
