/*
 * Looks up environment values in the process, or in an override map once one is set.
 */
#include "platform/environment.h"

#include <cstdlib>
#include <optional>

namespace {
std::optional<std::map<std::string, std::string>> override;
}

std::string environmentValue(std::string_view name) {
  std::string key(name);
  if (override) {
    auto it = override->find(key);
    // A name the override lacks reads as empty; the real environment is not consulted.
    return it == override->end() ? std::string() : it->second;
  }
  const char* value = std::getenv(key.c_str());
  return value ? value : "";
}

void setEnvironmentOverride(std::map<std::string, std::string> values) { override = std::move(values); }
