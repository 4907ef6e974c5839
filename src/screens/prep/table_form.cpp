// Building and laying out the preparation screen; its handlers are in table_form_actions.cpp.
#include "screens/prep/table_form.h"

#include <QCheckBox>
#include <QFontMetrics>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>
#include <vector>

#include "data/queries.h"
#include "data/quotas.h"
#include "data/store_ops.h"
#include "engine/group_times.h"
#include "screens/kit/form_kit.h"
#include "screens/kit/list_grid.h"
#include "screens/kit/look_grid.h"
#include "screens/kit/run_panel.h"
#include "screens/prep/cm_close_form.h"

namespace tabloria {
namespace {

constexpr int kMiddleWidth = 420;  // the group list and the week map

QLineEdit* MakeBox(const char* name, int width, QWidget* parent) {
  auto* box = new QLineEdit(parent);
  box->setObjectName(name);
  box->setReadOnly(true);
  box->setFixedWidth(width);
  box->setAlignment(Qt::AlignCenter);
  return box;
}

// Columns of a week map width pixels wide that show every text whole in font: a period column
// holds "S-" and the widest two-digit hour after the text inset, the day column takes the rest and
// holds the longest day name. A font too large for both is made a point smaller at a time.
std::vector<int> FitWeekMap(QFont& font, int width) {
  constexpr int kLeastPeriod = 22;
  // Each pass either returns or takes one point off, so a font of 8 points is measured at 8, 7 and
  // at the least 6. A font sized in pixels has a point size of -1 and returns on the first pass.
  for (;;) {
    const QFontMetrics fm(font);
    const int period = std::max(kLeastPeriod, kMiddleTextInset + fm.horizontalAdvance("S-88") + 2);
    int day = fm.horizontalAdvance("[ 8 ]");
    for (const char* name : kDayNames) day = std::max(day, fm.horizontalAdvance(Q(name)));
    day += 4;  // a little air either side of the centred name
    const int rest = width - (kWeekMapColumns - 1) * period;
    if (rest >= day || font.pointSize() <= 6) {
      // Column 0 is overwritten after all columns got the period width. With rest 60 and day 52 it
      // gets 60 and the sum is exactly width; at the smallest font with rest 45 it still gets 52,
      // and the sum is 7 pixels over.
      std::vector<int> widths(kWeekMapColumns, period);
      widths[0] = std::max(rest, day);
      return widths;
    }
    font.setPointSize(font.pointSize() - 1);
  }
}

}  // namespace

// Builds the widgets but no session: session_ stays null until the first showing, when Open()
// hands it hooks_, so the hooks must be complete by then. The builders' order matters:
// BuildButtons() switches off missing_btn_ made by BuildTeacherLine(), BuildMenu() attaches to
// groups_ from BuildLists(), and Lay() needs all the widgets.
TTableForm::TTableForm(TIOObj& io, TProgramHazirlamaOptionForm& options, TCmCloseForm& restrictions,
                       QWidget* parent)
    : QDialog(parent), io_(io), options_(options), restrictions_(restrictions) {
  SetUpDialog(this, "TTableForm", "PROGRAM HAZIRLAMA", 1110, 655);
  setStyleSheet("TTableForm { background: silver; }");
  panel_ = new TRunPanel(this);
  hooks_ = panel_->EngineHooks();
  // "Yerleşen" and "Kalan" count along while a run places groups.
  hooks_.placed = [this](int) {
    level_->setText(QString::number(session_->Progress().search_level));
    // Only the figures are set here. RefreshCounters() would also decide whether "Düzenle" is
    // enabled, and that button has to stay off until the run ends.
    ShowFigures(CountGroups(io_));
  };
  BuildLists();
  BuildGrids();
  BuildTeacherLine();
  BuildCounters();
  BuildButtons();
  BuildMenu();
  Lay();
}

TTableForm::~TTableForm() = default;

void TTableForm::BuildLists() {
  // These nine columns are matched by position with the nine widths given to groups_ below. The
  // widths add up to 399 of the 420 pixels in kMiddleWidth, leaving 21 for the frame and a
  // vertical scroll bar.
  group_view_.SetUp({GroupColumn::Row, GroupColumn::LessonName, GroupColumn::Hours,
                     GroupColumn::GroupNo, GroupColumn::LessonStudents, GroupColumn::Quota,
                     GroupColumn::Seated, GroupColumn::TeacherShort, GroupColumn::Status});
  student_view_.SetUp({StudentColumn::Row, StudentColumn::Name, StudentColumn::ClassName});
  groups_ = MakeListGrid(io_, group_view_, "GroupGrid", {}, this);
  students_ = MakeListGrid(io_, student_view_, "StudentGrid", {}, this);
  // The narrow columns ("H", "Grp") are narrower than the style's least section.
  groups_->horizontalHeader()->setMinimumSectionSize(10);
  students_->horizontalHeader()->setMinimumSectionSize(10);
  // "No" holds the row numbers of the largest school, four digits.
  groups_->SetColumnWidths({30, 175, 18, 20, 30, 25, 25, 38, 38});
  students_->SetColumnWidths({25, 145, 38});  // "Sınıfı" whole in the fonts we have
  students_->SetSearch([this](const std::string& t) { return StudentByKey(io_, t); });
  // Twenty rows under the header, leaving room for the teacher and properties lines.
  groups_->setFixedSize(kMiddleWidth, 21 * 18 + 2 * groups_->frameWidth());
  students_->setFixedSize(230, 402);
  // TakeGroup() and TakeStudent() read the current number from the list themselves, so other
  // methods can also call them directly after changing a selection.
  connect(groups_, &TListGrid::currentNoChanged, this, &TTableForm::TakeGroup);
  connect(students_, &TListGrid::currentNoChanged, this, &TTableForm::TakeStudent);
  connect(students_, &QAbstractItemView::doubleClicked, this, [this] {
    // The callback is looked up at the double click, so it can be set at any time after
    // construction.
    if (!lessons_ || sel_.student == 0) return;
    lessons_(sel_.student);
    FillStudents();
    RepaintAll();
  });
}

void TTableForm::BuildGrids() {
  // The look callback uses session_ without a null check. Open() keeps to this by creating the
  // session before ShapeGrid() gives the grid its rows.
  table_ = new TLookGrid(
      "TableGrid", [this](int row, int column) { return session_->GridLook(sel_, row, column); },
      {.current = CurrentMark::FrameRow, .hour_lines = true}, this);
  table_->setFixedSize(448, 649);
  week_ = new TLookGrid(
      "WeekGrid",
      [this](int row, int column) {
        return TableCellLook{WeekMapLook(io_.Table, row, column), false};
      },
      {}, this);
  // The header row and seven days of 20 pixels, nothing to scroll.
  week_->setFixedSize(kMiddleWidth, 8 * 20 + 2 * week_->frameWidth());
  week_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  week_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  QFont week_font("Arial", 8);
  // FitWeekMap() may shrink week_font, so the font is set on the grid only after this call; the
  // widths hold for that size alone. They are kept in a member because Open() applies them on
  // every showing.
  week_widths_ = FitWeekMap(week_font, kMiddleWidth - 2 * week_->frameWidth());
  week_->setFont(week_font);
  // A click on the cell that is already current changes nothing in the selection model, so clicked
  // is connected as well as currentChanged, which covers the keyboard. A click on a new cell can
  // call TakeGridCell() twice, but the second call finds the same hour and repaints nothing.
  connect(table_, &QAbstractItemView::clicked, this,
          [this](const QModelIndex& i) { TakeGridCell(i.row()); });
  connect(table_, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex& i) {
    // Taken first, so that grid_group_ belongs to the row under the mouse when SeatInCell() reads
    // it.
    TakeGridCell(i.row());
    SeatInCell();
  });
  connect(table_->selectionModel(), &QItemSelectionModel::currentChanged, this,
          [this](const QModelIndex& i) { TakeGridCell(i.row()); });
  connect(week_, &QAbstractItemView::doubleClicked, this,
          [this](const QModelIndex& i) { MapWeekCell(i.row(), i.column()); });
}

void TTableForm::BuildTeacherLine() {
  teacher_ = new QLabel(this);
  teacher_->setObjectName("TeacherLabel");
  // The line's free width, so that the longest name shows whole beside its buttons.
  teacher_->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
  teacher_->setMinimumWidth(0);
  teacher_->setFrameShape(QFrame::Panel);
  teacher_->setFrameShadow(QFrame::Sunken);
  // QLabel has no double click signal, so eventFilter() catches the event; there it drops the
  // teacher of the selected group, as "X" does.
  teacher_->installEventFilter(this);
  teacher_btn_ = MakeButton("...", "TeacherBtn", this);
  teacher_off_btn_ = MakeButton("X", "TeacherOffBtn", this);
  teacher_btn_->setFixedWidth(24);
  teacher_off_btn_->setFixedWidth(24);
  gr_mx_ = MakeBox("GrMxEd", 30, this);
  gr_mn_ = MakeBox("GrMnEd", 30, this);
  te_mx_ = MakeBox("TeMxEd", 30, this);
  te_mx_->setStyleSheet("color: red;");
  // A double click in one of these boxes clears that limit of the lesson. The filter consumes the
  // event, which would otherwise select text in the box.
  for (QLineEdit* box : {gr_mx_, gr_mn_, te_mx_}) box->installEventFilter(this);
  props_btn_ = MakeButton("...", "PropertiesBtn", this);
  props_btn_->setFixedWidth(24);
  missing_btn_ = MakeButton("Eksik Atamalar", "MissingBtn", this);
  copy_btn_ = MakeButton("Ders Kopyala", "CopyBtn", this);
  connect(teacher_btn_, &QPushButton::clicked, this, [this] {
    const CommonType* g = io_.Groups.Find(sel_.group);
    if (!teacher_choice_ || g == nullptr) return;
    // The dialog gets the present teacher and the group, and returns the group to select. The list
    // is refilled before the selection, so that the number is looked for among the current groups.
    const int group = teacher_choice_(g->Teacher, g->No);
    FillGroups();
    groups_->SelectByNumber(group);
    TakeGroup();
  });
  connect(teacher_off_btn_, &QPushButton::clicked, this, &TTableForm::DropTeacherNow);
  connect(props_btn_, &QPushButton::clicked, this, [this] {
    if (!properties_ || sel_.group == 0) return;
    properties_(sel_.group);
    // Quotas are worked out again before the refresh, because the dialog may have changed what
    // they depend on and the list has a quota column.
    RecomputeAllQuotas(io_);
    groups_->Refresh();
    TakeGroup();
  });
  connect(missing_btn_, &QPushButton::clicked, this, [this] {
    if (missing_) SelectStudent(missing_());
  });
  connect(copy_btn_, &QPushButton::clicked, this, [this] {
    if (!copy_ || sel_.student == 0) return;
    copy_(sel_.student);
    FillStudents();
    RepaintAll();
  });
}

void TTableForm::BuildCounters() {
  total_ = MakeBox("TotalEd", 50, this);
  placed_ = MakeBox("PlacedEd", 50, this);
  unplaced_ = MakeBox("UnplacedEd", 50, this);
  unplaced_->setStyleSheet("color: red;");
  elapsed_ = MakeBox("ElapsedEd", 70, this);
  level_ = MakeBox("LevelEd", 50, this);
  level_label_ = new QLabel("Arama Düzeyi", this);
  level_label_->setObjectName("LevelLabel");
  level_->hide();
  level_label_->hide();
  link_btn_ = MakeButton("Bağlantılar", "LinkBtn", this);
  // Hidden until a double click on the dialog's own surface toggles it, see
  // mouseDoubleClickEvent().
  link_btn_->hide();
  connect(link_btn_, &QPushButton::clicked, this, [this] {
    if (!link_) return;
    session_->ForgetAvailability();
    link_(*session_);
    // The dialog may have changed the records behind the whole screen, so everything is reopened
    // and refilled instead of repainted.
    Open();
  });
  tick_ = new QTimer(this);
  // Tick() adds one second per timeout and reads no clock, so "Süre" is in seconds only while this
  // interval is 1000.
  tick_->setInterval(1000);
  connect(tick_, &QTimer::timeout, this, &TTableForm::Tick);
  // The kit's panel gives the run its hooks and "Durdur"; the screen shows its own counters.
  panel_->CounterLabel()->hide();
  panel_->LevelLabel()->hide();
  panel_->TimeLabel()->hide();
}

void TTableForm::BuildButtons() {
  otomat_ = MakeButton("Otomat", "OtomatBtn", this);
  exact_ = new QCheckBox("Kesin Çözüm", this);
  exact_->setObjectName("ExactCheck");
  exact_->setEnabled(false);
  clear_ = MakeButton("Temizle", "ClearBtn", this);
  report_btn_ = MakeButton("Rapor", "ReportBtn", this);
  settings_ = MakeButton("Ayarlar", "SettingsBtn", this);
  arrange_btn_ = MakeButton("Düzenle", "ArrangeBtn", this);
  close_ = MakeButton("Kapat", "CloseBtn", this);
  report_btn_->setEnabled(false);
  missing_btn_->setEnabled(false);
  connect(otomat_, &QPushButton::clicked, this, &TTableForm::RunOtomat);
  connect(clear_, &QPushButton::clicked, this, &TTableForm::ClearTimetableNow);
  connect(report_btn_, &QPushButton::clicked, this, [this] {
    if (report_) SelectStudent(report_());
  });
  connect(settings_, &QPushButton::clicked, this, &TTableForm::OpenSettings);
  connect(arrange_btn_, &QPushButton::clicked, this, [this] {
    if (!arrange_) return;
    arrange_(*session_);
    groups_->Refresh();
    RefreshCounters();
    RepaintAll();
  });
  // reject() is virtual, so this reaches the override that refuses to close during a run.
  connect(close_, &QPushButton::clicked, this, &QDialog::reject);
}

void TTableForm::SetTeacherChoice(std::function<int(int, int)> open) {
  teacher_choice_ = std::move(open);
}

void TTableForm::SetReport(std::function<int()> open) {
  report_ = std::move(open);
  // When set during a run the button stays off; SetRunning(false) later enables it from report_.
  report_btn_->setEnabled(static_cast<bool>(report_) && !running_);
}

void TTableForm::SetMissingAssignments(std::function<int()> open) {
  missing_ = std::move(open);
  missing_btn_->setEnabled(static_cast<bool>(missing_) && !running_);
}

void TTableForm::SetExactRun(std::function<std::string(PreparationSession&)> run) {
  exact_run_ = std::move(run);
  exact_->setEnabled(static_cast<bool>(exact_run_));
  // The tick is removed too, so that a disabled box does not go on showing a mode that cannot run.
  if (!exact_run_) exact_->setChecked(false);
}

void TTableForm::BuildMenu() {
  menu_ = AttachGridMenu(groups_, "GroupMenu", [this] { PrepareMenu(); });
  split_act_ = menu_->addAction("BÖL");
  delete_act_ = menu_->addAction("SİL");
  fill_act_ = menu_->addAction("UYGUNLARI YERLEŞTİR");
  place_act_ = menu_->addAction("YERLEŞTİR");
  restrict_act_ = menu_->addAction("YER SINIRLAMALARI");
  short_act_ = menu_->addAction("EKSİK YERLEŞTİR");
  connect(split_act_, &QAction::triggered, this, [this] {
    // The callback returns whether it split the group; on false nothing is rebuilt.
    if (split_ && split_(sel_.group)) AfterGroupsChanged();
  });
  connect(delete_act_, &QAction::triggered, this, [this] {
    // From here until AfterGroupsChanged() takes the list's new current row, sel_.group may still
    // hold the deleted number.
    session_->DeleteGroup(sel_.group);
    AfterGroupsChanged();
  });
  connect(fill_act_, &QAction::triggered, this, [this] {
    if (!fill_) return;
    fill_(*session_, sel_.group);
    // FillGroups() lists the groups in the order of io_.Groups.items, so the sort has to come
    // first to show in the list.
    SortGroups(io_.Groups, io_.Lessons);
    FillGroups();
    RefreshCounters();
    RepaintAll();
  });
  connect(place_act_, &QAction::triggered, this, &TTableForm::PlaceSelectedGroup);
  connect(restrict_act_, &QAction::triggered, this, [this] {
    restrictions_.Open(sel_.group);
    RepaintAll();
  });
  connect(short_act_, &QAction::triggered, this, [this] {
    const CommonType* g = io_.Groups.Find(sel_.group);
    // The setting is switched by lesson and not by group, so choosing it on one group concerns the
    // lesson that its other groups share.
    if (g != nullptr) session_->ToggleShortPlacement(g->Lesson);
    RepaintAll();
  });
}

void TTableForm::Lay() {
  // The teacher's name has a line of its own; the lesson's properties go under it.
  auto* teacher_line = new QHBoxLayout;
  auto* teacher_caption = new QLabel("Öğretmen", this);
  auto* props_caption = new QLabel("Özellikler", this);
  // Both captions take the wider of the two hints, so the teacher's name and the first limit box
  // start at the same x. With hints of 52 and 48, both become 52 wide.
  const int caption_width =
      std::max(teacher_caption->sizeHint().width(), props_caption->sizeHint().width());
  teacher_caption->setFixedWidth(caption_width);
  props_caption->setFixedWidth(caption_width);
  teacher_line->addWidget(teacher_caption);
  teacher_line->addWidget(teacher_, 1);
  teacher_line->addWidget(teacher_btn_);
  teacher_line->addWidget(teacher_off_btn_);
  auto* props_line = new QHBoxLayout;
  props_line->addWidget(props_caption);
  props_line->addWidget(gr_mx_);
  props_line->addWidget(gr_mn_);
  props_line->addWidget(te_mx_);
  props_line->addWidget(props_btn_);
  props_line->addStretch();

  auto* middle = new QVBoxLayout;
  middle->addWidget(groups_);
  middle->addLayout(teacher_line);
  middle->addLayout(props_line);
  middle->addStretch();
  middle->addWidget(week_);

  auto* counters = new QGridLayout;
  const std::pair<const char*, QLineEdit*> rows[] = {
      {"Toplam", total_}, {"Yerleşen", placed_}, {"Kalan", unplaced_}, {"Süre", elapsed_}};
  // The four figures take rows 0 to 3, the search level row 4, the exact mode box row 5 and the
  // link button row 6; the last two span both columns.
  int r = 0;
  for (const auto& [label, box] : rows) {
    counters->addWidget(new QLabel(label, this), r, 0);
    counters->addWidget(box, r++, 1);
  }
  counters->addWidget(level_label_, r, 0);
  counters->addWidget(level_, r++, 1);
  counters->addWidget(exact_, r++, 0, 1, 2);
  counters->addWidget(link_btn_, r, 0, 1, 2);

  auto* right = new QVBoxLayout;
  right->addWidget(students_);
  auto* extra = new QHBoxLayout;
  extra->addWidget(missing_btn_);
  extra->addWidget(copy_btn_);
  right->addLayout(extra);
  right->addLayout(counters);
  right->addStretch();

  auto* top = new QHBoxLayout;
  top->setSpacing(3);  // the three columns fill the screen's width exactly
  top->addLayout(middle);
  top->addLayout(right);
  auto* side = new QVBoxLayout;
  side->addLayout(top, 1);
  auto* buttons = new QHBoxLayout;
  for (QWidget* w : std::initializer_list<QWidget*>{otomat_, panel_, clear_, report_btn_, settings_,
                                                    arrange_btn_, close_}) {
    buttons->addWidget(w);
  }
  side->addLayout(buttons);

  auto* layout = new QHBoxLayout(this);
  // Across, 3 + 448 + 3 + 420 + 3 + 230 + 3 makes the 1110 given to SetUpDialog(); down, the
  // grid's 649 and two margins of 3 make 655. A change to one of the fixed widths must be balanced
  // in another or in the dialog's size.
  layout->setContentsMargins(3, 3, 3, 3);
  layout->setSpacing(3);
  layout->addWidget(table_);
  layout->addLayout(side, 1);
}

// Looks up by object name, the second argument of MakeButton(). The result is null when no push
// button has that name.
QPushButton* TTableForm::Button(const char* name) const {
  return findChild<QPushButton*>(name);
}

QLineEdit* TTableForm::Box(const char* name) const {
  return findChild<QLineEdit*>(name);
}

QAction* TTableForm::MenuAction(const QString& text) const {
  // Compares with the text shown at present. PrepareMenu() switches short_act_ between "EKSİK
  // YERLEŞTİR" and "TAM YERLEŞTİR", so just one of the two finds it at a time.
  for (QAction* a : menu_->actions()) {
    if (a->text() == text) return a;
  }
  return nullptr;
}

}  // namespace tabloria
