// pbnforqv-gui: the window, and the event loop until it is closed.
#include <QApplication>

#include "app/gui/MainWindow.h"

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  // The names under which QSettings keeps the output folder and the geometry.
  QApplication::setOrganizationName("pbnforqv");
  QApplication::setApplicationName("pbnforqv-gui");
  bridge::MainWindow window;
  window.show();
  return QApplication::exec();
}
