/*
 * Moves the school's texts between the stored records and an editable form, and decides when the
 * entry password lets a user in. The Type functions filter or cut the text of one box, and
 * ApplySettings runs them again over the whole form, so the stored values obey these rules however
 * the form was filled. ApplySettings also saves what it changed, while SetEntryPassword changes
 * memory only.
 */
#include "app/settings.h"

#include "common/cp1254.h"
#include "common/failure_text.h"
#include "common/text.h"
#include "data/data_error.h"

namespace tabloria {

SettingsForm ReadSettings(const TIOObj& io) {
  SettingsForm f;
  // Without program 1 the code stays empty, and SettingsOkEnabled is then false for this form.
  if (const ProgType* first = io.Progs.Find(1)) f.code = first->Kurum_Kodu.get();
  const OptionType& o = io.Option;
  f.SchoolName1 = o.SchoolName1.get();
  f.SchoolName2 = o.SchoolName2.get();
  f.SchoolName3 = o.SchoolName3.get();
  f.Title1Line1 = o.Title1Line1.get();
  f.Title1Line2 = o.Title1Line2.get();
  f.Title2Line1 = o.Title2Line1.get();
  f.Title2Line2 = o.Title2Line2.get();
  return f;
}

std::string TypeInstitutionCode(std::string_view typed) {
  std::string code;
  for (char c : typed) {
    if (c >= '0' && c <= '9') code += c;
  }
  return code;
}

std::string TypeSchoolName(std::string_view typed) {
  return Utf8Left(TurkishUpper(typed), 60);
}

std::string TypeTitle(std::string_view typed) {
  return Utf8Left(typed, 30);
}

bool SettingsOkEnabled(const SettingsForm& form) {
  return !form.code.empty();
}

void ApplySettings(TIOObj& io, const SettingsForm& form) {
  // Both throws come before the first set, so a refused form leaves the stored values untouched. A
  // code of "a-b" passes SettingsOkEnabled but filters down to nothing and is refused here.
  const std::string code = TypeInstitutionCode(form.code);
  if (code.empty()) {
    throw DataError(ErrorKind::Invalid, io.ProgramFile(), Explain(Failure::InstitutionCodeEmpty));
  }
  ProgType* first = io.Progs.Find(1);
  if (!first)
    throw DataError(ErrorKind::NotFound, io.ProgramFile(), Explain(Failure::NoSuchProgram, "1"));
  first->Kurum_Kodu.set(code);
  OptionType& o = io.Option;
  o.SchoolName1.set(TypeSchoolName(form.SchoolName1));
  o.SchoolName2.set(TypeSchoolName(form.SchoolName2));
  o.SchoolName3.set(TypeSchoolName(form.SchoolName3));
  o.Title1Line1.set(TypeTitle(form.Title1Line1));
  o.Title1Line2.set(TypeTitle(form.Title1Line2));
  o.Title2Line1.set(TypeTitle(form.Title2Line1));
  o.Title2Line2.set(TypeTitle(form.Title2Line2));
  io.SaveAll();
  io.SaveOptions();
}

std::string TypePassword(std::string_view typed) {
  return Utf8Left(TurkishUpper(typed), 6);
}

bool EntryEnabled(const GlobalType& g, std::string_view box) {
  // The stored password is compared as code page 1254 bytes, so the UTF-8 text of the box is
  // converted first.
  return g.EntryPassword.empty() || Utf8ToCp1254(box) == g.EntryPassword.bytes();
}

bool PasswordChangeEnabled(std::string_view first, std::string_view second) {
  return first == second;
}

void SetEntryPassword(GlobalType& g, std::string_view password) {
  g.EntryPassword.set(password);
}

bool PasswordPromptNeeded(const GlobalType& g) {
  return g.SignedIn == 0 && g.NoPrompt == 0;
}

}  // namespace tabloria
