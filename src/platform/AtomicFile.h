#pragma once
// Replacing a file so that nothing is lost when the disk is full, the program is
// killed or the machine stops: the new bytes go to a temporary file beside the
// target, every write is checked, the data reach the disk (fsync) and only then
// does the temporary file take the target's name. Until that rename the old file
// stays as it was. Every file the program writes (settings, airline list,
// template, PDF and other exports) goes through here.
#include <QByteArray>
#include <QString>

// Replaces AFileName with ABytes. Raises EInOutError naming the file and the
// reason ("No space left on device") when any step fails; the old file is then
// untouched and no temporary file is left. A target that is not a regular file
// (a device such as /dev/stdout or a pipe) is written directly, every write
// checked. A symbolic link is followed: the file it points to is replaced.
void WriteFileAtomic(const QString &AFileName, const QByteArray &ABytes);

// The temporary file name pattern of AFileName: "<name>.parvela-tmp-" plus six
// characters. Files of this pattern whose writer is gone (a kill between writing
// and renaming) are removed by the next WriteFileAtomic of the same file.
QString AtomicTempFilePrefix(const QString &AFileName);
