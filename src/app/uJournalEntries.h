#pragma once
// Between print runs and the print journal: the entries a run writes, the labels
// a reprint of an entry prints, and the journal as text, CSV or JSON for the
// command line.
#include "uAplNas.h"
#include "uLabelPrintRun.h"
#include "uPrintJournal.h"

#include <QList>
#include <QString>

// The entries of a run with AInput under the settings ANas, outcome Accepted
// and no output yet: one for the boxes, or one per shipment of AInput.Shipments
// (each with the sheet position its first label falls on).
QList<TPrintJournalEntry> JournalEntriesForRun(const TLabelRunInput &AInput, const TAplNas &ANas);

// The pieces the entry printed, for people: "7", "3-5, 9", "1-20" or "none".
QString JournalPiecesText(const TPrintJournalEntry &AEntry);

// Every piece number the entry printed.
QList<int> JournalEntryPieces(const TPrintJournalEntry &AEntry);

// The labels of APieces of the entry, with the data it printed them with.
TLabelShipment ReprintShipment(const TPrintJournalEntry &AEntry, const QList<int> &APieces);

// The run input of a reprint: the pieces APieces of the entry (checked against
// what it printed, see ParsePieceList), at the sheet position APosition.
TLabelRunInput ReprintInput(const TPrintJournalEntry &AEntry, const QString &APieces,
                            const QVariant &APosition);

enum class TJournalFormat
{
  Text,
  Csv,
  Json
};

// "12 2026-12-13 09:30:15 125-1234-5675 PRG ..." lines, a CSV table with a
// header line, or a JSON array of objects (keys id, time, user, host, awb,
// airline, destination, pieces, hawb, first_piece, last_piece, piece_list,
// labels, mode, start_position, output, output_kind, target, job_id, outcome,
// reason, reprint_of). Times are local, ISO 8601 with the offset in CSV and
// JSON; output is "queue, job N" or the file written.
QString FormatJournal(const QList<TPrintJournalEntry> &AEntries, TJournalFormat AFormat);
