#pragma once
// The designer's page setup dialog: paper, orientation and margins.
class QWidget;
class TfrxDesignerDoc;

namespace frxDesigner {
// Shows the dialog on ADoc's page and applies what is chosen; false when
// cancelled (or when there is no page). Bad values are shown and asked again.
bool PageSetupDialog(QWidget *AParent, TfrxDesignerDoc &ADoc);
} // namespace frxDesigner
