// File maintenance: five whole-program actions on the open program, each followed by SaveAll.
#pragma once

#include <optional>
#include <string_view>

#include "data/io_obj.h"

namespace tabloria {

enum class MaintenanceAction {
  Rebuild,        // "Dosya Bakımlarını Yap"
  ClearTeachers,  // "Öğretmen Ders Atamalarınıi Sil"
  ClearRooms,     // "Derslik Ders Atamalarınıi Sil"
  ClearChoices,   // "Öğrenci Ders Atamalarınıi Sil"
  EmptyProgram,   // "Bütün Dosyaları Sil"
};

// rebuild|clear-teachers|clear-rooms|clear-choices|empty.
std::optional<MaintenanceAction> MaintenanceActionNamed(std::string_view name);

// The question asked before an action that deletes what cannot be rebuilt ("Bütün Dosyaları Sil"
// empties the whole program); nullptr for the actions that need none.
const char* MaintenanceQuestion(MaintenanceAction action);

// Runs the action on the program in memory.
void ApplyMaintenance(TIOObj& io, MaintenanceAction action);

// "Tamam": the action, then SaveAll.
void RunMaintenance(TIOObj& io, MaintenanceAction action);

// Rebuild: the lessons' student lists from the choices, then every placed group back into its
// cell and its members that still choose its lesson reseated, then every student without a seat
// in a chosen lesson seated in the first placed group of it that fits his hours.
void RebuildProgram(TIOObj& io);

}  // namespace tabloria
