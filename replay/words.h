#pragma once
// The pieces every command's parser uses: the words of a line, numbers in
// a range, texts in code page 437. A parser that finds the line malformed
// throws Malformed with what is wrong.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

struct Malformed {
  std::string message;
};
[[noreturn]] void malformed(std::string message);

bool blank(char c);
std::vector<std::string_view> splitWords(std::string_view s);
// A whole number from low to high; what names it in the message.
int64_t number(std::string_view word, int64_t low, int64_t high, std::string_view what);
void wantWords(const std::vector<std::string_view>& words, size_t count, std::string_view form);
// yes for the word yes, false for no; anything else is malformed.
bool choice(std::string_view word, std::string_view yes, std::string_view no, std::string_view form);
// UTF-8 as CP437 codes; a character CP437 lacks cannot be typed or drawn.
std::string cp437Text(std::string_view utf8);
int colourNumber(std::string_view word);
int xNumber(std::string_view word);
int yNumber(std::string_view word);
