/*
 * Turns the backup screen's actions and the automatic daily backup into calls of Pack and Unpack.
 * Saving and restoring test the chosen path first and log a line before and after the work, so a
 * first line without its second marks an action that failed. The name functions limit what can be
 * typed to characters that take one byte each.
 */
#include "backup/local_backup.h"

#include "common/cp1254.h"
#include "common/failure_text.h"
#include "common/log.h"
#include "common/text.h"
#include "common/write_target.h"
#include "data/data_error.h"

namespace fs = std::filesystem;

namespace tabloria {
namespace {

constexpr const char* kScreen = "TBackupForm";

std::string Quoted(const fs::path& p) {
  return "\"" + p.string() + "\"";
}

}  // namespace

char32_t AcceptBackupNameKey(char32_t typed) {
  const char32_t c = TurkishUpperChar(typed);
  // The test follows the upper-casing, so a capital outside A..Z, such as Ş, is refused. 0 can
  // mean refusal because it is never an accepted character.
  return (c >= U'A' && c <= U'Z') || (c >= U'0' && c <= U'9') ? c : 0;
}

std::string TypeBackupName(std::string_view typed) {
  std::string name;
  for (size_t pos = 0; pos < typed.size() && name.size() < kBackupNameMax;) {
    // NextCodePoint moves pos on, also past refused characters. Accepted ones are ASCII, so the
    // cast loses nothing and name.size() counts characters: "ab-12" becomes "AB12".
    if (char32_t c = AcceptBackupNameKey(NextCodePoint(typed, pos))) name += static_cast<char>(c);
  }
  return name;
}

std::string DailyBackupName(const Date& d) {
  // 7 March 2024 gives 2024x03x07.zip; the padding makes the names sort by date. Despite the
  // ending, the content is Pack's zlib stream and not a zip archive.
  return PadZero(d.year, 4) + "x" + PadZero(d.month, 2) + "x" + PadZero(d.day, 2) + ".zip";
}

fs::path MakeDailyBackup(const fs::path& program_folder, const Date& today) {
  const fs::path folder = program_folder / "yedekler";
  std::error_code ec;
  fs::create_directories(folder, ec);
  if (ec)
    throw DataError(ErrorKind::IOError, folder,
                    Explain(Failure::CannotCreateFolder, SystemFailureText(ec)));
  const fs::path target = folder / DailyBackupName(today);
  Pack(program_folder, target);
  return target;
}

void SaveBackup(const fs::path& program_folder, const fs::path& target) {
  // The program folder lies in K/Tabloria, so its base folder is two levels up.
  const OwnFiles own =
      OwnFilesOf(Folders::Under(program_folder.parent_path().parent_path()), program_folder);
  fs::path to_write;
  if (std::string problem = WriteTargetProblem(target, own, to_write); !problem.empty()) {
    throw DataError(ErrorKind::Invalid, {}, problem);  // problem names the file
  }
  Log(kScreen, "btnSaveClick", "Veriler " + Quoted(target) + " konumuna yedeklenecek!");
  // Packs to the path the check handed back, not to target, which may be a symbolic link.
  Pack(program_folder, to_write);
  Log(kScreen, "btnSaveClick", "Veriler yedeklendi.");
}

SizeTable RestoreBackup(const fs::path& program_folder, const fs::path& file) {
  // Comes before Unpack, which opens the file for reading.
  if (std::string problem = ReadSourceProblem(file); !problem.empty()) {
    throw DataError(ErrorKind::Invalid, {}, problem);  // problem names the file
  }
  Log(kScreen, "btnUndoClick", "Veriler " + Quoted(file) + " konumundan geri yüklenecek!");
  SizeTable sizes = Unpack(program_folder, file);
  Log(kScreen, "btnUndoClick", "Veriler geri yüklendi.");
  return sizes;
}

std::string RestoreBackupQuestion(const std::string& program_title, const fs::path& file) {
  const std::string program =
      program_title.empty() ? "Açılamayan program" : "Açık program (" + program_title + ")";
  return program + " " + Quoted(file.filename()) +
         " yedeğiyle değiştirilecek; yedekten sonra yapılan bütün değişiklikler kaybolacak.\r\r"
         "Devam edilsin mi?";
}

std::string DeleteBackupQuestion(const fs::path& file) {
  return Quoted(file) + " konumundaki yedek silinecek!\r\rDevam etmek istiyormusunuz?";
}

void DeleteBackup(const fs::path& file) {
  Log(kScreen, "btnDelClick", Quoted(file) + " konumundaki yedek silinecek!");
  std::error_code ec;
  // For a file that does not exist, remove returns false without setting an error, so both are
  // tested; that case is reported as "yedek yok".
  if (!fs::remove(file, ec) || ec) {
    throw DataError(ErrorKind::IOError, file,
                    Explain(Failure::CannotRemove, ec ? SystemFailureText(ec) : "yedek yok"));
  }
  Log(kScreen, "btnDelClick", "Yedek silindi.");
}

}  // namespace tabloria
