/*
 * Holds the lighting state of the current profile and a mirror of every profile's lighting block,
 * and writes each user change to the keyboard. Load reads the supported mode list from the
 * information block, then reads each profile's block inside one transfer and decodes the current
 * profile's block into the state. Each setter saves the state, changes it, and writes one or a few
 * bytes at FieldAddress of the current profile through WriteInTransfer. It then passes both to
 * Finish, which restores the saved state on failure and, if the bracket opened, reads the block
 * back. SetCurrentProfile must come before Load for that profile's block to be decoded.
 */
#include "lighting/lighting_model.h"

#include <algorithm>
#include <array>
#include <optional>
#include <span>
#include <utility>

#include "device/results.h"
#include "lighting/mode_table.h"

namespace vendrel::lighting {
namespace {

constexpr std::uint8_t kMulticolourByteOn = 1;
constexpr std::uint8_t kMulticolourByteOff = 0;

std::uint8_t MulticolourByte(bool on) { return on ? kMulticolourByteOn : kMulticolourByteOff; }

}  // namespace

LightingModel::LightingModel(device::CommandSet& commands, LightSwitchSetting& light_switch,
                             ModeNameLookup names)
    : commands_(commands), light_switch_(light_switch), names_(std::move(names)) {}

void LightingModel::SetCurrentProfile(int profile) {
  // Out-of-range profiles are ignored, so current_profile stays a valid index for FieldAddress.
  if (profile < 0 || profile >= kProfileCount) return;
  state_.current_profile = profile;
}

int LightingModel::Load(const std::function<void()>& after_begin) {
  // Cleared before the information read, so a failed read leaves an empty mode list and returns -1
  // with the mirror untouched.
  state_.mode_map.clear();
  state_.supported_modes.fill(0);

  device::InfoBlock info{};
  if (commands_.ReadInformation(info) != device::kOk) return -1;
  std::copy_n(info.begin() + device::kInfoOffModeList, kModeListSize,
              state_.supported_modes.begin());

  bool current_read = false;
  commands_.BeginTransfer();
  // after_begin runs once the transfer is open, before any block is read.
  if (after_begin) after_begin();
  for (int profile = 0; profile < kProfileCount; ++profile) {
    std::array<std::uint8_t, device::kLightingReadSize> reply{};
    const int result = commands_.ReadLightingArea(
        reply, static_cast<std::uint8_t>(device::kLightingReadSize), FieldAddress(profile, 0));
    // A failed read keeps what the mirror (and, for the current profile, the state) held.
    if (result != device::kOk) continue;
    std::copy_n(reply.begin(), kBlockSize,
                state_.mirror.begin() + static_cast<std::ptrdiff_t>(FieldAddress(profile, 0)));
    if (profile == state_.current_profile) current_read = true;
  }
  commands_.EndTransfer();

  // When the current profile's read failed, the state keeps its old values, mode included.
  if (current_read) {
    const LightingValues v = DecodeBlock(std::span<const std::uint8_t>(state_.mirror)
                                             .subspan(FieldAddress(state_.current_profile, 0))
                                             .first<kBlockSize>());
    state_.mode = v.mode;
    TakeValuesButMode(v);
  }
  // The light switch comes from its setting, not from the keyboard, and is read even when no block
  // was.
  state_.light_switch = light_switch_.Read();
  return 0;
}

void LightingModel::BuildModeList() {
  state_.mode_map = lighting::BuildModeList(state_.supported_modes, names_);
}

int LightingModel::ComboIndexOfMode(int mode) const {
  for (const ModeEntry& e : state_.mode_map) {
    if (e.mode == mode) return e.combo_index;
  }
  // -1 when no entry has the mode.
  return -1;
}

int LightingModel::ModeOfComboIndex(int combo_index) const {
  for (const ModeEntry& e : state_.mode_map) {
    if (e.combo_index == combo_index) return e.mode;
  }
  // 0 when no entry has the index; SelectMode then stops if TraitsOf gives nothing for it.
  return 0;
}

bool LightingModel::IsModeSupported(int mode) const {
  // 0 marks an empty slot, not a mode.
  if (mode <= 0) return false;
  return std::find(state_.supported_modes.begin(), state_.supported_modes.end(), mode) !=
         state_.supported_modes.end();
}

bool LightingModel::PerKeySupported() const { return IsModeSupported(kModePerKey); }

WriteOutcome LightingModel::SelectMode(int combo_index) {
  const int mode = ModeOfComboIndex(combo_index);
  const std::optional<ModeTraits> traits = TraitsOf(mode);
  // A mode without traits is not written at all.
  if (!traits) return WriteOutcome::NotNeeded;
  const LightingState before = state_;
  const int profile = state_.current_profile;
  const std::uint8_t mode_byte[] = {static_cast<std::uint8_t>(mode)};
  const std::uint8_t multicolour_byte[] = {MulticolourByte(state_.multicolour)};
  state_.mode = mode;
  return Finish(before, WriteInTransfer(commands_, [&] {
    const int written = commands_.WriteLightingArea(mode_byte, 1, FieldAddress(profile, kOffMode));
    // The multicolour byte is written only after the mode byte succeeds, and only for modes whose
    // traits ask for it.
    if (written != device::kOk || !traits->writes_multicolour) return written;
    return commands_.WriteLightingArea(multicolour_byte, 1, FieldAddress(profile, kOffMulticolour));
  }));
}

WriteOutcome LightingModel::SetBrightness(int position) {
  // Positions outside 0..kMaxLevel are held to that range; an unchanged value writes nothing.
  const int value = std::clamp(position, 0, kMaxLevel);
  if (value == state_.brightness) return WriteOutcome::NotNeeded;
  const LightingState before = state_;
  state_.brightness = value;
  return WriteField(before, kOffBrightness, static_cast<std::uint8_t>(value));
}

WriteOutcome LightingModel::SetSpeed(int position) {
  // The slider is reversed: position 0 stores kMaxLevel and position kMaxLevel stores 0.
  const int value = kMaxLevel - std::clamp(position, 0, kMaxLevel);
  if (value == state_.speed) return WriteOutcome::NotNeeded;
  const LightingState before = state_;
  state_.speed = value;
  return WriteField(before, kOffSpeed, static_cast<std::uint8_t>(value));
}

WriteOutcome LightingModel::SetDirection(bool first) {
  // Unlike brightness and speed, the direction is written even when unchanged.
  const LightingState before = state_;
  const std::uint8_t value = first ? kDirectionFirst : kDirectionSecond;
  state_.direction = value;
  return WriteField(before, kOffDirection, value);
}

WriteOutcome LightingModel::SetColour(Colour colour) {
  const LightingState before = state_;
  state_.multicolour = false;
  const int profile = state_.current_profile;
  const std::uint8_t off[] = {kMulticolourByteOff};
  const std::uint8_t rgb[] = {RedOf(colour), GreenOf(colour), BlueOf(colour)};
  // The state keeps only the low 24 bits of the colour.
  state_.colour = colour & 0xFFFFFF;
  return Finish(before, WriteInTransfer(commands_, [&] {
    // Multicolour first: the keyboard would otherwise show the new colour in a multicolour effect.
    const int off_written =
        commands_.WriteLightingArea(off, 1, FieldAddress(profile, kOffMulticolour));
    if (off_written != device::kOk) return off_written;
    return commands_.WriteLightingArea(rgb, static_cast<std::uint8_t>(std::size(rgb)),
                                       FieldAddress(profile, kOffColour));
  }));
}

WriteOutcome LightingModel::ToggleMulticolour() {
  const LightingState before = state_;
  state_.multicolour = !state_.multicolour;
  return WriteField(before, kOffMulticolour, MulticolourByte(state_.multicolour));
}

WriteOutcome LightingModel::SetColourChoice(int choice) {
  const LightingState before = state_;
  // Out-of-range choices are held to 0..kMaxColourChoice before being stored and written.
  state_.colour_choice = std::clamp(choice, 0, kMaxColourChoice);
  return WriteField(before, kOffColourChoice, static_cast<std::uint8_t>(state_.colour_choice));
}

WriteOutcome LightingModel::SetReportRate(int rate) {
  const LightingState before = state_;
  // The rate is held to 0..kMaxReportRate before being stored and written.
  state_.report_rate = std::clamp(rate, 0, kMaxReportRate);
  return WriteField(before, kOffReportRate, static_cast<std::uint8_t>(state_.report_rate));
}

void LightingModel::ReadLightSwitch() { state_.light_switch = light_switch_.Read(); }

void LightingModel::SetLightSwitch(bool on) {
  state_.light_switch = on;
  light_switch_.Write(on);
}

// The mode is left as it was.
void LightingModel::TakeDefaultValues() { TakeValuesButMode(DefaultValues()); }

void LightingModel::TakeValuesButMode(const LightingValues& v) {
  state_.brightness = v.brightness;
  state_.speed = v.speed;
  state_.direction = v.direction;
  state_.multicolour = v.multicolour;
  state_.colour = v.colour;
  state_.colour_choice = v.colour_choice;
  state_.report_rate = v.report_rate;
}

void LightingModel::WriteDefaultBlock() {
  const auto block = DefaultBlock();
  // The write result is discarded and the state is not changed here.
  WriteInTransfer(commands_, [&] {
    commands_.WriteLightingArea(block, static_cast<std::uint8_t>(block.size()),
                                FieldAddress(state_.current_profile, 0));
  });
}

WriteOutcome LightingModel::WriteField(const LightingState& before, std::size_t offset,
                                       std::uint8_t value) {
  const std::uint8_t byte[] = {value};
  return Finish(before, WriteInTransfer(commands_, [&] {
    return commands_.WriteLightingArea(byte, 1, FieldAddress(state_.current_profile, offset));
  }));
}

WriteOutcome LightingModel::Finish(const LightingState& before, BracketResult written) {
  // Any other result, a refused bracket included, rolls the state back to before.
  if (written.result == device::kOk) return WriteOutcome::Written;
  state_ = before;
  // A refused start means nothing reached the keyboard, and on a dead link a read would only wait
  // out its reply time too; after an open bracket part of the write may have landed.
  if (written.opened) ReadBackCurrentBlock();
  return WriteOutcome::Failed;
}

// Replaces the state and the mirror with what the keyboard now holds for the current profile.
void LightingModel::ReadBackCurrentBlock() {
  const std::uint16_t address = FieldAddress(state_.current_profile, 0);
  std::array<std::uint8_t, device::kLightingReadSize> reply{};
  // Lighting reads take the writes' bracket, and stop at its refused start the same way.
  const BracketResult read = WriteInTransfer(commands_, [&] {
    return commands_.ReadLightingArea(reply, static_cast<std::uint8_t>(device::kLightingReadSize),
                                      address);
  });
  if (read.result != device::kOk) return;  // the state as it was is the best guess left
  // Only the first kBlockSize bytes of the reply are the block; the rest of the read is dropped.
  std::copy_n(reply.begin(), kBlockSize, state_.mirror.begin() + address);
  const LightingValues v = DecodeBlock(std::span<const std::uint8_t>(reply).first<kBlockSize>());
  state_.mode = v.mode;
  TakeValuesButMode(v);
}

}  // namespace vendrel::lighting
