// What a signal that ends the run must not leave behind.
#pragma once

#include <csignal>

namespace console {

// Every signal from outside whose default action ends the program, the
// real-time ones included.
sigset_t endingSignals();

// A file that a signal ending the run removes (nullptr for none): the
// temporary application file, which holds the passwords.
void removeOnEndingSignal(const char* path) noexcept;

// Every signal that ends the run removes that file, says in one line how
// the run ended, and ends it as the signal would; the terminal, when the
// screens own it, is given back first. A run without the screens takes
// them too.
void takeEndingSignals();

// Past the last answer: the signals that end the run, and Ctrl-Z, wait
// until the program has ended, so that they never cut the file short.
void holdEndingSignals();
// They end the run again, after a failed write, while the tag is asked anew.
void releaseEndingSignals();

}  // namespace console
