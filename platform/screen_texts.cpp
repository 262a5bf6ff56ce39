// The one table of the screen's texts. German is exactly what the program
// has always shown; English fits each field (screen_texts_test.cpp holds it
// to that).
#include "platform/screen_texts.h"

#include "platform/font.h"
#include "platform/language.h"
#include "platform/text.h"

namespace {
// The last text column left of a pixel edge.
constexpr int lastColumnBefore(int rightPixel) { return (rightPixel + 1) / glyphWidth - 1; }

// The fields of the screen's areas, from their edges in pixels or columns.
constexpr int screenLast = lastColumnBefore(799);
constexpr int panelLast = lastColumnBefore(helpPanelRight);
constexpr int bandLast = lastColumnBefore(promptBandRight - 1);  // inside its frame
constexpr int boxLast = messageBoxColumn + messageBoxInner;
constexpr int dialogLast = dialogColumn + dialogWidth - 2;        // inside its frame
constexpr TextField dialogTitle{dialogColumn, dialogColumn + dialogWidth - 1};
constexpr int listLast = 46;                           // inside the file list's frame, columns 32 to 47
constexpr int settingsLabelLast = 23;                  // the animation settings' values start at column 24
constexpr int settingsValueLast = 44;                  // and end where the stage's texts start
constexpr TextField panel{2, panelLast};
constexpr TextField band{5, bandLast};
constexpr TextField box{33, boxLast};
constexpr TextField settingsLabel{2, settingsLabelLast};
constexpr TextField stage{45, screenLast};
constexpr TextField creditsLine{17, screenLast};
// A label a number follows on its row: exactly as wide as the German one.
constexpr TextField labelOf(int column, std::string_view german) {
  return {column, column + static_cast<int>(german.size()) - 1, true};
}
// A text in a field as wide as the German one (a box sized by it).
constexpr TextField widthOf(int column, std::string_view german) {
  return {column, column + static_cast<int>(german.size()) - 1};
}
// A value drawn over the other values of its place.
constexpr TextField valueAt(int column, int lastColumn = panelLast) { return {column, lastColumn, true}; }

constexpr std::string_view windowQuit = "Wirklich beenden J/N ?";
constexpr std::string_view windowRecovery = "Ungesicherte Bilder wiederherstellen J/N ?";
constexpr std::string_view fileNameGerman = "Dateiname: [                       ]";

constexpr TextRow rows[] = {
    // The main menu's help table.
    {Text::mainMenuHelp, "Hauptmenü:"_cp, "Main menu:", panel},
    {Text::more, " ", " ", panel},
    {Text::more, "  1...Sequenz neu", "  1...New sequence", panel},
    {Text::more, "  2...Sequenz laden", "  2...Load sequence", panel},
    {Text::more, "  3...Sequenz speichern", "  3...Save sequence", panel},
    {Text::more, "  4...Einzelbild neu", "  4...New picture", panel},
    {Text::more, "  5...Einzelbild laden", "  5...Load picture", panel},
    {Text::more, "  6...Einzelbild speichern", "  6...Save picture", panel},
    {Text::more, " ", " ", panel},
    {Text::more, "  A...Animationsmenü"_cp, "  A...Animation menu", panel},
    {Text::more, "  B...Bearbeiten", "  B...Edit", panel},
    {Text::more, " ", " ", panel},
    {Text::more, "ESC...Programm beenden", "ESC...Quit", panel},
    {Text::more, " ", " ", panel},
    {Text::more, "  C...Credits", "  C...Credits", panel},
    // The editor's; the follow indicators overwrite "off" at column 32.
    {Text::editorHelp, "Bearbeiten:", "Edit:", panel},
    {Text::more, " ", " ", panel},
    {Text::more, "    H-V...Spiegeln", "    H-V...Mirror", panel},
    {Text::more, "      K...Kopieren", "      K...Copy", panel},
    {Text::more, "      T...Farben tauschen", "      T...Swap colours", panel},
    {Text::more, "      B...Füllen Bereich"_cp, "      B...Fill area", panel},
    {Text::more, "      G...Füllen grafisch"_cp, "      G...Fill connected", panel},
    {Text::more, "      O...Raster ein/aus", "      O...Grid on/off", panel},
    {Text::more, "L-R-U-D...Scrollen", "L-R-U-D...Scroll", panel},
    {Text::more, " ", " ", panel},
    {Text::more, "  SPACE...setzen  (F11 Follow off)", "  SPACE...set     (F11 Follow off)", panel},
    {Text::more, "   ENTF...löschen (F12 Follow off)"_cp, "    DEL...clear   (F12 Follow off)", panel},
    {Text::more, " ", " ", panel},
    {Text::more, "      F...Farbauswahl", "      F...Pick colour", panel},
    {Text::more, "      A...Animationsmenü"_cp, "      A...Animation menu", panel},
    {Text::more, "    ESC...zurück zum Hauptmenü"_cp, "    ESC...back to main menu", panel},
    // Row 22 of the editor's panel, and below the prompt band in the main menu.
    {Text::undoLine, "  ^Z-^Y...rückgängig/wieder"_cp, "  ^Z-^Y...undo/redo", panel},
    // The palette commands: the main menu's rows 22 to 24, their panel
    // titles, dialog titles and the question after a load.
    {Text::paletteLines, "  7...Palette laden", "  7...Load palette", panel},
    {Text::more, "  8...Palette speichern", "  8...Save palette", panel},
    {Text::more, "  9...Standardpalette", "  9...Standard palette", panel},
    {Text::loadPaletteHelp, "Palette laden:", "Load palette:", panel},
    {Text::savePaletteHelp, "Palette speichern:", "Save palette:", panel},
    {Text::loadPaletteTitle, "Palette laden", "Load palette", dialogTitle},
    {Text::savePaletteTitle, "Palette speichern", "Save palette", dialogTitle},
    {Text::adaptQuestion, "Bilder an neue Palette anpassen J/N ?", "Adapt pictures to the new palette Y/N ?", band},
    // The colour selection's.
    {Text::colourChoiceHelp, "Wählen Sie mit den Pfeiltasten"_cp, "Choose a colour with the", panel},
    {Text::more, "eine Farbe aus.", "arrow keys.", panel},
    {Text::more, " ", " ", panel},
    {Text::more, ">SPACE< für Farbe SETZEN"_cp, ">SPACE< for the SET colour", panel},
    {Text::more, ">ENTF<  für Farbe LÖSCHEN"_cp, ">DEL<   for the CLEAR colour", panel},
    {Text::more, " ", " ", panel},
    {Text::more, ">ESC< für Abbruch."_cp, ">ESC< to cancel.", panel},
    // The slot choices of the file commands.
    {Text::savePictureHelp, "Einzelbild speichern:", "Save picture:", panel},
    {Text::more, " ", " ", panel},
    {Text::more, "Wählen Sie das Bild aus welches"_cp, "Choose the picture that is to", panel},
    {Text::more, "gespeichert werden soll und", "be saved and", panel},
    {Text::more, "drücken Sie ENTER."_cp, "press ENTER.", panel},
    {Text::saveSequenceHelp, "Sequenz speichern:", "Save sequence:", panel},
    {Text::more, " ", " ", panel},
    {Text::more, "Wählen Sie das letzte Bild in"_cp, "Choose the last picture of", panel},
    {Text::more, "der Sequenz aus. Von Bild 1 bis", "the sequence. Pictures 1 to", panel},
    {Text::more, "zu diesem wird gespeichert.", "that one are saved.", panel},
    {Text::more, "Wenn Sie fertig sind, drücken"_cp, "When you are done, press", panel},
    {Text::more, "Sie ENTER.", "ENTER.", panel},
    {Text::loadPictureHelp, "Einzelbild laden:", "Load picture:", panel},
    {Text::more, " ", " ", panel},
    {Text::more, "Wählen Sie die Position aus"_cp, "Choose the position the", panel},
    {Text::more, "auf die das Bild geladen", "picture is to be loaded", panel},
    {Text::more, "werden soll und drücken Sie"_cp, "into and press", panel},
    {Text::more, "ENTER.", "ENTER.", panel},
    {Text::loadSequenceHelp, "Sequenz laden:", "Load sequence:", panel},
    {Text::more, " ", " ", panel},
    {Text::more, "Wählen Sie die Position aus"_cp, "Choose the position from", panel},
    {Text::more, "ab der die Sequenz geladen", "which the sequence is to", panel},
    {Text::more, "werden soll und drücken Sie"_cp, "be loaded and press", panel},
    {Text::more, "ENTER.", "ENTER.", panel},
    // The animation menu: the choice of the last picture, across the screen.
    {Text::animationChoiceHelp,
     "Sequenz animieren:    Wählen Sie das letzte Bild der Animationsphase aus und drücken Sie ENTER."_cp,
     "Animate sequence:     Choose the last picture of the animation and press ENTER.", {2, screenLast}},
    // The settings' labels, their values from column 24 on.
    {Text::animationSettingsHelp, "- / +", "- / +", settingsLabel},
    {Text::more, " ", " ", settingsLabel},
    {Text::more, "P / F -    Framepause:", "P / F -   Frame pause:", settingsLabel},
    {Text::more, "    A - Animationsart:", "    A -     Play mode:", settingsLabel},
    {Text::more, "T / Z -  Repetierzeit:", "T / Z -   Repeat time:", settingsLabel},
    {Text::more, "    O -        Raster:", "    O -          Grid:", settingsLabel},
    {Text::more, "    S -    Slowmotion:", "    S -   Slow motion:", settingsLabel},
    {Text::more, "    E -     'ein mal':", "    E -        'once':", settingsLabel},
    {Text::more, "Li/Re -  Versatz hor.:", "Le/Ri - Offset horiz.:", settingsLabel},
    {Text::more, "Ho/Ru -  Versatz ver.:", "Up/Dn -  Offset vert.:", settingsLabel},
    {Text::more, "J / K -    Bildpause:", "J / K - Picture pause:", settingsLabel},
    {Text::forward, "Vorwärts "_cp, "Forward  ", valueAt(25, settingsValueLast)},
    {Text::pingPong, "Ping-Pong", "Ping-Pong", valueAt(25, settingsValueLast)},
    {Text::seconds, " Sekunde(n)   ", " second(s)    ", valueAt(26, settingsValueLast)},
    {Text::settingOn, "on ", "on ", valueAt(25, settingsValueLast)},
    {Text::settingOff, "off", "off", valueAt(25, settingsValueLast)},
    {Text::asFramePause, "wie P  ", "as P   ", valueAt(25, settingsValueLast)},
    {Text::offsetChoice, "F1...F10 - Bild auswählen für Versatzangabe"_cp, "F1...F10 - choose the picture to offset", stage},
    {Text::offsetAll, "     F11 - Versatz für alle Bilder einstellen"_cp, "     F11 - offset all pictures alike", stage},
    {Text::spaceStarts, "   SPACE - startet und unterbricht die Animation", "   SPACE - starts and pauses the animation",
     stage},
    {Text::positiveValues, "Hinweis: Positive Werte - rechts / hoch", "Note:    Positive values - right / up", stage},
    {Text::negativeValues, "         Negative Werte -  links / runter", "         Negative values -  left / down",
     stage},
    // The editor's own lines: onion skin (row 25, its word after it), tile
    // preview (row 26), follow indicators, colour swatches and position.
    {Text::onionSkinLine, "      N...Zwiebelhaut: ", "      N...Onion skin: ", {2, panelLast - 7}},
    {Text::onionSkinOff, "aus    ", "off    ", valueAt(25)},
    {Text::onionSkinPrevious, "vorher ", "prev   ", valueAt(25)},
    {Text::onionSkinNext, "nachher", "next   ", valueAt(25)},
    {Text::onionSkinBoth, "beide  ", "both   ", valueAt(25)},
    {Text::tilePreviewLine, "      W...Kachelvorschau", "      W...Tile preview", panel},
    {Text::followOn, "on ", "on ", valueAt(32)},
    {Text::followOff, "off", "off", valueAt(32)},
    {Text::setSwatch, " Setzen: ", "    Set: ", labelOf(24, " Setzen: ")},
    {Text::clearSwatch, "Löschen: "_cp, "  Clear: ", labelOf(24, "Löschen: "_cp)},
    {Text::positionX, "PositionX: ", "PositionX: ", labelOf(2, "PositionX: ")},
    {Text::positionY, "PositionY: ", "PositionY: ", labelOf(2, "PositionY: ")},
    // The colour selection's readouts; the numbers are drawn over the zeros.
    {Text::chosenColour, "gewählte Farbe: 000"_cp, "chosen colour:  000", labelOf(2, "gewählte Farbe: 000"_cp)},
    {Text::redLine, "   Rot: 000 = 100%", "   Red: 000 = 100%", labelOf(2, "   Rot: 000 = 100%")},
    {Text::greenLine, "  Grün: 000 = 100%"_cp, " Green: 000 = 100%", labelOf(2, "  Grün: 000 = 100%"_cp)},
    {Text::blueLine, "  Blau: 000 = 100%", "  Blue: 000 = 100%", labelOf(2, "  Blau: 000 = 100%")},
    // New picture and sequence in the prompt band; the size's digits at column 13.
    {Text::newPictureTitle, "Einzelbild neu - bestimmen Sie bitte:", "New picture - please choose:", band},
    {Text::newSequenceTitle, "Sequenz neu - bestimmen Sie bitte:", "New sequence - please choose:", band},
    {Text::widthLine, "Breite:     mit Taste links oder rechts", " Width:     with the left or right key", band},
    {Text::heightLine, "  Höhe:     mit Taste hoch oder runter"_cp, " Height:    with the up or down key", band},
    {Text::sizeEnterLine, "und drücken Sie anschliessend ENTER."_cp, "and then press ENTER.", band},
    {Text::clearPicture, "Grafik löschen (J), weiter mit Enter"_cp, "Clear picture (Y), go on with Enter", band},
    {Text::clearPictures, "Grafik(en) löschen (J), weiter mit Enter"_cp, "Clear picture(s) (Y), go on with Enter", band},
    // Questions: in the prompt band, and inside the window in a box as wide
    // as the German question.
    {Text::quitQuestion, windowQuit, "Really quit Y/N ?", widthOf(5, windowQuit)},
    {Text::recoveryQuestion, windowRecovery, "Restore unsaved pictures Y/N ?", widthOf(0, windowRecovery)},
    // The MessageBox of the file commands.
    {Text::missingFile, "     Datei existiert nicht !", "     File does not exist !", box},
    {Text::unknownFormat, "      Dateiformat unbekannt !", "      Unknown file format !", box},
    {Text::saveFailed, "  Speichern fehlgeschlagen !", "  Saving failed !", box},
    {Text::replacePicture, "    Existierendes Bild über-   "_cp, "   Overwrite the edited", box},
    {Text::replacePictureYes, "         schreiben (J) ?  ", "         picture (Y) ?", box},
    {Text::replacePictures, "   Existierende Bilder über-   "_cp, "   Overwrite the edited", box},
    {Text::replacePicturesYes, "         schreiben (J) ?  ", "        pictures (Y) ?", box},
    {Text::fileExists, "     Datei existiert bereits !", "     File already exists !", box},
    {Text::overwriteFile, "        Überschreiben (J) ?"_cp, "      Overwrite (Y) ?", box},
    // The file dialog: its title bar (columns 30 to 69, the title centred),
    // its fields, lists and buttons.
    {Text::loadPictureTitle, "Einzelbild # laden", "Load picture #", dialogTitle},
    {Text::savePictureTitle, "Einzelbild # speichern", "Save picture #", dialogTitle},
    {Text::loadSequenceTitle, "Sequenz laden", "Load sequence", dialogTitle},
    {Text::saveSequenceTitle, "Sequenz speichern", "Save sequence", dialogTitle},
    {Text::fileNameField, fileNameGerman, "File name: [                       ]", labelOf(32, fileNameGerman)},
    {Text::listHeadings, " Dateien:            Verzeichnisse:", " Files:              Folders:", {32, dialogLast}},
    {Text::buttonRow, "< OK >           < Abbrechen >", "< OK >           < Cancel >", {37, dialogLast}},
    {Text::okButton, "< OK >", "< OK >", {37, 53}},
    {Text::cancelButton, "< Abbrechen >", "< Cancel >", {54, dialogLast}},
    {Text::noFilesFirst, "  keine", "    no", {35, listLast}},
    {Text::noFilesSecond, " Dateien", "  files", {35, listLast}},
    {Text::previewLabel, "Vorschau:", "Preview:", panel},
    // The credits, rows 10 to 24 from column 17.
    {Text::credits, "Für Fragen, Anregungen, Kritik oder sonstiges Blabla schreib an:"_cp,
     "For questions, ideas, criticism or any other blah, write to:", creditsLine},
    {Text::more, "die Entwickler von Spritewerk, siehe README.md", "the developers of Spritewerk, see README.md",
     creditsLine},
    {Text::more, "oder schau einfach mal unter:", "or simply have a look at:", creditsLine},
    {Text::more, "README.md im Quellverzeichnis von Spritewerk", "README.md in the source folder of Spritewerk",
     creditsLine},
    {Text::more, "Thanks to everyone who tried Spritewerk and reported",
     "Thanks to everyone who tried Spritewerk and reported", creditsLine},
    {Text::more, "the little Bug's, the ideas and the inspiration to do this.",
     "the little Bug's, the ideas and the inspiration to do this.", creditsLine},
    {Text::more, "viel Spaß beim Arbeiten... die Spritewerk-Entwickler, " SW_RELEASE_MONTH_DE ""_cp,
     "have fun working... the Spritewerk developers, " SW_RELEASE_MONTH_EN, creditsLine},
    // The fatal error screen (the number follows) and its rescue line.
    {Text::fatalError, "Abborted with ErrorCode: ", "Abborted with ErrorCode: ", {0, screenLast - 4}},
    {Text::rescueLine, "Bilder gesichert in ", "Pictures saved in ", {0, screenLast - 14}},
};

std::string_view chosen(const TextRow& row) { return language() == Language::english ? row.english : row.german; }
}  // namespace

std::span<const TextRow> textTable() { return rows; }

const TextRow& textRow(Text id) {
  for (const TextRow& row : rows)
    if (row.id == id) return row;
  return rows[0];  // Text::more names no row of its own
}

std::string_view screenText(Text id) { return chosen(textRow(id)); }

std::string screenTextWithNumber(Text id, int number) {
  std::string line(screenText(id));
  size_t at = line.find('#');
  if (at != std::string::npos) line.replace(at, 1, std::to_string(number));
  return line;
}

std::vector<std::string_view> screenTextLines(Text first) {
  std::vector<std::string_view> lines;
  const TextRow* row = &textRow(first);
  lines.push_back(chosen(*row));
  while (++row != std::end(rows) && row->id == Text::more) lines.push_back(chosen(*row));
  return lines;
}
