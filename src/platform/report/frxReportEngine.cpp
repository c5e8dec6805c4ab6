/*
 * Lays out a report's pages from a template. Compile runs once per run: it checks every dataset
 * and field that data bands, memos and barcodes use, and it turns each object's text into parts.
 * Run then lays out each printable page in template order. Each band instance places its objects
 * through PlaceObjects, which calls Before on each object and evaluates its parts. EndPage either
 * keeps the finished page or, when a sink is set, hands it over and reuses its object storage.
 * Objects that show the total page count get a mark that is replaced once all pages exist, so
 * streaming is turned off whenever any object shows that total.
 */
#include "frxReportEngine.h"

#include "SysExceptions.h"
#include "frxBarcode.h"
#include "frxExpression.h"
#include "frxRender.h"

#include <QDate>
#include <QLocale>
#include <QTime>
#include <algorithm>

namespace {
// Stands in the text of objects that show the page count until it is known.
const QChar TotalPagesMark(0xE000);
} // namespace

// Looks the dataset up with letter case ignored and, when a field is named, checks that the
// dataset has it. Either failure raises and names the object, so an unbound dataset stops the run
// before any page is made. An empty AField checks only the dataset.
TfrxDataSource *TfrxReport::TEngine::DataSetFor(const QString &AName, const QString &AField,
                                                const TfrxComponent &AOwner)
{
  TfrxDataSource *Ds = FReport.FindDataSet(AName);
  if (!Ds)
    throw Exception(
        QStringLiteral("The report object \"%1\" uses the dataset \"%2\", which is not available.")
            .arg(AOwner.Name, AName));
  if (!AField.isEmpty() && !Ds->HasField(AField))
    throw Exception(
        QStringLiteral("The report object \"%1\" uses the field \"%2\", which the dataset \"%3\" does "
                       "not have.")
            .arg(AOwner.Name, AField, AName));
  return Ds;
}

// Field parts keep the dataset pointer, so Evaluate does no lookup per record. Date and Time are
// fixed here, when the run compiles, so every page of one run shows the same value.
TfrxReport::TEngine::TPart TfrxReport::TEngine::CompilePart(const TfrxTextPart &P,
                                                            const TfrxComponent &AOwner)
{
  TPart R;
  switch (P.Kind) {
  case TfrxTextPart::tpLiteral:
    R.Text = P.Text;
    break;
  case TfrxTextPart::tpField:
    R.Kind = TPart::kField;
    R.DataSet = DataSetFor(P.DataSet, P.Field, AOwner);
    R.Text = P.Field;
    break;
  case TfrxTextPart::tpName: {
    const QString N = P.Text;
    if (N.compare(QStringLiteral("Page#"), Qt::CaseInsensitive) == 0 ||
        N.compare(QStringLiteral("Page"), Qt::CaseInsensitive) == 0)
      R.Kind = TPart::kPage;
    else if (N.compare(QStringLiteral("TotalPages#"), Qt::CaseInsensitive) == 0 ||
             N.compare(QStringLiteral("TotalPages"), Qt::CaseInsensitive) == 0) {
      R.Kind = TPart::kTotalPages;
      // Run reads this flag to turn streaming off and to fill in the mark afterwards.
      FTotalPagesUsed = true;
    } else if (N.compare(QStringLiteral("Line#"), Qt::CaseInsensitive) == 0 ||
               N.compare(QStringLiteral("Line"), Qt::CaseInsensitive) == 0)
      R.Kind = TPart::kLine;
    else if (N.compare(QStringLiteral("Date"), Qt::CaseInsensitive) == 0)
      R.Text = QLocale().toString(QDate::currentDate(), QLocale::ShortFormat);
    else if (N.compare(QStringLiteral("Time"), Qt::CaseInsensitive) == 0)
      R.Text = QLocale().toString(QTime::currentTime(), QLocale::ShortFormat);
    else if (FVariables.contains(N, Qt::CaseInsensitive))
      R.Kind = TPart::kEmpty;
    else
      throw Exception(QStringLiteral("The report object \"%1\" uses \"%2\", which is neither a field nor a "
                                     "variable of the report.")
                          .arg(AOwner.Name, N));
    break;
  }
  // The complex expression's fields are checked only for their existence.
  case TfrxTextPart::tpComplex:
    // No script language: the expression stays empty, but the fields it names
    // must exist, like everywhere else.
    for (const auto &Ref : P.Refs)
      DataSetFor(Ref.first, Ref.second, AOwner);
    R.Kind = TPart::kEmpty;
    break;
  }
  return R;
}

// Data bands are only checked for their dataset. Memos use DataField before Text. Barcodes use
// Expression, then DataField, then their fixed Text. Any other kind of object gets no entry in
// FTexts, so PlaceObjects leaves its text empty.
void TfrxReport::TEngine::Compile()
{
  // This has to come before any CompilePart call, because name parts are checked against
  // FVariables.
  FVariables = FReport.Variables();
  frxForEachComponent(*FTpl->Root, [&](const TfrxComponent &C) {
    TParts Parts;
    if (auto *D = dynamic_cast<const TfrxDataBand *>(&C)) {
      if (!D->DataSetName.isEmpty())
        DataSetFor(D->DataSetName, QString(), C);
      return;
    }
    auto *V = dynamic_cast<const TfrxView *>(&C);
    if (!V)
      return;
    // A memo's Text has CRLF turned into LF before it is parsed.
    if (auto *M = dynamic_cast<const TfrxMemoView *>(V)) {
      if (!M->DataField.isEmpty())
        Parts.push_back(CompilePart({TfrxTextPart::tpField, {}, M->DataSetName, M->DataField, {}}, C));
      else
        for (const auto &P :
             frxParseText(QString(M->Text).replace(QStringLiteral("\r\n"), QStringLiteral("\n"))))
          Parts.push_back(CompilePart(P, C));
    } else if (auto *B = dynamic_cast<const TfrxBarCodeView *>(V)) {
      if (!B->Expression.isEmpty())
        Parts.push_back(CompilePart(frxParseExpression(B->Expression), C));
      else if (!B->DataField.isEmpty())
        Parts.push_back(CompilePart({TfrxTextPart::tpField, {}, B->DataSetName, B->DataField, {}}, C));
      else
        Parts.push_back(TPart{TPart::kLiteral, B->Text, nullptr});
    } else {
      return;
    }
    FTexts.insert(&C, std::move(Parts));
  });
}

QString TfrxReport::TEngine::Evaluate(const TParts &AParts) const
{
  // A single literal is returned as it is, without building a new string.
  if (AParts.size() == 1 && AParts[0].Kind == TPart::kLiteral)
    return AParts[0].Text;
  QString R;
  for (const TPart &P : AParts) {
    switch (P.Kind) {
    case TPart::kLiteral:
      R += P.Text;
      break;
    case TPart::kField:
      R += P.DataSet->FieldText(P.Text);
      break;
    case TPart::kPage:
      // FPageCount counts the pages started so far across all printable pages. For example, the
      // parts "Page ", page, " of ", total give "Page 3 of " plus the mark on the third page.
      R += QString::number(FPageCount);
      break;
    case TPart::kTotalPages:
      R += TotalPagesMark;
      break;
    case TPart::kLine:
      R += QString::number(FLine);
      break;
    case TPart::kEmpty:
      break;
    }
  }
  return R;
}

// The pages are returned only when there is no sink. With a sink, the pages have already been
// handed over and the returned vector is empty.
std::vector<TfrxPreparedPage> TfrxReport::TEngine::Run(const std::function<void(TfrxPreparedPage &)> &ASink)
{
  Compile();
  // A page can go before the next is made only when none shows the page count.
  if (!FTotalPagesUsed)
    FSink = ASink;
  // Pages shown inside other pages (subreports) are not printed on their own.
  QStringList SubPages;
  // Pages named by a subreport's Page attribute.
  frxForEachComponent(*FTpl->Root, [&](const TfrxComponent &C) {
    if (C.ClassName() == u"TfrxSubreport")
      SubPages << C.Node()->Attr(QStringLiteral("Page"));
  });
  for (TfrxReportPage *P : FTpl->ReportPages)
    if (!SubPages.contains(P->Name, Qt::CaseInsensitive))
      RunPage(P);
  // When every page is a subreport page, the first page is still run, so a report always has at
  // least one page.
  if (FPageCount == 0 && !FTpl->ReportPages.empty())
    RunPage(FTpl->ReportPages.front());
  if (FTotalPagesUsed) {
    // For example, a run of 5 pages turns every mark into "5".
    const QString Total = QString::number(FPages.size());
    for (auto &Page : FPages)
      for (auto &O : Page.Objects)
        O.Text.replace(TotalPagesMark, Total);
  }
  // Here a sink was given but not streamed to: the pages go to it only now, after the marks are
  // replaced, and are then released.
  if (ASink && !FSink) {
    for (auto &Page : FPages)
      ASink(Page);
    FPages.clear();
  }
  return std::move(FPages);
}

// Sorts the page's bands by role. Bands of any other kind are ignored.
void TfrxReport::TEngine::RunPage(TfrxReportPage *APage)
{
  FPage = APage;
  FPageHeaders.clear();
  FPageFooters.clear();
  FTitles.clear();
  FPageObjects.clear();
  std::vector<TfrxBand *> Body, Summaries;
  for (const auto &O : APage->Objects()) {
    if (auto *B = dynamic_cast<TfrxBand *>(O.get())) {
      switch (B->Kind()) {
      case bkReportTitle:
        FTitles.push_back(B);
        break;
      case bkReportSummary:
        Summaries.push_back(B);
        break;
      case bkPageHeader:
        FPageHeaders.push_back(B);
        break;
      case bkPageFooter:
        FPageFooters.push_back(B);
        break;
      case bkMasterData:
      case bkHeader:
      case bkFooter:
        Body.push_back(B);
        break;
      default:
        break; // group, child, detail and overlay bands are kept but not laid out
      }
    } else if (auto *V = dynamic_cast<TfrxView *>(O.get())) {
      FPageObjects.push_back(V);
    }
  }
  // A stable sort keeps the template order of bands that have equal Top values.
  std::stable_sort(Body.begin(), Body.end(), [](TfrxBand *A, TfrxBand *B) { return A->Top < B->Top; });
  StartPage(true);
  for (TfrxBand *B : Body) {
    if (auto *D = dynamic_cast<TfrxDataBand *>(B))
      RunDataBand(D);
    else
      OutputBand(B);
  }
  // Closes an open multi-column row, so that the summaries start below its tallest band.
  CloseRow();
  for (TfrxBand *B : Summaries)
    OutputBand(B);
  EndPage();
}

// The body area is computed from the margins in report units. FBottom is reduced by the heights of
// the page footers, so the body stops above them.
void TfrxReport::TEngine::StartPage(bool AFirst)
{
  TfrxPreparedPage P;
  P.PaperWidth = FPage->PaperWidth;
  P.PaperHeight = FPage->PaperHeight;
  P.Landscape = FPage->Landscape;
  P.Template = FTpl;
  P.Objects = std::move(FSpareObjects);
  // A moved-from vector's state is unspecified, so it is reset to empty.
  FSpareObjects = {};
  FPages.push_back(std::move(P));
  ++FPageCount;
  FReport.FPageHeight = MmToUnits(FPage->PaperHeight);
  FLeft = MmToUnits(FPage->LeftMargin);
  FTop = MmToUnits(FPage->TopMargin);
  FWidth = MmToUnits(FPage->PaperWidth - FPage->LeftMargin - FPage->RightMargin);
  FBottom = MmToUnits(FPage->PaperHeight - FPage->BottomMargin);
  for (TfrxBand *F : FPageFooters)
    FBottom -= F->Height;
  FCurY = FTop;
  FBodyOnPage = false;
  FColumn = 0;
  FColumnBand = nullptr;

  // Objects placed on the page itself appear on every page, behind the bands.
  std::vector<TfrxComponent *> Objs(FPageObjects.begin(), FPageObjects.end());
  // Page objects are placed at the margin origin. Before was called for each of them in
  // PlaceObjects, and After follows here.
  for (TfrxComponent *O : PlaceObjects(Objs, FLeft, FTop))
    After(O);
  if (AFirst)
    for (TfrxBand *T : FTitles)
      OutputBand(T);
  // PrintOnFirstPage defaults to True, and only the exact text "False" hides the header on the
  // first page. Headers stack up, and a hidden header uses no height.
  for (TfrxBand *H : FPageHeaders)
    if (!AFirst || H->Node()->Attr(QStringLiteral("PrintOnFirstPage"), QStringLiteral("True")) != u"False")
      FCurY += OutputFixedBand(H, FCurY);
}

// The footers stack down from FBottom into the room StartPage kept for them.
void TfrxReport::TEngine::EndPage()
{
  CloseRow();
  double Y = FBottom;
  for (TfrxBand *F : FPageFooters)
    Y += OutputFixedBand(F, Y);
  if (FSink) {
    FSink(FPages.back());
    // The next page's objects go where this page's were: no storage given
    // back and asked for again on every page.
    FSpareObjects = std::move(FPages.back().Objects);
    // clear keeps the capacity of the moved vector, so the next page's objects reuse that storage.
    FSpareObjects.clear();
    FPages.pop_back();
  }
}

// The next page is started as not the first, so report titles are not repeated.
void TfrxReport::TEngine::NewPage()
{
  EndPage();
  StartPage(false);
}

// Ends a multi-column row below its tallest band: a row top of 100 with bands 20 and 30 high gives
// FCurY 130.
void TfrxReport::TEngine::CloseRow()
{
  if (FColumn > 0) {
    FCurY = FRowTop + FRowMax;
    FColumn = 0;
    FColumnBand = nullptr;
  }
}

// An unbound dataset has already raised in Compile. FLine counts records from 1 for Line#. Without
// a dataset, the band prints RowCount times, and a RowCount of 0 prints nothing.
void TfrxReport::TEngine::RunDataBand(TfrxDataBand *ABand)
{
  if (!ABand->DataSetName.isEmpty()) {
    TfrxDataSource *Ds = FReport.FindDataSet(ABand->DataSetName);
    FLine = 0;
    for (Ds->First(); !Ds->Eof(); Ds->Next()) {
      ++FLine;
      OutputBand(ABand);
    }
  } else {
    for (FLine = 1; FLine <= ABand->RowCount; ++FLine)
      OutputBand(ABand);
  }
  CloseRow();
}

// Memoizes the shrunk font height, and the wrap flag, by memo, text, font, rotation, box, gap and
// minimum size.
int TfrxReport::TEngine::ShrunkFontHeight(const TfrxMemoView &AMemo, const QString &AText, const QSizeF &ABox,
                                          bool &AWrap)
{
  const TShrinkKey Key{
      &AMemo,         AText,        AMemo.Font.Name, AMemo.Font.Height, int(AMemo.Font.Style),
      AMemo.Rotation, ABox.width(), ABox.height(),   AMemo.GapX,        AMemo.AutoShrinkMinSize};
  if (auto It = FShrunk.constFind(Key); It != FShrunk.constEnd()) {
    AWrap = It->second;
    return It->first;
  }
  // Clearing the cache at 1024 entries keeps a long run of distinct texts from growing it without
  // bound.
  if (FShrunk.size() >= 1024) // a run of unique texts
    FShrunk.clear();
  const int H = frxShrunkFontHeight(AMemo, AText, ABox, AWrap);
  FShrunk.insert(Key, {H, AWrap});
  return H;
}

// Before is called for every view in order. Invisible views are still listed in Done, so the
// caller calls After for them too, but they are not placed.
std::vector<TfrxComponent *> TfrxReport::TEngine::PlaceObjects(const std::vector<TfrxComponent *> &AObjects,
                                                               double AX, double AY)
{
  std::vector<TfrxComponent *> Done;
  Done.reserve(AObjects.size());
  auto &Out = FPages.back().Objects;
  for (TfrxComponent *C : AObjects) {
    auto *V = dynamic_cast<TfrxView *>(C);
    if (!V)
      continue;
    Before(V);
    Done.push_back(V);
    if (!V->Visible)
      continue;
    TfrxPreparedObject O;
    O.View = V;
    O.Rect = QRectF(AX + V->Left, AY + V->Top, V->Width, V->Height);
    if (auto It = FTexts.constFind(V); It != FTexts.constEnd())
      O.Text = Evaluate(*It);
    // One kind each: a memo (most objects) is looked for first and once.
    if (auto *M = dynamic_cast<TfrxMemoView *>(V)) {
      if (M->ShrinksToFit() && !O.Text.isEmpty()) {
        const int H = ShrunkFontHeight(*M, O.Text, O.Rect.size(), O.Wrap);
        // FontHeight is set only when the shrunk height differs from the memo's own size or the
        // text must wrap.
        if (H != M->Font.PixelSize() || O.Wrap)
          O.FontHeight = H;
      }
    } else if (auto *B = dynamic_cast<const TfrxBarCodeView *>(V)) {
      // A label with an error box where its barcode should be is a wrong label:
      // nothing is printed rather than that.
      auto S = std::make_shared<TfrxBarcodeSymbol>(
          frxEncodeBarcode(B->BarType, O.Text, B->ShowText, B->ErrorLevel));
      // An encoding error raises EConvertError and ends the run.
      if (!S->Error.isEmpty())
        throw EConvertError(QStringLiteral("The barcode \"%1\" cannot be made from \"%2\": %3.")
                                .arg(B->Name, O.Text, S->Error));
      // The symbol is kept on the object only when pages are streamed. Otherwise it was encoded
      // only to check it.
      if (FSink)
        O.Symbol = std::move(S);
    } else if (auto *Pic = dynamic_cast<TfrxPictureView *>(V)) {
      O.Picture = Pic->Picture.Graphic();
    }
    Out.push_back(std::move(O));
  }
  return Done;
}

// The band's height is saved and restored, so a Before handler can change it for this instance
// only.
void TfrxReport::TEngine::OutputBand(TfrxBand *ABand)
{
  const double TemplateHeight = ABand->Height;
  Before(ABand);
  if (!ABand->Visible) {
    ABand->Height = TemplateHeight;
    return;
  }
  auto *D = dynamic_cast<TfrxDataBand *>(ABand);
  const int Cols = D ? std::max(1, D->Columns) : 1;
  // A row closes when another band comes or the row is full: with Columns 3, FColumn 3 starts a
  // new row.
  if (FColumn > 0 && (D != FColumnBand || FColumn >= Cols))
    CloseRow();
  const double Eps = 1e-6;
  if (FColumn == 0) {
    // A band that does not fit goes to a new page, unless nothing is on this one
    // yet: then it is output here, clipped, rather than never.
    if ((ABand->StartNewPage || ABand->Height > FBottom - FCurY + Eps) && FBodyOnPage)
      NewPage();
    FRowTop = FCurY;
    FRowMax = 0;
    FRowOnEmptyPage = !FBodyOnPage;
  } else if (ABand->Height > FBottom - FRowTop + Eps && !FRowOnEmptyPage) {
    // The rest of the row cannot take this band: it starts the next page. A row
    // begun on an empty page keeps its columns there, clipped like its first band.
    NewPage();
    FRowTop = FCurY;
    FRowMax = 0;
    FRowOnEmptyPage = true;
  }
  double X = FLeft;
  if (Cols > 1) {
    // When ColumnWidth is unset, the width without the gaps is split evenly: FWidth 180, 3 columns
    // and gap 6 give 56, and column 2 starts 124 right of FLeft.
    const double W = D->ColumnWidth > 0 ? D->ColumnWidth : (FWidth - (Cols - 1) * D->ColumnGap) / Cols;
    X += FColumn * (W + D->ColumnGap);
  }
  std::vector<TfrxComponent *> Objs;
  Objs.reserve(ABand->Objects().size());
  for (const auto &O : ABand->Objects())
    Objs.push_back(O.get());
  const std::vector<TfrxComponent *> Done = PlaceObjects(Objs, X, FRowTop);
  FBodyOnPage = true;
  FRowMax = std::max(FRowMax, ABand->Height);
  if (Cols > 1) {
    ++FColumn;
    FColumnBand = D;
  } else {
    FCurY = FRowTop + ABand->Height;
  }
  // After is called for the band first, then for its objects.
  After(ABand);
  for (TfrxComponent *O : Done)
    After(O);
  ABand->Height = TemplateHeight;
}

// Places a page header or footer at AY with no page break and no columns. It answers the height
// used, 0 when the band is hidden, which callers add to their Y.
double TfrxReport::TEngine::OutputFixedBand(TfrxBand *ABand, double AY)
{
  const double TemplateHeight = ABand->Height;
  Before(ABand);
  double Used = 0;
  if (ABand->Visible) {
    std::vector<TfrxComponent *> Objs;
    for (const auto &O : ABand->Objects())
      Objs.push_back(O.get());
    const std::vector<TfrxComponent *> Done = PlaceObjects(Objs, FLeft, AY);
    Used = ABand->Height;
    After(ABand);
    for (TfrxComponent *O : Done)
      After(O);
  }
  ABand->Height = TemplateHeight;
  return Used;
}
