/*
 * Implements the designer's property panel for the selected report object. The constructor builds
 * one form row per property and wires each editor to a lambda. Unless FUpdating is set or the
 * selection has the wrong type, that lambda changes the component through Edit, which runs the
 * change inside FDoc->Change and reports exceptions through OnError. UpdateInspector works the
 * other way: under FUpdating it shows only the rows that fit the selection's type, copies the
 * object's values into the editors and emits Updated. Name and text are applied only when editing
 * ends, while spin boxes and check boxes apply each change.
 */
#include "frxObjectInspector.h"

#include "SysExceptions.h"
#include "frxDesignerCommon.h"
#include "frxIcons.h"
#include "frxReport.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFileInfo>
#include <QFontComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QSpinBox>
#include <QToolButton>
#include <QVBoxLayout>
#include <cmath>

using namespace frxDesigner;

TfrxObjectInspector::TfrxObjectInspector(TfrxDesignerDoc &ADoc, TfrxReport &AReport, QWidget *AParent)
    : QWidget(AParent), FDoc(&ADoc), FReport(AReport)
{
  setObjectName(QStringLiteral("Inspector"));
  auto *Outer = new QVBoxLayout(this);
  Outer->setContentsMargins(8, 6, 8, 6);
  auto *Cap =
      new QLabel(Res(QStringLiteral("desProperties"), QT_TRANSLATE_NOOP("frxResources", "Properties")), this);
  Cap->setStyleSheet(QStringLiteral("font-weight: bold"));
  Outer->addWidget(Cap);
  FForm = new QFormLayout;
  FForm->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
  FForm->setLabelAlignment(Qt::AlignRight);
  Outer->addLayout(FForm);
  Outer->addStretch();
  QWidget *P = this;

  FKindL = new QLabel(P);
  FKindL->setObjectName(QStringLiteral("KindL"));
  FForm->addRow(Res(QStringLiteral("desObjectKind"), QT_TRANSLATE_NOOP("frxResources", "Object")), FKindL);
  // Its text is set, with an explicit line break, in UpdateInspector.
  FPageInfoL = new QLabel(P);
  // No word wrap: Qt 6.4's QFormLayout writes past its row table when a row has
  // a height for its width. The text breaks its lines itself.
  FForm->addRow(Res(QStringLiteral("desPage"), QT_TRANSLATE_NOOP("frxResources", "Page")), FPageInfoL);
  FNameE = new QLineEdit(P);
  FNameE->setObjectName(QStringLiteral("NameE"));
  FForm->addRow(Res(QStringLiteral("desObjectName"), QT_TRANSLATE_NOOP("frxResources", "Name")), FNameE);
  // editingFinished fires on Return or on focus loss; CommitName validates the name before
  // changing anything.
  connect(FNameE, &QLineEdit::editingFinished, this, [this] { CommitName(); });

  // Builds a millimetre spin box for one side of the geometry; the member pointer Field picks
  // which side of the rectangle its value moves. Positions allow -10000, sizes stop at 0.
  auto Geo = [&](QDoubleSpinBox *&E, const char *Name, const char *ResName, const char *English,
                 double TfrxComponent::*Field, double Min) {
    E = MmSpin(P, Min);
    E->setObjectName(QLatin1String(Name));
    FForm->addRow(Res(QLatin1String(ResName), English), E);
    connect(E, &QDoubleSpinBox::valueChanged, this, [this, Field](double V) {
      // FUpdating stops the setValue calls in UpdateInspector from writing their values back as
      // edits.
      if (FUpdating || !FDoc->Selected())
        return;
      TfrxComponent *C = FDoc->Selected();
      // The full current rectangle is built so SetBounds receives all four values.
      QRectF R(C->Left, C->Top, C->Width, C->Height);
      const double U = MmToUnits(V);
      // moveLeft and moveTop keep the size: Left 10 and Width 50 moved to Left 20 gives 20..70,
      // still 50 wide.
      if (Field == &TfrxComponent::Left)
        R.moveLeft(U);
      else if (Field == &TfrxComponent::Top)
        R.moveTop(U);
      else if (Field == &TfrxComponent::Width)
        R.setWidth(U);
      else
        R.setHeight(U);
      // Every branch other than Left, Top and Width sets the height, so only these four members
      // may be passed to Geo.
      FDoc->SetBounds(C, R);
    });
  };
  Geo(FLeftE, "LeftE", "desLeft", QT_TRANSLATE_NOOP("frxResources", "Left"), &TfrxComponent::Left, -10000);
  Geo(FTopE, "TopE", "desTop", QT_TRANSLATE_NOOP("frxResources", "Top"), &TfrxComponent::Top, -10000);
  Geo(FWidthE, "WidthE", "desWidth", QT_TRANSLATE_NOOP("frxResources", "Width"), &TfrxComponent::Width, 0);
  Geo(FHeightE, "HeightE", "desHeight", QT_TRANSLATE_NOOP("frxResources", "Height"), &TfrxComponent::Height,
      0);

  FTextE = new QPlainTextEdit(P);
  FTextE->setObjectName(QStringLiteral("TextE"));
  FTextE->setFixedHeight(64);
  // Tab moves focus out of the box, which commits the text through the event filter, instead of
  // inserting a tab.
  FTextE->setTabChangesFocus(true);
  FTextE->setToolTip(
      Res(QStringLiteral("desTextHint"),
          QT_TRANSLATE_NOOP(
              "frxResources",
              "The text; [dataset.\"field\"] shows a field's value. Applied when you leave the box.")));
  // The filter gives the box its commit on focus loss and on Ctrl+Enter.
  FTextE->installEventFilter(this);
  FForm->addRow(Res(QStringLiteral("desText"), QT_TRANSLATE_NOOP("frxResources", "Text")), FTextE);

  FFontRow = new QWidget(P);
  {
    auto *L = new QGridLayout(FFontRow);
    L->setContentsMargins(0, 0, 0, 0);
    L->setHorizontalSpacing(2);
    FFontE = new QFontComboBox(FFontRow);
    FFontE->setObjectName(QStringLiteral("FontE"));
    FFontE->setMinimumWidth(80);
    FFontE->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    FFontE->setMinimumContentsLength(8);
    L->addWidget(FFontE, 0, 0, 1, 4);
    FFontSizeE = new QSpinBox(FFontRow);
    FFontSizeE->setObjectName(QStringLiteral("FontSizeE"));
    FFontSizeE->setRange(1, 500);
    FFontSizeE->setSuffix(QStringLiteral(" px"));
    // Without keyboard tracking, valueChanged fires when typing ends rather than on every digit,
    // so each entry makes one edit.
    FFontSizeE->setKeyboardTracking(false);
    L->addWidget(FFontSizeE, 1, 0);
    auto Style = [&](QCheckBox *&B, const char *Name, const char *ResName, const char *English, int Col) {
      B = new QCheckBox(Res(QLatin1String(ResName), English), FFontRow);
      B->setObjectName(QLatin1String(Name));
      L->addWidget(B, 1, Col);
    };
    Style(FBoldE, "BoldE", "desBoldShort", QT_TRANSLATE_NOOP("frxResources", "B"), 1);
    Style(FItalicE, "ItalicE", "desItalicShort", QT_TRANSLATE_NOOP("frxResources", "I"), 2);
    Style(FUnderlineE, "UnderlineE", "desUnderlineShort", QT_TRANSLATE_NOOP("frxResources", "U"), 3);
    FBoldE->setStyleSheet(QStringLiteral("font-weight: bold"));
    FItalicE->setStyleSheet(QStringLiteral("font-style: italic"));
    FUnderlineE->setStyleSheet(QStringLiteral("text-decoration: underline"));
    FBoldE->setToolTip(Res(QStringLiteral("desBold"), QT_TRANSLATE_NOOP("frxResources", "Bold")));
    FItalicE->setToolTip(Res(QStringLiteral("desItalic"), QT_TRANSLATE_NOOP("frxResources", "Italic")));
    FUnderlineE->setToolTip(
        Res(QStringLiteral("desUnderline"), QT_TRANSLATE_NOOP("frxResources", "Underline")));
  }
  FForm->addRow(Res(QStringLiteral("desFontRow"), QT_TRANSLATE_NOOP("frxResources", "Font")), FFontRow);
  // Wraps a change to the selected object's font in Edit with the same guards as the other
  // editors; the connects below copy it, so it outlives the constructor.
  auto FontEdit = [this](const std::function<void(TfrxFont &)> &AFn) {
    if (FUpdating || !FDoc->Selected())
      return;
    TfrxComponent *C = FDoc->Selected();
    Edit([&] { AFn(C->Font); });
  };
  connect(FFontE, &QFontComboBox::currentFontChanged, this,
          [FontEdit](const QFont &F) { FontEdit([&](TfrxFont &T) { T.Name = F.family(); }); });
  connect(FFontSizeE, &QSpinBox::valueChanged, this,
          [FontEdit](int V) { FontEdit([&](TfrxFont &T) { T.Height = -V; }); });
  auto StyleBit = [this, FontEdit](QCheckBox *B, int Bit) {
    connect(B, &QCheckBox::toggled, this, [FontEdit, Bit](bool On) {
      // Only the toggled bit changes, so turning italic on keeps bold as it is.
      FontEdit([&](TfrxFont &T) { T.Style = On ? (T.Style | Bit) : (T.Style & ~Bit); });
    });
  };
  StyleBit(FBoldE, fsBold);
  StyleBit(FItalicE, fsItalic);
  StyleBit(FUnderlineE, fsUnderline);

  // Each item shows its text and carries the stored value as data; UpdateInspector selects by that
  // data.
  auto Combo = [&](QComboBox *&E, const char *Name, const char *ResName, const char *English,
                   const std::vector<std::pair<QString, QString>> &Items) {
    E = new QComboBox(P);
    E->setObjectName(QLatin1String(Name));
    for (const auto &[Value, Text] : Items)
      E->addItem(Text, Value);
    FForm->addRow(Res(QLatin1String(ResName), English), E);
  };
  Combo(FHAlignE, "HAlignE", "desHAlign", QT_TRANSLATE_NOOP("frxResources", "Horizontal alignment"),
        {{QStringLiteral("haLeft"),
          Res(QStringLiteral("desAlignLeft"), QT_TRANSLATE_NOOP("frxResources", "Align left"))},
         {QStringLiteral("haCenter"),
          Res(QStringLiteral("desAlignCenter"), QT_TRANSLATE_NOOP("frxResources", "Center"))},
         {QStringLiteral("haRight"),
          Res(QStringLiteral("desAlignRight"), QT_TRANSLATE_NOOP("frxResources", "Align right"))},
         {QStringLiteral("haBlock"),
          Res(QStringLiteral("desAlignBlock"), QT_TRANSLATE_NOOP("frxResources", "Justify"))}});
  Combo(FVAlignE, "VAlignE", "desVAlign", QT_TRANSLATE_NOOP("frxResources", "Vertical alignment"),
        {{QStringLiteral("vaTop"),
          Res(QStringLiteral("desAlignTop"), QT_TRANSLATE_NOOP("frxResources", "Top"))},
         {QStringLiteral("vaCenter"),
          Res(QStringLiteral("desAlignMiddle"), QT_TRANSLATE_NOOP("frxResources", "Middle"))},
         {QStringLiteral("vaBottom"),
          Res(QStringLiteral("desAlignBottom"), QT_TRANSLATE_NOOP("frxResources", "Bottom"))}});
  Combo(FRotationE, "RotationE", "desRotation", QT_TRANSLATE_NOOP("frxResources", "Rotation"),
        {{QStringLiteral("0"), QStringLiteral("0°")},
         {QStringLiteral("90"), QStringLiteral("90°")},
         {QStringLiteral("180"), QStringLiteral("180°")},
         {QStringLiteral("270"), QStringLiteral("270°")}});
  FAutoShrinkRow = new QWidget(P);
  {
    auto *L = new QHBoxLayout(FAutoShrinkRow);
    L->setContentsMargins(0, 0, 0, 0);
    L->setSpacing(4);
    FAutoShrinkE = new QCheckBox(
        Res(QStringLiteral("desAutoShrink"), QT_TRANSLATE_NOOP("frxResources", "Shrink to fit, down to")),
        FAutoShrinkRow);
    FAutoShrinkE->setObjectName(QStringLiteral("AutoShrinkE"));
    FAutoShrinkE->setToolTip(
        Res(QStringLiteral("desAutoShrinkHint"),
            QT_TRANSLATE_NOOP("frxResources",
                              "A text too wide for the box is printed in a smaller font; it wraps only "
                              "when it does not fit on one line even at the smallest size.")));
    L->addWidget(FAutoShrinkE);
    FAutoShrinkMinE = new QDoubleSpinBox(FAutoShrinkRow);
    FAutoShrinkMinE->setObjectName(QStringLiteral("AutoShrinkMinE"));
    FAutoShrinkMinE->setRange(1, 200);
    FAutoShrinkMinE->setDecimals(1);
    FAutoShrinkMinE->setSuffix(QStringLiteral(" pt"));
    FAutoShrinkMinE->setKeyboardTracking(false);
    L->addWidget(FAutoShrinkMinE);
    L->addStretch();
  }
  FForm->addRow(Res(QStringLiteral("desAutoShrinkRow"), QT_TRANSLATE_NOOP("frxResources", "Long text")),
                FAutoShrinkRow);
  connect(FAutoShrinkE, &QCheckBox::toggled, this, [this](bool On) {
    // The minimum-size and check-box handlers apply only to memos; other selections ignore them.
    auto *M = dynamic_cast<TfrxMemoView *>(FDoc->Selected());
    if (!FUpdating && M)
      Edit([&] { M->AutoShrink = On ? QStringLiteral("asFontSize") : QStringLiteral("asNone"); });
  });
  connect(FAutoShrinkMinE, &QDoubleSpinBox::valueChanged, this, [this](double V) {
    auto *M = dynamic_cast<TfrxMemoView *>(FDoc->Selected());
    if (!FUpdating && M)
      Edit([&] { M->AutoShrinkMinSize = V; });
  });
  // activated comes only from the user, not from setCurrentIndex, so these handlers need no
  // FUpdating check.
  connect(FHAlignE, &QComboBox::activated, this, [this] {
    if (auto *M = dynamic_cast<TfrxMemoView *>(FDoc->Selected()))
      Edit([&] { M->HAlign = FHAlignE->currentData().toString(); });
  });
  connect(FVAlignE, &QComboBox::activated, this, [this] {
    if (auto *M = dynamic_cast<TfrxMemoView *>(FDoc->Selected()))
      Edit([&] { M->VAlign = FVAlignE->currentData().toString(); });
  });
  connect(FRotationE, &QComboBox::activated, this, [this] {
    // The item data is the angle as text; memos and barcodes both take it, and other objects
    // ignore it.
    const int R = FRotationE->currentData().toInt();
    if (auto *M = dynamic_cast<TfrxMemoView *>(FDoc->Selected()))
      Edit([&] { M->Rotation = R; });
    else if (auto *B = dynamic_cast<TfrxBarCodeView *>(FDoc->Selected()))
      Edit([&] { B->Rotation = R; });
  });

  FFrameRow = new QWidget(P);
  {
    auto *L = new QHBoxLayout(FFrameRow);
    L->setContentsMargins(0, 0, 0, 0);
    L->setSpacing(4);
    auto Side = [&](QCheckBox *&B, const char *Name, const char *ResName, const char *English, int Bit) {
      B = new QCheckBox(Res(QLatin1String(ResName), English), FFrameRow);
      B->setObjectName(QLatin1String(Name));
      L->addWidget(B);
      connect(B, &QCheckBox::toggled, this, [this, Bit](bool On) {
        auto *V = dynamic_cast<TfrxView *>(FDoc->Selected());
        if (FUpdating || !V)
          return;
        // Sets or clears one frame side the same way StyleBit handles font styles.
        Edit([&] { V->Frame.Typ = On ? (V->Frame.Typ | Bit) : (V->Frame.Typ & ~Bit); });
      });
    };
    Side(FFrameL, "FrameLeftE", "desFrameLeftShort", QT_TRANSLATE_NOOP("frxResources", "L"), ftLeft);
    Side(FFrameT, "FrameTopE", "desFrameTopShort", QT_TRANSLATE_NOOP("frxResources", "T"), ftTop);
    Side(FFrameR, "FrameRightE", "desFrameRightShort", QT_TRANSLATE_NOOP("frxResources", "R"), ftRight);
    Side(FFrameB, "FrameBottomE", "desFrameBottomShort", QT_TRANSLATE_NOOP("frxResources", "B"), ftBottom);
    FFrameWidthE = new QDoubleSpinBox(FFrameRow);
    FFrameWidthE->setObjectName(QStringLiteral("FrameWidthE"));
    FFrameWidthE->setRange(0.1, 20);
    FFrameWidthE->setDecimals(1);
    FFrameWidthE->setSingleStep(0.5);
    FFrameWidthE->setKeyboardTracking(false);
    FFrameWidthE->setToolTip(
        Res(QStringLiteral("desFrameWidth"), QT_TRANSLATE_NOOP("frxResources", "Line width")));
    L->addWidget(FFrameWidthE);
    connect(FFrameWidthE, &QDoubleSpinBox::valueChanged, this, [this](double W) {
      auto *V = dynamic_cast<TfrxView *>(FDoc->Selected());
      if (FUpdating || !V)
        return;
      Edit([&] { V->Frame.Width = W; });
    });
  }
  FForm->addRow(Res(QStringLiteral("desFrame"), QT_TRANSLATE_NOOP("frxResources", "Frame")), FFrameRow);

  Combo(FBarTypeE, "BarTypeE", "desBarType", QT_TRANSLATE_NOOP("frxResources", "Barcode type"),
        {{QStringLiteral("bcCode128"), QStringLiteral("Code 128")},
         {QStringLiteral("bcCode128A"), QStringLiteral("Code 128 A")},
         {QStringLiteral("bcCode128B"), QStringLiteral("Code 128 B")},
         {QStringLiteral("bcCode128C"), QStringLiteral("Code 128 C")},
         {QStringLiteral("bcCode39"), QStringLiteral("Code 39")},
         {QStringLiteral("bcCode39Extended"), QStringLiteral("Code 39 extended")},
         {QStringLiteral("bcCode93"), QStringLiteral("Code 93")},
         {QStringLiteral("bcCodeEAN13"), QStringLiteral("EAN-13")},
         {QStringLiteral("bcCodeEAN8"), QStringLiteral("EAN-8")},
         {QStringLiteral("bcCodeUPC_A"), QStringLiteral("UPC-A")},
         {QStringLiteral("bcCode2_5_interleaved"), QStringLiteral("Interleaved 2 of 5")},
         {QStringLiteral("bcCodeCodabar"), QStringLiteral("Codabar")},
         {QStringLiteral("bcCodeQR"), QStringLiteral("QR Code")}});
  connect(FBarTypeE, &QComboBox::activated, this, [this] {
    if (auto *B = dynamic_cast<TfrxBarCodeView *>(FDoc->Selected()))
      Edit([&] { B->BarType = FBarTypeE->currentData().toString(); });
  });
  FExpressionE = new QLineEdit(P);
  FExpressionE->setObjectName(QStringLiteral("ExpressionE"));
  FExpressionE->setToolTip(
      Res(QStringLiteral("desExpressionHint"),
          QT_TRANSLATE_NOOP("frxResources",
                            "The barcode's data: <dataset.\"field\">, or empty for the text below")));
  FForm->addRow(Res(QStringLiteral("desExpression"), QT_TRANSLATE_NOOP("frxResources", "Expression")),
                FExpressionE);
  connect(FExpressionE, &QLineEdit::editingFinished, this, [this] {
    auto *B = dynamic_cast<TfrxBarCodeView *>(FDoc->Selected());
    // Unchanged text makes no edit.
    if (FUpdating || !B || B->Expression == FExpressionE->text())
      return;
    Edit([&] {
      B->Expression = FExpressionE->text().trimmed();
      // A non-empty expression clears the bound field and dataset so the expression decides what
      // the barcode shows; an empty one keeps them.
      if (!B->Expression.isEmpty()) {
        B->DataField.clear();
        B->DataSetName.clear();
      }
    });
  });
  FShowTextE = new QCheckBox(
      Res(QStringLiteral("desShowText"), QT_TRANSLATE_NOOP("frxResources", "Show text under the bars")), P);
  FShowTextE->setObjectName(QStringLiteral("ShowTextE"));
  FForm->addRow(QString(), FShowTextE);
  connect(FShowTextE, &QCheckBox::toggled, this, [this](bool On) {
    auto *B = dynamic_cast<TfrxBarCodeView *>(FDoc->Selected());
    if (!FUpdating && B)
      Edit([&] { B->ShowText = On; });
  });

  FPictureRow = new QWidget(P);
  {
    auto *L = new QHBoxLayout(FPictureRow);
    L->setContentsMargins(0, 0, 0, 0);
    FPictureE = new QLineEdit(FPictureRow);
    FPictureE->setObjectName(QStringLiteral("PictureE"));
    FPictureE->setReadOnly(true);
    L->addWidget(FPictureE, 1);
    auto *Load = new QToolButton(FPictureRow);
    Load->setObjectName(QStringLiteral("PictureLoadB"));
    Load->setText(QStringLiteral("..."));
    Load->setToolTip(
        Res(QStringLiteral("desPictureLoad"), QT_TRANSLATE_NOOP("frxResources", "Load a picture file")));
    L->addWidget(Load);
    auto *Clear = new QToolButton(FPictureRow);
    Clear->setIcon(frxIcon(icDelete));
    Clear->setToolTip(
        Res(QStringLiteral("desPictureClear"), QT_TRANSLATE_NOOP("frxResources", "Remove the picture")));
    L->addWidget(Clear);
    connect(Load, &QToolButton::clicked, this, [this] {
      auto *V = dynamic_cast<TfrxPictureView *>(FDoc->Selected());
      if (!V)
        return;
      // The file dialog comes from the owner through OnAskPictureFile; without it the button does
      // nothing, and an empty answer means no file was chosen.
      if (!OnAskPictureFile)
        return;
      const QString F = OnAskPictureFile(
          Res(QStringLiteral("desPictureLoad"), QT_TRANSLATE_NOOP("frxResources", "Load a picture file")),
          Res(QStringLiteral("desPictureFilter"),
              QT_TRANSLATE_NOOP("frxResources", "Pictures (*.png *.jpg *.jpeg *.bmp *.gif);;All files (*)")));
      if (F.isEmpty())
        return;
      // Loading runs inside Edit, so a failing LoadFromFile reaches OnError and the inspector
      // reloads. The box shows the file name until the next UpdateInspector writes the picture
      // size.
      Edit([&] {
        V->Picture.LoadFromFile(F);
        FPictureE->setText(QFileInfo(F).fileName());
      });
    });
    connect(Clear, &QToolButton::clicked, this, [this] {
      // Clearing runs only when a picture is loaded, so clicking with none makes no edit.
      if (auto *V = dynamic_cast<TfrxPictureView *>(FDoc->Selected()); V && !V->Picture.Empty())
        Edit([&] { V->Picture.Clear(); });
    });
  }
  FForm->addRow(Res(QStringLiteral("desPicture"), QT_TRANSLATE_NOOP("frxResources", "Picture")), FPictureRow);

  FColumnsE = new QSpinBox(P);
  FColumnsE->setObjectName(QStringLiteral("ColumnsE"));
  FColumnsE->setRange(0, 20);
  FColumnsE->setKeyboardTracking(false);
  FForm->addRow(Res(QStringLiteral("desColumns"), QT_TRANSLATE_NOOP("frxResources", "Columns")), FColumnsE);
  connect(FColumnsE, &QSpinBox::valueChanged, this, [this](int V) {
    auto *D = dynamic_cast<TfrxDataBand *>(FDoc->Selected());
    if (!FUpdating && D)
      Edit([&] { D->Columns = V; });
  });
  FColumnWidthE = MmSpin(P, 0);
  FColumnWidthE->setObjectName(QStringLiteral("ColumnWidthE"));
  FForm->addRow(Res(QStringLiteral("desColumnWidth"), QT_TRANSLATE_NOOP("frxResources", "Column width")),
                FColumnWidthE);
  connect(FColumnWidthE, &QDoubleSpinBox::valueChanged, this, [this](double V) {
    auto *D = dynamic_cast<TfrxDataBand *>(FDoc->Selected());
    if (!FUpdating && D)
      Edit([&] { D->ColumnWidth = MmToUnits(V); });
  });
  FColumnGapE = MmSpin(P, 0);
  FColumnGapE->setObjectName(QStringLiteral("ColumnGapE"));
  FForm->addRow(Res(QStringLiteral("desColumnGap"), QT_TRANSLATE_NOOP("frxResources", "Column gap")),
                FColumnGapE);
  connect(FColumnGapE, &QDoubleSpinBox::valueChanged, this, [this](double V) {
    auto *D = dynamic_cast<TfrxDataBand *>(FDoc->Selected());
    if (!FUpdating && D)
      Edit([&] { D->ColumnGap = MmToUnits(V); });
  });
  FDataSetE = new QComboBox(P);
  FDataSetE->setObjectName(QStringLiteral("DataSetE"));
  FForm->addRow(Res(QStringLiteral("desDataSet"), QT_TRANSLATE_NOOP("frxResources", "Dataset")), FDataSetE);
  connect(FDataSetE, &QComboBox::activated, this, [this] {
    auto *D = dynamic_cast<TfrxDataBand *>(FDoc->Selected());
    // The "(none)" item carries an empty string, so choosing it clears DataSetName.
    if (D)
      Edit([&] { D->DataSetName = FDataSetE->currentData().toString(); });
  });
}

// Focus loss on the text box commits it. Ctrl with Return or keypad Enter commits, emits
// TextCommittedByKey and consumes the key so no line break is inserted; a plain Enter still adds a
// line.
bool TfrxObjectInspector::eventFilter(QObject *AObject, QEvent *AEvent)
{
  if (AObject == FTextE) {
    if (AEvent->type() == QEvent::FocusOut)
      CommitText();
    else if (AEvent->type() == QEvent::KeyPress) {
      auto *K = static_cast<QKeyEvent *>(AEvent);
      if ((K->key() == Qt::Key_Return || K->key() == Qt::Key_Enter) &&
          (K->modifiers() & Qt::ControlModifier)) {
        CommitText();
        emit TextCommittedByKey();
        return true;
      }
    }
  }
  return QWidget::eventFilter(AObject, AEvent);
}

// Hides the label and the editor together. A row added with an empty label, such as FShowTextE,
// has no label widget, so only the editor is toggled.
void TfrxObjectInspector::SetRowVisible(QWidget *AEditor, bool AVisible)
{
  if (QWidget *L = FForm->labelForField(AEditor))
    L->setVisible(AVisible);
  AEditor->setVisible(AVisible);
}

// Only exceptions derived from std::exception are caught. After the message goes to OnError,
// UpdateInspector reloads every editor from the object's current values.
void TfrxObjectInspector::Edit(const std::function<void()> &AFn)
{
  try {
    FDoc->Change(AFn);
  } catch (const std::exception &E) {
    if (OnError)
      OnError(ExceptionMessage(E));
    UpdateInspector();
  }
}

void TfrxObjectInspector::CommitText()
{
  TfrxComponent *C = FDoc->Selected();
  if (FUpdating || !C)
    return;
  // Template files keep line breaks as CR LF.
  const QString T = FTextE->toPlainText().replace(u'\n', QStringLiteral("\r\n"));
  if (auto *M = dynamic_cast<TfrxMemoView *>(C)) {
    // Compares the document's design text with the unconverted box text, so leaving the box
    // unchanged makes no edit.
    if (TfrxDesignerDoc::DesignText(*M) == FTextE->toPlainText())
      return;
    Edit([&] {
      M->Text = T;
      M->DataField.clear(); // the text says what is shown now
      M->DataSetName.clear();
    });
  } else if (auto *B = dynamic_cast<TfrxBarCodeView *>(C)) {
    // Barcodes compare the CR LF form directly with their stored text.
    if (B->Text != T)
      Edit([&] { B->Text = T; });
  }
}

void TfrxObjectInspector::CommitName()
{
  TfrxComponent *C = FDoc->Selected();
  const QString N = FNameE->text().trimmed();
  // An unchanged name, after trimming, returns without a message.
  if (FUpdating || !C || N == C->Name)
    return;
  // A name must start with a letter or underscore and go on with letters, digits or underscores;
  // "2abc" and "a-b" fail.
  static const QRegularExpression Ident(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
  QString Error;
  if (!Ident.match(N).hasMatch())
    Error = Res(QStringLiteral("desBadName"),
                QT_TRANSLATE_NOOP("frxResources", "\"%1\" is not a valid name: use letters, digits and _."))
                .arg(N);
  else if (TfrxComponent *Other = FDoc->Template().Root->FindObject(N); Other && Other != C)
    Error = Res(QStringLiteral("desNameTaken"),
                QT_TRANSLATE_NOOP("frxResources", "The name \"%1\" is already used."))
                .arg(N);
  if (!Error.isEmpty()) {
    if (OnError)
      OnError(Error);
    // Reloading puts the old name back into the box after a rejected edit.
    UpdateInspector();
    return;
  }
  Edit([&] { C->Name = N; });
}

void TfrxObjectInspector::UpdateInspector()
{
  // Setting values below fires the editors' signals; FUpdating makes their handlers ignore them
  // until it is cleared at the end.
  FUpdating = true;
  TfrxComponent *C = FDoc->Selected();
  auto *V = dynamic_cast<TfrxView *>(C);
  auto *M = dynamic_cast<TfrxMemoView *>(C);
  auto *B = dynamic_cast<TfrxBarCodeView *>(C);
  auto *Pic = dynamic_cast<TfrxPictureView *>(C);
  auto *Band = dynamic_cast<TfrxBand *>(C);
  auto *Data = dynamic_cast<TfrxDataBand *>(C);
  // Only views get position and width rows. Other components, such as bands, get name and height
  // only.
  const bool Obj = V != nullptr;

  // The page line is built whenever a page exists but is shown only when nothing is selected. For
  // a 210 × 297 portrait page in an English locale it starts with "210.0 × 297.0 mm, portrait".
  if (const TfrxReportPage *P = FDoc->Page())
    FPageInfoL->setText(
        QStringLiteral("%1 × %2 mm, %3\n%4: %5 / %6 / %7 / %8 mm")
            .arg(QLocale().toString(P->PaperWidth, 'f', 1), QLocale().toString(P->PaperHeight, 'f', 1),
                 P->Landscape
                     ? Res(QStringLiteral("desLandscape"), QT_TRANSLATE_NOOP("frxResources", "Landscape"))
                           .toLower()
                     : Res(QStringLiteral("desPortrait"), QT_TRANSLATE_NOOP("frxResources", "Portrait"))
                           .toLower(),
                 Res(QStringLiteral("desMargins"), QT_TRANSLATE_NOOP("frxResources", "Margins")))
            .arg(P->LeftMargin)
            .arg(P->TopMargin)
            .arg(P->RightMargin)
            .arg(P->BottomMargin));
  FKindL->setText(C ? KindCaption(C)
                    : Res(QStringLiteral("desNoSelection"),
                          QT_TRANSLATE_NOOP("frxResources", "Nothing selected: click an object")));
  SetRowVisible(FPageInfoL, !C);
  SetRowVisible(FNameE, C);
  SetRowVisible(FLeftE, Obj);
  SetRowVisible(FTopE, Obj);
  SetRowVisible(FWidthE, Obj);
  SetRowVisible(FHeightE, C);
  SetRowVisible(FTextE, M || B);
  SetRowVisible(FFontRow, M || B);
  SetRowVisible(FHAlignE, M);
  SetRowVisible(FVAlignE, M);
  SetRowVisible(FRotationE, M || B);
  // Line objects are views but get no frame row.
  SetRowVisible(FFrameRow, Obj && !dynamic_cast<TfrxLineView *>(C));
  SetRowVisible(FBarTypeE, B);
  SetRowVisible(FExpressionE, B);
  SetRowVisible(FShowTextE, B);
  SetRowVisible(FAutoShrinkRow, M);
  SetRowVisible(FPictureRow, Pic);
  SetRowVisible(FColumnsE, Data);
  SetRowVisible(FColumnWidthE, Data);
  SetRowVisible(FColumnGapE, Data);
  SetRowVisible(FDataSetE, Data);
  Q_UNUSED(Band);

  // Values are written even into hidden rows; FUpdating keeps this from editing the object.
  if (C) {
    FNameE->setText(C->Name);
    FLeftE->setValue(UnitsToMm(C->Left));
    FTopE->setValue(UnitsToMm(C->Top));
    FWidthE->setValue(UnitsToMm(C->Width));
    FHeightE->setValue(UnitsToMm(C->Height));
    FFontE->setCurrentFont(QFont(C->Font.Name));
    // Height is stored negative for pixel sizes, so -12 shows as 12.
    FFontSizeE->setValue(std::abs(C->Font.Height));
    FBoldE->setChecked(C->Font.Style & fsBold);
    FItalicE->setChecked(C->Font.Style & fsItalic);
    FUnderlineE->setChecked(C->Font.Style & fsUnderline);
  }
  if (M || B) {
    const QString T =
        M ? TfrxDesignerDoc::DesignText(*M) : QString(B->Text).replace(QStringLiteral("\r\n"), "\n");
    // The text is replaced only when it differs, so the cursor and selection stay put on a plain
    // refresh.
    if (FTextE->toPlainText() != T)
      FTextE->setPlainText(T);
    const int Rot = M ? M->Rotation : B->Rotation;
    // The angle is folded into 0..359: -90 gives 270 and 450 gives 90. An angle missing from the
    // list, such as 45, finds -1 and falls back to the first item.
    FRotationE->setCurrentIndex(
        std::max(0, FRotationE->findData(QString::number(((Rot % 360) + 360) % 360))));
  }
  if (M) {
    FAutoShrinkE->setChecked(M->ShrinksToFit());
    FAutoShrinkMinE->setValue(M->AutoShrinkMinSize);
    // An unknown alignment likewise selects the first item.
    FHAlignE->setCurrentIndex(std::max(0, FHAlignE->findData(M->HAlign)));
    FVAlignE->setCurrentIndex(std::max(0, FVAlignE->findData(M->VAlign)));
  }
  if (V) {
    FFrameL->setChecked(V->Frame.Typ & ftLeft);
    FFrameT->setChecked(V->Frame.Typ & ftTop);
    FFrameR->setChecked(V->Frame.Typ & ftRight);
    FFrameB->setChecked(V->Frame.Typ & ftBottom);
    FFrameWidthE->setValue(V->Frame.Width);
  }
  if (B) {
    int I = FBarTypeE->findData(B->BarType);
    // A bar type missing from the list is appended as its own item, so it is shown and kept rather
    // than replaced. The added item stays for later selections.
    if (I < 0) {
      FBarTypeE->addItem(B->BarType, B->BarType);
      I = FBarTypeE->count() - 1;
    }
    FBarTypeE->setCurrentIndex(I);
    // The expression box stays empty when the design text is just the barcode's own text.
    FExpressionE->setText(TfrxDesignerDoc::DesignText(*B) == B->Text ? QString()
                                                                     : TfrxDesignerDoc::DesignText(*B));
    FShowTextE->setChecked(B->ShowText);
  }
  if (Pic)
    FPictureE->setText(Pic->Picture.Empty() ? Res(QStringLiteral("desPictureNone"),
                                                  QT_TRANSLATE_NOOP("frxResources", "(none)"))
                                            : QStringLiteral("%1 × %2 px")
                                                  .arg(Pic->Picture.Graphic().width())
                                                  .arg(Pic->Picture.Graphic().height()));
  if (Data) {
    FColumnsE->setValue(Data->Columns);
    FColumnWidthE->setValue(UnitsToMm(Data->ColumnWidth));
    FColumnGapE->setValue(UnitsToMm(Data->ColumnGap));
    // The list is rebuilt on every update. It starts with "(none)" holding an empty value, then
    // the report's dataset names, then referenced names not already present, compared without
    // case.
    FDataSetE->clear();
    FDataSetE->addItem(Res(QStringLiteral("desNoDataSet"), QT_TRANSLATE_NOOP("frxResources", "(none)")),
                       QString());
    QStringList Names = FReport.DataSetNames();
    for (const auto &[Name, Fields] : FReport.ReferencedDataSets())
      if (!Names.contains(Name, Qt::CaseInsensitive))
        Names << Name;
    for (const QString &N : Names)
      FDataSetE->addItem(N, N);
    // MatchFixedString compares without case, so a band naming "orders" selects an "Orders" item.
    int I = FDataSetE->findData(Data->DataSetName, Qt::UserRole, Qt::MatchFixedString);
    // A non-empty name found nowhere is appended so the band's setting stays visible; an empty
    // name ends on index 0, "(none)".
    if (I < 0 && !Data->DataSetName.isEmpty()) {
      FDataSetE->addItem(Data->DataSetName, Data->DataSetName);
      I = FDataSetE->count() - 1;
    }
    FDataSetE->setCurrentIndex(std::max(0, I));
  }
  // Updated is emitted while FUpdating is still set, so handlers that set editor values do not
  // turn them into edits.
  emit Updated();
  FUpdating = false;
}

void TfrxObjectInspector::FocusText()
{
  // Only a visible text row takes focus; selecting all lets typing replace the whole text.
  if (FTextE->isVisible()) {
    FTextE->setFocus();
    FTextE->selectAll();
  }
}
