// tabloria-cli assign/unassign on the demo school after otomat: the ways a group, a teacher and a
// room are named, the assignment screens' refusals as Turkish messages with exit 1 and untouched
// files, usage errors with exit 2, and a result that check accepts and dump shows.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "support/cli_runner.h"
#include "support/temp_dir.h"

namespace tabloria::testing {
namespace {

using nlohmann::json;

class AssignCliTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(Run({"demo", "--students", "120", "--seed", "3"}).exit_code, 0);
    const CliRun otomat = Run({"otomat"});
    ASSERT_EQ(otomat.exit_code, 0) << otomat.err;
    ASSERT_NE(otomat.out.find("Kalan: 0"), std::string::npos) << otomat.out;
    FindTwoGroupsOfOneHour();
  }

  CliRun Run(const std::vector<std::string>& args) { return RunCli(home.path(), args); }
  json Dump(const std::string& kind) {
    const CliRun r = Run({"dump", "--kind", kind});
    EXPECT_EQ(r.exit_code, 0) << r.err;
    return json::parse(r.out);
  }
  static const json& ByNo(const json& list, int no) {
    for (const json& r : list) {
      if (r["No"] == no) return r;
    }
    ADD_FAILURE() << "no record " << no;
    return list.front();
  }
  // "LESSON/N" of a group.
  std::string Key(const json& group) {
    return ByNo(Dump("lessons"), group["Lesson"]).at("Lesson").get<std::string>() + "/" +
           std::to_string(group["GroupNo"].get<int>());
  }
  std::string TeacherName(int no) {
    return ByNo(Dump("teachers"), no).at("Name").get<std::string>();
  }

  // Two placed groups that start in the same hour, both with a teacher (the demo gives one to
  // every group).
  void FindTwoGroupsOfOneHour() {
    const json groups = Dump("groups");
    for (const json& g : groups) {
      for (const json& h : groups) {
        if (a.is_null() && g["No"] != h["No"] && g["Placed"] != 0 && h["Placed"] != 0 &&
            g["Hour"] == h["Hour"] && g["Teacher"] != 0 && h["Teacher"] != 0) {
          a = g, b = h;
        }
      }
    }
    ASSERT_FALSE(a.is_null()) << "the demo timetable has no hour with two groups";
  }

  TempDir home;
  json a, b;
};

struct Step {
  std::vector<std::string> args;
  int exit_code;
  std::string words;  // part of stdout (exit 0) or stderr
};

TEST_F(AssignCliTest, TeachersAndRoomsFollowTheAssignmentScreensRules) {
  const std::string key_a = Key(a), no_b = std::to_string(b["No"].get<int>());
  const std::string teacher_a = TeacherName(a["Teacher"]), teacher_b = TeacherName(b["Teacher"]);
  const json rooms = Dump("rooms");
  ASSERT_GE(rooms.size(), 3u);
  const std::string room1 = rooms[0]["Room"].get<std::string>();
  const std::string room2_no = std::to_string(rooms[1]["No"].get<int>());
  const std::string hour = "S-" + std::to_string(a["Hour"].get<int>()) + " saatinde ";

  const Step steps[] = {
      {{"unassign", "teacher", key_a}, 0, " grubundan öğretmen " + teacher_a + " alındı."},
      // The other group of the hour keeps its teacher there.
      {{"assign", "teacher", key_a, teacher_b}, 1, "Öğretmen " + teacher_b + " " + hour},
      {{"assign", "teacher", key_a, "KİMSE"}, 1, "Öğretmen bulunamadı: KİMSE"},
      {{"assign", "teacher", key_a, teacher_a}, 0, " grubuna öğretmen " + teacher_a + " atandı."},
      {{"assign", "teacher", key_a, teacher_a}, 1, "öğretmeni zaten " + teacher_a},
      {{"assign", "room", key_a, room1}, 0, " grubuna derslik " + room1 + " atandı."},
      {{"assign", "room", no_b, room1}, 1, "Derslik " + room1 + " " + hour},
      {{"assign", "room", no_b, room2_no}, 0, " atandı."},  // a room by its number
      {{"unassign", "room", no_b}, 0, " alındı."},
      {{"unassign", "room", no_b}, 1, " grubunun dersliği yok !"},
      {{"assign", "room", no_b, room2_no}, 0, " atandı."},
      {{"assign", "room", "YOK/1", room1}, 1, "Grup bulunamadı: YOK/1"},
      {{"assign", "room", "99999", room1}, 1, "Grup bulunamadı: 99999"},
      {{"assign", "room", key_a + "x", room1}, 1, "Grup bulunamadı"},
      {{"assign", "teacher", key_a}, 2, ""},
      {{"assign"}, 2, ""},
      {{"unassign", "desk", key_a}, 2, ""},
      {{"assign", "room", key_a, room1, "fazla"}, 2, ""},
  };
  for (const Step& s : steps) {
    const std::string before = SnapshotTree(home.path());
    const CliRun r = Run(s.args);
    const std::string said = s.args.size() > 2 ? s.args[2] : "";
    EXPECT_EQ(r.exit_code, s.exit_code) << s.args[0] << " " << said << "\n" << r.out << r.err;
    EXPECT_NE((s.exit_code == 0 ? r.out : r.err).find(s.words), std::string::npos)
        << r.out << r.err;
    if (s.exit_code != 0) {
      EXPECT_TRUE(SnapshotTree(home.path()) == before) << s.args[0];
    }
  }

  const json groups = Dump("groups");
  EXPECT_EQ(ByNo(groups, a["No"])["Teacher"], a["Teacher"]);
  EXPECT_EQ(ByNo(groups, a["No"])["Room"], rooms[0]["No"]);
  EXPECT_EQ(ByNo(groups, b["No"])["Room"], rooms[1]["No"]);
  EXPECT_EQ(ByNo(groups, b["No"])["Teacher"], b["Teacher"]);
  const CliRun check = Run({"check"});
  EXPECT_EQ(check.exit_code, 0) << check.out << check.err;
}

// A school writes names as it likes: a room in lower case, a lesson with one group by its name.
TEST_F(AssignCliTest, ALessonWithOneGroupIsNamedAloneAndNamesMayBeLowerCase) {
  const json groups = Dump("groups");
  const json lessons = Dump("lessons");
  std::string single, several;
  for (const json& l : lessons) {
    int count = 0;
    for (const json& g : groups) count += g["Lesson"] == l["No"];
    if (count == 1) single = l["Lesson"].get<std::string>();
    if (count > 1) several = l["Lesson"].get<std::string>();
  }
  ASSERT_FALSE(single.empty());
  ASSERT_FALSE(several.empty());
  const CliRun one = Run({"assign", "room", single, "derslik 3"});
  EXPECT_EQ(one.exit_code, 0) << one.err;
  EXPECT_NE(one.out.find(" grubuna derslik DERSLİK 3 atandı."), std::string::npos) << one.out;
  const CliRun many = Run({"assign", "room", several, "derslik 4"});
  EXPECT_EQ(many.exit_code, 1);
  EXPECT_NE(many.err.find("DERS/N"), std::string::npos) << many.err;

  const CliRun help = Run({"assign", "room", "--help"});
  EXPECT_EQ(help.exit_code, 0);
  EXPECT_NE(help.out.find("DERS/N"), std::string::npos) << help.out;
}

}  // namespace
}  // namespace tabloria::testing
