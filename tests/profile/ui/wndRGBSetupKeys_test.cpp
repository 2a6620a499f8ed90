// The keys of the window "RGB Einstellungen" in an activated window with the profile popup
// open: Return and Escape belong to the open popup (take the row, close it) and not to the
// window (apply, cancel). Run under Xvfb with a window manager, where the popup really has
// the keyboard.
#include "../ProfileBuilder.h"

#include "app/ToolsActions.h"
#include "colour/CSFilesTables.h"
#include "colour/ColorEngineSetup.h"
#include "colour/RGBSpaceConstants.h"
#include "platform/shell/ToolRegistry.h"
#include "platform/text/Globals.h"
#include "profile/ui/wndRGBSetup.h"

#include "../../support/WindowActivation.h"
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QPointer>
#include <QTemporaryDir>
#include <QtTest>

using namespace ProfileBuilder;

// A data-driven key test: each row opens the profile tool, opens the pmICCs popup with a mouse
// click and sends one key to the popup's own window. It then checks that the window stayed open
// and wrote nothing. Last, it checks that Return sent to the window itself still applies and
// closes it.
class RGBSetupKeysTest : public QObject {
    Q_OBJECT

    QTemporaryDir programDir;
    // Holds the two generated display profiles; initTestCase points TAVORIN_ICC_PATH at this
    // folder once both files are written.
    QTemporaryDir profileDir;
    // Filled by the message sink set in initTestCase and cleared at the start of each row, so any
    // entry shows that the window reported something during that row.
    QStringList messages;

    // programDir becomes CSFiles::xparent in initTestCase, so this file only appears once the
    // window has applied a setting.
    QString settingsFile() const { return programDir.filePath(QStringLiteral("RGBSetup")); }
    void put(const QString& name, const QByteArray& bytes)
    {
        // QVERIFY inside this void helper only returns from the helper, so a failed open is
        // recorded while initTestCase goes on.
        QFile f(profileDir.filePath(name));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    // The two calls differ only in name and red X, so the popup gets two profile rows and Down
    // from row 0 has a row to move to; curv({}) gives each channel a curve with no entries.
    static QByteArray display(const char* name, double redX)
    {
        return profile("mntr", {{"desc", desc(name)},
                                {"wtpt", xyz(0.9642, 1, 0.8249)},
                                {"rXYZ", xyz(redX, 0.2225, 0.0139)},
                                {"gXYZ", xyz(0.3851, 0.7169, 0.0971)},
                                {"bXYZ", xyz(0.1431, 0.0606, 0.7139)},
                                {"rTRC", curv({})},
                                {"gTRC", curv({})},
                                {"bTRC", curv({})}});
    }

private slots:
    void initTestCase()
    {
        // The German locale is set before CaptureInternationalSeparator so the separator it
        // captures matches the locale the window formats with.
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
        Globals::CaptureInternationalSeparator();
        CSFiles::xparent = programDir.path();
        RGBSpaceConstants::BuildDefaultProfile(true);
        ColorEngineSetup::SetCalibrationCore();
        ToolsActions::RegisterTools();
        // The lambda captures this, so cleanupTestCase resets the sink to empty before the test
        // object goes away.
        wndRGBSetup::SetMessageSink([this](const QString& m) { messages << m; });
        put("a.icc", display("Anzeige A", 0.4361));
        put("b.icc", display("Anzeige B", 0.4300));
        qputenv("TAVORIN_ICC_PATH", profileDir.path().toLocal8Bit());
    }
    void cleanupTestCase() { wndRGBSetup::SetMessageSink({}); }

    void keysInTheOpenPopupStayInThePopup_data()
    {
        // rowMove says whether Down is pressed before the key; it is also the expected change of
        // the current index (Return and Enter move row 0 to 1, Escape keeps 0).
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("rowMove");
        QTest::addRow("Return takes the row") << int(Qt::Key_Return) << 1;
        QTest::addRow("Enter takes the row") << int(Qt::Key_Enter) << 1;
        QTest::addRow("Escape closes the popup") << int(Qt::Key_Escape) << 0;
    }
    void keysInTheOpenPopupStayInThePopup()
    {
        QFETCH(int, key);
        QFETCH(int, rowMove);
        messages.clear();
        // Removing the settings file first means its later presence or absence reflects only this
        // row.
        QFile::remove(settingsFile());
        const QString before = RGBSpaceConstants::crtProfile();

        // A QPointer, because a key that reaches the window could close and delete it; the later
        // checks test it for null.
        QPointer<wndRGBSetup> w = qobject_cast<wndRGBSetup*>(ToolRegistry::Open(QStringLiteral("profile")));
        QVERIFY(w);
        TAVORIN_ACTIVATE(w);
        QPointer<QComboBox> pm = w->findChild<QComboBox*>(QStringLiteral("pmICCs"));
        QVERIFY(pm);
        // Starting on row 0 gives a known row, read back as row, that Down can move from.
        pm->setCurrentIndex(0);
        const int row = pm->currentIndex();

        QTest::mouseClick(pm, Qt::LeftButton, {}, QPoint(pm->width() / 2, pm->height() / 2));
        // Both waits are needed: the list view must be shown and Qt must report it as the active
        // popup before its window can be taken to receive keys.
        QTRY_VERIFY(pm->view()->isVisible());
        QTRY_VERIFY(QApplication::activePopupWidget());
        // Keys go to the popup's QWindow rather than to w, the same path a real keyboard takes
        // while the popup holds the keyboard.
        QWindow* keys = QApplication::activePopupWidget()->windowHandle();
        QVERIFY(keys);
        if (rowMove)
            QTest::keyClick(keys, Qt::Key_Down);
        QTest::keyClick(keys, Qt::Key(key));
        // The !pm guard keeps the wait from dereferencing a combo box that was deleted together
        // with the window.
        QTRY_VERIFY(!pm || !pm->view()->isVisible());

        // The popup took the key; the window did not apply or cancel.
        QVERIFY2(w, "the window was closed");
        QVERIFY(w->isVisible());
        // With Return on row 0 this expects 1; with Escape it expects 0 again.
        QCOMPARE(pm->currentIndex(), row + rowMove);
        QVERIFY2(messages.isEmpty(), qPrintable(messages.join(u'\n')));
        QVERIFY(!QFile::exists(settingsFile()));
        QCOMPARE(RGBSpaceConstants::crtProfile(), before);

        // With the popup closed, Return applies the row again and the window closes.
        QTRY_VERIFY(QApplication::activeWindow() == w);
        // Applying writes the settings file and closes the window, so the next two checks show
        // that the key reached the window.
        QTest::keyClick(w->windowHandle(), Qt::Key_Return);
        QTRY_VERIFY(!w || !w->isVisible());
        QVERIFY(QFile::exists(settingsFile()));
        // Applying changed the global profile, so the default is rebuilt before the next data row.
        RGBSpaceConstants::BuildDefaultProfile(true);
        ColorEngineSetup::SetCalibrationCore();
        if (w)
            w->close();
        // Flushing deferred deletes removes the closed window, so the next row opens a fresh one.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
};

QTEST_MAIN(RGBSetupKeysTest)
#include "wndRGBSetupKeys_test.moc"
