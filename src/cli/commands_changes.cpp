// changes and change-list: whose programme changed since it was handed out, and the office's list
// of those changes.
#include <CLI/CLI.hpp>
#include <iostream>

#include "cli/cli_context.h"
#include "cli/command_registry.h"
#include "data/queries.h"
#include "output/export_outcome.h"
#include "output/programme_changes.h"
#include "output/workbook_changes.h"
#include "output/workbook_export.h"

namespace tabloria::cli {
namespace {

// Compares current programmes with the published ones, either as tab-separated lines on stdout or
// as a workbook. Both commands take their data from ctx.Read and do not call Save. They differ
// when nothing has been published: changes prints the message as an ordinary answer, change-list
// fails with it.
struct ChangesArgs {
  bool students = false;
  bool teachers = false;
  std::string file;
};

// Number, name and what changed, a line per person; "Değişiklik yok." when nobody.
void Changes(CliContext& ctx, const ChangesArgs& a) {
  const TIOObj& io = ctx.Read();
  std::vector<PersonKind> kinds;
  // No flag selects both kinds. With --teachers alone the first test is false || false and the
  // second is true, so only teachers are listed.
  if (a.students || !a.teachers) kinds.push_back(PersonKind::Students);
  if (a.teachers || !a.students) kinds.push_back(PersonKind::Teachers);
  bool any_published = false, any_changed = false;
  for (const PersonKind kind : kinds) {
    // Looks at the selected kinds only: with --teachers, published student programmes do not hold
    // back the nothing-published message.
    any_published = any_published || io.Published.AnyOf(kind);
    for (const ProgrammeChange& c : ChangedProgrammes(io, kind)) {
      any_changed = true;
      if (kind == PersonKind::Students) {
        const StudentType* s = io.Students.Find(c.no);
        std::cout << s->Id.get() << "\t" << s->Student.get();
      } else {
        std::cout << c.no << "\t" << TeacherName(io, c.no);
      }
      std::cout << "\t" << c.Text() << "\n";
    }
  }
  if (!any_published) {
    std::cout << kMsgNothingPublished << "\n";
  } else if (!any_changed) {
    std::cout << kMsgNoChanges << "\n";
  }
}

void ChangeList(CliContext& ctx, const ChangesArgs& a) {
  const TIOObj& io = ctx.Read();
  if (io.Published.Empty()) {
    ctx.Fail(kMsgNothingPublished);
    return;
  }
  int listed = 0;
  const ExportOutcome out = RunExport([&] { listed = ExportChangeList(io, a.file); });
  // The two tests are independent: an outcome that is written but carries an error prints the
  // count and still fails.
  if (out.written) std::cout << listed << " kişi listelendi\n" << kExportDone << "\n";
  if (!out.error.empty()) ctx.Fail(out.error);
}

const CommandFamily kFamily([](CLI::App& app, CliContext& ctx) {
  static ChangesArgs a;
  auto* changes = app.add_subcommand(
      "changes", "programı son dağıtımdan beri değişen herkesi ve neyin değiştiğini yazar");
  changes->add_flag("--students", a.students, "yalnızca öğrenciler");
  auto* teachers = changes->add_flag("--teachers", a.teachers, "yalnızca öğretmenler");
  // The other flag is looked up by name, so --students must be added first. Giving both is a usage
  // error.
  teachers->excludes("--students");
  changes->callback([&ctx] { Changes(ctx, a); });

  auto* list =
      app.add_subcommand("change-list",
                         "değişenlerin dağıtılan ve şimdiki programlarını yan yana bir çalışma "
                         "kitabına yazar");
  list->add_option("dosya", a.file, "yazılacak çalışma kitabı")->required();
  list->callback([&ctx] { ChangeList(ctx, a); });
});

}  // namespace
}  // namespace tabloria::cli
