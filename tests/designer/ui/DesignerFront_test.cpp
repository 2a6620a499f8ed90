// The designer's closing question in an activated window under Xvfb with a window manager:
// after "Abbrechen" the designer stays open and the tool palette comes to the front.
#include "../../support/WindowStacking.h"
#include "../../tools/ToolsFixture.h"
#include "DesignerKitForTests.h"

#include "app/App.h"
#include "app/wndTools.h"
#include "designer/PicFiles.h"
#include "designer/ui/cvPainter.h"
#include "designer/ui/wndColourDesigner.h"
#include "inputpanel/ColorInputPanel.h"

#include "../../support/WindowActivation.h"
#include <QApplication>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>
#include <QTableWidget>
#include <QTimer>
#include <QtTest>

#include <memory>

class DesignerFrontTest : public QObject {
    Q_OBJECT
    std::unique_ptr<ToolsProgramFolder> folder;

    static bool above(QWidget* upper, QWidget* lower) { return WindowStacking::Above(upper, lower); }

    PicFiles::Kit kit;

private slots:
    void initTestCase()
    {
        if (QGuiApplication::platformName() != QLatin1String("xcb"))
            QSKIP("needs an X display with a window manager (run by the xvfb test)");
        if (QStandardPaths::findExecutable(QStringLiteral("xprop")).isEmpty())
            QSKIP("xprop is needed");
        folder = std::make_unique<ToolsProgramFolder>();
        writeKit(folder->root);
        PicFiles::ScanImages(kit, folder->root + "/Images/Pictures", folder->root + "/Images/Masks", folder->root + "/Images/Thumbs");
        App::Get();
    }
    void cleanupTestCase()
    {
        if (wndColourDesigner* w = wndColourDesigner::Existing()) {
            w->canvas()->model.isSaved = true;
            w->close();
        }
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        folder.reset();
    }

    // The question is the real alert, answered by a click on "Abbrechen".
    void cancelledCloseBringsThePaletteToTheFront()
    {
        wndTools* palette = wndTools::Get();
        palette->show();
        QVERIFY(QTest::qWaitForWindowExposed(palette));
        wndColourDesigner* w = wndColourDesigner::Get();
        w->KitScanned(kit);
        TAVORIN_ACTIVATE(w);
        QTRY_VERIFY(above(w, palette));
        w->cvView_EditImage(0);
        QCOMPARE(w->currentPage(), 2);
        w->masksList()->selectRow(0);
        w->panel()->SetUserColor(QStringLiteral("RGB"), 200, 60, 40, 0, false, true);
        QVERIFY(!w->canvas()->model.isSaved);

        QString asked;
        QTimer answer;
        answer.setInterval(50);
        connect(&answer, &QTimer::timeout, this, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box || !box->isVisible())
                return;
            answer.stop();
            asked = box->windowTitle();
            for (QAbstractButton* b : box->buttons())
                if (b->text() == QStringLiteral("Abbrechen"))
                    QTest::mouseClick(b, Qt::LeftButton);
        });
        answer.start();
        QVERIFY(!w->close());
        QCOMPARE(asked, QStringLiteral("Bild nicht gespeichert"));
        QVERIFY(wndColourDesigner::Existing());
        QVERIFY(w->isVisible());
        QTRY_VERIFY2(QApplication::activeWindow() == palette && above(palette, w),
                     qPrintable(QStringLiteral("active: %1, palette above: %2")
                                    .arg(QApplication::activeWindow() ? QApplication::activeWindow()->objectName()
                                                                      : QStringLiteral("none"))
                                    .arg(above(palette, w))));
    }
};

QTEST_MAIN(DesignerFrontTest)
#include "DesignerFront_test.moc"
