// Runs enrolvex on a pseudo-terminal of 80x24 through a fixed key script over
// all six screens, beside `dialog --inputbox` (when installed) and a raw-mode
// echo program (the floor), and prints bytes, latency, idle CPU, memory and
// start-up time against the targets.
//
//   terminal_bench path/to/enrolvex [--verbose]
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "fixed_scripts.h"
#include "scripted_run.h"

namespace bench {
namespace {

// Drives the measured program, an echo program and, if its file exists, dialog through key scripts
// side by side, then prints their figures and judges the measured program against fixed targets.
// The report collects one set of figures per run, in the order the runs were started, and adds the
// memory of two bare programs. Small helpers pick keys by kind and reduce them to byte counts or
// latencies, which the tables and the targets share. The exit status tells the outcome: 0 when all
// is met, 1 when a target is missed or the program ends badly, 2 when the benchmark cannot run.
constexpr const char* kDialog = "/usr/bin/dialog";

// Nearest rank: the value at or below which the fraction of the samples lies.
template <class T>
T percentile(std::vector<T> values, double fraction) {
  // No samples give zero, so callers that want a dash in the table test for emptiness themselves.
  if (values.empty()) return T{};
  std::sort(values.begin(), values.end());
  // With 10 samples, 0.5 gives rank 5, the fifth smallest, and 0.95 gives 9.5, rounded up to rank
  // 10, the largest. A fraction of 1.0 is the maximum. The clamp keeps a fraction of 0 at rank 1,
  // so that the subtraction cannot wrap below index 0.
  const auto rank =
      static_cast<std::size_t>(std::ceil(fraction * static_cast<double>(values.size())));
  return values[std::clamp<std::size_t>(rank, 1, values.size()) - 1];
}

double microseconds(Clock::duration d) {
  return std::chrono::duration<double, std::micro>(d).count();
}
double milliseconds(Clock::duration d) {
  return std::chrono::duration<double, std::milli>(d).count();
}

// The pattern must consume exactly one double; text beyond 63 characters is cut off.
std::string format(const char* pattern, double value) {
  char text[64];
  std::snprintf(text, sizeof text, pattern, value);
  return text;
}

// The pointers lead into run.keys, so the run must outlive the result and its keys must not be
// moved or added to meanwhile.
std::vector<const KeyFigure*> keysOf(const RunFigures& run, KeyKind kind) {
  std::vector<const KeyFigure*> keys;
  for (const KeyFigure& key : run.keys)
    if (key.kind == kind) keys.push_back(&key);
  return keys;
}

// A key without an answer counts as 0 bytes here, whereas the latency helpers leave it out.
std::vector<int> byteCounts(const RunFigures& run, KeyKind kind) {
  std::vector<int> counts;
  for (const KeyFigure* key : keysOf(run, kind))
    counts.push_back(static_cast<int>(key->answer.bytes.size()));
  return counts;
}

// Typed keys only: every program answers them.
std::vector<double> echoLatencies(const RunFigures& run, bool toSettled) {
  // A key that got no answer has no arrival to time, and counting it as a number would distort the
  // median. The result can therefore be shorter than the list of typed keys.
  std::vector<double> values;
  for (const KeyFigure* key : keysOf(run, KeyKind::kTyped))
    if (!key->answer.bytes.empty())
      values.push_back(microseconds(toSettled ? key->answer.toLastByte : key->answer.toFirstByte));
  return values;
}

// Enter on a field or selector that leads to the next one on the same
// screen: the answer is kept, then the next cursor drawn.
std::vector<double> confirmLatencies(const RunFigures& run) {
  // Keys that paint a new screen are left out because their time is that of a whole paint. The
  // last byte is taken, since the step is done only when the next cursor stands.
  std::vector<double> values;
  for (const KeyFigure* key : keysOf(run, KeyKind::kConfirm))
    if (!key->paintsScreen && !key->answer.bytes.empty())
      values.push_back(microseconds(key->answer.toLastByte));
  return values;
}

// The worst wait rather than the mean, so that one busy wait cannot hide among quiet ones; 0 when
// the script had no pauses.
double worstIdleCpu(const RunFigures& run) {
  double worst = 0;
  for (const IdleFigure& idle : run.idles) worst = std::max(worst, idle.idle.cpuSeconds);
  return worst;
}

// A first paint against its reference: the fewest bytes that bring the
// terminal from the screen before to this one, as the program paints it.
double paintRatio(const PaintFigure& paint) {
  // Above 1 the program sent more than the reference: 550 bytes against 500 give 1.10. The total
  // is an integer, so the cast is what keeps the fraction.
  return static_cast<double>(paint.paint.bytes.size()) / paint.fromPrevious.total();
}

// The report fills this by position, so the order of the members matters. The dialog member stays
// empty when dialog was not run, and the last two hold memory figures only, as those programs are
// given no keys.
struct Runs {
  RunFigures enrolvex;
  std::optional<RunFigures> dialog;
  RunFigures floor;
  Memory minimal{};
  Memory minimalWithLibrary{};
};

void printPaints(const RunFigures& run, const std::optional<RunFigures>& dialog) {
  std::printf(
      "First paint of each screen, bytes. From before, the reference: the fewest bytes that bring\n"
      "the terminal from the screen before to this one, blanks and EL included, one colour change\n"
      "per run and the shortest cursor moves. Onto cleared: the screen's non-blank cells onto a\n"
      "cleared terminal, for comparison.\n");
  std::printf("  %-22s %6s %6s %6s %6s %6s   %-34s %s\n", "screen", "paint", "before", "ratio",
              "clear", "ratio", "paint: glyph+blank/SGR(n)/move(n)/other",
              "before: glyph/SGR(n)/move(n)");
  // Prints one line per screen, with the paint measured twice: against the change from the screen
  // before and against a cleared terminal. Numbers in parentheses are how many colour changes or
  // moves the bytes before them were spent on.
  const auto print = [](const PaintFigure& paint) {
    const OutputMix& mix = paint.mix;
    const PaintCost& before = paint.fromPrevious;
    char made[64];
    char least[64];
    std::snprintf(made, sizeof made, "%d+%d/%d(%d)/%d(%d)/%d", mix.glyphBytes, mix.blankBytes,
                  mix.colourBytes, mix.colourChanges, mix.moveBytes, mix.moves, mix.otherBytes);
    std::snprintf(least, sizeof least, "%d/%d(%d)/%d(%d)", before.glyphBytes, before.colourBytes,
                  before.colourChanges, before.moveBytes, before.moves);
    const auto bytes = static_cast<double>(paint.paint.bytes.size());
    std::printf("  %-22s %6zu %6d %6.2f %6d %6.2f   %-34s %s\n", paint.screen.c_str(),
                paint.paint.bytes.size(), before.total(), paintRatio(paint),
                paint.ontoCleared.total(), bytes / paint.ontoCleared.total(), made, least);
  };
  for (const PaintFigure& paint : run.paints) print(paint);
  // Only dialog's first paint is shown, as one more line under the same headings.
  if (dialog) print(dialog->paints.front());
}

void printComparison(const Runs& runs) {
  std::printf("\nKeys and resources\n");
  // Each cell arrives as finished text, so a row can mix numbers, pairs and dashes. The last
  // column stays blank unless a figure for the minimal program is passed.
  const auto row = [](const std::string& measure, const std::string& mine,
                      const std::string& dialog, const std::string& floor,
                      const std::string& minimal = "") {
    std::printf("  %-52s %14s %18s %12s %14s\n", measure.c_str(), mine.c_str(), dialog.c_str(),
                floor.c_str(), minimal.c_str());
  };
  // One figure of each run that has it.
  const auto each = [&runs](auto figure) {
    // The order matches the columns: measured program, dialog, floor. The figure must return a
    // std::string, because the dash for an absent dialog has to convert to the same type.
    return std::array<std::string, 3>{figure(runs.enrolvex),
                                      runs.dialog ? figure(*runs.dialog) : "-", figure(runs.floor)};
  };
  const auto measured = [&](const std::string& measure, auto figure) {
    const auto figures = each(figure);
    row(measure, figures[0], figures[1], figures[2]);
  };
  // Returns a function to be applied to each run later, so the kind is captured by value: the
  // parameter is gone by then. A run whose script has no key of the kind shows a dash.
  const auto bytes = [](KeyKind kind) {
    return [kind](const RunFigures& run) {
      const auto counts = byteCounts(run, kind);
      if (counts.empty()) return std::string("-");
      return std::to_string(percentile(counts, 0.5)) + " / " +
             std::to_string(percentile(counts, 1.0));
    };
  };
  // Captures by value for the same reason; the flag selects the last byte of the answer instead of
  // the first.
  const auto latency = [](bool toSettled, double fraction) {
    return [=](const RunFigures& run) {
      return format("%.1f", percentile(echoLatencies(run, toSettled), fraction));
    };
  };
  row("measure", "enrolvex", "dialog --inputbox", "echo floor", "int main(){}");
  measured("typed character, bytes median / max", bytes(KeyKind::kTyped));
  measured("Backspace, bytes median / max", bytes(KeyKind::kBackspace));
  measured("selector move, bytes median / max", bytes(KeyKind::kSelectorMove));
  measured("toggle (Space), bytes median / max", bytes(KeyKind::kToggle));
  // The sample size behind the four latency rows that follow; it counts answered keys only.
  measured("typed keys timed",
           [](const RunFigures& run) { return std::to_string(echoLatencies(run, true).size()); });
  measured("echo latency to first byte, median (us)", latency(false, 0.5));
  measured("echo latency to first byte, p95 (us)", latency(false, 0.95));
  measured("echo latency to settled, median (us)", latency(true, 0.5));
  measured("echo latency to settled, p95 (us)", latency(true, 0.95));
  // The number in parentheses is the sample size, as in "85.0 (12)" for twelve confirmed answers.
  // It is shown because these keys are a different set from the typed ones.
  const auto confirmed = [](double fraction) {
    return [=](const RunFigures& run) {
      const std::vector<double> values = confirmLatencies(run);
      if (values.empty()) return std::string("-");
      return format("%.1f", percentile(values, fraction)) + " (" + std::to_string(values.size()) +
             ")";
    };
  };
  measured("Enter to the next field's cursor, settled, median (us)", confirmed(0.5));
  measured("Enter to the next field's cursor, settled, p95 (us)", confirmed(0.95));
  // One row for each pause in the measured program's script; the other columns stay blank because
  // the places are its own. The row after the loop compares the runs.
  for (const IdleFigure& idle : runs.enrolvex.idles)
    row("CPU s / wakeups, 3 s in the " + idle.where,
        format("%.6f / ", idle.idle.cpuSeconds) + std::to_string(idle.idle.wakeups), "", "");
  measured("CPU s / wakeups, 3 s waiting for a key", [](const RunFigures& run) {
    // The highest wakeup count and the highest CPU time are found separately and may come from
    // different waits.
    long wakeups = 0;
    for (const IdleFigure& idle : run.idles) wakeups = std::max(wakeups, idle.idle.wakeups);
    return format("%.6f / ", worstIdleCpu(run)) + std::to_string(wakeups);
  });
  const auto peak = each([](const RunFigures& run) { return std::to_string(run.peakResidentKb); });
  row("peak resident memory, VmHWM (kB)", peak[0], peak[1], peak[2],
      std::to_string(runs.minimal.peakResidentKb));
  // The part of the resident memory that is private and written to, so pages shared with other
  // processes, such as library code, do not count.
  const auto own = each([](const RunFigures& run) { return std::to_string(run.privateDirtyKb); });
  row("  of which its own, Private_Dirty (kB)", own[0], own[1], own[2],
      std::to_string(runs.minimal.privateDirtyKb));
  row("peak resident of a minimal program using the C++ library (kB)", "", "", "",
      std::to_string(runs.minimalWithLibrary.peakResidentKb));
  // The first entry is the paint on starting. A program that draws nothing before its first key,
  // as the echo program does, has none at that point.
  const auto startup = [](const RunFigures& run) {
    if (run.paints.empty()) return std::string("-");
    const Burst& paint = run.paints.front().paint;
    return format("%.2f", milliseconds(paint.toFirstByte)) + " / " +
           format("%.2f", milliseconds(paint.toLastByte));
  };
  measured("start to first full paint, first / last byte (ms)", startup);
}

// Exit statuses: the first says the measurement worked but the result fell short, the second that
// there is no result.
constexpr int kTargetNotMet = 1;
constexpr int kCannotRun = 2;

// Prints one target and whether it was met; false when it was not.
bool printTarget(const std::string& target, const std::string& figure, bool met) {
  std::printf("  %-60s %-46s %s\n", target.c_str(), figure.c_str(), met ? "met" : "NOT MET");
  return met;
}

// Prints every target; false when one of them was not met.
bool printTargets(const Runs& runs) {
  // The verdicts are gathered with &=, which evaluates its right side every time. With a
  // short-circuiting && the first miss would keep the later targets from being printed.
  bool allMet = true;
  const RunFigures& mine = runs.enrolvex;
  std::printf("\nTargets\n");
  // Found only to name the worst screen in the printed line; the verdict rests on the count below,
  // where every paint has to be within the limit.
  const auto worst =
      std::max_element(mine.paints.begin(), mine.paints.end(),
                       [](const auto& a, const auto& b) { return paintRatio(a) < paintRatio(b); });
  const auto paintsMet =
      std::count_if(mine.paints.begin(), mine.paints.end(),
                    [](const PaintFigure& paint) { return paintRatio(paint) <= 1.1; });
  allMet &=
      printTarget("first paint <= 1.1 x the paint from the screen before",
                  std::to_string(paintsMet) + " of " + std::to_string(mine.paints.size()) +
                      ", worst " + format("%.2f", paintRatio(*worst)) + " (" + worst->screen + ")",
                  paintsMet == static_cast<long>(mine.paints.size()));
  // The least cost of a typed character is its glyph, plus a colour change
  // and a cursor move when those are not already right.
  const auto typed = keysOf(mine, KeyKind::kTyped);
  // Three tallies over the typed keys: those whose least cost is a single byte, those among them
  // answered with exactly one byte, and those answered within their own least cost.
  int alreadyRight = 0;
  int oneByte = 0;
  int within = 0;
  for (const KeyFigure* key : typed) {
    const auto bytes = static_cast<int>(key->answer.bytes.size());
    // A least total of 1 leaves room for a one-byte glyph and nothing else, so colour and cursor
    // were already right. The comma puts both updates under the if. A key with least 1 and a
    // one-byte answer raises both counts; with a two-byte answer only the first rises.
    if (key->least.total() == 1) ++alreadyRight, oneByte += bytes == 1 ? 1 : 0;
    // The limit is set per key: with a least cost of 5 bytes, an answer of 5 passes and one of 6
    // does not.
    within += bytes <= key->least.total() ? 1 : 0;
  }
  allMet &= printTarget("typed character: 1 byte when colour and cursor are right",
                        std::to_string(oneByte) + " of " + std::to_string(alreadyRight),
                        oneByte == alreadyRight);
  allMet &= printTarget("typed character: else <= byte + colour change + cursor move",
                        std::to_string(within) + " of " + std::to_string(typed.size()),
                        within == static_cast<int>(typed.size()));
  for (const auto& [kind, name] :
       {std::pair{KeyKind::kBackspace, "Backspace"}, {KeyKind::kSelectorMove, "selector move"}}) {
    const auto counts = byteCounts(mine, kind);
    // Exactly 20 bytes still passes, and a single longer answer misses the target; the maximum
    // printed beside it shows by how much.
    const auto over =
        std::count_if(counts.begin(), counts.end(), [](int bytes) { return bytes > 20; });
    allMet &=
        printTarget(std::string(name) + " <= 20 bytes",
                    "max " + std::to_string(percentile(counts, 1.0)) + ", " + std::to_string(over) +
                        " of " + std::to_string(counts.size()) + " over",
                    over == 0);
  }
  const double idle = worstIdleCpu(mine);
  // Anything under 0.005 s rounds to 0.00 at two decimals: 0.0049 s passes, 0.005 s does not.
  allMet &= printTarget("CPU while waiting for a key: 0.00 s over 3 s",
                        format("%.6f s, the worst of the waits", idle), idle < 0.005);
  // Builds text only. The verdicts compare the unrounded numbers, so a quotient of 1.504 is
  // printed as 1.50 and still misses a limit of 1.5.
  const auto ratio = [](const std::string& unit, double a, double b) {
    return format("%.1f ", a) + unit + " / " + format("%.1f ", b) + unit + " = " +
           format("%.2f", a / b);
  };
  const double latency = percentile(echoLatencies(mine, true), 0.5);
  // Both medians come from typed keys timed to the last byte, in runs that took turns on the same
  // machine, which is what makes their ratio meaningful.
  const double floorLatency = percentile(echoLatencies(runs.floor, true), 0.5);
  allMet &= printTarget("echo latency median <= 1.5 x the floor's",
                        ratio("us", latency, floorLatency), latency <= 1.5 * floorLatency);
  // Enter keeps the answer in the draft, unsynced within a page.
  const double confirm = percentile(confirmLatencies(mine), 0.5);
  // Measured against the program's own echo, not the floor's, so it shows what confirming an
  // answer costs on top of answering a key.
  allMet &= printTarget("Enter to the next field, median <= 1.5 x a key's echo",
                        ratio("us", confirm, latency), confirm <= 1.5 * latency);
  const auto peak = static_cast<double>(mine.peakResidentKb);
  const auto minimalPeak = static_cast<double>(runs.minimal.peakResidentKb);
  allMet &= printTarget("peak resident memory <= 1.5 x a minimal C++ program's",
                        ratio("kB", peak, minimalPeak), peak <= 1.5 * minimalPeak);
  // The same peak against a larger baseline, so the library's own share of the memory can be told
  // apart from the program's.
  const auto libraryPeak = static_cast<double>(runs.minimalWithLibrary.peakResidentKb);
  allMet &= printTarget("  the same against one that uses the C++ library",
                        ratio("kB", peak, libraryPeak), peak <= 1.5 * libraryPeak);
  // This must come before the comparisons below, which dereference the optional. Targets left out
  // this way do not count as missed.
  if (!runs.dialog) {
    std::printf("  (dialog is not installed: the comparisons with it are left out)\n");
    return allMet;
  }
  const auto dialogPeak = static_cast<double>(runs.dialog->peakResidentKb);
  allMet &= printTarget("peak resident memory <= dialog's", ratio("kB", peak, dialogPeak),
                        peak <= dialogPeak);
  const double dialogLatency = percentile(echoLatencies(*runs.dialog, true), 0.5);
  // Strictly below: an equal median misses this target, while equal memory meets the one above.
  allMet &= printTarget("echo latency median below dialog's", ratio("us", latency, dialogLatency),
                        latency < dialogLatency);
  // Time from starting the program to the last byte of its opening paint, when the screen has
  // settled.
  const double start = milliseconds(mine.paints.front().paint.toLastByte);
  const double dialogStart = milliseconds(runs.dialog->paints.front().paint.toLastByte);
  allMet &= printTarget("first full paint below dialog's", ratio("ms", start, dialogStart),
                        start < dialogStart);
  return allMet;
}

// The switch has no default, so a compiler that checks enum switches can point out a kind added
// without a name. The return after it serves values outside the enum.
const char* kindName(KeyKind kind) {
  switch (kind) {
    case KeyKind::kTyped: return "typed";
    case KeyKind::kBackspace: return "backspace";
    case KeyKind::kSelectorMove: return "selector move";
    case KeyKind::kToggle: return "toggle";
    case KeyKind::kConfirm: return "enter";
    case KeyKind::kOther: return "other";
  }
  return "";
}

void printResidentByMapping(const char* program,
                            const std::vector<std::pair<std::string, long>>& mappings) {
  std::printf("\nResident memory of %s just before it ended, by mapping (kB):\n", program);
  // Mappings with nothing resident are skipped to keep the list short.
  for (const auto& [mapping, kb] : mappings)
    if (kb > 0) std::printf("  %6ld  %s\n", kb, mapping.c_str());
}

// The number in parentheses is the least cost of the change the key made, so a wasteful answer
// stands out beside it. Keys and answers go through visible(), since raw escape sequences would
// act on the reader's own terminal.
void printDetails(const char* program, const RunFigures& run) {
  std::printf("\nEvery key of %s: kind, key, bytes (least), to first / last byte (us), answer\n",
              program);
  for (const KeyFigure& key : run.keys)
    std::printf("  %-13s %-8s %5zu (%4d) %8.1f %8.1f  %s\n", kindName(key.kind),
                visible(key.key).c_str(), key.answer.bytes.size(), key.least.total(),
                microseconds(key.answer.toFirstByte), microseconds(key.answer.toLastByte),
                visible(key.answer.bytes).c_str());
  for (const PaintFigure& paint : run.paints)
    std::printf("\nFirst paint of %s (%zu bytes):\n%s\n", paint.screen.c_str(),
                paint.paint.bytes.size(), visible(paint.paint.bytes).c_str());
  printResidentByMapping(program, run.residentByMapping);
}

// A program just linked or copied is dirty in the page cache until it is
// written back, and /proc counts its mapped pages as the run's own dirty
// memory meanwhile: written back first, they are not.
void writeBack(const std::string& program) {
  // A read-only descriptor is enough, because fsync writes back the file's dirty pages whichever
  // descriptor dirtied them. A file that cannot be opened is passed over without a message.
  const int fd = ::open(program.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

int report(const std::string& enrolvex, bool verbose) {
  // This has to happen before any of these programs is started, as their memory is read during the
  // runs.
  for (const std::string& program :
       {enrolvex, std::string(ECHO_FLOOR_PROGRAM), std::string(MINIMAL_PROGRAM),
        std::string(MINIMAL_WITH_LIBRARY_PROGRAM)})
    writeBack(program);
  std::printf(
      "Terminal benchmark: pseudo-terminal 80x24, TERM=xterm-256color, LANG=C.UTF-8.\n"
      "An answer ends after %lld ms of silence. Latency: from the key written to the first and to "
      "the\n"
      "last byte of its answer (the screen settled). Medians and p95 are nearest-rank.\n\n",
      static_cast<long long>(kQuiet.count()));
  // Side by side, so that the three share the load of the machine.
  std::vector<std::unique_ptr<ScriptedRun>> started;
  // The order of these insertions fixes the indices used below: 0 for the measured program, 1 for
  // the floor and 2 for dialog, which comes last because it may be missing.
  started.push_back(
      std::make_unique<ScriptedRun>(std::vector<std::string>{enrolvex}, enrolvexScript()));
  started.push_back(
      std::make_unique<ScriptedRun>(std::vector<std::string>{ECHO_FLOOR_PROGRAM}, floorScript()));
  struct stat status {};
  const bool withDialog = ::stat(kDialog, &status) == 0;
  if (withDialog) {
    started.push_back(std::make_unique<ScriptedRun>(
        std::vector<std::string>{kDialog, "--inputbox", "Your Real Full Name:", "8", "50"},
        dialogScript()));
  }
  std::vector<RunFigures> figures = runSideBySide(started);
  // The two bare runs are made here, after the scripted ones have returned their figures, so they
  // do not add load to the latencies.
  Runs runs{std::move(figures[0]), std::nullopt, std::move(figures[1]),
            memoryOfBareRun(MINIMAL_PROGRAM), memoryOfBareRun(MINIMAL_WITH_LIBRARY_PROGRAM)};
  // The third entry exists only when dialog was started, hence the same condition as above.
  if (withDialog) runs.dialog = std::move(figures[2]);
  printPaints(runs.enrolvex, runs.dialog);
  printComparison(runs);
  bool passed = printTargets(runs);
  // A program that ended with an error fails the benchmark even if its figures met every target.
  if (runs.enrolvex.exitStatus != 0) {
    std::printf("\nenrolvex ended with exit status %d\n", runs.enrolvex.exitStatus);
    passed = false;
  }
  if (verbose) {
    printDetails("enrolvex", runs.enrolvex);
    if (runs.dialog) printDetails("dialog", *runs.dialog);
    printResidentByMapping("the minimal program using the C++ library",
                           runs.minimalWithLibrary.residentByMapping);
  }
  return passed ? 0 : kTargetNotMet;
}

}  // namespace
}  // namespace bench

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: %s path/to/enrolvex [--verbose]\n", argv[0]);
    return bench::kCannotRun;
  }
  // Anything thrown while preparing or running ends as status 2, so a script calling this can tell
  // a broken run from a missed target.
  try {
    // The programs start in a directory of their own.
    const std::string enrolvex = std::filesystem::absolute(argv[1]);
    // The flag is recognised only as the second argument; anything else there is ignored.
    return bench::report(enrolvex, argc > 2 && std::string(argv[2]) == "--verbose");
  } catch (const std::exception& error) {
    std::fprintf(stderr, "terminal_bench: %s\n", error.what());
    return bench::kCannotRun;
  }
}
