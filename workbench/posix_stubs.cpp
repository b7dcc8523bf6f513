// Placeholders until the POSIX services land.
#include "workbench/posix_directory.hpp"
#include "workbench/posix_printer.hpp"
#include "workbench/posix_program_starter.hpp"

namespace poem {
// Each function here throws PlatformError unconditionally and reads none of its arguments, so a
// caller that treats PlatformError as a failed operation, as Workbench::attempt does, takes its
// failure path, be it for a file, the printer or a program start.
void PosixDirectory::replaceFile(const std::string&, const std::string&) { throw PlatformError("unavailable"); }
std::vector<std::string> PosixDirectory::readLines(const std::string&, std::size_t) { throw PlatformError("unavailable"); }
std::vector<std::string> PosixDirectory::listNames() { throw PlatformError("unavailable"); }
void PosixPrinter::open() { throw PlatformError("unavailable"); }
void PosixPrinter::writeLine(const std::string&) { throw PlatformError("unavailable"); }
void PosixPrinter::close() { throw PlatformError("unavailable"); }
void PosixProgramStarter::startProgram(const std::string&) { throw PlatformError("unavailable"); }
}  // namespace poem
