// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <sys/types.h>

#include <chrono>
#include <exception>
#include <functional>
#include <memory>
#include <poll.h>
#include <stdexcept>
#include <string>
#include <string_view>

#include "prosody/kept_answers.hpp"
#include "prosody/pronouncing_dictionary.hpp"

namespace poem {

// Says how a word is pronounced; used for the words the dictionary does not hold.
class Pronouncer {
 public:
  virtual ~Pronouncer() = default;
  // How `word` (letters and apostrophes, any case) is said. May throw MissingPackage or
  // SpeechLibraryFailure when the pronouncer cannot say anything.
  virtual Pronunciation pronounce(std::string_view word) = 0;
};

inline constexpr const char* kEspeakLibrary = "libespeak-ng.so.1";
inline constexpr const char* kEspeakPackage = "libespeak-ng1";
inline constexpr const char* kEspeakDataPackage = "espeak-ng-data";
// The folder where Debian's espeak-ng-data installs the library's data, the only one it reads.
extern const char* const kEspeakDataPath;

// Thrown when a Debian package that the checker needs is not installed.
class MissingPackage : public std::runtime_error {
 public:
  MissingPackage(std::string package, const std::string& reason)
      : std::runtime_error(reason), package_(std::move(package)) {}
  const std::string& package() const { return package_; }

 private:
  std::string package_;
};

// Thrown when the speech library is installed but fails: its data is damaged or partial, it
// crashed or did not answer in time, or the system refused what running it needs (too many open
// files, no more processes). what() is one line naming the cause.
class SpeechLibraryFailure : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The system calls through which the speech library's process is run and talked to. Each entry
// behaves as the call of the same name (setting errno on failure); a test replaces one entry to
// make exactly that step fail.
struct SpeechProcessCalls {
  int (*socketpair)(int domain, int type, int protocol, int fds[2]);
  int (*pipe2)(int fds[2], int flags);
  pid_t (*fork)();
  int (*poll)(pollfd* fds, nfds_t count, int timeout);
  ssize_t (*read)(int fd, void* buffer, size_t count);
  ssize_t (*send)(int fd, const void* buffer, size_t count, int flags);
  int (*kill)(pid_t pid, int signal);
  pid_t (*waitpid)(pid_t pid, int* status, int options);
};

// The calls of the system itself.
const SpeechProcessCalls& systemSpeechProcessCalls();

// Where espeak-ng is loaded from and how long it may take.
struct EspeakSource {
  std::string library = kEspeakLibrary;  // the shared library, as dlopen takes it
  std::string data = kEspeakDataPath;    // its data folder
  std::chrono::milliseconds startLimit{5000};  // to load the library and its English voice
  std::chrono::milliseconds wordLimit{5000};    // to say one word
};

// The American English voice of Debian's espeak-ng speech library, run in a child process of its
// own, so that a crash or a hang inside the library ends no more than that process. The child
// starts with an empty environment and no descriptors but its channel to this process; it loads
// the library from `source.library`, reads only the data folder `source.data` (never one in
// $HOME or one an environment variable names) and sets up no audio output at all, so that no
// sound server is looked for and nothing is written. What the library prints on its standard
// error comes back here: a complaint while the voice loads is a failure.
//
// Throws MissingPackage when the library or its data folder is not installed, and
// SpeechLibraryFailure for every other failure to start; pronounce() throws
// SpeechLibraryFailure when the process crashes, does not answer within `source.wordLimit` or
// cannot be talked to. After a failure the pronouncer stays failed. Use it from one thread.
std::unique_ptr<Pronouncer> openEspeak(
    const EspeakSource& source = {}, const SpeechProcessCalls& calls = systemSpeechProcessCalls());

// The longest word, in letters, that is given to the speech library; a longer one is said by
// its spelling (spelledPronunciation).
inline constexpr std::size_t kLongestSpokenWord = 64;

// A word said by its letters alone: a syllable for each run of vowel letters (a, e, i, o, u, y,
// either case), a final e of a word of more than one run left silent, at least one; it rhymes
// with nothing.
Pronunciation spelledPronunciation(std::string_view word);

// A pronouncer opened the first time a word needs it, so that a run whose words the dictionary
// holds never loads the speech library. Its answers are kept, at most kKeptBytes of words and
// rhymes (the store starts afresh when full). A word of more than kLongestSpokenWord letters is
// never given to it. A failure to open is thrown at that word and at each later one.
class LazyPronouncer : public Pronouncer {
 public:
  using Opener = std::function<std::unique_ptr<Pronouncer>()>;
  explicit LazyPronouncer(Opener open) : open_(std::move(open)) {}

  Pronunciation pronounce(std::string_view word) override;

  // Whether the pronouncer has been opened (or tried to be).
  bool opened() const { return tried_; }

  static constexpr std::size_t kKeptBytes = std::size_t{1} << 20;

 private:
  Opener open_;
  bool tried_ = false;
  std::unique_ptr<Pronouncer> pronouncer_;
  std::exception_ptr openFailure_;
  KeptAnswers<Pronunciation> kept_{kKeptBytes};
};

// What of `text` espeak-ng is given: ASCII but NUL, and the well-formed UTF-8 characters of the
// Latin alphabets (U+00C0 to U+024F, U+1E00 to U+1EFF). Every other byte and character is left
// out: espeak-ng 1.51 reads memory it has freed on some malformed UTF-8 and on letters of some
// other scripts (those of India, Sri Lanka and Myanmar, the Hangul jamo).
std::string latinText(std::string_view text);

// The text a word is given to espeak-ng as: its Latin text without control characters, in
// lower case, except that a word of two to five letters in capitals (a plural or possessive
// "s" after them allowed: "SUVs", "BBC's") stays as written, so that an initialism is spelled.
std::string espeakText(std::string_view word);

// The pronunciation that espeak-ng's phoneme mnemonics give, phonemes separated by '_' and
// words by blanks, a stress mark (' or ,) before a stressed vowel: "d_r_'a_g_@_n_f_l_,aI" is
// "dragonfly", 3 syllables rhyming "ay". The phonemes are first put in the dictionary's
// phones, so that the rhyme is written as the dictionary writes it: a pair of vowels written as
// one phoneme ("i@" of "gradient", "aI@" of "society", "aU@" of "hour") is two, a syllabic
// consonant ("n-" of "button") a vowel and the consonant. The rhyme runs from the last stressed
// vowel (the last vowel when none is stressed). When `possessive`, the word ends in "'s" and
// a final s or z sound after a sibilant is a syllable of its own ("siege's"). `word`, the
// word as written, tells what espeak-ng's rules say otherwise than the dictionary of a spelled
// ending (-ary, -ory, -mony, -ies, -ied).
Pronunciation pronunciationOfPhonemes(std::string_view phonemes, bool possessive = false,
                                      std::string_view word = {});

}  // namespace poem
