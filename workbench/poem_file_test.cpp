// SPDX-License-Identifier: GPL-3.0-or-later
#include "workbench/poem_file.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "platform/posix_directory.hpp"
#include "testing/doubles.hpp"
#include "testing/program_runs.hpp"

namespace poem {
namespace {

using testing::entries;
using testing::MemoryDirectory;
using testing::readFile;
using testing::ScratchDirectory;
using testing::writeFile;

// The suffix is added even to a title that already has it, and blanks, tabs and case stay as
// typed. "..." passes, as just "." and ".." are special. The longest title, 250 bytes, makes a
// kept name of 255 with ".POM" and "~".
TEST(PoemFileName, KeepsTheTitleExactly) {
  const std::pair<std::string, std::string> accepted[] = {
      {"H", "H.POM"},           {"h", "h.POM"},         {"rain", "rain.POM"},
      {"two words", "two words.POM"}, {" lead", " lead.POM"}, {"x.POM", "x.POM.POM"},
      {"Ünïcødé", "Ünïcødé.POM"}, {"tab\there", "tab\there.POM"}, {"...", "....POM"},
      {std::string(250, 'a'), std::string(250, 'a') + ".POM"},
  };
  for (const auto& [title, name] : accepted) {
    EXPECT_EQ(poemFileName(title), name) << "title: " << title;
  }
}

TEST(PoemFileName, RefusesTitlesThatLeaveTheDirectory) {
  // The explicit length 3 keeps the NUL inside the string; built from the literal alone it would
  // end after "a". The last title is one byte over the longest accepted, for a kept name of 256.
  const std::string refused[] = {"../x", "a/b", "/tmp/x", "/", ".", "..", std::string("a\0b", 3),
                                 std::string(251, 'a')};
  for (const std::string& title : refused) {
    EXPECT_EQ(poemFileName(title), std::nullopt) << "title: " << title;
  }
}

// Quotes, commas and leading blanks go out unescaped, and an empty line becomes a bare CR LF, so
// the line count can be read back.
TEST(PoemFile, EncodesEveryLineWithCarriageReturnAndLineFeed) {
  Poem poem(3);
  poem.replaceAll({"a, \"b\"", "", "  c"});
  EXPECT_EQ(encodePoemFile(poem), "a, \"b\"\r\n\r\n  c\r\n");
}

// Empty bytes give no lines at all, not one empty line, while each bare CR LF does give an empty
// one. Lines behind the wanted count are ignored, and too few lines are returned as they are:
// judging that is left to readPoemFile().
TEST(PoemFile, DecodesLinesEndedByCrLfOrLf) {
  const struct {
    const char* bytes;
    std::size_t lineCount;
    std::vector<std::string> lines;
  } cases[] = {
      {"a\r\nb\r\nc\r\n", 3, {"a", "b", "c"}},
      {"a\nb\nc\n", 3, {"a", "b", "c"}},
      {"a\nb\r\nc", 3, {"a", "b", "c"}},  // mixed ends, last line without an end
      {"a\r\n\r\nc\r\nbehind\r\n", 3, {"a", "", "c"}},
      {"a\r\nb", 1, {"a"}},
      {"one\r\n", 3, {"one"}},
      {"", 3, {}},
      {"\r\n\r\n", 3, {"", ""}},
      {"x\ry\r\n", 3, {"x\ry"}},  // a lone carriage return is text
      {"x\r", 3, {"x\r"}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(decodePoemFile(c.bytes, c.lineCount, false), c.lines) << '"' << c.bytes << '"';
  }
}

// Being cut does no harm once the wanted lines have ended: two are found before the fragment "c".
// Asking for three throws, also when the cut falls exactly behind a line end, since the third line
// is then not within the bytes.
TEST(PoemFile, ALineCutByTheReadLimitIsNoLine) {
  EXPECT_EQ(decodePoemFile("a\r\nb\r\nc", 2, true), (std::vector<std::string>{"a", "b"}));
  for (const char* bytes : {"a\r\nb\r\nc", "a\r\nb\r\n", ""}) {
    EXPECT_THROW(decodePoemFile(bytes, 3, true), PlatformError) << '"' << bytes << '"';
  }
}

TEST(PoemFile, ReadsLinesUpToTheReadLimit) {
  const std::string full(std::size_t{64} * 1024, 'w');
  std::string elevenLong;
  // Eleven lines of 65,536 + 2 bytes come to 720,918, which is below the read limit of 1,048,576.
  for (int i = 0; i < 11; ++i) elevenLong += full + "\r\n";
  const std::string past(kPoemFileReadLimit, 'p');
  MemoryDirectory directory;
  directory.files["long.POM"] = elevenLong + past;  // what lies past the lines is never needed
  directory.files["past.POM"] = "one\r\n" + past + "\r\nthree\r\n";
  Poem poem(11);
  readPoemFile(directory, "long.POM", poem);
  EXPECT_EQ(poem.lines(), std::vector<std::string>(11, full));

  Poem three(3);
  three.replaceAll({"x", "y", "z"});
  // The poem held x, y and z before the failed read and must hold them afterwards.
  EXPECT_THROW(readPoemFile(directory, "past.POM", three), PlatformError);
  EXPECT_EQ(three.lines(), (std::vector<std::string>{"x", "y", "z"}));
}

// Tests both sides of the limit: a line of exactly kLineLimit bytes is read, and one byte more
// makes the whole file fail, although its other lines are short.
TEST(PoemFile, ALineLongerThanTheLineLimitMakesTheFileUnreadable) {
  MemoryDirectory directory;
  directory.files["over.POM"] = "one\r\n" + std::string(kLineLimit + 1, 'o') + "\r\nthree\r\n";
  directory.files["at.POM"] = "one\r\n" + std::string(kLineLimit, 'a') + "\r\nthree\r\n";
  Poem poem(3);
  poem.replaceAll({"x", "y", "z"});
  EXPECT_THROW(readPoemFile(directory, "over.POM", poem), PlatformError);
  EXPECT_EQ(poem.lines(), (std::vector<std::string>{"x", "y", "z"}));
  readPoemFile(directory, "at.POM", poem);
  EXPECT_EQ(poem.lines()[1].size(), kLineLimit);
}

// Goes through readPoemFile() with LF, CR LF and no end at all in one file; the unended "three"
// still counts as the third line.
TEST(PoemFile, ReadsLineFeedAndCarriageReturnEndings) {
  MemoryDirectory directory;
  directory.files["lf.POM"] = "one\ntwo\r\nthree";
  Poem poem(3);
  readPoemFile(directory, "lf.POM", poem);
  EXPECT_EQ(poem.lines(), (std::vector<std::string>{"one", "two", "three"}));
}

// Two lines for a poem of three, and then a file that does not exist: both throw PlatformError and
// neither touches the lines already there.
TEST(PoemFile, ShortFileLeavesThePoemUnchanged) {
  MemoryDirectory directory;
  directory.files["short.POM"] = "one\r\ntwo\r\n";
  Poem poem(3);
  poem.replaceAll({"x", "y", "z"});
  EXPECT_THROW(readPoemFile(directory, "short.POM", poem), PlatformError);
  EXPECT_THROW(readPoemFile(directory, "missing.POM", poem), PlatformError);
  EXPECT_EQ(poem.lines(), (std::vector<std::string>{"x", "y", "z"}));
}

// Follows one poem through writing, filing, emptying, changing and retrieving. Filing and
// retrieving both set the state that later changes are compared with.
TEST(PoemFile, WhatCountsAsUnsaved) {
  Poem poem(3);
  EXPECT_FALSE(poem.hasUnsavedText());  // nothing written yet
  poem.setLine(2, "a line");
  EXPECT_TRUE(poem.hasUnsavedText());

  MemoryDirectory directory;
  writePoemFile(directory, "P.POM", poem);
  EXPECT_FALSE(poem.hasUnsavedText());
  poem.setLine(2, "");
  EXPECT_FALSE(poem.hasUnsavedText());  // every line empty: nothing to keep
  poem.setLine(1, "another");
  EXPECT_TRUE(poem.hasUnsavedText());
  readPoemFile(directory, "P.POM", poem);
  EXPECT_FALSE(poem.hasUnsavedText());
  poem.setLine(1, "another");
  EXPECT_TRUE(poem.hasUnsavedText());

  // Cleared, the poem is as a fresh one: the lines it was filed with count as unsaved again.
  poem.clear();
  EXPECT_EQ(poem.lines(), (std::vector<std::string>{"", "", ""}));
  EXPECT_FALSE(poem.hasUnsavedText());
  readPoemFile(directory, "P.POM", poem);
  poem.clear();
  // These are the very lines just retrieved from P.POM. If clear() left the saved lines standing,
  // they would compare equal and the text would wrongly pass as saved.
  poem.replaceAll({"", "a line", ""});
  EXPECT_TRUE(poem.hasUnsavedText());
}

// With RESCUE.POM and RESCUE3.POM taken, the first rescue gets number 2 and the next one number 4.
TEST(PoemFile, ARescueTakesTheFirstFreeNameAndReplacesNothing) {
  MemoryDirectory directory;
  directory.files = {{"RESCUE.POM", "kept\r\n"}, {"RESCUE3.POM", "kept 3\r\n"}};
  const std::vector<std::string> lines = {"one", "", "three"};
  Poem poem(3);
  EXPECT_EQ(rescuePoem(directory, "quill", poem), "");  // nothing to keep
  poem.replaceAll(lines);
  EXPECT_EQ(rescuePoem(directory, "quill", poem), "quill: the poem was saved as RESCUE2.POM");
  // The same unchanged poem is written a second time, because a rescue does not mark it as saved.
  EXPECT_EQ(rescuePoem(directory, "inkwell", poem), "inkwell: the poem was saved as RESCUE4.POM");
  EXPECT_EQ(directory.files["RESCUE.POM"], "kept\r\n");
  EXPECT_EQ(directory.files["RESCUE3.POM"], "kept 3\r\n");
  EXPECT_EQ(directory.files["RESCUE2.POM"], "one\r\n\r\nthree\r\n");
  EXPECT_EQ(directory.files["RESCUE4.POM"], "one\r\n\r\nthree\r\n");

  directory.failAt = testing::DirectoryOp::Write;
  EXPECT_EQ(rescuePoem(directory, "quill", poem),
            "quill: the poem could not be saved: injected failure");
  // Still the two kept files and the two rescues: the failed write left nothing behind.
  EXPECT_EQ(directory.files.size(), 4u);

  directory.failAt.reset();
  // Numbers 1 to 4 are already there, so this fills the rest up to 999. An empty file occupies its
  // name just as a full one does.
  for (int n = 5; n <= 999; ++n) directory.files["RESCUE" + std::to_string(n) + ".POM"] = "";
  EXPECT_THROW(writeRescueFile(directory, lines), PlatformError);
}

// Poem files over the real directory of a scratch folder.
class PoemFileOnDisk : public ::testing::Test {
 protected:
  // Members are constructed in the order declared, so the scratch folder is set up before the
  // directory object and goes away after it.
  ScratchDirectory scratch;
  PosixDirectory directory;
};

// Eleven lines, matching the Poem(11) used with them; another number would be cut or padded by
// replaceAll() and the comparisons would fail.
const std::vector<std::string> kVariedLines = {
    "Over the hill, the \"far\" hill, we went,",
    "",
    "   three blanks lead this line",
    "a line with a tab\tinside",
    "Grüße aus Köln, 雨の音",
    "'single' and \"double\" quotes",
    "",
    ",,,",
    "trailing blanks   ",
    "ends in a backslash \\",
    "the last",
};

// Compares the file byte for byte, then reads it into a second poem, so that an error made alike
// in writing and reading can't cancel out. The single entry shows that a first filing leaves no
// kept copy and no temporary file.
TEST_F(PoemFileOnDisk, FiledPoemIsByteExactAndComesBackUnchanged) {
  Poem poem(11);
  poem.replaceAll(kVariedLines);
  writePoemFile(directory, "Mixed.POM", poem);

  std::string expected;
  for (const std::string& line : kVariedLines) expected += line + "\r\n";
  EXPECT_EQ(readFile("Mixed.POM"), expected);
  EXPECT_EQ(entries(), std::vector<std::string>{"Mixed.POM"});

  Poem back(11);
  readPoemFile(directory, "Mixed.POM", back);
  EXPECT_EQ(back.lines(), kVariedLines);
}

// Seven titles must give seven files. "lower" and "LOWER" differ in case alone, so the count holds
// on a file system that tells cases apart.
TEST_F(PoemFileOnDisk, TitlesAreKeptExactly) {
  Poem poem(3);
  poem.replaceAll({"a", "b", "c"});
  for (const std::string title : {"two words", "lower", "LOWER", "Ärger", " lead", "H", "x.POM"}) {
    // Dereferencing is fine here because poemFileName() accepts each of these titles; a refused
    // one would give an empty optional.
    writePoemFile(directory, *poemFileName(title), poem);
    EXPECT_EQ(readFile(title + ".POM"), "a\r\nb\r\nc\r\n") << title;
  }
  EXPECT_EQ(entries().size(), 7u);
}

// The match is exact and at the very end of the name, so "A.POM~", the name of a kept copy, stays
// out. A line feed inside a name does not matter. Capitals sort before small letters, hence
// "A.POM" before "b.POM".
TEST_F(PoemFileOnDisk, CatalogListsExactlyTheNamesEndingInPom) {
  for (const char* name : {"b.POM", "A.POM", ".POM", "x.pom", "xPOM", "A.POM.bak", "A.POM~",
                           "Z.POMX", "y.Pom", "notes.txt", "line\nbreak.POM"}) {
    writeFile(name, "");
  }
  std::filesystem::create_directory("drafts");
  EXPECT_EQ(poemCatalog(directory),
            (std::vector<std::string>{".POM", "A.POM", "b.POM", "line\nbreak.POM"}));

  std::vector<std::string> names = directory.listNames();
  // Sorted here because listNames() is compared as a set of names, whatever order it returns them
  // in. The folder "drafts" must be among them.
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, entries());  // every entry, without "." and ".."
}

// A directory without entries gives an empty list, not a PlatformError.
TEST_F(PoemFileOnDisk, CatalogOfAnEmptyDirectoryIsEmpty) {
  EXPECT_TRUE(poemCatalog(directory).empty());
}

}  // namespace
}  // namespace poem
