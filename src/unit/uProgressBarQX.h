#pragma once
// Drives a progress window for an operation of many steps. The window shows
// itself only when the operation is expected to take two seconds or more
// (estimated from the steps so far), or at once, or never, as the caller asks;
// the task-bar progress follows it.
#include "uProgressBarFormQX.h"

#include <functional>
#include <memory>
#include <optional>

class TWin7TaskProgressBar;

enum TTristavovy
{
  tsNull,
  tsFalse,
  tsTrue
};

// Where an embedded progress panel goes; no owner: a window of its own.
struct TProgressBarEmbedding
{
  QWidget *Owner = nullptr;
  QWidget *Parent = nullptr;
  TAlign Align = alTop;
};

class TProgressBarQX
{
public:
  TProgressBarQX();
  virtual ~TProgressBarQX();
  TProgressBarQX(const TProgressBarQX &) = delete;
  TProgressBarQX &operator=(const TProgressBarQX &) = delete;

  // Creates a progress bar of the registered class (ProgressBarClass).
  static std::unique_ptr<TProgressBarQX> CreateProgressBar(int AMax, const QString &AgbLabel,
                                                           const QString &AFormCaption, bool AShowStorno,
                                                           int ATop = -1, int ALeft = -1,
                                                           TTristavovy AZobrazitForm = tsNull);

  void InitValue(int AMax, const QString &AgbLabel, const QString &AFormCaption, bool AShowStorno, int ATop,
                 int ALeft, TTristavovy AZobrazitForm);
  // One step on; answers False once cancelled.
  bool DoStep();
  void Show();
  bool Visible() const;

  bool Storno() const;
  QString LabelText() const;
  void SetLabelText(const QString &AValue);
  int Max() const;
  void SetMax(int AValue);
  int Position() const;
  void SetPosition(int AValue);
  bool ShowStorno() const;
  void SetShowStorno(bool AValue);
  bool Started() const { return FSpusten; }

  TfProgressBarFormQX *ProgressBarForm() const { return FProgressBarForm.get(); }
  TWin7TaskProgressBar &TaskProgressBar() const { return *FWin7TaskProgressBar; }

protected:
  virtual void GetEmbedding(TProgressBarEmbedding &AInfo) { AInfo = TProgressBarEmbedding(); }

private:
  std::unique_ptr<TfProgressBarFormQX> FProgressBarForm;
  TTristavovy FZobrazitForm = tsNull;
  int PozicePrvnihoKroku = 0;
  std::optional<quint32> CasPrvnihoKroku; // none until the first step
  bool FSpusten = false;
  std::unique_ptr<TWin7TaskProgressBar> FWin7TaskProgressBar;
};

// The class progress bars are made of; the application registers its own.
using TProgressBarClass = std::function<std::unique_ptr<TProgressBarQX>()>;
void SetProgressBarClass(TProgressBarClass AClass);
const TProgressBarClass &ProgressBarClass();
TProgressBarClass &ProgressBarClassSlot();
template <class TClass> void RegisterProgressBarClass()
{
  SetProgressBarClass([] { return std::unique_ptr<TProgressBarQX>(std::make_unique<TClass>()); });
}
