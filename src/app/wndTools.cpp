/*
 * Builds and runs the program's tool palette. The constructor makes one button per registry row
 * that has a palette index, then six mode buttons, two labels and the input panel. Event_Open then
 * sizes the window and fills the face lists and the Tools menu. A mode button calls gems_Action,
 * which picks a mode and a size. rollTo records them, lays out the controls for the new mode and
 * starts a 10 ms timer whose ticks step the size by 50 pixels until it matches; the labels change
 * at the end. Closing the palette quits the program unless a tool window refuses.
 */
#include "app/wndTools.h"
#include "app/AppHooks.h"
#include "app/ToolsActions.h"
#include "app/mnuTools.h"
#include "controls/iButton.h"
#include "platform/dialogs/AppRelated.h"
#include "platform/shell/SharedMenus.h"
#include "platform/shell/ToolRegistry.h"
#include "platform/shell/ToolWindow.h"
#include "platform/dialogs/wndFullScreen.h"
#include "platform/pictures/Pictures.h"


#include <QApplication>
#include <QContextMenuEvent>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <vector>

namespace {

QPointer<wndTools>& instance()
{
    // One palette at a time; the QPointer turns null once the window is deleted, so Get then
    // builds a new one.
    static QPointer<wndTools> w;
    return w;
}

wndTools::InputPanelHooks& panelHooks()
{
    // Kept here so the hooks can be installed before the palette exists; CreateControls and
    // gems_Action read them.
    static wndTools::InputPanelHooks hooks;
    return hooks;
}

// Gives -1, 0 or 1; the roll uses it for the step direction and to spot a step that reaches or
// passes its target.
int sign(int v) { return (v > 0) - (v < 0); }

// Indexed by mode button 0 to 5: face strip names and tool tips.
const char* kModeFaces[6] = {"xclos", "xmaxi", "xsmal", "xmini", "xinfo", "xpanel"};
const char* kModeTags[6] = {"Tavorin schließen", "Maximierte Toolbar", "Vertikale Icons",
                            "Horizontale Toolbar", "Minimierte Toolbar", "Nur Farbwähler"};

// The palette's tool rows, in palette order.
std::vector<const ToolRow*> paletteRows()
{
    std::vector<const ToolRow*> rows;
    // Rows with a negative index stay off the palette; the others keep registry order, which sets
    // the button positions.
    for (const ToolRow& r : ToolRegistry::Rows())
        if (r.index >= 0)
            rows.push_back(&r);
    return rows;
}

}

void wndTools::SetInputPanelHooks(InputPanelHooks hooks) { panelHooks() = std::move(hooks); }

wndTools* wndTools::Get()
{
    if (!instance())
        instance() = new wndTools();
    return instance();
}

wndTools* wndTools::Existing() { return instance(); }

wndTools::wndTools() : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint | Qt::NoDropShadowWindowHint)
{
    setObjectName(QStringLiteral("wndTools"));
    // The roll needs every size down to 1 x 1.
    setMinimumSize(1, 1);
    setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    // This resize runs before CreateControls, while m_title is still null; resizeEvent checks for
    // that.
    resize(160, 545);
    setMouseTracking(true);
    rollwindow.setObjectName(QStringLiteral("rollwindow"));
    rollwindow.setInterval(10);
    connect(&rollwindow, &QTimer::timeout, this, &wndTools::rollwindow_Action);
    // CreateControls must run first: Event_Open reads the buttons' captions for the Tools menu.
    CreateControls();
    Event_Open();
}

wndTools::~wndTools() = default;

void wndTools::CreateControls()
{
    const std::vector<const ToolRow*> rows = paletteRows();
    for (int i = 0; i < int(rows.size()); ++i) {
        const ToolRow& row = *rows[std::size_t(i)];
        auto* b = new iButton(this);
        b->setObjectName(QStringLiteral("tools%1").arg(row.index));
        b->setProperty("index", row.index);
        // Buttons stack 36 pixels apart below the 24-pixel title strip; the third one sits at y
        // 96.
        b->setGeometry(1, 24 + 36 * i, 158, 35);
        b->setCaption(row.title);
        b->setToolTip(row.tooltip);
        b->TextFont = QStringLiteral("System");
        b->TextSize = 10;
        b->setCaptionColor(QColor(0, 0, 0));
        b->CaptionAlign = 0;
        b->TextXOffset = 5;
        b->CanUnpress = true;
        b->Sticky = false;
        b->HasMenu = false;
        b->AutoresizeFace = true;
        b->Faces = Pictures::GetFrames(row.faces[0]);
        const int index = row.index;
        // Each button passes its registry index, not its position, to ToolsActions.
        connect(b, &iButton::Action, this, [this, index] { tools_Action(index); });
        m_tools.append(b);
    }
    for (int i = 0; i <= 5; ++i) {
        auto* g = new iButton(this);
        g->setObjectName(QStringLiteral("gems%1").arg(i));
        g->setProperty("index", i);
        // Buttons 0 to 4 sit 15 pixels apart from the left; button 5 takes the top right corner,
        // where placeAnchored keeps it as the width changes.
        if (i < 5)
            g->setGeometry(1 + 15 * i, 3, 14, 14);
        else
            g->setGeometry(144, 0, 16, 16);
        g->TextSize = 0;
        g->CaptionAlign = 1;
        g->AutoresizeFace = true;
        g->setToolTip(QString::fromUtf8(kModeTags[i]));
        g->Faces = Pictures::GetFrames(QLatin1String(kModeFaces[i]));
        connect(g, &iButton::Action, this, [this, i] { gems_Action(i); });
        m_gems.append(g);
    }
    QFont f = font();
    f.setPixelSize(10);
    m_title = new QLabel(QStringLiteral("TVR 5.0"), this);
    m_title->setObjectName(QStringLiteral("txtTitle"));
    m_title->setGeometry(84, 0, 56, 16);
    m_title->setFont(f);
    m_title->setStyleSheet(QStringLiteral("color: white;"));
    m_title->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    m_title->setMouseTracking(true);
    m_title->installEventFilter(this);
    m_status = new QLabel(AppRelated::MakerCredit(), this);
    m_status->setObjectName(QStringLiteral("txtStatus"));
    m_status->setGeometry(1, 529, 158, 16);
    m_status->setFont(f);
    m_status->setStyleSheet(QStringLiteral("color: white;"));
    m_status->setAlignment(Qt::AlignCenter);
    m_status->setMouseTracking(true);
    m_status->installEventFilter(this);

    // Without a create hook, or when it returns null, a plain empty QWidget is used.
    m_input = panelHooks().create ? panelHooks().create(this) : nullptr;
    if (!m_input)
        m_input = new QWidget(this);
    // Whatever the hook returned becomes a child of the palette, so Qt deletes it with the
    // palette.
    m_input->setParent(this);
    m_input->setObjectName(QStringLiteral("inputColor"));
    // It starts disabled at x 166, past the 160-pixel window; only mode 5 brings it into view.
    m_input->setGeometry(166, 23, 240, 522);
    m_input->setEnabled(false);

    for (iButton* b : m_tools)
        b->open();
    for (iButton* g : m_gems)
        g->open();
    // Called last, once the panel has its place and all buttons are opened.
    if (panelHooks().open)
        panelHooks().open(m_input);
}

void wndTools::Event_Open()
{
    const std::vector<const ToolRow*> rows = paletteRows();
    // With N palette rows toolsNr is N - 1, and endh allows 36 pixels per button plus 76 for title
    // and status. For example, 12 rows give 11 * 36 + 76 = 472.
    toolsNr = int(rows.size()) - 1;
    setWindowTitle(AppRelated::ApplicationName(false, false));
    toolFaces.clear();
    for (const ToolRow* row : rows)
        toolFaces.append(row->faces);
    endw = 160;
    endh = toolsNr * 36 + 76;

    // The indexed tool items of the Tools menu: every palette tool but the last (help,
    // which the Help menu has).
    mnuTools* menus = mnuTools::Get();
    for (int i = 0; i < int(rows.size()) - 1; ++i) {
        // Reuses the menu's action at each index and adds one only where CurrentTools returns
        // null.
        QAction* a = menus->CurrentTools(i) ? menus->CurrentTools(i) : menus->AddCurrentTools();
        a->setText(m_tools[i]->Caption());
        a->setShortcut(QKeySequence(rows[std::size_t(i)]->shortcut));
    }
    // A frameless palette shows no menu bar: its menus open from the context menu, and their
    // shortcuts work while the palette is active.
    addActions(menus->ToolsMenu()->actions());
    addActions(menus->GeneralHelpMenu()->actions());

    // The send-to buttons of the panel are on in the palette; the installer of the panel sets
    // them together with its borders.
    resize(160, endh);
    // setAction is still 0 here; size 0 gives the large faces that fit the maximised layout
    // CreateControls built.
    SetButtons(0);
    move(0, 50);
}

QImage wndTools::ToolFace(int tool, int size) const
{
    // size picks the large (0), small (1) or mini (2) strip; callers must keep tool within
    // toolFaces and size within 0 to 2.
    return Pictures::Get(toolFaces[tool][size_t(size)]);
}

void wndTools::tools_Action(int index) { ToolsActions::ToolAction(index); }

void wndTools::gems_Action(int k)
{
    if (k < 0 || k > 5)
        return;
    // The close button remembers what the palette showed, for a close that is refused; any other
    // mode button forgets it.
    if (k != 0)
        m_beforeClosing.reset();
    else if (!m_beforeClosing)
        m_beforeClosing = Shown{setAction, endw, endh, !m_gems[5]->isHidden()};
    // Button 5 is hidden only for button 2, the 37-pixel vertical icons mode, where it would
    // overlap the 2 x 2 block of mode buttons.
    const bool show5 = k != 2;
    if (m_gems[5]->isHidden() == show5)
        m_gems[5]->setVisible(show5);
    const int n = toolsNr;
    // Refilled each time the colour picker is chosen, before the roll starts.
    if (k == 5 && panelHooks().refillSystems)
        panelHooks().refillSystems(m_input);
    // Any other mode closes the full-screen display, since only mode 5 shows the panel whose
    // colour changes feed it.
    if (k != 5 && AppRelated::FullscreenOnAir())
        if (auto* fs = wndFullScreen::Existing())
            fs->close();
    // Button numbers and modes differ: button 1 gives mode 2 (maximised) and button 2 gives mode 1
    // (vertical icons). With toolsNr 11, mode 2 is 160 x 472, mode 1 is 37 x 483 and mode 3 is 253
    // x 45.
    switch (k) {
    case 0: rollTo(0, 1, 1); break;
    case 1: rollTo(2, 160, n * 36 + 76); break;
    case 2: rollTo(1, 37, n * 36 + 87); break;
    case 3: rollTo(3, (n + 1) * 21 + 1, 45); break;
    case 4: rollTo(4, 160, 37); break;
    case 5: rollTo(5, 238, 565); break;
    }
}

void wndTools::rollTo(int mode, int w, int h)
{
    setAction = mode;
    endw = w;
    endh = h;
    // Steps of 50 pixels toward the target on each side, or 0 where that side already matches.
    dw = 50 * sign(endw - width());
    dh = 50 * sign(endh - height());
    if (width() != endw || height() != endh) {
        // Controls and title bar are set before the roll starts, so the window grows or shrinks
        // around the new layout.
        SetTitleBar();
        SetControls();
        rollwindow.start();
    }
}

void wndTools::rollwindow_Action()
{
    int w = width() + dw;
    // A step that lands on or past the target is clamped to it. Example: width 160 to 37 with dw
    // -50 goes 110, then 60; the next step to 10 would pass 37, so the third tick stops at 37.
    int nw = sign(w - endw) == sign(dw) ? endw : w;
    int h = height() + dh;
    int nh = sign(h - endh) == sign(dh) ? endh : h;
    resize(nw, nh);
    // The roll ends only when both sides match; SetLabels runs then, so the labels change once the
    // new size is reached.
    if (width() == endw && height() == endh) {
        rollwindow.stop();
        if (m_beforeClosing) {
            // Rolled shut: the program quits, unless a window keeps its unsaved work. Then the
            // palette rolls open again as it was.
            const Shown before = *m_beforeClosing;
            // Cleared before close() so that the roll back open, if the close is refused, does not
            // end in another close.
            m_beforeClosing.reset();
            // close() runs closeEvent, which ignores the close when a tool window keeps its work;
            // close() then returns false.
            if (!close()) {
                m_gems[5]->setVisible(before.moreShown);
                rollTo(before.mode, before.width, before.height);
            }
        } else {
            SetLabels();
            update();
        }
    }
}

void wndTools::finishRoll()
{
    int guard = 0;
    // Runs the ticks directly instead of waiting for the timer; the guard ends the loop after 1000
    // ticks should the size never match.
    while (rollwindow.isActive() && guard++ < 1000)
        rollwindow_Action();
}

void wndTools::SetTitleBar()
{
    // The vertical icons mode (1) takes one backdrop picture, every other mode the other.
    m_backdrop = setAction == 1 ? QStringLiteral("ttitlq") : QStringLiteral("ttitle");
    update();
}

void wndTools::SetButtons(int size)
{
    if (size < 0 || size > 2)
        return;
    // Bounded by toolsNr and by both lists, so a call before toolFaces is filled changes no face.
    for (int i = 0; i <= toolsNr && i < m_tools.size() && i < toolFaces.size(); ++i)
        m_tools[i]->ResetFace(ToolFace(i, size));
}

void wndTools::SetControls()
{
    // Outside mode 5 the panel is hidden, disabled and parked left of the window.
    if (setAction != 5) {
        m_input->move(-245, 23);
        m_input->setEnabled(false);
        m_input->hide();
    }
    switch (setAction) {
    case 1: {
        // In the 37-pixel-wide mode 1 the first four mode buttons form a 2 x 2 block, and the
        // tools become 35-pixel squares from y 38.
        const QPoint block[4] = {{3, 3}, {19, 3}, {3, 19}, {19, 19}};
        for (int i = 0; i < 4; ++i)
            m_gems[i]->move(block[i]);
        for (int i = 0; i < m_tools.size(); ++i)
            m_tools[i]->setGeometry(1, 38 + 36 * i, 35, 35);
        SetButtons(1);
        break;
    }
    case 2:
        for (int i = 0; i < 4; ++i)
            m_gems[i]->move(1 + 15 * i, 3);
        for (int i = 0; i < m_tools.size(); ++i)
            m_tools[i]->setGeometry(1, 24 + 36 * i, 158, 35);
        SetButtons(0);
        break;
    case 3:
        for (int i = 0; i < 4; ++i)
            m_gems[i]->move(1 + 15 * i, 3);
        // Twenty-pixel icons 21 pixels apart in one row; the mode 3 width (toolsNr + 1) * 21 + 1
        // fits exactly all of them.
        for (int i = 0; i < m_tools.size(); ++i)
            m_tools[i]->setGeometry(1 + 21 * i, 24, 20, 20);
        SetButtons(2);
        break;
    case 4:
    case 5:
        for (int i = 0; i < 5; ++i)
            m_gems[i]->move(1 + 15 * i, 3);
        // Modes 4 and 5 show no tool buttons: each keeps its x and moves to y -100, above the
        // window.
        for (iButton* b : m_tools)
            b->move(b->x(), -100);
        if (setAction == 5) {
            m_input->setGeometry(0, 23, 238, 522);
            m_input->setEnabled(true);
            m_input->show();
        }
        break;
    // Mode 0 keeps the last layout while the window rolls shut.
    default:
        break;
    }
    for (iButton* b : m_tools)
        b->update();
    for (int i = 0; i < 5; ++i)
        m_gems[i]->update();
}

void wndTools::SetLabels()
{
    switch (setAction) {
    case 1:
        m_title->setText(QStringLiteral("TVR 5.0"));
        // The first three characters of the title just set, "TVR".
        m_status->setText(m_title->text().left(3));
        break;
    case 2:
        m_title->setText(QStringLiteral("TVR 5.0"));
        m_status->setText(AppRelated::MakerCredit());
        break;
    case 3:
        m_title->setText(QStringLiteral("TAVORIN 5.0"));
        m_status->setText(QString());
        break;
    case 4:
        m_title->setText(QStringLiteral("Tools..."));
        m_status->setText(QStringLiteral("TAVORIN 5.0"));
        break;
    case 5:
        m_title->setText(QStringLiteral("TVR 5.0"));
        m_status->setText(AppRelated::MakerCredit());
        break;
    default:
        break;
    }
    // An empty status line shows nothing and must take no click: in the horizontal toolbar it
    // lies over the lower part of the tool buttons.
    m_status->setVisible(!m_status->text().isEmpty());
    m_title->update();
    m_status->update();
}

void wndTools::placeAnchored()
{
    // Title from x 84 to 20 pixels short of the right edge, status along the bottom 16 pixels.
    // Widths clamp at 0 while the window is tiny, down to 1 x 1 when rolled shut.
    m_title->setGeometry(84, 0, std::max(0, width() - 84 - 20), 16);
    m_status->setGeometry(1, height() - 16, std::max(0, width() - 2), 16);
    m_gems[5]->move(width() - 16, 0);
}

void wndTools::resizeEvent(QResizeEvent* e)
{
    QWidget::resizeEvent(e);
    // m_title is null during the constructor's resize, before CreateControls has built the labels.
    if (m_title)
        placeAnchored();
}

void wndTools::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    // Background first, then the backdrop chosen by SetTitleBar drawn over it from the top left.
    p.fillRect(rect(), Pictures::Style::Background());
    p.drawImage(0, 0, Pictures::Get(m_backdrop));
}

void wndTools::inputColor_ColorChanged(const QColor& rgb, const QString& description)
{
    if (!AppRelated::FullscreenOnAir())
        return;
    if (auto* fs = wndFullScreen::Existing())
        fs->UpdateTo(description, rgb);
}

void wndTools::txtTitle_MouseDown()
{
    // Only the minimised toolbar (mode 4) opens the popup, since its tool buttons are out of view.
    if (setAction != 4)
        return;
    QMenu menu(this);
    menu.setObjectName(QStringLiteral("toolPopup"));
    for (int i = 0; i <= toolsNr && i < m_tools.size(); ++i) {
        QAction* a = menu.addAction(m_tools[i]->Caption());
        // Each entry carries its button position; the chosen button is pushed as if it were
        // clicked.
        a->setData(i);
    }
    QAction* chosen = menu.exec(QCursor::pos());
    if (chosen) {
        const int i = chosen->data().toInt();
        if (i >= 0 && i < m_tools.size())
            m_tools[i]->Push();
    }
}

void wndTools::txtStatus_MouseDown()
{
    // Heights from 30 to 70, which include the minimised (37) and horizontal (45) bars, open
    // nothing; the taller modes open the maker's web page.
    if (height() > 70 || height() < 30)
        AppRelated::OpenUrl(AppRelated::MakerWebPage());
}

bool wndTools::eventFilter(QObject* o, QEvent* e)
{
    if (e->type() == QEvent::MouseButtonPress && static_cast<QMouseEvent*>(e)->button() == Qt::LeftButton) {
        if (o == m_title)
            txtTitle_MouseDown();
        else if (o == m_status)
            txtStatus_MouseDown();
    }
    // The base filter lets the press through, so the label still receives it after the handlers
    // run.
    return QWidget::eventFilter(o, e);
}

void wndTools::mousePressEvent(QMouseEvent* e)
{
    const QPoint pos = mapFromGlobal(e->globalPosition().toPoint());
    // Only the top 45 and bottom 20 pixels drag the window; mx and my keep the grab point inside
    // it so the window follows the cursor without a jump.
    if (e->button() == Qt::LeftButton && (pos.y() < 45 || pos.y() > height() - 20)) {
        mx = pos.x();
        my = pos.y();
        m_dragging = true;
        setCursor(Qt::ClosedHandCursor);
        e->accept();
        return;
    }
    QWidget::mousePressEvent(e);
}

void wndTools::mouseMoveEvent(QMouseEvent* e)
{
    const QPoint g = e->globalPosition().toPoint();
    if (m_dragging && (e->buttons() & Qt::LeftButton)) {
        // New origin = cursor minus the grab point kept by mousePressEvent.
        move(g.x() - mx, g.y() - my);
        return;
    }
    const QPoint pos = mapFromGlobal(g);
    const int x = pos.x(), y = pos.y();
    const auto inX = [x](QWidget* w) { return w->x() < x && x < w->x() + w->width(); };
    Qt::CursorShape shape = Qt::ArrowCursor;
    // Cursor hints: outside the minimised bar, an open hand over the title and a pointing hand
    // over the status line. While the title reads "Tools..." and the target width is 37, the hand
    // shows only over the top-left 37 x 37 square; otherwise, in the minimised bar, it shows over
    // the status line.
    if (m_title->text() != QLatin1String("Tools...")) {
        if (y < m_title->height() && inX(m_title))
            shape = Qt::OpenHandCursor;
        else if (y > m_status->y() && inX(m_status))
            shape = Qt::PointingHandCursor;
    } else if (endw == 37) {
        if (0 < x && x < 37 && 0 < y && y < 37)
            shape = Qt::OpenHandCursor;
    } else if (y > m_status->y() && inX(m_status)) {
        shape = Qt::OpenHandCursor;
    }
    setCursor(shape);
}

void wndTools::mouseReleaseEvent(QMouseEvent* e)
{
    m_dragging = false;
    setCursor(Qt::ArrowCursor);
    QWidget::mouseReleaseEvent(e);
}

void wndTools::leaveEvent(QEvent* e)
{
    setCursor(Qt::ArrowCursor);
    QWidget::leaveEvent(e);
}

void wndTools::changeEvent(QEvent* e)
{
    if (e->type() == QEvent::ActivationChange && isActiveWindow())
        SharedMenus::SetActiveHelp(QStringLiteral("Tools Help"), {});
    QWidget::changeEvent(e);
}

void wndTools::contextMenuEvent(QContextMenuEvent* e)
{
    QMenu menu(this);
    menu.addMenu(mnuTools::Get()->ToolsMenu());
    menu.addMenu(mnuTools::Get()->GeneralHelpMenu());
    // The Tools menu is brought up to date just before the popup shows it.
    ToolsActions::EnableToolsMenu();
    menu.exec(e->globalPos());
}

void wndTools::closeEvent(QCloseEvent* e)
{
    // Closing the palette ends the program: tool windows with unsaved work ask first.
    if (!ToolWindow::CloseAllForQuit()) {
        e->ignore();
        return;
    }
    // The cursor is restored and AppHooks::End runs only once the close is accepted; a refused
    // close leaves the palette open and the program running.
    QApplication::restoreOverrideCursor();
    QWidget::closeEvent(e);
    AppHooks::End();
}
