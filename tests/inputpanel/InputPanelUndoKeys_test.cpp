// The undo and redo keys of windows that embed the input panel, pressed while a field of the
// panel has the keyboard focus: the window's own undo and redo run, not the field's. Real key
// presses in an activated window (run under Xvfb with a window manager).
#include "../tools/ToolsFixture.h"
#include "../designer/ui/DesignerKitForTests.h"

#include "app/ToolsActions.h"
#include "controls/doubleEditField.h"
#include "controls/iButton.h"
#include "controls/movingBubble.h"
#include "designer/PicFiles.h"
#include "designer/ui/cvPainter.h"
#include "designer/ui/wndColourDesigner.h"
#include "inputpanel/ColorInputPanel.h"
#include "platform/pictures/VariationCells.h"
#include "tools/variation/ui/variationCanvas.h"
#include "tools/variation/ui/wndColourVariation.h"

#include <QApplication>
#include <QSignalSpy>
#include <QTableWidget>
#include <QtTest>

#include <cmath>
#include <memory>

namespace {

bool activate(QWidget* w)
{
    w->show();
    w->raise();
    w->activateWindow();
    return QTest::qWaitForWindowActive(w);
}

// A key press as the keyboard makes it, to whatever widget has the focus.
void press(int key, Qt::KeyboardModifiers modifiers)
{
    QTest::keyClick(static_cast<QWidget*>(nullptr), Qt::Key(key), modifiers);
}

bool near(const CompleteColor& c, double L, double a, double b)
{
    return std::abs(c.L() - L) < 1e-6 && std::abs(c.a - a) < 1e-6 && std::abs(c.b - b) < 1e-6;
}

}

class InputPanelUndoKeysTest : public QObject {
    Q_OBJECT
    std::unique_ptr<ToolsProgramFolder> folder;

    PicFiles::Kit kit;

private slots:
    void initTestCase()
    {
        folder = std::make_unique<ToolsProgramFolder>();
        ToolsActions::RegisterTools();
        writeKit(folder->root);
        const QString images = folder->root + "/Images";
        PicFiles::ScanImages(kit, images + "/Pictures", images + "/Masks", images + "/Thumbs");
        wndColourDesigner::AskUnsaved = [](QWidget*) { return wndColourDesigner::Answer::No; };
        wndColourDesigner::ShowMessage = [](QWidget*, const QString&) {};
    }
    void cleanupTestCase()
    {
        if (auto* w = wndColourVariation::Existing())
            delete w;
        if (auto* w = wndColourDesigner::Existing())
            delete w;
        folder.reset();
    }

    // After an adoption the focus is in the L* field; Ctrl+Z and Ctrl+Shift+Z still undo and
    // redo the adoption.
    void variationWindow()
    {
        wndColourVariation* w = wndColourVariation::Get();
        if (!activate(w))
            QSKIP("windows are not activated on this platform: run under Xvfb with a window manager");
        auto* panel = w->findChild<ColorInputPanel*>(QStringLiteral("inputColor"));
        auto* canvas = w->findChild<variationCanvas*>(QStringLiteral("vars"));
        auto* bubble = w->findChild<movingBubble*>(QStringLiteral("theBubble"));
        auto* lightness = panel->findChild<doubleEditField*>(QStringLiteral("efLab0"));
        QVERIFY(panel && canvas && bubble && lightness);
        auto land = [bubble] {
            QSignalSpy landed(bubble, &movingBubble::AnimationCompleted);
            for (int i = 0; i < 200 && landed.isEmpty() && bubble->moveTimer(); ++i)
                QMetaObject::invokeMethod(bubble->moveTimer(), "timeout", Qt::DirectConnection);
            return landed.size() == 1;
        };
        panel->SetUserColor(QStringLiteral("L*a*b*"), 50, 0, 0, 0, false, true);
        const QPoint cell = VariationCells::RingPoint(5, 0);   // a* + 25
        QTest::mouseMove(canvas, cell);
        QTest::mouseClick(canvas, Qt::LeftButton, {}, cell);
        QVERIFY(land());
        QVERIFY(near(*panel->getColor(), 50, 25, 0));
        QTRY_VERIFY(lightness->hasFocus());

        press(Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(bubble->tag, -1);
        QVERIFY(land());
        QVERIFY(near(*panel->getColor(), 50, 0, 0));
        QVERIFY(QApplication::focusWidget() && QApplication::focusWidget()->inherits("doubleEditField"));

        press(Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(bubble->tag, 1);
        QVERIFY(land());
        QVERIFY(near(*panel->getColor(), 50, 25, 0));
        w->close();
    }

    // A colour typed into the panel colours the chosen region; with the focus still in the
    // field, Ctrl+Z takes the change back and Ctrl+Shift+Z brings it again.
    void designerWindow()
    {
        wndColourDesigner* w = wndColourDesigner::Get();
        w->KitScanned(kit);
        w->cvView_EditImage(0);
        if (!activate(w))
            QSKIP("windows are not activated on this platform: run under Xvfb with a window manager");
        QCOMPARE(w->currentPage(), 2);
        w->masksList()->selectRow(0);
        auto* red = w->panel()->findChild<doubleEditField*>(QStringLiteral("efRGB0"));
        QVERIFY(red && red->isVisible());
        QTest::mouseClick(red, Qt::LeftButton);
        QTRY_VERIFY(red->hasFocus());
        red->selectAll();
        QTest::keyClicks(red, QStringLiteral("17"));
        press(Qt::Key_Tab, Qt::NoModifier);
        QTRY_VERIFY(w->masksList()->item(0, 2)->text() != QStringLiteral("Original"));
        QVERIFY(w->canvas()->model.CanUndoNow());
        QTest::mouseClick(red, Qt::LeftButton);
        QTRY_VERIFY(red->hasFocus());

        press(Qt::Key_Z, Qt::ControlModifier);
        QTRY_COMPARE(w->masksList()->item(0, 2)->text(), QStringLiteral("Original"));
        QVERIFY(w->canvas()->model.CanRedoNow());
        QVERIFY(red->hasFocus());

        press(Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
        QTRY_VERIFY(w->masksList()->item(0, 2)->text() != QStringLiteral("Original"));
        QVERIFY(!w->canvas()->model.CanRedoNow());
        w->canvas()->model.isSaved = true;
        w->close();
    }
};

QTEST_MAIN(InputPanelUndoKeysTest)
#include "InputPanelUndoKeys_test.moc"
