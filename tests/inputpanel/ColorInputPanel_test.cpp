#include "colour/StartColour.h"
#include "inputpanel/ColorInputPanel.h"

#include "colour/ColorEngineSetup.h"
#include "controls/ClipboardNotice.h"
#include "controls/EmptyListNote.h"
#include "controls/SearchField.h"
#include "controls/barCanvas.h"
#include "controls/doubleEditField.h"
#include "controls/iButton.h"
#include "controls/vSlider.h"
#include "controls/pick/colorSampleCanvas.h"
#include "controls/pick/cvSPipette.h"
#include "controls/pick/registeredListBox.h"
#include "inputpanel/lclDiverse.h"
#include "platform/shell/ToolRegistry.h"
#include "platform/dialogs/wndFullScreen.h"
#include "platform/dialogs/wndSystemInfo.h"
#include "platform/text/Globals.h"
#include "platform/text/NumberText.h"
#include "systems/BcsFile.h"
#include "systems/LibraryEdit.h"
#include "systems/CSFiles.h"
#include "systems/CSFilesReaders.h"
#include "systems/SystemsLibrary.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPainter>
#include <QSignalSpy>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <array>
#include <functional>
#include <map>
#include <memory>

namespace {

// A colour library in a private folder: three systems, one with an info text.
struct Library {
    QTemporaryDir dir;
    QString folder;

    Library()
    {
        folder = dir.filePath(QStringLiteral("Colour Systems"));
        QDir().mkpath(folder + QStringLiteral("/Info"));
        const std::vector<BcsFile::Record> farben = {
            {QStringLiteral("Rot 1"), 50.f, 70.f, 50.f}, {QStringLiteral("Blau"), 40.f, 10.f, -50.f},
            {QStringLiteral("rot 2"), 45.5f, 60.25f, 40.f}, {QStringLiteral("Grün"), 60.f, -50.f, 40.f}};
        const std::vector<BcsFile::Record> other = {
            {QStringLiteral("Grau"), 50.f, 0.f, 0.f}, {QStringLiteral("Weiß"), 95.f, 0.f, 0.f}};
        add(QStringLiteral("Beta"), other);
        add(QStringLiteral("Alpha"), farben);
        add(QStringLiteral("Gamma"), other);
        QFile info(folder + QStringLiteral("/Info/Alpha.txt"));
        info.open(QIODevice::WriteOnly);
        info.write("[German]\nDeutsch\n[English]\nEnglish\n");
        info.close();
        CSFiles::CSystemsFolder = folder;
    }
    void add(const QString& name, const std::vector<BcsFile::Record>& records)
    {
        const QString path = folder + QLatin1Char('/') + name + QStringLiteral(".bcs");
        QVERIFY(BcsFile::WriteFile(path, QStringLiteral("Farbsystem"), name, qint64(records.size()), records));
        if (!CSFiles::ColourSystems())
            EditLibrary().ColourSystems = CSFiles::Registry();
        EditLibrary().ColourSystems->insert(name, path);
    }
};

// A host window holding one panel under a control name.
struct Host {
    QWidget window;
    ColorInputPanel* panel;
    explicit Host(int height = 700, const QString& name = QStringLiteral("inputColor"), bool open = true)
    {
        window.resize(260, height);
        panel = new ColorInputPanel(&window);
        panel->setObjectName(name);
        panel->setGeometry(0, 0, 240, height);
        if (open)
            panel->open();
    }
    template <typename T> T* get(const QString& name) const { return panel->findChild<T*>(name); }
    registeredListBox* list() const { return panel->ColourList(); }
    doubleEditField* field(const char* group, int i) const
    {
        return get<doubleEditField>(QString::fromLatin1(group) + QString::number(i));
    }
    QStringList texts(const char* group, int n) const
    {
        QStringList t;
        for (int i = 0; i < n; ++i)
            t << field(group, i)->text();
        return t;
    }
};

QString fmt(double v, const char* pattern) { return NumberText::Format(v, QString::fromLatin1(pattern)); }

// What the fields of a group show for a colour, as the colour engine writes them.
QStringList expected(const CompleteColor& c, int group)
{
    switch (group) {
    case 0: return {fmt(c.Red, "###"), fmt(c.Green, "###"), fmt(c.Blue, "###")};
    case 1: return {fmt(c.H, "###"), fmt(c.L(), "###"), fmt(c.C, "###")};
    case 2: return {fmt(c.L(), "-###.00"), fmt(c.a, "-###.00"), fmt(c.b, "-###.00")};
    default: return {};
    }
}

void press(QWidget* w, QPoint p, Qt::KeyboardModifiers m = {})
{
    QMouseEvent e(QEvent::MouseButtonPress, p, w->mapToGlobal(p), Qt::LeftButton, Qt::LeftButton, m);
    QCoreApplication::sendEvent(w, &e);
}
void drag(QWidget* w, QPoint p, Qt::KeyboardModifiers m = {})
{
    QMouseEvent e(QEvent::MouseMove, p, w->mapToGlobal(p), Qt::NoButton, Qt::LeftButton, m);
    QCoreApplication::sendEvent(w, &e);
}
void release(QWidget* w, QPoint p, Qt::KeyboardModifiers m = {})
{
    QMouseEvent e(QEvent::MouseButtonRelease, p, w->mapToGlobal(p), Qt::LeftButton, Qt::NoButton, m);
    QCoreApplication::sendEvent(w, &e);
}

}

class ColorInputPanelTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void typingIntoEachGroup_data();
    void typingIntoEachGroup();
    void reportOfUnmarkedGroupIsTaken();
    void tabbingIntoAnotherGroupKeepsTheSource();
    void colourSetByValuesIsNamedByItsGroup();
    void systemChosenByListAndSearch();
    void systemListAsTheFileIsNow();
    void systemReadWhenFirstNeeded();
    void systemInfoPaths();
    void shippedSystemsListedAsInTheirFiles();
    void chipFormatsOnTheClipboard();
    void copyNoticeSlidesAndHolds();
    void startColourDefaultRememberedAndRead();
    void startColourOfSystemSurvivesLibraryChange();
    void hostSettingItsOwnColourGetsNoStartColour();
    void fieldsShowTheirFirstTextsWhereNoColourIsWritten();
    void startColourInGermanLocale();
    void transferStringKeepsValuesAndRoute_data();
    void transferStringKeepsValuesAndRoute();
    void transferOfSystemColour();
    void malformedAndStaleTransferStrings();
    void transferOfTypedDecimalComma();
    void sendToOtherToolWindow();
    void easyMatchingDrag();
    void pipetteReadOutAndKeys();
    void pipetteSectionBuiltWhereItBelongs();
    void sendButtonsBuiltWhereTheyBelong();
    void colourListBuiltWhenFirstNeeded();
    void textControlsInTheTenPixelFont();
    void sectionLayout();
    void moodVariant();
    void renderEverySection();

private:
    std::unique_ptr<Library> lib;
};

void ColorInputPanelTest::initTestCase()
{
    QLocale::setDefault(QLocale::c());
    Globals::CaptureInternationalSeparator();
    // The shipped CMYK tables, so that CMYK values follow the other groups.
    CSFiles::xparent = QStringLiteral(TAVORIN_SOURCE_DIR "/data");
    CSFiles::ReadCMYKTavorinValues();
}

void ColorInputPanelTest::init()
{
    EditLibrary().ColourSystems.reset();
    lib = std::make_unique<Library>();
    StartColour::Chosen(QString::fromLatin1(StartColour::DefaultStartWindowColor));
    lclDiverse::SetPipetteAverage(1);
}

void ColorInputPanelTest::cleanup()
{
    lib.reset();
    EditLibrary().ColourSystems.reset();
    ToolRegistry::Clear();
}

void ColorInputPanelTest::typingIntoEachGroup_data()
{
    QTest::addColumn<int>("group");
    QTest::addColumn<QString>("prefix");
    QTest::addColumn<QStringList>("typed");
    QTest::addColumn<QString>("description");
    QTest::addColumn<QString>("start");
    QTest::newRow("RGB") << 0 << "efRGB" << QStringList {"0", "128", "255"} << "RGB (0  128  255)"
                         << "0|0|128|255|0";
    QTest::newRow("HLC") << 1 << "efHLC" << QStringList {"30", "50", "40"} << "HLC (30  50  40)" << "1|30|50|40|0";
    QTest::newRow("L*a*b*") << 2 << "efLab" << QStringList {"50", "20", "-30"} << "L*a*b* (50  20  -30)"
                            << "2|50|20|-30|0";
    QTest::newRow("CMYK") << 3 << "efCMYK" << QStringList {"10", "20", "30", "40"} << "CMYK (10  20  30  40)"
                          << "3|10|20|30|40";
}

// L*a*b* typed and reported, then Tab into the CMYK fields: the colour still comes from
// L*a*b*, for the reports' source line and for the route of a sent colour.
void ColorInputPanelTest::tabbingIntoAnotherGroupKeepsTheSource()
{
    Host h;
    QTest::mouseClick(h.field("efLab", 0), Qt::LeftButton);
    h.field("efLab", 0)->setText(QStringLiteral("55"));
    h.field("efLab", 0)->PerformAction();
    QCOMPARE(h.panel->SystemName, QStringLiteral("L*a*b*"));
    QFocusEvent in(QEvent::FocusIn, Qt::TabFocusReason);
    QCoreApplication::sendEvent(h.field("efCMYK", 0), &in);
    QCOMPARE(h.panel->byPassGroup(), 3);   // the group is marked
    QCOMPARE(h.panel->SystemName, QStringLiteral("L*a*b*"));
    QCOMPARE(h.panel->colorType, TransferKind::Lab);
    // Typing there makes CMYK the source.
    h.field("efCMYK", 0)->setText(QStringLiteral("20"));
    h.field("efCMYK", 0)->PerformAction();
    QCOMPARE(h.panel->SystemName, QStringLiteral("CMYK"));
    QCOMPARE(h.panel->colorType, TransferKind::CMYK);
}

// A colour set by its values, however they come in, is named by the caption of their value
// group, as a typed one is (the reports name their colour's system by it), and not by the
// system the popup shows.
void ColorInputPanelTest::colourSetByValuesIsNamedByItsGroup()
{
    const auto dragOnTheSample = [](Host& h) {
        auto* sample = h.get<colorSampleCanvas>(QStringLiteral("theSample"));
        press(sample, {100, 100});
        drag(sample, {100, 80});
        release(sample, {100, 80});
    };
    const struct {
        const char* how;
        std::function<void(Host&)> set;
        const char* name;
    } given[] = {
        {"RGB values", [](Host& h) { h.panel->SetUserColor(QStringLiteral("RGB"), 200, 100, 50, 0, true, true); }, "RGB"},
        {"HLC values", [](Host& h) { h.panel->SetUserColor(QStringLiteral("HLC"), 200, 55, 30, 0, true, true); }, "HLC"},
        {"L*a*b* values", [](Host& h) { h.panel->SetUserColor(QStringLiteral("L*a*b*"), 55, 20, -30, 0, true, true); }, "L*a*b*"},
        {"CMYK values", [](Host& h) { h.panel->SetUserColor(QStringLiteral("CMYK"), 10, 20, 30, 40, true, true); }, "CMYK"},
        {"a colour's L*a*b* values", [](Host& h) { h.panel->SetUserColor(EasyColor(55, 20, -30, QStringLiteral("X")), true, true); },
         "L*a*b*"},
        {"HLC values handed over", [](Host& h) { h.panel->SetColorFromHarmonie(QStringLiteral("2#HLC#200#55#30"), true, true); }, "HLC"},
        {"a colour of a system not here handed over",
         [](Host& h) { h.panel->SetColorFromHarmonie(QStringLiteral("0#2#45.5#60.25#40#0#Nirgends#rot 2"), true, true); }, "L*a*b*"},
        {"a drag on the sample", dragOnTheSample, "HLC"},
    };
    QStringList wrong;   // "how: name given"
    const auto check = [&wrong](const char* how, const QString& name, const char* want) {
        if (name != QLatin1String(want))
            wrong << QString::fromLatin1(how) + QStringLiteral(": ") + name;
    };
    for (const auto& g : given) {
        Host h;
        h.panel->SetActivePanel(1);
        h.list()->setListIndex(1);
        QCOMPARE(h.panel->SystemName, QStringLiteral("Alpha"));
        g.set(h);
        check(g.how, h.panel->SystemName, g.name);
    }

    // Opened on values: its start colour's, those of a start colour whose system is not there,
    // or those its fields show first.
    const struct {
        const char* how;
        std::function<void()> start;
        const char* name;
    } opened[] = {
        {"RGB start colour", [] { StartColour::Chosen(QStringLiteral("0|12|34|56|0")); }, "RGB"},
        {"default start colour", [] { StartColour::Chosen(QString::fromLatin1(StartColour::DefaultStartWindowColor)); }, "L*a*b*"},
        {"start colour of a system not here",
         [this] { StartColour::ChosenSystemColour(QStringLiteral("4|0|1|0|0"), lib->folder + QStringLiteral("/Nirgends.bcs"), 1,
                                                  QStringLiteral("Blau"), 40, 10, -50); }, "L*a*b*"},
        {"no colour written", [] { StartColour::Chosen(QStringLiteral("9|1|2|3|0")); }, "L*a*b*"},
    };
    for (const auto& o : opened) {
        o.start();
        Host h;
        QCOMPARE(h.panel->CLFName(), QStringLiteral("Alpha"));
        check(o.how, h.panel->SystemName, o.name);
    }
    StartColour::Chosen(QString::fromLatin1(StartColour::DefaultStartWindowColor));

    // The name stays when the system the popup shows leaves the library (the colour stays too).
    {
        Host h;
        h.panel->SetUserColor(QStringLiteral("HLC"), 200, 55, 30, 0, true, true);
        const QString file = CSFiles::ColourSystems()->value(QStringLiteral("Alpha"));
        EditLibrary().ColourSystems->remove(QStringLiteral("Alpha"));
        SystemsLibrary::Announce(SystemsLibrary::Change::Removed, {file});
        QCOMPARE(h.panel->SystemFile(), QString());
        check("HLC values, then the popup's system gone", h.panel->SystemName, "HLC");
    }
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join(QStringLiteral("; "))));
}

void ColorInputPanelTest::typingIntoEachGroup()
{
    QFETCH(int, group);
    QFETCH(QString, prefix);
    QFETCH(QStringList, typed);
    QFETCH(QString, description);
    QFETCH(QString, start);
    Host h;
    QSignalSpy changed(h.panel, &ColorInputPanel::ColorChanged);
    // A press marks the group; typing arms each field's report timer.
    const QByteArray p = prefix.toLatin1();
    QTest::mouseClick(h.field(p, 0), Qt::LeftButton);
    QCOMPARE(h.panel->byPassGroup(), group);
    h.field(p, 0)->setText(typed[0]);
    QVERIFY(h.field(p, 0)->reportTimer()->isActive());
    QCOMPARE(h.field(p, 0)->reportTimer()->interval(), 550);
    for (int i = 1; i < typed.size(); ++i)
        h.field(p, i)->setText(typed[i]);
    QCOMPARE(changed.count(), 0);   // nothing before the report timer fires
    h.field(p, typed.size() - 1)->PerformAction();
    QCOMPARE(changed.count(), 1);
    QCOMPARE(changed[0][1].toString(), description);
    QCOMPARE(StartColour::StartWindowColor(), start);
    QCOMPARE(h.texts(p, typed.size()), typed);   // the edited group keeps its texts

    // Every other group follows the colour.
    const CompleteColor& c = *h.panel->getColor();
    QCOMPARE(c.ColorLabel, description);
    const char* names[3] = {"efRGB", "efHLC", "efLab"};
    for (int g = 0; g < 3; ++g)
        if (g != group)
            QCOMPARE(h.texts(names[g], 3), expected(c, g));
    if (group != 3) {
        QCOMPARE(h.texts("efCMYK", 4), QStringList({QString::number(c.Cyan), QString::number(c.Magenta),
                                          QString::number(c.Yellow), QString::number(c.Black)}));
    } else {
        QCOMPARE(c.Cyan, 10);
        QCOMPARE(c.Black, 40);
        // L*a*b* comes from the conversion table, not from an earlier colour.
        QVERIFY(c.L() < 70.0);
    }
    // The swatch shows the colour.
    QCOMPARE(h.get<colorSampleCanvas>(QStringLiteral("theSample"))->firstColor, c.getRGBColor());
}

void ColorInputPanelTest::reportOfUnmarkedGroupIsTaken()
{
    Host h;
    // The colour was set from elsewhere while the focus stayed in a field: no group is marked.
    h.panel->SetUserColor(QStringLiteral("RGB"), 10, 20, 30, 0, true, true);
    QCOMPARE(h.panel->byPassGroup(), -1);
    QSignalSpy changed(h.panel, &ColorInputPanel::ColorChanged);
    h.field("efRGB", 0)->setText(QStringLiteral("200"));
    h.field("efRGB", 0)->PerformAction();
    QCOMPARE(changed.count(), 1);
    QCOMPARE(h.panel->getColor()->Red, 200.0);
    // A write that did not change a field's text leaves no bypass mark behind.
    h.panel->SetUserColor(QStringLiteral("RGB"), 200, 20, 30, 0, true, true);
    h.field("efRGB", 1)->setText(QStringLiteral("21"));
    QVERIFY(h.field("efRGB", 1)->reportTimer()->isActive());
}

// Panels opened one after another list the system as its file is when each reads it: the same
// file gives the same rows, a file written again in between (same size, other colours) the
// new ones, and a file that can no longer be read leaves the next panel's list empty.
void ColorInputPanelTest::systemListAsTheFileIsNow()
{
    const auto rows = [](const Host& h) {
        QStringList out;
        auto* list = h.list();
        for (int r = 0; r < list->ListCount(); ++r)
            out << list->Cell(r, 0) + QLatin1Char(' ') + list->Cell(r, 1);
        return out;
    };
    const QStringList before{"Rot 1 50", "Blau 40", "rot 2 45.5", "Grün 60"};
    Host first;
    QCOMPARE(rows(first), before);
    Host same;
    QCOMPARE(rows(same), before);
    lib->add(QStringLiteral("Alpha"), {{QStringLiteral("Rot 9"), 51.f, 70.f, 50.f}, {QStringLiteral("Blau"), 40.f, 10.f, -50.f},
                                          {QStringLiteral("rot 8"), 45.5f, 60.25f, 40.f}, {QStringLiteral("Grün"), 61.f, -50.f, 40.f}});
    Host rewritten;
    QCOMPARE(rows(rewritten), QStringList({"Rot 9 51", "Blau 40", "rot 8 45.5", "Grün 61"}));
    QCOMPARE(int(rewritten.panel->SysColors().size()), 4);
    QFile::remove(lib->folder + QStringLiteral("/Alpha.bcs"));
    QFile(lib->folder + QStringLiteral("/Alpha.bcs")).open(QIODevice::WriteOnly);
    Host unreadable;
    QCOMPARE(rows(unreadable), QStringList());
    QCOMPARE(int(unreadable.panel->SysColors().size()), 0);
}

// A panel reads its system's file when the list or the system's colours are first needed, not
// at its opening: the colours come without building the list, both as the file is then.
void ColorInputPanelTest::systemReadWhenFirstNeeded()
{
    Host h;
    lib->add(QStringLiteral("Alpha"), {{QStringLiteral("Rot 9"), 51.f, 70.f, 50.f}, {QStringLiteral("Blau"), 40.f, 10.f, -50.f}});
    QCOMPARE(int(h.panel->SysColors().size()), 2);
    QCOMPARE(h.panel->SysColors()[0].Name, QStringLiteral("Rot 9"));
    QVERIFY(!h.get<registeredListBox>(QStringLiteral("lstColors")));
    QCOMPARE(h.list()->ListCount(), 2);
    QCOMPARE(h.list()->Cell(0, 0), QStringLiteral("Rot 9"));

    // Unreadable by then: an empty list with its note, and no colours.
    Host unreadable;
    QFile::remove(lib->folder + QStringLiteral("/Alpha.bcs"));
    QFile(lib->folder + QStringLiteral("/Alpha.bcs")).open(QIODevice::WriteOnly);
    QCOMPARE(unreadable.list()->ListCount(), 0);
    QVERIFY(EmptyListNote::Of(unreadable.list())->Showing());
    QVERIFY(unreadable.panel->SysColors().empty());
}

void ColorInputPanelTest::systemChosenByListAndSearch()
{
    QWidget window;
    auto* panel = new ColorInputPanel(&window);
    QStringList order;
    connect(panel, &ColorInputPanel::SystemChanged, this,
        [&](const QString& n, bool popup) { order << QStringLiteral("SystemChanged %1 %2").arg(n).arg(popup); });
    connect(panel, &ColorInputPanel::ColorsystemChanged, this,
        [&](const QString& n) { order << QStringLiteral("ColorsystemChanged ") + n; });
    panel->open();
    QVERIFY(order.size() >= 2);
    QCOMPARE(order[0], QStringLiteral("SystemChanged Alpha 1"));   // sorted: Alpha, Beta, Gamma
    QCOMPARE(order[1], QStringLiteral("ColorsystemChanged Alpha"));
    auto* popup = panel->findChild<QComboBox*>(QStringLiteral("pmSystems"));
    auto* list = panel->ColourList();
    QCOMPARE(popup->count(), 3);
    QCOMPARE(list->ListCount(), 4);
    QCOMPARE(int(panel->SysColors().size()), 4);

    panel->SetActivePanel(1);
    QSignalSpy changed(panel, &ColorInputPanel::ColorChanged);
    QSignalSpy selected(panel, &ColorInputPanel::SystemcolorSelected);
    list->setListIndex(1);
    QCOMPARE(changed.count(), 1);
    QCOMPARE(changed[0][1].toString(), QStringLiteral("Blau"));
    QCOMPARE(selected.count(), 1);
    QCOMPARE(selected[0][0].toString(), QStringLiteral("Blau"));
    QCOMPARE(selected[0][1].toInt(), 1);
    QCOMPARE(selected[0][2].toInt(), 0);
    QCOMPARE(int(panel->colorType), 0);
    QCOMPARE(StartColour::StartWindowColor(), QStringLiteral("4|0|1|0|0"));
    QCOMPARE(panel->findChild<doubleEditField*>(QStringLiteral("efLab2"))->text(), QStringLiteral("-50.00"));

    // Search: first match from the top, then the next, no wrap-around; the last row
    // selected starts again from the top.
    auto* search = panel->findChild<SearchField*>(QStringLiteral("srcColors"));
    emit search->SearchFirst(QStringLiteral("ROT"));
    QCOMPARE(list->Text(), QStringLiteral("Rot 1"));
    emit search->SearchNext(QStringLiteral("ROT"));
    QCOMPARE(list->Text(), QStringLiteral("rot 2"));
    emit search->SearchNext(QStringLiteral("ROT"));
    QCOMPARE(list->Text(), QStringLiteral("rot 2"));
    list->setListIndex(3);
    emit search->SearchNext(QStringLiteral("ROT"));
    QCOMPARE(list->Text(), QStringLiteral("Rot 1"));
    QCOMPARE(panel->getColor()->ColorLabel, QStringLiteral("Rot 1"));

    // Clearing the search keeps the colour and clears the selection.
    const double L = panel->Light();
    changed.clear();
    emit search->SearchCleared();
    QCOMPARE(list->ListIndex(), -1);
    QCOMPARE(int(panel->colorType), 0);
    QCOMPARE(panel->Light(), L);
    QCOMPARE(changed.count(), 0);

    // Choosing another system loads it; a popup row by code raises its change once.
    popup->setCurrentIndex(1);
    QCOMPARE(list->ListCount(), 2);
    QCOMPARE(panel->SystemName, QStringLiteral("Beta"));
    QCOMPARE(panel->CLFName(), QStringLiteral("Beta"));
}

// Every shipped system as the list shows it: per colour the name and the plain decimal text of
// L*, a* and b* as the file holds them, as cells of items held them before.
void ColorInputPanelTest::shippedSystemsListedAsInTheirFiles()
{
    EditLibrary().ColourSystems = CSFiles::Registry();
    std::map<QString, std::vector<BcsFile::Record>> shipped;
    const QDir folder(QStringLiteral(TAVORIN_SOURCE_DIR "/data/Colour Systems"));
    for (const QString& file : folder.entryList({QStringLiteral("*.bcs")}, QDir::Files)) {
        std::vector<BcsFile::Record> records;
        if (BcsFile::ReadFile(folder.filePath(file), records) != BcsFile::ReadStatus::Ok || records.empty()
            || records.front().name.isEmpty())
            continue;   // the conversion tables hold no named colours
        const QString name = QFileInfo(file).completeBaseName();
        EditLibrary().ColourSystems->insert(name, folder.filePath(file));
        shipped[name] = std::move(records);
    }
    QVERIFY(shipped.size() >= 10);
    Host h;
    h.panel->SetActivePanel(1);
    auto* popup = h.get<QComboBox>(QStringLiteral("pmSystems"));
    auto* list = h.list();
    QCOMPARE(popup->count(), int(shipped.size()));
    for (int p = 0; p < popup->count(); ++p) {
        popup->setCurrentIndex(p);
        const std::vector<BcsFile::Record>& records = shipped[popup->currentText()];
        QVERIFY2(list->ListCount() == int(records.size()), qPrintable(popup->currentText()));
        QCOMPARE(h.panel->SysColors().size(), records.size());
        for (int r = 0; r < list->ListCount(); ++r) {
            const BcsFile::Record& rec = records[std::size_t(r)];
            const QStringList want = {rec.name, NumberText::Str(double(rec.L)), NumberText::Str(double(rec.a)),
                                      NumberText::Str(double(rec.b)), QString()};
            for (int c = 0; c < 5; ++c)
                QVERIFY2(list->Cell(r, c) == want[c],
                         qPrintable(QStringLiteral("%1 row %2 column %3: %4").arg(popup->currentText()).arg(r)
                                        .arg(c).arg(list->Cell(r, c))));
            QCOMPARE(h.panel->SysColors()[std::size_t(r)].Name, rec.name);
        }
    }
    // The colour a row gives is the one its cells read back.
    popup->setCurrentIndex(0);
    list->setListIndex(list->ListCount() - 1);
    const CompleteColor& colour = *h.panel->getColor();
    QCOMPARE(colour.ColorLabel, list->Cell(list->ListCount() - 1, 0));
    QCOMPARE(colour.L(), NumberText::Val(list->Cell(list->ListCount() - 1, 1)));

    // A system file cut short in its header leaves the list as it was and no colours to compare.
    QFile broken(lib->folder + QStringLiteral("/Kaputt.bcs"));
    QVERIFY(broken.open(QIODevice::WriteOnly));
    broken.write("\x03" "ab");
    broken.close();
    EditLibrary().ColourSystems->insert(QStringLiteral("Kaputt"), broken.fileName());
    popup->addItem(QStringLiteral("Kaputt"), broken.fileName());
    const int shown = list->ListCount();
    const QString first = list->Cell(0, 0);
    popup->setCurrentIndex(popup->count() - 1);
    QCOMPARE(list->ListCount(), shown);
    QCOMPARE(list->Cell(0, 0), first);
    QVERIFY(h.panel->SysColors().empty());
    popup->setCurrentIndex(0);
    QCOMPARE(h.panel->SysColors().size(), shipped[popup->currentText()].size());
}

void ColorInputPanelTest::systemInfoPaths()
{
    Host h;
    h.panel->SetActivePanel(1);
    auto* info = h.get<iButton>(QStringLiteral("iSysInfo"));
    QCOMPARE(h.panel->infoPath(), QDir(lib->folder).filePath(QStringLiteral("Info/Alpha.txt")));
    QCOMPARE(h.panel->picturePath(), QStringLiteral("sys"));
    QVERIFY(info->iEnabled());
    h.panel->iSysInfo_Action();
    wndSystemInfo* shown = wndSystemInfo::Existing();
    QVERIFY(shown);
    QCOMPARE(shown->windowTitle(), QStringLiteral("Alpha \u2022 Info"));
    shown->close();
    h.get<QComboBox>(QStringLiteral("pmSystems"))->setCurrentIndex(1);
    QCOMPARE(h.panel->infoPath(), QStringLiteral("no info"));
    QVERIFY(!info->iEnabled());
    h.panel->iSysInfo_Action();   // no info text: nothing opens, nothing crashes

    // A registered system whose file is gone loads nothing and keeps the list.
    EditLibrary().ColourSystems->insert(QStringLiteral("Delta"), lib->folder + QStringLiteral("/missing.bcs"));
    auto* popup = h.get<QComboBox>(QStringLiteral("pmSystems"));
    popup->addItem(QStringLiteral("Delta"));
    popup->setCurrentIndex(3);
    QCOMPARE(h.list()->ListCount(), 2);
    QCOMPARE(h.panel->SystemName, QStringLiteral("Beta"));
}

void ColorInputPanelTest::chipFormatsOnTheClipboard()
{
    Host h;
    h.panel->SetUserColor(QStringLiteral("RGB"), 255, 0, 0, 0, true, true);
    QClipboard* clip = QApplication::clipboard();
    const QString cmyk = h.texts("efCMYK", 4).join(QStringLiteral(", "));
    const struct { int mark; QString text; } texts[] = {
        {7, QStringLiteral("#FF0000")}, {8, QStringLiteral("255, 0, 0")}, {9, cmyk}};
    for (const auto& t : texts) {
        h.panel->CopyMark = t.mark;
        QVERIFY(h.panel->CopySampleToClipboard(false));
        QVERIFY2(clip->text() == t.text, qPrintable(QStringLiteral("format %1: %2").arg(t.mark).arg(clip->text())));
    }
    // Format 4 is filled with the print colour of the whole-percent CMYK values, which for
    // screen red is visibly another red.
    CompleteColor print;
    const CompleteColor& c = *h.panel->getColor();
    print.CMYKSetTo(float(c.Cyan), float(c.Magenta), float(c.Yellow), float(c.Black), false);
    const QRgb printRed = print.getRGBColor().rgb() & 0xFFFFFF;
    QVERIFY(printRed != 0xFF0000u);
    // Picture formats: 200 x 100, the colour, white bands with the name and values.
    for (int mark = 0; mark <= 5; ++mark) {
        h.panel->CopyMark = mark;
        QVERIFY(h.panel->CopySampleToClipboard(false));
        const QImage chip = clip->image();
        QCOMPARE(chip.size(), QSize(200, 100));
        QCOMPARE(chip.pixel(100, 40) & 0xFFFFFF, mark == 4 ? printRed : 0xFF0000u);
        QCOMPARE(chip.pixel(197, 3) == qRgb(255, 255, 255), mark >= 1);   // name band
        QCOMPARE(chip.pixel(197, 90) == qRgb(255, 255, 255), mark >= 2);  // value band
    }

    // All values as text: five lines, each ended.
    QVERIFY(h.panel->CopySampleToClipboard(true));
    const QString all = QStringLiteral("Benutzerdefiniert\nL*a*b*: ") + h.texts("efLab", 3).join(QStringLiteral("  "))
        + QStringLiteral("\n    RGB: 255  0  0\n    HLC: ") + h.texts("efHLC", 3).join(QStringLiteral("  "))
        + QStringLiteral("\n CMYK: ") + h.texts("efCMYK", 4).join(QStringLiteral("  ")) + QStringLiteral("\n");
    QCOMPARE(clip->text(), all);

    // Ctrl+C in the list copies the selected system colour with its name.
    h.panel->SetActivePanel(1);
    auto* list = h.list();
    list->setListIndex(1);
    QTest::keyClick(list, Qt::Key_C, Qt::ControlModifier);
    QVERIFY(clip->text().startsWith(QStringLiteral("Blau\nL*a*b*: 40.00  10.00  -50.00\n")));
}

void ColorInputPanelTest::copyNoticeSlidesAndHolds()
{
    Host h;
    h.panel->setIsSENDER(true);
    auto* notice = h.get<QWidget>(QStringLiteral("copymsg"));
    auto* timer = h.get<QTimer>(QStringLiteral("announce"));
    auto* send0 = h.get<iButton>(QStringLiteral("sendColorTo0"));
    QCOMPARE(notice->y(), 700);
    h.panel->tChip_Action();
    QVERIFY(timer->isActive());
    QCOMPARE(h.panel->direction, -7);
    int ticks = 0;
    while (timer->interval() == 20 && ticks < 100) {
        h.panel->announce_Action();
        ++ticks;
        QVERIFY(!send0->isVisible());
    }
    QCOMPARE(notice->y(), 665);   // bottom on the panel's bottom edge
    QCOMPARE(timer->interval(), 3500);
    // The notice stands on its grey plate (beside the text).
    QImage plate(notice->size(), QImage::Format_ARGB32_Premultiplied);
    plate.fill(notice->palette().color(QPalette::Window));
    QPainter(&plate).drawImage(0, 0, ClipboardNotice::Plate(notice->size()));
    plate = plate.convertToFormat(QImage::Format_ARGB32);
    const QImage shown = notice->grab().toImage().convertToFormat(QImage::Format_ARGB32);
    for (const QPoint p : {QPoint(5, 17), QPoint(85, 1), QPoint(165, 30)})
        QCOMPARE(shown.pixel(p), plate.pixel(p));
    while (timer->isActive() && ticks < 200) {
        h.panel->announce_Action();
        ++ticks;
    }
    QVERIFY(!timer->isActive());
    QVERIFY(notice->y() > 700);
    QVERIFY(send0->isVisibleTo(h.panel));
}

void ColorInputPanelTest::startColourDefaultRememberedAndRead()
{
    QWidget window;
    auto* panel = new ColorInputPanel(&window);
    QSignalSpy changed(panel, &ColorInputPanel::ColorChanged);
    panel->open();
    QCOMPARE(changed.count(), 1);
    QCOMPARE(panel->ActivePanel(), 0);
    QCOMPARE(panel->findChild<doubleEditField*>(QStringLiteral("efLab0"))->text(), QStringLiteral("70.00"));
    QCOMPARE(panel->findChild<doubleEditField*>(QStringLiteral("efLab1"))->text(), QStringLiteral(".00"));
    QCOMPARE(StartColour::StartWindowColor(), QStringLiteral("2|70.00|.00|.00|0"));

    // A choice becomes the start colour, which a panel opened later takes.
    panel->SetUserColor(QStringLiteral("RGB"), 12, 34, 56, 0, true, true);
    QCOMPARE(StartColour::StartWindowColor(), QStringLiteral("2|") + panel->findChild<doubleEditField*>(
        QStringLiteral("efLab0"))->text() + QLatin1Char('|') + panel->findChild<doubleEditField*>(
        QStringLiteral("efLab1"))->text() + QLatin1Char('|') + panel->findChild<doubleEditField*>(
        QStringLiteral("efLab2"))->text() + QStringLiteral("|0"));
    StartColour::Chosen(QStringLiteral("0|12|34|56|0"));
    Host later;
    QCOMPARE(later.texts("efRGB", 3), QStringList({"12", "34", "56"}));

    // Kinds 5 and 2.5 set no colour: the panel holds the one its fields show first (white).
    for (const char* s : {"5|1|2|3|4", "2.5|1|2|3|0"}) {
        StartColour::Chosen(QString::fromLatin1(s));
        Host odd;
        QCOMPARE(odd.panel->getColor()->L(), 100.0);
        QCOMPARE(odd.panel->getColor()->a, 0.0);
    }

    // A system colour as start colour opens the colour-system section on its row.
    StartColour::Chosen(QStringLiteral("4|0|2|0|0"));
    Host sys;
    QCOMPARE(sys.panel->ActivePanel(), 1);
    QCOMPARE(sys.list()->Text(), QStringLiteral("rot 2"));
    QVERIFY(sys.get<barCanvas>(QStringLiteral("cvx1"))->Bold());
    // A row the system does not have selects nothing.
    StartColour::Chosen(QStringLiteral("4|1|9|0|0"));
    Host beyond;
    QCOMPARE(beyond.list()->ListIndex(), -1);
    StartColour::Chosen(QStringLiteral("4|17|0|0|0"));
    Host noSystem;   // popup index outside the popup: nothing chosen, nothing broken
    QCOMPARE(noSystem.list()->ListIndex(), -1);
}

void ColorInputPanelTest::startColourOfSystemSurvivesLibraryChange()
{
    Host first;
    first.panel->SetActivePanel(1);
    first.get<QComboBox>(QStringLiteral("pmSystems"))->setCurrentIndex(1);   // Beta
    first.list()->setListIndex(1);  // Weiß
    QCOMPARE(StartColour::StartWindowColor(), QStringLiteral("4|1|1|0|0"));
    // A system added in front of Beta moves it to index 2.
    lib->add(QStringLiteral("Aaa"), {{QStringLiteral("X"), 1.f, 2.f, 3.f}, {QStringLiteral("Y"), 4.f, 5.f, 6.f}});
    Host later;
    QCOMPARE(later.panel->CLFName(), QStringLiteral("Beta"));
    QCOMPARE(later.list()->Text(), QStringLiteral("Weiß"));

    // An open panel refills its popup on activation and keeps its system.
    QCOMPARE(first.get<QComboBox>(QStringLiteral("pmSystems"))->count(), 3);
    QEvent activate(QEvent::WindowActivate);
    QCoreApplication::sendEvent(&first.window, &activate);
    QCOMPARE(first.get<QComboBox>(QStringLiteral("pmSystems"))->count(), 4);
    QCOMPARE(first.panel->CLFName(), QStringLiteral("Beta"));
}

void ColorInputPanelTest::hostSettingItsOwnColourGetsNoStartColour()
{
    QWidget window;
    auto* panel = new ColorInputPanel(&window);
    panel->OpenHandler = [] { return true; };
    QSignalSpy changed(panel, &ColorInputPanel::ColorChanged);
    panel->open();
    QCOMPARE(changed.count(), 0);
    QCOMPARE(panel->currentStartItem(), QString());
    QCOMPARE(int(panel->colorType), 1);
    QCOMPARE(StartColour::StartWindowColor(), QString::fromLatin1(StartColour::DefaultStartWindowColor));
}

// Where the opening writes no colour (the host sets its own later, the start colour names a
// system colour that is not there or is of no known kind), the fields show their texts before
// any colour, as they were made with; they report nothing until the user changes them.
void ColorInputPanelTest::fieldsShowTheirFirstTextsWhereNoColourIsWritten()
{
    const struct { const char* name; const char* startColour; bool hostSetsColour; } cases[] = {
        {"host sets its colour", StartColour::DefaultStartWindowColor, true},
        {"system not there", "4|7|0|0|0", false},
        {"unknown kind", "9|1|2|3|0", false},
    };
    for (const auto& c : cases) {
        StartColour::Chosen(QString::fromLatin1(c.startColour));
        Host h(700, QStringLiteral("inputColor"), false);
        h.panel->OpenHandler = [&c] { return c.hostSetsColour; };
        QSignalSpy changed(h.panel, &ColorInputPanel::ColorChanged);
        h.panel->open();
        QCOMPARE(changed.count(), 0);
        QVERIFY2(h.texts("efRGB", 3) == QStringList({"255", "255", "255"}), c.name);
        QVERIFY2(h.texts("efHLC", 3) == QStringList({"0", "100", "0"}), c.name);
        QVERIFY2(h.texts("efLab", 3) == QStringList({"100", "0", "0"}), c.name);
        QVERIFY2(h.texts("efCMYK", 4) == QStringList({"0", "0", "0", "0"}), c.name);
        doubleEditField* field = h.field("efLab", 1);
        QSignalSpy reported(field, &doubleEditField::TextChange);
        QVERIFY2(!field->reportTimer()->isActive(), c.name);
        QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
        QCoreApplication::sendEvent(field, &out);
        QVERIFY2(reported.isEmpty(), c.name);
        field->setText(QStringLiteral("12"));
        QVERIFY2(field->reportTimer()->isActive(), c.name);
    }
    StartColour::Chosen(QString::fromLatin1(StartColour::DefaultStartWindowColor));
}

void ColorInputPanelTest::startColourInGermanLocale()
{
    QLocale::setDefault(QLocale(QStringLiteral("de_DE")));
    Globals::CaptureInternationalSeparator();
    Host first;
    first.panel->SetUserColor(QStringLiteral("L*a*b*"), 55.5, -12.25, 7, 0, true, true);
    QCOMPARE(StartColour::StartWindowColor(), QStringLiteral("2|55,50|-12,25|7,00|0"));
    Host later;   // reads the locale's separator back
    QCOMPARE(later.texts("efLab", 3), QStringList({"55,50", "-12,25", "7,00"}));
    QCOMPARE(later.panel->getColor()->a, -12.25);
    QLocale::setDefault(QLocale::c());
    Globals::CaptureInternationalSeparator();
}

void ColorInputPanelTest::transferStringKeepsValuesAndRoute_data()
{
    QTest::addColumn<QString>("space");
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("locale");
    QTest::newRow("RGB") << "RGB" << 3 << "C";
    QTest::newRow("HLC") << "HLC" << 2 << "C";
    QTest::newRow("L*a*b*") << "L*a*b*" << 1 << "C";
    QTest::newRow("L*a*b*, German") << "L*a*b*" << 1 << "de_DE";
    QTest::newRow("CMYK") << "CMYK" << 4 << "C";
}

void ColorInputPanelTest::transferStringKeepsValuesAndRoute()
{
    QFETCH(QString, space);
    QFETCH(int, kind);
    QFETCH(QString, locale);
    QLocale::setDefault(QLocale(locale));
    Globals::CaptureInternationalSeparator();
    Host a;
    Host b;
    if (space == QLatin1String("CMYK"))
        a.panel->SetUserColor(space, 10, 20, 30, 40, true, true);
    else if (space == QLatin1String("RGB"))
        a.panel->SetUserColor(space, 200, 100, 50, 0, true, true);
    else if (space == QLatin1String("HLC"))
        a.panel->SetUserColor(space, 200, 55, 30, 0, true, true);
    else
        a.panel->SetUserColor(space, 55.25, 20.5, -30.75, 0, true, true);
    a.panel->colorType = TransferKind(kind);   // the route by which the colour came in
    const QString transfer = a.panel->GetHarmonieParameters();
    QVERIFY(transfer.startsWith(QString::number(kind) + QLatin1Char('#') + space + QLatin1Char('#')));
    if (kind == 1)
        QCOMPARE(transfer, QStringLiteral("1#L*a*b*#55.25#20.5#-30.75"));   // plain form with "."
    QSignalSpy changed(b.panel, &ColorInputPanel::ColorChanged);
    b.panel->SetColorFromHarmonie(transfer, true, true);
    QCOMPARE(changed.count(), 1);
    QCOMPARE(int(b.panel->colorType), kind);
    QCOMPARE(b.panel->ActivePanel(), 0);
    for (const char* g : {"efRGB", "efHLC", "efLab"})
        QCOMPARE(b.texts(g, 3), a.texts(g, 3));
    QCOMPARE(b.texts("efCMYK", 4), a.texts("efCMYK", 4));
    QCOMPARE(b.panel->GetHarmonieParameters(), transfer);
    QCOMPARE(b.panel->GetColorName(false), a.panel->GetColorName(false));
    QLocale::setDefault(QLocale::c());
    Globals::CaptureInternationalSeparator();
}

void ColorInputPanelTest::transferOfSystemColour()
{
    Host a;
    a.panel->SetActivePanel(1);
    a.list()->setListIndex(2);
    const QString transfer = a.panel->GetHarmonieParameters();
    QCOMPARE(transfer, QStringLiteral("0#2#45.5#60.25#40#0#Alpha#rot 2"));
    // Readers that take the fields by position still read the colour.
    CompleteColor record;
    QVERIFY(record.SetFromHarmonie(transfer));
    QCOMPARE(record.L(), 45.5);
    QCOMPARE(record.b, 40.0);
    QCOMPARE(a.panel->GetColorName(true), QStringLiteral("rot 2 (Alpha)"));
    QCOMPARE(a.panel->GetColorName(false), QStringLiteral("rot 2"));

    Host b;
    QSignalSpy changed(b.panel, &ColorInputPanel::ColorChanged);
    QSignalSpy named(b.panel, &ColorInputPanel::NameChanged);
    QSignalSpy selected(b.panel, &ColorInputPanel::SystemcolorSelected);
    const QString startBefore = StartColour::StartWindowColor();
    b.panel->SetColorFromHarmonie(transfer, true, true);
    QCOMPARE(b.panel->ActivePanel(), 1);
    QCOMPARE(b.list()->Text(), QStringLiteral("rot 2"));
    // A system colour sent here is taken as one chosen here: the host hears a colour change
    // once, so that the tool's result follows.
    QCOMPARE(changed.count(), 1);
    QCOMPARE(changed[0][1].toString(), QStringLiteral("rot 2"));
    QCOMPARE(named.count(), 0);
    QCOMPARE(selected.count(), 1);
    QCOMPARE(StartColour::StartWindowColor(), startBefore);
    QCOMPARE(b.texts("efLab", 3), a.texts("efLab", 3));
    QCOMPARE(b.panel->byPassChange, false);

    // The system moved in the popup of the reader: found by its name.
    lib->add(QStringLiteral("Aaa"), {{QStringLiteral("X"), 1.f, 2.f, 3.f}});
    Host c;
    QSignalSpy quietChanged(c.panel, &ColorInputPanel::ColorChanged);
    c.panel->SetColorFromHarmonie(transfer, true, false);
    QCOMPARE(quietChanged.count(), 0); // asked for quiet
    QCOMPARE(c.panel->CLFName(), QStringLiteral("Alpha"));
    QCOMPARE(c.list()->Text(), QStringLiteral("rot 2"));

    // Clearing the selection sends row -1; the reader clears its selection.
    emit a.get<SearchField>(QStringLiteral("srcColors"))->SearchCleared();
    QVERIFY(a.panel->GetHarmonieParameters().startsWith(QStringLiteral("0#-1#")));
    c.panel->SetColorFromHarmonie(a.panel->GetHarmonieParameters(), true, true);
    QCOMPARE(c.list()->ListIndex(), -1);
}

void ColorInputPanelTest::malformedAndStaleTransferStrings()
{
    Host h;
    h.panel->SetUserColor(QStringLiteral("RGB"), 1, 2, 3, 0, true, true);
    const QString before = h.panel->getAllValuesString();
    for (const char* s : {"", "0#3", "3#RGB#1", "4#CMYK#1#2#3", "#", "1#L*a*b*"}) {
        h.panel->SetColorFromHarmonie(QString::fromLatin1(s), true, true);
        QVERIFY2(h.panel->getAllValuesString() == before, s);
    }
    h.panel->SetColorFromHarmonie(QStringLiteral("3#XYZ#1#2#3"), true, true);   // unknown space
    QCOMPARE(h.panel->getAllValuesString(), before);
    QCOMPARE(int(h.panel->colorType), 3);
    h.panel->SetColorFromHarmonie(QStringLiteral("7"), true, true);
    QCOMPARE(int(h.panel->colorType), 7);
    QCOMPARE(h.panel->GetHarmonieParameters(), QString());
    QCOMPARE(h.panel->GetColorName(true), QString());
    QCOMPARE(h.panel->GetMoodParameters().size(), 5);
    // A system index and row outside the reader's popup and list: the L*a*b* values arrive.
    h.panel->SetColorFromHarmonie(QStringLiteral("0#99#40#10#-50#42"), true, true);
    QCOMPARE(h.texts("efLab", 3), QStringList({"40.00", "10.00", "-50.00"}));
    QCOMPARE(int(h.panel->colorType), 1);
    h.panel->SetColorFromHarmonie(QStringLiteral("0#99#41#10#-50#0"), true, true);
    QCOMPARE(h.texts("efLab", 3), QStringList({"41.00", "10.00", "-50.00"}));
    QCOMPARE(h.list()->ListIndex(), -1);
    // Five fields carry a system colour's L*a*b*; without field 5 no system is named.
    h.panel->SetColorFromHarmonie(QStringLiteral("0#12#50#10#-20"), true, true);
    QCOMPARE(h.texts("efLab", 3), QStringList({"50.00", "10.00", "-20.00"}));
    QCOMPARE(int(h.panel->colorType), 1);
}

// A value typed with the locale's comma travels with ".": the reader, in any locale,
// gets 12.5 and not 12.
void ColorInputPanelTest::transferOfTypedDecimalComma()
{
    QLocale::setDefault(QLocale(QStringLiteral("de_DE")));
    Globals::CaptureInternationalSeparator();
    Host a;
    a.panel->SetUserColor(QStringLiteral("HLC"), 200, 50, 30, 0, true, true);
    QTest::mouseClick(a.field("efHLC", 0), Qt::LeftButton);
    a.field("efHLC", 0)->setText(QStringLiteral("12,5"));
    a.field("efHLC", 0)->PerformAction();
    a.panel->colorType = TransferKind::HLC;
    const QString hlc = a.panel->GetHarmonieParameters();
    QVERIFY2(hlc.startsWith(QStringLiteral("2#HLC#12.5#")), qPrintable(hlc));
    QLocale::setDefault(QLocale::c());
    Globals::CaptureInternationalSeparator();
    Host b;
    b.panel->SetColorFromHarmonie(hlc, true, true);
    QCOMPARE(b.panel->getColor()->H, 12.5);
}

void ColorInputPanelTest::sendToOtherToolWindow()
{
    Host source;
    source.panel->setIsSENDER(true);
    source.panel->SetUserColor(QStringLiteral("RGB"), 10, 200, 30, 0, true, true);
    source.panel->colorType = TransferKind::RGB;
    auto target = std::make_unique<Host>(522, QStringLiteral("source"), false);
    QWidget* targetWindow = &target->window;
    ToolRow row;
    row.key = QStringLiteral("barrierfree");
    row.sendSlot = 3;
    ColorInputPanel* targetPanel = target->panel;
    row.sendPanel = [targetPanel] { return targetPanel; };
    row.open = [targetWindow] {
        targetWindow->show();
        return targetWindow;
    };
    ToolRegistry::Add(row);
    source.panel->sendColorTo_Action(0);   // a tool that does not exist: nothing happens
    source.panel->sendColorTo_Action(3);
    QVERIFY(target->panel->isOpen());
    QVERIFY(targetWindow->isVisible());
    QCOMPARE(target->texts("efRGB", 3), QStringList({"10", "200", "30"}));
    QCOMPARE(int(target->panel->colorType), 3);
    QCOMPARE(source.panel->getColor()->Red, 10.0);

    // The full-screen view shows the colour under its L*a*b* text, beside this window.
    source.window.show();
    source.panel->tFullscreen_Action();
    wndFullScreen* view = wndFullScreen::Existing();
    QVERIFY(view);
    QCOMPARE(view->caller.data(), &source.window);
    QCOMPARE(view->c1, source.panel->getColor()->getRGBColor());
    QCOMPARE(view->windowTitle(), source.panel->getColor()->LabString());
    view->close();
}

void ColorInputPanelTest::easyMatchingDrag()
{
    Host h;
    h.window.show();
    auto* sample = h.get<colorSampleCanvas>(QStringLiteral("theSample"));
    h.panel->SetUserColor(QStringLiteral("HLC"), 10, 50, 40, 0, true, true);
    QCOMPARE(h.panel->ActivePanel(), 0);
    QCOMPARE(sample->width(), 240);   // drag scale 225 px
    QSignalSpy changed(h.panel, &ColorInputPanel::ColorChanged);

    // Alt + drag 19 px right: dH = -19 / 225 * 360 = -30.4, from hue 10 to about 340.
    press(sample, {100, 100});
    QCOMPARE(h.panel->ActivePanel(), 3);          // from the values section at the press
    QVERIFY(h.panel->isEasyMatching());
    QVERIFY(h.get<QLabel>(QStringLiteral("lblValues1"))->font().bold());
    drag(sample, {119, 100}, Qt::AltModifier);
    QCOMPARE(changed.count(), 1);
    QCOMPARE(int(h.panel->colorType), 3);
    QCOMPARE(h.field("efHLC", 0)->text(), QStringLiteral("340"));
    QCOMPARE(h.field("efHLC", 1)->text(), QStringLiteral("50"));
    QCOMPARE(h.field("efHLC", 2)->text(), QStringLiteral("40"));
    release(sample, {119, 100}, Qt::AltModifier);
    QVERIFY(!h.panel->isEasyMatching());
    QCOMPARE(h.panel->ActivePanel(), 3);

    // Up from lightness 95 stops at 100; left from chroma 5 stops at 0.
    h.panel->SetUserColor(QStringLiteral("HLC"), 200, 95, 5, 0, false, true);
    press(sample, {100, 200});
    drag(sample, {100, 100});      // 100 px up
    QCOMPARE(h.panel->getColor()->L(), 100.0);
    drag(sample, {40, 100});       // 60 px left
    QCOMPARE(h.panel->getColor()->C, 0.0);
    release(sample, {40, 100});
    QCOMPARE(h.panel->getColor()->H, 200.0);   // hue untouched without Alt
    h.panel->SetUserColor(QStringLiteral("HLC"), 200, 50, 100, 0, false, true);
    press(sample, {100, 100});
    drag(sample, {160, 100});      // 60 px right: chroma stops at 135
    QCOMPARE(h.panel->getColor()->C, 135.0);
    release(sample, {160, 100});

    // From the colour-system section the section changes at the release only.
    h.panel->SetActivePanel(1);
    press(sample, {50, 40});
    QCOMPARE(h.panel->ActivePanel(), 1);
    release(sample, {50, 40});
    QCOMPARE(h.panel->ActivePanel(), 3);
}

void ColorInputPanelTest::pipetteReadOutAndKeys()
{
    Host h;
    QWidget other;
    other.resize(100, 100);
    h.window.show();
    other.show();
    h.panel->SetActivePanel(2);
    auto* timer = h.get<QTimer>(QStringLiteral("tmrCatcher"));
    QVERIFY(timer->isActive());
    QCOMPARE(timer->interval(), 20);
    auto* grid = h.get<cvSPipette>(QStringLiteral("cvGrid"));
    emit grid->ColorChanged(QColor(255, 0, 0));
    QCOMPARE(h.get<QLabel>(QStringLiteral("lblRGBs0"))->text(), QStringLiteral("255"));
    QCOMPARE(h.get<QLabel>(QStringLiteral("lblRGBs1"))->text(), QStringLiteral("0"));
    auto* readout = h.get<QTableWidget>(QStringLiteral("lstAll"));
    QCOMPARE(readout->item(1, 1)->text(), QStringLiteral("255 0 0"));
    QCOMPARE(readout->item(2, 1)->text(), QStringLiteral("#FF0000"));

    // Keys typed into another window never reach the pipette.
    QClipboard* clip = QApplication::clipboard();
    clip->setText(QStringLiteral("kept"));
    other.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&other));
    QTest::keyClick(&other, Qt::Key_C, Qt::ControlModifier);
    QTest::keyClick(&other, Qt::Key_Return);
    h.panel->tmrCatcher_Action();
    QCOMPARE(clip->text(), QStringLiteral("kept"));
    QVERIFY(h.panel->isActive);

    // In the panel's own active window Ctrl+C copies the RGB row, Alt+Ctrl+C every row.
    h.window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&h.window));
    QTest::keyClick(&h.window, Qt::Key_C, Qt::ControlModifier);
    h.panel->tmrCatcher_Action();
    QCOMPARE(clip->text(), QStringLiteral("255 0 0"));
    QTest::keyClick(&h.window, Qt::Key_C, Qt::ControlModifier | Qt::AltModifier);
    h.panel->tmrCatcher_Action();
    QVERIFY(clip->text().startsWith(QStringLiteral("(L*a*b*): ")));
    QVERIFY(clip->text().contains(QStringLiteral("\nHex: #FF0000\n")));

    // Return with the pointer outside the magnifier takes the colour.
    QSignalSpy changed(h.panel, &ColorInputPanel::ColorChanged);
    QTest::keyClick(&h.window, Qt::Key_Return);
    h.panel->tmrCatcher_Action();
    QCOMPARE(changed.count(), 1);
    QCOMPARE(h.panel->ActivePanel(), 0);
    QCOMPARE(h.texts("efRGB", 3), QStringList({"255", "0", "0"}));
    QCOMPARE(int(h.panel->colorType), 3);
    QVERIFY(!timer->isActive());

    // The averaging size carries over to the next pipette opened.
    h.panel->SetActivePanel(2);
    h.get<vSlider>(QStringLiteral("sldAverage"))->setValue(5);
    QCOMPARE(lclDiverse::pipetteAverage(), 5);
    QCOMPARE(h.get<QLabel>(QStringLiteral("lblSize"))->text(), QStringLiteral("Größe: 5x5"));
    Host next;
    next.panel->SetActivePanel(2);
    QCOMPARE(next.get<cvSPipette>(QStringLiteral("cvGrid"))->averageSize(), 5);
}

void ColorInputPanelTest::pipetteSectionBuiltWhereItBelongs()
{
    // Built when the section first shows, its controls keep the place they would have had from
    // the start: the read-out list next in keyboard order after the search, every control but
    // the hint under the sample and the bottom bar, the hint above the copy notice.
    Host h;
    h.window.show();
    h.panel->SetActivePanel(0);
    h.panel->SetActivePanel(2);
    auto* readout = h.get<QTableWidget>(QStringLiteral("lstAll"));
    QVERIFY(readout && readout->isVisible());
    auto* search = h.get<QLineEdit>(QStringLiteral("efSearch"));
    QWidget* next = search->nextInFocusChain();
    while (next != readout && next->focusPolicy() == Qt::NoFocus)
        next = next->nextInFocusChain();
    QCOMPARE(next, static_cast<QWidget*>(readout));
    const QObjectList order = h.panel->children();
    const auto at = [&](const char* name) { return order.indexOf(h.get<QWidget>(QString::fromLatin1(name))); };
    for (const char* name : {"sldAverage", "cvGrid", "cvGetColor", "lblSize", "lblRGBs0", "lblRGBs2", "lstAll"}) {
        QVERIFY2(at(name) < at("theSample"), name);
        QVERIFY2(at(name) < at("copymsg"), name);
    }
    QVERIFY(at("lblHowTo") > at("copymsg"));
}

void ColorInputPanelTest::sendButtonsBuiltWhereTheyBelong()
{
    // Only a panel that shows its send-to buttons has them. Built then, they take the place they
    // would have had from the start: in the bottom bar, over the controls made before them (the
    // sample and the bottom bar's other buttons), under the copy notice, the pipette's hint and
    // the system info button its section raised; a resize moves them with the bar.
    const int xs[4] = {128, 155, 182, 209};
    for (const bool sectionsFirst : {false, true}) {
        Host h;
        h.window.show();
        QVERIFY(!h.get<iButton>(QStringLiteral("sendColorTo0")));
        if (sectionsFirst) {
            h.panel->SetActivePanel(2);
            h.panel->SetActivePanel(1);
        }
        h.panel->setIsSENDER(true);
        const QObjectList order = h.panel->children();
        const auto at = [&](const QString& name) { return order.indexOf(h.get<QWidget>(name)); };
        for (int i = 0; i < 4; ++i) {
            const QString name = QStringLiteral("sendColorTo%1").arg(i);
            auto* b = h.get<iButton>(name);
            QVERIFY2(b && b->isVisible(), qPrintable(name));
            QCOMPARE(b->geometry(), QRect(xs[i], 670, 24, 24));
            for (const char* below : {"theSample", "tChip", "tFullscreen"})
                QVERIFY2(at(name) > at(QString::fromLatin1(below)), below);
            QVERIFY(at(name) < at(QStringLiteral("copymsg")));
            if (sectionsFirst) {
                QVERIFY(at(name) < at(QStringLiteral("lblHowTo")));
                QVERIFY(at(name) < at(QStringLiteral("iSysInfo")));
            } else {
                QVERIFY(at(name) > at(QStringLiteral("iSysInfo")));
            }
        }
        h.panel->resize(240, 600);
        QCOMPARE(h.get<iButton>(QStringLiteral("sendColorTo3"))->geometry(), QRect(209, 570, 24, 24));
        h.panel->setIsSENDER(false);
        QVERIFY(!h.get<iButton>(QStringLiteral("sendColorTo0"))->isVisible());
    }
}

namespace {
// What a panel holds and shows of its colour list and around it, to compare two panels by.
struct ListState {
    QRect geometry;
    bool hidden = false;
    bool enabled = false;
    QStringList rows;
    int row = -1;
    QString note;
    bool noteShowing = false;
    QStringList children;   // the panel's controls, bottom to top
    QStringList tabOrder;   // the panel's controls in keyboard order, from the first field
    QString transfer;
    QImage drawing;
};

QString controlName(const QObject* o)
{
    if (!o->objectName().isEmpty())
        return o->objectName();
    const QString kind = QString::fromLatin1(o->metaObject()->className());
    return o->parent() ? o->parent()->objectName() + QLatin1Char('/') + kind : kind;
}

ListState listState(ColorInputPanel* panel)
{
    registeredListBox* list = panel->ColourList();
    ListState s;
    s.geometry = list->geometry();
    s.hidden = list->isHidden();
    s.enabled = list->isEnabled();
    for (int r = 0; r < list->ListCount(); ++r)
        s.rows << list->Cell(r, 0) + QLatin1Char(' ') + list->Cell(r, 1);
    s.row = list->ListIndex();
    s.note = EmptyListNote::Of(list)->text();
    s.noteShowing = EmptyListNote::Of(list)->Showing();
    for (const QObject* o : panel->children())
        s.children << controlName(o);
    QWidget* first = panel->findChild<QWidget*>(QStringLiteral("efRGB0"));
    QWidget* w = first;
    do {
        if (w->focusPolicy() != Qt::NoFocus && panel->isAncestorOf(w))
            s.tabOrder << controlName(w);
        w = w->nextInFocusChain();
    } while (w != first);
    s.transfer = panel->GetHarmonieParameters();
    s.drawing = panel->grab().toImage();
    return s;
}
}

void ColorInputPanelTest::colourListBuiltWhenFirstNeeded()
{
    // A panel opens without its colour list; it is built when the system section first shows it
    // or when something asks for it. Built then, it holds and shows what a list made with the
    // panel holds: the same rows, note, chosen row and place, in the same place among the
    // panel's controls and in the keyboard order, and the panel draws the same.
    Host source;
    source.list()->setListIndex(2);   // "rot 2" of Alpha
    const QString transfer = source.panel->GetHarmonieParameters();
    StartColour::Chosen(QString::fromLatin1(StartColour::DefaultStartWindowColor));
    const QString beta = lib->folder + QStringLiteral("/Beta.bcs");
    const struct {
        const char* name;
        const char* startColour;   // "" for the default
        std::function<void(ColorInputPanel*)> act;
    } cases[] = {
        {"opened", "", [](ColorInputPanel*) {}},
        {"section shown", "", [](ColorInputPanel* p) { p->SetActivePanel(1); }},
        {"pipette, then systems", "", [](ColorInputPanel* p) { p->SetActivePanel(2); p->SetActivePanel(1); }},
        {"system colour sent", "", [&](ColorInputPanel* p) { p->SetColorFromHarmonie(transfer, false, true); }},
        {"system colour sent to the section", "", [&](ColorInputPanel* p) { p->SetColorFromHarmonie(transfer, true, true); }},
        {"system colour shown", "", [&](ColorInputPanel* p) { p->ShowSystemColour(beta, 1); }},
        {"start colour of a system", "4|1|1|0|0", [](ColorInputPanel*) {}},
        {"resized", "", [](ColorInputPanel* p) { p->resize(240, 333); }},
        {"no systems", "", [](ColorInputPanel*) {}},
    };
    for (const auto& c : cases) {
        const bool noSystems = QByteArray(c.name) == "no systems";
        if (noSystems)
            EditLibrary().ColourSystems->clear();
        // After the action, with the system section shown, and back on the value fields.
        std::array<std::array<ListState, 3>, 2> seen;
        for (const bool withThePanel : {true, false}) {
            if (*c.startColour)
                StartColour::Chosen(QString::fromLatin1(c.startColour));
            Host h(700, QStringLiteral("inputColor"), false);
            if (withThePanel)
                h.panel->ColourList();
            h.panel->open();
            h.window.show();
            if (!withThePanel && !*c.startColour)
                QVERIFY2(!h.get<registeredListBox>(QStringLiteral("lstColors")), c.name);
            c.act(h.panel);
            std::array<ListState, 3>& s = seen[withThePanel ? 0 : 1];
            s[0] = listState(h.panel);
            h.panel->SetActivePanel(1);
            s[1] = listState(h.panel);
            h.panel->SetActivePanel(0);
            s[2] = listState(h.panel);
            StartColour::Chosen(QString::fromLatin1(StartColour::DefaultStartWindowColor));
        }
        for (int k = 0; k < 3; ++k) {
            const ListState& a = seen[0][k];
            const ListState& b = seen[1][k];
            const QByteArray row = QByteArray(c.name) + ", state " + QByteArray::number(k);
            QVERIFY2(a.rows == b.rows && a.row == b.row, row);
            QVERIFY2(a.note == b.note && a.noteShowing == b.noteShowing, row);
            QVERIFY2(a.geometry == b.geometry && a.hidden == b.hidden && a.enabled == b.enabled, row);
            QVERIFY2(a.children == b.children, row);
            QVERIFY2(a.tabOrder == b.tabOrder, row);
            QVERIFY2(a.transfer == b.transfer, row);
            QVERIFY2(a.drawing == b.drawing, row);
            // Between the popup and the search field, as a list made with the panel always was.
            QVERIFY2(b.children.indexOf(QStringLiteral("lstColors")) == b.children.indexOf(QStringLiteral("pmSystems")) + 1,
                row);
            const qsizetype at = b.tabOrder.indexOf(QStringLiteral("lstColors"));
            QVERIFY2(at > 0 && b.tabOrder[at - 1] == QStringLiteral("pmSystems")
                    && b.tabOrder[at + 1] == QStringLiteral("efSearch"), row);
        }
        QCOMPARE(seen[1][1].hidden, false);
        if (noSystems)
            QCOMPARE(seen[1][0].note, EmptyListNote::NoSystemsText());
    }
}

void ColorInputPanelTest::textControlsInTheTenPixelFont()
{
    // Every control that shows text shows the program font at 10 pixels, in the weight its state
    // asks (the marked value group's label bold), whatever size the host window's font has.
    Host h;
    QFont large = h.window.font();
    large.setPixelSize(17);
    large.setBold(true);
    h.window.setFont(large);
    h.panel->SetActivePanel(2);
    h.panel->SetActivePanel(0);
    h.field("efLab", 1)->setFocus();
    h.window.show();
    QTest::mouseClick(h.field("efLab", 1), Qt::LeftButton);
    const QFont app = QApplication::font();
    h.panel->ColourList();
    QStringList names{"lblValues0", "lblValues2", "lblValues3", "efRGB0", "efHLC2", "efLab1", "efCMYK3", "pmSystems",
        "lstColors", "xclip", "lblSize", "lblRGBs0", "lblRGBs2", "lblHowTo", "lstAll"};
    for (const QString& name : names) {
        auto* w = h.get<QWidget>(name);
        QVERIFY2(w, qPrintable(name));
        const QFont f = w->font();
        QVERIFY2(f.pixelSize() == 10 && f.family() == app.family(), qPrintable(name));
        QCOMPARE(f.bold(), name == QLatin1String("lblValues2"));
    }
    auto* list = h.get<QTableWidget>(QStringLiteral("lstAll"));
    QCOMPARE(list->viewport()->font().pixelSize(), 10);
}

void ColorInputPanelTest::sectionLayout()
{
    struct Case { int H; int section; int heads[4]; int sampleTop; int sampleHeight; int chipTop; };
    const Case cases[] = {
        {700, 1, {0, 20, 530, 550}, 570, 92, 669},
        {700, 2, {0, 20, 40, 280}, 300, 362, 669},
        {522, 0, {0, 150, 170, 190}, 210, 274, 491},
        {522, 3, {0, 150, 170, 190}, 210, 274, 491},
        {333, 1, {0, 20, 163, 183}, 203, 92, 302},
        {333, 2, {0, 20, 40, 280}, 300, 1, 302},
    };
    for (const Case& c : cases) {
        Host h(c.H);
        h.panel->SetActivePanel(c.section);
        const QString row = QStringLiteral("H %1 section %2").arg(c.H).arg(c.section);
        for (int i = 0; i < 4; ++i)
            QVERIFY2(h.get<barCanvas>(QStringLiteral("cvx%1").arg(i))->y() == c.heads[i], qPrintable(row));
        auto* sample = h.get<colorSampleCanvas>(QStringLiteral("theSample"));
        QVERIFY2(sample->y() == c.sampleTop && sample->height() == c.sampleHeight, qPrintable(row));
        QVERIFY2(h.get<iButton>(QStringLiteral("tChip"))->y() == c.chipTop, qPrintable(row));
        int bold = 0;
        for (int i = 0; i < 4; ++i)
            bold += h.get<barCanvas>(QStringLiteral("cvx%1").arg(i))->Bold() ? 1 : 0;
        QVERIFY2(bold == 1 && h.get<barCanvas>(QStringLiteral("cvx%1").arg(c.section))->Bold(), qPrintable(row));
        if (c.section == 1) {
            auto* list = h.list();
            QVERIFY2(list->y() == 70 && list->height() == c.H - 270, qPrintable(row));
            QVERIFY2(h.get<SearchField>(QStringLiteral("srcColors"))->y() == c.H - 195, qPrintable(row));
            QVERIFY2(h.get<barCanvas>(QStringLiteral("cvx1"))->width() == 221, qPrintable(row));
            QVERIFY2(h.get<iButton>(QStringLiteral("iSysInfo"))->isVisibleTo(h.panel), qPrintable(row));
        }
    }
    // A resize keeps the open section and places it for the new height.
    Host h(700);
    h.window.show();
    h.panel->SetActivePanel(2);
    h.panel->resize(240, 600);
    QCOMPARE(h.panel->ActivePanel(), 2);
    QCOMPARE(h.get<iButton>(QStringLiteral("tChip"))->y(), 569);
    QVERIFY(h.get<QTimer>(QStringLiteral("tmrCatcher"))->isActive());
}

void ColorInputPanelTest::moodVariant()
{
    Host h;
    h.panel->SetUserColor(QStringLiteral("L*a*b*"), 50.5, -3.25, 12, 0, true, true);
    h.panel->colorType = TransferKind::Lab;
    h.panel->SetAsMoodPanel();
    auto* add = h.get<iButton>(QStringLiteral("addColor"));
    QCOMPARE(add->pos(), QPoint(220, 0));
    QCOMPARE(h.get<barCanvas>(QStringLiteral("cvx0"))->width(), 221);
    QStringList p = h.panel->GetMoodParameters();
    QCOMPARE(p.size(), 10);
    QCOMPARE(p[0], QStringLiteral("L*a*b* 50.50  -3.25  12.00"));
    QCOMPARE(p[1], QStringLiteral("1"));
    QCOMPARE(p.mid(5, 4), QStringList({"50.5", "-3.25", "12", "-1"}));
    QSignalSpy dbl(h.panel, &ColorInputPanel::DoubleClicked);
    emit add->Action();
    QCOMPARE(dbl.count(), 1);
    h.panel->SetActivePanel(1);
    QCOMPARE(h.get<barCanvas>(QStringLiteral("cvx1"))->width(), 202);
    QCOMPARE(h.get<iButton>(QStringLiteral("iSysInfo"))->x(), 200);
    QCOMPARE(add->pos(), QPoint(220, 20));
    h.panel->SetActivePanel(2);
    QCOMPARE(add->x(), 260);
    h.panel->SetActivePanel(1);
    h.list()->setListIndex(0);
    p = h.panel->GetMoodParameters();
    QCOMPARE(p[0], QStringLiteral("Rot 1"));
    QCOMPARE(p[1], QStringLiteral("0"));
    QCOMPARE(p[9], QStringLiteral("Alpha"));
    QCOMPARE(h.panel->getAllValuesString().count(QLatin1Char('|')), 12);
}

void ColorInputPanelTest::renderEverySection()
{
    for (int H : {700, 522, 333}) {
        Host h(H);
        h.panel->setIsSENDER(true);
        h.window.show();
        for (int s = 0; s < 4; ++s) {
            h.panel->SetActivePanel(s);
            if (s == 1)
                h.list()->setListIndex(1);
            const QImage img = h.panel->grab().toImage();
            QVERIFY(!img.isNull());
            img.save(QStringLiteral(TEST_OUTPUT_DIR "/inputpanel_%1_section%2.png").arg(H).arg(s));
            // Every visible control lies inside the panel.
            for (QWidget* w : h.panel->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
                // The add button waits outside the panel until the mood variant places it.
                if (!w->isVisible() || w->objectName() == QLatin1String("copymsg")
                    || w->objectName() == QLatin1String("addColor"))
                    continue;
                const QRect inside = w->geometry().intersected(QRect(-1, 0, 241, H));
                QVERIFY2(inside == w->geometry(),
                    qPrintable(QStringLiteral("%1 at H %2, section %3").arg(w->objectName()).arg(H).arg(s)));
            }
        }
    }
}

QTEST_MAIN(ColorInputPanelTest)
#include "ColorInputPanel_test.moc"
