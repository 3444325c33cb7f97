/*
 * Polls before waiting, so a key already there returns at once, and polls again after each wait,
 * which may end without a key.
 */
#include "model/console.h"

namespace model {

KeyText Console::nextKey() {
  for (;;) {
    KeyText key = device_.pollKey();
    if (!key.empty()) return key;
    device_.waitForKey(*this);
  }
}

}  // namespace model
