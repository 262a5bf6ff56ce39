// The 8.3 name layer: typed names, masks and the short names of a folder.
// The input is lines: a typed name, a mask, then host names of one folder.
#include <algorithm>
#include <map>
#include <set>

#include "fuzz/fuzz_support.h"
#include "platform/dos/dosname.h"

// Names of a folder: a few dozen of them fit well.
SW_FUZZ_INPUTS_UP_TO(4096)

namespace {

void checkTypedName(const std::string& typed) {
  std::string parsed;
  if (!parseDosName(typed, parsed)) return;
  require(isShortName(parsed), "a parsed name is no 8.3 name");
  std::string again;
  require(parseDosName(parsed, again) && again == parsed, "parsing a parsed name changed it");
  require(isShortName(upperDosName(parsed)), "upper-casing broke a short name");
  // A short name used as a mask matches itself, upper-cased.
  std::string fields;
  require(maskFields(parsed, fields) && fields.size() == 11, "a short name is no mask");
  require(fieldsMatch(fields, upperDosName(parsed)), "a short name does not match itself");
}

void checkMask(const std::string& mask, const std::vector<std::string>& shorts) {
  std::string fields;
  if (!maskFields(mask, fields)) return;
  require(fields.size() == 11, "mask fields are not 8 + 3");
  std::string all;
  require(maskFields("*.*", all), "*.* is refused");
  for (const std::string& name : shorts) {
    require(fieldsMatch(all, name), "*.* misses a name");
    fieldsMatch(fields, name);
  }
}

// Host names as a folder holds them: no "/", no NUL, none hidden, unique.
std::vector<std::string> hostNamesOf(const std::vector<std::string>& lines) {
  std::set<std::string> names;
  for (size_t i = 2; i < lines.size() && names.size() < 64; ++i) {
    std::string name = lines[i].substr(0, 255);
    std::replace(name.begin(), name.end(), '/', '_');
    std::replace(name.begin(), name.end(), '\0', '_');
    if (!name.empty() && name[0] != '.') names.insert(name);
  }
  return {names.begin(), names.end()};
}

void checkShortNames(std::vector<std::string> hosts) {
  std::vector<std::string> shorts = shortNamesOf(hosts);
  require(shorts.size() == hosts.size(), "not one short name per host name");
  std::map<std::string, std::string> byHost;
  std::set<std::string> unique;
  for (size_t i = 0; i < hosts.size(); ++i) {
    require(isShortName(shorts[i]), "a short name is no 8.3 name");
    require(upperDosName(shorts[i]) == shorts[i], "a short name is not upper case");
    require(unique.insert(shorts[i]).second, "two host names share a short name");
    byHost[hosts[i]] = shorts[i];
  }
  // The same folder read in another order gives every name the same short name.
  std::reverse(hosts.begin(), hosts.end());
  std::vector<std::string> again = shortNamesOf(hosts);
  for (size_t i = 0; i < hosts.size(); ++i) require(byHost[hosts[i]] == again[i], "short names depend on the order");
  checkMask("*.*", again);
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > maxFuzzInput) return -1;
  std::vector<std::string> lines = linesOf(data, size);
  checkTypedName(lines[0]);
  std::vector<std::string> hosts = hostNamesOf(lines);
  checkShortNames(hosts);
  if (lines.size() > 1) checkMask(lines[1], shortNamesOf(hosts));
  return 0;
}
