/*
 * Checks the locale rule against a table, then the codes parseLanguage takes and the key that
 * means yes. The locale cases leave the process's real environment alone: each fills a map, and a
 * lookup function over that map is handed to languageOfLocale. As languageOfLocale takes a plain
 * function pointer, the lookup cannot capture anything, so the map has to live at namespace scope.
 * The yes-key test changes the language of the whole process and ends on German, the value it
 * starts with.
 */
#include "platform/language.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace {
std::map<std::string, std::string> environment;

// An unset name gives an empty text, the same as a variable set to nothing, which is why
// languageOfLocale can decide with empty() alone.
std::string variable(std::string_view name) {
  auto it = environment.find(std::string(name));
  return it == environment.end() ? std::string() : it->second;
}

struct LocaleCase {
  std::map<std::string, std::string> variables;
  Language expected;
};

// gettext's order: LANGUAGE's first entry, LC_ALL, LC_MESSAGES, LANG; the
// first set and not empty decides, and only "en..." gives English.
TEST(Language, LocaleRule) {
  const LocaleCase cases[] = {
      {{}, Language::german},
      {{{"LANG", "en_US.UTF-8"}}, Language::english},
      {{{"LANG", "en"}}, Language::english},
      {{{"LANG", "de_DE.UTF-8"}}, Language::german},
      {{{"LANG", "C"}}, Language::german},
      {{{"LANG", "POSIX"}}, Language::german},
      {{{"LANG", "C.UTF-8"}}, Language::german},
      {{{"LANG", "fr_FR.UTF-8"}}, Language::german},
      {{{"LANG", "english"}}, Language::english},
      {{{"LANG", "EN_US"}}, Language::german},
      {{{"LC_MESSAGES", "en_GB.UTF-8"}, {"LANG", "de_DE.UTF-8"}}, Language::english},
      {{{"LC_MESSAGES", "de_DE.UTF-8"}, {"LANG", "en_US.UTF-8"}}, Language::german},
      {{{"LC_ALL", "de_AT.UTF-8"}, {"LC_MESSAGES", "en_GB"}, {"LANG", "en_US"}}, Language::german},
      {{{"LC_ALL", "en_US.UTF-8"}, {"LC_MESSAGES", "de_DE"}}, Language::english},
      {{{"LANGUAGE", "en_GB:de"}, {"LC_ALL", "de_DE.UTF-8"}}, Language::english},
      {{{"LANGUAGE", "de:en"}, {"LANG", "en_US.UTF-8"}}, Language::german},
      {{{"LANGUAGE", "fr:en"}, {"LANG", "en_US.UTF-8"}}, Language::german},
      // Empty values count as unset.
      {{{"LANGUAGE", ""}, {"LC_ALL", ""}, {"LC_MESSAGES", ""}, {"LANG", "en_US.UTF-8"}}, Language::english},
      {{{"LANGUAGE", ""}, {"LC_ALL", "de_DE"}, {"LANG", "en_US.UTF-8"}}, Language::german},
      {{{"LANGUAGE", ":en"}, {"LANG", "de_DE"}}, Language::german},
      {{{"LC_ALL", ""}, {"LC_MESSAGES", "en_US"}}, Language::english},
  };
  for (const LocaleCase& c : cases) {
    // Assignment replaces the whole map, so no variable of the case before reaches this one.
    environment = c.variables;
    std::string shown;
    for (const auto& [name, value] : c.variables) shown += name + "=" + value + " ";
    EXPECT_EQ(languageOfLocale(variable), c.expected) << shown;
  }
}

TEST(Language, OptionValues) {
  Language chosen = Language::german;
  EXPECT_TRUE(parseLanguage("en", chosen));
  EXPECT_EQ(chosen, Language::english);
  EXPECT_TRUE(parseLanguage("de", chosen));
  EXPECT_EQ(chosen, Language::german);
  for (std::string_view bad : {"", "EN", "english", "en_US", "fr", "d"}) {
    // Set again for each value, and to English, so that a refused value that wrote German would
    // show.
    chosen = Language::english;
    EXPECT_FALSE(parseLanguage(bad, chosen)) << bad;
    EXPECT_EQ(chosen, Language::english) << "a refused value changes nothing: " << bad;
  }
}

TEST(Language, YesKeyFollowsTheLanguage) {
  setLanguage(Language::english);
  EXPECT_EQ(yesKey(), 'Y');
  setLanguage(Language::german);
  EXPECT_EQ(yesKey(), 'J');
}
}  // namespace
