#pragma once
// The progress window of a long operation: an operation text, a bar with the
// percentage and an optional "Storno" row. While the operation runs it keeps
// itself painted and its cancel button clickable through a restricted event
// pump, so the rest of the program gets no input meanwhile.
#include "TAlign.h"
#include "uFormQX.h"

#include <functional>

class QFrame;
class QLabel;
class QPushButton;
class TAdvSmoothProgressBar;

enum TTypProcessMessages
{
  tpmNic,
  tpmProcessMessagesWnd,
  tpmProcessMessagesApl
};

// Milliseconds of a monotonic clock. Tests put their own clock in its place.
quint32 ProgressTickCount();
void SetProgressTickCountSource(std::function<quint32()> ASource);
std::function<quint32()> &ProgressTickCountSourceSlot();

class TfProgressBarFormQX : public TFormQX
{
  Q_OBJECT
public:
  explicit TfProgressBarFormQX(QWidget *AOwner = nullptr);

  // A progress panel inside AParent instead of a window of its own.
  static TfProgressBarFormQX *CreateProgressBarEmbedeed(QWidget *AOwner, QWidget *AParent, TAlign AAlign);

  void InitValue(const QString &AgbLabel, const QString &AFormCaption, int ATop, int ALeft, bool AShow,
                 bool AShowStorno);
  void BtnStornoAlignRight();
  void CheckRepaint(bool AForcedRepaint);
  void Step() { SetPBPosition(PBPosition() + FStep); }

  QString LabelText() const;
  void SetLabelText(const QString &AValue);
  double Max() const;
  void SetMax(double AValue);
  double PBPosition() const;
  void SetPBPosition(double AValue);
  bool ShowStorno() const { return FShowStorno; }
  void SetShowStorno(bool AValue);
  // Cancellation was asked for, or the program is ending.
  bool Storno() const;
  void SetStorno(bool AValue) { FStorno = AValue; }
  TTypProcessMessages TypProcessMessages() const { return FTypProcessMessages; }
  void SetTypProcessMessages(TTypProcessMessages AValue) { FTypProcessMessages = AValue; }
  int OriginHeight() const { return FOriginHeight; }

  QFrame *panelHeader() const { return FPanelHeader; }
  QLabel *HeaderLabel() const { return FHeaderLabel; }
  QFrame *panelProgressBar() const { return FPanelProgressBar; }
  QFrame *panelBtnCancel() const { return FPanelBtnCancel; }
  QPushButton *btnCancel() const { return FBtnCancel; }
  TAdvSmoothProgressBar *ProgressBar() const { return FProgressBar; }

  bool ExcludeFromCentring() override { return true; }
  bool IsEmbedded() override { return FEmbedded; }

protected:
  void KeyDown(int &AKey, Qt::KeyboardModifiers AShift) override;

private:
  void FitHeight();

  double FStep = 1.0;
  bool FStorno = false;
  quint32 FLastRefresh = 0;
  TTypProcessMessages FTypProcessMessages = tpmProcessMessagesWnd;
  int FOriginHeight = 86;
  bool FShowStorno = true;
  bool FEmbedded = false;
  bool FStornoBesideBar = false;
  QFrame *FPanelHeader;
  QLabel *FHeaderLabel;
  QFrame *FPanelProgressBar;
  QFrame *FPanelBtnCancel;
  QPushButton *FBtnCancel;
  TAdvSmoothProgressBar *FProgressBar;
};
