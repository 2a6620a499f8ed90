/*
 * Builds and runs the colour-system manager window: a groups list on the left with a movable bar
 * and an info panel below it, a sortable systems list on the right, and a status bar of buttons.
 * Its data lives in GroupsManager's xgroups, whose first entry is the library holding the
 * elements; the other groups refer to library positions, and the lists are refilled from xgroups
 * after each change. A group selection goes through SelectGroupRow to glist_Change, which fills
 * the systems list and calls slist_Change; Event_EnableMenuItems then copies the button states
 * into the shared menu bar. Opened must run first: it loads the groups, and closing saves them.
 * Selected systems can be dragged onto a group row with a MIME payload tagged by process and drag
 * number.
 */
#include "manager/wndGroupManager.h"
#include "manager/ManagerTool.h"
#include "manager/ManagerList.h"
#include "manager/ManagerRows.h"
#include "manager/mnuSysManager.h"

#include "controls/EmptyListNote.h"
#include "controls/InfoCanvas.h"
#include "controls/barCanvas.h"
#include "controls/customcursor.h"
#include "controls/iButton.h"
#include "platform/dialogs/AppRelated.h"
#include "platform/pictures/ImageRead.h"
#include "platform/pictures/Pictures.h"
#include "platform/shell/SharedMenus.h"
#include "platform/text/InfoText.h"
#include "platform/text/LineSplitter.h"
#include "systems/CSFiles.h"
#include "systems/FileCopy.h"
#include "systems/FileTypes.h"
#include "systems/GroupsManager.h"
#include "systems/ManagerHooks.h"
#include "systems/SystemsPrompts.h"
#include "systems/ui/SystemsUi.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDir>
#include <QDrag>
#include <QFile>
#include <QFileInfo>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QPainter>
#include <QPainterPath>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QShortcut>
#include <QStyledItemDelegate>
#include <QTimer>
#include <QUrl>

#include <algorithm>

using GroupsManager::xgroups;
using ManagerRows::Kind;
using ManagerRows::KindOf;

namespace {

// Width of the left column (groups list, bar and info panel) and height of the status bar.
// layoutControls places the rest of the window from these two numbers.
constexpr int kLeftWidth = 245;
constexpr int kStatusHeight = 28;

// Splits 0xRRGGBB into its three bytes; for example, 0x3176D6 gives red 0x31, green 0x76 and blue
// 0xD6.
QColor hex(unsigned rgb) { return QColor((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF); }

// A missing item reads as an empty string, which number() turns into -1.
QString cellText(const QTableWidget* list, int row, int column)
{
    const QTableWidgetItem* item = list->item(row, column);
    return item ? item->text() : QString();
}

// The item is created when the cell has none, so writing into an empty cell works.
void setCellText(QTableWidget* list, int row, int column, const QString& text)
{
    QTableWidgetItem* item = list->item(row, column);
    if (!item) {
        item = new QTableWidgetItem;
        list->setItem(row, column, item);
    }
    item->setText(text);
}

// Hidden columns hold numbers as text. Anything that does not parse, including an empty cell, maps
// to -1; for example, " 12 " gives 12.
int number(const QString& text)
{
    bool ok = false;
    const int v = text.trimmed().toInt(&ok);
    return ok ? v : -1;
}

// Paints the rows of the groups list: background by selection and drag target, bold headers,
// indented group names and the activation box of the selected user group.
class GroupsDelegate : public QStyledItemDelegate {
public:
    // Keeps the address of the window's dragrow, so each paint sees the row currently under a
    // drag.
    GroupsDelegate(ManagerList* list, const int* dragrow) : QStyledItemDelegate(list), m_list(list), m_dragrow(dragrow) {}

    void paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        const int row = index.row();
        const bool selected = option.state & QStyle::State_Selected;
        // The selection colour depends on whether the window is active. In an inactive window, the
        // selected row that is also under a drag gets its own colour.
        QColor bg = hex(0xD0D7E1);
        if (selected)
            bg = m_list->window()->isActiveWindow() ? hex(0x326EBC)
                 : row == *m_dragrow               ? hex(0xFF0000)
                                                   : hex(0xB3D5FF);
        p->fillRect(option.rect, bg);
        const QRect r = option.rect;
        // Only the selected user group draws a box in column 2, using the hidden state in column
        // 3: 0 leaves it empty, 1 draws a bar and 2 fills it. These match GetGroupState's none,
        // some and all.
        if (index.column() == 2 && selected && KindOf(row) == Kind::UserGroup) {
            const int h = r.height();
            const int state = number(cellText(m_list, row, 3));
            // For a 20 px row the box is 12 px square at 4,4 inside the cell. The bar is 8 by 2 px
            // at y 9, and the fill is 8 px square at 6,6.
            p->fillRect(QRect(r.x() + 4, r.y() + 4, h - 8, h - 8), hex(0xE8E8E8));
            p->setPen(hex(0x939393));
            p->drawRect(QRect(r.x() + 4, r.y() + 4, h - 9, h - 9));
            if (state == 1)
                p->fillRect(QRect(r.x() + 6, r.y() + h / 2 - 1, h - 12, 2), hex(0x939393));
            else if (state == 2)
                p->fillRect(QRect(r.x() + 6, r.y() + 6, h - 12, h - 12), hex(0x939393));
        }
        // Text is drawn only in column 0; the other columns show just their background, plus the
        // box.
        if (index.column() != 0)
            return;
        QFont f = option.font;
        const bool header = KindOf(row) == Kind::Header;
        f.setBold(header);
        p->setFont(f);
        p->setPen(header ? hex(0x4D5C7F) : selected && m_list->window()->isActiveWindow() ? Qt::white : Qt::black);
        // Headers start 4 px in and groups 20 px in, so groups sit indented under their header.
        // The name is cut with an ellipsis to the width that remains.
        const QRect textRect = r.adjusted(header ? 4 : 20, 0, -2, 0);
        p->drawText(textRect, Qt::AlignVCenter | Qt::AlignLeft,
                    QFontMetrics(f).elidedText(index.data().toString(), Qt::ElideRight, textRect.width()));
    }

private:
    ManagerList* m_list;
    const int* m_dragrow;
};

// Rows 0, 2, 4, ... of the systems list are tinted.
class SystemsDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    // The tint is painted first, and the default painting then draws selection, text and check box
    // over it.
    void paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        if (index.row() % 2 == 0)
            p->fillRect(option.rect, QColor(240, 245, 250));
        QStyledItemDelegate::paint(p, option, index);
    }
};

class StatusBar : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        // The bottombar picture is stretched over the whole bar on each paint.
        p.drawImage(rect(), Pictures::Get(QStringLiteral("bottombar")));
    }
};

class DragBar : public QWidget {
public:
    // Holds the address of the window's dragbar image, so the image built in Opened appears
    // without rebuilding this widget. While that image is null, nothing is painted.
    DragBar(QWidget* parent, const QImage* bar) : QWidget(parent), m_bar(bar) {}

protected:
    void paintEvent(QPaintEvent*) override
    {
        if (m_bar->isNull())
            return;
        QPainter p(this);
        p.drawImage(QPoint(0, 0), *m_bar);
    }

private:
    const QImage* m_bar;
};

// The translucent insertion bar: blue rounded rectangle, partly transparent inside, opaque edge.
QImage buildDragBar()
{
    // The image has the size of one group row: the left column's width by the rows' fixed 20 px.
    QImage img(kLeftWidth, 20, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    QColor fill = hex(0x3176D6);
    // Alpha 0xFF - 0xCC = 0x33, about a fifth of full strength, for the inside. The 2 px pen keeps
    // full alpha.
    fill.setAlpha(0xFF - 0xCC);
    p.setBrush(fill);
    p.setPen(QPen(hex(0x3176D6), 2));
    // Inset by 1 px so the 2 px pen stays inside the 245 by 20 image.
    p.drawRoundedRect(QRectF(1, 1, kLeftWidth - 2, 18), 4, 4);
    return img;
}

// Extensions accepted for info text files, from the txt drop type.
QStringList textExtensions() { return droptypes::txt().extensionList(); }

// A case-insensitive suffix test, so "NOTES.TXT" matches an extension ".txt".
bool hasExtension(const QString& file, const QStringList& extensions)
{
    for (const QString& e : extensions)
        if (file.endsWith(e, Qt::CaseInsensitive))
            return true;
    return false;
}

// Joins the JPEG, PNG, TIFF and BMP extensions, which tell pictures from text when a file is
// dropped on the panel.
QStringList pictureExtensions()
{
    QStringList out;
    for (const FileType* t : {&droptypes::jpg(), &droptypes::png(), &droptypes::tif(), &droptypes::bmp()})
        out << t->extensionList();
    return out;
}


}

// ---------------------------------------------------------------------------------------------
// Window

wndGroupManager::wndGroupManager()
    : SingleToolWindow(QStringLiteral("wndGroupManager"), ManagerTool::Row())
{
    // The window is deleted when closed, which is why the destructor resets the hooks set below.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Colour Systems Manager"));
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    buildControls();
    AddMenuHandlers();
    // These hooks let other code ask whether the manager is showing, and ask it to reload the
    // library. Each call looks the window up again through Existing() instead of capturing this.
    ManagerHooks::IsManagerVisible = [] {
        wndGroupManager* w = wndGroupManager::Existing();
        return w && w->isVisible();
    };
    ManagerHooks::RefreshMainLibrary = [] {
        if (wndGroupManager* w = wndGroupManager::Existing())
            w->RefreshMainLibrary();
    };
}

wndGroupManager::~wndGroupManager()
{
    // Cleared so that callers elsewhere never reach a window that no longer exists.
    ManagerHooks::IsManagerVisible = nullptr;
    ManagerHooks::RefreshMainLibrary = nullptr;
}

// Gives a button the flat tab face at the given place: 20 px high, with all four borders, centred
// caption and the System font at size 10.
void wndGroupManager::placeButton(iButton* b, int x, int y, int w)
{
    b->setGeometry(x, y, w, 20);
    b->Faces = Pictures::Get(QStringLiteral("emptyTab"));
    b->borderTop = b->borderLeft = b->borderBottom = b->borderRight = true;
    b->CanUnpress = true;
    b->AutoresizeFace = true;
    b->CaptionAlign = 1;
    b->TextFont = QStringLiteral("System");
    b->TextSize = 10;
}

void wndGroupManager::buildControls()
{
    // content holds every control. The window is as large as content plus any menu bar drawn
    // inside the window.
    content = MakeContent();
    // The layout's sizes are those of the content; a menu bar drawn inside the window adds to them.
    QWidget* bar = menuWidget();
    // A native menu bar lies outside the window and adds 0. An in-window bar of 22 px makes the
    // minimum 800 by 602.
    const int menuH = bar && !mnuSysManager::Get()->isNativeMenuBar() ? bar->sizeHint().height() : 0;
    setMinimumSize(800, 580 + menuH);
    resize(880, 580 + menuH);
    content->resize(880, 580);
    const QFont f10 = PixelFont(11);

    glist = new ManagerList(content);
    glist->setObjectName(QStringLiteral("glist"));
    // Starts 456 px high, where the bar begins; layoutControls resizes it later.
    glist->setGeometry(0, 0, kLeftWidth, 456);
    glist->setFrameShape(QFrame::NoFrame);
    // Column 0 shows the name and column 2 the activation box. Columns 1, 3 and 4 are hidden, and
    // column 3 holds the group's activation state as text.
    glist->setColumnCount(5);
    glist->horizontalHeader()->hide();
    glist->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    glist->verticalHeader()->setMinimumSectionSize(20);
    glist->verticalHeader()->setDefaultSectionSize(20);
    glist->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // Single selection: one group shows at a time, and GroupRow reads its row.
    glist->setSelectionMode(QAbstractItemView::SingleSelection);
    glist->setColumnHidden(1, true);
    glist->setColumnHidden(3, true);
    glist->setColumnHidden(4, true);
    glist->setFont(f10);
    // The delegate gets the address of dragrow, which glist_DragOver updates during a drag.
    glist->setItemDelegate(new GroupsDelegate(glist, &dragrow));
    QPalette groupsPalette = glist->palette();
    groupsPalette.setColor(QPalette::Base, hex(0xD0D7E1));
    glist->setPalette(groupsPalette);
    // DropOnly: the list takes drops but starts no drag of its own.
    glist->setAcceptDrops(true);
    glist->viewport()->setAcceptDrops(true);
    glist->setDragDropMode(QAbstractItemView::DropOnly);

    slist = new ManagerList(content);
    slist->setObjectName(QStringLiteral("slist"));
    slist->setGeometry(kLeftWidth, 0, 635, 553);
    // Six columns: name, type, count and activation, then hidden 4 (place in the shown group) and
    // hidden 5 (library position).
    slist->setColumnCount(6);
    slist->setHorizontalHeaderLabels({QStringLiteral("Farbsystem"), QStringLiteral("Typ"), QStringLiteral("Anzahl"),
                                      QStringLiteral("Aktiviert"), QString(), QString()});
    slist->setColumnHidden(4, true);
    slist->setColumnHidden(5, true);
    // Extended selection allows Ctrl and Shift multi-selection, which slist_CellClick and
    // slist_Change filter by type.
    slist->setSelectionMode(QAbstractItemView::ExtendedSelection);
    // The style's smallest row follows the font and would make the rows taller.
    slist->verticalHeader()->setMinimumSectionSize(16);
    slist->verticalHeader()->setDefaultSectionSize(16);
    slist->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    slist->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    // The activation column is not resized by the user. layoutControls sets all four visible
    // columns as shares of the viewport width.
    slist->horizontalHeader()->setSectionResizeMode(3, QHeaderView::Fixed);
    slist->horizontalHeader()->setSortIndicatorShown(false);
    slist->horizontalHeader()->setSectionsClickable(true);
    slist->horizontalHeader()->setHighlightSections(false);
    slist->setFont(f10);
    slist->horizontalHeader()->setFont(f10);
    slist->setItemDelegate(new SystemsDelegate(slist));
    slist->setAcceptDrops(true);
    slist->viewport()->setAcceptDrops(true);
    slist->setDragDropMode(QAbstractItemView::DropOnly);

    // cvInfo is the bar between the groups list and the info panel. The user drags it between 160
    // px and LimitBottom, which layoutControls updates, and it reports moves through ResizeAll.
    cvInfo = new barCanvas(content);
    cvInfo->setObjectName(QStringLiteral("cvInfo"));
    cvInfo->setGeometry(0, 456, kLeftWidth, 20);
    cvInfo->IsSplitter = true;
    cvInfo->LiveResize = true;
    cvInfo->LimitTop = 160;
    cvInfo->LimitBottom = 456;
    cvInfo->setBorderTop(true);
    cvInfo->setBorderBottom(true);
    cvInfo->setBold(true);
    cvInfo->open();
    // The event filter shows an open hand over the bar and resets the cursor when the pointer
    // leaves.
    cvInfo->installEventFilter(this);

    info = new InfoCanvas(content);
    info->setObjectName(QStringLiteral("info"));
    // The info panel starts below the bar at 476 = 456 + 20 and reaches down to the status bar at
    // 553.
    info->setGeometry(0, 476, kLeftWidth, 77);
    info->Background = hex(0xFFFFFF);
    info->setGutter(9);
    info->setInset(7);
    info->setTextOffset(80);
    info->setTextSize(10);
    info->setTextFont(QStringLiteral("System"));
    // Drops on the panel are handled in eventFilter, which passes the first dropped file on as a
    // picture or info text.
    info->setAcceptDrops(true);
    info->setContextMenuPolicy(Qt::CustomContextMenu);
    info->open();
    info->installEventFilter(this);

    // A hidden editor that takes the info panel's place while info text is edited. At y 592 it
    // lies below the 580 px content, out of sight.
    editinfo = new QPlainTextEdit(content);
    editinfo->setObjectName(QStringLiteral("editinfo"));
    editinfo->setGeometry(0, 592, 246, 77);
    editinfo->setFrameShape(QFrame::NoFrame);
    editinfo->setTabChangesFocus(true);
    editinfo->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    editinfo->setFont(f10);
    editinfo->setPlainText(QStringLiteral(" "));
    editinfo->hide();
    // Filtered so Ctrl+Return accepts the edit and losing focus cancels it.
    editinfo->installEventFilter(this);

    cvstatus = new StatusBar(content);
    cvstatus->setObjectName(QStringLiteral("cvstatus"));
    cvstatus->setGeometry(0, 552, 880, kStatusHeight);

    // Creates a tab-faced button at y 4 of its parent, with the given left edge and width.
    auto button = [&](const char* name, const QString& caption, int x, int w, QWidget* parent) {
        auto* b = new iButton(parent);
        b->setObjectName(QLatin1String(name));
        b->setCaption(caption);
        placeButton(b, x, 4, w);
        return b;
    };
    // The status buttons sit edge to edge: addgroup runs from 11 to 121 and removegroup from 121
    // to 231.
    addgroup = button("addgroup", QStringLiteral("Gruppe erstellen"), 11, 110, cvstatus);
    removegroup = button("removegroup", QStringLiteral("Gruppe entfernen"), 121, 110, cvstatus);
    addsystem = button("addsystem", QStringLiteral("Neue Gruppe aus Auswahl"), 256, 154, cvstatus);
    removesystem = button("removesystem", QStringLiteral("Aus Gruppe entfernen"), 410, 120, cvstatus);
    addbcs = button("addbcs", QStringLiteral("BCS Importieren"), 530, 120, cvstatus);
    convertionButton = button("convertionButton", QStringLiteral("Konvertierung"), 650, 132, cvstatus);
    convertionButton->HasMenu = true;
    convertionButton->setToolTip(QStringLiteral("Textdatei konvertieren"));
    exitManager = button("exitManager", QStringLiteral("Fertig"), 806, 70, cvstatus);
    exitManager->setBold(true);
    // The three edit buttons end at the left column's edge: 159 + 86 = 245 and 183 + 62 = 245.
    // Opened and layoutControls move them to the bar's y.
    editEdit = button("editEdit", QStringLiteral("Info bearbeiten"), 159, 86, content);
    editOK = button("editOK", QStringLiteral("Ok"), 159, 25, content);
    editCancel = button("editCancel", QStringLiteral("Abbrechen"), 183, 62, content);
    for (iButton* b : {editEdit, editOK, editCancel}) {
        b->borderRight = false;
        b->setCursor(Qt::ArrowCursor); // not the splitter's open hand beside it
    }
    editOK->setCaptionColor(hex(0x333333));
    editCancel->setCaptionColor(hex(0x333333));
    editCancel->TextXOffset = 1;
    // Each button gets the 11 px font and is opened before use.
    for (iButton* b : {addgroup, removegroup, addsystem, removesystem, addbcs, convertionButton, exitManager, editEdit,
                       editOK, editCancel}) {
        b->setFont(f10);
        b->open();
    }

    // cancelInfo lies at y -50, above the content, and is reached only through the Escape
    // shortcut. It starts disabled.
    cancelInfo = new QPushButton(QStringLiteral("cancel edit info"), content);
    cancelInfo->setObjectName(QStringLiteral("cancelInfo"));
    cancelInfo->setGeometry(337, -50, 313, 20);
    cancelInfo->setEnabled(false);
    // Escape presses the hidden cancel button while it is enabled, and only then takes the
    // key (the name editor of the groups list keeps its own Escape otherwise).
    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    escape->setObjectName(QStringLiteral("escapeShortcut"));
    escape->setEnabled(false);
    // Escape clicks cancelInfo, whose slot pushes editCancel and then disables it again.
    connect(escape, &QShortcut::activated, cancelInfo, &QPushButton::click);
    // Watched so the Escape shortcut is switched on and off together with cancelInfo.
    cancelInfo->installEventFilter(this);

    // cvdrag is the drag cursor the window draws itself, parked above the content until
    // glist_DragOver shows it. Its three faces stand for adding, refused and a new group.
    cvdrag = new customcursor(content);
    cvdrag->setObjectName(QStringLiteral("cvdrag"));
    cvdrag->setGeometry(252, -61, 32, 32);
    cvdrag->face1 = Pictures::Get(QStringLiteral("cursadd"));
    cvdrag->face2 = Pictures::Get(QStringLiteral("cursnotallowed"));
    cvdrag->face3 = Pictures::Get(QStringLiteral("cursnew"));
    // It ignores the mouse, so drag and mouse events reach the lists beneath it.
    cvdrag->setAttribute(Qt::WA_TransparentForMouseEvents);
    cvdrag->open();
    cvdrag->hide();

    cvdragbar = new DragBar(content, &dragbar);
    cvdragbar->setObjectName(QStringLiteral("cvdragbar"));
    cvdragbar->setGeometry(0, -49, kLeftWidth, 20);
    cvdragbar->setAttribute(Qt::WA_TransparentForMouseEvents);

    // Single shot of 300 ms: a press in the systems list starts it, its timeout begins the drag,
    // and slist_Change stops it if the button is already up.
    dragtimer = new QTimer(this);
    dragtimer->setObjectName(QStringLiteral("dragtimer"));
    dragtimer->setInterval(300);
    dragtimer->setSingleShot(true);
    connect(dragtimer, &QTimer::timeout, this, &wndGroupManager::dragtimer_Action);

    // ---- groups list events
    glist->cellClick = [this](int row, int column, QPoint, Qt::KeyboardModifiers mods) {
        return glist_CellClick(row, column, mods);
    };
    glist->doubleClick = [this] { glist_DoubleClick(); };
    // Returning true consumes the key.
    glist->keyDown = [this](QKeyEvent* e) {
        const int r = GroupRow();
        const bool user = KindOf(r) == Kind::UserGroup;
        // While a group name is being typed, the editor keeps every key.
        if (glist->isEditing())
            return false;
        if ((e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) && user) {
            RenameGroupRow(r);
            return true;
        }
        if (e->key() == Qt::Key_Delete && user) {
            removegroup->Push();
            return true;
        }
        if (e->text() == QLatin1String("+")) {
            addgroup->Push();
            return true;
        }
        // The arrow keys step over the header rows.
        if (e->key() == Qt::Key_Up || e->key() == Qt::Key_Down) {
            const int step = e->key() == Qt::Key_Up ? -1 : 1;
            // With no selection, Down starts at row 1. Header rows are skipped, so with a header
            // at row 3, Down from row 2 reaches row 4. Arrows never select row 0, since next must
            // be at least 1.
            int next = (r < 0 ? 0 : r) + step;
            while (next >= 0 && next < glist->rowCount() && KindOf(next) == Kind::Header)
                next += step;
            if (next >= 1 && next < glist->rowCount())
                SelectGroupRow(next);
            return true;
        }
        return false;
    };
    // Selection changes made during glist_Change are ignored, so the refresh does not start itself
    // again.
    connect(glist, &QTableWidget::itemSelectionChanged, this, [this] {
        if (!m_inGroupChange)
            glist_Change();
    });
    // When the name editor closes, the name of the row being renamed is committed.
    connect(glist->itemDelegate(), &QAbstractItemDelegate::closeEditor, this, [this] {
        if (m_renameRow >= 0)
            glist_CellAction(m_renameRow);
    });
    glist->dragMove = [this](QPoint pos, const QMimeData* data) { return glist_DragOver(pos, data); };
    glist->dragLeave = [this] { glist_DragExit(); };
    glist->drop = [this](QPoint pos, const QMimeData* data) { glist_DropObject(pos, data); };

    // ---- systems list events
    slist->cellClick = [this](int row, int column, QPoint, Qt::KeyboardModifiers mods) {
        return slist_CellClick(row, column, mods);
    };
    slist->mouseDown = [this](QPoint pos) {
        // A press in a list that already has a selection arms the drag.
        if (slist->selectedRowCount() > 0 && slist->rowAtPoint(pos) >= 0)
            dragtimer->start();
    };
    slist->doubleClick = [this] { slist_DoubleClick(); };
    // Return opens the editor for the first selected system. Delete removes only where the remove
    // button works, and Space toggles the first selected row's activation box.
    slist->keyDown = [this](QKeyEvent* e) {
        const int r = slist->firstSelectedRow();
        if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
            slist_DoubleClick();
            return true;
        }
        if (e->key() == Qt::Key_Delete) {
            const Kind k = KindOf(GroupRow());
            if (k == Kind::Library || k == Kind::UserGroup) {
                removesystem->Push();
                return true;
            }
            return false;
        }
        if (e->key() == Qt::Key_Space) {
            if (r >= 0) {
                // The box is flipped with signals blocked and then applied directly, so
                // itemChanged does not apply the same toggle a second time.
                QTableWidgetItem* box = slist->item(r, 3);
                if (box && (box->flags() & Qt::ItemIsUserCheckable)) {
                    {
                        const QSignalBlocker block(slist);
                        box->setCheckState(box->checkState() == Qt::Checked ? Qt::Unchecked : Qt::Checked);
                    }
                    slist_CellAction(r, 3);
                }
            }
            // Space is consumed even without a row or a checkable box, so the list does nothing
            // else with it.
            return true;
        }
        return false;
    };
    connect(slist, &QTableWidget::itemSelectionChanged, this, [this] { slist_Change(); });
    // A box toggled with the mouse arrives here as itemChanged in column 3.
    connect(slist, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* item) {
        if (item->column() == 3)
            slist_CellAction(item->row(), 3);
    });
    connect(slist->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int column) {
        // A click on the column already sorted ascending turns it descending; any other header
        // click sorts ascending.
        const Qt::SortOrder order = column == m_sortColumn && m_sortOrder == Qt::AscendingOrder ? Qt::DescendingOrder
                                                                                                 : Qt::AscendingOrder;
        SortSystems(column, order);
    });
    // Only drags that carry at least one .bcs file are accepted. The group drag cursor is hidden
    // once the pointer is over this list.
    slist->dragMove = [this](QPoint, const QMimeData* data) {
        if (cvdrag->isVisible())
            cvdrag->hide();
        for (const QString& f : ManagerRows::DroppedFiles(data))
            if (f.endsWith(QLatin1String(".bcs"), Qt::CaseInsensitive))
                return true;
        return false;
    };
    slist->drop = [this](QPoint, const QMimeData* data) { slist_DropFiles(ManagerRows::DroppedFiles(data)); };

    // ---- info panel and buttons
    connect(info, &QWidget::customContextMenuRequested, this, [this](const QPoint& pos) {
        // The menu is built from info_ContextualMenuItems, with "-" as a separator, and the chosen
        // item's text is passed back. With no items, no menu opens.
        const QStringList items = info_ContextualMenuItems();
        if (items.isEmpty())
            return;
        QMenu menu(this);
        menu.setObjectName(QStringLiteral("infoContextMenu"));
        for (const QString& t : items) {
            if (t == QLatin1String("-"))
                menu.addSeparator();
            else
                menu.addAction(t);
        }
        if (QAction* chosen = menu.exec(info->mapToGlobal(pos)))
            info_ContextualMenuAction(chosen->text());
    });
    connect(cvInfo, &barCanvas::ResizeAll, this, &wndGroupManager::cvInfo_ResizeAll);
    connect(editEdit, &iButton::Action, this, &wndGroupManager::DoEditinfo);
    connect(editOK, &iButton::Action, this, &wndGroupManager::editOK_Action);
    connect(editCancel, &iButton::Action, this, &wndGroupManager::editCancel_Action);
    connect(cancelInfo, &QPushButton::clicked, this, &wndGroupManager::cancelInfo_Action);

    // A new group starts with type "any" and no systems.
    connect(addgroup, &iButton::Action, this, [this] { NewGroup(QStringLiteral("any"), QString()); });
    connect(removegroup, &iButton::Action, this, &wndGroupManager::DeleteGroup);
    connect(addsystem, &iButton::Action, this, &wndGroupManager::GroupSelection);
    connect(removesystem, &iButton::Action, this, &wndGroupManager::RemoveSelection);
    connect(addbcs, &iButton::Action, this, &wndGroupManager::ImportBCS);
    // The button face runs the last chosen conversion; its menu chooses a conversion and runs it.
    connect(convertionButton, &iButton::Action, this, [this] { DoConversion(conversionMenu); });
    connect(convertionButton, &iButton::MenuChanged, this, &wndGroupManager::convertionButton_MenuChanged);
    connect(exitManager, &iButton::Action, this, &wndGroupManager::close);
    // Menu items follow these buttons whenever their enabled state changes.
    for (iButton* b : {addgroup, removegroup, addsystem, removesystem})
        connect(b, &iButton::EnabledStatusChanged, this, &wndGroupManager::Event_EnableMenuItems);
}

void wndGroupManager::AddMenuHandlers()
{
    mnuSysManager* bar = mnuSysManager::Get();
    // Items the menu bar lacks are skipped.
    auto bind = [&](const char* name, auto handler) {
        if (QAction* a = bar->Item(QLatin1String(name)))
            connect(a, &QAction::triggered, this, handler);
    };
    bind("MnuConvertCLF", [this] { DoConversion(0); });
    bind("MnuConvertFolder", [this] { DoConversion(1); });
    bind("CloseWindow", [this] { close(); });
    bind("GroupSelectionMenu", [this] { GroupSelection(); });
    bind("NewGroupMenu", [this] { NewGroup(QStringLiteral("any"), QString()); });
    bind("RemoveGroupMenu", [this] { DeleteGroup(); });
    bind("RemoveSelectionMenu", [this] { RemoveSelection(); });
    bind("AddBCSMenu", [this] { ImportBCS(); });
    // Acts as a toggle: a fully active group (state 2) is switched off, and any other state is
    // switched on, like a click on its box.
    bind("EnableGroupMenu", [this] {
        const int r = GroupRow();
        if (KindOf(r) == Kind::UserGroup)
            Enabledisablegroup(number(cellText(glist, r, 3)) != 2);
    });
    bind("DisableGroupMenu", [this] {
        if (KindOf(GroupRow()) == Kind::UserGroup)
            Enabledisablegroup(false);
    });
    bind("EditGroupInfoMenu", [this] { DoEditinfo(); });
    // The Edit items act on the text field being typed in.
    auto edit = [](auto textEditSlot, auto lineEditSlot) {
        // The returned lambda calls the QPlainTextEdit or QLineEdit slot of whichever field has
        // focus; other widgets are left alone.
        return [textEditSlot, lineEditSlot] {
            QWidget* f = QApplication::focusWidget();
            if (auto* t = qobject_cast<QPlainTextEdit*>(f))
                (t->*textEditSlot)();
            else if (auto* l = qobject_cast<QLineEdit*>(f))
                (l->*lineEditSlot)();
        };
    };
    bind("EditCut", edit(&QPlainTextEdit::cut, &QLineEdit::cut));
    bind("EditCopy", edit(&QPlainTextEdit::copy, &QLineEdit::copy));
    bind("EditPaste", edit(&QPlainTextEdit::paste, &QLineEdit::paste));
    // Delete removes the selected text in either kind of field.
    bind("EditDelete", [] {
        QWidget* f = QApplication::focusWidget();
        if (auto* t = qobject_cast<QPlainTextEdit*>(f))
            t->textCursor().removeSelectedText();
        else if (auto* l = qobject_cast<QLineEdit*>(f))
            l->del();
    });
    bind("EditSelectAll", edit(&QPlainTextEdit::selectAll, &QLineEdit::selectAll));
    // Each menu recomputes its items' enabled state just before it opens.
    for (QMenu* m : bar->findChildren<QMenu*>())
        connect(m, &QMenu::aboutToShow, this, &wndGroupManager::Event_EnableMenuItems);
}

void wndGroupManager::Opened()
{
    // The library folder: without it the window does not open and its closing writes nothing.
    const QString root = CSFiles::xparent.isEmpty() ? QString() : CSFiles::xparent + QStringLiteral("/Colour Systems");
    // For example, xparent "/data" gives "/data/Colour Systems". An empty xparent, or a folder
    // that cannot be created, ends the opening with a message.
    if (root.isEmpty() || !QDir().mkpath(root)) {
        // m_openFailed keeps setVisible from showing the window and closeEvent from saving
        // anything.
        m_openFailed = true;
        SystemsPrompts::Message(QStringLiteral("Farbsystem-Manager"),
                                QStringLiteral("Der Ordner „Colour Systems“ ist nicht verfügbar."));
        deleteLater();
        return;
    }
    // rootpath is set only once the folder exists.
    CSFiles::rootpath = root;
    if (!closeOtherWindows()) {
        // A window kept itself open (its user chose to keep unsaved work): the manager stays shut.
        m_openFailed = true;
        deleteLater();
        return;
    }
    // These buttons start enabled; the three edit buttons are then hidden until a selection offers
    // them.
    for (iButton* b : {editOK, editCancel, editEdit, addgroup, addbcs})
        b->Enable();
    editOK->hide();
    editCancel->hide();
    editEdit->hide();
    // The bar image is built here, before any drag can show it through cvdragbar.
    dragbar = buildDragBar();
    selectionType = QStringLiteral("all");
    // The groups are loaded before showGroups fills the list. Row 1, the library, is then selected
    // so the systems list starts filled.
    GroupsManager::LoadGroups();
    convertionButton->MenuEntries = QStringLiteral("Textdatei konvertieren|Verzeichnis konvertieren");
    showGroups();
    addsystem->Disable();
    removesystem->Disable();
    removegroup->Disable();
    setWindowTitle(AppRelated::ApplicationName(false, false) + QStringLiteral(" • Farbsystem-Manager"));
    SelectGroupRow(1);
    // The edit buttons move to the bar's current y.
    for (iButton* b : {editOK, editEdit, editCancel})
        b->move(b->x(), cvInfo->y());
    crtelementindex = -1;
    layoutControls();
}

void wndGroupManager::setVisible(bool visible)
{
    // A failed opening never shows, even when a caller still calls show().
    if (visible && m_openFailed)
        return;
    SingleToolWindow::setVisible(visible);
}

bool wndGroupManager::closeOtherWindows()
{
    // Each window is asked once; a window that refuses ends the walk.
    const QString appName = AppRelated::ApplicationName(false, false);
    const QList<QWidget*> windows = QApplication::topLevelWidgets();
    for (QWidget* w : windows) {
        if (w == this || !w->isVisible() || qobject_cast<QMenu*>(w) || w->windowType() == Qt::Popup ||
            w->windowType() == Qt::ToolTip || (w->windowFlags() & Qt::FramelessWindowHint))
            continue; // menus, tips and the loader's splash are no working windows
        const QString t = w->windowTitle();
        // The window titled with the application name, this window and the menu bar widget are
        // kept open.
        if (t == appName || t == windowTitle() || w == menuWidget())
            continue;
        // close() returns false when a window refuses, and the whole walk stops there.
        if (!w->close())
            return false;
    }
    return true;
}

void wndGroupManager::closeEvent(QCloseEvent* e)
{
    if (!m_openFailed) {
        // An info edit still open is cancelled, not stored.
        if (editinfo->isVisible())
            editCancel_Action();
        // A library that could not be read is not written back empty over its file.
        if (!xgroups.empty())
            GroupsManager::SaveGroups();
        // After saving, the systems folder is scanned again, if one is set.
        if (!CSFiles::CSystemsFolder.isEmpty())
            CSFiles::ScanAllSystems(CSFiles::CSystemsFolder);
    }
    SingleToolWindow::closeEvent(e);
    // The palette hook runs on every close when it is set, also after a failed opening.
    if (ShellHooks::ShowPalette)
        ShellHooks::ShowPalette();
}

void wndGroupManager::resizeEvent(QResizeEvent* e)
{
    SingleToolWindow::resizeEvent(e);
    layoutControls();
}

// Locks of the layout: the left column keeps its width, the systems list grows with the
// window, the status bar and the info bar keep their distance to the bottom edge.
void wndGroupManager::layoutControls()
{
    // resizeEvent can arrive before content exists or before it has a size.
    if (!content)
        return;
    const int W = content->width(), H = content->height();
    if (W <= 0 || H <= 0)
        return;
    // The systems list reaches 1 px into the status bar: its bottom is at H - 27, and the status
    // bar starts at H - 28.
    slist->setGeometry(kLeftWidth, 0, W - kLeftWidth, H - kStatusHeight + 1);
    cvstatus->setGeometry(0, H - kStatusHeight, W, kStatusHeight);
    // exitManager keeps 74 px from the right edge, so W = 880 puts it at 806, its first position.
    exitManager->move(W - 74, exitManager->y());
    // The bar can go no lower than 124 px above the bottom. That leaves the info panel at least
    // 124 - 28 - 20 = 76 px.
    cvInfo->LimitBottom = H - 124;
    // m_barGap is the bar's distance from the bottom edge, kept across resizes and clamped to
    // 160..H - 124. With H = 580 and a gap of 124, top is 456.
    const int top = std::clamp(H - m_barGap, 160, H - 124);
    cvInfo->move(0, top);
    // s is the height from the bar's top down to the status bar. The panel gets s - 20 below the
    // bar's own 20 px, so H = 580 and top = 456 give s = 96 and a 76 px panel.
    const int s = H - kStatusHeight - top;
    glist->resize(kLeftWidth, top);
    info->setGeometry(0, top + 20, kLeftWidth, s - 20);
    // An open editor follows the panel; a hidden one is parked 20 px below the content.
    if (editinfo->isVisible())
        editinfo->setGeometry(0, top + 20, kLeftWidth + 1, s - 20);
    else
        editinfo->move(0, H + 20);
    for (iButton* b : {editOK, editEdit, editCancel})
        b->move(b->x(), top);
    // Column 0 takes 9/10 of 245 = 220 px, and column 2 gets the remaining 25 px for the box.
    glist->setColumnWidth(0, kLeftWidth * 9 / 10);
    glist->setColumnWidth(2, kLeftWidth - kLeftWidth * 9 / 10);
    const int sw = slist->viewport()->width();
    // Shares of the viewport width for name, type, count and activation. A 600 px viewport gives
    // 270, 180, 60 and 90 px.
    const int parts[] = {45, 30, 10, 15};
    for (int c = 0; c < 4; ++c)
        slist->setColumnWidth(c, sw * parts[c] / 100);
}

void wndGroupManager::cvInfo_ResizeAll()
{
    const int t = cvInfo->y();
    const int s = content->height() - kStatusHeight - t;
    // A bar leaving 96 px or less down to the status bar moves nothing else. With content 580 px
    // high, y 457 gives s = 95 and is not applied.
    if (s <= 96)
        return;
    // The gap is remembered, so layoutControls keeps the bar this far from the bottom on later
    // resizes.
    m_barGap = content->height() - t;
    glist->resize(kLeftWidth, t);
    info->setGeometry(0, t + 20, kLeftWidth, s - 20);
    if (editinfo->isVisible())
        editinfo->setGeometry(0, t + 20, kLeftWidth + 1, s - 20);
    for (iButton* b : {editOK, editEdit, editCancel})
        b->move(b->x(), t);
}

bool wndGroupManager::eventFilter(QObject* watched, QEvent* e)
{
    if (watched == cancelInfo && e->type() == QEvent::EnabledChange) {
        // Found by its object name, because the shortcut exists only as a local in buildControls.
        if (auto* escape = findChild<QShortcut*>(QStringLiteral("escapeShortcut")))
            escape->setEnabled(cancelInfo->isEnabled());
    } else if (watched == cvInfo) {
        if (e->type() == QEvent::Enter)
            cvInfo->setCursor(Qt::OpenHandCursor);
        else if (e->type() == QEvent::Leave)
            cvInfo->unsetCursor();
    } else if (watched == editinfo) {
        if (e->type() == QEvent::KeyPress) {
            auto* k = static_cast<QKeyEvent*>(e);
            // Ctrl+Return accepts the edit; plain Return stays a line break in the text.
            if ((k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) && (k->modifiers() & Qt::ControlModifier)) {
                editOK->Push();
                return true;
            }
        } else if (e->type() == QEvent::FocusOut && editinfo->isVisible()) {
            auto* fe = static_cast<QFocusEvent*>(e);
            // A menu opening or the window losing the focus is no end of the editing.
            if (fe->reason() != Qt::PopupFocusReason && fe->reason() != Qt::ActiveWindowFocusReason)
                editCancel->Push();
        }
    } else if (watched == info) {
        // Drags over the panel are accepted whenever they carry files. What each file holds is
        // checked only on the drop.
        if (e->type() == QEvent::DragEnter || e->type() == QEvent::DragMove) {
            auto* d = static_cast<QDragMoveEvent*>(e);
            if (!ManagerRows::DroppedFiles(d->mimeData()).isEmpty())
                d->acceptProposedAction();
            else
                d->ignore();
            return true;
        }
        if (e->type() == QEvent::Drop) {
            auto* d = static_cast<QDropEvent*>(e);
            const QStringList files = ManagerRows::DroppedFiles(d->mimeData());
            if (!files.isEmpty()) {
                // Only the first of several dropped files is used.
                info_DropFile(files.front());
                d->acceptProposedAction();
            }
            return true;
        }
    }
    // Events the branches above do not return for go on to the base class.
    return SingleToolWindow::eventFilter(watched, e);
}

// ---------------------------------------------------------------------------------------------
// Groups list

void wndGroupManager::showGroups()
{
    // A name being typed belongs to a row that the rebuild replaces: the group keeps its name.
    m_renameRow = -1;
    // Group positions that no library entry answers to (an outdated or hand-edited groups
    // file) are dropped before any list is filled from them.
    if (!xgroups.empty())
        for (size_t g = 1; g < xgroups.size(); ++g)
            xgroups[g].dropPositionsOutside(xgroups.front().elements.size());
    {
        // The list is rebuilt with signals blocked, so no selection change fires while rows are
        // half filled.
        const QSignalBlocker block(glist);
        GroupsManager::ShowGroups(glist);
        if (glist->columnCount() < 5)
            glist->setColumnCount(5);
        // Each cell gets an item, so later reads and flag changes never meet a missing item.
        // Header rows lose ItemIsSelectable and cannot be chosen.
        for (int r = 0; r < glist->rowCount(); ++r) {
            for (int c = 0; c < glist->columnCount(); ++c)
                if (!glist->item(r, c))
                    glist->setItem(r, c, new QTableWidgetItem);
            for (int c = 0; c < glist->columnCount(); ++c) {
                QTableWidgetItem* item = glist->item(r, c);
                item->setFlags(KindOf(r) == Kind::Header ? Qt::ItemIsEnabled : Qt::ItemIsEnabled | Qt::ItemIsSelectable);
            }
        }
    }
    glist->setColumnHidden(1, true);
    glist->setColumnHidden(3, true);
    glist->setColumnHidden(4, true);
}

// -1 when no group is selected. The list allows one selected row, so this is the shown group.
int wndGroupManager::GroupRow() const { return glist->firstSelectedRow(); }

// Header rows and rows out of range leave the list without a selection. In either case
// glist_Change runs unless a group change is already under way.
void wndGroupManager::SelectGroupRow(int row)
{
    {
        const QSignalBlocker block(glist);
        glist->clearSelection();
        if (row >= 0 && row < glist->rowCount() && KindOf(row) != Kind::Header) {
            glist->setCurrentCell(row, 0, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
            glist->scrollToItem(glist->item(row, 0));
        }
    }
    // Repaints so the delegate's colours follow the selection, which was changed while signals
    // were blocked.
    glist->viewport()->update();
    if (!m_inGroupChange)
        glist_Change();
}

void wndGroupManager::glist_Change()
{
    // Held for the whole refresh, so slist_Change, SelectGroupRow and the selection signal do not
    // start the group change again.
    m_inGroupChange = true;
    const int r = GroupRow();
    crtelementindex = -1;
    removegroup->Disable();
    const Kind kind = KindOf(r);
    // The edit button is offered for any real group row, not for headers or no selection.
    showEditEdit(kind != Kind::None && kind != Kind::Header);
    const int g = ManagerRows::GroupIndex(r);
    if (g >= 0 && g < static_cast<int>(xgroups.size())) {
        const colorsystemsGroup& group = xgroups[g];
        {
            const QSignalBlocker block(slist);
            // Every group except the library itself is filled with the library passed in as well;
            // afterwards all cells are made read-only.
            SystemsLists::fillSystemsList(group, slist, g == 0 ? nullptr : &xgroups.front(), false, false);
            // Rows of a group list name their place in the group; skipped positions never occur,
            // as positions outside the library are dropped before filling.
            for (int row = 0; row < slist->rowCount(); ++row)
                for (int c = 0; c < 6; ++c)
                    if (QTableWidgetItem* item = slist->item(row, c))
                        item->setFlags(item->flags() & ~Qt::ItemIsEditable);
        }
        // Only user groups have an activation state to show and can be removed.
        if (kind == Kind::UserGroup) {
            SetGroupState();
            removegroup->Enable();
        }
        // The note for an empty list tells an empty library apart from an empty group.
        const bool noLibrary = xgroups.front().elements.empty();
        EmptyListNote::Set(slist, noLibrary ? QStringLiteral("Die Bibliothek enthält keine Farbsysteme.\n\n"
                                                             "Nehmen Sie Farbsysteme mit „BCS Importieren“ oder "
                                                             "„Konvertierung“ auf.")
                                            : QStringLiteral("Diese Gruppe enthält keine Farbsysteme."));
        cvInfo->setCaption(group.name);
        info->UpdateTo(group.description, SystemsLists::getArtwork(group));
    } else if (kind == Kind::None) {
        cvInfo->setCaption(QStringLiteral("Info"));
        info->UpdateTo(QStringLiteral("Keine Auswahl"), QImage());
        const QSignalBlocker block(slist);
        slist->setRowCount(0);
    }
    // A sort the user chose is applied again to each refilled list.
    if (m_sortColumn >= 0)
        SortSystems(m_sortColumn, m_sortOrder);
    // slist_Change sets the buttons and selectionType for the freshly filled list.
    slist_Change();
    m_inGroupChange = false;
    Event_EnableMenuItems();
}

bool wndGroupManager::glist_CellClick(int row, int column, Qt::KeyboardModifiers)
{
    // Returns true to swallow the click. Headers never select, and a click on the box of the
    // already selected user group switches its activation instead of selecting it.
    const Kind k = KindOf(row);
    if (k == Kind::Header)
        return true;
    if (k == Kind::UserGroup && column == 2 && row == GroupRow()) {
        // State 2 (all active) switches every system off; 0 or 1 switches them all on.
        Enabledisablegroup(number(cellText(glist, row, 3)) != 2);
        return true;
    }
    return false;
}

void wndGroupManager::glist_DoubleClick()
{
    const int r = GroupRow();
    if (KindOf(r) == Kind::UserGroup)
        RenameGroupRow(r);
}

void wndGroupManager::RenameGroupRow(int row)
{
    QTableWidgetItem* item = glist->item(row, 0);
    if (!item || KindOf(row) != Kind::UserGroup)
        return;
    // m_renameRow marks the edit, so closeEditor commits it and the Edit menu stays enabled while
    // typing.
    m_renameRow = row;
    // The item is editable only for this rename; glist_CellAction removes the flag again.
    item->setFlags(item->flags() | Qt::ItemIsEditable);
    glist->setFocus();
    glist->editItem(item);
    Event_EnableMenuItems();
}

void wndGroupManager::glist_CellAction(int row)
{
    // Cleared first, so a second closeEditor does not commit the name again.
    m_renameRow = -1;
    QTableWidgetItem* item = glist->item(row, 0);
    const int g = ManagerRows::GroupIndex(row);
    if (!item || KindOf(row) != Kind::UserGroup || g >= static_cast<int>(xgroups.size()))
        return;
    const QSignalBlocker block(glist);
    // A name keeps no blanks around it, just as groups.xml gives it back.
    const QString typed = item->text().trimmed();
    // A blank name keeps the old one and the cell shows it again. "  Blues " is stored as "Blues".
    if (!typed.isEmpty())
        xgroups[g].name = typed;
    item->setText(xgroups[g].name);
    item->setFlags(item->flags() & ~Qt::ItemIsEditable);
    if (row == GroupRow())
        cvInfo->setCaption(xgroups[g].name);
    Event_EnableMenuItems();
}

void wndGroupManager::NewGroup(const QString& grouptype, const QString& indexes)
{
    // Nothing is created while fewer than four groups exist.
    if (xgroups.size() < 4)
        return;
    colorsystemsGroup group(indexes, grouptype);
    // Positions past the library's end are dropped at once, as showGroups does for groups read
    // from file.
    group.dropPositionsOutside(xgroups.front().elements.size());
    xgroups.push_back(std::move(group));
    showGroups();
    // The new group is appended, so its row is the last row. It is selected, and its name is
    // opened for typing.
    const int row = glist->rowCount() - 1;
    SelectGroupRow(row);
    RenameGroupRow(row);
    // Disabled again after the selection enabled it through glist_Change.
    removegroup->Disable();
}

void wndGroupManager::DeleteGroup()
{
    const int r = GroupRow();
    const int g = ManagerRows::GroupIndex(r);
    if (KindOf(r) != Kind::UserGroup || g >= static_cast<int>(xgroups.size()))
        return;
    // Erasing shifts the later groups down, so the list is rebuilt before any row is selected.
    xgroups.erase(xgroups.begin() + g);
    showGroups();
    // With fewer than 7 rows left, row 1 (the library) is selected; otherwise the last row is.
    SelectGroupRow(glist->rowCount() < 7 ? 1 : glist->rowCount() - 1);
}

void wndGroupManager::GroupSelection()
{
    QStringList positions;
    for (int p : SelectedPositions())
        positions << QString::number(p);
    if (positions.isEmpty())
        return;
    // Library positions are joined with dots, so 4, 9 and 12 become "4.9.12". The new group takes
    // the type of the selection.
    NewGroup(selectionType, positions.join(u'.'));
}

void wndGroupManager::Enabledisablegroup(bool activate)
{
    const int r = GroupRow();
    const int g = ManagerRows::GroupIndex(r);
    if (KindOf(r) != Kind::UserGroup || g >= static_cast<int>(xgroups.size()))
        return;
    // Every row of the shown group is switched, selected or not.
    std::vector<int> positions;
    for (int i = 0; i < slist->rowCount(); ++i)
        if (const int p = libraryPositionOfRow(i); p >= 0)
            positions.push_back(p);
    QString why;
    // EnableSystems returns the names it left unchanged and writes its reason into why.
    const QStringList failed = GroupsManager::EnableSystems(positions, activate, &why);
    {
        const QSignalBlocker block(slist);
        // Boxes are set again from each element's real enabled state, so refused systems show as
        // they are.
        for (int i = 0; i < slist->rowCount(); ++i) {
            const int p = libraryPositionOfRow(i);
            QTableWidgetItem* box = slist->item(i, 3);
            if (p >= 0 && box && (box->flags() & Qt::ItemIsUserCheckable))
                box->setCheckState(xgroups.front().elements[p].enabled ? Qt::Checked : Qt::Unchecked);
        }
    }
    const QSignalBlocker block(glist);
    // The group's state cell is recomputed from the boxes, and the delegate repaints it.
    setCellText(glist, r, 3, QString::number(GetGroupState()));
    glist->viewport()->update();
    if (!failed.isEmpty())
        SystemsPrompts::Message(QStringLiteral("Farbsystem-Manager"),
                                QStringLiteral("Diese Farbsysteme bleiben, wie sie waren:\n") + failed.join(u'\n') +
                                    QStringLiteral("\n\n") + why);
    Event_EnableMenuItems();
}

int wndGroupManager::GetGroupState() const
{
    int on = 0;
    const int n = slist->rowCount();
    for (int i = 0; i < n; ++i)
        if (const QTableWidgetItem* box = slist->item(i, 3); box && box->checkState() == Qt::Checked)
            ++on;
    // 0 when none is checked, 2 when all are, 1 otherwise; 3 of 5 gives 1. An empty list gives 0.
    return on == 0 ? 0 : on == n ? 2 : 1;
}

void wndGroupManager::SetGroupState()
{
    const int r = GroupRow();
    if (KindOf(r) != Kind::UserGroup)
        return;
    {
        const QSignalBlocker block(glist);
        setCellText(glist, r, 3, QString::number(GetGroupState()));
    }
    glist->viewport()->update();
    // Selecting the row again refreshes the list and panel through glist_Change, unless a group
    // change is running.
    SelectGroupRow(r);
}

// ---------------------------------------------------------------------------------------------
// Systems list

int wndGroupManager::libraryPositionOfRow(int row) const
{
    // -1 when there are no groups or the row is outside the list.
    if (xgroups.empty() || row < 0 || row >= slist->rowCount())
        return -1;
    // The shown group decides whether column 4 is a library position or a place in the group.
    const int r = GroupRow();
    const int g = ManagerRows::GroupIndex(r);
    const int p = number(cellText(slist, row, 4));
    if (g < 0 || g >= static_cast<int>(xgroups.size()) || p < 0)
        return -1;
    int position = p;
    // In a group other than the library, p indexes the group's indexes. With {5, 0, 11}, p = 1
    // gives 0, and p = 3 is out of range and gives -1.
    if (g > 0) {
        const auto& indexes = xgroups[g].indexes;
        if (p >= static_cast<int>(indexes.size()))
            return -1;
        position = indexes[p];
    }
    // Any result of 0 or more is below the library size and can index elements directly.
    return position < static_cast<int>(xgroups.front().elements.size()) ? position : -1;
}

// Reads column 5, the library position, whatever group is shown. GroupSelection and drags build on
// this list.
std::vector<int> wndGroupManager::SelectedPositions() const
{
    std::vector<int> out;
    for (int row = 0; row < slist->rowCount(); ++row) {
        if (!slist->selectionModel()->isRowSelected(row, QModelIndex()))
            continue;
        const int p = number(cellText(slist, row, 5));
        if (p >= 0)
            out.push_back(p);
    }
    return out;
}

void wndGroupManager::SortSystems(int column, Qt::SortOrder order)
{
    // Hidden columns 4 and 5 never sort.
    if (column < 0 || column > 3)
        return;
    m_sortColumn = column;
    m_sortOrder = order;
    slist->horizontalHeader()->setSortIndicatorShown(true);
    slist->horizontalHeader()->setSortIndicator(column, order);
    struct Row {
        QStringList texts;
        QList<QTableWidgetItem*> items;
        bool selected = false;
    };
    std::vector<Row> rows;
    // Each row's items are taken out and put back in the new order, keeping their flags and check
    // states. Texts are copied only for comparing.
    const int n = slist->rowCount(), cols = slist->columnCount();
    for (int r = 0; r < n; ++r) {
        Row row;
        row.selected = slist->selectionModel()->isRowSelected(r, QModelIndex());
        for (int c = 0; c < cols; ++c) {
            row.texts << cellText(slist, r, c);
            row.items << slist->takeItem(r, c);
        }
        rows.push_back(std::move(row));
    }
    // Rows equal in the sort column keep their earlier order. Descending swaps the arguments so
    // this still holds.
    std::stable_sort(rows.begin(), rows.end(), [&](const Row& a, const Row& b) {
        return order == Qt::AscendingOrder ? ManagerRows::SystemRowLess(column, a.texts, b.texts)
                                           : ManagerRows::SystemRowLess(column, b.texts, a.texts);
    });
    // With signals blocked, the restored selection triggers no slist_Change.
    const QSignalBlocker block(slist);
    slist->clearSelection();
    for (int r = 0; r < n; ++r) {
        for (int c = 0; c < cols; ++c)
            slist->setItem(r, c, rows[r].items[c]);
        if (rows[r].selected)
            slist->selectionModel()->select(slist->model()->index(r, 0),
                                            QItemSelectionModel::Select | QItemSelectionModel::Rows);
    }
}

// Returns true when the list must ignore the click. With "RGB" selected, a Ctrl click on a "Lab"
// row is refused. Shift alone marks a range for slist_Change to trim; with Ctrl it does so only
// once selectionType is no longer "all".
bool wndGroupManager::slist_CellClick(int row, int column, Qt::KeyboardModifiers mods)
{
    // Reset on every click, so an earlier shift does not linger.
    tryshiftselection = false;
    if (column == 3)
        return false;
    const bool shift = mods & Qt::ShiftModifier;
    if (!(mods & Qt::ControlModifier)) {
        tryshiftselection = shift;
        return false;
    }
    if (selectionType == QLatin1String("all"))
        return false;
    if (shift) {
        tryshiftselection = true;
        return false;
    }
    if (row < 0)
        return false;
    return cellText(slist, row, 1).compare(selectionType, Qt::CaseInsensitive) != 0;
}

void wndGroupManager::showEditEdit(bool show)
{
    // The button stays hidden while the editor is open. The bar caption shrinks by the button's
    // width, to 245 - 86 = 159 px, so it does not run under it.
    editEdit->setVisible(show && !editinfo->isVisible());
    cvInfo->resize(show ? kLeftWidth - editEdit->width() : kLeftWidth, 20);
}

void wndGroupManager::slist_Change()
{
    const int g = GroupRow();
    const int r = slist->firstSelectedRow();
    const Kind kind = KindOf(g);
    // Nothing selected: selectionType returns to "all", so Ctrl clicks are unrestricted again.
    if (r < 0) {
        selectionType = QStringLiteral("all");
        addsystem->Disable();
        removesystem->Disable();
        crtelementindex = -1;
        // Skipped during glist_Change, which fills the panel itself. Otherwise the group row is
        // selected again, so its description shows, and the groups list takes focus.
        if (!m_inGroupChange) {
            if (kind == Kind::None) {
                cvInfo->setCaption(QStringLiteral("Info"));
                info->UpdateTo(QStringLiteral("Keine Auswahl"), QImage());
            } else {
                SelectGroupRow(g);
                glist->setFocus();
            }
        }
    } else {
        // The first selected row's library position is kept even for several rows, and is cleared
        // below unless a shift trim is pending.
        crtelementindex = number(cellText(slist, r, 5));
        const bool removable = kind == Kind::Library || kind == Kind::UserGroup;
        // The remove button is only ever enabled in the library and in user groups.
        if (slist->selectedRowCount() == 1) {
            // One system: a group can be made of it anywhere; it can be removed from the
            // library and from a user group.
            addsystem->Enable();
            removesystem->setiEnabled(removable);
            if (crtelementindex >= 0 && crtelementindex < static_cast<int>(xgroups.front().elements.size())) {
                const groupElement& e = xgroups.front().elements[crtelementindex];
                cvInfo->setCaption(e.name);
                info->UpdateTo(e.getInfo(), e.getArtwork());
                // The system's type becomes selectionType, which later Ctrl clicks and shift trims
                // compare column 1 against.
                selectionType = e.displayType;
            }
            showEditEdit(true);
        } else {
            addsystem->Enable();
            showEditEdit(false);
            info->UpdateTo(QStringLiteral("Mehrere Farbsysteme ausgewählt"), QImage());
            cvInfo->setCaption(QStringLiteral("Mehrfach-Auswahl"));
            // After a shift click, selected rows of another type are deselected with signals
            // blocked, so the range keeps the first system's type.
            if (tryshiftselection) {
                const QSignalBlocker block(slist);
                for (int row = 0; row < slist->rowCount(); ++row)
                    if (slist->selectionModel()->isRowSelected(row, QModelIndex()) &&
                        cellText(slist, row, 1).compare(selectionType, Qt::CaseInsensitive) != 0)
                        slist->selectionModel()->select(slist->model()->index(row, 0),
                                                        QItemSelectionModel::Deselect | QItemSelectionModel::Rows);
            } else {
                crtelementindex = -1;
            }
            removesystem->setiEnabled(removable);
        }
    }
    // A press arms the drag timer; unless the left button is still held, a selection change stops
    // it, so no drag starts after a keyboard move.
    if (!(QApplication::mouseButtons() & Qt::LeftButton))
        dragtimer->stop();
    Event_EnableMenuItems();
}

void wndGroupManager::slist_CellAction(int row, int column)
{
    if (row < 0 || column != 3)
        return;
    QTableWidgetItem* box = slist->item(row, 3);
    // Only a row that resolves to a library position can switch anything.
    const int p = libraryPositionOfRow(row);
    if (!box || p < 0)
        return;
    const groupElement& e = xgroups.front().elements[p];
    const bool on = box->checkState() == Qt::Checked;
    QString why;
    // A non-empty result means this system refused. The box goes back to the element's real state,
    // with signals blocked so itemChanged does not come back here, and the reason is shown.
    if (!GroupsManager::EnableSystems({p}, on, &why).isEmpty()) {
        {
            const QSignalBlocker block(slist);
            box->setCheckState(e.enabled ? Qt::Checked : Qt::Unchecked);
        }
        SystemsPrompts::Message(QStringLiteral("Farbsystem-Manager"),
                                QStringLiteral("„%1“ bleibt, wie es war. %2").arg(e.name, why));
        return;
    }
    // On success, the user group's state cell follows the boxes.
    SetGroupState();
}

void wndGroupManager::slist_DoubleClick()
{
    // Narrows the selection to the first selected row before opening the editor for that one
    // system.
    const int r = slist->firstSelectedRow();
    if (r < 0)
        return;
    {
        const QSignalBlocker block(slist);
        slist->clearSelection();
        slist->selectRow(r);
    }
    tryshiftselection = false;
    slist_Change();
    // Pushing editEdit opens the editor, just as a click on it would.
    editEdit->Push();
}

void wndGroupManager::slist_DropFiles(const QStringList& files)
{
    if (files.isEmpty() || m_busy)
        return;
    // m_busy keeps out another drop or command while processEvents lets events through during the
    // loop.
    m_busy = true;
    cvInfo->ShowProgressBar(true);
    cvInfo->setValue(0);
    int counter = 0;
    for (const QString& file : files) {
        ++counter;
        // The bar moves every fifth file, so 10 files show 5/10 and then 10/10.
        if (counter % 5 == 0)
            cvInfo->setValue(double(counter) / files.size());
        // Files without the .bcs suffix are skipped without a message.
        if (file.endsWith(QLatin1String(".bcs"), Qt::CaseInsensitive))
            GroupsManager::AddBCSToLibrary(file);
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    }
    cvInfo->ShowProgressBar(false);
    // afterLibraryChange runs after every drop, whatever the files added.
    afterLibraryChange();
    m_busy = false;
}

// After the library took new systems: the groups file is written, read again and shown
// with the library selected.
void wndGroupManager::afterLibraryChange()
{
    // UpdateLockList runs on the library before saving. Reading the file back makes the lists show
    // what was written, with row 1 selected.
    if (!xgroups.empty())
        xgroups.front().UpdateLockList();
    GroupsManager::SaveGroups();
    GroupsManager::LoadGroups();
    showGroups();
    SelectGroupRow(1);
}

void wndGroupManager::RemoveSelection()
{
    const int g = GroupRow();
    const Kind kind = KindOf(g);
    const int gi = ManagerRows::GroupIndex(g);
    if (xgroups.empty() || gi < 0 || gi >= static_cast<int>(xgroups.size()))
        return;
    // Column 4 is collected: places in the shown group, which are library positions in the library
    // view.
    std::vector<int32_t> rows;
    for (int row = 0; row < slist->rowCount(); ++row)
        if (slist->selectionModel()->isRowSelected(row, QModelIndex())) {
            const int p = number(cellText(slist, row, 4));
            if (p >= 0)
                rows.push_back(p);
        }
    if (rows.empty())
        return;
    // In the library, GroupsManager::RemoveSystems decides. Systems it keeps are listed to the
    // user together with its reason.
    if (kind == Kind::Library) {
        QString why;
        const QStringList names = GroupsManager::RemoveSystems(rows, &why);
        if (!names.isEmpty()) {
            SystemsPrompts::Message(QStringLiteral("Farbsystem-Manager"),
                                    QStringLiteral("Diese Farbsysteme bleiben in der Bibliothek:\n") + names.join(u'\n') +
                                        QStringLiteral("\n\n") + why);
        }
    } else if (kind == Kind::TypeGroup || kind == Kind::UserGroup) {
        // In a type or user group only the group's own list loses the entries.
        xgroups[gi].removeSystems(rows);
    }
    // Selecting the same group again refills the list without the removed rows.
    SelectGroupRow(g);
}

// ---------------------------------------------------------------------------------------------
// Info panel

QStringList wndGroupManager::info_ContextualMenuItems() const
{
    // One selected system offers editing, loading text from a file and choosing a picture. A user
    // group offers editing only, and anything else gives no menu.
    if (slist->selectedRowCount() == 1)
        return {QStringLiteral("Info bearbeiten"), QStringLiteral("Lese Info aus der Text Datei..."), QStringLiteral("-"),
                QStringLiteral("Wähle ein Bild...")};
    if (KindOf(GroupRow()) == Kind::UserGroup)
        return {QStringLiteral("Info bearbeiten")};
    return {};
}

// Refreshes the panel after its info or artwork changed, without any shift trim.
void wndGroupManager::selectSystemRowsAgain()
{
    tryshiftselection = false;
    slist_Change();
}

void wndGroupManager::info_ContextualMenuAction(const QString& item)
{
    if (item == QLatin1String("Info bearbeiten")) {
        DoEditinfo();
        return;
    }
    // Both file dialogs start in xparent.
    SystemsPrompts::FileDialogRequest r;
    r.initialFolder = CSFiles::xparent;
    r.acceptCaption = QStringLiteral("Öffnen");
    r.cancelCaption = QStringLiteral("Abbrechen");
    if (item == QStringLiteral("Wähle ein Bild...")) {
        r.title = QStringLiteral("Wähle ein Bild...");
        // The picture dialog offers the JPEG filter.
        r.filters = QStringList{droptypes::jpg().nameFilter()};
        const QString file = SystemsPrompts::OpenFile(r);
        if (!file.isEmpty())
            takeArtwork(file);
    } else if (item == QLatin1String("Lese Info aus der Text Datei...")) {
        r.title = QStringLiteral("Lese Info aus der Text Datei...");
        r.filters = QStringList{droptypes::txt().nameFilter()};
        const QString file = SystemsPrompts::OpenFile(r);
        if (file.isEmpty())
            return;
        QFile f(file);
        // A chosen file without a text extension, or one that does not open, is dropped without a
        // message.
        if (!hasExtension(file, textExtensions()) || !f.open(QIODevice::ReadOnly))
            return;
        const QByteArray bytes = f.readAll();
        // The bytes are tested as text before use, so a binary file with a text name is refused
        // with a message.
        if (!ManagerRows::LooksLikeText(bytes)) {
            SystemsPrompts::Message(QStringLiteral("Farbsystem-Manager"),
                                    QStringLiteral("„%1“ ist keine Textdatei; der Informationstext bleibt, wie er war.")
                                        .arg(QFileInfo(file).fileName()));
            return;
        }
        // The decoded text replaces the info through UpdateInfo, and the panel is then refreshed.
        UpdateInfo(LineSplitter::DecodeText(bytes));
        selectSystemRowsAgain();
    }
}

// A picture replaces the selected system's artwork only when it decodes whole: a cut or junk
// file would replace good artwork with grey or nothing.
void wndGroupManager::takeArtwork(const QString& file)
{
    // Needs one shown system: a selected row and a current element inside the library.
    if (slist->firstSelectedRow() < 0 || crtelementindex < 0 || xgroups.empty() ||
        crtelementindex >= static_cast<int>(xgroups.front().elements.size()))
        return;
    groupElement& e = xgroups.front().elements[crtelementindex];
    QString why;
    // setArtwork is tried only when ImageRead returns a non-null image. A null image skips it, and
    // any reason ImageRead wrote into why is shown.
    if (!hasExtension(file, pictureExtensions()))
        why = QStringLiteral("Die Datei ist kein Bild (JPEG, PNG, TIFF oder BMP).");
    else if (!ImageRead::Read(file, &why).isNull() && !e.setArtwork(file))
        why = QStringLiteral("Die Kopie in den Ordner „Info“ ist misslungen.");
    if (!why.isEmpty())
        SystemsPrompts::Message(QStringLiteral("Farbsystem-Manager"),
                                QStringLiteral("Das Bild „%1“ kann nicht übernommen werden. %2\nDas bisherige Bild bleibt.")
                                    .arg(QFileInfo(file).fileName(), why));
    // The panel is refreshed in every case and shows whatever artwork is now stored.
    selectSystemRowsAgain();
}

void wndGroupManager::info_DropFile(const QString& file)
{
    if (slist->firstSelectedRow() < 0 || crtelementindex < 0 || xgroups.empty() ||
        crtelementindex >= static_cast<int>(xgroups.front().elements.size()))
        return;
    groupElement& e = xgroups.front().elements[crtelementindex];
    // Picture extensions go on to takeArtwork, which decodes the file before taking it.
    if (hasExtension(file, pictureExtensions())) {
        takeArtwork(file);
        return;
    }
    // Only a text file may become an info text: anything else (a .bcs file, an unreadable
    // picture) would replace the text with binary data.
    QFile f(file);
    QByteArray bytes;
    // The steps run in order: extension, then opening, then reading and the text test. If an
    // earlier step fails, bytes stays empty.
    const bool text = hasExtension(file, textExtensions()) && f.open(QIODevice::ReadOnly) &&
                      ManagerRows::LooksLikeText(bytes = f.readAll());
    if (!text) {
        SystemsPrompts::Message(QStringLiteral("Farbsystem-Manager"),
                                QStringLiteral("„%1“ ist weder ein Bild noch eine Textdatei; der Informationstext "
                                               "bleibt, wie er war.")
                                    .arg(QFileInfo(file).fileName()));
        return;
    }
    QString why;
    // setInfo stores the text, and a refusal is shown with its own reason.
    if (!e.setInfo(LineSplitter::DecodeText(bytes), &why))
        SystemsPrompts::Message(QStringLiteral("Farbsystem-Manager"), why);
    selectSystemRowsAgain();
}

void wndGroupManager::DoEditinfo()
{
    // A second call while the editor is open does nothing.
    if (editinfo->isVisible())
        return;
    // The editor starts with what is stored, never with the panel's placeholder texts: of a
    // system's info file, the German section the panel shows.
    QString text;
    if (slist->selectedRowCount() == 1 && crtelementindex >= 0 &&
        crtelementindex < static_cast<int>(xgroups.front().elements.size())) {
        // The stored file is split into lines and joined again with \n, and then its German
        // section is cut out for editing.
        text = LineSplitter::Split(storedInfoText()).join(u'\n');
        text = InfoText::GermanSection(text, InfoText::Rule::Library);
    } else {
        // Otherwise the shown group's description is edited; with no group there is nothing to
        // edit.
        const int g = ManagerRows::GroupIndex(GroupRow());
        if (g < 0 || g >= static_cast<int>(xgroups.size()))
            return;
        text = xgroups[g].description;
    }
    editEdit->hide();
    info->hide();
    editinfo->setPlainText(text);
    const int t = cvInfo->y();
    // The editor takes the panel's place below the bar, at the panel's height.
    editinfo->setGeometry(0, t + 20, kLeftWidth + 1, info->height());
    editinfo->show();
    editinfo->setFocus(Qt::OtherFocusReason);
    editOK->show();
    editCancel->show();
    editOK->raise();
    editCancel->raise();
    cvInfo->update();
    // Enabling cancelInfo also enables Escape through the event filter.
    cancelInfo->setEnabled(true);
    Event_EnableMenuItems();
}

QString wndGroupManager::storedInfoText() const
{
    // Returns the raw file text of the one selected system. It is empty when no single system is
    // current, the element has no info path, or the file does not open.
    if (slist->selectedRowCount() != 1 || crtelementindex < 0 ||
        crtelementindex >= static_cast<int>(xgroups.front().elements.size()))
        return {};
    const groupElement& e = xgroups.front().elements[crtelementindex];
    QFile f(e.infopath);
    if (e.infopath.isEmpty() || !f.open(QIODevice::ReadOnly))
        return {};
    return LineSplitter::DecodeText(f.readAll());
}

void wndGroupManager::editOK_Action()
{
    const QString text = editinfo->toPlainText();
    // The edited German section goes back into the stored file; its other sections stay.
    const QString stored = storedInfoText();
    // With nothing stored, the edit becomes the whole text. This covers a group's description and
    // a system without an info file.
    const QString toStore = stored.isEmpty() ? text : InfoText::ReplaceGermanSection(stored, text);
    {
        const QSignalBlocker block(editinfo);
        editinfo->hide();
        editinfo->move(0, content->height() + 20);
    }
    // The panel shows the edited text at once, before UpdateInfo stores toStore.
    info->setText(text);
    info->show();
    editOK->hide();
    editCancel->hide();
    UpdateInfo(toStore);
    Event_EnableMenuItems();
}

void wndGroupManager::editCancel_Action()
{
    editinfo->hide();
    editinfo->move(0, content->height() + 20);
    info->show();
    editOK->hide();
    editCancel->hide();
    const Kind k = KindOf(GroupRow());
    // The edit button returns for one system, for several in a user group, or for a real group
    // with nothing selected.
    showEditEdit(slist->selectedRowCount() == 1 ||
                 (slist->selectedRowCount() > 1 && k == Kind::UserGroup) ||
                 (slist->selectedRowCount() == 0 && k != Kind::None && k != Kind::Header));
    Event_EnableMenuItems();
}

void wndGroupManager::cancelInfo_Action()
{
    editCancel->Push();
    // Disabling it also switches Escape off through the event filter.
    cancelInfo->setEnabled(false);
}

void wndGroupManager::UpdateInfo(const QString& text)
{
    // With one selected system, the text is stored in its info file, and a refusal is reported.
    // Otherwise the text becomes the shown group's description in xgroups, written out when the
    // groups are saved.
    if (slist->selectedRowCount() == 1) {
        showEditEdit(true);
        if (crtelementindex >= 0 && crtelementindex < static_cast<int>(xgroups.front().elements.size())) {
            QString why;
            if (!xgroups.front().elements[crtelementindex].setInfo(text, &why))
                SystemsPrompts::Message(QStringLiteral("Farbsystem-Manager"),
                                        QStringLiteral("Der Informationstext wurde nicht gespeichert: ") + why);
        }
        return;
    }
    const int r = GroupRow();
    const int g = ManagerRows::GroupIndex(r);
    if (g < 0 || g >= static_cast<int>(xgroups.size())) {
        showEditEdit(false);
        return;
    }
    showEditEdit(true);
    xgroups[g].description = text;
}

// ---------------------------------------------------------------------------------------------
// Commands

void wndGroupManager::DoConversion(int kind)
{
    // m_busy keeps conversions, imports and drops from overlapping.
    if (m_busy)
        return;
    m_busy = true;
    // Kind 0 converts a text file. Any other kind converts a folder, then saves, reloads and shows
    // the groups with row 1 selected.
    if (kind == 0) {
        CSFiles::ConvertToBinary();
    } else {
        CSFiles::ExportASCIIFolderToFolder();
        GroupsManager::SaveGroups();
        GroupsManager::LoadGroups();
        showGroups();
        SelectGroupRow(1);
    }
    m_busy = false;
}

void wndGroupManager::convertionButton_MenuChanged(const QString&, int index)
{
    // A menu closed without a choice starts nothing and keeps the last choice.
    if (index < 0)
        return;
    // The choice is kept, so a later click on the button face runs it again.
    conversionMenu = index;
    DoConversion(index);
}

void wndGroupManager::ImportBCS()
{
    if (m_busy)
        return;
    m_busy = true;
    SystemsPrompts::FileDialogRequest r;
    r.initialFolder = CSFiles::xparent;
    r.title = QStringLiteral("BCS Importieren");
    r.acceptCaption = QStringLiteral("Öffnen");
    r.cancelCaption = QStringLiteral("Abbrechen");
    r.filters = QStringList{droptypes::bcs().nameFilter()};
    // The path from the dialog goes to AddBCSToLibrary. afterLibraryChange then saves, reloads and
    // shows the groups.
    const QString file = SystemsPrompts::OpenFile(r);
    GroupsManager::AddBCSToLibrary(file);
    afterLibraryChange();
    m_busy = false;
}

void wndGroupManager::RefreshMainLibrary()
{
    // Reloads from file without saving first, so the shown groups follow the file. Row 1, the
    // library, is selected.
    GroupsManager::LoadGroups();
    showGroups();
    SelectGroupRow(1);
}

void wndGroupManager::Event_EnableMenuItems()
{
    mnuSysManager* bar = mnuSysManager::Get();
    auto set = [bar](const char* name, bool on) {
        if (QAction* a = bar->Item(QLatin1String(name)))
            a->setEnabled(on);
    };
    if (SharedMenus::thisHelp())
        SharedMenus::thisHelp()->setEnabled(true);
    // The Edit items are enabled only while text is typed: in the info editor, in a group name
    // editor, or during a pending rename.
    const bool editing = editinfo->isVisible() || glist->isEditing() || m_renameRow >= 0;
    if (QMenu* edit = bar->EditMenu())
        edit->setEnabled(editing);
    for (const char* n : {"EditCut", "EditCopy", "EditPaste", "EditDelete", "EditSelectAll"})
        set(n, editing);
    set("CloseWindow", true);
    set("RemoveSelectionMenu", removesystem->iEnabled());
    set("RemoveGroupMenu", removegroup->iEnabled());
    set("GroupSelectionMenu", addsystem->iEnabled());
    set("NewGroupMenu", addgroup->iEnabled());
    set("EditGroupInfoMenu", !editEdit->isHidden());
    const int r = GroupRow();
    const bool user = KindOf(r) == Kind::UserGroup;
    // Enable stays on while not everything is active (below 2), and Disable while anything is
    // (above 0). Rows that are not user groups get -1, and both items are off.
    const int state = user ? number(cellText(glist, r, 3)) : -1;
    set("EnableGroupMenu", user && state < 2);
    set("DisableGroupMenu", user && state > 0);
    set("AddBCSMenu", true);
    set("MnuConvertCLF", true);
    set("MnuConvertFolder", true);
}

// ---------------------------------------------------------------------------------------------
// Dragging systems into groups

QString wndGroupManager::DragMimeType() { return QStringLiteral("application/x-tavorin-library-positions"); }

QMimeData* wndGroupManager::BuildDragData()
{
    // With nothing selected there is no drag.
    const std::vector<int> positions = SelectedPositions();
    if (positions.empty())
        return nullptr;
    // The first line names this process and this drag, so that only this window's own drag is
    // taken, and never a text that merely looks like one.
    ++m_dragSerial;
    // With process id 4321 on the third drag, the first line is "4321:3", followed by one library
    // position per line.
    QStringList lines{QStringLiteral("%1:%2").arg(QCoreApplication::applicationPid()).arg(m_dragSerial)};
    for (int p : positions)
        lines << QString::number(p);
    auto* data = new QMimeData;
    // Only the DragMimeType format is set, as UTF-8 bytes.
    data->setData(DragMimeType(), lines.join(u'\n').toUtf8());
    return data;
}

bool wndGroupManager::acceptDrag(const QMimeData* data, std::vector<int>* positions) const
{
    if (!data || !data->hasFormat(DragMimeType()) || xgroups.empty())
        return false;
    // DraggedPositions is given the payload, the first line this window expects for its current
    // drag, and the library size, and returns the positions. An empty result refuses the drag.
    std::vector<int> out = ManagerRows::DraggedPositions(
        data->data(DragMimeType()), QStringLiteral("%1:%2").arg(QCoreApplication::applicationPid()).arg(m_dragSerial),
        static_cast<int>(xgroups.front().elements.size()));
    if (out.empty())
        return false;
    // positions may be null when only the test is wanted, as in glist_DragOver.
    if (positions)
        *positions = std::move(out);
    return true;
}

void wndGroupManager::dragtimer_Action()
{
    // The timer is stopped first, then the data is built from the current selection.
    dragtimer->stop();
    QMimeData* data = BuildDragData();
    if (!data)
        return;
    // The drag's pixmap and cursors are a transparent 1 px image, so only the window's own cvdrag
    // and bar are seen.
    auto* drag = new QDrag(slist);
    drag->setMimeData(data);
    QPixmap none(1, 1);
    none.fill(Qt::transparent);
    drag->setPixmap(none);
    for (Qt::DropAction a : {Qt::CopyAction, Qt::MoveAction, Qt::IgnoreAction})
        drag->setDragCursor(none, a);
    // exec returns when the drag ends; the helpers are hidden then, whatever the result.
    drag->exec(Qt::CopyAction);
    cvdrag->hide();
    cvdragbar->hide();
}

bool wndGroupManager::glist_DragOver(QPoint pos, const QMimeData* data)
{
    if (!acceptDrag(data, nullptr))
        return false;
    // dragrow is read by the groups delegate to colour the row under the pointer.
    dragrow = glist->rowAtPoint(pos);
    const QPoint inContent = glist->viewport()->mapTo(content, pos);
    cvdrag->move(inContent);
    // On first showing, the 32 px cursor is centred on the pointer by the 16 px offset. Later
    // moves put its corner at the pointer.
    if (!cvdrag->isVisible()) {
        cvdrag->move(inContent - QPoint(16, 16));
        cvdrag->show();
        cvdrag->raise();
    }
    const int g = ManagerRows::GroupIndex(dragrow);
    const QString type = g >= 0 && g < static_cast<int>(xgroups.size()) ? xgroups[g].grouptype : QString();
    // DropStateOf chooses between adding, a new group and refusal, from the row, the group's type
    // and selectionType.
    const ManagerRows::DropState state = ManagerRows::DropStateOf(dragrow, type, selectionType);
    if (state == ManagerRows::DropAdds) {
        // The bar lies over the row under the pointer, also when the list is scrolled.
        const QRect rowRect = glist->visualRect(glist->model()->index(dragrow, 0));
        cvdragbar->move(glist->x(), glist->viewport()->mapTo(content, rowRect.topLeft()).y());
        cvdragbar->show();
        cvdragbar->raise();
    } else {
        cvdragbar->hide();
    }
    // The cursor face follows the drop state.
    cvdrag->setCursor(state);
    cvdrag->raise();
    cvdrag->update();
    glist->viewport()->update();
    // Only DropRefused makes the list refuse the drop.
    return state != ManagerRows::DropRefused;
}

void wndGroupManager::glist_DragExit()
{
    cvdrag->hide();
    cvdragbar->hide();
    glist->viewport()->update();
}

void wndGroupManager::glist_DropObject(QPoint pos, const QMimeData* data)
{
    cvdragbar->hide();
    cvdrag->hide();
    std::vector<int> positions;
    if (!acceptDrag(data, &positions))
        return;
    // The target is worked out again at the drop point, not taken from the last drag move.
    const int row = glist->rowAtPoint(pos);
    const int g = ManagerRows::GroupIndex(row);
    const QString type = g >= 0 && g < static_cast<int>(xgroups.size()) ? xgroups[g].grouptype : QString();
    const ManagerRows::DropState state = ManagerRows::DropStateOf(row, type, selectionType);
    if (state == ManagerRows::DropRefused)
        return;
    QStringList parts;
    for (int p : positions)
        parts << QString::number(p);
    // Positions are joined with dots, so 3 and 8 give "3.8", the form NewGroup and addSystems
    // take.
    const QString text = parts.join(u'.');
    if (state == ManagerRows::DropNewGroup) {
        NewGroup(selectionType, text);
        return;
    }
    colorsystemsGroup& group = xgroups[g];
    group.addSystems(text);
    // A group of type "any" takes the type of the dragged systems.
    if (group.grouptype.compare(QLatin1String("any"), Qt::CaseInsensitive) == 0)
        group.grouptype = selectionType;
    // The list is rebuilt and the target row selected, so its systems list shows the added
    // systems.
    showGroups();
    SelectGroupRow(row);
}
