// The program's one window: its controls, its layout and the batch host it is.
#include "app/gui/MainWindow.h"

#include <QApplication>
#include <QFile>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>
#include <exception>
#include <system_error>
#include <utility>

#include "app/KnownFolders.h"

namespace fs = std::filesystem;

namespace bridge {

namespace {

constexpr const char* kLabel2Text =
    "This program will convert all the PBN files in a folder, and its sub-folders,";
constexpr const char* kLabel4Text = "so that they can be read by Quorvel 6";
constexpr const char* kLabel3Text =
    "Note: The converted files will be stored in \"Quorvel PBN Files\" folder on your Desktop";
constexpr const char* kButtonText = "Open PBN  File";
constexpr const char* kLabel1DesignText = "Done!";
constexpr const char* kDefaultExtension = "pbn";
constexpr const char* kProgressFormat = "%v of %m files";
constexpr const char* kBoxTitle = "pbnforqv";
// The folder below the application data where the target program keeps its
// games: the likeliest place for a first look.
constexpr const char* kTargetDataFolder = "/Quorvel/Ver 6/";
constexpr int kClientWidth = 547;
constexpr int kClientHeight = 342;

QString FromPath(const fs::path& path) { return QFile::decodeName(path.c_str()); }

std::optional<fs::path> ExecDialog(QFileDialog& dialog) {
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
  // encodeName gives back the bytes of the name, also for one that is not UTF-8.
  return fs::path(QFile::encodeName(dialog.selectedFiles().first()).toStdString());
}

void ShowBox(QWidget* parent, QMessageBox::Icon icon, const QString& text) {
  QMessageBox box(icon, kBoxTitle, text, QMessageBox::Ok, parent);
  box.exec();
}

QLabel* NewLabel(QWidget* parent, const char* name, const char* text, bool bold) {
  auto* label = new QLabel(text, parent);  // owned by parent
  label->setObjectName(name);
  QFont font = label->font();
  font.setBold(bold);
  label->setFont(font);
  return label;
}

}  // namespace

MainWindow::MainWindow(QWidget* parent)
    : QWidget(parent),
      chooser_(ExecDialog),
      messageBox_([this](const QString& text) { ShowBox(this, QMessageBox::NoIcon, text); }),
      errorBox_([this](const QString& text) { ShowBox(this, QMessageBox::Critical, text); }),
      messages_([this](const std::string& text) { ShowMessage(text); }) {
  CreateControls();
  LayOutControls();
  connect(BitBtn1, &QPushButton::clicked, this, &MainWindow::BitBtn1Click);
  FormCreate();
}

MainWindow::~MainWindow() { SetIdle(); }

void MainWindow::CreateControls() {
  setWindowTitle(kFormCaption);
  Label2 = NewLabel(this, "Label2", kLabel2Text, true);
  Label4 = NewLabel(this, "Label4", kLabel4Text, true);
  Label3 = NewLabel(this, "Label3", kLabel3Text, false);
  Label1 = NewLabel(this, "Label1", kLabel1DesignText, true);
  QFont large = Label1->font();
  large.setPointSizeF(large.pointSizeF() * 2);
  Label1->setFont(large);
  // Its room is kept while it is hidden, so the memo does not jump when the
  // first result appears.
  QSizePolicy keepRoom = Label1->sizePolicy();
  keepRoom.setRetainSizeWhenHidden(true);
  Label1->setSizePolicy(keepRoom);
  Label1->hide();

  BitBtn1 = new QPushButton(kButtonText, this);
  BitBtn1->setObjectName("BitBtn1");
  BitBtn1->setIcon(
      QIcon::fromTheme("document-open", style()->standardIcon(QStyle::SP_DialogOpenButton)));

  Memo1 = new QPlainTextEdit(this);
  Memo1->setObjectName("Memo1");
  Memo1->setReadOnly(true);
  Memo1->setPlainText("");  // one empty line, above the first written path

  ProgressBar1 = new QProgressBar(this);
  ProgressBar1->setObjectName("ProgressBar1");
  ProgressBar1->setFormat(kProgressFormat);
  ProgressBar1->hide();

  OpenDialog1 = new QFileDialog(this);
  OpenDialog1->setObjectName("OpenDialog1");
  OpenDialog1->setFileMode(QFileDialog::ExistingFile);
  OpenDialog1->setDefaultSuffix(kDefaultExtension);
}

// The memo takes all the room the window gains or loses.
void MainWindow::LayOutControls() {
  auto* buttonRow = new QHBoxLayout;  // owned by the window's layout
  buttonRow->addWidget(BitBtn1);
  buttonRow->addSpacing(16);
  buttonRow->addWidget(Label1);
  buttonRow->addSpacing(16);
  buttonRow->addWidget(ProgressBar1, 1);
  buttonRow->addStretch();

  auto* column = new QVBoxLayout(this);  // owned by the window
  column->addWidget(Label2);
  column->addWidget(Label4);
  column->addSpacing(8);
  column->addWidget(Label3);
  column->addSpacing(8);
  column->addLayout(buttonRow);
  column->addWidget(Memo1, 1);
  resize(kClientWidth, kClientHeight);
}

// The prepared folder is offered by the first dialog only when it exists;
// later dialogs open where the previous one was left.
void MainWindow::FormCreate() {
  const std::string appData = GetAppDataFolder();
  if (appData.empty()) return;
  const fs::path folder = appData + kTargetDataFolder;
  if (FolderExists(folder)) OpenDialog1->setDirectory(FromPath(folder));
}

void MainWindow::BitBtn1Click() {
  try {
    ConvertFolderTree(*this, options_);
  } catch (const std::exception& e) {
    SetIdle();
    errorBox_(QString::fromStdString(e.what()));
  }
}

void MainWindow::ClearResult() {
  Label1->clear();
  Label1->repaint();
}

std::optional<fs::path> MainWindow::ChooseFile() { return chooser_(*OpenDialog1); }

void MainWindow::SetBusy() {
  if (busy_) return;
  QApplication::setOverrideCursor(Qt::WaitCursor);
  busy_ = true;
}

void MainWindow::SetIdle() {
  ProgressBar1->hide();
  if (!busy_) return;
  QApplication::restoreOverrideCursor();
  busy_ = false;
}

// The batch runs inside the click, so nothing reaches the screen unless it is
// painted now.
void MainWindow::ReportWrittenPath(const fs::path& path) {
  // Each path goes on a new line, below the memo's empty first line.
  Memo1->moveCursor(QTextCursor::End);
  Memo1->insertPlainText("\n" + FromPath(path));
  Memo1->ensureCursorVisible();
  Memo1->viewport()->repaint();
}

void MainWindow::ShowResult(const std::string& text) {
  Label1->setText(QString::fromStdString(text));
  Label1->show();
  Label1->repaint();
}

void MainWindow::ShowMessage(const std::string& text) { messageBox_(QString::fromStdString(text)); }

bool MainWindow::FolderExists(const fs::path& path) { return FileSystemFolderExists(path); }

void MainWindow::CreateFolder(const fs::path& path) { FileSystemCreateFolder(path); }

void MainWindow::ReportProgress(int k, int n, const fs::path& file) {
  ProgressBar1->setRange(0, n);
  ProgressBar1->setValue(k);
  ProgressBar1->setToolTip(FromPath(file));
  ProgressBar1->show();
  ProgressBar1->repaint();
}

void MainWindow::SetFileChooser(FileChooser chooser) { chooser_ = std::move(chooser); }
void MainWindow::SetMessageBox(MessageBox box) { messageBox_ = std::move(box); }
void MainWindow::SetErrorBox(MessageBox box) { errorBox_ = std::move(box); }
void MainWindow::SetBatchOptions(BatchOptions options) { options_ = std::move(options); }

}  // namespace bridge
