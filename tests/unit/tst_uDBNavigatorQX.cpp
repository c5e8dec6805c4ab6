// The record navigator: which buttons the table's state enables, what a click
// does (own events, the delete question), how the width is shared among the
// buttons, captions, hints, glyphs, keyboard focus and the base form's margins.
#include "TJvMemoryData.h"
#include "TScopedOverride.h"
#include "uDBNavigatorQX.h"
#include "uFormQX.h"

#include <QtTest>

namespace {
// Builds a one-field in-memory table with ARecords posted rows whose Kod values run "100", "101",
// … and leaves it open. Source is declared after Table, so it is constructed after the table
// exists and destroyed before it.
struct TFixture
{
  TJvMemoryData Table;
  TDataSource Source{nullptr, &Table};
  explicit TFixture(int ARecords = 0)
  {
    Table.AddField("Kod", ftString, 10);
    Table.Open();
    for (int I = 0; I < ARecords; ++I) {
      Table.Append();
      Table.Fields(0)->SetValue(QString::number(100 + I));
      Table.Post();
    }
    // Returning to the first record is what makes every test start with First and Prior disabled,
    // as the "on the first" rows of enabling_data expect.
    Table.First();
  }
};

// The enabled state of every button as a string of ten 0/1, in button order.
QString Enabled(const TDBNavigQX &N)
{
  QString S;
  // The index is cast straight to TNavigateBtn, so the string follows the enum order. For example,
  // "0011111001" means First and Prior are off, Next through Delete are on, Post and Cancel are
  // off, and Refresh is on.
  for (int I = 0; I < NavigateBtnCount; ++I)
    S += N.Button(TNavigateBtn(I))->isEnabled() ? '1' : '0';
  return S;
}

// Collects widths only for the visible buttons, in enum order, so the list is as long as the
// visible count and hidden buttons never appear in it.
QList<int> Widths(const TDBNavigQX &N)
{
  QList<int> W;
  for (int I = 0; I < NavigateBtnCount; ++I)
    if (N.VisibleButtons().Contains(TNavigateBtn(I)))
      W << N.Button(TNavigateBtn(I))->width();
  return W;
}

// Replaces the delete question for one test and records what was asked.
struct TConfirmSpy
{
  QStringList Asked;
  bool Answer = true;
  // Asked and Answer are declared before Confirm, so they exist when the override is installed.
  // The lambda reads them through this at call time, so setting Answer after construction still
  // decides the reply.
  const TScopedOverride<TNavigatorConfirmDelete> Confirm{NavigatorConfirmDeleteSlot(),
                                                         [this](QWidget *, const QString &AText) {
                                                           Asked << AText;
                                                           return Answer;
                                                         }};
};
} // namespace

// Each private slot is a test; a slot ending in _data supplies the rows that QFETCH reads in the
// slot of the same name.
class TestDBNavigatorQX : public QObject
{
  Q_OBJECT
private slots:
  // Buttons in order: First Prior Next Last Insert Edit Delete Post Cancel Refresh.
  void enabling_data()
  {
    // records is the row count given to TFixture. dsEnabled is passed to SetDSEnabled. action is a
    // comma list replayed in order. expected is the Enabled() string afterwards.
    QTest::addColumn<int>("records");
    QTest::addColumn<bool>("readOnly");
    QTest::addColumn<int>("dsEnabled");
    QTest::addColumn<QString>("action");
    QTest::addColumn<QString>("expected");
    // On an empty open table only Insert and Refresh can do anything.
    QTest::newRow("empty table") << 0 << false << 0 << ""
                                 << "0000100001";
    // In browse state Post and Cancel stay off. On the first record only the forward moves are on.
    QTest::newRow("three records, on the first") << 3 << false << 0 << ""
                                                 << "0011111001";
    // One click on Next moves from record 1 to record 2, where all four move buttons are on.
    QTest::newRow("three records, in the middle") << 3 << false << 0 << "next"
                                                  << "1111111001";
    QTest::newRow("three records, on the last") << 3 << false << 0 << "last"
                                                << "1100111001";
    // Two Next clicks already reach record 3. The third click leaves it there, so the result
    // matches the "on the last" row.
    QTest::newRow("moved onto the last record, then Next") << 3 << false << 0 << "next,next,next"
                                                           << "1100111001";
    // Entering edit state turns Post and Cancel on. Because the cursor is still on the first
    // record, First and Prior stay off.
    QTest::newRow("editing") << 3 << false << 0 << "edit"
                             << "0011111111";
    // Appending into an empty table enables Edit, Delete, Post and Cancel as well as Insert, but
    // no move button.
    QTest::newRow("inserting into an empty table") << 0 << false << 0 << "append"
                                                   << "0000111111";
    // A read-only table switches off all five editing buttons and keeps the moves and Refresh.
    QTest::newRow("read-only table") << 3 << true << 0 << ""
                                     << "0011000001";
    // With dseReadOnly the editing buttons come out as on a writable table: the expected string
    // equals the plain three-record row.
    QTest::newRow("read-only table with dseReadOnly") << 3 << true << int(dseReadOnly) << ""
                                                      << "0011111001";
    QTest::newRow("empty read-only table with dseReadOnly") << 0 << true << int(dseReadOnly) << ""
                                                            << "0000100001";
    QTest::newRow("closed table") << 3 << false << 0 << "close"
                                  << "0000000000";
    // dseInActive keeps only the four move buttons enabled on a closed table.
    QTest::newRow("closed table with dseInActive") << 3 << false << int(dseInActive) << "close"
                                                   << "1111000000";
    QTest::newRow("navigator disabled") << 3 << false << 0 << "disable"
                                        << "0000000000";
    QTest::newRow("navigator enabled again") << 3 << false << 0 << "disable,enable"
                                             << "0011111001";
    // After Close and Open the expected string equals the empty-table row.
    QTest::newRow("table closed and opened again") << 3 << false << 0 << "close,open"
                                                   << "0000100001";
  }
  // Read-only and SetDSEnabled are applied before the data source is attached. Only "next" goes
  // through a navigator button; the other actions change the table or the widget directly, so the
  // navigator has to follow state changes it did not cause.
  void enabling()
  {
    QFETCH(int, records);
    QFETCH(bool, readOnly);
    QFETCH(int, dsEnabled);
    QFETCH(QString, action);
    QFETCH(QString, expected);
    TFixture Fx(records);
    Fx.Table.SetReadOnly(readOnly);
    TDBNavigQX N;
    N.SetDSEnabled(dsEnabled);
    N.SetDataSource(&Fx.Source);
    for (const QString &A : action.split(',', Qt::SkipEmptyParts)) {
      if (A == "next")
        N.Button(nbNext)->click();
      else if (A == "last")
        Fx.Table.Last();
      else if (A == "edit")
        Fx.Table.Edit();
      else if (A == "append")
        Fx.Table.Append();
      else if (A == "close")
        Fx.Table.Close();
      else if (A == "open")
        Fx.Table.Open();
      else if (A == "disable")
        N.setEnabled(false);
      else if (A == "enable")
        N.setEnabled(true);
    }
    QCOMPARE(Enabled(N), expected);
  }

  // The source lives in an inner block that ends while the navigator still exists. Afterwards the
  // navigator's DataSource() must be null and every button disabled.
  void dataSourceGoneDisablesEverything()
  {
    TJvMemoryData Table;
    Table.AddField("Kod", ftString, 10);
    Table.Open();
    TDBNavigQX N;
    {
      TDataSource Source(nullptr, &Table);
      N.SetDataSource(&Source);
      QCOMPARE(Enabled(N), QString("0000100001"));
    }
    QVERIFY(N.DataSource() == nullptr);
    QCOMPARE(Enabled(N), QString("0000000000"));
  }

  // The airline editor's case: delete asks first and deletes only after OK.
  void deleteAsksFirst_data()
  {
    // confirm is passed to SetConfirmDelete, answer is the reply the question returns, questions
    // is how many times it is asked, and recordsLeft is the row count after one Delete click on a
    // two-record table.
    QTest::addColumn<bool>("confirm");
    QTest::addColumn<bool>("answer");
    QTest::addColumn<int>("questions");
    QTest::addColumn<int>("recordsLeft");
    QTest::newRow("answered OK") << true << true << 1 << 1;
    QTest::newRow("answered Cancel") << true << false << 1 << 2;
    // With ConfirmDelete off nothing is asked, and the record is deleted, leaving 1 of 2.
    QTest::newRow("without ConfirmDelete") << false << false << 0 << 1;
  }
  void deleteAsksFirst()
  {
    QFETCH(bool, confirm);
    QFETCH(bool, answer);
    QFETCH(int, questions);
    QFETCH(int, recordsLeft);
    // Spy is built first. Recording is declared later on the same slot, and its lambda is the one
    // that captures the record count and the widget.
    TConfirmSpy Spy;
    Spy.Answer = answer;
    TFixture Fx(2);
    TDBNavigatorQX N;
    N.SetVisibleButtons({nbInsert, nbDelete});
    N.SetDataSource(&Fx.Source);
    N.SetConfirmDelete(confirm);
    // -1 stays if the question is never asked, so it cannot be mistaken for a real count.
    int RecordsWhenAsked = -1;
    QWidget *AskedFor = nullptr;
    TScopedOverride Recording(NavigatorConfirmDeleteSlot(), [&](QWidget *ANav, const QString &AText) {
      RecordsWhenAsked = Fx.Table.RecordCount();
      AskedFor = ANav;
      Spy.Asked << AText;
      return Spy.Answer;
    });
    N.Button(nbDelete)->click();
    QCOMPARE(Spy.Asked.size(), questions);
    if (questions) {
      // The question text ends in a no-break space, U+00A0, and is compared exactly.
      QCOMPARE(Spy.Asked[0], QString("Do you really want to delete this item?") + QChar(0x00A0));
      // The question is asked while both records still exist, so asking comes before deleting.
      QCOMPARE(RecordsWhenAsked, 2);
      // The navigator passes itself as the widget the question belongs to.
      QCOMPARE(AskedFor, static_cast<QWidget *>(&N));
    }
    QCOMPARE(Fx.Table.RecordCount(), recordsLeft);
  }

  // Without a delete question given (no composition root) nothing is deleted
  // unasked, and the log says why.
  void deleteWithoutQuestionKeepsTheRecord()
  {
    // A default-constructed TNavigatorConfirmDelete leaves the navigator with no question to ask.
    TScopedOverride NoQuestion(NavigatorConfirmDeleteSlot(), TNavigatorConfirmDelete());
    TFixture Fx(2);
    TDBNavigatorQX N;
    N.SetVisibleButtons({nbInsert, nbDelete});
    N.SetDataSource(&Fx.Source);
    // QTest fails the test if this exact warning is not emitted, so the warning is required, not
    // just tolerated.
    QTest::ignoreMessage(QtWarningMsg,
                         "The record navigator has no delete confirmation; the record is kept.");
    N.Button(nbDelete)->click();
    QCOMPARE(Fx.Table.RecordCount(), 2);
  }

  // A button's own event replaces its action; BeforeAction is then not raised.
  void ownEventsReplaceTheAction()
  {
    // Insert has its own event and Edit and Cancel do not, so one navigator shows both paths.
    TFixture Fx(2);
    TDBNavigatorQX N;
    N.SetDataSource(&Fx.Source);
    QList<TNavigateBtn> Before;
    N.BeforeAction = [&](QObject *, TNavigateBtn B) { Before << B; };
    QObject *InsertSender = nullptr;
    N.OnClickInsert = [&](QObject *S) { InsertSender = S; };
    N.Button(nbInsert)->click();
    // The own event receives the navigator, not the button, as its sender.
    QCOMPARE(InsertSender, static_cast<QObject *>(&N));
    QCOMPARE(Fx.Table.State(), dsBrowse);
    QCOMPARE(Fx.Table.RecordCount(), 2);
    QVERIFY(Before.isEmpty());

    // Without its event a button does the table's own action after BeforeAction.
    N.Button(nbEdit)->click();
    // Edit and Cancel run the table's own action, and each raises BeforeAction first.
    QCOMPARE(Fx.Table.State(), dsEdit);
    N.Button(nbCancel)->click();
    QCOMPARE(Fx.Table.State(), dsBrowse);
    QCOMPARE(Before, QList<TNavigateBtn>({nbEdit, nbCancel}));

    // With the table closed nothing happens at all.
    Fx.Table.Close();
    // BtnClick is called directly because every button is disabled on a closed table, and clicking
    // a disabled Qt button does nothing.
    N.BtnClick(nbInsert);
    QCOMPARE(Before.size(), 2);
  }

  // Without any data source, dseInActive still lets BeforeAction fire for First, Delete and
  // Refresh, and Refresh's own event runs once.
  void dseInActiveWithoutDataSource()
  {
    TDBNavigatorQX N;
    N.SetDSEnabled(dseInActive);
    QList<TNavigateBtn> Before;
    N.BeforeAction = [&](QObject *, TNavigateBtn B) { Before << B; };
    int Refreshes = 0;
    N.OnClickRefresh = [&](QObject *) { ++Refreshes; };
    N.BtnClick(nbFirst);
    N.BtnClick(nbDelete);
    N.BtnClick(nbRefresh);
    QCOMPARE(Before, QList<TNavigateBtn>({nbFirst, nbDelete, nbRefresh}));
    QCOMPARE(Refreshes, 1);
  }

  // The plain navigator raises OnClick after the action, also without a table.
  void baseNavigatorRaisesOnClick()
  {
    // Events record the enum value as a number: nbFirst 0, nbPrior 1, nbLast 3.
    TFixture Fx(3);
    TDBNavigQX N;
    N.SetDataSource(&Fx.Source);
    QStringList Events;
    N.BeforeAction = [&](QObject *, TNavigateBtn B) { Events << QString("before %1").arg(B); };
    // RecNo is read inside OnClick, so it shows the position after the action: Last gives 3, then
    // Prior gives 2.
    N.OnClick = [&](QObject *, TNavigateBtn B) {
      Events << QString("click %1 rec %2").arg(B).arg(Fx.Table.RecNo());
    };
    N.Button(nbLast)->click();
    N.Button(nbPrior)->click();
    Fx.Table.Close();
    // On the closed table only OnClick is raised, with RecNo 0 and no "before" entry.
    N.BtnClick(nbFirst);
    QCOMPARE(Events,
             QStringList({"before 3", "click 3 rec 3", "before 1", "click 1 rec 2", "click 0 rec 0"}));
  }

  // How the buttons share the navigator's size.
  void layout_data()
  {
    QTest::addColumn<QString>("kind");
    // visible is a bit mask indexed by enum value, and align is a TAlign value. expectedWidths
    // lists the width of each visible button in enum order.
    QTest::addColumn<int>("visible");
    QTest::addColumn<int>("align");
    QTest::addColumn<QSize>("requested");
    QTest::addColumn<QSize>("expectedSize");
    QTest::addColumn<QList<int>>("expectedWidths");
    // visible: a bit mask of TNavigateBtn.
    const int InsDel = (1 << nbInsert) | (1 << nbDelete);
    const int Moves = 0x0F;
    QTest::newRow("editor: 152 into two")
        << "derived" << InsDel << int(alNone) << QSize(152, 25) << QSize(152, 25) << QList<int>{76, 76};
    // 153 / 2 = 76 per button, so the navigator shrinks to 2 × 76 = 152.
    QTest::newRow("odd width trimmed to whole buttons")
        << "derived" << InsDel << int(alNone) << QSize(153, 25) << QSize(152, 25) << QList<int>{76, 76};
    // When aligned, the requested 103 is kept: 103 / 4 = 25 remainder 3, and the three spare
    // pixels land on the first, third and fourth buttons.
    QTest::newRow("aligned keeps the width, spreads the rest")
        << "base" << Moves << int(alTop) << QSize(103, 25) << QSize(103, 25) << QList<int>{26, 25, 26, 26};
    // Not aligned, 103 is cut to 4 × 25 = 100.
    QTest::newRow("base: not aligned trimmed")
        << "base" << Moves << int(alNone) << QSize(103, 25) << QSize(100, 25) << QList<int>{25, 25, 25, 25};
    // 241 / 10 = 24, so the navigator shrinks to 240.
    QTest::newRow("base: all ten, 241 wide")
        << "base" << 0x3FF << int(alNone) << QSize(241, 25) << QSize(240, 25) << QList<int>(10, 24);
    // A 10 × 5 request grows to 20 pixels per button and 18 high, giving 40 × 18.
    QTest::newRow("minimum size") << "derived" << InsDel << int(alNone) << QSize(10, 5) << QSize(40, 18)
                                  << QList<int>{20, 20};
    // In vertical orientation the height is split: 101 / 4 = 25, giving 100. The width of 10 is
    // raised to 20.
    QTest::newRow("vertical: heights split, minimum width")
        << "vertical" << Moves << int(alNone) << QSize(10, 101) << QSize(20, 100)
        << QList<int>{20, 20, 20, 20};
    // Two vertical buttons at 20 high grow to 18 each, giving 36; the width of 50 is kept.
    QTest::newRow("vertical: minimum height per button")
        << "vertical" << InsDel << int(alNone) << QSize(50, 20) << QSize(50, 36) << QList<int>{50, 50};
  }
  // "vertical" needs the derived class because only it has SetNavigOrientation, and it is set
  // before any bounds are applied.
  void layout()
  {
    QFETCH(QString, kind);
    QFETCH(int, visible);
    QFETCH(int, align);
    QFETCH(QSize, requested);
    QFETCH(QSize, expectedSize);
    QFETCH(QList<int>, expectedWidths);
    std::unique_ptr<TDBNavigQX> N;
    if (kind == "base") {
      N = std::make_unique<TDBNavigQX>();
    } else {
      auto D = std::make_unique<TDBNavigatorQX>();
      if (kind == "vertical")
        D->SetNavigOrientation(noVertical);
      N = std::move(D);
    }
    // Listing All in enum order makes Chosen, and so Sizes, follow the order of expectedWidths.
    std::initializer_list<TNavigateBtn> All = {nbFirst, nbPrior,  nbNext, nbLast,   nbInsert,
                                               nbEdit,  nbDelete, nbPost, nbCancel, nbRefresh};
    QList<TNavigateBtn> Chosen;
    for (TNavigateBtn B : All)
      if (visible & (1 << B))
        Chosen << B;
    TButtonSet Set;
    for (TNavigateBtn B : Chosen)
      Set.Include(B);
    N->SetVisibleButtons(Set);
    // The alignment is set before SetBounds, so the requested size is judged with it in force.
    N->SetAlign(TAlign(align));
    N->SetBounds(5, 7, requested.width(), requested.height());
    QCOMPARE(N->size(), expectedSize);
    QCOMPARE(N->pos(), QPoint(5, 7));
    QCOMPARE(N->BtnVisibleCount(), int(Chosen.size()));
    const bool Vertical = kind == "vertical";
    QList<int> Sizes;
    // Along is the running offset. Each visible button must start where the previous one ended,
    // starting at 0, and the total must equal the navigator's length.
    int Along = 0;
    for (TNavigateBtn B : Chosen) {
      QWidget *W = N->Button(B);
      Sizes << W->width();
      // Visible buttons touch each other and fill the navigator.
      QCOMPARE(Vertical ? W->y() : W->x(), Along);
      Along += Vertical ? W->height() : W->width();
      // Across the layout direction every button takes the navigator's full height, or full width
      // when vertical.
      QCOMPARE(Vertical ? W->width() : W->height(), Vertical ? N->width() : N->height());
    }
    QCOMPARE(Along, Vertical ? N->height() : N->width());
    QCOMPARE(Sizes, expectedWidths);
    // Hidden buttons are parked outside.
    for (TNavigateBtn B : All)
      if (!Chosen.contains(B)) {
        QVERIFY(N->Button(B)->isHidden());
        // A hidden button sits beyond the navigator's far edge, on the axis the buttons run along.
        QVERIFY(Vertical ? N->Button(B)->y() > N->height() : N->Button(B)->x() > N->width());
      }
  }

  // A long insert caption widens its button by the extra text width and
  // narrows the others; the switch turns that off.
  void insertWidening()
  {
    // 300 pixels over three buttons gives 100 each before any caption is changed.
    TDBNavigatorQX N;
    N.SetVisibleButtons({nbInsert, nbEdit, nbDelete});
    N.SetBounds(0, 0, 300, 25);
    QCOMPARE(Widths(N), QList<int>({100, 100, 100}));
    QStringList C = N.Captions();
    C[nbInsert] = "Přidat záznam";
    N.SetCaptions(C);
    // SetBounds is called again to lay the buttons out with the new caption.
    N.SetBounds(0, 0, 300, 25);
    const QFontMetrics Fm = N.fontMetrics();
    // X is how much wider the upper-cased caption is than the eight-character "PRIDATXY". Insert
    // gains X and each other button loses X / 2 in integer division; for example, X = 30 gives
    // 130, 85, 85.
    const int X = Fm.horizontalAdvance("PŘIDAT ZÁZNAM") - Fm.horizontalAdvance("PRIDATXY");
    QVERIFY(X > 0);
    QCOMPARE(Widths(N), QList<int>({100 + X, 100 - X / 2, 100 - X / 2}));
    QCOMPARE(N.Button(nbEdit)->x(), 100 + X);

    N.SetNeprovadetZvetseniBtnInsert(true);
    // The relayout after the switch is posted, so posted events are flushed before the widths are
    // read.
    QCoreApplication::sendPostedEvents(&N);
    QCOMPARE(Widths(N), QList<int>({100, 100, 100}));

    // Eight characters are not enough.
    N.SetNeprovadetZvetseniBtnInsert(false);
    C[nbInsert] = "Přidatxy";
    N.SetCaptions(C);
    QCoreApplication::sendPostedEvents(&N);
    QCOMPARE(Widths(N), QList<int>({100, 100, 100}));
  }

  void captions()
  {
    TDBNavigatorQX N;
    // By default the derived navigator hides First and shows Insert.
    QCOMPARE(N.Button(nbInsert)->text(), QString("Add"));
    QCOMPARE(N.Button(nbRefresh)->text(), QString("Refresh"));
    QVERIFY(N.Button(nbFirst)->isHidden());
    QVERIFY(!N.Button(nbInsert)->isHidden());
    // Only the first five captions are given. The "|" in the Insert caption becomes a CR LF line
    // break in the button text.
    N.SetCaptions({"A", "B", "C", "D", "Nový|záznam"});
    QCOMPARE(N.Button(nbInsert)->text(), QString("Nový\r\nzáznam"));
    QCOMPARE(N.Button(nbEdit)->text(), QString("Edit")); // a short list leaves the rest
    // UpperCase also upper-cases the default captions that were never set, such as Delete.
    N.UpperCase();
    QCOMPARE(N.Button(nbInsert)->text(), QString("NOVÝ\r\nZÁZNAM"));
    QCOMPARE(N.Button(nbDelete)->text(), QString("DELETE"));

    const QFontMetrics Fm = N.fontMetrics();
    N.SetVisibleButtons({nbEdit, nbDelete});
    // CalcWidth adds, for each visible button, its caption's text advance plus 45.
    QCOMPARE(N.CalcWidth(), Fm.horizontalAdvance("EDIT") + 45 + Fm.horizontalAdvance("DELETE") + 45);
  }

  void hints()
  {
    TDBNavigQX N;
    QCOMPARE(N.Button(nbFirst)->toolTip(), QString("First record"));
    QCOMPARE(N.Button(nbRefresh)->toolTip(), QString("Refresh data"));
    // Empty strings keep the default hint, which is why Edit still shows "Edit record".
    N.SetHints({"", "", "", "", "Nová aerolinka", "", "Smazat aerolinku"});
    QCOMPARE(N.Button(nbInsert)->toolTip(), QString("Nová aerolinka"));
    QCOMPARE(N.Button(nbEdit)->toolTip(), QString("Edit record"));
    QCOMPARE(N.Button(nbDelete)->toolTip(), QString("Smazat aerolinku"));
    // With ShowHint off, the tooltips are cleared rather than kept.
    N.SetShowHint(false);
    QCOMPARE(N.Button(nbInsert)->toolTip(), QString());
    N.SetShowHint(true);
    // Setting the defaults back stores no own hints: Hints() is empty, and every tooltip equals
    // the default.
    N.SetHints(TDBNavigQX::DefaultHints());
    QVERIFY(N.Hints().isEmpty());
    for (int I = 0; I < NavigateBtnCount; ++I)
      QCOMPARE(N.Button(TNavigateBtn(I))->toolTip(), TDBNavigQX::DefaultHints()[I]);
  }

  // The six editing buttons carry a glyph and its grey disabled copy.
  void glyphs()
  {
    TDBNavigQX N;
    for (int I = 0; I < NavigateBtnCount; ++I) {
      const QImage G = N.Button(TNavigateBtn(I))->Glyph();
      // The four move buttons, with indexes below nbInsert, carry no glyph.
      if (I < nbInsert) {
        QVERIFY(G.isNull());
        continue;
      }
      // Each glyph is two 16 × 16 frames side by side: coloured on the left, grey on the right.
      QCOMPARE(G.size(), QSize(32, 16));
      QCOMPARE(N.Button(TNavigateBtn(I))->NumGlyphs(), 2);
      int Coloured = 0;
      for (int Y = 0; Y < 16; ++Y)
        for (int X = 0; X < 16; ++X) {
          // Every grey pixel has R = G = B and the same alpha as the coloured pixel at the same
          // spot.
          const QRgb Grey = G.pixel(X + 16, Y);
          QCOMPARE(qRed(Grey), qGreen(Grey));
          QCOMPARE(qGreen(Grey), qBlue(Grey));
          QCOMPARE(qAlpha(Grey), qAlpha(G.pixel(X, Y)));
          const QRgb C = G.pixel(X, Y);
          // Counts visible pixels that are not grey. More than ten ensures the left frame is
          // really coloured; the failure message names the button index.
          Coloured += qAlpha(C) > 0 && (qRed(C) != qGreen(C) || qGreen(C) != qBlue(C));
        }
      QVERIFY2(Coloured > 10, qPrintable(QString::number(I)));
    }
  }

  void glyphAndCaptionPlacement_data()
  {
    QTest::addColumn<int>("layout");
    QTest::addColumn<int>("margin");
    QTest::addColumn<int>("spacing");
    QTest::addColumn<QSize>("text");
    QTest::addColumn<QPoint>("glyphPos");
    QTest::addColumn<QPoint>("textPos");
    // Client 76 x 25, glyph 16 x 16.
    QTest::newRow("house: centred together, 4 apart")
        << int(blGlyphLeft) << -1 << 4 << QSize(30, 13) << QPoint(13, 5) << QPoint(33, 6);
    // With margin 4 the glyph sits at x 4. The text is centred in the 56 pixels from 20 to 76: 20
    // + 13 = 33.
    QTest::newRow("margin 4, text centred in the rest")
        << int(blGlyphLeft) << 4 << -1 << QSize(30, 13) << QPoint(4, 5) << QPoint(33, 6);
    // With both values at -1, the free 76 − 16 − 30 = 30 pixels are split into three gaps of 10,
    // giving the glyph 10 and the text 10 + 16 + 10 = 36.
    QTest::newRow("both automatic: thirds")
        << int(blGlyphLeft) << -1 << -1 << QSize(30, 13) << QPoint(10, 5) << QPoint(36, 6);
    // The 50-pixel group again starts at 13, with the text first and the glyph at 13 + 30 + 4 =
    // 47.
    QTest::newRow("glyph right") << int(blGlyphRight) << -1 << 4 << QSize(30, 13) << QPoint(47, 5)
                                 << QPoint(13, 6);
    // With no caption the glyph alone is centred: (76 − 16) / 2 = 30.
    QTest::newRow("no caption: glyph alone centred")
        << int(blGlyphLeft) << -1 << 4 << QSize() << QPoint(30, 5) << QPoint(46, 13);
    // Glyph on top: glyph at y 1, text at 1 + 16 + 0 = 17, centred across at (76 − 30) / 2 = 23.
    QTest::newRow("glyph top") << int(blGlyphTop) << 1 << 0 << QSize(30, 8) << QPoint(30, 1)
                               << QPoint(23, 17);
  }
  void glyphAndCaptionPlacement()
  {
    QFETCH(int, layout);
    QFETCH(int, margin);
    QFETCH(int, spacing);
    QFETCH(QSize, text);
    QFETCH(QPoint, glyphPos);
    QFETCH(QPoint, textPos);
    QPoint G, T;
    // CalcLayout is static and returns both positions through G and T, so no button is needed.
    TNavButton::CalcLayout(QSize(76, 25), QSize(16, 16), text, TButtonLayout(layout), margin, spacing, G, T);
    QCOMPARE(G, glyphPos);
    QCOMPARE(T, textPos);
  }

  // Left and Right move among the visible buttons, Space clicks the focused one.
  void keyboard()
  {
    // The spy answers Cancel, so the Delete click at the end asks but keeps the record.
    TConfirmSpy Spy;
    Spy.Answer = false;
    TFixture Fx(1);
    QWidget W;
    // N is owned by W, its parent, so W's destruction deletes it.
    auto *N = new TDBNavigatorQX(&W);
    N->SetVisibleButtons({nbInsert, nbEdit, nbDelete});
    N->SetDataSource(&Fx.Source);
    // A tab stop lets the navigator take keyboard focus at all.
    N->SetTabStop(true);
    W.show();
    QVERIFY(QTest::qWaitForWindowExposed(&W));
    W.activateWindow();
    N->setFocus();
    QTRY_VERIFY(N->hasFocus());
    QCOMPARE(N->FocusedButton(), nbInsert); // the hidden first button is not kept
    QTest::keyClick(N, Qt::Key_Right);
    QCOMPARE(N->FocusedButton(), nbEdit);
    // Space clicks the focused Edit button, which puts the table into edit state.
    QTest::keyClick(N, Qt::Key_Space);
    QCOMPARE(Fx.Table.State(), dsEdit);
    QTest::keyClick(N, Qt::Key_Left);
    QTest::keyClick(N, Qt::Key_Left);
    // From Edit, two Left presses end on nbFirst, and one Right then returns to Insert.
    QCOMPARE(N->FocusedButton(), nbFirst);
    QTest::keyClick(N, Qt::Key_Right);
    QCOMPARE(N->FocusedButton(), nbInsert);

    // A mouse press on a button focuses the navigator and that button.
    N->clearFocus();
    QTest::mousePress(N->Button(nbDelete), Qt::LeftButton);
    QTest::mouseRelease(N->Button(nbDelete), Qt::LeftButton);
    // The press and release on Delete make it the focused button, and the click asks the spy once.
    QCOMPARE(N->FocusedButton(), nbDelete);
    QTRY_VERIFY(N->hasFocus());
    QCOMPARE(Spy.Asked.size(), 1);
  }

  // A window of the base form gives its navigators centred glyph and caption.
  void baseFormSetsMarginAndSpacing()
  {
    TFormQX F;
    auto *N = new TDBNavigatorQX(&F);
    // Before the form's Loaded, the navigator has margin 4 and spacing -1.
    QCOMPARE(N->ButtonMargin(), 4);
    QCOMPARE(N->ButtonSpacing(), -1);
    F.Loaded();
    // Loaded switches the form's navigators to margin -1 and spacing 4, the same values as the
    // "house" placement row, and passes them on to each button.
    QCOMPARE(N->ButtonMargin(), -1);
    QCOMPARE(N->ButtonSpacing(), 4);
    QCOMPARE(N->Button(nbDelete)->Margin(), -1);
    QCOMPARE(N->Button(nbDelete)->Spacing(), 4);
  }
};

// QTEST_MAIN creates the application and runs the slots. The moc include is needed because
// Q_OBJECT classes are declared in this .cpp.
QTEST_MAIN(TestDBNavigatorQX)
#include "tst_uDBNavigatorQX.moc"
