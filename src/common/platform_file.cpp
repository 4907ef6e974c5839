#include "common/platform_file.h"

namespace tabloria::platform {

UniqueFile OpenForReading(const std::filesystem::path& path) {
#ifdef _WIN32
  return UniqueFile(_wfopen(path.c_str(), L"rb"));
#else
  return UniqueFile(std::fopen(path.c_str(), "rb"));
#endif
}

}  // namespace tabloria::platform
