#pragma once
// Prepared pages kept in a spool file (TSpoolFile) instead of in memory, for a
// preview of a long run: each page is written as it is made and read back when
// it is shown, printed or exported, so that only the last couple of pages read
// are held. The objects' views are stored as their place in the template of
// the run (all pages of a run share it) and the pictures once each in memory
// (the logo is the same picture on every label). Barcode symbols are not
// stored: pages read back encode their barcodes when drawn, as kept pages do.
#include "frxPreparedPages.h"

#include <QHash>
#include <QImage>
#include <memory>
#include <vector>

class TSpoolFile;

class TfrxPreparedPageSpool
{
public:
  // Opens an empty spool file; raises EInOutError when none can be made.
  TfrxPreparedPageSpool();
  ~TfrxPreparedPageSpool();
  TfrxPreparedPageSpool(const TfrxPreparedPageSpool &) = delete;
  TfrxPreparedPageSpool &operator=(const TfrxPreparedPageSpool &) = delete;

  // Writes the page after those written before. Raises EInOutError when the
  // file lost a write (a full disk), and Exception for a page of another
  // template than the first page's.
  void Append(const TfrxPreparedPage &APage);
  // Ends the writing; raises EInOutError when anything written was lost.
  // Pages are read only after it.
  void Finish();
  int Count() const { return int(FOffsets.size()); }
  // The page AIndex (from 0) as it was appended; nullptr out of range. Raises
  // EInOutError when it cannot be read back.
  std::shared_ptr<const TfrxPreparedPage> Page(int AIndex);

private:
  std::unique_ptr<TSpoolFile> FFile;
  std::vector<qint64> FOffsets;
  bool FFinished = false;
  std::shared_ptr<const TfrxTemplate> FTemplate;
  std::vector<const TfrxView *> FViews; // the template's views, depth first
  QHash<const TfrxView *, int> FViewIndex;
  std::vector<QImage> FImages;    // distinct pictures of the pages
  QHash<qint64, int> FImageIndex; // QImage::cacheKey() -> FImages index
  struct TCached
  {
    int Index = -1;
    std::shared_ptr<const TfrxPreparedPage> Page;
  };
  TCached FCache[2]; // the last two pages read, newest first

  void UseTemplate(const std::shared_ptr<const TfrxTemplate> &ATemplate);
  int ImageIndex(const QImage &AImage);
  void CheckWritten();
};
