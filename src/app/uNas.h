#pragma once
// The options dialog. (Interface only until the dialog is built.)
class QWidget;

class TfNas
{
public:
  // Edits the global settings record; on OK stores and writes it. Answers
  // whether it was confirmed.
  static bool OpenNas(QWidget *AParent = nullptr);
};
