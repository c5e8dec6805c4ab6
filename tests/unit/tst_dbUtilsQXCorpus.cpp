// Runs the dataset reader's fuzz checks over the kept corpus, so every build
// checks the inputs the fuzzer found, without needing clang.
#include "../fuzz/FuzzDataSetReader.h"
#include "TestSupport.h"

#include <QDir>
#include <QtTest>

class TestDbUtilsQXCorpus : public QObject
{
  Q_OBJECT
private slots:
  void corpus_data()
  {
    QTest::addColumn<QString>("file");
    const QDir Dir(TestSupport::SourceDir() + QStringLiteral("/tests/fuzz/corpus/dataset"));
    const QStringList Files = Dir.entryList(QDir::Files, QDir::Name);
    QVERIFY(!Files.isEmpty());
    for (const QString &F : Files)
      QTest::newRow(qPrintable(F)) << Dir.filePath(F);
  }
  void corpus()
  {
    QFETCH(QString, file);
    QFile F(file);
    QVERIFY(F.open(QIODevice::ReadOnly));
    const QByteArray Bytes = F.readAll();
    const QString Fault = FuzzSupport::RunDataSetReader(reinterpret_cast<const uint8_t *>(Bytes.constData()),
                                                        size_t(Bytes.size()));
    QVERIFY2(Fault.isEmpty(), qPrintable(Fault));
  }
};

QTEST_GUILESS_MAIN(TestDbUtilsQXCorpus)
#include "tst_dbUtilsQXCorpus.moc"
