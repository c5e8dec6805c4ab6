#pragma once
// The menu side of a toolbar that stands in for a menu bar: dropping a button's
// menu down, moving between the drop-downs with the arrow keys and the mouse
// while one is open, and the keyboard menu mode (F10, Alt, Alt+letter).
//
// Each toolbar owns one tracker, which holds all of its drop-down state; while
// the toolbar is shown the tracker watches the application's events.
#include <QObject>
#include <QPoint>
#include <QPointer>

class QAction;
class QEventLoop;
class QKeyEvent;
class TPopupMenuQX;
class TToolBarQX;
class TToolButtonQX;

class TToolBarMenuTracker : public QObject
{
  Q_OBJECT
public:
  explicit TToolBarMenuTracker(TToolBarQX *AToolBar);
  ~TToolBarMenuTracker() override;

  // The popup built for a mirrored menu item's drop-down, holding its subitems.
  TPopupMenuQX *TempMenu() const { return FTempMenu; }
  bool InMenuLoop() const { return FInMenuLoop; }
  // A drop-down is open or has just closed and its closing is not yet handled.
  bool MenuDropped() const { return FMenuDropped; }
  bool PopupShown() const { return static_cast<bool>(FShownPopup); }
  TToolButtonQX *DroppedButton() const { return FDroppedButton; }
  bool KeyboardCues() const { return FKeyboardCues; }

  // Shows AButton's menu below it and returns when it has closed; False when
  // there is nothing to drop down or another drop-down is showing.
  bool DropDown(TToolButtonQX *AButton);
  bool TrackMenu(TToolButtonQX *AButton);
  void CancelMenu();
  // Gives items lent to the temporary popup back to their menu item.
  void RestoreTempMenuItems();
  // A key that reached the toolbar; False when not in menu mode.
  bool MenuModeKeyPress(QKeyEvent *AEvent);

  // Watches the application's keys and mouse while the toolbar is shown.
  void StartWatching();
  // Stops watching when the toolbar hides (unless a drop-down is still open), and for good.
  void StopWatchingOnHide();
  void StopWatching();

protected:
  bool eventFilter(QObject *AWatched, QEvent *AEvent) override;
  bool event(QEvent *AEvent) override;

private:
  void SimulateClick(TToolButtonQX *AButton);
  TToolButtonQX *NextGroupedButton(int AFrom, int ADirection) const;
  void SwitchDropDown(TToolButtonQX *AButton);
  void ClosePopups();
  bool InDropDownTree(QObject *AObject) const;
  bool DropDownFilter(QObject *AWatched, QEvent *AEvent);
  bool MenuKeyFilter(QObject *AWatched, QEvent *AEvent);
  bool CanEnterMenuMode() const;
  void MoveHot(int ADirection);

  TToolBarQX *FBar;
  bool FWatching = false;

  // The drop-down being tracked: the index of its button, the last pointer
  // position seen, and whether the menu mode goes on when it closes.
  bool FTracking = false;
  int FTrackedIndex = -1;
  QPoint FLastPos;
  bool FStillModal = false;

  QPointer<TPopupMenuQX> FTempMenu;
  QPointer<QAction> FTempMenuItem;
  QPointer<TPopupMenuQX> FShownPopup;
  QPointer<TToolButtonQX> FDroppedButton;
  QPointer<TToolButtonQX> FMenuButton;
  bool FMenuResult = false;
  bool FMenuDropped = false;
  bool FInMenuLoop = false;
  bool FCaptureChangeCancels = false;
  bool FDropDownLock = false;
  bool FKeyboardCues = false;
  bool FAltArmed = false;
  QEventLoop *FMenuLoop = nullptr;
};
