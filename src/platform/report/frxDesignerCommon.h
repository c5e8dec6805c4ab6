#pragma once
// What the designer's windows share: their texts from the engine's resource
// file, the caption of an object's kind, and the millimetre editors.
#include <QColor>
#include <QString>

class QDoubleSpinBox;
class QWidget;
class TfrxComponent;

namespace frxDesigner {

// The engine's interface text AName from its resource file (AEnglish when the
// file has none), in the program's language: the catalogues translate the
// English texts the engine ships with; a text changed in the file is shown as
// it stands.
QString Res(const QString &AName, const char *AEnglish);

// The grey around the paper.
inline const QColor DeskColor{0x8a, 0x8f, 0x96};

// An object's kind as the designer names it: "Memo" for TfrxMemoView.
QString KindCaption(const TfrxComponent *AComponent);

// A length editor in millimetres.
QDoubleSpinBox *MmSpin(QWidget *AParent, double AMin = -10000);

} // namespace frxDesigner
