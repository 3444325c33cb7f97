// What a signal that ends the run must not leave behind.
#pragma once

namespace console {

// A file that a signal ending the run removes (nullptr for none): the
// temporary application file, which holds the passwords.
void removeOnEndingSignal(const char* path) noexcept;

}  // namespace console
