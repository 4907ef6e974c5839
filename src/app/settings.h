// The institution's settings (code, school name, signature blocks) and the entry password rules.
#pragma once

#include <string>
#include <string_view>

#include "data/io_obj.h"

namespace tabloria {

// The boxes of the settings screen.
struct SettingsForm {
  std::string code;  // "Kurum Kodu", kept in program 1 of the catalogue
  std::string SchoolName1, SchoolName2, SchoolName3;
  std::string Title1Line1, Title1Line2, Title2Line1, Title2Line2;
};

// The boxes filled from the stored values.
SettingsForm ReadSettings(const TIOObj& io);

// The boxes' input rules: the code keeps digits only; school names pass through TurkishUpper and
// keep 60 characters; titles keep 30.
std::string TypeInstitutionCode(std::string_view typed);
std::string TypeSchoolName(std::string_view typed);
std::string TypeTitle(std::string_view typed);

// "Tamam" is enabled while the code box is not empty.
bool SettingsOkEnabled(const SettingsForm& form);

// "Tamam": writes every box (after its input rule) into its field, cut to the field's capacity,
// then SaveAll and SaveOptions. Throws DataError(Invalid) when the code is empty, NotFound when
// program 1 is missing from the catalogue.
void ApplySettings(TIOObj& io, const SettingsForm& form);

// A password box: each key upper-cased by TurkishUpper, at most 6 characters.
std::string TypePassword(std::string_view typed);

// Entry screen: "Tamam", "Değiştir" and the check box are enabled when no password is stored or
// the box holds exactly the stored one.
bool EntryEnabled(const GlobalType& g, std::string_view box);

// Change screen: "Tamam" is enabled while both boxes hold the same text (two empty ones too).
bool PasswordChangeEnabled(std::string_view first, std::string_view second);

// Change screen's "Tamam": the new password (empty removes it), cut to 8 characters. The caller
// writes global.prg (SaveGlobal).
void SetEntryPassword(GlobalType& g, std::string_view password);

// Whether the main window asks for the password on activation.
bool PasswordPromptNeeded(const GlobalType& g);

}  // namespace tabloria
