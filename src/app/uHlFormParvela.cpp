#include "uHlFormParvela.h"

#include "AppUtilsQX.h"
#include "DBCtrlsEh.h"
#include "ParvelaResources.h"
#include "SysUtilsQX.h"
#include "TBitBtn.h"
#include "TMaskEdit.h"
#include "VarUtilsQX.h"
#include "uAbout.h"
#include "uAirLines.h"
#include "uCisAirLines.h"
#include "uNas.h"
#include "uParvelaSpol.h"
#include "uToolBarQX.h"
#include "ui_uHlFormParvela.h"

#include <QMenu>
#include <QPointer>
#include <QTimer>

TfHlFormParvela *fHlFormParvela = nullptr;

namespace {
const QString AwbEditMask = QStringLiteral("000\\-0000\\-0000;1;_");
// The masked edit's text before anything is typed: blanks for the digits.
const QString AwbEmptyText = QStringLiteral("   -    -    ");
} // namespace

TfHlFormParvela::TfHlFormParvela(QWidget *AOwner)
    : TFormQX(AOwner), DSmdAirLines(nullptr, &mdAirLines), PropStorageEh1(this),
      ui(std::make_unique<Ui::TfHlFormParvela>())
{
  InitParvelaResources();
  ui->setupUi(this);
  ToolBarQX1 = ui->ToolBarQX1;
  LVersion = ui->LVersion;
  labelAirLines = ui->labelAirLines;
  editAwbNumber = ui->editAwbNumber;
  editDestination = ui->editDestination;
  editTotalNumberPieces = ui->editTotalNumberPieces;
  editHAirWayBill = ui->editHAirWayBill;
  editNumberOfLable = ui->editNumberOfLable;
  editPrvniCisloStitku = ui->editPrvniCisloStitku;
  editPozice = ui->editPozice;
  BitBtn1 = ui->BitBtn1;

  setWindowTitle(QStringLiteral("Parvela"));
  setFixedSize(303, 370);
  SetBorderStyle(bsSingle);
  SetPosition(poScreenCenter);
  KeyPreview = true;

  // The toolbar stands in for a menu bar and mirrors the main menu.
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
  QMenu *System = MainMenu1.AddItem(QStringLiteral("&System"), QStringLiteral("System1"));
  Print1 =
      AddCommand(System, QStringLiteral("&Print"), QStringLiteral("Print1"), &TfHlFormParvela::Print1Click);
  Preview1 = AddCommand(System, QStringLiteral("Pre&view"), QStringLiteral("Preview1"),
                        &TfHlFormParvela::Preview1Click);
  System->addSeparator();
  Exitapplication1 = AddCommand(System, QStringLiteral("E&xit application"),
                                QStringLiteral("Exitapplication1"), &TfHlFormParvela::Exitapplication1Click);
  QMenu *Settings = MainMenu1.AddItem(QStringLiteral("S&ettings"), QStringLiteral("Settings1"));
  Airlines1 = AddCommand(Settings, QStringLiteral("&Airlines"), QStringLiteral("Airlines1"),
                         &TfHlFormParvela::Airlines1Click);
  Designreport1 = AddCommand(Settings, QStringLiteral("&Design report"), QStringLiteral("Designreport1"),
                             &TfHlFormParvela::Designreport1Click);
  Logo1 =
      AddCommand(Settings, QStringLiteral("&Options"), QStringLiteral("Logo1"), &TfHlFormParvela::Logo1Click);
  QMenu *Info = MainMenu1.AddItem(QStringLiteral("&Info"), QStringLiteral("Info1"));
  mAbout =
      AddCommand(Info, QStringLiteral("&About"), QStringLiteral("mAbout"), &TfHlFormParvela::mAboutClick);
  ToolBarQX1->SetMenu(&MainMenu1);

  // The four data boxes use a large face; the captions keep the window's.
  QFont Big = font();
  Big.setFamily(QStringLiteral("Tahoma"));
  Big.setPixelSize(19);
  for (QWidget *W : std::initializer_list<QWidget *>{editAwbNumber, editDestination, editTotalNumberPieces,
                                                     editHAirWayBill})
    W->setFont(Big);
  editAwbNumber->SetEditMask(AwbEditMask);
  editAwbNumber->setMaxLength(13);
  editAwbNumber->SetText(AwbEmptyText);
  for (TDBNumberEditEh *E : {editNumberOfLable, editPrvniCisloStitku, editPozice})
    E->SetValue(1);

  BitBtn1->SetGlyph(QImage(QStringLiteral(":/images/print.png")));
  BitBtn1->setIconSize(QSize(32, 32));

  connect(editAwbNumber, &QLineEdit::textChanged, this, [this] { editAwbNumberChange(); });
  connect(editTotalNumberPieces, &QLineEdit::textChanged, this, [this] { editTotalNumberPiecesChange(); });
  connect(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
  OnKeyDown = [this](int &Key, Qt::KeyboardModifiers Shift) { FormKeyDown(Key, Shift); };
  OnClose = [this](TCloseAction &Action) { FormClose(Action); };

  CreateAirLinesFields(mdAirLines);
  CreatePrintFields(mdPrint);
  FRun = std::make_unique<TLabelPrintRun>(frxReport, mdPrint, AplNas);
  FRun->OnStartPositionChanged = [this](int APos) { editPozice->SetValue(APos); };

  PropStorageEh1.StorageManager = &IniPropStorageManEh1;
  PropStorageEh1.StoredProps = {
      QStringLiteral("GroupBox2.JvPanel1.editAwbNumber.<P>.Text"),
      QStringLiteral("GroupBox2.JvPanel1.editDestination.<P>.Text"),
      QStringLiteral("GroupBox2.JvPanel1.editHAirWayBill.<P>.Text"),
      QStringLiteral("GroupBox2.JvPanel1.editTotalNumberPieces.<P>.Text"),
      QStringLiteral("Panel1.editNumberOfLable.<P>.Value"),
      QStringLiteral("Panel1.editPrvniCisloStitku.<P>.Value"),
  };

  FormCreate();
  Loaded();
  if (!fHlFormParvela)
    fHlFormParvela = this;
}

TfHlFormParvela::~TfHlFormParvela()
{
  if (fHlFormParvela == this)
    fHlFormParvela = nullptr;
  FRun.reset();
}

QAction *TfHlFormParvela::AddCommand(QMenu *AMenu, const QString &ACaption, const QString &AName,
                                     void (TfHlFormParvela::*AClick)())
{
  QAction *A = AMenu->addAction(ACaption);
  A->setObjectName(AName);
  connect(A, &QAction::triggered, this, [this, AClick] { (this->*AClick)(); });
  return A;
}

void TfHlFormParvela::FormCreate()
{
  // The run state starts clear (the skip flag among it) with the run object.
  TAplNas Nas;
  ::ReadIni(Nas);
  AplNas = Nas;
  editPozice->SetValue(AplNas.StartovniStitek);
  try {
    QStringList Warnings;
    LoadAirLines(mdAirLines, &Warnings);
    if (!Warnings.isEmpty())
      throw EErrorQX(Warnings.join(QStringLiteral("\r\n")), MB_ICONWARNING);
  } catch (const std::exception &E) {
    // The window still opens with what could be read; the failure is shown
    // once the message loop runs.
    const auto Failure = std::current_exception();
    QTimer::singleShot(0, this, [Failure] {
      try {
        std::rethrow_exception(Failure);
      } catch (const std::exception &E2) {
        ReportApplicationException(E2, false, nullptr, true);
      }
    });
    Q_UNUSED(E);
  }
  IniPropStorageManEh1.IniFileName = GetIniFileName();
  UpdatePositionEnabled();
  LVersion->setText(QStringLiteral("Version: ") + GetVersionText());
}

void TfHlFormParvela::FirstShow()
{
  TFormQX::FirstShow();
  PropStorageEh1.LoadProperties();
}

void TfHlFormParvela::FormClose(TCloseAction &Action)
{
  Q_UNUSED(Action);
  try {
    PropStorageEh1.SaveProperties();
  } catch (const std::exception &E) {
    // Losing the typed values must not keep the program from closing.
    ReportApplicationException(E, false, nullptr, true);
  }
}

QString TfHlFormParvela::GetIniFileName()
{
  return ::GetIniFileName();
}

void TfHlFormParvela::WriteIni(const TAplNas &ANas)
{
  ::WriteIni(ANas);
}

void TfHlFormParvela::MDAirLinesToFile()
{
  ::MDAirLinesToFile(mdAirLines);
}

QString TfHlFormParvela::GetVersionText()
{
  const auto V = GetExeLongVersion();
  return QString::asprintf("%d.%d.%d", V[0], V[1], V[2]);
}

void TfHlFormParvela::UpdatePositionEnabled()
{
  EnableControl(editPozice, AplNas.PrintLaser, false);
}

TLabelRunInput TfHlFormParvela::RunInput() const
{
  TLabelRunInput In;
  In.Boxes.AwbNumber = editAwbNumber->Text();
  In.Boxes.Destination = editDestination->text();
  In.Boxes.TotalPieces = editTotalNumberPieces->text();
  In.Boxes.HAirWayBill = editHAirWayBill->text();
  In.Boxes.AirLine = labelAirLines->text();
  In.Pozice = editPozice->Value();
  In.PrvniCisloStitku = editPrvniCisloStitku->Value();
  In.NumberOfLable = editNumberOfLable->Value();
  return In;
}

void TfHlFormParvela::PrintLabels(bool ADesign, bool APreview)
{
  FRun->PrintLabels(ADesign, APreview, RunInput());
}

void TfHlFormParvela::BitBtn1Click()
{
  BitBtn1ClickShift(IsShiftDown());
}

void TfHlFormParvela::BitBtn1ClickShift(bool AShift)
{
  PrintLabels(AShift, false);
}

void TfHlFormParvela::FormKeyDown(int &Key, Qt::KeyboardModifiers Shift)
{
  // F5 does what the print button does; the key stays unconsumed.
  if (Key == Qt::Key_F5)
    BitBtn1ClickShift(Shift & Qt::ShiftModifier);
}

void TfHlFormParvela::editTotalNumberPiecesChange()
{
  editNumberOfLable->SetValue(VarToIntDef(editTotalNumberPieces->text(), 0));
}

void TfHlFormParvela::editAwbNumberChange()
{
  labelAirLines->setText(FindAirLineName(mdAirLines, SplitAwbNumber(editAwbNumber->Text()).awb1));
}

void TfHlFormParvela::Airlines1Click()
{
  TfCisAirLines::Open(this, &DSmdAirLines);
}

void TfHlFormParvela::Logo1Click()
{
  TfNas::OpenNas(this);
  UpdatePositionEnabled();
}

void TfHlFormParvela::mAboutClick()
{
  TfAbout::About(this);
}
