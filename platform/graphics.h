#pragma once
// The drawing kit: one 800 x 600 framebuffer of palette indices and the
// operations the system draws with. Backends only show the framebuffer.
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "platform/screen.h"

// The first argument of every drawing operation.
enum DrawMode { modeNone = 0, modeReplace = 1, modeXor = 2, modeOr = 3, modeAnd = 4 };

enum ScrollDirection { scrollUp = 0, scrollDown = 1, scrollLeft = 2, scrollRight = 3 };

// 16 (a VESA BIOS) when the backend's display opens, 0 when it cannot;
// later calls return the first call's result.
int detectVideoChip();
// 1 and a black screen when the chip was detected, else 0.
int setMode800x600();

// While one lives, what the kit draws is a picture's (platform/screen.h:
// shown through the session palette); otherwise the program's own.
struct PictureInk {
  PictureInk();
  ~PictureInk();
  PictureInk(const PictureInk&) = delete;
  PictureInk& operator=(const PictureInk&) = delete;

 private:
  uint8_t outer;
};
// A row from (x, y) with an ink for each pixel, for rows that mix a
// picture's pixels with the program's (the view's cells and grid lines);
// clipped to the screen, replacing.
void putInkedRow(int x, int y, std::span<const uint8_t> pixels, std::span<const uint8_t> inks);

void setPixel(int mode, int colour, int x, int y);
int getPixel(int x, int y);
void drawLine(int mode, int colour, int x1, int y1, int x2, int y2);
void drawRect(int mode, int colour, int x1, int y1, int x2, int y2);
void fillRect(int mode, int colour, int x1, int y1, int x2, int y2);
// Texts are CP437 codes (see platform/text.h).
void drawText(int mode, int foreground, int background, std::string_view text, int x, int y);
void drawTextVertical(int mode, int foreground, int background, std::string_view text, int x, int y);

// A row of pixels from (x, y) rightwards: read (0 off the screen) or
// written (clipped to the screen).
void getRow(int x, int y, std::span<uint8_t> pixels);
void putRow(int mode, int x, int y, std::span<const uint8_t> pixels);

// Blocks: word width - 1, word height - 1, then the pixels row by row,
// two to a little-endian word. A block that does not fit the span is refused.
int getBlock(int x1, int y1, int x2, int y2, std::span<uint16_t> block);
void putBlock(int mode, int x, int y, std::span<const uint16_t> block);

int scrollRect(int direction, int x1, int y1, int x2, int y2, int amount, int fillColour);
int floodFill(int x, int y, int oldColour, int newColour);

// Returns at the n-th start of the virtual 60 Hz retrace after the call.
void waitRetrace(int n);

// Clears the screen and forgets the detected chip: a fresh start-up.
void resetGraphics();
