// The update check: the update bucket holds the program file N and its detached Ed25519
// signature N + ".sig". A newer N is downloaded to "new" + N, its signature checked against the
// configured public key, and only then swapped in, the former file kept as "old" + N.
#pragma once

#include <chrono>
#include <filesystem>
#include <functional>
#include <string>

#include "backup/s3_client.h"

namespace tabloria {

inline constexpr const char* kSignatureSuffix = ".sig";

class TAWS3ClientUpdateProgram : public TAWS3Client {
 public:
  // public_key_hex: 64 hex digits of the Ed25519 public key ("" installs nothing). program_name:
  // the file name of the program to keep current; "" means the running executable's.
  TAWS3ClientUpdateProgram(S3Connection connection, std::string bucket, std::string public_key_hex,
                           std::string program_name = "");

  // The file name (without folder) of the program.
  const std::string& ProgramName() const { return FProgramName; }

  // Looks for a newer program file in the bucket and puts it in place in local_path (DataRoot).
  // True when a newer, correctly signed program file was installed. Never throws.
  bool IsCheckUpdated(const std::filesystem::path& local_path);

  // When IsCheckUpdated last started (the zero time before the first check).
  std::chrono::system_clock::time_point LastCheckTime() const { return last_check_; }

  // Why the last check could not finish ("" when it found no newer file or installed one): the
  // store could not be asked, the signature is missing or wrong, no key is set, a file could not
  // be moved.
  const std::string& LastFailure() const { return failure_; }

 private:
  bool Failed(const std::string& reason);

  std::string FProgramName;
  std::string public_key_hex_;
  std::string failure_;
  std::chrono::system_clock::time_point last_check_{};
};

// True when signature (64 bytes) is a valid Ed25519 signature of message under the key given as
// 64 hex digits; false for a malformed key or signature.
bool VerifyEd25519(const std::string& public_key_hex, std::string_view message,
                   std::string_view signature);

// The question asked after an update was installed.
std::string UpdatedQuestion(const std::string& program_name);

// Runs the check once per tick on a worker thread and keeps the program-wide result. The caller's
// pump runs while it waits, so a window stays responsive.
class UpdateCheckRunner {
 public:
  using Clock = std::function<std::chrono::system_clock::time_point()>;
  explicit UpdateCheckRunner(TAWS3ClientUpdateProgram& client,
                             Clock now = std::chrono::system_clock::now)
      : client_(client), now_(std::move(now)) {}

  // Does nothing when at most 10 whole minutes passed since the last check; otherwise runs
  // IsCheckUpdated(data_root) on a worker thread, calling pump while it waits. Returns the update
  // result (the last one when nothing ran).
  bool Check(const std::filesystem::path& data_root, const std::function<void()>& pump = {});

  bool Result() const { return result_; }

 private:
  TAWS3ClientUpdateProgram& client_;
  Clock now_;
  bool result_ = false;
};

}  // namespace tabloria
