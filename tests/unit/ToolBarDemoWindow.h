#pragma once
// A window that sets its toolbar up the way the main window does: the toolbar
// mirrors a three-menu main menu (System, Settings, Info) with the main window's
// commands, above an edit that has the focus. Tests and screenshots use it.
#include "TMainMenu.h"
#include "uToolBarQX.h"

#include <QLineEdit>
#include <QVBoxLayout>
#include <QWidget>

class TToolBarDemoWindow : public QWidget
{
public:
  TToolBarDemoWindow()
  {
    setWindowTitle(QStringLiteral("Parvela"));
    resize(303, 370);
    QFont F(QStringLiteral("Tahoma"));
    F.setPixelSize(11);
    setFont(F);
    auto *L = new QVBoxLayout(this);
    L->setContentsMargins(0, 0, 0, 0);
    L->setSpacing(0);

    ToolBarQX1 = new TToolBarQX(this);
    ToolBarQX1->setObjectName(QStringLiteral("ToolBarQX1"));
    ToolBarQX1->setFixedHeight(22);
    ToolBarQX1->SetButtonHeight(19);
    ToolBarQX1->SetButtonWidth(51);
    ToolBarQX1->SetDrawingStyle(dsGradient);
    ToolBarQX1->SetEdgeInner(esNone);
    ToolBarQX1->SetEdgeOuter(esNone);
    ToolBarQX1->SetFlat(true);
    ToolBarQX1->SetList(true);
    ToolBarQX1->SetShowCaptions(true);
    ToolBarQX1->SetTransparent(false);
    ToolBarQX1->SetColor(palette().color(QPalette::Button));
    L->addWidget(ToolBarQX1);

    QMenu *System = MainMenu1.AddItem(QStringLiteral("&System"), QStringLiteral("System1"));
    Print1 = Add(System, "&Print", "Print1");
    Preview1 = Add(System, "Pre&view", "Preview1");
    System->addSeparator();
    Exitapplication1 = Add(System, "E&xit application", "Exitapplication1");
    QMenu *Settings = MainMenu1.AddItem(QStringLiteral("S&ettings"), QStringLiteral("Settings1"));
    Airlines1 = Add(Settings, "&Airlines", "Airlines1");
    Designreport1 = Add(Settings, "&Design report", "Designreport1");
    Logo1 = Add(Settings, "&Options", "Logo1");
    QMenu *Info = MainMenu1.AddItem(QStringLiteral("&Info"), QStringLiteral("Info1"));
    mAbout = Add(Info, "&About", "mAbout");
    ToolBarQX1->SetMenu(&MainMenu1);

    Edit = new QLineEdit(this);
    Edit->setObjectName(QStringLiteral("editAwbNumber"));
    L->addWidget(Edit);
    L->addStretch();
    Edit->setFocus();
  }

  TMainMenu MainMenu1;
  TToolBarQX *ToolBarQX1;
  QLineEdit *Edit;
  QAction *Print1, *Preview1, *Exitapplication1, *Airlines1, *Designreport1, *Logo1, *mAbout;
  QStringList Fired;

private:
  QAction *Add(QMenu *AMenu, const char *ACaption, const char *AName)
  {
    QAction *A = AMenu->addAction(QString::fromUtf8(ACaption));
    A->setObjectName(QString::fromUtf8(AName));
    // The actions live in the menus (not children of this window) so look-ups go through a list.
    FCommands << A;
    connect(A, &QAction::triggered, this, [this, A] { Fired << A->objectName(); });
    return A;
  }

public:
  QAction *FindCommand(const QString &AName) const
  {
    for (QAction *A : FCommands)
      if (A->objectName() == AName)
        return A;
    return nullptr;
  }

private:
  QList<QAction *> FCommands;
};
