/*
 * Turns the arguments into one CommandLine value, which is then either answered on the spot or
 * left to the caller to run. parseCommandLine scans with getopt_long and checks afterwards which
 * options may stand together; a refusal comes back as kBadArgument with its reason, and nothing is
 * printed during the parse. answerCommandLine does the printing and returns an exit status, or
 * nothing for kRun. The scan works on getopt's global variables, so two parses must not run at the
 * same time.
 */
#include "run/command_line.h"

#include <getopt.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "answers/keyed_answers.h"
#include "appfile/application_reader.h"
#include "model/shown_text.h"
#include "process/outcome.h"
#include "run/exit_status.h"

namespace run {

namespace {

// Above every character, so that optopt tells a long option from a short one.
enum Option : int {
  // The values count up in the order of the rows of kOptions, which optionName relies on: a new
  // option takes the same place in both.
  kHelp = 256,
  kVersion,
  kPlain,
  kCharset,
  kResume,
  kFrom,
  kAnswers,
  kAnswersTemplate,
  kPrintAnswers
};

constexpr option kOptions[] = {
    {"help", no_argument, nullptr, kHelp},
    {"version", no_argument, nullptr, kVersion},
    {"plain", no_argument, nullptr, kPlain},
    {"charset", required_argument, nullptr, kCharset},
    {"resume", no_argument, nullptr, kResume},
    {"from", required_argument, nullptr, kFrom},
    {"answers", required_argument, nullptr, kAnswers},
    {"answers-template", no_argument, nullptr, kAnswersTemplate},
    {"print-answers", required_argument, nullptr, kPrintAnswers},
    {nullptr, 0, nullptr, 0},
};
// -h and -V, as GNU programs have them; getopt_long itself prints nothing.
// A missing argument is told by ':'.
constexpr char kShortOptions[] = ":hV";

// Shown in the refusals only; charsetNamed and kUsageText spell the names out again, so a new
// character set changes all three.
constexpr std::string_view kCharsets = "utf-8, cp437 or ascii";

// The character sets --charset knows, by name in any case.
std::optional<model::cp437::Encoding> charsetNamed(std::string_view name) {
  // The lengths must agree too, so "UTF-8" matches and "utf8" does not. Only the typed name is
  // lowered: known has to be given in lower case. The cast keeps bytes above 127 from reaching
  // tolower as negative numbers, which it does not accept.
  const auto is = [name](std::string_view known) {
    return std::equal(name.begin(), name.end(), known.begin(), known.end(), [](char a, char b) {
      return std::tolower(static_cast<unsigned char>(a)) == b;
    });
  };
  if (is("utf-8")) return model::cp437::Encoding::Utf8;
  if (is("cp437")) return model::cp437::Encoding::Cp437;
  if (is("ascii")) return model::cp437::Encoding::Ascii;
  return std::nullopt;
}

CommandLine refused(std::string refusal) { return {Request::kBadArgument, std::move(refusal)}; }

std::string quoted(std::string_view argument) {
  return '\'' + model::cp437::shownValue(argument) + '\'';
}

// Takes only values of Option: kFrom is 261, so row 261 - 256 = 5 gives "--from". A short option's
// character would fall before the table.
std::string optionName(int option) { return std::string("--") + kOptions[option - kHelp].name; }

// The option that asks for an answer on standard output.
int optionOf(Request request) {
  switch (request) {
    case Request::kHelp: return kHelp;
    case Request::kVersion: return kVersion;
    case Request::kAnswersTemplate: return kAnswersTemplate;
    case Request::kPrintAnswers: return kPrintAnswers;
    case Request::kRun:
    case Request::kBadArgument: break;
  }
  // No option has the value 0. parseCommandLine does not get here: it asks only when the request
  // is not kRun, and a refusal has returned before.
  return 0;
}

// What getopt_long stopped on: the long option it has just passed, or the
// short option character it is inside.
std::string offending(const std::vector<char*>& words) {
  if (optopt > 0 && optopt < kHelp) return std::string("-") + static_cast<char>(optopt);
  return words[static_cast<std::size_t>(optind) - 1];
}

}  // namespace

const std::string_view kVersionText =
    "Enrolvex " ENROLVEX_VERSION
    "\n"
    "MIT License. Copyright (c) 2026 The Enrolvex authors.\n"
    "This is free software: you are free to change and redistribute it.\n"
    "There is NO WARRANTY, to the extent permitted by law.\n";

const std::string_view kUsageText =
    "Usage: enrolvex [--plain | --charset=SET] [--resume | --from KE-TAG.APP]\n"
    "       enrolvex --answers FILE\n"
    "       enrolvex --answers-template | --print-answers KE-TAG.APP\n"
    "       enrolvex --help | --version\n"
    "Fill in the application to join the Kelto echomail network on six\n"
    "full-screen pages and write it to KE-<tag>.APP in the current directory.\n"
    "Each answer is kept in a draft as soon as Enter confirms it.\n"
    "\n"
    "  --plain          ask line by line on standard input and output, for screen\n"
    "                   readers, dumb terminals and answer files (one answer a line)\n"
    "  --charset=SET    the terminal's character set for the pages, in place of\n"
    "                   the locale's: utf-8, cp437 (an ANSI-BBS client) or ascii\n"
    "  --resume         start with the answers of the draft an unfinished run kept\n"
    "  --from FILE      start with the answers of an application file written before\n"
    "  --answers FILE   write the application from the answers in FILE (- for\n"
    "                   standard input), one \"key = value\" a line, asking nothing\n"
    "  --answers-template\n"
    "                   print an answers file with every key, to fill in\n"
    "  --print-answers KE-TAG.APP\n"
    "                   print the answers of an application file in that form\n"
    "  -h, --help       show this help and exit\n"
    "  -V, --version    show the version and the licence, and exit\n"
    "\n"
    "The draft lives in $XDG_STATE_HOME/enrolvex (by default\n"
    "~/.local/state/enrolvex) and is removed once the file is written.\n"
    "The pages need a terminal of at least 80 columns and 24 rows, of the type\n"
    "TERM names; on one that cannot show them the questions come line by line,\n"
    "as they do with ACCESSIBLE set to anything but the empty text.\n"
    "Exit status: 0 the file was written; 1 it could not be written, or an\n"
    "answer from a file was refused; 2 not a terminal, a bad argument, no draft,\n"
    "a file that cannot be read or an application file refused;\n"
    "128+n ended by signal n.\n"
    "See enrolvex(1) for the keys and the file.\n";

CommandLine parseCommandLine(std::span<const char* const> arguments) {
  // getopt_long reorders the words it is given, never the texts.
  std::vector<std::string> texts = {"enrolvex"};
  texts.insert(texts.end(), arguments.begin(), arguments.end());
  // The pointers lead into texts, which must not grow once they are taken: a short string may hold
  // its characters inside itself, and a reallocation would leave the pointers dangling.
  std::vector<char*> words;
  words.reserve(texts.size() + 1);
  for (std::string& text : texts) words.push_back(text.data());
  words.push_back(nullptr);
  const int count = static_cast<int>(texts.size());

  optind = 0;  // a fresh scan, also when called again
  opterr = 0;
  CommandLine commandLine;
  std::vector<int> given;  // the options found, in order
  for (;;) {
    int found = getopt_long(count, words.data(), kShortOptions, kOptions, nullptr);
    if (found == -1) break;
    // -h and --help must give the same number, since given is compared by option values and
    // optionName indexes by them; 'h' itself is 104 and would miss the table.
    if (found == 'h') found = kHelp;
    if (found == 'V') found = kVersion;
    // The options that answer on standard output: the first one stands,
    // and any other beside it is refused below.
    const auto answerWith = [&commandLine](Request request) {
      if (commandLine.request == Request::kRun) commandLine.request = request;
    };
    switch (found) {
      case kHelp: answerWith(Request::kHelp); break;
      case kVersion: answerWith(Request::kVersion); break;
      case kAnswersTemplate: answerWith(Request::kAnswersTemplate); break;
      case kPrintAnswers:
        answerWith(Request::kPrintAnswers);
        // optarg points into texts, which ends with this call, so the field keeps a copy.
        // --answers fills the same field, but the two together are refused below.
        commandLine.answersFile = optarg;
        break;
      case kPlain: commandLine.plain = true; break;
      case kCharset:
        commandLine.charset = charsetNamed(optarg);
        if (!commandLine.charset)
          return refused("unknown character set " + quoted(optarg) + " for --charset, not " +
                         std::string(kCharsets));
        break;
      case kResume: commandLine.resume = true; break;
      case kFrom: commandLine.fromFile = optarg; break;
      case kAnswers: commandLine.answersFile = optarg; break;
      case ':':
        // optopt holds the value of the option left without its argument. Besides --charset, the
        // options that take one all take a file: --from, --answers and --print-answers.
        if (optopt == kCharset)
          return refused("--charset needs a character set: " + std::string(kCharsets));
        return refused("option '" + optionName(optopt) + "' needs a file name");
      default: return refused("unrecognized argument " + quoted(offending(words)));
    }
    given.push_back(found);
  }
  // By default getopt_long moves the words that are no options behind the others, so "x --plain"
  // is scanned to its end and then refused for 'x'.
  if (optind < count) return refused("unrecognized argument " + quoted(words[optind]));
  if (commandLine.request != Request::kRun) {
    // An option beside them would be ignored, which is not what was meant.
    const int answered = optionOf(commandLine.request);
    // Repeats of the same option pass, so "-h --help" shows the help; "--plain --help" finds
    // kPlain and is refused as "--help and --plain cannot be used together".
    const auto other = std::find_if(given.begin(), given.end(),
                                    [answered](int option) { return option != answered; });
    if (other != given.end())
      return refused(optionName(answered) + " and " + optionName(*other) +
                     " cannot be used together");
    return commandLine;  // nothing to ask
  }
  if (commandLine.resume && commandLine.fromFile)
    return refused("--resume and --from cannot be used together");
  // The character set is the pages'; line by line the locale's is used.
  if (commandLine.plain && commandLine.charset)
    return refused("--plain and --charset cannot be used together");
  // Written without asking: nothing else to start from, nothing to ask.
  if (commandLine.answersFile) {
    // given also holds --answers itself, perhaps more than once, in which case the last file named
    // stands. This loop is what refuses --plain, --resume, --from or --charset beside it.
    for (const int other : given)
      if (other != kAnswers)
        return refused("--answers and " + optionName(other) + " cannot be used together");
  }
  return commandLine;
}

bool asksLineByLine(const CommandLine& commandLine) {
  const char* accessible = std::getenv("ACCESSIBLE");
  // Only the presence of a character counts, so ACCESSIBLE=0 asks for the line mode as well.
  return commandLine.plain || (accessible != nullptr && *accessible != '\0');
}

std::optional<int> answerCommandLine(const CommandLine& commandLine, std::FILE* out,
                                     std::FILE* err) {
  std::string answer;
  switch (commandLine.request) {
    case Request::kRun: return std::nullopt;
    case Request::kBadArgument:
      process::tell(err, commandLine.refusal + "; try 'enrolvex --help'.");
      return run::kExitNotStarted;
    case Request::kHelp: answer = kUsageText; break;
    case Request::kVersion: answer = kVersionText; break;
    case Request::kAnswersTemplate: answer = answers::keyedText({}); break;
    case Request::kPrintAnswers:
      try {
        // answersFile must hold a value here, as it does whenever parseCommandLine sets
        // kPrintAnswers. The whole text is made before anything is written to out, so a file that
        // is refused leaves no half answer there.
        answer = answers::keyedText(appfile::readApplicationFile(*commandLine.answersFile));
      } catch (const std::runtime_error& error) {
        process::tell(err, error.what() + std::string("."));
        return run::kExitNotStarted;
      }
      break;
  }
  // A help text lost to a full disk or a closed pipe is a failure, as in
  // the GNU tools.
  if (std::fwrite(answer.data(), 1, answer.size(), out) != answer.size() || std::fflush(out) != 0) {
    process::tell(err, "cannot write to standard output: " + std::string(std::strerror(errno)));
    return run::kExitNotWritten;
  }
  return run::kExitWritten;
}

}  // namespace run
