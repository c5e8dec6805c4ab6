#pragma once
// The record navigator's delete question as a message dialog. The navigator
// does not know the dialog: the composition root hands this function to it
// (SetNavigatorConfirmDelete).
#include <QString>

class QWidget;

// A confirmation-type message dialog with OK and Cancel; Esc answers Cancel.
// True when the user chose OK.
bool AskNavigatorDelete(QWidget *ANavigator, const QString &AText);
