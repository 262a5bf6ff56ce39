#pragma once
// expect layout: the screen against the other language's screen at the same
// line. Text cells may show other characters, in the same colours; every
// other pixel must be the same.
#include <cstdint>
#include <string>
#include <vector>

using ScreenCopy = std::vector<uint8_t>;

ScreenCopy copyOfScreen();
// Empty when the layouts agree; else where and how the first cell differs.
std::string layoutDifference(const ScreenCopy& other);
