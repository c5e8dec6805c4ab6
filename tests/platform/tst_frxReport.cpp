// The report engine: template files, layout rules, events, drawing, barcodes,
// exports and printing, and the shipped piece label in both of its layouts.
#include "PdfInfo.h"
#include "Screenshots.h"
#include "SysExceptions.h"
#include "TPrinters.h"
#include "TestFiles.h"
#include "TestSupport.h"
#include "report/frxBarcode.h"
#include "report/frxDataSource.h"
#include "report/frxExport.h"
#include "report/frxRender.h"
#include "report/frxReport.h"
#include "report/frxRes.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>
#include <cmath>

namespace {
// The field names in the order FillLabels gives each record's values. The nine values appended
// there follow this order, so changing either list alone shifts fields.
const QStringList PrintFields = {"AirWayBillStr1", "AirWayBillStr2", "AirWayBillStr3",
                                 "TotalNumber",    "HAirWayBill",    "AirLine",
                                 "BarCode",        "text",           "Destination"};

QString LabelTemplate()
{
  // The shipped label template that TLabelRun and the label tests prepare.
  return TestSupport::SourceDir() + "/resources/PrintLabel.FR3";
}

// The print dataset as a print run fills it: skipped positions first (all fields
// empty), then one record per label with the piece number in the barcode.
void FillLabels(TfrxListDataSource &ADs, int AStart, int ACount,
                const QString &AText = "FRAGILE - handle with care")
{
  // The field names are set and old records dropped first, so one dataset can be filled again for
  // another run.
  ADs.SetFieldNames(PrintFields);
  ADs.ClearRecords();
  // AStart is 1-based. For AStart 3, two empty records (positions 1 and 2) come before the labels;
  // AStart 1 adds none.
  for (int I = 1; I < AStart; ++I)
    ADs.Append({});
  // For each label, TotalNumber is ACount and the barcode is "12512345675" plus the 1-based piece
  // number zero-padded to five digits. Piece 1 gives 1251234567500001.
  for (int I = 0; I < ACount; ++I)
    ADs.Append({"125", "1234", "5675", QString::number(ACount), "HAWB-778899", "Czech Airlines",
                QStringLiteral("12512345675%1").arg(I + 1, 5, 10, QChar('0')), AText, "PRG"});
}

// The label program's handlers for one run, so that the template is checked in
// the two layouts it is made for, with the default settings (margins 10 mm,
// spacings 10 px).
struct TLabelRun
{
  // Chooses four labels per sheet (true) or one label per page (false).
  bool FourUp = true;
  int Start = 1;
  bool Logo = false;
  QString LogoFile;
  // LevyOkraj and HorniOkraj become the left and top margins. VedleSebe becomes each band's column
  // gap, and PodSebou is added to the height of the top-row bands in Before.
  double LevyOkraj = 10, HorniOkraj = 10, VedleSebe = 10, PodSebou = 10;
  // Counter counts master-data bands over the whole run. BandOnPage counts them since the last
  // reset, which the after-print handler does once it reaches 4.
  int Counter = 0, BandOnPage = 0;
  // Set by each master band in four-up mode and applied to every object printed after it, until
  // the next band.
  bool Skip = false;

  // The right and bottom margins are zeroed. In one-up mode the page is the margins plus 100 x
  // 140, so 10 mm margins give 110 x 150 mm, as labelOneUp checks. Both handlers capture this
  // object and R by reference, so the TLabelRun must outlive PrepareReport.
  void Setup(TfrxReport &R)
  {
    TfrxReportPage *P = R.Pages(1);
    P->RightMargin = 0;
    P->LeftMargin = LevyOkraj;
    P->TopMargin = HorniOkraj;
    P->BottomMargin = 0;
    if (!FourUp)
      P->SetSizeAndDimensions(256, LevyOkraj + 100, HorniOkraj + 140);
    R.OnBeforePrint = [this, &R](TfrxComponent *S) { Before(R, S); };
    R.OnAfterPrint = [this](TfrxComponent *S) {
      // The reset after the fourth band's after-print makes the next band count as 1 again, so
      // each group of four repeats the same row heights.
      if (S->Name.compare("frxMasterData", Qt::CaseInsensitive) == 0 && BandOnPage == 4)
        BandOnPage = 0;
    };
  }
  void Before(TfrxReport &R, TfrxComponent *S)
  {
    // The logo file is loaded in every before-print of frxLogo while Logo is set. labelFooter
    // expects all copies to share one image, which relies on the file cache checked in
    // pictureFilesAreShared.
    if (S->Name.compare("frxLogo", Qt::CaseInsensitive) == 0 && Logo)
      static_cast<TfrxPictureView *>(S)->Picture.LoadFromFile(LogoFile);
    const bool Master = S->Name.compare("frxMasterData", Qt::CaseInsensitive) == 0;
    if (Master) {
      auto *B = static_cast<TfrxDataBand *>(S);
      if (FourUp) {
        ++BandOnPage;
        TfrxReportPage *P = R.Pages(1);
        const double A = std::nearbyint((R.PageHeight() - (P->BottomMargin + P->TopMargin)) * 10000);
        // The first two bands of each group (the top row) are half of A plus PodSebou. Bands 3 and
        // 4 are the height the instance starts with less 100; each instance starts from the
        // template height, as eventsAndHeights checks.
        if (BandOnPage <= 2)
          B->Height = std::nearbyint(A / 2 + PodSebou * 10000) / 10000;
        else
          B->Height = std::nearbyint((B->Height - 100) * 10000) / 10000;
        // Set on every band instance because before-print changes apply only to that instance.
        B->ColumnGap = VedleSebe;
      } else {
        // In one-up mode each band is a single column.
        B->Columns = 1;
      }
    }
    // Only in four-up mode is Counter advanced. Skip is true for the first Start-1 bands, so
    // skipped positions still take up their place on the sheet.
    if (Master && FourUp) {
      ++Counter;
      Skip = Counter < Start;
    } else {
      // Every other object, and in one-up mode the band too, is hidden while Skip is set. frxText
      // is also hidden whenever the logo is used.
      S->Visible = !Skip && (S->Name.compare("frxText", Qt::CaseInsensitive) != 0 || !Logo);
    }
  }
};

struct TPlaced
{
  // A 1-based page number.
  int Page;
  QRectF Rect;
  QString Text;
};

// Collects every prepared instance of the object named AName, page by page and in object order
// within a page. The name match is exact, including letter case.
std::vector<TPlaced> Placed(const TfrxReport &R, const QString &AName)
{
  std::vector<TPlaced> L;
  for (size_t P = 0; P < R.PreparedPages().size(); ++P)
    for (const auto &O : R.PreparedPages()[P].Objects)
      if (O.View->Name == AName)
        L.push_back({int(P) + 1, O.Rect, O.Text});
  return L;
}

// A page of AW x AH mm without margins and one master-data band on "ds" with a
// 10 x 10 marker at its top left corner.
QByteArray MiniTemplate(double AW, double AH, int ACols, double AColW, double AGap, double ABandH)
{
  return QStringLiteral(
             "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<TfrxReport>\n"
             "  <TfrxReportPage Name=\"Page1\" PaperWidth=\"%1\" PaperHeight=\"%2\" PaperSize=\"256\" "
             "LeftMargin=\"0\" RightMargin=\"0\" TopMargin=\"0\" BottomMargin=\"0\">\n"
             "    <TfrxMasterData Name=\"Band\" Height=\"%6\" Columns=\"%3\" ColumnWidth=\"%4\" "
             "ColumnGap=\"%5\" "
             "DataSetName=\"ds\">\n"
             "      <TfrxMemoView Name=\"Mark\" Left=\"0\" Top=\"0\" Width=\"10\" Height=\"10\" "
             "Text=\"[ds.&#34;F&#34;]\"/>\n"
             "      <TfrxMemoView Name=\"Other\" Left=\"20\" Top=\"0\" Width=\"10\" Height=\"10\" "
             "Text=\"x\"/>\n"
             "    </TfrxMasterData>\n  </TfrxReportPage>\n</TfrxReport>\n")
      .arg(AW)
      .arg(AH)
      .arg(ACols)
      .arg(AColW)
      .arg(AGap)
      .arg(ABandH)
      .toUtf8();
}

// Black pixels in a rectangle of an image.
int DarkPixels(const QImage &AImg, const QRect &AArea)
{
  // The area is clipped to the image, so rectangles partly outside count only the pixels inside.
  // Only pixels with a gray value below 100 count, so light anti-aliased edges are left out.
  int N = 0;
  const QRect R = AArea.intersected(AImg.rect());
  for (int Y = R.top(); Y <= R.bottom(); ++Y)
    for (int X = R.left(); X <= R.right(); ++X)
      if (qGray(AImg.pixel(X, Y)) < 100)
        ++N;
  return N;
}

} // namespace

class TestFrxReport : public QObject
{
  Q_OBJECT
  QTemporaryDir Dir;
  // Every test writes into one temporary directory that lasts as long as the test object.
  QString Path(const QString &N) { return Dir.filePath(N); }

private slots:
  // ------------------------------------------------------------ template files

  void samples_data()
  {
    QTest::addColumn<QString>("file");
    // One row per .fr3 file in the data folder. An empty folder gives no rows.
    for (const QString &F : QDir(TestSupport::DataDir() + "/fr3").entryList({"*.fr3"}))
      QTest::newRow(qPrintable(F)) << TestSupport::DataDir() + "/fr3/" + F;
  }
  void samples()
  {
    // Every sample loads, prepares with empty datasets, draws, and is written
    // back byte for byte: nothing the engine does not understand is lost.
    QFETCH(QString, file);
    TfrxReport R;
    QVERIFY(R.LoadFromFile(file, true));
    QVERIFY(R.PagesCount() >= 1);
    // The vector owns the datasets. R is given raw pointers, so they must outlive PrepareReport.
    std::vector<std::unique_ptr<TfrxListDataSource>> Ds;
    // Registers an empty list dataset with exactly the fields the template uses from each dataset
    // it names, so every binding that preparation checks can be resolved.
    for (const auto &[Name, Fields] : R.ReferencedDataSets()) {
      Ds.push_back(std::make_unique<TfrxListDataSource>(Fields));
      R.RegisterDataSet(Name, Ds.back().get());
    }
    R.PrepareReport();
    QVERIFY(!R.PreparedPages().empty());
    // Drawn at 48 dpi only to prove the page can be drawn at all.
    QVERIFY(!frxRenderPage(R.PreparedPages().front(), 48).isNull());
    const QByteArray Saved = R.SaveToBytes();
    QCOMPARE(Saved, TestSupport::ReadWholeFile(file));

    TfrxXmlDocument A, B;
    A.LoadFromBytes(TestSupport::ReadWholeFile(file), file);
    B.LoadFromBytes(Saved, "saved");
    // Besides the byte comparison, both files are parsed and their trees compared.
    QVERIFY(A.Root->Equals(*B.Root));
  }

  void editedTemplateKeepsTheRest()
  {
    // An edit touches only its attributes; scripts, events, unknown elements stay.
    const QString F = TestSupport::DataDir() + "/fr3/02-topmaster-etiq1.fr3";
    TfrxReport R;
    R.LoadFromFile(F, true);
    R.Pages(1)->LeftMargin = 7.5;
    R.FindObject("memo1")->Left = 12.25;
    static_cast<TfrxMemoView *>(R.FindObject("Memo3"))->Text = "A \"quoted\"\r\nline";
    R.SaveToFile(Path("edited.fr3"));
    const QByteArray Out = TestSupport::ReadWholeFile(Path("edited.fr3"));
    // Numbers are written with a decimal comma.
    QVERIFY(Out.contains("LeftMargin=\"7,5\""));
    QVERIFY(Out.contains("Left=\"12,25\""));
    // Quotes, CR and LF in attribute text are written as numeric character references.
    QVERIFY(Out.contains("Text=\"A &#34;quoted&#34;&#13;&#10;line\""));
    QVERIFY(Out.contains("OnBeforePrint=\"MasterData1OnBeforePrint\""));
    QVERIFY(Out.contains("procedure MasterData1OnBeforePrint"));
    TfrxReport R2;
    R2.LoadFromFile(Path("edited.fr3"), true);
    QCOMPARE(R2.Pages(1)->LeftMargin, 7.5);
    QCOMPARE(R2.FindObject("Memo1")->Left, 12.25);
    QCOMPARE(static_cast<TfrxMemoView *>(R2.FindObject("Memo3"))->Text, QString("A \"quoted\"\r\nline"));
    // Saving the reloaded file gives the same bytes.
    QCOMPARE(R2.SaveToBytes(), Out);
  }

  void readerInputs_data()
  {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<double>("left");
    QTest::addColumn<QString>("text");
    // The declaration line with its newline is 39 bytes, which Head.mid(39) below strips.
    const QByteArray Head =
        "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<TfrxReport><TfrxReportPage Name=\"P\">"
        "<TfrxMasterData Name=\"B\" Height=\"20\">";
    const QByteArray Tail = "</TfrxMasterData></TfrxReportPage></TfrxReport>";
    // Both decimal separators are accepted when reading.
    QTest::newRow("decimal comma") << Head + "<TfrxMemoView Name=\"M\" Left=\"18,89765\" Text=\"a\"/>" + Tail
                                   << 18.89765 << "a";
    QTest::newRow("decimal point") << Head + "<TfrxMemoView Name=\"M\" Left=\"18.89765\" Text=\"a\"/>" + Tail
                                   << 18.89765 << "a";
    QTest::newRow("line breaks") << Head + "<TfrxMemoView Name=\"M\" Left=\"1\" Text=\"x&#13;&#10;y\"/>" +
                                        Tail
                                 << 1.0 << "x\r\ny";
    QTest::newRow("utf-8") << Head +
                                  "<TfrxMemoView Name=\"M\" Left=\"1\" Text=\"C\xC3\x93"
                                  "DIGO\"/>" +
                                  Tail
                           << 1.0
                           << QString::fromUtf8("C\xC3\x93"
                                                "DIGO");
    // Bytes that are not valid UTF-8 under a UTF-8 declaration must still be read as the
    // characters in the expected string.
    QTest::newRow("cp1252 declared utf-8")
        << Head + "<TfrxMemoView Name=\"M\" Left=\"1\" Text=\"Informa\xE7\xE3o \x80\"/>" + Tail << 1.0
        << QString::fromUtf8("Informa\xC3\xA7\xC3\xA3o \xE2\x82\xAC");
    // The encodings a declaration or a byte-order mark names.
    const QByteArray Body = "<TfrxReport><TfrxReportPage Name=\"P\"><TfrxMasterData Name=\"B\" Height=\"20\">"
                            "<TfrxMemoView Name=\"M\" Left=\"1\" Text=\"M\xEDsto ur\xE8"
                            "en\xED\"/>" +
                            Tail;
    const QString Misto = QString::fromUtf8("M\xC3\xADsto ur\xC4\x8D"
                                            "en\xC3\xAD");
    QTest::newRow("windows-1250 declared")
        << "<?xml version=\"1.0\" encoding=\"windows-1250\"?>\n" + Body << 1.0 << Misto;
    // No encoding is declared and the bytes are not UTF-8, yet the text must decode the same as
    // the windows-1250 row.
    QTest::newRow("windows-1250, no declaration") << "<?xml version=\"1.0\"?>\n" + Body << 1.0 << Misto;
    QTest::newRow("ISO-8859-2 declared")
        << "<?xml version='1.0' encoding='ISO-8859-2'?>" + Body << 1.0 << Misto;
    // The same bytes under windows-1252 differ from Misto in one character.
    QTest::newRow("windows-1252 declared")
        << "<?xml version=\"1.0\" encoding=\"Windows-1252\"?>" + Body << 1.0
        << QString::fromUtf8("M\xC3\xADsto ur\xC3\xA8"
                             "en\xC3\xAD");
    // The declaration names UTF-16, followed by Head's text after its 39-byte declaration line.
    const QString Utf16Text =
        "<?xml version=\"1.0\" encoding=\"UTF-16\"?>\n" + QString::fromLatin1(Head.mid(39)) +
        "<TfrxMemoView Name=\"M\" Left=\"1\" Text=\"" + Misto + "\"/>" + QString::fromLatin1(Tail);
    // Each rendering starts with its byte-order mark, then each UTF-16 code unit is written low
    // byte first (LE) or high byte first (BE). One unit per QChar is enough here.
    QByteArray Le("\xFF\xFE"), Be("\xFE\xFF");
    for (const QChar C : Utf16Text) {
      Le += char(C.unicode() & 0xFF);
      Le += char(C.unicode() >> 8);
      Be += char(C.unicode() >> 8);
      Be += char(C.unicode() & 0xFF);
    }
    QTest::newRow("UTF-16 LE with mark") << Le << 1.0 << Misto;
    QTest::newRow("UTF-16 BE with mark") << Be << 1.0 << Misto;
  }
  void readerInputs()
  {
    QFETCH(QByteArray, bytes);
    QFETCH(double, left);
    QFETCH(QString, text);
    QVERIFY(TestSupport::WriteWholeFile(Path("in.fr3"), bytes));
    TfrxReport R;
    QVERIFY(R.LoadFromFile(Path("in.fr3"), true));
    // The lower-case lookup matches the object named "M".
    auto *M = dynamic_cast<TfrxMemoView *>(R.FindObject("m"));
    QVERIFY(M);
    QCOMPARE(M->Left, left);
    QCOMPARE(M->Text, text);
    // Written back as real UTF-8 and read the same.
    R.SaveToFile(Path("out.fr3"));
    TfrxReport R2;
    R2.LoadFromFile(Path("out.fr3"), true);
    QCOMPARE(static_cast<TfrxMemoView *>(R2.FindObject("M"))->Text, text);
  }

  void loadFailures()
  {
    TfrxReport R;
    // Missing file, no exception wanted: an empty report, and a clear error as
    // soon as a page of it is used.
    QVERIFY(!R.LoadFromFile(Path("nope.fr3"), false));
    QCOMPARE(R.PagesCount(), 0);
    try {
      // Using a page of the empty report throws, and the message names the file that failed to
      // load.
      R.Pages(1);
      QFAIL("no error");
    } catch (const Exception &E) {
      QVERIFY2(E.Message().contains("nope.fr3"), qPrintable(E.Message()));
    }
    // With true, the same missing file throws EInOutError.
    QVERIFY_THROWS_EXCEPTION(EInOutError, R.LoadFromFile(Path("nope.fr3"), true));

    QVERIFY(TestSupport::WriteWholeFile(
        Path("bad.fr3"),
        "<?xml version=\"1.0\"?>\n<TfrxReport>\n  <TfrxReportPage Name=\"P\">\n"
        "    <TfrxMasterData Name=\"B\" Height=\"1\"\n  </TfrxReportPage>\n</TfrxReport>\n"));
    try {
      R.LoadFromFile(Path("bad.fr3"), false);
      QFAIL("no error");
    } catch (const EInOutError &E) {
      QVERIFY2(E.Message().contains("bad.fr3") && E.Message().contains("line 5"), qPrintable(E.Message()));
    }
    QVERIFY(TestSupport::WriteWholeFile(Path("notreport.fr3"), "<?xml version=\"1.0\"?><Something/>"));
    // Well-formed XML whose root is not a report is still rejected.
    QVERIFY_THROWS_EXCEPTION(EInOutError, R.LoadFromFile(Path("notreport.fr3"), false));
  }

  void notValidTemplates_data()
  {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("message"); // after "... is not a valid template"
    // The column counts characters on the line: a space, then `<a Text="x` fill columns 1 to 11,
    // so the bad byte is at column 12.
    QTest::newRow("byte not in windows-1250")
        << QByteArray("<?xml version=\"1.0\" encoding=\"windows-1250\"?>\n<TfrxReport>\n <a Text=\"x\x98y\"/>"
                      "</TfrxReport>")
        << ": bytes that are not windows-1250 (line 3, column 12).";
    // The mark is not counted in the column. `<?xml version="1.0"?>` is 21 characters and
    // `<TfrxReport Text="` another 18, so the bad byte is at column 40.
    QTest::newRow("bad UTF-8 after a mark")
        << QByteArray("\xEF\xBB\xBF<?xml version=\"1.0\"?><TfrxReport Text=\"\xC4\"/>")
        << ": bytes that are not UTF-8 (line 1, column 40).";
    QTest::newRow("no declaration, neither UTF-8 nor windows-1250")
        << QByteArray("<TfrxReport>\n\n\x81</TfrxReport>")
        << ": bytes that are neither UTF-8 nor windows-1250 (line 3, column 1).";
    QTest::newRow("unknown encoding")
        << QByteArray("<?xml version=\"1.0\" encoding=\"ebcdic\"?><TfrxReport/>")
        << ": the encoding \"ebcdic\" is not supported (line 1, column 1).";
    // 60,000 nested elements must end in an error at the 256-level limit, not in a crash.
    QByteArray Deep = "<?xml version=\"1.0\"?>\n";
    for (int I = 0; I < 60000; ++I)
      Deep += "<a>";
    // Only the start of the message is checked, since the column is not fixed here.
    QTest::newRow("60,000 levels deep") << Deep << "elements nested deeper than 256 levels (line 2, column";
  }
  void notValidTemplates()
  {
    // Never silent mojibake, never a crash: an error naming the file, the
    // reason and where.
    QFETCH(QByteArray, bytes);
    QFETCH(QString, message);
    QVERIFY(TestSupport::WriteWholeFile(Path("bad.fr3"), bytes));
    TfrxReport R;
    try {
      R.LoadFromFile(Path("bad.fr3"), true);
      QFAIL("loaded");
    } catch (const EInOutError &E) {
      QVERIFY2(E.Message().contains(Path("bad.fr3")), qPrintable(E.Message()));
      QVERIFY2(E.Message().contains(message), qPrintable(E.Message()));
    }
    // 256 levels are still a template.
    QByteArray Ok = "<TfrxReport>";
    for (int I = 1; I < 256; ++I)
      Ok += "<a>";
    for (int I = 1; I < 256; ++I)
      Ok += "</a>";
    QVERIFY(TestSupport::WriteWholeFile(Path("deep.fr3"), Ok + "</TfrxReport>"));
    // R is reused after the failed load above, and this load must still succeed.
    QVERIFY(R.LoadFromFile(Path("deep.fr3"), true));
  }

  void pictureData()
  {
    // The sample's embedded JPEG decodes; a PNG set by the program is stored and
    // read back; a picture kind the engine cannot decode is kept as it was.
    TfrxReport R;
    R.LoadFromFile(TestSupport::DataDir() + "/fr3/04-processo-lotus-jpeg.fr3", true);
    auto *Jpeg = dynamic_cast<TfrxPictureView *>(R.FindObject("Picture2"));
    QVERIFY(Jpeg && !Jpeg->Picture.Empty());

    QImage Img(40, 20, QImage::Format_RGB32);
    Img.fill(QColor(10, 200, 30));
    // Assign replaces the decoded JPEG with the program's image, which is then saved, reloaded and
    // checked by size and one pixel.
    Jpeg->Picture.Assign(Img);
    R.SaveToFile(Path("pic.fr3"));
    TfrxReport R2;
    R2.LoadFromFile(Path("pic.fr3"), true);
    const QImage Back = static_cast<TfrxPictureView *>(R2.FindObject("Picture2"))->Picture.Graphic();
    QCOMPARE(Back.size(), QSize(40, 20));
    QCOMPARE(Back.pixel(5, 5), QColor(10, 200, 30).rgb());

    // A PropData value the engine cannot decode.
    const QByteArray Meta = "<?xml version=\"1.0\"?>\n<TfrxReport>\n  <TfrxReportPage Name=\"P\">\n"
                            "    <TfrxPictureView Name=\"Pic\" Picture.PropData=\"0444617461"
                            "0A0D000000"
                            "09544D65746166696C65"
                            "0102030\"/>\n"
                            "  </TfrxReportPage>\n</TfrxReport>\n";
    QVERIFY(TestSupport::WriteWholeFile(Path("meta.fr3"), Meta));
    TfrxReport R3;
    R3.LoadFromFile(Path("meta.fr3"), true);
    // The picture shows as empty, but the original attribute is written back unchanged.
    QVERIFY(static_cast<TfrxPictureView *>(R3.FindObject("Pic"))->Picture.Empty());
    QCOMPARE(R3.SaveToBytes(), Meta);
  }

  void pictureFilesAreShared()
  {
    QImage Img(30, 30, QImage::Format_RGB32);
    Img.fill(Qt::red);
    QVERIFY(Img.save(Path("logo.png")));
    TfrxPicture A, B;
    A.LoadFromFile(Path("logo.png"));
    B.LoadFromFile(Path("logo.png"));
    // Two loads of an unchanged file share one image, so both have the same cache key.
    QCOMPARE(A.Graphic().cacheKey(), B.Graphic().cacheKey());
    // A changed file is read again.
    QTest::qWait(1100);
    Img.fill(Qt::blue);
    QVERIFY(Img.save(Path("logo.png")));
    B.LoadFromFile(Path("logo.png"));
    QVERIFY(A.Graphic().cacheKey() != B.Graphic().cacheKey());
    QCOMPARE(B.Graphic().pixel(1, 1), QColor(Qt::blue).rgb());
    // Both a missing file and one that is not a picture throw EInOutError.
    QVERIFY_THROWS_EXCEPTION(EInOutError, B.LoadFromFile(Path("missing.png")));
    QVERIFY(TestSupport::WriteWholeFile(Path("junk.png"), "not a picture"));
    QVERIFY_THROWS_EXCEPTION(EInOutError, B.LoadFromFile(Path("junk.png")));
  }

  // ------------------------------------------------------------ layout rules

  void layout_data()
  {
    QTest::addColumn<double>("paperH");
    QTest::addColumn<int>("columns");
    QTest::addColumn<double>("bandH");
    QTest::addColumn<int>("records");
    QTest::addColumn<QString>("expected"); // page:x:y per record

    // 100 mm paper = 377.95 units; column width 150, gap 20.
    QTest::newRow("one column") << 100.0 << 1 << 100.0 << 3 << "1:0:0 1:0:100 1:0:200";
    QTest::newRow("page break") << 100.0 << 1 << 150.0 << 3 << "1:0:0 1:0:150 2:0:0";
    // Two bands of half the page end exactly at its bottom and both stay on page 1; the third goes
    // to page 2.
    QTest::newRow("exact fit stays") << 100.0 << 1 << 377.952755905512 / 2 << 3 << "1:0:0 1:0:188.976 2:0:0";
    // The second column starts at column width plus gap, 150 + 20 = 170.
    QTest::newRow("two columns") << 100.0 << 2 << 100.0 << 5 << "1:0:0 1:170:0 1:0:100 1:170:100 1:0:200";
    QTest::newRow("columns break") << 100.0 << 2 << 150.0 << 5 << "1:0:0 1:170:0 1:0:150 1:170:150 2:0:0";
    // A band taller than the page is placed once per page, at the top.
    QTest::newRow("taller than page") << 100.0 << 1 << 500.0 << 2 << "1:0:0 2:0:0";
    QTest::newRow("taller, columns") << 100.0 << 2 << 500.0 << 3 << "1:0:0 1:170:0 2:0:0";
    QTest::newRow("no records") << 100.0 << 1 << 100.0 << 0 << "";
  }
  void layout()
  {
    QFETCH(double, paperH);
    QFETCH(int, columns);
    QFETCH(double, bandH);
    QFETCH(int, records);
    QFETCH(QString, expected);
    QVERIFY(
        TestSupport::WriteWholeFile(Path("mini.fr3"), MiniTemplate(100, paperH, columns, 150, 20, bandH)));
    TfrxReport R;
    R.LoadFromFile(Path("mini.fr3"), true);
    TfrxListDataSource Ds({"F"});
    for (int I = 0; I < records; ++I)
      Ds.Append({QString::number(I + 1)});
    // Registered as "DS" while the template names "ds", so dataset names match regardless of
    // letter case.
    R.RegisterDataSet("DS", &Ds);
    R.PrepareReport();
    QStringList Got;
    int N = 0;
    for (const TPlaced &P : Placed(R, "Mark")) {
      // Positions are rounded to three decimals before comparing.
      Got << QStringLiteral("%1:%2:%3")
                 .arg(P.Page)
                 .arg(std::round(P.Rect.x() * 1000) / 1000)
                 .arg(std::round(P.Rect.y() * 1000) / 1000);
      // Each Mark's text must be the next record number, so records come out in order and each
      // only once.
      QCOMPARE(P.Text, QString::number(++N)); // record order, one instance each
    }
    QCOMPARE(Got.join(' '), expected);
    QVERIFY(R.PreparedPages().size() >= 1); // even without records
  }

  void runChangesStayOnTheRunsCopy()
  {
    // Event handlers and OnPrepareTemplate change the copy a preparation makes:
    // the loaded template (what a designer saves) keeps its bytes, and pages
    // prepared earlier keep the copy they were made from.
    TfrxReport R;
    R.LoadFromFile(LabelTemplate(), true);
    const QByteArray Stored = R.SaveToBytes();
    TfrxListDataSource Ds;
    FillLabels(Ds, 1, 2);
    R.RegisterDataSet("frxDBPrint", &Ds);
    // The handler gets the copy used for this run, not R's loaded template.
    R.OnPrepareTemplate = [](TfrxTemplate &T) { T.ReportPages.front()->SetSizeAndDimensions(256, 110, 150); };
    R.OnBeforePrint = [](TfrxComponent *C) {
      if (auto *Band = dynamic_cast<TfrxDataBand *>(C))
        Band->Columns = 1;
      else if (C->Name.compare("frxText", Qt::CaseInsensitive) == 0)
        C->Visible = false;
    };
    R.PrepareReport(true);
    QCOMPARE(R.PreparedPages().front().PaperWidth, 110.0);
    // The loaded template's page keeps its own width; only the run's copy became 110.
    QCOMPARE(R.Pages(1)->PaperWidth, 210.0);
    QVERIFY(R.FindObject("frxText")->Visible);
    QCOMPARE(R.SaveToBytes(), Stored);
    // The pages are copied before Clear. Each keeps a Template pointer that must stay valid
    // afterwards.
    const std::vector<TfrxPreparedPage> Pages = R.PreparedPages();
    R.Clear();
    QCOMPARE(Pages.front().Template->ReportPages.front()->PaperWidth, 110.0);
    QVERIFY(!Pages.front().Template->Root->FindObject("frxText")->Visible);
  }

  void eventsAndHeights()
  {
    // Before-print: band, then its objects; after-print likewise. A height set
    // in before-print applies to that instance only; the row takes the tallest
    // band; Visible, Columns and ColumnGap changes apply to the output.
    QVERIFY(TestSupport::WriteWholeFile(Path("ev.fr3"), MiniTemplate(100, 100, 2, 150, 20, 100)));
    TfrxReport R;
    R.LoadFromFile(Path("ev.fr3"), true);
    TfrxListDataSource Ds({"F"});
    for (int I = 0; I < 5; ++I)
      Ds.Append({QString::number(I + 1)});
    R.RegisterDataSet("ds", &Ds);
    QStringList Log;
    QList<double> HeightSeen;
    int Instance = 0;
    // Instance counts band instances in order. Each change below is keyed to one of them.
    R.OnBeforePrint = [&](TfrxComponent *S) {
      Log << "B:" + S->Name;
      if (S->Name.compare("band", Qt::CaseInsensitive) == 0) {
        auto *B = static_cast<TfrxDataBand *>(S);
        HeightSeen << B->Height;
        ++Instance;
        if (Instance == 2)
          B->Height = 130; // the row becomes 130 tall
        if (Instance == 3)
          B->ColumnGap = 40;
        if (Instance == 5)
          B->Columns = 1;
      }
      if (S->Name == "Other")
        S->Visible = Instance != 1;
    };
    R.OnAfterPrint = [&](TfrxComponent *S) { Log << "A:" + S->Name; };
    R.PrepareReport();
    QCOMPARE(Log.mid(0, 6), QStringList({"B:Band", "B:Mark", "B:Other", "A:Band", "A:Mark", "A:Other"}));
    QCOMPARE(Log.count("B:Band"), 5);
    QCOMPARE(Log.count("A:Band"), 5);
    // Every instance starts from the template's 100, even after instance 2 set 130.
    QCOMPARE(HeightSeen, QList<double>({100, 100, 100, 100, 100}));
    // The loaded template's band is still 100 after the run.
    QCOMPARE(static_cast<TfrxDataBand *>(R.FindObject("Band"))->Height, 100.0);
    QStringList Got;
    for (const TPlaced &P : Placed(R, "Mark"))
      Got << QStringLiteral("%1:%2:%3").arg(P.Page).arg(P.Rect.x()).arg(P.Rect.y());
    // Record 1 is at 0,0 and record 2 at 170,0. Record 2 is 130 tall, so row 2 starts at 130.
    // After the gap change on instance 3, record 4 lands at 150 + 40 = 190. Instance 5 has one
    // column, so it opens a new row at 130 + 100 = 230.
    QCOMPARE(Got.join(' '), QString("1:0:0 1:170:0 1:0:130 1:190:130 1:0:230"));
    QCOMPARE(int(Placed(R, "Other").size()), 4);
  }

  void bindingErrors_data()
  {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("dataSet");
    QTest::addColumn<QString>("message");
    QTest::newRow("unknown dataset") << "[nods.\"F\"]"
                                     << "ds"
                                     << "nods";
    QTest::newRow("unknown field") << "[ds.\"Nope\"]"
                                   << "ds"
                                   << "Nope";
    QTest::newRow("unknown band dataset") << "x"
                                          << "other"
                                          << "other";
    QTest::newRow("unknown name") << "[Whatever]"
                                  << "ds"
                                  << "Whatever";
  }
  void bindingErrors()
  {
    // Checked when preparing starts, even without a record to print.
    QFETCH(QString, text);
    QFETCH(QString, dataSet);
    QFETCH(QString, message);
    QByteArray T = MiniTemplate(100, 100, 1, 0, 0, 50);
    // The test text is escaped for an attribute before it replaces Mark's field reference.
    T.replace("[ds.&#34;F&#34;]", TfrxXmlDocument::EscapeAttr(text).toUtf8());
    // Sets the band's dataset, which for one row names a dataset that is not registered.
    T.replace("DataSetName=\"ds\"", "DataSetName=\"" + dataSet.toUtf8() + "\"");
    QVERIFY(TestSupport::WriteWholeFile(Path("bind.fr3"), T));
    TfrxReport R;
    R.LoadFromFile(Path("bind.fr3"), true);
    TfrxListDataSource Ds({"F"});
    R.RegisterDataSet("ds", &Ds);
    try {
      R.PrepareReport();
      QFAIL("no error");
    } catch (const Exception &E) {
      // The message must name whatever could not be resolved.
      QVERIFY2(E.Message().contains(message), qPrintable(E.Message()));
    }
  }

  void barcodeThatCannotBeMadeStopsPreparing_data()
  {
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("data");
    QTest::addColumn<QString>("message");
    QTest::newRow("unknown type")
        << "bcNoSuchType"
        << "1251234567500001"
        << "The barcode \"Code\" cannot be made from \"1251234567500001\": Unsupported "
           "barcode type bcNoSuchType.";
    QTest::newRow("EAN-13 of 3 digits")
        << "bcCodeEAN13"
        << "123"
        << "The barcode \"Code\" cannot be made from \"123\": EAN-13 needs 12 "
           "or 13 digits, not 3.";
  }
  void barcodeThatCannotBeMadeStopsPreparing()
  {
    // A label with an error box in place of its barcode is never printed.
    QFETCH(QString, type);
    QFETCH(QString, data);
    QFETCH(QString, message);
    QByteArray T = MiniTemplate(100, 100, 1, 0, 0, 50);
    // Inserts a barcode view named "Code" before Other. Its escaped expression reads field F of
    // ds, so each record's data goes into the barcode.
    T.replace("<TfrxMemoView Name=\"Other\"",
              "<TfrxBarCodeView Name=\"Code\" Left=\"0\" Top=\"10\" Width=\"200\" Height=\"30\" BarType=\"" +
                  type.toUtf8() + "\" Expression=\"&#60;ds.&#34;F&#34;&#62;\"/><TfrxMemoView Name=\"Other\"");
    QVERIFY(TestSupport::WriteWholeFile(Path("code.fr3"), T));
    TfrxReport R;
    R.LoadFromFile(Path("code.fr3"), true);
    TfrxListDataSource Ds({"F"});
    Ds.Append({data});
    R.RegisterDataSet("ds", &Ds);
    try {
      R.PrepareReport();
      QFAIL("no error");
    } catch (const EConvertError &E) {
      // The message is compared in full, and its class must be EConvertError.
      QCOMPARE(E.Message(), message);
    }
  }

  void expressions()
  {
    // Literal text around fields, several fields in one memo, field names in any
    // letter case, variables (empty), page numbers and the page count.
    QByteArray T = MiniTemplate(100, 30, 1, 0, 0, 50); // two bands per page
    // "f" and "DS" differ in case from the declared names. The third record has no G value, and
    // Var1 prints empty, which gives "No. 3/ p2 of 2 !".
    T.replace("[ds.&#34;F&#34;]", "No. [ds.&#34;f&#34;]/[DS.&#34;G&#34;] p[Page#] of [TotalPages#] [Var1]!");
    T.replace("<TfrxReport>",
              "<TfrxReport><Variables><item Name=\" Cat\"/><item Name=\"Var1\"/></Variables>");
    QVERIFY(TestSupport::WriteWholeFile(Path("expr.fr3"), T));
    TfrxReport R;
    R.LoadFromFile(Path("expr.fr3"), true);
    TfrxListDataSource Ds({"F", "G"});
    Ds.Append({"1", "a"});
    Ds.Append({"2", "b"});
    Ds.Append({"3"});
    R.RegisterDataSet("ds", &Ds);
    R.PrepareReport();
    QStringList Got;
    for (const TPlaced &P : Placed(R, "Mark"))
      Got << P.Text;
    QCOMPARE(Got, QStringList({"No. 1/a p1 of 2 !", "No. 2/b p1 of 2 !", "No. 3/ p2 of 2 !"}));
  }

  // ------------------------------------------------------------ barcodes

  void barcodes_data()
  {
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("data");
    QTest::addColumn<QString>("error"); // empty: must encode
    QTest::newRow("128 auto") << "bcCode128"
                              << "1251234567500001"
                              << "";
    QTest::newRow("128 A") << "bcCode128A"
                           << "ABC-12"
                           << "";
    QTest::newRow("128 A lower case") << "bcCode128A"
                                      << "abc"
                                      << "lower-case";
    QTest::newRow("128 B") << "bcCode128B"
                           << "Abc-12"
                           << "";
    QTest::newRow("128 C") << "bcCode128C"
                           << "123456"
                           << "";
    QTest::newRow("128 C odd") << "bcCode128C"
                               << "12345"
                               << "even";
    QTest::newRow("39") << "bcCode39"
                        << "ABC-123"
                        << "";
    QTest::newRow("39 bad character") << "bcCode39"
                                      << "AB#C"
                                      << "nvalid";
    QTest::newRow("EAN-13") << "bcCodeEAN13"
                            << "590123412345"
                            << "";
    QTest::newRow("EAN-13 with check") << "bcCodeEAN13"
                                       << "5901234123457"
                                       << "";
    QTest::newRow("EAN-13 bad check") << "bcCodeEAN13"
                                      << "5901234123450"
                                      << "heck";
    QTest::newRow("EAN-13 letters") << "bcCodeEAN13"
                                    << "59012341234A"
                                    << "digits";
    QTest::newRow("EAN-13 short") << "bcCodeEAN13"
                                  << "12345678"
                                  << "12 or 13";
    QTest::newRow("EAN-8") << "bcCodeEAN8"
                           << "9638507"
                           << "";
    QTest::newRow("UPC-A") << "bcCodeUPC_A"
                           << "03600029145"
                           << "";
    QTest::newRow("ITF") << "bcCode2_5_interleaved"
                         << "12345670"
                         << "";
    QTest::newRow("ITF letters") << "bcCode2_5_interleaved"
                                 << "12AB"
                                 << "digits";
    QTest::newRow("QR") << "bcCodeQR"
                        << "https://example.com/awb/125-12345675"
                        << "";
    QTest::newRow("empty") << "bcCode128"
                           << ""
                           << "No data";
    QTest::newRow("unknown type") << "bcCodeMagic"
                                  << "1"
                                  << "Unsupported";
  }
  void barcodes()
  {
    QFETCH(QString, type);
    QFETCH(QString, data);
    QFETCH(QString, error);
    // Either a symbol with bars and a positive width, or one whose Error holds the reason.
    const TfrxBarcodeSymbol S = frxEncodeBarcode(type, data, true);
    if (error.isEmpty()) {
      QVERIFY2(S.Ok(), qPrintable(S.Error));
      QVERIFY(!S.Bars.empty() && S.Width > 0);
    } else {
      QVERIFY(!S.Ok());
      QVERIFY2(S.Error.contains(error), qPrintable(S.Error));
    }
    // Either way something visible is drawn: bars, or a red box with the reason.
    QImage Img(300, 120, QImage::Format_RGB32);
    Img.fill(Qt::white);
    QPainter P(&Img);
    frxDrawBarcode(P, QRectF(10, 10, 280, 100), S, 0, "Arial");
    P.end();
    // Red counts strongly red pixels. A good symbol must draw none of them and more than 1000 dark
    // ones; a failed one must draw more than 200.
    int Red = 0, Dark = DarkPixels(Img, Img.rect());
    for (int Y = 0; Y < Img.height(); ++Y)
      for (int X = 0; X < Img.width(); ++X)
        if (qRed(Img.pixel(X, Y)) > 150 && qGreen(Img.pixel(X, Y)) < 80)
          ++Red;
    if (error.isEmpty())
      QVERIFY(Dark > 1000 && Red == 0);
    else
      QVERIFY(Red > 200);
  }

  // ------------------------------------------------------------ the piece label

  void labelFourUp_data()
  {
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("pages");
    QTest::addColumn<QString>("positions"); // page:position of each label in order
    QTest::newRow("four") << 1 << 4 << 1 << "1:1 1:2 1:3 1:4";
    QTest::newRow("start 3, two") << 3 << 2 << 1 << "1:3 1:4";
    QTest::newRow("start 2, six") << 2 << 6 << 2 << "1:2 1:3 1:4 2:1 2:2 2:3";
    // Start 6 skips five positions, four on page 1 and the first of page 2, so the single label
    // lands at 2:2.
    QTest::newRow("start 6, one") << 6 << 1 << 2 << "2:2";
    QTest::newRow("nine") << 1 << 9 << 3 << "1:1 1:2 1:3 1:4 2:1 2:2 2:3 2:4 3:1";
  }
  void labelFourUp()
  {
    // Four whole labels per A4 sheet with the default settings, each inside its
    // quarter of the sheet, at 10 mm / 10 mm + column width + 10 px, rows at
    // 10 mm and 10 mm + half the printable height + 10 px.
    QFETCH(int, start);
    QFETCH(int, count);
    QFETCH(int, pages);
    QFETCH(QString, positions);
    TfrxReport R;
    QVERIFY(R.LoadFromFile(LabelTemplate(), true));
    TfrxListDataSource Ds;
    FillLabels(Ds, start, count);
    R.RegisterDataSet("frxDBPrint", &Ds);
    TLabelRun Run;
    Run.Start = start;
    Run.Setup(R);
    R.PrepareReport();
    QCOMPARE(int(R.PreparedPages().size()), pages);
    const double Left = MmToUnits(10), Top = MmToUnits(10);
    // The left margin, plus the 100 mm column width, plus the 10-unit gap from VedleSebe.
    const double Col2 = Left + MmToUnits(100) + 10;
    // The same arithmetic TLabelRun::Before uses for the top-row band height, added to the top
    // margin.
    const double Row2 = Top + std::nearbyint((MmToUnits(297) - 10) * 10000 / 2 + 10 * 10000) / 10000;
    QStringList Got;
    int N = 0;
    for (const TPlaced &F : Placed(R, "LabelFrame")) {
      const bool Right = std::abs(F.Rect.x() - Col2) < 0.01;
      const bool Bottom = std::abs(F.Rect.y() - Row2) < 0.01;
      // Every frame must sit at one of the two column edges and one of the two row edges.
      QVERIFY(Right || std::abs(F.Rect.x() - Left) < 0.01);
      QVERIFY(Bottom || std::abs(F.Rect.y() - Top) < 0.01);
      Got << QStringLiteral("%1:%2").arg(F.Page).arg(1 + int(Right) + 2 * int(Bottom));
      // The whole label is on the sheet.
      QVERIFY(F.Rect.right() <= MmToUnits(210) && F.Rect.bottom() <= MmToUnits(297));
      ++N;
    }
    QCOMPARE(Got.join(' '), positions);
    // Skipped positions print nothing; every label's objects stay inside its frame.
    const auto Frames = Placed(R, "LabelFrame");
    const auto Codes = Placed(R, "BarCode");
    // Skipped positions place no barcode, so only count barcodes exist.
    QCOMPARE(int(Codes.size()), count);
    for (size_t I = 0; I < Codes.size(); ++I) {
      // Frames and barcodes come in the same label order, so the I-th frame must hold the I-th
      // barcode, whose text carries piece number I + 1.
      QVERIFY(Frames[I].Rect.contains(Codes[I].Rect));
      QCOMPARE(Codes[I].Text, QStringLiteral("12512345675%1").arg(I + 1, 5, 10, QChar('0')));
    }
    // The loaded template's band keeps its stored height of 162 mm after the run.
    QVERIFY(std::abs(static_cast<TfrxDataBand *>(R.FindObject("frxMasterData"))->Height - MmToUnits(162)) <
            0.001);
  }

  void labelOneUp()
  {
    // One label per 110 x 150 mm page, inside the 100 x 140 mm printable area.
    TfrxReport R;
    R.LoadFromFile(LabelTemplate(), true);
    TfrxListDataSource Ds;
    FillLabels(Ds, 1, 3);
    R.RegisterDataSet("frxDBPrint", &Ds);
    TLabelRun Run;
    Run.FourUp = false;
    Run.Setup(R);
    R.PrepareReport();
    QCOMPARE(int(R.PreparedPages().size()), 3);
    if (!TestSupport::ScreenshotDir().isEmpty())
      TestSupport::SaveScreenshot(frxRenderPage(R.PreparedPages()[1], 150), "one-up.png");
    // 10 mm margins and a 100 x 140 mm label, in report units.
    const QRectF Printable(MmToUnits(10), MmToUnits(10), MmToUnits(100), MmToUnits(140));
    for (const auto &Page : R.PreparedPages()) {
      QCOMPARE(Page.PaperWidth, 110.0);
      QCOMPARE(Page.PaperHeight, 150.0);
      QVERIFY(Page.Objects.size() > 10);
      for (const auto &O : Page.Objects)
        QVERIFY2(O.Rect.left() >= Printable.left() - 0.01 && O.Rect.right() <= Printable.right() + 0.01 &&
                     O.Rect.top() >= Printable.top() - 0.01 && O.Rect.bottom() <= Printable.bottom() + 0.01,
                 qPrintable(O.View->Name));
    }
  }

  void labelFooter()
  {
    // Text footer: the memo shows the text. Logo footer: the memo is hidden and
    // the picture is drawn from the logo file, which is read once for the run.
    QImage Logo(200, 50, QImage::Format_RGB32);
    Logo.fill(QColor(0, 0, 200));
    QVERIFY(Logo.save(Path("logo.png")));
    // The same run once with the text footer and once with the logo.
    for (bool UseLogo : {false, true}) {
      TfrxReport R;
      R.LoadFromFile(LabelTemplate(), true);
      TfrxListDataSource Ds;
      FillLabels(Ds, 1, 4, "Keep dry");
      R.RegisterDataSet("frxDBPrint", &Ds);
      TLabelRun Run;
      Run.Logo = UseLogo;
      Run.LogoFile = Path("logo.png");
      Run.Setup(R);
      R.PrepareReport();
      const auto Texts = Placed(R, "frxText");
      QCOMPARE(int(Texts.size()), UseLogo ? 0 : 4);
      if (!UseLogo)
        QCOMPARE(Texts[0].Text, QString("Keep dry"));
      qint64 Key = 0;
      int WithPicture = 0;
      for (const auto &O : R.PreparedPages()[0].Objects)
        if (O.View->Name == "frxLogo" && !O.Picture.isNull()) {
          // Every logo instance on the page must share one image cache key, so the file's image is
          // shared, not decoded once per label.
          QVERIFY(Key == 0 || Key == O.Picture.cacheKey());
          Key = O.Picture.cacheKey();
          ++WithPicture;
        }
      QCOMPARE(WithPicture, UseLogo ? 4 : 0);
    }
  }

  void framesKeepTheirOwnPens()
  {
    // Frames that differ in width, colour or style one after another, and the
    // first again: each is drawn as if it were alone on the page.
    struct TFrameCase
    {
      bool Line;
      double Width;
      qint64 Color;
      const char *Style;
    };
    // Each differs from the one before in one property.
    const std::vector<TFrameCase> Cases = {{false, 4, 255, "fsSolid"},      {false, 4, 0xFF0000, "fsSolid"},
                                           {false, 2, 0xFF0000, "fsSolid"}, {true, 2, 0xFF0000, "fsDash"},
                                           {false, 2, 0xFF0000, "fsDash"},  {false, 4, 255, "fsSolid"},
                                           {true, 3, 0x00FF00, "fsDot"}};
    // Views are built straight from bare XML nodes, with no template, so each frame's pen comes
    // only from the fields set below.
    TfrxXmlNode MemoNode(QStringLiteral("TfrxMemoView")), LineNode(QStringLiteral("TfrxLineView"));
    std::vector<std::unique_ptr<TfrxView>> Views;
    TfrxPreparedPage All;
    All.PaperWidth = 80;
    All.PaperHeight = 110;
    std::vector<TfrxPreparedPage> Alone;
    for (size_t I = 0; I < Cases.size(); ++I) {
      const TFrameCase &C = Cases[I];
      if (C.Line)
        Views.push_back(std::make_unique<TfrxLineView>(&LineNode, nullptr));
      else
        Views.push_back(std::make_unique<TfrxMemoView>(&MemoNode, nullptr));
      TfrxView &V = *Views.back();
      V.Frame.Typ = ftLeft | ftRight | ftTop | ftBottom;
      V.Frame.Width = C.Width;
      V.Frame.Color = C.Color;
      V.Frame.Style = QString::fromLatin1(C.Style);
      TfrxPreparedObject O;
      O.View = &V;
      // Rectangles are 50 apart and at most 30 tall, so no two frames overlap. A line case has
      // zero height.
      O.Rect = QRectF(20, 20 + 50 * double(I), 200, C.Line ? 0 : 30);
      All.Objects.push_back(O);
      // Alone gets the same paper as All but holds only this one object.
      Alone.push_back(All);
      Alone.back().Objects = {O};
    }
    const QImage Drawn = frxRenderPage(All, 96);
    QImage Expected(Drawn.size(), Drawn.format());
    Expected.fill(Qt::white);
    for (const TfrxPreparedPage &Page : Alone) {
      const QImage One = frxRenderPage(Page, 96);
      for (int Y = 0; Y < One.height(); ++Y)
        for (int X = 0; X < One.width(); ++X)
          if (One.pixel(X, Y) != qRgb(255, 255, 255))
            Expected.setPixel(X, Y, One.pixel(X, Y));
    }
    // Each object drawn alone, laid over white, must match drawing them all together. A pen
    // setting left over from the previous frame would change the pixels.
    QVERIFY(Drawn == Expected);
  }

  void labelPixelsAndScan()
  {
    // The drawn sheet: the label frames sit where the layout put them, the
    // barcode area is dark, the gap between labels is white, and every barcode
    // scans back to its 16 digits.
    TfrxReport R;
    R.LoadFromFile(LabelTemplate(), true);
    TfrxListDataSource Ds;
    FillLabels(Ds, 1, 4);
    R.RegisterDataSet("frxDBPrint", &Ds);
    TLabelRun Run;
    Run.Setup(R);
    R.PrepareReport();
    const double Dpi = 200;
    const QImage Img = frxRenderPage(R.PreparedPages()[0], Dpi);
    // A4 at 200 dpi is 1653.5 x 2338.6 pixels, rounded to 1654 x 2339.
    QCOMPARE(Img.size(), QSize(1654, 2339));
    // Converts millimetres to pixels at Dpi, rounded to the nearest pixel.
    auto Px = [Dpi](double AMm) { return int(std::lround(AMm / 25.4 * Dpi)); };
    // Left edge of the first frame at 10 mm: a dark column there, white just left of it.
    QVERIFY(DarkPixels(Img, QRect(Px(10) - 1, Px(20), 3, Px(100))) > Px(100));
    QCOMPARE(DarkPixels(Img, QRect(Px(5), Px(5), Px(4), Px(280))), 0);
    // Gap between the two columns (107..112 mm) is white.
    QCOMPARE(DarkPixels(Img, QRect(Px(107.5), Px(12), Px(4), Px(130))), 0);
    // The barcode area of the first label (12..105 mm x 52..77 mm) is well inked.
    const int Ink = DarkPixels(Img, QRect(Px(14), Px(52), Px(89), Px(22)));
    // The barcode must cover between a quarter and three quarters of its area.
    QVERIFY2(Ink > Px(89) * Px(22) / 4 && Ink < Px(89) * Px(22) * 3 / 4, qPrintable(QString::number(Ink)));
    TestSupport::SaveScreenshot(Img, "four-up.png");

    if (!TestSupport::HaveProgram("zbarimg"))
      QSKIP("zbarimg is not installed");
    QVERIFY(Img.save(Path("sheet.png")));
    int Code = 0;
    const QString Out = TestSupport::RunProgram("zbarimg", {"--raw", "-q", Path("sheet.png")}, &Code);
    // Sorted because the order zbarimg reports the codes in is not relied on.
    QStringList Codes = Out.split('\n', Qt::SkipEmptyParts);
    Codes.sort();
    QCOMPARE(Codes,
             QStringList({"1251234567500001", "1251234567500002", "1251234567500003", "1251234567500004"}));
  }

  void pdfExportStoresLogoOnce()
  {
    QImage Logo(300, 80, QImage::Format_RGB32);
    Logo.fill(QColor(200, 30, 30));
    QVERIFY(Logo.save(Path("logo2.png")));
    TfrxReport R;
    R.LoadFromFile(LabelTemplate(), true);
    TfrxListDataSource Ds;
    // 40 labels at four per sheet make the 10 pages checked below.
    FillLabels(Ds, 1, 40);
    R.RegisterDataSet("frxDBPrint", &Ds);
    TLabelRun Run;
    Run.Logo = true;
    Run.LogoFile = Path("logo2.png");
    Run.Setup(R);
    R.PrepareReport();
    TfrxPDFExport Pdf;
    Pdf.FileName = Path("labels.pdf");
    R.Export(Pdf);
    const QByteArray B = TestSupport::ReadWholeFile(Path("labels.pdf"));
    // Forty logo copies must go into the PDF as a single image object.
    QCOMPARE(B.count("/Subtype /Image"), 1);
    if (TestSupport::HaveProgram("pdfinfo")) {
      const auto Pages = TestSupport::PdfPageSizes(Path("labels.pdf"));
      QCOMPARE(Pages.size(), 10);
      // A4 in points.
      QVERIFY(std::abs(Pages[0].width() - 595.276) < 1 && std::abs(Pages[0].height() - 841.89) < 1);
    }
    // Bitmap export: one file per page.
    TfrxBMPExport Bmp;
    Bmp.FileName = Path("sheet.bmp");
    Bmp.Resolution = 50;
    R.Export(Bmp);
    // The first page goes to the given name, and later pages get a _N suffix, up to sheet_10.bmp.
    QVERIFY(QFile::exists(Path("sheet.bmp")) && QFile::exists(Path("sheet_10.bmp")));
    // At 50 dpi, 210 x 297 mm is 413.4 x 584.6 pixels, rounded up here to 414 x 585.
    QCOMPARE(QImage(Path("sheet.bmp")).size(), QSize(414, 585));
  }

  void resources()
  {
    // The resources are one shared object, so they are cleared first to drop anything loaded
    // earlier.
    TfrxResources &Res = frxResources();
    Res.Clear();
    Res.LoadFromFile(TestSupport::SourceDir() + "/resources/frxrcClass.xml");
    QCOMPARE(Res.Get("prvPrint"), QString("Print"));
    Res.LoadFromFile(TestSupport::SourceDir() + "/resources/frxrcDesgn.xml");
    QCOMPARE(Res.Get("desFileSave"), QString("Save"));
    // Loading a second file adds its keys and keeps the ones already loaded.
    QCOMPARE(Res.Get("prvPrint"), QString("Print"));
    Res.Clear();
    QCOMPARE(Res.Count(), 0);
    QVERIFY_THROWS_EXCEPTION(EInOutError, Res.LoadFromFile(Path("nope.xml")));
  }

  // ------------------------------------------------------------ printing

  void printToQueue_data()
  {
    QTest::addColumn<QString>("queue");
    QTest::addColumn<bool>("fourUp");
    QTest::addColumn<int>("labels");
    QTest::addColumn<int>("pages");
    QTest::addColumn<QSizeF>("size"); // points
    QTest::newRow("A4PDF four-up") << "A4PDF" << true << 6 << 2 << QSizeF(595.276, 841.89);
    // 110 x 150 mm in points.
    QTest::newRow("LabelPDF one-up") << "LabelPDF" << false << 2 << 2 << QSizeF(311.811, 425.197);
  }
  void printToQueue()
  {
    REQUIRE_PRINT_SERVER();
    QFETCH(QString, queue);
    QFETCH(bool, fourUp);
    QFETCH(int, labels);
    QFETCH(int, pages);
    QFETCH(QSizeF, size);
    TfrxReport R;
    R.LoadFromFile(LabelTemplate(), true);
    TfrxListDataSource Ds;
    FillLabels(Ds, 1, labels);
    R.RegisterDataSet("frxDBPrint", &Ds);
    TLabelRun Run;
    Run.FourUp = fourUp;
    Run.Setup(R);
    const QString Title =
        QStringLiteral("tst-frxReport-%1-%2").arg(queue).arg(QDateTime::currentMSecsSinceEpoch());
    R.ReportOptions.Name = Title;
    // The queue's position in the printer list. indexOf gives -1 if the queue is absent.
    R.PrinterIndex = int(TPrinters::Printers().indexOf(queue));
    R.PrintOptions.ShowDialog = false;
    int Printed = 0;
    R.OnPrintReport = [&] { ++Printed; };
    const qint64 Since = QDateTime::currentMSecsSinceEpoch();
    R.PrepareReport(true);
    QVERIFY(R.Print());
    QCOMPARE(Printed, 1);
    const QString Pdf = TestSupport::WaitForCupsPdf(Title, Since);
    QVERIFY2(!Pdf.isEmpty(), "no PDF from the print server");
    const auto Sizes = TestSupport::PdfPageSizes(Pdf);
    QCOMPARE(Sizes.size(), pages);
    for (const QSizeF &S : Sizes)
      QVERIFY2(std::abs(S.width() - size.width()) <= 1 && std::abs(S.height() - size.height()) <= 1,
               qPrintable(QStringLiteral("%1 x %2").arg(S.width()).arg(S.height())));
    // What the print server made of it still scans.
    if (TestSupport::HaveProgram("pdftoppm") && TestSupport::HaveProgram("zbarimg")) {
      TestSupport::RunProgram(
          "pdftoppm", {"-r", "200", "-png", "-f", "1", "-l", "1", "-singlefile", Pdf, Path("printed")});
      const QString Codes = TestSupport::RunProgram("zbarimg", {"--raw", "-q", Path("printed.png")});
      QVERIFY2(Codes.contains("1251234567500001"), qPrintable(Codes));
    }
    // The print server's PDF is deleted, since it lies outside the temporary directory.
    QFile::remove(Pdf);
  }

  void printErrors()
  {
    // A queue that is gone and an index beyond the list are clear errors and
    // nothing is reported as printed; no printers at all likewise.
    TfrxReport R;
    R.LoadFromFile(LabelTemplate(), true);
    TfrxListDataSource Ds;
    FillLabels(Ds, 1, 1);
    R.RegisterDataSet("frxDBPrint", &Ds);
    int Printed = 0;
    R.OnPrintReport = [&] { ++Printed; };
    R.PrintOptions.ShowDialog = false;
    R.PrepareReport();
    struct TCase
    {
      QStringList Names;
      int Index;
      QString Message;
    };
    // A missing queue name, an index beyond a two-entry list, and an empty list. Each message must
    // appear in the error.
    const TCase Cases[] = {{{"NoSuchQueue-tst"}, 0, "NoSuchQueue-tst"},
                           {{"A", "B"}, 5, "no printer number 5"},
                           {{}, -1, "No printer"}};
    for (const TCase &C : Cases) {
      // The returned object is kept in a local so the override lasts while R.Print runs.
      const auto Printers = TPrinters::OverriddenBy(C.Names, 0);
      R.PrinterIndex = C.Index;
      try {
        R.Print();
        QFAIL("no error");
      } catch (const EInOutError &E) {
        QVERIFY2(E.Message().contains(C.Message), qPrintable(E.Message()));
      }
    }
    // No failed attempt may fire OnPrintReport.
    QCOMPARE(Printed, 0);
    // Printing prepared pages directly to a missing queue fails the same way.
    QVERIFY_THROWS_EXCEPTION(EInOutError, frxPrintPages(R.PreparedPages(), "NoSuchQueue-tst", "x"));
  }

  // ------------------------------------------------------------ parvela-render

  void renderTool()
  {
    const QString Tool = TestSupport::BinDir() + "/parvela-render";
    if (!QFile::exists(Tool))
      QSKIP("parvela-render is not built");
    int Code = -1;
    // --resave must write the template back unchanged while producing a non-empty PDF.
    TestSupport::RunProgram(Tool, {LabelTemplate(), Path("tool.pdf"), "--resave", Path("tool.fr3")}, &Code);
    QCOMPARE(Code, 0);
    QVERIFY(QFileInfo(Path("tool.pdf")).size() > 0);
    QCOMPARE(TestSupport::ReadWholeFile(Path("tool.fr3")), TestSupport::ReadWholeFile(LabelTemplate()));
    QVERIFY(TestSupport::WriteWholeFile(Path("broken.fr3"), "<TfrxReport><TfrxReportPage>"));
    TestSupport::RunProgram(Tool, {Path("broken.fr3"), Path("broken.pdf")}, &Code);
    QCOMPARE(Code, 1);
    // A broken template gives exit code 1 and no PDF is left behind.
    QVERIFY(!QFile::exists(Path("broken.pdf")));
    TestSupport::RunProgram(Tool, {Path("missing.fr3"), Path("m.pdf")}, &Code);
    QCOMPARE(Code, 1);
  }
};

QTEST_MAIN(TestFrxReport)
#include "tst_frxReport.moc"
