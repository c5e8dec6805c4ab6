// Texts drawn from the layout cache land on the same pixels as QPainter's own
// drawText, on bitmaps and in PDFs, for every kind of box a template has:
// alignments, wrapping, texts too long or too tall for their box, line breaks.
#include "TestSupport.h"
#include "report/frxTextLayout.h"

#include <QDir>
#include <QFile>
#include <QPainter>
#include <QPdfWriter>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>
#include <set>

namespace {
struct TCase
{
  const char *Name;
  QString Text;
  int Flags;
  QSizeF Box;
  int PixelSize;
  bool Bold;
};

const std::vector<TCase> &Cases()
{
  static const std::vector<TCase> C = {
      {"left top", "Air Waybill No.", Qt::AlignLeft | Qt::AlignTop, {180, 20}, 11, false},
      {"centred", "125-1234 5675", Qt::AlignHCenter | Qt::AlignVCenter, {360, 60}, 45, true},
      {"right bottom", "6", Qt::AlignRight | Qt::AlignBottom, {110, 70}, 50, true},
      {"too wide, cut at the box",
       "Czech Airlines Cargo Services",
       Qt::AlignHCenter | Qt::AlignVCenter,
       {90, 30},
       20,
       false},
      {"word wrap",
       "HAWB 778899 for the consignee in Prague",
       Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap,
       {120, 80},
       14,
       false},
      {"wrap anywhere",
       "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789",
       Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap | Qt::TextWrapAnywhere,
       {100, 90},
       16,
       false},
      {"line breaks and tabs",
       "first\nsecond\r\nthird\tword",
       Qt::AlignRight | Qt::AlignVCenter,
       {160, 90},
       15,
       false},
      {"taller than the box", "one\ntwo\nthree\nfour", Qt::AlignLeft | Qt::AlignTop, {80, 35}, 14, false},
      {"one line taller than the box", "PRG", Qt::AlignHCenter | Qt::AlignVCenter, {120, 22}, 30, true},
      {"trailing spaces", "PRG   ", Qt::AlignRight | Qt::AlignTop, {120, 30}, 20, false},
      {"justified (drawn directly)",
       "a b c d e f g",
       Qt::AlignJustify | Qt::TextWordWrap,
       {60, 60},
       12,
       false},
  };
  return C;
}

// Every case on one canvas, each box twice so that the second draws from the
// cache; with ADirect the painter's drawText draws instead.
void DrawCases(QPainter &P, bool ADirect, TfrxTextLayoutCache &ACache)
{
  double Y = 10;
  for (const TCase &C : Cases()) {
    QFont F(QStringLiteral("Arial"));
    F.setPixelSize(C.PixelSize);
    F.setBold(C.Bold);
    F.setHintingPreference(QFont::PreferNoHinting);
    P.setFont(F);
    P.setPen(Qt::black);
    for (double X : {10.0, 400.0}) {
      const QRectF Box(QPointF(X + 0.25, Y + 0.5), C.Box);
      if (ADirect)
        P.drawText(Box, C.Flags, C.Text);
      else
        ACache.Draw(P, Box, C.Flags, C.Text);
    }
    Y += C.Box.height() + 15;
  }
}

// Where two renderings differ, for the failure message.
QString Differences(const QImage &A, const QImage &B)
{
  QRect R;
  for (int Y = 0; Y < A.height(); ++Y)
    for (int X = 0; X < A.width(); ++X)
      if (A.pixel(X, Y) != B.pixel(X, Y))
        R |= QRect(X, Y, 1, 1);
  return QStringLiteral("pixels differ in %1,%2 %3x%4").arg(R.x()).arg(R.y()).arg(R.width()).arg(R.height());
}

QImage Bitmap(bool ADirect, TfrxTextLayoutCache &ACache)
{
  QImage Img(800, 900, QImage::Format_RGB32);
  Img.fill(Qt::white);
  QPainter P(&Img);
  P.setRenderHint(QPainter::TextAntialiasing);
  DrawCases(P, ADirect, ACache);
  return Img;
}

// APaper: a clip the painter holds around everything (the paper's, as a page
// is drawn), given to the cache; everything drawn after the texts is cut at
// it, so it must be whole again after each text cut at its box.
QImage PdfRendered(bool ADirect, const QString &ADir, const QRectF &APaper)
{
  const QString Name = ADir + (ADirect ? "/direct" : "/cached");
  {
    QPdfWriter W(Name + ".pdf");
    W.setResolution(1200);
    W.setPageSize(QPageSize(QPageSize::A4));
    W.setPageMargins(QMarginsF());
    QPainter P(&W);
    P.scale(1200 / 96.0, 1200 / 96.0);
    TfrxTextLayoutCache Cache;
    if (!APaper.isNull()) {
      P.setClipRect(APaper);
      Cache.SetOuterClip(APaper, P.transform());
    }
    DrawCases(P, ADirect, Cache);
    P.fillRect(QRectF(0, 0, 790, 8), Qt::black);
    P.fillRect(QRectF(470, 0, 8, 1120), Qt::black);
  }
  TestSupport::RunProgram("pdftoppm", {"-r", "150", "-singlefile", "-png", Name + ".pdf", Name});
  return QImage(Name + ".png");
}
} // namespace

class TestTextLayout : public QObject
{
  Q_OBJECT
private slots:
  void cachedTextDrawsLikeDrawText()
  {
    TfrxTextLayoutCache Cache;
    const QImage Direct = Bitmap(true, Cache);
    const QImage Cached = Bitmap(false, Cache);
    QCOMPARE(Cached.size(), Direct.size());
    QVERIFY2(Cached == Direct, qPrintable(Differences(Cached, Direct)));
    // Each distinct text, font and box was laid out once (the justified one
    // is never kept).
    QCOMPARE(Cache.Size(), int(Cases().size()) - 1);
  }

  void cachedTextInAPdfRendersLikeDrawText_data()
  {
    QTest::addColumn<QRectF>("Paper");
    QTest::newRow("no clip") << QRectF();
    // Boxes at the paper's edge: texts cut at their box and at the paper.
    QTest::newRow("inside the paper's clip") << QRectF(2, 4, 480, 1100);
  }

  void cachedTextInAPdfRendersLikeDrawText()
  {
    QFETCH(QRectF, Paper);
    if (QStandardPaths::findExecutable(QStringLiteral("pdftoppm")).isEmpty())
      QSKIP("pdftoppm (poppler-utils) is not installed");
    QTemporaryDir Dir;
    const QImage Direct = PdfRendered(true, Dir.path(), Paper);
    const QImage Cached = PdfRendered(false, Dir.path(), Paper);
    QVERIFY(!Direct.isNull());
    QVERIFY2(Cached == Direct, qPrintable(Differences(Cached, Direct)));
  }

  void reportFontsAreMadeOnceAndKeptApart()
  {
    // Fonts that differ in any property the QFont is made from, and twice
    // each: the second time the same font and number come back.
    TfrxFont Base;
    TfrxFont Named = Base, Taller = Base, Bold = Base;
    Named.Name = QStringLiteral("DejaVu Sans");
    Taller.Height = -20;
    Bold.Style = fsBold;
    const std::vector<std::pair<TfrxFont, int>> Fonts = {
        {Base, 0}, {Named, 0}, {Taller, 0}, {Bold, 0}, {Base, 9}};
    TfrxTextLayoutCache Cache;
    std::vector<int> Ids;
    for (int Round = 0; Round < 2; ++Round)
      for (size_t I = 0; I < Fonts.size(); ++I) {
        const auto &[F, Height] = Fonts[I];
        QFont Expected = F.ToQFont();
        if (Height > 0)
          Expected.setPixelSize(Height);
        int Id = -1;
        QCOMPARE(Cache.Font(F, Height, Id), Expected);
        if (Round == 0)
          Ids.push_back(Id);
        else
          QCOMPARE(Id, Ids[I]);
      }
    QCOMPARE(int(std::set<int>(Ids.begin(), Ids.end()).size()), int(Fonts.size()));
  }

  void setFontSetsTheFontAgainAfterAnotherWasSet()
  {
    QImage Img(50, 50, QImage::Format_RGB32);
    QPainter P(&Img);
    TfrxTextLayoutCache Cache;
    TfrxFont Memo;
    Memo.Height = -17;
    const int Id = Cache.SetFont(P, Memo, 0);
    QCOMPARE(P.font().pixelSize(), 17);
    // Another font set in between (barcode digits, a restore) is replaced.
    QFont Other(QStringLiteral("DejaVu Sans"));
    Other.setPixelSize(9);
    P.setFont(Other);
    QCOMPARE(Cache.SetFont(P, Memo, 0), Id);
    QCOMPARE(P.font().pixelSize(), 17);
    P.save();
    P.setFont(Other);
    P.restore();
    QCOMPARE(Cache.SetFont(P, Memo, 0), Id);
    QCOMPARE(P.font().pixelSize(), 17);
    QVERIFY(Cache.SetFont(P, Memo, 12) != Id);
    QCOMPARE(P.font().pixelSize(), 12);
  }

  void aRunOfUniqueTextsStaysBounded()
  {
    QImage Img(200, 50, QImage::Format_RGB32);
    QPainter P(&Img);
    TfrxTextLayoutCache Cache;
    for (int I = 0; I < 3 * TfrxTextLayoutCache::MaxEntries; ++I)
      Cache.Draw(P, QRectF(0, 0, 200, 50), Qt::AlignLeft, QString::number(I));
    QVERIFY(Cache.Size() <= TfrxTextLayoutCache::MaxEntries);
  }
};

QTEST_MAIN(TestTextLayout)
#include "tst_frxTextLayout.moc"
