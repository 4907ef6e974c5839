// Small schools built through tabloria-cli, the way a school would type them in, for tests of both
// front ends.
#pragma once

#include <string>
#include <vector>

namespace tabloria::testing {

// Class 9-A and the two-hour lesson RESİM chosen by nine students, opened and split into two
// groups: five and four students, both below the default least group size of ten.
inline std::vector<std::vector<std::string>> NineStudentsInTwoGroupsSteps() {
  std::vector<std::vector<std::string>> steps{{"add", "class", "9-a", "6"},
                                              {"add", "lesson", "resim", "rsm", "2"}};
  for (int i = 1; i <= 9; ++i) {
    steps.push_back(
        {"add", "student", std::to_string(100 + i), "öğrenci " + std::to_string(i), "9-A"});
    steps.push_back({"choose", std::to_string(100 + i), "RESİM"});
  }
  steps.push_back({"open", "RESİM"});
  steps.push_back({"split", "RESİM", "2"});
  return steps;
}

}  // namespace tabloria::testing
