/*
 * Turns history entries into display text: a zero-padded time, a translated action name, and a
 * change summary. The summary is built from an optional profile number, key and macro counts, and
 * a lighting flag. Every number goes in through WithNumber, which keeps the translated text
 * unfilled when its conversions differ from the built-in text's. HistorySummaryLine joins the
 * action and the change text into a single line.
 */
#include "app/history/history_texts.h"

#include "texts/text_format.h"

namespace vendrel::app {
namespace {

using texts::TextKey;

// The text with its one number filled; a translation that takes other arguments than the
// built-in text is shown as it stands rather than filled wrongly.
std::u16string WithNumber(const texts::TextSource& texts, TextKey key, int number) {
  const std::u16string text = texts.Text(key);
  std::u16string out;
  if (texts::SameConversions(text, texts::BuiltInText(key)) &&
      texts::FormatChecked(text, {static_cast<std::int64_t>(number)}, out)) {
    return out;
  }
  return text;
}

// Writes the value right to left into a field of width zeros, so 7 with width 2 gives "07". Digits
// beyond the width are dropped: 12345 with width 4 gives "2345".
void AppendDigits(std::u16string& out, int value, int width) {
  std::u16string digits(static_cast<std::size_t>(width), u'0');
  for (int i = width - 1; i >= 0; --i) {
    digits[static_cast<std::size_t>(i)] = static_cast<char16_t>(u'0' + value % 10);
    value /= 10;
  }
  out += digits;
}

}  // namespace

std::u16string HistoryTimeText(const store::EntryTime& time) {
  std::u16string text;
  AppendDigits(text, time.year, 4);
  text += u'-';
  AppendDigits(text, time.month, 2);
  text += u'-';
  AppendDigits(text, time.day, 2);
  text += u' ';
  AppendDigits(text, time.hour, 2);
  text += u':';
  AppendDigits(text, time.minute, 2);
  text += u':';
  AppendDigits(text, time.second, 2);
  return text;
}

std::u16string HistoryActionText(store::HistoryAction action, const texts::TextSource& texts) {
  switch (action) {
    case store::HistoryAction::Apply: return texts.Text(TextKey::HISTORY_ACTION_APPLY);
    case store::HistoryAction::Import: return texts.Text(TextKey::HISTORY_ACTION_IMPORT);
    case store::HistoryAction::Defaults: return texts.Text(TextKey::HISTORY_ACTION_DEFAULTS);
    case store::HistoryAction::Restore: return texts.Text(TextKey::HISTORY_ACTION_RESTORE);
  }
  // An action value outside the four cases gives an empty string.
  return {};
}

std::u16string HistoryChangeText(const std::optional<store::ChangeSummary>& summary,
                                 const texts::TextSource& texts) {
  if (!summary) return texts.Text(TextKey::HISTORY_SUMMARY_UNKNOWN);
  // The profile is stored counting from zero and shown counting from one, so profile 1 reads as
  // profile 2.
  std::u16string text = summary->profile
                            ? WithNumber(texts, TextKey::HISTORY_SUMMARY_PROFILE, *summary->profile + 1)
                            : texts.Text(TextKey::HISTORY_SUMMARY_ALL);
  text += u": ";
  std::u16string counts;
  if (summary->keys > 0) {
    // The singular key is used for exactly one: 1 gives the KEY text, and 3 gives KEYS filled with
    // 3.
    counts += WithNumber(texts, summary->keys == 1 ? TextKey::HISTORY_SUMMARY_KEY
                                                   : TextKey::HISTORY_SUMMARY_KEYS,
                         summary->keys);
  }
  if (summary->macros > 0) {
    if (!counts.empty()) counts += u", ";
    counts += WithNumber(texts, summary->macros == 1 ? TextKey::HISTORY_SUMMARY_MACRO
                                                     : TextKey::HISTORY_SUMMARY_MACROS,
                         summary->macros);
  }
  if (summary->lighting) {
    // Lighting follows the counts after "; " while the counts are joined by ", ". In the built-in
    // texts, 41 keys, 5 macros and lighting give "41 keys, 5 macros; lighting".
    if (!counts.empty()) counts += u"; ";
    counts += texts.Text(TextKey::HISTORY_SUMMARY_LIGHTING);
  }
  // When nothing was counted, the NOTHING text follows the profile part.
  if (counts.empty()) counts = texts.Text(TextKey::HISTORY_SUMMARY_NOTHING);
  return text + counts;
}

std::u16string HistorySummaryLine(store::HistoryAction action,
                                  const std::optional<store::ChangeSummary>& summary,
                                  const texts::TextSource& texts) {
  // The action and the change are joined by a middle dot between spaces.
  return HistoryActionText(action, texts) + u" \u00B7 " + HistoryChangeText(summary, texts);
}

}  // namespace vendrel::app
