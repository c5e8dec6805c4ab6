// Barcodes on an output device's dot grid: the whole-dot module and where the
// bars fall, and what a bitmap, a PDF rasterised at its dots per inch and a
// thermal printer driver really make of it: every bar and space a whole
// multiple of the narrowest bar, and the symbol still scans.
#include "SysExceptions.h"
#include "TPrinterCaps.h"
#include "TestSupport.h"
#include "report/frxBarcode.h"
#include "report/frxExport.h"
#include "report/frxRender.h"
#include "report/frxReport.h"

#include <QFile>
#include <QImage>
#include <QProcess>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QtTest>
#include <cctype>

namespace {
const QString Data = QStringLiteral("1251234567500001");

// A page of AWidthMm x 40 mm holding one Code 128 barcode.
QByteArray BarcodeTemplate(double ALeft, double AWidth, int ARotation, double APaperWidthMm = 120,
                           double APaperHeightMm = 40)
{
  const bool Upright = ARotation == 90 || ARotation == 270;
  return QStringLiteral(
             "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
             "<TfrxReport><TfrxReportPage Name=\"Page1\" PaperWidth=\"%1\" PaperHeight=\"%2\" "
             "LeftMargin=\"0\" RightMargin=\"0\" TopMargin=\"0\" BottomMargin=\"0\">"
             "<TfrxReportTitle Name=\"Title\" Left=\"0\" Top=\"0\" Width=\"400\" Height=\"%3\">"
             "<TfrxBarCodeView Name=\"PieceCode\" Left=\"%4\" Top=\"%5\" Width=\"%6\" Height=\"%7\" "
             "BarType=\"bcCode128\" Text=\"%8\" ShowText=\"False\" Rotation=\"%9\"/>"
             "</TfrxReportTitle></TfrxReportPage></TfrxReport>")
      .arg(Upright ? 60 : APaperWidthMm)
      .arg(Upright ? APaperWidthMm : APaperHeightMm)
      .arg(Upright ? MmToUnits(APaperWidthMm) : 150)
      .arg(Upright ? 20 : ALeft)
      .arg(Upright ? ALeft : 10)
      .arg(Upright ? 100 : AWidth)
      .arg(Upright ? AWidth : 100)
      .arg(Data)
      .arg(ARotation)
      .toUtf8();
}

// The black and white runs along one line across the symbol, from its first
// black dot to its last.
QList<int> Runs(const QImage &AImage, bool AVertical, int AAt)
{
  QList<int> R;
  const int N = AVertical ? AImage.height() : AImage.width();
  int First = -1, Last = -1;
  auto Black = [&](int I) {
    const QRgb C = AVertical ? AImage.pixel(AAt, I) : AImage.pixel(I, AAt);
    return qGray(C) < 128;
  };
  for (int I = 0; I < N; ++I)
    if (Black(I)) {
      if (First < 0)
        First = I;
      Last = I;
    }
  if (First < 0)
    return R;
  int Len = 1;
  for (int I = First + 1; I <= Last; ++I) {
    if (Black(I) == Black(I - 1)) {
      ++Len;
    } else {
      R << Len;
      Len = 1;
    }
  }
  R << Len;
  return R;
}

// Every run a whole multiple of the narrowest one; answers the narrowest.
int CheckWholeModules(const QList<int> &ARuns)
{
  if (ARuns.isEmpty())
    return 0;
  const int Module = *std::min_element(ARuns.begin(), ARuns.end());
  for (int L : ARuns)
    if (L % Module != 0)
      return -L;
  return Module;
}

QString Scan(const QImage &AImage, const QString &AFile)
{
  if (!AImage.save(AFile))
    return QStringLiteral("(not saved)");
  return TestSupport::RunProgram(QStringLiteral("zbarimg"), {"--raw", "-q", AFile}).trimmed();
}

// The first graphic of a ZPL job (~DGname,total,bytesPerRow,data) as a
// bitmap, dots set black. The data is hex with run lengths: G..Y repeat the
// next digit 1..19 times, g..z 20..400 times (counts add up), "," fills the
// rest of the row with zeros, "!" with ones, ":" repeats the row before.
QImage DecodeZplGraphic(const QByteArray &AZpl)
{
  const int At = AZpl.indexOf("~DG");
  if (At < 0)
    return QImage();
  const int Comma1 = AZpl.indexOf(',', At), Comma2 = AZpl.indexOf(',', Comma1 + 1),
            Comma3 = AZpl.indexOf(',', Comma2 + 1);
  const int Total = AZpl.mid(Comma1 + 1, Comma2 - Comma1 - 1).toInt();
  const int PerRow = AZpl.mid(Comma2 + 1, Comma3 - Comma2 - 1).toInt();
  if (Total <= 0 || PerRow <= 0)
    return QImage();
  const int RowsCount = Total / PerRow;
  QByteArray Row, Prev, Hex;
  QList<QByteArray> Rows;
  int Count = 0;
  auto EndRow = [&] {
    QByteArray Bytes = QByteArray::fromHex(Hex.left(PerRow * 2).leftJustified(PerRow * 2, '0'));
    Rows << Bytes;
    Prev = Bytes;
    Hex.clear();
  };
  for (int I = Comma3 + 1; I < AZpl.size() && Rows.size() < RowsCount; ++I) {
    const char C = AZpl[I];
    if (C >= 'G' && C <= 'Y') {
      Count += C - 'G' + 1;
    } else if (C >= 'g' && C <= 'z') {
      Count += (C - 'g' + 1) * 20;
    } else if (C == ',') {
      Hex = Hex.leftJustified(PerRow * 2, '0');
      EndRow();
    } else if (C == '!') {
      Hex = Hex.leftJustified(PerRow * 2, 'F');
      EndRow();
    } else if (C == ':') {
      Hex = Prev.toHex().toUpper();
      EndRow();
    } else if (std::isxdigit(static_cast<unsigned char>(C))) {
      Hex.append(QByteArray(std::max(1, Count), C));
      Count = 0;
      if (Hex.size() >= PerRow * 2)
        EndRow();
    } else if (C == '^' || C == '~') {
      break;
    }
  }
  QImage Img(PerRow * 8, int(Rows.size()), QImage::Format_RGB32);
  Img.fill(Qt::white);
  for (int Y = 0; Y < Rows.size(); ++Y)
    for (int X = 0; X < PerRow * 8; ++X)
      if (uchar(Rows[Y][X / 8]) & (0x80 >> (X % 8)))
        Img.setPixel(X, Y, qRgb(0, 0, 0));
  return Img;
}

struct TPreparedBarcode
{
  QTemporaryDir Dir;
  TfrxReport Report;
  explicit TPreparedBarcode(const QByteArray &ATemplate)
  {
    QFile F(Dir.filePath("code.fr3"));
    if (F.open(QIODevice::WriteOnly))
      F.write(ATemplate);
    F.close();
    Report.LoadFromFile(F.fileName(), true);
    Report.PrepareReport(true);
  }
  const TfrxPreparedObject &Code() const { return Report.PreparedPages().front().Objects.front(); }
};
} // namespace

class TestFrxBarcodeGrid : public QObject
{
  Q_OBJECT

private slots:
  void layout_data()
  {
    QTest::addColumn<double>("left"); // report units
    QTest::addColumn<double>("width");
    QTest::addColumn<double>("dpi");
    QTest::addColumn<bool>("reversed");
    QTest::newRow("label box, 203 dpi") << 45.35 << 351.49606 << 203.0 << false;
    QTest::newRow("label box, 300 dpi") << 45.35 << 351.49606 << 300.0 << false;
    QTest::newRow("label box, 600 dpi") << 45.35 << 351.49606 << 600.0 << false;
    QTest::newRow("label box, 203 dpi, upside down") << 45.35 << 351.49606 << 203.0 << true;
    QTest::newRow("off-grid box edge, 203 dpi") << 10.3 << 200.0 << 203.0 << false;
    QTest::newRow("one dot per module just fits") << 0.0 << 143 * 96 / 203.0 << 203.0 << false;
  }
  void layout()
  {
    // The largest whole-dot module that fits, all of the symbol with its quiet
    // zones inside the box, every bar edge a whole dot, bars whole modules.
    QFETCH(double, left);
    QFETCH(double, width);
    QFETCH(double, dpi);
    QFETCH(bool, reversed);
    const TfrxBarcodeSymbol S = frxEncodeBarcode(QStringLiteral("bcCode128"), Data, false);
    QVERIFY(S.Ok());
    QCOMPARE(S.Modules(), 143); // start, 8 pairs of digits, check, stop; 2 x 10 quiet
    const TfrxBarcodeDotLayout L = frxBarcodeDotLayout(S, left, width, dpi, reversed);
    QVERIFY(L.Fits());
    const double First = left * dpi / 96, End = (left + width) * dpi / 96;
    QCOMPARE(L.ModuleDots, int((std::floor(End + 1e-6) - std::ceil(First - 1e-6)) / 143));
    QVERIFY(L.StartDot >= First - 1e-6);
    QVERIFY(L.EndDot() <= End + 1e-6);
    QVERIFY((L.ModuleDots + 1) * 143 > std::floor(End + 1e-6) - std::ceil(First - 1e-6)); // the largest
    QCOMPARE(int(L.Bars.size()), int(S.Bars.size()));
    int Prev = L.StartDot;
    for (const auto &B : L.Bars) {
      QVERIFY(B.StartDot >= Prev);
      QCOMPARE(B.Dots % L.ModuleDots, 0);
      QCOMPARE((B.StartDot - L.StartDot) % L.ModuleDots, 0);
      Prev = B.StartDot + B.Dots;
    }
    // Quiet zones of ten modules inside the symbol's dots at both ends.
    QVERIFY(L.Bars.front().StartDot - L.StartDot >= 10 * L.ModuleDots);
    QVERIFY(L.EndDot() - Prev >= 10 * L.ModuleDots);
    if (reversed) {
      // Mirrored: the stop pattern's two-module bar comes first.
      QCOMPARE(L.Bars.front().Dots, 2 * L.ModuleDots);
    } else {
      QCOMPARE(L.Bars.back().Dots, 2 * L.ModuleDots);
    }
  }

  void tooNarrow()
  {
    // Fewer whole dots than modules: no layout, and an output refuses the
    // page before anything is written, naming the object.
    const TfrxBarcodeSymbol S = frxEncodeBarcode(QStringLiteral("bcCode128"), Data, false);
    QVERIFY(!frxBarcodeDotLayout(S, 0, 142 * 96 / 203.0, 203).Fits());
    TPreparedBarcode P(BarcodeTemplate(10, 60, 0));
    TfrxPDFExport Pdf;
    Pdf.FileName = P.Dir.filePath("out.pdf");
    Pdf.DotsPerInch = 203;
    QString Message;
    try {
      P.Report.Export(Pdf);
    } catch (const Exception &E) {
      Message = E.Message();
    }
    QVERIFY2(Message.contains(QStringLiteral("\"PieceCode\"")) && Message.contains(QStringLiteral("203 dpi")),
             qPrintable(Message));
    QVERIFY(!QFile::exists(Pdf.FileName));
    // At 600 dpi the same box holds it.
    Pdf.DotsPerInch = 600;
    P.Report.Export(Pdf);
    QVERIFY(QFile::exists(Pdf.FileName));
  }

  void bitmap_data()
  {
    QTest::addColumn<double>("dpi");
    QTest::addColumn<int>("rotation");
    QTest::newRow("203 dpi") << 203.0 << 0;
    QTest::newRow("300 dpi") << 300.0 << 0;
    QTest::newRow("600 dpi") << 600.0 << 0;
    QTest::newRow("203 dpi, 90 degrees") << 203.0 << 90;
    QTest::newRow("203 dpi, 180 degrees") << 203.0 << 180;
    QTest::newRow("300 dpi, 270 degrees") << 300.0 << 270;
  }
  void bitmap()
  {
    QFETCH(double, dpi);
    QFETCH(int, rotation);
    // The shipped label's barcode box, at a left edge that is no whole dot.
    TPreparedBarcode P(BarcodeTemplate(45.35, 351.49606, rotation));
    const QImage Img = frxRenderPage(P.Report.PreparedPages().front(), dpi);
    const bool Vertical = rotation == 90 || rotation == 270;
    const QRectF Box = P.Code().Rect;
    const int Across = int((Vertical ? Box.center().x() : Box.center().y()) * dpi / 96);
    const QList<int> R = Runs(Img, Vertical, Across);
    const TfrxBarcodeSymbol S = frxEncodeBarcode(QStringLiteral("bcCode128"), Data, false);
    const TfrxBarcodeAxis A = frxBarcodeAxis(Box, rotation);
    const TfrxBarcodeDotLayout L = frxBarcodeDotLayout(S, A.Start, A.Length, dpi, A.Reversed);
    QCOMPARE(CheckWholeModules(R), L.ModuleDots);
    QCOMPARE(R.size(), int(2 * S.Bars.size() - 1));
    QCOMPARE(Scan(Img, P.Dir.filePath("code.png")), Data);
  }

  void thermalPrinterDriver()
  {
    // Printed through CUPS's sample Zebra ZPL driver at 203 dpi into a
    // listener standing in for the printer: the driver's raster has bars of
    // whole modules, and it scans.
    REQUIRE_PRINT_SERVER();
    QTcpServer Printer;
    QVERIFY(Printer.listen(QHostAddress::LocalHost, 0));
    const QString Queue = QStringLiteral("grid_zebra_%1").arg(QCoreApplication::applicationPid());
    QCOMPARE(QProcess::execute("lpadmin", {"-p", Queue, "-E", "-v",
                                           QStringLiteral("socket://127.0.0.1:%1").arg(Printer.serverPort()),
                                           "-m", "drv:///sample.drv/zebra.ppd"}),
             0);
    struct TRemove
    {
      QString Q;
      ~TRemove() { QProcess::execute("lpadmin", {"-x", Q}); }
    } Remove{Queue};
    QCOMPARE(TPrinterCaps::Resolution(Queue), 203.0);
    // The driver's default label, 4 x 5 inches: printed without scaling.
    TPreparedBarcode P(BarcodeTemplate(45.35, 300, 0, 101.6, 127));
    frxPrintPages(P.Report.PreparedPages(), Queue, QStringLiteral("grid"));
    QVERIFY2(QTest::qWaitFor([&] { return Printer.hasPendingConnections(); }, 60000),
             "the driver never sent the job");
    QTcpSocket *S = Printer.nextPendingConnection();
    QByteArray Job;
    // The driver closes the connection after the job's last page.
    QVERIFY2(QTest::qWaitFor(
                 [&] {
                   Job += S->readAll();
                   return S->state() != QAbstractSocket::ConnectedState && !S->bytesAvailable();
                 },
                 60000),
             "the driver did not finish the job");
    Job += S->readAll();
    const QImage Img = DecodeZplGraphic(Job);
    QVERIFY2(!Img.isNull(), Job.left(200).constData());
    const QRectF Box = P.Code().Rect;
    const TfrxBarcodeSymbol Sym = frxEncodeBarcode(QStringLiteral("bcCode128"), Data, false);
    const TfrxBarcodeDotLayout L = frxBarcodeDotLayout(Sym, Box.left(), Box.width(), 203);
    const QList<int> R = Runs(Img, false, int(Box.center().y() * 203 / 96));
    QCOMPARE(CheckWholeModules(R), L.ModuleDots);
    QCOMPARE(R.size(), int(2 * Sym.Bars.size() - 1));
    QCOMPARE(Scan(Img, P.Dir.filePath("zebra.png")), Data);
  }

  void pdfAtItsDotsPerInch_data()
  {
    QTest::addColumn<int>("dpi");
    QTest::newRow("default 600") << 0;
    QTest::newRow("203") << 203;
    QTest::newRow("300") << 300;
  }
  void pdfAtItsDotsPerInch()
  {
    // Rasterised by another program at the export's dots per inch, the bars
    // are whole modules.
    QFETCH(int, dpi);
    TPreparedBarcode P(BarcodeTemplate(45.35, 351.49606, 0));
    TfrxPDFExport Pdf;
    QCOMPARE(Pdf.DotsPerInch, 600.0);
    if (dpi)
      Pdf.DotsPerInch = dpi;
    const int Dpi = int(Pdf.DotsPerInch);
    Pdf.FileName = P.Dir.filePath("code.pdf");
    P.Report.Export(Pdf);
    int Rc = -1;
    TestSupport::RunProgram(
        QStringLiteral("pdftoppm"),
        {"-r", QString::number(Dpi), "-png", "-singlefile", Pdf.FileName, P.Dir.filePath("page")}, &Rc);
    QCOMPARE(Rc, 0);
    const QImage Img(P.Dir.filePath("page.png"));
    QVERIFY(!Img.isNull());
    const QRectF Box = P.Code().Rect;
    const QList<int> R = Runs(Img, false, int(Box.center().y() * Dpi / 96));
    const TfrxBarcodeSymbol S = frxEncodeBarcode(QStringLiteral("bcCode128"), Data, false);
    const TfrxBarcodeDotLayout L = frxBarcodeDotLayout(S, Box.left(), Box.width(), Dpi);
    QCOMPARE(CheckWholeModules(R), L.ModuleDots);
    QCOMPARE(Scan(Img, P.Dir.filePath("scan.png")), Data);
  }
};

QTEST_MAIN(TestFrxBarcodeGrid)
#include "tst_frxBarcodeGrid.moc"
