#include "TSpoolFile.h"

#include "SysExceptions.h"

#include <QCoreApplication>
#include <QDir>

TSpoolFile::TSpoolFile() : QTemporaryFile(QDir::tempPath() + QStringLiteral("/parvela-spool-XXXXXX"))
{
  // Never asked for its name, the file stays unnamed where the system allows
  // it (Linux): it is gone the moment it is closed.
  if (!open())
    throw EInOutError(
        QCoreApplication::translate("TSpoolFile", "No print document can be made in the folder \"%1\": %2")
            .arg(QDir::toNativeSeparators(QDir::tempPath()), errorString()));
}

void TSpoolFile::Rewind()
{
  if (!flush() || error() != QFileDevice::NoError || !seek(0))
    throw EInOutError(QCoreApplication::translate("TSpoolFile",
                                                  "The print document could not be written to the folder "
                                                  "\"%1\": %2")
                          .arg(QDir::toNativeSeparators(QDir::tempPath()), errorString()));
}
