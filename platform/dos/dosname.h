#pragma once
// 8.3 names: the character set, upper-casing, parsing of typed names, the
// short names of a folder's host names and FCB-style wildcard masks. All
// DOS names here are CP437 bytes; host names are UTF-8.
#include <string>
#include <string_view>
#include <vector>

// Letters, digits, _ ^ $ ~ ! # % & - { } @ ' ( ) and the CP437 letters.
bool isShortNameChar(unsigned char c);
// a..z and the CP437 lower-case letters that have a capital; others stay.
std::string upperDosName(std::string_view name);
// NAME or NAME.EXT: 1..8 and 0..3 characters of the set, one dot at most.
bool isShortName(std::string_view name);

// A typed name as DOS parses it: trailing blanks dropped, the name part cut
// to 8 and the extension to 3, the case kept. False for an empty name part,
// a second dot or a character outside the set.
bool parseDosName(std::string_view typed, std::string& parsed);

// The short name of each host name (same order): the name upper-cased when
// it is a short name unique in the folder ignoring case, else a ~N alias
// numbered in the bytewise order of the host names. Names beginning with
// "." must not be passed.
std::vector<std::string> shortNamesOf(const std::vector<std::string>& hostNames);

// A mask in the 8 + 3 field form, '?' where any character goes; false for a
// mask that cannot name a file (a second dot, a character outside the set).
bool maskFields(std::string_view mask, std::string& fields);
// Whether a short name matches the mask's fields.
bool fieldsMatch(const std::string& fields, std::string_view shortName);
