#include "common/picture/picture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iterator>
#include <string>
#include <vector>

#include "common/device/display.h"
#include "common/draw/surface.h"
#include "common/files/scratch_fixture.h"
#include "common/host/memory_host.h"

namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<unsigned char>;

// The example picture: 2 x 2, top row colours 0 and 9, bottom row 12 and 15.
const Bytes Example = {0x34, 0x0D, 0x0A, 0x32, 0x0D, 0x0A, 0x32,
                       0x0D, 0x0A, 0x01, 0x0D, 0x0A, 0x0D, 0x10};

// Each test in a scratch folder of its own; Write puts a file there and gives its path.
class PictureFiles : public ScratchFolderTest {
 protected:
  std::string Write(const std::string& name, const std::string& bytes) const {
    WriteFile(PathOf(name), bytes);
    return PathOf(name);
  }
  std::string Write(const std::string& name, const Bytes& bytes) const {
    return Write(name, std::string(bytes.begin(), bytes.end()));
  }
};

// Runs fn over a reader of the given bytes.
template <typename Fn>
void WithReader(const std::string& bytes, Fn fn) {
  std::FILE* file = fmemopen(const_cast<char*>(bytes.data()), bytes.size(), "rb");
  if (bytes.empty()) file = std::tmpfile();
  ASSERT_NE(file, nullptr);
  PictureReader reader(file);
  fn(reader);
  std::fclose(file);
}

std::vector<int> ReadAll(PictureReader& reader) {
  std::vector<int> bytes;
  for (int b = reader.Next(); b != PictureReader::End; b = reader.Next()) bytes.push_back(b);
  return bytes;
}

// ---------------------------------------------------------------------------------------------
// The text reader: CR LF is one 10, a lone CR is itself.

struct ReaderCase {
  const char* what;
  std::string stored;
  std::vector<int> read;
};

TEST(PictureReaderTest, TurnsStoredLineEndsBackIntoOneByte) {
  const ReaderCase cases[] = {
      {"CR LF", "\r\n", {10}},
      {"lone LF", "\n", {10}},
      {"lone CR before a byte", "\rA", {13, 'A'}},
      {"CR CR LF is 13 then 10", "\r\r\n", {13, 10}},
      {"CR at the very end", "A\r", {'A', 13}},
      {"CR LF LF", "\r\n\n", {10, 10}},
      {"pairs and lone CRs in a row",
       "A\r\nB\r\r\nC\rD\r\n",
       {'A', 10, 'B', 13, 10, 'C', 13, 'D', 10}},
      {"high bytes and 26 as they are", std::string("\xff\x1a\x00", 3), {255, 26, 0}},
      {"nothing", "", {}},
  };
  for (const ReaderCase& c : cases) {
    WithReader(c.stored, [&](PictureReader& reader) {
      EXPECT_EQ(ReadAll(reader), c.read) << c.what;
      EXPECT_EQ(reader.Next(), PictureReader::End) << c.what << ": the end stays the end";
      EXPECT_FALSE(reader.Failed()) << c.what;
    });
    // Read in blocks of every size, so that a CR LF falls across the blocks' edges, after a
    // Peek has read one byte ahead.
    for (std::size_t block = 1; block <= c.stored.size() + 1; ++block) {
      WithReader(c.stored, [&](PictureReader& reader) {
        std::vector<int> read;
        if (reader.Peek() == PictureReader::End) return;
        std::vector<std::uint8_t> bytes(block);
        for (std::size_t n = reader.Read(bytes.data(), block); n > 0;
             n = reader.Read(bytes.data(), block)) {
          read.insert(read.end(), bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(n));
        }
        EXPECT_EQ(read, c.read) << c.what << ", blocks of " << block;
      });
    }
  }
}

TEST(PictureReaderTest, PeekShowsTheNextByteWithoutTakingIt) {
  WithReader("\r\nA\rB", [](PictureReader& reader) {
    EXPECT_EQ(reader.Peek(), 10);
    EXPECT_EQ(reader.Peek(), 10);
    EXPECT_EQ(reader.Next(), 10);
    EXPECT_EQ(reader.Next(), 'A');
    EXPECT_EQ(reader.Peek(), 13);
    EXPECT_EQ(reader.Next(), 13);
    EXPECT_EQ(reader.Peek(), 'B');
    EXPECT_EQ(reader.Next(), 'B');
    EXPECT_EQ(reader.Peek(), PictureReader::End);
  });
}

TEST_F(PictureFiles, ReadingAFolderFailsWithItsErrorNumber) {
  std::FILE* file = std::fopen(folder_.c_str(), "rb");
  ASSERT_NE(file, nullptr);
  PictureReader reader(file);
  EXPECT_EQ(reader.Next(), PictureReader::End);
  EXPECT_TRUE(reader.Failed());
  EXPECT_EQ(reader.Error(), EISDIR);
  std::fclose(file);
}

// ---------------------------------------------------------------------------------------------
// ScanNumber reads as "%d" does; the C library is the reference.

TEST(ScanNumberTest, ReadsAsTheCFormatDoes) {
  const std::string inputs[] = {"40",      "  \r\n\t 40x", "+40",   "-7\r\n",    "007",
                                "-",       "+-3",          "x40",   "",          "   ",
                                "\r\r\n5", "-0",           "12 34", "2147483647"};
  for (const std::string& input : inputs) {
    int expected = -999, expectedNext = -2;
    char next = 0;
    int matched = std::sscanf(input.c_str(), "%d%c", &expected, &next);
    WithReader(input, [&](PictureReader& reader) {
      int value = -999;
      bool found = ScanNumber(reader, value);
      EXPECT_EQ(found, matched >= 1) << '"' << input << '"';
      if (found) {
        EXPECT_EQ(value, expected) << '"' << input << '"';
        // The character after the number is left for the next read.
        expectedNext = matched == 2 ? static_cast<unsigned char>(next) : PictureReader::End;
        if (expectedNext == '\r' && reader.Peek() == '\n') expectedNext = '\n';
        EXPECT_EQ(reader.Next(), expectedNext) << '"' << input << '"';
      }
    });
  }
}

TEST(ScanNumberTest, ReadsTheEditorsHeaderAndLeavesThePixels) {
  WithReader(std::string(Example.begin(), Example.end()), [](PictureReader& reader) {
    int four = 0, width = 0, height = 0;
    ASSERT_TRUE(ScanNumber(reader, four));
    ASSERT_TRUE(ScanNumber(reader, width));
    ASSERT_TRUE(ScanNumber(reader, height));
    EXPECT_EQ(reader.Next(), 10);  // the third line's end, read as one character
    EXPECT_EQ(four, 4);
    EXPECT_EQ(width, 2);
    EXPECT_EQ(height, 2);
    EXPECT_EQ(ReadAll(reader), (std::vector<int>{1, 10, 13, 16}));
  });
}

// ---------------------------------------------------------------------------------------------
// The game's header lines.

struct HeaderCase {
  const char* what;
  std::string text;
  bool isNumber;
  int value;
  int nextByte;  // what the reader gives after the line
};

TEST(ReadHeaderNumberTest, ReadsOneLineAsTheGameDoes) {
  constexpr int End = PictureReader::End;
  const HeaderCase cases[] = {
      {"plain line", "40\r\nA", true, 40, 'A'},
      {"blanks, tabs and empty lines first", " \t\r\n \n\t40\r\nA", true, 40, 'A'},
      {"a lone CR among the blanks", "\r 40\r\nA", true, 40, 'A'},
      {"a lone CR ends the line", "40\rA", true, 40, 'A'},
      {"a lone LF ends the line", "40\nA", true, 40, 'A'},
      {"a tab ends the number, the rest of the line is skipped", "40\t7 x\r\nA", true, 40, 'A'},
      {"a plus sign", "+40\r\n", true, 40, End},
      {"a minus sign", "-40\r\n", true, -40, End},
      {"leading zeros", "0040\r\n", true, 40, End},
      {"the largest", "32767\r\n", true, 32767, End},
      {"the smallest", "-32768\r\n", true, -32768, End},
      {"no line end at the end of the file", "40", true, 40, End},
      {"nothing before the end", " \r\n ", true, 0, End},
      {"an empty file", "", true, 0, End},
      {"a lone CR before a CR LF is the line end", "40\r\r\nA", true, 40, 10},
      {"letters after digits", "40x\r\n", false, 0, 0},
      {"letters first", "x40\r\n", false, 0, 0},
      {"a sign alone", "-\r\n", false, 0, 0},
      {"a plus alone", "+ 4\r\n", false, 0, 0},
      {"two signs", "+-4\r\n", false, 0, 0},
      {"one beyond 16 bits", "32768\r\n", false, 0, 0},
      {"one below 16 bits", "-32769\r\n", false, 0, 0},
      {"far beyond", "99999999999999999999\r\n", false, 0, 0},
      // A byte 26 is a character like any other, not the end of the text.
      {"a byte 26 first",
       "\x1a"
       "40\r\n",
       false, 0, 0},
      {"a byte 26 after the digits",
       "40\x1a"
       "5\r\n",
       false, 0, 0},
      {"a byte 26 among the blanks", "  \x1a\r\n40\r\n", false, 0, 0},
      {"a byte 26 after a blank is the rest of the line", "40 \x1a\r\nA", true, 40, 'A'},
  };
  for (const HeaderCase& c : cases) {
    WithReader(c.text, [&](PictureReader& reader) {
      std::int16_t value = 12345;
      EXPECT_EQ(ReadHeaderNumber(reader, value), c.isNumber) << c.what;
      if (c.isNumber) {
        EXPECT_EQ(value, c.value) << c.what;
        EXPECT_EQ(reader.Next(), c.nextByte) << c.what;
      } else {
        EXPECT_EQ(value, 12345) << c.what << ": the value is left alone";
      }
    });
  }
}

// ---------------------------------------------------------------------------------------------
// Writing.

// Pictures as rows of colours, for WritePictureFile's callback.
std::vector<std::vector<int>> written;
int WrittenColour(int column, int row) { return written[row][column]; }

TEST_F(PictureFiles, WritesTheExampleByteForByte) {
  written = {{0, 9}, {12, 15}};
  std::string path = PathOf("example.gra");
  ASSERT_EQ(0, WritePictureFile(path, 2, 2, WrittenColour));
  EXPECT_EQ(ReadFile<Bytes>(path), Example);
}

TEST_F(PictureFiles, WritesColour12BeforeColour9AsThreeBytes) {
  written = {{12, 9, 3}};
  std::string path = PathOf("pair.gra");
  ASSERT_EQ(0, WritePictureFile(path, 3, 1, WrittenColour));
  Bytes bytes = ReadFile<Bytes>(path);
  ASSERT_GE(bytes.size(), 4u);
  EXPECT_EQ(Bytes(bytes.end() - 4, bytes.end()), (Bytes{13, 13, 10, 4}));
  // and reads back as 13 then 10
  WithReader(std::string(bytes.begin(), bytes.end()), [](PictureReader& reader) {
    int n = 0;
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(ScanNumber(reader, n));
    EXPECT_EQ(reader.Next(), 10);
    EXPECT_EQ(ReadAll(reader), (std::vector<int>{13, 10, 4}));
  });
}

TEST_F(PictureFiles, WritesNoPixelsForEmptySizesAndRefusesSizesBeyond16Bits) {
  written = {};
  struct {
    int width, height;
    int error;
    const char* bytes;
  } cases[] = {
      {0, 0, 0, "4\r\n0\r\n0\r\n"}, {-3, 5, 0, "4\r\n-3\r\n5\r\n"}, {7, 0, 0, "4\r\n7\r\n0\r\n"},
      {32768, 0, EOVERFLOW, ""},    {0, -32769, EOVERFLOW, ""},
  };
  for (const auto& c : cases) {
    std::string path = PathOf("sizes.gra");
    fs::remove(path);
    EXPECT_EQ(WritePictureFile(path, c.width, c.height, WrittenColour), c.error) << c.width;
    if (c.error == 0) {
      EXPECT_EQ(ReadFile<Bytes>(path), Bytes(c.bytes, c.bytes + std::string(c.bytes).size()))
          << c.width;
    } else {
      EXPECT_FALSE(fs::exists(path));
    }
  }
}

TEST_F(PictureFiles, ReplacingAFileLeavesOnlyTheNewPicture) {
  std::string path = Write("old.gra", std::string("4\r\n1\r\n1\r\n\x05"));
  written = {{0, 9}, {12, 15}};
  ASSERT_EQ(0, WritePictureFile(path, 2, 2, WrittenColour));
  EXPECT_EQ(ReadFile<Bytes>(path), Example);
  EXPECT_EQ(std::distance(fs::directory_iterator(folder_), fs::directory_iterator()), 1)
      << "no half-written file is left beside it";
}

TEST_F(PictureFiles, AFailedWriteLeavesTheTargetAsItWas) {
  written = {{0, 9}, {12, 15}};
  // The target is a folder with a file in it: the rename over it fails.
  fs::create_directory(folder_ / "taken.gra");
  std::string inside = Write("taken.gra/keep", std::string("kept"));
  EXPECT_EQ(WritePictureFile(PathOf("taken.gra"), 2, 2, WrittenColour), EISDIR);
  EXPECT_TRUE(fs::is_directory(folder_ / "taken.gra"));
  EXPECT_EQ(ReadFile<Bytes>(inside), Bytes({'k', 'e', 'p', 't'}));
  EXPECT_EQ(std::distance(fs::directory_iterator(folder_), fs::directory_iterator()), 1)
      << "the new file is removed again";
  // A folder that does not exist.
  EXPECT_EQ(WritePictureFile(PathOf("none/x.gra"), 2, 2, WrittenColour), ENOENT);
}

TEST_F(PictureFiles, KeepsTheModeOfTheFileItReplaces) {
  std::string path = Write("mode.gra", std::string("old"));
  ASSERT_EQ(chmod(path.c_str(), 0640), 0);
  written = {{1}};
  ASSERT_EQ(0, WritePictureFile(path, 1, 1, WrittenColour));
  struct stat st {};
  ASSERT_EQ(stat(path.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0640u);
}

// ---------------------------------------------------------------------------------------------
// Drawing.

class DrawPictureTest : public PictureFiles {
 protected:
  void SetUp() override {
    PictureFiles::SetUp();
    UseHost(host_);
    StartGraphics();
  }
  // The screen's pixels in a rectangle, row by row.
  static std::vector<std::vector<int>> Area(int x1, int y1, int x2, int y2) {
    std::vector<std::vector<int>> rows;
    for (int y = y1; y <= y2; ++y) {
      rows.emplace_back();
      for (int x = x1; x <= x2; ++x) rows.back().push_back(Screen().At(x, y));
    }
    return rows;
  }
  static int CountOf(int colour, int x1, int y1, int x2, int y2) {
    int n = 0;
    for (int y = y1; y <= y2; ++y)
      for (int x = x1; x <= x2; ++x) n += Screen().At(x, y) == colour;
    return n;
  }
  // Pixels outside the rectangle that are not black.
  static int LitOutside(int x1, int y1, int x2, int y2) {
    int lit = 0;
    for (int y = 0; y < ScreenHeight; ++y)
      for (int x = 0; x < ScreenWidth; ++x)
        if ((x < x1 || x > x2 || y < y1 || y > y2) && Screen().At(x, y) != 0) ++lit;
    return lit;
  }
  MemoryHost host_;
};

constexpr int PastEnd = 25 & 15;  // colour 25 as the screen shows it

TEST_F(DrawPictureTest, DrawsTheExampleWithItsPixelsUnshifted) {
  DrawPicture(99, 49, Write("example.gra", Example));
  EXPECT_EQ(Area(100, 50, 101, 51), (std::vector<std::vector<int>>{{0, 9}, {12, 15}}));
  EXPECT_EQ(LitOutside(100, 50, 101, 51), 0);
}

TEST_F(DrawPictureTest, DrawsColour12BeforeColour9) {
  DrawPicture(9, 9, Write("pair.gra", std::string("4\r\n3\r\n1\r\n\x0d\x0d\x0a\x04")));
  EXPECT_EQ(Area(10, 10, 12, 10), (std::vector<std::vector<int>>{{12, 9, 3}}));
}

TEST_F(DrawPictureTest, PixelsThatLookLikeBlanksOrLineEndsAfterTheHeaderArePixels) {
  // Colour 8 is a tab, colour 9 a line end and colour 12 a CR: the header's last line end is
  // the only one skipped.
  DrawPicture(9, 9, Write("blanks.gra", std::string("4\r\n4\r\n1\r\n\t\r\n\r\t")));
  EXPECT_EQ(Area(10, 10, 13, 10), (std::vector<std::vector<int>>{{8, 9, 12, 8}}));
}

TEST_F(DrawPictureTest, DrawsWhatTheWriterWroteAtItsOrigin) {
  struct {
    int x, y, width, height;
  } cases[] = {{200, 100, 30, 20}, {599, 159, 40, 40}, {558, -1, 80, 80}, {0, 419, 59, 60}};
  for (const auto& c : cases) {
    StartGraphics();
    written.assign(c.height, std::vector<int>(c.width));
    for (int r = 0; r < c.height; ++r)
      for (int col = 0; col < c.width; ++col) written[r][col] = 1 + (r * 7 + col * 3) % 15;
    std::string path = PathOf("written.gra");
    ASSERT_EQ(0, WritePictureFile(path, c.width, c.height, WrittenColour));
    DrawPicture(c.x, c.y, path);
    EXPECT_EQ(Area(c.x + 1, c.y + 1, c.x + c.width, c.y + c.height), written) << c.width;
    EXPECT_EQ(LitOutside(c.x + 1, c.y + 1, c.x + c.width, c.y + c.height), 0) << c.width;
  }
}

TEST_F(DrawPictureTest, EmptyPicturesAndCutHeadersDrawNothing) {
  const std::string files[] = {
      "4\r\n0\r\n0\r\n\x05\x05\x05",  // pixels after an empty size are never read
      "4\r\n-2\r\n3\r\n\x05\x05\x05",
      "4\r\n3\r\n-1\r\n\x05\x05\x05",
      "4\r\n3",  // ends inside the header: the height reads 0
      "4",
      "",
  };
  for (const std::string& file : files) {
    DrawPicture(10, 10, Write("empty.gra", file));
    EXPECT_EQ(LitOutside(0, 0, -1, -1), 0) << file;
  }
}

TEST_F(DrawPictureTest, PixelsPastTheEndOfTheFileAndBytes26AreColour25) {
  // One byte short: the last pixel is past the end.
  DrawPicture(9, 9, Write("short.gra", std::string("4\r\n2\r\n2\r\n\x01\x02\x03")));
  EXPECT_EQ(Area(10, 10, 11, 11), (std::vector<std::vector<int>>{{0, 1}, {2, PastEnd}}));
  // A byte 26 inside the file is colour 25 for its own pixel only; the file goes on.
  StartGraphics();
  DrawPicture(9, 9, Write("mark.gra", std::string("4\r\n4\r\n1\r\n\x02\x1a\x02\x1a")));
  EXPECT_EQ(Area(10, 10, 13, 10), (std::vector<std::vector<int>>{{1, PastEnd, 1, PastEnd}}));
}

TEST_F(DrawPictureTest, BytesOutsideThePaletteArePassedOn) {
  DrawPicture(9, 9, Write("odd.gra", std::string("4\r\n3\r\n1\r\n\x00\x11\x22", 12)));
  EXPECT_EQ(Area(10, 10, 12, 10), (std::vector<std::vector<int>>{{-1 & 15, 16 & 15, 33 & 15}}));
}

TEST_F(DrawPictureTest, AHugeHeaderInATinyFileFillsTheScreenOnce) {
  // 32767 x 32767 promised, two pixels held: the rest is colour 25 everywhere it could show.
  DrawPicture(-1, -1, Write("huge.gra", std::string("4\r\n32767\r\n32767\r\n\x02\x03")));
  EXPECT_EQ(Screen().At(0, 0), 1);
  EXPECT_EQ(Screen().At(1, 0), 2);
  EXPECT_EQ(CountOf(PastEnd, 0, 0, ScreenWidth - 1, ScreenHeight - 1),
            ScreenWidth * ScreenHeight - 2);
}

TEST_F(DrawPictureTest, ObeysTheDrawingWindowWhereverItsOriginLies) {
  // A window at the far corner of the screen and a picture whose origin lies far to its
  // top-left, in the window's relative coordinates: the whole window fills, nothing else.
  SetClip(500, 400, 639, 479);
  DrawPicture(-560, -460, Write("huge.gra", std::string("4\r\n32767\r\n32767\r\n")));
  EXPECT_EQ(CountOf(PastEnd, 500, 400, 639, 479), 140 * 80);
  EXPECT_EQ(LitOutside(500, 400, 639, 479), 0);
  // One whose origin lies right of and below the window draws nothing.
  StartGraphics();
  SetClip(0, 0, 139, 79);
  DrawPicture(139, 79, Write("huge.gra", std::string("4\r\n32767\r\n32767\r\n")));
  EXPECT_EQ(LitOutside(0, 0, -1, -1), 0);
  // And one whose first pixel is the window's last draws just that.
  DrawPicture(138, 78, Write("huge.gra", std::string("4\r\n32767\r\n32767\r\n")));
  EXPECT_EQ(LitOutside(139, 79, 139, 79), 0);
  EXPECT_EQ(Screen().At(139, 79), PastEnd);
}

// The largest picture there is, 32767 x 32767, as a sparse file of about 1 GB: every pixel
// byte is held, all of them 0 (colour -1, which the screen shows as 15).
class HugePictureTest : public DrawPictureTest {
 protected:
  std::string HugePicture() const {
    std::string path = Write("huge.gra", std::string("4\r\n32767\r\n32767\r\n"));
    const auto size = static_cast<std::uintmax_t>(fs::file_size(path)) + 32767ull * 32767ull;
    fs::resize_file(path, size);
    return path;
  }
};

TEST_F(HugePictureTest, IsReadOnlyAsFarAsItsLastShownPixel) {
  // Where the game puts its refill cell: columns 1-40 of rows 1-320 land on the screen.
  DrawPicture(599, 159, HugePicture());
  EXPECT_EQ(CountOf(15, 600, 160, 639, 479), 40 * 320);
  EXPECT_EQ(LitOutside(600, 160, 639, 479), 0);
  // Reading asks the host for a close now and then: some 150 times for the 10 million pixels
  // up to the last one shown, some 16000 times for the whole file.
  EXPECT_LT(host_.CloseChecks(), 1000);
  // Placed where no pixel of it could show, none is read.
  const int checks = host_.CloseChecks();
  DrawPicture(639, 0, PathOf("huge.gra"));
  EXPECT_EQ(host_.CloseChecks(), checks);
  EXPECT_EQ(LitOutside(600, 160, 639, 479), 0);
}

TEST_F(HugePictureTest, ACloseRequestEndsTheReadAtOnce) {
  const std::string path = HugePicture();
  EXPECT_EXIT(
      {
        host_.QuitAt(0);
        DrawPicture(-1, -1, path);
        std::exit(3);  // read to the end without hearing the close
      },
      ::testing::ExitedWithCode(0), "");
}

// ---------------------------------------------------------------------------------------------
// Failures end the program with the error number and one line on standard error.

class DrawPictureFailureTest : public DrawPictureTest {};

TEST_F(DrawPictureFailureTest, EndsTheProgramWithTheErrorNumber) {
  Write("bad.gra", std::string("4\r\n40x\r\n40\r\n"));
  Write("big.gra", std::string("4\r\n40\r\n99999\r\n"));
  fs::create_directory(folder_ / "folder.gra");
  // A named pipe that nobody writes, which an open that waits would wait on for good.
  ASSERT_EQ(mkfifo(PathOf("pipe.gra").c_str(), 0600), 0);
  std::string here = folder_.string();
  struct {
    std::string name;
    int status;
    const char* report;
  } cases[] = {
      {"missing.gra", 2, "Runtime error 002 at DrawPicture.Open."},
      {"none/missing.gra", 3, "Runtime error 003 at DrawPicture.Open."},
      {here + "/none/missing.gra", 3, "Runtime error 003 at DrawPicture.Open."},
      {here + "/missing.gra", 2, "Runtime error 002 at DrawPicture.Open."},
      {"bad.gra", 106, "Runtime error 106 at DrawPicture.Header."},
      {"big.gra", 106, "Runtime error 106 at DrawPicture.Header."},
      {"folder.gra", 21, "Runtime error 021 at DrawPicture.Open."},
      {"pipe.gra", 29, "Runtime error 029 at DrawPicture.Open."},
      {"/dev/null", 19, "Runtime error 019 at DrawPicture.Open."},
  };
  for (const auto& c : cases) {
    EXPECT_EXIT(
        {
          if (chdir(here.c_str()) != 0) std::abort();
          DrawPicture(0, 0, c.name);
          std::exit(0);
        },
        ::testing::ExitedWithCode(c.status), ::testing::HasSubstr(c.report))
        << c.name;
  }
}

}  // namespace
