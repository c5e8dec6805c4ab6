#pragma once
// The program's composition root: the one place that lists the services the
// libraries below the program are plugged with, and fills them in order.
//
// Every service is a slot owned by the layer that uses it (the lower layer
// declares it; this root, in the program, fills it), so dependencies keep
// pointing downwards. Tests replace a slot with a TScopedOverride
// (platform/TScopedOverride.h), which restores what the slot held before.
//
// Filled here, in this order:
//   house fonts ................ RegisterHouseFonts (unit/AppUtilsQX)
//   per-user screen settings ... InitUzivLoaderSlot (unit/SysUtilsQX), loader of unit/TScreenQX
//   popup calculator ........... PopupCalculatorHookSlot (unit/uPopupCalculatorHook)
//   progress bar class ......... ProgressBarClassSlot (unit/uProgressBarQX), app/uProgressBarParvela
//   navigator's delete question  NavigatorConfirmDeleteSlot (unit/uDBNavigatorQX),
//   unit/uNavigatorDeleteDialog report preview, designer ... TfrxReport::PreviewHandler / DesignerHandler
//   (report/frxReport),
//                                frxInstallReportWindows (report/frxWindows)
//
// Left at the default their owner gives (the program needs no other), each
// replaceable the same way:
//   application answers ........ ApplicationQXClassSlot (unit/SysUtilsQX): TApplicationQX
//   application directory ...... AppDirOverrideSlot (unit/SysUtilsQX): the executable's
//   log and working date ....... LogSlot, WorkingDateSlot (unit/uLogQX): none, today
//   log's dialog, debug output . TLogQX::MessageBoxSlot, DebugOutputSlot: QMessageBox, none
//   progress clock ............. ProgressTickCountSourceSlot (unit/uProgressBarFormQX): monotonic clock
//   message dialog's sound ..... UserDlgSoundPlayerSlot (unit/UserDlg): the desktop's player
//   form-state file ............ TFormQX::FormStateFileNameSlot (unit/uFormQX): none
//   unhandled-exception box .... TApplication::ShowExceptionPresenterSlot (platform): QMessageBox
//   installed printers ......... TPrinters::Override (platform): the print server's list
//   print dialog ............... TfrxReport::PrintDialogHandler: none
//   failure presenters ......... ReportPresenters (app/uParvelaSpol): message box, exception dialog
//   bug report mail ............ MailHandOffSlot (app/BugReportMail): the user's mail client
//   options dialog's helpers ... TfNas::PictureFileDialog, AlignmentLabelPrinter (app/uNas)
//   engine windows' dialogs .... TfrxPreviewForm / TfrxDesignerForm file and message functions
// The main window is made known to the base form by main.cpp for its lifetime
// (TFormQX::SetMainForm).
//
// Called once at start-up, before any window is made. Tests do not call it:
// each puts in what it needs (tst_ParvelaServices checks the root itself).
void RegisterParvelaServices();
