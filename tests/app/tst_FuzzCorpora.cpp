// Runs the fuzz checks of the template reader, the settings file, the command
// line and the print service's requests over their kept corpora, so every build
// checks the inputs the fuzzers found, without needing clang.
#include "../fuzz/FuzzCommandLine.h"
#include "../fuzz/FuzzServiceRequest.h"
#include "../fuzz/FuzzSettingsFile.h"
#include "../fuzz/FuzzTemplate.h"
#include "TestSupport.h"

#include <QDir>
#include <QtTest>

#include <functional>

class TestFuzzCorpora : public QObject
{
  Q_OBJECT
private slots:
  // Adds one row per file in each of the four corpus folders, named target/file, so a failing
  // input is reported by its own row. A folder with no files fails the data function instead of
  // silently testing nothing.
  void corpus_data()
  {
    QTest::addColumn<QString>("target");
    QTest::addColumn<QString>("file");
    for (const char *Target : {"template", "settings_file", "command_line", "service_request"}) {
      const QDir Dir(TestSupport::SourceDir() + QStringLiteral("/tests/fuzz/corpus/") +
                     QLatin1String(Target));
      const QStringList Files = Dir.entryList(QDir::Files, QDir::Name);
      QVERIFY2(!Files.isEmpty(), Target);
      for (const QString &F : Files)
        QTest::newRow(qPrintable(QLatin1String(Target) + u'/' + F))
            << QString::fromLatin1(Target) << Dir.filePath(F);
    }
  }
  void corpus()
  {
    QFETCH(QString, target);
    QFETCH(QString, file);
    QFile F(file);
    QVERIFY(F.open(QIODevice::ReadOnly));
    const QByteArray Bytes = F.readAll();
    // The fuzz entry points take unsigned bytes and a length; Bytes keeps the buffer alive for the
    // whole call.
    const auto *Data = reinterpret_cast<const uint8_t *>(Bytes.constData());
    const size_t Size = size_t(Bytes.size());
    // Any target other than the first three falls through to the service request runner, whose
    // std::string result is converted. An empty result means the input passed; otherwise its text
    // becomes the failure message.
    const QString Fault = target == u"template"        ? FuzzSupport::RunTemplateReader(Data, Size)
                          : target == u"settings_file" ? FuzzSupport::RunSettingsFile(Data, Size)
                          : target == u"command_line"
                              ? FuzzSupport::RunCommandLineParser(Data, Size)
                              : QString::fromStdString(FuzzSupport::RunServiceRequest(Data, Size));
    QVERIFY2(Fault.isEmpty(), qPrintable(Fault));
  }
};

QTEST_MAIN(TestFuzzCorpora)
#include "tst_FuzzCorpora.moc"
