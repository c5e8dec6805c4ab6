#pragma once
// The "Print journal" window: the journal's entries newest first in a grid, a
// search box (air waybill number with or without dashes, house air waybill
// number, destination) and a date range, and "Reprint…", which asks for the
// pieces and hands the entry back to the main window to print them again.
#include "TDataSource.h"
#include "TJvMemoryData.h"
#include "uFormQX.h"
#include "uPrintJournal.h"

#include <functional>
#include <optional>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QTimer;
class TBitBtn;
class TDBGridEh;

class TfPrintJournal : public TFormQX
{
  Q_OBJECT
public:
  // Prints the pieces (as typed: "7", "3-5, 9", "all") of an entry again, on
  // the printer APrinter (empty: the configured one).
  using TReprintHandler =
      std::function<void(const TPrintJournalEntry &AEntry, const QString &APieces, const QString &APrinter)>;

  TfPrintJournal(QWidget *AParent, TReprintHandler AOnReprint);
  ~TfPrintJournal() override;

  // Shows the window modally.
  static void Open(QWidget *AParent, TReprintHandler AOnReprint);

  // The most entries the grid shows; a search narrows older ones down.
  static constexpr int MaxShown = 1000;

  // Fills the grid from the journal with the search box and the dates.
  void Search();
  // The entry of the grid's current row.
  std::optional<TPrintJournalEntry> SelectedEntry() const;
  // "Reprint…": asks for the pieces of the selected entry, then reprints them.
  void BtnReprintClick();

  // Asks which pieces to reprint; empty when the operator cancels. The default
  // asks with TfReprintPieces; tests answer for the operator.
  struct TReprintChoice
  {
    QString Pieces;
    QString Printer; // empty: the configured printer
  };
  std::function<std::optional<TReprintChoice>(const TPrintJournalEntry &)> OnAskPieces;

  QLineEdit *editSearch = nullptr;
  QCheckBox *chkFrom = nullptr, *chkTo = nullptr;
  QDateEdit *editFrom = nullptr, *editTo = nullptr;
  TDBGridEh *DBGridEh1 = nullptr;
  QLabel *labelCount = nullptr;
  TBitBtn *BtnReprint = nullptr;
  TBitBtn *BtnClose = nullptr;
  TJvMemoryData mdJournal;
  TDataSource DSmdJournal;

private:
  TReprintHandler FOnReprint;
  QList<TPrintJournalEntry> FEntries; // in the grid's order
  QTimer *FSearchTimer;
};

// Asks for the pieces of an entry to reprint: the entry's data above, a box for
// the pieces ("all" to start with), the printer (the configured one to start
// with), OK and Cancel. OK is refused, with the
// reason, while the pieces are not ones the entry printed.
class TfReprintPieces : public TFormQX
{
  Q_OBJECT
public:
  TfReprintPieces(QWidget *AParent, const TPrintJournalEntry &AEntry);

  // The pieces typed and the printer chosen, or nothing when cancelled.
  static std::optional<TfPrintJournal::TReprintChoice> Ask(QWidget *AParent,
                                                           const TPrintJournalEntry &AEntry);
  // The printer chosen; empty when it is the configured one.
  QString ChosenPrinter() const;

  // OK: checks the pieces and closes confirmed, or says what is wrong.
  void BtnOKClick();

  QLineEdit *editPieces = nullptr;
  QComboBox *cbPrinter = nullptr;
  QLabel *labelError = nullptr;
  TBitBtn *BtnOK = nullptr;
  TBitBtn *BtnZrusit = nullptr;

private:
  TPrintJournalEntry FEntry;
};
