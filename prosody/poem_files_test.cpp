// SPDX-License-Identifier: GPL-3.0-or-later
#include "prosody/poem_files.hpp"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "testing/injection.hpp"
#include "testing/program_runs.hpp"

namespace poem {
namespace {

using Lines = std::vector<std::string>;

using testing::Injection;
// Global because PoemFileCalls holds plain function pointers, which cannot carry a state of their
// own; SetUp resets it.
Injection injection;  // the failure the seams below inject
// Counts the attempts made through injectedOpen, failed ones included, so that a test can prove
// nothing was opened.
int opens = 0;

// The seams below return just the failing value and set no errno themselves: the error a test
// expects has to come from the injection.
bool failsNow(const char* call) { return injection.failsNow(call); }

int injectedFstatat(int directory, const char* path, struct stat* status, int flags) {
  return failsNow("fstatat") ? -1 : ::fstatat(directory, path, status, flags);
}
int injectedOpen(const char* path, int flags) {
  ++opens;
  return failsNow("open") ? -1 : ::open(path, flags);
}
int injectedFstat(int fd, struct stat* status) {
  return failsNow("fstat") ? -1 : ::fstat(fd, status);
}
ssize_t injectedRead(int fd, void* buffer, size_t count) {
  return failsNow("read") ? -1 : ::read(fd, buffer, count);
}
DIR* injectedOpendir(const char* path) { return failsNow("opendir") ? nullptr : ::opendir(path); }
dirent* injectedReaddir(DIR* directory) {
  return failsNow("readdir") ? nullptr : ::readdir(directory);
}
// readdir as a file system answers that does not tell the type of each entry.
dirent* untypedReaddir(DIR* directory) {
  dirent* entry = ::readdir(directory);
  // Makes entryType answer 0, which sends walk to fstatat for the type.
  if (entry != nullptr) entry->d_type = DT_UNKNOWN;
  return entry;
}

// Filled by position, so the order must be that of the fields of PoemFileCalls. The two closing
// calls are the system's own: what was opened is released even in a test that injects a failure.
const PoemFileCalls kInjectable = {injectedFstatat, injectedOpen,    injectedFstat,
                                   injectedRead,    ::close,         injectedOpendir,
                                   injectedReaddir, ::closedir};

class PoemFilesTest : public ::testing::Test {
 protected:
  // The seams' state outlives a test, so an injection left armed or an old count would reach the
  // next one without this.
  void SetUp() override {
    injection = Injection{};
    opens = 0;
  }
  // Arms one failure: the `nth` call of `call`, counted from 1, fails with `error`. The whole
  // injection is replaced, so a test can arm another one after it.
  void inject(std::string call, int error, int nth = 1) {
    injection = Injection{std::move(call), nth, error, 0};
  }

  // The reason readPoemFile gives for `path`, or "" when it reads.
  static std::string failure(const std::string& path) {
    try {
      readPoemFile(path, kInjectable);
      return "";
    } catch (const UnreadablePoem& error) {
      return error.what();
    }
  }

  // Goes through a real file, written anew for each call, so that the type check, the open and the
  // reading in blocks all take part. An UnreadablePoem is not caught here and fails the test.
  PoemText read(const std::string& bytes) const {
    testing::writeFile(tree / "poem.POM", bytes);
    return readPoemFile(tree / "poem.POM", kInjectable);
  }

  // Puts an unreadable folder into the same list as the files, as "path (reason)", so that one
  // comparison checks the order and the failures together.
  std::vector<std::string> walked(const std::string& folder, bool recursive) const {
    std::vector<std::string> found;
    for (const FolderEntry& entry : poemFilesIn(folder, recursive, kInjectable)) {
      found.push_back(entry.reason.empty() ? entry.path : entry.path + " (" + entry.reason + ")");
    }
    return found;
  }

  // GoogleTest builds a new fixture object for each test, so no test sees the files of another.
  const testing::TempTree tree;
};

TEST_F(PoemFilesTest, StanzaBreaksAreLeftOutAndEveryOtherLineCounts) {
  const struct {
    std::string bytes;
    Lines lines;
  } cases[] = {
      {"one\r\ntwo\r\nthree\r\n", {"one", "two", "three"}},
      {"one\ntwo\nthree", {"one", "two", "three"}},  // the last line without its end
      {"one\r\n\r\ntwo\r\n \t \r\nthree\r\n\r\n\r\n", {"one", "two", "three"}},
      {"\n\none\n  two  \n", {"one", "  two  "}},
      {"a\rb\r\r\nc\r\n\r", {"a\rb\r", "c", "\r"}},  // only the CR before LF ends a line
      {"\xEF\xBB\xBF" "one\r\ntwo\r\n", {"one", "two"}},
      {"\xEF\xBB\xBF\r\none\r\n", {"one"}},                      // the mark alone: a break
      {"one\r\n\xEF\xBB\xBFtwo\r\n", {"one", "\xEF\xBB\xBFtwo"}},  // the mark past the start
      {"caf\xC3\xA9 \xE2\x80\x94 \xF0\x9F\x8C\xB8\n",
       {"caf\xC3\xA9 \xE2\x80\x94 \xF0\x9F\x8C\xB8"}},
      {"", {}},
      {"\r\n \r\n", {}},
  };
  for (const auto& c : cases) {
    const PoemText text = read(c.bytes);
    EXPECT_EQ(text.lines, c.lines) << c.bytes;
    // Holds because each row has fewer than kKeptPoemLines lines; past that, count and the kept
    // lines differ.
    EXPECT_EQ(text.count, c.lines.size()) << c.bytes;
  }
}

TEST_F(PoemFilesTest, AFileThatIsNotUtf8TextCannotBeReadAndNamesItsLine) {
  // Rows with a NUL byte give their length: built from a plain literal, the string would end at
  // the first NUL and the byte under test would be lost.
  const struct {
    std::string bytes;
    const char* reason;
  } cases[] = {
      {"caf\xE9\r\n", "not UTF-8 text (line 1)"},  // Latin-1
      {std::string("one\r\n\r\ntw\0o\r\n", 12), "not UTF-8 text (line 3)"},
      {std::string("one\ntwo\n\0", 9), "not UTF-8 text (line 3)"},
      {"one\n\xC0\xAF\n", "not UTF-8 text (line 2)"},            // an overlong form
      {"one\n\xED\xA0\x80\n", "not UTF-8 text (line 2)"},        // a surrogate
      {"one\ntwo\nthree\n\xE2\x80", "not UTF-8 text (line 4)"},  // cut short at the end
      {std::string("\xFF\xFEo\0n\0e\0", 8), "not UTF-8 text (line 1)"},  // UTF-16
  };
  for (const auto& c : cases) {
    testing::writeFile(tree / "bad.POM", c.bytes);
    EXPECT_EQ(failure(tree / "bad.POM"), c.reason) << c.bytes;
  }
}

TEST_F(PoemFilesTest, ALineOverSixtyFourKibibytesCannotBeRead) {
  const std::string longest(kLongestPoemLine, 'a');
  // The limit leaves out the line end: 65536 bytes pass before CR LF, before LF and at the end of
  // the file. With its CR the first line takes 65537 bytes, which the splitter has to hold until
  // the LF shows what the CR is.
  EXPECT_EQ(read(longest + "\r\n" + longest + "\n" + longest).count, 3u);
  for (const std::string& bytes : {"\r\n" + longest + "a\r\nthree\r\n", "\r\n" + longest + "aa",
                                   "\r\n" + longest + "a"}) {
    testing::writeFile(tree / "long.POM", bytes);
    EXPECT_EQ(failure(tree / "long.POM"), "line 2 is longer than 65536 bytes");
  }
}

TEST_F(PoemFilesTest, KeepsTheFirstLinesAndCountsThemAll) {
  std::string bytes;
  // Each line is followed by a stanza break, which must add neither to the count nor to the kept
  // lines.
  for (std::size_t n = 0; n < kKeptPoemLines + 50; ++n) bytes += "line\n\n";
  const PoemText text = read(bytes);
  EXPECT_EQ(text.count, kKeptPoemLines + 50);
  EXPECT_EQ(text.lines.size(), kKeptPoemLines);
}

TEST_F(PoemFilesTest, OnlyARegularFileIsOpened) {
  // Nothing ever writes to this FIFO, so a plain blocking open of it for reading would hang the
  // test.
  ASSERT_EQ(::mkfifo((tree / "pipe.POM").c_str(), 0600), 0);
  ASSERT_EQ(::symlink("pipe.POM", (tree / "link.POM").c_str()), 0);
  const struct {
    std::string path;
    const char* reason;
  } cases[] = {
      {tree / "pipe.POM", "it is not a regular file"},
      {tree / "link.POM", "it is not a regular file"},
      {"/dev/null", "it is not a regular file"},
      {tree.path(), "it is a directory"},
      {tree / "missing.POM", "No such file or directory"},
      {tree / "missing/poem.POM", "No such file or directory"},
  };
  for (const auto& c : cases) EXPECT_EQ(failure(c.path), c.reason) << c.path;
  // Each refusal above came from the look at the path, links followed, before any open.
  EXPECT_EQ(opens, 0);
}

TEST_F(PoemFilesTest, EachFailingCallIsTheFilesReason) {
  testing::writeFile(tree / "poem.POM", "one\ntwo\nthree\n");
  // In the order readPoemFile makes them; the injected call is the first of its name, so the calls
  // before it succeed.
  for (const char* call : {"fstatat", "open", "fstat", "read"}) {
    inject(call, EACCES);
    EXPECT_EQ(failure(tree / "poem.POM"), "Permission denied") << call;
  }
  // Just the first read is interrupted; the second one goes to the system and brings the text.
  inject("read", EINTR);  // an interrupted read is made again
  EXPECT_EQ(failure(tree / "poem.POM"), "");
}

TEST_F(PoemFilesTest, StandardInputIsReadWhateverItIsButAFolder) {
  int ends[2];
  ASSERT_EQ(::pipe(ends), 0);
  // Nine bytes fit into the pipe without a reader. The writing end is closed before the reading,
  // as the reader would otherwise wait for more instead of meeting the end.
  ASSERT_EQ(::write(ends[1], "one\n\ntwo\n", 9), 9);
  ::close(ends[1]);
  EXPECT_EQ(readPoemStream(ends[0], kInjectable).lines, (Lines{"one", "two"}));
  ::close(ends[0]);

  const int folder = ::open(tree.path().c_str(), O_RDONLY | O_DIRECTORY);
  try {
    readPoemStream(folder, kInjectable);
    // Reached when nothing was thrown, which the catch alone would let pass unnoticed.
    ADD_FAILURE() << "a folder was read";
  } catch (const UnreadablePoem& error) {
    EXPECT_STREQ(error.what(), "it is a directory");
  }
  ::close(folder);
}

TEST_F(PoemFilesTest, AFolderStandsForItsPoemFilesInByteOrder) {
  // mkdir makes one level and its result is not looked at, as most parents exist already; so
  // "sub/c.POM" has to come before "sub/deeper/d.POM".
  for (const char* file : {"b.pom", "B.POM", "a.Pom", "Z.POM", ".hidden.POM", "notes.txt",
                           "POM", ".POM", "x.POMS", "sub/c.POM", "sub/deeper/d.POM",
                           "sub/e.txt", "Sub.POM/f.POM", "other/g.POM"}) {
    const std::string path = tree / file;
    ::mkdir(path.substr(0, path.rfind('/')).c_str(), 0755);
    testing::writeFile(path, "x\n");
  }
  ASSERT_EQ(::symlink("other", (tree / "link").c_str()), 0);
  // Its name fits, but it leads to a folder: it is neither listed as a file nor walked, even with
  // `recursive`.
  ASSERT_EQ(::symlink("other", (tree / "linked.POM").c_str()), 0);
  ASSERT_EQ(::symlink("Z.POM", (tree / "to-z.POM").c_str()), 0);
  // Listed although its target is missing, so that reading it can report the reason.
  ASSERT_EQ(::symlink("missing", (tree / "dangling.POM").c_str()), 0);
  ASSERT_EQ(::mkfifo((tree / "pipe.POM").c_str(), 0600), 0);

  const std::string t = tree.path();
  // Capitals sort before small letters in byte order: B and Z come before a and b.
  EXPECT_EQ(walked(t, false),
            (std::vector<std::string>{t + "/B.POM", t + "/Z.POM", t + "/a.Pom", t + "/b.pom",
                                      t + "/dangling.POM", t + "/pipe.POM", t + "/to-z.POM"}));
  // The slash at the end of the folder must not be doubled in the paths. Sub.POM is a folder
  // despite its name, so its files stand in its place.
  EXPECT_EQ(walked(t + "/", true),
            (std::vector<std::string>{t + "/B.POM", t + "/Sub.POM/f.POM", t + "/Z.POM",
                                      t + "/a.Pom", t + "/b.pom", t + "/dangling.POM",
                                      t + "/other/g.POM", t + "/pipe.POM", t + "/sub/c.POM",
                                      t + "/sub/deeper/d.POM", t + "/to-z.POM"}));
  EXPECT_EQ(opens, 0);

  // A folder below that cannot be read is named in its place; the folder itself throws.
  inject("opendir", EACCES, 3);  // the folder, Sub.POM, then other
  EXPECT_EQ(walked(t, true),
            (std::vector<std::string>{t + "/B.POM", t + "/Sub.POM/f.POM", t + "/Z.POM",
                                      t + "/a.Pom", t + "/b.pom", t + "/dangling.POM",
                                      t + "/other (Permission denied)", t + "/pipe.POM",
                                      t + "/sub/c.POM", t + "/sub/deeper/d.POM",
                                      t + "/to-z.POM"}));
  // A null from readdir also means the end of the folder; walk tells the two apart by errno, which
  // it clears before each call.
  for (const char* call : {"opendir", "readdir"}) {
    inject(call, EIO);
    EXPECT_THROW(walked(t, false), UnreadablePoem) << call;
  }
}

TEST_F(PoemFilesTest, AFolderWalkGivesEachFilesTypeWhetherOrNotTheFolderTellsIt) {
  testing::writeFile(tree / "a.POM", "x\n");
  ::mkdir((tree / "sub").c_str(), 0755);
  testing::writeFile(tree / "sub/b.POM", "x\n");
  ASSERT_EQ(::mkfifo((tree / "pipe.POM").c_str(), 0600), 0);
  ASSERT_EQ(::symlink("a.POM", (tree / "to-a.POM").c_str()), 0);
  ASSERT_EQ(::symlink("missing", (tree / "dangling.POM").c_str()), 0);
  ASSERT_EQ(::symlink("sub", (tree / "linked.POM").c_str()), 0);
  const std::string t = tree.path();
  // The type of a link's target; 0 for a dangling link, left to its reading to tell.
  const std::vector<std::pair<std::string, mode_t>> expected = {
      {t + "/a.POM", S_IFREG},     {t + "/dangling.POM", 0}, {t + "/pipe.POM", S_IFIFO},
      {t + "/sub/b.POM", S_IFREG}, {t + "/to-a.POM", S_IFREG}};
  // Differs from kInjectable in readdir alone, so both walks must come to the same list by
  // different ways: d_type in one, fstatat in the other.
  PoemFileCalls untyped = kInjectable;
  untyped.readdir = untypedReaddir;
  const PoemFileCalls* const tables[] = {&kInjectable, &untyped};
  for (const PoemFileCalls* calls : tables) {
    std::vector<std::pair<std::string, mode_t>> found;
    for (const FolderEntry& entry : poemFilesIn(t, true, *calls)) {
      found.emplace_back(entry.path, entry.type);
    }
    EXPECT_EQ(found, expected) << (calls == &untyped ? "untyped" : "typed");
  }
  // The types were found without opening a file in either walk.
  EXPECT_EQ(opens, 0);
}

}  // namespace
}  // namespace poem
