// SPDX-License-Identifier: GPL-3.0-or-later
// Runs the pronouncing dictionary on arbitrary bytes, both as its plain text and as a compiled
// table: each is refused with its reason or read, and a table that is taken answers lookups
// without reading beyond its bytes. A text that compiles gives a table that is taken, unless it
// holds no entry.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <stdexcept>
#include <string>

#include "prosody/pronouncing_dictionary.hpp"

namespace {

void lookUpSome(const poem::PronouncingDictionary& dictionary, const std::string& bytes) {
  for (const char* word : {"a", "do", "every", "who're", "zzz"}) (void)dictionary.lookup(word);
  // Words cut out of the bytes themselves, so that headwords a table holds are found too.
  for (std::size_t at = 0; at + 1 < bytes.size() && at < 256; at += 7) {
    (void)dictionary.lookup(std::string_view(bytes).substr(at, 1 + bytes[at] % 12));
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  try {
    const poem::PronouncingDictionary table = poem::PronouncingDictionary::fromTable(bytes);
    lookUpSome(table, bytes);
  } catch (const std::invalid_argument&) {
  }
  std::string compiled;
  try {
    compiled = poem::compileDictionaryTable(bytes);
  } catch (const std::invalid_argument&) {
    return 0;
  }
  try {
    const poem::PronouncingDictionary text = poem::PronouncingDictionary::fromTable(compiled);
    lookUpSome(text, bytes);
  } catch (const std::invalid_argument& refused) {
    // Only a text of no entries makes no table.
    if (std::string(refused.what()) != "it holds no words") std::abort();
  }
  return 0;
}
