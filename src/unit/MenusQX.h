#pragma once
// The common library's popup menu: a QMenu that can hand the drawing and
// measuring of its items to a shared item painter. The toolbar uses it for the
// drop-down menus it shows in place of a menu bar.
#include <QMenu>
#include <QPointer>
#include <functional>
#include <memory>

class QStyleOptionMenuItem;

// Draws and measures menu items for popups that use it. Implementations paint
// one item into ARect; AOption carries the item's state as the style gives it.
class TMenuItemPainterQX : public QObject
{
  Q_OBJECT
public:
  using QObject::QObject;
  virtual void AdvancedDrawItem(QPainter &APainter, const QStyleOptionMenuItem &AOption, QAction *AItem) = 0;
  virtual void MeasureItem(const QStyleOptionMenuItem &AOption, QAction *AItem, QSize &ASize) = 0;
};

// The shared painter reference that every toolbar drop-down takes; nothing in the
// program sets it, so drop-downs draw in the ordinary style unless a program does.
TMenuItemPainterQX *MenuItemPainterQX();
void SetMenuItemPainterQX(TMenuItemPainterQX *APainter);

class TPopupMenuQX : public QMenu
{
  Q_OBJECT
public:
  explicit TPopupMenuQX(QWidget *AParent = nullptr);
  ~TPopupMenuQX() override;

  TMenuItemPainterQX *Painter() const { return FPainter; }
  // Applies the painter to every item at every depth (none restores the ordinary
  // drawing); submenus added later get it too.
  void SetPainter(TMenuItemPainterQX *APainter);

  // Whether items are chosen with the left mouse button only (the toolbar's
  // drop-downs); a right click then does nothing.
  bool LeftButtonOnly() const { return FLeftButtonOnly; }
  void SetLeftButtonOnly(bool AValue) { FLeftButtonOnly = AValue; }

protected:
  void actionEvent(QActionEvent *AEvent) override;
  void mouseReleaseEvent(QMouseEvent *AEvent) override;

private:
  void ApplyPainter(QMenu *AMenu);
  class TPainterStyle;
  QPointer<TMenuItemPainterQX> FPainter;
  std::unique_ptr<TPainterStyle> FStyle;
  bool FLeftButtonOnly = false;
};

// Calls AProc for every action of AMenu and, depth first, of its submenus.
void ForEachPopupItem(QMenu *AMenu, const std::function<void(QAction *)> &AProc);
