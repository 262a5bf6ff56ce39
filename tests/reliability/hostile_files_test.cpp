// Hostile files, one table: each file is loaded through the load commands
// (key 5 and key 2, with their dialog and messages) and shown by the
// previews. Whatever the file, the outcome is a clean load or the message
// the loads show, no slot but the target changes and nothing crashes.
#include <deque>
#include <filesystem>
#include <functional>
#include <optional>

#include "files/load_save.h"
#include "files/palette_commands.h"
#include "files/file_test_support.h"
#include "files/preview.h"
#include "formats/palette_file.h"
#include "formats/png_sheet.h"
#include "formats/png_test_support.h"
#include "platform/environment.h"
#include "platform/palette.h"
#include "replay/expectations.h"
#include "platform/headless/headless.h"
#include "replay/script.h"
#include "platform/keyboard.h"
#include "platform/keys.h"

namespace {
namespace fs = std::filesystem;

enum class Result { loaded, unknownFormat, missingFile };

std::string nameOf(Result r) {
  return r == Result::loaded ? "a clean load" : r == Result::unknownFormat ? "Dateiformat unbekannt" : "Datei existiert nicht";
}

struct Hostile {
  std::string what;
  std::function<void(const fs::path& folder)> plant;
  std::string typed = "HOSTILE.KEL";  // the name typed into the dialog
  Result single, sequence;
  bool preview;
  bool vanishes = false;  // the file goes while the load asks whether to replace
  bool fromList = false;  // chosen in the file list rather than typed
  // Picture bytes that a clean single load shows: offset of its pixels and the file.
  int pixelsAt = -1;
  Bytes bytes = {};
};

constexpr int target = 2;  // the slot every load goes to

Hostile fileCase(std::string what, Bytes bytes, Result single, Result sequence, bool preview, int pixelsAt = -1) {
  return {std::move(what), [bytes](const fs::path& folder) {
            std::ofstream(folder / "HOSTILE.KEL", std::ios::binary)
                .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
          },
          "HOSTILE.KEL", single, sequence, preview, false, false, pixelsAt, bytes};
}

Bytes prefix(const Bytes& b, size_t n) { return Bytes(b.begin(), b.begin() + static_cast<std::ptrdiff_t>(n)); }

const auto loaded = Result::loaded;
const auto unknown = Result::unknownFormat;
const auto missing = Result::missingFile;

// Every prefix of a valid single file and of a valid sequence: the magic
// and the size bytes of the records to be read decide.
void addPrefixes(std::vector<Hostile>& table) {
  Bytes single = pictureFile(0, pictureRecord(3, 2, 5, [](int x, int y) { return 100 + 10 * x + y; }));
  for (size_t n = 0; n < single.size(); ++n) {
    Result one = n >= 11 ? loaded : unknown;
    Result seq = n >= 8 ? loaded : unknown;  // count 0 (or missing): nothing to load
    table.push_back(fileCase("single file cut to " + std::to_string(n) + " bytes", prefix(single, n), one, seq, n >= 11,
                             n >= 11 ? 12 : -1));
  }
  Bytes records = pictureRecord(2, 2, 1, [](int x, int y) { return 1 + x + y; }) +
                  pictureRecord(3, 1, 2, [](int x, int) { return 7 + x; }) + pictureRecord(1, 3, 3, [](int, int y) { return 9 + y; });
  Bytes sequence = pictureFile(3, records);  // record headers at 9, 16 and 22
  for (size_t n = 0; n < sequence.size(); ++n) {
    Result one = n >= 11 ? loaded : unknown;
    Result seq = n < 8 ? unknown : n == 8 || n >= 24 ? loaded : unknown;
    table.push_back(fileCase("sequence cut to " + std::to_string(n) + " bytes", prefix(sequence, n), one, seq, n >= 11,
                             n >= 11 ? 12 : -1));
  }
}

void addSizes(std::vector<Hostile>& table) {
  auto colour = [](int x, int y) { return x + y; };
  std::vector<int> bad{0};
  for (int v = 49; v <= 255; ++v) bad.push_back(v);
  for (int v : bad) {
    std::string n = std::to_string(v);
    table.push_back(fileCase("width " + n, pictureFile(0, Bytes{static_cast<uint8_t>(v), 4, 0} + Bytes(64, 1)), unknown,
                             loaded, false));
    table.push_back(fileCase("height " + n, pictureFile(0, Bytes{4, static_cast<uint8_t>(v), 0} + Bytes(64, 1)), unknown,
                             loaded, false));
    // In a sequence the bad record refuses the whole file, even as the second.
    if (v != 0 && v != 49 && v != 255) continue;
    table.push_back(fileCase("second record width " + n,
                             pictureFile(2, pictureRecord(4, 4, 0, colour) + Bytes{static_cast<uint8_t>(v), 4, 0} + Bytes(64, 1)),
                             loaded, unknown, true, 12));
    table.push_back(fileCase("second record height " + n,
                             pictureFile(2, pictureRecord(4, 4, 0, colour) + Bytes{4, static_cast<uint8_t>(v), 0} + Bytes(64, 1)),
                             loaded, unknown, true, 12));
  }
  // A count above 10: only the records up to slot 10 are read; past the
  // file's end they read as zeros, of width 0.
  Bytes nine;
  for (int k = 0; k < 9; ++k) nine = nine + pictureRecord(5, 5, k, colour);
  for (int count : {11, 12, 100, 255}) {
    std::string n = std::to_string(count);
    table.push_back(fileCase("count " + n + " with nine records", pictureFile(count, nine), loaded, loaded, true, 12));
    table.push_back(fileCase("count " + n + " with three records",
                             pictureFile(count, prefix(nine, 3 * 28)), loaded, unknown, true, 12));
  }
}

void addBmps(std::vector<Hostile>& table) {
  Bytes rows(4 * 3, 9);
  auto bmp = [&](std::string what, const BmpFields& f, Result single) {
    table.push_back(fileCase("BMP " + std::move(what), bmpFile(f, rows), single, unknown, single == loaded));
  };
  bmp("4 x 3", {4, 3}, loaded);
  bmp("height 0", {4, 0}, unknown);
  bmp("width 0", {0, 3}, unknown);
  bmp("negative height", {4, -3}, unknown);
  bmp("width 261", {261, 3}, unknown);
  bmp("data offset 0x7FFFFFFF", {.width = 4, .height = 3, .dataOffset = 0x7FFFFFFF}, unknown);
  bmp("data offset 54", {.width = 4, .height = 3, .dataOffset = 54}, unknown);
  bmp("data offset 118", {.width = 4, .height = 3, .dataOffset = 118}, unknown);
  // Cut short: the fields that are missing read as 0, so the header holds
  // once bits per pixel (byte 28) is there; missing pixels are 0.
  Bytes whole = bmpFile({4, 3}, rows);
  for (size_t n : {2, 10, 12, 19, 23, 28, 29, 33, 53, 54, 1077, 1078, 1079, 1085}) {
    Result r = n >= 29 ? loaded : unknown;
    table.push_back(fileCase("BMP cut to " + std::to_string(n) + " bytes", prefix(whole, n), r, unknown, r == loaded));
  }
}

// The hostile PNGs, and one of ours cut short anywhere, even only its IEND.
void addPngs(std::vector<Hostile>& table) {
  for (const png_test::Hostile& h : png_test::hostilePngs())
    table.push_back(fileCase("PNG: " + std::string(h.what), h.file, unknown, unknown, false));
  Bytes whole = encodePngPictures({{blankPicture(4, 3)}, false}, paletteRgb());
  for (size_t n : {size_t{7}, size_t{8}, size_t{20}, size_t{33}, size_t{100}, whole.size() - 12, whole.size() - 1})
    table.push_back(fileCase("PNG cut to " + std::to_string(n) + " bytes", prefix(whole, n), unknown, unknown, false));
  table.push_back(fileCase("PNG whole", whole, loaded, loaded, true));  // the sequence load takes nothing
}

void addNames(std::vector<Hostile>& table) {
  table.push_back({"a directory named like a picture", [](const fs::path& f) { fs::create_directory(f / "HOSTILE.KEL"); },
                   "HOSTILE.KEL", missing, missing, false});
  // The name field drops what no 8.3 name holds: "AB.KEL" is looked for.
  table.push_back({"a typed name with a character outside the 8.3 set",
                   [](const fs::path& f) { std::ofstream(f / "A+B.KEL") << "x"; }, "A+B.KEL", missing, missing, false});
  Bytes good = pictureFile(0, pictureRecord(3, 3, 0, [](int x, int y) { return 50 + x + y; }));
  table.push_back({"a host name outside the 8.3 set, by its alias",
                   [good](const fs::path& f) {
                     std::ofstream(f / "long name+.kel", std::ios::binary)
                         .write(reinterpret_cast<const char*>(good.data()), static_cast<std::streamsize>(good.size()));
                   },
                   "LONGNA~1.KEL", loaded, loaded, true, false, true, 12, good});
  // Either message will do: the loads do not tell a file gone since the
  // existence test from one of no accepted format.
  Hostile vanishing = fileCase("a file that vanishes after the existence test", good, missing, missing, true);
  vanishing.vanishes = true;
  table.push_back(vanishing);
}

std::vector<Hostile> hostileFiles() {
  std::vector<Hostile> table;
  addPrefixes(table);
  addSizes(table);
  addBmps(table);
  addPngs(table);
  addNames(table);
  return table;
}

// --- driving the commands ------------------------------------------------
struct Stuck {};

struct Drive {
  std::deque<std::function<void()>> steps;  // one per wait point
  int idle = 0;
  std::optional<Result> seen;
} drive;

bool showing(const std::string& text) {
  ParsedScript s = parseScript("expect text 21 33 15 4 \"" + text + "\"");
  return holdsNow(s.commands.at(0));
}

void atWait(WaitPoint) {
  if (!drive.steps.empty()) {
    auto step = std::move(drive.steps.front());
    drive.steps.pop_front();
    step();
    drive.idle = 0;
  } else if (++drive.idle > 100000) {
    throw Stuck{};
  }
}

void keys(std::initializer_list<int> list) {
  for (int k : list) drive.steps.push_back([k] { queueKey(k); });
}

class HostileFiles : public FileTest {
 protected:
  void SetUp() override {
    FileTest::SetUp();
    fs::create_directory(folder / ".lists");
    setEnvironmentOverride({{"TEMP", (folder / ".lists").string()}});
    resetKeyboard();
    resetHeadless();
    setWaitHandler(atWait);
  }
  void TearDown() override {
    setWaitHandler(nullptr);
    resetKeyboard();
    resetHeadless();
    setEnvironmentOverride({});
    FileTest::TearDown();
  }

  void removePlanted() {
    for (const auto& entry : fs::directory_iterator(folder))
      if (entry.path().filename() != ".lists") fs::remove_all(entry.path());
  }

  // Slot k w x h of colour 16 + k, framed; the target is edited only when
  // the load is to ask first.
  void setUpStrip(bool targetChanged) {
    resetGraphics();
    for (int k = 1; k <= slotCount; ++k) {
      int w = 5 + 4 * k, h = 48 - 3 * k;
      paintSlot(k, w, h, [k](int, int) { return 16 + k; });
      state.currentSlot = static_cast<int16_t>(k);
      drawSlotFrame(state.currentSlot);
      slotTable.attribute[k] = static_cast<int16_t>(k);
      slotTable.changed[k] = k == target && targetChanged;
    }
    state.currentSlot = target;
  }

  // Key 5 or 2 from the slot choice to the end of the command.
  Result runLoad(const Hostile& c, void (*command)()) {
    drive = {};
    keys({keyEnter});
    if (c.fromList) {
      keys({keyTab, keyEnter, keyEnter});
    } else {
      keys({keyBackspace, keyBackspace, keyBackspace});
      for (char ch : c.typed) keys({static_cast<unsigned char>(ch)});
      keys({keyEnter});
    }
    if (c.vanishes)
      drive.steps.push_back([this] {
        fs::remove(folder / "HOSTILE.KEL");
        queueKey('j');
      });
    drive.steps.push_back([] {
      drive.seen = showing("      Dateiformat unbekannt !")  ? Result::unknownFormat
                   : showing("     Datei existiert nicht !") ? Result::missingFile
                                                             : Result::loaded;  // neither: a wrong screen
      queueKey(keySpace);
    });
    keys({keyEsc});
    command();
    resetKeyboard();
    resetHeadless();
    EXPECT_TRUE(!drive.seen || *drive.seen != Result::loaded) << "a poll after the name, without a message";
    return drive.seen.value_or(Result::loaded);
  }

  // Key 7 from its dialog to the end of the command: N to the question.
  Result runPaletteLoad(const std::string& typed) {
    drive = {};
    keys({keyBackspace, keyBackspace, keyBackspace});
    for (char ch : typed) keys({static_cast<unsigned char>(ch)});
    keys({keyEnter});
    drive.steps.push_back([] {
      drive.seen = showing("      Dateiformat unbekannt !")  ? Result::unknownFormat
                   : showing("     Datei existiert nicht !") ? Result::missingFile
                                                             : Result::loaded;
      queueKey(*drive.seen == Result::loaded ? 'n' : keySpace);
    });
    keys({keyEsc});  // the dialog again after a message
    loadPalette();
    resetKeyboard();
    resetHeadless();
    return drive.seen.value_or(Result::loaded);
  }

  struct Strip {
    std::vector<Bytes> cells;
    SlotTable table;
  };
  static Strip strip() {
    Strip s{{}, slotTable};
    for (int k = 1; k <= slotCount; ++k) s.cells.push_back(slotCell(k));
    return s;
  }

  static bool sameSlot(const Strip& a, int k) {
    return slotCell(k) == a.cells[k - 1] && slotTable.width[k] == a.table.width[k] &&
           slotTable.height[k] == a.table.height[k] && slotTable.attribute[k] == a.table.attribute[k];
  }

  // The outline lies directly around the picture and nothing else is left in its cell.
  static bool framed(int k) {
    int x0 = slotOriginX(k), y0 = slotOriginY(k), w = slotTable.width[k], h = slotTable.height[k];
    for (int y = 9; y <= 59; ++y)
      for (int x = 80 * k - 66; x <= 80 * k - 16; ++x) {
        bool inside = x >= x0 && x < x0 + w && y >= y0 && y < y0 + h;
        bool outline = !inside && x >= x0 - 1 && x <= x0 + w && y >= y0 - 1 && y <= y0 + h;
        if ((outline && getPixel(x, y) != 8) || (!inside && !outline && getPixel(x, y) != 0)) return false;
      }
    return true;
  }

  void checkLoad(const Hostile& c, bool sequence) {
    setUpStrip(c.vanishes);
    c.plant(folder);
    Strip before = strip();
    Result want = sequence ? c.sequence : c.single;
    Result got;
    try {
      got = runLoad(c, sequence ? loadSequence : loadPicture);
    } catch (const InternalError& e) {
      FAIL() << "internal error " << e.number;
    } catch (const Stuck&) {
      FAIL() << "the command never came back";
    }
    EXPECT_EQ(nameOf(got), nameOf(want));
    EXPECT_EQ(state.currentSlot, target);
    for (int k = 1; k < target; ++k) EXPECT_TRUE(sameSlot(before, k)) << "slot " << k << " changed";
    int last = got == Result::loaded && sequence ? slotCount : target;
    for (int k = last + 1; k <= slotCount; ++k) EXPECT_TRUE(sameSlot(before, k)) << "slot " << k << " changed";
    for (int k = target; k <= last; ++k) {
      if (got != Result::loaded) {
        EXPECT_TRUE(sameSlot(before, k)) << "a refused load changed slot " << k;
      }
      EXPECT_GE(slotTable.width[k], 1);
      EXPECT_LE(slotTable.width[k], 48);
      EXPECT_GE(slotTable.height[k], 1);
      EXPECT_LE(slotTable.height[k], 48);
      EXPECT_TRUE(framed(k)) << "slot " << k << " not framed";
    }
    if (!sequence && got == Result::loaded && c.pixelsAt >= 0) checkPixels(c);
    removePlanted();
  }

  // The record's pixels column by column; past the file's end they are 0.
  static void checkPixels(const Hostile& c) {
    int w = slotTable.width[target], h = slotTable.height[target];
    for (int x = 0; x < w; ++x)
      for (int y = 0; y < h; ++y) {
        size_t at = static_cast<size_t>(c.pixelsAt + x * h + y);
        int want = at < c.bytes.size() ? c.bytes[at] : 0;
        ASSERT_EQ(slotPixel(target, x, y), want) << "pixel " << x << ", " << y;
      }
  }

  void checkPreview(const Hostile& c) {
    if (c.vanishes) return;  // opened once: it cannot vanish in between
    setUpStrip(false);
    c.plant(folder);
    Strip before = strip();
    Bytes around(framebuffer(), framebuffer() + screenWidth * screenHeight);
    std::string name = "C:\\" + c.typed;
    bool drawn = false;
    try {
      drawn = previewFile(name);
    } catch (const InternalError& e) {
      FAIL() << "internal error " << e.number;
    }
    EXPECT_EQ(drawn, c.preview);
    EXPECT_EQ(state.currentSlot, target);
    for (int k = 1; k <= slotCount; ++k) EXPECT_TRUE(sameSlot(before, k)) << "the preview changed slot " << k;
    const uint8_t* now = framebuffer();
    for (int y = 60; y < screenHeight; ++y)
      for (int x = 0; x < screenWidth; ++x) {
        bool square = x >= 96 && x <= 145 && y >= 248 && y <= 297;
        size_t i = static_cast<size_t>(y * screenWidth + x);
        if (!square && now[i] != around[i]) {
          ADD_FAILURE() << "the preview drew at " << x << ", " << y;
          return;
        }
      }
    if (drawn) {
      EXPECT_GE(slotTable.width[previewSlot], 1);
      EXPECT_LE(slotTable.width[previewSlot], 48);
      EXPECT_GE(slotTable.height[previewSlot], 1);
      EXPECT_LE(slotTable.height[previewSlot], 48);
    }
    removePlanted();
  }
};

TEST_F(HostileFiles, LoadCleanlyOrSaySo) {
  for (const Hostile& c : hostileFiles()) {
    SCOPED_TRACE(c.what);
    {
      SCOPED_TRACE("single load");
      checkLoad(c, false);
    }
    {
      SCOPED_TRACE("sequence load");
      checkLoad(c, true);
    }
    {
      SCOPED_TRACE("preview");
      checkPreview(c);
    }
    ASSERT_FALSE(HasFatalFailure());
  }
}
// Hostile palette files through key 7: each is read as a palette or
// refused with the loads' message; no picture changes either way, and a
// refused file leaves the standard table.
TEST_F(HostileFiles, PalettesLoadCleanlyOrSaySo) {
  auto text = [](const std::string& t) { return Bytes(t.begin(), t.end()); };
  std::string manyEntries, longLine = "GIMP Palette\n1 2 3 " + std::string(300000, 'x') + "\n";
  for (int i = 0; i < 100000; ++i) manyEntries += "123456\n";
  struct Case {
    std::string what;
    Bytes file;
    Result result;
    uint32_t first = 0;  // entry 0 once loaded
  } cases[] = {
      {"a hex list", text("#102030\n"), Result::loaded, 0x102030},
      {"a long name after a colour", text(longLine), Result::loaded, 0x010203},
      {"a text file over 1 MiB", text(std::string(paletteFileLimit + 1, '0')), Result::unknownFormat},
      {"a line of 300,000 digits", text("GIMP Palette\n" + std::string(300000, '7') + " 1 1\n"), Result::unknownFormat},
      {"NUL bytes", Bytes(768 * 2, 0), Result::unknownFormat},
      {"NUL bytes in a hex list", text(std::string("ff0000\n\0\0\0\0\0\0\n", 14)), Result::unknownFormat},
      {"100,000 entries", text(manyEntries), Result::unknownFormat},
      {"a JASC count of 4,000,000,000", text("JASC-PAL\n0100\n4000000000\n"), Result::unknownFormat},
      {"an empty file", Bytes{}, Result::unknownFormat},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    setUpStrip(false);
    resetSessionPalette();
    fileCase(c.what, c.file, c.result, c.result, false).plant(folder);
    Strip before = strip();
    Result got = Result::missingFile;
    try {
      got = runPaletteLoad("HOSTILE.KEL");
    } catch (const InternalError& e) {
      FAIL() << "internal error " << e.number;
    } catch (const Stuck&) {
      FAIL() << "the command never came back";
    }
    EXPECT_EQ(nameOf(got), nameOf(c.result));
    for (int k = 1; k <= slotCount; ++k) EXPECT_TRUE(sameSlot(before, k)) << "slot " << k << " changed";
    if (c.result == Result::loaded)
      EXPECT_EQ(sessionPalette()[0], c.first);
    else
      EXPECT_TRUE(sessionPaletteIsStandard());
    removePlanted();
  }
  resetSessionPalette();
}
}  // namespace
