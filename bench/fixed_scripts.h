// The key scripts the benchmark drives the programs with.
#pragma once

#include "key_script.h"

namespace bench {

// The sample run of the tests, screen by screen: each field typed (the first
// of each page with a slip put right with Backspace), each selector moved to
// its answer, a pause on the title screen, in a text field and in a
// selector.
KeyScript enrolvexScript();
// The same number of typed characters into `dialog --inputbox`, each run of
// them erased again with Backspace.
KeyScript dialogScript();
// The same characters into the echo program.
KeyScript floorScript();

}  // namespace bench
