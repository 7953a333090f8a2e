#include "pngtools/png_picture.h"

#include <gtest/gtest.h>
#include <png.h>
#include <stdlib.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <csetjmp>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <limits>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "common/draw/surface.h"
#include "common/files/scratch_fixture.h"
#include "common/picture/picture_data.h"

namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;

constexpr long long NoLimit = std::numeric_limits<long long>::max();

// The example picture: 2 x 2, top row colours 0 and 9, bottom row 12 and 15.
const std::string Example("4\r\n2\r\n2\r\n\x01\r\n\r\x10", 14);

// An 8-bit RGBA PNG of the given pixels (or, for PNG_FORMAT_RGB, an RGB PNG of pixels of three
// bytes), through libpng's own writer.
Bytes RgbaPng(int width, int height, const Bytes& rgba, png_uint_32 format = PNG_FORMAT_RGBA) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  image.width = static_cast<png_uint_32>(width);
  image.height = static_cast<png_uint_32>(height);
  image.format = format;
  png_alloc_size_t size = 0;
  EXPECT_NE(png_image_write_get_memory_size(image, size, 0, rgba.data(), 0, nullptr), 0);
  Bytes png(size);
  EXPECT_NE(png_image_write_to_memory(&image, png.data(), &size, 0, rgba.data(), 0, nullptr), 0);
  png.resize(size);
  return png;
}

Bytes Rgba(const Rgb& colour, std::uint8_t alpha) { return {colour.r, colour.g, colour.b, alpha}; }

// Each test in a fresh folder of its own.
class PngTest : public ScratchFolderTest {
 protected:
  // Runs shell commands in the test's folder; gives their status, with their standard error
  // in stderr_.
  int InFolder(const std::string& commands) {
    const std::string line = "cd '" + folder_.string() + "' && (" + commands + ") 2>stderr.txt";
    const int status = std::system(line.c_str());
    stderr_ = ReadFile(folder_ / "stderr.txt");
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  // Runs a command of the build with its arguments in the test's folder, its output into
  // stdout.txt.
  int Run(const std::string& command) {
    return InFolder(GLIMMER_BUILD_DIR "/" + command + " >stdout.txt");
  }

  std::string stderr_;
};

// Every project picture and the example survive gra2png then png2gra byte for byte.
TEST_F(PngTest, RoundTripKeepsEveryByte) {
  std::vector<fs::path> pictures;
  for (const char* name : {"move", "shoot", "arrow", "refil", "exit", "vorgat", "pit", "bat"}) {
    pictures.push_back(fs::current_path() / (std::string(name) + ".gra"));
    ASSERT_TRUE(fs::exists(pictures.back())) << pictures.back() << ": run in the data folder";
  }
  WriteFile(folder_ / "example.gra", Example);
  pictures.push_back(folder_ / "example.gra");
  for (const fs::path& picture : pictures) {
    const fs::path png = folder_ / "round.png", back = folder_ / "round.gra";
    ASSERT_EQ(Run("gra2png '" + picture.string() + "' round.png"), 0) << picture << stderr_;
    ASSERT_EQ(Run("png2gra --strict round.png"), 0) << picture << stderr_;
    EXPECT_EQ(ReadFile<Bytes>(back), ReadFile<Bytes>(picture)) << picture;
    EXPECT_EQ(stderr_, "") << picture;
  }
}

// The PNG is indexed with the 16 colours in order; a scale makes squares of whole pixels.
TEST_F(PngTest, WritesAnIndexedPngOfTheStandardPalette) {
  WriteFile(folder_ / "example.gra", Example);
  ASSERT_EQ(Run("gra2png --scale 3 example.gra"), 0) << stderr_;
  const Bytes png = ReadFile<Bytes>(folder_ / "example.png");
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  ASSERT_NE(png_image_begin_read_from_memory(&image, png.data(), png.size()), 0);
  EXPECT_EQ(image.width, 6u);
  EXPECT_EQ(image.height, 6u);
  EXPECT_NE(image.format & PNG_FORMAT_FLAG_COLORMAP, 0u);
  EXPECT_EQ(image.colormap_entries, 16u);
  image.format = PNG_FORMAT_RGB_COLORMAP;
  Bytes indices(36), map(16 * 3);
  ASSERT_NE(png_image_finish_read(&image, nullptr, indices.data(), 0, map.data()), 0);
  for (std::size_t i = 0; i < 16; ++i) {
    EXPECT_EQ(map[3 * i], Palette[i].r) << i;
    EXPECT_EQ(map[3 * i + 1], Palette[i].g) << i;
    EXPECT_EQ(map[3 * i + 2], Palette[i].b) << i;
  }
  const int expected[6][6] = {{0, 0, 0, 9, 9, 9},       {0, 0, 0, 9, 9, 9},
                              {0, 0, 0, 9, 9, 9},       {12, 12, 12, 15, 15, 15},
                              {12, 12, 12, 15, 15, 15}, {12, 12, 12, 15, 15, 15}};
  for (int y = 0; y < 6; ++y) {
    for (int x = 0; x < 6; ++x) EXPECT_EQ(indices[y * 6 + x], expected[y][x]) << x << "," << y;
  }
}

// The picture data of files, each test in a scratch folder of its own.
class PictureDataTest : public ScratchFolderTest {};

// A picture file is read as the editor loads it.
TEST_F(PictureDataTest, ReadsAsTheEditorLoads) {
  const fs::path path = folder_ / "picture-data-test.gra";
  struct Case {
    std::string bytes;
    bool read;
    int width, height;
    std::vector<int> colours;
  } cases[] = {
      {Example, true, 2, 2, {0, 9, 12, 15}},
      // Bytes 0, 17, 255 beyond the palette are white; 26 reads as itself (colour 25: white).
      {std::string("4\r\n3\r\n2\r\n\0\x11\xff\x1a\x05\x02", 15),
       true,
       3,
       2,
       {15, 15, 15, 15, 4, 1}},
      // A file cut short repeats its last pixel; one without pixels is colour 0.
      {"4\r\n3\r\n1\r\n\x03", true, 3, 1, {2, 2, 2}},
      {"4\r\n2\r\n1\r\n", true, 2, 1, {0, 0}},
      // White space of any kind between the numbers, as "%d" reads them.
      {"4 2\t\n 1\n\x05\x06", true, 2, 1, {4, 5}},
      {"4\r\n0\r\n5\r\n", false, 0, 0, {}},
      {"4\r\n5\r\n-1\r\n", false, 0, 0, {}},
      {"4\r\n40000\r\n1\r\n", false, 0, 0, {}},
      {"4\r\nforty\r\n40\r\n", false, 0, 0, {}},
      {"", false, 0, 0, {}},
  };
  for (const auto& c : cases) {
    WriteFile(path, c.bytes);
    PictureData picture;
    std::string problem;
    ASSERT_EQ(ReadPictureData(path.string(), picture, problem), c.read) << c.bytes;
    if (!c.read) {
      EXPECT_NE(problem, "") << c.bytes;
      continue;
    }
    EXPECT_EQ(picture.width, c.width);
    EXPECT_EQ(picture.height, c.height);
    EXPECT_EQ(std::vector<int>(picture.colours.begin(), picture.colours.end()), c.colours)
        << c.bytes;
  }
}

// Names that are no regular file are refused at once with their reason; a named pipe that
// nobody writes would hold an open that waits for good.
TEST_F(PictureDataTest, RefusesWhatIsNoRegularFileAtOnce) {
  const std::string folder = folder_.string();
  const std::string pipe = folder + "/pipe.gra";
  ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
  const std::pair<std::string, std::string> cases[] = {
      {pipe, "not a regular file"},
      {"/dev/null", "not a regular file"},
      {folder, "a folder, not a picture file"},
      {folder + "/missing.gra", "No such file or directory"},
  };
  for (const auto& [path, reason] : cases) {
    PictureData picture;
    std::string problem;
    EXPECT_FALSE(ReadPictureData(path, picture, problem)) << path;
    EXPECT_EQ(problem, reason) << path;
  }
}

// The icons' squares: a picture in the middle of colour 0, cropped when larger; the palette
// as 4 x 4 swatches.
TEST_F(PictureDataTest, SquaresForTheIcons) {
  const PictureData tall{3, 4, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}};
  const std::vector<int> padded = {0, 0,  0,  0,  0, 0,  //
                                   0, 1,  2,  3,  0, 0,  //
                                   0, 4,  5,  6,  0, 0,  //
                                   0, 7,  8,  9,  0, 0,  //
                                   0, 10, 11, 12, 0, 0,  //
                                   0, 0,  0,  0,  0, 0};
  PictureData square = SquarePicture(tall, 6);
  EXPECT_EQ(square.width, 6);
  EXPECT_EQ(square.height, 6);
  EXPECT_EQ(std::vector<int>(square.colours.begin(), square.colours.end()), padded);
  square = SquarePicture(tall, 2);
  EXPECT_EQ(std::vector<int>(square.colours.begin(), square.colours.end()),
            (std::vector<int>{4, 5, 7, 8}));

  const PictureData palette = PalettePicture(64);
  ASSERT_EQ(palette.colours.size(), 64u * 64u);
  for (int swatch = 0; swatch < 16; ++swatch) {
    const int left = 16 * (swatch % 4), top = 16 * (swatch / 4);
    for (const auto& [dx, dy] : {std::pair{0, 0}, {15, 0}, {0, 15}, {15, 15}}) {
      EXPECT_EQ(palette.At(left + dx, top + dy), swatch) << left + dx << "," << top + dy;
    }
  }
}

// Exact colours stay, others take the nearest and are counted, faint ones are black.
TEST(ReadPngTest, MapsEveryPixelToThePalette) {
  Bytes rgba;
  for (const Rgb& colour : Palette) {
    Bytes pixel = Rgba(colour, 255);
    rgba.insert(rgba.end(), pixel.begin(), pixel.end());
  }
  const Bytes offPalette = {250, 90, 80, 255, 1, 2, 160, 255, 128, 128, 128, 255};
  const Bytes seeThrough = {255, 255, 255, 127, 255, 255, 255, 128, 0, 170, 0, 0};
  rgba.insert(rgba.end(), offPalette.begin(), offPalette.end());
  rgba.insert(rgba.end(), seeThrough.begin(), seeThrough.end());
  const Bytes png = RgbaPng(22, 1, rgba);
  PngReading reading;
  std::string problem;
  ASSERT_TRUE(ReadPng(png.data(), png.size(), reading, problem, NoLimit)) << problem;
  ASSERT_EQ(reading.picture.width, 22);
  ASSERT_EQ(reading.picture.height, 1);
  const std::vector<int> expected = {0,  1,  2,  3,  4,  5,  6, 7, 8, 9,  10,
                                     11, 12, 13, 14, 15, 12, 1, 7, 0, 15, 0};
  EXPECT_EQ(std::vector<int>(reading.picture.colours.begin(), reading.picture.colours.end()),
            expected);
  EXPECT_EQ(reading.approximated, 3);
}

// A PNG's CRC-32 over a chunk's type and data.
std::uint32_t ChunkCrc(const std::uint8_t* bytes, std::size_t size) {
  std::uint32_t crc = 0xFFFFFFFFu;
  for (std::size_t i = 0; i < size; ++i) {
    crc ^= bytes[i];
    for (int bit = 0; bit < 8; ++bit) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
  }
  return ~crc;
}

// A small file whose header promises the largest picture a file holds, 32767 x 32767: reading
// it needs gigabytes, which a machine short of memory cannot give. The reader says so and
// goes on; it never ends the command.
TEST(ReadPngTest, APictureTooLargeForTheMemoryIsRefusedWithItsReason) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "the address sanitizer cannot run under a limit on the address space";
#else
  Bytes png = RgbaPng(1, 1, Rgba(Palette[1], 255));
  for (const int at : {16, 20}) {  // IHDR's width and height, big-endian
    png[at] = 0;
    png[at + 1] = 0;
    png[at + 2] = 0x7F;
    png[at + 3] = 0xFF;
  }
  const std::uint32_t crc = ChunkCrc(&png[12], 17);
  for (int i = 0; i < 4; ++i) png[29 + i] = static_cast<std::uint8_t>(crc >> (24 - 8 * i));

  const pid_t child = fork();
  ASSERT_NE(child, -1);
  if (child == 0) {
    const rlimit limit{1L << 30, 1L << 30};
    setrlimit(RLIMIT_AS, &limit);
    PngReading reading;
    std::string problem;
    const bool read = ReadPng(png.data(), png.size(), reading, problem, NoLimit);
    _exit(!read && problem == "32767 x 32767 pixels: not enough memory to read them" ? 0 : 1);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;
#endif
}

// A file of a few bytes whose chunk claims far more than the file holds is refused as cut
// short at once, without first setting aside the gigabyte the chunk claims.
TEST(ReadPngTest, AChunkLongerThanTheFileIsRefusedWithoutSettingItsLengthAside) {
  const Bytes good = RgbaPng(1, 1, Rgba(Palette[1], 255));
  Bytes png(good.begin(), good.begin() + 33);  // the signature and the header chunk
  const Bytes text = {0x3B, 0x00, 0x00, 0x00, 't', 'E', 'X', 't', 'a', 0, 'D', 0xAE, 'B', 0, 'J'};
  png.insert(png.end(), text.begin(), text.end());

  const pid_t child = fork();
  ASSERT_NE(child, -1);
  if (child == 0) {
    PngReading reading;
    std::string problem;
    const bool read = ReadPng(png.data(), png.size(), reading, problem, NoLimit);
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const bool refused = !read && problem.rfind("a broken or cut-short PNG (", 0) == 0;
    const long mostKilobytes = 256 * 1024;  // far below the gigabyte, above a sanitizer's own
    _exit(refused && usage.ru_maxrss < mostKilobytes ? 0 : 1);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;
}

// Pictures whose pixels, as read or as scaled for the PNG, need more memory than the command
// may take: each is refused with its reason in one line, and the command does not abort.
TEST_F(PngTest, GraToPngShortOfMemoryRefusesWithOneLine) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "the address sanitizer cannot run under a limit on the address space";
#else
  WriteFile(folder_ / "kept.gra", std::string("4\r\n4096\r\n4096\r\n\x05"));
  WriteFile(folder_ / "huge.gra", std::string("4\r\n32767\r\n32767\r\n\x05"));
  const struct {
    std::string arguments;
    std::string message;
  } cases[] = {
      {"--scale 64 kept.gra", "gra2png: kept.png: 262144 x 262144 pixels: not enough memory"},
      {"huge.gra", "gra2png: huge.gra: not enough memory to read its pixels\n"},
  };
  for (const auto& c : cases) {
    const int status =
        InFolder("ulimit -v 1048576 && exec " GLIMMER_BUILD_DIR "/gra2png " + c.arguments);
    const std::string& errors = stderr_;
    EXPECT_EQ(status, 1) << c.arguments;
    EXPECT_EQ(errors.rfind(c.message, 0), 0u) << c.arguments << ": " << errors;
    EXPECT_EQ(std::count(errors.begin(), errors.end(), '\n'), 1) << c.arguments << ": " << errors;
  }
#endif
}

// The PNG is saved as every file of the programs: a symlink is written through, the old file's
// mode is kept, a new file gets the umask's, and a failure leaves the old file byte for byte
// with nothing half-written beside it.
TEST_F(PngTest, GraToPngSavesSafely) {
  WriteFile(folder_ / "example.gra", Example);
  std::string noise = "4\r\n64\r\n64\r\n";  // a picture whose PNG is larger than a kilobyte
  std::uint32_t seed = 1;
  for (int i = 0; i < 64 * 64; ++i) {
    seed = seed * 1103515245u + 12345u;
    noise += static_cast<char>(1 + (seed >> 16) % 9);
  }
  WriteFile(folder_ / "noise.gra", noise);
  const std::string old = "old bytes";
  ASSERT_EQ(Run("gra2png example.gra fresh.png"), 0) << stderr_;
  const Bytes png = ReadFile<Bytes>(folder_ / "fresh.png");
  fs::remove(folder_ / "fresh.png");
  const auto oldFile = [&](const char* name, fs::perms mode) {
    return [=, this] {
      WriteFile(folder_ / name, old);
      fs::permissions(folder_ / name, mode);
    };
  };
  const struct Case {
    const char* what;
    std::function<void()> arrange;
    std::string command;
    int status;
    std::string message;  // the one line on standard error, from its start, or ""
    const char* file;     // the file that then holds...
    bool holdsPng;        // ...the PNG, or else the old bytes
    fs::perms mode;       // with these permission bits
    const char* link;     // a symlink that must still be one, or nullptr
  } cases[] = {
      {"a new file takes the umask's mode", [] {}, "umask 027 && exec ./gra2png example.gra a.png",
       0, "", "a.png", true, fs::perms(0640), nullptr},
      {"an old file keeps its mode", oldFile("b.png", fs::perms(0604)),
       "umask 077 && exec ./gra2png example.gra b.png", 0, "", "b.png", true, fs::perms(0604),
       nullptr},
      {"a symlink is written through",
       [&] {
         fs::create_directory(folder_ / "sub");
         oldFile("sub/c.png", fs::perms(0660))();
         fs::create_symlink("sub/c.png", folder_ / "c.png");
       },
       "exec ./gra2png example.gra c.png", 0, "", "sub/c.png", true, fs::perms(0660), "c.png"},
      {"a dangling symlink makes the file it names",
       [&] { fs::create_symlink("made.png", folder_ / "d.png"); },
       "umask 022 && exec ./gra2png example.gra d.png", 0, "", "made.png", true, fs::perms(0644),
       "d.png"},
      {"a full file size leaves the old file", oldFile("e.png", fs::perms(0644)),
       "trap '' XFSZ && ulimit -f 1 && exec ./gra2png noise.gra e.png", 1,
       "gra2png: e.png: cannot save: file too large", "e.png", false, fs::perms(0644), nullptr},
      {"a folder is refused", [&] { fs::create_directory(folder_ / "f.png"); },
       "exec ./gra2png example.gra f.png", 1, "gra2png: f.png: cannot save: is a folder", nullptr,
       false, fs::perms::none, nullptr},
  };
  fs::create_symlink(GLIMMER_BUILD_DIR "/gra2png", folder_ / "gra2png");
  for (const Case& c : cases) {
    c.arrange();
    const int status = InFolder(c.command);
    const std::string& errors = stderr_;
    EXPECT_EQ(status, c.status) << c.what;
    if (c.message.empty()) {
      EXPECT_EQ(errors, "") << c.what;
    } else {
      EXPECT_EQ(errors.rfind(c.message, 0), 0u) << c.what << ": " << errors;
      EXPECT_EQ(std::count(errors.begin(), errors.end(), '\n'), 1) << c.what << ": " << errors;
    }
    if (c.file != nullptr) {
      EXPECT_EQ(ReadFile<Bytes>(folder_ / c.file), c.holdsPng ? png : Bytes(old.begin(), old.end()))
          << c.what;
      EXPECT_EQ(fs::status(folder_ / c.file).permissions(), c.mode) << c.what;
    }
    if (c.link != nullptr) {
      EXPECT_TRUE(fs::is_symlink(folder_ / c.link)) << c.what;
    }
  }
  for (const auto& entry : fs::recursive_directory_iterator(folder_)) {
    EXPECT_NE(entry.path().extension(), ".tmp") << entry.path();
  }
}

TEST_F(PngTest, CommandsRefuseBadInputWithOneLine) {
  const Bytes good = RgbaPng(2, 1, {255, 255, 255, 255, 0, 0, 0, 255});
  Bytes noise(4 * 64 * 64);
  for (std::size_t i = 0; i < noise.size(); ++i)
    noise[i] = static_cast<std::uint8_t>(i * 7919 % 251);
  const Bytes large = RgbaPng(64, 64, noise);
  const Bytes wide = RgbaPng(40000, 1, Bytes(4 * 40000, 255));
  const Bytes offPalette = RgbaPng(2, 1, {250, 90, 80, 85, 85, 255}, PNG_FORMAT_RGB);
  WriteFile(folder_ / "good.png", std::string(good.begin(), good.end()));
  WriteFile(folder_ / "cut.png", std::string(large.begin(), large.begin() + large.size() / 2));
  WriteFile(folder_ / "wide.png", std::string(wide.begin(), wide.end()));
  WriteFile(folder_ / "off.png", std::string(offPalette.begin(), offPalette.end()));
  WriteFile(folder_ / "text.png", "4\r\n2\r\n2\r\n");
  WriteFile(folder_ / "short.png", std::string(good.begin(), good.begin() + 20));
  WriteFile(folder_ / "empty.gra", "4\r\n0\r\n0\r\n");
  WriteFile(folder_ / "example.gra", Example);
  fs::create_directory(folder_ / "folder.png");
  struct Case {
    std::string command;
    int status;
    std::string message;  // the one line on standard error, from its start
    std::string written;  // the file that must exist afterwards, or ""
  } cases[] = {
      {"png2gra good.png", 0, "", "good.gra"},
      {"png2gra off.png", 0, "png2gra: off.png: 1 of 2 pixels took the nearest", "off.gra"},
      {"png2gra --strict off.png strict.gra", 1, "png2gra: off.png: 1 of 2 pixels are", ""},
      {"png2gra cut.png", 1, "png2gra: cut.png: a broken or cut-short PNG", ""},
      {"png2gra text.png", 1, "png2gra: text.png: not a PNG file", ""},
      {"png2gra short.png", 1, "png2gra: short.png: a broken or cut-short PNG", ""},
      {"png2gra wide.png", 1, "png2gra: wide.png: 40000 x 1 pixels is larger", ""},
      {"png2gra missing.png", 1, "png2gra: missing.png: No such file or directory", ""},
      {"png2gra folder.png", 1, "png2gra: folder.png: a folder", ""},
      {"png2gra good.png none/out.gra", 1, "png2gra: none/out.gra: cannot save: no such folder",
       ""},
      {"gra2png empty.gra", 1, "gra2png: empty.gra: a picture of 0 x 0 pixels", ""},
      {"gra2png missing.gra", 1, "gra2png: missing.gra: No such file or directory", ""},
      {"gra2png --scale 0 example.gra", 2, "gra2png: --scale 0: the scale", ""},
      {"gra2png --scale x example.gra", 2, "gra2png: --scale x: the scale", ""},
      {"gra2png example.gra none/out.png", 1, "gra2png: none/out.png: cannot save: no such folder",
       ""},
      {"gra2png --scale 2 example.gra big.png", 0, "", "big.png"},
      {"gra2png example.gra example.gra", 1, "gra2png: example.gra: is the input itself", ""},
      {"gra2png example.gra ./link.gra", 1, "gra2png: ./link.gra: is the input itself", ""},
      {"png2gra good.png good.png", 1, "png2gra: good.png: is the input itself", ""},
  };
  fs::create_symlink("example.gra", folder_ / "link.gra");
  for (const auto& c : cases) {
    EXPECT_EQ(Run(c.command), c.status) << c.command;
    if (c.message.empty()) {
      EXPECT_EQ(stderr_, "") << c.command;
    } else {
      EXPECT_EQ(stderr_.rfind(c.message, 0), 0u) << c.command << ": " << stderr_;
      EXPECT_EQ(std::count(stderr_.begin(), stderr_.end(), '\n'), 1)
          << c.command << ": " << stderr_;
    }
    if (!c.written.empty()) {
      EXPECT_TRUE(fs::exists(folder_ / c.written)) << c.command;
    }
  }
  // The RGB PNG's off-palette colour took the nearest, light red (byte 13); its light blue
  // stayed (byte 10, stored as CR LF).
  const std::string off("4\r\n2\r\n1\r\n\r\r\n", 12);
  EXPECT_EQ(ReadFile<Bytes>(folder_ / "off.gra"), Bytes(off.begin(), off.end()));
  // An output that is the input itself left it as it was.
  EXPECT_EQ(ReadFile<Bytes>(folder_ / "example.gra"), Bytes(Example.begin(), Example.end()));
  EXPECT_EQ(ReadFile<Bytes>(folder_ / "good.png"), good);
  // Nothing half-written is left behind, whatever failed.
  for (const auto& entry : fs::directory_iterator(folder_)) {
    EXPECT_NE(entry.path().extension(), ".tmp") << entry.path();
  }
}

// Every command that saves tells the true reason of a failed save in one line, as the same
// words the editor shows: "PROGRAM: OUT: cannot save: REASON", the old file kept whole. Where
// the tests run as root, the commands run as the user nobody (for whom a file without write
// permission is read-only), copied into the test's folder so that nobody can reach them, and a
// small disk of its own fills up and another user's link is planted.
TEST_F(PngTest, EveryCommandTellsTheTrueReasonOfAFailedSave) {
  const bool root = geteuid() == 0;
  fs::permissions(folder_, fs::perms(0777));
  const std::string old = "old bytes";
  std::string noise = "4\r\n64\r\n64\r\n";
  for (int i = 0; i < 64 * 64; ++i) noise += static_cast<char>(1 + i * 7919 % 16);
  WriteFile(folder_ / "in.gra", noise);
  for (const char* command : {"gra2png", "png2gra", "make_icon"}) {
    fs::copy_file(GLIMMER_BUILD_DIR "/" + std::string(command), folder_ / command);
  }
  ASSERT_EQ(Run("gra2png in.gra in.png"), 0) << stderr_;
  const auto oldFile = [&](const fs::path& path, mode_t mode) {
    WriteFile(path, old);
    fs::permissions(path, fs::perms(mode));
    if (root) {
      ASSERT_EQ(chown(path.c_str(), 65534, 65534), 0);
    }
  };
  struct Case {
    const char* what;
    std::function<void()> arrange;  // in the test's folder, which the case then starts from
    std::string out;                // the output named
    std::string reason;
    const char* kept;     // the file that keeps the old bytes, or nullptr
    bool asRoot = false;  // a case only root can arrange
  };
  std::vector<Case> cases = {
      {"a folder", [&] { fs::create_directory(folder_ / "out"); }, "out", "is a folder", nullptr},
      {"a device", [] {}, "/dev/full", "is a device (not a file)", nullptr},
      {"a named pipe", [&] { mkfifo((folder_ / "out").c_str(), 0666); }, "out",
       "is a pipe (a named pipe or a socket, not a file)", nullptr},
      {"a read-only file", [&] { oldFile(folder_ / "out", 0444); }, "out",
       "read-only file (the file may not be written)", "out"},
      {"a missing folder", [] {}, "none/out", "no such folder", nullptr},
      {"a folder that takes no new file",
       [&] {
         fs::create_directory(folder_ / "ro");
         fs::permissions(folder_ / "ro", fs::perms(0555));
       },
       "ro/out", "no permission (the folder takes no new file)", nullptr},
      {"a full disk",
       [&] {
         fs::create_directory(folder_ / "disk");
         ASSERT_EQ(mount("tmpfs", (folder_ / "disk").c_str(), "tmpfs", 0, "size=64k,mode=0777"), 0);
         oldFile(folder_ / "disk/out", 0644);
         std::ofstream filler(folder_ / "disk/filler", std::ios::binary);
         const std::string block(4096, 'f');
         while (filler.write(block.data(), block.size())) {
         }
       },
       "disk/out", "disk full", "disk/out", true},
      {"another user's link in a shared sticky folder",
       [&] {
         oldFile(folder_ / "out", 0666);
         fs::create_directory(folder_ / "tmp");
         fs::create_symlink("../out", folder_ / "tmp/out");
         ASSERT_EQ(lchown((folder_ / "tmp/out").c_str(), 4243, 4243), 0);
         fs::permissions(folder_ / "tmp", fs::perms(01777));
       },
       "tmp/out", "link refused (another user's link in a shared sticky folder)", "out", true},
  };
  const std::set<std::string> inputs{"gra2png", "png2gra", "make_icon", "in.gra", "in.png"};
  for (const char* command : {"gra2png in.gra", "png2gra in.png", "make_icon in.gra 64"}) {
    const std::string program = std::string(command).substr(0, std::string(command).find(' '));
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(command) + ": " + c.what);
      if (c.asRoot && !root) continue;
      for (const auto& entry : fs::directory_iterator(folder_)) {
        if (inputs.count(entry.path().filename().string()) != 0) continue;
        umount2(entry.path().c_str(), MNT_DETACH);
        fs::permissions(entry.path(), fs::perms(0777));
        fs::remove_all(entry.path());
      }
      c.arrange();
      const std::string user = root ? "setpriv --reuid=65534 --regid=65534 --clear-groups " : "";
      const std::string line = "cd '" + folder_.string() + "' && " + user + "./" + command + " " +
                               c.out + " 2>stderr.txt";
      const int status = std::system(line.c_str());
      std::ifstream in(folder_ / "stderr.txt");
      const std::string errors(std::istreambuf_iterator<char>(in), {});
      EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 1) << status;
      EXPECT_EQ(errors, program + ": " + c.out + ": cannot save: " + c.reason + "\n");
      if (c.kept != nullptr) {
        EXPECT_EQ(ReadFile<Bytes>(folder_ / c.kept), Bytes(old.begin(), old.end()));
      }
      for (const auto& entry : fs::recursive_directory_iterator(folder_)) {
        EXPECT_NE(entry.path().extension(), ".tmp") << entry.path();
      }
    }
  }
  umount2((folder_ / "disk").c_str(), MNT_DETACH);
}

// The palette indices of a PNG read through libpng's full reader with its limits raised, one
// byte a pixel; the width and height in width and height.
Bytes PngIndices(const Bytes& png, png_uint_32& width, png_uint_32& height) {
  struct Source {
    const Bytes* png;
    std::size_t at;
  } source{&png, 0};
  png_structp reader = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(reader);
  Bytes indices;
  if (setjmp(png_jmpbuf(reader))) {
    png_destroy_read_struct(&reader, &info, nullptr);
    return {};
  }
  png_set_user_limits(reader, PNG_UINT_31_MAX, PNG_UINT_31_MAX);
  png_set_read_fn(reader, &source, [](png_structp r, png_bytep to, png_size_t count) {
    auto& from = *static_cast<Source*>(png_get_io_ptr(r));
    if (from.at + count > from.png->size()) png_error(r, "cut short");
    std::copy_n(from.png->data() + from.at, count, to);
    from.at += count;
  });
  png_read_info(reader, info);
  png_set_packing(reader);
  width = png_get_image_width(reader, info);
  height = png_get_image_height(reader, info);
  indices.resize(static_cast<std::size_t>(width) * height);
  for (png_uint_32 y = 0; y < height; ++y) {
    png_read_row(reader, indices.data() + static_cast<std::size_t>(y) * width, nullptr);
  }
  png_destroy_read_struct(&reader, &info, nullptr);
  return indices;
}

// libpng writes and reads at most a million pixels a side unless told otherwise: a picture
// enlarged beyond that is written whole all the same, and png2gra tells why it cannot take
// it back (it is larger than a picture file holds), not that it is broken.
TEST_F(PngTest, APngBeyondLibpngsDefaultLimitsIsWrittenAndReadBackRefusedForItsSize) {
  constexpr int Long = 15700, Scale = 64;  // 1004800 pixels at the scale
  std::string wide = "4\r\n" + std::to_string(Long) + "\r\n1\r\n";
  std::string tall = "4\r\n1\r\n" + std::to_string(Long) + "\r\n";
  for (int i = 0; i < Long; ++i) {
    wide += static_cast<char>(1 + i % 16);
    tall += static_cast<char>(1 + i % 16);
  }
  WriteFile(folder_ / "wide.gra", wide);
  WriteFile(folder_ / "tall.gra", tall);
  for (const bool isWide : {true, false}) {
    const std::string name = isWide ? "wide" : "tall";
    SCOPED_TRACE(name);
    ASSERT_EQ(Run("gra2png --scale 64 " + name + ".gra"), 0) << stderr_;
    png_uint_32 width = 0, height = 0;
    const Bytes indices = PngIndices(ReadFile<Bytes>(folder_ / (name + ".png")), width, height);
    const png_uint_32 across = isWide ? Long * Scale : Scale;
    ASSERT_EQ(width, across);
    ASSERT_EQ(height, isWide ? Scale : Long * Scale);
    ASSERT_EQ(indices.size(), static_cast<std::size_t>(Long) * Scale * Scale);
    for (std::size_t i = 0; i < indices.size(); i += 4099) {
      const std::size_t x = i % across, y = i / across;
      ASSERT_EQ(indices[i], ((isWide ? x : y) / Scale) % 16) << x << "," << y;
    }
    EXPECT_EQ(Run("png2gra " + name + ".png"), 1);
    EXPECT_EQ(stderr_, "png2gra: " + name + ".png: " + std::to_string(width) + " x " +
                           std::to_string(height) +
                           " pixels is larger than a picture file holds (at most 32767 x "
                           "32767)\n");
  }
}

}  // namespace
