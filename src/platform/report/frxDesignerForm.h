#pragma once
// The report designer: the template's page with its margins, bands and objects
// drawn as they print (fields shown as their expressions) on a millimetre grid,
// an object inspector, the tree of bound datasets and their fields, and the
// commands to insert, delete, copy, paste, undo, set up the page, preview and
// save. The editing itself lives in TfrxDesignerDoc; this window shows it and
// turns mouse and keys into its calls.
#include "frxDesignCanvas.h"
#include "frxDesignerDoc.h"
#include "frxIcons.h"
#include "frxObjectInspector.h"

#include <QDialog>
#include <QMessageBox>
#include <functional>
#include <memory>
#include <optional>

class QAction;
class QComboBox;
class QLabel;
class QMenu;
class QMenuBar;
class QScrollArea;
class QStatusBar;
class QToolBar;
class QTreeWidget;

class TfrxDesignerForm : public QDialog
{
  Q_OBJECT
public:
  explicit TfrxDesignerForm(TfrxReport &AReport, QWidget *AParent = nullptr);
  ~TfrxDesignerForm() override;

  TfrxDesignerDoc &Doc() { return *FDoc; }
  TfrxDesignCanvas *Canvas() const { return FCanvas; }
  QAction *Action(const QString &AName) const; // by object name (tests)
  TfrxObjectInspector *Inspector() const { return FInspector; }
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

private:
  TfrxReport &FReport;
  std::unique_ptr<TfrxDesignerDoc> FDoc;
  TfrxDesignCanvas *FCanvas = nullptr;
  QScrollArea *FScroll = nullptr;
  QWidget *FHRuler = nullptr, *FVRuler = nullptr;
  QTreeWidget *FDataTree = nullptr;
  QScrollArea *FInspectorScroll = nullptr;
  TfrxObjectInspector *FInspector = nullptr;
  QStatusBar *FStatus = nullptr;
  QLabel *FStatusObject = nullptr, *FStatusModified = nullptr;
  QComboBox *FZoomCombo = nullptr;
  bool FClosingChecked = false;

  QAction *AddAction(QMenu *AMenu, QToolBar *ABar, const QString &AName, std::optional<TfrxIconKind> AIcon,
                     const QString &ATextName, const char *AEnglish, const QString &AHintName,
                     const char *AHintEnglish, const QKeySequence &AKey, std::function<void()> AFn);
  // The menus and tool bar with the designer's commands.
  void CreateActions(QMenuBar *AMenu, QToolBar *ABar);
  void UpdateActions();
  void Refresh();
  // Widens the inspector's column to what its shown rows need.
  void FitInspectorWidth();
  bool ConfirmClose();
  void InsertCommand(TfrxInsertKind AKind);
};
