// The floor of the benchmark figures: the slimmest client of Quorva.dll, which plays a list of
// control requests one after the other, each sent once its predecessor's reply has come. The
// library's own reader thread hands each reply to our callback, which copies it and sets the one
// event the sender waits on. Nothing else runs: no window, no store, no progress picture. What the
// program spends beyond this client on the same packets is its own.
//
//   floor_client QUORVA_DLL PLAY_LIST CONTROL_PORT [MARKER_FILE]
//
// PLAY_LIST holds one step a line: "> HEX" (a 64-byte request, 128 hex digits) or "wait MICROS"
// (a pause the exchange prescribes, slept as the program sleeps it). With MARKER_FILE, its bytes
// are first written durably beside it (temporary file, flush, rename), as the program records a
// write it begins, and that write is timed on its own. Once the library reports the keyboard
// attached, the client asks kbsim's control port for `now` and plays the list at once.
// Prints "start MICROS" (kbsim's clock before the first request), "requests N", "play_us N" (this
// machine's clock, first send to last reply) and, with MARKER_FILE, "marker_us N" and "entry_us N"
// (the same bytes kept as a history entry beside it, as the program keeps one before a write that
// changes the keyboard's key maps or macros). Exit code 0
// when every request got its reply, 1 when not, 2 for a wrong command line or play list.
#include <winsock2.h>
#include <windows.h>

#include <array>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "device/check_value.h"
#include "device/descriptors.h"
#include "device/hid_records.h"
#include "device/win32/quorva_loader.h"

namespace {

namespace records = vendrel::device::records;
using Packet = std::array<std::uint8_t, 64>;

struct Step {
  bool is_wait = false;
  DWORD wait_ms = 0;
  Packet request{};
};

class OwnedHandle {
 public:
  explicit OwnedHandle(HANDLE handle) : handle_(handle == INVALID_HANDLE_VALUE ? nullptr : handle) {}
  ~OwnedHandle() {
    if (handle_ != nullptr) CloseHandle(handle_);
  }
  OwnedHandle(const OwnedHandle&) = delete;
  OwnedHandle& operator=(const OwnedHandle&) = delete;
  HANDLE Get() const { return handle_; }

 private:
  HANDLE handle_;
};

// The reply slot: written by the library's reader thread, read after the event.
HANDLE g_reply_event = nullptr;
Packet g_reply{};
volatile LONG g_replies = 0;

const std::uint8_t* AtAddress(std::uint32_t address) {
  return reinterpret_cast<const std::uint8_t*>(static_cast<std::uintptr_t>(address));
}

int __stdcall OnLibraryEvent(void* event_record) {
  const auto* event = static_cast<const std::uint8_t*>(event_record);
  if (event == nullptr || records::GetU32(event, records::kEventOffKind) != 1) return 1;
  const std::uint8_t* unit = AtAddress(records::GetU32(event, records::kEventOffUnit));
  if (unit == nullptr || records::GetU32(unit, records::kUnitOffTag) != vendrel::device::kTagCtrl) return 1;
  const std::uint32_t length = records::GetU32(unit, records::kUnitOffCount);
  const std::uint8_t* report = AtAddress(records::GetU32(unit, records::kUnitOffReport));
  if (report == nullptr) return 1;
  std::memcpy(g_reply.data(), report, length < g_reply.size() ? length : g_reply.size());
  InterlockedIncrement(&g_replies);
  SetEvent(g_reply_event);
  return 1;
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

bool ReadPlayList(const char* path, std::vector<Step>& steps) {
  std::ifstream in(path);
  if (!in) return false;
  std::string line;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty()) continue;
    Step step;
    if (line.rfind("wait ", 0) == 0) {
      step.is_wait = true;
      step.wait_ms = static_cast<DWORD>(std::stoul(line.substr(5)) / 1000);
    } else if (line.rfind("> ", 0) == 0 && line.size() == 2 + 2 * step.request.size()) {
      for (std::size_t i = 0; i < step.request.size(); ++i) {
        const int high = HexDigit(line[2 + 2 * i]);
        const int low = HexDigit(line[3 + 2 * i]);
        if (high < 0 || low < 0) return false;
        step.request[i] = static_cast<std::uint8_t>(high * 16 + low);
      }
    } else {
      return false;
    }
    steps.push_back(step);
  }
  return true;
}

double Micros(LARGE_INTEGER from, LARGE_INTEGER to) {
  static LARGE_INTEGER frequency{};
  if (frequency.QuadPart == 0) QueryPerformanceFrequency(&frequency);
  return static_cast<double>(to.QuadPart - from.QuadPart) * 1e6 / static_cast<double>(frequency.QuadPart);
}

// The program's durable replacement of a file: a temporary file written and flushed, then
// renamed over the target with write-through.
bool WriteDurably(const std::wstring& path, const std::vector<char>& bytes) {
  const std::wstring temp = path + L".tmp";
  bool ok = false;
  {
    OwnedHandle file(CreateFileW(temp.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL,
                                 nullptr));
    if (file.Get() == nullptr) return false;
    DWORD wrote = 0;
    ok = bytes.empty() || (WriteFile(file.Get(), bytes.data(), static_cast<DWORD>(bytes.size()), &wrote, nullptr) &&
                           wrote == bytes.size());
    ok = ok && FlushFileBuffers(file.Get());
  }
  ok = ok && MoveFileExW(temp.c_str(), path.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH);
  if (!ok) DeleteFileW(temp.c_str());
  return ok;
}

// Reads the names of the files beside PATH, as a folder listing does; returns how many there are.
int ListFolderOf(const std::wstring& path) {
  const std::size_t slash = path.find_last_of(L"\\/");
  const std::wstring pattern = (slash == std::wstring::npos ? std::wstring() : path.substr(0, slash + 1)) + L"*";
  WIN32_FIND_DATAW found{};
  HANDLE search = FindFirstFileW(pattern.c_str(), &found);
  if (search == INVALID_HANDLE_VALUE) return 0;
  int count = 0;
  do {
    ++count;
  } while (FindNextFileW(search, &found));
  FindClose(search);
  return count;
}

std::wstring Wide(const char* text) {
  std::wstring out;
  const int n = MultiByteToWideChar(CP_UTF8, 0, text, -1, nullptr, 0);
  if (n <= 1) return out;
  out.resize(static_cast<std::size_t>(n - 1));
  MultiByteToWideChar(CP_UTF8, 0, text, -1, out.data(), n);
  return out;
}

class ControlLink {
 public:
  explicit ControlLink(unsigned short port) {
    WSADATA data;
    if (WSAStartup(MAKEWORD(2, 2), &data) != 0) return;
    started_ = true;
    socket_ = ::socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
    if (socket_ == INVALID_SOCKET) return;
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(port);
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (connect(socket_, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) return;
    const BOOL yes = TRUE;
    setsockopt(socket_, IPPROTO_TCP, TCP_NODELAY, reinterpret_cast<const char*>(&yes), sizeof yes);
    connected_ = true;
  }
  ~ControlLink() {
    if (socket_ != INVALID_SOCKET) closesocket(socket_);
    if (started_) WSACleanup();
  }
  ControlLink(const ControlLink&) = delete;
  ControlLink& operator=(const ControlLink&) = delete;

  // kbsim's log clock now, or an empty string.
  std::string Now() {
    if (!connected_) return {};
    const char request[] = "now\n";
    if (send(socket_, request, static_cast<int>(sizeof request - 1), 0) != static_cast<int>(sizeof request - 1)) return {};
    std::string line;
    char c = 0;
    while (line.size() < 64 && recv(socket_, &c, 1, 0) == 1 && c != '\n') line.push_back(c);
    if (line.rfind("ok ", 0) != 0) return {};
    return line.substr(3);
  }

 private:
  bool started_ = false;
  bool connected_ = false;
  SOCKET socket_ = INVALID_SOCKET;
};

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4 && argc != 5) {
    std::fprintf(stderr, "usage: floor_client QUORVA_DLL PLAY_LIST CONTROL_PORT [MARKER_FILE]\n");
    return 2;
  }
  std::vector<Step> steps;
  if (!ReadPlayList(argv[2], steps)) {
    std::fprintf(stderr, "floor_client: %s is no play list\n", argv[2]);
    return 2;
  }
  std::vector<char> marker;
  if (argc == 5) {
    std::ifstream in(argv[4], std::ios::binary);
    if (!in) {
      std::fprintf(stderr, "floor_client: cannot read %s\n", argv[4]);
      return 2;
    }
    marker.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }

  using namespace vendrel::device;
  const std::wstring library_path = Wide(argv[1]);
  const auto quorva = LoadQuorva(library_path.c_str());
  if (!quorva || quorva->Init(0) <= 0) {
    std::fprintf(stderr, "floor_client: %s does not load\n", argv[1]);
    return 1;
  }
  const OwnedHandle reply_event(CreateEventW(nullptr, FALSE, FALSE, nullptr));
  g_reply_event = reply_event.Get();
  const auto callback_address = static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(&OnLibraryEvent));
  std::uint32_t unit = 0;
  if (quorva->RequestAsyncRead(kCtrlDescriptor.data(), &OnLibraryEvent, kTagCtrl,
                               CheckValue(kCtrlDescriptor, callback_address, kTagCtrl), &unit) <= 0) {
    std::fprintf(stderr, "floor_client: no reading unit\n");
    return 1;
  }
  // The library connects to kbsim on its own thread; the keyboard counts once it says so.
  const std::uint32_t count_check = CheckValue(kCtrlDescriptor, 0, 0);
  int attached = 0;
  for (int i = 0; i < 500 && attached <= 0; ++i) {
    attached = quorva->RequestGetDeviceCount(kCtrlDescriptor.data(), nullptr, 0, count_check, 0);
    if (attached <= 0) Sleep(10);
  }
  if (attached <= 0) {
    std::fprintf(stderr, "floor_client: the keyboard is not attached\n");
    return 1;
  }

  if (argc == 5) {
    const std::wstring marker_path = Wide(argv[4]) + L".floor";
    LARGE_INTEGER before, after;
    QueryPerformanceCounter(&before);
    const bool written = WriteDurably(marker_path, marker);
    QueryPerformanceCounter(&after);
    DeleteFileW(marker_path.c_str());
    if (!written) {
      std::fprintf(stderr, "floor_client: the marker was not written\n");
      return 1;
    }
    std::printf("marker_us %.0f\n", Micros(before, after));
    // The history entry kept before the same write: the keeper lists its folder for the entry's
    // sequence, writes the summary and the settings file (the cache's bytes) durably, and lists
    // the folder again to prune.
    const std::wstring entry_path = Wide(argv[4]) + L".entry";
    const std::wstring summary_path = Wide(argv[4]) + L".summary";
    QueryPerformanceCounter(&before);
    ListFolderOf(entry_path);
    const bool kept = WriteDurably(summary_path, std::vector<char>(12, '\0')) &&
                      WriteDurably(entry_path, marker);
    ListFolderOf(entry_path);
    QueryPerformanceCounter(&after);
    DeleteFileW(summary_path.c_str());
    DeleteFileW(entry_path.c_str());
    if (!kept) {
      std::fprintf(stderr, "floor_client: the history entry was not written\n");
      return 1;
    }
    std::printf("entry_us %.0f\n", Micros(before, after));
  }

  ControlLink control(static_cast<unsigned short>(std::atoi(argv[3])));
  std::vector<std::uint32_t> checks;
  for (const Step& step : steps) checks.push_back(step.is_wait ? 0 : CheckValue(kCtrlDescriptor, 0, 0, step.request));
  const std::string start = control.Now();
  if (start.empty()) {
    std::fprintf(stderr, "floor_client: kbsim did not answer now\n");
    return 1;
  }
  LARGE_INTEGER first, last;
  QueryPerformanceCounter(&first);
  int requests = 0;
  for (std::size_t i = 0; i < steps.size(); ++i) {
    if (steps[i].is_wait) {
      Sleep(steps[i].wait_ms);
      continue;
    }
    ResetEvent(g_reply_event);
    if (quorva->RequestWriteOne(kCtrlDescriptor.data(), nullptr, 0, steps[i].request.data(),
                                static_cast<std::uint32_t>(steps[i].request.size()), checks[i], 0) <= 0) {
      std::fprintf(stderr, "floor_client: request %d was refused\n", requests + 1);
      return 1;
    }
    if (WaitForSingleObject(g_reply_event, 1000) != WAIT_OBJECT_0) {
      std::fprintf(stderr, "floor_client: no reply to request %d\n", requests + 1);
      return 1;
    }
    ++requests;
  }
  QueryPerformanceCounter(&last);
  std::printf("start %s\nrequests %d\nplay_us %.0f\n", start.c_str(), requests, Micros(first, last));
  std::fflush(stdout);
  // The library's threads run until the process ends; nothing to release by hand.
  ExitProcess(0);
}
