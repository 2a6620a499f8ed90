/*
 * Runs the barrier-free colours window: the colour set in the left panel is checked against every
 * colour of a chosen colour system, and those that meet the contrast limit fill a result list. The
 * selected result drives the sample, the info caption, full screen, the clipboard chip and the PDF
 * report. Panel picks, system choices, the requirement box and header clicks all end in
 * GetBarrierfreeColors or SortBy, which rebuild results and call fillResults. They share theColor,
 * sourceName, targetColors, loadedFile and results. The result list only exists once ResultList
 * has been called.
 */
#include "tools/barrierfree/ui/wndBarrierfreeColours.h"
#include "tools/barrierfree/ui/BarrierfreeTool.h"
#include "tools/barrierfree/ui/mnuDINColors.h"

#include "controls/ClipboardNotice.h"
#include "controls/EmptyListNote.h"
#include "controls/barCanvas.h"
#include "controls/iButton.h"
#include "controls/pick/colorSampleCanvas.h"
#include "controls/pick/registeredListBox.h"
#include "inputpanel/ColorInputPanel.h"
#include "platform/dialogs/AppRelated.h"
#include "platform/dialogs/ObjectExtends.h"
#include "platform/dialogs/PaintArea.h"
#include "platform/dialogs/wndFullScreen.h"
#include "platform/dialogs/wndMyMsgBox.h"
#include "platform/pictures/Pictures.h"
#include "platform/shell/SharedMenus.h"
#include "reports/PDFTVR.h"
#include "systems/CSFiles.h"
#include "systems/CSFilesReaders.h"
#include "systems/SystemsLibrary.h"
#include "systems/ui/SystemsUi.h"
#include "tools/barrierfree/BarrierfreeChip.h"
#include "controls/ControlPaint.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QCloseEvent>
#include <QCursor>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QTimer>

using BarrierfreeFilter::Row;

namespace {

// One chooser shared by every window. While it is empty, the copy format is picked from a popup
// QMenu; SetMenuChooser replaces it for all windows at once.
wndBarrierfreeColours::MenuChooser& chooser()
{
    static wndBarrierfreeColours::MenuChooser c;
    return c;
}

// Background of the selected row in the result list; other rows get white.
const QColor kSelected(0x31, 0x76, 0xD6);

// Column widths given as percentages of the list's width; 0 hides a column.
void setPercentWidths(registeredListBox* list, const QString& widths, int width)
{
    list->setColumnWidths(widths);
    const QStringList parts = widths.split(u',');
    // Only columns with a positive share are fixed and sized, and the loop stops at the fewer of
    // columns and parts. For example, 90% of 253 is 227.7, which is stored as 227.
    for (int c = 0; c < list->columnCount() && c < parts.size(); ++c) {
        // " 90%" trims and strips to 90. Text that does not parse gives 0, so that column is left
        // as setColumnWidths set it.
        const double pct = parts[c].trimmed().remove(u'%').toDouble();
        if (pct > 0) {
            list->horizontalHeader()->setSectionResizeMode(c, QHeaderView::Fixed);
            list->setColumnWidth(c, int(width * pct / 100));
        }
    }
}

}

// The chooser is static, so this affects every window, including ones already open.
void wndBarrierfreeColours::SetMenuChooser(MenuChooser c) { chooser() = std::move(c); }

const QString& wndBarrierfreeColours::InfoText()
{
    // Built once on first call; showInfo_Action shows it in a message box.
    static const QString text = QStringLiteral(
        "Einfache Anforderungen an den Farbkontrast bestehen lt. Norm bei Bedienelementen sowie Verkehrs-und "
        "Wegeleiteinrichtungen. Erhöhte Anforderungen bestehen bei Absperrungen, Hindernissen, Gefahrenstellen, "
        "Niveauwechseln, Hilfs- und Notrufeinrichtungen.");
    return text;
}

// ---------------------------------------------------------------------------------------
// Construction and opening

void wndBarrierfreeColours::Opened()
{
    // Event_Open reads the panel's colour, so the controls must be opened first. show comes last,
    // so the window appears with the systems list already filled.
    OpenControls();
    Event_Open();
    show();
}

wndBarrierfreeColours::wndBarrierfreeColours()
    : SingleToolWindow(QStringLiteral("wndBarrierfreeColours"), BarrierfreeTool::Row())
{
    // Closing destroys the window. The connections to the shared menu bar made below end with it,
    // because the window is their context object.
    setAttribute(Qt::WA_DeleteOnClose);
    // The left 240 pixels belong to the source panel; only the area to their right is painted
    // white.
    content = MakeContent([this](QPainter& g) {
        g.fillRect(QRect(240, 0, content->width() - 240, content->height()), QColor(255, 255, 255));
    });
    // At 520 by 500, the sample and the result list start beyond the right edge and stay hidden
    // until lstSystems_Change moves them.
    SetFixedContentSize(content, 520, 500);
    CreateControls();
    // Every library change repopulates the systems list; the kind of change is ignored.
    connect(&SystemsLibrary::Get(), &SystemsLibrary::changed, this,
            [this](SystemsLibrary::Change, const QStringList& files) { LibraryChanged(files); });
    // One bar serves every window. Each command first checks the matching button, so a disabled
    // command does nothing even if its action fires.
    mnuDINColors* bar = mnuDINColors::Get();
    connect(bar, &mnuDINColors::CopyChip, this, [this] {
        if (tChip->iEnabled())
            tChip_Action();
    });
    connect(bar, &mnuDINColors::FullScreen, this, [this] {
        if (tFullscreen->iEnabled())
            ShowInFullscreen();
    });
    connect(bar, &mnuDINColors::SavePdf, this, [this] {
        if (topdf->iEnabled())
            ExportToPDF();
    });
}

wndBarrierfreeColours::~wndBarrierfreeColours() = default;

void wndBarrierfreeColours::CreateControls()
{
    QWidget* c = content;
    const QFont f10 = PixelFont(10);
    auto picButton = [c](const QString& name, const QString& face, int x, int y, const QString& tag) {
        auto* b = iButton::Make(c, name, face, QRect(x, y, 24, 24));
        b->setToolTip(tag);
        return b;
    };
    auto bar = [c](int index, int y, const QString& caption, const QString& tag) {
        auto* b = new barCanvas(c);
        b->setObjectName(QStringLiteral("cvDescriptors%1").arg(index));
        b->setGeometry(240, y, 280, 20);
        b->setCaption(caption);
        b->setBold(true);
        b->setToolTip(tag);
        return b;
    };

    // The panel fills the left column over the full 500-pixel height, and the white area starts at
    // its right edge.
    source = new ColorInputPanel(c);
    source->setObjectName(QStringLiteral("source"));
    source->setGeometry(0, 0, 240, 500);
    source->drawBorder = true;
    source->setIsSENDER(false);
    source->OpenHandler = [] { return false; };
    connect(source, &ColorInputPanel::ColorChanged, this, &wndBarrierfreeColours::source_ColorChanged);
    connect(source, &ColorInputPanel::NameChanged, this, &wndBarrierfreeColours::source_NameChanged);
    connect(source, &ColorInputPanel::ColorsystemChanged, this, &wndBarrierfreeColours::source_ColorsystemChanged);
    connect(source, &ColorInputPanel::SystemcolorSelected, this, &wndBarrierfreeColours::source_SystemcolorSelected);

    // Heading above the list of colour systems.
    cvDescriptors[0] = bar(0, 0, QStringLiteral("Farbsystem für Ergänzungsfarben"),
                           QStringLiteral("Farbsystem, aus dem die barrierefreien Ergänzungsfarben ermittelt werden sollen."));

    // Each list takes its font before it has columns: a font change measures every column's
    // header again.
    auto* systems = new registeredListBox(c);
    systems->setFont(f10);
    systems->setObjectName(QStringLiteral("lstSystems"));
    systems->setGeometry(246, 29, 269, 353);
    // Four columns, of which only the first and the fourth are given a share. Across 269 minus 16
    // pixels, that gives 227 and 25.
    systems->setColumnCount(4);
    systems->setSelectionMode(QAbstractItemView::SingleSelection);
    systems->setSelectionBehavior(QAbstractItemView::SelectRows);
    systems->SetRowHeight(16);
    systems->setFrameShape(QFrame::Box);
    systems->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    systems->setToolTip(QStringLiteral("Verfügbare Farbsysteme"));
    systems->setEditTriggers(QAbstractItemView::NoEditTriggers);
    setPercentWidths(systems, QStringLiteral("90%, 0, 0, 10%"), 269 - 16);
    // A change of row loads that system in lstSystems_Change.
    connect(systems, &registeredListBox::Change, this, &wndBarrierfreeColours::lstSystems_Change);
    lstSystems = systems;
    EmptyListNote::Set(systems, EmptyListNote::NoSystemsText());

    showInfo = picButton(QStringLiteral("showInfo"), QStringLiteral("infobubble24"), 491, 390, QString());
    // No help tag: assistive technology reads what the bubble opens.
    showInfo->setAccessibleName(QStringLiteral("Hinweis zu den Kontrastanforderungen"));
    connect(showInfo, &iButton::Action, this, &wndBarrierfreeColours::showInfo_Action);

    chkElevatedRequirement = new QCheckBox(QStringLiteral("Erhöhte Anforderung"), c);
    chkElevatedRequirement->setObjectName(QStringLiteral("chkElevatedRequirement"));
    chkElevatedRequirement->setGeometry(246, 393, 223, 18);
    chkElevatedRequirement->setFont(f10);
    chkElevatedRequirement->setToolTip(QStringLiteral("i für weitere Informationen"));
    // The checked state is read again inside the handler, so the toggled value is not needed.
    connect(chkElevatedRequirement, &QCheckBox::toggled, this, [this](bool) { chkElevatedRequirement_Action(); });

    cvDescriptors[1] = bar(1, 422, QStringLiteral("Barrierefreie Ergänzungen"),
                           QStringLiteral("Barrierefreie Ergänzungen zur Vorgabefarbe gemäß DIN 32975"));

    cvDescriptors[2] = bar(2, 442, QStringLiteral("Info"),
                           QStringLiteral("Weitere Informationen zum barrierefreien Farbkontrast"));

    // At x 538 the sample lies beyond the 520-pixel content width; lstSystems_Change brings it to
    // 240,370.
    sample = new colorSampleCanvas(c);
    sample->setObjectName(QStringLiteral("sample"));
    sample->setGeometry(538, 372, 281, 92);
    sample->isSingle = true;
    sample->liveUpdate = true;
    sample->DrawRightBorder = true;
    sample->RoundMask = false;
    sample->isHLCMobile = false;
    sample->firstColor = sample->secondColor = QColor(255, 255, 255);

    // The label sits inside the sample, so it moves with it. lstResults_Change colours its text
    // with the source colour.
    lblDescriptors = new QLabel(sample);
    lblDescriptors->setObjectName(QStringLiteral("lblDescriptors3"));
    lblDescriptors->setGeometry(29, 18, 223, 60);
    lblDescriptors->setFont(PixelFont(10, true));
    lblDescriptors->setWordWrap(true);
    lblDescriptors->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    ControlPaint::SetTextColour(lblDescriptors, Qt::black);

    tChip = picButton(QStringLiteral("tChip"), QStringLiteral("colexport24"), 246, 470,
                      QStringLiteral("Farbton in die Zwischenablage kopieren. Rechtsklick für weitere Optionen..."));
    // A right click opens the copy-format choice instead of copying.
    tChip->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(tChip, &iButton::Action, this, &wndBarrierfreeColours::tChip_Action);
    connect(tChip, &QWidget::customContextMenuRequested, this,
            [this](const QPoint&) { tChip_ConstructContextualMenu(); });
    tFullscreen = picButton(QStringLiteral("tFullscreen"), QStringLiteral("fsexpand24"), 463, 468,
                            QStringLiteral("Ansicht vergrößern"));
    connect(tFullscreen, &iButton::Action, this, &wndBarrierfreeColours::ShowInFullscreen);
    topdf = picButton(QStringLiteral("topdf"), QStringLiteral("exportpdf24"), 491, 468,
                      QStringLiteral("Als PDF speichern..."));
    connect(topdf, &iButton::Action, this, &wndBarrierfreeColours::ExportToPDF);

    // It starts at y 500, the content's bottom edge, so it is out of sight. announce_Action moves
    // it through ClipboardNotice::Step, and it paints the plate Event_Open builds.
    auto* msg = new PaintArea(c);
    msg->setObjectName(QStringLiteral("copymsg"));
    msg->setGeometry(280, 500, 170, 35);
    msg->painter = [this](QPainter& g) {
        if (!clipct.isNull())
            g.drawImage(0, 0, clipct);
    };
    copymsg = msg;
    xclip = new QLabel(QStringLiteral("Farbton ist in der Zwischenablage."), copymsg);
    xclip->setObjectName(QStringLiteral("xclip"));
    xclip->setGeometry(11, 2, 148, 28);
    xclip->setFont(f10);
    xclip->setAlignment(Qt::AlignCenter);
    xclip->setWordWrap(true);
    ControlPaint::SetTextColour(xclip, Qt::black);
    // Raised so the notice draws over every control made before it.
    copymsg->raise();

    // Ticks every 20 ms once tChip_Action starts it; closeEvent stops it.
    announce = new QTimer(this);
    announce->setObjectName(QStringLiteral("announce"));
    announce->setInterval(20);
    connect(announce, &QTimer::timeout, this, &wndBarrierfreeColours::announce_Action);
}

// The result list stands beyond the window's right edge until a comparison system is loaded:
// it is built then (or when asked for earlier), in its place among the controls and in the
// keyboard order.
registeredListBox* wndBarrierfreeColours::ResultList()
{
    if (lstResults)
        return lstResults;
    const QFont f10 = PixelFont(10);
    // At x 548 the list starts outside the visible content; lstSystems_Change moves it to 245,177.
    lstResults = new registeredListBox(content);
    lstResults->setFont(f10);
    lstResults->horizontalHeader()->setFont(f10);
    lstResults->setObjectName(QStringLiteral("lstResults"));
    lstResults->setGeometry(548, 182, 270, 165);
    lstResults->setColumnCount(BarrierfreeFilter::ColumnCount);
    lstResults->setHorizontalHeaderLabels({QStringLiteral("Name"), QStringLiteral("K"), QStringLiteral("L*"), QString(),
                                           QString(), QString(), QString(), QString(), QString(), QStringLiteral("Y"),
                                           QString(), QString()});
    lstResults->horizontalHeader()->show();
    lstResults->horizontalHeader()->setSectionsClickable(true);
    lstResults->horizontalHeader()->setHighlightSections(false);
    lstResults->horizontalHeader()->setFixedHeight(18);
    lstResults->setSelectionMode(QAbstractItemView::SingleSelection);
    lstResults->setSelectionBehavior(QAbstractItemView::SelectRows);
    lstResults->setEditTriggers(QAbstractItemView::NoEditTriggers);
    lstResults->SetRowHeight(16);
    lstResults->setFrameShape(QFrame::Box);
    lstResults->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    lstResults->setToolTip(QStringLiteral("Verfügbare barrierefreie Farben im gewählten Farbsystem"));
    // Across 252 pixels, Name gets 176 and K, L* and Y get 25 each.
    setPercentWidths(lstResults, QStringLiteral("70%, 10%, 10%, 0, 0, 0, 0, 0, 0, 10%, 0, 0"), 270 - 18);
    EmptyListNote::Set(lstResults, QStringLiteral("Keine barrierefreien Ergänzungen in diesem Farbsystem."));
    // Clicking a header re-sorts the rows in SortBy; columns that cannot be sorted are ignored
    // there.
    connect(lstResults->horizontalHeader(), &QHeaderView::sectionClicked, this, &wndBarrierfreeColours::SortBy);
    // Rows outside results return false and are left to the list's own painting. In the Name
    // column, a square of the cell's height shows the result's colour.
    lstResults->CellBackgroundPaint = [this](QPainter& g, int row, int column, const QSize& cell) {
        if (row < 0 || std::size_t(row) >= results.size())
            return false;
        const bool selected = row == lstResults->ListIndex();
        g.fillRect(QRect(QPoint(0, 0), cell), selected ? kSelected : QColor(255, 255, 255));
        if (column == BarrierfreeFilter::ColName)
            g.fillRect(QRect(0, 0, cell.height(), cell.height()), results[std::size_t(row)].rgb());
        return true;
    };
    // The selected row is drawn bold and white on kSelected. In the Name column, the text starts 2
    // pixels past the swatch.
    lstResults->CellTextPaint = [this](QPainter& g, int row, int column, int, int, const QSize& cell) {
        if (row < 0 || std::size_t(row) >= results.size())
            return false;
        const bool selected = row == lstResults->ListIndex();
        const QFont f = PixelFont(10, selected);
        g.setFont(f);
        g.setPen(selected ? QColor(255, 255, 255) : QColor(0, 0, 0));
        const int x = column == BarrierfreeFilter::ColName ? cell.height() + 2 : 1;
        g.drawText(QPoint(x, QFontMetrics(f).ascent() + 2), lstResults->Cell(row, column));
        return true;
    };
    // Cells are computed from results on each read. A row whose index falls outside targetColors
    // is compared with a default CompleteColor.
    lstResults->CellText = [this](int row, int column) {
        if (row < 0 || std::size_t(row) >= results.size())
            return QString();
        const Row& r = results[std::size_t(row)];
        static const CompleteColor none;
        const CompleteColor& target = std::size_t(r.index) < targetColors.size() ? targetColors[std::size_t(r.index)] : none;
        return BarrierfreeFilter::Cell(r, column, target);
    };
    // The click only moves the selection; the list's change then updates the sample.
    lstResults->CellClick = [this](int row, int, int, int) {
        lstResults->setListIndex(row);
        return false;
    };
    connect(lstResults, &registeredListBox::Change, this, [this] {
        lstResults_Change();
        enablebuttons();
    });
    // Kept beneath the Info bar and placed after the check box in the tab order, as if it had been
    // built with the other controls.
    lstResults->stackUnder(cvDescriptors[2]);
    QWidget::setTabOrder(chkElevatedRequirement, lstResults);
    // A child added to a window that is already visible stays hidden until it is shown.
    if (isVisible())
        lstResults->show();
    return lstResults;
}

// The controls' own opening: the panel takes the start colour here, before the window's
// opening step, so its first colour change finds no source colour yet.
void wndBarrierfreeColours::OpenControls()
{
    for (barCanvas* b : cvDescriptors)
        b->open();
    for (iButton* b : {showInfo, tChip, tFullscreen, topdf})
        b->open();
    sample->open();
    source->open();
}

void wndBarrierfreeColours::Event_Open()
{
    // A full-screen window left open from before is closed when this window opens.
    if (AppRelated::FullscreenOnAir())
        if (auto* fs = wndFullScreen::Existing())
            fs->close();
    // The panel's own full-screen button is hidden; this window offers its own through
    // tFullscreen.
    if (auto* inner = source->findChild<QWidget*>(QStringLiteral("tFullscreen")))
        inner->hide();
    ContrastLimit = chkElevatedRequirement->isChecked() ? BarrierfreeFilter::ElevatedLimit : BarrierfreeFilter::SimpleLimit;
    {
        // Filling the list must not raise lstSystems_Change, which would load a system before
        // theColor is set.
        const QSignalBlocker block(lstSystems);
        CSFiles::PopulateCLFList(lstSystems);
    }
    // From here on theColor is set, so source_ColorChanged recomputes the results instead of only
    // keeping the name.
    theColor = source->getColor();
    // A panel that announced no colour while opening shows its fields' first colour: its
    // name stands in titles and the report.
    if (sourceName.isEmpty())
        sourceName = theColor->ColorLabel;
    clipct = ClipboardNotice::FlatPlate(copymsg->size());
    // Everything starts disabled; enablebuttons then matches the buttons and the menu items to the
    // list's state.
    for (iButton* b : {tFullscreen, tChip, topdf})
        b->Disable();
    enablebuttons();
}

void wndBarrierfreeColours::Event_Activate()
{
    // Each activation points the shared Help menu at this tool's page.
    const QString page = helpPage();
    SharedMenus::SetActiveHelp(toolTitle(), [page] { AppRelated::ShowHelp(page); });
}

void wndBarrierfreeColours::closeEvent(QCloseEvent* e)
{
    // Stopped first, so no notice step runs after closing begins.
    announce->stop();
    ToolWindow::closeEvent(e);
}

// ---------------------------------------------------------------------------------------
// The source panel

void wndBarrierfreeColours::source_ColorChanged(CompleteColor* colour, const QString& description)
{
    if (!theColor) {
        // The start colour the panel takes while the window is being built: its name is kept
        // for titles and the report, the list waits for a comparison system.
        sourceName = description;
        return;
    }
    // A null colour keeps the current one, but the new description is still taken.
    if (colour)
        theColor = colour;
    sourceName = description;
    // Recompute against the loaded system, then update full screen if it is open.
    GetBarrierfreeColors();
    pushToFullscreen();
}

void wndBarrierfreeColours::source_NameChanged(const QString& name) { sourceName = name; }

void wndBarrierfreeColours::source_ColorsystemChanged(const QString&) { cvDescriptors[2]->setCaption(QStringLiteral("Info")); }

// The comparison system follows the system the source colour was picked from, by its file; a
// system this list does not hold is ignored.
void wndBarrierfreeColours::source_SystemcolorSelected(const QString&, int, int)
{
    // Selecting the row raises the list's change, which loads that system in lstSystems_Change.
    const int row = systemRow(source->SystemFile());
    if (row >= 0 && lstSystems->ListIndex() != row)
        lstSystems->setListIndex(row);
}

QString wndBarrierfreeColours::LoadedSystem() const { return SystemsLibrary::NameOfFile(loadedFile); }

int wndBarrierfreeColours::systemRow(const QString& file) const
{
    // The list names each system as the library does now.
    const QString name = SystemsLibrary::NameOfFile(file);
    // An unknown file gives an empty name, which must not match an empty cell.
    if (name.isEmpty())
        return -1;
    for (int r = 0; r < lstSystems->rowCount(); ++r)
        if (lstSystems->Cell(r, 0) == name)
            return r;
    return -1;
}

// ---------------------------------------------------------------------------------------
// Comparison system and requirement

void wndBarrierfreeColours::selectSystemRow(int row)
{
    // Moving the selection here must not raise lstSystems_Change and reload anything.
    const QSignalBlocker block(lstSystems);
    if (row >= 0) {
        lstSystems->setCurrentCell(row, 0, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    } else {
        lstSystems->clearSelection();
        lstSystems->setCurrentIndex(QModelIndex());
    }
}

void wndBarrierfreeColours::LibraryChanged(const QStringList& changedFiles)
{
    if (!lstSystems)
        return;
    {
        const QSignalBlocker block(lstSystems);
        CSFiles::PopulateCLFList(lstSystems);
    }
    // The list was rebuilt, so the loaded system's row is looked up again by name.
    const int row = systemRow(loadedFile);
    selectSystemRow(row);
    if (row < 0 && !loadedFile.isEmpty()) {
        // Its system went: none is chosen, and no result of it stays.
        loadedFile.clear();
        targetColors.clear();
        results.clear();
        fillResults(-1);
        showNoResults();
    } else if (row >= 0 && SystemsLibrary::Names(changedFiles, loadedFile)) {
        // Replaced: its colours now are those of the new file, none of the old.
        const int chosen = lstResults ? lstResults->ListIndex() : -1;
        // The target colour index of the selected result, so the same colour can be selected again
        // after the reload. It is -1 when nothing is selected.
        const int keep = chosen >= 0 && std::size_t(chosen) < results.size() ? results[std::size_t(chosen)].index : -1;
        targetColors.clear();
        CSFiles::ReadSystemToArray(loadedFile, targetColors);
        if (targetColors.empty()) {
            results.clear();
            fillResults(-1);
            showNoResults();
        } else {
            // The kept colour is selected again if it still passes; otherwise the first row is
            // selected.
            GetBarrierfreeColors(keep);
        }
    }
    enablebuttons();
}

void wndBarrierfreeColours::lstSystems_Change()
{
    const int row = lstSystems->ListIndex();
    // The row of the system whose colours are listed, to go back to when a choice fails.
    const int loadedRow = systemRow(loadedFile);
    const QString name = row >= 0 ? lstSystems->Cell(row, 0) : QString();
    QString file;
    // ColourSystems may be null; only a registered name yields a file.
    if (row >= 0 && CSFiles::ColourSystems() && CSFiles::ColourSystems()->contains(name))
        file = CSFiles::ColourSystems()->value(name);
    std::vector<CompleteColor> colours;
    if (!file.isEmpty() && ObjectExtends::reallyExists(file))
        CSFiles::ReadSystemToArray(file, colours);
    if (colours.empty()) {
        // Not registered, gone, unreadable or empty: the list keeps showing the system whose
        // colours are listed, so that no result and no report names another one.
        if (row != loadedRow)
            selectSystemRow(loadedRow);
        enablebuttons();
        return;
    }
    // Only a system with colours replaces the loaded one. The file is kept so that LibraryChanged
    // and the report can find it again.
    targetColors = std::move(colours);
    loadedFile = file;
    // The first successful load shrinks the list to 86 pixels and moves everything up, which
    // brings the results and the sample into view. After that the height is already 86, so this
    // runs once.
    if (lstSystems->height() != 86) {
        lstSystems->resize(lstSystems->width(), 86);
        // The chosen row is put at the top so it stays visible in the shorter list.
        lstSystems->scrollTo(lstSystems->model()->index(row, 0), QAbstractItemView::PositionAtTop);
        chkElevatedRequirement->move(chkElevatedRequirement->x(), 124);
        showInfo->move(showInfo->x(), 120);
        cvDescriptors[1]->move(cvDescriptors[1]->x(), 150);
        // ResultList creates the list here if it does not exist yet.
        ResultList()->move(245, 177);
        cvDescriptors[2]->move(cvDescriptors[2]->x(), 350);
        sample->move(240, 370);
    }
    GetBarrierfreeColors();
}

void wndBarrierfreeColours::chkElevatedRequirement_Action()
{
    // Same rule as in Event_Open: the checked box selects the elevated limit.
    ContrastLimit = chkElevatedRequirement->isChecked() ? BarrierfreeFilter::ElevatedLimit : BarrierfreeFilter::SimpleLimit;
    GetBarrierfreeColors();
}

void wndBarrierfreeColours::showInfo_Action()
{
    wndMyMsgBox::Show(InfoText(), QStringLiteral("Barrierefreie Farben"), Pictures::Get(QStringLiteral("tvr5_logo")));
}

// ---------------------------------------------------------------------------------------
// Filter and result list

void wndBarrierfreeColours::GetBarrierfreeColors(int keep)
{
    // Nothing happens until both a source colour and a loaded system exist.
    if (!theColor || targetColors.empty())
        return;
    results = BarrierfreeFilter::Filter(*theColor, targetColors, ContrastLimit);
    BarrierfreeFilter::Sort(results, sortColumn, sortAscending);
    // The kept colour's position after sorting, or row 0 when it is absent or keep is -1. For
    // example, keep 17 sorted into position 3 gives 3.
    int at = 0;
    for (std::size_t r = 0; r < results.size(); ++r)
        if (results[r].index == keep)
            at = int(r);
    fillResults(at);
    // An empty result replaces the sample and caption with the no-results state.
    if (results.empty())
        showNoResults();
}

void wndBarrierfreeColours::showNoResults()
{
    cvDescriptors[2]->setCaption(QStringLiteral("Info"));
    // The sample is reset to white and the label turns black, so nothing from the last result
    // remains.
    sample->SetColor(0, 100, 0, QColor(255, 255, 255), false);
    ControlPaint::SetTextColour(lblDescriptors, Qt::black);
    lblDescriptors->setText(QStringLiteral("No results"));
}

// Writes the rows into the list and selects the row at selectIndex (none when the list is
// empty); the selection raises the list's change once.
void wndBarrierfreeColours::fillResults(int selectIndex)
{
    {
        // ResultList makes sure the list exists, and the blocker keeps the row rebuild from
        // raising change.
        const QSignalBlocker block(ResultList());
        lstResults->DeleteAllRows();
        // The list holds no items: its cells are made from the rows when they are read or shown.
        lstResults->setRowCount(int(results.size()));
    }
    lstResults->scrollToTop();
    // -1 clears the selection when there are no rows; otherwise the selection raises change once.
    lstResults->setListIndex(results.empty() ? -1 : selectIndex);
}

void wndBarrierfreeColours::SortBy(int column)
{
    if (!BarrierfreeFilter::IsSortColumn(column))
        return;
    // Clicking the same column again flips the order; a new column starts ascending.
    sortAscending = column == sortColumn ? !sortAscending : true;
    sortColumn = column;
    lstResults->horizontalHeader()->setSortIndicatorShown(true);
    lstResults->horizontalHeader()->setSortIndicator(column, sortAscending ? Qt::AscendingOrder : Qt::DescendingOrder);
    const int selected = lstResults->ListIndex();
    // The selected result's target index, so the same colour stays selected after re-sorting.
    const int keep = selected >= 0 && std::size_t(selected) < results.size() ? results[std::size_t(selected)].index : -1;
    BarrierfreeFilter::Sort(results, sortColumn, sortAscending);
    int at = 0;
    for (std::size_t r = 0; r < results.size(); ++r)
        if (results[r].index == keep)
            at = int(r);
    fillResults(at);
}

void wndBarrierfreeColours::lstResults_Change()
{
    const int row = lstResults->ListIndex();
    // An index outside results, or no source colour, leaves the sample as it was.
    if (row < 0 || std::size_t(row) >= results.size() || !theColor)
        return;
    const Row& r = results[std::size_t(row)];
    sample->SetColor(theColor->H, theColor->L(), theColor->C, r.rgb(), false);
    cvDescriptors[2]->setCaption(QStringLiteral("Info: ") + r.name);
    ControlPaint::SetTextColour(lblDescriptors, theColor->getRGBColor());
    lblDescriptors->setText(BarrierfreeFilter::Descriptor(r));
    lblDescriptors->update();
    pushToFullscreen();
}

void wndBarrierfreeColours::enablebuttons()
{
    // The buttons are on only while a system row is chosen and the result list has rows.
    const bool any = lstSystems->ListIndex() != -1 && lstResults && lstResults->rowCount() > 0;
    for (iButton* b : {topdf, tFullscreen, tChip})
        if (b->iEnabled() != any)
            b->setiEnabled(any);
    // Existing is asked instead of Get, so enabling never creates the bar. Its items copy the
    // buttons' state.
    if (mnuDINColors* bar = mnuDINColors::Existing()) {
        bar->DINFullscreen()->setEnabled(tFullscreen->iEnabled());
        bar->DINPDF()->setEnabled(topdf->iEnabled());
        bar->DINClipboard()->setEnabled(tChip->iEnabled());
    }
}

// ---------------------------------------------------------------------------------------
// Full screen

QColor wndBarrierfreeColours::selectedColour() const { return sample->firstColor; }

QString wndBarrierfreeColours::fullscreenTitle() const
{
    // The source name, a bullet, then the selected row's text; that text is empty before the
    // result list exists.
    return sourceName + QStringLiteral(" • ") + (lstResults ? lstResults->Text() : QString());
}

void wndBarrierfreeColours::pushToFullscreen()
{
    // The update is skipped unless a full-screen window is on air.
    if (!AppRelated::FullscreenOnAir() || !theColor)
        return;
    if (auto* fs = wndFullScreen::Existing())
        fs->UpdateTo(fullscreenTitle(), theColor->getRGBColor(), selectedColour());
}

void wndBarrierfreeColours::ShowInFullscreen()
{
    wndFullScreen* fs = wndFullScreen::Get();
    // With no window or no source colour, nothing is shown.
    if (!fs || !theColor)
        return;
    fs->caller = this;
    fs->isDouble = true;
    fs->SetSize(240, 1, true);
    fs->UpdateTo(fullscreenTitle(), theColor->getRGBColor(), selectedColour());
    fs->show();
}

// ---------------------------------------------------------------------------------------
// Chip and confirmation

QImage wndBarrierfreeColours::Chip() const
{
    // The chip uses the format chosen in mCopyMark. Without a colour it is a null image, and the
    // clipboard is left untouched.
    return theColor ? BarrierfreeChip::Build(*theColor, mCopyMark) : QImage();
}

void wndBarrierfreeColours::CopySampleToClipboard()
{
    const QImage chip = Chip();
    if (!chip.isNull())
        QGuiApplication::clipboard()->setImage(chip);
}

void wndBarrierfreeColours::tChip_Action()
{
    CopySampleToClipboard();
    // mDirection is handed to ClipboardNotice::Step on every tick. The timer repeats, and one
    // already running is not restarted.
    mDirection = -7;
    announce->setSingleShot(false);
    if (!announce->isActive())
        announce->start();
}

void wndBarrierfreeColours::tChip_ConstructContextualMenu()
{
    // Same gate as the copy command: a disabled chip offers no format choice.
    if (!tChip->iEnabled())
        return;
    const QStringList& names = BarrierfreeChip::FormatNames();
    int chosen = -1;
    // A chooser set through SetMenuChooser answers in place of the popup; it gets the names and
    // the current mark.
    if (chooser()) {
        chosen = chooser()(names, mCopyMark);
    } else {
        QMenu menu(this);
        for (int i = 0; i < names.size(); ++i) {
            QAction* a = menu.addAction(names[i]);
            a->setCheckable(true);
            a->setChecked(i == mCopyMark);
            a->setData(i);
        }
        // A dismissed menu returns null, so chosen stays -1 and the mark is kept.
        if (QAction* a = menu.exec(QCursor::pos()))
            chosen = a->data().toInt();
    }
    if (chosen >= 0 && chosen < names.size())
        mCopyMark = chosen;
    // The chip is copied even when no format was chosen.
    CopySampleToClipboard();
}

void wndBarrierfreeColours::announce_Action()
{
    ClipboardNotice::Step(copymsg, content->height(), mDirection, announce);
}

// ---------------------------------------------------------------------------------------
// Report

BarrierfreeFilter::ReportData wndBarrierfreeColours::ReportData() const
{
    // Black when there is no colour. The panel's own "theSample" canvas takes precedence when it
    // is found.
    QColor swatch = theColor ? theColor->getRGBColor() : QColor(0, 0, 0);
    if (auto* s = source->findChild<colorSampleCanvas*>(QStringLiteral("theSample")))
        swatch = s->firstColor;
    // The rows as they are now: nothing that runs meanwhile can change what is reported.
    const std::vector<Row> rows = results;
    return BarrierfreeFilter::BuildReport(source->SystemName, sourceName, chkElevatedRequirement->isChecked(),
                                          LoadedSystem(), swatch, rows);
}

void wndBarrierfreeColours::ExportToPDF()
{
    // The wait cursor covers only gathering the data; it is restored before the PDF is written.
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    const BarrierfreeFilter::ReportData data = ReportData();
    QGuiApplication::restoreOverrideCursor();
    PDFTVR::ToPDF_DINColors(data.lines, data.colours);
}
