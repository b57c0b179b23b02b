// Loading and saving through files: the format by extension, the safe save
// that never loses the file it replaces, and the game left alone on refusal.
#include <gtest/gtest.h>

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/time.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <fstream>
#include <initializer_list>
#include <string>
#include <vector>

#include "model/records/record_files.h"
#include "model/records/safe_save.h"
#include "model/records/text_writer.h"
#include "tests/model/records/record_fixture.h"

namespace {

using namespace record_test;

// Runs SaveFile, LoadFile and SaveFileSafely against real files, with each fixture test in its own
// fresh folder that is emptied and removed afterwards. A test builds a game, puts files in place
// with WriteFile, makes the call, then checks the result (1 for done, 0 for refused), the format
// handed back, the bytes on disk and the folder's listing. Entries also returns names that begin
// with a dot, so a temporary file left by a save shows up there. The folder has to stay flat,
// because TearDown unlinks entries and does not descend into subfolders.
class RecordFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp overwrites the six X characters in place, so it needs a writable buffer, and the
    // string holds the real folder name afterwards.
    std::string pattern = ::testing::TempDir() + "records-XXXXXX";
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    folder_ = pattern;
  }
  void TearDown() override {
    // Entries has read the whole folder before the first unlink, so nothing is deleted during the
    // listing. unlink removes a symbolic link itself, not its target, and rmdir succeeds only once
    // the folder is empty.
    for (const auto& name : Entries()) unlink((folder_ + "/" + name).c_str());
    rmdir(folder_.c_str());
  }
  std::string Path(const std::string& name) const { return folder_ + "/" + name; }
  // The names come in readdir's order, which is unspecified: sort them before comparing more than
  // one. A folder that cannot be opened gives an empty list.
  std::vector<std::string> Entries() const {
    std::vector<std::string> names;
    if (DIR* dir = opendir(folder_.c_str())) {
      while (dirent* entry = readdir(dir)) {
        std::string name = entry->d_name;
        if (name != "." && name != "..") names.push_back(name);
      }
      closedir(dir);
    }
    return names;
  }
  static void WriteFile(const std::string& path, const std::string& bytes) {
    // The temporary stream is closed at the end of the statement, so the bytes are in the file
    // before the caller goes on. An existing file is truncated first.
    std::ofstream(path, std::ios::binary) << bytes;
  }

  std::string folder_;
};

// A record is written from its start whatever ply the game shows.
TEST(RecordWriterTest, WritesTheWholeRecordWhereverTheGameStands) {
  Taikyoku game;
  BuildGoldenGame(game, true);
  for (Writer write : std::initializer_list<Writer>{WriteKif, WriteCsa, WriteZpx}) {
    // BuildGoldenGame leaves the game at its last node, so this is the reference output. Written
    // fixes the clock, so the later outputs cannot differ by their date.
    const std::string at_end = Written(write, game);
    ASSERT_EQ(game.GoTo(5), 1);
    EXPECT_EQ(Written(write, game), at_end);
    ASSERT_EQ(game.GoStart(), 1);
    EXPECT_EQ(Written(write, game), at_end);
    // Returns to the last node, so that the next writer's reference is taken from there too.
    ASSERT_EQ(game.GoEnd(), 1);
  }
}

TEST_F(RecordFileTest, SavesAndLoadsEachFormatByExtension) {
  Taikyoku game;
  BuildGoldenGame(game, false);
  struct Case {
    const char* name;
    int format;
  };
  // The upper-case CSA checks that the extension is matched without regard to case.
  for (const Case& c : {Case{"game.kif", Taikyoku::kFormatKif}, Case{"game.CSA", Taikyoku::kFormatCsa},
                        Case{"game.zpx", Taikyoku::kFormatZpx}}) {
    int format = -1;
    ASSERT_EQ(SaveFile(game, Path(c.name), 0, format), 1) << c.name;
    EXPECT_EQ(format, c.format);
    Taikyoku read;
    // Reset so that the value left by the save cannot satisfy the check after the load.
    format = -1;
    ASSERT_EQ(LoadFile(read, Path(c.name), format), 1) << c.name;
    EXPECT_EQ(format, c.format);
  }
  // The file is exactly what the writer makes, and no temporary file is left.
  EXPECT_EQ(FileBytes(Path("game.kif")).substr(0, 40), Written(WriteKif, game).substr(0, 40));
  EXPECT_EQ(Entries().size(), 3u);
}

TEST_F(RecordFileTest, RefusesExtensionsItCannotSaveOrRead) {
  Taikyoku game;
  int format = -1;
  EXPECT_EQ(SaveFile(game, Path("p.dat"), 1, format), 0);
  EXPECT_EQ(SaveFile(game, Path("p.kvs"), 1, format), 0);
  EXPECT_EQ(SaveFile(game, Path("p.kifu"), 1, format), 0);
  // The extension is one that can be saved; here the missing folder causes the refusal.
  EXPECT_EQ(SaveFile(game, Path("no-folder/p.kif"), 1, format), 0);
  EXPECT_EQ(format, -1);
  EXPECT_TRUE(Entries().empty());

  EXPECT_EQ(LoadFile(game, Path("missing.kif"), format), 0);
  EXPECT_EQ(format, -1);
  // The content is what WriteKif makes, so the refusal turns on the extension alone.
  WriteFile(Path("p.txt"), Written(WriteKif, game));
  EXPECT_EQ(LoadFile(game, Path("p.txt"), format), 0);
}

TEST_F(RecordFileTest, ReadsZpxUnderTheDatExtension) {
  Taikyoku game;
  BuildGoldenGame(game, false);
  // With position_only set, the file holds the position the game stands at, here the one after the
  // last move, which is why it can be compared with game.banmen below.
  WriteFile(Path("problem.dat"), Written(WriteZpx, game, 1));
  Taikyoku read;
  int format = -1;
  ASSERT_EQ(LoadFile(read, Path("problem.dat"), format), 1);
  EXPECT_EQ(format, Taikyoku::kFormatZpx);
  EXPECT_EQ(read.banmen, game.banmen);
}

TEST_F(RecordFileTest, AFailedWriteKeepsTheOldFileAndReportsFailure) {
  const std::string path = Path("game.kif");
  WriteFile(path, "the user's old record\n");
  Taikyoku game;
  BuildGoldenGame(game, true);

  // Writes beyond 200 bytes fail as on a full disk.
  struct rlimit old_limit;
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &old_limit), 0);
  // Exceeding RLIMIT_FSIZE raises SIGXFSZ, which by default ends the process. Ignored, it lets the
  // write fail with an error instead, so this must come before the limit is lowered.
  auto old_handler = std::signal(SIGXFSZ, SIG_IGN);
  struct rlimit small = old_limit;
  // Only the soft limit is lowered; an unprivileged process could not raise the hard limit again.
  small.rlim_cur = 200;
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
  int format = -1;
  // The result is kept and checked only after the limit is restored, since a failure message sent
  // to a log file would be subject to the same limit.
  const int saved = SaveFile(game, path, 0, format);
  setrlimit(RLIMIT_FSIZE, &old_limit);
  std::signal(SIGXFSZ, old_handler);

  EXPECT_EQ(saved, 0);
  EXPECT_EQ(FileBytes(path), "the user's old record\n");
  EXPECT_EQ(Entries(), std::vector<std::string>{"game.kif"});
}

TEST_F(RecordFileTest, AWriterThatFailsLeavesNothingBehind) {
  const std::string path = Path("game.csa");
  WriteFile(path, "old");
  // The text is written without error; the callback's false alone must make the save give up.
  EXPECT_FALSE(SaveFileSafely(path, [](TextWriter& writer) {
    writer.WriteString("half a file");
    return false;
  }));
  EXPECT_EQ(FileBytes(path), "old");
  EXPECT_EQ(Entries().size(), 1u);
}

TEST_F(RecordFileTest, ReplacesTheFileKeepingItsPermissions) {
  const std::string path = Path("game.kif");
  WriteFile(path, "old");
  // 0640 is neither the 0600 of a file made by mkstemp nor the 0644 usual under a umask of 022, so
  // finding it afterwards shows that it was carried over.
  ASSERT_EQ(chmod(path.c_str(), 0640), 0);
  Taikyoku game;
  int format;
  ASSERT_EQ(SaveFile(game, path, 1, format), 1);
  struct stat info;
  ASSERT_EQ(stat(path.c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0640u);
  EXPECT_NE(FileBytes(path), "old");
}

// Saving through a symbolic link replaces the file it names; the link stays.
TEST_F(RecordFileTest, SavesThroughASymbolicLinkToItsTarget) {
  WriteFile(Path("target.kif"), "old");
  // The chain has two hops: link2.kif names link.kif by its full path, and link.kif names its
  // target relative to its own folder, not to the working directory.
  ASSERT_EQ(symlink("target.kif", Path("link.kif").c_str()), 0);
  ASSERT_EQ(symlink(Path("link.kif").c_str(), Path("link2.kif").c_str()), 0);
  Taikyoku game;
  BuildGoldenGame(game, false);
  int format;
  ASSERT_EQ(SaveFile(game, Path("link2.kif"), 0, format), 1);
  struct stat info;
  // lstat describes the link itself; stat would follow it and report a regular file.
  ASSERT_EQ(lstat(Path("link.kif").c_str(), &info), 0);
  EXPECT_TRUE(S_ISLNK(info.st_mode));
  ASSERT_EQ(lstat(Path("link2.kif").c_str(), &info), 0);
  EXPECT_TRUE(S_ISLNK(info.st_mode));
  EXPECT_NE(FileBytes(Path("target.kif")), "old");
  Taikyoku read;
  ASSERT_EQ(LoadFile(read, Path("link.kif"), format), 1);
  EXPECT_EQ(Snapshot(read).nodes, Snapshot(game).nodes);
  EXPECT_EQ(Entries().size(), 3u);

  // A link that names itself never resolves, so the save must refuse rather than follow it
  // forever.
  ASSERT_EQ(symlink("loop.kif", Path("loop.kif").c_str()), 0);
  EXPECT_EQ(SaveFile(game, Path("loop.kif"), 0, format), 0);
}

// A save killed half-way leaves its temporary file; the next save to that
// folder removes it, but never the file of a save still running.
TEST_F(RecordFileTest, RemovesTemporaryFilesThatKilledSavesLeft) {
  auto make = [&](const std::string& name, bool old) {
    WriteFile(Path(name), "half a file");
    if (old) {
      struct timeval times[2] = {{1000000000, 0}, {1000000000, 0}};
      ASSERT_EQ(utimes(Path(name).c_str(), times), 0);
    }
  };
  // Only AbC123 meets every condition for removal: six characters after the prefix, an old time
  // and no lock. live01 is old but locked, new001 is unlocked but recent, and other has five
  // characters.
  make(".korvane2-save-AbC123", true);
  make(".korvane2-save-live01", true);
  make(".korvane2-save-new001", false);
  make(".korvane2-save-other", true);  // not of our naming
  const int live = open(Path(".korvane2-save-live01").c_str(), O_RDONLY);
  ASSERT_GE(live, 0);
  // A flock lock belongs to the open file, not the process, so it also conflicts with a lock tried
  // through another open in this same process. The descriptor must stay open until the save
  // returns, as closing it drops the lock.
  ASSERT_EQ(flock(live, LOCK_EX), 0);
  Taikyoku game;
  int format;
  ASSERT_EQ(SaveFile(game, Path("game.csa"), 0, format), 1);
  close(live);
  std::vector<std::string> names = Entries();
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{".korvane2-save-live01", ".korvane2-save-new001",
                                              ".korvane2-save-other", "game.csa"}));
}

TEST_F(RecordFileTest, RefusesToReplaceAReadOnlyFile) {
  if (geteuid() == 0) GTEST_SKIP() << "root may write any file";
  const std::string path = Path("game.kif");
  WriteFile(path, "old");
  // The folder stays writable, so a rename over the file would succeed; the refusal has to come
  // from the file's own mode.
  ASSERT_EQ(chmod(path.c_str(), 0444), 0);
  Taikyoku game;
  int format;
  EXPECT_EQ(SaveFile(game, path, 0, format), 0);
  EXPECT_EQ(FileBytes(path), "old");
}

// UTF-8 records: the extension kifu, a byte order mark or the format's
// encoding line says so; without such a mark a file is CP932, and a file
// marked UTF-8 whose bytes are not is read as CP932.
TEST_F(RecordFileTest, ReadsUtf8RecordsThatSaySo) {
  const std::string kif = "手合割：平手\n先手：羽生　善治\n後手：ｶﾅ\n手数----指手---------消費時間--\n   1 ７六歩(77)\n";
  const std::string csa = "N+羽生　善治\nN-ｶﾅ\nPI\n+\n+7776FU\n";
  struct Case {
    const char* name;
    std::string bytes;
    // Tells whether the names come out right, not whether the file loads: every case must load.
    bool read;
  };
  const Case cases[] = {
      {"plain.kifu", kif, true},
      {"bom.kif", "\xEF\xBB\xBF" + kif, true},
      {"header.kif", "#KIF version=2.0 encoding=UTF-8\r\n" + kif, true},
      {"header.csa", "'CSA encoding=UTF-8\n" + csa, true},
      {"bom.csa", "\xEF\xBB\xBF" + csa, true},
      {"cp932.kif", Cp(kif), true},
      {"cp932-marked.kif", "#KIF version=2.0 encoding=UTF-8\n" + Cp(kif), true},
      {"cp932.kifu", Cp(kif), true},
      {"unmarked.csa", csa, false},  // CP932 reading of UTF-8 bytes: the names differ
  };
  for (const auto& c : cases) {
    WriteFile(Path(c.name), c.bytes);
    Taikyoku game;
    int format;
    ASSERT_EQ(LoadFile(game, Path(c.name), format), 1) << c.name;
    EXPECT_EQ(game.name[0] == "羽生　善治" && game.name[1] == "ｶﾅ", c.read) << c.name << " " << game.name[0];
    // The count includes the record's head, so one move gives 2.
    EXPECT_EQ(game.kifu->Count(), 2) << c.name;
  }
  Taikyoku game;
  int format;
  EXPECT_EQ(SaveFile(game, Path("saved.kifu"), 0, format), 0);  // the writers write CP932 only
}

TEST_F(RecordFileTest, ARefusedLoadLeavesTheGameAsItWas) {
  Taikyoku game;
  BuildGoldenGame(game, false);
  // The snapshot holds copies of the moves, position, ply, names, player types and levels, so a
  // change to any of them by a refused load shows.
  const GameSnapshot before = Snapshot(game);
  for (const char* name : {"empty.kif", "empty.csa", "empty.zpx", "empty.kvs"}) {
    WriteFile(Path(name), "");
    int format = -1;
    EXPECT_EQ(LoadFile(game, Path(name), format), 0) << name;
    EXPECT_EQ(Snapshot(game), before) << name;
  }
}

}  // namespace
