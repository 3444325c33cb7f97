// What every fuzz target of a reader of outside input asserts besides that
// nothing crashes (the sanitizers see to that): a refusal holds no control
// byte, only text that can be shown, and the time is linear in the input.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

namespace fuzzing {

// Says what failed, and the input's size, then aborts: libFuzzer keeps the input.
[[noreturn]] void fail(const std::string& what);

// A refusal as the program shows it: UTF-8, with no C0 or C1 control and
// no DEL.
void expectShowable(std::string_view message);

// Runs the read, which must take no longer than a linear bound of the
// input's size (checked twice before it fails, against a busy machine).
void inLinearTime(std::size_t size, const std::function<void()>& read);

}  // namespace fuzzing
