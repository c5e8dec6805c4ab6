// ZPL output of the report engine, checked by rendering it with an independent
// ZPL renderer: the shipped piece label's barcodes scan to their 16 digits, its
// texts and logo sit where the PDF of the same labels puts them, nothing is
// drawn off the label, and calibration offsets move every element by whole
// dots. The printer's compressed graphic form is checked on small pictures.
#include "SysExceptions.h"
#include "TestSupport.h"
#include "ZplRenderer.h"
#include "report/frxDataSource.h"
#include "report/frxExport.h"
#include "report/frxReport.h"
#include "report/frxZPLExport.h"

#include <QFile>
#include <QPainter>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>
#include <cmath>

namespace {
const QStringList PrintFields = {"AirWayBillStr1", "AirWayBillStr2", "AirWayBillStr3",
                                 "TotalNumber",    "HAirWayBill",    "AirLine",
                                 "BarCode",        "text",           "Destination"};

QString Code(int APiece)
{
  return QStringLiteral("12512345675%1").arg(APiece, 5, 10, QChar(u'0'));
}

// A logo with a gradient (dithered on the printer) and a solid block.
QString MakeLogo(const QString &ADir)
{
  QImage Img(300, 60, QImage::Format_RGB32);
  Img.fill(Qt::white);
  QPainter P(&Img);
  QLinearGradient G(0, 0, 150, 0);
  G.setColorAt(0, Qt::black);
  G.setColorAt(1, Qt::white);
  P.fillRect(0, 0, 150, 60, G);
  P.fillRect(200, 10, 80, 40, Qt::black);
  P.end();
  const QString File = ADir + QStringLiteral("/logo.png");
  Img.save(File);
  return File;
}

// The shipped template in its one-label-per-page layout (margins 10 mm, a page
// of 110 x 150 mm), as the label program prepares it.
struct TLabels
{
  TfrxListDataSource Ds{PrintFields};
  mutable TfrxReport Report;

  // ARotatedText: the footer text is shown as well, turned on its side (a
  // graphic on the printer); "%1" in AText is the piece number, so that each
  // label has a graphic of its own.
  TLabels(int ACount, const QString &ADestination, const QString &ALogo, const QString &AText,
          bool ARotatedText = false)
  {
    for (int I = 0; I < ACount; ++I)
      Ds.Append({"125", "1234", "5675", QString::number(ACount), "HAWB-778899", "Czech Airlines", Code(I + 1),
                 AText.contains(u"%1") ? AText.arg(I + 1) : AText, ADestination});
    Report.LoadFromFile(TestSupport::SourceDir() + "/resources/PrintLabel.FR3", true);
    Report.RegisterDataSet("frxDBPrint", &Ds);
    TfrxReportPage *P = Report.Pages(1);
    P->LeftMargin = 10;
    P->TopMargin = 10;
    P->RightMargin = 0;
    P->BottomMargin = 0;
    P->SetSizeAndDimensions(256, 110, 150);
    Report.OnBeforePrint = [ALogo, ARotatedText](TfrxComponent *S) {
      if (S->Name == u"frxMasterData")
        static_cast<TfrxDataBand *>(S)->Columns = 1;
      else if (S->Name == u"frxLogo")
        S->Visible = !ALogo.isEmpty();
      else if (S->Name == u"frxText" && ARotatedText) {
        S->Visible = true;
        static_cast<TfrxMemoView *>(S)->Rotation = 90;
      } else if (S->Name == u"frxText")
        S->Visible = ALogo.isEmpty();
      if (S->Name == u"frxLogo" && !ALogo.isEmpty())
        static_cast<TfrxPictureView *>(S)->Picture.LoadFromFile(ALogo);
    };
    Report.PrepareReport(true);
  }
  const std::vector<TfrxPreparedPage> &Pages() const { return Report.PreparedPages(); }
};

QList<QImage> PdfPages(const QString &APdf, double ADpi, const QString &ADir)
{
  TestSupport::RunProgram("pdftoppm", {"-r", QString::number(ADpi), "-gray", "-png", APdf, ADir + "/pdf"});
  QList<QImage> L;
  for (int I = 1;; ++I) {
    QImage Img(ADir + QStringLiteral("/pdf-%1.png").arg(I));
    if (Img.isNull())
      break;
    L << Img.convertToFormat(QImage::Format_Grayscale8);
  }
  return L;
}

QRect DotsOf(const QRectF &AUnits, double ADotsPerMm)
{
  const double K = ADotsPerMm * 25.4 / 96;
  return QRectF(AUnits.left() * K, AUnits.top() * K, AUnits.width() * K, AUnits.height() * K).toAlignedRect();
}

// One grey picture of the rendered ZPL, for exact comparisons.
QImage Gray(const QImage &AImage)
{
  return AImage.convertToFormat(QImage::Format_Grayscale8);
}
} // namespace

class TestFrxZPLExport : public QObject
{
  Q_OBJECT
private slots:
  void initTestCase();
  void rendersLikeThePdf_data();
  void rendersLikeThePdf();
  void offsetsMoveEveryElement_data();
  void offsetsMoveEveryElement();
  void fileIsWrittenWholeOrNotAtAll();
  void spooledDocumentIsTheInMemoryOne_data();
  void spooledDocumentIsTheInMemoryOne();
  void graphicField_data();
  void graphicField();
};

void TestFrxZPLExport::initTestCase()
{
  for (const char *P : {"node", "zbarimg", "pdftoppm"})
    if (QStandardPaths::findExecutable(QLatin1String(P)).isEmpty())
      QFAIL(qPrintable(QStringLiteral("%1 is missing: scripts/install-deps.sh --test installs it").arg(P)));
  // The renderer tests must never pass by skipping: a missing renderer fails.
  QString Why;
  if (TestSupport::RenderZpl("^XA^FO10,10^GB20,20,20^FS^XZ", QSizeF(10, 10), 8, &Why).size() != 1)
    QFAIL(qPrintable(Why.isEmpty() ? QStringLiteral("the ZPL renderer answered no label") : Why));
}

void TestFrxZPLExport::rendersLikeThePdf_data()
{
  QTest::addColumn<int>("Dpi");
  QTest::addColumn<int>("DotsPerMm");
  QTest::addColumn<bool>("Logo");
  QTest::addColumn<QString>("Destination");
  QTest::addColumn<QString>("Text");
  QTest::addColumn<int>("Count");
  QTest::newRow("203 dpi, footer text") << 203 << 8 << false << "PRG"
                                        << "FRAGILE - handle with care" << 3;
  // The logo is stored in the printer once and recalled on every label.
  QTest::newRow("203 dpi, logo") << 203 << 8 << true << "PRG"
                                 << "" << 3;
  // ZPL's own command characters and letters beyond ASCII must print as text.
  QTest::newRow("203 dpi, command characters and UTF-8") << 203 << 8 << false << "Ř^~_\\"
                                                         << "Křehké ^FS~JR_x\\& zboží\r\nKeep dry" << 1;
  QTest::newRow("300 dpi, footer text") << 300 << 12 << false << "JFK"
                                        << "Keep dry" << 1;
  QTest::newRow("600 dpi, logo") << 600 << 24 << true << "LHR"
                                 << "" << 1;
}

void TestFrxZPLExport::rendersLikeThePdf()
{
  QFETCH(int, Dpi);
  QFETCH(int, DotsPerMm);
  QFETCH(bool, Logo);
  QFETCH(QString, Destination);
  QFETCH(QString, Text);
  QFETCH(int, Count);
  QTemporaryDir Dir;
  const TLabels L(Count, Destination, Logo ? MakeLogo(Dir.path()) : QString(), Text);
  QCOMPARE(int(L.Pages().size()), Count);

  TfrxZPLExport Zpl;
  Zpl.Dpi = Dpi;
  const QByteArray Doc = Zpl.Document(L.Pages());
  QCOMPARE(Doc.count("^XA"), Count);
  QCOMPARE(Doc.count("^XZ"), Count);
  QCOMPARE(Doc.count("^BC"), Count); // the printer's own Code 128
  if (Logo && Count > 1) {
    QCOMPARE(Doc.count("~DG"), 1);
    QCOMPARE(Doc.count("^XG"), Count);
  }

  const QSizeF Label(110, 150);
  const QByteArray Size = QStringLiteral("^PW%1\n^LL%2\n")
                              .arg(std::lround(Label.width() * Dpi / 25.4))
                              .arg(std::lround(Label.height() * Dpi / 25.4))
                              .toLatin1();
  QCOMPARE(Doc.count(Size), Count);
  // Rendered on a canvas 10 mm larger than the label both ways, without the
  // label size (the renderer would centre a narrower label): whatever lands
  // beyond the label's edges was drawn off it.
  QByteArray Unbounded = Doc;
  Unbounded.replace(Size, "");
  QString Why;
  const QList<QImage> Zimg = TestSupport::RenderZpl(Unbounded, Label + QSizeF(10, 10), DotsPerMm, &Why);
  QVERIFY2(Zimg.size() == Count, qPrintable(Why));

  TfrxPDFExport Pdf;
  Pdf.FileName = Dir.filePath("labels.pdf");
  L.Report.Export(Pdf);
  // Both in printer dots: the renderer draws dot n at pixel n whatever its
  // dots per millimetre, the PDF is rasterised at the printer's resolution.
  const QList<QImage> Pimg = PdfPages(Pdf.FileName, Dpi, Dir.path());
  QCOMPARE(Pimg.size(), Count);

  const int LabelW = int(std::lround(Label.width() * Dpi / 25.4)),
            LabelH = int(std::lround(Label.height() * Dpi / 25.4));
  for (int Page = 0; Page < Count; ++Page) {
    const QImage &Z = Zimg[Page];
    QVERIFY2(TestSupport::InkBox(Z, QRect(LabelW, 0, Z.width() - LabelW, Z.height())).isNull(),
             "drawn to the right of the label");
    QVERIFY2(TestSupport::InkBox(Z, QRect(0, LabelH, Z.width(), Z.height() - LabelH)).isNull(),
             "drawn below the label");
    const QImage Inside = Z.copy(0, 0, LabelW, LabelH);
    QCOMPARE(TestSupport::ScanCodes(Inside), QStringList{Code(Page + 1)});

    for (const TfrxPreparedObject &O : L.Pages()[size_t(Page)].Objects) {
      const bool Memo = dynamic_cast<const TfrxMemoView *>(O.View) != nullptr;
      const bool Picture = dynamic_cast<const TfrxPictureView *>(O.View) != nullptr;
      if (!(Memo && !O.Text.trimmed().isEmpty()) && !Picture)
        continue;
      const QRect Region = DotsOf(O.Rect, Dpi / 25.4);
      const QRect P = TestSupport::InkBox(Pimg[Page], Region);
      const QRect R = TestSupport::InkBox(Z, Region);
      QCOMPARE(R.isNull(), P.isNull());
      if (P.isNull())
        continue;
      const int Tol = int(std::ceil(Dpi / 25.4)); // 1 mm in whole dots
      const QString What = QStringLiteral("%1 \"%2\": PDF %3,%4-%5,%6, ZPL %7,%8-%9,%10")
                               .arg(O.View->Name, O.Text)
                               .arg(P.left())
                               .arg(P.top())
                               .arg(P.right())
                               .arg(P.bottom())
                               .arg(R.left())
                               .arg(R.top())
                               .arg(R.right())
                               .arg(R.bottom());
      QVERIFY2(std::abs(P.left() - R.left()) <= Tol && std::abs(P.right() - R.right()) <= Tol &&
                   std::abs(P.top() - R.top()) <= Tol && std::abs(P.bottom() - R.bottom()) <= Tol,
               qPrintable(What));
    }
  }
}

void TestFrxZPLExport::offsetsMoveEveryElement_data()
{
  QTest::addColumn<double>("OffsetX");
  QTest::addColumn<double>("OffsetY");
  QTest::addColumn<int>("Dx");
  QTest::addColumn<int>("Dy");
  QTest::addColumn<QByteArray>("Home");
  QTest::newRow("+2.0 mm across") << 2.0 << 0.0 << 16 << 0 << QByteArray("^LH16,0");
  QTest::newRow("+2.0 mm down") << 0.0 << 2.0 << 0 << 16 << QByteArray("^LH0,16");
  // ZPL's label home cannot be negative: the fields move instead.
  QTest::newRow("-2.0 mm across") << -2.0 << 0.0 << -16 << 0 << QByteArray("^LH0,0");
  QTest::newRow("-1.5 mm up, +0.5 mm across") << 0.5 << -1.5 << 4 << -12 << QByteArray("^LH4,0");
}

void TestFrxZPLExport::offsetsMoveEveryElement()
{
  QFETCH(double, OffsetX);
  QFETCH(double, OffsetY);
  QFETCH(int, Dx);
  QFETCH(int, Dy);
  QFETCH(QByteArray, Home);
  QTemporaryDir Dir;
  const TLabels L(1, "PRG", MakeLogo(Dir.path()), "");
  TfrxZPLExport Zpl;
  const QByteArray Base = Zpl.Document(L.Pages());
  Zpl.OffsetXmm = OffsetX;
  Zpl.OffsetYmm = OffsetY;
  const QByteArray Moved = Zpl.Document(L.Pages());
  QVERIFY2(Moved.contains(Home), Moved.left(80).constData());

  QString Why;
  const QList<QImage> B = TestSupport::RenderZpl(Base, QSizeF(110, 150), 8, &Why);
  const QList<QImage> M = TestSupport::RenderZpl(Moved, QSizeF(110, 150), 8, &Why);
  QVERIFY2(B.size() == 1 && M.size() == 1, qPrintable(Why));
  // Every dot of the label, moved by exactly (Dx, Dy) dots.
  const int W = B[0].width() - std::abs(Dx), H = B[0].height() - std::abs(Dy);
  const QImage From = Gray(B[0].copy(std::max(0, -Dx), std::max(0, -Dy), W, H));
  const QImage To = Gray(M[0].copy(std::max(0, Dx), std::max(0, Dy), W, H));
  QVERIFY(!TestSupport::InkBox(From, From.rect()).isNull());
  QVERIFY(From == To);
}

void TestFrxZPLExport::fileIsWrittenWholeOrNotAtAll()
{
  QTemporaryDir Dir;
  const TLabels L(2, "PRG", QString(), "x");
  TfrxZPLExport Zpl;
  Zpl.FileName = Dir.filePath("labels.zpl");
  Zpl.Export(L.Pages());
  QFile F(Zpl.FileName);
  QVERIFY(F.open(QIODevice::ReadOnly));
  QCOMPARE(F.readAll(), Zpl.Document(L.Pages()));
  F.close();

  Zpl.FileName = Dir.filePath("no/such/folder/labels.zpl");
  QVERIFY_THROWS_EXCEPTION(EInOutError, Zpl.Export(L.Pages()));
}

void TestFrxZPLExport::spooledDocumentIsTheInMemoryOne_data()
{
  QTest::addColumn<bool>("logo");
  QTest::addColumn<bool>("textOfItsOwn");
  QTest::addColumn<int>("copies");
  QTest::addColumn<double>("offsetMm");
  QTest::newRow("printer texts only") << false << false << 1 << 0.0;
  QTest::newRow("a logo on every label") << true << false << 1 << 0.0;
  // Once: each label's own graphic goes inline, the logo is stored.
  QTest::newRow("logo and a graphic a label") << true << true << 1 << 0.0;
  // Twice: every graphic is used twice, so all are stored.
  QTest::newRow("logo and a graphic a label, two sets") << true << true << 2 << 0.0;
  QTest::newRow("moved up and left, three sets") << true << true << 3 << -1.5;
}

void TestFrxZPLExport::spooledDocumentIsTheInMemoryOne()
{
  // The document made a label at a time through the spool file is the one
  // made in memory, byte for byte: stored graphics first, each set whole and
  // in piece order.
  QFETCH(bool, logo);
  QFETCH(bool, textOfItsOwn);
  QFETCH(int, copies);
  QFETCH(double, offsetMm);
  QTemporaryDir Dir;
  const int Count = 40;
  const TLabels L(Count, "PRG", logo ? MakeLogo(Dir.path()) : QString(), "Keep dry %1", textOfItsOwn);
  TfrxZPLExport Zpl;
  Zpl.Copies = copies;
  Zpl.OffsetXmm = offsetMm;
  Zpl.OffsetYmm = offsetMm;
  const QByteArray Want = Zpl.Document(L.Pages());
  QCOMPARE(Want.count("^XA"), Count * copies);
  QCOMPARE(Want.count("~DG"), (logo ? 1 : 0) + (textOfItsOwn && copies > 1 ? Count : 0));
  QCOMPARE(Want.count("^GF"), textOfItsOwn && copies == 1 ? Count : 0);

  const auto Spooled = [&](qint64 APiece) {
    Zpl.BeginPages();
    for (const TfrxPreparedPage &P : L.Pages())
      Zpl.AddPage(P);
    QIODevice &Doc = Zpl.FinishDocument();
    QByteArray Got, Piece(APiece, Qt::Uninitialized);
    for (qint64 N; (N = Doc.read(Piece.data(), APiece)) > 0;)
      Got.append(Piece.constData(), N);
    return Got;
  };
  // Read a byte at a time every graphic's marker is cut somewhere, and in
  // large pieces several labels come at once.
  for (const qint64 Piece : {qint64(1), qint64(4096), qint64(1 << 20)}) {
    const QByteArray Got = Spooled(Piece);
    qsizetype At = 0;
    while (At < std::min(Got.size(), Want.size()) && Got[At] == Want[At])
      ++At;
    QVERIFY2(Got == Want, qPrintable(QStringLiteral("read in pieces of %1: %2 bytes instead of %3, first "
                                                    "difference at %4")
                                         .arg(Piece)
                                         .arg(Got.size())
                                         .arg(Want.size())
                                         .arg(At)));
  }
  Zpl.FileName = Dir.filePath("labels.zpl");
  Zpl.BeginPages();
  for (const TfrxPreparedPage &P : L.Pages())
    Zpl.AddPage(P);
  Zpl.EndPages();
  QFile F(Zpl.FileName);
  QVERIFY(F.open(QIODevice::ReadOnly));
  QVERIFY(F.readAll() == Want);
}

void TestFrxZPLExport::graphicField_data()
{
  QTest::addColumn<QSize>("Size");
  QTest::addColumn<QList<QRect>>("Black");
  QTest::addColumn<QByteArray>("Expected");
  // Hex rows: runs of one digit become count letters (G..Y 1..19, g..z 20..400),
  // trailing zeros ",", trailing ones "!", a repeated row ":".
  QTest::newRow("white: nothing to print") << QSize(16, 3) << QList<QRect>{} << QByteArray();
  QTest::newRow("half black, repeated row")
      << QSize(16, 2) << QList<QRect>{QRect(0, 0, 8, 2)} << QByteArray("A,4,4,2,HF,:");
  QTest::newRow("all black row") << QSize(8, 1) << QList<QRect>{QRect(0, 0, 8, 1)} << QByteArray("A,1,1,1,!");
  QTest::newRow("padding bits stay white")
      << QSize(12, 1) << QList<QRect>{QRect(0, 0, 12, 1)} << QByteArray("A,2,2,2,IF,");
  QTest::newRow("long run") << QSize(400, 2) << QList<QRect>{QRect(0, 1, 360, 1)}
                            << QByteArray("A,100,100,50,,jPF,");
  QTest::newRow("a dot in the middle")
      << QSize(24, 1) << QList<QRect>{QRect(12, 0, 1, 1)} << QByteArray("A,3,3,3,I08,");
}

void TestFrxZPLExport::graphicField()
{
  QFETCH(QSize, Size);
  QFETCH(QList<QRect>, Black);
  QFETCH(QByteArray, Expected);
  QImage Img(Size, QImage::Format_RGB32);
  Img.fill(Qt::white);
  for (const QRect &R : Black)
    for (int Y = R.top(); Y <= R.bottom(); ++Y)
      for (int X = R.left(); X <= R.right(); ++X)
        Img.setPixel(X, Y, qRgb(0, 0, 0));
  QCOMPARE(frxZplGraphicField(Img.convertToFormat(QImage::Format_Mono)), Expected);
}

QTEST_MAIN(TestFrxZPLExport)
#include "tst_frxZPLExport.moc"
