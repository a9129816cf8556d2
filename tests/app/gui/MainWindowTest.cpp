// The real window on the offscreen platform: whole batches on its worker
// thread, with the folder dialog replaced and settings kept in a scratch
// folder, never the user's.
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSettings>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include <QUrl>
#include <filesystem>
#include <fstream>
#include <string>

#include "app/gui/MainWindow.h"

namespace fs = std::filesystem;
using bridge::MainWindow;

namespace {

const fs::path kTree = PBN_GUI_TREE;
constexpr const char* kGame =
    "[Event \"Many\"]\n[Board \"1\"]\n[Dealer \"N\"]\n[Vulnerable \"None\"]\n"
    "[Deal \"N:T7.AT65.KQ.T7654 KQ984.K83..QJ983 J62.Q72.JT8752.K A53.J94.A9643.A2\"]\n";

template <typename T>
T* Control(MainWindow& window, const char* name) {
  T* control = window.findChild<T*>(name);
  if (control == nullptr) qFatal("no control %s", name);
  return control;
}

QString Text(const fs::path& path) { return QString::fromStdString(path.string()); }
QString Summary(MainWindow& window) { return Control<QLabel>(window, "summary")->text(); }
QByteArray ReadBytes(const fs::path& path) {
  QFile file(Text(path));
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}
int Rows(MainWindow& window, const char* list) {
  return Control<QTreeWidget>(window, list)->topLevelItemCount();
}

// Runs a batch to its end while counting the events the window handled
// meanwhile and any modal box that appeared.
struct BatchRun {
  int ticks = 0;
  bool modalSeen = false;
};
BatchRun RunToEnd(MainWindow& window, std::vector<fs::path> inputs) {
  BatchRun run;
  QSignalSpy finished(&window, &MainWindow::BatchFinished);
  QTimer tick;
  QObject::connect(&tick, &QTimer::timeout, [&run] {
    ++run.ticks;
    run.modalSeen = run.modalSeen || QApplication::activeModalWidget() != nullptr;
  });
  tick.start(1);
  window.StartBatch(inputs);
  if (finished.isEmpty()) finished.wait(60000);
  return run;
}

}  // namespace

class MainWindowTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase();
  void batchWithProblemsShowsFilesProblemsAndSummary();
  void cancelStopsBetweenFiles();
  void changeMovesTheOutputAndIsRemembered();
  void doubleDummyBoxReachesTheBatchAndIsRemembered();
  void keyboardAlone();
  void errorThatStopsTheBatchIsShownOnce();
  void closingCancelsAndWaits();
  void grabWindow();

 private:
  QTemporaryDir scratch_;
  fs::path Scratch(const char* rel) const { return fs::path(scratch_.path().toStdString()) / rel; }
};

void MainWindowTest::initTestCase() {
  QVERIFY(scratch_.isValid());
  QSettings::setDefaultFormat(QSettings::IniFormat);
  QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, scratch_.path() + "/settings");
  QApplication::setOrganizationName("pbnforqv-test");
  QApplication::setApplicationName("pbnforqv-gui-test");
}

void MainWindowTest::batchWithProblemsShowsFilesProblemsAndSummary() {
  MainWindow window;
  window.show();
  window.SetOutputFolder(QString::fromStdString(Scratch("out").string()));
  const BatchRun run = RunToEnd(window, {kTree});
  QVERIFY(!run.modalSeen);
  QVERIFY2(run.ticks > 0, "the window handled no event during the batch");
  QCOMPARE(Rows(window, "writtenFiles"), 3);
  QVERIFY(fs::is_regular_file(Scratch("out/sub/c.pbn")));
  QVERIFY(!fs::exists(Scratch("out/QV own.pbn")));
  QCOMPARE(Summary(window),
           QString("2 files converted, 1 with no game, 2 with problems (3 problems)"));
  // The file as the user knows it below the folder they chose; the whole
  // path in the tooltip.
  const struct {
    const char* file;
    const char* where;
    const char* problem;
  } rows[] = {
      {"b missing deal.pbn", "board 1", "Missing Deal"},
      {"b missing deal.pbn", "", "no game found"},
      {"sub/c.pbn", "board 2, line 20", "Unknown line format: 5  9 3D    E  7  -110"},
  };
  QTreeWidget* problems = Control<QTreeWidget>(window, "problems");
  QCOMPARE(problems->topLevelItemCount(), 3);
  for (int i = 0; i < 3; ++i) {
    const QTreeWidgetItem* row = problems->topLevelItem(i);
    QCOMPARE(row->text(0), QString(rows[i].file));
    QCOMPARE(row->toolTip(0), Text(kTree / rows[i].file));
    QCOMPARE(row->text(1), QString(rows[i].where));
    QCOMPARE(row->text(2), QString(rows[i].problem));
  }
  // Columns fitted to their text, not cut at a default width.
  const QFontMetrics metrics = problems->fontMetrics();
  QVERIFY(problems->columnWidth(0) >= metrics.horizontalAdvance("b missing deal.pbn"));
  QCOMPARE(Control<QTabWidget>(window, nullptr)->tabText(1), QString("&Problems (3)"));
  QVERIFY(Control<QPushButton>(window, "convertFolder")->isEnabled());

  // The next batch starts with both lists cleared.
  RunToEnd(window, {kTree / "a.pbn"});
  QCOMPARE(Rows(window, "writtenFiles"), 1);
  QCOMPARE(Rows(window, "problems"), 0);
  QCOMPARE(Summary(window), QString("1 file converted"));
}

void MainWindowTest::cancelStopsBetweenFiles() {
  const fs::path many = Scratch("many");
  // Each file holds the deal at many tables, so that the batch lasts far
  // longer than the window takes to answer its first report: with one game a
  // file, a fast build finished all 400 before the cancel arrived.
  std::string tables;
  for (int t = 0; t < 100; ++t) tables += std::string(kGame) + "\n";
  fs::create_directories(many);
  for (int i = 0; i < 400; ++i)
    std::ofstream(many / ("g" + std::to_string(1000 + i) + ".pbn")) << tables;
  MainWindow window;
  window.SetOutputFolder(QString::fromStdString(Scratch("many-out").string()));
  QSignalSpy finished(&window, &MainWindow::BatchFinished);
  QTreeWidget* written = Control<QTreeWidget>(window, "writtenFiles");
  QObject::connect(written->model(), &QAbstractItemModel::rowsInserted, &window, [&window] {
    QTest::mouseClick(Control<QPushButton>(window, "cancel"), Qt::LeftButton);
  });
  window.StartBatch({many});
  QVERIFY(finished.wait(60000));
  QVERIFY2(Summary(window).endsWith(", cancelled"), qPrintable(Summary(window)));
  const int listed = Rows(window, "writtenFiles");
  QVERIFY2(listed >= 1 && listed < 400, qPrintable(QString::number(listed)));
  // What was written stays, and is exactly what the list shows.
  int onDisk = 0;
  for (const auto& e : fs::directory_iterator(Scratch("many-out"))) onDisk += e.is_regular_file();
  QCOMPARE(onDisk, listed);
}

void MainWindowTest::changeMovesTheOutputAndIsRemembered() {
  const QString chosen = QString::fromStdString(Scratch("changed").string());
  {
    MainWindow window;
    window.SetFolderChooser([&](const QString& caption, const QString&) {
      return caption == "Output Folder" ? chosen : QString::fromStdString(kTree.string());
    });
    QTest::mouseClick(Control<QPushButton>(window, "changeOutput"), Qt::LeftButton);
    QCOMPARE(window.OutputFolder(), chosen);
    QSignalSpy finished(&window, &MainWindow::BatchFinished);
    QTest::mouseClick(Control<QPushButton>(window, "convertFolder"), Qt::LeftButton);
    QVERIFY(finished.wait(60000));
    QVERIFY(fs::is_regular_file(Scratch("changed/a.pbn")));
    window.resize(700, 450);
    window.show();
    window.close();
  }
  MainWindow later;
  QCOMPARE(later.size(), QSize(700, 450));
  QCOMPARE(later.OutputFolder(), chosen);
  QCOMPARE(Control<QLineEdit>(later, "outputFolder")->text(), chosen);
  // The folder dialog opens where the last batch came from.
  QString start;
  later.SetFolderChooser([&start](const QString&, const QString& from) {
    start = from;
    return QString();
  });
  QTest::mouseClick(Control<QPushButton>(later, "convertFolder"), Qt::LeftButton);
  QCOMPARE(start, Text(kTree));
  QVERIFY(!later.BatchRunning());
}

// The check box reaches the batch both ways (one deal of the tree solved
// or not), the bar counts the deals, and the choice outlives the window.
void MainWindowTest::doubleDummyBoxReachesTheBatchAndIsRemembered() {
  const fs::path game = kTree / "sub/c.pbn";
  {
    MainWindow window;
    QCheckBox* box = Control<QCheckBox>(window, "doubleDummy");
    QVERIFY(!box->isChecked());
    box->click();
    window.SetOutputFolder(Text(Scratch("dd-on")));
    RunToEnd(window, {game});
    QVERIFY(box->isEnabled());
    QCOMPARE(Control<QProgressBar>(window, "progress")->text(),
             QString("1 of 1 files, deals 1 of 1"));
  }
  QVERIFY(ReadBytes(Scratch("dd-on/c.pbn")).contains("[OptimumResultTable "));
  MainWindow later;
  QCheckBox* box = Control<QCheckBox>(later, "doubleDummy");
  QVERIFY(box->isChecked());
  box->click();
  later.SetOutputFolder(Text(Scratch("dd-off")));
  RunToEnd(later, {game});
  QCOMPARE(Control<QProgressBar>(later, "progress")->text(), QString("1 of 1 files"));
  QVERIFY(!ReadBytes(Scratch("dd-off/c.pbn")).contains("OptimumResultTable"));
  QVERIFY(!QSettings().value("doubleDummy").toBool());
}

// A user without a mouse: Ctrl+O converts, Escape cancels the batch (and
// does nothing without one), Alt+D ticks the check box, Enter on a written
// file opens its folder.
void MainWindowTest::keyboardAlone() {
  const fs::path many = Scratch("many");  // made by cancelStopsBetweenFiles
  MainWindow window;
  std::vector<QUrl> opened;
  window.SetUrlOpener([&opened](const QUrl& url) { opened.push_back(url); });
  QString chosen = Text(many);
  window.SetFolderChooser([&chosen](const QString&, const QString&) { return chosen; });
  window.SetOutputFolder(Text(Scratch("keys-out")));
  window.show();
  QVERIFY(QTest::qWaitForWindowActive(&window));

  QTest::keyClick(&window, Qt::Key_Escape);
  QVERIFY(!window.BatchRunning());
  QCheckBox* box = Control<QCheckBox>(window, "doubleDummy");
  // A mnemonic clicks its button after a short show of the press.
  QTest::keyClick(&window, Qt::Key_D, Qt::AltModifier);
  QTRY_VERIFY(box->isChecked());
  QTest::keyClick(&window, Qt::Key_D, Qt::AltModifier);
  QTRY_VERIFY(!box->isChecked());

  // Escape at once, not on the first written file: on a loaded machine the
  // batch could finish all 400 files before the window saw that report.
  QSignalSpy finished(&window, &MainWindow::BatchFinished);
  QTest::keyClick(&window, Qt::Key_O, Qt::ControlModifier);
  QVERIFY(window.BatchRunning());
  QTest::keyClick(&window, Qt::Key_Escape);
  QVERIFY(finished.wait(60000));
  QVERIFY2(Summary(window).endsWith(", cancelled"), qPrintable(Summary(window)));

  chosen = Text(kTree);
  QTest::keyClick(&window, Qt::Key_O, Qt::ControlModifier);
  QVERIFY(finished.wait(60000));
  QTreeWidget* written = Control<QTreeWidget>(window, "writtenFiles");
  QCOMPARE(written->topLevelItem(0)->text(0), Text(Scratch("keys-out/a.pbn")));
  written->setFocus();
  written->setCurrentItem(written->topLevelItem(0));
  QTest::keyClick(written, Qt::Key_Return);
  QCOMPARE(opened.size(), std::size_t{1});
  QCOMPARE(opened[0], QUrl::fromLocalFile(Text(Scratch("keys-out"))));
}

void MainWindowTest::errorThatStopsTheBatchIsShownOnce() {
  std::ofstream(Scratch("blocker")) << "a file where the output folder must go";
  MainWindow window;
  window.SetOutputFolder(QString::fromStdString(Scratch("blocker/out").string()));
  const BatchRun run = RunToEnd(window, {kTree});
  QVERIFY(!run.modalSeen);
  QVERIFY2(Summary(window).startsWith("Cannot create folder"), qPrintable(Summary(window)));
  QCOMPARE(Rows(window, "writtenFiles"), 0);
}

void MainWindowTest::closingCancelsAndWaits() {
  const fs::path many = Scratch("many");  // made by cancelStopsBetweenFiles
  auto window = std::make_unique<MainWindow>();
  window->SetOutputFolder(QString::fromStdString(Scratch("closed-out").string()));
  window->show();
  window->StartBatch({many});
  QVERIFY(window->BatchRunning());
  window->close();
  window.reset();  // must not crash while the batch's reports are queued
  QCoreApplication::processEvents();
  int onDisk = 0;
  for (const auto& e : fs::directory_iterator(Scratch("closed-out"))) onDisk += e.is_regular_file();
  QVERIFY(onDisk < 400);
}

// The picture in the README (scripts/window-picture.sh runs this with a
// player's home folder): PBN_WINDOW_FOLDER converted into the default output
// folder, the problems on show, saved as PBN_WINDOW_PNG.
void MainWindowTest::grabWindow() {
  const QByteArray target = qgetenv("PBN_WINDOW_PNG");
  const QByteArray folder = qgetenv("PBN_WINDOW_FOLDER");
  if (target.isEmpty() || folder.isEmpty()) QSKIP("PBN_WINDOW_PNG and PBN_WINDOW_FOLDER not set");
  QSettings().remove("outputFolder");
  MainWindow window;
  window.resize(760, 520);
  window.show();
  QVERIFY(QTest::qWaitForWindowExposed(&window));
  RunToEnd(window, {fs::path(folder.toStdString())});
  Control<QTabWidget>(window, nullptr)->setCurrentIndex(1);
  QCoreApplication::processEvents();
  QVERIFY(window.grab().save(QString::fromUtf8(target)));
}

QTEST_MAIN(MainWindowTest)
#include "MainWindowTest.moc"
