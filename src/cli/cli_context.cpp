#include "cli/cli_context.h"

#include <iostream>

#include "cli/command_registry.h"

namespace tabloria::cli {

std::vector<RegisterFn>& CommandFamilies() {
  static std::vector<RegisterFn> families;
  return families;
}

Folders CliContext::ResolveFolders() const {
  return Folders::Resolve(home);
}

TIOObj& CliContext::Open() {
  if (!io_) {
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

}  // namespace tabloria::cli
