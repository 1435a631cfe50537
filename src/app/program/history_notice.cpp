/*
 * Turns a history capture result into the text shown to the user, or nothing: a kept history needs
 * none, an unread keyboard always gets its text, and a refused folder gets one only on its first
 * refusal, with the folder name filled in.
 */
#include "app/program/history_notice.h"

#include "texts/text_format.h"

namespace vendrel::app {

std::optional<std::u16string> HistoryNotice(const store::HistoryCaptureResult& result,
                                            std::u16string_view folder,
                                            const texts::TextTable& texts) {
  switch (result.status) {
    case store::HistoryCapture::Kept: return std::nullopt;
    case store::HistoryCapture::KeyboardUnread:
      return texts.Text(texts::TextKey::HISTORY_KEYBOARD_NOT_READ);
    case store::HistoryCapture::FolderRefused: break;
  }
  // Later refusals in the same run stay silent.
  if (!result.first_refusal) return std::nullopt;
  const std::u16string text = texts.Text(texts::TextKey::HISTORY_FOLDER_NOT_WRITABLE);
  std::u16string filled;
  // A translation that takes other arguments than the built-in text is shown as it stands.
  if (texts::SameConversions(text, texts::BuiltInText(texts::TextKey::HISTORY_FOLDER_NOT_WRITABLE)) &&
      texts::FormatChecked(text, {folder}, filled)) {
    return filled;
  }
  return text;
}

}  // namespace vendrel::app
