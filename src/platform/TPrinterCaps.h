#pragma once
// What a print queue can do with a page, as the print server reports it from
// the queue's driver (PPD) or the printer itself (IPP): the margins it cannot
// print on and the resolution it prints at. Labels laid out without these end
// where the printer cannot print, and barcodes miss the printer's dot grid.
#include <QMarginsF>
#include <QSizeF>
#include <QString>

class TPrinterCaps
{
public:
  // The margins (millimetres: left, top, right, bottom) of the queue's media
  // closest to APaperMm that the printer cannot print on. Zero margins when the
  // print server does not know the queue or its media.
  static QMarginsF UnprintableMargins(const QString &AQueue, const QSizeF &APaperMm);
  // The queue's default resolution in dots per inch (across the paper); 0 when
  // the print server does not know the queue or reports none.
  static double Resolution(const QString &AQueue);
};
