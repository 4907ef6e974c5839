#include "app/demo_school.h"

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "common/text.h"
#include "data/group_ops.h"
#include "data/quotas.h"
#include "data/record_defaults.h"
#include "data/store_ops.h"

namespace tabloria {
namespace {

// splitmix64: a generator whose sequence is fixed by its seed on every platform and library
// (the standard distributions are not).
class DemoRandom {
 public:
  explicit DemoRandom(uint64_t seed) : state_(seed) {}
  uint64_t Next() {
    uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
  }
  // 0 .. n-1; n > 0.
  int Below(int n) { return static_cast<int>(Next() % static_cast<uint64_t>(n)); }

 private:
  uint64_t state_;
};

constexpr std::array kLessonNames = {"MATEMATİK",
                                     "FİZİK",
                                     "KİMYA",
                                     "BİYOLOJİ",
                                     "TÜRK DİLİ VE EDEBİYATI",
                                     "TARİH",
                                     "COĞRAFYA",
                                     "FELSEFE",
                                     "İNGİLİZCE",
                                     "ALMANCA",
                                     "FRANSIZCA",
                                     "BİLGİSAYAR BİLİMİ",
                                     "MÜZİK",
                                     "GÖRSEL SANATLAR",
                                     "BEDEN EĞİTİMİ",
                                     "PSİKOLOJİ",
                                     "SOSYOLOJİ",
                                     "MANTIK",
                                     "ASTRONOMİ",
                                     "DRAMA",
                                     "GİRİŞİMCİLİK",
                                     "SAĞLIK BİLGİSİ",
                                     "DEMOKRASİ",
                                     "OSMANLI TÜRKÇESİ",
                                     "ÇAĞDAŞ TÜRK TARİHİ",
                                     "İSPANYOLCA",
                                     "ARAPÇA",
                                     "RUSÇA",
                                     "ROBOTİK KODLAMA",
                                     "SATRANÇ",
                                     "HALK KÜLTÜRÜ",
                                     "EKONOMİ",
                                     "HUKUK",
                                     "İLERİ MATEMATİK",
                                     "İLERİ FİZİK",
                                     "YAZILIM",
                                     "TEMEL DİNİ BİLGİLER",
                                     "MEDYA OKURYAZARLIĞI",
                                     "ÇEVRE BİLİMİ",
                                     "YAZARLIK"};
constexpr std::array kFirstNames = {
    "AHMET", "MEHMET", "AYŞE",  "FATMA", "ZEYNEP", "EMRE", "ELİF",  "MUSTAFA", "ŞEYMA",
    "ÖMER",  "GÜL",    "ÇAĞLA", "BURAK", "İREM",   "OĞUZ", "DİLEK", "HÜSEYİN", "SELİN",
    "YUSUF", "MERVE",  "KEREM", "BÜŞRA", "CAN",    "EDA",  "ONUR",  "ÖZGE",    "TUĞBA",
    "UMUT",  "ŞÜKRÜ",  "GİZEM", "BERK",  "İLAYDA", "EGE",  "NİSA",  "ARDA",    "DEFNE"};
constexpr std::array kSurnames = {"YILMAZ",   "KAYA",     "DEMİR", "ŞAHİN",   "ÇELİK",  "YILDIZ",
                                  "YILDIRIM", "ÖZTÜRK",   "AYDIN", "ÖZDEMİR", "ARSLAN", "DOĞAN",
                                  "KILIÇ",    "ASLAN",    "ÇETİN", "KARA",    "KOÇ",    "KURT",
                                  "ÖZKAN",    "ŞİMŞEK",   "POLAT", "ÜNAL",    "GÜNEŞ",  "ERDOĞAN",
                                  "TEKİN",    "KARAKAYA", "AKSOY", "ERTÜRK",  "GÜLER",  "BULUT"};
constexpr std::array kClassLetters = {"A", "B", "C", "Ç", "D", "E", "F", "G", "H", "I",
                                      "İ", "J", "K", "L", "M", "N", "O", "Ö", "P", "R",
                                      "S", "Ş", "T", "U", "Ü", "V", "Y", "Z"};

constexpr int kWeekdays = 5;
constexpr int kFirstElectivePeriod = 7;  // electives fill the last two periods of each weekday
constexpr int kLessonHours = 2;
constexpr int kStudentsPerClass = 32;
constexpr int kGroupMin = 10;
constexpr int kGroupMax = 30;
constexpr int kGroupAim = 28;         // a lesson gets a group per 28 students
constexpr int kGroupsPerTeacher = 3;  // leaves every teacher two of the five double hours free
constexpr int kBlocks = 4;            // double hours every class has

std::string Name(DemoRandom& r) {
  return std::string(kFirstNames[r.Below(kFirstNames.size())]) + " " +
         kSurnames[r.Below(kSurnames.size())];
}

void MakeTable(TableType& t, int hours) {
  InitTable(t);
  t.GroupMin = kGroupMin;
  t.GroupMax = kGroupMax;
  t.MissingLimit = 0;
  t.HourCount = hours;
  for (int d = 1; d <= kWeekdays; ++d) {
    for (int p = 0; p < 2; ++p) {
      const int h = 2 * (d - 1) + p + 1;
      if (h <= hours) t.WeekMap[d][kFirstElectivePeriod + p] = h;
    }
  }
  // Periods of 40 minutes from 08:30 with 10-minute breaks.
  for (int p = 1; p <= 10; ++p) {
    const int start = 8 * 60 + 30 + (p - 1) * 50;
    const int end = start + 40;
    t.PeriodTime[p].set(PadZero(start / 60, 2) + ":" + PadZero(start % 60, 2) + "-" +
                        PadZero(end / 60, 2) + ":" + PadZero(end % 60, 2));
  }
  t.PeriodTime[60].set("DERS SAATİ");
}

// Grades 9..12 in turn, 8 elective hours for 9 and 10, 10 for 11 and 12; returns how many.
int AddClasses(TIOObj& io, int n_students) {
  const int n_classes = std::min<int>((n_students + kStudentsPerClass - 1) / kStudentsPerClass,
                                      4 * static_cast<int>(kClassLetters.size()));
  for (int k = 0; k < n_classes; ++k) {
    ClssType c;
    NewRecord(io.Classes, c);
    const int grade = 9 + k % 4;
    c.Clss.set(std::to_string(grade) + "-" + kClassLetters[k / 4]);
    c.clc = static_cast<uint8_t>(grade <= 10 ? 8 : 10);
    io.Classes.AppendRecord(c);
    io.Classes.Reindex();
  }
  SortByName(io.Classes);
  return n_classes;
}

// The first n names of the lesson list; returns their numbers in that order.
std::vector<int> AddLessons(TIOObj& io, int n_lessons) {
  std::vector<int> lesson_nos;
  for (int k = 0; k < n_lessons; ++k) {
    LessonType l;
    NewRecord(io.Lessons, l);
    l.Lesson.set(kLessonNames[k]);
    l.SLesson.set(Utf8Left(kLessonNames[k], 6));
    l.Wl = kLessonHours;
    io.Lessons.AppendRecord(l);
    io.Lessons.Reindex();
    lesson_nos.push_back(l.No);
  }
  SortByName(io.Lessons);
  return lesson_nos;
}

// Students class by class, numbered in order, with their choices; weight makes some lessons more
// popular than others.
void AddStudents(TIOObj& io, DemoRandom& r, int n_students, int n_classes,
                 const std::vector<int>& lesson_nos, const std::vector<int>& weight) {
  io.Students.items.reserve(n_students);
  for (int k = 0; k < n_students; ++k) {
    const ClssType& c = io.Classes.items[k % n_classes];
    StudentType s;
    NewRecord(io.Students, s);
    s.No = k + 1;
    s.Id.set(std::to_string(1001 + k));
    s.Student.set(Name(r));
    s.Clss = c.No;
    // Each lesson belongs to one of four blocks and a student takes at most one lesson of a
    // block, so placing every lesson's groups in its block's double hour is always possible;
    // one double hour of the class stays free besides.
    const int wanted = std::min(c.clc / kLessonHours - 2 + r.Below(2), kBlocks);
    int total_weight = 0;
    for (int w : weight) total_weight += w;
    std::array<bool, kBlocks> block_taken{};
    for (int tries = 0; s.LX < wanted && tries < 1000; ++tries) {
      int pick = r.Below(total_weight);
      int li = 0;
      while (pick >= weight[li]) pick -= weight[li++];
      if (block_taken[li % kBlocks]) continue;
      const int lesson = lesson_nos[li];
      if ((s.LX + 1) * kLessonHours > c.clc) break;
      block_taken[li % kBlocks] = true;
      s.LN[++s.LX] = lesson;
      LessonType* l = io.Lessons.Find(lesson);
      l->SN[++l->SX] = s.No;
    }
    io.Students.items.push_back(s);
  }
  std::stable_sort(io.Students.items.begin(), io.Students.items.end(),
                   [&](const StudentType& a, const StudentType& b) {
                     return StudentKey(io.Classes, a) < StudentKey(io.Classes, b);
                   });
  io.Students.Renumber();
  io.Students.Reindex();
}

// One group per 28 students, so the quotas lie within the limits.
void AddGroups(TIOObj& io, const std::vector<int>& lesson_nos) {
  for (const int lesson : lesson_nos) {
    const LessonType* l = io.Lessons.Find(lesson);
    if (l->SX == 0) continue;
    const int groups = std::max(1, (l->SX + kGroupAim - 1) / kGroupAim);
    for (int k = 0; k < groups; ++k) AddGroup(io, lesson);
    io.Lessons.Find(lesson)->GX = 1;
    io.Lessons.Find(lesson)->grc = groups;
  }
  RenumberAllGroups(io);
  RecomputeAllQuotas(io);
  SortGroups(io.Groups, io.Lessons);
  io.Groups.Renumber();
  io.Groups.Reindex();
}

// What the grid must hold: the groups' hours in all and per block.
struct GridNeed {
  int total_hours = 0;
  std::vector<int> block_groups = std::vector<int>(kBlocks, 0);
};

// Up to three groups a teacher, all of different blocks, so that the block placement never wants
// a teacher twice in one hour. A teacher's branch is the lesson he starts with.
GridNeed AddTeachers(TIOObj& io, DemoRandom& r, const std::vector<int>& lesson_nos) {
  GridNeed need;
  struct Load {
    int teacher;
    int groups;
    std::array<bool, kBlocks> blocks;
  };
  std::vector<Load> loads;
  for (CommonType& g : io.Groups.items) {
    const int li = static_cast<int>(std::find(lesson_nos.begin(), lesson_nos.end(), g.Lesson) -
                                    lesson_nos.begin());
    const int block = li % kBlocks;
    need.total_hours += kLessonHours;
    ++need.block_groups[block];
    auto free = std::find_if(loads.begin(), loads.end(), [&](const Load& t) {
      return t.groups < kGroupsPerTeacher && !t.blocks[block];
    });
    if (free == loads.end()) {
      TeacherType t;
      NewRecord(io.Teachers, t);
      t.Name.set(Name(r));
      t.SName.set(MakeShortName("", t.Name.get()));
      t.Branch.set(io.Lessons.Find(g.Lesson)->Lesson.get());
      io.Teachers.AppendRecord(t);
      io.Teachers.Reindex();
      loads.push_back({t.No, 0, {}});
      free = loads.end() - 1;
    }
    free->blocks[block] = true;
    ++free->groups;
    g.Teacher = free->teacher;
  }
  return need;
}

// The timetable and a room per elective class: a fifth more elective classes than the groups
// need, within the grid's 60.
void LayOutGrid(TIOObj& io, const GridNeed& need) {
  const int hours = kWeekdays * 2;
  MakeTable(io.Table, hours);
  const int by_hours = (need.total_hours * 6 / 5 + hours - 1) / hours;
  const int by_block = *std::max_element(need.block_groups.begin(), need.block_groups.end()) + 2;
  const int columns = std::clamp(std::max(by_hours, by_block), 4, kMaxHours);
  io.Table.ClassCount = columns;
  for (int h = 1; h <= kMaxHours; ++h) {
    for (int c = 1; c <= kMaxHours; ++c) io.Table.CellOpen[h][c] = c <= columns ? 1 : 0;
  }
  for (int k = 1; k <= columns; ++k) {
    RoomType room;
    NewRecord(io.Rooms, room);
    room.Room.set("DERSLİK " + std::to_string(k));
    room.SRoom.set("D" + std::to_string(k));
    io.Rooms.AppendRecord(room);
    io.Rooms.Reindex();
  }
}

void NameTheSchool(TIOObj& io, uint64_t seed) {
  InitOptions(io.Option);
  io.Option.SchoolName1.set("T.C.");
  io.Option.SchoolName2.set("ÇANKAYA KAYMAKAMLIĞI");
  io.Option.SchoolName3.set("ATATÜRK ANADOLU LİSESİ MÜDÜRLÜĞÜ");
  if (ProgType* p = io.Progs.Find(1)) {
    p->Kurum_Kodu.set(std::to_string(700000 + seed % 100000));
  }
}

}  // namespace

void FillDemoSchool(TIOObj& io, const DemoOptions& options) {
  const int n_students = std::clamp(options.students, 1, kMaxStudents);
  DemoRandom r(options.seed * 0x2545F4914F6CDD1Dull + static_cast<uint64_t>(n_students));
  io.ClearSchool();
  const int n_classes = AddClasses(io, n_students);
  const std::vector<int> lesson_nos =
      AddLessons(io, std::clamp(10 + n_students / 100, 10, static_cast<int>(kLessonNames.size())));
  std::vector<int> weight(lesson_nos.size());
  for (int& w : weight) w = 1 + r.Below(4);
  AddStudents(io, r, n_students, n_classes, lesson_nos, weight);
  AddGroups(io, lesson_nos);
  LayOutGrid(io, AddTeachers(io, r, lesson_nos));
  NameTheSchool(io, options.seed);
}

}  // namespace tabloria
