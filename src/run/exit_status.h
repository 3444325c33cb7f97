// The program's exit statuses, as the README's Exit status section lists
// them; a run ended by signal n ends as the signal would (128 + n).
#pragma once

namespace run {

// The application file was written, or --help or --version answered.
inline constexpr int kExitWritten = 0;
// No application file: it cannot be created or written, the answers ended
// early or one from a file was refused, or --help's own output failed.
inline constexpr int kExitNotWritten = 1;
// The application file was written, but the line that says so could not be
// (standard output full or closed).
inline constexpr int kExitOutputLost = 1;
// The run did not start: an argument was not recognized, standard input
// or output is not a terminal, or there is nothing to start from.
inline constexpr int kExitNotStarted = 2;

}  // namespace run
