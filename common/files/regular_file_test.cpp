// The files the programs read at run time, given as what is no regular file: every reader
// refuses it at once (a named pipe that nobody writes would hold a waiting open for good, a
// device a waiting read) and keeps what it had.
#include "common/files/regular_file.h"

#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "common/draw/raster_font.h"
#include "common/draw/stroked_font.h"
#include "common/files/scratch_fixture.h"

namespace {

namespace fs = std::filesystem;

class RegularFileTest : public ScratchFolderTest {
 protected:
  void SetUp() override {
    ScratchFolderTest::SetUp();
    if (HasFatalFailure()) return;
    ASSERT_EQ(mkfifo(PathOf("pipe").c_str(), 0600), 0);
    fs::create_directory(folder_ / "folder");
    socket_ = socket(AF_UNIX, SOCK_STREAM, 0);
    ASSERT_GE(socket_, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const std::string name = PathOf("socket");
    ASSERT_LT(name.size(), sizeof address.sun_path);
    name.copy(address.sun_path, name.size());
    ASSERT_EQ(bind(socket_, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
  }
  void TearDown() override {
    close(socket_);
    ScratchFolderTest::TearDown();
  }

  int socket_ = -1;
};

struct NonRegular {
  const char* what;
  std::string path;
  int error;
};

TEST_F(RegularFileTest, EveryReaderRefusesWhatIsNoRegularFileAtOnce) {
  const NonRegular files[] = {
      {"a named pipe nobody writes", PathOf("pipe"), ESPIPE},
      {"a socket", PathOf("socket"), ESPIPE},
      {"a folder", PathOf("folder"), EISDIR},
      {"a device that never ends", "/dev/zero", ENODEV},
      {"a device that waits for a keyboard", "/dev/tty", ENODEV},
  };
  for (const NonRegular& file : files) {
    SCOPED_TRACE(file.what);
    int error = 0;
    const int fd = OpenRegularFile(file.path.c_str(), error);
    if (fd < 0 && error == ENXIO) continue;  // no terminal to stand for one (/dev/tty)
    EXPECT_EQ(fd, -1);
    EXPECT_EQ(error, file.error);
    std::string bytes = "kept";
    EXPECT_FALSE(ReadRegularFile(file.path.c_str(), 1 << 20, bytes));
    EXPECT_EQ(bytes, "kept");
    // The editor's raster font and the title's stroked fonts.
    EXPECT_FALSE(RegisterFonts(file.path));
    StrokedFont font;
    EXPECT_FALSE(LoadStrokedFont(file.path.c_str(), font));
    EXPECT_TRUE(font.vertices.empty());
  }
}

TEST_F(RegularFileTest, ReadsARegularFileWholeUpToItsLimit) {
  const std::string path = PathOf("file");
  WriteFile(path, std::string(70000, 'x'));
  std::string bytes;
  ASSERT_TRUE(ReadRegularFile(path.c_str(), 70000, bytes));
  EXPECT_EQ(bytes, std::string(70000, 'x'));
  bytes = "kept";
  EXPECT_FALSE(ReadRegularFile(path.c_str(), 69999, bytes)) << "one byte over the limit";
  EXPECT_EQ(bytes, "kept");
  int error = 0;
  EXPECT_EQ(OpenRegularFile(PathOf("missing").c_str(), error), -1);
  EXPECT_EQ(error, ENOENT);
}

TEST_F(RegularFileTest, AFontFileFarTooLargeIsNoFont) {
  // A sparse file of 2 GB: read whole, it would cost seconds and gigabytes.
  const std::string path = PathOf("huge.fon");
  WriteFile(path, "MZ");
  fs::resize_file(path, std::uintmax_t{2} << 30);
  EXPECT_FALSE(RegisterFonts(path));
  StrokedFont font;
  EXPECT_FALSE(LoadStrokedFont(path.c_str(), font));
}

}  // namespace
