// pbnforqv-gui: the window, and the event loop until it is closed.
#include <QApplication>

#include "app/gui/MainWindow.h"

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  QApplication::setApplicationName("pbnforqv-gui");
  bridge::MainWindow form;
  form.show();
  return QApplication::exec();
}
