// Speed of the data core on its largest inputs: a full store (100 macros of 2000 actions and a
// text on every key record) through the settings-file codec and the files on disk, and the
// largest macro image the keyboard's memory can hold.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "store/key_store.h"
#include "macros/macro_image.h"
#include "platform/documents_folder.h"
#include "platform/file_system.h"
#include "profiles/settings_file_codec.h"
#include "store/settings_files.h"
#include "store/settings_store.h"
#include "texts/text_table.h"

namespace {

using namespace vendrel;

// Builds the largest store. It starts from the default table, gives each key-slot record of each
// profile block a 259-character text, and then adds kMaxMacros macros, each with a full-length
// name and kMaxActions actions. All changes go through the one hold s taken at the start.
void FillFullStore(store::KeyStore& full) {
  const auto s = full.Hold();
  profiles::MakeDefaultTable(s.Table());
  for (std::size_t b = 0; b < keys::kProfileBlockCount; ++b) {
    for (std::size_t r = 0; r < keys::kKeySlotRecords; ++r) {
      s.Table().At(b, r).type = keys::AssignmentType::TextBlock;
      // The text index is b * kRecordsPerBlock + r, so each block fills only its first
      // kKeySlotRecords indices. The letter cycles with r: r = 27 gives 'b'.
      s.Strings().Set(b * keys::kRecordsPerBlock + r, std::u16string(259, static_cast<char16_t>(u'a' + r % 26)));
    }
  }
  for (macros::MacroId id = 1; id <= macros::kMaxMacros; ++id) {
    macros::MacroRecord m;
    m.id = id;
    m.name = std::u16string(macros::kMaxNameLength, u'n');
    m.cycles = 3;
    m.actions.reserve(macros::kMaxActions);
    for (std::size_t a = 0; a < macros::kMaxActions; ++a) {
      // Each action has a delay of (a % 4000) * 10, which repeats 0..39990, and a key code of 0x10
      // + a % 40. Even a presses and odd a releases. For example, a = 4001 gives delay 10, code
      // 0x11 and Release.
      m.actions.push_back({static_cast<std::uint32_t>(a % 4000) * 10,
                           static_cast<std::uint16_t>(0x10 + a % 40),
                           a % 2 ? macros::ActionKind::Release : macros::ActionKind::Press});
    }
    s.Macros().push_back(std::move(m));
  }
}

// The largest image that fits the largest macro memory the information block can state
// (255 units of 128 bytes): 100 named macros with as many actions as fit.
std::vector<macros::MacroRecord> LargestImageMacros() {
  // 128 * 255 = 32640 bytes.
  constexpr std::size_t kSpace = 128 * 255;
  std::vector<macros::MacroRecord> list(macros::kMaxMacros);
  for (std::size_t i = 0; i < list.size(); ++i) {
    list[i].id = static_cast<macros::MacroId>(i + 1);
    // Names repeat every ten macros: i = 12 gives "Macro 2", the same name as i = 2.
    list[i].name = u"Macro " + std::u16string(1, static_cast<char16_t>(u'0' + i % 10));
  }
  // Adds one press to each macro in turn, so action counts never differ by more than one. The
  // first press that pushes the named image past 32640 bytes is taken back and the loop ends,
  // which leaves the fullest list that fits. Each step resizes the whole list, but this is setup
  // only and is not timed.
  for (std::size_t i = 0;; i = (i + 1) % list.size()) {
    list[i].actions.push_back({120, 0x1E, macros::ActionKind::Press});
    if (macros::MacroImageSizes(list).with_names > kSpace) {
      list[i].actions.pop_back();
      break;
    }
  }
  return list;
}

// The store is held once, outside the timed loop, so only SerializeStore is measured. The same
// bytes vector is reused on every iteration.
void BM_EncodeFullStore(benchmark::State& state) {
  store::KeyStore store;
  FillFullStore(store);
  const auto held = store.Hold();
  std::vector<std::uint8_t> bytes;
  for (auto _ : state) {
    store::SerializeStore(held.Settings(), bytes);
    benchmark::DoNotOptimize(bytes.data());
  }
  // Throughput multiplies the last run's size by the iteration count. This is exact as long as
  // every run serializes the same unchanged store, as it does here.
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes.size()));
  state.counters["file_bytes"] = static_cast<double>(bytes.size());
}
BENCHMARK(BM_EncodeFullStore)->Unit(benchmark::kMillisecond);

// The file bytes are made once from a full store. Every iteration then decodes them into the one
// target held outside the loop. The result is kept from being optimized away but is not checked.
void BM_DecodeFullStore(benchmark::State& state) {
  store::KeyStore store;
  FillFullStore(store);
  std::vector<std::uint8_t> bytes;
  store::SerializeStore(store.Hold().Settings(), bytes);
  store::KeyStore target;
  const auto held = target.Hold();
  for (auto _ : state) {
    const auto r = store::DeserializeStore(bytes, held.Settings());
    benchmark::DoNotOptimize(r);
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes.size()));
}
BENCHMARK(BM_DecodeFullStore)->Unit(benchmark::kMillisecond);

void BM_EncodeLargestMacroImage(benchmark::State& state) {
  const auto list = LargestImageMacros();
  // The buffer is sized to with_names exactly, the same form the encoder is asked to write (true).
  std::vector<std::uint8_t> image(macros::MacroImageSizes(list).with_names);
  for (auto _ : state) {
    const auto r = macros::EncodeMacros(list, image, true);
    benchmark::DoNotOptimize(r);
    benchmark::DoNotOptimize(image.data());
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * image.size()));
  state.counters["image_bytes"] = static_cast<double>(image.size());
}
BENCHMARK(BM_EncodeLargestMacroImage)->Unit(benchmark::kMicrosecond);

void BM_DecodeLargestMacroImage(benchmark::State& state) {
  const auto list = LargestImageMacros();
  std::vector<std::uint8_t> image(macros::MacroImageSizes(list).with_names);
  macros::EncodeMacros(list, image, true);
  macros::MacroList out;
  for (auto _ : state) {
    // Every iteration decodes the same image into the one out list, which is reused across
    // iterations.
    const auto r = macros::DecodeMacros(image, u"Macro", out);
    benchmark::DoNotOptimize(r);
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * image.size()));
}
BENCHMARK(BM_DecodeLargestMacroImage)->Unit(benchmark::kMicrosecond);

// The largest settings file on disk, in a folder of its own.
class FileFixture {
 public:
  // mkdtemp replaces the XXXXXX in place to make a folder unique to this fixture. The folder,
  // documents and SettingsFiles are built in this order because each needs the one before it. The
  // store is filled after SettingsFiles exists and is then saved once, so each benchmark starts
  // with the largest file already on disk.
  FileFixture() {
    std::string pattern = (std::filesystem::temp_directory_path() / "vendrel-bench-XXXXXX").string();
    if (mkdtemp(pattern.data()) != nullptr) folder_ = pattern;
    documents_ = std::make_unique<platform::FixedDocumentsFolder>(folder_.u16string());
    files_ = std::make_unique<store::SettingsFiles>(store, platform::PortableFileSystem(),
                                                       *documents_, texts_);
    FillFullStore(store);
    path = (folder_ / "largest.fwc").u16string();
    files_->SaveSettingsFile(path);
  }
  // Removes the whole folder. The error_code form makes a failure to remove it silent instead of
  // throwing.
  ~FileFixture() {
    std::error_code ec;
    std::filesystem::remove_all(folder_, ec);
  }
  store::SettingsFiles& Files() { return *files_; }

  store::WorkingStore store;
  std::u16string path;

 private:
  std::filesystem::path folder_;
  std::unique_ptr<platform::FixedDocumentsFolder> documents_;
  texts::TextTable texts_;
  std::unique_ptr<store::SettingsFiles> files_;
};

void BM_ValidateLargestFile(benchmark::State& state) {
  // Each iteration reads and checks the same file. Any result other than Valid marks the run as
  // failed.
  FileFixture f;
  for (auto _ : state) {
    const auto r = f.Files().ValidateSettingsFile(f.path);
    if (r != store::SettingsFileCheck::Valid) state.SkipWithError("file not valid");
    benchmark::DoNotOptimize(r);
  }
}
BENCHMARK(BM_ValidateLargestFile)->Unit(benchmark::kMillisecond);

void BM_LoadLargestFile(benchmark::State& state) {
  FileFixture f;
  for (auto _ : state) {
    // The hold lasts the whole iteration. ClearStore empties the store before each load, so every
    // iteration times a full load into an empty store.
    const auto held = f.store.Hold();
    f.Files().ClearStore();
    const auto r = f.Files().LoadSettingsFile(f.path);
    if (r != profiles::SettingsCodecResult::Ok) state.SkipWithError("load failed");
    benchmark::DoNotOptimize(r);
  }
}
BENCHMARK(BM_LoadLargestFile)->Unit(benchmark::kMillisecond);

void BM_SaveLargestFile(benchmark::State& state) {
  // Each iteration rewrites the same path with the full store loaded in the constructor.
  FileFixture f;
  for (auto _ : state) {
    const bool ok = f.Files().SaveSettingsFile(f.path);
    if (!ok) state.SkipWithError("save failed");
    benchmark::DoNotOptimize(ok);
  }
}
BENCHMARK(BM_SaveLargestFile)->Unit(benchmark::kMillisecond);

}  // namespace

// Supplies main, which runs every benchmark registered above.
BENCHMARK_MAIN();
