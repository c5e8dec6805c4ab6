#pragma once
// Reading and writing text files the way the program's files have always been
// kept: byte-order marks honoured, UTF-8 when the bytes are valid UTF-8, else the
// Central European code page (Windows-1250); written back as UTF-8 with a mark and
// CR LF. Every write replaces the file atomically: a crash leaves the old or the
// new file whole.
#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

namespace TextFileIO {
// Decodes file bytes: UTF-8 / UTF-16 LE / UTF-16 BE marks, else UTF-8 when
// valid, else Windows-1250. Bytes that are UTF-8 but for a few invalid ones (a
// file damaged in one place) are read as UTF-8 with those bytes replaced by
// U+FFFD rather than garbling every other line; AReplacedLines, when given,
// receives the numbers (from 1) of the lines where that happened. Half of a
// UTF-16 surrogate pair without its other half is read as U+FFFD too.
QString DecodeText(const QByteArray &ABytes, QList<qsizetype> *AReplacedLines = nullptr);
// Windows-1250 / Windows-1252 bytes to text; bytes with no character in the code
// page keep their value as a code point (as the Windows conversion does).
QString DecodeCodePage(const QByteArray &ABytes, int ACodePage);
// Splits text at CR LF, LF and lone CR. A final line end does not make an extra
// empty line.
QStringList SplitLines(const QString &AText);
// Reads and decodes a whole file; raises EInOutError naming the file on failure.
QByteArray ReadFileBytes(const QString &AFileName);
QStringList LoadLinesFromFile(const QString &AFileName, QList<qsizetype> *AReplacedLines = nullptr);
// The warning for lines whose invalid UTF-8 bytes were replaced; empty when none.
QString ReplacedBytesWarning(const QString &AFileName, const QList<qsizetype> &AReplacedLines);
// UTF-8 with a byte-order mark, every line ended by CR LF.
QByteArray EncodeLines(const QStringList &ALines);
// Replaces the file with the bytes atomically (::WriteFileAtomic of AtomicFile.h);
// raises EInOutError naming the file when it cannot be written (read-only
// directory, disk full) and keeps the old file whole.
void WriteFileAtomic(const QString &AFileName, const QByteArray &ABytes);
} // namespace TextFileIO
