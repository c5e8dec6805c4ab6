#pragma once
// Reading and writing text files the way the program's files have always been
// kept: byte-order marks honoured, UTF-8 when the bytes are valid UTF-8, else the
// Central European code page (Windows-1250); written back as UTF-8 with a mark and
// CR LF. Every write replaces the file atomically: a crash leaves the old or the
// new file whole.
#include <QByteArray>
#include <QString>
#include <QStringList>

namespace TextFileIO {
// Decodes file bytes: UTF-8 / UTF-16 LE / UTF-16 BE marks, else UTF-8 when
// valid, else Windows-1250.
QString DecodeText(const QByteArray &ABytes);
// Windows-1250 / Windows-1252 bytes to text; bytes with no character in the code
// page keep their value as a code point (as the Windows conversion does).
QString DecodeCodePage(const QByteArray &ABytes, int ACodePage);
// Splits text at CR LF, LF and lone CR. A final line end does not make an extra
// empty line.
QStringList SplitLines(const QString &AText);
// Reads and decodes a whole file; raises EInOutError naming the file on failure.
QByteArray ReadFileBytes(const QString &AFileName);
QStringList LoadLinesFromFile(const QString &AFileName);
// UTF-8 with a byte-order mark, every line ended by CR LF.
QByteArray EncodeLines(const QStringList &ALines);
void SaveLinesToFile(const QString &AFileName, const QStringList &ALines);
// Replaces the file with the bytes atomically (::WriteFileAtomic of AtomicFile.h);
// raises EInOutError naming the file when it cannot be written (read-only
// directory, disk full) and keeps the old file whole.
void WriteFileAtomic(const QString &AFileName, const QByteArray &ABytes);
} // namespace TextFileIO
