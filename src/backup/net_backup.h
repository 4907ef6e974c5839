// Net backups: a program's backup file kept in the object store under institution code + "/" +
// backup name, and the save, restore, delete and list operations of the net backup screen.
// Messages and questions go through the prompter; the store through TAWS3ClientNetBackup.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "backup/s3_client.h"
#include "data/file_commit.h"

namespace tabloria {

class Prompter;
class TIOObj;

// One row of the net backup list.
struct NetBackupRow {
  int no = 0;            // 1-based row number
  std::string name;      // part 1 of the listed line: the name after the folder
  std::string saved_at;  // the date-time text, with its leading blank
};

class TAWS3ClientNetBackup : public TAWS3Client {
 public:
  using TAWS3Client::ListFiles;
  TAWS3ClientNetBackup(S3Connection connection, std::string bucket)
      : TAWS3Client(std::move(connection), std::move(bucket)) {}

  // Fills rows from the folder's listing (rows emptied first). True when at least one row shows.
  bool ListFiles(const std::string& folder, std::vector<NetBackupRow>& rows);

  // The row a listed line (key + "/Parsed date/time: " + time) becomes.
  static NetBackupRow RowOf(int no, const std::string& line);
};

inline constexpr int kNetBackupNameMin = 6;

inline constexpr const char* kMsgGiveCode = "Kurum kodunu giriniz.";
inline constexpr const char* kMsgNameTooShort = "Yedek adı en az 6 karakter olmalı.";
inline constexpr const char* kMsgUploadFailed = "Yedek veriler sunucuya yüklenemedi.";
inline constexpr const char* kMsgRestored = "Yedek geri alındı.";
inline constexpr const char* kMsgNotRestored = "Yedek geri alınamadı";
inline constexpr const char* kMsgDeleted = "Yedek veriler sunucudan silindi";
inline constexpr const char* kMsgNotDeleted = "Yedek veriler sunucudan silinemedi";
inline constexpr const char* kMsgNothingListed = "Listelenecek veri yedeği bulunamadı.";
inline constexpr const char* kMsgStoreUnreachable = "Yedek sunucusuna ulaşılamadı.";
inline constexpr const char* kMsgStoreNotConfigured =
    "Yedek sunucusu ayarlanmamış: tabloria-cloud.conf dosyasında sunucu bilgisi yok.";
inline constexpr const char* kAskOverwriteRemote =
    "------DİKKAT------\nSunucuda aynı isimde bir yedek mevcut!\nMevcut verileri sunucudaki "
    "yedeğin üzerine yazmak istediğinize emin misiniz?";
std::string RestoreQuestion(const std::string& name);
std::string DeleteQuestion(const std::string& name);

// The institution code of the catalogue: Kurum_Kodu of program 1 ("" when there is none).
std::string InstitutionCode(const TIOObj& io);

// Service mode is on when the marker file (the executable's path + ".ini") exists.
std::filesystem::path ServiceModeMarker(const std::filesystem::path& executable);
bool IsServiceMode(const std::filesystem::path& executable);

// A key typed into the backup name box: digits, Latin letters, blank, Ğ and ğ are kept; Ç Ö Ü İ Ş
// and ç ö ü ı ş lose their marks; anything else gives 0 (refused).
char32_t AcceptNetBackupNameKey(char32_t typed);
// The name box after typing text key by key.
std::string TypeNetBackupName(std::string_view typed);

// Listing for a code: a blank code lists nothing and says kMsgGiveCode; an empty folder says
// kMsgNothingListed when asked to (the button does, the opening and Enter do not); a store that
// could not be asked (no reply, a refusal, a reply that is no listing) says kMsgStoreUnreachable;
// settings without a bucket say kMsgStoreNotConfigured and ask nothing.
struct NetBackupListing {
  std::vector<NetBackupRow> rows;
  std::string message;  // "" when rows were shown or nothing is to be said
  std::string failure;  // with kMsgStoreUnreachable: the technical reason, for the log or a script
};
NetBackupListing ListNetBackups(TAWS3ClientNetBackup& client, const std::string& code,
                                bool say_when_empty);

// "Sunucuya Kaydet": packs the program folder and uploads it under code/name. True on success.
// A store that does not answer the existence check gets no upload (kMsgUploadFailed).
// A failure while packing is raised (DataError) after the temporary files are deleted.
bool NetBackupSave(TAWS3ClientNetBackup& client, Prompter& prompter,
                   const std::filesystem::path& program_folder, const std::string& code,
                   const std::string& name);

// "Sunucudan Geri Yükle": downloads code/name and unpacks it into the program folder; a damaged
// download is refused whole (DataError, raised after the temporary files are deleted) and the
// data files stay as they were. Says kMsgRestored or kMsgNotRestored.
bool NetBackupRestore(TAWS3ClientNetBackup& client, Prompter& prompter,
                      const std::filesystem::path& program_folder, const std::string& code,
                      const std::string& name);

// "Sunucudan Sil": deletes code/name after the question. Says kMsgDeleted or kMsgNotDeleted.
bool NetBackupDelete(TAWS3ClientNetBackup& client, Prompter& prompter, const std::string& code,
                     const std::string& name);

}  // namespace tabloria
