// SPDX-License-Identifier: GPL-3.0-or-later
#include "prosody/espeak_pronouncer.hpp"

#include <dlfcn.h>
#include <espeak-ng/espeak_ng.h>
#include <espeak-ng/speak_lib.h>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "platform/fork_pause.hpp"

#ifndef POEM_ESPEAK_DATA
#error "POEM_ESPEAK_DATA names the folder of espeak-ng's data"
#endif

// The bytes of the audio library without audio, built from no_audio/.
extern const unsigned char kNoAudioLibrary[];
extern const std::size_t kNoAudioLibrarySize;

namespace poem {

const char* const kEspeakDataPath = POEM_ESPEAK_DATA;

namespace {

// What the speech library's process says first: that it is ready, or why not.
constexpr std::string_view kReady = "ok";
constexpr std::string_view kMissingLibrary = "missing-library ";
constexpr std::string_view kMissingData = "missing-data ";
constexpr std::string_view kFailed = "failed ";

// Words and their syllables, which a sound voice says as the dictionary does: some the
// library's word list holds, some only its spelling rules reach.
constexpr std::pair<std::string_view, int> kProbes[] = {
    {"the", 1}, {"test", 1}, {"potato", 3}, {"windowpane", 3}, {"blick", 1}, {"zorbfish", 2},
};

// The most of the library's standard error that is kept for a message.
constexpr std::size_t kKeptComplaint = 4096;

// ---- The speech library's own process ----

// Loads the audio library without audio (no_audio/), so that espeak-ng's link to its audio
// library is met by it and no sound-server client is loaded. It is read from memory, written
// nowhere. Without it (no /proc), the library loads its own audio library, which is never used.
void loadNoAudio() {
  const int fd = ::memfd_create("libpcaudio.so.0", MFD_CLOEXEC);
  if (fd < 0) return;
  std::size_t done = 0;
  while (done < kNoAudioLibrarySize) {
    const ssize_t written = ::write(fd, kNoAudioLibrary + done, kNoAudioLibrarySize - done);
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) break;
    done += static_cast<std::size_t>(written);
  }
  if (done == kNoAudioLibrarySize) {
    ::dlopen(("/proc/self/fd/" + std::to_string(fd)).c_str(), RTLD_NOW | RTLD_LOCAL);
  }
  ::close(fd);
}

// Writes all of `text` to standard output, the channel to the parent; false when it is gone.
bool tell(std::string_view text) {
  while (!text.empty()) {
    const ssize_t written = ::write(STDOUT_FILENO, text.data(), text.size());
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return false;
    text.remove_prefix(static_cast<std::size_t>(written));
  }
  return true;
}

[[noreturn]] void giveUp(std::string_view kind, const std::string& reason) {
  std::string line(kind);
  for (char c : reason) line += c == '\n' ? ' ' : c;
  while (!line.empty() && (line.back() == ' ' || line.back() == '.')) line.pop_back();
  tell(line + '\n');
  ::_exit(0);
}

template <typename Function>
Function symbol(void* handle, const char* name, const std::string& library) {
  void* address = ::dlsym(handle, name);
  if (address == nullptr) giveUp(kFailed, library + " has no " + name);
  return reinterpret_cast<Function>(address);
}

// Reads the next request line from standard input into `line`; false at its end.
bool nextRequest(std::string& pending, std::string& line) {
  for (;;) {
    const std::size_t end = pending.find('\n');
    if (end != std::string::npos) {
      line = pending.substr(0, end);
      pending.erase(0, end + 1);
      return true;
    }
    char buffer[4096];
    const ssize_t got = ::read(STDIN_FILENO, buffer, sizeof buffer);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) return false;
    pending.append(buffer, static_cast<std::size_t>(got));
  }
}

std::string phonemesOf(decltype(&espeak_TextToPhonemes) textToPhonemes, const std::string& text) {
  std::string phonemes;
  const void* next = text.c_str();
  while (next != nullptr) {
    const char* clause = textToPhonemes(&next, espeakCHARS_UTF8, '_' << 8);
    if (clause == nullptr) break;
    if (!phonemes.empty()) phonemes += ' ';
    phonemes += clause;
  }
  for (char& c : phonemes) {
    if (c == '\n' || c == '\r') c = ' ';
  }
  return phonemes;
}

// The body of the child process: loads the library and its voice, says "ok", then answers each
// line of text with the line of its phonemes until its input ends. Never returns: an exception
// inside ends the process rather than running on in this program's code.
[[noreturn]] void serve(const std::string& library, const std::string& data) noexcept {
  loadNoAudio();
  void* handle = ::dlopen(library.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (handle == nullptr) {
    const char* reason = ::dlerror();
    const std::string text = "cannot load " + library +
                             (reason != nullptr ? std::string(": ") + reason : std::string());
    // Only a library that is not there is a missing package; too many open files is not.
    giveUp(text.find(std::strerror(ENOENT)) != std::string::npos ? kMissingLibrary : kFailed,
            text);
  }
  const auto initializePath =
      symbol<decltype(&espeak_ng_InitializePath)>(handle, "espeak_ng_InitializePath", library);
  const auto initialize =
      symbol<decltype(&espeak_ng_Initialize)>(handle, "espeak_ng_Initialize", library);
  const auto printStatus = symbol<decltype(&espeak_ng_PrintStatusCodeMessage)>(
      handle, "espeak_ng_PrintStatusCodeMessage", library);
  const auto setVoice =
      symbol<decltype(&espeak_ng_SetVoiceByName)>(handle, "espeak_ng_SetVoiceByName", library);
  const auto textToPhonemes =
      symbol<decltype(&espeak_TextToPhonemes)>(handle, "espeak_TextToPhonemes", library);

  // Given a folder that is not there, the library would look in $HOME and elsewhere instead.
  struct stat status {};
  if (::stat(data.c_str(), &status) != 0) {
    giveUp(kMissingData, "espeak-ng's data folder " + data + ": " + std::strerror(errno));
  }
  if (!S_ISDIR(status.st_mode)) {
    giveUp(kMissingData, "espeak-ng's data folder " + data + ": not a folder");
  }
  // No output is set up (espeak_ng_InitializeOutput would open the sound server): turning text
  // into phonemes needs none.
  initializePath(data.c_str());
  espeak_ng_ERROR_CONTEXT context = nullptr;
  espeak_ng_STATUS result = initialize(&context);
  if (result == ENS_OK) result = setVoice("en-us");
  if (result != ENS_OK) {
    char* text = nullptr;
    std::size_t length = 0;
    std::string reason = "espeak-ng cannot load its English voice";
    if (FILE* message = ::open_memstream(&text, &length)) {
      printStatus(result, message, context);
      if (std::fclose(message) == 0 && length > 0) reason = std::string(text, length);
      std::free(text);
    }
    giveUp(result == static_cast<espeak_ng_STATUS>(ENOENT) ? kMissingData : kFailed, reason);
  }
  if (phonemesOf(textToPhonemes, "test").find_first_of("Ee") == std::string::npos) {
    giveUp(kFailed, "espeak-ng's English voice in " + data + " says nothing");
  }
  if (!tell(std::string(kReady) + '\n')) ::_exit(0);
  std::string pending;
  std::string line;
  while (nextRequest(pending, line)) {
    if (!tell(phonemesOf(textToPhonemes, line) + '\n')) break;
  }
  ::_exit(0);
}

// ---- This side of the channel ----

// The first line of what the library printed, at most kShownComplaint bytes of it, without
// trailing blanks and full stops.
std::string oneLine(std::string_view text) {
  constexpr std::size_t kShownComplaint = 200;
  while (!text.empty() && (text.front() == '\n' || text.front() == '\r')) text.remove_prefix(1);
  std::string line(text.substr(0, std::min(text.find_first_of("\r\n"), kShownComplaint)));
  for (char& c : line) {
    if (static_cast<unsigned char>(c) < 0x20) c = ' ';
  }
  while (!line.empty() && (line.back() == ' ' || line.back() == '.')) line.pop_back();
  return line;
}

std::string systemReason(int error) { return std::strerror(error); }

class FencedEspeak : public Pronouncer {
 public:
  FencedEspeak(const EspeakSource& source, const SpeechProcessCalls& calls)
      : source_(source), calls_(calls) {
    start();
  }
  ~FencedEspeak() override { stop(); }
  FencedEspeak(const FencedEspeak&) = delete;
  FencedEspeak& operator=(const FencedEspeak&) = delete;

  Pronunciation pronounce(std::string_view word) override {
    const std::string text = espeakText(word);
    return pronunciationOfPhonemes(phonemes(text, "saying \"" + std::string(word) + '"'),
                                   text.size() > 2 && text.ends_with("'s"), text);
  }

 private:
  // Makes the channel and the complaints' pipe and forks the library's process, which serves
  // there; returns its pid, `channel[0]` and `complaints[0]` left open here.
  pid_t startProcess(int (&channel)[2], int (&complaints)[2]) {
    if (calls_.socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, channel) != 0) {
      throw SpeechLibraryFailure("cannot start espeak-ng: " + systemReason(errno));
    }
    if (calls_.pipe2(complaints, O_CLOEXEC) != 0) {
      const int error = errno;
      ::close(channel[0]);
      ::close(channel[1]);
      throw SpeechLibraryFailure("cannot start espeak-ng: " + systemReason(error));
    }
    const pid_t child = calls_.fork();
    if (child == 0) {
      // Standard input and output are the channel, standard error the complaints; nothing else
      // stays open and no variable of the environment reaches the library.
      if (::dup2(channel[1], STDIN_FILENO) < 0 || ::dup2(channel[1], STDOUT_FILENO) < 0 ||
          ::dup2(complaints[1], STDERR_FILENO) < 0) {
        ::_exit(127);
      }
      ::close_range(3, ~0U, 0);
      ::clearenv();
      // A crash inside the library ends this process by its signal, whatever handlers the
      // program had.
      for (int number : {SIGPIPE, SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT}) {
        static_cast<void>(::signal(number, SIG_DFL));  // none of them can fail
      }
      serve(source_.library, source_.data);
    }
    const int error = errno;
    ::close(channel[1]);
    ::close(complaints[1]);
    if (child < 0) {
      ::close(channel[0]);
      ::close(complaints[0]);
      throw SpeechLibraryFailure("cannot start espeak-ng: " + systemReason(error));
    }
    return child;
  }

  void start() {
    pid_t child = -1;
    int channel[2];
    int complaints[2];
    {
      // No other thread of ours runs from here to the fork, nor holds a descriptor.
      const ForkPause pause;
      child = startProcess(channel, complaints);
    }
    child_ = child;
    channel_ = channel[0];
    complaints_ = complaints[0];
    try {
      const std::string first = answer(source_.startLimit, "loading its English voice");
      if (first.starts_with(kMissingLibrary)) {
        throw MissingPackage(kEspeakPackage, first.substr(kMissingLibrary.size()));
      }
      if (first.starts_with(kMissingData)) {
        throw MissingPackage(kEspeakDataPackage, first.substr(kMissingData.size()));
      }
      // A voice that loaded with complaints (a dictionary it cannot read) says wrong things.
      drainComplaints(0);
      if (!complaint_.empty()) {
        throw SpeechLibraryFailure("espeak-ng cannot read its data: " + oneLine(complaint_));
      }
      if (first.starts_with(kFailed)) throw SpeechLibraryFailure(first.substr(kFailed.size()));
      if (first != kReady) throw SpeechLibraryFailure("espeak-ng gave no answer to start");
      // A dictionary cut short or overwritten can load without a word of complaint and then say
      // anything: a few words whose syllables no version of the voice disputes tell.
      for (const auto& [word, syllables] : kProbes) {
        const int said = FencedEspeak::pronounce(word).syllables;
        if (said != syllables) {
          throw SpeechLibraryFailure("espeak-ng's data in " + source_.data +
                                     " is damaged: it says \"" + std::string(word) + "\" in " +
                                     std::to_string(said) + " syllables");
        }
      }
    } catch (...) {
      stop();
      throw;
    }
  }

  // The phonemes of `text`, which the process is asked for while `doing`.
  std::string phonemes(const std::string& text, const std::string& doing) {
    if (!failure_.empty()) throw SpeechLibraryFailure(failure_);
    const std::string request = text + '\n';
    std::string_view rest = request;
    while (!rest.empty()) {
      const ssize_t sent = calls_.send(channel_, rest.data(), rest.size(), MSG_NOSIGNAL);
      if (sent < 0 && errno == EINTR) continue;
      if (sent < 0) fail("cannot talk to espeak-ng: " + systemReason(errno));
      rest.remove_prefix(static_cast<std::size_t>(sent));
    }
    return answer(source_.wordLimit, doing);
  }

  void stop() {
    if (channel_ >= 0) ::close(channel_);
    if (complaints_ >= 0) ::close(complaints_);
    channel_ = complaints_ = -1;
    if (child_ > 0) {
      calls_.kill(child_, SIGKILL);
      while (calls_.waitpid(child_, nullptr, 0) < 0 && errno == EINTR) {
      }
    }
    child_ = -1;
  }

  // Ends the process and throws `reason`, which every later word throws too.
  [[noreturn]] void fail(const std::string& reason) {
    stop();
    failure_ = reason;
    throw SpeechLibraryFailure(failure_);
  }

  // Reads what the library printed on its standard error, waiting at most `timeout` ms; keeps
  // the first kKeptComplaint bytes of it.
  void drainComplaints(int timeout) {
    while (complaints_ >= 0) {
      pollfd wanted{complaints_, POLLIN, 0};
      if (calls_.poll(&wanted, 1, timeout) <= 0) return;
      char buffer[1024];
      const ssize_t got = calls_.read(complaints_, buffer, sizeof buffer);
      if (got < 0 && errno == EINTR) continue;
      if (got <= 0) {
        ::close(complaints_);
        complaints_ = -1;
        return;
      }
      const std::size_t room = kKeptComplaint - std::min(kKeptComplaint, complaint_.size());
      complaint_.append(buffer, std::min(room, static_cast<std::size_t>(got)));
      timeout = 0;
    }
  }

  // The next line from the process, within `limit`; `doing` says what it was asked to do.
  std::string answer(std::chrono::milliseconds limit, const std::string& doing) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    for (;;) {
      const std::size_t end = pending_.find('\n');
      if (end != std::string::npos) {
        std::string line = pending_.substr(0, end);
        pending_.erase(0, end + 1);
        return line;
      }
      const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
          deadline - std::chrono::steady_clock::now());
      if (left.count() <= 0) {
        fail("espeak-ng did not answer within " + std::to_string(limit.count()) + " ms while " +
             doing);
      }
      pollfd wanted[2] = {{channel_, POLLIN, 0}, {complaints_, POLLIN, 0}};
      const int ready = calls_.poll(wanted, 2, static_cast<int>(left.count()));
      if (ready < 0) {
        if (errno == EINTR) continue;
        fail("cannot talk to espeak-ng: " + systemReason(errno));
      }
      // Complaints are taken as they come, so that a full pipe never holds the library up.
      if ((wanted[1].revents & (POLLIN | POLLHUP | POLLERR)) != 0) drainComplaints(0);
      if ((wanted[0].revents & (POLLIN | POLLHUP | POLLERR)) == 0) continue;
      char buffer[4096];
      const ssize_t got = calls_.read(channel_, buffer, sizeof buffer);
      if (got < 0 && errno == EINTR) continue;
      if (got < 0) fail("cannot talk to espeak-ng: " + systemReason(errno));
      if (got == 0) fail(ended(doing));
      pending_.append(buffer, static_cast<std::size_t>(got));
    }
  }

  // Why the process ended while `doing`.
  std::string ended(const std::string& doing) {
    drainComplaints(0);
    int status = 0;
    pid_t waited = 0;
    // It has closed its channel and is ending; one that lingers is ended here.
    for (int tries = 0; tries < 100 && waited == 0; ++tries) {
      waited = calls_.waitpid(child_, &status, WNOHANG);
      if (waited == 0) ::usleep(10000);
      if (waited < 0 && errno == EINTR) waited = 0;
    }
    if (waited == 0) {
      calls_.kill(child_, SIGKILL);
      waited = calls_.waitpid(child_, &status, 0);
    }
    child_ = -1;
    std::string what = "espeak-ng ended";
    if (waited > 0 && WIFSIGNALED(status)) {
      what = std::string("espeak-ng crashed (") + ::strsignal(WTERMSIG(status)) + ")";
    } else if (waited > 0 && WIFEXITED(status)) {
      what += " with status " + std::to_string(WEXITSTATUS(status));
    }
    what += " while " + doing;
    if (!complaint_.empty()) what += ": " + oneLine(complaint_);
    return what;
  }

  EspeakSource source_;
  SpeechProcessCalls calls_;
  pid_t child_ = -1;
  int channel_ = -1;
  int complaints_ = -1;
  std::string pending_;
  std::string complaint_;
  std::string failure_;
};

}  // namespace

const SpeechProcessCalls& systemSpeechProcessCalls() {
  static const SpeechProcessCalls calls = {::socketpair, ::pipe2, ::fork,  ::poll,
                                           ::read,       ::send,  ::kill, ::waitpid};
  return calls;
}

std::unique_ptr<Pronouncer> openEspeak(const EspeakSource& source,
                                       const SpeechProcessCalls& calls) {
  return std::make_unique<FencedEspeak>(source, calls);
}

Pronunciation spelledPronunciation(std::string_view word) {
  const int runs = vowelLetterRuns(word);
  const bool silentE = runs > 1 && word.size() > 1 && lowerAscii(word.back()) == 'e' &&
                       !isVowelLetter(word[word.size() - 2]);
  return {std::max(1, runs - (silentE ? 1 : 0)), ""};
}

Pronunciation LazyPronouncer::pronounce(std::string_view word) {
  std::size_t letters = 0;
  for (char c : word) letters += (static_cast<unsigned char>(c) & 0xC0) != 0x80 ? 1 : 0;
  if (letters > kLongestSpokenWord) return spelledPronunciation(word);
  std::string key(word);
  if (const Pronunciation* known = kept_.find(key)) return *known;
  if (!pronouncer_) {
    if (openFailure_) std::rethrow_exception(openFailure_);
    tried_ = true;
    try {
      pronouncer_ = open_();
    } catch (...) {
      openFailure_ = std::current_exception();
      throw;
    }
  }
  Pronunciation said = pronouncer_->pronounce(word);
  const std::size_t bytes = key.size() + said.rhyme.size() + sizeof(Pronunciation) + 64;
  kept_.keep(std::move(key), said, bytes);
  return said;
}

std::string latinText(std::string_view text) {
  std::string kept;
  std::size_t at = 0;
  while (at < text.size()) {
    const auto byte = [&text](std::size_t i) {
      return i < text.size() ? static_cast<unsigned char>(text[i]) : 0u;
    };
    const unsigned lead = byte(at);
    std::size_t length = 1;
    char32_t code = lead;
    if (lead >= 0xC2 && lead <= 0xDF) {
      length = 2;
      code = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
      length = 3;
      code = lead & 0x0F;
    }
    bool whole = lead != 0 && (lead < 0x80 || length > 1);
    for (std::size_t i = 1; whole && i < length; ++i) {
      whole = (byte(at + i) & 0xC0) == 0x80;
      code = (code << 6) | (byte(at + i) & 0x3F);
    }
    // Each range in its own length, so that no overlong form passes.
    const bool latin = (length == 1 && code < 0x80) ||
                       (length == 2 && code >= 0xC0 && code <= 0x24F) ||
                       (length == 3 && code >= 0x1E00 && code <= 0x1EFF);
    if (whole && latin) kept.append(text.substr(at, length));
    at += whole ? length : 1;
  }
  return kept;
}

std::string espeakText(std::string_view word) {
  std::string text;
  for (char c : latinText(word)) {
    if (static_cast<unsigned char>(c) >= 0x20 && c != 0x7F) text += c;
  }
  std::string_view stem = text;
  if (stem.ends_with("'s")) {
    stem.remove_suffix(2);
  } else if (stem.size() > 2 && stem.ends_with('s')) {
    stem.remove_suffix(1);
  }
  const bool initialism = stem.size() >= 2 && stem.size() <= 5 &&
                          std::all_of(stem.begin(), stem.end(),
                                      [](char c) { return c >= 'A' && c <= 'Z'; });
  if (!initialism) {
    for (char& c : text) c = lowerAscii(c);
  }
  return text;
}

namespace {

// One of espeak-ng's English phonemes in the dictionary's phones, at most two; a vowel
// phoneme's stress falls on its first vowel. kPhoneCount marks no phone.
struct PhonemeName {
  std::string_view espeak;
  std::array<Phone, 2> phones;
};

constexpr Phone kNone = kPhoneCount;

// espeak-ng's American English phonemes (those of its en-us table and the tables it builds on).
constexpr PhonemeName kPhonemes[] = {
    // Vowels.
    {"@", {AH, kNone}}, {"@2", {AH, kNone}}, {"@5", {AH, kNone}}, {"@-", {AH, kNone}},
    {"@#", {AH, kNone}}, {"@L", {AH, L}}, {"3", {ER, kNone}}, {"3:", {ER, kNone}},
    {"a", {AE, kNone}}, {"a#", {AH, kNone}}, {"a2", {AH, kNone}}, {"a#2", {AH, kNone}},
    {"aa", {AE, kNone}}, {"A:", {AA, kNone}}, {"A@", {AA, R}}, {"A#", {AA, kNone}},
    {"A~", {AA, kNone}}, {"E", {EH, kNone}}, {"E#", {IH, kNone}}, {"E2", {EH, kNone}},
    {"E3", {EH, kNone}}, {"e", {EH, kNone}}, {"e#", {EH, kNone}}, {"e:", {EY, kNone}},
    {"e@", {EH, R}}, {"eI", {EY, kNone}}, {"I", {IH, kNone}}, {"I#", {IH, kNone}},
    {"I2", {IH, kNone}}, {"I2#", {IH, kNone}}, {"IR", {ER, kNone}}, {"i", {IY, kNone}},
    {"i:", {IY, kNone}}, {"i@", {IY, AH}}, {"i@3", {IH, R}}, {"0", {AA, kNone}},
    {"0#", {AA, kNone}}, {"02", {AA, kNone}}, {"O", {AO, kNone}}, {"O:", {AO, kNone}},
    {"O2", {AO, kNone}}, {"O~", {AO, kNone}}, {"O@", {AO, R}}, {"o", {OW, kNone}},
    {"o:", {AO, kNone}}, {"o@", {AO, R}}, {"OI", {OY, kNone}}, {"oU", {OW, kNone}},
    {"oU#", {OW, kNone}}, {"U", {UH, kNone}}, {"U@", {UH, R}}, {"u", {UW, kNone}},
    {"u:", {UW, kNone}}, {"V", {AH, kNone}}, {"VR", {ER, kNone}}, {"aI", {AY, kNone}},
    {"aI@", {AY, AH}}, {"aI3", {AY, ER}}, {"aU", {AW, kNone}}, {"aU@", {AW, ER}},
    // Syllabic consonants.
    {"m-", {AH, M}}, {"n-", {AH, N}}, {"N-", {AH, NG}}, {"l-", {AH, L}},
    // Consonants.
    {"p", {P, kNone}}, {"b", {B, kNone}}, {"t", {T, kNone}}, {"t#", {T, kNone}},
    {"t2", {T, kNone}}, {"?", {T, kNone}}, {"d", {D, kNone}}, {"d#", {D, kNone}},
    {"k", {K, kNone}}, {"x", {K, kNone}}, {"g", {G, kNone}}, {"f", {F, kNone}},
    {"v", {V, kNone}}, {"T", {TH, kNone}}, {"D", {DH, kNone}}, {"s", {S, kNone}},
    {"z", {Z, kNone}}, {"z#", {Z, kNone}}, {"z/2", {Z, kNone}}, {"S", {SH, kNone}},
    {"Z", {ZH, kNone}}, {"tS", {CH, kNone}}, {"dZ", {JH, kNone}}, {"h", {HH, kNone}},
    {"C", {HH, kNone}}, {"m", {M, kNone}}, {"n", {N, kNone}}, {"N", {NG, kNone}},
    {"l", {L, kNone}}, {"l/", {L, kNone}}, {"l/2", {L, kNone}}, {"l/3", {L, kNone}},
    {"L", {L, kNone}}, {"r", {R, kNone}}, {"r-", {R, kNone}}, {"r/", {R, kNone}},
    {"w", {W, kNone}}, {"w#", {W, kNone}}, {"j", {Y, kNone}},
};

bool isSibilant(Phone phone) {
  return phone == S || phone == Z || phone == SH || phone == ZH || phone == CH || phone == JH;
}

bool isVoicelessObstruent(Phone phone) {
  return phone == P || phone == T || phone == K || phone == F || phone == TH || phone == S ||
         phone == SH || phone == CH;
}

// The phones of an espeak-ng phoneme: an unknown vowel is AH, any other unknown phoneme (a
// pause, a mark) none.
std::array<Phone, 2> phonesOf(std::string_view name) {
  for (const PhonemeName& known : kPhonemes) {
    if (known.espeak == name) return known.phones;
  }
  static constexpr std::string_view kVowelStarts = "03@AEIOUVaeiou";
  if (kVowelStarts.find(name.front()) != std::string_view::npos) return {AH, kNone};
  return {kNone, kNone};
}

}  // namespace

namespace {

// The vowels that espeak-ng writes only in full, never reduced (a reduced one is "@", "a#", "I2"
// and the like): after a word's stress, such a vowel unstressed is the stress of a later part
// ("snowflakes", "bedtime", "mishap", "earthworm"), which the dictionary marks as a secondary
// stress.
bool isFullVowel(std::string_view name) {
  static constexpr std::string_view kFull[] = {"eI", "aI",  "OI",  "aU", "oU", "A:", "A@",
                                               "O:", "O@",  "o@",  "e@", "i:", "u:", "aa",
                                               "aI@", "aI3", "a", "0",  "V",  "3:", "E"};
  return std::find(std::begin(kFull), std::end(kFull), name) != std::end(kFull);
}

// Of those, the ones that keep their stress at a word's very end ("bonsai"); "oU" and "i:" there
// are unstressed ("window", "coffee").
bool keepsStressAtTheEnd(std::string_view name) {
  return name != "oU" && name != "i:" && name != "u:";
}

// A phoneme without the stress and other marks before it.
std::string_view withoutMarks(std::string_view token) {
  while (!token.empty() && std::string_view("',%=").find(token.front()) != std::string_view::npos) {
    token.remove_prefix(1);
  }
  return token;
}

// Whether no vowel follows the phoneme that ends at `end` in its word.
bool lastVowelOfWord(std::string_view phonemes, std::size_t end) {
  while (end < phonemes.size() && phonemes[end] == '_') {
    std::size_t next = phonemes.find_first_of("_ ", end + 1);
    if (next == std::string_view::npos) next = phonemes.size();
    const std::string_view name = withoutMarks(phonemes.substr(end + 1, next - end - 1));
    if (!name.empty() && isVowel(phonesOf(name)[0])) return false;
    end = next;
  }
  return true;
}

// Whether a consonant is the phoneme after the one that ends at `end`, in its word.
bool consonantNext(std::string_view phonemes, std::size_t end) {
  if (end >= phonemes.size() || phonemes[end] != '_') return false;
  const std::string_view name =
      withoutMarks(phonemes.substr(end + 1, phonemes.find_first_of("_ ", end + 1) - end - 1));
  return !name.empty() && phonesOf(name)[0] != kNone && !isVowel(phonesOf(name)[0]);
}

// Whether a vowel, or the mark ";" of one said as a glide, is the phoneme after the one that
// ends at `end`, in its word.
bool vowelNext(std::string_view phonemes, std::size_t end) {
  if (end >= phonemes.size() || phonemes[end] != '_') return false;
  const std::string_view name =
      withoutMarks(phonemes.substr(end + 1, phonemes.find_first_of("_ ", end + 1) - end - 1));
  return name == ";" || (!name.empty() && isVowel(phonesOf(name)[0]));
}

// Whether a secondary stress that espeak-ng writes on a word's last vowel after its primary one
// is one that the dictionary mostly leaves out: the I of "-ist", "-ive", "-in", "-is", "-its",
// "-ich", "-ing", "-id" and "-iz" ("activist", "adrenalin", "synthesis", "initialling") and the
// V of "-some" ("burdensome"). `rest` is what follows the vowel in the word.
bool losesLateStress(std::string_view name, std::string_view rest) {
  struct Ending {
    std::string_view vowel;
    std::string_view after;
  };
  static constexpr Ending kEndings[] = {
      {"I", "_s_t"}, {"I", "_s_t_s"}, {"I", "_v"}, {"I", "_v_z"}, {"I", "_n"},  {"I", "_n_z"},
      {"I", "_s"},   {"I", "_t_s"},   {"I", "_tS"}, {"I", "_N"}, {"I", "_x"},  {"I", "_d"},
      {"I", "_z"},   {"V", "_m"},
  };
  for (const Ending& ending : kEndings) {
    if (name != ending.vowel) continue;
    if (rest == ending.after || (rest.starts_with(ending.after) && rest[ending.after.size()] == ' ')) {
      return true;
    }
  }
  return false;
}

}  // namespace

namespace {

// Whether `text` ends in `ending`, in either case.
bool endsInLetters(std::string_view text, std::string_view ending) {
  if (text.size() < ending.size()) return false;
  text.remove_prefix(text.size() - ending.size());
  return std::equal(text.begin(), text.end(), ending.begin(),
                    [](char a, char b) { return lowerAscii(a) == b; });
}

// Whether `text` begins with `start`, in either case.
bool beginsWithLetters(std::string_view text, std::string_view start) {
  return text.size() >= start.size() && endsInLetters(text.substr(0, start.size()), start);
}

// The number of vowel phonemes of `phonemes` (one word).
int vowelsIn(std::string_view phonemes) {
  int vowels = 0;
  std::size_t at = 0;
  while (at < phonemes.size()) {
    std::size_t end = phonemes.find('_', at);
    if (end == std::string_view::npos) end = phonemes.size();
    const std::string_view name = withoutMarks(phonemes.substr(at, end - at));
    if (!name.empty() && isVowel(phonesOf(name)[0])) ++vowels;
    at = end + 1;
  }
  return vowels;
}

// Where the last vowel phoneme of `phonemes` (one word) starts, npos when there is none.
std::size_t lastVowelAt(std::string_view phonemes) {
  std::size_t found = std::string_view::npos;
  std::size_t at = 0;
  while (at < phonemes.size()) {
    std::size_t end = phonemes.find('_', at);
    if (end == std::string_view::npos) end = phonemes.size();
    const std::string_view name = phonemes.substr(at, end - at);
    if (!name.empty() && isVowel(phonesOf(name)[0])) found = at;
    at = end + 1;
  }
  return found;
}

// The phonemes of one word, as they stand between its '_'s.
std::vector<std::string_view> phonemesOfWord(std::string_view phonemes) {
  std::vector<std::string_view> tokens;
  for (std::size_t at = 0; at <= phonemes.size();) {
    std::size_t end = phonemes.find('_', at);
    if (end == std::string_view::npos) end = phonemes.size();
    tokens.push_back(phonemes.substr(at, end - at));
    at = end + 1;
  }
  return tokens;
}

// The phonemes of the one word `written` with what its spelling tells of its ending, which
// espeak-ng's rules say otherwise than the dictionary: a final -ary a syllable or more after the
// stress has the vowel of "air" ("sedentary", "legendary"; "salary" keeps its reduced one), -ory
// and -mony a syllable after it the vowels of "or" and "own" ("allegory", "ceremony"), and
// the I of a final -ies or -ied is the vowel of "happy" ("bunnies", "jellied"), and a last part
// -ship, -wood, -hood, -stick, -fish or -work, and the I of -ism, have a stress of their own;
// a stressed -ald, -alt and -alk have the vowel of "talk", and a last -is after a consonant
// is reduced ("trellis").
std::string withSpelledEnding(std::string phonemes, std::string_view written) {
  if (phonemes.find(' ') != std::string::npos) return phonemes;
  // Endings whose vowel espeak-ng reduces where the dictionary keeps it full, with a secondary
  // stress, far enough after the stress: -ary a syllable or more after it ("sedentary"), -ory
  // and -mony one syllable after it ("allegory", "ceremony"; "accessory" and "harmony", right
  // after the stress, reduce it).
  static constexpr struct {
    std::string_view letters;
    std::string_view said;    // by espeak-ng's rules
    std::string_view vowel;   // in place of the said ending's first two characters
    int fewest;               // vowels from the stressed one to the ending
    int most;
  } kFullEndings[] = {
      {"ary", "_3_r_i", "_,e@", 2, 99},    {"aries", "_3_r_i_z", "_,e@", 2, 99},
      {"ory", "_3_r_i", "_,o@", 2, 2},     {"ories", "_3_r_i_z", "_,o@", 2, 2},
      {"mony", "_@_n_i", "_,oU", 2, 2},    {"monies", "_@_n_i_z", "_,oU", 2, 2},
  };
  // So has an -iary after a consonant but t, whose i espeak-ng says as a glide or not at all
  // ("judiciary", "subsidiary"; "penitentiary" and "diary" keep the reduced vowel).
  for (const auto& [letters, said] : {std::pair<std::string_view, std::string_view>{"iary", "_3_r_i"},
                                      {"iaries", "_3_r_i_z"}}) {
    if (written.size() > letters.size() && endsInLetters(written, letters) &&
        phonemes.ends_with(said) && phonemes.find('\'') != std::string::npos) {
      const char before = lowerAscii(written[written.size() - letters.size() - 1]);
      if (!isVowelLetter(before) && before != 't') {
        phonemes.replace(phonemes.size() - said.size(), 2, "_,e@");
      }
    }
  }
  for (const auto& ending : kFullEndings) {
    if (!endsInLetters(written, ending.letters) || !phonemes.ends_with(ending.said)) continue;
    const std::size_t stress = phonemes.rfind('\'');
    if (stress == std::string::npos) break;
    const int vowels = vowelsIn(
        std::string_view(phonemes).substr(stress, phonemes.size() - ending.said.size() - stress));
    if (vowels >= ending.fewest && vowels <= ending.most) {
      phonemes.replace(phonemes.size() - ending.said.size(), 2, ending.vowel);
    }
    break;
  }
  // The last parts of compounds whose vowel the dictionary stresses ("kinship", "driftwood").
  for (const std::string_view part : {"ship", "ships", "wood", "woods", "hood", "hoods", "stick",
                                      "sticks", "fish", "work", "works"}) {
    if (written.size() < part.size() + 2 || !endsInLetters(written, part)) continue;
    const std::size_t vowelAt = lastVowelAt(phonemes);
    if (vowelAt != std::string::npos && vowelAt > 0 && phonemes[vowelAt - 1] == '_' &&
        phonemes.find('\'') < vowelAt) {
      phonemes.insert(vowelAt, ",");
    }
    break;
  }
  // The I of -ism has a stress of its own ("baptism", "anachronisms").
  if (endsInLetters(written, "ism") || endsInLetters(written, "isms")) {
    const std::size_t m = phonemes.rfind("_z_@_m");
    if (m != std::string::npos && (m + 6 == phonemes.size() || phonemes.substr(m + 6) == "_z")) {
      const std::size_t i = phonemes.rfind('_', m - 1);
      const std::string_view vowel =
          std::string_view(phonemes).substr(i + 1, m - i - 1);
      if (i != std::string::npos && (vowel == "I" || vowel == "I2" || vowel == "I#") &&
          phonemes.find('\'') < i) {
        phonemes.insert(i + 1, ",");
      }
    }
  }
  // Unstressed vowels that espeak-ng says otherwise than the dictionary writes them: the i of
  // -iness is the vowel of "happy" ("dizziness"), the e of -men is reduced, not a stress of
  // its own ("salesmen"), and so is the or of -or after the stress ("candor" ER; not the
  // -oor of "indoor").
  static constexpr struct {
    std::string_view letters;
    std::string_view said;  // by espeak-ng's rules
    std::string_view heard;
    char notAfter;  // a letter before the ending that makes it another
  } kUnstressedEndings[] = {
      {"iness", "_I_n_@_s", "_i_n_@_s", '\0'},
      {"men", "_m_E_n", "_m_@_n", '\0'},
      {"or", "_o@", "_3", 'o'},
      {"ors", "_o@_z", "_3_z", 'o'},
  };
  for (const auto& ending : kUnstressedEndings) {
    if (written.size() > ending.letters.size() && endsInLetters(written, ending.letters) &&
        lowerAscii(written[written.size() - ending.letters.size() - 1]) != ending.notAfter &&
        phonemes.ends_with(ending.said)) {
      phonemes.replace(phonemes.size() - ending.said.size(), ending.said.size(), ending.heard);
    }
  }
  for (const std::string_view ending : {"ies", "ied", "eys", "yed"}) {
    if (!endsInLetters(written, ending)) continue;
    for (const std::string_view said : {"_I_z", "_I_d"}) {
      if (phonemes.ends_with(said)) phonemes[phonemes.size() - 3] = 'i';
    }
  }
  // A final -is after a consonant that espeak-ng says as the vowel of "happy" and a z is the
  // reduced vowel and s of "trellis" and of most such names ("Ardis"); a plural of a word in -i
  // ("taxis") is found from that word before it comes here.
  if (written.size() > 3 && endsInLetters(written, "is") &&
      !isVowelLetter(written[written.size() - 3]) && phonemes.ends_with("_i_z")) {
    phonemes.replace(phonemes.size() - 4, 4, "_I_s");
  }
  // A stressed a before the l and d or t that end a word written -ald or -alt (but for an
  // inflection) is the vowel of "talk" ("scald", "exalted"), and so is the a of -alk, whose l
  // is silent ("calk").
  static constexpr struct {
    std::string_view letters;
    std::string_view said;
    std::string_view heard;
  } kAlCodas[] = {
      {"ald", "'a_l_d", "'O:_l_d"}, {"ald", "'0_l_d", "'O:_l_d"}, {"alt", "'a_l_t", "'O:_l_t"},
      {"alt", "'0_l_t", "'O:_l_t"}, {"alk", "'a_l_k", "'O:_k"},
  };
  for (const auto& coda : kAlCodas) {
    for (const auto& [inflection, saidAfter] :
         {std::pair<std::string_view, std::string_view>{"", ""}, {"s", "_s"}, {"s", "_z"},
          {"ed", "_I#_d"}, {"ing", "_I_N"}}) {
      const std::string said = std::string(coda.said) + std::string(saidAfter);
      if (endsInLetters(written, std::string(coda.letters) + std::string(inflection)) &&
          phonemes.ends_with(said) && written.size() > coda.letters.size() + inflection.size()) {
        phonemes.replace(phonemes.size() - said.size(), coda.said.size(), coda.heard);
      }
    }
  }
  // The final e after tz is silent ("Lintze" is one syllable, as "Lintz"), and so is that of
  // -cke ("Varnacke" two, as "varnack").
  if ((endsInLetters(written, "tze") && phonemes.ends_with("_t_s_i")) ||
      (endsInLetters(written, "cke") && phonemes.ends_with("_k_i"))) {
    phonemes.resize(phonemes.size() - 2);
  }
  // The -es after a sibilant that espeak-ng's rules leave without a vowel (n_'A@_dZ_z) is a
  // syllable, as in "rages" ("Varjes" two).
  if (endsInLetters(written, "es") && (phonemes.ends_with("_z") || phonemes.ends_with("_s"))) {
    const std::vector<std::string_view> tokens = phonemesOfWord(phonemes);
    if (tokens.size() > 2 && isSibilant(phonesOf(withoutMarks(tokens[tokens.size() - 2]))[0])) {
      phonemes.replace(phonemes.size() - 2, 2, "_I#_z");
    }
  }
  // The e of an Italian name's -nale, -cale, -pale, -bale or -gale, which espeak-ng's rules say
  // as an unstressed "ail", is said ("Torcale" tor-ca-leh), but not in -scale or -ngale.
  if (written.size() > 5 && endsInLetters(written, "ale") && phonemes.ends_with("_eI_l") &&
      !endsInLetters(written, "scale") && !endsInLetters(written, "ngale") &&
      std::string_view("ncpbg").find(lowerAscii(written[written.size() - 4])) !=
          std::string_view::npos) {
    phonemes += "_i";
  }
  // The e of -owle and -owles says nothing after the vowel of "bowl" ("Strowle" one).
  if ((endsInLetters(written, "owle") || endsInLetters(written, "owles")) &&
      (phonemes.ends_with("oU_@L") || phonemes.ends_with("oU_@L_z"))) {
    phonemes.replace(phonemes.rfind("@L"), 2, "l");
  }
  // A final e after a consonant but r or l, which espeak-ng's rules stress as a vowel of its own
  // after a prefix they find ("Relpe" as r_I#_l_p_'E), is silent, the stress going back to the
  // vowel before it ("Relpe" and "Forske" are one syllable; "Rembre" keeps its e).
  if (written.size() > 2 && endsInLetters(written, "e") &&
      std::string_view("aeiouylr").find(lowerAscii(written[written.size() - 2])) ==
          std::string_view::npos &&
      phonemes.ends_with("_'E")) {
    std::vector<std::string_view> tokens =
        phonemesOfWord(std::string_view(phonemes).substr(0, phonemes.size() - 3));
    const auto isVowelToken = [](std::string_view token) {
      const std::string_view name = withoutMarks(token);
      return !name.empty() && isVowel(phonesOf(name)[0]);
    };
    const auto before = std::find_if(tokens.rbegin(), tokens.rend(), isVowelToken);
    if (!isVowelToken(tokens.back()) && before != tokens.rend()) {
      const bool stressed = std::any_of(tokens.begin(), tokens.end(), [](std::string_view t) {
        return t.starts_with('\'');
      });
      const auto last = before.base() - 1;
      std::string kept;
      for (auto token = tokens.begin(); token != tokens.end(); ++token) {
        if (token != tokens.begin()) kept += '_';
        if (!stressed && token == last) {
          // The reduced e of a prefix is said in full under the stress ("Relpe" as "help").
          kept += '\'';
          kept += withoutMarks(*token) == "I#" ? "E" : withoutMarks(*token);
        } else {
          kept += *token;
        }
      }
      phonemes = kept;
    }
  }
  // The e of a name in -erle after another syllable is said ("Tamberle" tam-ber-lee).
  if (endsInLetters(written, "erle") && phonemes.ends_with("_3_l")) {
    // A consonant before it, and a vowel before that ("Tamberle"; "Zerle", "Zeyerle" stay).
    std::size_t stem = written.size() - 4;
    const std::size_t consonantsEnd = stem;
    while (stem > 0 && !isVowelLetter(written[stem - 1])) --stem;
    if (stem > 0 && stem < consonantsEnd) phonemes += "_i";
  }
  // The i of an Italian -ccia, -scia, or -gia after a consonant only softens the c or g
  // ("Boccia" and "Brescia" are two syllables, as "botcha" and "bresha"; "Valencia" keeps its
  // own rules).
  if (written.size() > 4 &&
      (endsInLetters(written, "ccia") || endsInLetters(written, "scia") ||
       (endsInLetters(written, "gia") && !isVowelLetter(written[written.size() - 4])))) {
    for (const std::string_view said : {"_i_;_@", "_I_;_@", "_I2_;_@", "_i@"}) {
      if (!phonemes.ends_with(said)) continue;
      phonemes.replace(phonemes.size() - said.size(), said.size(), "_@");
      // The consonant before it: cc is the sound of "church", sc that of "shoe", g of "gem".
      const bool sc = endsInLetters(written, "scia");
      for (const auto& [from, to] : {std::pair<std::string_view, std::string_view>{"_k_s_@", "_tS_@"},
                                     {"_g_@", "_dZ_@"}}) {
        if (phonemes.ends_with(from)) phonemes.replace(phonemes.size() - from.size(), from.size(), to);
      }
      if (sc && phonemes.ends_with("_s_@")) phonemes.replace(phonemes.size() - 4, 4, "_S_@");
      break;
    }
  }
  // The last e of a name in -none after a consonant is said, as in Italian ("Pannone" is
  // pa-no-nee).
  if (written.size() > 5 && endsInLetters(written, "none") &&
      !isVowelLetter(written[written.size() - 5]) && phonemes.size() > 4 &&
      phonemes.ends_with("0_n") &&
      std::string_view("_',").find(phonemes[phonemes.size() - 4]) != std::string_view::npos) {
    phonemes += "_i";
  }
  // The e of a name in -eman after a consonant is silent, as in "bateman" ("Heideman" and
  // "Brenneman" are two syllables), but for a syllabic le before it ("rifleman").
  if (written.size() > 6 && endsInLetters(written, "eman")) {
    const char before = lowerAscii(written[written.size() - 5]);
    const char earlier = lowerAscii(written[written.size() - 6]);
    const bool syllabicLe = before == 'l' && !isVowelLetter(earlier) && earlier != 'l';
    if (!isVowelLetter(before) && !syllabicLe) {
      for (const std::string_view said : {"_E_m_@_n", "_I#_m_@_n"}) {
        if (!phonemes.ends_with(said)) continue;
        phonemes.replace(phonemes.size() - said.size(), said.size(), "_m_@_n");
        break;
      }
    }
  }
  // The ie of a plural in -rriers is two vowels, as in the singular ("Vorriers" three).
  if (endsInLetters(written, "rriers") && phonemes.ends_with("_r_i@3_z")) {
    phonemes.replace(phonemes.size() - 5, 5, "i_3_z");
  }
  // A Slavic name's -rek after a vowel is a syllable of its own ("Tovarek" three), where
  // espeak-ng says it as the vowel of "air".
  if (written.size() > 4 && endsInLetters(written, "rek") &&
      isVowelLetter(written[written.size() - 4]) && phonemes.ends_with("e@_k")) {
    phonemes.replace(phonemes.size() - 4, 4, "E_r_E_k");
  }
  // The last e of -ilde and -ylde is silent ("Gorhilde" two), and so are the s and e of a
  // French -esne ("Valesne" two).
  if ((endsInLetters(written, "ilde") || endsInLetters(written, "ylde")) &&
      phonemes.ends_with("_l_d_@")) {
    phonemes.resize(phonemes.size() - 2);
  }
  if (endsInLetters(written, "esne") && phonemes.ends_with("_s_n_i")) {
    phonemes.replace(phonemes.size() - 6, 6, "_n");
  }
  return phonemes;
}

// Whether `text` holds `letters` (small letters), in either case.
bool writes(std::string_view text, std::string_view letters) {
  return std::search(text.begin(), text.end(), letters.begin(), letters.end(),
                     [](char a, char b) { return lowerAscii(a) == b; }) != text.end();
}

// Whether `written` holds the -thm of "rhythm" and "algorithm": at its end but for an s, or
// before -ic or -ia ("rhythmic", "arrhythmia"), not across the parts of a name ("Rothman").
bool writesRhythm(std::string_view written) {
  for (std::size_t at = 0; at + 3 <= written.size(); ++at) {
    if (!endsInLetters(written.substr(at, 3), "thm")) continue;
    const std::string_view rest = written.substr(at + 3);
    if (rest.empty() || (rest.size() == 1 && lowerAscii(rest.front()) == 's') ||
        beginsWithLetters(rest, "ic") || beginsWithLetters(rest, "ia")) {
      return true;
    }
  }
  return false;
}

// The phonemes of the one word `written` with the vowels that its spelling shows where
// espeak-ng's rules say two: the i of -lion and -nion is a Y ("million", "onion", "companion");
// an ie before a consonant said as I and E is one vowel, the vowel of "bee" ("Frieda",
// "Arrieta"); an ir or yr before a consonant said as I or the vowel of "fire" and a reduced
// vowel is the vowel of "her" ("Myrna", "Girgis"); a consonant's syllabic l before the I of
// -ling is an l ("startling", "whistling").
std::string withSpelledVowels(std::string phonemes, std::string_view written) {
  if (phonemes.find(' ') != std::string::npos) return phonemes;
  const auto startsPhoneme = [&phonemes](std::size_t at) {
    return at == 0 || std::string_view("_',").find(phonemes[at - 1]) != std::string_view::npos;
  };
  const auto always = [](std::size_t) { return true; };
  // Each `from` that begins a phoneme and before whose end `fits` holds becomes `to`.
  const auto replaceAll = [&phonemes, &startsPhoneme](std::string_view from, std::string_view to,
                                                      auto fits) {
    std::size_t at = phonemes.find(from);
    while (at != std::string::npos) {
      if (startsPhoneme(at) && fits(at + from.size())) {
        phonemes.replace(at, from.size(), to);
        at = phonemes.find(from, at + to.size());
      } else {
        at = phonemes.find(from, at + from.size());
      }
    }
  };
  if (writes(written, "lion") || writes(written, "nion")) {
    for (const std::string_view from : {"l_i@_n", "n_i@_n"}) {
      const std::string to = std::string(from.substr(0, 1)) + "_j_@_n";
      replaceAll(from, to, always);
    }
  }
  // What the spelling shows, in one pass over its letters; the rules below say what each means.
  bool ieBeforeConsonant = false;
  bool rBeforeConsonant = false;
  bool lingAfterConsonant = false;
  bool ueBeforeConsonant = false;
  bool ueBeforeLlAndVowel = false;
  bool ieBeforeT = false;
  bool yBetweenConsonantAndVowel = false;
  bool oeBeforeRAndConsonant = false;
  for (std::size_t i = 0; i + 2 < written.size(); ++i) {
    const char a = lowerAscii(written[i]);
    const char b = lowerAscii(written[i + 1]);
    const char c = lowerAscii(written[i + 2]);
    const bool consonantNext = !isVowelLetter(c);
    const std::string_view rest = written.substr(i + 2);  // from the letter after the two
    const std::string_view next = rest.substr(0, 2);
    ieBeforeConsonant |= a == 'i' && b == 'e' && consonantNext;
    rBeforeConsonant |= (a == 'i' || a == 'y') && b == 'r' && consonantNext;
    lingAfterConsonant |= i + 5 <= written.size() && !isVowelLetter(a) && a != 'l' &&
                          endsInLetters(written.substr(0, i + 5), "ling");
    ueBeforeConsonant |= a == 'u' && b == 'e' && consonantNext;
    ueBeforeLlAndVowel |= a == 'u' && b == 'e' && rest.size() > 2 && endsInLetters(next, "ll") &&
                          isVowelLetter(rest[2]);
    ieBeforeT |= a == 'i' && b == 'e' && (i == 0 || lowerAscii(written[i - 1]) != 'u') &&
                 next.size() == 2 &&
                 (endsInLetters(next, "tz") || endsInLetters(next, "ts") ||
                  endsInLetters(next, "tr"));
    yBetweenConsonantAndVowel |=
        i > 0 && std::string_view("dghjklnstvz").find(a) != std::string_view::npos && b == 'y' &&
        std::string_view("aeiou").find(c) != std::string_view::npos;
    oeBeforeRAndConsonant |= a == 'o' && b == 'e' && c == 'r' && i + 3 < written.size() &&
                             !isVowelLetter(written[i + 3]) &&
                             (i == 0 || lowerAscii(written[i - 1]) != 'c') &&
                             !(i + 4 == written.size() && lowerAscii(written[i + 3]) == 's');
  }
  if (lingAfterConsonant) {
    for (const std::string_view syllabic : {"@L_", "@-_l_"}) {
      for (const std::string_view ing : {"I_N", "I2_N"}) {
        replaceAll(std::string(syllabic) + std::string(ing), "l_" + std::string(ing), always);
      }
    }
  }
  if (ieBeforeConsonant) {
    // "b_i_;_'E_d_@" (Bieda) is "b_'i:_d_@", the vowel of "bee" with the stress of the E.
    for (std::size_t at = phonemes.find("i_;_"); at != std::string::npos;
         at = phonemes.find("i_;_", at + 1)) {
      std::size_t e = at + 4;
      while (e < phonemes.size() && (phonemes[e] == '\'' || phonemes[e] == ',')) ++e;
      if (!startsPhoneme(at) || e >= phonemes.size() || phonemes[e] != 'E' ||
          (e + 1 < phonemes.size() && phonemes[e + 1] != '_')) {
        continue;
      }
      phonemes.replace(at, e + 1 - at, phonemes.substr(at + 4, e - at - 4) + "i:");
    }
  }
  // A ue before a consonant said as u: and a reduced vowel is one vowel, as in German and
  // Spanish names ("Muelner", "Cuero"), but not in English -uent, -uence, -uest ("fluent",
  // "truest") or before ll and a vowel ("Ruella").
  if (ueBeforeConsonant && !ueBeforeLlAndVowel && !writes(written, "uent") &&
      !writes(written, "uenc") && !writes(written, "uest")) {
    replaceAll("u:_@_", "u:_", always);
  }
  // An ie before tz, ts or tr said as the two vowels of "quiet" is the vowel of "bee", as in
  // German and Italian names ("Bietz", "Pietrano"); a qu before it keeps the two ("quiets").
  if (ieBeforeT) replaceAll("aI@_t", "i:_t", always);
  // A y after a consonant such as n, l or t and before a vowel said as a vowel of its own is
  // a glide, as in Slavic, Hungarian and Japanese names ("Kotya", "Banyu", "Valyov"), but not
  // in English -ying and -yist or after poly-.
  if (yBetweenConsonantAndVowel && !writes(written, "ying") && !writes(written, "yis") &&
      !writes(written, "poly")) {
    for (const std::string_view vowel : {"_I_;_", "_I2_;_"}) {
      const std::size_t at = phonemes.find(vowel);
      if (at != std::string::npos) {
        phonemes.replace(at, vowel.size(), "_j_");
        break;
      }
    }
  }
  // An oe before r and a consonant is the German vowel written o with two dots, said as the
  // vowel of "her" ("Foerster", "Goertz"); not in coerce or in the plural of -goer.
  if (oeBeforeRAndConsonant) replaceAll("oU_3", "3", always);
  // The gi of an Italian name before o or u is the sound of "gem" alone ("Giovanelli" is
  // jo-va-nel-lee), where espeak-ng says an i of its own.
  if (written.size() > 3 &&
      (beginsWithLetters(written, "gio") || beginsWithLetters(written, "giu"))) {
    // "dZ_I2_;_,0_v..." is "dZ_,0_v...", the i's stress, if any, going to the vowel after it.
    const std::size_t i = phonemes.starts_with("dZ_'") || phonemes.starts_with("dZ_,") ? 4 : 3;
    for (const std::string_view said : {"I2_;_", "I_;_"}) {
      if (phonemes.starts_with("dZ_") && phonemes.substr(i, said.size()) == said) {
        phonemes.erase(i, said.size());
        break;
      }
    }
  }
  // So is it before ar, where espeak-ng says a vowel for the i and one for the ar
  // ("Giarvelli" is jar-vel-lee).
  if (written.size() > 4 && beginsWithLetters(written, "giar") &&
      phonemes.starts_with("dZ_a#_@_")) {
    phonemes.replace(0, 7, "dZ_A@");
  }
  // The ei of a German name in rei- is the vowel of "eye", where espeak-ng's rules take the re-
  // for the English prefix and say the i after it: before a d, an f, a g (but gn), a t or ss and
  // a consonant, or an m or n and a vowel ("Reidolf" and "Reimara" rye-dolf, rye-mah-ra; but
  // "reignite", "reissue", "reiterate", "reinstate").
  if (written.size() > 4 && beginsWithLetters(written, "rei")) {
    const char next = lowerAscii(written[3]);
    const char after = lowerAscii(written[4]);
    const bool name = next == 'd' || next == 'f' || (next == 'g' && after != 'n') ||
                      (next == 't' && !isVowelLetter(after)) ||
                      (next == 's' && after == 's' && written.size() > 5 &&
                       !isVowelLetter(written[5])) ||
                      ((next == 'm' || next == 'n') && isVowelLetter(after));
    for (const std::string_view prefix : {"r_,i:_;_", "r_i:_;_"}) {
      if (!name || !phonemes.starts_with(prefix)) continue;
      // "r_,i:_;_'I_d..." is "r_'aI_d...", the i's stress, if any, kept.
      const std::size_t end = phonemes.find('_', prefix.size());
      const std::string_view token =
          std::string_view(phonemes).substr(prefix.size(), end - prefix.size());
      const std::string_view vowel = withoutMarks(token);
      if (end == std::string::npos || (vowel != "I" && vowel != "I2" && vowel != "aI")) break;
      phonemes = "r_" + std::string(token.substr(0, token.size() - vowel.size())) + "aI" +
                 phonemes.substr(end);
      break;
    }
  }
  // The ai of German -aier is one vowel before the er ("Selmaier" three).
  if (writes(written, "aier")) replaceAll("eI_@_3", "eI_3", always);
  // The u of a Spanish or Italian gua, but for argu-, is a w ("Zaguanto" three).
  if (writes(written, "gua") && !writes(written, "rgua")) {
    const auto vowelAfter = [&phonemes](std::size_t next) {
      return next + 1 < phonemes.size() && phonemes[next] == '_' &&
             std::string_view("03@AEIOUVaeiou',").find(phonemes[next + 1]) != std::string_view::npos;
    };
    replaceAll("g_j_u:", "g_w", vowelAfter);
  }
  // So is that of a Chinese hua- ("Huaming" two).
  if (written.size() > 3 && beginsWithLetters(written, "hua")) {
    for (const std::string_view mark : {"", "'", ","}) {
      const std::string said = "h_j_" + std::string(mark) + "u:_";
      if (phonemes.starts_with(said)) {
        phonemes.replace(0, said.size(), "h_w_" + std::string(mark));
        break;
      }
    }
  }
  // The eo of theor- is two vowels, where espeak-ng says the one of "ear" ("Theora" three).
  if (writes(written, "theor")) {
    for (const std::string_view mark : {"", "'", ","}) {
      replaceAll("T_" + std::string(mark) + "i@_r", "T_" + std::string(mark) + "i:_3_r", always);
    }
  }
  // The ie of -nient and -nience is a glide and a vowel ("convenient" three).
  if (writes(written, "nien")) {
    for (const std::string_view vowel : {"I", "I2", ",I", ",I2"}) {
      replaceAll("n_" + std::string(vowel) + "_;_@_n", "n_j_@_n", always);
    }
  }
  if (rBeforeConsonant) {
    const auto consonantAfter = [&phonemes](std::size_t next) {
      return next + 1 < phonemes.size() && phonemes[next] == '_' &&
             std::string_view("03@AEIOUVaeiou',").find(phonemes[next + 1]) ==
                 std::string_view::npos;
    };
    replaceAll("I_;_@", "3", consonantAfter);
    replaceAll("aI_@", "3", consonantAfter);  // "Byrnes", "Smyrna"
  }
  return phonemes;
}

// The phonemes of the one word `written` without the letter names that espeak-ng's rules say
// for the first letters of a name beginning with consonants that begin no English word but
// begin words of other languages ("Dzelvik", "Pflanzer", "Shmolten", "Krzemal"): each spelled
// letter keeps only its consonant ("d_'i:_z_'E_l_v_I_k" is "d_z_'E_l_v_I_k"). An initialism
// in capitals is spelled on purpose and stays as it is.
std::string withoutSpelledLetters(std::string phonemes, std::string_view written) {
  static constexpr std::string_view kOnsets[] = {
      "bh", "brz", "ch", "cw", "cz", "dh", "drz", "dv", "dz", "gh", "gj", "grz", "gv",
      "hj", "hl", "hn", "hr", "hs", "hv", "hw", "kh", "kj", "krz", "kv", "ml", "mn",
      "mr", "pf", "prz", "ps", "pt", "sb", "sd", "sf", "sg", "sh", "sj", "sr", "sv",
      "sz", "tj", "trz", "ts", "tv", "vl", "vr", "zb", "zg", "zl", "zw"};
  // Each letter's name as espeak-ng says it (stress marks and ";" aside) and what is kept.
  static constexpr struct {
    char letter;
    std::string_view name[2];
    std::string_view kept;
  } kNames[] = {
      {'b', {"b", "i:"}, "b"},  {'c', {"s", "i:"}, "k"},  {'d', {"d", "i:"}, "d"},
      {'g', {"dZ", "i:"}, "g"}, {'h', {"eI", "tS"}, ""},  {'k', {"k", "eI"}, "k"},
      {'m', {"E", "m"}, "m"},   {'p', {"p", "i:"}, "p"},  {'r', {"A@", ""}, "r"},
      {'s', {"E", "s"}, "s"},   {'t', {"t", "i:"}, "t"},  {'v', {"v", "i:"}, "v"},
      {'z', {"z", "i:"}, "z"},
  };
  if (phonemes.find(' ') != std::string::npos || written.size() < 4 ||
      std::none_of(written.begin(), written.end(), isVowelLetter) ||
      std::none_of(std::begin(kOnsets), std::end(kOnsets),
                   [&written](std::string_view onset) {
                     return written.size() > onset.size() && beginsWithLetters(written, onset);
                   }) ||
      espeakText(written).find_first_of("ABCDEFGHIJKLMNOPQRSTUVWXYZ") != std::string::npos) {
    return phonemes;
  }
  const std::vector<std::string_view> tokens = phonemesOfWord(phonemes);
  const auto bare = withoutMarks;
  std::string kept;
  std::size_t next = 0;  // the first token not yet matched
  for (std::size_t i = 0; i + 1 < written.size() && !isVowelLetter(written[i]) &&
                          !isVowelLetter(written[i + 1]);
       ++i) {
    const auto* letter = std::find_if(std::begin(kNames), std::end(kNames), [&](const auto& n) {
      return n.letter == lowerAscii(written[i]);
    });
    if (letter == std::end(kNames)) break;
    std::size_t at = next;
    bool stressed = false;
    bool matched = true;
    for (const std::string_view part : letter->name) {
      if (part.empty()) continue;
      while (at < tokens.size() && tokens[at] == ";") ++at;
      if (at == tokens.size() || bare(tokens[at]) != part) {
        matched = false;
        break;
      }
      stressed |= bare(tokens[at]).size() != tokens[at].size();
      ++at;
    }
    if (!matched || !stressed) break;
    while (at < tokens.size() && tokens[at] == ";") ++at;
    // After a spelled s, a spelled h makes it the sound of "sh".
    if (letter->letter == 'h' && kept.ends_with("s_")) {
      kept.replace(kept.size() - 2, 2, "S_");
    } else if (letter->letter == 'r' && i > 0 && lowerAscii(written[i + 1]) == 'z' &&
               std::string_view("gt").find(lowerAscii(written[i - 1])) != std::string_view::npos) {
      // The r of a Polish grz or trz is said with the vowel of "her" ("Grzelin" ger-zeh-lin);
      // that of prz and krz is not ("Przybelik" three).
      kept += "3_";
    } else if (!letter->kept.empty()) {
      kept += std::string(letter->kept) + '_';
    }
    next = at;
  }
  const bool stressLater = std::any_of(tokens.begin() + static_cast<std::ptrdiff_t>(next),
                                       tokens.end(),
                                       [](std::string_view token) { return token.starts_with('\''); });
  if (next == 0 || !stressLater) return phonemes;
  for (std::size_t at = next; at < tokens.size(); ++at) {
    kept += tokens[at];
    if (at + 1 < tokens.size()) kept += '_';
  }
  return kept;
}

// The phonemes of one word with an l or n that espeak-ng's rules put between two consonants, or
// after a consonant at the word's end, said as the syllable it must be there: "s_'i:_dZ_l_m_@_n"
// (a name "Siegelman") is "s_'i:_dZ_@L_m_@_n", the l of "Vogel" and the n of "Tretten" have a
// vowel. After r, l, h or a nasal, and before j or w, the consonant needs none ("Kerl", "Pohl").
std::string withSyllabicConsonants(const std::string& phonemes) {
  if (phonemes.find(' ') != std::string::npos) return phonemes;
  std::vector<std::string_view> tokens = phonemesOfWord(phonemes);
  // The sound of a token (marks aside), kNone for a mark alone such as ";".
  const auto sound = [](std::string_view token) {
    token = withoutMarks(token);
    return token.empty() || token == ";" ? std::array<Phone, 2>{kNone, kNone} : phonesOf(token);
  };
  const auto consonant = [](Phone phone) { return phone != kNone && !isVowel(phone); };
  std::size_t previous = std::string::npos;  // the last token with a sound
  bool changed = false;
  for (std::size_t i = 0; i < tokens.size(); ++i) {
    const std::array<Phone, 2> here = sound(tokens[i]);
    if (here[0] == kNone) continue;
    if ((tokens[i] == "l" || tokens[i] == "n") && previous != std::string::npos) {
      const std::array<Phone, 2> before = sound(tokens[previous]);
      std::size_t next = i + 1;
      while (next < tokens.size() && sound(tokens[next])[0] == kNone) ++next;
      const Phone after = next < tokens.size() ? sound(tokens[next])[0] : kNone;
      const bool freeBefore = before[1] == kNone && consonant(before[0]) && before[0] != R &&
                              before[0] != L && before[0] != HH && before[0] != M &&
                              before[0] != N && before[0] != NG && before[0] != Y &&
                              before[0] != W;
      const bool freeAfter = next == tokens.size() || (consonant(after) && after != Y && after != W);
      if (freeBefore && freeAfter) {
        tokens[i] = tokens[i] == "l" ? "@L" : "n-";
        changed = true;
      }
    }
    previous = i;
  }
  if (!changed) return phonemes;
  std::string joined;
  for (std::size_t i = 0; i < tokens.size(); ++i) {
    if (i > 0) joined += '_';
    joined += tokens[i];
  }
  return joined;
}

// The syllables of a guessed word as its spelling tells them where espeak-ng's English rules
// count otherwise: a word ending in a, i or o is a name of a language that says every vowel
// letter ("Castaneda", "Carelli", "Moreno"), so it has at least a syllable for each run of them;
// a vowel, h and r before a consonant or at the end is one syllable ("Mohr", "Ehrlich").
int spelledSyllables(int said, std::string_view written) {
  if (written.empty() || !std::all_of(written.begin(), written.end(), [](char c) {
        return lowerAscii(c) >= 'a' && lowerAscii(c) <= 'z';
      })) {
    return said;
  }
  const int runs = spelledPronunciation(written).syllables;
  const char last = lowerAscii(written.back());
  if (last == 'a' || last == 'i' || last == 'o') return std::max(said, runs);
  // No English word ends in a silent e after t or d and k: the e of a name in -tke, -dke or
  // -tzke is said ("Voltke", "Brandke", "Kelnitzke"), a syllable more than the e-less spelling.
  // Nor after -ont in a name of more syllables than that one ("Sorvamonte"; "Zonte" is one),
  // nor after -ent after a syllable's consonant ("Marvente" three; "Fuente" is two), nor after
  // -ant ("Drante" two).
  const bool saysE = written.size() > 4 && (endsInLetters(written, "tke") ||
                                            endsInLetters(written, "dke") ||
                                            endsInLetters(written, "tzke"));
  const bool latinE =
      (endsInLetters(written, "onte") &&
       std::any_of(written.begin(), written.end() - 4, isVowelLetter)) ||
      (endsInLetters(written, "ente") && written.size() > 5 &&
       !isVowelLetter(written[written.size() - 5]) &&
       std::any_of(written.begin(), written.end() - 5, isVowelLetter)) ||
      (endsInLetters(written, "ante") && written.size() > 4);
  if (saysE || latinE) {
    return std::max(said, spelledPronunciation(written.substr(0, written.size() - 1)).syllables + 1);
  }
  for (std::size_t i = 0; i + 2 < written.size(); ++i) {
    if (isVowelLetter(written[i]) && lowerAscii(written[i + 1]) == 'h' &&
        lowerAscii(written[i + 2]) == 'r' &&
        (i + 3 == written.size() || !isVowelLetter(written[i + 3]))) {
      return std::min(said, runs);
    }
  }
  return said;
}

}  // namespace

Pronunciation pronunciationOfPhonemes(std::string_view given, bool possessive,
                                      std::string_view word) {
  const std::string spelled = withSyllabicConsonants(withSpelledVowels(
      withSpelledEnding(withoutSpelledLetters(std::string(given), word), word), word));
  const std::string_view phonemes = spelled;
  Phones phones;
  // Where each full vowel of a stressed word's later parts is, and whether it ends its word.
  struct Later {
    std::size_t at;
    bool keeps;
  };
  std::vector<Later> later;
  bool stressedWord = false;
  const auto last = [&phones] { return phones.empty() ? kNone : phoneOf(phones.back()); };
  int stress = 0;  // of the next vowel: 1 after ', 2 after ,
  const bool writesQual = writes(word, "qual");
  const bool writesThm = writesRhythm(word);
  std::size_t at = 0;
  while (at < phonemes.size()) {
    std::size_t end = phonemes.find_first_of("_ ", at);
    if (end == std::string_view::npos) end = phonemes.size();
    std::string_view name = phonemes.substr(at, end - at);
    at = end + 1;
    while (!name.empty() && std::string_view("',%=").find(name.front()) != std::string_view::npos) {
      if (name.front() == '\'') stress = 1;
      if (name.front() == ',' && stress == 0) stress = 2;
      name.remove_prefix(1);
    }
    if (name.empty()) continue;
    const bool wordEnds = end == phonemes.size() || phonemes[end] == ' ';
    // The vowel ends its word but for a plural's s or z ("minnows", "coffees").
    std::size_t after = end;
    if (after + 1 < phonemes.size() && phonemes[after] == '_' &&
        (phonemes[after + 1] == 's' || phonemes[after + 1] == 'z') &&
        (after + 2 == phonemes.size() || phonemes[after + 2] == ' ')) {
      after += 2;
    }
    const bool nearEnd = after == phonemes.size() || phonemes[after] == ' ';
    std::array<Phone, 2> said = phonesOf(name);
    // The "u:" of "j_u:" before a consonant and a later vowel is no stress of its own but the
    // dictionary's unstressed Y UW or Y AH ("reputable", "contributor").
    const bool reducedYou = name == "u:" && last() == Y && consonantNext(phonemes, end) &&
                            !lastVowelOfWord(phonemes, end);
    // Nor is an "i:" before another vowel, stressed or not, which the dictionary leaves
    // unstressed in most words ("median", "petroleum", "cochlea").
    const bool beforeVowel = name == "i:" && vowelNext(phonemes, end);
    if (stress == 0 && stressedWord && isFullVowel(name) && isVowel(said[0]) &&
        (!nearEnd || keepsStressAtTheEnd(name)) && !reducedYou && !beforeVowel) {
      later.push_back({phones.size(), true});
    }
    if (stress == 2 && stressedWord && isVowel(said[0]) && lastVowelOfWord(phonemes, end) &&
        losesLateStress(name, phonemes.substr(end))) {
      stress = 0;
    }
    if (stress == 2 && stressedWord && beforeVowel) stress = 0;
    if (stress == 1) stressedWord = true;
    if (wordEnds) stressedWord = false;
    // "I" before the mark ";" is the vowel of "happier" and "trivial".
    if (said[0] == IH && phonemes.substr(end, 2) == "_;") said[0] = IY;
    // "i@" before an r is the vowel of "ear" ("ethereal").
    if (name == "i@" && phonemes.substr(end, 2) == "_r") said = {IH, kNone};
    // "O2" before an n and a consonant is the vowel of "font", "wand" and "horizontal", which
    // the dictionary writes AA in most such words ("gone" and "anon" keep AO).
    if (name == "O2" && phonemes.substr(end, 3) == "_n_" && consonantNext(phonemes, end + 2)) {
      said = {AA, kNone};
    }
    // The O of "qual" is the vowel of "doll" ("quality", "equality", "qualify").
    if (name == "O2" && last() == W && phones.size() >= 2 &&
        phoneOf(phones[phones.size() - 2]) == K && writesQual) {
      said = {AA, kNone};
    }
    // The th of "rhythm" and "algorithm" before its m is the sound of "this".
    if (name == "T" && writesThm &&
        (phonemes.substr(end, 2) == "_m" || phonemes.substr(end, 4) == "_@_m")) {
      said = {DH, kNone};
    }
    for (const Phone phone : said) {
      if (phone == kNone) continue;
      // An r after an r-coloured vowel is the same sound ("starry", a linking r), and so is a
      // consonant said twice ("subbing").
      if (phone == R && (last() == R || last() == ER)) continue;
      if (!isVowel(phone) && phone == last()) continue;
      if (isVowel(phone)) {
        phones.push_back(vowel(phone, stress));
        stress = 0;
      } else {
        phones.push_back(phone);
      }
    }
  }
  for (const Later& vowelAt : later) {
    if (vowelAt.at < phones.size() && isVowel(phones[vowelAt.at])) {
      phones[vowelAt.at] = vowel(phoneOf(phones[vowelAt.at]), 2);
    }
  }
  // English ends no word in a voiceless sound and then a voiced D or Z: espeak-ng's rules write
  // some ("h_'O@_s_d" for "horsed", "m_'0_n_3_k_z" for "monarchs") that are said T and S.
  if (phones.size() >= 2 && isVoicelessObstruent(phoneOf(phones[phones.size() - 2]))) {
    const Phone end = phoneOf(phones.back());
    const Phone before = phoneOf(phones[phones.size() - 2]);
    if (end == D && before != T) phones.back() = T;
    if (end == Z && !isSibilant(before)) phones.back() = S;
  }
  // The "'s" after a sibilant: "siege's" is s iy jh ih z.
  const std::size_t n = phones.size();
  if (possessive && n >= 2 && (phoneOf(phones[n - 1]) == Z || phoneOf(phones[n - 1]) == S) &&
      isSibilant(phoneOf(phones[n - 2]))) {
    phones.insert(phones.end() - 1, vowel(IH, 0));
  }
  Pronunciation said = pronunciationOf(phones);
  said.syllables = spelledSyllables(said.syllables, word);
  return said;
}

}  // namespace poem
