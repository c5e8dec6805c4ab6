#pragma once
// The main window's boxes as the label-run tests fill them: air waybill
// 125-1234-5675 to PRG, house waybill "HAWB-1", airline "Czech Airlines";
// ACount labels from piece AFirst of ATotal pieces (ACount when 0), from the
// sheet position APozice.
#include "uLabelPrintRun.h"

#include <QVariant>

inline TLabelRunInput SampleLabelInput(int ACount, int AFirst = 1, int ATotal = 0,
                                       const QVariant &APozice = 1)
{
  TLabelRunInput In;
  In.Boxes.AwbNumber = QStringLiteral("125-1234-5675");
  In.Boxes.Destination = QStringLiteral("PRG");
  In.Boxes.TotalPieces = QString::number(ATotal > 0 ? ATotal : ACount);
  In.Boxes.HAirWayBill = QStringLiteral("HAWB-1");
  In.Boxes.AirLine = QStringLiteral("Czech Airlines");
  In.Pozice = APozice;
  In.NumberOfLable = ACount;
  In.PrvniCisloStitku = AFirst;
  return In;
}
