/*
 * Shows the credits page in place of the area below the strip, waits for a key and restores the
 * view.
 */
#include "app/credits.h"

#include <string>

#include "platform/graphics.h"
#include "platform/keyboard.h"
#include "platform/text.h"
#include "app/startup.h"
#include "store/view.h"

void showCredits() {
  fillRect(modeReplace, 0, 2, 80, 798, 598);
  drawTextAt(7, 17, titleLine(), 15, 0);
  drawTextAt(8, 17, std::string(64, '-'), 15, 0);
  drawTextAt(10, 17, "Für Fragen, Anregungen, Kritik oder sonstiges Blabla schreib an:"_cp, 14, 0);
  drawTextAt(12, 17, "die Entwickler von Spritewerk, siehe README.md", 15, 0);
  drawTextAt(14, 17, "oder schau einfach mal unter:", 14, 0);
  drawTextAt(16, 17, "README.md im Quellverzeichnis von Spritewerk", 15, 0);
  drawTextAt(18, 17, "Thanks to everyone who tried Spritewerk and reported", 14, 0);
  drawTextAt(20, 17, "the little Bug's, the ideas and the inspiration to do this.", 14, 0);
  // The empty literal at the end carries the _cp suffix, which then applies to the whole joined
  // text, including the month that the macro puts in as a literal.
  drawTextAt(24, 17, "viel Spaß beim Arbeiten... die Spritewerk-Entwickler, " SW_RELEASE_MONTH ""_cp, 15, 0);
  // The key that ends the wait is taken here, so the main menu does not get it as a command.
  while (pollKey() == keyNone) {
  }
  refreshView();
}
