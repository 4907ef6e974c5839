#include "screens/system/screenshots.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QLineEdit>
#include <QPixmap>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QTextEdit>
#include <QTimer>
#include <functional>

#include "data/queries.h"
#include "data/store_ops.h"
#include "output/programme_changes.h"
#include "screens/kit/look_grid.h"
#include "screens/kit/run_panel.h"
#include "screens/kit/warning_form.h"
#include "screens/prep/apply_form.h"
#include "screens/prep/arrange_form.h"
#include "screens/prep/cm_close_form.h"
#include "screens/prep/table_form.h"
#include "screens/print/preview_form.h"
#include "screens/school/assignment_screen.h"
#include "screens/school/common_form.h"
#include "screens/school/copy_les_form.h"
#include "screens/school/div_gr_form.h"
#include "screens/school/div_le_form.h"
#include "screens/school/properties_form.h"
#include "screens/school/st_le_form.h"
#include "screens/school/st_lx_form.h"
#include "screens/school/student_form.h"
#include "screens/system/main_form.h"
#include "screens/system/screen_set.h"

namespace tabloria {
namespace {

bool Save(QWidget& w, const QString& folder, const QString& name) {
  w.show();
  w.raise();
  QApplication::processEvents();
  return w.grab().save(QDir(folder).filePath(name + ".png"));
}

// A screen is shown without its modal loop, pictured and hidden again without closing, so that
// nothing it would do on OK happens.
bool SaveDialog(QWidget& w, const QString& folder, const QString& name) {
  const bool ok = Save(w, folder, name);
  w.hide();
  return ok;
}

// A screen that takes its input when it is opened: opened modally by open, pictured once it shows
// and hidden again without closing, as SaveDialog does. The picture waits for one more turn of the
// dialog's loop, so that the layout its showing asked for (scroll bars of its lists) is done.
bool SaveOpened(QDialog& d, const QString& folder, const QString& name,
                const std::function<void()>& open) {
  bool saved = false;
  QTimer::singleShot(0, &d, [&] {
    QTimer::singleShot(0, &d, [&] {
      if (d.isVisible()) saved = SaveDialog(d, folder, name);
    });
  });
  open();
  return saved;
}

// The moments of "Otomat" a person sees: the run half-way (level shown, buttons off, "Durdur"
// live), pictured when "Yerleşen" reaches half the groups, and the screen after it. A run still
// going after half a minute is stopped; the closing message is answered.
int SaveRun(TTableForm& form, const QString& folder) {
  constexpr qint64 kStopAfterMs = 30000;
  int saved = 0;
  form.show();
  QApplication::processEvents();
  const int half = CountGroups(form.io()).total / 2;
  QElapsedTimer clock;
  clock.start();
  bool pictured = false;
  QLineEdit* placed = form.Box("PlacedEd");
  const auto counted = QObject::connect(placed, &QLineEdit::textChanged, [&](const QString& text) {
    if (!form.running() || pictured || text.toInt() < half) return;
    pictured = true;
    saved += form.grab().save(QDir(folder).filePath("TTableForm-running.png"));
  });
  QTimer watch;  // runs inside the run's pumps and after it
  watch.setInterval(10);
  QObject::connect(&watch, &QTimer::timeout, [&] {
    if (auto* box = qobject_cast<TWarningForm*>(QApplication::activeModalWidget())) box->accept();
    if (form.running() && clock.elapsed() >= kStopAfterMs) form.RunPanel()->StopBtn()->click();
  });
  watch.start();
  form.RunOtomat();
  watch.stop();
  QObject::disconnect(counted);
  saved += SaveDialog(form, folder, "TTableForm-after");
  return saved;
}

// The preparation screen on the hardest of its texts: the longest name a teacher record holds on
// the selected group, hour 10 on the week map, and the grid scrolled to its last hour, which its
// header names. The program is given back as it was.
int SaveLongTexts(TTableForm& form, const QString& folder) {
  TIOObj& io = form.io();
  const CommonType* g = io.Groups.Find(form.SelectedGroup());
  TeacherType* t = g != nullptr ? io.Teachers.Find(g->Teacher) : nullptr;
  if (t == nullptr) return 0;
  const std::string name = t->Name.get();
  t->Name.set("ABDURRAHMAN ŞERAFETTİN KARAKOÇ");
  const int mapped = io.Table.WeekMap[5][8];
  io.Table.WeekMap[5][8] = 10;
  form.show();
  QApplication::processEvents();
  TLookGrid* grid = form.TableGrid();
  const int last = grid->model()->rowCount() - 1;
  grid->SetCurrent(last, 2);
  grid->scrollTo(grid->model()->index(last, 2));
  QApplication::processEvents();
  const bool saved = form.grab().save(QDir(folder).filePath("TTableForm-long-texts.png"));
  form.hide();
  t->Name.set(name);
  io.Table.WeekMap[5][8] = mapped;
  return saved ? 1 : 0;
}

// The students screen with a class of twelve letters picked whole in its class box, a new
// student typed in beside it.
int SaveLongClass(TStudentForm& form, TIOObj& io, const QString& folder) {
  const std::string name = "FEN LİSESİ 1";
  if (ClassNoByName(io, name) == 0) {
    ClssType c;
    NewRecord(io.Classes, c);
    c.Clss.set(name);
    c.clc = 6;
    AddRecord(io.Classes, c);
  }
  form.show();
  QApplication::processEvents();
  form.ClassEd()->setCurrentText(QString::fromStdString(name));
  form.NumberEd()->setText("4321");
  form.NameEd()->setText("DERYA YILDIZ");
  QApplication::processEvents();
  const bool saved = form.grab().save(QDir(folder).filePath("TStudentForm-long-class.png"));
  form.NumberEd()->clear();
  form.NameEd()->clear();
  form.hide();
  return saved ? 1 : 0;
}

// The group the restrictions dialog shows: the first with a teacher.
int GroupWithTeacher(const TIOObj& io) {
  for (const CommonType& g : io.Groups.items) {
    if (g.Teacher != 0) return g.No;
  }
  return io.Groups.items.empty() ? 0 : io.Groups.items.front().No;
}

// The preview in "Yalnız değişenler": every programme handed out, then the teacher taken off the
// first placed group with one (through the preparation screen's session), so that the summary
// names students and a teacher, the list is short and the page says what changed. The mode is
// switched off again afterwards.
int SaveChangedOnly(TPreviewForm& preview, TTableForm& table, const QString& folder) {
  TIOObj& io = table.io();
  PublishEveryone(io);
  for (const CommonType& g : io.Groups.items) {
    if (g.Placed == 0 || g.Teacher == 0) continue;
    table.session().DropTeacher(g.No);
    break;
  }
  preview.SetKind(PrintKind::Students);
  preview.ChangedBox()->setChecked(true);
  const int saved = SaveDialog(preview, folder, "TPreviewForm-changed");
  preview.ChangedBox()->setChecked(false);
  return saved;
}

}  // namespace

// Qt's own dialogs as the screens open them: the printer choice of the preview and the workbook
// save dialog of the Excel screens, in Qt's Turkish.
static int SaveQtDialogs(QWidget& parent, const QString& folder) {
  int saved = 0;
  QPrinter printer(QPrinter::HighResolution);
  QPrintDialog print(&printer, &parent);
  saved += SaveDialog(print, folder, "QPrintDialog");
  QFileDialog save(&parent);
  save.setOption(QFileDialog::DontUseNativeDialog);
  save.setAcceptMode(QFileDialog::AcceptSave);
  save.setNameFilters({"Excel 2003 (*.xls)", QString::fromUtf8("Excel 2007 ve sonrası (*.xlsx)")});
  saved += SaveDialog(save, folder, "QFileDialog-save");
  return saved;
}

int SaveScreenshots(TMainForm& main_form, TScreenSet& screens, const QString& folder) {
  QDir().mkpath(folder);
  int saved = 0;
  saved += Save(main_form, folder, "TMainForm");
  int student = 0;  // the choice screen's current student, for the dialogs about one student
  int lesson = 0;   // and its current lesson, for the transfer dialog
  int group = 0;    // the opening screen's current group, for the dialogs about one group
  // The timetable first, so that the screens pictured after it show placed groups.
  auto* table = screens.Screens().Find<TTableForm>();
  if (table != nullptr) {
    saved += SaveDialog(*table, folder, "TTableForm");
    saved += SaveRun(*table, folder);
    saved += SaveLongTexts(*table, folder);
    // Saved as the main window saves before its programs and backup screens, which read the
    // program again when they show.
    table->io().SaveAll();
  }
  for (QDialog* screen : screens.Screens().All()) {
    if (screen == table) continue;
    // The screens opened on a student, a lesson or a group of the screens pictured before them;
    // the run dialogs on the preparation screen's session.
    std::function<void()> open;
    if (auto* d = qobject_cast<TStLxForm*>(screen)) open = [d, student] { d->Open(student); };
    if (auto* d = qobject_cast<TCopyLesForm*>(screen)) open = [d, student] { d->Open(student); };
    if (auto* d = qobject_cast<TDivGrForm*>(screen)) open = [d, group] { d->Open(group); };
    if (auto* d = qobject_cast<TPropertiesForm*>(screen)) open = [d, group] { d->Open(group); };
    if (auto* d = qobject_cast<TDivLeForm*>(screen)) open = [d, lesson] { d->Open(lesson); };
    if (auto* d = qobject_cast<TCmCloseForm*>(screen)) {
      open = [d] { d->Open(GroupWithTeacher(d->io())); };
    }
    if (auto* d = qobject_cast<TApplyForm*>(screen); d && table) {
      open = [d, table] { d->Open(table->session(), d->FirstUnplaced()); };
    }
    if (auto* d = qobject_cast<TArrangeForm*>(screen); d && table) {
      open = [d, table] { d->Open(table->session()); };
    }
    if (auto* d = qobject_cast<TAssignmentScreen*>(screen)) d->BuildPlacedList();
    saved += open ? SaveOpened(*screen, folder, screen->objectName(), open)
                  : SaveDialog(*screen, folder, screen->objectName());
    if (auto* d = qobject_cast<TStLeForm*>(screen)) student = d->StudentNo();
    if (auto* d = qobject_cast<TStLeForm*>(screen)) lesson = d->LessonNo();
    if (auto* d = qobject_cast<TCommonForm*>(screen)) group = d->CommonNo();
  }
  // The preview a second time, on the teacher programmes, and at a laptop's window size.
  if (auto* preview = screens.Screens().Find<TPreviewForm>()) {
    const PrintKind kind = preview->Kind();
    preview->SetKind(PrintKind::Teachers);
    saved += SaveDialog(*preview, folder, "TPreviewForm-teacher");
    preview->SetKind(PrintKind::Students);
    const QSize size = preview->size();
    preview->resize(1366, 768);
    saved += SaveDialog(*preview, folder, "TPreviewForm-1366x768");
    preview->resize(size);
    if (table != nullptr) saved += SaveChangedOnly(*preview, *table, folder);
    preview->SetKind(kind);
  }
  if (auto* students = screens.Screens().Find<TStudentForm>(); students != nullptr && table) {
    saved += SaveLongClass(*students, table->io(), folder);
  }
  TWarningForm warning(&main_form);
  warning.TextArea()->setPlainText("Önce Seçmeli Dersleri oluşturmalısınız !");
  saved += SaveDialog(warning, folder, "TWarningForm");
  saved += SaveQtDialogs(main_form, folder);
  return saved;
}

}  // namespace tabloria
