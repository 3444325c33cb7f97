// The command line, by the GNU conventions: no arguments fills in the form;
// --plain fills it in line by line;
// --help and --version answer on standard output without touching the
// terminal; anything else is refused with a pointer to --help.
#pragma once

#include <cstdio>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace command_line {

enum class Request { kRun, kHelp, kVersion, kBadArgument };

struct CommandLine {
  Request request = Request::kRun;
  // For kBadArgument, what is wrong: "unrecognized argument 'x'".
  std::string refusal;
  // --plain: the questions line by line on standard input and output.
  bool plain = false;
};

// The arguments after the program name, read with getopt_long: options are
// taken in order and the first --help or --version wins; long options may
// be shortened ("--vers"); "--" ends the options; an argument that is not
// an option is refused only when no option has answered first.
CommandLine parseCommandLine(std::span<const char* const> arguments);

inline constexpr std::string_view kVersionText = "Enrolvex v1.00\n";
extern const std::string_view kUsageText;

// "enrolvex: unrecognized argument 'x'; try 'enrolvex --help'.\n"
std::string badArgumentMessage(std::string_view refusal);

inline constexpr int kExitOutputFailed = 1;
inline constexpr int kExitBadArgument = 2;

// Answers --help, --version or a bad argument on the given streams and
// returns the exit status; nothing when the form is to be filled in.
std::optional<int> answerCommandLine(const CommandLine& commandLine, std::FILE* out,
                                     std::FILE* err);

}  // namespace command_line
