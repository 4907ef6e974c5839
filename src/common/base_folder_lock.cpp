#include "common/base_folder_lock.h"

#include <fstream>
#include <thread>

namespace tabloria {
namespace fs = std::filesystem;

namespace {

constexpr const char* kLockName = "tabloria.lock";
constexpr const char* kDesktopName = "tabloria";

std::string ReadNote(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::string note(128, '\0');
  in.read(note.data(), static_cast<std::streamsize>(note.size()));
  note.resize(static_cast<size_t>(in.gcount()));
  while (!note.empty() && (note.back() == '\n' || note.back() == '\0')) note.pop_back();
  return note;
}

}  // namespace

fs::path BaseFolderLock::PathIn(const fs::path& home) {
  return home / kLockName;
}

template <class Try>
bool BaseFolderLock::Wait(const fs::path& path, std::chrono::milliseconds wait, Try try_lock) {
  const auto give_up = std::chrono::steady_clock::now() + wait;
  while (!try_lock()) {
    if (std::chrono::steady_clock::now() >= give_up) {
      holder_ = ReadNote(path);
      return false;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  holder_.clear();
  return true;
}

bool BaseFolderLock::Acquire(const fs::path& home, std::string_view who,
                             std::chrono::milliseconds wait) {
  const fs::path path = PathIn(home);
  if (!Wait(path, wait, [&] { return lock_.TryLock(path); })) return false;
  // Only the program's name: the note stays the same from run to run, so the folder's content
  // does not change when nothing else does.
  lock_.Note(std::string(who) + "\n");
  return true;
}

bool BaseFolderLock::AcquireShared(const fs::path& home, std::chrono::milliseconds wait) {
  const fs::path path = PathIn(home);
  // Readers leave the note alone: it names the last writer, whom a waiting reader is told about.
  return Wait(path, wait, [&] { return lock_.TryLockShared(path); });
}

std::string BaseFolderLock::RefusalText() const {
  return "Veriler şu anda başka bir Tabloria işlemi tarafından kullanılıyor" +
         (holder_.empty() ? std::string() : " (" + holder_ + ")") +
         ". Hiçbir şey değiştirilmedi; o işlem bitince yeniden deneyin.";
}

bool BaseFolderLock::HeldByDesktop() const {
  return holder_ == kDesktopName;
}

}  // namespace tabloria
