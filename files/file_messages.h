#pragma once
// The messages and questions the load and save commands show in the
// MessageBox; each message waits for a key, each question for the yes key.
#include <string>
#include <string_view>

// "spritewerk: NAME: WHAT" on stderr, the name (UTF-8) with its control
// characters escaped so that the line stays one line.
void reportFileLine(std::string_view utf8Name, const std::string& what);
// The load's message for a file it did not load: "Datei existiert nicht !"
// when the file is not there, else "Dateiformat unbekannt !".
std::string_view loadMessage(std::string_view dosName);
// The reason on stderr, then loadMessage in the MessageBox until a key.
void reportNotLoaded(std::string_view dosName, const std::string& reason);
// The MessageBox's "Speichern fehlgeschlagen !", and the reason on stderr.
void reportSaveFailed(std::string_view dosName, const std::string& reason);
// The target slot (or the first of several) holds an edited picture.
bool mayReplacePicture();
bool mayReplacePictures();
// True when the file does not exist or the user answers yes.
bool mayOverwriteFile(std::string_view dosName);

// A DOS error number as the reason on stderr ("no such file"), for a file
// being read and for one being saved.
std::string readErrorText(int number);
std::string saveErrorText(int number);
