// AssignmentSession: teachers or rooms for the placed groups, as the two assignment screens and
// tabloria-cli's assign/unassign do it, so that neither front end holds a rule of its own. One
// session serves one kind of holder over the caller's engine (which must outlive it); every
// refusal comes back as a value, and a refusal changes nothing.
#pragma once

#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/week_grid_look.h"

namespace tabloria {

enum class AssignRefusal {
  None,
  UnknownGroup,
  UnknownHolder,
  NotPlaced,    // only a group placed in the timetable has hours to give a teacher or room for
  AlreadyHeld,  // the group has one already: it is removed first
  Busy,         // the holder is taken in one of the group's hours
  NotHeld,      // removal: the group has none
};

struct AssignOutcome {
  WeekHolder kind = WeekHolder::Teacher;
  bool removal = false;  // the outcome of Remove
  AssignRefusal refusal = AssignRefusal::None;
  int group = 0;
  // The teacher (room) given or taken; for AlreadyHeld the one the group keeps.
  int holder = 0;
  int hour = 0;      // Busy: the first of the group's hours in which the holder is taken
  int taken_by = 0;  // Busy: what the holder's hour holds, normally another group's number

  bool ok() const { return refusal == AssignRefusal::None; }
};

class AssignmentSession {
 public:
  AssignmentSession(TEngine& engine, WeekHolder kind) : e_(engine), kind_(kind) {}
  AssignmentSession(const AssignmentSession&) = delete;
  AssignmentSession& operator=(const AssignmentSession&) = delete;

  WeekHolder kind() const { return kind_; }

  // What opening the screen does before anything else. Teachers: the hours in which the sibling
  // product keeps them busy are read again (the week grid shows them). Rooms: the room occupancy
  // is rebuilt from the rooms the placed groups hold, so that of two groups holding one room at
  // one hour the first in the placed-group list keeps it.
  void Open();

  // The placed-group list: the grid hour by hour and column by column, one entry per occupied
  // cell (a group over two hours appears twice).
  std::vector<int> PlacedRows() const;
  // Every teacher (room) in list order.
  std::vector<int> Holders() const;
  // The group's teacher (room), 0 when it has none or does not exist.
  int HolderOf(int group) const;

  // Gives the placed group the holder when the group has none and the holder is free in all of
  // the group's hours.
  AssignOutcome Assign(int group, int holder);
  // Takes the group's holder away and frees the holder's hours of it.
  AssignOutcome Remove(int group);
  // No group keeps a teacher (room); every teacher's (room's) hours are free.
  void Clear();

 private:
  bool HolderExists(int no) const;
  int BusyHour(int group, int holder) const;

  TEngine& e_;
  WeekHolder kind_;
};

// One Turkish sentence on the outcome: what was given or taken, or why nothing was.
std::string AssignOutcomeText(const TIOObj& io, const AssignOutcome& outcome);

}  // namespace tabloria
