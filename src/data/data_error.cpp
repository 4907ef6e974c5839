/*
 * Builds the exception's text from path and message, and keeps kind and path for the handler.
 */
#include "data/data_error.h"

namespace tabloria {
namespace {

std::string Compose(const std::filesystem::path& path, const std::string& message) {
  return path.empty() ? message : path.string() + ": " + message;
}

}  // namespace

// The base class is initialised before the members, so Compose reads path before it is moved into
// path_.
DataError::DataError(ErrorKind kind, std::filesystem::path path, const std::string& message)
    : std::runtime_error(Compose(path, message)), kind_(kind), path_(std::move(path)) {}

}  // namespace tabloria
