// How an operation talks to the user in the middle of its work: the desktop answers with its
// warning box, the CLI prints, tests script the answers.
#pragma once

#include <string>

namespace tabloria {

class Prompter {
 public:
  virtual ~Prompter() = default;
  // A message the user only acknowledges.
  virtual void warn(const std::string& text) = 0;
  // A question; true when the user confirms.
  virtual bool ask(const std::string& text) = 0;
};

}  // namespace tabloria
