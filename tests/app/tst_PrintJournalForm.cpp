// The print journal from the operator's side: the main window journals what it
// prints, previews-and-prints and refuses, tells once when the journal cannot
// be written and prints on; the "Print journal" window lists, searches and
// hands an entry back for a reprint of the pieces asked for.
#include "DBCtrlsEh.h"
#include "DBGridEh.h"
#include "LabelFixture.h"
#include "TBitBtn.h"
#include "TMaskEdit.h"
#include "TPrinters.h"
#include "TScopedOverride.h"
#include "report/frxReport.h"
#include "uAplNas.h"
#include "uHlFormParvela.h"
#include "uPrintJournalForm.h"
#include "uPrintJournalRecorder.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QtTest>
#include <optional>

namespace {
// No printer: a print shows the preview, whose print button "prints" when asked.
struct TNoPrinter
{
  // When true, the replaced preview handler calls the report's OnPrintReport as if the operator
  // pressed print in the preview; mainWindowJournalsItsRuns sets it false to close one preview
  // unprinted.
  bool PrintFromPreview = true;
  // Replaces the report's preview handler with the lambda below for this object's lifetime, so no
  // real preview window opens during a test.
  const TScopedOverride<TfrxReport::TPreviewHandler> Preview{TfrxReport::PreviewHandler(),
                                                             [this](TfrxReport &R) {
                                                               // OnPrintReport is tested before the call because a
                                                               // report may have no print callback set.
                                                               if (PrintFromPreview && R.OnPrintReport)
                                                                 R.OnPrintReport();
                                                             }};
  // An empty printer list with no default index leaves nothing to print to, so each print in these
  // tests takes the preview path.
  const TPrinters::TOverride NoPrinters = TPrinters::OverriddenBy({}, -1);
};

// ADaysAgo moves Time back by whole days from now in UTC, which drives both the newest-first order
// and the date filters; every entry covers pieces 1 to 20 with 20 labels, so piece 21 lies outside
// it.
TPrintJournalEntry Entry(const char *AAwb, const char *ADestination, const char *AHawb, int ADaysAgo)
{
  TPrintJournalEntry E;
  E.Time = QDateTime::currentDateTimeUtc().addDays(-ADaysAgo);
  E.Awb = QLatin1String(AAwb);
  E.Destination = QLatin1String(ADestination);
  E.HAirWayBill = QLatin1String(AHawb);
  E.Pieces = 20;
  E.FirstPiece = 1;
  E.LastPiece = 20;
  E.Labels = 20;
  E.Target = QStringLiteral("LabelPDF");
  return E;
}

// Reads column 0 of each grid row as an int, the entry Id, in the order the grid shows them.
QList<int> GridIds(TfPrintJournal &F)
{
  QList<int> Ids;
  QAbstractItemModel *M = F.DBGridEh1->model();
  for (int R = 0; R < M->rowCount(); ++R)
    Ids << M->data(M->index(R, 0)).toInt();
  return Ids;
}

void FillBoxes(TfHlFormParvela &F, const QString &AFirst, const QString &ALabels)
{
  // A known airline: an unknown prefix would first be asked about.
  if (F.mdAirLines.RecordCount() == 0) {
    // The airline row is added only on the first call, so calling FillBoxes again does not
    // duplicate it.
    F.mdAirLines.Append();
    F.mdAirLines.FieldByName(QStringLiteral("Kod"))->SetAsString(QStringLiteral("125"));
    F.mdAirLines.FieldByName(QStringLiteral("nazev"))->SetAsString(QStringLiteral("British Airways"));
    F.mdAirLines.Post();
  }
  F.editAwbNumber->SetText(QStringLiteral("125-1234-5675"));
  F.editDestination->setText(QStringLiteral("PRG"));
  F.editTotalNumberPieces->setText(QStringLiteral("20"));
  // AFirst is the first label number: "99999" is later used to make the run refused because it
  // does not fit into the barcode.
  F.editPrvniCisloStitku->SetValue(AFirst.toInt());
  F.editNumberOfLable->SetValue(ALabels.toInt());
}

QList<TPrintJournalEntry> JournalEntries()
{
  // A fresh journal on the default file each call reads back what the form wrote; the list comes
  // newest first, so index 0 is the latest run.
  return TPrintJournal(TPrintJournal::DefaultFileName()).Search();
}
} // namespace

class TestPrintJournalForm : public QObject
{
  Q_OBJECT

private slots:
  void cleanup()
  {
    // Closing the shared recorder and resetting its notice keeps the "told once" state of one test
    // out of the next.
    TPrintJournalRecorder::Program().Close();
    TPrintJournalRecorder::Program().ResetNotice();
  }

  void listsNewestFirstAndSearches()
  {
    TLabelAppDir App;
    {
      // The inner scope destroys this journal before the form opens the same file.
      TPrintJournal J(TPrintJournal::DefaultFileName());
      J.Add(Entry("12512345675", "PRG", "", 3));
      J.Add(Entry("01612345675", "FRA", "HX-42", 1));
      J.Add(Entry("12512345675", "VIE", "", 0));
    }
    TfPrintJournal F(nullptr, nullptr);
    QCOMPARE(F.windowTitle(), QStringLiteral("Print journal"));
    // Ids follow Add order (1 to 3); entry 3 is from today, entry 1 from three days ago, hence {3,
    // 2, 1}.
    QCOMPARE(GridIds(F), (QList<int>{3, 2, 1}));
    QCOMPARE(F.labelCount->text(), QStringLiteral("3 entries."));
    QCOMPARE(F.SelectedEntry()->Id, 3);

    // The dashed AWB finds entries stored without dashes, and FRA's different AWB is left out.
    F.editSearch->setText(QStringLiteral("125-1234-5675"));
    F.Search();
    QCOMPARE(GridIds(F), (QList<int>{3, 1}));
    // Lower-case "hx-42" matches "HX-42", and no Search() call follows: the grid refreshes on its
    // own after a typing pause, hence QTRY_COMPARE.
    F.editSearch->setText(QStringLiteral("hx-42"));
    QTRY_COMPARE(GridIds(F), QList<int>{2}); // searched once typing pauses
    F.editSearch->clear();
    // From two days ago drops entry 1 (three days ago); checking the box alone refreshes the list.
    F.editFrom->setDate(QDate::currentDate().addDays(-2));
    F.chkFrom->setChecked(true);
    QCOMPARE(GridIds(F), (QList<int>{3, 2}));
    // To yesterday also drops entry 3 (today), leaving entry 2.
    F.editTo->setDate(QDate::currentDate().addDays(-1));
    F.chkTo->setChecked(true);
    QCOMPARE(GridIds(F), QList<int>{2});
    F.editSearch->setText(QStringLiteral("XYZ"));
    F.Search();
    QCOMPARE(F.labelCount->text(), QStringLiteral("No entries."));
    // With no entry to select, reprint is disabled.
    QVERIFY(!F.BtnReprint->isEnabled());
  }

  void reprintAsksForThePieces()
  {
    TLabelAppDir App;
    {
      TPrintJournal J(TPrintJournal::DefaultFileName());
      J.Add(Entry("12512345675", "PRG", "", 1));
      J.Add(Entry("01612345675", "FRA", "", 0));
    }
    QStringList Reprinted;
    TfPrintJournal F(nullptr, [&](const TPrintJournalEntry &E, const QString &P, const QString &Q) {
      // Each reprint is recorded as "Id|pieces|printer".
      Reprinted << QStringLiteral("%1|%2|%3").arg(E.Id).arg(P, Q);
    });
    std::optional<TfPrintJournal::TReprintChoice> Answer =
        TfPrintJournal::TReprintChoice{QStringLiteral("3-5, 9"), QStringLiteral("Other")};
    // The lambda returns Answer by reference, so the second click sees the reset value.
    F.OnAskPieces = [&](const TPrintJournalEntry &) { return Answer; };
    // Row 1 of the newest-first grid holds entry Id 1.
    F.DBGridEh1->setCurrentIndex(F.DBGridEh1->model()->index(1, 0));
    F.BtnReprint->click();
    // A cancelled question (nullopt) must not call the reprint callback, so only one line is
    // expected.
    Answer.reset(); // cancelled
    F.BtnReprint->click();
    QCOMPARE(Reprinted, QStringList{QStringLiteral("1|3-5, 9|Other")});
  }

  void piecesQuestion_data()
  {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<QString>("error");
    QTest::newRow("range and piece") << "3-5, 9" << true << "";
    QTest::newRow("all") << "all" << true << "";
    QTest::newRow("piece not printed")
        << "21" << false << "Piece 21 was not printed in this entry (its pieces: 1 to 20).";
    QTest::newRow("empty") << "" << false << "Say which pieces to print";
  }
  void piecesQuestion()
  {
    QFETCH(QString, typed);
    QFETCH(bool, accepted);
    QFETCH(QString, error);
    // Held in an optional so the printer list can be ended before the dialog is shown and OK is
    // pressed.
    std::optional<TPrinters::TOverride> Printers;
    Printers.emplace(TPrinters::Override(),
                     TPrinters::TSnapshot{{QStringLiteral("Zebra"), QStringLiteral("Office")}, 1});
    AplNas.DefPrinterName = QStringLiteral("Zebra");
    TfReprintPieces D(nullptr, Entry("12512345675", "PRG", "", 0));
    QCOMPARE(D.editPieces->text(), QStringLiteral("all"));
    QCOMPARE(D.cbPrinter->currentText(), QStringLiteral("Zebra")); // the configured one
    // The configured printer yields an empty name; only a different choice, like "Office", is
    // returned.
    QCOMPARE(D.ChosenPrinter(), QString());
    D.cbPrinter->setCurrentIndex(1);
    QCOMPARE(D.ChosenPrinter(), QStringLiteral("Office"));
    Printers.reset();
    D.show();
    D.editPieces->setText(typed);
    D.BtnOK->click();
    QCOMPARE(D.Res(), accepted);
    // An accepted answer closes the dialog; a refused one keeps it open with the error shown.
    QCOMPARE(D.isVisible(), !accepted);
    if (error.isEmpty())
      QCOMPARE(D.labelError->text(), QString());
    else
      QVERIFY2(D.labelError->text().startsWith(error), qPrintable(D.labelError->text()));
  }

  // F5 that printed (here through the preview), a refused run and a reprint
  // from the journal each make one entry; a preview closed unprinted none.
  void mainWindowJournalsItsRuns()
  {
    TLabelAppDir App;
    TNoPrinter NoPrinter;
    TfHlFormParvela F;
    QVERIFY(F.PrintJournal1);
    QCOMPARE(F.PrintJournal1->text(), QStringLiteral("Print &journal"));
    FillBoxes(F, QStringLiteral("1"), QStringLiteral("20"));
    // FormKeyDown takes the key as a modifiable int, so it needs a variable.
    int Key = Qt::Key_F5;
    // F5 with no printer goes to the preview, which prints: entry one.
    F.FormKeyDown(Key, Qt::NoModifier);
    NoPrinter.PrintFromPreview = false;
    // Preview closed unprinted: no entry.
    F.Preview1->trigger();
    NoPrinter.PrintFromPreview = true;
    F.Preview1->trigger();
    // First label 99999 with 3 labels does not fit into the barcode, so PrintLabels throws and the
    // run is journalled as refused.
    FillBoxes(F, QStringLiteral("99999"), QStringLiteral("3"));
    QVERIFY_THROWS_EXCEPTION(EErrorQX, F.PrintLabels(false, false));

    QList<TPrintJournalEntry> E = JournalEntries();
    QCOMPARE(E.size(), 3);
    QCOMPARE(E[2].Outcome, TJournalOutcome::Accepted);
    QCOMPARE(E[2].Labels, 20);
    QCOMPARE(E[2].Awb, QStringLiteral("12512345675"));
    QCOMPARE(E[1].Outcome, TJournalOutcome::Accepted); // printed from the preview
    QCOMPARE(E[0].Outcome, TJournalOutcome::Refused);
    QVERIFY(E[0].Reason.contains(QStringLiteral("does not fit into the barcode")));

    // Reprinting piece 7 of the F5 entry (now fourth, E[3]) makes one label whose entry points
    // back to it.
    F.Reprint(E[2], QStringLiteral("7"));
    E = JournalEntries();
    QCOMPARE(E.size(), 4);
    QCOMPARE(E[0].ReprintOf, E[3].Id);
    QCOMPARE(E[0].FirstPiece, 7);
    QCOMPARE(E[0].Labels, 1);
    TLabelRecords Printed = F.PrintRun().Records();
    Printed.First();
    // The barcode is the AWB digits followed by the piece number padded to five digits, 00007.
    QCOMPARE(Printed.FieldText(QStringLiteral("BarCode")), QStringLiteral("1251234567500007"));
  }

  // The job follower's word on how a job ended reaches the job's entries.
  void jobEndsReachTheJournal()
  {
    TLabelAppDir App;
    qint64 A, B;
    {
      TPrintJournal J(TPrintJournal::DefaultFileName());
      TPrintJournalEntry E = Entry("12512345675", "PRG", "", 0);
      // Two entries on target Q1 differ only in JobId, 55 and 56.
      E.Target = QStringLiteral("Q1");
      E.JobId = 55;
      A = J.Add(E);
      E.JobId = 56;
      B = J.Add(E);
    }
    TfHlFormParvela F;
    // The jobs are announced as sent before the follower reports how each ended.
    F.PrintRun().OnJobSent(55, QStringLiteral("Q1"), 1);
    F.PrintRun().OnJobSent(56, QStringLiteral("Q1"), 1);
    F.PrintJobFollower.OnJobEnded(55, TCupsJobState::Completed);
    F.PrintJobFollower.OnJobEnded(56, TCupsJobState::Aborted);
    TPrintJournal J(TPrintJournal::DefaultFileName());
    QCOMPARE(J.Entry(A)->Outcome, TJournalOutcome::Completed);
    QCOMPARE(J.Entry(B)->Outcome, TJournalOutcome::Aborted);
    // An aborted job gets a reason; a completed one needs none.
    QVERIFY(!J.Entry(B)->Reason.isEmpty());
  }

  // The journal cannot be written: printing goes on, and the operator is told
  // once, without a modal question.
  void journalFailureToldOnce()
  {
    TLabelAppDir App;
    TNoPrinter NoPrinter;
    // A folder made at the journal's file path keeps the journal from being written.
    QVERIFY(QDir().mkpath(TPrintJournal::DefaultFileName()));
    TfHlFormParvela F;
    F.show();
    FillBoxes(F, QStringLiteral("1"), QStringLiteral("2"));
    // Printing twice shows that the second failure adds no second notice.
    F.PrintLabels(false, false);
    F.PrintLabels(false, false);
    QVERIFY(F.PrintRun().BylPrint());
    // The notice is looked up by object name among the form's children; being non-modal, it did
    // not stop either print.
    const QList<QMessageBox *> Notices = F.findChildren<QMessageBox *>(QStringLiteral("JournalNotice"));
    QCOMPARE(Notices.size(), 1);
    QVERIFY(!Notices[0]->isModal());
    QVERIFY(Notices[0]->text().contains(QStringLiteral("The print journal")));
    QVERIFY(Notices[0]->text().contains(QStringLiteral("Printing goes on")));
  }
};

QTEST_MAIN(TestPrintJournalForm)
#include "tst_PrintJournalForm.moc"
