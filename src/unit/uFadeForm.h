#pragma once
// The fade layer: a dark, translucent layer a window lays over another one
// (TFormQX::ShowFadeForm makes it).
#include <QPointer>
#include <QRegion>
#include <QWidget>

// A dark, translucent layer over another window.
class TFadeForm : public QWidget
{
  Q_OBJECT
public:
  TFadeForm(QWidget *AFormCenter, int AAlpha);
  QWidget *FormCenter() const { return FFormCenter; }
  int Alpha() const { return FAlpha; }
  // The region: a rounded rectangle with square bottom corners.
  static QRegion FadeRegion(const QSize &ASize);

protected:
  void paintEvent(QPaintEvent *AEvent) override;

private:
  QPointer<QWidget> FFormCenter;
  int FAlpha;
};
