#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/platform.hpp"
#include "workbench/poem.hpp"

namespace poem {

// The file name of the poem titled `title`: the title exactly as typed, then ".POM". Nothing when
// the title is refused: it could name anything but a file of the current directory ("/" or NUL
// in it, "." or "..", too long).
std::optional<std::string> poemFileName(const std::string& title);

// The bytes of a poem file: every line of the poem followed by CR LF, nothing else.
std::string encodePoemFile(const Poem& poem);

// Files the poem as `fileName` (a name from poemFileName), replacing any poem of that name.
// Throws PlatformError.
void writePoemFile(Directory& directory, const std::string& fileName, const Poem& poem);

// Reads the first lineCount() lines of the poem file `fileName` (a name from poemFileName) into
// `poem`. On failure (missing or unreadable file, fewer lines than the poem has) throws
// PlatformError and leaves `poem` unchanged.
void readPoemFile(Directory& directory, const std::string& fileName, Poem& poem);

// The names in the directory that end exactly in ".POM", sorted. Throws PlatformError.
std::vector<std::string> poemCatalog(Directory& directory);

}  // namespace poem
