// SPDX-License-Identifier: GPL-3.0-or-later
#include "prosody/check_command.hpp"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <sstream>
#include <streambuf>

#include "testing/program_runs.hpp"

// The forms as their programs state them.
#include "mizello/program.hpp"
#include "trivola/program.hpp"

namespace poem {
namespace {

using Lines = std::vector<std::string>;

// A haiku and a trivola that keep their forms, written as a user types them out: CR LF, the
// stanzas apart.
const char* const kHaiku = "cold wind at the door\r\nthe kettle hums on the stove\r\n"
                           "steam curls on the glass\r\n";
const char* const kTrivola =
    "Morning opens slowly in the rain\r\n"
    "the garden wall is grey with stone\r\n"
    "and every leaf holds a little light\r\n\r\n"
    "a kettle sings, a window fills with light;\r\n"
    "we do not hurry, listening to the rain\r\n"
    "that drums upon the path of stone--\r\n\r\n"
    "Nothing is heavier than a stone\r\n"
    "nothing is quicker than the light\r\n"
    "and nothing is as patient as the rain\r\n\r\n"
    "The light has gone from the warm grey stone\r\n"
    "but rain keeps singing, and I'm not alone.\r\n";

struct CheckRun {
  int status;
  std::string out;
  std::string err;
};

CheckRun check(CheckForm form, const std::vector<std::string>& arguments,
               const CheckerSources& sources = {}, const CheckInput& input = {}) {
  std::ostringstream out;
  std::ostringstream err;
  const int status = runCheck(form, arguments, out, err, sources, input);
  return {status, out.str(), err.str()};
}

TEST(CheckArgumentsTest, OptionsFilesAndUsageErrors) {
  const struct {
    std::vector<std::string> arguments;
    std::vector<std::string> files;
    bool recursive;
    bool explain;
    ReportFormat format;
  } accepted[] = {
      {{"A.POM", "-", "B.POM"}, {"A.POM", "-", "B.POM"}, false, false, ReportFormat::Text},
      {{"-r", "poems", "--explain"}, {"poems"}, true, true, ReportFormat::Text},
      {{"--recursive", "--format=csv", "x"}, {"x"}, true, false, ReportFormat::Csv},
      {{"--format", "json", "x"}, {"x"}, false, false, ReportFormat::Json},
      {{"--rec", "--exp", "--form=text", "x"}, {"x"}, true, true, ReportFormat::Text},
      {{"-rr", "x"}, {"x"}, true, false, ReportFormat::Text},
      {{"--", "-x.POM", "--explain", "-"}, {"-x.POM", "--explain", "-"}, false, false,
       ReportFormat::Text},
      {{"x", "--", "--"}, {"x", "--"}, false, false, ReportFormat::Text},
  };
  for (const auto& c : accepted) {
    std::ostringstream err;
    const std::optional<CheckArguments> parsed = parseCheckArguments("mizello", c.arguments, err);
    ASSERT_TRUE(parsed) << c.arguments.front() << err.str();
    EXPECT_EQ(parsed->files, c.files) << c.arguments.front();
    EXPECT_EQ(parsed->recursive, c.recursive) << c.arguments.front();
    EXPECT_EQ(parsed->explain, c.explain) << c.arguments.front();
    EXPECT_EQ(parsed->format, c.format) << c.arguments.front();
    EXPECT_EQ(err.str(), "");
  }

  const std::string tryHelp = "Try 'trivola --help' for more information.\n";
  const struct {
    std::vector<std::string> arguments;
    std::string err;
  } refused[] = {
      {{"--explained", "x"}, "trivola: unrecognized option '--explained'\n"},
      {{"--x.POM"}, "trivola: unrecognized option '--x.POM'\n"},
      {{"-x.POM"}, "trivola: invalid option -- 'x'\n"},
      {{"-r\x1b", "x"}, "trivola: invalid option -- '^['\n"},
      {{"--explain=yes", "x"}, "trivola: option '--explain' doesn't allow an argument\n"},
      {{"x", "--format"}, "trivola: option '--format' requires an argument\n"},
      {{"--format=xml", "x"},
       "trivola: invalid argument 'xml' for '--format'\n"
       "Valid arguments are:\n  - 'text'\n  - 'csv'\n  - 'json'\n"},
      {{"--format=", "x"},
       "trivola: invalid argument '' for '--format'\n"
       "Valid arguments are:\n  - 'text'\n  - 'csv'\n  - 'json'\n"},
      {{"--explain", "--format=json", "x"}, "trivola: --explain goes with the text output only\n"},
      {{"-r"}, "trivola: missing file operand\n"},
      {{"--"}, "trivola: missing file operand\n"},
  };
  for (const auto& c : refused) {
    std::ostringstream err;
    EXPECT_FALSE(parseCheckArguments("trivola", c.arguments, err)) << c.arguments.front();
    EXPECT_EQ(err.str(), c.err + tryHelp) << c.arguments.front();
  }
  const CheckRun run = check(trivola::form, {"--frobnicate", "x"});
  EXPECT_EQ(run.status, 2);
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(run.err, "trivola: unrecognized option '--frobnicate'\n" + tryHelp);
}

TEST(CheckSummaryTest, CountsEachOutcomeInItsNumber) {
  const struct {
    CheckTally tally;
    const char* line;
  } cases[] = {
      {{2, 0, 0}, "2 poems: 2 keep the form"},
      {{0, 2, 0}, "2 poems: 0 keep the form, 2 do not"},
      {{1, 1, 0}, "2 poems: 1 keeps the form, 1 does not"},
      {{1, 0, 1}, "2 poems: 1 keeps the form, 1 could not be read"},
      {{0, 0, 3}, "3 poems: 0 keep the form, 3 could not be read"},
      {{10, 3, 1}, "14 poems: 10 keep the form, 3 do not, 1 could not be read"},
  };
  for (const auto& c : cases) EXPECT_EQ(summaryLine(c.tally), c.line);
}

// A teacher's folder of haiku: the reading rules, each file's verdict in byte order of the
// names, the summary, and the worst status.
TEST(RunCheckTest, AFolderOfHaiku) {
  const testing::ScratchDirectory scratch;
  ::mkdir("class", 0755);
  ::mkdir("class/late", 0755);
  testing::writeFile("class/A.POM", kHaiku);
  testing::writeFile("class/B.POM", std::string("MY HAIKU\r\n\r\n") + kHaiku);
  testing::writeFile("class/C.POM", "");
  testing::writeFile("class/D.POM", "cold wind at the door steam curls on the glass\r\n");
  testing::writeFile("class/E.POM", "the first snow\r\nfalls on the caf\xe9\r\n");
  testing::writeFile("class/F.POM", std::string("cold\0wind\r\n", 11));
  testing::writeFile("class/G.POM", std::string("\xEF\xBB\xBF") + kHaiku);
  testing::writeFile("class/h.pom", "\r\nwind at the door\r\n\r\nthe kettle hums on the stove\r\n"
                                    "\r\nsteam curls on the glass\r\n\r\n");
  testing::writeFile("class/notes.txt", "not a poem\n");
  testing::writeFile("class/late/I.POM", kHaiku);

  const CheckRun folder = check(mizello::form, {"class"});
  EXPECT_EQ(folder.out,
            "class/A.POM: 5-7-5 ok\n"
            "class/B.POM: 4 lines, not 3\n"
            "class/C.POM: 0 lines, not 3\n"
            "class/D.POM: 1 line, not 3\n"
            "class/E.POM: cannot be read: not UTF-8 text (line 2)\n"
            "class/F.POM: cannot be read: not UTF-8 text (line 1)\n"
            "class/G.POM: 5-7-5 ok\n"
            "class/h.pom: 4-7-5 not 5-7-5\n"
            "8 poems: 2 keep the form, 4 do not, 2 could not be read\n");
  EXPECT_EQ(folder.err, "");
  EXPECT_EQ(folder.status, 2);

  const CheckRun recursive = check(mizello::form, {"class/late", "-r", "class/"});
  EXPECT_EQ(recursive.status, 2);
  EXPECT_TRUE(recursive.out.starts_with("class/late/I.POM: 5-7-5 ok\nclass/A.POM: 5-7-5 ok\n"))
      << recursive.out;
  EXPECT_NE(recursive.out.find("\nclass/h.pom: 4-7-5 not 5-7-5\nclass/late/I.POM: 5-7-5 ok\n"
                               "10 poems: 4 keep the form, 4 do not, 2 could not be read\n"),
            std::string::npos)
      << recursive.out;

  // One poem, no summary; the status of the worst.
  const CheckRun one = check(mizello::form, {"class/A.POM"});
  EXPECT_EQ(one.out, "class/A.POM: 5-7-5 ok\n");
  EXPECT_EQ(one.status, 0);
  EXPECT_EQ(check(mizello::form, {"class/A.POM", "class/B.POM"}).status, 1);
  EXPECT_EQ(check(mizello::form, {"class/A.POM", "NONE.POM"}).out,
            "class/A.POM: 5-7-5 ok\nNONE.POM: cannot be read: No such file or directory\n"
            "2 poems: 1 keeps the form, 1 could not be read\n");
  // Nothing is written.
  EXPECT_EQ(testing::entries("class"),
            (std::vector<std::string>{"A.POM", "B.POM", "C.POM", "D.POM", "E.POM", "F.POM",
                                      "G.POM", "h.pom", "late", "notes.txt"}));
}

TEST(RunCheckTest, ATrivolaTypedInStanzasAndOneOfTheWrongLength) {
  const testing::ScratchDirectory scratch;
  testing::writeFile("RAIN.POM", kTrivola);
  testing::writeFile("LONG.POM", std::string(kTrivola) + "and a coda\r\n");
  testing::writeFile("HAIKU.POM", kHaiku);
  const CheckRun run = check(trivola::form, {"RAIN.POM", "LONG.POM", "HAIKU.POM"});
  EXPECT_EQ(run.out,
            "RAIN.POM: ok\n"
            "LONG.POM: 12 lines, not 11\n"
            "HAIKU.POM: 3 lines, not 11\n"
            "3 poems: 1 keeps the form, 2 do not\n");
  EXPECT_EQ(run.status, 1);
}

TEST(RunCheckTest, StandardInputAndAFileNamedLikeAnOption) {
  const testing::ScratchDirectory scratch;
  testing::writeFile("-x.POM", kHaiku);
  int ends[2];
  ASSERT_EQ(::pipe(ends), 0);
  const std::string poem = std::string("\r\n") + kHaiku + "\r\n";
  ASSERT_EQ(::write(ends[1], poem.data(), poem.size()), static_cast<ssize_t>(poem.size()));
  ::close(ends[1]);
  const CheckRun run =
      check(mizello::form, {"-", "--", "-x.POM", "-"}, {}, {systemPoemFileCalls(), ends[0]});
  ::close(ends[0]);
  // Standard input read twice: the second time it has ended.
  EXPECT_EQ(run.out,
            "-: 5-7-5 ok\n"
            "-x.POM: 5-7-5 ok\n"
            "-: 0 lines, not 3\n"
            "3 poems: 2 keep the form, 1 does not\n");
  EXPECT_EQ(run.status, 1);
}

// Names and words from the files cannot act on the terminal or forge a verdict, whatever the
// output is.
TEST(RunCheckTest, NamesAndWordsAreShownInTheirVisibleForm) {
  const testing::ScratchDirectory scratch;
  ::mkdir("names", 0755);
  testing::writeFile("names/x\x1b]2;NAME-PWNED\a.POM", kHaiku);
  testing::writeFile("names/y.POM: 5-7-5 ok\nREAL.POM", "one line\r\n");
  testing::writeFile("names/caf\xe9.POM", kHaiku);
  std::string trivola = kTrivola;
  trivola.replace(trivola.find("little light"), 12, "little light\x1b]2;KEY-PWNED\a");
  testing::writeFile("KEY.POM", trivola);

  EXPECT_EQ(check(mizello::form, {"names"}).out,
            "names/caf\\xe9.POM: 5-7-5 ok\n"
            "names/x^[]2;NAME-PWNED^G.POM: 5-7-5 ok\n"
            "names/y.POM: 5-7-5 ok^JREAL.POM: 1 line, not 3\n"
            "3 poems: 2 keep the form, 1 does not\n");
  const std::string out = check(trivola::form, {"--explain", "KEY.POM"}).out;
  EXPECT_TRUE(out.starts_with("KEY.POM: not the form\n"
                              "  line 4 should end with 'light^[]2;KEY-PWNED'\n"))
      << out;
  EXPECT_NE(out.find("\n  line 3 ends with key word 3, 'light^[]2;KEY-PWNED': yes\n"),
            std::string::npos)
      << out;
  EXPECT_EQ(out.find('\x1b'), std::string::npos);
}

// A stream whose writes fail once `room` bytes have gone.
class FullBuffer : public std::streambuf {
 public:
  explicit FullBuffer(std::size_t room) : room_(room) {}

 protected:
  int_type overflow(int_type c) override {
    if (room_ == 0) return traits_type::eof();
    --room_;
    return c;
  }

 private:
  std::size_t room_;
};

TEST(RunCheckTest, OutputThatCannotBeWrittenIsAFailure) {
  const testing::ScratchDirectory scratch;
  testing::writeFile("A.POM", kHaiku);
  for (const ReportFormat format : {ReportFormat::Text, ReportFormat::Csv, ReportFormat::Json}) {
    for (std::size_t room : {0, 10, 30}) {
      FullBuffer full(room);
      std::ostream out(&full);
      std::ostringstream err;
      const char* formats[] = {"--format=text", "--format=csv", "--format=json"};
      const std::vector<std::string> arguments = {formats[static_cast<int>(format)], "A.POM",
                                                  "A.POM"};
      EXPECT_EQ(runCheck(mizello::form, arguments, out, err), 2) << room;
      EXPECT_EQ(err.str(), "mizello: cannot write to standard output\n") << room;
    }
  }
}

TEST(RunCheckTest, SaysWhyTheDictionaryCannotBeUsedAndNamesTheMissingPackage) {
  const testing::TempTree tree;
  testing::writeFile(tree / "POEM.POM", "a\nb\nc\n");
  testing::writeFile(tree / "cmudict.table", "PWCMUTB1 but cut short");
  for (const char* table : {"missing.table", "cmudict.table"}) {
    const CheckRun noDictionary =
        check(mizello::form, {tree / "POEM.POM"}, {tree / table, kEspeakLibrary});
    EXPECT_EQ(noDictionary.status, 2);
    EXPECT_EQ(noDictionary.out, "");
    EXPECT_EQ(noDictionary.err, "mizello: --check cannot use the dictionary table " + tree / table +
                                    (table[0] == 'm' ? ": No such file or directory\n"
                                                     : ": it is truncated\n"));
  }

  // espeak-ng is loaded only for a word the dictionary lacks ("zorbfish").
  testing::writeFile(tree / "ZORB.POM", "a zorbfish\nb\nc\n");
  const CheckerSources noEspeak{.espeakLibrary = "libespeak-ng-not-installed.so.1"};
  const CheckRun held = check(mizello::form, {tree / "POEM.POM"}, noEspeak);
  EXPECT_EQ(held.status, 1);
  EXPECT_EQ(held.out, tree / "POEM.POM" + ": 1-1-1 not 5-7-5\n");
  EXPECT_EQ(held.err, "");
  const CheckRun guessed =
      check(mizello::form, {tree / "POEM.POM", tree / "ZORB.POM"}, noEspeak);
  EXPECT_EQ(guessed.status, 2);
  EXPECT_EQ(guessed.out, tree / "POEM.POM" + ": 1-1-1 not 5-7-5\n");
  EXPECT_TRUE(
      guessed.err.starts_with("mizello: --check needs the Debian package libespeak-ng1 "
                              "(cannot load libespeak-ng-not-installed.so.1"))
      << guessed.err;
}

// A failure of the speech library is one line and status 2, never a verdict: the files before
// keep theirs, the file at hand and those after get none.
TEST(RunCheckTest, AFailingSpeechLibraryEndsTheCheckWithOneLine) {
  const testing::TempTree tree;
  std::filesystem::create_directory(tree / "crash-at-start");
  std::filesystem::create_directory(tree / "fine");
  testing::writeFile(tree / "COLD.POM", kHaiku);
  testing::writeFile(tree / "ZORB.POM", "a zorbfish\nb\nc\n");
  testing::writeFile(tree / "CRASH.POM", "a zzcrash\nb\nc\n");
  const struct {
    const char* data;
    const char* file;
    const char* err;
  } cases[] = {
      {"crash-at-start", "ZORB.POM",
       "mizello: --check failed: espeak-ng crashed (Segmentation fault) while loading its English "
       "voice\n"},
      {"fine", "CRASH.POM",
       "mizello: --check failed: espeak-ng crashed (Segmentation fault) while saying "
       "\"zzcrash\"\n"},
  };
  for (const auto& c : cases) {
    const CheckRun run =
        check(mizello::form, {tree / "COLD.POM", tree / c.file, tree / "COLD.POM"},
              {.espeakLibrary = POEM_ESPEAK_DOUBLE, .espeakData = tree / c.data});
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.out, tree / "COLD.POM" + ": 5-7-5 ok\n");
    EXPECT_EQ(run.err, c.err);
  }
}

TEST(RunCheckTest, ExplainsAHaikuWordByWord) {
  const testing::ScratchDirectory scratch;
  testing::writeFile("SNOW.POM",
                     "every aged fire\r\n"  // three words of two readings each
                     "Saoirse sings in 2026\r\n"  // a name the dictionary lacks, a numeral
                     "steam curls on the glass\r\n");
  testing::writeFile("SHORT.POM", "cold wind\r\n");
  const CheckRun run = check(mizello::form, {"--explain", "SNOW.POM", "SHORT.POM"});
  EXPECT_EQ(run.out,
            "SNOW.POM: 5-9-5 not 5-7-5\n"
            "  line 1, 5 of 5: every 3 or 2, aged 1 or 2, fire 1 or 2\n"
            "  line 2, 9 of 7: Saoirse 2 [guessed], sings 1, in 1, 2026 5 [twenty twenty-six]\n"
            "  line 3, 5 of 5: steam 1, curls 1, on 1, the 1, glass 1\n"
            "SHORT.POM: 1 line, not 3\n"
            "2 poems: 0 keep the form, 2 do not\n");
}

// The examples --help shows are what the check writes, on the poems they name.
TEST(CheckHelpTest, TheExamplesAreWhatTheCheckWrites) {
  const testing::ScratchDirectory scratch;
  std::string odd = kTrivola;
  odd.replace(odd.find("and I'm not alone."), 18, "and all is gone.");
  const struct {
    CheckForm form;
    std::vector<std::pair<const char*, std::string>> files;
  } forms[] = {
      {mizello::form,
       {{"COLD.POM", "every fire at dusk\r\nthe kettle hums on the stove\r\nsnow in 1910\r\n"},
        {"LATE.POM", std::string("Late\r\n\r\n") + kHaiku},
        {"SHORT.POM", "cold wind\r\n"}}},
      {trivola::form,
       {{"RAIN.POM", kTrivola}, {"ODD.POM", odd}, {"SHORT.POM", "the rain\r\n"}}},
  };
  for (const auto& form : forms) {
    for (const auto& [name, bytes] : form.files) testing::writeFile(name, bytes);
    const std::string help = checkHelp(form.form);
    const std::string prompt = std::string("  $ ") + formProgram(form.form) + " --check ";
    std::size_t at = help.find(prompt);
    ASSERT_NE(at, std::string::npos) << help;
    int examples = 0;
    while (at != std::string::npos) {
      const std::size_t end = help.find('\n', at);
      std::vector<std::string> arguments;
      std::istringstream words(help.substr(at + prompt.size(), end - at - prompt.size()));
      for (std::string word; words >> word;) arguments.push_back(word);
      at = help.find(prompt, end);
      std::string shown;
      std::istringstream lines(help.substr(end + 1, at == std::string::npos ? at : at - end - 1));
      for (std::string line; std::getline(lines, line);) {
        ASSERT_TRUE(line.starts_with("  ")) << line;
        ASSERT_LE(line.size(), 79u) << line;
        shown += line.substr(2) + "\n";
      }
      std::string out = check(form.form, arguments).out;
      std::erase(out, '\r');
      EXPECT_EQ(out, shown) << arguments.front();
      ++examples;
    }
    EXPECT_EQ(examples, 4);
  }
}

// CSV and JSON read back by Python's own readers, with the names that text would escape.
class MachineFormatsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    testing::writeFile(kOddName, kHaiku);
    testing::writeFile("BAD.POM", "caf\xe9\r\n");
    testing::writeFile("caf\xe9.POM", "wind at the door\r\nthe kettle hums on the stove\r\n"
                                      "Saoirse in 2026\r\n");
    testing::writeFile("RAIN.POM", kTrivola);
  }

  // What `script` prints of what the check wrote in `format`.
  static std::string readBack(CheckForm form, const char* format, const char* script) {
    const CheckRun run = check(form, {format, kOddName, "BAD.POM", "caf\xe9.POM", "RAIN.POM"});
    EXPECT_EQ(run.status, 2);
    const testing::Outcome python = testing::runCommand({"python3", "-c", script}, run.out);
    EXPECT_EQ(python.status, 0) << python.err << run.out;
    return python.out;
  }

  static constexpr const char* kOddName = "a,\"b\"\nc.POM";
  const testing::ScratchDirectory scratch;
};

TEST_F(MachineFormatsTest, CsvIsOneRowPerFile) {
  const char* const script =
      "import csv, io, sys\n"
      "data = sys.stdin.buffer.read()\n"
      "assert data.endswith(b'\\r\\n')\n"
      "rows = csv.reader(io.StringIO(data.decode('utf-8', 'surrogateescape'), newline=''),\n"
      "                  strict=True)\n"
      "for row in rows: print(ascii(row))\n";
  EXPECT_EQ(readBack(mizello::form, "--format=csv", script),
            "['file', 'form', 'verdict', 'counts', 'problems']\n"
            "['a,\"b\"\\nc.POM', 'haiku', 'ok', '5-7-5', '']\n"
            "['BAD.POM', 'haiku', 'unreadable', '', 'not UTF-8 text (line 1)']\n"
            "['caf\\udce9.POM', 'haiku', 'not', '4-7-8', "
            "'line 1 has 4 syllables, not 5; line 3 has 8 syllables, not 5']\n"
            "['RAIN.POM', 'haiku', 'not', '', '11 lines, not 3']\n");
  EXPECT_EQ(readBack(trivola::form, "--format=csv", script),
            "['file', 'form', 'verdict', 'counts', 'problems']\n"
            "['a,\"b\"\\nc.POM', 'trivola', 'not', '', '3 lines, not 11']\n"
            "['BAD.POM', 'trivola', 'unreadable', '', 'not UTF-8 text (line 1)']\n"
            "['caf\\udce9.POM', 'trivola', 'not', '', '3 lines, not 11']\n"
            "['RAIN.POM', 'trivola', 'ok', '', '']\n");
}

TEST_F(MachineFormatsTest, JsonIsAnArrayOfAnObjectPerFile) {
  const char* const script =
      "import json, sys\n"
      "for poem in json.loads(sys.stdin.buffer.read().decode('utf-8')):\n"
      "  print(ascii([poem['file'], poem['form'], poem['verdict'], poem.get('counts'),\n"
      "              poem['problems']]))\n"
      "  lines = poem.get('lines', [])\n"
      "  for line in lines[:4]:\n"
      "    shown = [line['text'], line['syllables'], line.get('target')]\n"
      "    if len(lines) == 3:\n"
      "      shown.append([(w['word'], w['syllables'], w['source']) for w in line['words']])\n"
      "    print(' ', ascii(shown))\n"
      "  if len(lines) > 4: print(' ', len(lines) - 4, 'lines more')\n";
  EXPECT_EQ(readBack(mizello::form, "--format=json", script),
            "['a,\"b\"\\nc.POM', 'haiku', 'ok', '5-7-5', []]\n"
            "  ['cold wind at the door', 5, 5, [('cold', [1], 'dictionary'), ('wind', [1], "
            "'dictionary'), ('at', [1], 'dictionary'), ('the', [1], 'dictionary'), ('door', [1], "
            "'dictionary')]]\n"
            "  ['the kettle hums on the stove', 7, 7, [('the', [1], 'dictionary'), ('kettle', "
            "[2], 'dictionary'), ('hums', [1], 'dictionary'), ('on', [1], 'dictionary'), ('the', "
            "[1], 'dictionary'), ('stove', [1], 'dictionary')]]\n"
            "  ['steam curls on the glass', 5, 5, [('steam', [1], 'dictionary'), ('curls', [1], "
            "'dictionary'), ('on', [1], 'dictionary'), ('the', [1], 'dictionary'), ('glass', "
            "[1], 'dictionary')]]\n"
            "['BAD.POM', 'haiku', 'unreadable', None, ['not UTF-8 text (line 1)']]\n"
            "['caf\\ufffd.POM', 'haiku', 'not', '4-7-8', "
            "['line 1 has 4 syllables, not 5', 'line 3 has 8 syllables, not 5']]\n"
            "  ['wind at the door', 4, 5, [('wind', [1], 'dictionary'), ('at', [1], "
            "'dictionary'), ('the', [1], 'dictionary'), ('door', [1], 'dictionary')]]\n"
            "  ['the kettle hums on the stove', 7, 7, [('the', [1], 'dictionary'), ('kettle', "
            "[2], 'dictionary'), ('hums', [1], 'dictionary'), ('on', [1], 'dictionary'), ('the', "
            "[1], 'dictionary'), ('stove', [1], 'dictionary')]]\n"
            "  ['Saoirse in 2026', 8, 5, [('Saoirse', [2], 'guessed'), ('in', [1], 'dictionary'), "
            "('2026', [5], 'numeral')]]\n"
            "['RAIN.POM', 'haiku', 'not', None, ['11 lines, not 3']]\n"
            "  ['Morning opens slowly in the rain', 9, 5]\n"
            "  ['the garden wall is grey with stone', 8, 7]\n"
            "  ['and every leaf holds a little light', 9, 5]\n"
            "  ['a kettle sings, a window fills with light;', 10, None]\n"
            "  7 lines more\n");
}

}  // namespace
}  // namespace poem
