/*
 * Turns failures into user text from two sources: a compile-time table for the program's own
 * Failure values and a switch over errno values for the system's reasons. Explain and Describe
 * build on the table, adding a detail and a subject. UserErrorText sorts a caught exception by
 * type and sends those that carry an error code through the switch.
 */
#include "common/failure_text.h"

#include <array>
#include <cerrno>
#include <new>
#include <utility>

namespace tabloria {
namespace {

// kCount stands last in the enum, so its value is the number of failures. A new enumerator before
// it lengthens the table and calls for a row at the same position.
constexpr size_t kFailures = static_cast<size_t>(Failure::kCount);

// Indexed by Failure; TextsInOrder keeps a new failure from taking another's words.
constexpr std::array<std::pair<Failure, std::string_view>, kFailures> kTexts{{
    {Failure::FileMissing, "dosya yok"},
    {Failure::ProgramFileMissing,
     "programın diğer dosyaları duruyor ama bu dosya yok; programı bir yedekten geri alın (hiçbir "
     "şey oluşturulmadı ya da değiştirilmedi)"},
    {Failure::CannotOpen, "dosya açılamadı"},
    {Failure::CannotRead, "dosya okunamadı"},
    {Failure::CannotWrite, "dosya yazılamadı"},
    {Failure::CannotReplace, "dosya yenisiyle değiştirilemedi"},
    {Failure::CannotRemove, "dosya silinemedi"},
    {Failure::CannotCreateFolder, "klasör oluşturulamadı"},
    {Failure::CannotCreateTemporary, "geçici klasör oluşturulamadı"},
    {Failure::CannotCompleteSave, "kayıt tamamlanamadı"},
    {Failure::FolderNotFile, "bu bir klasör, dosya değil"},
    {Failure::NotRegularFile,
     "bu düz bir dosya değil (bir aygıt, bir boru ya da bir soket); yalnız düz bir dosya "
     "kullanılır"},
    {Failure::DanglingLink,
     "bu, var olmayan bir şeyi gösteren bir bağlantı; dosyanın kendisini verin"},
    {Failure::OwnDataFile,
     "bu, programın kendi veri dosyalarından biri; hiçbir zaman üzerine yazılmaz"},
    {Failure::HomeNotWritable,
     "verilerin klasörüne yazılamıyor; bu işlem veri yazar, hiçbir şey değiştirilmedi; okuyan "
     "komutlar (check, dump, listeler, başka yere yazılan çalışma kitapları) çalışır"},
    {Failure::NoFreeCopyName, "bozuk dosyanın kopyası için boş bir ad kalmadı"},
    {Failure::FileChangedWhilePacked, "dosya yedeklenirken değişti; yedeği yeniden alın"},
    {Failure::FileTooLargeForBackup, "dosya bir yedeğe sığmayacak kadar büyük"},
    {Failure::NoCompleteRecord, "dosyada tam bir kayıt yok; programı bir yedekten geri alın"},
    {Failure::DamagedRecord, "dosyada geçersiz bir değer var; programı bir yedekten geri alın"},
    {Failure::ListFull, "liste dolu"},
    {Failure::PathNotCommittable, "sekme ya da satır sonu içeren bir yola kayıt yapılamaz"},
    {Failure::NotCommitJournal, "bu, programın bir kayıt günlüğü değil"},
    {Failure::CommitJournalIncomplete, "kayıt günlüğü yarım kalmış"},
    {Failure::NoSuchProgram, "böyle bir program yok"},
    {Failure::ProgramFolderMissing, "programın klasörü yok"},
    {Failure::ProgramNotDeletable, "bu program silinemez"},
    {Failure::ProgramNameMissing, "eğitim-öğretim yılı ve program adı birlikte verilmeli"},
    {Failure::OwnPreviousYear, "açık program kendisinin bir önceki yılı olamaz"},
    {Failure::InstitutionCodeEmpty, "kurum kodu boş"},
    {Failure::NotANumber, "geçerli bir tam sayı değil"},
    {Failure::NotWorkbook, "bu dosya bir Excel çalışma kitabı değil"},
    {Failure::WorkbookDamaged, "çalışma kitabı bozuk"},
    {Failure::WorkbookTooLarge, "çalışma kitabı bu programın okuyabileceğinden büyük"},
    {Failure::WorkbookWithoutSheet, "çalışma kitabında okunabilen bir çalışma sayfası yok"},
    {Failure::XlsUnreadable, "eski biçimdeki (.xls) çalışma kitabı okunamadı"},
    {Failure::CellOutsideSheet, "hücre çalışma sayfasının dışında kalıyor"},
    {Failure::WorkbookNotWritten, "çalışma kitabı yazılamadı"},
    {Failure::NotBackup, "bu dosya kullanılabilir bir yedek değil"},
    {Failure::BackupMissing, "yedek dosyası yok"},
    {Failure::BackupUnreadable, "yedek dosyası okunamadı"},
    {Failure::ChildNotStarted, "yardımcı işlem başlatılamadı"},
    {Failure::ChildAnswerTooLong, "yardımcı işlemin yanıtı çok uzun"},
}};

// Row i must hold the enumerator with value i and a text that is not empty. A forgotten row shifts
// the later ones up and leaves a zeroed pair at the end, whose enumerator 0 does not match its
// index, so the check fails either way.
constexpr bool TextsInOrder() {
  for (size_t i = 0; i < kFailures; ++i) {
    if (static_cast<size_t>(kTexts[i].first) != i || kTexts[i].second.empty()) return false;
  }
  return true;
}
static_assert(TextsInOrder(), "one text per failure, in the order of Failure");

}  // namespace

// The bounds test catches kCount and values cast from outside the enum; a negative one becomes a
// huge size_t and also gets the fallback instead of reading past the table.
std::string_view FailureText(Failure f) {
  const auto i = static_cast<size_t>(f);
  return i < kFailures ? kTexts[i].second : std::string_view("bilinmeyen bir hata");
}

// CannotOpen with "erişim izni yok" gives: dosya açılamadı (erişim izni yok).
std::string Explain(Failure f, std::string_view more) {
  std::string text(FailureText(f));
  if (!more.empty()) text.append(" (").append(more).append(")");
  return text;
}

// For the subject a.prg, FileMissing gives "a.prg": dosya yok. An empty subject drops the quotes
// and the colon as well.
std::string Describe(Failure f, const std::filesystem::path& subject, std::string_view more) {
  return subject.empty() ? Explain(f, more) : "\"" + subject.string() + "\": " + Explain(f, more);
}

std::string SystemFailureText(int error_number) {
  switch (error_number) {
    // Zero means that no error was recorded, so there is no number worth showing.
    case 0:
      return "bilinmeyen bir sistem hatası";
    case ENOENT:
      return "böyle bir dosya ya da klasör yok";
    case EACCES:
    case EPERM:
      return "erişim izni yok";
    case ENOSPC:
      return "diskte yer kalmadı";
#ifdef EDQUOT
    // Guarded because EDQUOT is not defined on every platform.
    case EDQUOT:
      return "disk kotası doldu";
#endif
    case EROFS:
      return "dosya sistemi salt okunur";
    case EISDIR:
      return "bu bir klasör";
    case ENOTDIR:
      return "yolun bir parçası klasör değil";
    case EEXIST:
      return "zaten var";
    case ENOTEMPTY:
      return "klasör boş değil";
    case EIO:
      return "aygıta okuma ya da yazma hatası";
    case EMFILE:
    case ENFILE:
      return "çok fazla dosya açık";
    case ENAMETOOLONG:
      return "ad çok uzun";
    case EBUSY:
      return "kaynak kullanımda";
    case EXDEV:
      return "dosya başka bir diske taşınamaz";
    case EFBIG:
      return "dosya çok büyük";
    case ENOMEM:
      return "bellek yetmedi";
    case EINVAL:
      return "geçersiz değer";
    case EAGAIN:
      // EWOULDBLOCK has the same value on Linux, so a case of its own would be a duplicate label
      // there.
      return "kaynak şu anda kullanılamıyor";
    case EINTR:
      return "işlem kesildi";
    default:
      // The number stays in the text so that a rare error can still be looked up.
      return "sistem hatası " + std::to_string(error_number);
  }
}

std::string SystemFailureText(const std::error_code& ec) {
  // On Windows the system category holds Windows codes; their portable condition is errno-like.
  const std::error_condition c = ec.default_error_condition();
  // Only a condition in the generic category carries an errno value that the switch understands.
  // Windows code 5, access denied, arrives here as EACCES. A code with no portable equivalent
  // fails this test, and its raw value is shown instead.
  if (c.category() == std::generic_category()) return SystemFailureText(c.value());
  return "sistem hatası " + std::to_string(ec.value());
}

// The order of the casts matters: filesystem_error derives from system_error, so testing the base
// first would lose the path.
std::string UserErrorText(const std::exception& e) {
  if (const auto* fe = dynamic_cast<const std::filesystem::filesystem_error*>(&e)) {
    // Only the first path is shown, also for operations on two paths such as a rename. It is empty
    // when the exception was built without one.
    const std::string path = fe->path1().string();
    return (path.empty() ? std::string() : path + ": ") + SystemFailureText(fe->code());
  }
  // Uses the code alone, because what() would bring in the library's own wording.
  if (const auto* se = dynamic_cast<const std::system_error*>(&e))
    return SystemFailureText(se->code());
  if (dynamic_cast<const std::bad_alloc*>(&e) != nullptr) {
    return "bellek yetmedi; işlem yapılmadı";
  }
  // Other exceptions pass through unchanged, so their what() must already be fit for the user.
  return e.what();
}

}  // namespace tabloria
