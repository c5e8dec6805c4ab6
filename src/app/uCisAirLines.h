#pragma once
// The airline editor. (Interface only until the editor window is built.)
class QWidget;
class TDataSource;

class TfCisAirLines
{
public:
  // Shows the editor modally on the airline table and saves the list when it
  // closes confirmed. Answers whether it was confirmed.
  static bool Open(QWidget *AParent, TDataSource *ADSmdAirLines);
};
