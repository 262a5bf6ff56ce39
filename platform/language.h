#pragma once
// The language of the screen's texts: German, the program's own, or English.
// The platform chooses it before start-up; start-up leaves it as it is.
#include <string>
#include <string_view>

enum class Language { german, english };

Language language();
void setLanguage(Language chosen);

// "de" or "en", as --lang and a recording's head write it.
std::string_view languageCode(Language l);
// A language by its code (--lang); false for any other value.
bool parseLanguage(std::string_view value, Language& chosen);

// The locale in gettext's order: LANGUAGE's first entry, then LC_ALL,
// LC_MESSAGES and LANG, the first that is set and not empty. English when
// it starts with "en", German otherwise (unset, C, POSIX, de_DE, others).
Language languageOfLocale(std::string (*variable)(std::string_view name));

// The key that answers a question with yes: J in German, Y in English.
// Any other key means no.
int yesKey();
