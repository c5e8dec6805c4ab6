#pragma once
// A manifest: the shipments a forwarder's system hands over to be labelled in
// one go. Either CSV (a header line naming the columns awb, destination,
// pieces, hawb and optionally labels and first; UTF-8; fields separated by
// commas or semicolons; quoted as RFC 4180 has it) or JSON (an array of objects
// with the same keys). Every row is checked before anything is printed, and
// every bad row is named by its line in the file.
#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

// One shipment as written in the manifest.
struct TManifestRow
{
  int Line = 0; // the line of the file on which the row starts (the first line is 1)
  QString Awb;
  QString Destination;
  QString Pieces;
  QString HAirWayBill;
  QString Labels; // empty: one label per piece
  QString First;  // empty: piece numbers start with 1
  // What is wrong with the row's form (too few fields, a value of the wrong
  // kind); the values are checked later, with those of every other row.
  QString Error;
};

// One shipment checked and ready to print.
struct TManifestShipment
{
  int Line = 0;
  QString Awb; // "000-0000-0000"
  QString Destination;
  int Pieces = 0;
  QString HAirWayBill;
  int Labels = 0;
  int First = 1;

  bool operator==(const TManifestShipment &) const = default;
};

// Reads a manifest file: JSON when its first character (after blanks) is "[" or "{",
// CSV otherwise. Raises EErrorQX when the file cannot be read or as a whole is
// not a manifest (no header, an unknown column, a quote never closed, invalid
// JSON, not UTF-8), naming the line where it can.
QList<TManifestRow> ReadManifest(const QString &AFileName);
QList<TManifestRow> ParseManifest(const QByteArray &ABytes);
QList<TManifestRow> ParseManifestCsv(const QByteArray &ABytes);
QList<TManifestRow> ParseManifestJson(const QByteArray &ABytes);

// What is wrong with one row, as a single run would refuse it: an incomplete air
// waybill number or a wrong check digit, a piece total, number of labels or
// first piece that is not a whole number in range, an empty destination, values
// longer than the label holds. Empty when the row can be printed.
QStringList CheckManifestRow(const TManifestRow &ARow);

// Every problem of every row, each as "Line N: ...", in file order; an empty
// manifest is a problem too.
QStringList CheckManifest(const QList<TManifestRow> &ARows);

// The rows as shipments to print. Raises EErrorQX listing every problem of
// CheckManifest when there is any, so that nothing is printed.
QList<TManifestShipment> ManifestShipments(const QList<TManifestRow> &ARows);
