// The window on the offscreen platform: its texts, and whole batches started by
// a click with the dialog and the boxes replaced by doubles.
#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <filesystem>
#include <fstream>

#include "app/gui/MainWindow.h"
#include "platform/Messages.h"

namespace fs = std::filesystem;
using bridge::MainWindow;

namespace {

const fs::path kTree = PBN_GUI_TREE;

template <typename T>
T* Control(MainWindow& form, const char* name) {
  T* control = form.findChild<T*>(name);
  if (control == nullptr) qFatal("no control %s", name);
  return control;
}

// What the doubles saw during one or more batches.
struct Seen {
  int dialogs = 0;
  QString dialogFolder;
  QStringList messages;
  QStringList errors;
  // The window as it stood when the first message came.
  bool busyAtMessage = false;
  bool progressAtMessage = false;
  QString memoAtMessage;
};

// Replaces the dialog by `choice` (nothing: a cancel) and the boxes by captures.
void UseDoubles(MainWindow& form, Seen& seen, std::optional<fs::path> choice, const fs::path& output) {
  form.SetBatchOptions(bridge::BatchOptions{output});
  form.SetFileChooser([&seen, choice](QFileDialog& dialog) {
    ++seen.dialogs;
    seen.dialogFolder = dialog.directory().absolutePath();
    return choice;
  });
  form.SetMessageBox([&seen, &form](const QString& text) {
    if (seen.messages.isEmpty()) {
      const QCursor* cursor = QApplication::overrideCursor();
      seen.busyAtMessage = cursor != nullptr && cursor->shape() == Qt::WaitCursor;
      seen.progressAtMessage = Control<QProgressBar>(form, "ProgressBar1")->isVisible();
      seen.memoAtMessage = Control<QPlainTextEdit>(form, "Memo1")->toPlainText();
    }
    seen.messages << text;
  });
  form.SetErrorBox([&seen](const QString& text) { seen.errors << text; });
}

void Click(MainWindow& form) {
  QTest::mouseClick(Control<QPushButton>(form, "BitBtn1"), Qt::LeftButton);
}

QString Memo(MainWindow& form) { return Control<QPlainTextEdit>(form, "Memo1")->toPlainText(); }

// The memo's text: the empty first line, then one line per path.
QString MemoOf(const fs::path& root, std::initializer_list<const char*> relatives) {
  QString text;
  for (const char* rel : relatives) text += "\n" + QString::fromStdString((root / rel).string());
  return text;
}

// The window's state once a batch is over, whatever its end.
void ExpectIdle(MainWindow& form) {
  QCOMPARE(QApplication::overrideCursor(), nullptr);
  QVERIFY(Control<QProgressBar>(form, "ProgressBar1")->isHidden());
}

}  // namespace

class MainWindowTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase();
  void textsAndInitialState();
  void memoFollowsTheWindow();
  void libraryMessagesReachTheWindowWhileItExists();
  void clickConvertsTheTree();
  void messageWhileLoadingLetsTheBatchGoOn();
  void cancelledDialogOnlyClearsTheResult();
  void errorStopsTheBatch();
  void grabWindow();

 private:
  QTemporaryDir dataHome_;
  QTemporaryDir output_;
};

// The target program's data folder lives below the application data.
void MainWindowTest::initTestCase() {
  QVERIFY(dataHome_.isValid() && output_.isValid());
  qputenv("XDG_DATA_HOME", dataHome_.path().toUtf8());
  QVERIFY(QDir(dataHome_.path()).mkpath("Quorvel/Ver 6"));
}

void MainWindowTest::textsAndInitialState() {
  MainWindow form;
  QCOMPARE(form.windowTitle(), QString("Copy PBN files for use with Quorvel 6"));
  struct Case {
    const char* name;
    const char* text;
    bool bold;
  };
  const Case cases[] = {
      {"Label2", "This program will convert all the PBN files in a folder, and its sub-folders,",
       true},
      {"Label4", "so that they can be read by Quorvel 6", true},
      {"Label3",
       "Note: The converted files will be stored in \"Quorvel PBN Files\" folder on your Desktop",
       false},
      {"Label1", "Done!", true},
  };
  for (const Case& c : cases) {
    const QLabel* label = Control<QLabel>(form, c.name);
    QVERIFY2(label->text() == c.text && label->font().bold() == c.bold, c.name);
  }
  QLabel* label1 = Control<QLabel>(form, "Label1");
  QVERIFY(label1->isHidden());
  QVERIFY(label1->font().pointSizeF() >=
          1.9 * Control<QLabel>(form, "Label3")->font().pointSizeF());

  const QPushButton* button = Control<QPushButton>(form, "BitBtn1");
  QCOMPARE(button->text(), QString("Open PBN  File"));
  QVERIFY(!button->icon().isNull());

  const QPlainTextEdit* memo = Control<QPlainTextEdit>(form, "Memo1");
  QVERIFY(memo->isReadOnly());
  QCOMPARE(memo->toPlainText(), QString());
  QCOMPARE(memo->blockCount(), 1);

  const QFileDialog* dialog = Control<QFileDialog>(form, "OpenDialog1");
  QCOMPARE(dialog->defaultSuffix(), QString("pbn"));
  QCOMPARE(dialog->fileMode(), QFileDialog::ExistingFile);
  QVERIFY(dialog->nameFilters().join("").contains("*"));  // Qt's "All Files (*)"
  QCOMPARE(dialog->directory().absolutePath(), dataHome_.path() + "/Quorvel/Ver 6");

  QVERIFY(Control<QProgressBar>(form, "ProgressBar1")->isHidden());
  QCOMPARE(form.size(), QSize(547, 342));
}

void MainWindowTest::memoFollowsTheWindow() {
  MainWindow form;
  form.show();
  QVERIFY(QTest::qWaitForWindowExposed(&form));
  const QRect before = Control<QPlainTextEdit>(form, "Memo1")->geometry();
  form.resize(form.width() + 200, form.height() + 100);
  QCoreApplication::processEvents();
  const QRect after = Control<QPlainTextEdit>(form, "Memo1")->geometry();
  QCOMPARE(after.topLeft(), before.topLeft());
  QCOMPARE(after.size(), before.size() + QSize(200, 100));
}

void MainWindowTest::libraryMessagesReachTheWindowWhileItExists() {
  QStringList shown;
  {
    MainWindow form;
    form.SetMessageBox([&shown](const QString& text) { shown << text; });
    bridge::ShowMessage("while open");
  }
  bridge::ShowMessage("after closing");
  QCOMPARE(shown, QStringList{"while open"});
}

void MainWindowTest::clickConvertsTheTree() {
  MainWindow form;
  form.show();
  Seen seen;
  const fs::path root = fs::path(output_.path().toStdString()) / "converted";
  UseDoubles(form, seen, kTree / "a.pbn", root);
  Click(form);
  const QString once = MemoOf(root, {"a.pbn", "b missing deal.pbn", "sub/c.pbn"});
  QCOMPARE(Memo(form), once);
  QLabel* label1 = Control<QLabel>(form, "Label1");
  QCOMPARE(label1->text(), QString("3 files converted"));
  QVERIFY(label1->isVisible());
  QVERIFY(fs::is_regular_file(root / "sub/c.pbn"));
  QVERIFY(!fs::exists(root / "QV own.pbn"));
  QVERIFY(seen.errors.isEmpty());
  ExpectIdle(form);

  // The memo is never cleared: a second batch lists its paths below the first.
  Click(form);
  QCOMPARE(Memo(form), once + once);
  QCOMPARE(seen.dialogs, 2);
}

void MainWindowTest::messageWhileLoadingLetsTheBatchGoOn() {
  MainWindow form;
  form.show();
  Seen seen;
  const fs::path root = fs::path(output_.path().toStdString()) / "messages";
  UseDoubles(form, seen, kTree / "a.pbn", root);
  Click(form);
  QCOMPARE(seen.messages, QStringList{"b missing deal.ini Board 1 : Missing Deal"});
  // The message comes while its file loads: busy, progress shown, the file
  // before it already listed.
  QVERIFY(seen.busyAtMessage);
  QVERIFY(seen.progressAtMessage);
  QCOMPARE(seen.memoAtMessage, MemoOf(root, {"a.pbn"}));
  QCOMPARE(Control<QLabel>(form, "Label1")->text(), QString("3 files converted"));
  QVERIFY(fs::is_regular_file(root / "b missing deal.pbn"));
  ExpectIdle(form);
}

void MainWindowTest::cancelledDialogOnlyClearsTheResult() {
  MainWindow form;
  form.show();
  Seen seen;
  const fs::path root = fs::path(output_.path().toStdString()) / "cancelled";
  UseDoubles(form, seen, kTree / "a.pbn", root);
  Click(form);
  const QString memo = Memo(form);
  fs::remove_all(root);

  UseDoubles(form, seen, std::nullopt, root);
  Click(form);
  QCOMPARE(seen.dialogs, 2);
  QLabel* label1 = Control<QLabel>(form, "Label1");
  QCOMPARE(label1->text(), QString());
  QVERIFY(label1->isVisible());
  QCOMPARE(Memo(form), memo);
  QVERIFY(!fs::exists(root));
  QVERIFY(seen.errors.isEmpty());
  ExpectIdle(form);
}

// A file where the sub-folder's output folder should go: the batch stops there.
void MainWindowTest::errorStopsTheBatch() {
  MainWindow form;
  form.show();
  Seen seen;
  const fs::path root = fs::path(output_.path().toStdString()) / "blocked";
  fs::create_directories(root);
  std::ofstream(root / "sub") << "in the way";
  UseDoubles(form, seen, kTree / "a.pbn", root);
  Click(form);
  QCOMPARE(seen.errors.size(), 1);
  QVERIFY2(seen.errors[0].startsWith("Cannot create folder") &&
               seen.errors[0].contains(QString::fromStdString((root / "sub").string())),
           qPrintable(seen.errors[0]));
  QCOMPARE(Memo(form), MemoOf(root, {"a.pbn", "b missing deal.pbn"}));
  QLabel* label1 = Control<QLabel>(form, "Label1");
  QVERIFY(label1->isHidden());
  QCOMPARE(label1->text(), QString());
  ExpectIdle(form);
}

// PBN_WINDOW_PNG=docs/window.png test_gui grabWindow: the picture in the README.
void MainWindowTest::grabWindow() {
  const QByteArray target = qgetenv("PBN_WINDOW_PNG");
  if (target.isEmpty()) QSKIP("PBN_WINDOW_PNG names the picture to write");
  MainWindow form;
  form.show();
  QVERIFY(QTest::qWaitForWindowExposed(&form));
  Seen seen;
  const fs::path root = fs::path(output_.path().toStdString()) / "Desktop/Quorvel PBN Files";
  UseDoubles(form, seen, fs::path(PBN_EXAMPLES) / "QV Saved game.pbn", root);
  Click(form);
  QVERIFY(seen.errors.isEmpty());
  QVERIFY(form.grab().save(QString::fromUtf8(target)));
}

QTEST_MAIN(MainWindowTest)
#include "MainWindowTest.moc"
