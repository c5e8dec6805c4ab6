#include "uCommandLine.h"

#include "SysUtilsQX.h"
#include "TJvMemoryData.h"
#include "TPrinters.h"
#include "report/frxReport.h"
#include "uAirLines.h"
#include "uAplNas.h"
#include "uLabelPrintRun.h"
#include "uPrinterSetup.h"

#include <QFileInfo>
#include <QRegularExpression>
#include <QTextStream>

namespace {
// GUI-library options that take a value.
const QStringList QtValueOptions = {QStringLiteral("-platform"),        QStringLiteral("-platformpluginpath"),
                                    QStringLiteral("-platformtheme"),   QStringLiteral("-plugin"),
                                    QStringLiteral("-style"),           QStringLiteral("-stylesheet"),
                                    QStringLiteral("-display"),         QStringLiteral("-geometry"),
                                    QStringLiteral("-qwindowgeometry"), QStringLiteral("-qwindowtitle"),
                                    QStringLiteral("-qwindowicon"),     QStringLiteral("-session")};

TCommandLine Fail(const QString &AWhy)
{
  TCommandLine C;
  C.Kind = ckError;
  C.Error = AWhy;
  return C;
}

std::optional<int> ToInt(const QString &AText)
{
  bool Ok = false;
  const int V = AText.trimmed().toInt(&Ok, 10);
  return Ok ? std::optional<int>(V) : std::nullopt;
}
} // namespace

QString CommandLineUsage()
{
  return QStringLiteral(
      "Usage: parvela [options]\n"
      "Without options the main window opens. With them, labels are made without it:\n"
      "\n"
      "  parvela --awb 125-1234-5675 --destination PRG --pieces 3 [--hawb TEXT]\n"
      "          [--labels N] [--first N] [--position N] [--title TEXT]\n"
      "          (--print | --preview | --design | --pdf FILE | --zpl FILE) [--printer QUEUE]\n"
      "  parvela --alignment-label [--printer QUEUE] [--pdf FILE | --zpl FILE]\n"
      "\n"
      "  --awb NUMBER       air waybill number, 000-0000-0000 (or its 11 digits)\n"
      "  --destination TEXT destination\n"
      "  --pieces N         total number of pieces\n"
      "  --hawb TEXT        house air waybill number\n"
      "  --labels N         number of labels (default: the total number of pieces)\n"
      "  --first N          piece number of the first label (default 1)\n"
      "  --position N       four labels per sheet: where on the sheet the first label goes,\n"
      "                     1 top left, 2 top right, 3 bottom left, 4 bottom right\n"
      "                     (default: the next position stored after the last print)\n"
      "  --title TEXT       document title of the print job or PDF\n"
      "  --print            print on the configured printer, as F5 does; in four-per-sheet\n"
      "                     mode the next start position is stored\n"
      "  --preview          show the print preview\n"
      "  --design           open the label template in the report designer\n"
      "  --pdf FILE         write the labels to a PDF file (not a print: the start\n"
      "                     position stays)\n"
      "  --zpl FILE         write the labels as ZPL for a thermal printer to a file, with\n"
      "                     the resolution and offsets set up for the printer\n"
      "  --printer QUEUE    the printer whose setup --zpl and --alignment-label use, and\n"
      "                     where --alignment-label prints (default: the configured one)\n"
      "  --alignment-label  print one alignment label (outline, millimetre rulers, centre\n"
      "                     cross, the printer's offsets) to check how the stock sits\n"
      "  --help             show this text\n"
      "  --version          show the program's version\n"
      "\n"
      "Settings, the airline list and the label template are those beside the program.\n"
      "Errors are written to standard error and end the program with exit code 1.\n");
}

TCommandLine ParseCommandLine(const QStringList &AArgs)
{
  TCommandLine C;
  bool Any = false;
  bool HavePieces = false, HaveDestination = false;
  for (int I = 0; I < AArgs.size(); ++I) {
    QString Arg = AArgs[I];
    if (!Arg.startsWith(QStringLiteral("--"))) {
      if (Arg.startsWith(QLatin1Char('-')) && Arg.size() > 1) {
        if (QtValueOptions.contains(Arg))
          ++I; // a GUI-library option and its value
        continue;
      }
      return Fail(QStringLiteral("Unexpected argument \"%1\".").arg(Arg));
    }
    Any = true;
    QString Value;
    bool HasInlineValue = false;
    if (const int Eq = Arg.indexOf(QLatin1Char('=')); Eq > 0) {
      Value = Arg.mid(Eq + 1);
      Arg = Arg.left(Eq);
      HasInlineValue = true;
    }
    const QString Name = Arg.mid(2);

    // Thermal printers: ZPL files, the queue whose setup applies, the
    // alignment label.
    if (Name == u"zpl" || Name == u"printer" || Name == u"alignment-label") {
      if (Name == u"alignment-label") {
        if (HasInlineValue)
          return Fail(QStringLiteral("The option --%1 takes no value.").arg(Name));
        C.AlignmentLabel = true;
        continue;
      }
      if (!HasInlineValue) {
        if (I + 1 >= AArgs.size())
          return Fail(QStringLiteral("The option --%1 needs a value.").arg(Name));
        Value = AArgs[++I];
      }
      if (Name == u"printer") {
        if (Value.trimmed().isEmpty())
          return Fail(QStringLiteral("The option --printer needs a printer name."));
        C.Printer = Value.trimmed();
        continue;
      }
      if (C.Mode != cmNone && C.Mode != cmZpl)
        return Fail(QStringLiteral("Give only one of --print, --preview, --design, --pdf and --zpl."));
      if (Value.trimmed().isEmpty())
        return Fail(QStringLiteral("The option --zpl needs a file name."));
      C.Mode = cmZpl;
      C.ZplFile = QFileInfo(Value).absoluteFilePath();
      continue;
    }

    if (Name == u"help" || Name == u"version") {
      TCommandLine R;
      R.Kind = Name == u"help" ? ckHelp : ckVersion;
      return R;
    }
    static const QStringList Flags = {QStringLiteral("print"), QStringLiteral("preview"),
                                      QStringLiteral("design")};
    static const QStringList WithValue = {
        QStringLiteral("awb"),      QStringLiteral("destination"), QStringLiteral("pieces"),
        QStringLiteral("hawb"),     QStringLiteral("labels"),      QStringLiteral("first"),
        QStringLiteral("position"), QStringLiteral("title"),       QStringLiteral("pdf")};
    if (Flags.contains(Name)) {
      if (HasInlineValue)
        return Fail(QStringLiteral("The option --%1 takes no value.").arg(Name));
    } else if (WithValue.contains(Name)) {
      if (!HasInlineValue) {
        if (I + 1 >= AArgs.size())
          return Fail(QStringLiteral("The option --%1 needs a value.").arg(Name));
        Value = AArgs[++I];
      }
    } else {
      return Fail(QStringLiteral("Unknown option \"%1\".").arg(AArgs[I]));
    }

    auto SetMode = [&](TCommandMode AMode) -> bool {
      if (C.Mode != cmNone && C.Mode != AMode)
        return false;
      C.Mode = AMode;
      return true;
    };
    auto Number = [&](std::optional<int> &ATarget) -> bool {
      ATarget = ToInt(Value);
      return ATarget.has_value();
    };
    if (Name == u"print" || Name == u"preview" || Name == u"design" || Name == u"pdf") {
      const TCommandMode M = Name == u"print"     ? cmPrint
                             : Name == u"preview" ? cmPreview
                             : Name == u"design"  ? cmDesign
                                                  : cmPdf;
      if (!SetMode(M))
        return Fail(QStringLiteral("Give only one of --print, --preview, --design, --pdf and --zpl."));
      if (M == cmPdf) {
        if (Value.trimmed().isEmpty())
          return Fail(QStringLiteral("The option --pdf needs a file name."));
        C.PdfFile = QFileInfo(Value).absoluteFilePath();
      }
    } else if (Name == u"awb") {
      static const QRegularExpression Dashed(QStringLiteral("^(\\d{3})-(\\d{4})-(\\d{4})$"));
      static const QRegularExpression Digits(QStringLiteral("^(\\d{3})(\\d{4})(\\d{4})$"));
      const QString T = Value.trimmed();
      QRegularExpressionMatch M = Dashed.match(T);
      if (!M.hasMatch())
        M = Digits.match(T);
      if (!M.hasMatch())
        return Fail(
            QStringLiteral("The air waybill number \"%1\" is not of the form 000-0000-0000.").arg(Value));
      C.Awb = M.captured(1) + u'-' + M.captured(2) + u'-' + M.captured(3);
    } else if (Name == u"destination") {
      C.Destination = Value;
      HaveDestination = true;
    } else if (Name == u"pieces") {
      const std::optional<int> P = ToInt(Value);
      if (!P || *P < 1)
        return Fail(QStringLiteral("The total number of pieces \"%1\" is not a whole number of at least 1.")
                        .arg(Value));
      C.Pieces = QString::number(*P);
      HavePieces = true;
    } else if (Name == u"hawb") {
      C.HAirWayBill = Value;
    } else if (Name == u"labels") {
      if (!Number(C.Labels))
        return Fail(QStringLiteral("The number of labels \"%1\" is not a whole number.").arg(Value));
    } else if (Name == u"first") {
      if (!Number(C.First))
        return Fail(QStringLiteral("The first piece number \"%1\" is not a whole number.").arg(Value));
    } else if (Name == u"position") {
      if (!Number(C.Position))
        return Fail(QStringLiteral("The first label position \"%1\" is not a whole number.").arg(Value));
    } else if (Name == u"title") {
      C.Title = Value;
    }
  }
  if (!Any)
    return C;
  if (C.AlignmentLabel) {
    if (C.Mode == cmNone)
      C.Mode = cmPrint;
    if (C.Mode == cmPreview || C.Mode == cmDesign)
      return Fail(QStringLiteral("The alignment label is printed or written with --pdf FILE or --zpl FILE."));
    C.Kind = ckRun;
    return C;
  }
  if (C.Awb.isEmpty())
    return Fail(QStringLiteral("The air waybill number is missing (--awb 000-0000-0000)."));
  if (!HaveDestination)
    return Fail(QStringLiteral("The destination is missing (--destination TEXT)."));
  if (!HavePieces)
    return Fail(QStringLiteral("The total number of pieces is missing (--pieces N)."));
  if (C.Mode == cmNone)
    return Fail(QStringLiteral("Say what to do: --print, --preview, --design, --pdf FILE or --zpl FILE."));
  C.Kind = ckRun;
  return C;
}

int RunCommandLine(const TCommandLine &ACmd, QTextStream &AOut, QTextStream &AErr)
{
  try {
    TAplNas Nas;
    ReadIni(Nas);
    AplNas = Nas;
    TJvMemoryData AirLines;
    CreateAirLinesFields(AirLines);
    LoadAirLines(AirLines);
    TJvMemoryData Print;
    CreatePrintFields(Print);
    TfrxReport Report;
    TLabelPrintRun Run(Report, Print, AplNas);
    Run.DocumentTitle = ACmd.Title;

    TLabelRunInput In;
    In.Boxes.AwbNumber = ACmd.Awb;
    In.Boxes.Destination = ACmd.Destination;
    In.Boxes.TotalPieces = ACmd.Pieces;
    In.Boxes.HAirWayBill = ACmd.HAirWayBill;
    In.Boxes.AirLine = FindAirLineName(AirLines, SplitAwbNumber(ACmd.Awb).awb1);
    In.Pozice = ACmd.Position ? *ACmd.Position : AplNas.StartovniStitek;
    In.PrvniCisloStitku = ACmd.First ? *ACmd.First : 1;
    // As in the window: the number of labels follows the piece total unless given.
    In.NumberOfLable = ACmd.Labels ? *ACmd.Labels : ACmd.Pieces.toInt();

    switch (ACmd.Mode) {
    case cmPdf:
      Run.ExportLabels(ACmd.PdfFile, In);
      AOut << QStringLiteral("%1 page(s) written to %2\n")
                  .arg(Report.PreparedPages().size())
                  .arg(ACmd.PdfFile);
      break;
    case cmZpl: {
      const QString Queue = ACmd.Printer.isEmpty() ? AplNas.DefPrinterName : ACmd.Printer;
      Run.ExportZplLabels(ACmd.ZplFile, In, ReadPrinterSetup(Queue));
      AOut << QStringLiteral("%1 label(s) written to %2\n")
                  .arg(Report.PreparedPages().size())
                  .arg(ACmd.ZplFile);
      break;
    }
    case cmPrint: {
      // Without a printer the window falls back to the preview; a command line
      // has no one to look at it, so it says so instead.
      if (FindPrinterIndex(AplNas.DefPrinterName) == -1)
        throw EErrorQX(QStringLiteral("No printer is installed: nothing was printed. Use --pdf FILE or "
                                      "--preview instead."),
                       MB_ICONERROR);
      Run.PrintLabels(false, false, In);
      if (Run.BylPrint()) {
        const QStringList Names = TPrinters::Printers();
        const QString Printer = Report.PrinterIndex >= 0 && Report.PrinterIndex < Names.size()
                                    ? Names[Report.PrinterIndex]
                                    : QString();
        AOut << QStringLiteral("%1 page(s) sent to the printer %2\n")
                    .arg(Report.PreparedPages().size())
                    .arg(Printer);
        if (AplNas.PrintLaser)
          AOut << QStringLiteral("Next start position: %1\n").arg(AplNas.StartovniStitek);
      }
      break;
    }
    case cmPreview:
      Run.PrintLabels(false, true, In);
      break;
    case cmDesign:
      Run.PrintLabels(true, false, In);
      break;
    case cmNone:
      break;
    }
    AOut.flush();
    return 0;
  } catch (const EAbort &) {
    return 1;
  } catch (const std::exception &E) {
    AErr << QStringLiteral("parvela: ")
         << ExceptionMessage(E).replace(QStringLiteral("\r\n"), QStringLiteral("\n")) << u'\n';
    AErr.flush();
    return 1;
  }
}
