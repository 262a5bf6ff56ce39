#pragma once
// The messages and questions the load and save commands show in the
// MessageBox; each message waits for a key, each question for J.
#include <string>
#include <string_view>

// The load's reasons, as the MessageBox shows them.
constexpr std::string_view missingFileText = "     Datei existiert nicht !";
constexpr std::string_view unknownFormatText = "      Dateiformat unbekannt !";

void reportMissingFile();
void reportUnknownFormat();
// The MessageBox's "Speichern fehlgeschlagen !", and the reason on stderr.
void reportSaveFailed(std::string_view dosName, const std::string& reason);
// The target slot (or the first of several) holds an edited picture.
bool mayReplacePicture();
bool mayReplacePictures();
// True when the file does not exist or the user answers J.
bool mayOverwriteFile(std::string_view dosName);

// A DOS error number as the reason on stderr ("no such file"), for a file
// being read and for one being saved.
std::string readErrorText(int number);
std::string saveErrorText(int number);
