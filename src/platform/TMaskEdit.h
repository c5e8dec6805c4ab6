#pragma once
// A text box with an edit mask written the classic way ("000\-0000\-0000;1;_":
// mask, keep literals, blank character). Text() answers one character per
// mask position, a blank for every position not typed, so a partly typed air
// waybill number is always 13 characters long.
#include <QLineEdit>

class TMaskEdit : public QLineEdit
{
  Q_OBJECT
  Q_PROPERTY(QString Text READ Text WRITE SetText)
  Q_PROPERTY(QString EditMask READ EditMask WRITE SetEditMask)
public:
  explicit TMaskEdit(QWidget *AParent = nullptr);

  QString EditMask() const { return FEditMask; }
  void SetEditMask(const QString &AMask);
  // The classic mask in Qt's input-mask notation.
  static QString ToQtInputMask(const QString &AEditMask);

  QString Text() const;
  void SetText(const QString &AText);

private:
  QString FEditMask;
};
