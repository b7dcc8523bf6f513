// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "console/console.hpp"
#include "platform/platform.hpp"
#include "workbench/poem.hpp"

namespace poem {

// The file name of the poem titled `title`: the title exactly as typed, then ".POM". Nothing when
// the title is refused: it could name anything but a file of the current directory ("/" or NUL
// in it, "." or "..", too long for its kept copy's name).
std::optional<std::string> poemFileName(const std::string& title);

// The name under which filing keeps the poem file it replaces: the file name and "~". The
// catalog lists only names that end in ".POM", and retrieval reads only such names, so a kept
// file never shows as a poem.
inline std::string keptFileName(const std::string& fileName) { return fileName + "~"; }

// The bytes of a poem file: every line of the poem followed by CR LF, nothing else.
std::string encodePoemFile(const std::vector<std::string>& lines);
inline std::string encodePoemFile(const Poem& poem) { return encodePoemFile(poem.lines()); }

// The most of a poem file that is read: room for eleven lines of 64 KiB each with their ends,
// and more besides.
inline constexpr std::size_t kPoemFileReadLimit = std::size_t{1} << 20;

// The first `lineCount` lines of a poem file's `bytes`, each ended by CR LF or LF (a last line
// without an end counts); each line without its end bytes. Fewer when the bytes end before.
// `cut`: the bytes are only the beginning of a longer file, so a last piece without an end is a
// line the read limit cut off; when the lines needed do not all end within the bytes, throws
// PlatformError.
std::vector<std::string> decodePoemFile(std::string_view bytes, std::size_t lineCount, bool cut);

// Files the poem as `fileName` (a name from poemFileName), replacing any poem of that name, and
// marks it saved. A poem file it replaces that holds other bytes is kept first as
// keptFileName(fileName). Throws PlatformError, with every file as it was.
void writePoemFile(Directory& directory, const std::string& fileName, Poem& poem);

// Reads the first lineCount() lines of the poem file `fileName` (a name from poemFileName) into
// `poem` and marks it saved, reading no more than kPoemFileReadLimit bytes of the file. On failure
// (missing or unreadable file, fewer lines than the poem has, a needed line longer than the limit
// lets through or than kLineLimit) throws PlatformError and leaves `poem` unchanged.
void readPoemFile(Directory& directory, const std::string& fileName, Poem& poem);

// Files `lines` as a poem under the first of RESCUE.POM, RESCUE2.POM, RESCUE3.POM, ... (up to
// RESCUE999.POM) that names nothing yet: no file is replaced. Returns the file name. Throws
// PlatformError, with every file as it was.
std::string writeRescueFile(Directory& directory, const std::vector<std::string>& lines);

// What a program that a signal, its input's end on a terminal or its error exit ends does
// with its poem: when the poem has unsaved text, files it
// with writeRescueFile and returns the line for standard error, "PROGRAM: the poem was saved as
// NAME" or "PROGRAM: the poem could not be saved: REASON"; else returns "".
std::string rescuePoem(Directory& directory, const std::string& program, const Poem& poem);

// The names in the directory that end exactly in ".POM", sorted. Throws PlatformError.
std::vector<std::string> poemCatalog(Directory& directory);

}  // namespace poem
