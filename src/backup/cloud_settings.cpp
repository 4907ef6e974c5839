/*
 * Loads, saves and displays the settings for the object store. Loading starts from the defaults in
 * CloudSettings, lays the file's lines over them through Apply and lets three environment
 * variables override the result. Render is the counterpart of Apply and produces the text for both
 * the file and the display, differing only in the secret. A new setting therefore needs a branch
 * in Apply and a line in Render under the same key.
 */
#include "backup/cloud_settings.h"

#include <charconv>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <system_error>

#include "common/log.h"
#include "common/platform.h"
#include "common/text.h"

namespace tabloria {
namespace fs = std::filesystem;

namespace {

constexpr auto kOwnerOnly = fs::perms::owner_read | fs::perms::owner_write;

void SetNumber(long& target, std::string_view text) {
  long v = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
  // The whole text must be a positive number: "45" is taken, while "45s", "0", "-5", an empty
  // value and an overflowing one leave target as it was.
  if (ec == std::errc() && end == text.data() + text.size() && v > 0) target = v;
}

void Apply(CloudSettings& s, std::string_view key, std::string_view value) {
  const std::string v(value);
  // Keys are compared exactly, case included. When a key occurs twice the later line wins.
  if (key == "endpoint")
    s.endpoint = v;
  else if (key == "region")
    s.region = v.empty() ? kDefaultRegion : v;
  else if (key == "backup_bucket")
    s.backup_bucket = v;
  else if (key == "update_bucket")
    s.update_bucket = v;
  else if (key == "access_key_id")
    s.access_key_id = v;
  else if (key == "secret_access_key")
    s.secret_access_key = v;
  else if (key == "update_public_key")
    s.update_public_key = v;
  else if (key == "connect_timeout")
    SetNumber(s.connect_timeout, value);
  else if (key == "transfer_timeout")
    SetNumber(s.transfer_timeout, value);
  else if (key == "stall_timeout")
    SetNumber(s.stall_timeout, value);
}

std::string Render(const CloudSettings& s, bool mask_secret) {
  std::ostringstream out;
  out << "endpoint=" << s.endpoint << "\n"
      << "region=" << s.region << "\n"
      << "backup_bucket=" << s.backup_bucket << "\n"
      << "update_bucket=" << s.update_bucket << "\n"
      << "access_key_id=" << s.access_key_id << "\n"
      << "secret_access_key="
      << (mask_secret ? (s.secret_access_key.empty() ? "" : "********") : s.secret_access_key)
      << "\n"
      << "update_public_key=" << s.update_public_key << "\n"
      << "connect_timeout=" << s.connect_timeout << "\n"
      << "transfer_timeout=" << s.transfer_timeout << "\n"
      << "stall_timeout=" << s.stall_timeout << "\n";
  return out.str();
}

// The content is written only after the file has been narrowed to its owner, so the secret is
// never readable by others, not even for a moment.
void WriteOwnerOnly(const fs::path& path, const std::string& content) {
  // Lies in the same folder as the target, so the rename stays within one file system and readers
  // see either the old or the new content.
  const fs::path tmp = path.parent_path() / (path.filename().string() + ".tmp");
  {
    std::ofstream create(tmp, std::ios::binary | std::ios::trunc);
    if (!create) {
      throw fs::filesystem_error("cannot create", tmp,
                                 std::make_error_code(std::errc::permission_denied));
    }
  }
  // Replace sets exactly these permissions, whatever the umask gave the new file; reopening it
  // below keeps them.
  fs::permissions(tmp, kOwnerOnly, fs::perm_options::replace);
  {
    std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
    out << content;
    // Without the flush a full disk might show only when the destructor closes the file, where the
    // error would be lost.
    out.flush();
    if (!out) {
      std::error_code ec;
      fs::remove(tmp, ec);
      throw fs::filesystem_error("cannot write", tmp, std::make_error_code(std::errc::io_error));
    }
  }
  fs::rename(tmp, path);
  platform::SyncFolder(path.parent_path());
}

}  // namespace

EnvLookup ProcessEnvironment() {
  return [](const char* name) -> std::optional<std::string> {
    // A variable that is set but empty gives an empty string, not nullopt, and so still overrides
    // the file's value.
    const char* v = std::getenv(name);
    if (v == nullptr) return std::nullopt;
    return std::string(v);
  };
}

fs::path CloudConfigPath(const fs::path& home) {
  return home / kCloudConfigName;
}

CloudSettings LoadCloudSettings(const fs::path& home, const EnvLookup& env) {
  CloudSettings s;
  const fs::path path = CloudConfigPath(home);
  if (!fs::exists(path)) {
    // The file is written as a form for the user to fill in; where the folder cannot be written
    // (a read-only mount) the defaults and the environment are read all the same.
    try {
      fs::create_directories(home);
      WriteOwnerOnly(path, Render(s, false));
    } catch (const fs::filesystem_error& e) {
      Log("CloudSettings", "Load", path.string() + " not created: " + e.what());
    }
  } else {
    const fs::perms p = fs::status(path).permissions();
    // With mode 0640 the group's read bit remains after the mask, so the file is narrowed; 0600
    // leaves nothing and passes.
    if ((p & (fs::perms::group_all | fs::perms::others_all)) != fs::perms::none) {
      std::error_code ec;
      // A failure to narrow is only logged, and the file is read all the same.
      fs::permissions(path, kOwnerOnly, fs::perm_options::replace, ec);
      Log("CloudSettings", "Load",
          path.string() + " was readable by others; narrowed to its owner" +
              (ec ? " failed: " + ec.message() : ""));
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
      throw fs::filesystem_error("cannot read", path,
                                 std::make_error_code(std::errc::permission_denied));
    }
    std::string line;
    while (std::getline(in, line)) {
      const std::string_view l = Trim(line);
      if (l.empty() || l.front() == '#') continue;
      // Only the first "=" separates, so a value may contain more of them: key=ab=c gives ab=c.
      const size_t eq = l.find('=');
      if (eq == std::string_view::npos) continue;
      Apply(s, Trim(l.substr(0, eq)), Trim(l.substr(eq + 1)));
    }
  }
  // An empty function means no environment is consulted; calling it would throw.
  if (env) {
    if (auto v = env("TABLORIA_S3_ENDPOINT")) s.endpoint = std::string(Trim(*v));
    if (auto v = env("AWS_ACCESS_KEY_ID")) s.access_key_id = std::string(Trim(*v));
    if (auto v = env("AWS_SECRET_ACCESS_KEY")) s.secret_access_key = std::string(Trim(*v));
  }
  return s;
}

void SaveCloudSettings(const fs::path& home, const CloudSettings& s) {
  fs::create_directories(home);
  // The file is rebuilt from the settings alone, so comments and unknown keys in the old one are
  // lost.
  WriteOwnerOnly(CloudConfigPath(home), Render(s, false));
}

std::vector<std::string> DescribeCloudSettings(const CloudSettings& s) {
  std::vector<std::string> lines;
  std::istringstream in(Render(s, true));
  std::string line;
  while (std::getline(in, line)) lines.push_back(line);
  return lines;
}

}  // namespace tabloria
