/*
 * Turns the records of a program into JSON. DumpKind picks a converter by kind name: List runs it
 * over each record of a list, while table, options and global are single records converted
 * directly. DumpAll gathers the kinds under their names by calling DumpKind. The converters only
 * read, and use three helpers to copy 1-based arrays, so entry 1 of a record's array is element 0
 * in the JSON.
 */
#include "cli/json_dump.h"

#include <algorithm>
#include <array>

#include "common/dates.h"

namespace tabloria::cli {
namespace {

using nlohmann::json;

// Entries 1..n of a 1-based array, n clamped to the array.
template <class A>
json Used(const A& a, int n) {
  // Made an array explicitly: a default json value would be written as null, not [], when there
  // are no entries.
  json out = json::array();
  n = std::clamp(n, 0, A::size());
  for (int i = 1; i <= n; ++i) out.push_back(a[i]);
  return out;
}

template <class A>
json All(const A& a) {
  // For arrays in which every slot has a meaning by its position, so zeros are kept.
  return Used(a, A::size());
}

// As Used, for arrays of text fields, whose contents come from get(). The texts must be UTF-8,
// since the library's dump() throws on invalid bytes.
template <class A>
json Texts(const A& a, int n) {
  json out = json::array();
  n = std::clamp(n, 0, A::size());
  for (int i = 1; i <= n; ++i) out.push_back(a[i].get());
  return out;
}

// Pads with zeros, so year 2024, month 3, day 5 gives 2024-03-05 and the texts sort by date.
std::string DateText(double dt) {
  const Date d = FromDateTime(dt);
  char buf[16];
  std::snprintf(buf, sizeof buf, "%04d-%02d-%02d", d.year, d.month, d.day);
  return buf;
}

json Program(const ProgType& p) {
  // The library makes an object of a braced list when each element is a pair starting with a
  // string. An entry that breaks this pattern would turn the whole record into an array.
  return {{"No", p.No},
          {"RecNo", p.RecNo},
          {"EduYear", p.EduYear.get()},
          {"Name", p.Name.get()},
          {"Current", p.Current},
          {"id", p.id.get()},
          {"Dt1", DateText(p.Dt1)},
          {"Kurum_Kodu", p.Kurum_Kodu.get()}};
}

json Lesson(const LessonType& l) {
  // Written as an object holding only the slots that are not zero: PN[12] = 3 becomes "12": 3. The
  // loop ends at kMaxStudents; the slot kShortPlacementSlot is written under its own name below.
  json pn = json::object();
  for (int s = 1; s <= kMaxStudents; ++s) {
    if (l.PN[s] != 0) pn[std::to_string(s)] = l.PN[s];
  }
  return {{"No", l.No},
          {"RecNo", l.RecNo},
          {"Id", l.Id.get()},
          {"Lesson", l.Lesson.get()},
          {"SLesson", l.SLesson.get()},
          {"Group", l.Group.get()},
          {"Wl", l.Wl},
          {"SX", l.SX},
          {"PX", l.PX},
          {"SN", Used(l.SN, l.SX)},
          {"PN", pn},
          {"ShortPlacement", l.PN[kShortPlacementSlot]},
          {"GX", l.GX},
          {"gr_mx", l.gr_mx},
          {"gr_mn", l.gr_mn},
          {"grc", l.grc},
          {"TL", All(l.TL)},
          {"MV", All(l.MV)},
          {"te_mx", l.te_mx},
          {"lock1", l.lock1},
          {"lock2", l.lock2}};
}

json Class(const ClssType& c) {
  return {{"No", c.No},           {"RecNo", c.RecNo}, {"Id", c.Id.get()},
          {"Clss", c.Clss.get()}, {"clc", c.clc},     {"filepathstr", c.filepathstr.get()}};
}

json Student(const StudentType& s) {
  // LX bounds LN, and OX bounds OE, OL and OH alike, so these three come out equally long as long
  // as OX fits each array. TB and LK are written whole.
  return {{"No", s.No},
          {"RecNo", s.RecNo},
          {"Id", s.Id.get()},
          {"Student", s.Student.get()},
          {"Clss", s.Clss},
          {"LX", s.LX},
          {"LN", Used(s.LN, s.LX)},
          {"CX", s.CX},
          {"TB", All(s.TB)},
          {"LK", All(s.LK)},
          {"OX", s.OX},
          {"OE", Texts(s.OE, s.OX)},
          {"OL", Texts(s.OL, s.OX)},
          {"OH", Used(s.OH, s.OX)}};
}

json Room(const RoomType& r) {
  return {{"No", r.No},           {"RecNo", r.RecNo},       {"id", r.id.get()},
          {"Room", r.Room.get()}, {"SRoom", r.SRoom.get()}, {"TB", All(r.TB)}};
}

json Teacher(const TeacherType& t) {
  return {{"No", t.No},           {"RecNo", t.RecNo},       {"Id", t.Id.get()},
          {"Name", t.Name.get()}, {"SName", t.SName.get()}, {"Branch", t.Branch.get()},
          {"TB", All(t.TB)}};
}

json Group(const CommonType& g) {
  // St stops at StCount, so what lies in the slots behind the last student is not shown; HourOpen
  // stops at kMaxHours.
  return {{"No", g.No},           {"RecNo", g.RecNo},
          {"Lesson", g.Lesson},   {"Teacher", g.Teacher},
          {"Room", g.Room},       {"GroupNo", g.GroupNo},
          {"StCount", g.StCount}, {"St", Used(g.St, g.StCount)},
          {"Missing", g.Missing}, {"HourOpen", Used(g.HourOpen, kMaxHours)},
          {"Quota", g.Quota},     {"Hour", g.Hour},
          {"Column", g.Column},   {"Movable", g.Movable},
          {"Placed", g.Placed}};
}

json Table(const TableType& t) {
  // The rows are collected first because these arrays have two dimensions: week[0] is WeekMap[1],
  // and open[0] and cell[0] belong to hour 1.
  json week = json::array(), open = json::array(), cell = json::array();
  for (int d = 1; d <= 7; ++d) week.push_back(All(t.WeekMap[d]));
  for (int h = 1; h <= kMaxHours; ++h) {
    open.push_back(All(t.CellOpen[h]));
    cell.push_back(All(t.Cell[h]));
  }
  // ClassName and PeriodTime are written up to entry 60 whatever ClassCount and HourCount say, so
  // unused names appear as well.
  return {{"HourCount", t.HourCount},
          {"ClassCount", t.ClassCount},
          {"PeriodUnit", t.PeriodUnit},
          {"GroupMin", t.GroupMin},
          {"MissingLimit", t.MissingLimit},
          {"GroupMax", t.GroupMax},
          {"ClassName", Texts(t.ClassName, 60)},
          {"PeriodTime", Texts(t.PeriodTime, 60)},
          {"WeekMap", week},
          {"CellOpen", open},
          {"Cell", cell}};
}

json Options(const OptionType& o) {
  return {{"SchoolName1", o.SchoolName1.get()},
          {"SchoolName2", o.SchoolName2.get()},
          {"SchoolName3", o.SchoolName3.get()},
          {"Title1Line1", o.Title1Line1.get()},
          {"Title1Line2", o.Title1Line2.get()},
          {"Title2Line1", o.Title2Line1.get()},
          {"Title2Line2", o.Title2Line2.get()},
          {"SurnameCol", o.SurnameCol},
          {"NameCol", o.NameCol},
          {"PrintFont", o.PrintFont.get()},
          {"FontSize", o.FontSize},
          {"LeftMargin", o.LeftMargin},
          {"NumberCol", o.NumberCol}};
}

// The password is a secret: the dump says only whether one is set.
json Global(const GlobalType& g) {
  // LinkedProgs is cut to LinkCount, so entries left behind it do not show up as links.
  return {{"SignedIn", g.SignedIn},   {"EntryPasswordSet", !g.EntryPassword.empty()},
          {"NoPrompt", g.NoPrompt},   {"SiblingLink", g.SiblingLink},
          {"LinkCount", g.LinkCount}, {"LinkedProgs", Used(g.LinkedProgs, g.LinkCount)}};
}

// Keeps the order of list.items. An empty list gives [].
template <class R, class F>
json List(const RecordList<R>& list, F one) {
  json out = json::array();
  for (const R& r : list.items) out.push_back(one(r));
  return out;
}

}  // namespace

// An unknown kind leaves out untouched. A new kind needs a branch here, a name in DumpAll and one
// in the check of the dump command's --kind.
bool DumpKind(const TIOObj& io, const std::string& kind, json& out) {
  if (kind == "lessons")
    out = List(io.Lessons, Lesson);
  else if (kind == "classes")
    out = List(io.Classes, Class);
  else if (kind == "students")
    out = List(io.Students, Student);
  else if (kind == "rooms")
    out = List(io.Rooms, Room);
  else if (kind == "teachers")
    out = List(io.Teachers, Teacher);
  else if (kind == "groups")
    out = List(io.Groups, Group);
  else if (kind == "programs")
    out = List(io.Progs, Program);
  else if (kind == "table")
    out = Table(io.Table);
  else if (kind == "options")
    out = Options(io.Option);
  else if (kind == "global")
    out = Global(io.Global);
  else
    return false;
  return true;
}

json DumpAll(const TIOObj& io) {
  json all = json::object();
  for (const char* kind : {"programs", "options", "lessons", "classes", "students", "rooms",
                           "teachers", "groups", "table", "global"}) {
    // all[kind] creates the key and DumpKind fills it in place. The result can be ignored because
    // every name in the list has a branch above. The order of the list does not reach the output:
    // nlohmann::json sorts object keys by name.
    DumpKind(io, kind, all[kind]);
  }
  return all;
}

}  // namespace tabloria::cli
