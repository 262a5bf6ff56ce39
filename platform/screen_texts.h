#pragma once
// Every text the program draws, German and English side by side in one
// table (screen_texts.cpp). German is the program's own; each English text
// fits the field its German text fills, so the layout is the same in both.
#include <span>
#include <string>
#include <string_view>
#include <vector>

// A text, or the first line of a table of lines (a help table, the credits).
enum class Text {
  more,  // the next line of the table above it
  mainMenuHelp, editorHelp, colourChoiceHelp, savePictureHelp, saveSequenceHelp, loadPictureHelp,
  loadSequenceHelp, animationChoiceHelp, animationSettingsHelp,
  undoLine, paletteLines, loadPaletteHelp, savePaletteHelp, loadPaletteTitle, savePaletteTitle, adaptQuestion,
  onionSkinLine, onionSkinOff, onionSkinPrevious, onionSkinNext, onionSkinBoth, tilePreviewLine,
  followOn, followOff, setSwatch, clearSwatch, positionX, positionY,
  chosenColour, redLine, greenLine, blueLine,
  newPictureTitle, newSequenceTitle, widthLine, heightLine, sizeEnterLine, clearPicture, clearPictures,
  quitQuestion, recoveryQuestion,
  missingFile, unknownFormat, saveFailed, replacePicture, replacePictureYes, replacePictures,
  replacePicturesYes, fileExists, overwriteFile,
  loadPictureTitle, savePictureTitle, loadSequenceTitle, saveSequenceTitle,
  fileNameField, listHeadings, buttonRow, okButton, cancelButton, previewLabel, noFilesFirst, noFilesSecond,
  offsetChoice, offsetAll, spaceStarts, positiveValues, negativeValues,
  forward, pingPong, seconds, settingOn, settingOff, asFramePause,
  credits, fatalError, rescueLine,
};

// The places the texts stand in, for the screens that draw them and for
// the fields of the table.
constexpr int helpPanelRight = 290;   // the help panel: x 1 to 290, below the strip
constexpr int promptBandRight = 798;  // the prompt band: x 1 to 798, framed
constexpr int messageBoxColumn = 31;  // the MessageBox: its frame, then
constexpr int messageBoxInner = 36;   // 36 columns inside it
constexpr int dialogColumn = 30;      // the file dialog: its title bar and frame,
constexpr int dialogWidth = 40;       // columns 30 to 69

// Where a text stands: its column and the last column its field leaves it
// (the edge of its panel, box or band, or where the next thing on its row
// starts). A text that overwrites is drawn over another in its place
// without a clear, so it must cover every cell its German text covers.
struct TextField {
  int column;
  int lastColumn;
  bool overwrites = false;
};

struct TextRow {
  Text id;
  std::string_view german;  // CP437, exactly as the program has always shown it
  std::string_view english;
  TextField field;
};

// The whole table, for its tests.
std::span<const TextRow> textTable();

// The text in the chosen language (platform/language.h).
std::string_view screenText(Text id);
// A text with "#" standing for a number (a slot's: "Einzelbild # laden").
std::string screenTextWithNumber(Text id, int number);
// A table's lines in the chosen language: its first line and the "more" after it.
std::vector<std::string_view> screenTextLines(Text first);
// The German row of a text: its field, its size on the screen.
const TextRow& textRow(Text id);
