// The checks of the typed values before a print: the air waybill's digits and
// check digit, the airline prefix, destination, pieces, number of labels and
// first position; which findings stop a print and which only ask.
#include "uLabelInputCheck.h"
#include "uLabelPrintRun.h"

#include <QtTest>

namespace {
// Builds input that passes every check, as the all good row shows. Each findings row changes one
// box of it, so a row's findings come from that box alone.
TLabelRunInput Good()
{
  TLabelRunInput In;
  In.Boxes.AwbNumber = QStringLiteral("125-1234-5675");
  In.Boxes.Destination = QStringLiteral("PRG");
  In.Boxes.TotalPieces = QStringLiteral("3");
  In.Boxes.AirLine = QStringLiteral("Czech Airlines");
  In.NumberOfLable = 3;
  In.PrvniCisloStitku = 1;
  In.Pozice = 1;
  return In;
}

// "field:kind" of each finding, in order; kinds E, C (confirm), N (notice).
QString Findings(const std::vector<TLabelInputProblem> &AProblems)
{
  // P.Kind indexes "ECN", so 0 is an error, 1 a confirm and 2 a notice. The field is printed as
  // its number: 0 is the air waybill, and 1 to 4 are destination, pieces, labels and position, as
  // the rows show.
  QStringList L;
  for (const auto &P : AProblems)
    L << QStringLiteral("%1:%2").arg(int(P.Field)).arg(QLatin1Char("ECN"[P.Kind]));
  return L.join(u' ');
}
} // namespace

class TestLabelInputCheck : public QObject
{
  Q_OBJECT

private slots:
  // The check digit is the seven-digit serial, the fifth to eleventh digits, taken mod 7; 1234567
  // = 7 × 176366 + 5 gives 5. The typed last digit plays no part, so 999-9999-9996 still expects
  // 9999999 mod 7, which is 2.
  void checkDigit_data()
  {
    QTest::addColumn<QString>("awb");
    QTest::addColumn<int>("check");
    QTest::newRow("1234567 mod 7") << "125-1234-5675" << 5;
    QTest::newRow("zero serial") << "000-0000-0000" << 0;
    QTest::newRow("remainder 6") << "176-0000-0066" << 6;
    QTest::newRow("largest serial") << "999-9999-9996" << 9999999 % 7;
  }
  void checkDigit()
  {
    QFETCH(QString, awb);
    QFETCH(int, check);
    const QString Digits = AwbDigits(awb);
    // AwbDigits drops the two dashes, leaving 11 digits.
    QCOMPARE(Digits.size(), 11);
    QCOMPARE(AwbCheckDigit(Digits), check);
  }

  // A wrong check digit only asks for a confirm, and an unknown airline prefix is only a notice,
  // also reported on field 0. Empty pieces, labels and position boxes raise nothing. Pieces of 0
  // or non-numeric pieces are errors, and so are labels below 1. Positions 1 to 4 pass on a
  // four-up sheet, and with one per page 9 passes too.
  void findings_data()
  {
    QTest::addColumn<QString>("box");
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<bool>("fourUp");
    QTest::addColumn<QString>("findings");
    QTest::addColumn<QString>("message"); // of the first finding; empty: not compared
    QTest::newRow("all good") << "" << QVariant() << true << ""
                              << "";
    QTest::newRow("empty air waybill") << "awb" << QVariant("   -    -    ") << true << "0:E"
                                       << "The air waybill number is not complete: type all 11 digits "
                                          "(000-0000-0000).";
    QTest::newRow("half typed") << "awb" << QVariant("125-12  -    ") << true << "0:E"
                                << "";
    QTest::newRow("letters") << "awb" << QVariant("125-12a4-5675") << true << "0:E"
                             << "";
    QTest::newRow("wrong check digit") << "awb" << QVariant("125-1234-5670") << true << "0:C"
                                       << "The check digit of 125-1234-5670 should be 5.";
    QTest::newRow("unknown prefix") << "airline" << QVariant("<-->") << true << "0:N"
                                    << "The airline prefix 125 is not in the airline list: the labels "
                                       "would show \"<-->\" as the airline.";
    QTest::newRow("empty destination") << "destination" << QVariant("  ") << true << "1:N"
                                       << "The destination is empty.";
    QTest::newRow("pieces 0") << "pieces" << QVariant("0") << true << "2:E"
                              << "";
    QTest::newRow("pieces abc") << "pieces" << QVariant("abc") << true << "2:E"
                                << "";
    QTest::newRow("pieces empty") << "pieces" << QVariant("") << true << ""
                                  << "";
    QTest::newRow("labels 0") << "labels" << QVariant(0) << true << "3:E"
                              << "The number of labels must be at least 1.";
    QTest::newRow("labels -2") << "labels" << QVariant(-2) << true << "3:E"
                               << "";
    QTest::newRow("labels empty") << "labels" << QVariant() << true << ""
                                  << "";
    QTest::newRow("position 9") << "position" << QVariant(9) << true << "4:E"
                                << "";
    QTest::newRow("position 5") << "position" << QVariant(5) << true << "4:E"
                                << "";
    QTest::newRow("position 0") << "position" << QVariant(0) << true << "4:E"
                                << "";
    QTest::newRow("position 4") << "position" << QVariant(4) << true << ""
                                << "";
    QTest::newRow("position empty") << "position" << QVariant() << true << ""
                                    << "";
    QTest::newRow("position 9, one per page") << "position" << QVariant(9) << false << ""
                                              << "";
  }
  void findings()
  {
    QFETCH(QString, box);
    QFETCH(QVariant, value);
    QFETCH(bool, fourUp);
    QFETCH(QString, findings);
    QFETCH(QString, message);
    TLabelRunInput In = Good();
    if (box == u"awb")
      In.Boxes.AwbNumber = value.toString();
    else if (box == u"airline")
      In.Boxes.AirLine = value.toString();
    else if (box == u"destination")
      In.Boxes.Destination = value.toString();
    else if (box == u"pieces")
      In.Boxes.TotalPieces = value.toString();
    else if (box == u"labels")
      In.NumberOfLable = value;
    else if (box == u"position")
      In.Pozice = value;
    // The second argument is the four-up flag; with it false, the position 9 row raises nothing.
    const auto P = CheckLabelInput(In, fourUp);
    QCOMPARE(Findings(P), findings);
    // Only the first finding's text is compared, so rows with several findings check their order
    // through Findings alone.
    if (!message.isEmpty())
      QCOMPARE(P.front().Message, message);
  }

  // Three boxes fail together. The labels error (field 3) comes before the air waybill's question
  // (field 0) and then the destination notice, so findings are ordered by kind, not by field.
  void errorsComeFirst()
  {
    // The window and the command line stop at the first error, so an error
    // is never hidden behind a question.
    TLabelRunInput In = Good();
    In.Boxes.AwbNumber = QStringLiteral("125-1234-5670");
    In.Boxes.Destination.clear();
    In.NumberOfLable = 0;
    QCOMPARE(Findings(CheckLabelInput(In, true)), QStringLiteral("3:E 0:C 1:N"));
  }
};

QTEST_MAIN(TestLabelInputCheck)
#include "tst_LabelInputCheck.moc"
