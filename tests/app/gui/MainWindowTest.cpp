// The real window on the offscreen platform: whole batches on its worker
// thread, with the folder dialog replaced and settings kept in a scratch
// folder, never the user's.
#include <QApplication>
#include <QDir>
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
#include <filesystem>
#include <fstream>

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

QString Summary(MainWindow& window) { return Control<QLabel>(window, "summary")->text(); }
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
           QString("2 files converted, 1 with no game, 1 with problems (2 problems)"));
  QTreeWidgetItem* first = Control<QTreeWidget>(window, "problems")->topLevelItem(0);
  QVERIFY(first->text(0).endsWith("b missing deal.pbn"));
  QCOMPARE(first->text(1), QString("board 1"));
  QCOMPARE(first->text(2), QString("Missing Deal"));
  QCOMPARE(Control<QTabWidget>(window, nullptr)->tabText(1), QString("&Problems (2)"));
  QVERIFY(Control<QPushButton>(window, "convertFolder")->isEnabled());

  // The next batch starts with both lists cleared.
  RunToEnd(window, {kTree / "a.pbn"});
  QCOMPARE(Rows(window, "writtenFiles"), 1);
  QCOMPARE(Rows(window, "problems"), 0);
  QCOMPARE(Summary(window), QString("1 file converted"));
}

void MainWindowTest::cancelStopsBetweenFiles() {
  const fs::path many = Scratch("many");
  for (int i = 0; i < 400; ++i) {
    fs::create_directories(many);
    std::ofstream(many / ("g" + std::to_string(1000 + i) + ".pbn")) << kGame;
  }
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
  }
  MainWindow later;
  QCOMPARE(later.OutputFolder(), chosen);
  QCOMPARE(Control<QLineEdit>(later, "outputFolder")->text(), chosen);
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

// PBN_WINDOW_PNG=docs/window.png test_gui grabWindow: the picture in the README.
void MainWindowTest::grabWindow() {
  const QByteArray target = qgetenv("PBN_WINDOW_PNG");
  if (target.isEmpty()) QSKIP("PBN_WINDOW_PNG names the picture to write");
  MainWindow window;
  window.resize(760, 520);
  window.show();
  QVERIFY(QTest::qWaitForWindowExposed(&window));
  window.SetOutputFolder(QString::fromStdString(Scratch("Desktop/Quorvel PBN Files").string()));
  RunToEnd(window, {fs::path(PBN_EXAMPLES), kTree});
  Control<QTabWidget>(window, nullptr)->setCurrentIndex(1);
  QCoreApplication::processEvents();
  QVERIFY(window.grab().save(QString::fromUtf8(target)));
}

QTEST_MAIN(MainWindowTest)
#include "MainWindowTest.moc"
