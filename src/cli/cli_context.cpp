#include "cli/cli_context.h"

#include <iostream>
#include <stdexcept>

#include "cli/command_registry.h"

namespace tabloria::cli {

std::vector<RegisterFn>& CommandFamilies() {
  static std::vector<RegisterFn> families;
  return families;
}

Folders CliContext::ResolveFolders() const {
  return Folders::Resolve(home);
}

void CliContext::Lock() {
  if (lock_.Held()) return;
  const Folders folders = ResolveFolders();
  folders.CreateMissing();
  if (!lock_.Acquire(folders.Home, "tabloria-cli")) throw std::runtime_error(lock_.RefusalText());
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
