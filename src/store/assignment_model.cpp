/*
 * Reads, writes, resets and describes key assignments in a WorkingStore's table, addressed by
 * profile block and record. Each function checks block and record against the table's limits
 * before taking the store through Hold(). On a failed check it returns an empty value or
 * OutOfRange. Texts live in a separate string table at the flat index from TableIndex, and every
 * write and reset updates that text together with the record.
 */
#include "store/assignment_model.h"

#include "keys/assignment_tables.h"
#include "keys/key_table.h"

namespace vendrel::store {

using namespace keys;
namespace {

bool InRange(std::size_t block, std::size_t record) {
  return block < kProfileBlockCount && record < kRecordsPerBlock;
}

// Flattens the address, so record 5 of block 2 lands at 2 * kRecordsPerBlock + 5.
std::size_t TableIndex(std::size_t block, std::size_t record) {
  return block * kRecordsPerBlock + record;
}

// Returns empty when no macro in the list holds the assignment's id.
std::u16string MacroName(const macros::MacroList& list, const KeyAssignment& assignment) {
  const std::uint16_t id = MacroIdOf(assignment);
  for (const auto& m : list) {
    if (m.id == id) return m.name;
  }
  return {};
}

}  // namespace

KeyAssignment ReadAssignment(const WorkingStore& store, std::size_t block, std::size_t record) {
  if (!InRange(block, record)) return {};
  return store.Hold().Table().At(block, record);
}

AssignResult WriteAssignment(WorkingStore& store, std::size_t block, std::size_t record,
                    const KeyAssignment& assignment, std::u16string_view text) {
  if (!InRange(block, record)) return AssignResult::OutOfRange;
  const auto held = store.Hold();
  const std::size_t index = TableIndex(block, record);
  // The old text is cleared first, so a type that carries no text leaves no stale text behind.
  held.Strings().Clear(index);
  if (CarriesText(assignment.type)) held.Strings().Set(index, text);
  // Only type, key field and parameter are copied; any other field of the record keeps its value.
  KeyAssignment& r = held.Table().At(block, record);
  r.type = assignment.type;
  r.key_field = assignment.key_field;
  r.parameter = assignment.parameter;
  return AssignResult::Ok;
}

AssignResult RestoreDefaultAssignments(WorkingStore& store, std::size_t block, std::size_t bank) {
  // bank is checked as well, since it chooses which G records are reset.
  if (block >= kProfileBlockCount || bank >= kGBankCount) return AssignResult::OutOfRange;
  const auto held = store.Hold();
  auto reset = [&](std::size_t record) {
    held.Strings().Clear(TableIndex(block, record));
    held.Table().At(block, record) = KeyAssignment{};
  };
  // Resets the record of each key in KeyButtonTable through its folded slot, then the chosen
  // bank's G keys; records of other banks stay as they are.
  for (const KeyButton& button : KeyButtonTable()) reset(Fold(button.code));
  for (std::size_t g = 0; g < kGKeyCount; ++g) reset(GRecordIndex(bank, g));
  return AssignResult::Ok;
}

bool IsAssignmentSet(const KeyAssignment& assignment) {
  return assignment.type != AssignmentType::Default;
}

std::u16string AssignmentText(const WorkingStore& store, std::size_t block, std::size_t record,
                              const texts::TextTable& texts) {
  if (!InRange(block, record)) return {};
  std::u16string text;
  // Records below kKeySlotRecords are key slots, and the records from kFirstGRecord up to the
  // first record past the last bank are G keys. Any other record gets no text.
  if (record < kKeySlotRecords) {
    text = KeyName(Unfold(static_cast<KeySlot>(record)), texts);
  } else if (record < GRecordIndex(kGBankCount, 0)) {
    // The modulo gives the key's place within its bank, so g = 2 in any bank turns into u'1' + 2
    // and shows as G3.
    const std::size_t g = (record - kFirstGRecord) % kGKeyCount;
    text = u"G" + std::u16string(1, static_cast<char16_t>(u'1' + g));
  } else {
    return {};
  }

  const auto held = store.Hold();
  const KeyAssignment r = held.Table().At(block, record);
  // An unset record shows only its key's name.
  if (!IsAssignmentSet(r)) return text;
  text += texts.Text(texts::TextKey::KEY_PROMPT_SET);
  switch (r.type) {
    case AssignmentType::Key:
      text += texts.Text(texts::TextKey::KEY_PROMPT_SINGLE);
      // A parameter above 0xFFFF is no key code; then only the prompt and the closing bracket are
      // added, as for out-of-table media and function parameters.
      if (r.parameter <= 0xFFFF) text += KeyName(static_cast<KeyCode>(r.parameter), texts);
      text += u")";
      break;
    case AssignmentType::Macro:
      text += texts.Text(texts::TextKey::KEY_PROMPT_MACRO) + MacroName(held.Macros(), r) + u")";
      break;
    case AssignmentType::Media:
      text += texts.Text(texts::TextKey::KEY_PROMPT_MEDIA);
      if (r.parameter < kMediaTable.size()) text += KeyName(kMediaTable[r.parameter].code, texts);
      text += u")";
      break;
    case AssignmentType::Function:
      text += texts.Text(texts::TextKey::KEY_PROMPT_FUNCTION);
      if (r.parameter < kFunctionTable.size()) text += texts.Text(kFunctionTable[r.parameter]);
      text += u")";
      break;
    default:
      break;
  }
  return text;
}

}  // namespace vendrel::store
