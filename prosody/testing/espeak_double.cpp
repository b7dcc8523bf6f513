// SPDX-License-Identifier: GPL-3.0-or-later
// A stand-in for the espeak-ng library with the entry points the checker loads, misbehaving on
// request: its data folder's name says how it starts, the word it is given how it answers.
//   data folder ".../crash-at-start": crashes while it loads; ".../hang-at-start": never returns;
//   ".../complain-at-start": prints a complaint on standard error and goes on.
//   word "zzcrash": crashes; "zzhang": never returns; "zznoisy": prints 256 KiB on standard error
//   first; the words the checker tries its voice with: as said; any other word: "t_'E_s_t".
#include <espeak-ng/espeak_ng.h>
#include <espeak-ng/speak_lib.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <cstring>
#include <string>

namespace {

std::string dataFolder;

bool endsWith(const std::string& text, const char* end) {
  const std::size_t length = std::strlen(end);
  return text.size() >= length && text.compare(text.size() - length, length, end) == 0;
}

[[noreturn]] void hang() {
  for (;;) ::pause();
}

}  // namespace

extern "C" {

ESPEAK_NG_API void espeak_ng_InitializePath(const char* path) {
  dataFolder = path != nullptr ? path : "";
}

ESPEAK_NG_API espeak_ng_STATUS espeak_ng_Initialize(espeak_ng_ERROR_CONTEXT*) {
  if (endsWith(dataFolder, "/crash-at-start")) static_cast<void>(std::raise(SIGSEGV));
  if (endsWith(dataFolder, "/hang-at-start")) hang();
  if (endsWith(dataFolder, "/complain-at-start")) {
    static_cast<void>(
        std::fprintf(stderr, "Can't read dictionary file: '%s/en_dict'\n", dataFolder.c_str()));
  }
  return ENS_OK;
}

ESPEAK_NG_API void espeak_ng_PrintStatusCodeMessage(espeak_ng_STATUS status, FILE* out,
                                                    espeak_ng_ERROR_CONTEXT) {
  static_cast<void>(std::fprintf(out, "status %d\n", static_cast<int>(status)));
}

ESPEAK_NG_API espeak_ng_STATUS espeak_ng_SetVoiceByName(const char*) { return ENS_OK; }

ESPEAK_API const char* espeak_TextToPhonemes(const void** text, int, int) {
  const std::string word = static_cast<const char*>(*text);
  *text = nullptr;
  if (word == "zzcrash") static_cast<void>(std::raise(SIGSEGV));
  if (word == "zzhang") hang();
  if (word == "zznoisy") {
    const std::string noise(1024, 'x');
    for (int i = 0; i < 256; ++i) static_cast<void>(std::fprintf(stderr, "%s\n", noise.c_str()));
  }
  if (word == "potato") return "p_@_t_'eI_t_oU";
  if (word == "windowpane") return "w_'I_n_d_oU_p_,eI_n";
  if (word == "zorbfish") return "z_'o@_b_f_I_S";
  return "t_'E_s_t";
}

}  // extern "C"
