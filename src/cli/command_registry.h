// Registration of the CLI's command families: each commands_*.cpp defines one static
// CommandFamily object whose function adds its subcommands to the application.
#pragma once

#include <functional>
#include <vector>

namespace CLI {
class App;
}

namespace tabloria::cli {

struct CliContext;
using RegisterFn = std::function<void(CLI::App&, CliContext&)>;

std::vector<RegisterFn>& CommandFamilies();

struct CommandFamily {
  explicit CommandFamily(RegisterFn fn) { CommandFamilies().push_back(std::move(fn)); }
};

}  // namespace tabloria::cli
