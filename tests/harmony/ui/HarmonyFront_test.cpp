// The harmony window after its 3D button, in an activated window under Xvfb with a window
// manager: the 3D window opens, and the harmony window comes back to the front.
#include "ToolsFixture.h"

#include "app/ToolsActions.h"
#include "controls/iButton.h"
#include "controls/pick/registeredListBox.h"
#include "harmony/ui/wndColourHarmony.h"
#include "inputpanel/ColorInputPanel.h"
#include "platform/shell/ToolRegistry.h"
#include "space3d/Globals3D.h"

#include "../../support/WindowActivation.h"
#include <QApplication>
#include <QComboBox>
#include <QtTest>

#include <memory>

class HarmonyFrontTest : public QObject {
    Q_OBJECT
    std::unique_ptr<ToolsProgramFolder> folder;

private slots:
    void initTestCase()
    {
        folder = std::make_unique<ToolsProgramFolder>();
        Globals3D::Models().Load3DModels(QStringLiteral(TAVORIN_SOURCE_DIR "/data"));
        ToolsActions::RegisterTools();
    }
    void cleanupTestCase()
    {
        for (const char* tool : {"space3d", "harmony"})
            if (QWidget* w = ToolRegistry::Existing(QLatin1String(tool)))
                delete w;
        folder.reset();
    }

    // The 3D window is opened for the first time and so mapped after the button's click; the
    // harmony window still ends in front and active.
    void harmonyComesBackAfterThe3DButton()
    {
        wndColourHarmony* w = wndColourHarmony::Get();
        TAVORIN_ACTIVATE(w);
        auto* pm = w->findChild<QComboBox*>(QStringLiteral("pmSystems"));
        pm->setCurrentIndex(pm->findText(QStringLiteral("Referenztafel A24")));
        w->findChild<ColorInputPanel*>(QStringLiteral("inputColor"))->ColourList()->setListIndex(5);
        QVERIFY(!ToolRegistry::Existing(QStringLiteral("space3d")));
        auto* go3D = w->findChild<iButton*>(QStringLiteral("go3D"));
        QTRY_VERIFY(go3D->isVisible() && go3D->iEnabled());
        QVERIFY(WindowActivation::Click(go3D));
        QTRY_VERIFY(ToolRegistry::Existing(QStringLiteral("space3d")));
        QWidget* space = ToolRegistry::Existing(QStringLiteral("space3d"));
        QVERIFY(QTest::qWaitForWindowExposed(space));
        QTRY_VERIFY(w->isActiveWindow());
        // It stays there: the 3D window does not take the front back once it has settled.
        QTRY_VERIFY(space->windowHandle() && space->windowHandle()->isExposed());
        QApplication::processEvents();
        QTRY_COMPARE(QApplication::activeWindow(), static_cast<QWidget*>(w));
        QVERIFY(w->session.harmonies._3DStarted);
    }
};

QTEST_MAIN(HarmonyFrontTest)
#include "HarmonyFront_test.moc"
