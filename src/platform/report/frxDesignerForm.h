#pragma once
// The report designer: the template's page with its margins, bands and objects
// drawn as they print (fields shown as their expressions) on a millimetre grid,
// an object inspector, the tree of bound datasets and their fields, and the
// commands to insert, delete, copy, paste, undo, set up the page, preview and
// save. The editing itself lives in TfrxDesignerDoc; this window shows it and
// turns mouse and keys into its calls.
#include "frxDesignerDoc.h"
#include "frxIcons.h"

#include <QDialog>
#include <QMessageBox>
#include <functional>
#include <memory>
#include <optional>

class QAction;
class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QFontComboBox;
class QFormLayout;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QScrollArea;
class QSpinBox;
class QStatusBar;
class QToolBar;
class QTreeWidget;
class QMenu;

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

class TfrxDesignerForm : public QDialog
{
  Q_OBJECT
public:
  explicit TfrxDesignerForm(TfrxReport &AReport, QWidget *AParent = nullptr);
  ~TfrxDesignerForm() override;

  TfrxDesignerDoc &Doc() { return *FDoc; }
  TfrxDesignCanvas *Canvas() const { return FCanvas; }
  QAction *Action(const QString &AName) const; // by object name (tests)
  QWidget *Inspector() const { return FInspectorPanel; }
  QTreeWidget *DataTree() const { return FDataTree; }

  // Commands (the menu and tool bar call these).
  bool Save();   // to the template's file; asks for a name when it has none
  bool SaveAs(); // asks for a name
  void Preview();
  void PageSetup();
  void CopyToClipboard();
  void CutToClipboard();
  void PasteFromClipboard();
  void FillDataTree();

  // Replaceable so that tests need no message box or file dialog. AskSaveChanges
  // answers Save, Discard or Cancel.
  static std::function<QMessageBox::StandardButton(QWidget *AParent, const QString &AText)> AskSaveChanges;
  static std::function<QString(QWidget *AParent, const QString &ACaption, const QString &AFileName,
                               const QString &AFilter)>
      GetSaveFileName;
  static std::function<QString(QWidget *AParent, const QString &ACaption, const QString &AFilter)>
      GetOpenFileName;
  static std::function<void(QWidget *AParent, const QString &AMessage)> ShowError;
  // A page setup dialog answering false when cancelled; replaceable for tests.
  static std::function<bool(QWidget *AParent, TfrxDesignerDoc &ADoc)> EditPageSetup;

  // Opens the designer modally on the report's template (the report's designer
  // handler).
  static void Execute(TfrxReport &AReport, bool AModal);

public slots:
  void done(int AResult) override;

protected:
  void closeEvent(QCloseEvent *AEvent) override;
  void keyPressEvent(QKeyEvent *AEvent) override;
  bool eventFilter(QObject *AObject, QEvent *AEvent) override;

private:
  TfrxReport &FReport;
  std::unique_ptr<TfrxDesignerDoc> FDoc;
  TfrxDesignCanvas *FCanvas = nullptr;
  QScrollArea *FScroll = nullptr;
  QWidget *FHRuler = nullptr, *FVRuler = nullptr;
  QTreeWidget *FDataTree = nullptr;
  QScrollArea *FInspectorScroll = nullptr;
  QWidget *FInspectorPanel = nullptr;
  QFormLayout *FForm = nullptr;
  QStatusBar *FStatus = nullptr;
  QLabel *FStatusObject = nullptr, *FStatusModified = nullptr;
  QComboBox *FZoomCombo = nullptr;
  bool FUpdatingInspector = false;
  bool FClosingChecked = false;

  // Inspector editors.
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
  QLineEdit *FPictureE = nullptr;
  QSpinBox *FColumnsE = nullptr;
  QDoubleSpinBox *FColumnWidthE = nullptr, *FColumnGapE = nullptr;
  QComboBox *FDataSetE = nullptr;
  QLabel *FPageInfoL = nullptr;
  QWidget *FFontRow = nullptr, *FFrameRow = nullptr, *FPictureRow = nullptr;

  QAction *AddAction(QMenu *AMenu, QToolBar *ABar, const QString &AName, std::optional<TfrxIconKind> AIcon,
                     const QString &ATextName, const char *AEnglish, const QString &AHintName,
                     const char *AHintEnglish, const QKeySequence &AKey, std::function<void()> AFn);
  void BuildInspector();
  void UpdateInspector();
  void UpdateActions();
  void Refresh();
  void SetRowVisible(QWidget *AEditor, bool AVisible);
  // Widens the inspector's column to what its shown rows need.
  void FitInspectorWidth();
  // Runs an edit from the inspector; bad input is shown, never raised further.
  void Edit(const std::function<void()> &AFn);
  void CommitText();
  void CommitName();
  bool ConfirmClose();
  void InsertCommand(TfrxInsertKind AKind);
};
