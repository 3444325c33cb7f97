/*
 * Sorts the program's arguments into a request and answers those that need no form.
 * parseCommandLine only decides and prints nothing; answerCommandLine writes the text and gives
 * the exit status, or nothing when the program should go on.
 */
#include "command_line.h"

#include <cerrno>
#include <cstring>

namespace command_line {

namespace {

constexpr std::string_view kHelpOption = "--help";
constexpr std::string_view kVersionOption = "--version";
constexpr std::string_view kEndOfOptions = "--";

// A long option may be shortened to any prefix longer than "--"; "help"
// and "version" share no first letter, so every prefix is unambiguous.
bool abbreviates(std::string_view argument, std::string_view option) {
  // The option must start with the argument, not the reverse: "--he" stands for "--help", while
  // "--helpx" matches nothing.
  return argument.size() > kEndOfOptions.size() && option.starts_with(argument);
}

// A lone "-" and an empty argument are operands, not options.
bool isOption(std::string_view argument) { return argument.size() > 1 && argument[0] == '-'; }

}  // namespace

// The extern declaration in the header gives this constant external linkage; without it a const at
// namespace scope would be private to this source.
const std::string_view kUsageText =
    "Usage: enrolvex [--help | --version]\n"
    "Fill in the application to join the Kelto echomail network on six\n"
    "full-screen pages and write it to KE-<tag>.APP in the current directory.\n"
    "\n"
    "  --help     show this help and exit\n"
    "  --version  show the version and exit\n"
    "\n"
    "Needs a terminal of at least 80 columns and 24 rows.\n"
    "Exit status: 0 the file was written; 1 it could not be written;\n"
    "2 not a terminal, or a bad argument; 128+n ended by signal n.\n"
    "See enrolvex(1) for the keys and the file.\n";

// An operand is only remembered, while an option decides at once. So "x --version" shows the
// version, "-x --help" is refused for "-x", and "-- --help" is refused for "--help", which after
// "--" is an operand.
CommandLine parseCommandLine(std::span<const char* const> arguments) {
  std::optional<std::string_view> firstOperand;
  bool optionsEnded = false;
  for (const std::string_view argument : arguments) {
    if (optionsEnded || !isOption(argument)) {
      if (!firstOperand) firstOperand = argument;
    } else if (argument == kEndOfOptions) {
      optionsEnded = true;
    } else if (abbreviates(argument, kHelpOption)) {
      return {Request::kHelp, {}};
    } else if (abbreviates(argument, kVersionOption)) {
      return {Request::kVersion, {}};
    } else {
      return {Request::kBadArgument, std::string(argument)};
    }
  }
  if (firstOperand) return {Request::kBadArgument, std::string(*firstOperand)};
  return {};
}

std::string badArgumentMessage(std::string_view argument) {
  return "enrolvex: unrecognized argument '" + std::string(argument) +
         "'; try 'enrolvex --help'.\n";
}

std::optional<int> answerCommandLine(const CommandLine& commandLine, std::FILE* out,
                                     std::FILE* err) {
  // Only help and version get past the switch with a text to write; the other two requests return
  // inside it.
  std::string_view answer;
  switch (commandLine.request) {
    case Request::kRun: return std::nullopt;
    case Request::kBadArgument:
      std::fputs(badArgumentMessage(commandLine.badArgument).c_str(), err);
      return kExitBadArgument;
    case Request::kHelp: answer = kUsageText; break;
    case Request::kVersion: answer = kVersionText; break;
  }
  // A help text lost to a full disk or a closed pipe is a failure, as in
  // the GNU tools.
  if (std::fwrite(answer.data(), 1, answer.size(), out) != answer.size() || std::fflush(out) != 0) {
    std::fprintf(err, "enrolvex: cannot write to standard output: %s\n", std::strerror(errno));
    return kExitOutputFailed;
  }
  return 0;
}

}  // namespace command_line
