// ExactModel: the placement rules of the automatic search written as a mixed-integer program, so
// that a solver can place the most groups (then seat the most students) or prove that no
// timetable places more. Plain numbers only; the solver and the decoding live beside it.
// The engine's own: front ends reach it only through the sessions in src/app.
//
// A placement variable says "group g starts at hour h in one of the columns of column class K".
// Columns whose open cells are the same in every hour are interchangeable, so they form one class
// and a row of a class may hold as many groups as the class has columns; an interval schedule
// within that limit always fits the columns (greedy by start hour). A seat variable says
// "student s sits in a group of lesson l that starts at hour h"; the groups of a lesson that
// start in the same hour share that hour's students within their bounds.
#pragma once

#include <vector>

#include "engine/engine.h"

namespace tabloria {

struct ExactVariable {
  double lower = 0, upper = 1, cost = 0;
  bool integer = true;
};

// lower <= sum(coefs[i] * x[cols[i]]) <= upper.
struct ExactRow {
  std::vector<int> cols;
  std::vector<double> coefs;
  double lower = 0, upper = 0;
};

struct PlaceVariable {
  int group = 0, hour = 0, column_class = 0;
};

struct SeatVariable {
  int student = 0, lesson = 0, hour = 0;
};

// Which groups the model holds. By default every group with hours may be placed and none must;
// a feasibility question names the groups that must all be placed and leaves every other out.
struct ExactScope {
  bool feasibility = false;
  std::vector<int> must_place;
};

struct ExactModel {
  std::vector<ExactVariable> variables;
  std::vector<ExactRow> rows;
  // Placement variables are variables [0, places.size()); seat variables follow them.
  std::vector<PlaceVariable> places;
  std::vector<SeatVariable> seats;
  // Elective classes (columns) of each column class, in increasing order.
  std::vector<std::vector<int>> column_classes;
  // The groups the model may place, in group list order.
  std::vector<int> groups;

  int SeatIndex(size_t seat) const { return static_cast<int>(places.size() + seat); }
};

// REQUIRES: the working values are ready (bounds, even-hours flag, teacher availability).
// Groups whose lesson gives them no hour are left out of the model.
ExactModel BuildExactModel(const TEngine& e, const ExactScope& scope = {});

// What the solver is to maximise: every placed group is worth `group`, every seat `seat`. A new
// model asks for nothing (a feasibility question).
void SetGoal(ExactModel& m, double group, double seat);

// The most groups of `span` hours the open cells of the grid hold, whatever else the rules say
// (hours, teachers, students): no timetable places more groups of at least that span.
int GridCapacity(const TEngine& e, int span);

// Values of the model's variables that describe the current timetable, for a starting solution.
std::vector<double> CurrentSolution(const TEngine& e, const ExactModel& m);

}  // namespace tabloria
