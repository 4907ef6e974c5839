#include "cli/cli_context.h"

#include <iostream>
#include <stdexcept>

#include "cli/command_registry.h"
#include "common/failure_text.h"

namespace tabloria::cli {
namespace fs = std::filesystem;

std::vector<RegisterFn>& CommandFamilies() {
  static std::vector<RegisterFn> families;
  return families;
}

Folders CliContext::ResolveFolders() const {
  return Folders::Resolve(home);
}

namespace {

// A folder that cannot be written refuses every writing command in one sentence, before anything
// is read or changed.
bool NotWritable(const std::error_code& ec) {
  return ec == std::errc::read_only_file_system || ec == std::errc::permission_denied ||
         ec == std::errc::operation_not_permitted;
}

}  // namespace

void CliContext::Lock() {
  if (writer_) return;
  // A reader's lock would keep this process's own writer out: a command either reads or writes.
  if (lock_.Held()) throw std::logic_error("a reading command asked for the writer's lock");
  const Folders folders = ResolveFolders();
  try {
    folders.CreateMissing();
    if (!lock_.Acquire(folders.Home, "tabloria-cli")) {
      throw std::runtime_error(lock_.RefusalText());
    }
    writer_ = true;
  } catch (const std::filesystem::filesystem_error& e) {
    if (!NotWritable(e.code())) throw;
    throw HomeNotWritableError(
        Describe(Failure::HomeNotWritable, folders.Home, SystemFailureText(e.code())));
  }
}

TIOObj& CliContext::Open() {
  if (!io_) {
    Lock();
    auto io = std::make_unique<TIOObj>(ResolveFolders());
    io->folders.CreateMissing();
    io->LoadAll();
    for (const std::string& note : io->LoadNotes) std::cerr << note << "\n";
    io_ = std::move(io);
  }
  return *io_;
}

void CliContext::LockForReading() {
  if (lock_.Held()) return;
  const Folders folders = ResolveFolders();
  // A base folder that does not exist yet holds nothing to guard; a reader does not create it.
  std::error_code ec;
  if (!fs::is_directory(folders.Home, ec)) return;
  if (!lock_.AcquireShared(folders.Home)) throw std::runtime_error(lock_.RefusalText());
}

TIOObj& CliContext::Read() {
  if (!io_) {
    LockForReading();
    auto io = std::make_unique<TIOObj>(ResolveFolders());
    io->LoadForReading();
    for (const std::string& note : io->LoadNotes) std::cerr << note << "\n";
    io_ = std::move(io);
  }
  return *io_;
}

void CliContext::Save() {
  Open().SaveAll();
}

void CliContext::Fail(const std::string& message) {
  std::cerr << message << "\n";
  exit_code = kFailed;
}

bool CliContext::Ask(const std::string& question) {
  std::cout << question << "\n" << (yes ? "evet" : "hayır") << "\n";
  if (!yes) {
    Fail(
        "Soru \"hayır\" diye yanıtlandı; hiçbir şey değiştirilmedi (\"evet\" demek için --yes "
        "verin).");
  }
  return yes;
}

}  // namespace tabloria::cli
