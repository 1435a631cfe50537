/*
 * Keeps, for each profile, every LED's colour and whether it follows the slot's base colour,
 * filled from the active slot of the profile's colour file, and sends those colours to the
 * keyboard. Reads come from the in-memory tables. A paint or base-colour change goes to the
 * keyboard first inside a transfer bracket, then to the tables, then to the file. The slot state
 * is a single set shared by all profiles, so it describes whichever profile was loaded last. Any
 * refused file write is kept by Note as one path, which TakeUnwrittenFile hands out.
 */
#include "lighting/per_key_colours.h"

#include <algorithm>
#include <cstddef>
#include <span>
#include <utility>
#include <vector>

#include "keys/key_table.h"
#include "lighting/transfer_bracket.h"

namespace vendrel::lighting {
namespace {

// Only the 24 RGB bits are kept, so 0x1FF0000 is stored as 0xFF0000 and compares equal to a stored
// base of 0xFF0000.
constexpr Colour kColourMask = 0xFFFFFF;

bool ValidProfile(int profile) { return profile >= 0 && profile < kProfileCount; }

// The LED of a key button, the Fn key or a G key; nothing for any other control. LedIndexOf
// cannot tell: it gives LED 0, which is a key of its own, for an unknown id and for the Fn key.
std::optional<int> LedOfControl(int control_id) {
  // Key buttons are searched first, so the Fn and G checks apply only to ids that are not in the
  // table.
  for (const keys::KeyButton& b : keys::KeyButtonTable()) {
    if (b.control_id == control_id) return b.led;
  }
  if (control_id == keys::kFnControlId) return keys::kFnLedIndex;
  // Every G key maps to the one shared G LED, so ControlColour and FollowsBase give the same
  // answer for all of them.
  if (keys::GKeyIndexOf(control_id)) return keys::kGKeyLedIndex;
  return std::nullopt;
}

// Red, green, blue in that order, the three bytes each LED takes in a per-key write.
std::array<std::uint8_t, 3> Bytes(Colour colour) {
  return {RedOf(colour), GreenOf(colour), BlueOf(colour)};
}

}  // namespace

PerKeyColours::PerKeyColours(device::CommandSet& commands, ColourFile& file)
    : commands_(commands), file_(file) {}

Colour PerKeyColours::LedColour(int profile, int led) const {
  // An out-of-range profile or LED reads as black instead of indexing past the arrays.
  if (!ValidProfile(profile) || led < 0 || led >= kLedCount) return kBlack;
  return table_[profile][led];
}

Colour PerKeyColours::ControlColour(int profile, int control_id) const {
  const std::optional<int> led = LedOfControl(control_id);
  return led ? LedColour(profile, *led) : kBlack;
}

bool PerKeyColours::FollowsBase(int profile, int control_id) const {
  const std::optional<int> led = LedOfControl(control_id);
  // The profile and the LED are both checked before the flag array is indexed.
  return ValidProfile(profile) && led && follows_base_[profile][*led];
}

bool PerKeyColours::IsPaintable(int control_id) {
  // G keys have an LED but are excluded, so only key buttons and the Fn key pass.
  return LedOfControl(control_id).has_value() && !keys::GKeyIndexOf(control_id);
}

std::array<std::u16string, kSlotCount> PerKeyColours::SlotNames(int profile) const {
  std::array<std::u16string, kSlotCount> names;
  for (int slot = 0; slot < kSlotCount; ++slot) names[slot] = file_.ReadSlotName(profile, slot);
  return names;
}

void PerKeyColours::LoadActiveSlot(int profile) {
  if (!ValidProfile(profile)) return;
  const int slot = file_.ReadActiveSlot(profile);
  const SlotSettings settings = file_.ReadSlotSettings(profile, slot);
  // The slot state is replaced whole, so no tool or colour from a previous slot or profile
  // remains.
  slot_ = SlotState{slot, settings.tool, settings.paint, settings.base};
  std::vector<int> leds;
  // Only key-button LEDs and the Fn LED are read; the shared G LED keeps whatever the table
  // already held.
  for (const keys::KeyButton& b : keys::KeyButtonTable()) leds.push_back(b.led);
  leds.push_back(keys::kFnLedIndex);
  const std::vector<KeyColour> read = file_.ReadKeyColours(profile, slot, leds);
  // The loop stops at the shorter list, so a short read leaves the remaining LEDs unchanged.
  for (std::size_t i = 0; i < leds.size() && i < read.size(); ++i) {
    table_[profile][leds[i]] = read[i].colour;
    follows_base_[profile][leds[i]] = read[i].follows_base;
  }
  // The send's result is not checked here.
  SendAllColours(profile);
}

void PerKeyColours::SendAllColours(int profile) {
  if (!ValidProfile(profile)) return;
  SendColours(profile, table_[profile]);
}

BracketResult PerKeyColours::SendColours(int profile, const std::array<Colour, kLedCount>& leds) {
  return WriteInTransfer(commands_, [&] {
    // Seven chunks of 18 LEDs cover all 126: chunk 3 sends LEDs 54..71 as 54 bytes, starting at
    // LED 54.
    for (int chunk = 0; chunk < kChunkCount; ++chunk) {
      std::array<std::uint8_t, kLedsPerChunk * 3> bytes{};
      for (int i = 0; i < kLedsPerChunk; ++i) {
        const auto rgb = Bytes(leds[chunk * kLedsPerChunk + i]);
        std::copy(rgb.begin(), rgb.end(), bytes.begin() + i * 3);
      }
      const int sent = commands_.WritePerKeyColours(
          profile, bytes, static_cast<std::uint8_t>(bytes.size()), chunk * kLedsPerChunk);
      // Stops at the first refused chunk; this int becomes the bracket's result.
      if (sent != device::kOk) return sent;
    }
    return device::kOk;
  });
}

std::optional<Colour> PerKeyColours::PaintKey(int profile, int control_id) {
  const PaintOutcome painted = PaintKeyOnKeyboard(profile, control_id);
  // A failed write still returns a colour, the key's old one; only an ignored control gives
  // nothing.
  if (painted.write == WriteOutcome::NotNeeded) return std::nullopt;
  return painted.colour;
}

PerKeyColours::PaintOutcome PerKeyColours::PaintKeyOnKeyboard(int profile, int control_id) {
  if (!ValidProfile(profile) || !IsPaintable(control_id)) return {WriteOutcome::NotNeeded, kBlack};
  // IsPaintable above has already ensured that this control has an LED.
  const int led = *LedOfControl(control_id);
  // Tool 1 paints with the base colour and marks the key as following it, so later base changes
  // recolour it; tool 0 uses the paint colour and detaches the key.
  const bool with_base = slot_.tool == 1;
  const Colour colour = with_base ? slot_.base : slot_.paint;
  const auto rgb = Bytes(colour);
  const BracketResult sent = WriteInTransfer(commands_, [&] {
    return commands_.WritePerKeyColours(profile, rgb, static_cast<std::uint8_t>(rgb.size()), led);
  });
  // The key's one write either landed or did not: nothing to read back.
  if (sent.result != device::kOk) return {WriteOutcome::Failed, table_[profile][led]};
  table_[profile][led] = colour;
  follows_base_[profile][led] = with_base;
  // A refused file write is only noted; the outcome stays Written because the keyboard took the
  // colour.
  Note(file_.WriteKeyColour(profile, slot_.active_slot, led, KeyColour{colour, with_base}), profile);
  return {WriteOutcome::Written, colour};
}

void PerKeyColours::SetPaintColour(int profile, Colour colour) {
  if (!ValidProfile(profile)) return;
  slot_.paint = colour & kColourMask;
  WriteSlotSettings(profile);
}

std::vector<KeyRecolour> PerKeyColours::SetBaseColour(int profile, Colour colour) {
  return SetBaseColourOnKeyboard(profile, colour).changed;
}

PerKeyColours::BaseColourOutcome PerKeyColours::SetBaseColourOnKeyboard(int profile,
                                                                       Colour colour) {
  // Masked before the comparison, so bits above 24 never make the colour look new.
  colour &= kColourMask;
  if (!ValidProfile(profile) || colour == slot_.base) return {WriteOutcome::NotNeeded, {}};
  // The keyboard first: a colour it does not take changes nothing here either.
  std::array<Colour, kLedCount> leds = table_[profile];
  // A copy is changed, so the table stays untouched unless the keyboard takes the new colours.
  for (int led = 0; led < kLedCount; ++led) {
    if (follows_base_[profile][led]) leds[led] = colour;
  }
  const BracketResult sent = SendColours(profile, leds);
  if (sent.result != device::kOk) {
    // Chunks before the refused one may have landed: the keyboard gets the old colours back.
    if (sent.opened) SendColours(profile, table_[profile]);
    return {WriteOutcome::Failed, {}};
  }
  // The base colour is committed only after every chunk was taken.
  slot_.base = colour;
  WriteSlotSettings(profile);
  // Each LED once in table and file; every button on a following LED is reported.
  std::vector<KeyRecolour> changed;
  // Several controls can share an LED: each G key is reported in changed, but LED 125 is written
  // to the table and the file once.
  std::array<bool, kLedCount> recoloured{};
  const auto follow = [&](int control_id, int led) {
    if (!follows_base_[profile][led]) return;
    changed.push_back({control_id, colour});
    if (recoloured[led]) return;
    recoloured[led] = true;
    table_[profile][led] = colour;
    Note(file_.WriteKeyColour(profile, slot_.active_slot, led, KeyColour{colour, true}), profile);
  };
  // Reported in this order: key buttons, then G keys, then the Fn key.
  for (const keys::KeyButton& b : keys::KeyButtonTable()) follow(b.control_id, b.led);
  for (const int id : keys::kGKeyControlIds) follow(id, keys::kGKeyLedIndex);
  follow(keys::kFnControlId, keys::kFnLedIndex);
  return {WriteOutcome::Written, changed};
}

void PerKeyColours::SetTool(int profile, int tool) {
  if (!ValidProfile(profile) || (tool != 0 && tool != 1)) return;
  slot_.tool = tool;
  WriteSlotSettings(profile);
}

void PerKeyColours::SelectSlot(int profile, int slot) {
  if (!ValidProfile(profile) || slot < 0 || slot >= kSlotCount) return;
  // The load runs even when the file refused the new active slot.
  Note(file_.WriteActiveSlot(profile, slot), profile);
  LoadActiveSlot(profile);
}

void PerKeyColours::RenameSlot(int profile, const std::u16string& name) {
  if (!ValidProfile(profile)) return;
  // The name goes to the slot in the shared slot state, the one loaded last.
  Note(file_.WriteSlotName(profile, slot_.active_slot, name), profile);
}

void PerKeyColours::ResetFromTemplate(int profile) {
  if (!ValidProfile(profile)) return;
  Note(file_.ResetFromTemplate(profile), profile);
  LoadActiveSlot(profile);
}

std::optional<std::u16string> PerKeyColours::TakeUnwrittenFile() {
  // Clears the record, so a later refusal is reported again.
  return std::exchange(unwritten_file_, std::nullopt);
}

void PerKeyColours::WriteSlotSettings(int profile) {
  // The whole settings record is rewritten after any change to tool, paint or base.
  Note(file_.WriteSlotSettings(profile, slot_.active_slot,
                               SlotSettings{slot_.tool, slot_.base, slot_.paint}),
       profile);
}

void PerKeyColours::Note(bool written, int profile) {
  // Only the first refusal's path is kept until it is taken; later ones are dropped.
  if (!written && !unwritten_file_) unwritten_file_ = file_.Path(profile);
}

}  // namespace vendrel::lighting
