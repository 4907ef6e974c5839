/*
 * Replaces the program file with a newer signed one from the bucket and limits how often that is
 * tried. IsCheckUpdated goes from date check to signature, download, verification and two renames,
 * and each stage runs only if the one before it succeeded. Failures end up as text in failure_ and
 * a false result rather than as exceptions. UpdateCheckRunner runs this on a worker thread and
 * keeps the last result.
 */
#include "backup/update_program.h"

#include <sodium.h>

#include <fstream>
#include <future>
#include <system_error>
#include <thread>

#include "common/failure_text.h"
#include "common/log.h"
#include "common/platform.h"

namespace tabloria {
namespace fs = std::filesystem;

namespace {

constexpr const char* kClass = "TAWS3ClientUpdateProgram";
// A program file is a few tens of MB; anything near this is not one of ours.
constexpr uintmax_t kMaxProgramBytes = uintmax_t{512} << 20;

// Uses the error_code overloads, so a file that can't be removed is logged and the check goes on.
void RemoveIfThere(const fs::path& p) {
  std::error_code ec;
  if (fs::exists(p, ec)) fs::remove(p, ec);
  if (ec) Log(kClass, "IsCheckUpdated", p.string() + ": " + ec.message());
}

// The size is tested before the buffer is allocated. A file that turns out shorter than its
// reported size sets the stream's fail state and throws; IsCheckUpdated turns that into a failure
// text.
std::string ReadWhole(const fs::path& p) {
  const uintmax_t size = fs::file_size(p);
  if (size > kMaxProgramBytes) throw std::runtime_error(p.string() + ": dosya çok büyük");
  std::ifstream in(p, std::ios::binary);
  std::string data(static_cast<size_t>(size), '\0');
  in.read(data.data(), static_cast<std::streamsize>(size));
  if (!in) throw std::runtime_error(p.string() + ": dosya okunamadı");
  return data;
}

}  // namespace

bool VerifyEd25519(const std::string& public_key_hex, std::string_view message,
                   std::string_view signature) {
  // sodium_init returns 1 when the library is already initialised, so only a negative value is a
  // failure.
  if (sodium_init() < 0) return false;
  unsigned char key[crypto_sign_PUBLICKEYBYTES];
  size_t key_len = 0;
  const char* end = nullptr;
  // sodium_hex2bin stops at the first non-hex character and, given an end pointer, still returns
  // 0. Comparing key_len catches this: 64 characters with a "g" at position 10 yield fewer than 32
  // bytes and are refused.
  if (public_key_hex.size() != 2 * crypto_sign_PUBLICKEYBYTES ||
      sodium_hex2bin(key, sizeof key, public_key_hex.data(), public_key_hex.size(), nullptr,
                     &key_len, &end) != 0 ||
      key_len != sizeof key) {
    return false;
  }
  if (signature.size() != crypto_sign_BYTES) return false;
  return crypto_sign_verify_detached(reinterpret_cast<const unsigned char*>(signature.data()),
                                     reinterpret_cast<const unsigned char*>(message.data()),
                                     message.size(), key) == 0;
}

std::string UpdatedQuestion(const std::string& program_name) {
  return program_name +
         " güncellendi. Güncel uygulamayı kullanmak için uygulamayı kapatıp açmanız "
         "gerekmektedir. Uygulamayı şimdi kapatmak istiyormusunuz?";
}

TAWS3ClientUpdateProgram::TAWS3ClientUpdateProgram(S3Connection connection, std::string bucket,
                                                   std::string public_key_hex,
                                                   std::string program_name)
    : TAWS3Client(std::move(connection), std::move(bucket)),
      FProgramName(std::move(program_name)),
      public_key_hex_(std::move(public_key_hex)) {
  // Tests the member because the parameter has already been moved from.
  if (FProgramName.empty()) FProgramName = platform::ExecutablePath().filename().string();
}

bool TAWS3ClientUpdateProgram::IsCheckUpdated(const fs::path& local_path) {
  // Set before any work, so a failed check also counts towards the runner's ten-minute pause.
  last_check_ = std::chrono::system_clock::now();
  failure_.clear();
  try {
    const std::string n = ProgramName();
    Log(kClass, "ProgramFileName :", n);
    // The name is joined to local_path and to the "new" and "old" prefixes, so a separator or a
    // dot name could point outside that folder.
    if (n.empty() || n == "." || n == ".." || n.find('/') != std::string::npos ||
        n.find('\\') != std::string::npos) {
      return Failed("programın dosya adı kullanılamıyor");
    }
    const fs::path cur = local_path / n;
    const fs::path fresh = local_path / ("new" + n);
    const fs::path old = local_path / ("old" + n);
    const bool newer = RemoteCheckFileDate(n, cur);
    // An empty answer and an unanswered question look alike here; only the first means "no update".
    if (!LastError().empty()) return Failed("nesne deposuna sorulamadı: " + LastError());
    if (!newer) return false;
    // Without a key nothing downloaded could be trusted, so nothing is fetched at all.
    if (public_key_hex_.empty()) {
      return Failed("ayarlarda update_public_key yok; güncelleme kurulmadı");
    }
    RemoveIfThere(fresh);
    RemoveIfThere(old);
    std::string signature;
    // The signature comes first, capped at 1024 bytes, so a missing one costs no program download.
    if (!DownloadBytes(n + kSignatureSuffix, signature, 1024)) {
      return Failed(n + kSignatureSuffix + " imzası yok (" + LastError() +
                    "); güncelleme kurulmadı");
    }
    if (!DownloadFile(n, fresh)) return Failed(n + " indirilemedi: " + LastError());
    // Verifies the bytes read back from disk, the same file that is renamed into place below.
    if (!VerifyEd25519(public_key_hex_, ReadWhole(fresh), signature)) {
      RemoveIfThere(fresh);
      return Failed(n + " dosyasının imzası tutmuyor; güncelleme kurulmadı");
    }
    // The new file runs like the one it replaces.
    std::error_code ec;
    fs::permissions(fresh, fs::status(cur).permissions(), fs::perm_options::replace, ec);
    // The current file must move aside before the new one takes its name; if this rename fails,
    // the current file is still in place and the check stops.
    fs::rename(cur, old, ec);
    if (ec) {
      return Failed(cur.string() + " dosyası " + old.string() +
                    " adına taşınamadı: " + SystemFailureText(ec));
    }
    fs::rename(fresh, cur, ec);
    const bool ok = !ec;
    if (!ok) Failed(fresh.string() + " dosyası taşınamadı: " + SystemFailureText(ec));
    // After a successful rename nothing is left under this name; after a failed one this deletes
    // the download.
    RemoveIfThere(fresh);
    platform::SyncFolder(local_path);
    return ok;
  } catch (const std::exception& e) {
    Failed(UserErrorText(e));
  } catch (...) {
    Failed("bilinmeyen bir hata");
  }
  return false;
}

// Returns false so that callers can record the reason and leave in one statement.
bool TAWS3ClientUpdateProgram::Failed(const std::string& reason) {
  failure_ = reason;
  Log(kClass, "IsCheckUpdated", reason);
  return false;
}

bool UpdateCheckRunner::Check(const fs::path& data_root, const std::function<void()>& pump) {
  using namespace std::chrono;
  const auto last = client_.LastCheckTime();
  // duration_cast drops the seconds: 10 min 59 s counts as 10 and returns the stored result, 11
  // min runs a new check. The zero time means no check has run yet.
  if (last != system_clock::time_point{} && duration_cast<minutes>(now_() - last).count() <= 10) {
    return result_;
  }
  std::packaged_task<bool()> task([this, data_root] { return client_.IsCheckUpdated(data_root); });
  // The future must be taken before the task is moved into the thread.
  std::future<bool> done = task.get_future();
  std::thread worker(std::move(task));
  // Wakes about every 30 ms to call pump on the caller's thread until the worker finishes.
  while (done.wait_for(milliseconds(30)) != std::future_status::ready) {
    if (pump) pump();
  }
  worker.join();
  result_ = done.get();
  return result_;
}

}  // namespace tabloria
