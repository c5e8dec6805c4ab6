// The composition root and the scoped overrides tests plug fakes in with: the
// root fills every slot it names, and an override gives back what the slot
// held, however its scope is left.
#include "SysUtilsQX.h"
#include "TScopedOverride.h"
#include "report/frxReport.h"
#include "uDBNavigatorQX.h"
#include "uParvelaServices.h"
#include "uPopupCalculatorHook.h"
#include "uProgressBarParvela.h"
#include "uProgressBarQX.h"

#include <QtTest>

#include <stdexcept>

class TestParvelaServices : public QObject
{
  Q_OBJECT
private slots:
  void rootFillsTheSlotsItNames()
  {
    // Empty slots first, so that what is found afterwards is the root's work;
    // the overrides empty them again for the tests that follow.
    TScopedOverride Preview(TfrxReport::PreviewHandler(), TfrxReport::TPreviewHandler());
    TScopedOverride Designer(TfrxReport::DesignerHandler(), TfrxReport::TDesignerHandler());
    TScopedOverride Confirm(NavigatorConfirmDeleteSlot(), TNavigatorConfirmDelete());
    TScopedOverride Calculator(PopupCalculatorHookSlot(), TPopupCalculatorHook());
    TScopedOverride BarClass(ProgressBarClassSlot(), TProgressBarClass());
    TScopedOverride Loader(InitUzivLoaderSlot(), std::function<void()>());
    RegisterParvelaServices();
    QVERIFY(TfrxReport::PreviewHandler());
    QVERIFY(TfrxReport::DesignerHandler());
    QVERIFY(NavigatorConfirmDeleteSlot());
    QVERIFY(PopupCalculatorHookSlot().CanShow);
    QVERIFY(PopupCalculatorHookSlot().Popup);
    QVERIFY(InitUzivLoaderSlot());
    QVERIFY(ProgressBarClassSlot());
    const auto Bar = ProgressBarClassSlot()();
    QVERIFY(dynamic_cast<TProgressBarParvela *>(Bar.get()));
  }

  void overrideGivesBackWhatTheSlotHeld()
  {
    QString Slot = QStringLiteral("program");
    {
      TScopedOverride Outer(Slot, QStringLiteral("fixture"));
      QCOMPARE(Slot, QStringLiteral("fixture"));
      {
        TScopedOverride Inner(Slot, QStringLiteral("test"));
        QCOMPARE(Slot, QStringLiteral("test"));
      }
      QCOMPARE(Slot, QStringLiteral("fixture"));
      try {
        TScopedOverride Failing(Slot, QStringLiteral("failing test"));
        throw std::runtime_error("test failed");
      } catch (const std::runtime_error &) {
      }
      QCOMPARE(Slot, QStringLiteral("fixture"));
    }
    QCOMPARE(Slot, QStringLiteral("program"));
  }

  // A slot holding an owned object (the application answers) gets its own
  // object back, not a copy.
  void overrideOfAnOwnedObject()
  {
    auto &Slot = ApplicationQXClassSlot();
    TApplicationQX *Before = &ApplicationQXClass();
    {
      TScopedOverride<std::unique_ptr<TApplicationQX>> Mine(Slot, std::make_unique<TApplicationQX>());
      QVERIFY(&ApplicationQXClass() != Before);
    }
    QCOMPARE(&ApplicationQXClass(), Before);
  }
};

QTEST_MAIN(TestParvelaServices)
#include "tst_ParvelaServices.moc"
