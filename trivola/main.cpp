// SPDX-License-Identifier: GPL-3.0-or-later
#include <iostream>

#include "platform/command_line.hpp"
#include "platform/program.hpp"
#include "prosody/check_command.hpp"
#include "trivola/trivola.hpp"

namespace {

// Ties the trivola dialogue and its poem checker to one executable. The description below supplies
// the help text and the --check option; main offers the arguments to it first, and starts the
// dialogue on the default platform only when that yields no exit status.
const poem::ProgramDescription kTrivola = {
    .name = "trivola",
    .about = "trivola teaches and guides the writing of a trivola, a poem of eleven lines built "
             "on three key words: three stanzas of three lines whose end words turn in the order "
             "123, 312, 231, and a two-line envoi that carries the words in the middle and at "
             "the end of its lines. It explains the form, builds up a sample poem step by step, "
             "and then leads you through your own, line by line, into a line editor that files "
             "it as TITLE.POM in the current directory and prints it through lp. Started with no "
             "argument, it asks its questions on the terminal; every answer is a line ended with "
             "RETURN.",
    .options = {{
        .name = "--check",
        .operands = poem::kCheckOperands,
        .help = "check that each poem FILE keeps the trivola form",
        .details = poem::checkHelp(poem::trivola::form),
        .run =
            [](const std::vector<std::string>& files, std::ostream& out, std::ostream& err) {
              // Uses the same constexpr form that builds the help details above, so the help and
              // the verdicts follow one set of rules.
              return poem::runCheck(poem::trivola::form, files, out, err);
            },
    }},
};

}  // namespace

// The test is whether a status is present, not its value: a status of 0 also ends the run here,
// before the platform is fetched.
int main(int argc, char** argv) {
  if (const auto status = poem::answerCommandLine(kTrivola, argc, argv)) return *status;
  return poem::runProgram([] {
    poem::Platform& platform = poem::Platform::Default();
    return poem::runTrivola(poem::servicesOf(platform), std::cerr);
  });
}
