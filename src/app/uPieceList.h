#pragma once
// Piece numbers as the operator types them for a reprint: "7", "3-5, 9" or
// "all", and back into that short form for the journal.
#include <QList>
#include <QString>

// The pieces named by AText, ascending and each once. AAllowed are the pieces
// that may be named (those the reprinted entry printed); "all" names all of
// them. Numbers are separated by commas, semicolons or blanks, ranges written
// with a dash. Raises EErrorQX saying what is wrong: an empty or unreadable
// text, a range that runs backwards, a piece that is not among AAllowed.
QList<int> ParsePieceList(const QString &AText, const QList<int> &AAllowed);

// The short form of a list of pieces: runs of three or more become ranges,
// "1-3, 7, 9-12"; the list is sorted first.
QString FormatPieceList(QList<int> APieces);

// AFirst, AFirst + 1, ..., ALast (empty when ALast < AFirst).
QList<int> PieceRange(int AFirst, int ALast);
