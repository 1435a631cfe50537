#pragma once
// The two stores of key settings: the WorkingStore that the user edits and the DeviceStore that a
// write to the keyboard copies it into. Each holds the settings of one settings file (header,
// assignment table, macro list, record texts) behind its own re-entrant lock. The content is
// reached only through a guard that Hold() returns and that holds the lock as long as it lives,
// so no code can read or change a store without its lock. Callbacks reach a store while their
// caller holds it, hence the re-entrant lock; the locks are always taken WorkingStore first.
#include <memory>
#include <mutex>
#include <optional>
#include <type_traits>
#include <utility>

#include "profiles/settings_file_codec.h"

namespace vendrel::store {

// Releases texts and macros and zeroes the table and the header.
void ClearSettings(profiles::SettingsContent& settings);

// How far the WorkingStore is known to stand on the keyboard's own settings.
enum class KeyboardBasis : int {
  Unknown,          // never read whole, or the last read failed: nothing built on it may be written
  Read,             // read whole from the keyboard; the user's edits may lie on top
  WriteUnfinished,  // a write of the store began and the keyboard did not acknowledge all of it
};

// A store's lock, held from Hold() until the guard ends, and the way to the store's content.
// Move-only: a moved-from guard holds no lock and reaches nothing. References taken from it are
// valid only while it lives. Content is SettingsContent, or const SettingsContent for a guard
// that only reads.
template <class Content>
class HeldSettings {
 public:
  HeldSettings(HeldSettings&& other) noexcept
      : lock_(std::move(other.lock_)), settings_(std::exchange(other.settings_, nullptr)) {}
  HeldSettings& operator=(HeldSettings&& other) noexcept {
    if (this != &other) {
      lock_ = std::move(other.lock_);
      settings_ = std::exchange(other.settings_, nullptr);
    }
    return *this;
  }
  HeldSettings(const HeldSettings&) = delete;
  HeldSettings& operator=(const HeldSettings&) = delete;
  ~HeldSettings() = default;

  // The whole content, for functions over a store's settings.
  Content& Settings() const { return *settings_; }
  auto& Table() const { return settings_->table; }
  auto& Macros() const { return settings_->macros; }
  auto& Strings() const { return settings_->strings; }
  // The header of the settings file the content came from (its descriptor is written back as read).
  auto& Header() const { return settings_->header; }
  // Releases texts and macros and zeroes the table and the header.
  void Clear() const
    requires(!std::is_const_v<Content>)
  {
    ClearSettings(*settings_);
  }

  // False once moved from.
  bool OwnsLock() const { return lock_.owns_lock(); }

 protected:
  HeldSettings(std::unique_lock<std::recursive_mutex> lock, Content& settings)
      : lock_(std::move(lock)), settings_(&settings) {}

 private:
  friend class KeyStore;
  std::unique_lock<std::recursive_mutex> lock_;
  Content* settings_;
};

// The WorkingStore's guard adds what the store stands on. BasisType is KeyboardBasis, const for a
// guard that only reads.
template <class Content, class BasisType>
class HeldWorkingSettings : public HeldSettings<Content> {
 public:
  HeldWorkingSettings(HeldWorkingSettings&& other) noexcept
      : HeldSettings<Content>(std::move(other)), basis_(std::exchange(other.basis_, nullptr)) {}
  HeldWorkingSettings& operator=(HeldWorkingSettings&& other) noexcept {
    if (this != &other) {
      HeldSettings<Content>::operator=(std::move(other));
      basis_ = std::exchange(other.basis_, nullptr);
    }
    return *this;
  }
  ~HeldWorkingSettings() = default;

  // Clear() leaves it alone: the caller decides what a new content stands on.
  BasisType& Basis() const { return *basis_; }

 private:
  friend class WorkingStore;
  HeldWorkingSettings(std::unique_lock<std::recursive_mutex> lock, Content& settings,
                      BasisType& basis)
      : HeldSettings<Content>(std::move(lock), settings), basis_(&basis) {}
  BasisType* basis_;
};

class KeyStore {
 public:
  using Held = HeldSettings<profiles::SettingsContent>;
  using ConstHeld = HeldSettings<const profiles::SettingsContent>;

  KeyStore();
  KeyStore(const KeyStore&) = delete;
  KeyStore& operator=(const KeyStore&) = delete;

  // Waits for the store's lock and holds it for the guard's lifetime. Re-entrant on one thread.
  [[nodiscard]] Held Hold() { return Held(std::unique_lock(mutex_), *settings_); }
  [[nodiscard]] ConstHeld Hold() const { return ConstHeld(std::unique_lock(mutex_), *settings_); }
  // The same without waiting: nothing when another thread holds the store.
  [[nodiscard]] std::optional<ConstHeld> TryHold() const {
    std::unique_lock lock(mutex_, std::try_to_lock);
    if (!lock.owns_lock()) return std::nullopt;
    return ConstHeld(std::move(lock), *settings_);
  }

 protected:
  std::recursive_mutex& Mutex() const { return mutex_; }
  profiles::SettingsContent& Content() const { return *settings_; }

 private:
  mutable std::recursive_mutex mutex_;
  // Heap-held (some 100 KiB with the text table) so that stores can live on any stack.
  std::unique_ptr<profiles::SettingsContent> settings_;
};

// What the user edits and the keyboard view shows.
class WorkingStore : public KeyStore {
 public:
  using Held = HeldWorkingSettings<profiles::SettingsContent, KeyboardBasis>;
  using ConstHeld = HeldWorkingSettings<const profiles::SettingsContent, const KeyboardBasis>;

  [[nodiscard]] Held Hold() { return Held(std::unique_lock(Mutex()), Content(), basis_); }
  [[nodiscard]] ConstHeld Hold() const {
    return ConstHeld(std::unique_lock(Mutex()), Content(), basis_);
  }

 private:
  KeyboardBasis basis_ = KeyboardBasis::Unknown;
};

// The copy committed from the WorkingStore at the start of a write; read only by that write.
class DeviceStore : public KeyStore {};

}  // namespace vendrel::store
