// Workbooks: export-xlsx, attendance, choice-sheet, incomplete-list, import-xlsx, class-workbook
// and class-workbooks import.
#include <CLI/CLI.hpp>
#include <iostream>

#include "cli/cli_context.h"
#include "cli/command_registry.h"
#include "cli/number_options.h"
#include "common/failure_text.h"
#include "common/text.h"
#include "data/data_error.h"
#include "data/queries.h"
#include "output/export_outcome.h"
#include "output/import_class_workbooks.h"
#include "output/import_school.h"
#include "output/print_session.h"
#include "output/programme_changes.h"
#include "output/workbook_export.h"

namespace tabloria::cli {
namespace {

// Shared by every command of this family through one static instance. The initial values of month
// and over are what a command uses when the option is not given.
struct WorkbookArgs {
  std::string file;
  std::string month = "EYLÜL";
  // Passed on to IncompleteStudents as it is, so leaving out --over and giving --over 0 produce
  // the same list.
  int over = 0;
  std::string layout;
  std::string clss;
};

// The counter "Sayfa" on stderr, so that stdout keeps only results.
WorkbookHooks ProgressHooks() {
  // Only multiples of 100 are shown: a run of 250 pages prints "Sayfa 100" and "Sayfa 200".
  WorkbookHooks hooks;
  hooks.show_counter = [](int n) {
    if (n % 100 == 0) std::cerr << "Sayfa " << n << "\n";
  };
  return hooks;
}

// Runs an export as the screens do: "done" follows a written workbook only, also the half one a
// failed step leaves; the failure follows it.
void Report(CliContext& ctx, const ExportOutcome& out) {
  if (out.written) std::cout << kExportDone << "\n";
  if (!out.error.empty()) ctx.Fail(out.error);
}

// For exports that have nothing to do between writing and reporting. export-xlsx calls RunExport
// and Report itself, because it records the programmes between the two.
template <class F>
void Export(CliContext& ctx, F run) {
  Report(ctx, RunExport(run));
}

constexpr const char* kMsgNotRecorded =
    "Verilerin klasörüne yazılamıyor: çalışma kitabı yazılır ama dağıtılan programlar "
    "kaydedilmez.";

// The name is tried first, so a class named "12" wins over the class whose number is 12. Text that
// is no number becomes 0, and an unknown number is turned into 0 too, so callers test only for 0.
int ClassByNameOrNo(const TIOObj& io, const std::string& text) {
  if (const int no = ClassNoByName(io, text); no != 0) return no;
  const int no = TextToIntOr(text, 0);
  return io.Classes.Exists(no) ? no : 0;
}

// The count in the heading is the length of the list. A number without a student record is passed
// over, so fewer rows than that may follow.
void PrintStudents(const TIOObj& io, const char* heading, const std::vector<int>& students) {
  std::cout << heading << " (" << students.size() << ")\n";
  for (int no : students) {
    const StudentType* s = io.Students.Find(no);
    if (s == nullptr) continue;
    std::cout << "  " << s->Id.get() << "\t" << s->Student.get() << "\t" << ClassName(io, s->Clss)
              << "\n";
  }
}

const CommandFamily kFamily([](CLI::App& app, CliContext& ctx) {
  // Static because the options are filled and the callbacks run after this function has returned.
  static WorkbookArgs a;

  auto* exp = app.add_subcommand("export-xlsx",
                                 "ders programını, grup listelerini ve sınıf duyurularını yazar");
  exp->add_option("dosya", a.file, "yazılacak çalışma kitabı")->required();
  exp->callback([&ctx] {
    // The workbook hands every programme out, which is recorded; a folder that cannot be written
    // still gets its workbook, only without that record.
    TIOObj* io = nullptr;
    // Only HomeNotWritableError leads to the reading path; any other exception from Open leaves
    // the callback. A pointer is used because a reference could not be set in one of two branches.
    try {
      io = &ctx.Open();
    } catch (const HomeNotWritableError&) {
      io = &ctx.Read();
      std::cerr << kMsgNotRecorded << "\n";
    }
    // Only a warning: the export goes on with an empty week map.
    if (!WeekMapHasHour(*io)) std::cerr << kMsgWeekMapEmptyExport << "\n";
    const ExportOutcome out = RunExport([&] { ExportTimetable(*io, a.file, ProgressHooks()); });
    // Programmes count as handed out only when the workbook is complete. A half-written one has
    // written set but also an error, so nothing is published. IsOpen leaves out an object that is
    // not open for changes, as in the fallback announced above.
    if (out.written && out.error.empty() && io->IsOpen()) {
      PublishEveryone(*io);
      ctx.Save();
    }
    // Comes after Save, so the "done" line is not printed if recording the programmes throws.
    Report(ctx, out);
  });

  auto* att = app.add_subcommand("attendance", "her grubun devamsızlık çizelgesini yazar");
  att->add_option("dosya", a.file, "yazılacak çalışma kitabı")->required();
  att->add_option("--month", a.month, "başlıklarda yazılacak ay (verilmezse EYLÜL)");
  att->callback([&ctx] {
    TIOObj& io = ctx.Read();
    // Capturing by reference is enough, since Export runs the function before it returns.
    Export(ctx, [&] { ExportAttendance(io, a.month, a.file, ProgressHooks()); });
  });

  auto* choice = app.add_subcommand("choice-sheet", "öğrencilerin ders seçim çizelgesini yazar");
  choice->add_option("dosya", a.file, "yazılacak çalışma kitabı")->required();
  choice->callback([&ctx] {
    TIOObj& io = ctx.Read();
    Export(ctx, [&] { ExportChoiceSheet(io, a.file, ProgressHooks()); });
  });

  auto* incomplete =
      app.add_subcommand("incomplete-list", "eksik ataması olan öğrencilerin listesini yazar");
  incomplete->add_option("dosya", a.file, "yazılacak çalışma kitabı")->required();
  incomplete
      ->add_option("--over", a.over, "bunun yerine haftalık yükü bu sayıyı aşan öğrencileri yazar")
      ->check(DecimalRange(0, 99));
  incomplete->callback([&ctx] {
    TIOObj& io = ctx.Read();
    // The list is worked out inside the function handed to Export, so it runs under RunExport
    // together with the writing. No hooks are passed, so this command shows no page counter.
    Export(ctx, [&] { ExportStudentList(io, IncompleteStudents(io, a.over), a.file); });
  });

  auto* imp = app.add_subcommand(
      "import-xlsx", "okulun verilerini bir ders seçimi çalışma kitabından yeniden alır");
  imp->add_option("--layout", a.layout,
                  "çalışma kitabının biçimi: elective = SEÇMELİ DERSLER, course = KURS")
      ->required()
      ->check(CLI::IsMember({"elective", "course"}));
  imp->add_option("dosya", a.file, "okunacak çalışma kitabı")->required();
  imp->callback([&ctx] {
    TIOObj& io = ctx.Open();
    // IsMember has let through only "elective" and "course", so whatever is not "course" is
    // "elective".
    const SchoolLayout layout =
        a.layout == "course" ? SchoolLayout::Course : SchoolLayout::Elective;
    SchoolImportResult r;
    try {
      r = ImportSchoolData(io, a.file, layout);
    } catch (const DataError& e) {
      // Returns before Save, so a failed import is not written by this command. Exceptions other
      // than DataError are not handled here.
      ctx.Fail(UserErrorText(e));
      return;
    }
    ctx.Save();
    std::cout << "satır " << r.rows << ", ders " << r.lessons << ", sınıf " << r.classes
              << ", öğrenci " << r.students << ", seçim " << r.choices << "\n";
  });

  auto* cw =
      app.add_subcommand("class-workbook", "sınıfa çalışma kitabı verir ya da kitabını kaldırır");
  cw->require_subcommand(1);
  auto* set = cw->add_subcommand("set", "sınıfa çalışma kitabını verir");
  set->add_option("sınıf", a.clss, "sınıfın adı ya da No'su")->required();
  set->add_option("dosya", a.file, "sınıfın çalışma kitabı")->required();
  set->callback([&ctx] {
    TIOObj& io = ctx.Open();
    const int no = ClassByNameOrNo(io, a.clss);
    if (no == 0) return ctx.Fail(a.clss + " adında sınıf yok.");
    // Assigned is the only result that saves; the others end in a failure with their own message.
    switch (AssignClassWorkbook(io, no, a.file)) {
      case AssignResult::Assigned:
        ctx.Save();
        // Prints the path from the class record, not the argument, so the user sees what was
        // stored.
        std::cout << io.Classes.Find(no)->filepathstr.get() << "\n";
        break;
      case AssignResult::Refused:
        ctx.Fail("Sınıfın zaten bir çalışma kitabı var ya da bu kitap başka bir sınıfa verilmiş.");
        break;
      case AssignResult::PathTooLong:
        ctx.Fail("Çalışma kitabının yolu 250 karakterden uzun.");
        break;
      case AssignResult::PathNotStorable:
        ctx.Fail(
            "Çalışma kitabının yolunda veri dosyasının saklayamadığı bir karakter var (yalnız "
            "Türkçe ve Batı Avrupa harfleri saklanabilir): dosyayı taşıyın ya da adını "
            "değiştirin.");
        break;
    }
  });
  auto* clear = cw->add_subcommand("clear", "sınıfın çalışma kitabını kaldırır");
  clear->add_option("sınıf", a.clss, "sınıfın adı ya da No'su")->required();
  clear->callback([&ctx] {
    TIOObj& io = ctx.Open();
    const int no = ClassByNameOrNo(io, a.clss);
    if (no == 0) return ctx.Fail(a.clss + " adında sınıf yok.");
    ClearClassWorkbook(io, no);
    ctx.Save();
  });

  auto* cws = app.add_subcommand("class-workbooks", "sınıfların çalışma kitapları");
  cws->require_subcommand(1);
  auto* import = cws->add_subcommand("import", "her sınıfın çalışma kitabını okur ve uygular");
  import->callback([&ctx] {
    TIOObj& io = ctx.Open();
  const ClassImportResult r = ImportClassWorkbooks(io);
  // An import that reports an error is not saved, yet the three lists below are still printed, and
  // the error follows them at the end.
  if (r.error.empty()) ctx.Save();
  PrintStudents(io, "YENİ EKLENEN ÖĞRENCİLER", r.added);
  PrintStudents(io, "YENİ DOSYALARDA KAYDI OLMAYANLAR", r.missing);
  std::cout << "SINIFI DEĞİŞENLER (" << r.moved.size() << ")\n";
  // The columns are id, name, present class and former class. The present one comes from the
  // student's record, which the import has already updated; the former one is known only from the
  // result.
  for (const MovedStudent& m : r.moved) {
    const StudentType* s = io.Students.Find(m.student);
    std::cout << "  " << s->Id.get() << "\t" << s->Student.get() << "\t" << ClassName(io, s->Clss)
              << "\t" << ClassName(io, m.former_class) << "\n";
  }
  if (!r.error.empty()) ctx.Fail(r.error);
});
});

}  // namespace
}  // namespace tabloria::cli
