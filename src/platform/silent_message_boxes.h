#pragma once
// Message boxes for work that nobody watches (a command given on the command line): nothing is
// shown, every question is answered No, the safe answer of every Yes/No box, and the texts are
// kept for whoever wants to know what would have been said.
#include <string>
#include <string_view>
#include <vector>

#include "platform/message_box.h"

namespace vendrel::platform {

class SilentMessageBoxes final : public MessageBoxes {
 public:
  void ShowOk(std::u16string_view text) override { told_.emplace_back(text); }
  bool AskYesNo(std::u16string_view text) override {
    told_.emplace_back(text);
    return false;
  }
  const std::vector<std::u16string>& Told() const { return told_; }
  void Forget() { told_.clear(); }

 private:
  std::vector<std::u16string> told_;
};

}  // namespace vendrel::platform
