#include "frxReport.h"

#include "SysExceptions.h"
#include "TPrinters.h"
#include "frxBarcode.h"
#include "frxExport.h"
#include "frxExpression.h"
#include "frxRender.h"

#include <QDate>
#include <QFileInfo>
#include <QLocale>
#include <QTime>
#include <algorithm>

namespace {
// Stands in the text of objects that show the page count until it is known.
const QChar TotalPagesMark(0xE000);

template <typename F> void ForEachComponent(const TfrxComponent &C, F &&AFn)
{
  for (const auto &O : C.Objects()) {
    AFn(*O);
    ForEachComponent(*O, AFn);
  }
}
} // namespace

TfrxReport::TPreviewHandler &TfrxReport::PreviewHandler()
{
  static TPreviewHandler H;
  return H;
}

TfrxReport::TDesignerHandler &TfrxReport::DesignerHandler()
{
  static TDesignerHandler H;
  return H;
}

TfrxReport::TPrintDialogHandler &TfrxReport::PrintDialogHandler()
{
  static TPrintDialogHandler H;
  return H;
}

void TfrxReport::SetPreviewHandler(TPreviewHandler AHandler)
{
  PreviewHandler() = std::move(AHandler);
}

void TfrxReport::SetDesignerHandler(TDesignerHandler AHandler)
{
  DesignerHandler() = std::move(AHandler);
}

void TfrxReport::SetPrintDialogHandler(TPrintDialogHandler AHandler)
{
  PrintDialogHandler() = std::move(AHandler);
}

TfrxReport::TfrxReport() : FTemplate(std::make_shared<TfrxTemplate>()) {}

TfrxReport::~TfrxReport() = default;

void TfrxReport::Clear()
{
  FTemplate = std::make_shared<TfrxTemplate>();
  FFileName.clear();
  FMissingFile.clear();
  FPrepared.clear();
  FStreamedPages = 0;
  FPageHeight = 0;
}

bool TfrxReport::LoadFromFile(const QString &AFileName, bool AExceptionIfNotFound)
{
  Clear();
  if (!QFileInfo(AFileName).isFile()) {
    if (AExceptionIfNotFound)
      throw EInOutError(QStringLiteral("The report template \"%1\" was not found.").arg(AFileName));
    FMissingFile = AFileName;
    return false;
  }
  auto T = std::make_shared<TfrxTemplate>();
  T->Doc.LoadFromFile(AFileName);
  T->Build(AFileName);
  FTemplate = std::move(T);
  FFileName = AFileName;
  return true;
}

QByteArray TfrxReport::SaveToBytes()
{
  if (!FTemplate->Root)
    throw Exception(QStringLiteral("There is no report template to save."));
  FTemplate->Sync();
  return FTemplate->Doc.SaveToBytes();
}

void TfrxReport::SaveToFile(const QString &AFileName)
{
  if (!FTemplate->Root)
    throw Exception(QStringLiteral("There is no report template to save."));
  FTemplate->Sync();
  FTemplate->Doc.SaveToFile(AFileName);
  FFileName = AFileName;
}

void TfrxReport::SetTemplate(std::shared_ptr<TfrxTemplate> ATemplate)
{
  FTemplate = ATemplate ? std::move(ATemplate) : std::make_shared<TfrxTemplate>();
  if (FTemplate->Root)
    FMissingFile.clear();
}

TfrxReportPage *TfrxReport::Pages(int AIndex) const
{
  if (AIndex >= 1 && AIndex <= PagesCount())
    return FTemplate->ReportPages[size_t(AIndex - 1)];
  if (!FMissingFile.isEmpty())
    throw EInOutError(QStringLiteral("The report template \"%1\" was not found.").arg(FMissingFile));
  throw Exception(QStringLiteral("The report has no page %1.").arg(AIndex));
}

TfrxComponent *TfrxReport::FindObject(const QString &AName) const
{
  return FTemplate->Root ? FTemplate->Root->FindObject(AName) : nullptr;
}

QStringList TfrxReport::Variables() const
{
  QStringList R;
  if (!FTemplate->Root)
    return R;
  if (const TfrxXmlNode *V = FTemplate->Doc.Root->FindChild(QStringLiteral("Variables")))
    for (const auto &I : V->Children)
      if (const QString N = I->Attr(QStringLiteral("Name")).trimmed(); !N.isEmpty())
        R << N;
  return R;
}

void TfrxReport::RegisterDataSet(const QString &AUserName, TfrxDataSource *ADataSet)
{
  FDataSets.insert(AUserName.toLower(), ADataSet);
  FDataSetNames.insert(AUserName.toLower(), AUserName);
}

QStringList TfrxReport::DataSetNames() const
{
  QStringList R = FDataSetNames.values();
  R.sort(Qt::CaseInsensitive);
  return R;
}

void TfrxReport::UnregisterDataSet(const QString &AUserName)
{
  FDataSets.remove(AUserName.toLower());
  FDataSetNames.remove(AUserName.toLower());
}

TfrxDataSource *TfrxReport::FindDataSet(const QString &AUserName) const
{
  return FDataSets.value(AUserName.toLower(), nullptr);
}

std::map<QString, QStringList> TfrxReport::ReferencedDataSets() const
{
  std::map<QString, QStringList> R;
  auto Add = [&R](const QString &ADs, const QString &AField) {
    if (ADs.isEmpty())
      return;
    QString Key = ADs;
    for (const auto &KV : R)
      if (KV.first.compare(ADs, Qt::CaseInsensitive) == 0)
        Key = KV.first;
    QStringList &L = R[Key];
    if (!AField.isEmpty() && !L.contains(AField, Qt::CaseInsensitive))
      L << AField;
  };
  auto AddPart = [&Add](const TfrxTextPart &P) {
    if (P.Kind == TfrxTextPart::tpField)
      Add(P.DataSet, P.Field);
    for (const auto &Ref : P.Refs)
      Add(Ref.first, Ref.second);
  };
  if (!FTemplate->Root)
    return R;
  if (const TfrxXmlNode *D = FTemplate->Doc.Root->FindChild(QStringLiteral("Datasets")))
    for (const auto &I : D->Children)
      Add(I->Attr(QStringLiteral("DataSetName")), QString());
  ForEachComponent(*FTemplate->Root, [&](const TfrxComponent &C) {
    if (auto *D = dynamic_cast<const TfrxDataBand *>(&C))
      Add(D->DataSetName, QString());
    if (auto *V = dynamic_cast<const TfrxView *>(&C)) {
      if (!V->DataField.isEmpty())
        Add(V->DataSetName, V->DataField);
      if (auto *M = dynamic_cast<const TfrxMemoView *>(V))
        for (const auto &P : frxParseText(M->Text))
          AddPart(P);
      if (auto *B = dynamic_cast<const TfrxBarCodeView *>(V); B && !B->Expression.isEmpty())
        AddPart(frxParseExpression(B->Expression));
    }
  });
  return R;
}

// ---------------------------------------------------------------- the engine

class TfrxReport::TEngine
{
public:
  TEngine(TfrxReport &AReport, std::shared_ptr<TfrxTemplate> ATemplate)
      : FReport(AReport), FTpl(std::move(ATemplate))
  {
  }
  // Prepares every page. With ASink each page goes there once it is whole and
  // is let go at once, unless the total page count is shown: then all pages
  // are made first and handed over at the end. Answers the pages kept.
  std::vector<TfrxPreparedPage> Run(const std::function<void(TfrxPreparedPage &)> &ASink = {});
  int PageCount() const { return FPageCount; }

private:
  struct TPart
  {
    enum TKind
    {
      kLiteral,
      kField,
      kPage,
      kTotalPages,
      kLine,
      kEmpty
    };
    TKind Kind = kLiteral;
    QString Text;
    TfrxDataSource *DataSet = nullptr;
  };
  using TParts = std::vector<TPart>;

  TfrxReport &FReport;
  std::shared_ptr<TfrxTemplate> FTpl;
  std::vector<TfrxPreparedPage> FPages; // the page being made last
  int FPageCount = 0;
  std::function<void(TfrxPreparedPage &)> FSink; // set while pages are streamed
  QHash<const TfrxComponent *, TParts> FTexts;
  QStringList FVariables;
  bool FTotalPagesUsed = false;

  TfrxReportPage *FPage = nullptr;
  std::vector<TfrxBand *> FPageHeaders, FPageFooters, FTitles;
  std::vector<TfrxView *> FPageObjects;
  double FLeft = 0, FTop = 0, FBottom = 0, FWidth = 0, FCurY = 0;
  bool FBodyOnPage = false;
  int FColumn = 0;
  double FRowTop = 0, FRowMax = 0;
  bool FRowOnEmptyPage = false;
  TfrxDataBand *FColumnBand = nullptr;
  int FLine = 0;
  // Shrunk font heights of the run: most memos show the same text on every
  // label, and measuring it is a text layout each time.
  struct TShrinkKey
  {
    const TfrxMemoView *Memo;
    QString Text, FontName;
    int FontHeight, FontStyle, Rotation;
    double Width, Height, GapX, MinSize;
    bool operator==(const TShrinkKey &O) const
    {
      return Memo == O.Memo && Text == O.Text && FontName == O.FontName && FontHeight == O.FontHeight &&
             FontStyle == O.FontStyle && Rotation == O.Rotation && Width == O.Width && Height == O.Height &&
             GapX == O.GapX && MinSize == O.MinSize;
    }
    friend size_t qHash(const TShrinkKey &K, size_t ASeed)
    {
      return qHashMulti(ASeed, quintptr(K.Memo), K.Text, K.FontHeight, K.Width, K.Height);
    }
  };
  QHash<TShrinkKey, std::pair<int, bool>> FShrunk;
  int ShrunkFontHeight(const TfrxMemoView &AMemo, const QString &AText, const QSizeF &ABox, bool &AWrap);

  void Compile();
  TPart CompilePart(const TfrxTextPart &P, const TfrxComponent &AOwner);
  TfrxDataSource *DataSetFor(const QString &AName, const QString &AField, const TfrxComponent &AOwner);
  QString Evaluate(const TParts &AParts) const;

  void RunPage(TfrxReportPage *APage);
  void StartPage(bool AFirst);
  void EndPage();
  void NewPage();
  void CloseRow();
  void RunDataBand(TfrxDataBand *ABand);
  void OutputBand(TfrxBand *ABand);
  double OutputFixedBand(TfrxBand *ABand, double AY);
  std::vector<TfrxComponent *> PlaceObjects(const std::vector<TfrxComponent *> &AObjects, double AX,
                                            double AY);
  void Before(TfrxComponent *C)
  {
    if (FReport.OnBeforePrint)
      FReport.OnBeforePrint(C);
  }
  void After(TfrxComponent *C)
  {
    if (FReport.OnAfterPrint)
      FReport.OnAfterPrint(C);
  }
};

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

void TfrxReport::TEngine::Compile()
{
  FVariables = FReport.Variables();
  ForEachComponent(*FTpl->Root, [&](const TfrxComponent &C) {
    TParts Parts;
    if (auto *D = dynamic_cast<const TfrxDataBand *>(&C)) {
      if (!D->DataSetName.isEmpty())
        DataSetFor(D->DataSetName, QString(), C);
      return;
    }
    auto *V = dynamic_cast<const TfrxView *>(&C);
    if (!V)
      return;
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

std::vector<TfrxPreparedPage> TfrxReport::TEngine::Run(const std::function<void(TfrxPreparedPage &)> &ASink)
{
  Compile();
  // A page can go before the next is made only when none shows the page count.
  if (!FTotalPagesUsed)
    FSink = ASink;
  // Pages shown inside other pages (subreports) are not printed on their own.
  QStringList SubPages;
  ForEachComponent(*FTpl->Root, [&](const TfrxComponent &C) {
    if (C.ClassName() == u"TfrxSubreport")
      SubPages << C.Node()->Attr(QStringLiteral("Page"));
  });
  for (TfrxReportPage *P : FTpl->ReportPages)
    if (!SubPages.contains(P->Name, Qt::CaseInsensitive))
      RunPage(P);
  if (FPageCount == 0 && !FTpl->ReportPages.empty())
    RunPage(FTpl->ReportPages.front());
  if (FTotalPagesUsed) {
    const QString Total = QString::number(FPages.size());
    for (auto &Page : FPages)
      for (auto &O : Page.Objects)
        O.Text.replace(TotalPagesMark, Total);
  }
  if (ASink && !FSink) {
    for (auto &Page : FPages)
      ASink(Page);
    FPages.clear();
  }
  return std::move(FPages);
}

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
  std::stable_sort(Body.begin(), Body.end(), [](TfrxBand *A, TfrxBand *B) { return A->Top < B->Top; });
  StartPage(true);
  for (TfrxBand *B : Body) {
    if (auto *D = dynamic_cast<TfrxDataBand *>(B))
      RunDataBand(D);
    else
      OutputBand(B);
  }
  CloseRow();
  for (TfrxBand *B : Summaries)
    OutputBand(B);
  EndPage();
}

void TfrxReport::TEngine::StartPage(bool AFirst)
{
  TfrxPreparedPage P;
  P.PaperWidth = FPage->PaperWidth;
  P.PaperHeight = FPage->PaperHeight;
  P.Landscape = FPage->Landscape;
  P.Template = FTpl;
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
  for (TfrxComponent *O : PlaceObjects(Objs, FLeft, FTop))
    After(O);
  if (AFirst)
    for (TfrxBand *T : FTitles)
      OutputBand(T);
  for (TfrxBand *H : FPageHeaders)
    if (!AFirst || H->Node()->Attr(QStringLiteral("PrintOnFirstPage"), QStringLiteral("True")) != u"False")
      FCurY += OutputFixedBand(H, FCurY);
}

void TfrxReport::TEngine::EndPage()
{
  CloseRow();
  double Y = FBottom;
  for (TfrxBand *F : FPageFooters)
    Y += OutputFixedBand(F, Y);
  if (FSink) {
    FSink(FPages.back());
    FPages.pop_back();
  }
}

void TfrxReport::TEngine::NewPage()
{
  EndPage();
  StartPage(false);
}

void TfrxReport::TEngine::CloseRow()
{
  if (FColumn > 0) {
    FCurY = FRowTop + FRowMax;
    FColumn = 0;
    FColumnBand = nullptr;
  }
}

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
  if (FShrunk.size() >= 1024) // a run of unique texts
    FShrunk.clear();
  const int H = frxShrunkFontHeight(AMemo, AText, ABox, AWrap);
  FShrunk.insert(Key, {H, AWrap});
  return H;
}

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
    if (auto *M = dynamic_cast<TfrxMemoView *>(V); M && M->ShrinksToFit() && !O.Text.isEmpty()) {
      const int H = ShrunkFontHeight(*M, O.Text, O.Rect.size(), O.Wrap);
      if (H != M->Font.ToQFont().pixelSize() || O.Wrap)
        O.FontHeight = H;
    }
    if (auto *B = dynamic_cast<const TfrxBarCodeView *>(V)) {
      // A label with an error box where its barcode should be is a wrong label:
      // nothing is printed rather than that.
      auto S = std::make_shared<TfrxBarcodeSymbol>(
          frxEncodeBarcode(B->BarType, O.Text, B->ShowText, B->ErrorLevel));
      if (!S->Error.isEmpty())
        throw EConvertError(QStringLiteral("The barcode \"%1\" cannot be made from \"%2\": %3.")
                                .arg(B->Name, O.Text, S->Error));
      if (FSink)
        O.Symbol = std::move(S);
    }
    if (auto *Pic = dynamic_cast<TfrxPictureView *>(V))
      O.Picture = Pic->Picture.Graphic();
    Out.push_back(std::move(O));
  }
  return Done;
}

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
  After(ABand);
  for (TfrxComponent *O : Done)
    After(O);
  ABand->Height = TemplateHeight;
}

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

// ---------------------------------------------------------------- running

bool TfrxReport::PrepareReport(bool AClearLastReport)
{
  if (AClearLastReport)
    FPrepared.clear();
  FStreamedPages = 0;
  if (!FTemplate->Root) {
    if (!FMissingFile.isEmpty())
      throw EInOutError(QStringLiteral("The report template \"%1\" was not found.").arg(FMissingFile));
    TfrxPreparedPage Blank; // an empty report still has its one (blank) page
    Blank.Template = FTemplate;
    FPrepared.push_back(std::move(Blank));
    return true;
  }
  // The run works on its own copy: event handlers and OnPrepareTemplate change
  // objects for this output only, and the prepared pages keep the copy they
  // were made from. The loaded template (what the designer edits and saves)
  // stays as it was.
  std::shared_ptr<TfrxTemplate> Copy = FTemplate->Clone(FFileName);
  if (OnPrepareTemplate)
    OnPrepareTemplate(*Copy);
  TEngine E(*this, std::move(Copy));
  std::vector<TfrxPreparedPage> Pages = E.Run();
  for (auto &P : Pages)
    FPrepared.push_back(std::move(P));
  return true;
}

double TfrxReport::PageHeight() const
{
  if (FPageHeight > 0)
    return FPageHeight;
  return PagesCount() ? MmToUnits(FTemplate->ReportPages.front()->PaperHeight) : MmToUnits(297);
}

QString TfrxReport::DocumentTitle() const
{
  if (!ReportOptions.Name.isEmpty())
    return ReportOptions.Name;
  if (!FFileName.isEmpty())
    return QFileInfo(FFileName).completeBaseName();
  return QStringLiteral("Report");
}

bool TfrxReport::Print()
{
  FLastJobId = 0;
  FLastPrinterName.clear();
  if (FPrepared.empty())
    PrepareReport(true);
  if (PrintOptions.ShowDialog && PrintDialogHandler() && !PrintDialogHandler()(*this))
    return false;
  QString Queue = PrinterName;
  if (Queue.isEmpty()) {
    const TPrinters::TSnapshot Printers = TPrinters::Snapshot();
    const QStringList &Names = Printers.Names;
    const int Index = PrinterIndex >= 0 ? PrinterIndex : Printers.Current;
    if (Names.isEmpty() || Index < 0)
      throw EInOutError(QStringLiteral("No printer is installed."));
    if (Index >= Names.size())
      throw EInOutError(QStringLiteral("There is no printer number %1 (%2 printers are installed).")
                            .arg(Index)
                            .arg(Names.size()));
    Queue = Names[Index];
  }
  const int OwnJob = OnPrintToQueue ? OnPrintToQueue(Queue) : 0;
  FLastJobId = OwnJob ? OwnJob
                      : frxPrintPages(FPrepared, Queue, DocumentTitle(), std::max(1, PrintOptions.Copies),
                                      QPointF(PrintOptions.OffsetXmm, PrintOptions.OffsetYmm));
  FLastPrinterName = Queue;
  if (OnPrintReport)
    OnPrintReport();
  return true;
}

void TfrxReport::ShowReport(bool AClearLastReport)
{
  PrepareReport(AClearLastReport);
  ShowPreparedReport();
}

void TfrxReport::ShowPreparedReport()
{
  if (!PreviewHandler())
    throw Exception(QStringLiteral("The report preview is not available."));
  PreviewHandler()(*this);
}

void TfrxReport::DesignReport(bool AModal, bool AMDIChild)
{
  Q_UNUSED(AMDIChild);
  if (!DesignerHandler())
    throw Exception(QStringLiteral("The report designer is not available."));
  DesignerHandler()(*this, AModal);
}

void TfrxReport::Export(TfrxCustomExportFilter &AFilter)
{
  if (FPrepared.empty())
    PrepareReport(true);
  if (AFilter.Title.isEmpty())
    AFilter.Title = DocumentTitle();
  AFilter.Export(FPrepared);
}

void TfrxReport::PrepareAndExport(TfrxCustomExportFilter &AFilter)
{
  FPrepared.clear();
  FStreamedPages = 0;
  if (AFilter.Title.isEmpty())
    AFilter.Title = DocumentTitle();
  if (!FTemplate->Root || KeepPreparedPages) {
    // Nothing to stream (the blank page, or the missing file's error), or
    // the pages are wanted afterwards.
    PrepareReport(true);
    AFilter.Export(FPrepared);
    return;
  }
  std::shared_ptr<TfrxTemplate> Copy = FTemplate->Clone(FFileName);
  if (OnPrepareTemplate)
    OnPrepareTemplate(*Copy);
  TEngine E(*this, std::move(Copy));
  AFilter.BeginPages();
  try {
    E.Run([&AFilter](TfrxPreparedPage &APage) { AFilter.AddPage(APage); });
  } catch (...) {
    AFilter.AbortPages();
    throw;
  }
  AFilter.EndPages();
  FStreamedPages = E.PageCount();
}
