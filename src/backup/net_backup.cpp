/*
 * Runs the save, restore, delete and list operations of the net backup screen. Save packs the
 * program folder into a temporary zip and uploads it under a key of trimmed code and name; restore
 * downloads that key into the same temporary zip and unpacks it. Save, restore and delete share
 * CheckCodeAndName and KeyOf, and TempFilesGuard clears the temporary files on each way out of
 * save and restore. The client's last answer and last error separate "nothing there" from "could
 * not ask", so they are read right after the request they belong to.
 */
#include "backup/net_backup.h"

#include <system_error>

#include "backup/backup_file.h"
#include "backup/prompter.h"
#include "common/cp1254.h"
#include "common/log.h"
#include "common/text.h"
#include "data/io_obj.h"

namespace tabloria {
namespace fs = std::filesystem;

namespace {

// Counts code points, not bytes, so that "Ğ", two bytes in UTF-8, is one character towards the
// minimum name length. NextCodePoint moves pos forward.
size_t CharCount(std::string_view s) {
  size_t n = 0;
  for (size_t pos = 0; pos < s.size(); ++n) NextCodePoint(s, pos);
  return n;
}

// Removing a file that is not there is no error, so a clean folder logs nothing. The error_code
// overload reports a failure without throwing, which matters because TempFilesGuard calls this
// from its destructor, possibly while another exception is on its way. A failure on one name does
// not stop the other.
void DeleteTempFiles(const fs::path& program_folder) {
  for (const char* name : {kNetBackupTempZip, kNetBackupTempTxt}) {
    std::error_code ec;
    fs::remove(program_folder / name, ec);
    if (ec) {
      Log("NetBackupAndRestore", "DeleteTempFiles",
          (program_folder / name).string() + ": " + ec.message());
    }
  }
}

// The checks every operation makes first; the prompter hears the first that fails.
bool CheckCodeAndName(Prompter& prompter, const std::string& code, const std::string& name) {
  if (Trim(code).empty()) {
    prompter.warn(kMsgGiveCode);
    return false;
  }
  if (CharCount(Trim(name)) < static_cast<size_t>(kNetBackupNameMin)) {
    prompter.warn(kMsgNameTooShort);
    return false;
  }
  return true;
}

// Trims the code but takes the name as given: " 1234 " and "yedek01" give "1234/yedek01".
std::string KeyOf(const std::string& code, const std::string& name) {
  return std::string(Trim(code)) + "/" + name;
}

// Deletes the temporary files when the operation ends, however it ends.
struct TempFilesGuard {
  fs::path folder;
  ~TempFilesGuard() { DeleteTempFiles(folder); }
};

}  // namespace

std::string RestoreQuestion(const std::string& name) {
  return "Sunucudaki " + name +
         " adlı yedek verileri mevcut verilerinizin üzerine yazılacak!\nDevam etmek istiyor "
         "musunuz?";
}

std::string DeleteQuestion(const std::string& name) {
  return "Sunucudaki " + name + " adlı yedek verileri silinecek!\nDevam etmek istiyor musunuz?";
}

// Splits the line at every slash, including the one inside "date/time". "1234/yedek01/Parsed
// date/time: 2024-01-02 03:04:05" gives the parts "1234", "yedek01", "Parsed date" and "time:
// 2024-01-02 03:04:05"; dropping "time:" leaves the date with its leading blank. A line with fewer
// parts leaves the matching fields empty.
NetBackupRow TAWS3ClientNetBackup::RowOf(int no, const std::string& line) {
  std::vector<std::string> parts;
  size_t start = 0;
  while (true) {
    const size_t slash = line.find('/', start);
    parts.push_back(line.substr(start, slash == std::string::npos ? slash : slash - start));
    if (slash == std::string::npos) break;
    start = slash + 1;
  }
  NetBackupRow row;
  row.no = no;
  if (parts.size() > 1) row.name = parts[1];
  if (parts.size() > 3) {
    std::string when = parts[3];
    const size_t at = when.find("time:");
    if (at != std::string::npos) when.erase(at, 5);
    row.saved_at = when;
  }
  return row;
}

// False covers both an empty folder and a failed request; ListNetBackups looks at LastError to
// tell them apart.
bool TAWS3ClientNetBackup::ListFiles(const std::string& folder, std::vector<NetBackupRow>& rows) {
  rows.clear();
  std::vector<std::string> lines;
  ListFiles(folder, &lines, true);
  for (const std::string& line : lines) {
    rows.push_back(RowOf(static_cast<int>(rows.size()) + 1, line));
  }
  return !rows.empty();
}

// When program 1 is missing, the first program in the list supplies the code.
std::string InstitutionCode(const TIOObj& io) {
  const ProgType* first = io.Progs.Find(1);
  if (first == nullptr && !io.Progs.items.empty()) first = &io.Progs.items.front();
  return first != nullptr ? first->Kurum_Kodu.get() : std::string();
}

// Appends to the whole file name instead of replacing the extension: "app.exe" gives
// "app.exe.ini".
fs::path ServiceModeMarker(const fs::path& executable) {
  fs::path marker = executable;
  marker += ".ini";
  return marker;
}

// An error while looking for the marker counts as "not there" and does not throw.
bool IsServiceMode(const fs::path& executable) {
  std::error_code ec;
  return !executable.empty() && fs::exists(ServiceModeMarker(executable), ec);
}

char32_t AcceptNetBackupNameKey(char32_t typed) {
  if (typed == U'\b' || typed == U' ') return typed;
  if ((typed >= U'0' && typed <= U'9') || (typed >= U'A' && typed <= U'Z') ||
      (typed >= U'a' && typed <= U'z')) {
    return typed;
  }
  switch (typed) {
    case U'Ç':
      return U'C';
    case U'Ö':
      return U'O';
    case U'Ü':
      return U'U';
    case U'İ':
      return U'I';
    case U'Ş':
      return U'S';
    case U'ç':
      return U'c';
    case U'ö':
      return U'o';
    case U'ü':
      return U'u';
    case U'ı':
      return U'i';
    case U'ş':
      return U's';
    case U'Ğ':
    case U'ğ':
      return typed;
    default:
      return 0;
  }
}

// Runs each character through AcceptNetBackupNameKey, so pasted or scripted text obeys the same
// rules as single keys: "Şube", a backspace and "1" give "Sub1".
std::string TypeNetBackupName(std::string_view typed) {
  std::string out;
  for (size_t pos = 0; pos < typed.size();) {
    const char32_t kept = AcceptNetBackupNameKey(NextCodePoint(typed, pos));
    if (kept == U'\b') {
      // Backspace removes the last character, as it does in the box.
      while (!out.empty() && (static_cast<unsigned char>(out.back()) & 0xC0) == 0x80) {
        out.pop_back();
      }
      // The loop above has taken the UTF-8 continuation bytes; this takes the lead byte or a plain
      // ASCII character. For "Ğ" (C4 9E) the loop drops 9E and this drops C4. Backspace on an
      // empty name does nothing.
      if (!out.empty()) out.pop_back();
    } else if (kept != 0) {
      AppendUtf8(out, kept);
    }
  }
  return out;
}

NetBackupListing ListNetBackups(TAWS3ClientNetBackup& client, const std::string& code,
                                bool say_when_empty) {
  NetBackupListing listing;
  if (Trim(code).empty()) {
    listing.message = kMsgGiveCode;
    return listing;
  }
  if (!client.Configured()) {
    listing.message = kMsgStoreNotConfigured;
    listing.failure = "nesne deposu ayarlarında backup_bucket yok";
    return listing;
  }
  if (client.ListFiles(std::string(Trim(code)), listing.rows)) return listing;
  // No rows and no error text means that the store answered and the folder is empty.
  if (!client.LastError().empty()) {
    // An empty list would tell the user there are no backups when the store was never asked.
    listing.message = kMsgStoreUnreachable;
    listing.failure = client.LastError();
  } else if (say_when_empty) {
    listing.message = kMsgNothingListed;
  }
  return listing;
}

bool NetBackupSave(TAWS3ClientNetBackup& client, Prompter& prompter, const fs::path& program_folder,
                   const std::string& code, const std::string& name) {
  BuildFileList(program_folder);
  DeleteTempFiles(program_folder);
  // Created before the first early return, so a refused check, a declined question, a failed
  // upload and an exception from Pack all remove the temporary files.
  TempFilesGuard guard{program_folder};
  if (!CheckCodeAndName(prompter, code, name)) return false;
  // False can mean "no such backup" or "no answer", hence the LastAnswered test before the result
  // is used.
  const bool exists = client.RemoteFileExists(std::string(Trim(code)), name);
  if (!client.LastAnswered()) {
    // A store that did not answer the question will not take the upload either; asking it again
    // would only make the user wait a second time.
    prompter.warn(kMsgUploadFailed);
    return false;
  }
  if (exists && !prompter.ask(kAskOverwriteRemote)) return false;
  const fs::path zip = program_folder / kNetBackupTempZip;
  Pack(program_folder, zip);
  if (!client.UploadFile(zip, KeyOf(code, name))) {
    prompter.warn(kMsgUploadFailed);
    return false;
  }
  return true;
}

bool NetBackupRestore(TAWS3ClientNetBackup& client, Prompter& prompter,
                      const fs::path& program_folder, const std::string& code,
                      const std::string& name) {
  BuildFileList(program_folder);
  DeleteTempFiles(program_folder);
  bool restored = false;
  {
    // The inner block ends before the closing message, so the temporary files are gone by the time
    // the user reads it. An exception from Unpack also removes them, but passes over the message.
    TempFilesGuard guard{program_folder};
    if (CheckCodeAndName(prompter, code, name) && prompter.ask(RestoreQuestion(name))) {
      const fs::path zip = program_folder / kNetBackupTempZip;
      // The prompter is lent to the client for this one call, so that DownloadFile can show its
      // own "Hata:" text; a failed download therefore gives two messages, that one and
      // kMsgNotRestored.
      client.SetPrompter(&prompter);
      const bool downloaded = client.DownloadFile(KeyOf(code, name), zip);
      client.SetPrompter(nullptr);
      if (downloaded) {
        Unpack(program_folder, zip);
        restored = true;
      }
    }
  }
  // A blank code, a short name and a declined question also end here with kMsgNotRestored.
  prompter.warn(restored ? kMsgRestored : kMsgNotRestored);
  return restored;
}

bool NetBackupDelete(TAWS3ClientNetBackup& client, Prompter& prompter, const std::string& code,
                     const std::string& name) {
  if (!CheckCodeAndName(prompter, code, name)) return false;
  if (!prompter.ask(DeleteQuestion(name))) return false;
  const bool deleted = client.RemoteDeleteFile(KeyOf(code, name));
  prompter.warn(deleted ? kMsgDeleted : kMsgNotDeleted);
  return deleted;
}

}  // namespace tabloria
