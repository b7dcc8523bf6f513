// SPDX-License-Identifier: GPL-3.0-or-later
#include "prosody/pronouncing_dictionary.hpp"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <stdexcept>

namespace poem {

namespace {

// Compiles a pronouncing dictionary's plain text into one flat block of bytes and answers word
// lookups directly from that block. Text passes through parseText and a stable sort into
// compileDictionaryTable, while load() maps a block compiled earlier. Either way tableFault checks
// the block before a dictionary is handed out, and find and readingsAt rely on that, since they
// follow its offsets without bounds checks. A dictionary owns either a string or a mapping, and
// base_ points at whichever it is. The names below are indexed by Phone value, so their order must
// match the enum.
constexpr std::array<std::string_view, kPhoneCount> kPhoneNames = {
    "aa", "ae", "ah", "ao", "aw", "ay", "eh", "er", "ey", "ih", "iy", "ow", "oy", "uh", "uw",
    "b",  "ch", "d",  "dh", "f",  "g",  "hh", "jh", "k",  "l",  "m",  "n",  "ng", "p",  "r",
    "s",  "sh", "t",  "th", "v",  "w",  "y",  "z",  "zh"};

// The table: a header, three arrays of offsets and the two byte areas they point into.
//   nameStart[words + 1]     where each headword starts in the names, in byte order of the words
//   readingStart[words + 1]  each headword's first reading
//   phoneStart[readings + 1] where each reading starts in the phones
//   names, phones
// Every offset array starts at 0, rises strictly and ends at the size of what it points into.
constexpr char kMagic[8] = {'P', 'W', 'C', 'M', 'U', 'T', 'B', '1'};
// Integers go into the table in the machine's own byte order. A machine of the opposite order
// reads this back as 0x04030201, and tableFault refuses the table.
constexpr std::uint32_t kByteOrder = 0x01020304;
// No table this suite writes comes near this; a larger file is not one.
constexpr std::uint64_t kLargestTable = 64u << 20;

// The fields leave no padding: 8 bytes of magic and six 4-byte integers make 32, so the two 8-byte
// integers start aligned and end at 48.
struct Header {
  char magic[8];
  std::uint32_t byteOrder;
  std::uint32_t words;
  std::uint32_t readings;
  std::uint32_t namesBytes;
  std::uint32_t phonesBytes;
  std::uint32_t reserved;
  std::uint64_t fileSize;
  std::uint64_t checksum;  // of every byte after the header
};
// The header is copied to and from the table as raw bytes, so a change of its size changes the
// format.
static_assert(sizeof(Header) == 48);

// Rotates, combines and multiplies by an odd number. Each step can be undone modulo 2^64, so with
// one argument fixed, different values of the other give different results.
std::uint64_t mixed(std::uint64_t hash, std::uint64_t word) {
  return (((hash << 5) | (hash >> 59)) ^ word) * 0x9E3779B97F4A7C15u;
}

// Four lanes over the 32-byte blocks, so that the multiplications overlap, then the rest.
std::uint64_t checksumOf(const unsigned char* data, std::size_t length) {
  std::uint64_t lanes[4] = {0x6A09E667F3BCC908u, 0xBB67AE8584CAA73Bu, 0x3C6EF372FE94F82Bu,
                            0xA54FF53A5F1D36F1u};
  std::size_t at = 0;
  // For 70 bytes this loop takes two blocks, 64 bytes, and the byte loop below takes the remaining
  // 6.
  for (; at + 32 <= length; at += 32) {
    std::uint64_t words[4];
    std::memcpy(words, data + at, 32);
    for (int lane = 0; lane < 4; ++lane) lanes[lane] = mixed(lanes[lane], words[lane]);
  }
  std::uint64_t hash = mixed(mixed(mixed(lanes[0], lanes[1]), lanes[2]), lanes[3]);
  for (; at < length; ++at) {
    hash = mixed(hash, data[at]);
  }
  return hash;
}

// Computed in 64 bits, so that large counts from a damaged header do not wrap round to a plausible
// size. One word "do" with one reading of two phones gives 48 + 4 * (2 * 2 + 2) + 2 + 2 = 76.
std::uint64_t tableSize(const Header& h) {
  return sizeof(Header) + 4 * (2 * (std::uint64_t{h.words} + 1) + std::uint64_t{h.readings} + 1) +
         h.namesBytes + h.phonesBytes;
}

// Copies the bytes because the table may start at an address not aligned for a 32-bit read. The
// caller answers for `index` being inside the array.
std::uint32_t at32(const unsigned char* array, std::size_t index) {
  std::uint32_t value;
  std::memcpy(&value, array + 4 * index, 4);
  return value;
}

// Whether the offsets start at 0, rise strictly and end at `end`.
bool risingTo(const unsigned char* array, std::size_t count, std::uint32_t end) {
  // `count` includes the closing offset, so it must be at least 1. Together with the strict rise,
  // these two ends keep every offset within the area and rule out empty entries.
  if (at32(array, 0) != 0 || at32(array, count - 1) != end) return false;
  for (std::size_t i = 1; i < count; ++i) {
    if (at32(array, i) <= at32(array, i - 1)) return false;
  }
  return true;
}

// Which bytes are phones: a consonant without stress, a vowel with stress 0 to 2.
constexpr std::array<bool, 256> kValidPhones = [] {
  std::array<bool, 256> valid{};
  for (unsigned byte = 0; byte < 256; ++byte) {
    const auto b = static_cast<std::uint8_t>(byte);
    // UW with primary stress, 14 + 64 = 0x4E, is valid; B with the same stress, 0x4F, is not, nor
    // is a vowel with stress 3.
    valid[byte] = phoneOf(b) < kPhoneCount && stressOf(b) <= 2 && (isVowel(b) || stressOf(b) == 0);
  }
  return valid;
}();

bool validPhone(std::uint8_t byte) { return kValidPhones[byte]; }

// Why the table of `length` bytes at `base` is not one, or nullptr when it is.
const char* tableFault(const unsigned char* base, std::size_t length) {
  // The order of the checks matters: the length must cover a header before it is copied, and the
  // sizes must agree with the length before the checksum and the offset arrays are read by them.
  Header h;
  if (length < sizeof h) return "it is truncated";
  std::memcpy(&h, base, sizeof h);
  if (std::memcmp(h.magic, kMagic, sizeof kMagic) != 0) return "it is not a dictionary table";
  if (h.byteOrder != kByteOrder) return "it was written for another byte order";
  // A file cut short still records its full size and is called truncated; one with bytes added
  // records less than its length and gets the other reason.
  if (h.fileSize != length || tableSize(h) != length) {
    return h.fileSize > length ? "it is truncated" : "its sizes do not match its length";
  }
  if (h.words == 0) return "it holds no words";
  if (checksumOf(base + sizeof h, length - sizeof h) != h.checksum) return "it is damaged";
  // The areas follow one another without gaps, in the order compileDictionaryTable joins them;
  // find and readingsAt repeat this arithmetic and must change with it.
  const unsigned char* names = base + sizeof h;
  const unsigned char* readings = names + 4 * (std::size_t{h.words} + 1);
  const unsigned char* phones = readings + 4 * (std::size_t{h.words} + 1);
  const unsigned char* phoneBytes = phones + 4 * (std::size_t{h.readings} + 1) + h.namesBytes;
  if (!risingTo(names, h.words + 1, h.namesBytes) ||
      !risingTo(readings, h.words + 1, h.readings) ||
      !risingTo(phones, std::size_t{h.readings} + 1, h.phonesBytes) ||
      !std::all_of(phoneBytes, phoneBytes + h.phonesBytes, validPhone)) {
    return "it is damaged";
  }
  return nullptr;
}

// Counting CR as a blank is what lets lines ending in CR LF parse like those ending in LF.
bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\r'; }

// Leaves `at` just after the token. An empty result means only blanks were left, which the callers
// use as their end of input.
std::string_view nextToken(std::string_view line, std::size_t& at) {
  while (at < line.size() && isBlank(line[at])) ++at;
  const std::size_t start = at;
  while (at < line.size() && !isBlank(line[at])) ++at;
  return line.substr(start, at - start);
}

// Accepts either case and takes a missing digit as stress 0, so "UW1" gives 14 | 1 << 6 = 78 and
// "uw" gives 14. It does not check that the digit suits the phone: parseText does that itself, and
// phonesOfRhyme needs names without digits.
bool parsePhone(std::string_view token, std::uint8_t& out) {
  int stress = 0;
  if (!token.empty() && token.back() >= '0' && token.back() <= '2') {
    stress = token.back() - '0';
    token.remove_suffix(1);
  } else if (!token.empty() && token.back() >= '0' && token.back() <= '9') {
    return false;
  }
  for (std::size_t p = 0; p < kPhoneNames.size(); ++p) {
    const std::string_view name = kPhoneNames[p];
    if (name.size() != token.size()) continue;
    bool same = true;
    for (std::size_t i = 0; i < name.size(); ++i) same = same && lowerAscii(token[i]) == name[i];
    if (!same) continue;
    out = static_cast<std::uint8_t>(p | (stress << kStressShift));
    return true;
  }
  return false;
}

struct Reading {
  std::string word;
  Phones phones;
};

[[noreturn]] void badLine(std::size_t number, const std::string& why) {
  throw std::invalid_argument("line " + std::to_string(number) + ": " + why);
}

// The readings of the plain text, in the text's order.
std::vector<Reading> parseText(std::string_view text) {
  std::vector<Reading> readings;
  std::size_t number = 0;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(start, end - start);
    start = end + 1;
    // Skipped lines count too, so the number in an error is the line's place in the text.
    ++number;
    // The comment goes first, so a line holding nothing else becomes empty and is skipped below.
    if (const std::size_t comment = line.find('#'); comment != std::string_view::npos) {
      line = line.substr(0, comment);
    }
    std::size_t at = 0;
    std::string_view word = nextToken(line, at);
    if (word.empty() || line.substr(0, 3) == ";;;") continue;
    // In "live(2)" the bracket is at 4 and the first non-digit after it is the last character, at
    // 6, so the mark is cut off. "bad(x)", "live()" and "(2)" are refused. The number itself is
    // not kept: readings are ordered by their place in the text.
    if (word.back() == ')') {
      const std::size_t open = word.rfind('(');
      if (open == std::string_view::npos || open == 0 || open + 2 == word.size() ||
          word.find_first_not_of("0123456789", open + 1) != word.size() - 1) {
        badLine(number, "a headword's mark of a further reading is not (N)");
      }
      word = word.substr(0, open);
    }
    Reading reading{dictionaryKey(word), {}};
    for (std::string_view token = nextToken(line, at); !token.empty();
         token = nextToken(line, at)) {
      std::uint8_t phone = 0;
      // A vowel must carry a digit and a consonant must not, so both "UW" and "D1" are refused
      // although parsePhone takes them.
      if (!parsePhone(token, phone) || (isVowel(phone) != (token.back() >= '0' &&
                                                          token.back() <= '2'))) {
        badLine(number, "'" + std::string(token) + "' is not a phone with its stress");
      }
      reading.phones.push_back(phone);
    }
    // An empty reading would give two equal offsets in phoneStart, which risingTo refuses.
    if (reading.phones.empty()) badLine(number, "the headword has no phones");
    readings.push_back(std::move(reading));
  }
  return readings;
}

void append32(std::string& out, std::uint32_t value) {
  out.append(reinterpret_cast<const char*>(&value), 4);
}

}  // namespace

std::string dictionaryKey(std::string_view word) {
  std::string key(word);
  for (char& c : key) c = lowerAscii(c);
  return key;
}

Phones phonesOfRhyme(std::string_view rhyme) {
  Phones out;
  bool stressed = false;
  for (std::size_t at = 0; at < rhyme.size();) {
    const std::string_view name = nextToken(rhyme, at);
    // Blanks at the end of the rhyme bring the loop here once more with no token left.
    if (name.empty()) break;
    std::uint8_t phone = 0;
    if (!parsePhone(name, phone)) return {};
    if (isVowel(phone)) {
      // Any stress already in the text is replaced. "ey l er iy" gives EY with stress 1, then L,
      // ER and IY with stress 0.
      phone = vowel(phoneOf(phone), stressed ? 0 : 1);
      stressed = true;
    }
    out.push_back(phone);
  }
  return out;
}

Pronunciation pronunciationOf(std::span<const std::uint8_t> phones) {
  Pronunciation out;
  // The size stands for "not found" in both variables.
  std::size_t from = phones.size();
  std::size_t lastVowel = phones.size();
  for (std::size_t p = 0; p < phones.size(); ++p) {
    if (!isVowel(phones[p])) continue;
    ++out.syllables;
    lastVowel = p;
    // A later stressed vowel replaces an earlier one, whatever the degree: S AH1 N L AY2 T ends
    // with `from` at AY, giving "ay t".
    if (stressOf(phones[p]) != 0) from = p;
  }
  // Without any vowel `from` stays at the size, and the rhyme is empty with 0 syllables.
  if (from == phones.size()) from = lastVowel;
  for (std::size_t p = from; p < phones.size(); ++p) {
    if (p > from) out.rhyme += ' ';
    const Phone phone = phoneOf(phones[p]);
    const bool reduced = (phone == AH || phone == IH) && stressOf(phones[p]) == 0;
    out.rhyme += kPhoneNames[reduced ? AH : phone];
  }
  return out;
}

std::string compileDictionaryTable(std::string_view text) {
  std::vector<Reading> readings = parseText(text);
  // Stability keeps the readings of one word in the text's order, which lookup promises. The words
  // are compared as unsigned bytes, the same order find searches by.
  std::stable_sort(readings.begin(), readings.end(),
                   [](const Reading& a, const Reading& b) { return a.word < b.word; });
  std::string nameStarts, readingStarts, phoneStarts, names, phones;
  std::uint32_t words = 0;
  for (std::size_t r = 0; r < readings.size(); ++r) {
    // After sorting, equal words are neighbours, so a change of word starts a new headword. One
    // reading of "do" followed by two of "live" gives the reading starts 0 and 1, closed below by
    // 3.
    if (r == 0 || readings[r].word != readings[r - 1].word) {
      append32(nameStarts, static_cast<std::uint32_t>(names.size()));
      append32(readingStarts, static_cast<std::uint32_t>(r));
      names += readings[r].word;
      ++words;
    }
    append32(phoneStarts, static_cast<std::uint32_t>(phones.size()));
    phones.append(readings[r].phones.begin(), readings[r].phones.end());
  }
  // The closing offsets let a reader take any entry's length, the last one's included, as the next
  // start minus its own.
  append32(nameStarts, static_cast<std::uint32_t>(names.size()));
  append32(readingStarts, static_cast<std::uint32_t>(readings.size()));
  append32(phoneStarts, static_cast<std::uint32_t>(phones.size()));

  // Zeroing the header also sets the reserved field, so the same text gives the same bytes on the
  // same machine.
  Header header{};
  std::memcpy(header.magic, kMagic, sizeof kMagic);
  header.byteOrder = kByteOrder;
  header.words = words;
  header.readings = static_cast<std::uint32_t>(readings.size());
  header.namesBytes = static_cast<std::uint32_t>(names.size());
  header.phonesBytes = static_cast<std::uint32_t>(phones.size());
  std::string body = nameStarts + readingStarts + phoneStarts + names + phones;
  header.fileSize = sizeof header + body.size();
  header.checksum =
      checksumOf(reinterpret_cast<const unsigned char*>(body.data()), body.size());
  std::string table(reinterpret_cast<const char*>(&header), sizeof header);
  return table + body;
}

// The fresh table passes the same checks as any other. Text without a single reading compiles, but
// is then refused with "it holds no words", without a line number.
PronouncingDictionary::PronouncingDictionary(std::string_view text)
    : PronouncingDictionary(nullptr, 0, false, compileDictionaryTable(text)) {}

// With `mapped` set, the new object takes over the mapping at `base`, which load() has already
// checked; otherwise it takes `owned` and checks it here.
PronouncingDictionary::PronouncingDictionary(const void* base, std::size_t length, bool mapped,
                                             std::string owned)
    : owned_(std::move(owned)) {
  if (mapped) {
    mapped_ = base;
    length_ = length;
    base_ = static_cast<const unsigned char*>(base);
  } else {
    length_ = owned_.size();
    base_ = reinterpret_cast<const unsigned char*>(owned_.data());
    if (const char* fault = tableFault(base_, length_)) throw std::invalid_argument(fault);
  }
}

PronouncingDictionary::PronouncingDictionary(PronouncingDictionary&& other) noexcept
    : owned_(std::move(other.owned_)), mapped_(other.mapped_), length_(other.length_) {
  // A mapping stays at its address, but a moved string may hold its bytes elsewhere, so the
  // pointer is taken again from the new owner.
  base_ = mapped_ ? other.base_ : reinterpret_cast<const unsigned char*>(owned_.data());
  // Clearing this keeps the other object's destructor from unmapping what now belongs here. With
  // base_ null as well, a moved-from dictionary can only be assigned to or destroyed.
  other.mapped_ = nullptr;
  other.base_ = nullptr;
  other.length_ = 0;
}

PronouncingDictionary& PronouncingDictionary::operator=(PronouncingDictionary&& other) noexcept {
  if (this != &other) {
    // The old mapping must go before mapped_ and length_ are overwritten, as they are the only
    // record of it.
    if (mapped_) ::munmap(const_cast<void*>(mapped_), length_);
    owned_ = std::move(other.owned_);
    mapped_ = other.mapped_;
    length_ = other.length_;
    base_ = mapped_ ? other.base_ : reinterpret_cast<const unsigned char*>(owned_.data());
    other.mapped_ = nullptr;
    other.base_ = nullptr;
    other.length_ = 0;
  }
  return *this;
}

PronouncingDictionary::~PronouncingDictionary() {
  if (mapped_) ::munmap(const_cast<void*>(mapped_), length_);
}

PronouncingDictionary PronouncingDictionary::fromTable(std::string bytes) {
  return PronouncingDictionary(nullptr, 0, false, std::move(bytes));
}

PronouncingDictionary PronouncingDictionary::load(const std::string& path) {
  // Throws on every call, so nothing after a call to it runs; whatever is open or mapped must be
  // released first.
  const auto fail = [&path](const std::string& why) {
    throw std::runtime_error("cannot use the dictionary table " + path + ": " + why);
  };
  // O_NONBLOCK lets the open of a pipe without a writer return at once, so that the file type
  // check can refuse it. O_NOCTTY keeps a terminal from becoming the controlling one.
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
  if (fd < 0) fail(std::strerror(errno));
  struct stat status {};
  if (::fstat(fd, &status) != 0) {
    // Saved because close may change errno.
    const int error = errno;
    ::close(fd);
    fail(std::strerror(error));
  }
  if (!S_ISREG(status.st_mode)) {
    ::close(fd);
    fail("it is not a regular file");
  }
  if (status.st_size < 0 || static_cast<std::uint64_t>(status.st_size) > kLargestTable) {
    ::close(fd);
    fail("it is larger than any dictionary table");
  }
  const auto length = static_cast<std::size_t>(status.st_size);
  // This also keeps an empty file from mmap, which rejects a length of 0.
  if (length < sizeof(Header)) {
    ::close(fd);
    fail("it is truncated");
  }
  // The checksum reads the whole table straight away, so its pages are brought in up front. The
  // mapping outlives the descriptor closed below.
  void* base = ::mmap(nullptr, length, PROT_READ, MAP_PRIVATE | MAP_POPULATE, fd, 0);
  const int error = errno;
  ::close(fd);
  if (base == MAP_FAILED) fail(std::strerror(error));
  // No dictionary owns the mapping yet, so it is released by hand on failure. The reason is a
  // string literal, not part of the mapping, and can still be used afterwards.
  if (const char* fault = tableFault(static_cast<const unsigned char*>(base), length)) {
    ::munmap(base, length);
    fail(fault);
  }
  return PronouncingDictionary(base, length, true, {});
}

std::size_t PronouncingDictionary::size() const {
  Header h;
  std::memcpy(&h, base_, sizeof h);
  return h.words;
}

// Binary search for a key already in lower case, giving the headword's index or -1. Among "do",
// "live" and "the", a search for "do" tries index 1, finds "live" too high, and then matches at 0.
long PronouncingDictionary::find(std::string_view word) const {
  Header h;
  std::memcpy(&h, base_, sizeof h);
  const unsigned char* nameStarts = base_ + sizeof h;
  const unsigned char* names =
      nameStarts + 4 * (2 * (std::size_t{h.words} + 1) + std::size_t{h.readings} + 1);
  std::size_t low = 0;
  std::size_t high = h.words;
  while (low < high) {
    const std::size_t middle = low + (high - low) / 2;
    const std::uint32_t start = at32(nameStarts, middle);
    const std::string_view name(reinterpret_cast<const char*>(names) + start,
                                at32(nameStarts, middle + 1) - start);
    const int order = name.compare(word);
    if (order == 0) return static_cast<long>(middle);
    if (order < 0) {
      low = middle + 1;
    } else {
      high = middle;
    }
  }
  return -1;
}

// `index` must be below the number of headwords; the closing offset makes `index + 1` readable for
// the last one. The spans point into the table and are valid only while it is, so the public
// methods copy from them.
std::vector<std::span<const std::uint8_t>> PronouncingDictionary::readingsAt(
    std::size_t index) const {
  Header h;
  std::memcpy(&h, base_, sizeof h);
  const unsigned char* readingStarts = base_ + sizeof h + 4 * (std::size_t{h.words} + 1);
  const unsigned char* phoneStarts = readingStarts + 4 * (std::size_t{h.words} + 1);
  const unsigned char* phones = phoneStarts + 4 * (std::size_t{h.readings} + 1) + h.namesBytes;
  std::vector<std::span<const std::uint8_t>> out;
  for (std::uint32_t r = at32(readingStarts, index); r < at32(readingStarts, index + 1); ++r) {
    const std::uint32_t start = at32(phoneStarts, r);
    out.emplace_back(phones + start, at32(phoneStarts, r + 1) - start);
  }
  return out;
}

bool PronouncingDictionary::holds(std::string_view word) const {
  return find(dictionaryKey(word)) >= 0;
}

// Syllables and rhyme are not stored in the table but worked out from the phones on each call.
std::vector<Pronunciation> PronouncingDictionary::lookup(std::string_view word) const {
  std::vector<Pronunciation> found;
  const long index = find(dictionaryKey(word));
  if (index < 0) return found;
  for (const auto& reading : readingsAt(static_cast<std::size_t>(index))) {
    found.push_back(pronunciationOf(reading));
  }
  return found;
}

std::vector<Phones> PronouncingDictionary::phones(std::string_view word) const {
  std::vector<Phones> found;
  const long index = find(dictionaryKey(word));
  if (index < 0) return found;
  for (const auto& reading : readingsAt(static_cast<std::size_t>(index))) {
    found.emplace_back(reading.begin(), reading.end());
  }
  return found;
}

}  // namespace poem
