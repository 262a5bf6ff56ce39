/*
 * Ends the program, asking first if a picture has unsaved changes; endProgram leaves by throwing
 * ProgramEnd.
 */
#include "app/quit.h"

#include <string>

#include "platform/console.h"
#include "platform/ending.h"
#include "platform/keyboard.h"
#include "ui/message_box.h"
#include "ui/prompt.h"
#include "app/startup.h"
#include "store/state.h"
#include "store/view.h"
#include "platform/screen_texts.h"

void endProgram() {
  consoleTextMode(25);
  consoleTitleLine(std::string(11, ' ') + std::string(titleLine()));
  throw ProgramEnd{statusQuit};
}

void confirmQuit() {
  // endProgram does not return, so the question below is reached only with changes.
  if (!anyPictureChanged()) endProgram();
  openPromptBand();
  drawTextAt(25, 5, screenText(Text::quitQuestion), 15, 0);
  if (questionAnsweredYes()) endProgram();
  closePromptBand();
  refreshView();
}

void closeButtonPressed() {
  // The question is asked only when the first test fails.
  if (!anyPictureChanged() || askQuitQuestion()) endProgram();
}
