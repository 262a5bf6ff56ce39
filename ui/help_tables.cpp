// The nine help tables, each ending with the item "*".
#include <string_view>

#include "platform/text.h"
#include "ui/help_tables.h"

namespace {
// Undo and redo: row 22 of the editor's panel.
constexpr std::string_view undoLine = "  ^Z-^Y...rückgängig/wieder"_cp;

// Rows 25 and 26 of the editor's panel; each state word is seven characters.
constexpr std::string_view onionSkinLine = "      N...Zwiebelhaut: ";
constexpr std::string_view onionSkinWords[] = {"aus    ", "vorher ", "nachher", "beide  "};
constexpr std::string_view tilePreviewLine = "      W...Kachelvorschau";

constexpr std::string_view paletteLines[] = {"  7...Palette laden", "  8...Palette speichern", "  9...Standardpalette"};

constexpr std::string_view mainMenu[] = {
    "Hauptmenü:"_cp, " ", "  1...Sequenz neu", "  2...Sequenz laden", "  3...Sequenz speichern",
    "  4...Einzelbild neu", "  5...Einzelbild laden", "  6...Einzelbild speichern", " ",
    "  A...Animationsmenü"_cp, "  B...Bearbeiten", " ", "ESC...Programm beenden", " ", "  C...Credits",
    "*"};

constexpr std::string_view editor[] = {
    "Bearbeiten:", " ", "    H-V...Spiegeln", "      K...Kopieren", "      T...Farben tauschen",
    "      B...Füllen Bereich"_cp, "      G...Füllen grafisch"_cp, "      O...Raster ein/aus",
    "L-R-U-D...Scrollen", " ", "  SPACE...setzen  (F11 Follow off)", "   ENTF...löschen (F12 Follow off)"_cp,
    " ", "      F...Farbauswahl", "      A...Animationsmenü"_cp, "    ESC...zurück zum Hauptmenü"_cp, undoLine, "*"};

constexpr std::string_view colourChoice[] = {
    "Wählen Sie mit den Pfeiltasten"_cp, "eine Farbe aus.", " ", ">SPACE< für Farbe SETZEN"_cp,
    ">ENTF<  für Farbe LÖSCHEN"_cp, " ", ">ESC< für Abbruch."_cp, "*"};

constexpr std::string_view savePicture[] = {
    "Einzelbild speichern:", " ", "Wählen Sie das Bild aus welches"_cp, "gespeichert werden soll und",
    "drücken Sie ENTER."_cp, "*"};

constexpr std::string_view saveSequence[] = {
    "Sequenz speichern:", " ", "Wählen Sie das letzte Bild in"_cp, "der Sequenz aus. Von Bild 1 bis",
    "zu diesem wird gespeichert.", "Wenn Sie fertig sind, drücken"_cp, "Sie ENTER.", "*"};

constexpr std::string_view loadPicture[] = {
    "Einzelbild laden:", " ", "Wählen Sie die Position aus"_cp, "auf die das Bild geladen",
    "werden soll und drücken Sie"_cp, "ENTER.", "*"};

constexpr std::string_view loadSequence[] = {
    "Sequenz laden:", " ", "Wählen Sie die Position aus"_cp, "ab der die Sequenz geladen",
    "werden soll und drücken Sie"_cp, "ENTER.", "*"};

constexpr std::string_view animationChoice[] = {
    "Sequenz animieren:    Wählen Sie das letzte Bild der Animationsphase aus und drücken Sie ENTER."_cp,
    "*"};

constexpr std::string_view animationSettings[] = {
    "- / +", " ", "P / F -    Framepause:", "    A - Animationsart:", "T / Z -  Repetierzeit:",
    "    O -        Raster:", "    S -    Slowmotion:", "    E -     'ein mal':", "Li/Re -  Versatz hor.:",
    "Ho/Ru -  Versatz ver.:", "J / K -    Bildpause:", "*"};
}  // namespace

std::string_view undoHelpLine() { return undoLine; }

std::span<const std::string_view> paletteHelpLines() { return paletteLines; }

std::string_view onionSkinHelpLine() { return onionSkinLine; }

std::string_view onionSkinWord(int onionSkin) { return onionSkinWords[onionSkin]; }

std::string_view tilePreviewHelpLine() { return tilePreviewLine; }

std::span<const std::string_view> helpTable(HelpTable table) {
  switch (table) {
    case HelpTable::mainMenu: return mainMenu;
    case HelpTable::editor: return editor;
    case HelpTable::colourChoice: return colourChoice;
    case HelpTable::savePicture: return savePicture;
    case HelpTable::saveSequence: return saveSequence;
    case HelpTable::loadPicture: return loadPicture;
    case HelpTable::loadSequence: return loadSequence;
    case HelpTable::animationChoice: return animationChoice;
    case HelpTable::animationSettings: return animationSettings;
  }
  return {};
}
