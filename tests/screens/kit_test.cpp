// The screen kit driven through a small rooms screen built on it (with a search box the real one
// lacks) and the program's own room edit dialog: the list-screen frame, the edit-dialog frame, the
// list model and the run panel.
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTextEdit>

#include "data/list_order.h"
#include "data/queries.h"
#include "data/school_entry.h"
#include "data/store_ops.h"
#include "engine/deletions.h"
#include "engine/engine.h"
#include "engine/search_state.h"
#include "screen_fixture.h"
#include "screens/kit/edit_dialog.h"
#include "screens/kit/list_grid.h"
#include "screens/kit/list_screen.h"
#include "screens/kit/run_panel.h"
#include "screens/kit/warning_form.h"
#include "screens/school/room_form.h"
#include "support/modal_helper.h"

namespace tabloria {
namespace {

using testing::ModalAnswer;

ListScreenLayout RoomLayout() {
  ListScreenLayout s;
  s.class_name = "RoomScreen";
  s.caption = "DERSLİKLER";
  s.grid_name = "RoomGrid";
  // The three widths belong, in order, to the three column kinds that RoomScreen gives its view.
  s.column_widths = {30, 120, 60};
  // This becomes the object name of the search box, and the prefix test checks it.
  s.search_name = "RoomSearchEd";
  s.movable = true;
  s.status_texts = {"F4=Kaydet", "F7=Sil", "Enter=Düzelt"};
  return s;
}

// The smallest useful list screen: the frame owns the buttons, keys and cursor and calls the
// overrides below for whatever depends on rooms. Records pass between the two as record numbers,
// with 0 for none. The engine and the edit dialog are held from outside and must outlive the
// screen.
class RoomScreen : public TListScreen {
 public:
  RoomScreen(TIOObj& io, TEngine& engine, TRoomEditForm& edit)
      : TListScreen(io, RoomLayout()), engine_(engine) {
    SetEditDialog(&edit);
    // Both boxes turn what is typed into capitals, so the tests type "salon" and find "SALON".
    name_ = AddField("Derslik Adı", "RoomEd", Typing::Upper, 30);
    short_ = AddField("Kısa Adı", "SRoomEd", Typing::Upper, 8);
    // The order here fixes the model's column indexes: 0 for the row number, 1 for the name and 2
    // for the short name. The tests read cells by these.
    View().SetUp({RoomColumn::Row, RoomColumn::Name, RoomColumn::ShortName});
  }
  QLineEdit* NameEd() const { return name_; }
  QLineEdit* ShortEd() const { return short_; }

 protected:
  void FillRows(TViewObj& view) override {
    // A row carries only the record number. Rows are added in store order, so moving a record in
    // io_.Rooms is enough to change the order on the screen once the list is filled again.
    for (const RoomType& r : io_.Rooms.items) view.AddRow(r.No);
  }
  // This judges the two texts alone. A short name that another room already has gets past it and
  // is refused only on saving.
  bool AddEnabled() const override { return RoomEntryValid(S(name_->text()), S(short_->text())); }
  std::string AddRecord() override {
    // The message is how a refusal gets back to the frame, which shows it and leaves the typed
    // text in the boxes.
    return SaveNewRoom(io_, S(name_->text()), S(short_->text())).message;
  }
  void DeleteRecord(int no) override { DeleteRoom(engine_, no); }
  void MoveRecord(int no, int delta) override { MoveRecordBy(io_.Rooms, no, delta); }
  int FindByPrefix(const std::string& text) const override {
    for (const RoomType& r : io_.Rooms.items) {
      // Searching backwards from position 0 can match only at the start, so this is a test for a
      // prefix. It compares exactly, capitals and dotted letters included. The first match in list
      // order wins, and an empty text would match the first room.
      if (r.Room.get().rfind(text, 0) == 0) return r.No;
    }
    return 0;
  }

 private:
  TEngine& engine_;
  QLineEdit *name_, *short_;
};

class KitTest : public testing::ScreenTest {
 protected:
  QStringList Names() {
    QStringList names;
    // Rows start at 1 because row 0 holds the captions. The count comes from the view, not the
    // grid, since an empty grid still shows one blank row that is no record.
    for (int r = 1; r <= screen.View().RowCount(); ++r) {
      names << screen.Grid()->listModel()->index(r, 1).data().toString();
    }
    return names;
  }
  void Add(const QString& name, const QString& short_name) {
    // The short name is typed second, so F4 comes when the entry rule can already pass.
    testing::TypeText(screen.NameEd(), name);
    testing::TypeText(screen.ShortEd(), short_name);
    QTest::keyClick(&screen, Qt::Key_F4);
  }

  // The order of these three matters: the screen takes references to the engine and the dialog, so
  // they are built before it and destroyed after it.
  TEngine engine{io};
  TRoomEditForm edit{io};
  RoomScreen screen{io, engine, edit};
};

TEST_F(KitTest, F4AddsThroughTheCoreAndARefusalKeepsTheTypedText) {
  ASSERT_TRUE(testing::ShowActive(&screen));
  EXPECT_TRUE(screen.NameEd()->hasFocus());
  // The cursor always has a row to stand on, even when there is no record behind it. The buttons
  // that need a record are therefore checked one by one below.
  EXPECT_EQ(screen.Grid()->rowCount(), 2);  // header and one blank row
  EXPECT_FALSE(screen.AddBtn()->isEnabled());
  EXPECT_FALSE(screen.EditBtn()->isEnabled());
  EXPECT_FALSE(screen.DeleteBtn()->isEnabled());
  EXPECT_FALSE(screen.UpBtn()->isEnabled());
  Add("salon", "sl");
  Add("lab", "lb");
  EXPECT_EQ(Names(), (QStringList{"SALON", "LAB"}));
  EXPECT_TRUE(screen.NameEd()->text().isEmpty());
  EXPECT_EQ(screen.CountLabel()->text(), "2");
  EXPECT_TRUE(screen.UpBtn()->isEnabled());
  // A short name that clashes: the core's message, nothing added, the text stays.
  QString said;
  {
    // The message is copied while the box is open, and Return then closes it so that the F4 inside
    // Add can return.
    ModalAnswer box("TWarningForm", [&](QDialog* d) {
      said = qobject_cast<TWarningForm*>(d)->TextArea()->toPlainText();
      QTest::keyClick(d, Qt::Key_Return);
    });
    Add("atölye", "lb");
  }
  EXPECT_EQ(said, QString::fromUtf8(kRoomNotUnique));
  EXPECT_EQ(Names(), (QStringList{"SALON", "LAB"}));
  EXPECT_EQ(screen.NameEd()->text(), "ATÖLYE");
  // The header row shows the captions of the column kinds.
  EXPECT_EQ(screen.Grid()->listModel()->index(0, 1).data().toString(), "Derslik Adı");
}

TEST_F(KitTest, SilAsksAndTheCursorStaysOnItsRowOrTheNewLast) {
  for (const char* n : {"A", "B", "C"}) SaveNewRoom(io, n, n);
  ASSERT_TRUE(testing::ShowActive(&screen));
  // Row 2 is B. Refusing changes nothing. Deleting B leaves A and C with the cursor still on 2,
  // now C. Deleting C leaves one row, so the cursor drops to 1, and deleting A empties the list.
  screen.Grid()->SetCurrentRowIndex(2);
  {
    // Each answer has its own block, so it is gone before the next one for the same dialog class
    // is made.
    ModalAnswer no("TWarningForm", [](QDialog* d) { QTest::keyClick(d, Qt::Key_Escape); });
    QTest::keyClick(&screen, Qt::Key_F7);
  }
  EXPECT_EQ(Names(), (QStringList{"A", "B", "C"}));
  {
    ModalAnswer yes("TWarningForm", [](QDialog* d) { QTest::keyClick(d, Qt::Key_Return); });
    QTest::mouseClick(screen.DeleteBtn(), Qt::LeftButton);
  }
  EXPECT_EQ(Names(), (QStringList{"A", "C"}));
  EXPECT_EQ(screen.Grid()->CurrentRowIndex(), 2);  // the same index: now C
  {
    ModalAnswer yes("TWarningForm", [](QDialog* d) { QTest::keyClick(d, Qt::Key_Return); });
    QTest::keyClick(&screen, Qt::Key_F7);
  }
  EXPECT_EQ(screen.Grid()->CurrentRowIndex(), 1);  // the new last row
  {
    ModalAnswer yes("TWarningForm", [](QDialog* d) { QTest::keyClick(d, Qt::Key_Return); });
    QTest::keyClick(&screen, Qt::Key_F7);
  }
  EXPECT_EQ(screen.View().RowCount(), 0);
  // With no record left the current number is 0, and the focus moves to the first entry box
  // instead of staying on a list or button that can do nothing.
  EXPECT_EQ(screen.CurrentNo(), 0);
  EXPECT_FALSE(screen.DeleteBtn()->isEnabled());
  EXPECT_EQ(screen.focusWidget(), screen.NameEd());  // where the focus is when it is active
  // F7 on an empty list asks nothing (a ModalAnswer here would fail the test: none is made).
  QTest::keyClick(&screen, Qt::Key_F7);
}

TEST_F(KitTest, MovesExchangeNeighboursAndStopAtTheEnds) {
  for (const char* n : {"A", "B", "C"}) SaveNewRoom(io, n, n);
  ASSERT_TRUE(testing::ShowActive(&screen));
  screen.Grid()->SetCurrentRowIndex(1);
  QTest::mouseClick(screen.UpBtn(), Qt::LeftButton);  // row 1 up: nothing
  EXPECT_EQ(Names(), (QStringList{"A", "B", "C"}));
  QTest::mouseClick(screen.DownBtn(), Qt::LeftButton);
  EXPECT_EQ(Names(), (QStringList{"B", "A", "C"}));
  // The cursor follows the moved record, not the row, so pressing the button again would carry A
  // further down.
  EXPECT_EQ(screen.Grid()->CurrentRowIndex(), 2);
  screen.Grid()->SetCurrentRowIndex(3);
  QTest::mouseClick(screen.DownBtn(), Qt::LeftButton);  // last row down: nothing
  // The click on DownBtn before this changed nothing, so C is still in row 3 and goes up past A:
  // B, A, C becomes B, C, A.
  QTest::mouseClick(screen.UpBtn(), Qt::LeftButton);
  EXPECT_EQ(Names(), (QStringList{"B", "C", "A"}));
  // RecNo is the place in the list counted from 1. A was saved first and now stands last, so it
  // has to be renumbered to 3.
  EXPECT_EQ(io.Rooms.items[2].RecNo, 3);
}

TEST_F(KitTest, EnterEditsInTheDialogWhoseOkFollowsTheEntryRule) {
  for (const char* n : {"SALON", "LAB"}) SaveNewRoom(io, n, n);
  ASSERT_TRUE(testing::ShowActive(&screen));
  screen.Grid()->setFocus();
  screen.Grid()->SetCurrentRowIndex(2);
  // It starts as true so that the check for false fails if the dialog never opened.
  bool ok_when_empty = true;
  QString refused;
  ModalAnswer dialog("TRoomEditForm", [&](QDialog* d) {
    auto* e = static_cast<TEditDialog*>(d);
    // The fields come in the order name, then short name. The dialog has to open on the record of
    // the current row, the second room.
    EXPECT_EQ(e->Fields()[0]->text(), "LAB");
    e->Fields()[1]->clear();
    ok_when_empty = e->OkBtn()->isEnabled();
    // Each room was saved with its name as its short name too, so this turns into SALON and meets
    // the first room's.
    testing::TypeText(e->Fields()[1], "salon");  // clashes with the other room
    {
      // The warning opens on top of the edit dialog and is answered from within the dialog's own
      // answer. Only then does the Return below come back, and the dialog can be checked for still
      // being open.
      ModalAnswer box("TWarningForm", [&](QDialog* w) {
        refused = qobject_cast<TWarningForm*>(w)->TextArea()->toPlainText();
        QTest::keyClick(w, Qt::Key_Return);
      });
      QTest::keyClick(e, Qt::Key_Return);
    }
    EXPECT_TRUE(e->isVisible());  // a refusal keeps the dialog open
    // The refused text is still in the field, so it is cleared before the new one is typed.
    e->Fields()[1]->clear();
    testing::TypeText(e->Fields()[1], "lb2");
    QTest::keyClick(e, Qt::Key_Return);
  });
  QTest::keyClick(screen.Grid(), Qt::Key_Return);
  EXPECT_FALSE(ok_when_empty);
  EXPECT_EQ(refused, QString::fromUtf8(kRoomNotUnique));
  EXPECT_EQ(edit.result(), QDialog::Accepted);
  EXPECT_EQ(io.Rooms.items[1].SRoom.get(), "LB2");
  // The store and the shown cell are checked separately: after OK the list must show the new short
  // name without being reopened.
  EXPECT_EQ(screen.Grid()->listModel()->index(2, 2).data().toString(), "LB2");
  // Escape cancels without a change.
  ModalAnswer cancel("TRoomEditForm", [](QDialog* d) {
    // The text is changed only in the dialog's field. Nothing reaches the room until OK, so Escape
    // has nothing to undo.
    static_cast<TEditDialog*>(d)->Fields()[0]->setText("BAŞKA");
    QTest::keyClick(d, Qt::Key_Escape);
  });
  QTest::mouseClick(screen.EditBtn(), Qt::LeftButton);
  EXPECT_EQ(io.Rooms.items[1].Room.get(), "LAB");
}

TEST_F(KitTest, TheSearchBoxFindsByPrefix) {
  for (const char* n : {"ATÖLYE", "İŞLİK", "SALON"}) SaveNewRoom(io, n, n);
  ASSERT_TRUE(testing::ShowActive(&screen));
  screen.Grid()->setFocus();
  // The letter goes to the list itself, which opens the box. It must become the dotted capital
  // "İ", because the prefix comparison is exact and a plain "I" would not find İŞLİK.
  testing::TypeText(screen.Grid(), "i");
  ASSERT_TRUE(screen.Grid()->SearchBox()->isVisible());
  EXPECT_EQ(screen.Grid()->SearchBox()->objectName(), "RoomSearchEd");
  EXPECT_EQ(screen.CurrentNo(), RoomNoByName(io, "İŞLİK"));
  QTest::keyClick(screen.Grid()->SearchBox(), Qt::Key_Return);
  EXPECT_FALSE(screen.Grid()->SearchBox()->isVisible());
}

// Forty rooms in a list that shows about fifteen: whatever the list scrolls to, and while the
// search box is open, the captions stay in view and the box covers no row, the found one least.
TEST_F(KitTest, TheHeaderStaysInViewAndTheSearchBoxCoversNoRow) {
  for (int i = 1; i <= 40; ++i) {
    // Room 33 is the only one that begins with S, so the search has a single target and it lies
    // far below the first row.
    const std::string name = (i == 33 ? "SALON " : "ODA ") + std::to_string(i);
    SaveNewRoom(io, name, "R" + std::to_string(i));
  }
  ASSERT_TRUE(testing::ShowActive(&screen));
  TListGrid* grid = screen.Grid();
  // Without this the later checks could pass in a window tall enough to show all forty rows at
  // once.
  ASSERT_LT(grid->viewport()->height(), 40 * grid->rowHeight(1)) << "the list must scroll";
  EXPECT_TRUE(testing::HeaderRowInView(grid)) << "opened";
  grid->setFocus();
  grid->SetCurrentRowIndex(40);
  EXPECT_TRUE(testing::HeaderRowInView(grid)) << "scrolled to the last row";
  // Back at the top, the search has to scroll down to row 33 while the box is taking space from
  // the list.
  grid->SetCurrentRowIndex(1);
  testing::TypeText(grid, "s");
  QLineEdit* box = grid->SearchBox();
  ASSERT_TRUE(box->isVisible());
  ASSERT_EQ(screen.CurrentNo(), RoomNoByName(io, "SALON 33"));
  const QRect body = grid->viewport()->geometry();  // in the grid's coordinates, as the box
  EXPECT_FALSE(box->geometry().intersects(body)) << "the box lies over the rows";
  // visualRect answers in the viewport's coordinates, so the row is compared with the viewport's
  // rect(). The box lies in the grid's coordinates and is compared with the viewport's geometry()
  // instead.
  const QRect found = grid->visualRect(grid->currentIndex());
  EXPECT_TRUE(grid->viewport()->rect().contains(found)) << "the found row is out of sight";
  EXPECT_TRUE(testing::HeaderRowInView(grid)) << "while searching";
  // The header grows to make room for the box, and only its top strip, one row high, holds the
  // captions. With a header of 48 and rows of 24, the bottom edge moves up by 24 and leaves that
  // strip, which the box must not touch.
  EXPECT_FALSE(box->geometry().intersects(grid->horizontalHeader()->geometry().adjusted(
      0, 0, 0, -(grid->horizontalHeader()->height() - grid->rowHeight(1)))))
      << "the box hides the captions";
  QTest::keyClick(box, Qt::Key_Escape);
  EXPECT_FALSE(box->isVisible());
  // body was measured with the box open, so closing it must bring the top of the rows up by
  // exactly the height of the box.
  EXPECT_EQ(grid->viewport()->geometry().top(), body.top() - box->height())
      << "the room for the box is given back";
}

// Tab leaves the list for the commands beside it, in the order they stand; the arrow keys move
// in the list.
TEST_F(KitTest, TabGoesFromTheListAlongTheButtons) {
  for (const char* n : {"A", "B", "C"}) SaveNewRoom(io, n, n);
  ASSERT_TRUE(testing::ShowActive(&screen));
  screen.Grid()->setFocus();
  QTest::keyClick(screen.Grid(), Qt::Key_Down);
  EXPECT_EQ(screen.Grid()->CurrentRowIndex(), 2);
  ASSERT_FALSE(screen.AddBtn()->isEnabled()) << "nothing typed: Kaydet is passed over";
  // Tab passes over disabled buttons, so this order holds only while a record is selected and the
  // boxes are empty.
  const std::vector<QWidget*> order = {screen.EditBtn(), screen.DeleteBtn(), screen.UpBtn(),
                                       screen.DownBtn(), screen.CloseBtn()};
  for (QWidget* next : order) {
    // The key goes to whichever widget has the focus now, so each step starts where the last one
    // ended and a wrong stop shows at once.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), next)
        << "after Tab: " << QApplication::focusWidget()->objectName().toStdString();
  }
}

TEST_F(KitTest, RunPanelStopsTheSearchAndCountsPages) {
  TRunPanel panel;
  panel.Begin();
  EXPECT_TRUE(panel.StopBtn()->isEnabled());
  RunHooks hooks = panel.EngineHooks();
  const GroupCounts figures{.total = 9, .placed = 4, .unplaced = 5};
  const RunCounters counters;
  // The flag belongs to the caller and is handed to the run by reference. That is how the panel
  // can ask the search to stop.
  int stop_flag = 0;
  RunProgress run{figures, 7, counters, stop_flag};
  // The panel refreshes at intervals, so a pump that comes too soon may show nothing new.
  QTest::qWait(40);  // past the pump interval
  hooks.pump(run);
  EXPECT_EQ(stop_flag, 0);
  EXPECT_EQ(panel.LevelLabel()->text(), "Arama Düzeyi: 7");
  EXPECT_EQ(panel.CounterLabel()->text(), "Yerleşen: 4");
  QTest::mouseClick(panel.StopBtn(), Qt::LeftButton);
  // The click alone doesn't set the flag. The next pump past the interval carries it over, so the
  // test waits and pumps again before checking.
  QTest::qWait(40);
  hooks.pump(run);
  EXPECT_EQ(stop_flag, kStopPressed);
  WorkbookHooks book = panel.BookHooks();
  book.Show(3);
  EXPECT_EQ(panel.CounterLabel()->text(), "Sayfa: 3");
  // The workbook hooks share the panel's stop state, so the click made during the search still
  // counts here.
  EXPECT_TRUE(book.Stopped());
  panel.End();
  EXPECT_FALSE(panel.StopBtn()->isEnabled());
  panel.Begin();  // a new run starts unstopped
  EXPECT_FALSE(panel.BookHooks().Stopped());
}

}  // namespace
}  // namespace tabloria
