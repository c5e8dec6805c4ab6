#pragma once
// The About window: the emblem, the program's version and a Close button.
#include "uFormQX.h"

#include <memory>

namespace Ui {
class TfAbout;
}

class TfAbout : public TFormQX
{
  Q_OBJECT
public:
  explicit TfAbout(QWidget *AOwner = nullptr);
  ~TfAbout() override;
  // Shows the window modally and frees it.
  static void About(QWidget *AOwner = nullptr);

private:
  std::unique_ptr<Ui::TfAbout> ui;
};
