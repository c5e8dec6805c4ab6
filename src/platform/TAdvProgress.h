#pragma once
// Two painted progress controls: a small spinning circle of dots for waits of
// unknown length, and a smooth bar with the percentage in its centre.
#include <QTimer>
#include <QWidget>

class TAdvCircularProgress : public QWidget
{
  Q_OBJECT
public:
  explicit TAdvCircularProgress(QWidget *AParent = nullptr);
  int Position() const { return FPosition; }
  void SetPosition(int AValue);
  int Maximum() const { return FMaximum; }
  void SetMaximum(int AValue);
  int Interval() const { return FTimer.interval(); }
  void SetInterval(int AMs) { FTimer.setInterval(AMs); }
  // Spins by itself while active (when the event loop runs).
  void SetActive(bool AValue);
  bool Active() const { return FTimer.isActive(); }

protected:
  void paintEvent(QPaintEvent *AEvent) override;

private:
  int FPosition = 0;
  int FMaximum = 10;
  QTimer FTimer;
};

class TAdvSmoothProgressBar : public QWidget
{
  Q_OBJECT
public:
  explicit TAdvSmoothProgressBar(QWidget *AParent = nullptr);
  double Position() const { return FPosition; }
  void SetPosition(double AValue);
  double Maximum() const { return FMaximum; }
  void SetMaximum(double AValue);
  // The text in the centre: the percentage as "%.0f%%".
  QString ValueText() const;
  QSize sizeHint() const override { return QSize(200, 21); }

protected:
  void paintEvent(QPaintEvent *AEvent) override;

private:
  double FPosition = 0;
  double FMaximum = 100;
};
