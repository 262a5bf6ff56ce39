#pragma once
// What the system reads of the environment (TEMP, TMP). The replay runner
// replaces the real environment with its --env values.
#include <map>
#include <string>
#include <string_view>

std::string environmentValue(std::string_view name);
void setEnvironmentOverride(std::map<std::string, std::string> values);
