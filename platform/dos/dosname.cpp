/*
 * Turns host file names into 8.3 short names in CP437, checks and cuts typed names, and matches
 * names against DOS masks. shortNamesOf keeps a host name that is already valid once upper-cased
 * and has AliasMaker invent a ~N alias for the rest, so an alias depends on all the names passed
 * in together. A mask goes through maskFields once, and fieldsMatch then compares the result with
 * each short name. Nothing is kept between calls.
 */
#include "platform/dos/dosname.h"

#include <algorithm>
#include <numeric>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

#include "platform/text.h"

namespace {
// Dot, blank, '*' and '?' are absent: they separate, pad or match, and so cannot be part of a
// name.
constexpr std::string_view specialChars = "_^$~!#%&-{}@'()";

// CP437 lower-case letters and their capitals.
constexpr unsigned char lowerHigh[] = {0x81, 0x82, 0x84, 0x86, 0x87, 0x91, 0x94, 0xA4};
// Paired with lowerHigh by position, 0x81 with 0x9A and so on; both arrays must keep the same
// length and order.
constexpr unsigned char upperHigh[] = {0x9A, 0x90, 0x8E, 0x8F, 0x80, 0x92, 0x99, 0xA5};

unsigned char upperDosChar(unsigned char c) {
  if (c >= 'a' && c <= 'z') return static_cast<unsigned char>(c - 'a' + 'A');
  for (size_t i = 0; i < sizeof lowerHigh; ++i)
    if (lowerHigh[i] == c) return upperHigh[i];
  return c;
}

bool allShortNameChars(std::string_view s) {
  return std::all_of(s.begin(), s.end(), [](char c) { return isShortNameChar(static_cast<unsigned char>(c)); });
}

// The characters an alias takes: before the last dot every character counts
// (spaces dropped, others '_'), after it only the valid ones, three at most.
void aliasParts(std::string_view cp437, std::string& base, std::string& ext) {
  // Without a dot the whole name is the base. "a.b.c" gives "A_B" and "C".
  size_t dot = cp437.rfind('.');
  std::string_view before = cp437.substr(0, dot);
  std::string_view after = dot == std::string_view::npos ? std::string_view() : cp437.substr(dot + 1);
  for (char c : before) {
    if (c == ' ') continue;
    unsigned char u = upperDosChar(static_cast<unsigned char>(c));
    base += isShortNameChar(u) ? static_cast<char>(u) : '_';
  }
  for (char c : after) {
    unsigned char u = upperDosChar(static_cast<unsigned char>(c));
    if (isShortNameChar(u) && ext.size() < 3) ext += static_cast<char>(u);
  }
}

// The host name upper-cased as a short name; "" when it is none.
std::string directName(const std::string& host) {
  std::string cp437 = cp437FromUtf8(host);
  // A character that CP437 lacks does not survive the way there and back, so such a name gets an
  // alias.
  if (utf8FromCp437(cp437) != host) return "";
  std::string upper = upperDosName(cp437);
  return isShortName(upper) ? upper : "";
}

// Assigns ~N aliases in order; a counter per prefix and extension spares
// re-trying the numbers that are already used.
class AliasMaker {
 public:
  explicit AliasMaker(std::unordered_set<std::string> names) : taken(std::move(names)) {}

  std::string make(const std::string& host) {
    std::string base, ext;
    aliasParts(cp437FromUtf8(host), base, ext);
    base.resize(std::min<size_t>(base.size(), 6));
    // Keyed by the cut base, so all names starting with LONGFI and ending in .KEL share one
    // counter. A new entry starts at 0, which the loop raises to 1.
    int& next = nextNumber[std::string(base).append(1, '.').append(ext)];
    for (int n = std::max(next, 1);; ++n) {
      std::string tail(1, '~');
      tail += std::to_string(n);
      // The base gives way as the number grows, keeping eight characters: LONGFI~9, then LONGF~10.
      std::string alias = base.substr(0, 8 - std::min<size_t>(tail.size(), 8)).append(tail);
      if (!ext.empty()) alias.append(".").append(ext);
      // Inserting tests and reserves the alias in one step. The test is needed despite the
      // counter, since real names hold numbers too and shortened bases of different counters can
      // meet.
      if (taken.insert(alias).second) {
        next = n + 1;
        return alias;
      }
    }
  }

 private:
  std::unordered_set<std::string> taken;
  std::unordered_map<std::string, int> nextNumber;
};
}  // namespace

// Accepts lower-case letters as well, so callers that need capitals must convert first.
bool isShortNameChar(unsigned char c) {
  if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9')) return true;
  if (c >= 0x80) return c <= 0x9A || (c >= 0xA0 && c <= 0xA5) || c == 0xE1;
  return specialChars.find(static_cast<char>(c)) != std::string_view::npos;
}

std::string upperDosName(std::string_view name) {
  std::string out(name);
  for (char& c : out) c = static_cast<char>(upperDosChar(static_cast<unsigned char>(c)));
  return out;
}

// A second dot falls into the extension and fails there as an invalid character; a trailing dot is
// refused too.
bool isShortName(std::string_view name) {
  size_t dot = name.find('.');
  std::string_view base = name.substr(0, dot);
  std::string_view ext = dot == std::string_view::npos ? std::string_view() : name.substr(dot + 1);
  if (base.empty() || base.size() > 8 || ext.size() > 3) return false;
  if (dot != std::string_view::npos && ext.empty()) return false;
  return allShortNameChars(base) && allShortNameChars(ext);
}

// Long parts are cut, not refused, but are checked in full first, so a bad character beyond the
// cut still fails. A trailing dot is dropped, the case is kept, and parsed stays untouched on
// failure.
bool parseDosName(std::string_view typed, std::string& parsed) {
  while (!typed.empty() && typed.back() == ' ') typed.remove_suffix(1);
  size_t dot = typed.find('.');
  std::string_view base = typed.substr(0, dot);
  std::string_view ext = dot == std::string_view::npos ? std::string_view() : typed.substr(dot + 1);
  if (base.empty() || ext.find('.') != std::string_view::npos) return false;
  if (!allShortNameChars(base) || !allShortNameChars(ext)) return false;
  parsed = std::string(base.substr(0, 8));
  if (!ext.empty()) parsed.append(".").append(ext.substr(0, 3));
  return true;
}

std::vector<std::string> shortNamesOf(const std::vector<std::string>& hostNames) {
  std::vector<std::string> result(hostNames.size());
  std::unordered_map<std::string, int> caseCount;
  for (size_t i = 0; i < hostNames.size(); ++i) {
    result[i] = directName(hostNames[i]);
    if (!result[i].empty()) ++caseCount[result[i]];
  }
  // Every direct name is reserved before the first alias is made; otherwise an alias could take
  // the name of a real CASE~1.TXT.
  std::unordered_set<std::string> taken;
  for (std::string& name : result) {
    if (name.empty()) continue;
    if (caseCount[name] > 1)
      name.clear();  // case duplicates: each gets an alias
    else
      taken.insert(name);
  }

  std::vector<size_t> order(hostNames.size());
  std::iota(order.begin(), order.end(), 0);
  // Numbering in bytewise order makes the aliases independent of the order in which the host names
  // arrive.
  std::sort(order.begin(), order.end(), [&](size_t a, size_t b) { return hostNames[a] < hostNames[b]; });
  AliasMaker aliases(std::move(taken));
  for (size_t i : order)
    if (result[i].empty()) result[i] = aliases.make(hostNames[i]);
  return result;
}

bool maskFields(std::string_view mask, std::string& fields) {
  if (mask.empty()) mask = "*.*";
  size_t dot = mask.find('.');
  std::string_view base = mask.substr(0, dot);
  std::string_view ext = dot == std::string_view::npos ? std::string_view("*") : mask.substr(dot + 1);
  if (ext.find('.') != std::string_view::npos) return false;
  fields.clear();
  auto addField = [&](std::string_view part, size_t width) {
    size_t start = fields.size();
    for (char c : part) {
      if (fields.size() - start == width) break;
      if (c == '*') {
        fields.append(width - (fields.size() - start), '?');
        break;
      }
      unsigned char u = upperDosChar(static_cast<unsigned char>(c));
      if (c != '?' && !isShortNameChar(u)) return false;
      fields += static_cast<char>(u);
    }
    fields.append(width - (fields.size() - start), ' ');
    return true;
  };
  return addField(base, 8) && addField(ext, 3);
}

// '?' also matches the padding blanks, which is why *.* finds README; a blank in the mask matches
// only the end of a part.
bool fieldsMatch(const std::string& fields, std::string_view shortName) {
  size_t dot = shortName.find('.');
  std::string name(shortName.substr(0, dot));
  std::string ext(dot == std::string_view::npos ? std::string_view() : shortName.substr(dot + 1));
  name.resize(8, ' ');
  ext.resize(3, ' ');
  std::string padded = name + ext;
  for (size_t i = 0; i < 11; ++i)
    if (fields[i] != '?' && fields[i] != padded[i]) return false;
  return true;
}
