// SPDX-License-Identifier: GPL-3.0-or-later
#include "prosody/espeak_pronouncer.hpp"

#include <dlfcn.h>
#include <espeak-ng/espeak_ng.h>
#include <espeak-ng/speak_lib.h>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <mutex>
#include <vector>

namespace poem {

namespace {

// The entry points of one loaded copy of the library, its voice set.
struct EspeakCalls {
  decltype(&espeak_TextToPhonemes) textToPhonemes = nullptr;
};

template <typename Function>
Function symbol(void* handle, const char* name, const std::string& library) {
  void* address = ::dlsym(handle, name);
  if (address == nullptr) {
    throw MissingPackage(kEspeakPackage, library + " has no " + name);
  }
  return reinterpret_cast<Function>(address);
}

EspeakCalls loadEspeak(const std::string& library) {
  void* handle = ::dlopen(library.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (handle == nullptr) {
    const char* reason = ::dlerror();
    throw MissingPackage(kEspeakPackage, "cannot load " + library +
                                             (reason != nullptr ? std::string(": ") + reason : ""));
  }
  const auto initializePath =
      symbol<decltype(&espeak_ng_InitializePath)>(handle, "espeak_ng_InitializePath", library);
  const auto initialize =
      symbol<decltype(&espeak_ng_Initialize)>(handle, "espeak_ng_Initialize", library);
  const auto printStatus = symbol<decltype(&espeak_ng_PrintStatusCodeMessage)>(
      handle, "espeak_ng_PrintStatusCodeMessage", library);
  const auto clearContext = symbol<decltype(&espeak_ng_ClearErrorContext)>(
      handle, "espeak_ng_ClearErrorContext", library);
  const auto initializeOutput = symbol<decltype(&espeak_ng_InitializeOutput)>(
      handle, "espeak_ng_InitializeOutput", library);
  const auto setVoice =
      symbol<decltype(&espeak_ng_SetVoiceByName)>(handle, "espeak_ng_SetVoiceByName", library);
  EspeakCalls calls;
  calls.textToPhonemes =
      symbol<decltype(&espeak_TextToPhonemes)>(handle, "espeak_TextToPhonemes", library);

  // The library's own reason, which it would print on standard error, becomes the message.
  initializePath(nullptr);
  espeak_ng_ERROR_CONTEXT context = nullptr;
  espeak_ng_STATUS status = initialize(&context);
  if (status == ENS_OK) {
    status = initializeOutput(static_cast<espeak_ng_OUTPUT_MODE>(0), 0, nullptr);  // no sound
  }
  if (status == ENS_OK) status = setVoice("en-us");
  if (status != ENS_OK) {
    char* text = nullptr;
    std::size_t length = 0;
    std::string reason = "espeak-ng cannot load its English voice";
    if (FILE* message = ::open_memstream(&text, &length)) {
      printStatus(status, message, context);
      std::fclose(message);
      reason = std::string(text, length);
      std::free(text);
      while (!reason.empty() && (reason.back() == '\n' || reason.back() == '.')) reason.pop_back();
    }
    clearContext(&context);
    throw MissingPackage(kEspeakDataPackage, reason);
  }
  return calls;
}

class EspeakPronouncer : public Pronouncer {
 public:
  explicit EspeakPronouncer(EspeakCalls calls) : calls_(calls) {}

  Pronunciation pronounce(std::string_view word) override {
    // In lower case: a word in capitals would be spelled out letter by letter.
    std::string text = latinText(word);
    for (char& c : text) c = lowerAscii(c);
    std::string phonemes;
    const void* next = text.c_str();
    while (next != nullptr) {
      const char* clause = calls_.textToPhonemes(&next, espeakCHARS_UTF8, '_' << 8);
      if (clause == nullptr) break;
      if (!phonemes.empty()) phonemes += ' ';
      phonemes += clause;
    }
    return pronunciationOfPhonemes(phonemes);
  }

 private:
  EspeakCalls calls_;
};

}  // namespace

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

namespace {

bool isVowel(std::string_view phoneme) {
  static constexpr std::string_view kVowelStarts = "03@AEIOUVaeiou";
  if (kVowelStarts.find(phoneme.front()) != std::string_view::npos) return true;
  return phoneme.size() == 2 && phoneme[1] == '-' &&
         (phoneme[0] == 'n' || phoneme[0] == 'm' || phoneme[0] == 'l');
}

}  // namespace

std::unique_ptr<Pronouncer> openEspeak(const std::string& library) {
  static std::mutex mutex;
  static std::map<std::string, EspeakCalls> loaded;
  const std::lock_guard<std::mutex> lock(mutex);
  auto found = loaded.find(library);
  if (found == loaded.end()) found = loaded.emplace(library, loadEspeak(library)).first;
  return std::make_unique<EspeakPronouncer>(found->second);
}

Pronunciation pronunciationOfPhonemes(std::string_view phonemes) {
  std::vector<std::string_view> names;
  std::vector<bool> vowel;
  std::vector<bool> stressed;
  bool stressMark = false;
  std::size_t at = 0;
  while (at < phonemes.size()) {
    std::size_t end = phonemes.find_first_of("_ ", at);
    if (end == std::string_view::npos) end = phonemes.size();
    std::string_view name = phonemes.substr(at, end - at);
    at = end + 1;
    while (!name.empty() && std::string_view("',%=").find(name.front()) != std::string_view::npos) {
      stressMark = stressMark || name.front() == '\'' || name.front() == ',';
      name.remove_prefix(1);
    }
    if (name.empty()) continue;
    names.push_back(name);
    vowel.push_back(isVowel(name));
    stressed.push_back(vowel.back() && stressMark);
    if (vowel.back()) stressMark = false;
  }

  Pronunciation pronunciation;
  std::size_t from = names.size();
  std::size_t lastVowel = names.size();
  for (std::size_t i = 0; i < names.size(); ++i) {
    if (!vowel[i]) continue;
    ++pronunciation.syllables;
    lastVowel = i;
    if (stressed[i]) from = i;
  }
  if (from == names.size()) from = lastVowel == names.size() ? 0 : lastVowel;
  for (std::size_t i = from; i < names.size(); ++i) {
    if (i > from) pronunciation.rhyme += ' ';
    pronunciation.rhyme += names[i];
  }
  return pronunciation;
}

}  // namespace poem
