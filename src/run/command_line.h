// The command line, by the GNU conventions: no arguments fills in the form
// from empty fields; --resume and --from fill it in from earlier answers;
// --plain fills it in line by line; --charset sets the terminal's character
// set for the pages; --help (-h) and --version (-V) answer on standard
// output without touching the terminal, and only when given alone; anything
// else is refused with a pointer to --help.
#pragma once

#include <cstdio>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "model/cp437.h"

namespace run {

// --answers-template and --print-answers answer on standard output as
// --help does.
enum class Request { kRun, kHelp, kVersion, kAnswersTemplate, kPrintAnswers, kBadArgument };

struct CommandLine {
  Request request = Request::kRun;
  // For kBadArgument, what is wrong: "unrecognized argument 'x'".
  std::string refusal;
  // --plain: the questions line by line on standard input and output.
  bool plain = false;
  // --charset: the terminal's character set, else the locale's.
  std::optional<model::cp437::Encoding> charset = std::nullopt;
  // For kRun, where the answers start from: the kept draft, or an
  // application file written before.
  bool resume = false;
  std::optional<std::string> fromFile = {};
  // --answers: the keyed answers to write the application from, asking
  // nothing; for kPrintAnswers, the application file to print them of.
  std::optional<std::string> answersFile = {};
};

// The line mode, asked for with --plain or by the environment: ACCESSIBLE
// set to any value but the empty one, as screen-reader users set it for
// the programs that have an accessible mode.
bool asksLineByLine(const CommandLine& commandLine);

// The arguments after the program name, read with getopt_long: long options
// may be shortened ("--vers"), "--" ends the options, an unknown option is
// refused before any other argument, and --help and --version refuse any
// other option beside them. Any argument that is not an option is refused.
CommandLine parseCommandLine(std::span<const char* const> arguments);

// The program's version and its licence. The form has a version of its own,
// fixed on the title screen and in the file.
extern const std::string_view kVersionText;
extern const std::string_view kUsageText;

// Answers --help, --version, --answers-template, --print-answers or a bad
// argument ("enrolvex: unrecognized argument 'x'; try 'enrolvex --help'.")
// on the given streams and returns the exit status; nothing when
// the form is to be filled in.
std::optional<int> answerCommandLine(const CommandLine& commandLine, std::FILE* out,
                                     std::FILE* err);

}  // namespace run
