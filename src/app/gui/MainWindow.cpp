// The window: its controls, its settings, and the host through which the
// batch on the worker thread reports to it.
#include "app/gui/MainWindow.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDesktopServices>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QFileDialog>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QMimeData>
#include <QProgressBar>
#include <QPushButton>
#include <QSettings>
#include <QStatusBar>
#include <QTabWidget>
#include <QThread>
#include <QTreeWidget>
#include <QUrl>
#include <QVBoxLayout>
#include <exception>

#include "app/KnownFolders.h"
#include "platform/Numbers.h"

namespace fs = std::filesystem;

namespace bridge {

namespace {

constexpr const char* kIntro =
    "Converts every PBN file of a folder and its sub-folders into a file that Quorvel 6 "
    "can read. Pick a folder, or drop folders or files on this window.";
constexpr const char* kConvertText = "&Convert Folder...";
constexpr const char* kChangeText = "C&hange...";
constexpr const char* kOpenText = "&Open Output Folder";
constexpr const char* kCancelText = "Cancel";
constexpr const char* kOutputLabel = "&Output folder:";
constexpr const char* kWrittenTab = "&Written files";
constexpr const char* kProblemsTab = "&Problems (%1)";
constexpr const char* kProgressFormat = "%v of %m files";
constexpr const char* kChooseInput = "Convert Folder";
constexpr const char* kChooseOutput = "Output Folder";
constexpr const char* kCancelling = "Cancelling after this file...";
constexpr const char* kOutputFolderName = "Quorvel PBN Files";
constexpr const char* kOutputKey = "outputFolder";
constexpr const char* kGeometryKey = "geometry";
constexpr const char* kBoardWord = "board ";
constexpr const char* kLineWord = "line ";
constexpr int kDefaultWidth = 760;
constexpr int kDefaultHeight = 520;

QString FromPath(const fs::path& path) { return QFile::decodeName(path.c_str()); }
// encodeName gives back the bytes of the name, also for one that is not UTF-8.
fs::path ToPath(const QString& text) { return fs::path(QFile::encodeName(text).toStdString()); }

QString DefaultOutputFolder() {
  const std::string desktop = GetDesktopFolder();
  if (desktop == kNoDesktopFolder) return {};
  return FromPath(fs::path(desktop) / kOutputFolderName);
}

QString DialogChooser(const QString& caption, const QString& start) {
  return QFileDialog::getExistingDirectory(QApplication::activeWindow(), caption, start);
}

QTreeWidget* NewList(const QStringList& headers, const char* name) {
  auto* list = new QTreeWidget;  // owned by the tab it goes into
  list->setObjectName(name);
  list->setHeaderLabels(headers);
  list->setRootIsDecorated(false);
  list->setUniformRowHeights(true);
  list->header()->setStretchLastSection(true);
  return list;
}

}  // namespace

// Runs on the worker thread; every report goes to the window as a queued
// call, so the batch never waits on the window.
class MainWindow::Host : public BatchHost {
 public:
  Host(MainWindow* window, std::vector<fs::path> inputs)
      : window_(window), inputs_(std::move(inputs)) {}

  void ClearResult() override {}
  std::vector<fs::path> ChooseInputs() override { return inputs_; }
  void SetBusy() override {}
  void SetIdle() override {}
  void ReportProgress(int k, int n, const fs::path& file) override {
    Post([k, n, f = FromPath(file)](MainWindow* w) { w->ShowProgress(k, n, f); });
  }
  void ReportOutcome(const FileOutcome& outcome) override {
    input_ = FromPath(outcome.job.input);
    BatchHost::ReportOutcome(outcome);
  }
  void ReportWrittenPath(const fs::path& path) override {
    Post([p = FromPath(path)](MainWindow* w) { w->AddWritten(p); });
  }
  void ReportProblem(const Problem& p) override {
    QString where;
    if (!p.board.empty()) where = kBoardWord + QString::fromStdString(p.board);
    if (p.line > 0) where += (where.isEmpty() ? "" : ", ") + (kLineWord + QString::number(p.line));
    const QString file = p.file.empty() ? input_ : QString::fromStdString(p.file);
    const QString text = QString::fromStdString(ProblemMessage(p));
    Post([file, where, text](MainWindow* w) { w->AddProblem(file, where, text); });
  }
  void ShowResult(const BatchSummary& summary) override { summary_ = summary.Text(); }
  bool FolderExists(const fs::path& path) override { return FileSystemFolderExists(path); }
  void CreateFolder(const fs::path& path) override { FileSystemCreateFolder(path); }
  bool Cancelled() override { return window_->cancel_; }

  void Run(const BatchOptions& options) {
    std::string error;
    try {
      ConvertFolderTree(*this, options);
    } catch (const std::exception& e) {
      error = e.what();
    }
    Post([s = QString::fromStdString(summary_), e = QString::fromStdString(error)](MainWindow* w) {
      w->Finish(s, e);
    });
  }

 private:
  template <typename F>
  void Post(F f) {
    MainWindow* w = window_;
    QMetaObject::invokeMethod(w, [w, f] { f(w); }, Qt::QueuedConnection);
  }

  MainWindow* window_;
  std::vector<fs::path> inputs_;
  QString input_;  // the file whose outcome is being reported
  std::string summary_;
};

MainWindow::MainWindow(QWidget* parent) : QMainWindow(parent), chooser_(DialogChooser) {
  setWindowTitle(kWindowTitle);
  setAcceptDrops(true);
  CreateControls();
  CreateMenus();
  QSettings settings;
  SetOutputFolder(settings.value(kOutputKey, DefaultOutputFolder()).toString());
  if (!restoreGeometry(settings.value(kGeometryKey).toByteArray()))
    resize(kDefaultWidth, kDefaultHeight);
}

MainWindow::~MainWindow() {
  cancel_ = true;
  if (worker_ == nullptr) return;
  worker_->wait();
  delete worker_;
}

QWidget* MainWindow::CreateOutputRow() {
  auto* row = new QWidget;  // owned by the central widget's layout
  auto* layout = new QHBoxLayout(row);
  layout->setContentsMargins(0, 0, 0, 0);
  auto* label = new QLabel(kOutputLabel);
  outputEdit_ = new QLineEdit;
  outputEdit_->setObjectName("outputFolder");
  outputEdit_->setReadOnly(true);
  label->setBuddy(outputEdit_);
  changeButton_ = new QPushButton(kChangeText);
  changeButton_->setObjectName("changeOutput");
  openButton_ = new QPushButton(kOpenText);
  openButton_->setObjectName("openOutput");
  layout->addWidget(label);
  layout->addWidget(outputEdit_, 1);
  layout->addWidget(changeButton_);
  layout->addWidget(openButton_);
  connect(changeButton_, &QPushButton::clicked, this, &MainWindow::ChangeOutputFolder);
  connect(openButton_, &QPushButton::clicked, this, &MainWindow::OpenOutputFolder);
  return row;
}

void MainWindow::CreateControls() {
  auto* central = new QWidget(this);
  auto* column = new QVBoxLayout(central);
  intro_ = new QLabel(kIntro);
  intro_->setWordWrap(true);
  column->addWidget(intro_);
  column->addWidget(CreateOutputRow());

  auto* actionRow = new QHBoxLayout;
  convertButton_ = new QPushButton(kConvertText);
  convertButton_->setObjectName("convertFolder");
  convertButton_->setDefault(true);
  progress_ = new QProgressBar;
  progress_->setObjectName("progress");
  progress_->setFormat(kProgressFormat);
  progress_->setRange(0, 1);
  progress_->setValue(0);
  cancelButton_ = new QPushButton(kCancelText);
  cancelButton_->setObjectName("cancel");
  cancelButton_->setEnabled(false);
  actionRow->addWidget(convertButton_);
  actionRow->addWidget(progress_, 1);
  actionRow->addWidget(cancelButton_);
  column->addLayout(actionRow);
  connect(convertButton_, &QPushButton::clicked, this, &MainWindow::ConvertFolder);
  connect(cancelButton_, &QPushButton::clicked, this, &MainWindow::CancelBatch);

  summary_ = new QLabel;
  summary_->setObjectName("summary");
  QFont bold = summary_->font();
  bold.setBold(true);
  summary_->setFont(bold);
  summary_->setTextInteractionFlags(Qt::TextSelectableByMouse);
  column->addWidget(summary_);

  tabs_ = new QTabWidget;
  written_ = NewList({"Written file"}, "writtenFiles");
  problems_ = NewList({"File", "Where", "Problem"}, "problems");
  tabs_->addTab(written_, kWrittenTab);
  tabs_->addTab(problems_, QString(kProblemsTab).arg(0));
  column->addWidget(tabs_, 1);
  setCentralWidget(central);

  setTabOrder(convertButton_, cancelButton_);
  setTabOrder(cancelButton_, changeButton_);
  setTabOrder(changeButton_, openButton_);
  setTabOrder(openButton_, tabs_);
  convertButton_->setFocus();
}

void MainWindow::CreateMenus() {
  QMenu* file = menuBar()->addMenu("&File");
  QAction* convert = file->addAction(kConvertText, this, &MainWindow::ConvertFolder);
  convert->setShortcut(QKeySequence::Open);
  file->addAction("&Change Output Folder...", this, &MainWindow::ChangeOutputFolder);
  file->addAction(kOpenText, this, &MainWindow::OpenOutputFolder);
  file->addSeparator();
  QAction* quit = file->addAction("&Quit", this, &QWidget::close);
  quit->setShortcut(QKeySequence::Quit);
}

void MainWindow::SetFolderChooser(FolderChooser chooser) { chooser_ = std::move(chooser); }
void MainWindow::SetBatchOptions(BatchOptions options) { options_ = std::move(options); }
QString MainWindow::OutputFolder() const { return outputEdit_->text(); }

void MainWindow::SetOutputFolder(const QString& folder) {
  outputEdit_->setText(folder);
  outputEdit_->setCursorPosition(0);
  QSettings().setValue(kOutputKey, folder);
}

void MainWindow::ConvertFolder() {
  if (BatchRunning()) return;
  const QString folder = chooser_(kChooseInput, QString());
  if (!folder.isEmpty()) StartBatch({ToPath(folder)});
}

void MainWindow::ChangeOutputFolder() {
  const QString folder = chooser_(kChooseOutput, OutputFolder());
  if (!folder.isEmpty()) SetOutputFolder(folder);
}

void MainWindow::OpenOutputFolder() {
  QDesktopServices::openUrl(QUrl::fromLocalFile(OutputFolder()));
}

bool MainWindow::BatchRunning() const { return worker_ != nullptr; }

void MainWindow::StartBatch(const std::vector<fs::path>& inputs) {
  if (BatchRunning() || inputs.empty()) return;
  written_->clear();
  problems_->clear();
  problemCount_ = 0;
  tabs_->setTabText(1, QString(kProblemsTab).arg(0));
  summary_->clear();
  progress_->setRange(0, 0);  // busy until the first file is counted
  cancel_ = false;
  SetRunning(true);
  BatchOptions options = options_;
  options.outputRoot = ToPath(OutputFolder());
  auto host = std::make_shared<Host>(this, inputs);
  worker_ = QThread::create([host, options] { host->Run(options); });
  worker_->start();
}

void MainWindow::CancelBatch() {
  if (!BatchRunning()) return;
  cancel_ = true;
  cancelButton_->setEnabled(false);
  statusBar()->showMessage(kCancelling);
}

void MainWindow::SetRunning(bool running) {
  convertButton_->setEnabled(!running);
  changeButton_->setEnabled(!running);
  cancelButton_->setEnabled(running);
  if (running) {
    cancelButton_->setFocus();
  } else {
    convertButton_->setFocus();
  }
}

void MainWindow::ShowProgress(int k, int n, const QString& file) {
  progress_->setRange(0, n);
  progress_->setValue(k);
  progress_->setToolTip(file);
}

void MainWindow::AddWritten(const QString& path) {
  auto* item = new QTreeWidgetItem(written_, {path});  // owned by the list
  written_->scrollToItem(item);
}

void MainWindow::AddProblem(const QString& file, const QString& where, const QString& text) {
  new QTreeWidgetItem(problems_, {file, where, text});  // owned by the list
  tabs_->setTabText(1, QString(kProblemsTab).arg(++problemCount_));
}

// An error that stopped the batch is shown once, in the summary line, with
// what was written before it kept in the lists.
void MainWindow::Finish(const QString& summary, const QString& error) {
  if (worker_ != nullptr) {
    worker_->wait();
    delete worker_;
    worker_ = nullptr;
  }
  if (progress_->maximum() == 0) progress_->setRange(0, 1);
  summary_->setText(error.isEmpty() ? summary : error);
  summary_->setStyleSheet(error.isEmpty() ? QString() : QString("color: #b00020"));
  statusBar()->clearMessage();
  SetRunning(false);
  emit BatchFinished();
}

// Closing cancels the batch and waits for the file under way.
void MainWindow::closeEvent(QCloseEvent* event) {
  cancel_ = true;
  if (worker_ != nullptr) worker_->wait();
  QSettings().setValue(kGeometryKey, saveGeometry());
  event->accept();
}

void MainWindow::dragEnterEvent(QDragEnterEvent* event) {
  if (event->mimeData()->hasUrls() && !BatchRunning()) event->acceptProposedAction();
}

void MainWindow::dropEvent(QDropEvent* event) {
  std::vector<fs::path> inputs;
  for (const QUrl& url : event->mimeData()->urls()) {
    if (url.isLocalFile()) inputs.push_back(ToPath(url.toLocalFile()));
  }
  event->acceptProposedAction();
  StartBatch(inputs);
}

}  // namespace bridge
