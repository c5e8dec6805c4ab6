// When the progress window shows itself, cancelling it, its texts and height,
// the task-bar progress it drives, and the info box.
#include "SysExceptions.h"
#include "TAdvProgress.h"
#include "TScopedOverride.h"
#include "Win7TaskBarProgressUnit.h"
#include "uFormInfo.h"
#include "uProgressBarQX.h"

#include <QLabel>
#include <QPushButton>
#include <QtTest>
#include <optional>

namespace {
// A clock the test moves by hand.
quint32 Now = 1000;

class TTestProgressBar : public TProgressBarQX
{
};
} // namespace

class TestProgressBarQX : public QObject
{
  Q_OBJECT
  std::optional<TScopedOverride<std::function<quint32()>>> FClock;
  // Both overrides last for the whole test case: the clock is read from Now and every bar created
  // is a TTestProgressBar.
  std::optional<TScopedOverride<TProgressBarClass>> FBarClass;

private slots:
  void initTestCase()
  {
    FClock.emplace(ProgressTickCountSourceSlot(), [] { return Now; });
    FBarClass.emplace(ProgressBarClassSlot(),
                      [] { return std::unique_ptr<TProgressBarQX>(std::make_unique<TTestProgressBar>()); });
  }
  void cleanupTestCase()
  {
    FBarClass.reset();
    FClock.reset();
  }

  void showsWhenTheEstimateReachesTwoSeconds_data()
  {
    QTest::addColumn<int>("MsPerStep");
    QTest::addColumn<int>("Mode");
    QTest::addColumn<int>("ShownAtStep"); // 0: never
    QTest::newRow("10 ms a step: 1 s in all") << 10 << int(tsNull) << 0;
    QTest::newRow("19 ms a step") << 19 << int(tsNull) << 0;
    // 20 ms a step over 100 steps projects exactly 2 s, and the window shows at step 2; 25 ms
    // shows it no earlier, so step 1 never shows the window.
    QTest::newRow("20 ms a step: exactly 2 s") << 20 << int(tsNull) << 2;
    QTest::newRow("25 ms a step") << 25 << int(tsNull) << 2;
    QTest::newRow("never, however long") << 500 << int(tsFalse) << 0;
    // A mode of tsTrue shows the window at creation, which the -1 marks; tsFalse never shows it,
    // even at 500 ms a step.
    QTest::newRow("at once") << 1 << int(tsTrue) << -1;
  }
  void showsWhenTheEstimateReachesTwoSeconds()
  {
    QFETCH(int, MsPerStep);
    QFETCH(int, Mode);
    QFETCH(int, ShownAtStep);
    auto Bar = TProgressBarQX::CreateProgressBar(100, QStringLiteral("export"), QString(), true, -1, -1,
                                                 TTristavovy(Mode));
    QVERIFY(dynamic_cast<TTestProgressBar *>(Bar.get()));
    QCOMPARE(Bar->Visible(), ShownAtStep == -1);
    int FirstShown = 0;
    for (int Step = 1; Step <= 100; ++Step) {
      // The clock moves before each step, so the time per step is exactly MsPerStep.
      Now += MsPerStep;
      QVERIFY(Bar->DoStep());
      if (Bar->Visible() && !FirstShown)
        FirstShown = Step;
    }
    QCOMPARE(Bar->Position(), 100);
    if (ShownAtStep >= 0)
      QCOMPARE(FirstShown, ShownAtStep);
    // The task-bar progress goes with the visible window only.
    QCOMPARE(Bar->TaskProgressBar().Visible(), Bar->Visible());
    if (Bar->Visible()) {
      QCOMPARE(Bar->TaskProgressBar().Progress(), 100);
      QCOMPARE(Bar->TaskProgressBar().Max(), 100);
    }
  }

  void positionZeroStartsTheEstimateAgain()
  {
    auto Bar = TProgressBarQX::CreateProgressBar(100, QString(), QString(), false);
    Now += 5;
    Bar->SetPosition(1);
    // Without the restart, 2 steps over about 10 s would project far beyond 2 s; after position 0,
    // two steps in 10 ms keep it hidden.
    Now += 10000; // a long pause, then starting over
    Bar->SetPosition(0);
    Bar->SetPosition(1);
    Now += 10;
    Bar->SetPosition(2);
    QVERIFY(!Bar->Visible());
    // Going back or standing still does not count as progress.
    Now += 5000;
    // A 5 s wait followed by a step backwards does not show the window.
    Bar->SetPosition(1);
    QVERIFY(!Bar->Visible());
  }

  void escCancelsOnlyWithTheCancelRow_data()
  {
    QTest::addColumn<bool>("ShowStorno");
    QTest::newRow("with cancel row") << true;
    QTest::newRow("without cancel row") << false;
  }
  void escCancelsOnlyWithTheCancelRow()
  {
    QFETCH(bool, ShowStorno);
    auto Bar = TProgressBarQX::CreateProgressBar(10, QString(), QString(), ShowStorno, -1, -1, tsTrue);
    TfProgressBarFormQX *F = Bar->ProgressBarForm();
    F->activateWindow();
    // Esc sets Storno only when the cancel row is shown, and DoStep then returns false.
    QTest::keyClick(F, Qt::Key_Escape);
    QCOMPARE(Bar->Storno(), ShowStorno);
    QCOMPARE(Bar->DoStep(), !ShowStorno);
    QVERIFY(F->isVisible()); // Esc never closes it
  }

  void cancelButton()
  {
    auto Bar = TProgressBarQX::CreateProgressBar(10, QString(), QString(), true, -1, -1, tsTrue);
    TfProgressBarFormQX *F = Bar->ProgressBarForm();
    QVERIFY(Bar->DoStep());
    // Clicking Cancel sets Storno and hides the window, but the button stays enabled.
    F->btnCancel()->click();
    QVERIFY(Bar->Storno());
    QVERIFY(!F->isVisible());
    QVERIFY(F->btnCancel()->isEnabled());
    QVERIFY(!Bar->DoStep());
    // A new run forgets the cancellation.
    Bar->InitValue(10, QString(), QString(), true, -1, -1, tsFalse);
    QVERIFY(!Bar->Storno());
  }

  void labelText_data()
  {
    QTest::addColumn<QString>("Text");
    QTest::addColumn<QString>("Shown");
    // The "In progress: " prefix is added only when the text does not already contain it anywhere,
    // and empty text stays empty and hides the header panel.
    QTest::newRow("with In progress") << "In progress: download"
                                      << "In progress: download";
    QTest::newRow("In progress inside") << "Export: In progress"
                                        << "Export: In progress";
    QTest::newRow("without") << "download"
                             << "In progress: download";
    QTest::newRow("empty") << ""
                           << "";
  }
  void labelText()
  {
    QFETCH(QString, Text);
    QFETCH(QString, Shown);
    TfProgressBarFormQX F;
    F.SetLabelText(Text);
    QCOMPARE(F.LabelText(), Shown);
    QCOMPARE(F.panelHeader()->isVisibleTo(&F), !Shown.isEmpty());
  }

  void heightFollowsHeaderAndCancelRow_data()
  {
    QTest::addColumn<QString>("Header");
    QTest::addColumn<bool>("ShowStorno");
    QTest::addColumn<int>("Height");
    // The bar alone is 44 px high, the header adds 14 and the cancel row adds 28, so all three
    // together give 44 + 14 + 28 = 86.
    QTest::newRow("header and cancel row") << "x" << true << 86;
    QTest::newRow("cancel row only") << "" << true << 72;
    QTest::newRow("header only") << "x" << false << 58;
    QTest::newRow("bar only") << "" << false << 44;
  }
  void heightFollowsHeaderAndCancelRow()
  {
    QFETCH(QString, Header);
    QFETCH(bool, ShowStorno);
    QFETCH(int, Height);
    TfProgressBarFormQX F;
    F.InitValue(Header, QString(), -1, -1, false, ShowStorno);
    QCOMPARE(F.height(), Height);
    QCOMPARE(F.windowTitle(), QStringLiteral("Please wait"));
  }

  void barShowsPercentAndMaxResetsPosition()
  {
    TfProgressBarFormQX F;
    F.SetMax(200);
    F.SetPBPosition(50);
    // A position of 50 with a maximum of 200 shows 25%.
    QCOMPARE(F.ProgressBar()->ValueText(), QStringLiteral("25%"));
    F.SetMax(200); // same maximum: position kept
    QCOMPARE(F.PBPosition(), 50.0);
    // Only a changed maximum resets the position to 0; setting the same one keeps it.
    F.SetMax(40);
    QCOMPARE(F.PBPosition(), 0.0);
    F.Step();
    // One step of 40 is 2.5%, which is shown as 3%.
    QCOMPARE(F.ProgressBar()->ValueText(), QStringLiteral("3%"));
  }

  void withoutARegisteredClassIsAnAssertion()
  {
    // Registering an empty class makes CreateProgressBar raise EAssertionFailed.
    TScopedOverride NoClass(ProgressBarClassSlot(), TProgressBarClass());
    QVERIFY_THROWS_EXCEPTION(EAssertionFailed,
                             TProgressBarQX::CreateProgressBar(10, QString(), QString(), false));
  }

  void embeddedPanel()
  {
    class TEmbedded : public TProgressBarQX
    {
    public:
      QWidget *Host = nullptr;
      // The form is put into Host, aligned to the top, in place of a window of its own.
      void GetEmbedding(TProgressBarEmbedding &AInfo) override { AInfo = {Host, Host, alTop}; }
    };
    QWidget Host;
    Host.resize(400, 60);
    std::optional<TScopedOverride<TProgressBarClass>> Embedded;
    Embedded.emplace(ProgressBarClassSlot(), [&] {
      auto B = std::make_unique<TEmbedded>();
      B->Host = &Host;
      return std::unique_ptr<TProgressBarQX>(std::move(B));
    });
    auto Bar = TProgressBarQX::CreateProgressBar(10, QString(), QString(), true);
    // The factory is only needed at creation; the bar already made stays embedded after the
    // override is gone.
    Embedded.reset();
    TfProgressBarFormQX *F = Bar->ProgressBarForm();
    QCOMPARE(F->parentWidget(), &Host);
    QVERIFY(F->IsEmbedded());
    QCOMPARE(F->TypProcessMessages(), tpmProcessMessagesApl);
    // When embedded, the cancel button sits beside the bar in the bar's own panel.
    QCOMPARE(F->panelBtnCancel()->parentWidget(), F->panelProgressBar()); // beside the bar
    Bar.reset();
    // Destroying the bar takes its form out of Host.
    QVERIFY(Host.findChildren<TfProgressBarFormQX *>().isEmpty());
  }

  void taskBarStates()
  {
    // Made with no window, it starts with a maximum of 100, hidden and with state 0 sent.
    TWin7TaskProgressBar T(nullptr);
    QCOMPARE(T.Max(), 100);
    QVERIFY(!T.Visible());
    QCOMPARE(T.SentState(), 0);
    T.SetVisible(true);
    QCOMPARE(T.SentState(), 2);
    T.SetProgress(40);
    QCOMPARE(T.SentValue(), 40);
    T.SetMarquee(true);
    QCOMPARE(T.SentState(), 1);
    // In marquee mode the progress is stored but not sent; leaving marquee sends the stored 60 and
    // restores state 2.
    T.SetProgress(60); // not sent in marquee mode
    QCOMPARE(T.SentValue(), 40);
    T.SetMarquee(false);
    QCOMPARE(T.SentValue(), 60);
    QCOMPARE(T.SentState(), 2);
    T.SetStyle(tbpsPaused);
    QCOMPARE(T.SentState(), 8);
    T.SetStyle(tbpsError);
    QCOMPARE(T.SentState(), 4);
  }

  void infoBox()
  {
    // QScopedPointer deletes the box at the end, while GetForm must return the same box
    // ShowFormInfo created.
    QScopedPointer<TfFormInfo> F(TfFormInfo::ShowFormInfo(QStringLiteral("Načítám data"), true));
    QVERIFY(F->isVisible());
    QCOMPARE(TfFormInfo::GetForm(), F.data());
    QCOMPARE(F->InfoText(), QStringLiteral("Načítám data"));
    // The label puts two blank lines before the text.
    QCOMPARE(F->Label1()->text(), QStringLiteral("\n\nNačítám data"));
    QVERIFY(F->panelProgress()->isVisible());
    QVERIFY(F->width() >= 248 && F->height() >= 71);
    const int Height = F->height();
    // ShowInfo adds a line to the box, which grows taller.
    TfFormInfo::ShowInfo(QStringLiteral("druhý řádek"));
    QVERIFY(F->height() > Height);
    QVERIFY(F->Label1()->text().endsWith("\ndruhý řádek"));
    // A long text widens the box; a short one never shrinks it.
    F->Info(QString(120, QLatin1Char('x')), false);
    const int Wide = F->width();
    QVERIFY(Wide >= TfFormInfo::SizeForCaption(F->Label1()->text(), true).width());
    QVERIFY(F->Label1()->width() >= F->Label1()->sizeHint().width()); // the whole line is readable
    F->Info(QStringLiteral("x"), false);
    QCOMPARE(F->width(), Wide);
    // Ten steps bring the spinner back to 0, where it started.
    for (int I = 0; I < 10; ++I)
      F->Step();
    QCOMPARE(F->AdvCircularProgress1()->Position(), 0); // wrapped at the maximum
    F->activateWindow();
    // Esc sets Abort but does not hide the box.
    QTest::keyClick(F.data(), Qt::Key_Escape);
    QVERIFY(F->Abort());
    QVERIFY(F->isVisible());
  }

  void infoBoxSizeRule_data()
  {
    QTest::addColumn<QString>("Caption");
    QTest::addColumn<bool>("Progress");
    QTest::addColumn<QSize>("Size");
    QTest::newRow("one line of 10") << "\n\n0123456789" << false << QSize(274 + 30 - 90, 75);
    QTest::newRow("with spinner") << "\n\n0123456789" << true << QSize(274 + 30 - 90 + 43, 75);
    QTest::newRow("two lines") << "\n\nab\n" + QString(40, 'y') << false << QSize(274 + 120 - 90, 85);
  }
  void infoBoxSizeRule()
  {
    QFETCH(QString, Caption);
    QFETCH(bool, Progress);
    QFETCH(QSize, Size);
    QCOMPARE(TfFormInfo::SizeForCaption(Caption, Progress), Size);
  }
};

QTEST_MAIN(TestProgressBarQX)
#include "tst_uProgressBarQX.moc"
