// The window "RGB Einstellungen" on a private profile folder and program folder, under the
// German locale: listing, reading a profile into the fields, the check box, Apply, Default,
// a "|" in a profile name, and a failed write of RGBSetup.
#include "../ProfileBuilder.h"

#include "app/ToolsActions.h"
#include "colour/CSFilesTables.h"
#include "colour/ColorEngineSetup.h"
#include "colour/RGBSpaceConstants.h"
#include "controls/doubleEditField.h"
#include "controls/iButton.h"
#include "platform/shell/ToolRegistry.h"
#include "platform/text/Globals.h"
#include "profile/ui/gammaPlot.h"
#include "profile/ui/wndRGBSetup.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QTabBar>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

using namespace ProfileBuilder;

namespace {

// System profile folder; initTestCase copies three profiles from here into profileDir when they
// exist, and the tests that need them skip otherwise.
const QString kDebian = QStringLiteral("/usr/share/color/icc");

QString readFile(const QString& path)
{
    QFile f(path);
    // Returns an empty string when the file cannot be opened, so a missing settings file fails the
    // comparisons instead of stopping the test.
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

}

// Tests the window against a private profile folder and program folder. Each test gets a freshly
// opened window with the settings file removed and the default profile rebuilt. Results are read
// from the fields, the check box, the gamma plot, the written settings file, the global profile
// string and the collected messages.
class RGBSetupWindowTest : public QObject {
    Q_OBJECT

    QTemporaryDir programDir;
    // Holds the generated profiles plus any copied system profiles; TAVORIN_ICC_PATH points here.
    QTemporaryDir profileDir;
    QStringList messages;
    // Set on every pass of the copy loop, so afterwards it holds whether the last file in that
    // list, colord/sRGB.icc, was found.
    bool haveDebian = false;

    template <typename T> static T* child(QWidget* w, const QString& name)
    {
        // Only warns when the control is missing and returns null, so a misnamed control shows up
        // in the log by name.
        T* c = w->findChild<T*>(name);
        if (!c)
            qWarning("no control %s", qPrintable(name));
        return c;
    }
    // Fields come in x,y pairs: 0 and 1 for white, then 2 to 7 for red, green and blue, as
    // checkMarkers reads them.
    static QString field(QWidget* w, int k) { return child<QLineEdit>(w, QStringLiteral("efXYZs%1").arg(k))->text(); }
    static QComboBox* popup(QWidget* w) { return child<QComboBox>(w, QStringLiteral("pmICCs")); }
    static void choose(QWidget* w, const QString& text)
    {
        // A missing text fails the test, but QVERIFY2 only leaves this helper, so the caller keeps
        // running.
        const int row = popup(w)->findText(text);
        QVERIFY2(row >= 0, qPrintable(text));
        popup(w)->setCurrentIndex(row);
    }

    // Two profiles may share a description: choose by file.
    void chooseFile(QWidget* w, const QString& file)
    {
        // Each row's data is the full path of its file, so the path is built the same way put
        // wrote it.
        const int row = popup(w)->findData(profileDir.filePath(file));
        QVERIFY2(row >= 0, qPrintable(file));
        popup(w)->setCurrentIndex(row);
    }

    wndRGBSetup* open()
    {
        // Any open window is closed and deleted first, so the new one reads the current stored
        // profile afresh.
        closeWindow();
        auto* w = qobject_cast<wndRGBSetup*>(ToolRegistry::Open(QStringLiteral("profile")));
        return w;
    }
    static void closeWindow()
    {
        if (auto* w = wndRGBSetup::Existing())
            w->close();
        // Deleting the closed window now makes wndRGBSetup::Existing() return null at once, which
        // the apply test depends on.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    void put(const QString& name, const QByteArray& bytes)
    {
        QFile f(profileDir.filePath(name));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    QString settingsFile() const { return programDir.filePath(QStringLiteral("RGBSetup")); }

private slots:
    void initTestCase()
    {
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
        Globals::CaptureInternationalSeparator();
        // The expected field texts below all use a comma, so the test stops here if the captured
        // separator differs.
        QCOMPARE(Globals::InternationalSeparator, QStringLiteral(","));
        CSFiles::xparent = programDir.path();
        RGBSpaceConstants::BuildDefaultProfile(false);
        ColorEngineSetup::SetCalibrationCore();
        ToolsActions::RegisterTools();
        wndRGBSetup::SetMessageSink([this](const QString& m) { messages << m; });

        // The "|" in the description is the separator of the stored settings line, which
        // aBarInTheNameDoesNotBreakTheFile relies on.
        put("proof.icc", profile("mntr", {{"desc", desc("Proof|Monitor")},
                                         {"wtpt", xyz(0.9642, 1, 0.8249)},
                                         {"rXYZ", xyz(0.4361, 0.2225, 0.0139)},
                                         {"gXYZ", xyz(0.3851, 0.7169, 0.0971)},
                                         {"bXYZ", xyz(0.1431, 0.0606, 0.7139)},
                                         {"rTRC", curv({})},
                                         {"gTRC", curv({})},
                                         {"bTRC", curv({})}}));
        // A profile of class prtr, used to check that only display profiles are listed.
        put("printer.icc", profile("prtr", {{"desc", desc("Drucker")}}));
        // A grey display: no colorants, one grey curve. It describes no RGB working space.
        put("grey.icc", profile("mntr", {{"desc", desc("Graustufen")}, {"wtpt", xyz(0.9642, 1, 0.8249)},
                                        {"kTRC", curv({563})}}, 2, -1, "GRAY"));
        // A tone curve of a function type the program does not know.
        QByteArray unknownCurve = para(5, {1.5, 2, 3});
        put("unknown.icc", profile("mntr", {{"desc", desc("Unbekannte Kurve")},
                                           {"wtpt", xyz(0.9642, 1, 0.8249)},
                                           {"rXYZ", xyz(0.4361, 0.2225, 0.0139)},
                                           {"gXYZ", xyz(0.3851, 0.7169, 0.0971)},
                                           {"bXYZ", xyz(0.1431, 0.0606, 0.7139)},
                                           {"rTRC", unknownCurve},
                                           {"gTRC", unknownCurve},
                                           {"bTRC", unknownCurve}}));
        // The "/" becomes "_", so colord/sRGB.icc is stored as colord_sRGB.icc and does not
        // overwrite the sRGB.icc copied from the top folder.
        for (const char* f : {"sRGB.icc", "colord/AdobeRGB1998.icc", "colord/sRGB.icc"}) {
            const QString from = kDebian + u'/' + QLatin1String(f);
            haveDebian = QFile::exists(from);
            if (haveDebian)
                QFile::copy(from, profileDir.filePath(QString(QLatin1String(f)).replace(u'/', u'_')));
        }
        qputenv("TAVORIN_ICC_PATH", profileDir.path().toLocal8Bit());
    }
    void cleanupTestCase()
    {
        closeWindow();
        wndRGBSetup::SetMessageSink({});
    }
    // Runs before each test. It also removes a folder at the settings path, which
    // aFailedWriteIsReportedAndChangesNothing creates so that writing fails.
    void init()
    {
        messages.clear();
        QFile::remove(settingsFile());
        QDir(settingsFile()).removeRecursively();
        RGBSpaceConstants::BuildDefaultProfile(true);
        ColorEngineSetup::SetCalibrationCore();
    }

    void opensFromTheToolsMenuOnTheDefault()
    {
        wndRGBSetup* w = open();
        QVERIFY(w);
        QCOMPARE(w->windowTitle(), QStringLiteral("RGB Einstellungen"));
        // The expected size is a fixed layout of the content page.
        QCOMPARE(w->Content()->size(), QSize(322, 345));
        QComboBox* pm = popup(w);
        QCOMPARE(pm->itemText(pm->count() - 1), QStringLiteral("Custom setup..."));
        // RGB display profiles only: neither the printer profile nor the grey display is listed.
        QCOMPARE(pm->count(), haveDebian ? 6 : 3);
        QVERIFY(pm->findText(QStringLiteral("Drucker")) < 0);
        QVERIFY(pm->findText(QStringLiteral("Graustufen")) < 0);
        // The built-in default opens on the custom row with the sRGB curve.
        QCOMPARE(pm->currentIndex(), pm->count() - 1);
        // The fields show values without a leading zero, for example 0.3127 as ",31270".
        QCOMPARE(field(w, 0), QStringLiteral(",31270"));
        QCOMPARE(field(w, 1), QStringLiteral(",32900"));
        QCOMPARE(field(w, 2), QStringLiteral(",64000"));
        QCOMPARE(field(w, 7), QStringLiteral(",06000"));
        auto* box = child<QCheckBox>(w, QStringLiteral("chkSRGBGamma"));
        QVERIFY(box->isChecked());
        auto* gamma = child<doubleEditField>(w, QStringLiteral("efGamma"));
        QCOMPARE(gamma->text(), QStringLiteral("2,40"));
        QVERIFY(gamma->isReadOnly());
        QCOMPARE(child<QLineEdit>(w, QStringLiteral("xGammas0"))->text(), QStringLiteral("0,9479"));
        QVERIFY(child<iButton>(w, QStringLiteral("btnSetProfile"))->iEnabled());

        // Clearing the box in custom mode: a simple gamma of 2.19, a to f hidden.
        box->setChecked(false);
        QCOMPARE(gamma->text(), QStringLiteral("2,19"));
        QVERIFY(!gamma->isReadOnly());
        QVERIFY(child<QLineEdit>(w, QStringLiteral("xGammas0"))->isHidden());
        QCOMPARE(child<QLabel>(w, QStringLiteral("txtGammas0"))->text(), QStringLiteral("Single"));
        QCOMPARE(child<gammaPlot>(w, QStringLiteral("xPlot"))->xType, 0);
    }

    void aVersion2ProfileShowsTheDisplaysOwnWhiteAndPrimaries()
    {
        if (!haveDebian)
            QSKIP("icc-profiles-free not installed");
        wndRGBSetup* w = open();
        // sRGB.icc of icc-profiles-free: version 2, media white D65, colorants adapted to D50.
        chooseFile(w, QStringLiteral("sRGB.icc"));
        QCOMPARE(field(w, 0).left(5), QStringLiteral("0,312"));
        QCOMPARE(field(w, 1).left(5), QStringLiteral("0,329"));
        QCOMPARE(field(w, 2).left(6), QStringLiteral("0,6400"));
        QCOMPARE(field(w, 3).left(6), QStringLiteral("0,3300"));
        QCOMPARE(field(w, 4).left(6), QStringLiteral("0,3000"));
        QCOMPARE(field(w, 6).left(6), QStringLiteral("0,1500"));
        // A profile row makes the value fields read-only, unlike the custom row.
        QVERIFY(child<doubleEditField>(w, QStringLiteral("efXYZs0"))->isReadOnly());
        auto* box = child<QCheckBox>(w, QStringLiteral("chkSRGBGamma"));
        QVERIFY(box->isChecked());
        QVERIFY(!box->isEnabled());
        // Type 3 is the type whose plot captions name IEC 61966-2.1 (sRGB).
        QCOMPARE(w->gammaType, 3);

        // Applying saves the line and reports through the sink that a restart is needed.
        child<iButton>(w, QStringLiteral("btnSetProfile"))->Push();
        QCOMPARE(messages, QStringList{QStringLiteral(
                               "Bitte starten Sie das Programm erneut, damit die RGB-Einstellungen wirksam werden.")});
        // The stored line has ten "|"-separated fields: name, gamma (-1 for this curve), then
        // white, red, green and blue x,y written with a dot.
        const QStringList stored = readFile(settingsFile()).split(u'|');
        QCOMPARE(stored.size(), 10);
        QCOMPARE(stored[0], QStringLiteral("sRGB"));
        QCOMPARE(stored[1], QStringLiteral("-1"));
        QVERIFY(stored[2].startsWith(QStringLiteral("0.312")));
        QVERIFY(stored[4].startsWith(QStringLiteral("0.64")));
        QCOMPARE(RGBSpaceConstants::crtProfile(), stored.join(u'|'));
        QVERIFY(qAbs(ColorEngineSetup::x_White - 0.3127) < 2e-4);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // A successful apply closes the window, and after deferred deletes no window remains.
        QVERIFY(!wndRGBSetup::Existing());
    }

    void aPureGammaProfileKeepsItsGamma()
    {
        if (!haveDebian)
            QSKIP("colord-data not installed");
        wndRGBSetup* w = open();
        // From the custom row with the box clear, then the parametric sRGB curve, then a pure gamma.
        child<QCheckBox>(w, QStringLiteral("chkSRGBGamma"))->setChecked(false);
        chooseFile(w, QStringLiteral("colord_sRGB.icc"));
        auto* gamma = child<doubleEditField>(w, QStringLiteral("efGamma"));
        // The parametric sRGB curve sets a gamma of 2,4 with a to f filled in, even though the box
        // was cleared beforehand.
        QCOMPARE(gamma->text(), QStringLiteral("2,4000"));
        QCOMPARE(child<QLineEdit>(w, QStringLiteral("xGammas0"))->text(), QStringLiteral(",9479"));
        QCOMPARE(child<QLineEdit>(w, QStringLiteral("xGammas3"))->text(), QStringLiteral(",0405"));
        choose(w, QStringLiteral("Compatible with Adobe RGB (1998)"));
        auto* box = child<QCheckBox>(w, QStringLiteral("chkSRGBGamma"));
        QVERIFY(!box->isChecked());
        QVERIFY(box->isHidden());
        // A pure gamma profile hides the box and keeps its own exponent, stored with a dot as
        // "2.19922".
        QCOMPARE(gamma->text(), QStringLiteral("2,19922"));
        QCOMPARE(w->gammaType, 0);
        // Field 4 is green x.
        QCOMPARE(field(w, 4).left(5), QStringLiteral("0,210"));
        child<iButton>(w, QStringLiteral("btnSetProfile"))->Push();
        const QStringList stored = readFile(settingsFile()).split(u'|');
        QCOMPARE(stored[1], QStringLiteral("2.19922"));
    }

    void aBarInTheNameDoesNotBreakTheFile()
    {
        wndRGBSetup* w = open();
        choose(w, QStringLiteral("Proof|Monitor"));
        // A version 4 profile with no chad: D50 white, the curv without entries is gamma 1.
        QCOMPARE(field(w, 0), QStringLiteral("0,34570"));
        QCOMPARE(field(w, 1), QStringLiteral("0,35854"));
        QCOMPARE(child<doubleEditField>(w, QStringLiteral("efGamma"))->text(), QStringLiteral("1,00000"));
        child<iButton>(w, QStringLiteral("btnSetProfile"))->Push();
        const QStringList stored = readFile(settingsFile()).split(u'|');
        QCOMPARE(stored.size(), 10);
        // The bar is stored as a space, so splitting the line still yields exactly ten fields.
        QCOMPARE(stored[0], QStringLiteral("Proof Monitor"));
        QCOMPARE(stored[1], QStringLiteral("1"));
        QCOMPARE(stored[2], QStringLiteral("0.3457"));
        // Opening again finds the row of the stored name.
        w = open();
        // The stored "Proof Monitor" still matches the row named "Proof|Monitor".
        QCOMPARE(popup(w)->currentText(), QStringLiteral("Proof|Monitor"));
    }

    void aStoredNameFindsItsRowWhateverItsLetterCase()
    {
        // The name is matched without regard to letter case and with a space standing for the bar.
        RGBSpaceConstants::SetCrtProfile(QStringLiteral("PROOF MONITOR|1|0.3457|0.3585|0.64|0.33|0.3|0.6|0.15|0.06"));
        wndRGBSetup* w = open();
        QCOMPARE(popup(w)->currentText(), QStringLiteral("Proof|Monitor"));
        QVERIFY(child<doubleEditField>(w, QStringLiteral("efXYZs0"))->isReadOnly());
    }

    void anUnknownCurveTypeIsKeptAndStoredAsTheSRGBCurve()
    {
        wndRGBSetup* w = open();
        child<QCheckBox>(w, QStringLiteral("chkSRGBGamma"))->setChecked(false);
        choose(w, QStringLiteral("Unbekannte Kurve"));
        auto* box = child<QCheckBox>(w, QStringLiteral("chkSRGBGamma"));
        // The unknown curve checks the box and leaves it visible, while the gamma and all six of a
        // to f read zero.
        QVERIFY(box->isChecked());
        QVERIFY(!box->isHidden());
        QCOMPARE(w->gammaType, 5);
        QCOMPARE(child<doubleEditField>(w, QStringLiteral("efGamma"))->text(), QStringLiteral(",0000"));
        for (int k = 0; k < 6; ++k)
            QCOMPARE(child<QLineEdit>(w, QStringLiteral("xGammas%1").arg(k))->text(), QStringLiteral(",0000"));
        auto* plot = child<gammaPlot>(w, QStringLiteral("xPlot"));
        QCOMPARE(plot->xType, 5);
        child<iButton>(w, QStringLiteral("btnSetProfile"))->Push();
        const QStringList stored = readFile(settingsFile()).split(u'|');
        QCOMPARE(stored.size(), 10);
        QCOMPARE(stored[0], QStringLiteral("Unbekannte Kurve"));
        // Stored with gamma -1, the same value as the sRGB curve in the version 2 test.
        QCOMPARE(stored[1], QStringLiteral("-1"));
    }

    void aFailedWriteIsReportedAndChangesNothing()
    {
        // With a folder at the settings path, writing the file fails.
        QVERIFY(QDir().mkpath(settingsFile())); // a folder where the file should go
        wndRGBSetup* w = open();
        const QString before = RGBSpaceConstants::crtProfile();
        choose(w, QStringLiteral("Proof|Monitor"));
        child<iButton>(w, QStringLiteral("btnSetProfile"))->Push();
        QCOMPARE(messages.size(), 1);
        QVERIFY2(messages[0].startsWith(QStringLiteral("Die RGB-Einstellungen konnten nicht gespeichert werden.")),
                 qPrintable(messages[0]));
        QCOMPARE(RGBSpaceConstants::crtProfile(), before);
        QCOMPARE(wndRGBSetup::Existing(), w); // the window stays open
        // The Default button hits the same failed write and reports a second message.
        child<iButton>(w, QStringLiteral("btnSimpleSRGB"))->Push();
        QCOMPARE(messages.size(), 2);
    }

    void defaultStoresTheBuiltInStringAndStaysOpen()
    {
        wndRGBSetup* w = open();
        choose(w, QStringLiteral("Proof|Monitor"));
        child<iButton>(w, QStringLiteral("btnSimpleSRGB"))->Push();
        QVERIFY(messages.isEmpty());
        // Default writes the built-in string unchanged and reports nothing, unlike Apply.
        QCOMPARE(readFile(settingsFile()), RGBSpaceConstants::DefaultProfile);
        // The window goes back to the custom row with the box checked and the default white.
        QCOMPARE(popup(w)->currentIndex(), popup(w)->count() - 1);
        QVERIFY(child<QCheckBox>(w, QStringLiteral("chkSRGBGamma"))->isChecked());
        QCOMPARE(field(w, 0), QStringLiteral(",31270"));
        QCOMPARE(wndRGBSetup::Existing(), w);
    }

    void valuesThatDescribeNoWorkingSpaceAreRefused()
    {
        wndRGBSetup* w = open();
        // efXYZs3 is red y; a zero there is refused with one message, and neither the file nor the
        // profile changes.
        child<doubleEditField>(w, QStringLiteral("efXYZs3"))->setText(QStringLiteral("0"));
        child<iButton>(w, QStringLiteral("btnSetProfile"))->Push();
        QCOMPARE(messages.size(), 1);
        QVERIFY(!QFile::exists(settingsFile()));
        QCOMPARE(RGBSpaceConstants::crtProfile(), RGBSpaceConstants::DefaultProfile);
    }

    void aDamagedStoredStringStillOpens()
    {
        // Only the name, gamma and white x are present.
        RGBSpaceConstants::SetCrtProfile(QStringLiteral("<custom>|1.8|0.3"));
        wndRGBSetup* w = open();
        QCOMPARE(popup(w)->currentIndex(), popup(w)->count() - 1);
        QCOMPARE(child<doubleEditField>(w, QStringLiteral("efGamma"))->text(), QStringLiteral("1,80"));
        // The missing values come from the built-in default, which is why red x reads ",64000" as
        // in the default test.
        QCOMPARE(field(w, 0), QStringLiteral(",30000"));
        QCOMPARE(field(w, 2), QStringLiteral(",64000"));
    }

    void thePlotsPlaceCurveAndMarkersOnTheirScale()
    {
        wndRGBSetup* w = open();
        auto* plot = child<gammaPlot>(w, QStringLiteral("xPlot"));
        // Gamma 1 draws the diagonal: y = 143 - 143·x. At x = 42.9 this gives 100.1, at 85.8 it
        // gives 57.2, with ends at (0,143) and (143,0).
        plot->Init({1, 0, 0, 0, 0, 0, 0}, 0, QColor(90, 90, 106));
        QVERIFY(plot->xcurve.has_value());
        const QPainterPath& c = *plot->xcurve;
        QCOMPARE(c.elementCount(), 4);
        QCOMPARE(QPointF(c.elementAt(0)), QPointF(0, 143));
        QVERIFY(qAbs(c.elementAt(1).x - 42.9) < 1e-9 && qAbs(c.elementAt(1).y - 100.1) < 1e-9);
        QVERIFY(qAbs(c.elementAt(2).x - 85.8) < 1e-9 && qAbs(c.elementAt(2).y - 57.2) < 1e-9);
        QCOMPARE(QPointF(c.elementAt(3)), QPointF(143, 0));
        QCOMPARE(gammaPlot::Captions(3), (QStringList{QStringLiteral("IEC 61966-2.1 (sRGB)"),
                                                      QStringLiteral("f(x) = (ax + b)ˠ, x≥d"),
                                                      QString(19, u' ') + QStringLiteral("cx, x<d")}));
        // The unknown type 5 has no captions.
        QVERIFY(gammaPlot::Captions(5).isEmpty());

        // The default's white marker has its top left at (71, 100), red at (137, 100).
        w->InitxyPlot();
        // The marker is checked at its top left plus 4, the centre. White x 0.3127 gives 9 +
        // 200·0.3127 = 71.54, cut to 71; y 0.329 gives 166 - 65.8 = 100.2, cut to 100.
        QCOMPARE(w->xyPicture.pixelColor(75, 104), QColor(255, 255, 255));
        const QColor red = w->xyPicture.pixelColor(142, 105);
        QVERIFY2(red.red() > 180 && red.green() < 20 && red.blue() < 20, qPrintable(red.name()));
    }

    // A picture of the window's page as the user sees it, kept beside the test output.
    static QImage shot(wndRGBSetup* w, const char* file)
    {
        // The image is grabbed from the same widget that pixelsAround maps into.
        QImage image = w->Content()->grab().toImage();
        image.save(QStringLiteral(TEST_OUTPUT_DIR "/") + QLatin1String(file));
        return image;
    }
    static bool near(const QColor& a, const QColor& b, int tolerance)
    {
        return qAbs(a.red() - b.red()) <= tolerance && qAbs(a.green() - b.green()) <= tolerance
               && qAbs(a.blue() - b.blue()) <= tolerance;
    }
    // Pixels of `colour` in the 5 x 5 square around `at` of a child, mapped into the picture.
    static int pixelsAround(wndRGBSetup* w, const QImage& image, QWidget* from, QPointF at, const QColor& colour,
                            int tolerance)
    {
        // The point is mapped into Content coordinates and scaled by the image's device pixel
        // ratio, because the grab holds device pixels.
        const QPoint c = from->mapTo(w->Content(), at.toPoint()) * image.devicePixelRatio();
        int n = 0;
        for (int dy = -2; dy <= 2; ++dy)
            for (int dx = -2; dx <= 2; ++dx)
                if (image.valid(c.x() + dx, c.y() + dy) && near(image.pixelColor(c.x() + dx, c.y() + dy), colour, tolerance))
                    ++n;
        return n;
    }
    // White and the three primaries sit on the xy chart where the fields place them, each in
    // its own fill.
    static void checkMarkers(wndRGBSetup* w, const QImage& image)
    {
        auto* canvas = child<QWidget>(w, QStringLiteral("cvLab"));
        const QColor fills[4] = {QColor(255, 255, 255), QColor(216, 0, 0), QColor(20, 206, 13), QColor(43, 66, 254)};
        for (int i = 0; i < 4; ++i) {
            const double x = child<doubleEditField>(w, QStringLiteral("efXYZs%1").arg(2 * i))->doubleValue();
            const double y = child<doubleEditField>(w, QStringLiteral("efXYZs%1").arg(2 * i + 1))->doubleValue();
            // The same mapping as the default check: a 200-pixel scale from (9,166), cut to whole
            // pixels, plus 4 to reach the marker centre.
            const QPointF centre(static_cast<int>(9 + 200 * x) + 4, static_cast<int>(166 - 200 * y) + 4);
            const int n = pixelsAround(w, image, canvas, centre, fills[i], 4);
            // 8 of the 25 pixels leave room for edges and anti-aliasing.
            QVERIFY2(n >= 8, qPrintable(QStringLiteral("marker %1 at %2,%3: %4 pixels of %5")
                                            .arg(i).arg(x).arg(y).arg(n).arg(fills[i].name())));
        }
    }
    // The tone curve is drawn in its colour along the plot's path.
    static void checkCurve(wndRGBSetup* w, const QImage& image)
    {
        auto* plot = child<gammaPlot>(w, QStringLiteral("xPlot"));
        QVERIFY(plot->isVisible() && plot->xcurve.has_value());
        for (double t : {0.2, 0.5, 0.8}) {
            // The path's coordinates are shifted by (15,15) to reach the plot widget's
            // coordinates.
            const QPointF at = plot->xcurve->pointAtPercent(t) + QPointF(15, 15);
            const int n = pixelsAround(w, image, plot, at, plot->gammaColor, 40);
            // The tolerance of 40 and at least 2 pixels suit a thin, anti-aliased line.
            QVERIFY2(n >= 2, qPrintable(QStringLiteral("curve at %1 (%2,%3): %4 pixels")
                                            .arg(t).arg(at.x()).arg(at.y()).arg(n)));
        }
    }

    void screenshots()
    {
        wndRGBSetup* w = open();
        if (haveDebian)
            choose(w, QStringLiteral("Compatible with Adobe RGB (1998)"));
        checkMarkers(w, shot(w, "rgbsetup_xy.png"));
        // Tab 1 shows the tone curve; tab 0, set again near the end, shows the xy chart.
        child<QTabBar>(w, QStringLiteral("textnview"))->setCurrentIndex(1);
        checkCurve(w, shot(w, "rgbsetup_gamma.png"));
        if (haveDebian) {
            chooseFile(w, QStringLiteral("colord_sRGB.icc"));
            checkCurve(w, shot(w, "rgbsetup_gamma_srgb.png"));
        }
        // Returning to the custom row checks the markers drawn from editable values.
        choose(w, QStringLiteral("Custom setup..."));
        child<QTabBar>(w, QStringLiteral("textnview"))->setCurrentIndex(0);
        checkMarkers(w, shot(w, "rgbsetup_custom.png"));
    }
};

QTEST_MAIN(RGBSetupWindowTest)
#include "wndRGBSetup_test.moc"
