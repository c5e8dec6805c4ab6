// Parvela: prints air cargo piece labels.
#include "AppUtilsQX.h"
#include "SysUtilsQX.h"

#include <QApplication>
#include <QDialog>

int main(int argc, char *argv[])
{
  QApplication App(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Parvela"));
  QApplication::setApplicationDisplayName(QStringLiteral("Parvela"));
  QApplication::setApplicationVersion(GetExeFileVersion());
  // Windows are designed for Tahoma 8 pt; the Tahoma-compatible font keeps captions fitting.
  RegisterHouseFonts();

  QDialog MainWindow;
  MainWindow.setWindowTitle(QStringLiteral("Parvela"));
  MainWindow.resize(303, 370);
  MainWindow.show();
  return App.exec();
}
