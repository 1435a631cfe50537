/*
 * Runs the profile dialog's logic without window calls. rows_ mirrors the view's list, checked_
 * holds the one checked row, and dirty_ drives the Apply button through SetDirty. Open fills three
 * rows with the cache file, and Add and Load append rows for chosen paths. Apply stores the list
 * in the registry profile, then has the host switch profile, refresh the cache and rebuild the
 * menu. Ok is Apply followed by Cancel.
 */
#include "app/profiles/profile_dialog_logic.h"

#include <algorithm>

#include "app/program/resource_ids.h"

namespace vendrel::app {
namespace {

using texts::LiveTextKey;

struct ButtonCaption {
  int id;
  LiveTextKey text;
};
constexpr ButtonCaption kButtonCaptions[] = {
    {1, LiveTextKey::PROFILE_DLG_OK},  // the dialog's OK and Cancel carry the system's ids
    {2, LiveTextKey::PROFILE_DLG_CANCEL},
    {IDC_PRF_ADD, LiveTextKey::PROFILE_DLG_ADD},
    {IDC_PRF_LOAD, LiveTextKey::PROFILE_DLG_LOAD},
    {IDC_PRF_DELETE, LiveTextKey::PROFILE_DLG_DELETE},
    {IDC_PRF_APPLY, LiveTextKey::PROFILE_DLG_APPLY},
};

constexpr char16_t kFilter[] = u"(*.fwc)|*.fwc|(*.*)|*.*||";
constexpr char16_t kExtension[] = u"fwc";
// UserFolder has no trailing separator, hence the leading backslash: a folder C:\Users\x proposes
// C:\Users\x\*.fwc.
constexpr char16_t kLoadPattern[] = u"\\*.fwc";
// More rows than any list a person keeps: a damaged count stops the clean-up of stale keys here.
constexpr int kMostStoredRows = 9999;

bool IsSeparator(char16_t c) { return c == u'\\' || c == u'/'; }

// Puts each new digit in front: 42 gives "2", then "42". The do-while makes 0 give "0". Callers
// pass only counts and indices of zero or more.
std::u16string Decimal(int value) {
  std::u16string digits;
  do {
    digits.insert(digits.begin(), static_cast<char16_t>(u'0' + value % 10));
    value /= 10;
  } while (value > 0);
  return digits;
}

// The row count a previous Apply left, 0 when there is none or it is no number.
int StoredRowCount(const platform::IniProfile& registry) {
  const std::u16string text = platform::ReadProfileString(registry, kProfileListSection,
                                                          ProfileListKey(0), u"", 8, u"");
  // A count up to kMostStoredRows has at most four digits, so longer text counts as none. Four
  // digits also cannot overflow int.
  if (text.empty() || text.size() > 4) return 0;
  int count = 0;
  for (const char16_t c : text) {
    // Any non-digit, a sign included, voids the whole value: "12a" gives 0, not 12.
    if (c < u'0' || c > u'9') return 0;
    count = count * 10 + (c - u'0');
  }
  return std::min(count, kMostStoredRows);
}

}  // namespace

// Walks back to the last '\' or '/'. For "C:\Keys\Game.fwc", name_start is 8, giving folder
// "C:\Keys\" and name "Game".
ProfileRow ProfileRowOfPath(std::u16string_view path) {
  std::size_t name_start = path.size();
  while (name_start > 0 && !IsSeparator(path[name_start - 1])) --name_start;
  // "C:name" has its drive for a folder.
  if (name_start == 0 && path.size() >= 2 && path[1] == u':') name_start = 2;
  std::u16string_view name = path.substr(name_start);
  const std::size_t dot = name.rfind(u'.');
  // Only the last dot is cut: "a.b.fwc" gives "a.b". The dot > 0 test keeps a name like ".fwc"
  // whole.
  if (dot != std::u16string_view::npos && dot > 0) name = name.substr(0, dot);
  return {std::u16string(name), std::u16string(path.substr(0, name_start))};
}

// The extension is always ".fwc": a row loaded from "x.txt" is stored as "x.fwc".
std::u16string StoredPathOfRow(const ProfileRow& row) { return row.folder + row.name + u".fwc"; }

// Pads to two digits: 0 gives "PROFILE00", 7 "PROFILE07", 123 "PROFILE123".
std::u16string ProfileListKey(int index) {
  std::u16string digits = Decimal(index);
  if (digits.size() < 2) digits.insert(digits.begin(), u'0');
  return u"PROFILE" + digits;
}

std::u16string ProfileDialogCaption(int id, const texts::TextSource& texts) {
  for (const ButtonCaption& b : kButtonCaptions) {
    if (b.id == id) return texts.Text(b.text);
  }
  return {};
}

std::vector<ProfileListColumn> ProfileListColumns(const texts::TextSource& texts) {
  return {{texts.Text(LiveTextKey::PROFILE_LIST_ACTIVE), 60},
          {texts.Text(LiveTextKey::PROFILE_LIST_NAME), 120},
          {texts.Text(LiveTextKey::PROFILE_LIST_PATH), 230}};
}

ProfileDialogLogic::ProfileDialogLogic(ProfileDialogView& view, ProfileDialogHost& host,
                                       platform::FileDialogs& dialogs,
                                       platform::IniProfile& registry,
                                       const texts::TextSource& texts)
    : view_(view), host_(host), dialogs_(dialogs), registry_(registry), texts_(texts) {}

// Everything is reset first, so a reopened dialog keeps nothing from last time. An active profile
// outside 0..2, such as -1 when unread, leaves no row checked, and Apply starts off.
void ProfileDialogLogic::Open() {
  open_ = true;
  rows_.clear();
  checked_ = -1;
  view_.ClearRows();
  // One cache file holds every profile, so each of the keyboard's profiles shows that file.
  const ProfileRow cache = ProfileRowOfPath(host_.CacheFilePath());
  for (int i = 0; i < kKeyboardProfileRows; ++i) AppendRow(cache);
  const int active = host_.ActiveProfile();
  if (active >= 0 && active < kKeyboardProfileRows) Check(active);
  SetDirty(false);
}

void ProfileDialogLogic::AppendRow(const ProfileRow& row) {
  rows_.push_back(row);
  // The size is taken after the push, so the fourth row sees 4 and gets no check box.
  view_.AppendRow(row, rows_.size() <= static_cast<std::size_t>(kKeyboardProfileRows));
}

// Row -1 clears every mark and sets checked_ to -1.
void ProfileDialogLogic::Check(int row) {
  for (int i = 0; i < static_cast<int>(rows_.size()); ++i) {
    if (i != row) view_.SetChecked(i, false);
  }
  if (row >= 0) view_.SetChecked(row, true);
  checked_ = row;
}

void ProfileDialogLogic::SetDirty(bool dirty) {
  dirty_ = dirty;
  view_.EnableApply(dirty);
}

std::u16string ProfileDialogLogic::ProposedInUserFolder(std::u16string_view name) {
  return host_.UserFolder() + std::u16string(name);
}

void ProfileDialogLogic::OnAdd() {
  platform::FileDialogRequest request;
  request.save = true;
  request.filter = kFilter;
  request.default_extension = kExtension;
  request.proposed = ProposedInUserFolder(texts_.Text(texts::TextKey::PROFILE_NEW));
  request.overwrite_prompt = true;
  const std::optional<std::u16string> path = dialogs_.Choose(request);
  // A cancelled dialog and an empty path both leave the list untouched.
  if (!path || path->empty()) return;
  // The file is made before its row appears. A failed create adds no row and keeps the dirty
  // state.
  if (!host_.CreateDefaultSettingsFile(*path)) {
    view_.ShowMessage(texts_.Text(texts::TextKey::EXTRA_PROFILE_FILE_NOT_CREATED));
    return;
  }
  AppendRow(ProfileRowOfPath(*path));
  SetDirty(true);
}

void ProfileDialogLogic::OnLoad() {
  platform::FileDialogRequest request;
  request.filter = kFilter;
  request.default_extension = kExtension;
  request.proposed = ProposedInUserFolder(kLoadPattern);
  const std::optional<std::u16string> path = dialogs_.Choose(request);
  if (!path || path->empty()) return;
  AppendRow(ProfileRowOfPath(*path));  // the file is named, not read
  SetDirty(true);
}

void ProfileDialogLogic::OnDelete() {
  const int row = view_.SelectedRow();
  if (row < 0 || row >= static_cast<int>(rows_.size())) return;
  rows_.erase(rows_.begin() + row);
  view_.RemoveRow(row);
  // checked_ follows the row it named. Deleting row 1 while row 2 is checked makes checked_ 1, and
  // deleting the checked row leaves none checked.
  if (checked_ == row) {
    checked_ = -1;
  } else if (checked_ > row) {
    --checked_;
  }
  const int count = static_cast<int>(rows_.size());
  // Deleting row 4 of rows 0..4 selects the new last row, 3.
  if (count > 0) view_.SelectRow(std::min(row, count - 1));
  SetDirty(true);
}

void ProfileDialogLogic::OnRowCheck(int row, bool checked) {
  if (row < 0 || row >= static_cast<int>(rows_.size())) return;
  if (!checked) {
    // Unchecking a row that is not the checked one changes nothing.
    if (row != checked_) return;
    checked_ = -1;
    SetDirty(true);
    return;
  }
  // Here the mark the user just set is taken off through the view, and checked_ stays as it was.
  if (row >= kKeyboardProfileRows) {
    // Sending the keyboard a profile it does not have would leave it and the program disagreeing.
    view_.SetChecked(row, false);
    view_.ShowMessage(texts_.Text(texts::TextKey::EXTRA_PROFILE_ROW_NOT_ON_KEYBOARD));
    return;
  }
  if (row == checked_) return;
  Check(row);
  SetDirty(true);
}

void ProfileDialogLogic::WriteList() {
  // Read before PROFILE00 is rewritten at the end; afterwards the old count, and so the stale keys
  // to clear, would be lost.
  const int previous = StoredRowCount(registry_);
  const int count = static_cast<int>(rows_.size());
  for (int i = 0; i < count; ++i) {
    registry_.WriteString(kProfileListSection, ProfileListKey(i + 1).c_str(),
                          StoredPathOfRow(rows_[static_cast<std::size_t>(i)]).c_str(), nullptr);
  }
  // Rows a longer list left behind would otherwise read as part of this one.
  for (int i = count + 1; i <= previous; ++i) {
    // With 5 rows stored and 3 now, PROFILE04 and PROFILE05 are written with a null value, and
    // PROFILE00 then becomes "3".
    registry_.WriteString(kProfileListSection, ProfileListKey(i).c_str(), nullptr, nullptr);
  }
  registry_.WriteString(kProfileListSection, ProfileListKey(0).c_str(), Decimal(count).c_str(),
                        nullptr);
}

void ProfileDialogLogic::Apply() {
  WriteList();
  // With no keyboard row checked the profile is not switched, but the cache is still refreshed and
  // the menu rebuilt.
  if (checked_ >= 0 && checked_ < kKeyboardProfileRows) host_.SetActiveProfile(checked_);
  host_.RefreshCache();
  host_.RebuildProfileMenu();
  // Dirty is cleared before SettingsWritten, so HasUnappliedChanges is already false when the host
  // reacts.
  SetDirty(false);
  host_.SettingsWritten();
}

void ProfileDialogLogic::Ok() {
  Apply();
  Cancel();
}

// A second Cancel, such as the close box after Ok, returns at once, so EndDialog runs once per
// Open.
void ProfileDialogLogic::Cancel() {
  if (!open_) return;
  SetDirty(false);
  open_ = false;
  view_.EndDialog();
}

// Profile -1 leaves the marks as they are. Either way the switch counts as applied, so dirty is
// cleared.
void ProfileDialogLogic::OnSceneSwitched(int profile) {
  if (!open_) return;
  if (profile >= 0 && profile < kKeyboardProfileRows &&
      profile < static_cast<int>(rows_.size())) {
    Check(profile);
  }
  SetDirty(false);
}

}  // namespace vendrel::app
