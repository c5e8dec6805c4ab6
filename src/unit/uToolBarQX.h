#pragma once
// The common library's toolbar: a widget that keeps its items (TToolButtonQX),
// lays them out in rows, paints them (plainly or with a gradient and hot-track
// boxes) and can stand in for a window's menu bar by mirroring a TMainMenu with
// drop-down menus and a keyboard menu mode (F10, Alt, Alt+letter).
//
// There is no system toolbar control underneath: the widget does the control's
// part itself. Buttons are lightweight objects, not widgets; the toolbar paints
// them and routes the mouse to them.
//
// Where each part lives: items, properties, layout and mouse in uToolBarQX.cpp
// (the rows themselves in uToolBarRowLayout), painting and its colour maths in
// uToolBarPaintQX, drop-downs and the keyboard menu mode in the toolbar's
// TToolBarMenuTracker (uToolBarMenuTrackerQX), customising in uToolBarCustomizeQX.
#include "IFormControl.h"
#include "MenusQX.h"
#include "TImageList.h"
#include "TMainMenu.h"
#include "uToolBarPaintQX.h"

#include <QAction>
#include <QColor>
#include <QPixmap>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <memory>

struct TToolBarLayoutItem;
class TToolBarMenuTracker;
class TToolBarQX;

enum TToolButtonStyle
{
  tbsButton,
  tbsCheck,
  tbsDropDown,
  tbsSeparator,
  tbsDivider,
  tbsTextButton
};
enum TTBDrawingStyle
{
  dsNormal,
  dsGradient
};
enum TTBGradientDirection
{
  gdHorizontal,
  gdVertical
};
enum TEdgeStyle
{
  esNone,
  esRaised,
  esLowered
};
enum TCustomDrawStage
{
  cdPrePaint,
  cdPostPaint,
  cdPreErase,
  cdPostErase
};

// Sets are bit masks of these values.
enum TTBGradientDrawingOption
{
  gdoHotTrack = 0x1,
  gdoGradient = 0x2
};
enum TEdgeBorder
{
  ebLeft = 0x1,
  ebTop = 0x2,
  ebRight = 0x4,
  ebBottom = 0x8
};
// Draw state of an item, bit for bit the item state of a custom-draw request.
enum TCustomDrawStateFlag
{
  cdsSelected = 0x1,
  cdsGrayed = 0x2,
  cdsDisabled = 0x4,
  cdsChecked = 0x8,
  cdsFocused = 0x10,
  cdsDefault = 0x20,
  cdsHot = 0x40,
  cdsMarked = 0x80,
  cdsIndeterminate = 0x100,
  cdsShowKeyboardCues = 0x200,
  cdsNearHot = 0x400,
  cdsOtherSideHot = 0x800,
  cdsDropHilited = 0x1000
};
// Flags a button custom-draw handler may return.
enum TTBCustomDrawFlag
{
  tbNoEdges = 0x10000,
  tbHiliteHotTrack = 0x20000,
  tbNoOffset = 0x40000,
  tbNoMark = 0x80000,
  tbNoEtchedEffect = 0x100000
};

using TNotifyEventQX = std::function<void(QObject *Sender)>;
using TNotifyEventActualHeight = std::function<void(int NewValue)>;
using TTBCustomDrawEventQX = std::function<void(TToolBarQX *Sender, const QRect &ARect, bool &DefaultDraw)>;
using TTBAdvancedCustomDrawEventQX =
    std::function<void(TToolBarQX *Sender, const QRect &ARect, TCustomDrawStage Stage, bool &DefaultDraw)>;
class TToolButtonQX;
using TTBCustomDrawBtnEventQX =
    std::function<void(TToolBarQX *Sender, TToolButtonQX *Button, int State, bool &DefaultDraw)>;
using TTBAdvancedCustomDrawBtnEventQX =
    std::function<void(TToolBarQX *Sender, TToolButtonQX *Button, int State, TCustomDrawStage Stage,
                       int &Flags, bool &DefaultDraw)>;
using TTBNewButtonEventQX = std::function<void(TToolBarQX *Sender, int Index, TToolButtonQX *&Button)>;
using TTBCustomizeQueryEventQX = std::function<void(TToolBarQX *Sender, int Index, bool &Allow)>;
using TTBButtonEventQX = std::function<void(TToolBarQX *Sender, TToolButtonQX *Button)>;

// One toolbar item: a button, a check button, a drop-down button, a separator, a
// divider or a caption-only button. Owned by its toolbar (QObject child).
class TToolButtonQX : public QObject
{
  Q_OBJECT
public:
  explicit TToolButtonQX(TToolBarQX *AToolBar);
  ~TToolButtonQX() override;

  TToolBarQX *ToolBar() const { return FToolBar; }
  int Index() const;
  // Moves the item to another place in the toolbar's list.
  void SetIndex(int AIndex);

  QString Caption() const { return FCaption; }
  void SetCaption(const QString &AValue);
  TToolButtonStyle Style() const { return FStyle; }
  void SetStyle(TToolButtonStyle AValue);
  bool Down() const { return FDown; }
  void SetDown(bool AValue);
  bool Enabled() const { return FEnabled; }
  void SetEnabled(bool AValue);
  bool Visible() const { return FVisible; }
  void SetVisible(bool AValue);
  bool Grouped() const { return FGrouped; }
  void SetGrouped(bool AValue);
  bool AllowAllUp() const { return FAllowAllUp; }
  void SetAllowAllUp(bool AValue) { FAllowAllUp = AValue; }
  bool AutoSize() const { return FAutoSize; }
  void SetAutoSize(bool AValue);
  int ImageIndex() const { return FImageIndex; }
  void SetImageIndex(int AValue);
  bool Indeterminate() const { return FIndeterminate; }
  void SetIndeterminate(bool AValue);
  bool Marked() const { return FMarked; }
  void SetMarked(bool AValue);
  bool Wrap() const { return FWrap; }
  void SetWrap(bool AValue);
  // Width of a separator or divider; other items are as wide as the layout makes them.
  int Width() const;
  void SetWidth(int AValue);
  int Height() const { return FBounds.height(); }
  QString Hint() const { return FHint; }
  void SetHint(const QString &AValue) { FHint = AValue; }

  TPopupMenuQX *DropdownMenu() const { return FDropdownMenu; }
  void SetDropdownMenu(TPopupMenuQX *AValue);
  // The menu item the button mirrors: caption, checked (Down), enabled, hint,
  // image index and visibility follow it.
  QAction *MenuItem() const { return FMenuItem; }
  void SetMenuItem(QAction *AValue);
  // An action whose Checked drives Down and whose image index drives ImageIndex
  // while the button's value equals the action's; a click triggers it.
  QAction *Action() const { return FAction; }
  void SetAction(QAction *AValue);

  // Position within the toolbar as the layout placed it.
  QRect BoundsRect() const { return FBounds; }

  // The ordinary click: triggers the action or raises OnClick.
  void Click();
  // Asks the toolbar to drop the button's menu down; False when there is none or
  // another drop-down is showing.
  bool CheckMenuDropdown();

  TNotifyEventQX OnClick;

private:
  friend class TToolBarQX;
  friend class TToolBarMenuTracker;
  void Changed(bool ARelayout);
  void CaptionOrSizeChanged();
  void CopyFromMenuItem();
  void CopyFromAction();

  QPointer<TToolBarQX> FToolBar;
  QString FCaption;
  QString FHint;
  TToolButtonStyle FStyle = tbsButton;
  bool FDown = false;
  bool FEnabled = true;
  bool FVisible = true;
  bool FGrouped = false;
  bool FAllowAllUp = false;
  bool FAutoSize = false;
  bool FIndeterminate = false;
  bool FMarked = false;
  bool FWrap = false;
  int FImageIndex = -1;
  int FSepWidth = 6;
  QRect FBounds;
  QPointer<TPopupMenuQX> FDropdownMenu;
  QPointer<QAction> FMenuItem;
  QMetaObject::Connection FMenuItemLink;
  QPointer<QAction> FAction;
  QMetaObject::Connection FActionLink;
  bool FDownLinked = false;
  bool FImageLinked = false;
};

// Separators and dividers: items that are gaps, not buttons.
bool IsToolBarSeparator(const TToolButtonQX *AButton);

class TToolBarQX : public QWidget, public IHouseStyleControl
{
  Q_OBJECT
public:
  // Its buttons and rows are measured from the font and icons it is given.
  bool ScalesItself() const override { return true; }

  explicit TToolBarQX(QWidget *AParent = nullptr);
  ~TToolBarQX() override;

  // --- items
  int ButtonCount() const { return static_cast<int>(FItems.size()); }
  TToolButtonQX *Buttons(int AIndex) const;
  int RowCount() const { return FRowCount; }
  TToolButtonQX *ButtonAt(QPoint APos) const;
  // Keeps repositioning and size fitting back until the matching EndUpdate.
  void BeginUpdate() { ++FUpdateCount; }
  void EndUpdate();

  // --- properties
  int ButtonWidth() const { return FButtonWidth; }
  void SetButtonWidth(int AValue);
  int ButtonHeight() const { return FButtonHeight; }
  void SetButtonHeight(int AValue);
  QString Caption() const { return FCaption; }
  void SetCaption(const QString &AValue) { FCaption = AValue; }
  bool Customizable() const { return FCustomizable; }
  void SetCustomizable(bool AValue) { FCustomizable = AValue; }
  TTBDrawingStyle DrawingStyle() const { return FDrawingStyle; }
  void SetDrawingStyle(TTBDrawingStyle AValue);
  int EdgeBorders() const { return FEdgeBorders; }
  void SetEdgeBorders(int AValue);
  TEdgeStyle EdgeInner() const { return FEdgeInner; }
  void SetEdgeInner(TEdgeStyle AValue);
  TEdgeStyle EdgeOuter() const { return FEdgeOuter; }
  void SetEdgeOuter(TEdgeStyle AValue);
  bool Flat() const { return FFlat; }
  void SetFlat(bool AValue);
  QColor GradientStartColor() const { return FGradientStartColor; }
  void SetGradientStartColor(QColor AValue);
  QColor GradientEndColor() const { return FGradientEndColor; }
  void SetGradientEndColor(QColor AValue);
  TTBGradientDirection GradientDirection() const { return FGradientDirection; }
  void SetGradientDirection(TTBGradientDirection AValue);
  int GradientDrawingOptions() const { return FGradientDrawingOptions; }
  void SetGradientDrawingOptions(int AValue);
  bool HideClippedButtons() const { return FHideClippedButtons; }
  void SetHideClippedButtons(bool AValue);
  TImageList *Images() const { return FImages; }
  void SetImages(TImageList *AValue);
  TImageList *HotImages() const { return FHotImages; }
  void SetHotImages(TImageList *AValue);
  TImageList *DisabledImages() const { return FDisabledImages; }
  void SetDisabledImages(TImageList *AValue);
  int Indent() const { return FIndent; }
  void SetIndent(int AValue);
  bool List() const { return FList; }
  void SetList(bool AValue);
  TMainMenu *Menu() const { return FMenu; }
  void SetMenu(TMainMenu *AValue);
  bool ShowCaptions() const { return FShowCaptions; }
  void SetShowCaptions(bool AValue);
  bool AllowTextButtons() const { return FAllowTextButtons; }
  void SetAllowTextButtons(bool AValue);
  bool Transparent() const { return FTransparent; }
  void SetTransparent(bool AValue);
  bool Wrapable() const { return FWrapable; }
  void SetWrapable(bool AValue);
  bool AutoSize() const { return FAutoSize; }
  void SetAutoSize(bool AValue);
  // Fill colour behind the items when the toolbar is not transparent.
  QColor Color() const { return FColor; }
  void SetColor(QColor AValue);
  bool XPMenu() const { return FXPMenu; }
  void SetXPMenu(bool AValue) { FXPMenu = AValue; }
  QColor HotTrackColor() const { return FHotTrackColor; }
  void SetHotTrackColor(QColor AValue);
  // Where Customize() keeps a rearranged layout: the settings scope (file or
  // application name) and the key within it; nothing is kept while either is empty.
  QString CustomizeKeyName;
  QString CustomizeValueName;

  // The painter of the item or stage being custom drawn; none outside painting.
  QPainter *Canvas() const { return FCanvas; }
  TPopupMenuQX *TempMenu() const;
  bool InMenuLoop() const;
  // The height all rows of items need; the toolbar's height without items.
  int ActualHeight() const { return FActualHeight; }
  // Width and height the items need at the current width, edges included.
  QSize NeededSize() const;
  int HotIndex() const { return FHotIndex; }
  void SetHotIndex(int AIndex);
  // The button whose drop-down is showing, none otherwise.
  TToolButtonQX *DroppedButton() const;
  // Where the drop-down of AButton opens (global coordinates) for a menu
  // APopupHeight high: below the button, or above it when it would not fit on
  // the button's screen.
  QPoint DropDownPosition(const TToolButtonQX *AButton, int APopupHeight) const;
  // The item state the painter sees for a button (TCustomDrawStateFlag bits).
  int ItemState(const TToolButtonQX *AButton) const;
  // Every button's width and height multiplied by AFactor.
  void AdjustDPI(double AFactor);

  // --- menu mode
  // Enters the keyboard menu mode (opening AButton's drop-down when given) and
  // returns when it ends; the answer tells whether an item was chosen with Enter.
  bool TrackMenu(TToolButtonQX *AButton);
  void CancelMenu();
  // Rebuilds the mirrored buttons from the current menu.
  void RefreshMenu();
  TToolButtonQX *FindButtonFromCaption(const QString &AText) const;
  // The first visible, enabled button whose caption has ALetter after '&'.
  TToolButtonQX *FindAccelButton(QChar ALetter) const;

  // --- customising
  // Opens the rearranging dialog (only with Customizable).
  void Customize();
  void SaveLayout() const;
  bool RestoreLayout();
  // The order and visibility of the items as text (one line per item), and back.
  QString LayoutText() const;
  void RestoreLayoutFrom(const QString &AText);

  // --- events
  TTBCustomDrawEventQX OnCustomDraw;
  TTBAdvancedCustomDrawEventQX OnAdvancedCustomDraw;
  TTBCustomDrawBtnEventQX OnCustomDrawButton;
  TTBAdvancedCustomDrawBtnEventQX OnAdvancedCustomDrawButton;
  TNotifyEventQX OnPopupMenu;
  TNotifyEventActualHeight OnActualHeightChange;
  TTBButtonEventQX OnCustomizeAdded;
  TTBCustomizeQueryEventQX OnCustomizeCanInsert;
  TTBCustomizeQueryEventQX OnCustomizeCanDelete;
  TNotifyEventQX OnCustomized;
  TTBButtonEventQX OnCustomizeDelete;
  TNotifyEventQX OnCustomizing;
  TTBNewButtonEventQX OnCustomizeNewButton;
  TNotifyEventQX OnCustomizeReset;

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

protected:
  void paintEvent(QPaintEvent *AEvent) override;
  void resizeEvent(QResizeEvent *AEvent) override;
  void mousePressEvent(QMouseEvent *AEvent) override;
  void mouseMoveEvent(QMouseEvent *AEvent) override;
  void mouseReleaseEvent(QMouseEvent *AEvent) override;
  void mouseDoubleClickEvent(QMouseEvent *AEvent) override;
  void leaveEvent(QEvent *AEvent) override;
  void keyPressEvent(QKeyEvent *AEvent) override;
  void showEvent(QShowEvent *AEvent) override;
  void hideEvent(QHideEvent *AEvent) override;
  void changeEvent(QEvent *AEvent) override;
  bool event(QEvent *AEvent) override;

private:
  friend class TToolButtonQX;
  friend class TToolBarCustomizeDialog;
  friend class TToolBarMenuTracker;

  // layout
  void InsertButton(TToolButtonQX *AButton);
  void RemoveButton(TToolButtonQX *AButton);
  void MoveButton(TToolButtonQX *AButton, int AIndex);
  void RebuildButtons();
  void Reposition();
  // The items as the row layout sees them.
  QList<TToolBarLayoutItem> LayoutItems() const;
  QSize NaturalButtonSize(const TToolButtonQX *AButton) const;
  QSize ItemSize(const TToolButtonQX *AButton) const;
  int ImageWidth() const;
  int ImageHeight() const;
  void FitAutoSize();
  void ButtonChanged(TToolButtonQX *AButton, bool ARelayout);
  void CaptionsChanged();
  void UpdateEdges();

  // painting
  bool IsItemCustomDrawn(TCustomDrawStage AStage) const;
  bool IsToolBarCustomDrawn(TCustomDrawStage AStage) const;
  bool CustomDraw(const QRect &ARect, TCustomDrawStage AStage);
  bool CustomDrawButton(TToolButtonQX *AButton, int AState, TCustomDrawStage AStage, int &AFlags);
  bool GradientDrawToolBar(QPainter &APainter, const QRect &ARect);
  bool GradientDrawButton(TToolButtonQX *AButton, int AState, int &AFlags);
  void DefaultDrawButton(TToolButtonQX *AButton, int AState, int AFlags);
  void DrawButtonContent(QPainter &APainter, TToolButtonQX *AButton, int AState, QSize ASize);
  void DrawButtonSelf(QPainter &APainter, TToolButtonQX *AButton);
  void DrawEdges(QPainter &APainter);
  void FillGradient(QPainter &APainter, const QRect &AFill, const QRect &AGradient) const;

  // mouse
  void ClickButton(TToolButtonQX *AButton);
  void ReleaseGroup(TToolButtonQX *AButton);

  QList<TToolButtonQX *> FItems;
  int FUpdateCount = 0;
  int FRowCount = 0;
  int FActualHeight = 0;

  int FButtonWidth = 23;
  int FButtonHeight = 22;
  QString FCaption;
  bool FCustomizable = false;
  TTBDrawingStyle FDrawingStyle = dsNormal;
  int FEdgeBorders = ebTop;
  TEdgeStyle FEdgeInner = esRaised;
  TEdgeStyle FEdgeOuter = esLowered;
  bool FFlat = true;
  QColor FGradientStartColor;
  QColor FGradientEndColor;
  TTBGradientDirection FGradientDirection = gdVertical;
  int FGradientDrawingOptions = gdoHotTrack | gdoGradient;
  bool FHideClippedButtons = false;
  QPointer<TImageList> FImages;
  QPointer<TImageList> FHotImages;
  QPointer<TImageList> FDisabledImages;
  int FIndent = 0;
  bool FList = false;
  QPointer<TMainMenu> FMenu;
  bool FShowCaptions = false;
  bool FAllowTextButtons = false;
  bool FTransparent = false;
  bool FWrapable = true;
  bool FAutoSize = false;
  QColor FColor;
  bool FXPMenu = false;
  QColor FHotTrackColor = QColor(198, 211, 239);

  QPainter *FCanvas = nullptr;
  QPixmap FWorkBitmap;
  int FHotIndex = -1;
  int FPressedIndex = -1;
  bool FPressedInside = false;

  // Drop-downs and the keyboard menu mode.
  std::unique_ptr<TToolBarMenuTracker> FMenuTracker;
  QString FSavedLayout;
};
