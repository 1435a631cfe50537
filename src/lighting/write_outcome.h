#pragma once
// What a lighting change did on the keyboard, as the models report it to the window logic.

namespace vendrel::lighting {

enum class WriteOutcome {
  Written,    // the keyboard took every byte
  NotNeeded,  // nothing was sent: the value is the stored one, or the change is not one to write
  Failed,     // the keyboard did not take it; the model now holds what the keyboard has
};

}  // namespace vendrel::lighting
