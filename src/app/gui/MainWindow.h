// The program's one window: "Convert Folder..." (or a folder or files dropped
// on it) runs a batch on a worker thread; the window shows the output folder,
// whether double-dummy tables are added, the progress with a Cancel button,
// the written files, the problems and the summary, and stays responsive
// throughout.
//
// Threads: the batch runs on a QThread of the window's; its host sends every
// report to the window through queued signals, so controls are only touched
// on the window's thread. Cancel and closing the window set a flag that the
// batch reads between files; closing waits for the batch to stop.
#pragma once

#include <QMainWindow>
#include <QStringList>
#include <atomic>
#include <cstddef>
#include <filesystem>
#include <functional>
#include <memory>
#include <vector>

#include "app/Batch.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QTabWidget;
class QThread;
class QTreeWidget;
class QTreeWidgetItem;
class QUrl;

namespace bridge {

inline constexpr const char* kWindowTitle = "Copy PBN files for use with Quorvel 6";

class MainWindow : public QMainWindow {
  Q_OBJECT

 public:
  // Settings (the output folder, the double-dummy check box, the window's
  // geometry) are read from and written to QSettings of the application's name.
  explicit MainWindow(QWidget* parent = nullptr);
  ~MainWindow() override;

  // Converts inputs (folders: their trees; files: themselves) into the
  // output folder. Returns at once; the batch runs on the worker thread.
  void StartBatch(const std::vector<std::filesystem::path>& inputs);
  bool BatchRunning() const;
  // Asks the running batch to stop before its next file.
  void CancelBatch();

  // The folder choosers, replaceable so that tests run without a person:
  // given the dialog's caption and start folder, the chosen folder or "".
  using FolderChooser = std::function<QString(const QString& caption, const QString& start)>;
  void SetFolderChooser(FolderChooser chooser);
  // Opens a folder in the desktop's file manager; replaceable like the
  // chooser, so that tests see what would be opened.
  using UrlOpener = std::function<void(const QUrl& url)>;
  void SetUrlOpener(UrlOpener opener);
  // The batch options the window has no control for (size limit, LIN
  // files); the output folder and doubleDummy come from the window's own.
  void SetBatchOptions(BatchOptions options);
  QString OutputFolder() const;
  void SetOutputFolder(const QString& folder);

 signals:
  void BatchFinished();

 protected:
  void closeEvent(QCloseEvent* event) override;
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dropEvent(QDropEvent* event) override;

 private:
  class Host;
  void CreateControls();
  QWidget* CreateOutputRow();
  void CreateMenus();
  void ConvertFolder();
  void ChangeOutputFolder();
  void OpenOutputFolder();
  void ShowProgress(int k, int n, const QString& file);
  void ShowDealProgress(std::size_t done, std::size_t total);
  void AddWritten(const QString& path);
  // shown: the file as the user knows it; full: its whole path.
  void AddProblem(const QString& shown, const QString& full, const QString& where,
                  const QString& text);
  void SizeProblemColumns();
  void OpenFolderOf(const QTreeWidgetItem* item);
  void Finish(const QString& summary, const QString& error);
  void SetRunning(bool running);

  QLabel* intro_ = nullptr;
  QLineEdit* outputEdit_ = nullptr;
  QPushButton* convertButton_ = nullptr;
  QPushButton* changeButton_ = nullptr;
  QPushButton* openButton_ = nullptr;
  QCheckBox* doubleDummyBox_ = nullptr;
  QPushButton* cancelButton_ = nullptr;
  QProgressBar* progress_ = nullptr;
  QLabel* summary_ = nullptr;
  QTabWidget* tabs_ = nullptr;
  QTreeWidget* written_ = nullptr;
  QTreeWidget* problems_ = nullptr;

  FolderChooser chooser_;
  UrlOpener opener_;
  BatchOptions options_;
  QThread* worker_ = nullptr;
  std::atomic<bool> cancel_{false};
  int problemCount_ = 0;
};

}  // namespace bridge
