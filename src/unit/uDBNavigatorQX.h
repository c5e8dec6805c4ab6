#pragma once
// The record navigator: a row (or column) of captioned buttons bound to a data
// source that move through a table and insert, edit, delete, post, cancel and
// refresh its records.
//
// TDBNavigQX is the plain navigator: the buttons, the data link, the rules that
// enable the buttons from the table's state, the keyboard handling and a layout
// that splits the width evenly. TDBNavigatorQX adds captions, glyph placement,
// the vertical orientation, a wider insert button for long captions and one
// event per editing button that takes the place of the built-in action.
#include "IFormControl.h"
#include "TAlign.h"
#include "TDataSource.h"

#include <QAbstractButton>
#include <QImage>
#include <QStringList>
#include <QWidget>

#include <array>
#include <functional>
#include <memory>

enum TNavigateBtn
{
  nbFirst,
  nbPrior,
  nbNext,
  nbLast,
  nbInsert,
  nbEdit,
  nbDelete,
  nbPost,
  nbCancel,
  nbRefresh
};
constexpr int NavigateBtnCount = 10;

// A set of buttons, one bit per TNavigateBtn.
class TButtonSet
{
public:
  constexpr TButtonSet() = default;
  constexpr TButtonSet(std::initializer_list<TNavigateBtn> AButtons)
  {
    for (TNavigateBtn B : AButtons)
      FBits |= 1u << B;
  }
  static constexpr TButtonSet All() { return Range(nbFirst, nbRefresh); }
  static constexpr TButtonSet Range(TNavigateBtn AFrom, TNavigateBtn ATo)
  {
    TButtonSet S;
    for (int I = AFrom; I <= ATo; ++I)
      S.FBits |= 1u << I;
    return S;
  }
  constexpr bool Contains(TNavigateBtn AButton) const { return FBits & (1u << AButton); }
  constexpr TButtonSet &Include(TNavigateBtn AButton)
  {
    FBits |= 1u << AButton;
    return *this;
  }
  constexpr bool operator==(const TButtonSet &) const = default;

private:
  unsigned FBits = 0;
};

enum TNavigOrientation
{
  noHorizontal,
  noVertical
};
enum TDSEnabled
{
  dseInActive = 1,
  dseReadOnly = 2
};
using TDSEnabledSet = int;
enum TButtonLayout
{
  blGlyphLeft,
  blGlyphRight,
  blGlyphTop,
  blGlyphBottom
};
// The navigator's Align: alNone keeps its own bounds (and the navigator trims
// them to whole buttons); any other value means the parent decides the size.

class TDBNavigQX;
using ENavClick = std::function<void(QObject *Sender, TNavigateBtn Button)>;
using TNotifyEvent = std::function<void(QObject *Sender)>;

// Asks the user before the built-in delete. Answers true unless the user
// cancelled. The composition root gives it the message dialog
// (AskNavigatorDelete); tests replace it with a TScopedOverride on the slot.
// With none given nothing is deleted.
using TNavigatorConfirmDelete = std::function<bool(QWidget *ANavigator, const QString &AText)>;
void SetNavigatorConfirmDelete(TNavigatorConfirmDelete AConfirm);
TNavigatorConfirmDelete &NavigatorConfirmDeleteSlot();
bool NavigatorConfirmDelete(QWidget *ANavigator, const QString &AText);
// The question asked before a record is deleted (ends in a no-break space).
QString NavigatorDeleteQuestion();

// One button of the navigator: a flat-capable push button with a caption and a
// two-frame glyph (normal, disabled) placed by layout, margin and spacing.
class TNavButton : public QAbstractButton
{
  Q_OBJECT
  Q_PROPERTY(QImage Glyph READ Glyph WRITE SetGlyph)
  Q_PROPERTY(int NumGlyphs READ NumGlyphs WRITE SetNumGlyphs)
public:
  TNavButton(TDBNavigQX *ANavigator, TNavigateBtn AIndex);

  TNavigateBtn Index() const { return FIndex; }
  QImage Glyph() const { return FGlyph; }
  void SetGlyph(const QImage &AGlyph);
  int NumGlyphs() const { return FNumGlyphs; }
  void SetNumGlyphs(int AValue);
  bool Flat() const { return FFlat; }
  void SetFlat(bool AValue);
  TButtonLayout Layout() const { return FLayout; }
  void SetLayout(TButtonLayout AValue);
  int Margin() const { return FMargin; }
  void SetMargin(int AValue);
  int Spacing() const { return FSpacing; }
  void SetSpacing(int AValue);
  // The hint the button shows while the navigator shows hints.
  QString Hint() const { return FHint; }
  void SetHint(const QString &AHint, bool AShowHint);

  // Where the glyph and the caption go inside the button's client area.
  static void CalcLayout(const QSize &AClient, const QSize &AGlyph, const QSize &AText, TButtonLayout ALayout,
                         int AMargin, int ASpacing, QPoint &AGlyphPos, QPoint &ATextPos);

  QSize sizeHint() const override;

protected:
  void paintEvent(QPaintEvent *AEvent) override;
  void mousePressEvent(QMouseEvent *AEvent) override;
  void enterEvent(QEnterEvent *AEvent) override;
  void leaveEvent(QEvent *AEvent) override;

private:
  TDBNavigQX *FNavigator;
  TNavigateBtn FIndex;
  QImage FGlyph;
  int FNumGlyphs = 1;
  bool FFlat = false;
  bool FHover = false;
  TButtonLayout FLayout = blGlyphLeft;
  int FMargin = -1;
  int FSpacing = 4;
  QString FHint;
};

// The navigator's link to its data source.
class TNavigDataLink : public TDataLink
{
public:
  explicit TNavigDataLink(TDBNavigQX *ANavigator) : FNavigator(ANavigator) {}
  ~TNavigDataLink() override;

protected:
  void ActiveChanged() override;
  void DataSetChanged() override;
  void EditingChanged() override;

private:
  TDBNavigQX *FNavigator;
};

class TDBNavigQX : public QWidget
{
  Q_OBJECT
public:
  explicit TDBNavigQX(QWidget *AParent = nullptr);
  ~TDBNavigQX() override;

  TDataSource *DataSource() const { return FDataLink->DataSource(); }
  void SetDataSource(TDataSource *ASource);
  TButtonSet VisibleButtons() const { return FVisibleButtons; }
  void SetVisibleButtons(TButtonSet AValue);
  TDSEnabledSet DSEnabled() const { return FDSEnabled; }
  void SetDSEnabled(TDSEnabledSet AValue);
  bool Flat() const { return FFlat; }
  void SetFlat(bool AValue);
  // Custom hints, one line per button in button order; an empty line keeps the
  // button's default hint. Given exactly the default hints, the list is cleared.
  QStringList Hints() const { return FHints; }
  void SetHints(const QStringList &AValue);
  static QStringList DefaultHints();
  bool ShowHint() const { return FShowHint; }
  void SetShowHint(bool AValue);
  bool ConfirmDelete() const { return FConfirmDelete; }
  void SetConfirmDelete(bool AValue) { FConfirmDelete = AValue; }
  TAlign Align() const { return FAlign; }
  void SetAlign(TAlign AValue);
  // A tab stop takes the keyboard focus (then Left, Right and Space work).
  bool TabStop() const { return focusPolicy() != Qt::NoFocus; }
  void SetTabStop(bool AValue);
  // The buttons' font: setting it sets every button's, reading reads the first.
  QFont ButtonFont() const;
  void SetButtonFont(const QFont &AFont);

  ENavClick BeforeAction;
  ENavClick OnClick;

  TNavButton *Button(TNavigateBtn AIndex) const { return FButtons[AIndex]; }
  TNavigateBtn FocusedButton() const { return FFocusedButton; }
  int BtnVisibleCount() const;
  // Performs a button's action (what a click does).
  virtual void BtnClick(TNavigateBtn AIndex);
  // Moves and sizes the navigator; the size is first fitted to whole buttons.
  void SetBounds(int ALeft, int ATop, int AWidth, int AHeight);
  // Finishes creation after the properties were set (a form file's loading).
  virtual void Loaded();

  // The enabling rules and the active-state update, run by the data link.
  void DataChanged();
  void EditingChanged();
  void ActiveChanged();

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

protected:
  // Fits the size to the visible buttons and places them.
  virtual void AdjustSize(int &AWidth, int &AHeight);
  // A button was clicked (the derived navigator puts its own events first).
  virtual void ButtonClicked(TNavigateBtn AIndex);
  bool IsAligned() const;
  void ApplyLayout();
  // Deletes the current record, asking first when ConfirmDelete is on.
  void DeleteRecord();
  // The table action of a button (move, insert, edit, delete with confirmation, post, cancel, refresh).
  void DataSetAction(TNavigateBtn AIndex);

  void resizeEvent(QResizeEvent *AEvent) override;
  void changeEvent(QEvent *AEvent) override;
  void keyPressEvent(QKeyEvent *AEvent) override;
  void focusInEvent(QFocusEvent *AEvent) override;
  void focusOutEvent(QFocusEvent *AEvent) override;
  bool event(QEvent *AEvent) override;

  bool FLoading = false;
  QSize FMinBtnSize{20, 18};

private:
  friend class TNavButton;
  void ButtonMouseDown(TNavigateBtn AIndex);
  void ApplyHints();
  void SetFocusedButton(TNavigateBtn AIndex);

  std::unique_ptr<TNavigDataLink> FDataLink;
  std::array<TNavButton *, NavigateBtnCount> FButtons{};
  TButtonSet FVisibleButtons = TButtonSet::All();
  TDSEnabledSet FDSEnabled = 0;
  bool FFlat = false;
  bool FShowHint = true;
  bool FConfirmDelete = true;
  TAlign FAlign = alNone;
  QStringList FHints;
  TNavigateBtn FFocusedButton = nbFirst;
  bool FAdjusting = false;
};

class TDBNavigatorQX : public TDBNavigQX, public IHouseStyleControl
{
  Q_OBJECT
public:
  explicit TDBNavigatorQX(QWidget *AParent = nullptr);
  ~TDBNavigatorQX() override;

  // The house style centres glyph and caption together on the buttons.
  void AdjustToHouseStyle() override;

  // Button captions in button order; a "|" in a caption starts a new line.
  QStringList Captions() const { return FCaptions; }
  void SetCaptions(const QStringList &AValue);
  static QStringList DefaultCaptions();
  TButtonLayout ButtonLayout() const { return FButtonLayout; }
  void SetButtonLayout(TButtonLayout AValue);
  int ButtonMargin() const { return FButtonMargin; }
  void SetButtonMargin(int AValue);
  int ButtonSpacing() const { return FButtonSpacing; }
  void SetButtonSpacing(int AValue);
  TNavigOrientation NavigOrientation() const { return FNavigOrientation; }
  void SetNavigOrientation(TNavigOrientation AValue);
  // True keeps the insert button as wide as the others whatever its caption.
  bool NeprovadetZvetseniBtnInsert() const { return FNeprovadetZvetseniBtnInsert; }
  void SetNeprovadetZvetseniBtnInsert(bool AValue);

  TNotifyEvent OnClickInsert;
  TNotifyEvent OnClickEdit;
  TNotifyEvent OnClickDelete;
  TNotifyEvent OnClickPost;
  TNotifyEvent OnClickCancel;
  TNotifyEvent OnClickRefresh;

  void BtnClick(TNavigateBtn AIndex) override;
  void UpperCase();
  // The width the visible buttons need for their captions.
  int CalcWidth() const;
  void Loaded() override;

protected:
  void AdjustSize(int &AWidth, int &AHeight) override;
  void ButtonClicked(TNavigateBtn AIndex) override;

private:
  void ApplyCaptions();
  void ApplyButtonLook();
  // The event that replaces a button's built-in action, when there is one.
  const TNotifyEvent *ButtonEvent(TNavigateBtn AIndex) const;
  // How much wider than the others a long insert caption makes its button.
  int InsertWidening() const;

  QStringList FCaptions;
  TButtonLayout FButtonLayout = blGlyphLeft;
  int FButtonMargin = 4;
  int FButtonSpacing = -1;
  TNavigOrientation FNavigOrientation = noHorizontal;
  bool FNeprovadetZvetseniBtnInsert = false;
};
