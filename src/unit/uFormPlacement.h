#pragma once
// Saving and restoring a window's placement (position, size, maximised) in the
// form-state file, outside the window class: any top-level widget can use
// them. The keys are those of uFormPlacementFile.
#include <QString>
#include <QStringList>

class QWidget;

enum TPlacementPart
{
  ppPosition = 1,
  ppSize = 2
};
using TPlacementParts = int;

// What RestoreWindowPlacement put back.
struct TRestoredPlacement
{
  TPlacementParts Parts = 0; // the parts moved or resized from the file
  bool Maximize = false;     // the window was stored maximised and can be so
};

// Moves and resizes AWindow as section ASection of AFile says, for the parts
// AWanted asks for. ACanMaximize: the window has a maximise button. A file
// that is missing or damaged leaves the window as it is.
TRestoredPlacement RestoreWindowPlacement(QWidget &AWindow, const QString &AFile, const QString &ASection,
                                          TPlacementParts AWanted, bool ACanMaximize);
// Stores AWindow's position and size (the parts AParts asks for, when
// APositionSizeChanged and the window is neither maximised nor minimised) and
// its window state (when AStateChanged) in section ASection of AFile. Raises
// when the file cannot be written; the old file stays whole.
void SaveWindowPlacement(const QWidget &AWindow, const QString &AFile, const QString &ASection,
                         TPlacementParts AParts, bool APositionSizeChanged, bool AStateChanged);
// Removes the sections from AFile (the window opens as designed next time).
// Raises when the file cannot be written.
void ForgetWindowPlacement(const QString &AFile, const QStringList &ASections);
