#include "TextFileIO.h"

#include "AtomicFile.h"
#include "SysExceptions.h"

#include <QFile>
#include <QStringDecoder>

#include <array>
#include <iconv.h>
#include <mutex>

namespace TextFileIO {
namespace {
using TCodePageTable = std::array<char16_t, 256>;

TCodePageTable BuildTable(const char *ACharset)
{
  TCodePageTable Table{};
  for (int I = 0; I < 256; ++I)
    Table[I] = char16_t(I);
  iconv_t Cd = iconv_open("UTF-16LE", ACharset);
  if (Cd == iconv_t(-1))
    return Table;
  for (int I = 0x80; I < 256; ++I) {
    char In = char(I);
    char Out[8] = {};
    char *InP = &In;
    char *OutP = Out;
    size_t InLeft = 1, OutLeft = sizeof Out;
    iconv(Cd, nullptr, nullptr, nullptr, nullptr);
    if (iconv(Cd, &InP, &InLeft, &OutP, &OutLeft) != size_t(-1) && OutLeft == sizeof Out - 2)
      Table[I] = char16_t(uchar(Out[0]) | (uchar(Out[1]) << 8));
  }
  iconv_close(Cd);
  return Table;
}

const TCodePageTable &Table(int ACodePage)
{
  static std::once_flag Once;
  static TCodePageTable T1250, T1252;
  std::call_once(Once, [] {
    T1250 = BuildTable("CP1250");
    T1252 = BuildTable("CP1252");
  });
  return ACodePage == 1252 ? T1252 : T1250;
}

bool IsValidUtf8(const QByteArray &ABytes)
{
  QStringDecoder Decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
  const QString Decoded = Decoder.decode(ABytes);
  Q_UNUSED(Decoded);
  return !Decoder.hasError();
}
} // namespace

QString DecodeCodePage(const QByteArray &ABytes, int ACodePage)
{
  const TCodePageTable &T = Table(ACodePage);
  QString Result(ABytes.size(), Qt::Uninitialized);
  QChar *Out = Result.data();
  for (qsizetype I = 0; I < ABytes.size(); ++I)
    Out[I] = QChar(T[uchar(ABytes[I])]);
  return Result;
}

QString DecodeText(const QByteArray &ABytes)
{
  if (ABytes.startsWith("\xEF\xBB\xBF"))
    return QString::fromUtf8(ABytes.constData() + 3, ABytes.size() - 3);
  if (ABytes.startsWith("\xFF\xFE")) {
    QStringDecoder D(QStringDecoder::Utf16LE);
    return D.decode(ABytes.mid(2));
  }
  if (ABytes.startsWith("\xFE\xFF")) {
    QStringDecoder D(QStringDecoder::Utf16BE);
    return D.decode(ABytes.mid(2));
  }
  if (IsValidUtf8(ABytes))
    return QString::fromUtf8(ABytes);
  return DecodeCodePage(ABytes, 1250);
}

QStringList SplitLines(const QString &AText)
{
  QStringList Lines;
  qsizetype Start = 0;
  const qsizetype N = AText.size();
  for (qsizetype I = 0; I < N; ++I) {
    const QChar C = AText[I];
    if (C == u'\r' || C == u'\n') {
      Lines.append(AText.mid(Start, I - Start));
      if (C == u'\r' && I + 1 < N && AText[I + 1] == u'\n')
        ++I;
      Start = I + 1;
    }
  }
  if (Start < N)
    Lines.append(AText.mid(Start));
  return Lines;
}

QByteArray ReadFileBytes(const QString &AFileName)
{
  QFile F(AFileName);
  if (!F.open(QIODevice::ReadOnly))
    throw EInOutError(QStringLiteral("Cannot open file \"%1\": %2").arg(AFileName, F.errorString()));
  QByteArray Bytes = F.readAll();
  if (F.error() != QFileDevice::NoError)
    throw EInOutError(QStringLiteral("Cannot read file \"%1\": %2").arg(AFileName, F.errorString()));
  return Bytes;
}

QStringList LoadLinesFromFile(const QString &AFileName)
{
  return SplitLines(DecodeText(ReadFileBytes(AFileName)));
}

QByteArray EncodeLines(const QStringList &ALines)
{
  QByteArray Out("\xEF\xBB\xBF");
  for (const QString &L : ALines) {
    Out += L.toUtf8();
    Out += "\r\n";
  }
  return Out;
}

void SaveLinesToFile(const QString &AFileName, const QStringList &ALines)
{
  ::WriteFileAtomic(AFileName, EncodeLines(ALines));
}

void WriteFileAtomic(const QString &AFileName, const QByteArray &ABytes)
{
  ::WriteFileAtomic(AFileName, ABytes);
}
} // namespace TextFileIO
