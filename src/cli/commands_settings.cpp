// settings show|set: the settings screen's fields.
#include <CLI/CLI.hpp>
#include <iostream>

#include "app/settings.h"
#include "cli/cli_context.h"
#include "cli/command_registry.h"

namespace tabloria::cli {
namespace {

// Ties the name used on the command line to the form member that holds its text, so reading and
// writing need no branch per field.
struct Field {
  const char* name;
  std::string SettingsForm::*member;
};

// Show, Set and the check on "alan" all run over this table: a row added here can at once be
// shown, accepted and changed.
const Field kFields[] = {
    {"code", &SettingsForm::code},
    {"SchoolName1", &SettingsForm::SchoolName1},
    {"SchoolName2", &SettingsForm::SchoolName2},
    {"SchoolName3", &SettingsForm::SchoolName3},
    {"Title1Line1", &SettingsForm::Title1Line1},
    {"Title1Line2", &SettingsForm::Title1Line2},
    {"Title2Line1", &SettingsForm::Title2Line1},
    {"Title2Line2", &SettingsForm::Title2Line2},
};

void Show(CliContext& ctx) {
  const SettingsForm f = ReadSettings(ctx.Read());
  for (const Field& field : kFields) std::cout << field.name << "\t" << f.*field.member << "\n";
}

// Reads the whole form, replaces one member and applies the whole form again, so the other fields
// keep their values.
void Set(CliContext& ctx, const std::string& name, const std::string& value) {
  TIOObj& io = ctx.Open();
  SettingsForm f = ReadSettings(io);
  for (const Field& field : kFields) {
    if (name == field.name) f.*field.member = value;
  }
  // A code that TypeInstitutionCode would alter is refused, not stored in its altered form.
  if (name == "code" && TypeInstitutionCode(value) != value) {
    ctx.Fail("Kurum kodu yalnızca 0..9 rakamlarından oluşur.");
    return;
  }
  // Checked whichever field is being set: a new SchoolName1 is also refused while the form as a
  // whole does not pass.
  if (!SettingsOkEnabled(f)) {
    ctx.Fail("Kurum kodu boş.");
    return;
  }
  ApplySettings(io, f);  // saves
}

const CommandFamily kFamily([](CLI::App& app, CliContext& ctx) {
  static std::string field, value;
  auto* settings = app.add_subcommand("settings", "kurumun ayarları (Ayarlar ekranı)");
  settings->require_subcommand(1);
  settings->add_subcommand("show", "her alanı ve değerini gösterir")->callback([&ctx] {
    Show(ctx);
  });
  auto* set = settings->add_subcommand("set", "bir alanı değiştirir ve kaydeder");
  // May be local, unlike the two strings above: IsMember takes the vector by value and keeps its
  // own copy.
  std::vector<std::string> names;
  for (const Field& f : kFields) names.push_back(f.name);
  set->add_option("alan", field,
                  "code: Kurum Kodu, SchoolName1..3: Okul Adı,\n"
                  "Title1Line1..Title2Line2: Ünvan (1) ve Ünvan (2)")
      ->required()
      ->check(CLI::IsMember(names));
  set->add_option("değer", value, "alanın yeni değeri")->required();
  set->callback([&ctx] { Set(ctx, field, value); });
});

}  // namespace
}  // namespace tabloria::cli
