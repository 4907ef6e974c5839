// A base folder holding the demo school at its largest (3599 students, placed by Otomat), made
// through tabloria-cli once per benchmark program and removed at its end.
#pragma once

#include <unistd.h>

#include <filesystem>
#include <string>

#include "process_run.h"

namespace bench {

struct DemoHome {
  std::filesystem::path dir = std::filesystem::temp_directory_path() /
                              ("tabloria-demo-bench-" + std::to_string(::getpid()));

  DemoHome() {
    std::filesystem::create_directories(dir);
    RunProcess({TABLORIA_CLI, "--home", Home(), "demo", "--students", "3599"});
    RunProcess({TABLORIA_CLI, "--home", Home(), "otomat"});
  }
  ~DemoHome() { std::filesystem::remove_all(dir); }
  std::string Home() const { return (dir / "home").string(); }
  std::string ProgramFolder() const { return (dir / "home" / "Tabloria" / "01").string(); }
  std::string File(const std::string& name) const { return (dir / name).string(); }

  static DemoHome& Get() {
    static DemoHome demo;
    return demo;
  }
};

}  // namespace bench
