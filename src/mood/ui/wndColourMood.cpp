/*
 * Implements the colour mood window: the colour input panel on the left, the mood canvas in the
 * middle, and on the right the combination list and the colour list of the current combination,
 * together with the command, view and play buttons and the shared menu bar. A DeviviViriSet holds
 * the data. The window changes the set and then rebuilds the canvas and colour list through
 * SelectCombination, combinationsList_Change and ShowCurrentCombination. The set's Changed signal
 * drives the italic name, the title's modified mark and isSaved, which CheckSaved reads before a
 * new set, an open or a close. Controls are laid out on a 1024 x 584 design and moved by their
 * anchors when the window is resized.
 */
#include "mood/ui/wndColourMood.h"
#include "mood/ui/MoodTool.h"
#include "mood/ui/mnuDeviviViri.h"
#include "mood/ui/moodCanvas.h"

#include "controls/barCanvas.h"
#include "controls/iButton.h"
#include "controls/xcvaEditField.h"
#include "inputpanel/ColorInputPanel.h"
#include "mood/DeviviViriSet.h"
#include "platform/dialogs/AppRelated.h"
#include "platform/dialogs/DialogOwner.h"
#include "platform/dialogs/wndFullScreen.h"
#include "platform/pictures/Pictures.h"
#include "platform/text/NumberText.h"
#include "reports/PDFTVR.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDropEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QListWidget>
#include <QPainter>
#include <QStyledItemDelegate>

namespace {

// The play button keeps its state in its caption: one space while a press would start, two spaces
// while it would stop. moodviews_Action compares the caption with kPlayCaption, so the two strings
// must stay different.
const QString kPlayCaption = QStringLiteral(" ");
const QString kStopCaption = QStringLiteral("  ");
// The hidden cells of a colour row: red, green and blue as decimal text.
constexpr int kRedRole = Qt::UserRole + 1;
constexpr int kGreenRole = Qt::UserRole + 2;
constexpr int kBlueRole = Qt::UserRole + 3;

QColor rowColour(const QModelIndex& index)
{
    // Each channel is read from text and clamped to 0..255, so a cell holding "300" draws as 255
    // and "-4" draws as 0.
    auto channel = [&](int role) { return std::clamp(int(NumberText::Val(index.data(role).toString())), 0, 255); };
    return QColor(channel(kRedRole), channel(kGreenRole), channel(kBlueRole));
}

// A colour row: a swatch as wide as the row is high, then the name in black, bold while the
// row is selected. No highlight: the bold name marks the selection.
class ColourRowDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter* g, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        const QRect r = option.rect;
        g->save();
        g->fillRect(r, Qt::white);
        // The swatch is a square the height of the row, 20 x 20 at the sizeHint height, and the
        // name starts 2 px to its right.
        g->fillRect(QRect(r.x(), r.y(), r.height(), r.height()), rowColour(index));
        QFont f = option.font;
        f.setBold(option.state & QStyle::State_Selected);
        g->setFont(f);
        g->setPen(Qt::black);
        const QFontMetrics fm(f);
        const int x = r.x() + r.height() + 2;
        // The text is elided so it fits between its start and the row's right edge. A width below
        // zero is treated as zero.
        g->drawText(QPoint(x, r.y() + fm.ascent() + 2),
                    fm.elidedText(index.data().toString(), Qt::ElideRight, std::max(0, r.right() - x)));
        g->restore();
    }
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        // Every row is 20 px high. Since the list uses uniform item sizes, this height applies to
        // all rows.
        return QSize(QStyledItemDelegate::sizeHint(option, index).width(), 20);
    }
};

// A combination row: white with black text, or grey 148 with white bold text while
// selected (the combination shown). Renaming edits the name in an edit field that carries
// out Ctrl+A, C, X and V; every change of its text renames the combination at once.
class CombinationRowDelegate : public QStyledItemDelegate {
public:
    CombinationRowDelegate(wndColourMood* window, QObject* parent) : QStyledItemDelegate(parent), m_window(window) {}
    void paint(QPainter* g, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        const QRect r = option.rect;
        const bool selected = option.state & QStyle::State_Selected;
        g->save();
        g->fillRect(r, selected ? QColor(148, 148, 148) : QColor(255, 255, 255));
        QFont f = option.font;
        f.setBold(selected);
        g->setFont(f);
        g->setPen(selected ? Qt::white : Qt::black);
        const QFontMetrics fm(f);
        // The name is inset 5 px from the left and elided to the row width minus 10 px.
        g->drawText(QPoint(r.x() + 5, r.y() + fm.ascent() + 6),
                    fm.elidedText(index.data().toString(), Qt::ElideRight, std::max(0, r.width() - 10)));
        g->restore();
    }
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        return QSize(QStyledItemDelegate::sizeHint(option, index).width(), 24);
    }
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex& index) const override
    {
        auto* edit = new xcvaEditField(parent);
        edit->setObjectName(QStringLiteral("combinationEdit"));
        edit->setFrame(false);
        const int row = index.row();
        // textEdited fires only for the user's typing, not for setText in setEditorData, so
        // opening the editor does not rename anything. The row is captured when the editor is
        // made. combinationsList_CellTextChange ignores it unless that row is still the current
        // combination.
        QObject::connect(edit, &QLineEdit::textEdited, m_window,
                         [w = m_window, row](const QString& text) { w->combinationsList_CellTextChange(row, text); });
        return edit;
    }
    void setEditorData(QWidget* editor, const QModelIndex& index) const override
    {
        auto* edit = static_cast<QLineEdit*>(editor);
        edit->setText(index.data().toString());
        // Selecting everything means the first keystroke replaces the old name.
        edit->selectAll();
    }

private:
    wndColourMood* m_window;
};

// The colour list reports a row dragged to a new place as (old row, new row).
class ColourList : public QListWidget {
public:
    using QListWidget::QListWidget;
    std::function<void(int from, int to)> Reordered;

protected:
    void startDrag(Qt::DropActions actions) override
    {
        // The dragged item is remembered only while the base class's startDrag runs the drag.
        // dropEvent, which runs inside that drag, compares the item's row before and after the
        // base class moves it.
        dragged = currentItem();
        QListWidget::startDrag(actions);
        dragged = nullptr;
    }
    void dropEvent(QDropEvent* e) override
    {
        const int from = dragged ? row(dragged) : -1;
        QListWidget::dropEvent(e);
        const int to = dragged ? row(dragged) : -1;
        // Nothing is reported for a drag that did not start here, for a drop back on the same row,
        // or when no callback is set.
        if (from >= 0 && to >= 0 && from != to && Reordered)
            Reordered(from, to);
    }

private:
    QListWidgetItem* dragged = nullptr;
};

// The set's name field: black text on white inside a one-pixel grey border. The field draws
// its border itself (a style sheet would give the field a style of its own to polish and
// draw through); the text sits inside the border as it would with a style sheet's.
class NameField : public xcvaEditField {
public:
    explicit NameField(QWidget* parent) : xcvaEditField(parent)
    {
        setFrame(false);
        // One pixel of margin on each side keeps the text inside the border drawn in paintEvent.
        setTextMargins(1, 1, 1, 1);
        // The field's own ground and border are drawn first; the style's panel leaves them be.
        QPalette p = palette();
        p.setColor(QPalette::Base, Qt::transparent);
        p.setColor(QPalette::Text, Qt::black);
        setPalette(p);
    }

protected:
    void paintEvent(QPaintEvent* e) override
    {
        {
            // White ground, then the border's four edges as whole-length rectangles (bottom,
            // right, left, top), antialiased, as a style sheet's border draws them: at
            // fractional scales they blend alike, and the text goes over them the same way.
            QPainter g(this);
            g.fillRect(rect(), Qt::white);
            g.setRenderHint(QPainter::Antialiasing);
            g.setPen(Qt::NoPen);
            g.setBrush(QColor(0x9A, 0xA1, 0xAA));
            const qreal w = width(), h = height();
            g.drawRect(QRectF(0, h - 1, w, 1));
            g.drawRect(QRectF(w - 1, 0, 1, h));
            g.drawRect(QRectF(0, 0, 1, h));
            g.drawRect(QRectF(0, 0, w, 1));
        }
        // The base paint comes last, so text and cursor lie over the white ground and the border.
        xcvaEditField::paintEvent(e);
    }
};

}

// ---------------------------------------------------------------------------------------
// Construction

std::function<wndColourMood::SaveAnswer()>& wndColourMood::AskToSave()
{
    // A static returned by reference: assigning a new function replaces the question for every
    // later CheckSaved call in the run.
    static std::function<SaveAnswer()> ask = [] {
        // Asked while the window is being closed, also from behind the loader window.
        Alert q;
        q.objectName = QStringLiteral("dlgSaveSet");
        q.title = AppRelated::ApplicationName(false, false) + QStringLiteral(" • Farbstimmung");
        q.message = QStringLiteral("Der aktuelle Kombinations-Set ist nicht gespeichert. Möchten Sie diesen "
                                   "Kombinations-Set speichern?");
        q.explanation = QStringLiteral("Wenn Sie nicht speichern, gehen die Änderungen verloren.");
        q.action = QStringLiteral("Speichern");
        q.alternate = QStringLiteral("Nicht speichern");
        q.cancel = QStringLiteral("Abbrechen");
        // Any answer other than Action or Alternate falls through to Cancel, so only an explicit
        // choice discards or saves.
        switch (AskAlert(q)) {
        case AlertAnswer::Action: return SaveAnswer::Save;
        case AlertAnswer::Alternate: return SaveAnswer::DontSave;
        case AlertAnswer::Cancel: break;
        }
        return SaveAnswer::Cancel;
    };
    return ask;
}

wndColourMood::wndColourMood()
    : SingleToolWindow(QStringLiteral("wndColourMood"), MoodTool::Row())
{
    // The window object is deleted when it closes, so the destructor below runs on every close.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowFlag(Qt::WindowMaximizeButtonHint, true);
    // The unsaved-changes mark shows where the title has its placeholder.
    setWindowTitle(windowTitle() + QStringLiteral("[*]"));
    content = MakeContent();
    // The content's minimum is about half the 1024 x 584 design that LayoutControls scales from.
    content->setMinimumSize(496, 508);
    currentSet = new DeviviViriSet(this);
    currentSet->setObjectName(QStringLiteral("currentSet"));
    connect(currentSet, &DeviviViriSet::Changed, this, &wndColourMood::currentSet_Changed);
    CreateControls();
    BindMenu();
    const QMenuBar* bar = mnuDeviviViri::Get();
    // A menu bar drawn inside the window, rather than a native one, takes height from the content,
    // so the window grows by that height. For example, a 24 px bar gives 1024 x 608 and a minimum
    // of 496 x 532.
    const int menuH = bar && !bar->isNativeMenuBar() ? bar->sizeHint().height() : 0;
    resize(1024, 584 + menuH);
    setMinimumSize(496, 508 + menuH);
}

wndColourMood::~wndColourMood()
{
    // The canvas is a child of the content and is destroyed only after this body, so its timer is
    // stopped here while the window is still whole.
    if (colorMood)
        colorMood->mTimer.stop();
}

void wndColourMood::Opened()
{
    // The order matters: the controls open first, because Event_Open's NewSet fills the lists and
    // presses view buttons. The window is shown last, already filled.
    OpenControls();
    Event_Open();
    show();
}

void wndColourMood::CreateControls()
{
    QWidget* c = content;
    const QFont f10 = PixelFont(10);
    // Places a control at its design rectangle and records which edges it is locked to, so
    // LayoutControls can move or stretch it later.
    auto anchor = [this](QWidget* w, QRect r, bool l, bool t, bool rt, bool b) {
        w->setGeometry(r);
        anchored.push_back({w, r, l, t, rt, b});
    };
    auto bar = [&](const QString& name, const QString& caption, QRect r, bool l, bool t, bool rt, bool b,
                   bool borderRight) {
        auto* x = new barCanvas(c);
        x->setObjectName(name);
        x->setCaption(caption);
        x->setBold(true);
        x->setTextColor(Qt::black);
        x->setBorderRight(borderRight);
        x->IsSplitter = false;
        anchor(x, r, l, t, rt, b);
        // Bars are collected so OpenControls can open each one.
        bars.push_back(x);
        return x;
    };
    auto button = [&](const QString& name, const QString& face, QRect r, bool l, bool t, bool rt, bool b,
                      const QString& tag, bool borderRight) {
        auto* x = new iButton(c);
        x->setObjectName(name);
        x->Faces = Pictures::GetFrames(face);
        x->setCaptionColor(Qt::black);
        x->setBold(false);
        x->BoldWhenPressed = false;
        x->TextXOffset = 5;
        x->CaptionAlign = 1;
        x->borderRight = borderRight;
        x->AutoresizeFace = true;
        x->Sticky = false;
        x->setToolTip(tag);
        anchor(x, r, l, t, rt, b);
        return x;
    };
    auto command = [&](int i, const QString& face, QRect r, bool l, bool rt, const QString& caption, const QString& tag) {
        // Every command button except number 5 gets a right border. A caption makes the text
        // left-aligned at size 10; without one the button shows only its face.
        iButton* x = button(QStringLiteral("commands%1").arg(i), face, r, l, true, rt, false, tag, i != 5);
        if (!caption.isEmpty()) {
            x->setCaption(caption);
            x->TextSize = 10;
            x->CaptionAlign = 0;
        }
        connect(x, &iButton::Action, this, [this, i] { commands_Action(i); });
        commands[std::size_t(i)] = x;
    };

    inputColor = new ColorInputPanel(c);
    inputColor->setObjectName(QStringLiteral("inputColor"));
    inputColor->drawBorder = true;
    // Locked left, top and bottom: the panel keeps its 240 px width and stretches vertically.
    anchor(inputColor, QRect(0, 0, 240, 584), true, true, false, true);
    connect(inputColor, &ColorInputPanel::DoubleClicked, this, &wndColourMood::inputColor_DoubleClicked);
    connect(inputColor, &ColorInputPanel::ColorChanged, this, &wndColourMood::inputColor_ColorChanged);

    bar(QStringLiteral("colorsBar"), QStringLiteral("Farben"), QRect(818, 163, 166, 20), false, true, true, false, true);

    auto* colours = new ColourList(c);
    colorsList = colours;
    colorsList->setObjectName(QStringLiteral("colorsList"));
    colorsList->setToolTip(QStringLiteral("Ziehen Sie die Farben an eine andere Position."));
    colorsList->setFont(f10);
    colorsList->setItemDelegate(new ColourRowDelegate(colorsList));
    colorsList->setUniformItemSizes(true);
    colorsList->setSelectionMode(QAbstractItemView::SingleSelection);
    colorsList->setDragDropMode(QAbstractItemView::InternalMove);
    colorsList->setDefaultDropAction(Qt::MoveAction);
    colorsList->setFrameShape(QFrame::NoFrame);
    colorsList->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    colorsList->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // Colour rows are never renamed; the only way to change them is a drag that reorders them.
    colorsList->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // A drag reorder goes to both the set and the canvas with the same indices, so the stored
    // combination and the drawing follow the list's new order.
    colours->Reordered = [this](int from, int to) { colorsList_DragReorderRows(from, to); };
    anchor(colorsList, QRect(818, 183, 206, 401), false, true, true, true);
    connect(colorsList, &QListWidget::itemSelectionChanged, this, &wndColourMood::colorsList_Change);
    connect(colorsList, &QListWidget::itemDoubleClicked, this, [this] { colorsList_DoubleClick(); });

    combinationsList = new QListWidget(c);
    combinationsList->setObjectName(QStringLiteral("combinationsList"));
    combinationsList->setToolTip(QStringLiteral("Availabe combinations in the selected set"));
    combinationsList->setFont(f10);
    auto* combinationDelegate = new CombinationRowDelegate(this, combinationsList);
    combinationsList->setItemDelegate(combinationDelegate);
    combinationsList->setUniformItemSizes(true);
    combinationsList->setSelectionMode(QAbstractItemView::SingleSelection);
    combinationsList->setFrameShape(QFrame::NoFrame);
    combinationsList->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    combinationsList->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // No edit triggers: renaming starts only through a double-click or Return in eventFilter, and
    // both make the item editable first.
    combinationsList->setEditTriggers(QAbstractItemView::NoEditTriggers);
    combinationsList->installEventFilter(this);
    anchor(combinationsList, QRect(818, 20, 206, 142), false, true, true, false);
    // showingCombination is true only while combinationsList_Change shows a combination. A
    // selection change that arrives then is dropped instead of re-entering that method.
    connect(combinationsList, &QListWidget::itemSelectionChanged, this, [this] {
        if (!showingCombination)
            combinationsList_Change();
    });
    connect(combinationsList, &QListWidget::itemDoubleClicked, this, [this] { combinationsList_DoubleClick(); });
    // closeEditor fires both for a committed and for a cancelled edit, so
    // combinationsList_EndRename runs either way.
    connect(combinationDelegate, &QAbstractItemDelegate::closeEditor, this, [this] { combinationsList_EndRename(); });

    bar(QStringLiteral("combinationBar"), QStringLiteral("Set"), QRect(240, 0, 51, 20), true, true, false, false, false);

    colorMood = new moodCanvas(c);
    colorMood->setObjectName(QStringLiteral("colorMood"));
    colorMood->setFocusPolicy(Qt::StrongFocus);
    // Locked on all four sides: the canvas takes up all the growth of the window.
    anchor(colorMood, QRect(240, 20, 578, 544), true, true, true, true);
    connect(colorMood, &moodCanvas::EnableAnimation, this, &wndColourMood::colorMood_EnableAnimation);
    connect(colorMood, &moodCanvas::AnimationStarted, this, &wndColourMood::colorMood_AnimationStarted);
    connect(colorMood, &moodCanvas::AnimationStopped, this, &wndColourMood::colorMood_AnimationStopped);

    // Buttons are created in the order below but stored at their index. commands_Action switches
    // on that index: 0 add combination, 1 remove combination, 2 new, 3 open, 4 save, 5 PDF.
    command(2, QStringLiteral("cmnew"), QRect(505, 0, 80, 20), true, false, QStringLiteral("Neu"),
            QStringLiteral("Neues Kombinations-Set"));
    command(3, QStringLiteral("cmopen"), QRect(585, 0, 80, 20), true, false, QStringLiteral("Öffnen"),
            QStringLiteral("Kombinations-Set öffnen..."));
    command(0, QStringLiteral("tabadd"), QRect(964, 0, 20, 20), false, true, QString(),
            QStringLiteral("Kombination hinzufügen "));
    command(4, QStringLiteral("cmsave"), QRect(665, 0, 80, 20), true, false, QStringLiteral("Speichern"),
            QStringLiteral("Kombinations-Set speichern..."));
    command(1, QStringLiteral("tabremove"), QRect(984, 0, 20, 20), false, true, QString(),
            QStringLiteral("Kombination entfernen"));

    removecolor = button(QStringLiteral("removecolor"), QStringLiteral("tabremove"), QRect(984, 163, 20, 20), false,
                         true, true, false, QStringLiteral("Farbe aus Kombination entfernen"), true);
    connect(removecolor, &iButton::Action, this, &wndColourMood::removecolor_Action);
    removeall = button(QStringLiteral("removeall"), QStringLiteral("tabdeleteall"), QRect(1004, 163, 20, 20), false,
                       true, true, false, QStringLiteral("Alle Farben aus Kombination entfernen"), false);
    connect(removeall, &iButton::Action, this, &wndColourMood::removeall_Action);

    bar(QStringLiteral("combinations"), QStringLiteral("Kombination "), QRect(818, 0, 146, 20), false, true, true, false,
        true);

    setName = new NameField(c);
    setName->setObjectName(QStringLiteral("setName"));
    setName->setText(QStringLiteral("Namenlos"));
    setName->setToolTip(QStringLiteral("Name des ausgewählten Kombinations-Sets"));
    setName->setMaxLength(35);
    setName->setFont(f10);
    anchor(setName, QRect(291, 0, 214, 20), true, true, false, false);
    // The connection is made after the initial text, so "Namenlos" is not copied into the set
    // here. textChanged also fires for setText in currentSet_Changed; that writes the same name
    // back into the set.
    connect(setName, &QLineEdit::textChanged, this, &wndColourMood::setName_TextChange);

    // View buttons 0 to 5 act as a radio group: each stays pressed and cannot unpress itself, and
    // moodviews_Pressed releases the others. Button 6 is play/stop; its caption holds its state
    // and its face is not resized automatically.
    auto view = [&](int i, const QString& face, int x, const QString& tag) {
        iButton* b = button(QStringLiteral("moodviews%1").arg(i), face, QRect(x, 564, 20, 20), true, false, false, true,
                            tag, true);
        if (i < 6) {
            b->Sticky = true;
            b->CanUnpress = false;
            connect(b, &iButton::Pressed, this, [this, i] { moodviews_Pressed(i); });
            // A quick press selects the view just as a full press does.
            connect(b, &iButton::QuickPressed, this, [this, i] { moodviews_Pressed(i); });
        } else {
            b->setCaption(kPlayCaption);
            b->AutoresizeFace = false;
        }
        connect(b, &iButton::Action, this, [this, i] { moodviews_Action(i); });
        moodviews[std::size_t(i)] = b;
    };
    view(6, QStringLiteral("cmplay"), 420, QStringLiteral("Animation"));

    bar(QString(QStringLiteral("emptycanvas0")), QString(), QRect(745, 0, 73, 20), true, true, true, false, false);
    bar(QString(QStringLiteral("emptycanvas1")), QString(), QRect(440, 564, 378, 20), true, false, true, true, true);
    bar(QStringLiteral("moodBar"), QStringLiteral("Ansicht"), QRect(240, 564, 60, 20), true, false, false, true, true);

    view(4, QStringLiteral("cmpies"), 380, QStringLiteral("Torte"));
    view(3, QStringLiteral("cmcircles"), 360, QStringLiteral("Kreise"));
    view(5, QStringLiteral("cmmoire"), 400, QStringLiteral("Moiré"));
    view(2, QStringLiteral("cmsquares"), 340, QStringLiteral("Rechtecke"));
    view(1, QStringLiteral("cmvbars"), 320, QStringLiteral("Vertikale Streifen"));
    view(0, QStringLiteral("cmhbars"), 300, QStringLiteral("Horizontale Streifen"));

    command(5, QStringLiteral("harmoniesPDF20"), QRect(1004, 0, 20, 20), false, true, QString(),
            QStringLiteral("Als PDF speichern..."));
}

void wndColourMood::BindMenu()
{
    mnuDeviviViri* m = mnuDeviviViri::Get();
    auto on = [this, m](const char* name, auto handler) {
        // A name the bar does not have is skipped, and no connection is made for it.
        if (QAction* a = m->Item(QLatin1String(name)))
            connect(a, &QAction::triggered, this, handler);
    };
    on("VMNewMenu", [this] { NewSet(); });
    on("VMOpenMenu", [this] { OpenSet(); });
    on("VMSaveMenu", [this] { SaveSet(); });
    // The menu's add and remove go through the buttons' Push instead of calling commands_Action
    // directly.
    on("VMAddCombination", [this] { commands[0]->Push(); });
    on("VMRemovecombination", [this] { commands[1]->Push(); });
    on("VMCloseWindow", [this] { close(); });
    on("VMPDFSaveMenu", [this] { _VMPDFSaveMenu_Action(); });
    on("VMExportCombination", [this] { _VMExportCombination_Action(); });
    const char* views[6] = {"VMHorizontalMenu", "VMVerticalMenu", "VMSquaresMenu",
                            "VMCirclesMenu", "VMPieMenu", "VMMoireMenu"};
    // Each view menu item presses the view button with the same index, 0 for horizontal stripes
    // through 5 for moiré.
    for (int k = 0; k < 6; ++k)
        on(views[k], [this, k] { moodviews[std::size_t(k)]->PressSticky(true); });
}

// The controls' own opening: bars and buttons draw themselves, the panel and the canvas open.
void wndColourMood::OpenControls()
{
    for (barCanvas* b : bars)
        b->open();
    inputColor->open();
    for (iButton* b : commands)
        b->open();
    for (iButton* b : moodviews)
        b->open();
    // Both colour buttons start enabled; Event_Open then disables removecolor until a colour is
    // selected.
    for (iButton* b : {removecolor, removeall}) {
        b->open();
        b->setiEnabled(true);
    }
    for (iButton* b : commands)
        b->setiEnabled(true);
    for (iButton* b : moodviews)
        b->setiEnabled(true);
    // View 0 starts pressed. combinationsList_Change later presses the view that the shown
    // combination stores.
    moodviews[0]->PressSticky(false);
    colorMood->open();
}

void wndColourMood::Event_Open()
{
    // Pops every pushed override cursor, not just the top one.
    while (QApplication::overrideCursor())
        QApplication::restoreOverrideCursor();
    removecolor->Disable();
    // Starting as saved means the NewSet below opens without asking the save question.
    isSaved = true;
    quitCanceled = false;
    inputColor->SetAsMoodPanel();
    NewSet();
}

// ---------------------------------------------------------------------------------------
// Layout: each control keeps its distance to the edges it is locked to.

void wndColourMood::resizeEvent(QResizeEvent* e)
{
    SingleToolWindow::resizeEvent(e);
    LayoutControls();
}

void wndColourMood::LayoutControls()
{
    if (!content)
        return;
    // dx and dy are how much the content has grown beyond 1024 x 584. A control locked left and
    // right widens by dx, one locked only right moves by dx, and the same holds vertically. For
    // example, at 1124 x 684 colorsList moves from (818, 183, 206 x 401) to (918, 183, 206 x 501).
    const int dx = content->width() - 1024, dy = content->height() - 584;
    for (const Anchored& a : anchored) {
        QRect r = a.at;
        if (a.right && a.left)
            r.setWidth(r.width() + dx);
        else if (a.right)
            r.moveLeft(r.left() + dx);
        if (a.bottom && a.top)
            r.setHeight(r.height() + dy);
        else if (a.bottom)
            r.moveTop(r.top() + dy);
        // Geometry is set only when it differs, which avoids needless move and resize events.
        if (a.w->geometry() != r)
            a.w->setGeometry(r);
    }
}

// ---------------------------------------------------------------------------------------
// Lists

void wndColourMood::ShowCombinations()
{
    // Signals are blocked so that clearing and refilling do not run combinationsList_Change for
    // each change; the caller selects a row afterwards.
    const QSignalBlocker block(combinationsList);
    combinationsList->clear();
    for (const MoodCombination& c : currentSet->Combinations)
        combinationsList->addItem(c.Name());
}

void wndColourMood::ShowCurrentCombination()
{
    {
        const QSignalBlocker block(colorsList);
        colorsList->clear();
    }
    // Empties the canvas without a redraw; this also disables play until the AddColor calls below
    // enable it again.
    colorMood->DeleteAllColors(false);
    const MoodCombination* c = currentSet->Current();
    if (!c)
        return;
    for (const MoodColor& colour : c->setColors) {
        const QStringList cells = colour.ListRow();
        auto* item = new QListWidgetItem(cells.value(0));
        item->setData(kRedRole, cells.value(1));
        item->setData(kGreenRole, cells.value(2));
        item->setData(kBlueRole, cells.value(3));
        // Rows can be selected and dragged but not edited, and nothing can be dropped onto a row
        // itself.
        item->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled | Qt::ItemIsDragEnabled);
        {
            // Blocked so that adding rows does not fire colorsList_Change for each one; it is
            // called once at the end.
            const QSignalBlocker block(colorsList);
            colorsList->addItem(item);
        }
        colorMood->AddColor(colour.RGBColor().rgb(), false);
    }
    // A combination with colours redraws in its stored displayIndex. An empty one only redraws and
    // keeps the canvas's previous mood type.
    if (!c->setColors.empty())
        colorMood->setMoodType(c->displayIndex);
    else
        colorMood->Refresh(true);
    // Brings removecolor into line with the selection, since the list's signals were blocked.
    colorsList_Change();
}

void wndColourMood::SelectCombination(int row)
{
    {
        const QSignalBlocker block(combinationsList);
        // An out-of-range row, such as -1 from currentRow when nothing is current, clears the
        // selection. combinationsList_Change always runs afterwards, even when the selection has
        // not changed, so this is the window's way to reshow the set.
        if (row >= 0 && row < combinationsList->count())
            combinationsList->setCurrentRow(row, QItemSelectionModel::ClearAndSelect);
        else
            combinationsList->clearSelection();
    }
    combinationsList_Change();
}

void wndColourMood::inputColor_DoubleClicked()
{
    const QStringList p = inputColor->GetMoodParameters();
    // Fewer than ten fields from the panel adds nothing.
    if (p.size() < 10)
        return;
    auto num = [&](int i) { return NumberText::Val(p[i]); };
    // Each value is clamped to the int32 range before conversion, since converting an out-of-range
    // double to an integer is undefined. Fields 1 to 4 are passed as integers, 5 to 8 as numbers,
    // and 0 and 9 as text.
    auto whole = [&](int i) { return int32_t(std::clamp(num(i), -2147483648.0, 2147483647.0)); };
    currentSet->AddColor(p[0], whole(1), whole(2), whole(3), whole(4), num(5), num(6), num(7), num(8), p[9]);
    // Reshows the current combination so the new colour appears in the list and the drawing.
    SelectCombination(combinationsList->currentRow());
}

void wndColourMood::inputColor_ColorChanged(CompleteColor* colour, const QString& description)
{
    // Passes the colour on only while the full-screen view is on air.
    if (!AppRelated::FullscreenOnAir() || !colour)
        return;
    if (wndFullScreen* view = wndFullScreen::Existing())
        view->UpdateTo(description, colour->getRGBColor());
}

void wndColourMood::colorsList_Change()
{
    // Guards the calls that can arrive before removecolor has been created.
    if (!removecolor)
        return;
    if (colorsList->selectedItems().isEmpty())
        removecolor->Disable();
    else
        removecolor->Enable();
}

void wndColourMood::colorsList_DragReorderRows(int from, int to)
{
    // The list has already moved the row itself, so only the set and the canvas are told and
    // nothing is rebuilt.
    currentSet->ReorderColor(from, to);
    colorMood->ReorderColor(from, to);
}

void wndColourMood::colorsList_DoubleClick()
{
    const QList<QListWidgetItem*> selected = colorsList->selectedItems();
    if (selected.isEmpty())
        return;
    // A double-click removes the selected colour from the stored combination; the reshow then
    // rebuilds the list and the canvas.
    currentSet->RemoveColor(colorsList->row(selected.first()));
    SelectCombination(combinationsList->currentRow());
}

void wndColourMood::combinationsList_Change()
{
    const QList<QListWidgetItem*> selected = combinationsList->selectedItems();
    // With rows but no selection, row 0 is selected. SelectCombination then calls this method once
    // more, now with a selection, so the recursion ends after one step.
    if (selected.isEmpty()) {
        if (combinationsList->count() > 0)
            SelectCombination(0);
        return;
    }
    // The list row is used as the set's index; ShowCombinations fills the list in the set's order,
    // which keeps the two aligned.
    currentSet->currentCombination = combinationsList->row(selected.first());
    showingCombination = true;
    ShowCurrentCombination();
    showingCombination = false;
    const int view = currentSet->GetDisplayIndex();
    // Presses the view button that the combination stores, which keeps the button row and the
    // canvas in agreement.
    if (view >= 0 && view < 6)
        moodviews[std::size_t(view)]->PressSticky(true);
    // Removal is offered while any combination exists.
    commands[1]->setiEnabled(combinationsList->count() > 0);
}

void wndColourMood::combinationsList_DoubleClick()
{
    QListWidgetItem* item = combinationsList->currentItem();
    if (!item || !item->isSelected())
        return;
    // The item is editable only for this edit; combinationsList_EndRename clears the flag on every
    // row.
    item->setFlags(item->flags() | Qt::ItemIsEditable);
    // While a rename is running, the Return handler in eventFilter does not start another edit.
    renaming = true;
    combinationsList->editItem(item);
}

void wndColourMood::combinationsList_CellTextChange(int row, const QString& text)
{
    // Ignores a row that is no longer the current combination, so a keystroke can never rename a
    // different combination.
    if (row < 0 || row >= combinationsList->count() || row != currentSet->currentCombination)
        return;
    currentSet->SetCombinationName(text);
}

void wndColourMood::combinationsList_EndRename()
{
    renaming = false;
    // The list shows the names the set holds (a cancelled edit keeps the typed name, which
    // the set already took keystroke by keystroke).
    for (int i = 0; i < combinationsList->count() && i < int(currentSet->Combinations.size()); ++i) {
        QListWidgetItem* item = combinationsList->item(i);
        item->setFlags(item->flags() & ~Qt::ItemIsEditable);
        item->setText(currentSet->Combinations[std::size_t(i)].Name());
    }
    // Reshows the current combination after the names have been refreshed.
    SelectCombination(combinationsList->currentRow());
}

bool wndColourMood::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == combinationsList && event->type() == QEvent::KeyPress) {
        const auto* k = static_cast<QKeyEvent*>(event);
        // Return or Enter on the list starts a rename, just as a double-click does, and the key is
        // consumed; during a rename it passes on.
        if ((k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) && !renaming) {
            combinationsList_DoubleClick();
            return true;
        }
    }
    return SingleToolWindow::eventFilter(watched, event);
}

// ---------------------------------------------------------------------------------------
// Commands, views and the animation

void wndColourMood::commands_Action(int index)
{
    switch (index) {
    case 0:
        currentSet->AddCombination(QString());
        ShowCombinations();
        // Selects the last row, which is the combination just added.
        SelectCombination(int(currentSet->Combinations.size()) - 1);
        break;
    case 1:
        currentSet->RemoveCombination();
        ShowCombinations();
        // After a removal the first combination is shown.
        SelectCombination(0);
        break;
    case 2: NewSet(); break;
    case 3: OpenSet(); break;
    case 4: SaveSet(); break;
    case 5: PDFReport(); break;
    default: break;
    }
}

void wndColourMood::removecolor_Action()
{
    const QList<QListWidgetItem*> selected = colorsList->selectedItems();
    // Passes -1 when no colour is selected, and leaves it to the set how to handle that.
    currentSet->RemoveColor(selected.isEmpty() ? -1 : colorsList->row(selected.first()));
    SelectCombination(combinationsList->currentRow());
}

void wndColourMood::removeall_Action()
{
    currentSet->DeleteAllColors();
    SelectCombination(combinationsList->currentRow());
}

void wndColourMood::setName_TextChange()
{
    currentSet->Name = setName->text();
}

void wndColourMood::moodviews_Action(int index)
{
    // Holding Alt reverses the rotation (the first colour moves to the end); without Alt the last
    // colour moves to the front. The modifier is read before the index check, but only button 6
    // acts on it.
    const int direction = QGuiApplication::queryKeyboardModifiers() & Qt::AltModifier ? 1 : 0;
    if (index != 6)
        return;
    // Plays at 3 frames per second, which is one rotation every 333 ms.
    if (moodviews[6]->Caption() == kPlayCaption)
        colorMood->Animate(3, direction);
    else
        colorMood->Stop();
}

void wndColourMood::moodviews_Pressed(int index)
{
    if (index < 0 || index > 5)
        return;
    // Releases the other view buttons, which gives the radio behaviour.
    for (int j = 0; j < 6; ++j)
        if (j != index)
            moodviews[std::size_t(j)]->Unpress(false);
    // Both the canvas and the set get the index, so the combination remembers its view for the
    // next time it is shown.
    colorMood->setMoodType(index);
    currentSet->SetDisplayIndex(index);
}

void wndColourMood::colorMood_EnableAnimation(bool enable)
{
    moodviews[6]->setiEnabled(enable);
}

void wndColourMood::colorMood_AnimationStarted()
{
    moodviews[6]->setCaption(kStopCaption);
    moodviews[6]->ResetFace(Pictures::GetFrames(QStringLiteral("cmstop")));
}

void wndColourMood::colorMood_AnimationStopped()
{
    moodviews[6]->setCaption(kPlayCaption);
    moodviews[6]->ResetFace(Pictures::GetFrames(QStringLiteral("cmplay")));
    // The canvas rotated only its own colours: show the stored order again.
    if (combinationsList->count() > 0)
        SelectCombination(combinationsList->currentRow());
}

// ---------------------------------------------------------------------------------------
// The set: change mark, new, open, save, the save question and closing

void wndColourMood::currentSet_Changed(bool modified)
{
    // The font is replaced only when the italic state changes.
    if (setName->font().italic() != modified) {
        QFont f = setName->font();
        f.setItalic(modified);
        setName->setFont(f);
    }
    // setText runs only when the text differs from the set's name. When the user types,
    // setName_TextChange has already copied the text, so the field is not reset and the cursor
    // stays in place.
    if (setName->text() != currentSet->Name) {
        // A longer name read from a file is shown whole, never cut to the field's limit.
        setName->setMaxLength(std::max(35, int(currentSet->Name.size())));
        setName->setText(currentSet->Name);
    }
    // Shows or clears the [*] mark in the title.
    setWindowModified(modified);
    isSaved = !modified;
}

bool wndColourMood::CheckSaved()
{
    if (isSaved)
        return true;
    switch (AskToSave()()) {
    case SaveAnswer::Save:
        SaveSet();
        // Returns isSaved as the save left it, so a save that did not mark the set as saved counts
        // as a cancel and the caller stops.
        return isSaved;
    case SaveAnswer::DontSave: return true;
    case SaveAnswer::Cancel: return false;
    }
    return false;
}

void wndColourMood::NewSet()
{
    if (!CheckSaved())
        return;
    // The animation stops first, so the rotating timer does not act on the old set's colours.
    if (colorMood->isAnimating())
        colorMood->Stop();
    {
        // A new set is stored in steps (its first combination marks it modified, then it is
        // marked saved): the window shows the end state once, so the name field never loads
        // the italic font only to drop it again.
        const QSignalBlocker quiet(currentSet);
        currentSet->NewSet();
    }
    // Applies the set's final state once, since its signals were blocked while it was built.
    currentSet_Changed(currentSet->isModified);
    ShowCombinations();
    SelectCombination(0);
    // Disabled after SelectCombination has just enabled it; it stays so until the next
    // combinationsList_Change.
    commands[1]->Disable();
}

void wndColourMood::OpenSet()
{
    if (!CheckSaved())
        return;
    // A cancelled or refused file leaves the set, the lists and the buttons as they were.
    if (!currentSet->Open())
        return;
    // The animation is stopped only once a file has actually been loaded.
    if (colorMood->isAnimating())
        colorMood->Stop();
    ShowCombinations();
    SelectCombination(0);
    commands[1]->Disable();
}

void wndColourMood::SaveSet()
{
    currentSet->Save();
}

bool wndColourMood::MayClose()
{
    // Quitting asks each window once per attempt, so a cancel refuses this attempt only.
    quitCanceled = false;
    if (CheckSaved())
        return true;
    // quitCanceled records whether this refusal happened during an application quit.
    quitCanceled = AppQuitting();
    return false;
}

void wndColourMood::closeEvent(QCloseEvent* e)
{
    // The close goes ahead only when ClosingAgreed allows it; otherwise the event is ignored and
    // the window stays open.
    if (!ClosingAgreed()) {
        e->ignore();
        return;
    }
    // The timer is stopped before the base class handles the close and the window is deleted.
    colorMood->mTimer.stop();
    SingleToolWindow::closeEvent(e);
}

// ---------------------------------------------------------------------------------------
// Report and export

void wndColourMood::PDFReport()
{
    const QString data = currentSet->GetPdfData();
    // The picture comes from the canvas's colours and kind, drawn at 543 x 543 whatever the
    // window's size. During an animation it shows the rotated order.
    const QImage picture = colorMood->GetPDFPicture();
    PDFTVR::ToPDF_ColourMood(data, picture);
}

bool wndColourMood::_VMPDFSaveMenu_Action()
{
    PDFReport();
    // Always reports the command as handled.
    return true;
}

bool wndColourMood::_VMExportCombination_Action()
{
    currentSet->ExportToBCS();
    return true;
}
