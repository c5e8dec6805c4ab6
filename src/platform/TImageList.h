#pragma once
// A list of equally sized images addressed by index, the glyph source of
// toolbars and menus. Drawing a disabled image greys it out.
#include <QObject>
#include <QPixmap>
#include <QVector>

class QPainter;

class TImageList : public QObject
{
  Q_OBJECT
public:
  explicit TImageList(int AWidth = 16, int AHeight = 16, QObject *AOwner = nullptr);

  int Width() const { return FWidth; }
  int Height() const { return FHeight; }
  int Count() const { return static_cast<int>(FImages.size()); }

  // Adds an image, scaled to the list's size when it differs; returns its index.
  int Add(const QPixmap &AImage);
  void Replace(int AIndex, const QPixmap &AImage);
  void Clear();
  QPixmap Image(int AIndex) const;
  // Draws image AIndex with its top-left corner at (X, Y); nothing for an index
  // outside the list.
  void Draw(QPainter &APainter, int X, int Y, int AIndex, bool AEnabled = true) const;

signals:
  void Change();

private:
  int FWidth;
  int FHeight;
  QVector<QPixmap> FImages;
};
