#pragma once
// The lines of help table `number`, ending with the item "*".
#include <span>
#include <string_view>

std::span<const std::string_view> helpTable(int number);
