// The window: its controls, its settings, and the host through which the
// batch on the worker thread reports to it.
#include "app/gui/MainWindow.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QDesktopServices>
#include <QDragEnterEvent>
#include <QDir>
#include <QDropEvent>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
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
#include <QShortcut>
#include <QStatusBar>
#include <QTabWidget>
#include <QThread>
#include <QTreeWidget>
#include <QUrl>
#include <QVBoxLayout>
#include <exception>

#include "app/KnownFolders.h"
#include "app/ProblemLog.h"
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
// Not "&Output": Alt+O belongs to "Open Output Folder".
constexpr const char* kOutputLabel = "O&utput folder:";
constexpr const char* kDoubleDummyText = "Add &double-dummy tables";
constexpr const char* kDoubleDummyHint =
    "Computes the double-dummy table of every deal that has none, so that Quorvel can show "
    "its par. Takes about a third of a second per deal.";
constexpr const char* kWrittenTab = "&Written files";
constexpr const char* kProblemsTab = "&Problems (%1)";
constexpr const char* kProgressFormat = "%v of %m files";
constexpr const char* kDealProgressFormat = "%v of %m files, deals %1 of %2";
constexpr const char* kChooseInput = "Convert Folder";
constexpr const char* kChooseOutput = "Output Folder";
constexpr const char* kCancelling = "Cancelling after this file...";
constexpr const char* kOutputFolderName = "Quorvel PBN Files";
constexpr const char* kNoOutputYet = "Nothing has been written to the output folder yet";
constexpr const char* kOutputKey = "outputFolder";
constexpr const char* kDoubleDummyKey = "doubleDummy";
constexpr const char* kLastFolderKey = "lastConvertedFolder";
constexpr const char* kGeometryKey = "geometry";
constexpr const char* kBoardWord = "board ";
constexpr const char* kLineWord = "line ";
constexpr int kDefaultWidth = 760;
constexpr int kDefaultHeight = 520;
constexpr int kStatusTimeout = 5000;  // ms
// The File column may take this share of the list's width; the problem
// itself must stay readable beside a deep path.
constexpr double kFileColumnShare = 0.45;
// Columns are fitted to the rows as they come only this long: fitting looks
// at the rows on screen, and a file with thousands of problems would redo it
// for each.
constexpr int kRowsFittedAsTheyCome = 50;

QString FromPath(const fs::path& path) { return QFile::decodeName(path.c_str()); }
// encodeName gives back the bytes of the name, also for one that is not UTF-8.
fs::path ToPath(const QString& text) { return fs::path(QFile::encodeName(text).toStdString()); }

// Where a player keeps the files they fetch; "" when there is no desktop.
QString DesktopFolder() {
  const std::string desktop = GetDesktopFolder();
  return desktop == kNoDesktopFolder ? QString() : FromPath(desktop);
}

QString DefaultOutputFolder() {
  const QString desktop = DesktopFolder();
  return desktop.isEmpty() ? desktop : FromPath(ToPath(desktop) / kOutputFolderName);
}

QString DialogChooser(const QString& caption, const QString& start) {
  return QFileDialog::getExistingDirectory(QApplication::activeWindow(), caption, start);
}

QString Grouped(std::size_t n) {
  return QString::fromStdString(GroupedNumber(static_cast<long long>(n)));
}

// A problem's file as the user knows it: relative to the folder they chose
// (a file chosen alone: its name). Absolute paths below a home folder fill
// the column with what every row shares.
QString ShownPath(const fs::path& file, const std::vector<fs::path>& inputs) {
  const fs::path normal = file.lexically_normal();
  for (const fs::path& input : inputs) {
    fs::path base = input.lexically_normal();
    if (!base.has_filename()) base = base.parent_path();
    if (normal == base) return FromPath(normal.filename());
    const fs::path relative = normal.lexically_relative(base);
    if (!relative.empty() && *relative.begin() != "..") return FromPath(relative);
  }
  return FromPath(file);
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
  void ReportDealProgress(std::size_t done, std::size_t total) override {
    Post([done, total](MainWindow* w) { w->ShowDealProgress(done, total); });
  }
  void ReportOutcome(const FileOutcome& outcome) override {
    input_ = outcome.job.input;
    BatchHost::ReportOutcome(outcome);
  }
  void ReportWrittenPath(const fs::path& path) override {
    Post([p = FromPath(path)](MainWindow* w) { w->AddWritten(p); });
  }
  void ReportProblem(const Problem& p) override {
    QString where;
    if (!p.board.empty()) where = kBoardWord + QString::fromStdString(p.board);
    if (p.line > 0) where += (where.isEmpty() ? "" : ", ") + (kLineWord + QString::number(p.line));
    const fs::path file = p.file.empty() ? input_ : fs::path(p.file);
    const QString text = QString::fromStdString(ProblemMessage(p));
    Post([shown = ShownPath(file, inputs_), full = FromPath(file), where, text](MainWindow* w) {
      w->AddProblem(shown, full, where, text);
    });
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
  fs::path input_;  // the file whose outcome is being reported
  std::string summary_;
};

MainWindow::MainWindow(QWidget* parent)
    : QMainWindow(parent), chooser_(DialogChooser), opener_(QDesktopServices::openUrl) {
  setWindowTitle(kWindowTitle);
  setAcceptDrops(true);
  CreateControls();
  CreateMenus();
  QSettings settings;
  SetOutputFolder(settings.value(kOutputKey, DefaultOutputFolder()).toString());
  doubleDummyBox_->setChecked(settings.value(kDoubleDummyKey, false).toBool());
  connect(doubleDummyBox_, &QCheckBox::toggled, this,
          [](bool on) { QSettings().setValue(kDoubleDummyKey, on); });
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
  doubleDummyBox_ = new QCheckBox(kDoubleDummyText);
  doubleDummyBox_->setObjectName("doubleDummy");
  doubleDummyBox_->setToolTip(kDoubleDummyHint);
  column->addWidget(doubleDummyBox_);

  auto* actionRow = new QHBoxLayout;
  convertButton_ = new QPushButton(kConvertText);
  convertButton_->setObjectName("convertFolder");
  convertButton_->setDefault(true);
  progress_ = new QProgressBar;
  progress_->setObjectName("progress");
  progress_->setFormat(kProgressFormat);
  progress_->setRange(0, 1);
  progress_->setValue(0);
  progress_->setTextVisible(false);  // "0 of 1 files" before any batch would puzzle
  cancelButton_ = new QPushButton(kCancelText);
  cancelButton_->setObjectName("cancel");
  cancelButton_->setEnabled(false);
  actionRow->addWidget(convertButton_);
  actionRow->addWidget(progress_, 1);
  actionRow->addWidget(cancelButton_);
  column->addLayout(actionRow);
  connect(convertButton_, &QPushButton::clicked, this, &MainWindow::ConvertFolder);
  connect(cancelButton_, &QPushButton::clicked, this, &MainWindow::CancelBatch);
  // Not the button's own shortcut: that would click it only after showing the
  // press, and a cancel should be seen by the batch at once.
  auto* escape = new QShortcut(Qt::Key_Escape, this);  // owned by the window
  connect(escape, &QShortcut::activated, this, &MainWindow::CancelBatch);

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

  connect(written_, &QTreeWidget::itemActivated, this, &MainWindow::OpenFolderOf);
  connect(problems_, &QTreeWidget::itemActivated, this, &MainWindow::OpenFolderOf);

  // Top to bottom as the controls stand; the focus starts on the one action.
  setTabOrder(outputEdit_, changeButton_);
  setTabOrder(changeButton_, openButton_);
  setTabOrder(openButton_, doubleDummyBox_);
  setTabOrder(doubleDummyBox_, convertButton_);
  setTabOrder(convertButton_, cancelButton_);
  setTabOrder(cancelButton_, tabs_);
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
void MainWindow::SetUrlOpener(UrlOpener opener) { opener_ = std::move(opener); }
void MainWindow::SetBatchOptions(BatchOptions options) { options_ = std::move(options); }
QString MainWindow::OutputFolder() const { return outputEdit_->text(); }

void MainWindow::SetOutputFolder(const QString& folder) {
  outputEdit_->setText(folder);
  outputEdit_->setCursorPosition(0);
  QSettings().setValue(kOutputKey, folder);
}

void MainWindow::ConvertFolder() {
  if (BatchRunning()) return;
  // The folder converted last: a club's files come to the same place each
  // week. The first time, the desktop, not the folder the program started in.
  QSettings settings;
  const QString start = settings.value(kLastFolderKey, DesktopFolder()).toString();
  const QString folder = chooser_(kChooseInput, start);
  if (folder.isEmpty()) return;
  settings.setValue(kLastFolderKey, folder);
  StartBatch({ToPath(folder)});
}

void MainWindow::ChangeOutputFolder() {
  const QString folder = chooser_(kChooseOutput, OutputFolder());
  if (!folder.isEmpty()) SetOutputFolder(folder);
}

// The output folder is made by the first batch; before that a file manager
// would only say that it cannot find it.
void MainWindow::OpenOutputFolder() {
  if (!QDir(OutputFolder()).exists()) {
    statusBar()->showMessage(kNoOutputYet, kStatusTimeout);
    return;
  }
  opener_(QUrl::fromLocalFile(OutputFolder()));
}

// A written file or a file with problems: its folder, where the user goes
// next to open it in Quorvel or to mend it.
void MainWindow::OpenFolderOf(const QTreeWidgetItem* item) {
  const QString path = item->data(0, Qt::UserRole).toString();
  opener_(QUrl::fromLocalFile(QFileInfo(path).absolutePath()));
}

bool MainWindow::BatchRunning() const { return worker_ != nullptr; }

void MainWindow::StartBatch(const std::vector<fs::path>& inputs) {
  if (BatchRunning() || inputs.empty()) return;
  written_->clear();
  problems_->clear();
  problemCount_ = 0;
  tabs_->setTabText(1, QString(kProblemsTab).arg(0));
  summary_->clear();
  progress_->setFormat(kProgressFormat);
  progress_->setTextVisible(true);
  progress_->setRange(0, 0);  // busy until the first file is counted
  cancel_ = false;
  SetRunning(true);
  BatchOptions options = options_;
  options.outputRoot = ToPath(OutputFolder());
  options.doubleDummy = doubleDummyBox_->isChecked();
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
  doubleDummyBox_->setEnabled(!running);
  cancelButton_->setEnabled(running);
  if (running) {
    cancelButton_->setFocus();
  } else {
    convertButton_->setFocus();
  }
}

void MainWindow::ShowProgress(int k, int n, const QString& file) {
  progress_->setFormat(kProgressFormat);
  progress_->setRange(0, n);
  progress_->setValue(k);
  progress_->setToolTip(file);
}

// A file's deals can take minutes to solve; the bar alone would stand still.
void MainWindow::ShowDealProgress(std::size_t done, std::size_t total) {
  progress_->setFormat(QString(kDealProgressFormat).arg(Grouped(done), Grouped(total)));
}

void MainWindow::AddWritten(const QString& path) {
  auto* item = new QTreeWidgetItem(written_, {path});  // owned by the list
  item->setData(0, Qt::UserRole, path);
  item->setToolTip(0, path);
  written_->scrollToItem(item);
}

void MainWindow::AddProblem(const QString& shown, const QString& full, const QString& where,
                            const QString& text) {
  auto* item = new QTreeWidgetItem(problems_, {shown, where, text});  // owned by the list
  item->setData(0, Qt::UserRole, full);
  item->setToolTip(0, full);
  item->setToolTip(2, text);
  tabs_->setTabText(1, QString(kProblemsTab).arg(++problemCount_));
  if (problemCount_ <= kRowsFittedAsTheyCome) SizeProblemColumns();
}

// Fitted with a gap, so that "line 21" does not run into the problem's text.
void MainWindow::SizeProblemColumns() {
  const int gap = 2 * problems_->fontMetrics().averageCharWidth();
  for (int column : {0, 1}) {
    problems_->resizeColumnToContents(column);
    problems_->setColumnWidth(column, problems_->columnWidth(column) + gap);
  }
  const int most = static_cast<int>(problems_->viewport()->width() * kFileColumnShare);
  if (problems_->columnWidth(0) > most) problems_->setColumnWidth(0, most);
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
  SizeProblemColumns();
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
