// The text fields as the pages declare them, so that the tests type into the
// program's own fields and not into copies.
#pragma once

#include <string>
#include <vector>

#include "forms/application.h"
#include "widgets/field_editor.h"

namespace testing_support {

// The field that fills the member.
const console::FieldSpec& fieldOf(std::string forms::Application::*answer);

// Every field of every page, in the order a run asks them (the networks
// table by its first row).
std::vector<console::FieldSpec> allFields();

}  // namespace testing_support
