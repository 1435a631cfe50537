/*
 * A test double for the macro tab's view that applies each call to public fields the way the list
 * box, action list and buttons would, so tests read those fields back afterwards. Insertions and
 * removals move the selected index as a real list control would. Tests set answer_yes and
 * low_level_hook beforehand to choose the replies to AskYesNo and InstallKeyboardHooks.
 */
#pragma once
// The macro tab's view as a mirror: it keeps the box entries, rows, field texts and button states
// the way the controls would hold them, so tests check what the user would see.
#include <span>
#include <string>
#include <vector>

#include "app/key_dialog/macro_editor_view.h"

namespace vendrel::testing {

class RecordingMacroEditorView : public app::MacroEditorView {
 public:
  enum class Editor { None, Key, Kind, Delay };

  void ShowOk(std::u16string_view text) override { shown.emplace_back(text); }
  // The text is recorded and the preset answer_yes is returned, so a test picks the user's reply
  // before acting; by default the reply is no.
  bool AskYesNo(std::u16string_view text) override {
    asked.emplace_back(text);
    return answer_yes;
  }

  void AppendBoxEntry(std::u16string_view name) override { box.emplace_back(name); }
  // An insert at or before the selection moves it down one place: with entry 2 selected, inserting
  // at 1 or 2 leaves entry 3 selected. A selection of -1 stays -1.
  void InsertBoxEntry(int position, std::u16string_view name) override {
    box.insert(box.begin() + position, std::u16string(name));
    if (box_selected >= position) ++box_selected;
  }
  // at() throws std::out_of_range for a position past the end.
  void ReplaceBoxEntry(int position, std::u16string_view name) override { box.at(position) = name; }
  // Equality is checked first, so a removed selected entry becomes -1 and is not then decremented.
  // Removing entry 1 while entry 3 is selected leaves entry 2 selected.
  void RemoveBoxEntry(int position) override {
    box.erase(box.begin() + position);
    if (box_selected == position) box_selected = -1;
    if (box_selected > position) --box_selected;
  }
  void SelectBoxEntry(int position) override { box_selected = position; }
  void EnableMacroBox(bool enabled) override { box_enabled = enabled; }
  void EnableAddDeleteButtons(bool enabled) override { add_delete_enabled = enabled; }

  void InsertRow(int row, const app::ActionRowTexts& texts) override {
    rows.insert(rows.begin() + row, texts);
    if (row_selected >= row) ++row_selected;
  }
  // Rows follow the same selection rules as the box entries.
  void RemoveRow(int row) override {
    rows.erase(rows.begin() + row);
    if (row_selected == row) row_selected = -1;
    if (row_selected > row) --row_selected;
  }
  void RemoveAllRows() override {
    rows.clear();
    row_selected = -1;
  }
  void SetCellText(int row, int column, std::u16string_view text) override {
    // Any column other than the key and kind columns writes the delay text.
    app::ActionRowTexts& r = rows.at(row);
    (column == app::kKeyColumn ? r.key : column == app::kKindColumn ? r.kind : r.delay) = text;
  }
  void SelectRow(int row) override { row_selected = row; }
  void EnsureRowVisible(int row) override { visible_row = row; }
  void FocusActionList() override { ++list_focused; }
  void GreyKeyAndKindColumns() override { grey = true; }

  // Open records the kind of editor and its row. CloseCellEditor resets only the kind and leaves
  // editor_row as it was.
  void OpenKeyPicker(int row, std::span<const std::u16string> names, int selected) override {
    Open(Editor::Key, row);
    picker.assign(names.begin(), names.end());
    picker_selected = selected;
  }
  void OpenKindPicker(int row, std::span<const std::u16string> labels, int selected) override {
    Open(Editor::Kind, row);
    picker.assign(labels.begin(), labels.end());
    picker_selected = selected;
  }
  void OpenDelayEditor(int row, std::u16string_view text) override {
    Open(Editor::Delay, row);
    delay_text = text;
  }
  // A test assigns delay_text to stand for what the user typed into the delay editor.
  std::u16string DelayEditorText() const override { return delay_text; }
  void CloseCellEditor() override { editor = Editor::None; }

  void SetCyclesText(std::u16string_view text) override {
    // The count shows repeated writes even when the text is the same.
    cycles_text = text;
    ++cycles_writes;
  }
  void EnableActionControls(bool enabled) override { action_controls_enabled = enabled; }

  void SetRecordButton(std::u16string_view caption, bool pressed) override {
    record_caption = caption;
    record_pressed = pressed;
  }
  void SetRecordDelayChecked(bool checked) override { record_delay_checked = checked; }
  // Hooks are marked installed whatever low_level_hook says; only the return value follows it.
  bool InstallKeyboardHooks() override {
    hooks_installed = true;
    return low_level_hook;
  }
  void RemoveKeyboardHooks() override { hooks_installed = false; }
  void ShowRecordNote(std::u16string_view text) override { record_note = text; }

  void EnableApply() override { apply_enabled = true; }
  void MacroAssignmentsChanged() override { ++assignments_changed; }

  std::vector<std::u16string> box;
  int box_selected = -1;
  bool box_enabled = true;
  bool low_level_hook = false;  // whether the low-level hook "installs"

  bool add_delete_enabled = true;

  std::vector<app::ActionRowTexts> rows;
  int row_selected = -1;
  int visible_row = -1;
  // Counts calls rather than keeping a flag, so repeated focusing shows.
  int list_focused = 0;
  bool grey = false;

  Editor editor = Editor::None;
  int editor_row = -1;
  std::vector<std::u16string> picker;
  int picker_selected = -1;
  std::u16string delay_text;

  std::u16string cycles_text;
  int cycles_writes = 0;
  bool action_controls_enabled = false;

  std::u16string record_caption;
  bool record_pressed = false;
  bool record_delay_checked = false;
  bool hooks_installed = false;
  // The marker is distinct from an empty note, so tests can tell whether ShowRecordNote ran at
  // all.
  std::u16string record_note = u"(untouched)";

  bool apply_enabled = false;
  int assignments_changed = 0;

  std::vector<std::u16string> shown;
  std::vector<std::u16string> asked;
  bool answer_yes = false;

 private:
  void Open(Editor kind, int row) {
    editor = kind;
    editor_row = row;
  }
};

}  // namespace vendrel::testing
