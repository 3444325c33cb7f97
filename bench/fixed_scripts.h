// The key scripts the benchmark drives the programs with.
#pragma once

#include "key_script.h"

namespace bench {

// Every screen of a run: each field typed (some with a slip put right with
// Backspace), each selector moved to and fro, a pause on the title screen,
// in a text field and in a selector.
KeyScript enrolvexScript();
// The same number of typed characters into `dialog --inputbox`, each run of
// them erased again with Backspace.
KeyScript dialogScript();
// The same characters into the echo program.
KeyScript floorScript();

}  // namespace bench
