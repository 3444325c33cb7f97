// The command line: what each argument list asks for, and what is answered
// on which stream with which exit status.
#include "run/command_line.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <optional>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

namespace {

using run::CommandLine;
using run::Request;

// An argument list and all that must be parsed from it. The members with defaults let a case name
// only what it expects beyond a plain run.
struct ParseCase {
  std::vector<const char*> arguments;
  Request request;
  // Empty when the arguments are accepted.
  std::string refusal;
  bool plain = false;
  bool resume = false;
  // Without a value when the option was not given, which differs from an empty name.
  std::optional<std::string> fromFile = {};
  // Holds the file of --answers and of --print-answers alike; the request tells the two apart.
  std::optional<std::string> answersFile = {};
};

// A failing case shows its arguments, not the bytes of the struct.
void PrintTo(const ParseCase& parseCase, std::ostream* out) {
  *out << "arguments:";
  // The quotes keep an empty argument visible, as ''.
  for (const char* argument : parseCase.arguments) *out << " '" << argument << "'";
}

class Parsing : public ::testing::TestWithParam<ParseCase> {};

TEST_P(Parsing, AsksForWhatTheArgumentsSay) {
  // The list holds the arguments alone, without the program's name in front.
  const CommandLine parsed = run::parseCommandLine(GetParam().arguments);
  EXPECT_EQ(parsed.request, GetParam().request);
  EXPECT_EQ(parsed.refusal, GetParam().refusal);
  EXPECT_EQ(parsed.plain, GetParam().plain);
  EXPECT_EQ(parsed.resume, GetParam().resume);
  EXPECT_EQ(parsed.fromFile, GetParam().fromFile);
  EXPECT_EQ(parsed.answersFile, GetParam().answersFile);
}

std::string unrecognized(const std::string& argument) {
  return "unrecognized argument '" + argument + "'";
}

// The order of the two names counts, as the message is compared whole. An option that asks for an
// answer, such as --help, comes before one that shapes the run, wherever it was typed; of --help
// and --version, the first typed comes first.
std::string together(const std::string& answer, const std::string& other) {
  return answer + " and " + other + " cannot be used together";
}

// When several things are wrong, an unknown option is reported before a stray argument, and either
// before a clash of options: "stray --bogus" names --bogus, and "--help extra" names extra. After
// "--" even --help is a stray argument. Long options may be shortened, yet --answers in full is
// itself although --answers-template starts the same way. An option that needs a file takes the
// next argument whatever it looks like, so "--f --resume" reads from a file named --resume.
const ParseCase kParseCases[] = {
    {{}, Request::kRun, ""},
    {{"--"}, Request::kRun, ""},
    {{"--help"}, Request::kHelp, ""},
    {{"--plain"}, Request::kRun, "", true},
    {{"--pl"}, Request::kRun, "", true},
    {{"--plain", "--version"}, Request::kBadArgument, together("--version", "--plain")},
    {{"--plain=yes"}, Request::kBadArgument, unrecognized("--plain=yes")},
    {{"--plain", "stray"}, Request::kBadArgument, unrecognized("stray")},
    {{"--version"}, Request::kVersion, ""},
    {{"--h"}, Request::kHelp, ""},
    {{"--vers"}, Request::kVersion, ""},
    {{"--version", "--help"}, Request::kBadArgument, together("--version", "--help")},
    {{"--help", "--plain"}, Request::kBadArgument, together("--help", "--plain")},
    {{"--help", "--from", "KE-ABC.APP"}, Request::kBadArgument, together("--help", "--from")},
    {{"--version", "--resume"}, Request::kBadArgument, together("--version", "--resume")},
    {{"--help", "--"}, Request::kHelp, ""},
    {{"--version", "extra"}, Request::kBadArgument, unrecognized("extra")},
    {{"--help", "extra"}, Request::kBadArgument, unrecognized("extra")},
    {{"--vers", "--", "--help"}, Request::kBadArgument, unrecognized("--help")},
    {{"--help", "--bogus"}, Request::kBadArgument, unrecognized("--bogus")},
    {{"stray", "--help"}, Request::kBadArgument, unrecognized("stray")},
    {{"stray"}, Request::kBadArgument, unrecognized("stray")},
    {{"stray", "other"}, Request::kBadArgument, unrecognized("stray")},
    {{"stray", "--bogus"}, Request::kBadArgument, unrecognized("--bogus")},
    {{"--bogus", "--help"}, Request::kBadArgument, unrecognized("--bogus")},
    {{"--", "--help"}, Request::kBadArgument, unrecognized("--help")},
    {{"--helpful"}, Request::kBadArgument, unrecognized("--helpful")},
    {{"--help=yes"}, Request::kBadArgument, unrecognized("--help=yes")},
    // The short forms, as GNU programs have them.
    {{"-h"}, Request::kHelp, ""},
    {{"-V"}, Request::kVersion, ""},
    {{"-h", "--help"}, Request::kHelp, ""},
    {{"-hV"}, Request::kBadArgument, together("--help", "--version")},
    {{"-V", "-h"}, Request::kBadArgument, together("--version", "--help")},
    {{"-hx"}, Request::kBadArgument, unrecognized("-x")},
    {{"-v"}, Request::kBadArgument, unrecognized("-v")},
    {{"-p"}, Request::kBadArgument, unrecognized("-p")},
    {{"-"}, Request::kBadArgument, unrecognized("-")},
    {{""}, Request::kBadArgument, unrecognized("")},
    // Where the answers start from.
    {{"--resume"}, Request::kRun, "", false, true},
    {{"--res"}, Request::kRun, "", false, true},
    {{"--from", "KE-ABC.APP"}, Request::kRun, "", false, false, "KE-ABC.APP"},
    {{"--from=KE-ABC.APP"}, Request::kRun, "", false, false, "KE-ABC.APP"},
    {{"--f", "--resume"}, Request::kRun, "", false, false, "--resume"},
    {{"--resume", "--help"}, Request::kBadArgument, together("--help", "--resume")},
    {{"--from"}, Request::kBadArgument, "option '--from' needs a file name"},
    {{"--resume=yes"}, Request::kBadArgument, unrecognized("--resume=yes")},
    {{"--resume", "KE-ABC.APP"}, Request::kBadArgument, unrecognized("KE-ABC.APP")},
    {{"--resume", "--from", "KE-ABC.APP"},
     Request::kBadArgument,
     "--resume and --from cannot be used together"},
    {{"--plain", "--resume"}, Request::kRun, "", true, true},
    // The keyed answers: written from them without asking, their template,
    // an application file's answers in that form.
    {{"--answers", "a.txt"}, Request::kRun, "", false, false, {}, "a.txt"},
    {{"--answers=a.txt"}, Request::kRun, "", false, false, {}, "a.txt"},
    {{"--answers"}, Request::kBadArgument, "option '--answers' needs a file name"},
    {{"--answers", "a.txt", "--plain"},
     Request::kBadArgument,
     "--answers and --plain cannot be used together"},
    {{"--resume", "--answers", "a.txt"},
     Request::kBadArgument,
     "--answers and --resume cannot be used together"},
    {{"--answers-template"}, Request::kAnswersTemplate, ""},
    {{"--answers-t"}, Request::kAnswersTemplate, ""},
    {{"--answers-template", "--plain"},
     Request::kBadArgument,
     together("--answers-template", "--plain")},
    {{"--help", "--answers-template"},
     Request::kBadArgument,
     together("--help", "--answers-template")},
    {{"--print-answers", "KE-A.APP"}, Request::kPrintAnswers, "", false, false, {}, "KE-A.APP"},
    {{"--print-answers"}, Request::kBadArgument, "option '--print-answers' needs a file name"},
    {{"--print-answers", "KE-A.APP", "--answers-template"},
     Request::kBadArgument,
     together("--print-answers", "--answers-template")},
};

// Makes a separate test of each case, so a failing one does not keep the others from running.
INSTANTIATE_TEST_SUITE_P(ArgumentLists, Parsing, ::testing::ValuesIn(kParseCases));

struct CharsetCase {
  std::vector<const char*> arguments;
  Request request;
  // Without a value in each refused case, even where the set itself was a known one.
  std::optional<model::cp437::Encoding> charset;
  std::string refusal;
};

// Given twice, the last set counts, and its name may be in capitals. The option's name may be
// shortened but the set's may not: "--char=UTF-8" is taken, "utf" refused. An unknown set is
// reported before its clash with --help.
TEST(ParsingCharset, TakesTheSetJoinedOrAsTheNextArgument) {
  using model::cp437::Encoding;
  const std::string known = "utf-8, cp437 or ascii";
  const CharsetCase cases[] = {
      {{"--charset=ascii"}, Request::kRun, Encoding::Ascii, ""},
      {{"--charset", "cp437"}, Request::kRun, Encoding::Cp437, ""},
      {{"--char=UTF-8"}, Request::kRun, Encoding::Utf8, ""},
      {{"--charset=ascii", "--charset=utf-8"}, Request::kRun, Encoding::Utf8, ""},
      {{"--charset=ascii", "-h"},
       Request::kBadArgument,
       std::nullopt,
       "--help and --charset cannot be used together"},
      {{"--charset=latin1", "--help"},
       Request::kBadArgument,
       std::nullopt,
       "unknown character set 'latin1' for --charset, not " + known},
      {{"--charset=utf"},
       Request::kBadArgument,
       std::nullopt,
       "unknown character set 'utf' for --charset, not " + known},
      {{"--charset"},
       Request::kBadArgument,
       std::nullopt,
       "--charset needs a character set: " + known},
      {{"--charset", "ascii", "stray"},
       Request::kBadArgument,
       std::nullopt,
       "unrecognized argument 'stray'"},
  };
  for (const CharsetCase& c : cases) {
    // These cases have no name, so the arguments themselves mark a failure.
    SCOPED_TRACE(testing::PrintToString(c.arguments));
    const CommandLine parsed = run::parseCommandLine(c.arguments);
    EXPECT_EQ(parsed.request, c.request);
    EXPECT_EQ(parsed.charset, c.charset);
    EXPECT_EQ(parsed.refusal, c.refusal);
  }
}

// What answerCommandLine wrote on its two streams.
struct Answer {
  // Without a value when the command line asked for nothing that is answered here, and the form is
  // to run.
  std::optional<int> status;
  std::string out;
  std::string err;
};

// Reads a stream back from its start, so it must have been opened for reading as well as writing,
// as tmpfile() does.
std::string contents(std::FILE* file) {
  // Besides going back to the start, this is the step the C library requires between writing to a
  // stream and reading from it.
  std::rewind(file);
  std::string text;
  // c is an int so that EOF stays distinct from every byte value.
  for (int c = std::fgetc(file); c != EOF; c = std::fgetc(file)) text += static_cast<char>(c);
  return text;
}

struct CloseFile {
  // unique_ptr calls this only for a pointer that is not null, so a file that failed to open is
  // never passed to fclose.
  void operator()(std::FILE* file) const { std::fclose(file); }
};
using File = std::unique_ptr<std::FILE, CloseFile>;

// Gives the two streams a temporary file each, so a text sent to the wrong one is noticed.
Answer answer(const CommandLine& commandLine) {
  const File out(std::tmpfile());
  const File err(std::tmpfile());
  const auto status = run::answerCommandLine(commandLine, out.get(), err.get());
  // Both texts are copied into the result before out and err are closed at the end of the
  // function, which also deletes their files.
  return {status, contents(out.get()), contents(err.get())};
}

TEST(Answering, HelpAndVersionGoToStandardOutputWithStatusZero) {
  const Answer help = answer({Request::kHelp, {}});
  EXPECT_EQ(help.status, 0);
  // Only the beginning is fixed, so the rest of the help can change; a failure prints the whole
  // text.
  EXPECT_TRUE(help.out.starts_with(
      "Usage: enrolvex [--plain | --charset=SET] [--resume | --from KE-TAG.APP]\n"))
      << help.out;
  EXPECT_EQ(help.err, "");

  const Answer version = answer({Request::kVersion, {}});
  EXPECT_EQ(version.status, 0);
  EXPECT_EQ(version.err, "");
}

// The program's own version first, not the form's "v1.00", then the licence
// on the second line, as GNU programs print them.
TEST(Answering, VersionNamesTheProgramsVersionThenTheLicence) {
  std::istringstream lines(answer({Request::kVersion, {}}).out);
  std::string first;
  std::string second;
  std::getline(lines, first);
  std::getline(lines, second);
  // ENROLVEX_VERSION is a string literal, which the compiler joins to the one before it.
  EXPECT_EQ(first, "Enrolvex " ENROLVEX_VERSION);
  EXPECT_EQ(second, "MIT License. Copyright (c) 2026 The Enrolvex authors.");
}

TEST(Answering, ABadArgumentIsOneLineOnStandardErrorWithStatusTwo) {
  // The second value is the refusal. It holds the bare reason; the program's name, the hint at
  // --help and the line end are added when it is answered.
  const Answer bad = answer({Request::kBadArgument, "unrecognized argument 'x'"});
  EXPECT_EQ(bad.status, 2);
  EXPECT_EQ(bad.out, "");
  EXPECT_EQ(bad.err, "enrolvex: unrecognized argument 'x'; try 'enrolvex --help'.\n");
}

TEST(Answering, NoArgumentsLeavesBothStreamsToTheForm) {
  // A command line left at its defaults is the plain run.
  const Answer run = answer({});
  EXPECT_EQ(run.status, std::nullopt);
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(run.err, "");
}

TEST(Answering, TheAnswersTemplateAndAFilesAnswersOnStandardOutput) {
  const Answer keyed = answer({Request::kAnswersTemplate, {}});
  EXPECT_EQ(keyed.status, 0);
  EXPECT_TRUE(keyed.out.starts_with("# Enrolvex answers")) << keyed.out;
  // The file is set by name below, as only the request and the refusal are given in the braces.
  CommandLine print{Request::kPrintAnswers, {}};
  print.answersFile = "/nonexistent/KE-A.APP";
  const Answer missing = answer(print);
  // A file that cannot be read ends with the 2 of a bad argument, not with the 1 of a failed
  // write.
  EXPECT_EQ(missing.status, 2);
  EXPECT_EQ(missing.out, "");
  EXPECT_EQ(missing.err,
            "enrolvex: cannot read /nonexistent/KE-A.APP: No such file or directory.\n");
}

TEST(Answering, AHelpTextThatCannotBeWrittenFailsWithStatusOne) {
  // On Linux /dev/full can be opened, but each write to it fails for lack of space. As stdio
  // buffers its output, the failure may appear only when the buffer is flushed, so a status of 1
  // shows that the outcome of the flush is looked at too.
  const File full(std::fopen("/dev/full", "w"));
  // Where the device does not exist the test stops here, before a null stream could be written to.
  ASSERT_NE(full, nullptr);
  const File err(std::tmpfile());
  // Called directly because answer() would supply a temporary file, which can be written, as
  // standard output.
  EXPECT_EQ(run::answerCommandLine({Request::kHelp, {}}, full.get(), err.get()), 1);
  EXPECT_EQ(contents(err.get()),
            "enrolvex: cannot write to standard output: No space left on device\n");
}

}  // namespace
