/*
 * Builds the message dialog anew on every Show from the TUserDlg settings: a TUserDlgForm, a
 * message label, an optional icon, the buttons and an optional hint line, sized from the measured
 * text and buttons, then shown modally and answered by BtnNo. Each button reports through
 * ButtonClick, which records its number and closes the window; Escape is mapped to the Cancel
 * button. The protected virtual label methods let a subclass put another label in place while Show
 * keeps the layout. Sounds go through PlayUserDlgSound, whose file player can be swapped through
 * UserDlgSoundPlayerSlot.
 */
#include "UserDlg.h"

#include "AppUtilsQX.h"
#include "TBitBtn.h"
#include "uScaleQX.h"
#include "uUserDialogForm.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFocusEvent>
#include <QFontMetrics>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QProcess>
#include <QRegularExpression>
#include <QScreen>
#include <QStandardPaths>
#include <QStyle>
#include <QTemporaryFile>

// An empty function means PlayWavFile searches for a desktop player itself.
std::function<void(const QString &)> &UserDlgSoundPlayerSlot()
{
  static std::function<void(const QString &)> P;
  return P;
}

namespace {

// Plays a WAV file without waiting, through the desktop's sound player when
// there is one. A missing player is no error: the dialog simply stays quiet.
void PlayWavFile(const QString &AFileName)
{
  if (UserDlgSoundPlayerSlot()) {
    UserDlgSoundPlayerSlot()(AFileName);
    return;
  }
  // The first player found in this order is started detached, so the dialog never waits for the
  // sound.
  for (const char *Player : {"paplay", "aplay", "pw-play"}) {
    const QString Exe = QStandardPaths::findExecutable(QString::fromLatin1(Player));
    if (!Exe.isEmpty()) {
      QProcess::startDetached(Exe, {AFileName});
      return;
    }
  }
}

// Used to compare captions: "&OK" reads as "OK".
QString StripAmpersands(const QString &AText)
{
  QString T = AText;
  return T.remove(u'&');
}

QIcon StandardIcon(TDefaultIcons AIcon)
{
  QStyle *S = QApplication::style();
  switch (AIcon) {
  case icWarning:
    return S->standardIcon(QStyle::SP_MessageBoxWarning);
  case icError:
    return S->standardIcon(QStyle::SP_MessageBoxCritical);
  case icInformation:
    return S->standardIcon(QStyle::SP_MessageBoxInformation);
  case icConfirmation:
    return S->standardIcon(QStyle::SP_MessageBoxQuestion);
  default:
    // icCustom and icNone get an empty icon; Show loads the custom picture itself and adds no icon
    // for icNone.
    return QIcon();
  }
}
} // namespace

void SetUserDlgSoundPlayer(std::function<void(const QString &)> APlayer)
{
  UserDlgSoundPlayerSlot() = std::move(APlayer);
}

void PlayUserDlgSound(TWAV AWav, const QString &ACustomWav)
{
  try {
    switch (AWav) {
    case wavNone:
      break;
    case wavAsterisk:
    case wavExclamation:
    case wavQuestion:
    case wavDefault:
      // The desktop has no named system sounds to ask for: the bell stands in.
      QApplication::beep();
      break;
    case wavFile:
      if (!ACustomWav.isEmpty() && QFile::exists(ACustomWav))
        PlayWavFile(ACustomWav);
      break;
    case wavResource: {
      // A sound compiled into the program is written out once per run so that
      // an external player can read it.
      const QString Res = QStringLiteral(":/sounds/%1.wav").arg(ACustomWav);
      // A resource named by ACustomWav is copied out only when it is not yet in the temporary
      // folder, so later showings reuse the file.
      if (ACustomWav.isEmpty() || !QFile::exists(Res))
        break;
      const QString Out = QDir::temp().filePath(
          QStringLiteral("parvela-%1-%2.wav").arg(QCoreApplication::applicationPid()).arg(ACustomWav));
      if (!QFile::exists(Out) && !QFile::copy(Res, Out))
        break;
      PlayWavFile(Out);
      break;
    }
    }
  } catch (...) {
    // A sound is decoration: a failure to play it must not disturb the dialog.
  }
}

// ------------------------------------------------------------------ TUserDlg

TUserDlg::TUserDlg(QObject *AOwner) : QObject(AOwner)
{
  // The pixel size is scaled by ScaleValue so the text follows the application DPI.
  Font = QFont(QStringLiteral("Tahoma"));
  Font.setPixelSize(ScaleValue(13));
  BackColor = QApplication::palette().color(QPalette::Button);
  // Default is still -1 here, so this makes button 0 ("&OK") the default.
  SetButtons(
      {QCoreApplication::translate("UserDlg", "&OK"), QCoreApplication::translate("UserDlg", "&Cancel")});
}

TUserDlg::~TUserDlg() = default;

void TUserDlg::SetButtons(const QStringList &AValue)
{
  FButtons = AValue;
  // A default already chosen, by the caller or by an earlier SetButtons, is never changed here.
  if (Default >= 0)
    return;
  for (int I = 0; I < FButtons.size(); ++I)
    if (StripAmpersands(FButtons[I]).toUpper() == QLatin1String("OK")) {
      Default = I;
      break;
    }
}

void TUserDlg::SetCustomIcon(const QImage &AValue)
{
  FCustomIcon = AValue;
  Icon = icCustom;
}

void TUserDlg::SetButtonsMinWidth(int AValue)
{
  FButtonsMinWidth = AValue <= 20 ? 20 : AValue;
}

void TUserDlg::SetParam(const QString &AName, const QVariant &AValue)
{
  // The name is compared case-insensitively with the text before the first '='; the first match is
  // replaced in place, otherwise the entry is appended.
  const QString Line = AName + u'=' + AValue.toString();
  for (QString &P : Params)
    if (P.section(u'=', 0, 0).compare(AName, Qt::CaseInsensitive) == 0) {
      P = Line;
      return;
    }
  Params << Line;
}

QAbstractButton *TUserDlg::FindButton(int AIndex) const
{
  if (!FFrm)
    return nullptr;
  // Null outside Show, since FFrm is cleared when Show returns.
  return FFrm->findChild<QAbstractButton *>(QStringLiteral("btn%1").arg(AIndex), Qt::FindDirectChildrenOnly);
}

QStringList TUserDlg::SubstituteParams(const QStringList &ALines, const QStringList &AParams)
{
  QStringList Lines = ALines;
  // Each parameter is applied in order to every line, and replace hits every occurrence: with
  // "n=5", "Count :N" becomes "Count 5".
  for (QString &Line : Lines)
    for (const QString &P : AParams) {
      const int Eq = P.indexOf(u'=');
      const QString Name = Eq < 0 ? P : P.left(Eq);
      if (Name.isEmpty())
        continue;
      const QString Value = Eq < 0 ? QString() : P.mid(Eq + 1);
      Line.replace(u':' + Name, Value, Qt::CaseInsensitive);
    }
  // Rejoining and resplitting turns line breaks inside values into lines of their own: a value
  // "a\nb" gives two lines.
  return Lines.join(u'\n').split(QRegularExpression(QStringLiteral("\r\n|\r|\n")));
}

QStringList TUserDlg::EffectiveButtons(const QStringList &AButtons)
{
  QStringList B = AButtons;
  // {"Yes", "No", "", ""} becomes {"Yes", "No"}; {"", ""} becomes a single translated "OK".
  while (!B.isEmpty() && B.last().isEmpty())
    B.removeLast();
  if (B.isEmpty())
    B << QCoreApplication::translate("UserDlg", "OK");
  return B;
}

QString TUserDlg::PlainTextOfMarkup(const QString &AText)
{
  QString T = AText;
  // Breaks are turned into newlines before the tag removal below, which would otherwise drop them:
  // "a<br/>b" gives "a\nb".
  T.replace(QRegularExpression(QStringLiteral("<br\\s*/?>"), QRegularExpression::CaseInsensitiveOption),
            QStringLiteral("\n"));
  T.replace(QRegularExpression(QStringLiteral("<p>"), QRegularExpression::CaseInsensitiveOption),
            QStringLiteral("\n\n"));
  // Only these tag names are removed, with or without "=value"; any other tag stays in the text.
  T.remove(QRegularExpression(QStringLiteral("</?(link|color|b|i|u|p|br)(=[^>]*)?>"),
                              QRegularExpression::CaseInsensitiveOption));
  return T;
}

bool TUserDlg::HasHints() const
{
  return !Hints.isEmpty();
}

QWidget *TUserDlg::CreateMessageLabel(QWidget *AParent)
{
  auto *L = new QLabel(AParent);
  L->setTextFormat(Qt::PlainText);
  return L;
}

void TUserDlg::SetMessageText(const QString &AText)
{
  // A label that is not a QLabel is left untouched; a subclass with another label overrides this.
  if (auto *L = qobject_cast<QLabel *>(FLblMessage.data())) {
    L->setText(AText);
    // Without wrapping the label grows to its whole text; a wrapped label keeps the width
    // SizeToMessage gave it.
    if (!L->wordWrap())
      L->adjustSize();
  }
}

QString TUserDlg::GetMessageText()
{
  auto *L = qobject_cast<QLabel *>(FLblMessage.data());
  return L ? L->text() : QString();
}

void TUserDlg::SetupMessageLabel(QWidget *ALabel)
{
  ALabel->setObjectName(QStringLiteral("lblMessage"));
  QFont F = ALabel->font();
  // A font set in points has pixelSize() -1, so the resolved pixel size from QFontInfo is used
  // instead.
  F.setPixelSize(Font.pixelSize() > 0 ? Font.pixelSize() : QFontInfo(Font).pixelSize());
  ALabel->setFont(F);
}

int TUserDlg::LineHeight()
{
  return QFontMetrics(Font).height();
}

int TUserDlg::WidestLine(const QStringList &ALines) const
{
  QFont Bold = Font;
  Bold.setBold(true);
  const QFontMetrics Normal(Font), Heavy(Bold);
  int Widest = 0;
  for (const QString &Line : ALines) {
    // The whole line is measured bold when "<b>" appears anywhere in it.
    const bool IsBold = Line.contains(QLatin1String("<b>"), Qt::CaseInsensitive);
    const QString Plain = PlainTextOfMarkup(Line);
    Widest = qMax(Widest, (IsBold ? Heavy : Normal).horizontalAdvance(Plain));
  }
  return Widest;
}

void TUserDlg::SizeToMessage(const QStringList &ALines, int AIconHeight)
{
  auto *L = qobject_cast<QLabel *>(FLblMessage.data());
  const int Widest = WidestLine(ALines);
  // The window is widened to the label's left edge plus the widest line plus an 18-pixel margin.
  if (Widest > 0)
    FFrm->resize(ScaleValue(18) + Widest + FLblMessage->x(), FFrm->height());
  int TextHeight;
  const QScreen *Primary = QGuiApplication::primaryScreen();
  // The limit is 60% of the primary screen's width: 1152 on a 1920 wide screen.
  const int Limit = Primary ? int(Primary->geometry().width() * 0.6) : FFrm->width();
  // Too wide: the label shrinks by the excess and takes the height its wrapped text needs.
  if (FFrm->width() > Limit && L) {
    // Too wide: the label wraps at the limit.
    L->adjustSize();
    const int Excess = FFrm->width() - Limit;
    const int W = qMax(20, L->width() - Excess);
    L->setWordWrap(true);
    L->resize(W, L->heightForWidth(W));
    TextHeight = L->height();
    FFrm->resize(Limit, FFrm->height());
  } else {
    // Not too wide: one line height per line, and the label only ever grows.
    TextHeight = int(ALines.size()) * LineHeight();
    if (L)
      L->resize(qMax(L->width(), Widest), qMax(L->height(), TextHeight));
  }
  // The taller of text and icon plus 20; the buttons are placed below this height later.
  if (TextHeight > 0)
    FFrm->resize(FFrm->width(), qMax(TextHeight, AIconHeight) + 20);
}

bool TUserDlg::eventFilter(QObject *AWatched, QEvent *AEvent)
{
  // Focus on a button shows its tooltip, the hint from Hints, in the hint line.
  if (AEvent->type() == QEvent::FocusIn && FLabelHint && AWatched->isWidgetType())
    FLabelHint->setText(static_cast<QWidget *>(AWatched)->toolTip());
  return QObject::eventFilter(AWatched, AEvent);
}

void TUserDlg::ButtonClick(int AIndex)
{
  BtnNo = AIndex;
  if (FFrm)
    FFrm->close();
}

void TUserDlg::DialogShown()
{
  // With Default -1 no button is found, and a hidden default button is not there either.
  if (QAbstractButton *B = FindButton(Default); B && Default >= 0)
    B->setFocus(Qt::OtherFocusReason);
  FFrm->update();
  // The sound plays once the window is shown.
  PlayUserDlgSound(WAV, CustomWAV);
}

int TUserDlg::Show(int ATop, int ALeft)
{
  // 1. The window.
  auto Owned = std::make_unique<TUserDlgForm>(nullptr);
  // Owned deletes the window when Show leaves; TReset, declared later and so destroyed first,
  // clears the pointers on return or exception, so the accessors answer null between showings.
  TUserDlgForm *F = Owned.get();
  FFrm = F;
  struct TReset
  {
    TUserDlg *D;
    ~TReset()
    {
      D->FFrm = nullptr;
      D->FLblMessage = nullptr;
      D->FLabelHint = nullptr;
      D->FHintPanel = nullptr;
    }
  } Reset{this};

  F->SetFadeBackgroundAllowed(VisibleFadeBackground);
  F->setWindowTitle(Title);
  F->setFont(Font);
  F->setAutoFillBackground(true);
  QPalette Pal = F->palette();
  Pal.setColor(QPalette::Window, BackColor);
  F->setPalette(Pal);
  F->SetBorderStyle(bsDialog);
  // No caption close button either.
  if (Cancel == -1) {
    // No escape button: no caption close button either.
    F->setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
  }
  F->setMinimumSize(0, 0);
  F->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
  F->resize(ScaleValue(250), ScaleValue(80));
  // ATop 0 leaves the window centred; poDesigned keeps the given place.
  if (ATop != 0) {
    F->move(ALeft, ATop);
    F->SetPosition(poDesigned);
  }
  // Setting Key to 0 consumes Escape so the form does not handle it again.
  F->OnKeyDown = [this](int &Key, Qt::KeyboardModifiers) {
    if (Key == Qt::Key_Escape && Cancel >= 0) {
      Key = 0;
      ButtonClick(Cancel);
    }
  };
  F->OnShowDialog = [this] { DialogShown(); };

  // 2. The message label.
  FLblMessage = CreateMessageLabel(F);
  SetupMessageLabel(FLblMessage);
  FLblMessage->move(8, 8);
  // Starts empty because step 5 appends line by line to the current text.
  SetMessageText(QString());

  // 3. The icon.
  int IconWidth = 1, IconHeight = 1;
  // With no icon the size stays 1, so SizeToMessage relies on the text height alone.
  if (Icon != icNone) {
    auto *Img = new QLabel(F);
    Img->setObjectName(QStringLiteral("imgIcon"));
    QPixmap Pix;
    if (Icon == icCustom) {
      Pix = QPixmap::fromImage(FCustomIcon);
    } else {
      const int Size = F->style()->pixelMetric(QStyle::PM_MessageBoxIconSize, nullptr, F);
      Pix = StandardIcon(Icon).pixmap(Size, Size);
    }
    Img->setPixmap(Pix);
    Img->setAttribute(Qt::WA_TranslucentBackground);
    // Dividing by the device pixel ratio gives the logical size on high-DPI screens.
    Img->setGeometry(10, 10, Pix.width() / qMax<qreal>(1, Pix.devicePixelRatio()),
                     Pix.height() / qMax<qreal>(1, Pix.devicePixelRatio()));
    IconWidth = Img->width();
    IconHeight = Img->height();
    // The label moves to the right of the icon, 10 pixels from it.
    FLblMessage->move(10 + IconWidth + 10, FLblMessage->y());
  }

  // 4. Parameters.
  const QStringList Lines = SubstituteParams(Message, Params);

  // 5. The text, line by line.
  for (int I = 0; I < Lines.size(); ++I)
    SetMessageText(GetMessageText() + Lines[I] + (I + 1 < Lines.size() ? QStringLiteral("\r\n") : QString()));

  // 6. Size from the message.
  SizeToMessage(Lines, IconHeight);

  // 7. Captions.
  const QStringList Captions = EffectiveButtons(FButtons);

  // 8. Buttons.
  const int ButtonHeight = ScaleValue(25);
  // Starting from the minimum width makes shared widths at least ButtonsMinWidth.
  int Widest = FButtonsMinWidth;
  QList<TBitBtn *> Made;
  QList<int> OwnWidth;
  const QFontMetrics Fm(F->font());
  // Captions beyond 16 are ignored and hidden buttons are not created, so Made indexes can differ
  // from button numbers; the object name keeps the number for FindButton.
  for (int N = 0; N < Captions.size() && N < UserDlgMaxButtons; ++N) {
    // Example: ButtonsVisible 0x0005 creates buttons 0 and 2 only.
    if (!(ButtonsVisible & (1u << N)))
      continue;
    auto *B = new TBitBtn(F);
    B->setObjectName(QStringLiteral("btn%1").arg(N));
    B->setEnabled(ButtonsEnabled & (1u << N));
    B->setFocusPolicy(ButtonTabStop ? Qt::StrongFocus : Qt::ClickFocus);
    B->setCursor(ButtonsCursor);
    // Placed below the message area; the layout step below sets the final geometry.
    B->move(0, F->height());
    B->setText(Captions[N]);
    if (N < Hints.size())
      B->setToolTip(Hints[N]);
    // N is captured by value, so each button reports its own number.
    connect(B, &QAbstractButton::clicked, this, [this, N] { ButtonClick(N); });
    B->installEventFilter(this);
    int GlyphWidth = 0;
    if (ButtonsShowGlyph && N < ButtonGlyphs.size() && !ButtonGlyphs[N].isEmpty() &&
        HasBitmapResource(ButtonGlyphs[N])) {
      SetButtonGlyph(B, ButtonGlyphs[N]);
      // The glyph's width divided by NumGlyphs, plus 4 pixels of spacing.
      GlyphWidth = B->Glyph().width() / qMax(1, B->NumGlyphs()) + 4;
    }
    // Example: a 40-pixel caption, no glyph and 16 scaled at 96 DPI give 56, which WidthOf raises
    // to the 75 minimum.
    const int W = Fm.horizontalAdvance(Captions[N]) + GlyphWidth + ScaleValue(16);
    Widest = qMax(Widest, W);
    B->resize(W, ButtonHeight);
    Made << B;
    OwnWidth << W;
  }
  auto WidthOf = [&](int I) { return ButtonsSameWidth ? Widest : qMax(FButtonsMinWidth, OwnWidth[I]); };

  // 9. Row or column.
  int Y = F->height();
  int RowStart = 8;
  // Row: buttons 5 pixels apart from x 8; the window widens to fit, or the row is centred. With a
  // 300 wide window and two 75 buttons, X is 168 and the shift (300-168-8)/2 is 62.
  if (VedleSebe) {
    int X = 8;
    for (int I = 0; I < Made.size(); ++I) {
      Made[I]->setGeometry(X, Y, WidthOf(I), ButtonHeight);
      X += WidthOf(I) + 5;
    }
    Y += ButtonHeight;
    if (F->width() < X + 8) {
      F->resize(X + 8, F->height());
    } else {
      const int Shift = (F->width() - X - 8) / 2;
      for (TBitBtn *B : Made)
        B->move(B->x() + Shift, B->y());
      // RowStart, the hint panel's left edge, follows button 0; when it is hidden it stays 8.
      if (QAbstractButton *B0 = F->findChild<QAbstractButton *>(QStringLiteral("btn0")))
        RowStart = B0->x();
    }
  } else {
    // Column: buttons 4 pixels apart under the label's left edge, the window widened to keep equal
    // margins on both sides.
    for (int I = 0; I < Made.size(); ++I) {
      const int Left = FLblMessage->x();
      Made[I]->setGeometry(Left, Y, WidthOf(I), ButtonHeight);
      Y += ButtonHeight + 4;
      if (F->width() < WidthOf(I) + 2 * Left)
        F->resize(WidthOf(I) + 2 * Left, F->height());
    }
  }

  // 10. The hint line.
  int Extra = 0;
  if (HasHints()) {
    auto *Panel = new QFrame(F);
    Panel->setObjectName(QStringLiteral("pnlHint"));
    Panel->setFrameShape(QFrame::NoFrame);
    // The panel spans from the row start to the last button's right edge.
    const int Right = Made.isEmpty() ? RowStart : Made.last()->geometry().right() + 1;
    const int PanelWidth = qMax(1, Right - RowStart);
    auto *Hint = new QLabel(Panel);
    Hint->setObjectName(QStringLiteral("LabelHint"));
    Hint->setTextFormat(Qt::PlainText);
    Hint->setWordWrap(true);
    Hint->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    QPalette HP = Hint->palette();
    HP.setColor(QPalette::WindowText, QColor(0x80, 0x80, 0x80));
    Hint->setPalette(HP);
    const int Margin = 2;
    const QFontMetrics HintFm(Hint->font());
    int Tallest = 0;
    // The tallest wrapped hint sets the panel height, so any hint fits when its button gets focus.
    for (const QString &H : Hints)
      Tallest = qMax(Tallest, HintFm
                                  .boundingRect(QRect(0, 0, PanelWidth - 2 * Margin, 100000),
                                                Qt::TextWordWrap, PlainTextOfMarkup(H))
                                  .height());
    const int PanelHeight = ScaleValue(3) + Tallest + 2 * Margin;
    Panel->setGeometry(RowStart, Y + ButtonHeight, PanelWidth, PanelHeight);
    Hint->setGeometry(Margin, Margin, PanelWidth - 2 * Margin, PanelHeight - 2 * Margin);
    FLabelHint = Hint;
    FHintPanel = Panel;
    // Adds the panel and 25 pixels below it to the final height.
    Extra = PanelHeight + 25;
  }

  // 11. Final height.
  F->setFixedSize(F->width(), ScaleValue(10) + Y + Extra);

  // 12. Result and showing.
  if (Cancel >= 0)
    BtnNo = Cancel;
  BalloonHint().CancelHint();
  // BtnNo was preset to Cancel above, so closing the window without a button answers Cancel;
  // without Cancel it keeps its earlier value. ButtonClick sets it while the modal loop runs.
  F->ShowModal();
  return BtnNo;
}
