// The application file "KE-" + tag + ".APP": code page 437 text, CR LF line
// ends, fixed to the byte, readable and writable by its owner only.
#pragma once

#include <ctime>
#include <stdexcept>
#include <string>

#include "forms/application.h"

namespace appfile {

// A file that could not be written: what names the file and the reason,
// for example "Cannot write KE-ABC.APP: No space left on device".
class ApplicationFileError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// "MM-DD-YYYY at HH:MM:SS", with leading zeros, as line 5 gives the date.
std::string dateAndTime(const std::tm& when);

// "KE-" + tag + ".APP".
std::string applicationFileName(const forms::Application& application);

// The file's bytes, with the date and time of line 5 taken from one reading
// of the local clock.
std::string formatApplication(const forms::Application& application, const std::tm& filledOut);

// Writes the file into the directory (the current one by default) and
// returns its name. The file appears whole or not at all: an older file of
// that name stays as it was when writing fails.
std::string writeApplicationFile(const forms::Application& application,
                                 const std::string& directory = ".");

}  // namespace appfile
