// Where the object store is and who we are there. Kept in K/tabloria-cloud.conf (one key=value a
// line, owner-only permissions) with the environment taking precedence; nothing is built in.
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace tabloria {

inline constexpr const char* kCloudConfigName = "tabloria-cloud.conf";
inline constexpr const char* kDefaultRegion = "eu-central-1";

struct CloudSettings {
  std::string endpoint;  // empty: the regional AWS endpoint, virtual-hosted buckets
  std::string region = kDefaultRegion;
  std::string backup_bucket;
  std::string update_bucket;
  std::string access_key_id;
  std::string secret_access_key;  // never logged, never shown
  std::string update_public_key;  // Ed25519, 64 hex digits
  long connect_timeout = 10;      // seconds until a connection must stand
  long transfer_timeout = 600;    // seconds a whole request may take
  long stall_timeout = 30;        // seconds below 1 KB/s before a transfer is given up
};

// Reads one environment variable; empty optional when it is not set.
using EnvLookup = std::function<std::optional<std::string>(const char* name)>;
EnvLookup ProcessEnvironment();

std::filesystem::path CloudConfigPath(const std::filesystem::path& home);

// Reads K/tabloria-cloud.conf, creating it with every key and empty values (mode 0600) when it is
// missing, and applies TABLORIA_S3_ENDPOINT, AWS_ACCESS_KEY_ID and AWS_SECRET_ACCESS_KEY over it.
// A file that others may read is narrowed to 0600 and the fact logged. Unknown keys and lines
// without "=" are ignored; a bad number keeps its default. A missing file is created as a form to
// fill in where the folder can be written. Throws std::filesystem::filesystem_error when an
// existing file cannot be read.
CloudSettings LoadCloudSettings(const std::filesystem::path& home, const EnvLookup& env);

// Writes the settings to the file (replaced atomically, mode 0600).
void SaveCloudSettings(const std::filesystem::path& home, const CloudSettings& s);

// key=value lines for display; a set secret shows as asterisks, an unset one as nothing.
std::vector<std::string> DescribeCloudSettings(const CloudSettings& s);

}  // namespace tabloria
