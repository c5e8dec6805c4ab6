#pragma once
// Toolbar icons of the preview and designer. The style's standard icons serve
// where one fits (navigation, save, close, delete); the rest (printer, zoom,
// the object kinds) are drawn here, in the same plain look.
#include <QIcon>

enum TfrxIconKind
{
  icPrint,
  icZoomIn,
  icZoomOut,
  icFitPage,
  icFitWidth,
  icExportPdf,
  icExportImage,
  icFirst,
  icPrior,
  icNext,
  icLast,
  icClose,
  icSave,
  icPreview,
  icUndo,
  icRedo,
  icCut,
  icCopy,
  icPaste,
  icDelete,
  icMemo,
  icPicture,
  icBarcode,
  icLine,
  icShape,
  icPageSetup,
  icGrid
};

QIcon frxIcon(TfrxIconKind AKind);
