#pragma once
// The designer's object inspector: the selected object's properties (or the
// page's, with nothing selected) in editors that change the template through
// the designer's document. It owns its editors and shows only the rows that
// the selected kind of object has.
#include "frxDesignerDoc.h"

#include <QWidget>
#include <functional>

class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QFontComboBox;
class QFormLayout;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QSpinBox;
class TfrxReport;

class TfrxObjectInspector : public QWidget
{
  Q_OBJECT
public:
  TfrxObjectInspector(TfrxDesignerDoc &ADoc, TfrxReport &AReport, QWidget *AParent = nullptr);

  // Shows the current selection's values (editing nothing while doing so).
  void UpdateInspector();
  // Applies the text box, whose edits apply when it is left.
  void CommitText();
  // Puts the caret into the text box when the selection has one.
  void FocusText();

  // Tells of an edit that was refused (bad input is shown, never raised further).
  std::function<void(const QString &AMessage)> OnError;
  // Asks for a picture file to load; empty when cancelled.
  std::function<QString(const QString &ACaption, const QString &AFilter)> OnAskPictureFile;

signals:
  // After every update: the rows shown, and so the width needed, may have changed.
  void Updated();
  // Ctrl+Enter applied the text: the page may take the focus back.
  void TextCommittedByKey();

protected:
  bool eventFilter(QObject *AObject, QEvent *AEvent) override;

private:
  TfrxDesignerDoc *FDoc;
  TfrxReport &FReport;
  QFormLayout *FForm = nullptr;
  bool FUpdating = false;

  QLabel *FKindL = nullptr;
  QLineEdit *FNameE = nullptr;
  QDoubleSpinBox *FLeftE = nullptr, *FTopE = nullptr, *FWidthE = nullptr, *FHeightE = nullptr;
  QPlainTextEdit *FTextE = nullptr;
  QFontComboBox *FFontE = nullptr;
  QSpinBox *FFontSizeE = nullptr;
  QCheckBox *FBoldE = nullptr, *FItalicE = nullptr, *FUnderlineE = nullptr;
  QComboBox *FHAlignE = nullptr, *FVAlignE = nullptr, *FRotationE = nullptr;
  QCheckBox *FFrameL = nullptr, *FFrameT = nullptr, *FFrameR = nullptr, *FFrameB = nullptr;
  QDoubleSpinBox *FFrameWidthE = nullptr;
  QComboBox *FBarTypeE = nullptr;
  QLineEdit *FExpressionE = nullptr;
  QCheckBox *FShowTextE = nullptr;
  QWidget *FAutoShrinkRow = nullptr;
  QCheckBox *FAutoShrinkE = nullptr;
  QDoubleSpinBox *FAutoShrinkMinE = nullptr;
  QLineEdit *FPictureE = nullptr;
  QSpinBox *FColumnsE = nullptr;
  QDoubleSpinBox *FColumnWidthE = nullptr, *FColumnGapE = nullptr;
  QComboBox *FDataSetE = nullptr;
  QLabel *FPageInfoL = nullptr;
  QWidget *FFontRow = nullptr, *FFrameRow = nullptr, *FPictureRow = nullptr;

  void SetRowVisible(QWidget *AEditor, bool AVisible);
  // Runs an edit; a refused one is told through OnError and the values shown again.
  void Edit(const std::function<void()> &AFn);
  void CommitName();
};
