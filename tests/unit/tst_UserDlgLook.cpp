// Renders a warning message and a three-button dialog with hints to PNG files
// in the build directory, so that a person can look at them (run under Xvfb
// with QT_QPA_PLATFORM=xcb for real window decorations).
#include "AppUtilsQX.h"
#include "MessageBoxQX.h"
#include "SysUtilsQX.h"
#include "TBitBtn.h"
#include "uUserDialogForm.h"

#include <QApplication>
#include <QDir>
#include <QTest>
#include <QTimer>

namespace {
void GrabNextModal(const QString &AFile, const QString &AFocus)
{
  auto Poll = std::make_shared<std::function<void()>>();
  *Poll = [AFile, AFocus, Poll] {
    auto *F = qobject_cast<TUserDlgForm *>(QApplication::activeModalWidget());
    if (!F || !F->isVisible()) {
      QTimer::singleShot(20, *Poll);
      return;
    }
    QTest::qWait(300);
    if (!AFocus.isEmpty())
      if (auto *B = F->findChild<QWidget *>(AFocus))
        B->setFocus();
    QTest::qWait(100);
    F->grab().save(QDir(QStringLiteral(PARVELA_BIN_DIR)).filePath(AFile));
    QTest::keyClick(F->focusWidget(), Qt::Key_Escape);
    *Poll = nullptr;
  };
  QTimer::singleShot(10, *Poll); // a timer, not a posted call: posted events must reach the window meanwhile
}
} // namespace

class TestUserDlgLook : public QObject
{
  Q_OBJECT
private slots:
  void initTestCase() { RegisterHouseFonts(); }
  void WarningMessage()
  {
    GrabNextModal(QStringLiteral("userdlg-warning.png"), QString());
    MessageBoxQX(QStringLiteral("Letecká společnost s prefixem 999 není v seznamu.\r\n"
                                "Štítky se vytisknou bez názvu dopravce."),
                 MB_OK | MB_ICONWARNING);
  }
  void ThreeButtonsWithHints()
  {
    GrabNextModal(QStringLiteral("userdlg-hints.png"), QStringLiteral("btn1"));
    TUserDialogParams P;
    InitUserDialogParams(P);
    P.Text = QStringLiteral("Nastavení tiskárny bylo změněno.\r\nChcete změny uložit před zavřením okna?");
    P.Buttons = {QStringLiteral("&Uložit"), QStringLiteral("&Neukládat"), QStringLiteral("&Storno")};
    P.Hints = {QStringLiteral("Uloží nastavení do souboru Parvela.ini a zavře okno."),
               QStringLiteral("Zavře okno a změny zahodí; v souboru zůstane původní nastavení."),
               QStringLiteral("Vrátí se do okna nastavení.")};
    P.ButtonEscape = 2;
    P.Icon = MB_ICONQUESTION;
    ShowUserDialog(P);
  }
};

QTEST_MAIN(TestUserDlgLook)
#include "tst_UserDlgLook.moc"
