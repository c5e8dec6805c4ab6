#pragma once
// The layout engine behind TfrxReport: works a template's pages out band by
// band (titles, page headers and footers, data bands in columns, summaries),
// raising the report's before-print and after-print events for every band
// instance and object, and hands each page on as it is finished.
#include "frxReport.h"

#include <QHash>
#include <QSizeF>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

struct TfrxTextPart;

// Calls AFn for every object below AComponent, depth first.
template <typename F> void frxForEachComponent(const TfrxComponent &AComponent, F &&AFn)
{
  for (const auto &O : AComponent.Objects()) {
    AFn(*O);
    frxForEachComponent(*O, AFn);
  }
}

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
  std::vector<TfrxPreparedObject> FSpareObjects; // a streamed page's emptied storage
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
