#include "AppFilesQX.h"

#include "SysUtilsQX.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace {
QString InstalledSharedDir()
{
  return QDir::cleanPath(GetAppDir() + QStringLiteral("../share/parvela")) + QLatin1Char('/');
}

// An installed program must not write beside its executable even when it can
// (root can write /usr/bin); a portable copy on a read-only medium cannot.
bool KeepsFilesBesideProgram()
{
  if (IsInstalledProgram())
    return false;
  const QFileInfo Dir(GetAppDir());
  return Dir.isDir() && Dir.isWritable();
}
} // namespace

bool IsInstalledProgram()
{
  return QDir(GetAppDir()).dirName() == u"bin" && QFileInfo(InstalledSharedDir()).isDir();
}

QString GetUserFilesDir()
{
  if (KeepsFilesBesideProgram())
    return GetAppDir();
  const QString Dir =
      QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + QStringLiteral("/parvela/");
  // Writes replace files atomically inside this folder, so it has to exist first;
  // when it cannot be made, the first write says so with the file's name.
  QDir().mkpath(Dir);
  return Dir;
}

QString GetSharedFilesDir()
{
  return IsInstalledProgram() ? InstalledSharedDir() : GetAppDir();
}

QString FindAppFile(const QString &AName)
{
  const QString Own = GetUserFilesDir() + AName;
  if (QFileInfo::exists(Own))
    return Own;
  const QString Shipped = GetSharedFilesDir() + AName;
  if (QFileInfo::exists(Shipped))
    return Shipped;
  return Own;
}
