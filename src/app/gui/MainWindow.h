// The program's one window: a button that converts a folder tree, the list of
// written files and the result text. The window is the batch's host: it
// supplies the dialog, the cursor, the memo and the message boxes.
#pragma once

#include <QWidget>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "app/Batch.h"
#include "platform/Messages.h"

class QFileDialog;
class QLabel;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;

namespace bridge {

inline constexpr const char* kFormCaption = "Copy PBN files for use with Quorvel 6";

class MainWindow : public QWidget, public BatchHost {
 public:
  // Builds the controls (all owned by the window) and runs FormCreate. While
  // the window exists, the library's ShowMessage shows a modal box.
  explicit MainWindow(QWidget* parent = nullptr);
  ~MainWindow() override;
  MainWindow(const MainWindow&) = delete;
  MainWindow& operator=(const MainWindow&) = delete;

  // Prepares the dialog's first folder: the target program's data folder.
  void FormCreate();
  // Runs one batch; an error that stops it is shown by the error box.
  void BitBtn1Click();

  void ClearResult() override;
  std::optional<std::filesystem::path> ChooseFile() override;
  void SetBusy() override;
  void SetIdle() override;
  void ReportWrittenPath(const std::filesystem::path& path) override;
  void ShowResult(const std::string& text) override;
  void ShowMessage(const std::string& text) override;
  bool FolderExists(const std::filesystem::path& path) override;
  void CreateFolder(const std::filesystem::path& path) override;
  void ReportProgress(int k, int n, const std::filesystem::path& file) override;

  // The modal parts, replaceable so that the window runs without a person at
  // the screen. The chooser gets the prepared dialog and returns the chosen
  // path, or nothing for a cancel.
  using FileChooser = std::function<std::optional<std::filesystem::path>(QFileDialog&)>;
  using MessageBox = std::function<void(const QString& text)>;
  void SetFileChooser(FileChooser chooser);
  void SetMessageBox(MessageBox box);
  void SetErrorBox(MessageBox box);
  // Where the batch writes; the default is the desktop's output folder.
  void SetBatchOptions(BatchOptions options);

 private:
  void CreateControls();
  void LayOutControls();

  // The controls keep the names of the window's design; tests find them by
  // object name.
  QLabel* Label1 = nullptr;
  QLabel* Label2 = nullptr;
  QLabel* Label3 = nullptr;
  QLabel* Label4 = nullptr;
  QPushButton* BitBtn1 = nullptr;
  QPlainTextEdit* Memo1 = nullptr;
  QFileDialog* OpenDialog1 = nullptr;
  QProgressBar* ProgressBar1 = nullptr;

  FileChooser chooser_;
  MessageBox messageBox_;
  MessageBox errorBox_;
  BatchOptions options_;
  bool busy_ = false;
  // Last member: it goes first, before the boxes it calls.
  ScopedMessageHandler messages_;
};

}  // namespace bridge
