// The lists that draw their rows themselves serve the texts they draw through their model and
// through the accessibility interface: each list of each window is drawn into a device that
// records every text drawn and where, and each visible cell's drawn text (its lines joined by
// line ends) must be the model's display text, its accessible text and the accessible cell's name.
#include "../tools/ToolsFixture.h"

#include "app/ToolsActions.h"
#include "controls/iButton.h"
#include "controls/pick/registeredListBox.h"
#include "inputpanel/ColorInputPanel.h"
#include "platform/shell/ToolRegistry.h"
#include "tools/barrierfree/ui/wndBarrierfreeColours.h"
#include "tools/nearest/wndNextColours.h"

#include <QAccessible>
#include <QAccessibleTableInterface>
#include <QComboBox>
#include <QPaintEngine>
#include <QPaintDevice>
#include <QSignalSpy>
#include <QtTest>

#include <map>
#include <memory>

namespace {

// Records the texts drawn and their places in device coordinates; draws nothing else.
class TextRecorder : public QPaintEngine {
public:
    // Declaring every feature keeps QPainter from emulating ones the engine lacks, so drawing
    // calls reach this engine directly and text arrives in drawTextItem.
    TextRecorder() : QPaintEngine(QPaintEngine::AllFeatures) { }
    struct Text {
        QPointF at;
        QString text;
    };
    // Filled in drawing order; drawnTexts relies on that order to join a cell's lines.
    std::vector<Text> texts;

    bool begin(QPaintDevice*) override { return true; }
    bool end() override { return true; }
    // Only the transform is kept, because item views translate the painter to each cell and
    // recorded positions must include that offset.
    void updateState(const QPaintEngineState& state) override
    {
        if (state.state() & QPaintEngine::DirtyTransform)
            transform = state.transform();
    }
    // The position is the text's baseline origin in painter coordinates; mapping it through the
    // current transform gives device coordinates, which equal viewport coordinates since the
    // device has pixel ratio 1.
    void drawTextItem(const QPointF& p, const QTextItem& item) override { texts.push_back({transform.map(p), item.text()}); }
    // This override and those down to drawPoints discard everything but text, so only texts are
    // recorded.
    void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override { }
    void drawImage(const QRectF&, const QImage&, const QRectF&, Qt::ImageConversionFlags) override { }
    void drawTiledPixmap(const QRectF&, const QPixmap&, const QPointF&) override { }
    void drawPolygon(const QPointF*, int, PolygonDrawMode) override { }
    void drawPolygon(const QPoint*, int, PolygonDrawMode) override { }
    void drawRects(const QRectF*, int) override { }
    void drawRects(const QRect*, int) override { }
    void drawLines(const QLineF*, int) override { }
    void drawLines(const QLine*, int) override { }
    void drawEllipse(const QRectF&) override { }
    void drawPath(const QPainterPath&) override { }
    void drawPoints(const QPointF*, int) override { }
    Type type() const override { return QPaintEngine::User; }

private:
    QTransform transform;
};

class TextDevice : public QPaintDevice {
public:
    explicit TextDevice(QSize size) : size(size) { }
    // Every painter on this device gets the same recorder; it is mutable because this accessor is
    // const.
    QPaintEngine* paintEngine() const override { return &recorder; }
    mutable TextRecorder recorder;

protected:
    // Millimetre sizes follow from 96 dpi: 254/960 is 25.4 mm per 96 pixels, so a width of 480
    // gives 480*254/960 = 127 mm.
    int metric(PaintDeviceMetric m) const override
    {
        switch (m) {
        case PdmWidth: return size.width();
        case PdmHeight: return size.height();
        case PdmWidthMM: return size.width() * 254 / 960;
        case PdmHeightMM: return size.height() * 254 / 960;
        case PdmNumColors: return INT_MAX;
        case PdmDepth: return 32;
        case PdmDpiX:
        case PdmDpiY:
        case PdmPhysicalDpiX:
        case PdmPhysicalDpiY: return 96;
        case PdmDevicePixelRatio: return 1;
        // With a ratio of 1, the scaled ratio is just the scale factor.
        case PdmDevicePixelRatioScaled: return int(devicePixelRatioFScale());
        // Metrics not listed report 0.
        default: return 0;
        }
    }

private:
    QSize size;
};

}

class ListTextsTest : public QObject {
    Q_OBJECT

    std::unique_ptr<ToolsProgramFolder> folder;

    // The texts the list's visible rows draw, by cell, in drawing order.
    static std::map<std::pair<int, int>, QStringList> drawnTexts(QAbstractItemView* list)
    {
        // The device matches the viewport, so cells lie in the same coordinates that indexAt
        // expects.
        TextDevice device(list->viewport()->size());
        // The offset is zero and the region is empty, so the whole viewport is drawn in place.
        // Without DrawChildren, child widgets of the viewport are not drawn.
        list->viewport()->render(&device, QPoint(), QRegion(), QWidget::DrawWindowBackground);
        std::map<std::pair<int, int>, QStringList> cells;
        for (const TextRecorder::Text& t : device.recorder.texts) {
            // The recorded point is on the baseline at the text's left edge, so it is nudged one
            // pixel right and two up into the cell; a baseline at (4, 18) is looked up at (5, 16).
            const QModelIndex index = list->indexAt(QPoint(int(t.at.x()) + 1, int(t.at.y()) - 2));
            // Several texts in one cell are appended in drawing order and later joined as lines. A
            // text outside every cell only warns and never fails the test.
            if (index.isValid())
                cells[{index.row(), index.column()}] << t.text;
            else
                qWarning("text \"%s\" drawn outside the cells", qPrintable(t.text));
        }
        // The map orders cells by row, then column.
        return cells;
    }

    // Every visible cell with a drawn text reads the same through the model and accessibility.
    static void sameTexts(QAbstractItemView* list, const char* name, int atLeast)
    {
        // A missing or hidden list fails here, before it is used.
        QVERIFY2(list && list->isVisible(), name);
        const auto drawn = drawnTexts(list);
        // The minimum count keeps a list that draws few or no texts from passing with nothing
        // checked.
        QVERIFY2(int(drawn.size()) >= atLeast,
                 qPrintable(QStringLiteral("%1: %2 cells drawn with text").arg(QLatin1String(name)).arg(drawn.size())));
        QAccessibleInterface* face = QAccessible::queryAccessibleInterface(list);
        QVERIFY2(face && face->tableInterface(), name);
        QAccessibleTableInterface* table = face->tableInterface();
        const QAbstractItemModel* model = list->model();
        for (const auto& [cell, lines] : drawn) {
            const auto [row, column] = cell;
            // Two drawn texts "A" and "B" in one cell must read "A\nB" everywhere.
            const QString text = lines.join(u'\n');
            // Rows and columns are taken with no parent, as in a flat list.
            const QModelIndex index = model->index(row, column);
            QAccessibleInterface* accessibleCell = table->cellAt(row, column);
            const QString where = QStringLiteral("%1 row %2 column %3: drawn \"%4\", ").arg(QLatin1String(name)).arg(row).arg(column).arg(text);
            QVERIFY2(model->data(index, Qt::DisplayRole).toString() == text,
                     qPrintable(where + QStringLiteral("model \"%1\"").arg(model->data(index, Qt::DisplayRole).toString())));
            QVERIFY2(model->data(index, Qt::AccessibleTextRole).toString() == text,
                     qPrintable(where + QStringLiteral("accessible text \"%1\"").arg(model->data(index, Qt::AccessibleTextRole).toString())));
            // The cell is checked for null before its name is read.
            QVERIFY2(accessibleCell, qPrintable(where + QStringLiteral("no accessible cell")));
            QVERIFY2(accessibleCell->text(QAccessible::Name) == text,
                     qPrintable(where + QStringLiteral("accessible cell \"%1\"").arg(accessibleCell->text(QAccessible::Name))));
        }
    }

    // Looks the child up by object name; a missing child yields null.
    template <typename T> static T* child(QWidget* w, const char* name) { return w->findChild<T*>(QLatin1String(name)); }

    // A window that is not exposed only warns. Processing events lets pending layout and painting
    // finish before the window is used. Callers check for null.
    static QWidget* openTool(const char* tool)
    {
        QWidget* w = ToolRegistry::Open(QLatin1String(tool));
        if (w && !QTest::qWaitForWindowExposed(w))
            qWarning("%s not exposed", tool);
        QCoreApplication::processEvents();
        return w;
    }
    // The input panel's colour list, shown on a system with many colours, a row further down selected.
    static registeredListBox* panelList(QWidget* w, const char* panel)
    {
        // With no such panel, null is returned and sameTexts fails on it.
        auto* input = child<ColorInputPanel>(w, panel);
        if (!input)
            return nullptr;
        input->SetActivePanel(1);
        auto* pm = child<QComboBox>(input, "pmSystems");
        // If the system is absent, findText gives -1 and the combo box is left with no current
        // item.
        pm->setCurrentIndex(pm->findText(QStringLiteral("CIELAB Atlas")));
        registeredListBox* list = input->ColourList();
        list->setListIndex(5);
        QCoreApplication::processEvents();
        return list;
    }

private slots:
    // The folder is created before the tools are registered and lives until cleanupTestCase.
    void initTestCase()
    {
        folder = std::make_unique<ToolsProgramFolder>();
        ToolsActions::RegisterTools();
    }
    // Releasing the folder ends its lifetime after the last test.
    void cleanupTestCase() { folder.reset(); }

    // Each tool window is deleted before the next opens, so windows do not overlap.
    void listsServeTheTextsTheyDraw()
    {
        // Colour values: the colours of a system.
        QWidget* values = openTool("values");
        QVERIFY(values);
        auto* valuesList = child<registeredListBox>(values, "lstColors");
        // A row is selected first, so the selected row's drawing is compared too.
        valuesList->setListIndex(3);
        sameTexts(valuesList, "values lstColors", 5);
        delete values;

        // 3D colour space: the colours of the system in the view.
        QWidget* space = openTool("space3d");
        QVERIFY(space);
        auto* spaceList = child<registeredListBox>(space, "lstColors");
        spaceList->setListIndex(2);
        sameTexts(spaceList, "space3d lstColors", 5);
        delete space;

        // Barrier-free colours: the systems, and the results for a light source colour.
        QWidget* barrierfree = openTool("barrierfree");
        QVERIFY(barrierfree);
        auto* bf = qobject_cast<wndBarrierfreeColours*>(barrierfree);
        QVERIFY(bf);
        auto* systems = child<registeredListBox>(barrierfree, "lstSystems");
        // When several rows match, the last one ends up selected; with no match, the selection is
        // unchanged.
        for (int r = 0; r < systems->rowCount(); ++r)
            if (systems->Cell(r, 0) == QStringLiteral("X11 Farbnamen"))
                systems->setListIndex(r);
        // The results depend on the source colour; processing events lets the list refill before
        // it is drawn.
        child<ColorInputPanel>(barrierfree, "source")->SetUserColor(QStringLiteral("L*a*b*"), 97, 0, 0, 0, false, true);
        QCoreApplication::processEvents();
        sameTexts(systems, "barrierfree lstSystems", 3);
        bf->ResultList()->setListIndex(1);
        sameTexts(bf->ResultList(), "barrierfree lstResults", 10);
        sameTexts(panelList(barrierfree, "source"), "barrierfree source lstColors", 5);
        delete barrierfree;

        // Nearest colours: the target systems, the input panel's colours and the whole group's
        // best matches.
        QWidget* nearest = openTool("nearest");
        QVERIFY(nearest);
        auto* next = qobject_cast<wndNextColours*>(nearest);
        QVERIFY(next);
        sameTexts(child<registeredListBox>(nearest, "targetList"), "nearest targetList", 3);
        sameTexts(panelList(nearest, "inputColor"), "nearest inputColor lstColors", 5);
        child<ColorInputPanel>(nearest, "inputColor")->SetUserColor(QStringLiteral("L*a*b*"), 62, -20, 35, 0, true, true);
        // The spy exists before the button is pushed, so a fast finish is not missed.
        QSignalSpy done(next, &wndNextColours::GroupCompareFinished);
        child<iButton>(nearest, "btnToGroup")->Push();
        // The test fails if the comparison does not finish within 60 seconds.
        QVERIFY(done.wait(60000));
        // More result rows are requested before the list is drawn, so their texts are checked as
        // well.
        next->btnShowMore_QuickPressed();
        QCoreApplication::processEvents();
        sameTexts(child<registeredListBox>(nearest, "groupCompareList"), "nearest groupCompareList", 3);
        delete nearest;
    }
};

// QTEST_MAIN supplies main. The moc include is needed because the Q_OBJECT class is declared in
// this .cpp file.
QTEST_MAIN(ListTextsTest)
#include "ListTexts_test.moc"
