// The application file read back, so that a run can start from the answers
// of one written before. Only a file every answer of which could have been
// typed or chosen on the screens is taken.
#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

#include "forms/application.h"

namespace appfile {

// A file that does not follow the format: the line and what was expected
// there, for example "line 35: expected "Speed             : " and one of
// 1200, 2400, 9600, 14,400, 16,800".
class ApplicationFileRefused : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The answers of the file's bytes (or of an editor's copy of them); the
// date line is not read.
forms::Application readApplication(std::string_view bytes);

// The tag of a file named "KE-" + tag + ".APP", or the empty text.
std::string tagOfFileName(std::string_view path);

// Reads the file without changing it: its answers, and the tag of its name.
// Throws ApplicationFileRefused naming the file, or std::runtime_error when
// it cannot be read.
forms::Application readApplicationFile(const std::string& path);

}  // namespace appfile
