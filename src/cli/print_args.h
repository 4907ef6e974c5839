// The options of the print command, read by tabloria-cli and done by its print helper.
#pragma once

#include <optional>
#include <string>

namespace tabloria::cli {

struct PrintArgs {
  bool students = false;
  bool teachers = false;
  std::optional<int> from, only;
  std::string pdf, printer;
  bool single = false;
  bool changed = false;  // only the people whose programme changed since it was handed out
};

// The one set of print options of this process, filled by the parser.
PrintArgs& PrintOptions();

}  // namespace tabloria::cli
