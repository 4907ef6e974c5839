/*
 * Resets a record to zero bytes and then sets the fields whose default is something else. Zeroing
 * also wipes No and RecNo, so the numbers have to be assigned after InitRecord, not before.
 */
#include "data/record_defaults.h"

#include <cstring>
#include <string>

namespace tabloria {
namespace {

// Clears padding along with the fields; filling a record bytewise is allowed because the record
// types are trivially copyable.
template <class R>
void Zero(R& r) {
  std::memset(static_cast<void*>(&r), 0, sizeof(R));
}

}  // namespace

void InitRecord(ProgType& r, const Date& today) {
  Zero(r);
  r.Dt1 = ToDateTime(today);
}

void InitRecord(LessonType& r) {
  Zero(r);
  r.grc = 1;
  r.MV.fill(1);
}

void InitRecord(ClssType& r) {
  Zero(r);
}

void InitRecord(StudentType& r) {
  Zero(r);
  r.LK.fill(1);
}

void InitRecord(RoomType& r) {
  Zero(r);
}
void InitRecord(TeacherType& r) {
  Zero(r);
}

void InitRecord(CommonType& r) {
  Zero(r);
  r.GroupNo = 1;
  r.HourOpen.fill(1);
  r.Movable = 1;
}

void InitTable(TableType& t) {
  Zero(t);
  t.HourCount = 4;
  t.ClassCount = 4;
  t.PeriodUnit = 1;
  t.GroupMin = 10;
  // Names run from SEÇMELİ-1 to SEÇMELİ-60; slot 0 keeps its zero bytes, as the loops here count
  // from 1.
  for (int j = 1; j <= 60; ++j) t.ClassName[j].set("SEÇMELİ-" + std::to_string(j));
  for (int h = 1; h <= 60; ++h) {
    for (int c = 1; c <= 30; ++c) t.CellOpen[h][c] = 1;
  }
}

void InitOptions(OptionType& o) {
  Zero(o);
  o.SchoolName1.set("T.C.");
  o.SchoolName2.set("KADIKÖY KAYMAKAMLIĞI");
  o.SchoolName3.set("ÇAMLICA ANADOLU LİSESİ MÜDÜRLÜĞÜ");
  o.Title1Line1.set("Okul Müdürü");
  o.Title1Line2.set("Ayşe GÜNDOĞDU");
  o.SurnameCol = 10;
  o.NameCol = 5;
  o.PrintFont.set("Arial");
  o.FontSize = 8;
  o.LeftMargin = 100;
  o.NumberCol = 2;
  o.Reserved552 = 1;
}

void InitGlobal(GlobalType& g) {
  Zero(g);
}

}  // namespace tabloria
