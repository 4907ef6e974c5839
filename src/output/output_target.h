// A file the user names for an output (workbook, PDF), checked before anything is built: devices,
// pipes, folders and the program's own data files are refused; a symbolic link is written
// through.
#pragma once

#include <filesystem>

#include "data/data_error.h"
#include "data/io_obj.h"

namespace tabloria {

// Raised before anything was built or written: the file named is left as it was.
class OutputTargetRefused : public DataError {
 public:
  using DataError::DataError;
};

// The path to write for target (the file a symbolic link points to, else target itself); throws
// OutputTargetRefused with the reason.
std::filesystem::path CheckedOutputTarget(const TIOObj& io, const std::filesystem::path& target);

}  // namespace tabloria
