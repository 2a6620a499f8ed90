#include "../../ToolsFixture.h"
#include "../../../support/FaceLook.h"
#include "../../../support/LabelLook.h"
#include "../../../support/WindowActivation.h"
#include "../../../platform/pdf/PdfToolsForTests.h"

#include "app/ToolsActions.h"
#include "app/wndTools.h"
#include "controls/EmptyListNote.h"
#include "controls/HLCDoubleSlider.h"
#include "controls/iButton.h"
#include "controls/pick/registeredListBox.h"
#include "platform/text/NumberText.h"
#include "platform/shell/ToolRegistry.h"
#include "platform/shell/ToolWindow.h"
#include "space3d/Globals3D.h"
#include "space3d/ui/wnd3DColourSpace.h"
#include "systems/BcsFile.h"
#include "systems/LibraryEdit.h"
#include "systems/CSFiles.h"
#include "systems/ui/SystemsUi.h"
#include "systems/SystemsPrompts.h"
#include "tools/range/RangeFilter.h"
#include "tools/range/RangeListModel.h"
#include "tools/range/ui/mnuColRange.h"
#include "tools/range/ui/wndColourRange.h"
#include "tools/values/wndColourValues.h"

#include <QAction>
#include <QAbstractItemView>
#include <QHeaderView>
#include <QComboBox>
#include <QLabel>
#include <QPainter>
#include <QMenuBar>
#include <QPainter>
#include <QRegularExpression>
#include <QScrollBar>
#include <QStandardItemModel>
#include <QTableView>
#include <QtTest>

#include <memory>

class ColourRangeWindowTest : public QObject {
    Q_OBJECT

    std::unique_ptr<ToolsProgramFolder> folder;
    QStringList messages;

    static wndColourRange* reopen()
    {
        if (auto* w = wndColourRange::Existing()) {
            w->close();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
        if (wndColourRange::Existing())
            qWarning("closing did not release the window");
        ToolsActions::ToolAction(8);
        return wndColourRange::Existing();
    }
    template <typename T> static T* child(QWidget* w, const QString& name)
    {
        T* c = w->findChild<T*>(name);
        if (!c)
            qWarning("no control %s", qPrintable(name));
        return c;
    }
    static QComboBox* popup(QWidget* w) { return child<QComboBox>(w, QStringLiteral("pmSystems")); }
    static HLCDoubleSlider* slider(QWidget* w, int k) { return child<HLCDoubleSlider>(w, QStringLiteral("HLCSliders%1").arg(k)); }
    static iButton* button(QWidget* w, const QString& name) { return child<iButton>(w, name); }
    static QString label(QWidget* w, int i) { return child<QLabel>(w, QStringLiteral("lblV%1").arg(i))->text(); }
    static void choose(wndColourRange* w, const QString& system)
    {
        const int row = popup(w)->findText(system);
        QVERIFY2(row >= 0, qPrintable(system));
        popup(w)->setCurrentIndex(row);
    }
    // The list holds exactly the colours of the system that pass the ranges.
    static void checkListMatchesFilter(wndColourRange* w)
    {
        std::vector<int> expected;
        RangeFilter::Filter(w->RangedSystem, w->Bounds(), expected);
        QCOMPARE(w->RangedIndexes, expected);
        RangeListModel* m = w->ListModel();
        QCOMPARE(m->rowCount(), int(expected.size()));
        std::vector<int> shown;
        for (int r = 0; r < m->rowCount(); ++r)
            shown.push_back(int(NumberText::Val(m->Cell(r, RangeListModel::Position))));
        std::sort(shown.begin(), shown.end());
        QCOMPARE(shown, expected);
    }

private slots:
    void initTestCase()
    {
        folder = std::make_unique<ToolsProgramFolder>();
        // An empty system and one whose file goes missing after the scan.
        for (const char* name : {"Leeres System", "Verschwundenes System"}) {
            BcsFile::Writer wr;
            QVERIFY(wr.Open(CSFiles::CSystemsFolder + u'/' + QLatin1String(name) + QStringLiteral(".bcs")));
            wr.WriteHeader(QStringLiteral("clf"), QLatin1String(name));
            if (QLatin1String(name) == QLatin1String("Verschwundenes System"))
                wr.WriteRecord(QStringLiteral("Grau"), 50, 0, 0);
            QVERIFY(wr.Commit());
        }
        CSFiles::ScanAllSystems(CSFiles::CSystemsFolder);
        QFile::remove(CSFiles::CSystemsFolder + QStringLiteral("/Verschwundenes System.bcs"));
        SystemsPrompts::Get().message = [this](const QString&, const QString& text) { messages << text; };
        Globals3D::Models().Load3DModels(QStringLiteral(TAVORIN_SOURCE_DIR "/data"));
        ToolsActions::RegisterTools();
    }
    void cleanupTestCase()
    {
        SystemsPrompts::Get() = {};
        delete wndColourRange::Existing();
        delete wndColourValues::Existing();
        folder.reset();
    }

    // Palette button 8 opens the window on the first system with full ranges.
    void opensFromThePalette()
    {
        if (auto* w = wndColourRange::Existing())
            w->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        wndTools::Get()->tools(8)->Push();
        wndColourRange* w = wndColourRange::Existing();
        QVERIFY(w);
        QVERIFY(w->isVisible());
        QCOMPARE(w->windowTitle(), QStringLiteral("TAVORIN • Farbbereich"));
        QCOMPARE(w->Content()->size(), QSize(410, 524));
        QCOMPARE(w->menuBar()->actions().first()->text(), QStringLiteral("Farbbereich"));
        QCOMPARE(popup(w)->currentIndex(), 0);
        const QStringList labels{"0", "360", "0", "100", "0", "135"};
        for (int i = 0; i < 6; ++i)
            QCOMPARE(label(w, i), labels[i]);
        QVERIFY(!w->RangedSystem.empty());
        QCOMPARE(w->xCount, int(w->RangedSystem.size()) - 1);
        QCOMPARE(w->RangeNames.size(), qsizetype(w->RangedSystem.size()));
        // Full ranges admit every colour of the system.
        QCOMPARE(w->ListModel()->rowCount(), int(w->RangedSystem.size()));
        checkListMatchesFilter(w);
        QVERIFY(button(w, QStringLiteral("toPDF"))->iEnabled());
        QVERIFY(button(w, QStringLiteral("toBCS"))->iEnabled());
        QCOMPARE(child<QTableView>(w, QStringLiteral("lstRange"))->geometry(), QRect(0, 181, 410, 298));
        QCOMPARE(button(w, QStringLiteral("toPDF"))->geometry(), QRect(380, 491, 24, 24));
    }

    // Knob moves and reversals refilter; a reversal pressed twice is undone; the menu
    // items press the reverse buttons.
    void rangesAndReversal()
    {
        wndColourRange* w = reopen();
        choose(w, QStringLiteral("CIELAB Atlas"));
        slider(w, 1)->SetValues(30, 50, 70);
        QCOMPARE(label(w, 2), QStringLiteral("30"));
        QCOMPARE(label(w, 3), QStringLiteral("70"));
        checkListMatchesFilter(w);
        const int inside = w->ListModel()->rowCount();
        QVERIFY(inside > 0 && inside < int(w->RangedSystem.size()));
        for (int r = 0; r < inside; ++r) {
            const double L = w->ListModel()->ColourOf(r)->L();
            QVERIFY(L >= 30 && L <= 70);
        }
        const std::vector<int> before = w->RangedIndexes;
        button(w, QStringLiteral("reverses1"))->Push();
        QVERIFY(w->lightReversed);
        QVERIFY(slider(w, 1)->isReversed());
        QCOMPARE(button(w, QStringLiteral("reverses1"))->Caption(), QStringLiteral("  "));
        checkListMatchesFilter(w);
        for (int r = 0; r < w->ListModel()->rowCount(); ++r) {
            const double L = w->ListModel()->ColourOf(r)->L();
            QVERIFY(L <= 30 || L >= 70);
        }
        mnuColRange::Get()->RangeReverseL()->trigger();
        QVERIFY(!w->lightReversed);
        QCOMPARE(button(w, QStringLiteral("reverses1"))->Caption(), QStringLiteral(" "));
        QCOMPARE(w->RangedIndexes, before);
        // A double-click on the slider reverses directly; the button follows.
        slider(w, 0)->Reverse();
        QVERIFY(w->hueReversed);
        QCOMPARE(button(w, QStringLiteral("reverses0"))->Caption(), QStringLiteral("  "));
        checkListMatchesFilter(w);
        // A new system is filtered with the ranges in force.
        choose(w, QStringLiteral("X11 Farbnamen"));
        QVERIFY(w->hueReversed);
        QCOMPARE(w->maxHLC[1], 70);
        checkListMatchesFilter(w);
        slider(w, 0)->Reverse();
        QVERIFY(!w->RangedIndexes.empty());
    }

    // A run with no result empties the list and disables both exports (the menu items then do
    // nothing).
    void emptyResult()
    {
        wndColourRange* w = reopen();
        choose(w, QStringLiteral("CIELAB Atlas"));
        slider(w, 2)->SetValues(135, 135, 135);
        QCOMPARE(w->ListModel()->rowCount(), 0);
        QVERIFY(w->RangedIndexes.empty());
        QVERIFY(!button(w, QStringLiteral("toPDF"))->iEnabled());
        QVERIFY(!button(w, QStringLiteral("toBCS"))->iEnabled());
        // ... and look disabled (faint, colourless, light) beside their enabled faces.
        for (const char* name : {"toPDF", "toBCS"}) {
            const iButton* b = button(w, QString::fromLatin1(name));
            const QString fault = FaceLook::DisabledButtonFault(b->Faces, b->GetFace());
            QVERIFY2(fault.isEmpty(), qPrintable(QString::fromLatin1(name) + QStringLiteral(": ") + fault));
        }
        const qsizetype reports = folder->savedReports.size();
        int asked = 0;
        SystemsPrompts::Get().askText = [&asked](const QString&, const QString&) {
            ++asked;
            return std::optional<QString>(QStringLiteral("Nichts"));
        };
        mnuColRange::Get()->RangeToPDF()->trigger();
        mnuColRange::Get()->RangeToBCS()->trigger();
        QCOMPARE(folder->savedReports.size(), reports);
        QCOMPARE(asked, 0);
        SystemsPrompts::Get().askText = {};
    }

    // Loading a system without colours clears the previous system's rows and the exports;
    // a registered system whose file is gone changes nothing and the popup goes back.
    void emptyAndMissingSystems()
    {
        wndColourRange* w = reopen();
        choose(w, QStringLiteral("Referenztafel A24"));
        QCOMPARE(w->ListModel()->rowCount(), 24);
        choose(w, QStringLiteral("Verschwundenes System"));
        QCOMPARE(popup(w)->currentText(), QStringLiteral("Referenztafel A24"));
        QCOMPARE(w->ListModel()->rowCount(), 24);
        choose(w, QStringLiteral("Leeres System"));
        QVERIFY(w->RangedSystem.empty());
        QCOMPARE(w->xCount, -1);
        QVERIFY(w->RangeNames.isEmpty());
        QCOMPARE(w->ListModel()->rowCount(), 0);
        QVERIFY(!button(w, QStringLiteral("toPDF"))->iEnabled());
        QVERIFY(!button(w, QStringLiteral("toBCS"))->iEnabled());
    }

    // A heading click sorts by that column, a second click turns the order round; new
    // results keep the order.
    void sorting()
    {
        wndColourRange* w = reopen();
        choose(w, QStringLiteral("CIELAB Atlas"));
        RangeListModel* m = w->ListModel();
        auto values = [m](int column) {
            std::vector<double> v;
            for (int r = 0; r < m->rowCount(); ++r)
                v.push_back(NumberText::ValWithSeparator(m->Cell(r, column), NumberText::LocaleDecimalPoint().at(0)));
            return v;
        };
        w->lstRange_HeaderClick(RangeListModel::AStar);
        auto a = values(RangeListModel::AStar);
        QVERIFY(std::is_sorted(a.begin(), a.end()));
        w->lstRange_HeaderClick(RangeListModel::AStar);
        a = values(RangeListModel::AStar);
        QVERIFY(std::is_sorted(a.rbegin(), a.rend()));
        slider(w, 1)->SetValues(20, 50, 60);
        a = values(RangeListModel::AStar);
        QVERIFY(std::is_sorted(a.rbegin(), a.rend()));
        QVERIFY(a.front() > a.back());
    }

    // The PDF report: the colours of the list in system order, one real file checked by the
    // PDF tools, a copy kept under test-output/reports.
    void pdfReport()
    {
        wndColourRange* w = reopen();
        choose(w, QStringLiteral("Referenztafel A24"));
        slider(w, 2)->SetValues(20, 50, 135);
        w->lstRange_HeaderClick(RangeListModel::LStar);
        QVERIFY(w->ListModel()->rowCount() > 0);
        const qsizetype before = folder->savedReports.size();
        mnuColRange::Get()->RangeToPDF()->trigger();
        QCOMPARE(folder->savedReports.size(), before + 1);
        const QString path = folder->savedReports.last();
        QVERIFY(path.endsWith(QStringLiteral("Referenztafel A24 • (0..360, 0..100, 20..135).pdf")));
        QCOMPARE(w->pdfData.size(), qsizetype(w->RangedIndexes.size()));
        QCOMPARE(w->pdfColors.size(), w->pdfData.size());
        for (qsizetype i = 0; i < w->pdfData.size(); ++i) {
            const CompleteColor& c = w->RangedSystem[std::size_t(w->RangedIndexes[std::size_t(i)])];
            QCOMPARE(w->pdfData[i], RangeFilter::ReportLine(c));
            QCOMPARE(w->pdfColors[i], c.getRGBColor());
        }
        QVERIFY(LooksLikePdf(path));
        const QString out = QStringLiteral(TEST_OUTPUT_DIR "/reports");
        QDir().mkpath(out);
        const QString kept = out + QStringLiteral("/Farbbereich Referenztafel A24.pdf");
        QFile::remove(kept);
        QVERIFY(QFile::copy(path, kept));
        if (!PdfTools::HaveAll())
            QSKIP("qpdf or poppler-utils missing: file checks skipped");
        QString check;
        QVERIFY2(PdfTools::QpdfCheck(kept, &check), qPrintable(check));
        for (const auto& font : PdfTools::Fonts(kept)) {
            QVERIFY2(!font.embedded, qPrintable(font.name));
            QVERIFY2(font.name.startsWith(QLatin1String("Helvetica")) || font.name == QLatin1String("Symbol"),
                     qPrintable(font.name));
        }
        const QString text = PdfTools::Text(kept).simplified();
        QVERIFY(text.contains(QStringLiteral("• Farbbereich")));
        QVERIFY(text.contains(QStringLiteral("Farbsystem: Referenztafel A24")));
        QVERIFY(text.contains(QStringLiteral("Untergrenze: 20")));
        for (qsizetype i = 0; i < w->pdfData.size(); ++i)
            QVERIFY2(text.contains(w->pdfData[i].section(u':', 2)), qPrintable(w->pdfData[i]));
    }

    // The list exported as a colour system: the proposed name, the rows in the shown order
    // with the list's texts, the system in the library and in a popup filled afterwards.
    void exportAsSystem()
    {
        wndColourRange* w = reopen();
        choose(w, QStringLiteral("Referenztafel A24"));
        slider(w, 0)->SetValues(20, 180, 340);
        button(w, QStringLiteral("reverses0"))->Push();
        w->lstRange_HeaderClick(RangeListModel::Name);
        QString proposed;
        std::optional<QString> answer;
        SystemsPrompts::Get().askText = [&](const QString& label, const QString& initial) {
            if (label == QStringLiteral("Farbsystem Name"))
                proposed = initial;
            return answer;
        };
        // Cancelled: nothing written.
        mnuColRange::Get()->RangeToBCS()->trigger();
        QCOMPARE(proposed, QStringLiteral("Referenztafel A24 (340..20, 0..100, 0..135)"));
        QVERIFY(!CSFiles::ColourSystems()->contains(QStringLiteral("Reversed Hues")));
        answer = QStringLiteral("Reversed Hues.bcs");
        button(w, QStringLiteral("toBCS"))->Push();
        SystemsPrompts::Get().askText = {};
        QVERIFY(CSFiles::ColourSystems()->contains(QStringLiteral("Reversed Hues")));
        const QString installed = CSFiles::ColourSystems()->value(QStringLiteral("Reversed Hues"));
        QCOMPARE(QFileInfo(installed).fileName(), QStringLiteral("Reversed Hues.bcs"));
        std::vector<BcsFile::Record> records;
        QCOMPARE(BcsFile::ReadFile(installed, records), BcsFile::ReadStatus::Ok);
        RangeListModel* m = w->ListModel();
        QCOMPARE(int(records.size()), m->rowCount());
        for (int r = 0; r < m->rowCount(); ++r) {
            QCOMPARE(records[std::size_t(r)].name, m->Cell(r, RangeListModel::Name));
            QCOMPARE(records[std::size_t(r)].L, float(NumberText::Val(m->Cell(r, RangeListModel::LStar))));
            QCOMPARE(records[std::size_t(r)].a, float(NumberText::Val(m->Cell(r, RangeListModel::AStar))));
            QCOMPARE(records[std::size_t(r)].b, float(NumberText::Val(m->Cell(r, RangeListModel::BStar))));
        }
        // The window keeps its system and lists the new one at once.
        QCOMPARE(popup(w)->currentText(), QStringLiteral("Referenztafel A24"));
        QVERIFY(popup(w)->findText(QStringLiteral("Reversed Hues")) >= 0);
        w = reopen();
        choose(w, QStringLiteral("Reversed Hues"));
        QCOMPARE(w->ListModel()->rowCount(), int(records.size()));
        QVERIFY(messages.isEmpty());
    }

    // A double-click opens the colour in the colour values tool: same system, same colour.
    void doubleClickOpensValues()
    {
        wndColourRange* w = reopen();
        choose(w, QStringLiteral("Referenztafel A24"));
        slider(w, 1)->SetValues(40, 50, 100);
        auto* list = child<QTableView>(w, QStringLiteral("lstRange"));
        list->selectRow(2);
        const int position = w->ListModel()->PositionOf(2);
        w->lstRange_DoubleClick();
        wndColourValues* v = wndColourValues::Existing();
        QVERIFY(v && v->isVisible());
        QCOMPARE(child<QComboBox>(v, QStringLiteral("pmSystems"))->currentText(), QStringLiteral("Referenztafel A24"));
        QCOMPARE(child<registeredListBox>(v, QStringLiteral("lstColors"))->ListIndex(), position);
        v->close();
        // No row selected: nothing happens.
        list->clearSelection();
        w->lstRange_DoubleClick();
        QVERIFY(!wndColourValues::Existing() || !wndColourValues::Existing()->isVisible());
    }

    // The 3D menu item hands the range to the 3D window, which keeps it and follows this
    // window's later ranges of the same system.
    void showIn3D()
    {
        wndColourRange* w = reopen();
        choose(w, QStringLiteral("Referenztafel A24"));
        slider(w, 1)->SetValues(60, 70, 100);
        mnuColRange::Get()->RangeTo3D()->trigger();
        auto* space = wnd3DColourSpace::Existing();
        QVERIFY(space);
        QCOMPARE(space->Scene().ActiveRange, QVector<int>(w->RangedIndexes.begin(), w->RangedIndexes.end()));
        QVERIFY(Globals3D::Models().CylinderIsBuilded());
        slider(w, 1)->SetValues(10, 50, 100);
        QCOMPARE(space->Scene().ActiveRange, QVector<int>(w->RangedIndexes.begin(), w->RangedIndexes.end()));
        space->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // The labels' black text looks as it did when a style sheet set it.
    void labelsInBlack()
    {
        wndColourRange* w = reopen();
        const QList<QLabel*> labels = w->Content()->findChildren<QLabel*>(QRegularExpression(QStringLiteral("^lbl")));
        QVERIFY(!labels.isEmpty());
        for (QLabel* l : labels)
            QVERIFY2(LabelLook::AsStyled(l, QStringLiteral("color: black;")), qPrintable(l->objectName()));
    }

    // Every text of the window is set in the 10-pixel font: the labels, the system popup and
    // the list it opens, the result list with its header. The window looks as it does with
    // each of them given that font on its own, listing colours and empty.
    void textsInTheTenPixelFont()
    {
        const QFont f10 = ToolWindow::PixelFont(10);
        const auto textsOf = [](wndColourRange* w) {
            auto* list = child<QTableView>(w, QStringLiteral("lstRange"));
            QList<QWidget*> texts{static_cast<QWidget*>(popup(w)), popup(w)->view(), list, list->horizontalHeader(), list->viewport()};
            for (QLabel* l : w->Content()->findChildren<QLabel*>(QRegularExpression(QStringLiteral("^lbl"))))
                texts << l;
            return texts;
        };
        const auto sameAsSetOneByOne = [&](wndColourRange* w, const char* state) {
            QVERIFY(QTest::qWaitForWindowExposed(w));
            const QList<QWidget*> texts = textsOf(w);
            QCOMPARE(texts.size(), 5 + 9);
            for (QWidget* t : texts)
                QVERIFY2(t->font() == f10 && t->font().pixelSize() == 10 && !t->font().bold(),
                         qPrintable(t->objectName()));
            QCoreApplication::processEvents();
            const QImage now = w->Content()->grab().toImage();
            for (QWidget* t : texts)
                t->setFont(f10);
            QCoreApplication::processEvents();
            QVERIFY2(w->Content()->grab().toImage() == now, state);
        };
        wndColourRange* w = reopen();
        choose(w, QStringLiteral("CIELAB Atlas"));
        sameAsSetOneByOne(w, "listing");
        w = reopen();
        slider(w, 2)->SetValues(135, 135, 135);
        QTRY_VERIFY(EmptyListNote::Of(child<QTableView>(w, QStringLiteral("lstRange")))->isVisible());
        sameAsSetOneByOne(w, "empty");
    }

    // The list on its white ground looks as it did under the style sheet that once set the
    // ground: at the top, scrolled, with a row selected, sorted, and empty with its note.
    void listGroundAsStyled()
    {
        wndColourRange* w = reopen();
        QVERIFY(QTest::qWaitForWindowExposed(w));
        auto* list = child<QTableView>(w, QStringLiteral("lstRange"));
        const auto same = [list](const char* state) {
            // The view lays itself out (scroll bar, note) on its timer after a change.
            QCoreApplication::processEvents();
            const QImage now = list->grab().toImage();
            list->setStyleSheet(QStringLiteral("QTableView { background: white; }"));
            const QImage styled = list->grab().toImage();
            list->setStyleSheet(QString());
            QVERIFY2(now == styled, state);
        };
        choose(w, QStringLiteral("CIELAB Atlas"));
        same("top");
        list->selectRow(2);
        same("selected");
        list->verticalScrollBar()->setValue(list->verticalScrollBar()->maximum() / 2);
        same("scrolled");
        w->lstRange_HeaderClick(RangeListModel::LStar);
        same("sorted");
        slider(w, 2)->SetValues(135, 135, 135);
        QCOMPARE(w->ListModel()->rowCount(), 0);
        QTRY_VERIFY(EmptyListNote::Of(list)->isVisible());
        same("empty");
    }

    // The list, whose header is shown only once its columns are set up, looks as a list set up
    // with its header shown throughout: listing, with a row selected (bold), scrolled, sorted by
    // a number column and by name, narrowed so that names are cut, in both separators.
    void listAsSetUpWithItsHeaderShown()
    {
        wndColourRange* w = reopen();
        QVERIFY(QTest::qWaitForWindowExposed(w));
        auto* list = child<QTableView>(w, QStringLiteral("lstRange"));
        // The twin stands in the window's own content area, under the list, for the same font,
        // palette and style.
        auto* twin = new QTableView(w->Content());
        const QScopedPointer<QTableView> removeTwin(twin);
        twin->setGeometry(0, 181, 410, 298);
        twin->setModel(w->ListModel());
        twin->setItemDelegate(list->itemDelegate());
        twin->setFrameShape(QFrame::NoFrame);
        twin->setShowGrid(false);
        twin->setFocusPolicy(Qt::NoFocus);
        twin->setSelectionBehavior(QAbstractItemView::SelectRows);
        twin->setSelectionMode(QAbstractItemView::SingleSelection);
        twin->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        twin->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
        QPalette white = twin->palette();
        white.setColor(QPalette::Base, Qt::white);
        twin->setPalette(white);
        twin->verticalHeader()->hide();
        twin->verticalHeader()->setMinimumSectionSize(16);
        twin->verticalHeader()->setDefaultSectionSize(16);
        twin->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
        QHeaderView* head = twin->horizontalHeader();
        head->setSectionResizeMode(QHeaderView::Fixed);
        head->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        head->setHighlightSections(false);
        head->setSectionsClickable(true);
        head->setSortIndicatorShown(false);
        head->setMinimumSectionSize(0);
        for (int i = RangeListModel::LStar; i <= RangeListModel::Chroma; ++i)
            twin->setColumnWidth(i, 410 * 12 / 100);
        twin->setColumnHidden(RangeListModel::Position, true);
        head->setStretchLastSection(false);
        head->setSectionResizeMode(RangeListModel::Name, QHeaderView::Stretch);
        twin->lower();
        twin->show();
        const auto same = [&](const char* state) {
            QCoreApplication::processEvents();
            QCOMPARE(list->horizontalHeader()->geometry(), head->geometry());
            QCOMPARE(list->viewport()->geometry(), twin->viewport()->geometry());
            QVERIFY2(list->grab().toImage() == twin->grab().toImage(), state);
        };
        choose(w, QStringLiteral("CIELAB Atlas"));
        same("listing");
        list->selectRow(2);
        twin->selectRow(2);
        same("selected");
        list->verticalScrollBar()->setValue(list->verticalScrollBar()->maximum() / 2);
        twin->verticalScrollBar()->setValue(twin->verticalScrollBar()->maximum() / 2);
        same("scrolled");
        w->lstRange_HeaderClick(RangeListModel::LStar);
        head->setSortIndicatorShown(true);
        head->setSortIndicator(RangeListModel::LStar, Qt::AscendingOrder);
        same("sorted");
        w->lstRange_HeaderClick(RangeListModel::Name);
        head->setSortIndicator(RangeListModel::Name, Qt::AscendingOrder);
        same("sorted by name");
        list->resize(260, list->height());
        twin->resize(260, twin->height());
        same("names cut");
        // The colours read again under a decimal comma.
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
        const int atlas = popup(w)->currentIndex();
        QVERIFY(popup(w)->count() > 1);
        popup(w)->setCurrentIndex(atlas == 0 ? 1 : 0);
        popup(w)->setCurrentIndex(atlas);
        QVERIFY(w->ListModel()->Cell(0, RangeListModel::LStar).contains(u','));
        same("decimal comma");
        QLocale::setDefault(QLocale::c());
    }

    // The rows' texts stand as they did when each text was first cut to its cell and then drawn
    // into the cell's rectangle: the listed colours' texts and others (a single letter, trailing
    // blanks, umlauts, a long name), plain and selected (bold), in cells too narrow for any text,
    // just narrower than, as wide as and just wider than each text, and wide.
    void rowTextsAsCutThenDrawn()
    {
        wndColourRange* w = reopen();
        choose(w, QStringLiteral("CIELAB Atlas"));
        auto* list = child<QTableView>(w, QStringLiteral("lstRange"));
        RangeListModel* m = w->ListModel();
        QVERIFY(m->rowCount() >= 12);
        const QStringList others = {QStringLiteral("W"), QStringLiteral("Rot "), QStringLiteral("Grün  "),
                                    QStringLiteral("Ölblau 12,5"), QStringLiteral("-100,00"),
                                    QStringLiteral("Sehr langer Farbname, der in keine Spalte passt")};
        QStandardItemModel texts(12 + int(others.size()), RangeListModel::Position);
        for (int r = 0; r < 12; ++r)
            for (int c = 0; c < RangeListModel::Position; ++c)
                texts.setItem(r, c, new QStandardItem(m->Cell(r, c)));
        for (int k = 0; k < others.size(); ++k)
            for (int c = 0; c < RangeListModel::Position; ++c)
                texts.setItem(12 + k, c, new QStandardItem(others[k]));
        // The rows as drawn before, the swatch of the list's row of the same number.
        const auto drawnBefore = [m](QPainter* g, const QStyleOptionViewItem& option, const QModelIndex& index) {
            const QRect r = option.rect;
            const bool selected = option.state & QStyle::State_Selected;
            g->save();
            g->fillRect(r, selected ? QColor(0x55, 0x5A, 0x55) : QColor(0xFF, 0xFF, 0xFF));
            int textX = r.x() + 3;
            if (index.column() == RangeListModel::Name) {
                if (const CompleteColor* c = m->ColourOf(index.row()))
                    g->fillRect(QRect(r.x(), r.y(), r.height(), r.height()), c->getRGBColor());
                textX += 14;
            }
            QFont f = option.font;
            f.setBold(selected);
            g->setFont(f);
            g->setPen(selected ? QColor(0xFF, 0xFF, 0xFF) : QColor(0, 0, 0));
            const QRect textRect(textX, r.y(), std::max(0, r.right() - textX), r.height());
            const QString text = QFontMetrics(f).elidedText(index.data().toString(), Qt::ElideRight, textRect.width());
            g->drawText(textRect, Qt::AlignLeft | Qt::AlignVCenter, text);
            g->restore();
        };
        for (int r = 0; r < texts.rowCount(); ++r)
            for (int c = 0; c < RangeListModel::Position; ++c)
                for (bool selected : {false, true}) {
                    const QModelIndex index = texts.index(r, c);
                    QStyleOptionViewItem option;
                    option.font = list->font();
                    option.state = selected ? QStyle::State_Selected : QStyle::State_None;
                    QFont f = option.font;
                    f.setBold(selected);
                    const int inset = c == RangeListModel::Name ? 17 : 3;
                    const int natural = QFontMetrics(f).horizontalAdvance(index.data().toString());
                    for (int width : {4, 12, 30, inset + natural - 1, inset + natural, inset + natural + 1,
                                      inset + natural + 2, 300}) {
                        option.rect = QRect(2, 1, std::max(1, width), 16);
                        QImage want(width + 6, 18, QImage::Format_ARGB32_Premultiplied);
                        want.fill(QColor(0x20, 0x80, 0x40));
                        QImage got = want;
                        {
                            QPainter g(&want);
                            drawnBefore(&g, option, index);
                        }
                        {
                            QPainter g(&got);
                            list->itemDelegate()->paint(&g, option, index);
                        }
                        QVERIFY2(got == want, qPrintable(QStringLiteral("\"%1\" in %2 pixels%3")
                                                             .arg(index.data().toString())
                                                             .arg(width)
                                                             .arg(selected ? QStringLiteral(", selected") : QString())));
                    }
                }
    }

    // Every column of the list shows whole, also the last one ("C") with the scroll bar shown.
    void columnsFitTheList()
    {
        wndColourRange* w = reopen();
        choose(w, QStringLiteral("CIELAB Atlas"));
        auto* list = child<QTableView>(w, QStringLiteral("lstRange"));
        QVERIFY(w->ListModel()->rowCount() * 16 > list->viewport()->height());
        int right = 0;
        for (int c = 0; c < RangeListModel::Position; ++c) {
            QVERIFY(!list->isColumnHidden(c));
            QVERIFY2(list->columnWidth(c) >= 30, qPrintable(QString::number(c)));
            right = std::max(right, list->columnViewportPosition(c) + list->columnWidth(c));
        }
        QVERIFY2(right <= list->viewport()->width(),
                 qPrintable(QStringLiteral("%1 > %2").arg(right).arg(list->viewport()->width())));
    }

    // An export adds a system that sorts before the one shown; this window's popup lists it at
    // once and keeps showing the system it ranges. The 3D window and the colour values window still take
    // the system shown here (by its file), not the one at the same row of their popups, and
    // the 3D window's range display keeps following the ranges set here.
    void handsItsSystemOverByItsFile()
    {
        wndColourRange* w = reopen();
        choose(w, QStringLiteral("Referenztafel A24"));
        slider(w, 1)->SetValues(40, 50, 100);
        SystemsPrompts::Get().askText = [](const QString&, const QString&) {
            return std::optional<QString>(QStringLiteral("Auswahl A24"));
        };
        button(w, QStringLiteral("toBCS"))->Push();
        SystemsPrompts::Get().askText = {};
        QVERIFY(CSFiles::ColourSystems()->contains(QStringLiteral("Auswahl A24")));
        QCOMPARE(popup(w)->findText(QStringLiteral("Auswahl A24")), 0);
        QCOMPARE(popup(w)->currentText(), QStringLiteral("Referenztafel A24"));
        for (const char* tool : {"space3d", "values"})
            if (QWidget* old = ToolRegistry::Existing(QLatin1String(tool)))
                old->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

        button(w, QStringLiteral("to3D"))->Push();
        auto* space = wnd3DColourSpace::Existing();
        QVERIFY(space);
        auto* pm3 = child<QComboBox>(space, QStringLiteral("pmSystems"));
        QVERIFY(pm3->findText(QStringLiteral("Auswahl A24")) >= 0);
        QCOMPARE(pm3->currentText(), QStringLiteral("Referenztafel A24"));
        auto shown3D = [space] {
            QVector<int> rows;
            for (int r = 0; r < 24; ++r)
                if (space->Scene().space.Objects().RawItem(r + space->Scene().parts.spCount)->Visible())
                    rows << r;
            return rows;
        };
        QCOMPARE(shown3D(), space->Scene().ActiveRange);
        slider(w, 1)->SetValues(60, 70, 100);
        QCOMPARE(space->Scene().ActiveRange, QVector<int>(w->RangedIndexes.begin(), w->RangedIndexes.end()));
        QCOMPARE(shown3D(), space->Scene().ActiveRange);
        space->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

        auto* list = child<QTableView>(w, QStringLiteral("lstRange"));
        list->selectRow(1);
        const QString name = w->ListModel()->Cell(1, RangeListModel::Name);
        w->lstRange_DoubleClick();
        wndColourValues* v = wndColourValues::Existing();
        QVERIFY(v);
        auto* pmv = child<QComboBox>(v, QStringLiteral("pmSystems"));
        QVERIFY(pmv->findText(QStringLiteral("Auswahl A24")) >= 0);
        QCOMPARE(pmv->currentText(), QStringLiteral("Referenztafel A24"));
        auto* colours = child<registeredListBox>(v, QStringLiteral("lstColors"));
        QCOMPARE(colours->Cell(colours->ListIndex(), 0), name);
        v->close();
    }

    // The 3D window's range toggle with nothing ranged yet makes this window range the 3D
    // window's system, found by its file: this window's popup, filled before a system was
    // registered, lists the systems in other rows than the 3D window's.
    void takesThe3DWindowsSystemByItsFile()
    {
        wndColourRange* w = reopen();
        choose(w, QStringLiteral("Referenztafel A24"));
        if (QWidget* old = ToolRegistry::Existing(QStringLiteral("space3d")))
            old->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        const QString added = QStringLiteral("Aaa Neu");
        EditLibrary().ColourSystems->insert(added, CSFiles::ColourSystems()->value(QStringLiteral("Referenztafel A24")));
        QVERIFY(popup(w)->findText(added) < 0);
        auto* space = qobject_cast<wnd3DColourSpace*>(ToolRegistry::Open(QStringLiteral("space3d")));
        QVERIFY(space);
        auto* pm3 = popup(space);
        QCOMPARE(pm3->findText(added), 0);
        pm3->setCurrentIndex(pm3->findText(QStringLiteral("Referenztafel D24")));
        QVERIFY(space->Scene().ActiveRange.isEmpty());
        space->showhidePRESS(3);
        const QString shown = popup(w)->currentText();
        space->showhideUNPRESS(3);
        space->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EditLibrary().ColourSystems->remove(added);
        QCOMPARE(shown, QStringLiteral("Referenztafel D24"));
    }

    // The 3D window keeps the range it shows and the system it belongs to by its file: when
    // the library gains a system that sorts first while the 3D window is open, and the 3D
    // window lists its systems again (its system keeps its place by file, one row further
    // down), the range display still follows this window's ranges.
    void the3DRangeFollowsAfterThe3DWindowListsAgain()
    {
        wndColourRange* w = reopen();
        choose(w, QStringLiteral("Referenztafel A24"));
        if (QWidget* old = ToolRegistry::Existing(QStringLiteral("space3d")))
            old->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        slider(w, 1)->SetValues(40, 50, 100);
        button(w, QStringLiteral("to3D"))->Push();
        auto* space = wnd3DColourSpace::Existing();
        QVERIFY(space);
        auto shown3D = [space] {
            QVector<int> rows;
            for (int r = 0; r < 24; ++r)
                if (space->Scene().space.Objects().RawItem(r + space->Scene().parts.spCount)->Visible())
                    rows << r;
            return rows;
        };
        const QVector<int> first(w->RangedIndexes.begin(), w->RangedIndexes.end());
        QCOMPARE(shown3D(), first);

        const QString added = QStringLiteral("Aaa Neu");
        EditLibrary().ColourSystems->insert(added, CSFiles::ColourSystems()->value(QStringLiteral("Referenztafel D24")));
        auto* pm3 = popup(space);
        CSFiles::RefillCLFPopup(pm3, CSFiles::SystemFileOf(pm3, pm3->currentIndex()));
        QCOMPARE(pm3->findText(added), 0);

        slider(w, 1)->SetValues(60, 70, 100);
        const QVector<int> second(w->RangedIndexes.begin(), w->RangedIndexes.end());
        QVERIFY(second != first);
        const QVector<int> followed = shown3D();
        space->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EditLibrary().ColourSystems->remove(added);
        QCOMPARE(followed, second);
    }

    // The window as a user sees it, for a look: a sorted, narrowed list with a reversed range.
    void screenshot()
    {
        wndColourRange* w = reopen();
        choose(w, QStringLiteral("CIELAB Atlas"));
        slider(w, 0)->SetValues(40, 120, 200);
        slider(w, 2)->SetValues(30, 60, 135);
        button(w, QStringLiteral("reverses0"))->Push();
        w->lstRange_HeaderClick(RangeListModel::LStar);
        auto* list = child<QTableView>(w, QStringLiteral("lstRange"));
        list->selectRow(1);
        QDir().mkpath(QStringLiteral(TEST_OUTPUT_DIR));
        QVERIFY(w->grab().save(QStringLiteral(TEST_OUTPUT_DIR "/range_window.png")));
        // Each name cell starts with a swatch of its row's colour, whatever the sort order.
        const QImage shot = list->viewport()->grab().toImage();
        for (int row : {0, 1, 5}) {
            const QRect cell = list->visualRect(w->ListModel()->index(row, RangeListModel::Name));
            const QColor want = w->ListModel()->ColourOf(row)->getRGBColor();
            const QPoint at(cell.x() + 8, cell.y() + 8);
            QCOMPARE(shot.pixelColor(at * shot.devicePixelRatio()).rgb(), want.rgb());
        }
    }

    // (Last: the library is replaced by an empty one and then by the shipped one alone.)
    // The menu's shortcuts run what the buttons offer: Ctrl+S saves the list's report; with no
    // colour system nothing is offered, and Ctrl+Shift+Alt+3 shows nothing in 3D (no 3D window
    // opens) and Ctrl+S saves nothing.
    void shortcutsRunWhatTheButtonsOffer()
    {
        wndColourRange* w = reopen();
        TAVORIN_ACTIVATE(w);
        QVERIFY(button(w, QStringLiteral("toPDF"))->iEnabled());
        const qsizetype reports = folder->savedReports.size();
        QTest::keyClick(static_cast<QWidget*>(nullptr), Qt::Key_S, Qt::ControlModifier);
        QCOMPARE(folder->savedReports.size(), reports + 1);
        delete wnd3DColourSpace::Existing();
        messages.clear();
        WithEmptyLibrary<wndColourRange>(folder, [&] {
            wndColourRange* none = reopen();
            TAVORIN_ACTIVATE(none);
            for (const char* off : {"to3D", "toPDF", "toBCS"})
                QVERIFY2(!button(none, QString::fromLatin1(off))->iEnabled(), off);
            QTest::keyClick(static_cast<QWidget*>(nullptr), Qt::Key_3, Qt::ControlModifier | Qt::ShiftModifier | Qt::AltModifier);
            QTest::keyClick(static_cast<QWidget*>(nullptr), Qt::Key_S, Qt::ControlModifier);
            QVERIFY(!wnd3DColourSpace::Existing());
            // The report hook makes this folder when it is asked for a file.
            QVERIFY(!QFileInfo::exists(CSFiles::xparent + QStringLiteral("/reports")));
            QVERIFY2(messages.isEmpty(), qPrintable(messages.join(u'\n')));
        });
    }
};

QTEST_MAIN(ColourRangeWindowTest)
#include "wndColourRange_test.moc"
