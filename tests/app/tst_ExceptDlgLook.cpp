// Renders the expanded exception dialog and the bug report window to PNG files
// in the build directory for a person to look at (run under Xvfb with
// QT_QPA_PLATFORM=xcb to see them as the desktop draws them).
#include "AppUtilsQX.h"
#include "ExceptionTracking.h"
#include "TApplication.h"
#include "uExceptDlgParvela.h"
#include "uInputChyba.h"

#include <QDir>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QtTest>
#include <stdexcept>

namespace {
[[gnu::noinline]] void OpenLabelTemplate()
{
  throw std::runtime_error("Cannot open the label template PrintLabel.FR3: the file is damaged at line 12");
}

QString Out(const QString &AName)
{
  return QDir(QStringLiteral(PARVELA_BIN_DIR)).filePath(AName);
}
} // namespace

class TestExceptDlgLook : public QObject
{
  Q_OBJECT
private slots:
  void initTestCase()
  {
    RegisterHouseFonts();
    StartExceptionTracking();
  }
  void ExpandedDialogAndBugReportWindow()
  {
    QTimer::singleShot(0, this, [] {
      auto Poll = std::make_shared<std::function<void()>>();
      *Poll = [Poll] {
        auto *D = qobject_cast<TfExceptDlgParvela *>(QApplication::activeModalWidget());
        if (!D || !D->Inicializovano() || !D->SendBtn->isEnabled()) {
          QTimer::singleShot(20, *Poll);
          return;
        }
        QTest::qWait(200);
        D->grab().save(Out(QStringLiteral("exceptdlg-collapsed.png")));
        QTest::mouseClick(D->DetailsBtn, Qt::LeftButton);
        QTest::qWait(300);
        D->grab().save(Out(QStringLiteral("exceptdlg-expanded.png")));
        // The bug report window over it.
        auto Poll2 = std::make_shared<std::function<void()>>();
        *Poll2 = [Poll2] {
          auto *I = qobject_cast<TfInputChyba *>(QApplication::activeModalWidget());
          if (!I || !I->Inicializovano()) {
            QTimer::singleShot(20, *Poll2);
            return;
          }
          QTest::qWait(200);
          I->grab().save(Out(QStringLiteral("inputchyba.png")));
          QTest::keyClick(I->MEChyba, Qt::Key_Escape);
          auto Poll3 = std::make_shared<std::function<void()>>();
          *Poll3 = [Poll3] {
            auto *D2 = qobject_cast<TfExceptDlgParvela *>(QApplication::activeModalWidget());
            if (!D2 || !D2->isVisible()) {
              QTimer::singleShot(20, *Poll3);
              return;
            }
            QTest::mouseClick(D2->OkBtn, Qt::LeftButton);
            *Poll3 = nullptr;
          };
          QTimer::singleShot(50, *Poll3);
          *Poll2 = nullptr;
        };
        QTimer::singleShot(0, *Poll2);
        QTest::mouseClick(D->SendBtn, Qt::LeftButton);
        *Poll = nullptr;
      };
      (*Poll)();
    });
    try {
      OpenLabelTemplate();
    } catch (const std::exception &E) {
      TfExceptDlgQX::ShowException<TfExceptDlgParvela>(E, nullptr);
    }
    QVERIFY(QFile::exists(Out(QStringLiteral("exceptdlg-expanded.png"))));
  }
};

int main(int argc, char *argv[])
{
  TApplication App(argc, argv);
  App.setApplicationName(QStringLiteral("Parvela"));
  TestExceptDlgLook Test;
  return QTest::qExec(&Test, argc, argv);
}

#include "tst_ExceptDlgLook.moc"
