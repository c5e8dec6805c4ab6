#pragma once
// The page being designed, drawn as it prints on a millimetre grid, with the
// rulers beside it; the mouse and keys select, move, size and insert objects
// through the designer's document.
#include "frxDesignerDoc.h"

#include <QWidget>
#include <optional>

class QScrollArea;

// Drag and drop format of a dataset field: "dataset\nfield" in UTF-8.
inline constexpr const char *frxFieldMimeType = "application/x-parvela-report-field";

// The page being designed. Report units map to pixels by the zoom, with a grey
// desk around the paper.
class TfrxDesignCanvas : public QWidget
{
  Q_OBJECT
public:
  explicit TfrxDesignCanvas(TfrxDesignerDoc &ADoc, QWidget *AParent = nullptr);
  static constexpr int Desk = 24;

  double Zoom() const { return FZoom; }
  void SetZoom(double AZoom);
  QPointF ToUnits(const QPointF &AWidgetPos) const;
  QPointF ToWidget(const QPointF &AUnits) const;
  void Relayout();
  // The next click on the page inserts an object of this kind (Esc cancels).
  void SetInsertMode(std::optional<TfrxInsertKind> AKind);
  std::optional<TfrxInsertKind> InsertMode() const { return FInsertKind; }

signals:
  void InsertModeChanged();
  void EditTextRequested();

protected:
  void paintEvent(QPaintEvent *AEvent) override;
  void mousePressEvent(QMouseEvent *AEvent) override;
  void mouseMoveEvent(QMouseEvent *AEvent) override;
  void mouseReleaseEvent(QMouseEvent *AEvent) override;
  void mouseDoubleClickEvent(QMouseEvent *AEvent) override;
  void keyPressEvent(QKeyEvent *AEvent) override;
  bool focusNextPrevChild(bool ANext) override;
  void dragEnterEvent(QDragEnterEvent *AEvent) override;
  void dragMoveEvent(QDragMoveEvent *AEvent) override;
  void dropEvent(QDropEvent *AEvent) override;

private:
  TfrxDesignerDoc &FDoc;
  double FZoom = 1.0;
  std::optional<TfrxInsertKind> FInsertKind;
  // Mouse drag: which handle (-1 moves, 0..7 resize), where it started.
  int FHandle = -1;
  bool FPressed = false, FDragging = false;
  QPointF FPressUnits;
  QRectF FStartBounds;

  QRectF HandleRect(const QRectF &AWidgetBounds, int AHandle) const;
  int HandleAt(const QPointF &AWidgetPos) const;
  void DrawGrid(QPainter &P, const QRectF &APrintable) const;
  void DrawBands(QPainter &P) const;
  void DrawObjects(QPainter &P) const;
  void DrawSelection(QPainter &P) const;
};

// A ruler beside the page, in millimetres from the printable area's corner,
// following the scroll position of the page.
class TfrxDesignRuler : public QWidget
{
public:
  TfrxDesignRuler(Qt::Orientation AOrientation, TfrxDesignCanvas *ACanvas, QScrollArea *AScroll,
                  TfrxDesignerDoc &ADoc, QWidget *AParent);

protected:
  void paintEvent(QPaintEvent *AEvent) override;

private:
  Qt::Orientation FOrientation;
  TfrxDesignCanvas *FCanvas;
  QScrollArea *FScroll;
  TfrxDesignerDoc &FDoc;
};
