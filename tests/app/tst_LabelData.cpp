// The label records: splitting the air waybill number, the barcode text, the
// print dataset a run fills (skipped positions, field sizes, the footer text)
// and the piece numbers a run refuses.
#include "SysUtilsQX.h"
#include "TJvMemoryData.h"
#include "uLabelData.h"

#include <QtTest>

namespace {
// Builds boxes that make a complete label. The default number splits into 125, 1234 and 5675, and
// TotalPieces "3" becomes TotalNumber 3; fillPrintData checks both on every printed record.
TLabelBoxes Boxes(const QString &AAwb = QStringLiteral("125-1234-5675"))
{
  TLabelBoxes B;
  B.AwbNumber = AAwb;
  B.Destination = QStringLiteral("PRG");
  B.TotalPieces = QStringLiteral("3");
  B.HAirWayBill = QStringLiteral("H-1");
  B.AirLine = QStringLiteral("Czech Airlines");
  B.TextZapati = QStringLiteral("Keep dry");
  return B;
}

// "null" for a null field, else its text.
QString Cell(TJvMemoryData &D, const char *AField)
{
  // AField must be a field that CreatePrintFields made, because the returned pointer is used as it
  // is. Returning "null" keeps a null field apart from an empty text, which the skipped positions
  // need.
  TField *F = D.FieldByName(QString::fromLatin1(AField));
  return F->IsNull() ? QStringLiteral("null") : F->AsString();
}
} // namespace

class TestLabelData : public QObject
{
  Q_OBJECT

private slots:
  // SplitAwbNumber cuts fixed slices of 3, 4 and 4 characters, whatever they hold. "125-1234-5675"
  // gives characters 0 to 2, 3 to 6 and 7 to 10, so the dashes land inside the second and third
  // parts. Text shorter than a slice leaves that part short or empty.
  void splitAwbNumber_data()
  {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("awb1");
    QTest::addColumn<QString>("awb2");
    QTest::addColumn<QString>("awb3");
    QTest::newRow("digits") << "12512345675"
                            << "125"
                            << "1234"
                            << "5675";
    // The window splits its text with the dashes: the prefix is still whole.
    QTest::newRow("with dashes") << "125-1234-5675"
                                 << "125"
                                 << "-123"
                                 << "4-56";
    QTest::newRow("prefix typed") << "125-    -    "
                                  << "125"
                                  << "-   "
                                  << " -  ";
    QTest::newRow("short") << "12"
                           << "12"
                           << ""
                           << "";
    QTest::newRow("seven") << "1251234"
                           << "125"
                           << "1234"
                           << "";
    QTest::newRow("empty") << ""
                           << ""
                           << ""
                           << "";
  }
  void splitAwbNumber()
  {
    QFETCH(QString, text);
    QFETCH(QString, awb1);
    QFETCH(QString, awb2);
    QFETCH(QString, awb3);
    // The braces sit in parentheses so that the macro does not split its arguments at their
    // commas.
    QCOMPARE(SplitAwbNumber(text), (TAwbNumber{awb1, awb2, awb3}));
  }

  // The barcode is the 11 digits followed by the piece number padded with zeros to five digits, so
  // 123 gives 00123. A longer number is appended whole, so 123456 makes 17 characters.
  void formatBarCode_data()
  {
    QTest::addColumn<int>("piece");
    QTest::addColumn<QString>("code");
    QTest::newRow("1") << 1 << "1251234567500001";
    QTest::newRow("3") << 3 << "1251234567500003";
    QTest::newRow("0") << 0 << "1251234567500000";
    QTest::newRow("123") << 123 << "1251234567500123";
    QTest::newRow("99999") << 99999 << "1251234567599999";
    QTest::newRow("123456 (six digits)") << 123456 << "12512345675123456";
  }
  void formatBarCode()
  {
    QFETCH(int, piece);
    QFETCH(QString, code);
    QCOMPARE(FormatBarCode(QStringLiteral("12512345675"), piece), code);
  }

  // Each row is a start position, a number of labels and a first piece number. A start s puts s-1
  // null records before the labels, while 0 and -5 skip nothing. A count of 0 still builds one
  // label; a negative count builds none but keeps the skipped records. With first 99999, pieces
  // 100000 and 100001 both make 17 characters and are both cut to "1251234567510000".
  void fillPrintData_data()
  {
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("first");
    QTest::addColumn<QStringList>("codes"); // "null" for a skipped position
    QTest::newRow("start 3, two") << 3 << 2 << 1
                                  << QStringList{"null", "null", "1251234567500001", "1251234567500002"};
    QTest::newRow("start 1") << 1 << 2 << 1 << QStringList{"1251234567500001", "1251234567500002"};
    QTest::newRow("start 0") << 0 << 1 << 1 << QStringList{"1251234567500001"};
    QTest::newRow("start -5") << -5 << 1 << 7 << QStringList{"1251234567500007"};
    QTest::newRow("count 0 builds one") << 1 << 0 << 1 << QStringList{"1251234567500001"};
    QTest::newRow("count -2 builds none") << 3 << -2 << 1 << QStringList{"null", "null"};
    QTest::newRow("first 0") << 1 << 1 << 0 << QStringList{"1251234567500000"};
    // Six-digit piece texts lose their last digit in the 16-character field.
    QTest::newRow("first 99999, three")
        << 1 << 3 << 99999 << QStringList{"1251234567599999", "1251234567510000", "1251234567510000"};
  }
  void fillPrintData()
  {
    QFETCH(int, start);
    QFETCH(int, count);
    QFETCH(int, first);
    QFETCH(QStringList, codes);
    TJvMemoryData D;
    CreatePrintFields(D);
    // A previous run's records are replaced.
    FillPrintData(D, Boxes(), 1, 9, 1);
    // The second fill must replace the nine records of the first, so the record count below equals
    // the codes of this row alone.
    FillPrintData(D, Boxes(), start, count, first);
    QCOMPARE(D.RecordCount(), codes.size());
    QStringList Got;
    // Records come in print order with the skipped positions first, so Got lines up with codes.
    for (D.First(); !D.Eof(); D.Next()) {
      Got << Cell(D, "BarCode");
      if (Cell(D, "BarCode") == u"null") {
        // A skipped position has every field null.
        for (int F = 0; F < D.FieldCount(); ++F)
          QVERIFY2(D.Fields(F)->IsNull(), qPrintable(D.Fields(F)->FieldName()));
      } else {
        QCOMPARE(Cell(D, "AirWayBillStr1"), QStringLiteral("125"));
        QCOMPARE(Cell(D, "AirWayBillStr2"), QStringLiteral("1234"));
        QCOMPARE(Cell(D, "AirWayBillStr3"), QStringLiteral("5675"));
        QCOMPARE(D.FieldByName("TotalNumber")->AsInteger(), 3);
        QCOMPARE(Cell(D, "HAirWayBill"), QStringLiteral("H-1"));
        QCOMPARE(Cell(D, "AirLine"), QStringLiteral("Czech Airlines"));
        QCOMPARE(Cell(D, "text"), QStringLiteral("Keep dry"));
        QCOMPARE(Cell(D, "Destination"), QStringLiteral("PRG"));
      }
    }
    QCOMPARE(Got, codes);
  }

  void fieldsAndCuts()
  {
    // Nine fields in order with their sizes; long texts are cut on storing; a
    // non-numeric piece total is 1; a partly typed number keeps its blanks.
    TJvMemoryData D;
    CreatePrintFields(D);
    const QStringList Names = {"AirWayBillStr1", "AirWayBillStr2", "AirWayBillStr3",
                               "TotalNumber",    "HAirWayBill",    "AirLine",
                               "BarCode",        "text",           "Destination"};
    QCOMPARE(D.FieldNames(), Names);
    // A size of 0 marks TotalNumber, an integer field whose size is not compared.
    const QList<int> Sizes = {4, 4, 4, 0, 30, 50, 16, 100, 10};
    for (int I = 0; I < Names.size(); ++I)
      if (Sizes[I])
        QCOMPARE(D.Fields(I)->Size(), Sizes[I]);
    QCOMPARE(D.FieldByName("TotalNumber")->DataType(), ftInteger);

    // Only the prefix is typed, so the other eight characters of the number are blanks and must
    // reach the barcode as blanks.
    TLabelBoxes B = Boxes(QStringLiteral("125-    -    "));
    B.Destination = QStringLiteral("PRAGUE-RUZY"); // 11 characters
    B.TotalPieces = QStringLiteral("abc");
    B.TextZapati = QString(120, QLatin1Char('x'));
    B.HAirWayBill = QString(35, QLatin1Char('h'));
    B.AirLine = QStringLiteral("Ceské aerolinie ") + QString(40, QLatin1Char('a'));
    FillPrintData(D, B, 1, 1, 3);
    D.First();
    QCOMPARE(Cell(D, "Destination"), QStringLiteral("PRAGUE-RUZ"));
    QCOMPARE(D.FieldByName("TotalNumber")->AsInteger(), 1);
    QCOMPARE(Cell(D, "text"), QString(100, QLatin1Char('x')));
    QCOMPARE(Cell(D, "HAirWayBill").size(), 30);
    // The accented letter counts as one character, so the cut keeps the first 50 characters of the
    // text.
    QCOMPARE(Cell(D, "AirLine"), B.AirLine.left(50));
    QCOMPARE(Cell(D, "AirWayBillStr1"), QStringLiteral("125"));
    // The 3 prefix digits, 8 blanks and piece 3 written as 00003 make up the 16 characters of the
    // barcode field. The second number part holds only blanks.
    QCOMPARE(D.FieldByName("AirWayBillStr2")->AsString().trimmed(), QString());
    // Eight blanks between the prefix and the piece number.
    QCOMPARE(Cell(D, "BarCode"), QStringLiteral("125        00003"));
  }

  // The highest accepted piece is 99999, and the named number is the first one above it or below
  // 0. For example, 99999 plus 3 labels runs 99999, 100000 and 100001 and names 100000. A count of
  // 0 still checks the first piece, since it still builds one label. A negative count checks
  // nothing, not even a negative first.
  void pieceNumbersRefused_data()
  {
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("first");
    QTest::addColumn<QString>("named"); // empty: accepted
    QTest::newRow("99999 + 1") << 1 << 99999 << "";
    QTest::newRow("99997 + 3") << 3 << 99997 << "";
    QTest::newRow("99999 + 3") << 3 << 99999 << "100000";
    QTest::newRow("count 0 at 99999") << 0 << 99999 << "";
    QTest::newRow("count 0 at 100000") << 0 << 100000 << "100000";
    QTest::newRow("start 123456") << 2 << 123456 << "123456";
    QTest::newRow("negative first") << 2 << -1 << "-1";
    QTest::newRow("negative count, no labels") << -2 << -5 << "";
    // A count near the int limit still names 100000, the first piece over 99999, not a wrapped
    // value.
    QTest::newRow("overflow") << 2147483647 << 2 << "100000";
    QTest::newRow("first 0") << 5 << 0 << "";
  }
  void pieceNumbersRefused()
  {
    QFETCH(int, count);
    QFETCH(int, first);
    QFETCH(QString, named);
    // Accepted rows must return normally; an exception escapes the slot and fails the row.
    if (named.isEmpty()) {
      CheckPieceNumbers(count, first);
      return;
    }
    try {
      CheckPieceNumbers(count, first);
      QFAIL("not refused");
    } catch (const EErrorQX &E) {
      // The trailing space in the searched text stops a number from matching only the start of a
      // longer one.
      QVERIFY2(E.Message().contains(QStringLiteral("piece number %1 ").arg(named)), qPrintable(E.Message()));
    }
  }
};

QTEST_GUILESS_MAIN(TestLabelData)
#include "tst_LabelData.moc"
