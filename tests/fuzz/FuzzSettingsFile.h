#pragma once
// The body shared by the settings file fuzz target and its corpus test: arbitrary
// bytes are read as an INI file; every value of a key that can be written is
// written to a new file, which must read back to the same values.
#include "TIniFile.h"

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QTemporaryDir>

#include <cstddef>
#include <cstdint>

namespace FuzzSupport {
// Names the INI format can hold: no line breaks, no "=" or brackets, no blanks
// at the ends (they are dropped by design), not a comment.
inline bool Writable(const QString &AName)
{
  return !AName.isEmpty() && AName.trimmed() == AName && !AName.contains(u'=') && !AName.contains(u'[') &&
         !AName.contains(u']') && !AName.contains(u'\n') && !AName.contains(u'\r') && !AName.startsWith(u';');
}

inline QString RunSettingsFile(const uint8_t *AData, size_t ASize)
{
  static QTemporaryDir Dir;
  const QString In = Dir.filePath(QStringLiteral("in.ini")), Out = Dir.filePath(QStringLiteral("out.ini"));
  {
    QFile F(In);
    if (!F.open(QIODevice::WriteOnly) ||
        F.write(reinterpret_cast<const char *>(AData), qint64(ASize)) != qint64(ASize))
      return QStringLiteral("cannot write the temporary file");
  }
  QFile::remove(Out);
  const TIniFile Read(In);
  TIniFile Written(Out);
  QList<std::pair<QString, QString>> Keys;
  for (const QString &S : Read.ReadSections()) {
    if (!Writable(S))
      continue;
    for (const QString &K : Read.ReadSection(S)) {
      const QString V = Read.ReadString(S, K, QString());
      if (!Writable(K) || V.contains(u'\n'))
        continue;
      Written.WriteString(S, K, V);
      Keys.append({S, K});
    }
  }
  Written.UpdateFile();
  const TIniFile Back(Out);
  for (const auto &[S, K] : Keys) {
    const QString Want = Read.ReadString(S, K, QString());
    const QString Got = Back.ReadString(S, K, QStringLiteral("<missing>"));
    if (Got != Want)
      return QStringLiteral("[%1] %2: [%3] came back as [%4]").arg(S, K, Want, Got);
  }
  return QString();
}
} // namespace FuzzSupport
