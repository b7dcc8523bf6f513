// SPDX-License-Identifier: GPL-3.0-or-later
#include "mizello/mizello.hpp"
#include "mizello/random_source.hpp"
#include "platform/command_line.hpp"
#include "platform/program.hpp"
#include "prosody/check_command.hpp"

namespace {

// Starts the haiku game from the command line. The arguments go first to answerCommandLine
// together with this description; when that yields a status, the process ends with it and no
// dialogue begins. Otherwise runProgram is handed a callback that creates the random source, takes
// the services of the default platform and runs the dialogue to its exit status.
const poem::ProgramDescription kMizello = {
    .name = "mizello",
    .about = "mizello is a haiku game. You name a season and choose which of the haiku's three "
             "lines the program writes, taken at random from its lines for that season; you "
             "write the other two. The finished haiku can go to a line editor that rewrites "
             "lines, files the poem as TITLE.POM in the current directory, reads filed poems "
             "back and prints them through lp. Started with no argument, it asks its questions "
             "on the terminal; every answer is a line ended with RETURN.",
    .options = {{
        .name = "--check",
        .operands = poem::kCheckOperands,
        .help = "check that each poem FILE is a haiku of 5-7-5",
        .details = poem::checkHelp(poem::mizello::form),
        .run =
            [](const std::vector<std::string>& files, std::ostream& out, std::ostream& err) {
              // Uses the same form that the details text is built from, so the help and the check
              // agree on what a haiku is.
              return poem::runCheck(poem::mizello::form, files, out, err);
            },
    }},
};

}  // namespace

int main(int argc, char** argv) {
  if (const auto status = poem::answerCommandLine(kMizello, argc, argv)) return *status;
  return poem::runProgram([] {
    poem::Platform& platform = poem::Platform::Default();
    // Lives in the callback's frame and so outlasts runMizello, whose Mizello keeps only a
    // reference to it.
    poem::ClockSeededRandom random;
    return poem::runMizello(poem::servicesOf(platform), random);
  });
}
