/*
 * Builds the window's controls, wires their events, and keeps their geometry as the window or the
 * splitter bar is resized. Two item delegates paint the groups and systems lists, and two small
 * widgets paint the status bar and the insertion bar from images. layoutControls does nothing
 * until buildControls has made the content. It then places everything from the content's size and
 * m_barGap. cvInfo_ResizeAll updates m_barGap when the splitter moves, so later resizes keep the
 * bar's distance from the bottom edge.
 */
#include "manager/ui/wndGroupManager.h"
#include "manager/ui/wndGroupManager_p.h"
#include "manager/ui/ManagerList.h"
#include "manager/ManagerRows.h"
#include "manager/ui/mnuSysManager.h"

#include "controls/barCanvas.h"
#include "controls/customcursor.h"
#include "controls/iButton.h"
#include "platform/pictures/Pictures.h"
#include "systems/GroupsManager.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QMimeData>
#include <QPainter>
#include <QPainterPath>
#include <QStyledItemDelegate>
#include <QTimer>

#include <algorithm>

using ManagerRows::Kind;
using ManagerRows::KindOf;
using namespace ManagerParts;

// The window's controls, their events and the locks of the layout.

namespace {

// Paints the rows of the groups list: background by selection and drag target, bold headers,
// indented group names and the activation box of the selected user group.
class GroupsDelegate : public QStyledItemDelegate {
public:
    // The delegate keeps a pointer to the window's dragrow, so every paint reads the current drag
    // target.
    GroupsDelegate(ManagerList* list, const int* dragrow) : QStyledItemDelegate(list), m_list(list), m_dragrow(dragrow) {}

    void paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        const int row = index.row();
        const bool selected = option.state & QStyle::State_Selected;
        QColor bg = hex(0xD0D7E1);
        // A selected row is dark blue in the active window. In an inactive window it is red when
        // it is the row dragrow names, and light blue otherwise.
        if (selected)
            bg = m_list->window()->isActiveWindow() ? hex(0x326EBC)
                 : row == *m_dragrow               ? hex(0xFF0000)
                                                   : hex(0xB3D5FF);
        p->fillRect(option.rect, bg);
        const QRect r = option.rect;
        // The selected user group shows a box in column 2, filled by the state text in hidden
        // column 3. With a 20-pixel row the box is 12x12 at (4,4); state 1 adds an 8x2 bar at half
        // height, and state 2 a filled 8x8 square at (6,6).
        if (index.column() == 2 && selected && KindOf(row) == Kind::UserGroup) {
            const int h = r.height();
            const int state = number(cellText(m_list, row, 3));
            p->fillRect(QRect(r.x() + 4, r.y() + 4, h - 8, h - 8), hex(0xE8E8E8));
            p->setPen(hex(0x939393));
            p->drawRect(QRect(r.x() + 4, r.y() + 4, h - 9, h - 9));
            if (state == 1)
                p->fillRect(QRect(r.x() + 6, r.y() + h / 2 - 1, h - 12, 2), hex(0x939393));
            else if (state == 2)
                p->fillRect(QRect(r.x() + 6, r.y() + 6, h - 12, h - 12), hex(0x939393));
        }
        // Only column 0 draws text; the other columns show just their background.
        if (index.column() != 0)
            return;
        QFont f = option.font;
        const bool header = KindOf(row) == Kind::Header;
        f.setBold(header);
        p->setFont(f);
        p->setPen(header ? hex(0x4D5C7F) : selected && m_list->window()->isActiveWindow() ? Qt::white : Qt::black);
        // Headers start 4 pixels in and group names 20, and text that is too wide is cut with an
        // ellipsis.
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
    void paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        if (index.row() % 2 == 0)
            p->fillRect(option.rect, QColor(240, 245, 250));
        // The tint is painted first, and the default painting draws text, selection and check box
        // over it.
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
        // The bottombar picture is stretched over the whole bar.
        p.drawImage(rect(), Pictures::Get(QStringLiteral("bottombar")));
    }
};

class DragBar : public QWidget {
public:
    DragBar(QWidget* parent, const QImage* bar) : QWidget(parent), m_bar(bar) {}

protected:
    void paintEvent(QPaintEvent*) override
    {
        // Nothing is drawn while the window's dragbar image is still null.
        if (m_bar->isNull())
            return;
        QPainter p(this);
        p.drawImage(QPoint(0, 0), *m_bar);
    }

private:
    const QImage* m_bar;
};

// The translucent insertion bar: blue rounded rectangle, partly transparent inside, opaque edge.
} // namespace

QImage ManagerParts::buildDragBar()
{
    // The bar is as wide as the left column and 20 pixels high, the height of a group row.
    QImage img(kLeftWidth, 20, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    QColor fill = hex(0x3176D6);
    // 0xFF - 0xCC gives an alpha of 51 out of 255, a light fill, while the 2-pixel pen keeps the
    // edge opaque.
    fill.setAlpha(0xFF - 0xCC);
    p.setBrush(fill);
    p.setPen(QPen(hex(0x3176D6), 2));
    // The rectangle is inset by 1 pixel so that the 2-pixel pen, centred on the outline, stays
    // inside the image.
    p.drawRoundedRect(QRectF(1, 1, kLeftWidth - 2, 18), 4, 4);
    return img;
}

void wndGroupManager::buildControls()
{
    content = MakeContent();
    // The layout's sizes are those of the content; a menu bar drawn inside the window adds to them.
    QWidget* bar = menuWidget();
    // Only a menu bar drawn inside the window counts; a native menu bar takes no room in it.
    const int menuH = bar && !mnuSysManager::Get()->isNativeMenuBar() ? bar->sizeHint().height() : 0;
    setMinimumSize(800, 580 + menuH);
    // Window and content start at 880 by 580. The fixed geometry below is laid out for that size,
    // and layoutControls adapts it.
    resize(880, 580 + menuH);
    content->resize(880, 580);
    const QFont f10 = PixelFont(11);

    glist = new ManagerList(content);
    glist->setObjectName(QStringLiteral("glist"));
    // The groups list fills the left column down to the splitter bar at 456.
    glist->setGeometry(0, 0, kLeftWidth, 456);
    glist->setFrameShape(QFrame::NoFrame);
    glist->setColumnCount(5);
    glist->horizontalHeader()->hide();
    glist->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    glist->verticalHeader()->setMinimumSectionSize(20);
    glist->verticalHeader()->setDefaultSectionSize(20);
    glist->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    glist->setSelectionMode(QAbstractItemView::SingleSelection);
    glist->setColumnHidden(1, true);
    glist->setColumnHidden(3, true);
    glist->setColumnHidden(4, true);
    glist->setFont(f10);
    // The delegate reads dragrow by address, so glist_DragOver's updates show on the next repaint.
    glist->setItemDelegate(new GroupsDelegate(glist, &dragrow));
    QPalette groupsPalette = glist->palette();
    groupsPalette.setColor(QPalette::Base, hex(0xD0D7E1));
    glist->setPalette(groupsPalette);
    glist->setAcceptDrops(true);
    glist->viewport()->setAcceptDrops(true);
    // The list accepts drops but starts none; drags come from the systems list through dragtimer.
    glist->setDragDropMode(QAbstractItemView::DropOnly);

    slist = new ManagerList(content);
    slist->setObjectName(QStringLiteral("slist"));
    // The list spans from the left column's right edge to the window's right edge and reaches one
    // pixel into the status bar below.
    slist->setGeometry(kLeftWidth, 0, 635, 553);
    slist->setColumnCount(6);
    slist->setHorizontalHeaderLabels({QStringLiteral("Farbsystem"), QStringLiteral("Typ"), QStringLiteral("Anzahl"),
                                      QStringLiteral("Aktiviert"), QString(), QString()});
    slist->setColumnHidden(4, true);
    slist->setColumnHidden(5, true);
    // Extended selection lets several systems be chosen for dragging, grouping or removing.
    slist->setSelectionMode(QAbstractItemView::ExtendedSelection);
    // The style's smallest row follows the font and would make the rows taller.
    slist->verticalHeader()->setMinimumSectionSize(16);
    slist->verticalHeader()->setDefaultSectionSize(16);
    slist->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    slist->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    // Column 3 holds the activation boxes and keeps its width.
    slist->horizontalHeader()->setSectionResizeMode(3, QHeaderView::Fixed);
    slist->horizontalHeader()->setSortIndicatorShown(false);
    // Header clicks sort through the sectionClicked handler below, and the header's own sort
    // indicator stays hidden.
    slist->horizontalHeader()->setSectionsClickable(true);
    slist->horizontalHeader()->setHighlightSections(false);
    slist->setFont(f10);
    slist->horizontalHeader()->setFont(f10);
    slist->setItemDelegate(new SystemsDelegate(slist));
    slist->setAcceptDrops(true);
    slist->viewport()->setAcceptDrops(true);
    slist->setDragDropMode(QAbstractItemView::DropOnly);

    cvInfo = new barCanvas(content);
    cvInfo->setObjectName(QStringLiteral("cvInfo"));
    cvInfo->setGeometry(0, 456, kLeftWidth, 20);
    cvInfo->IsSplitter = true;
    cvInfo->LiveResize = true;
    // These are the starting splitter limits; layoutControls resets LimitBottom to 124 pixels
    // above the content's bottom.
    cvInfo->LimitTop = 160;
    cvInfo->LimitBottom = 456;
    cvInfo->setBorderTop(true);
    cvInfo->setBorderBottom(true);
    cvInfo->setBold(true);
    cvInfo->open();
    cvInfo->installEventFilter(this);

    cvstatus = new StatusBar(content);
    cvstatus->setObjectName(QStringLiteral("cvstatus"));
    cvstatus->setGeometry(0, 552, 880, kStatusHeight);

    auto button = [&](const char* name, const QString& caption, int x, int w, QWidget* parent) {
        auto* b = new iButton(parent);
        b->setObjectName(QLatin1String(name));
        b->setCaption(caption);
        // Each button sits 4 pixels below the top of the status bar, at its own x and width.
        placeButton(b, x, 4, w);
        return b;
    };
    addgroup = button("addgroup", QStringLiteral("Gruppe erstellen"), 11, 110, cvstatus);
    removegroup = button("removegroup", QStringLiteral("Gruppe entfernen"), 121, 110, cvstatus);
    addsystem = button("addsystem", QStringLiteral("Neue Gruppe aus Auswahl"), 256, 154, cvstatus);
    removesystem = button("removesystem", QStringLiteral("Aus Gruppe entfernen"), 410, 120, cvstatus);
    addbcs = button("addbcs", QStringLiteral("BCS Importieren"), 530, 120, cvstatus);
    convertionButton = button("convertionButton", QStringLiteral("Konvertierung"), 650, 132, cvstatus);
    // The conversion button carries a menu. Its chosen entry arrives through MenuChanged, and a
    // push runs DoConversion with conversionMenu.
    convertionButton->HasMenu = true;
    convertionButton->setToolTip(QStringLiteral("Textdatei konvertieren"));
    exitManager = button("exitManager", QStringLiteral("Fertig"), 806, 70, cvstatus);
    exitManager->setBold(true);
    for (iButton* b : {addgroup, removegroup, addsystem, removesystem, addbcs, convertionButton, exitManager}) {
        b->setFont(f10);
        b->open();
    }

    // The info panel lies below the splitter bar; the drag cursor and bar pass above it.
    infoPanel = new ManagerInfoPanel(*this, content, cvInfo);

    cvdrag = new customcursor(content);
    cvdrag->setObjectName(QStringLiteral("cvdrag"));
    // The cursor starts above the visible area and hidden; glist_DragOver moves and shows it.
    cvdrag->setGeometry(252, -61, 32, 32);
    cvdrag->face1 = Pictures::Get(QStringLiteral("cursadd"));
    cvdrag->face2 = Pictures::Get(QStringLiteral("cursnotallowed"));
    cvdrag->face3 = Pictures::Get(QStringLiteral("cursnew"));
    // Transparent to the mouse, so the lists beneath keep getting the pointer and the drag.
    cvdrag->setAttribute(Qt::WA_TransparentForMouseEvents);
    cvdrag->open();
    cvdrag->hide();

    cvdragbar = new DragBar(content, &dragbar);
    cvdragbar->setObjectName(QStringLiteral("cvdragbar"));
    cvdragbar->setGeometry(0, -49, kLeftWidth, 20);
    cvdragbar->setAttribute(Qt::WA_TransparentForMouseEvents);

    dragtimer = new QTimer(this);
    dragtimer->setObjectName(QStringLiteral("dragtimer"));
    // A press must last 300 ms with the button still down before a drag starts, so a plain click
    // only selects.
    dragtimer->setInterval(300);
    dragtimer->setSingleShot(true);
    connect(dragtimer, &QTimer::timeout, this, &wndGroupManager::dragtimer_Action);

    // ---- groups list events
    glist->cellClick = [this](int row, int column, QPoint, Qt::KeyboardModifiers mods) {
        return glist_CellClick(row, column, mods);
    };
    glist->doubleClick = [this] { glist_DoubleClick(); };
    glist->keyDown = [this](QKeyEvent* e) {
        const int r = GroupRow();
        const bool user = KindOf(r) == Kind::UserGroup;
        // While a name is being edited, every key goes to the editor.
        if (glist->isEditing())
            return false;
        if ((e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) && user) {
            RenameGroupRow(r);
            return true;
        }
        if (e->key() == Qt::Key_Delete && user) {
            // Going through the buttons runs the commands just as a click would.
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
            // Example: with row 3 selected and row 4 a header, Down selects row 5. With no
            // selection, Down starts from row 0, and Up never selects row 0.
            int next = (r < 0 ? 0 : r) + step;
            while (next >= 0 && next < glist->rowCount() && KindOf(next) == Kind::Header)
                next += step;
            if (next >= 1 && next < glist->rowCount())
                SelectGroupRow(next);
            // The arrow keys are always taken, also at either end of the list, so the default
            // navigation never lands on a header.
            return true;
        }
        return false;
    };
    // Selections made from code run with signals blocked and call glist_Change themselves; the
    // flag keeps this handler from re-entering it.
    connect(glist, &QTableWidget::itemSelectionChanged, this, [this] {
        if (!m_inGroupChange)
            glist_Change();
    });
    // An editor that closes after RenameGroupRow commits the typed name.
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
    // A click is over when the button comes up: no drag starts after it.
    slist->mouseUp = [this] { dragtimer->stop(); };
    slist->doubleClick = [this] { slist_DoubleClick(); };
    slist->keyDown = [this](QKeyEvent* e) {
        const int r = slist->firstSelectedRow();
        if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
            slist_DoubleClick();
            return true;
        }
        if (e->key() == Qt::Key_Delete) {
            // Delete removes systems only while the library or a user group is selected; otherwise
            // the key passes on.
            const Kind k = KindOf(GroupRow());
            if (k == Kind::Library || k == Kind::UserGroup) {
                removesystem->Push();
                return true;
            }
            return false;
        }
        if (e->key() == Qt::Key_Space) {
            if (r >= 0) {
                QTableWidgetItem* box = slist->item(r, 3);
                if (box && (box->flags() & Qt::ItemIsUserCheckable)) {
                    {
                        // Blocked so that itemChanged does not run slist_CellAction a second time.
                        const QSignalBlocker block(slist);
                        box->setCheckState(box->checkState() == Qt::Checked ? Qt::Unchecked : Qt::Checked);
                    }
                    slist_CellAction(r, 3);
                }
            }
            // Space is taken even when there is no selected row or no box.
            return true;
        }
        return false;
    };
    connect(slist, &QTableWidget::itemSelectionChanged, this, [this] { slist_Change(); });
    connect(slist, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* item) {
        if (item->column() == 3)
            slist_CellAction(item->row(), 3);
    });
    connect(slist->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int column) {
        // A click on the column that m_sortColumn and m_sortOrder name as ascending sorts it
        // descending; any other click sorts ascending. Clicking one column three times gives
        // ascending, descending, ascending.
        const Qt::SortOrder order = column == m_sortColumn && m_sortOrder == Qt::AscendingOrder ? Qt::DescendingOrder
                                                                                                 : Qt::AscendingOrder;
        SortSystems(column, order);
    });
    slist->dragMove = [this](QPoint, const QMimeData* data) {
        // The insertion cursor never shows over the systems list.
        if (cvdrag->isVisible())
            cvdrag->hide();
        // A file drop is offered when at least one file ends in .bcs, in any letter case.
        for (const QString& f : ManagerRows::DroppedFiles(data))
            if (f.endsWith(QLatin1String(".bcs"), Qt::CaseInsensitive))
                return true;
        return false;
    };
    slist->drop = [this](QPoint, const QMimeData* data) { slist_DropFiles(ManagerRows::DroppedFiles(data)); };

    // ---- buttons
    connect(cvInfo, &barCanvas::ResizeAll, this, &wndGroupManager::cvInfo_ResizeAll);
    // A group made by this button has type any and no systems; the first drop into it sets its
    // type.
    connect(addgroup, &iButton::Action, this, [this] { NewGroup(QStringLiteral("any"), QString()); });
    connect(removegroup, &iButton::Action, this, &wndGroupManager::DeleteGroup);
    connect(addsystem, &iButton::Action, this, &wndGroupManager::GroupSelection);
    connect(removesystem, &iButton::Action, this, &wndGroupManager::RemoveSelection);
    connect(addbcs, &iButton::Action, this, &wndGroupManager::ImportBCS);
    connect(convertionButton, &iButton::Action, this, [this] { DoConversion(conversionMenu); });
    connect(convertionButton, &iButton::MenuChanged, this, &wndGroupManager::convertionButton_MenuChanged);
    connect(exitManager, &iButton::Action, this, &wndGroupManager::close);
    // The menu items follow the enabled state of the four group buttons.
    for (iButton* b : {addgroup, removegroup, addsystem, removesystem})
        connect(b, &iButton::EnabledStatusChanged, this, &wndGroupManager::Event_EnableMenuItems);
}

// Locks of the layout: the left column keeps its width, the systems list grows with the
// window, the status bar and the info bar keep their distance to the bottom edge.
void wndGroupManager::layoutControls()
{
    // Does nothing before the content exists or while it has no size.
    if (!content)
        return;
    const int W = content->width(), H = content->height();
    if (W <= 0 || H <= 0)
        return;
    slist->setGeometry(kLeftWidth, 0, W - kLeftWidth, H - kStatusHeight + 1);
    cvstatus->setGeometry(0, H - kStatusHeight, W, kStatusHeight);
    // The finish button stays 74 pixels in from the right edge.
    exitManager->move(W - 74, exitManager->y());
    cvInfo->LimitBottom = H - 124;
    // The bar keeps m_barGap above the bottom edge, clamped to between 160 and H - 124. At H 580
    // with the starting gap of 124 it sits at 456; at H 700 it sits at 576.
    const int top = std::clamp(H - m_barGap, 160, H - 124);
    cvInfo->move(0, top);
    // s is the info panel's height, between the bar and the status bar.
    const int s = H - kStatusHeight - top;
    glist->resize(kLeftWidth, top);
    infoPanel->Place(top, s);
    // Column 0 takes nine tenths of the left column and the box column the rest: 220 pixels give
    // 198 and 22.
    glist->setColumnWidth(0, kLeftWidth * 9 / 10);
    glist->setColumnWidth(2, kLeftWidth - kLeftWidth * 9 / 10);
    const int sw = slist->viewport()->width();
    const int parts[] = {45, 30, 10, 15};
    for (int c = 0; c < 4; ++c)
        slist->setColumnWidth(c, sw * parts[c] / 100);
}

void wndGroupManager::cvInfo_ResizeAll()
{
    const int t = cvInfo->y();
    const int s = content->height() - kStatusHeight - t;
    // A bar position that would leave the info panel 96 pixels or less is ignored, and m_barGap
    // keeps its last value.
    if (s <= 96)
        return;
    // The gap is stored as a distance from the bottom so that layoutControls keeps it: content 580
    // high with the bar at 400 gives 180.
    m_barGap = content->height() - t;
    glist->resize(kLeftWidth, t);
    infoPanel->Place(t, s);
}
