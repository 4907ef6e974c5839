#include "output/print_layout.h"

#include <algorithm>

namespace tabloria {

PageLayout MakePageLayout(PrintKind kind, int cw, int ch, int left_margin) {
  // Column widths in character widths: time, then the student's lesson, teacher, room or the
  // teacher's start time, lesson, room.
  static constexpr std::array<int, 4> kStudent = {13, 32, 22, 15};
  static constexpr std::array<int, 4> kTeacher = {13, 15, 32, 22};
  const std::array<int, 4>& widths = kind == PrintKind::Students ? kStudent : kTeacher;
  PageLayout l;
  l.cw = cw;
  l.ch = ch;
  l.x[0] = cw * std::clamp(left_margin, 0, kMaxLeftMargin);
  for (int k = 0; k < 4; ++k) l.x[k + 1] = l.x[k] + widths[k] * cw;
  return l;
}

}  // namespace tabloria
