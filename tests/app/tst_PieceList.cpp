// The pieces an operator names for a reprint, and their short form in the journal.
#include "SysUtilsQX.h"
#include "uPieceList.h"

#include <QtTest>

// Each slot ending in _data fills a table of named rows, and QtTest runs the slot of the same name
// once per row, reading the columns with QFETCH.
class TestPieceList : public QObject
{
  Q_OBJECT
private slots:
  void parse_data()
  {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QList<int>>("allowed");
    QTest::addColumn<QList<int>>("expected");
    // The rows below accept pieces 1 and 20 and refuse 21 with "its pieces: 1 to 20", so this list
    // stands for pieces 1 through 20.
    const QList<int> Twenty = PieceRange(1, 20);
    QTest::newRow("one piece") << "7" << Twenty << QList<int>{7};
    QTest::newRow("range and piece") << "3-5, 9" << Twenty << QList<int>{3, 4, 5, 9};
    QTest::newRow("no blanks, as on a command line") << "3-5,9" << Twenty << QList<int>{3, 4, 5, 9};
    QTest::newRow("blanks around the dash, semicolons") << " 3 - 5 ; 9 " << Twenty << QList<int>{3, 4, 5, 9};
    QTest::newRow("blanks alone separate") << "9 2" << Twenty << QList<int>{2, 9};
    QTest::newRow("en dash") << QString::fromUtf8("3–4") << Twenty << QList<int>{3, 4};
    // Piece 5 is named three times and also lies inside 3-6; the result still holds it once, and
    // the list comes back in ascending order.
    QTest::newRow("overlaps and repeats once") << "5,3-6,5" << Twenty << QList<int>{3, 4, 5, 6};
    QTest::newRow("all") << "All" << Twenty << Twenty;
    QTest::newRow("first and last") << "1,20" << Twenty << QList<int>{1, 20};
    // Zero is a valid piece here because the allowed list starts at 0; compare the refusal row
    // "zero when pieces start at 1".
    QTest::newRow("pieces from 0") << "0-1" << PieceRange(0, 3) << QList<int>{0, 1};
    // A reprint of a reprint may name only what that one printed.
    QTest::newRow("range over gaps of a reprint")
        << "3-9" << QList<int>{3, 4, 5, 9} << QList<int>{3, 4, 5, 9};
    // "all" is matched without regard to case ("All" above). It returns the allowed pieces sorted,
    // even when the entry lists them out of order.
    QTest::newRow("all of a reprint") << "all" << QList<int>{9, 3, 4, 5} << QList<int>{3, 4, 5, 9};
  }
  // QCOMPARE on two QLists also checks order, so ParsePieceList must return ascending pieces with
  // no repeats.
  void parse()
  {
    QFETCH(QString, text);
    QFETCH(QList<int>, allowed);
    QFETCH(QList<int>, expected);
    QCOMPARE(ParsePieceList(text, allowed), expected);
  }

  // The message column is a fragment that must appear somewhere in the error text, not the whole
  // text.
  void refusals_data()
  {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QList<int>>("allowed");
    QTest::addColumn<QString>("message");
    const QList<int> Twenty = PieceRange(1, 20);
    QTest::newRow("empty") << "  " << Twenty << "Say which pieces";
    QTest::newRow("letters") << "seven" << Twenty << "\"seven\" is not a piece number";
    QTest::newRow("open range") << "3-" << Twenty << "\"3-\" is not a piece number";
    // A leading dash is refused as a bad number rather than read as a range with no start.
    QTest::newRow("negative") << "-3" << Twenty << "\"-3\" is not a piece number";
    QTest::newRow("backwards") << "5-3" << Twenty << "runs backwards; write it as 3-5";
    QTest::newRow("above the entry") << "21" << Twenty
                                     << "Piece 21 was not printed in this entry (its pieces: 1 to 20)";
    QTest::newRow("range end above") << "18-25" << Twenty << "Piece 25 was not printed";
    QTest::newRow("zero when pieces start at 1") << "0" << Twenty << "Piece 0 was not printed";
    // The entry's pieces appear in the same short form that FormatPieceList gives for {3, 4, 5,
    // 9}.
    QTest::newRow("gap of a reprint") << "6" << QList<int>{3, 4, 5, 9} << "(its pieces: 3-5, 9)";
    // The number is too big for an int, so it is refused as "not a piece number" rather than as
    // "not printed".
    QTest::newRow("huge number") << "99999999999" << Twenty << "is not a piece number";
    // With nothing allowed, even "all" is refused.
    QTest::newRow("nothing printed") << "all" << QList<int>{} << "nothing to reprint";
  }
  // Accepted text reaches QFAIL. Any exception other than EErrorQX escapes the catch and fails the
  // test.
  void refusals()
  {
    QFETCH(QString, text);
    QFETCH(QList<int>, allowed);
    QFETCH(QString, message);
    try {
      ParsePieceList(text, allowed);
      QFAIL("accepted");
    } catch (const EErrorQX &E) {
      QVERIFY2(E.Message().contains(message), qPrintable(E.Message()));
    }
  }

  // A run of two pieces stays as two separate pieces ("3, 4"), while runs of three become a range
  // ("3-5", "1-3").
  void format_data()
  {
    QTest::addColumn<QList<int>>("pieces");
    QTest::addColumn<QString>("text");
    QTest::newRow("empty") << QList<int>{} << "";
    QTest::newRow("one") << QList<int>{7} << "7";
    QTest::newRow("two in a row stay apart") << QList<int>{3, 4} << "3, 4";
    QTest::newRow("range and piece") << QList<int>{9, 5, 4, 3} << "3-5, 9";
    QTest::newRow("repeats") << QList<int>{1, 1, 2, 3, 3} << "1-3";
  }
  void format()
  {
    QFETCH(QList<int>, pieces);
    QFETCH(QString, text);
    QCOMPARE(FormatPieceList(pieces), text);
    // Empty input is skipped, because its formatted text "" would be refused with "Say which
    // pieces".
    if (!pieces.isEmpty()) {
      QList<int> Sorted = pieces;
      std::sort(Sorted.begin(), Sorted.end());
      // Sorting and then erasing the tail that std::unique leaves removes repeats: {1, 1, 2, 3, 3}
      // becomes {1, 2, 3}. That list serves as both the allowed pieces and the expected result.
      Sorted.erase(std::unique(Sorted.begin(), Sorted.end()), Sorted.end());
      QCOMPARE(ParsePieceList(text, Sorted), Sorted); // the short form reads back
    }
  }
};

// No GUI is needed to parse or format text, so the test runs under a QCoreApplication.
QTEST_GUILESS_MAIN(TestPieceList)
#include "tst_PieceList.moc"
