// Decoding of text files as they come from Windows and Linux machines.
#include "TextFileIO.h"

#include <QtTest>

class TestTextFileIO : public QObject
{
  Q_OBJECT
private slots:
  void decode_data()
  {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("text");
    QTest::newRow("utf8 bom") << QByteArray("\xEF\xBB\xBF\xC4\x8D") << QString::fromUtf8("č");
    QTest::newRow("utf8 plain") << QByteArray("\xC5\xA1x") << QString::fromUtf8("šx");
    QTest::newRow("utf16le bom") << QByteArray("\xFF\xFE\x0D\x01", 4) << QString::fromUtf8("č");
    QTest::newRow("utf16be bom") << QByteArray("\xFE\xFF\x01\x0D", 4) << QString::fromUtf8("č");
    QTest::newRow("cp1250") << QByteArray("P\xF8\xEDli\x9A \x9Elu\x9Dou\xE8k\xFD") << QString::fromUtf8("Příliš žluťoučký");
    QTest::newRow("cp1250 undefined byte keeps value") << QByteArray("a\x81") << QString("a\u0081");
    QTest::newRow("empty") << QByteArray() << QString();
  }
  void decode()
  {
    QFETCH(QByteArray, bytes);
    QFETCH(QString, text);
    QCOMPARE(TextFileIO::DecodeText(bytes), text);
  }

  void splitLines_data()
  {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("lines");
    QTest::newRow("crlf") << "a\r\nb\r\n" << QStringList{"a", "b"};
    QTest::newRow("lf no final") << "a\nb" << QStringList{"a", "b"};
    QTest::newRow("cr only") << "a\rb\r" << QStringList{"a", "b"};
    QTest::newRow("blank lines kept") << "a\r\n\r\nb" << QStringList{"a", "", "b"};
    QTest::newRow("empty") << "" << QStringList{};
  }
  void splitLines()
  {
    QFETCH(QString, text);
    QFETCH(QStringList, lines);
    QCOMPARE(TextFileIO::SplitLines(text), lines);
  }

  void encodeIsUtf8WithBomAndCrLf()
  {
    QCOMPARE(TextFileIO::EncodeLines({QString::fromUtf8("č"), "x"}), QByteArray("\xEF\xBB\xBF\xC4\x8D\r\nx\r\n"));
  }
};

QTEST_GUILESS_MAIN(TestTextFileIO)
#include "tst_TextFileIO.moc"
