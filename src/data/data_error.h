// Errors of the data layer: a kind, the file concerned and a message naming record and field.
#pragma once

#include <filesystem>
#include <stdexcept>
#include <string>

namespace tabloria {

enum class ErrorKind {
  NotFound,    // a file or record that must exist does not
  Corruption,  // a file's content breaks its format or a value is out of range
  IOError,     // the operating system refused a read, write or open
  Full,        // a store or table is at its capacity
  Invalid,     // an argument a caller passed is not acceptable
};

class DataError : public std::runtime_error {
 public:
  DataError(ErrorKind kind, std::filesystem::path path, const std::string& message);
  ErrorKind kind() const { return kind_; }
  const std::filesystem::path& path() const { return path_; }

 private:
  ErrorKind kind_;
  std::filesystem::path path_;
};

}  // namespace tabloria
