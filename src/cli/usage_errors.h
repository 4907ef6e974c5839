// The option parser's complaints in the words of the rest of tabloria-cli: every usage error the
// parser can raise is said in Turkish, naming the option and the value it was given.
#pragma once

#include <string>

namespace tabloria::cli {

// The Turkish text of a usage error's English message; a message the table does not know is
// reported as a usage error with the parts it names (options and values) kept.
std::string TurkishUsageError(const std::string& message);

}  // namespace tabloria::cli
