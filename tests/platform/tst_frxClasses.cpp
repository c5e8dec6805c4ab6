// The template's objects and their stored properties: every property a class
// writes comes back, under the same name and with the same value, when the
// saved template is read again.
#include "report/frxClasses.h"
#include "report/frxXml.h"

#include <QtTest>
#include <memory>

namespace {
// A page with one master-data band and one object of each view class under test. Each object
// carries only its Name, so every other property starts at its class default. "Qr1" is declared as
// TfrxBarcode2DView but is looked up as TfrxBarCodeView, so it has to cast to that class or Find
// stops the run.
const QByteArray Template = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
                            "<TfrxReport><TfrxReportPage Name=\"Page1\">"
                            "<TfrxMasterData Name=\"Band1\" Height=\"20\">"
                            "<TfrxMemoView Name=\"Memo1\"/><TfrxPictureView Name=\"Picture1\"/>"
                            "<TfrxBarCodeView Name=\"Bar1\"/><TfrxBarcode2DView Name=\"Qr1\"/>"
                            "</TfrxMasterData></TfrxReportPage></TfrxReport>";

// Parses the bytes into Doc first, then builds the object tree with Build under the same file
// name. Build needs Doc to be filled already.
std::unique_ptr<TfrxTemplate> Load(const QByteArray &ABytes)
{
  auto T = std::make_unique<TfrxTemplate>();
  T->Doc.LoadFromBytes(ABytes, QStringLiteral("t.fr3"));
  T->Build(QStringLiteral("t.fr3"));
  return T;
}

// A missing name and an object of another class both give null from the dynamic_cast. Either one
// ends the whole test run through qFatal rather than failing one check, so the callers never get
// null.
template <class T> T *Find(const TfrxTemplate &ATemplate, const char *AName)
{
  auto *C = dynamic_cast<T *>(ATemplate.Root->FindObject(QLatin1String(AName)));
  if (!C)
    qFatal("no %s in the template", AName);
  return C;
}
} // namespace

class TestFrxClasses : public QObject
{
  Q_OBJECT
private slots:
  void everyWrittenPropertyReadsBack();
};

// Sets every property to a non-default value, saves, and reads the bytes into a fresh template to
// compare them field by field. It then saves that unchanged template again and expects the same
// bytes, so reading loses nothing and writing gives one fixed form.
void TestFrxClasses::everyWrittenPropertyReadsBack()
{
  // Every property set away from its default, so that each one is written.
  auto T = Load(Template);
  auto *Page = Find<TfrxReportPage>(*T, "Page1");
  // The three arguments come back as PaperSize, PaperWidth and PaperHeight, as the checks below
  // show.
  Page->SetSizeAndDimensions(256, 100.5, 50.25);
  Page->Landscape = true;
  Page->LeftMargin = 1.5;
  Page->TopMargin = 2.5;
  Page->RightMargin = 3.5;
  Page->BottomMargin = 4.5;
  auto *Band = Find<TfrxDataBand>(*T, "Band1");
  Band->StartNewPage = true;
  Band->DataSetName = "Labels";
  Band->Columns = 3;
  Band->ColumnWidth = 40.5;
  Band->ColumnGap = 2.5;
  Band->RowCount = 7;
  auto *Memo = Find<TfrxMemoView>(*T, "Memo1");
  Memo->Left = 1.5;
  Memo->Top = 2.5;
  Memo->Width = 30.5;
  Memo->Height = 10.5;
  Memo->Visible = false;
  Memo->Font.Name = "Courier New";
  // A negative height must come back with its sign, as -20.
  Memo->Font.Height = -20;
  Memo->Font.Style = 3;
  Memo->Font.Color = 255;
  Memo->Frame.Typ = 15;
  Memo->Frame.Width = 2.5;
  Memo->Frame.Color = 128;
  Memo->DataSetName = "Labels";
  Memo->DataField = "Awb";
  Memo->Text = "text";
  Memo->HAlign = "haRight";
  Memo->VAlign = "vaBottom";
  Memo->WordWrap = false;
  Memo->Rotation = 90;
  Memo->GapX = 3.5;
  Memo->GapY = 4.5;
  Memo->AutoShrink = "asFontSize";
  Memo->AutoShrinkMinSize = 7.5;
  auto *Picture = Find<TfrxPictureView>(*T, "Picture1");
  Picture->Center = true;
  Picture->Stretched = false;
  Picture->KeepAspectRatio = false;
  auto *Bar = Find<TfrxBarCodeView>(*T, "Bar1");
  Bar->BarType = "bcCode128";
  Bar->Expression = "<Labels.\"Awb\">";
  Bar->Text = "123";
  Bar->ShowText = false;
  Bar->Rotation = 180;
  // A two-dimensional barcode has other defaults: QR, no text under it.
  auto *Qr = Find<TfrxBarCodeView>(*T, "Qr1");
  Qr->BarType = "bcCode39";
  Qr->ShowText = true;
  // The values set on the objects reach Doc, which is what SaveToBytes writes, only after Sync.
  T->Sync();
  const QByteArray Saved = T->Doc.SaveToBytes();

  // A separate template is read from the bytes, so every value below comes from the file and
  // nothing is shared with T.
  auto R = Load(Saved);
  const auto *P2 = Find<TfrxReportPage>(*R, "Page1");
  QCOMPARE(P2->PaperSize, 256);
  QCOMPARE(P2->PaperWidth, 100.5);
  QCOMPARE(P2->PaperHeight, 50.25);
  QCOMPARE(P2->Landscape, true);
  QCOMPARE(P2->LeftMargin, 1.5);
  QCOMPARE(P2->TopMargin, 2.5);
  QCOMPARE(P2->RightMargin, 3.5);
  QCOMPARE(P2->BottomMargin, 4.5);
  const auto *B2 = Find<TfrxDataBand>(*R, "Band1");
  QCOMPARE(B2->StartNewPage, true);
  QCOMPARE(B2->DataSetName, QString("Labels"));
  QCOMPARE(B2->Columns, 3);
  QCOMPARE(B2->ColumnWidth, 40.5);
  QCOMPARE(B2->ColumnGap, 2.5);
  QCOMPARE(B2->RowCount, 7);
  const auto *M2 = Find<TfrxMemoView>(*R, "Memo1");
  QCOMPARE(M2->Left, 1.5);
  QCOMPARE(M2->Top, 2.5);
  QCOMPARE(M2->Width, 30.5);
  QCOMPARE(M2->Height, 10.5);
  QCOMPARE(M2->Visible, false);
  QCOMPARE(M2->Font.Name, QString("Courier New"));
  QCOMPARE(M2->Font.Height, -20);
  QCOMPARE(M2->Font.Style, 3);
  // Colours are compared as qint64 because QCOMPARE needs both sides to be the same type.
  QCOMPARE(M2->Font.Color, qint64(255));
  QCOMPARE(M2->Frame.Typ, 15);
  QCOMPARE(M2->Frame.Width, 2.5);
  QCOMPARE(M2->Frame.Color, qint64(128));
  QCOMPARE(M2->DataSetName, QString("Labels"));
  QCOMPARE(M2->DataField, QString("Awb"));
  QCOMPARE(M2->Text, QString("text"));
  QCOMPARE(M2->HAlign, QString("haRight"));
  QCOMPARE(M2->VAlign, QString("vaBottom"));
  QCOMPARE(M2->WordWrap, false);
  QCOMPARE(M2->Rotation, 90);
  QCOMPARE(M2->GapX, 3.5);
  QCOMPARE(M2->GapY, 4.5);
  QCOMPARE(M2->AutoShrink, QString("asFontSize"));
  QCOMPARE(M2->AutoShrinkMinSize, 7.5);
  const auto *Pic2 = Find<TfrxPictureView>(*R, "Picture1");
  QCOMPARE(Pic2->Center, true);
  QCOMPARE(Pic2->Stretched, false);
  QCOMPARE(Pic2->KeepAspectRatio, false);
  const auto *Bar2 = Find<TfrxBarCodeView>(*R, "Bar1");
  QCOMPARE(Bar2->BarType, QString("bcCode128"));
  QCOMPARE(Bar2->Expression, QString("<Labels.\"Awb\">"));
  QCOMPARE(Bar2->Text, QString("123"));
  QCOMPARE(Bar2->ShowText, false);
  QCOMPARE(Bar2->Rotation, 180);
  const auto *Qr2 = Find<TfrxBarCodeView>(*R, "Qr1");
  QCOMPARE(Qr2->BarType, QString("bcCode39"));
  QCOMPARE(Qr2->ShowText, true);

  // Read and written again unchanged, the template keeps its bytes.
  R->Sync();
  // The second save must equal the first, byte for byte.
  QCOMPARE(R->Doc.SaveToBytes(), Saved);
}

// No GUI application object is needed. The moc include follows because the test class is declared
// in this .cpp.
QTEST_GUILESS_MAIN(TestFrxClasses)
#include "tst_frxClasses.moc"
