// Backups on disk: the names the backup screen accepts, the automatic daily backup and the
// screen's save, restore and delete actions with their log lines.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "backup/backup_file.h"
#include "common/dates.h"

namespace tabloria {

inline constexpr int kBackupNameMax = 30;

// A key typed into the backup name box: upper-cased by TurkishUpper, then kept only when it is
// A..Z or 0..9. Returns the accepted character or 0 when the key is refused.
char32_t AcceptBackupNameKey(char32_t typed);

// The name box after typing text key by key: refused keys are dropped, at most 30 characters.
std::string TypeBackupName(std::string_view typed);

// "yyyyxmmxdd.zip" of a date.
std::string DailyBackupName(const Date& d);

// The automatic backup made when the program closes: "yedekler" of the program folder (created
// when missing) + the dated name; an earlier backup of the same day is replaced. Returns its path.
std::filesystem::path MakeDailyBackup(const std::filesystem::path& program_folder,
                                      const Date& today);

// "Kaydet" of the backup screen: packs the program into target, logging before and after. A
// target that is not a regular file, or is one of the program's own data files, is refused with
// DataError(Invalid) before anything is written; a symbolic link is written through.
void SaveBackup(const std::filesystem::path& program_folder, const std::filesystem::path& target);

// "Geri Al": restores the program from file, logging before and after. Returns the restored
// size table. A bad backup throws and changes nothing; so does a file that is not a regular
// file (a pipe would never end).
SizeTable RestoreBackup(const std::filesystem::path& program_folder,
                        const std::filesystem::path& file);

// The question "Geri Al" asks before it replaces the program: names the program (its title; empty
// for a program that did not open) and the backup, and what is lost.
std::string RestoreBackupQuestion(const std::string& program_title,
                                  const std::filesystem::path& file);

// What the backup screens say when asked to back up a program that did not open: such a backup
// would keep damaged files, possibly over a sound backup of the same name.
inline constexpr const char* kMsgBackupNotOpened =
    "Program açılamadığı için yedeği alınamaz; yalnızca bir yedek geri yüklenebilir.";

// What the backup screen says when "Geri Al" was refused (a damaged, cut or unreadable backup);
// the technical reason goes to the log.
inline constexpr const char* kMsgRestoreRefused =
    "Yedek dosyası okunamadı; dosya bozuk ya da eksik olabilir. Program değiştirilmedi.";

// "Sil" after the confirmation: deletes a backup file, logging before and after. Throws
// DataError(IOError) when the file cannot be deleted.
void DeleteBackup(const std::filesystem::path& file);

// The question the screen asks before deleting a backup.
std::string DeleteBackupQuestion(const std::filesystem::path& file);

}  // namespace tabloria
