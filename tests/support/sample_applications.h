// Records with an answer in every field, for the tests of the pages and of
// the application file.
#pragma once

#include "forms/application.h"

namespace testing_support {

// Every text field filled, every choice on another option than the first,
// five other networks.
forms::Application fullApplication();

}  // namespace testing_support
