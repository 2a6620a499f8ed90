/*
 * Builds, opens and paints the controls of the colour-values window, slides its info panel and
 * shows or hides its value controls. CreateControls makes every control at a fixed place on the
 * content widget and wires its signals to the window's handlers, and OpenControls must follow it,
 * since it opens those same controls, fills the system popup and may load a system. The info
 * panel's children are made later, on demand, by createInfoControls. The swatch painters read
 * mKrgb, mNrgb, mZrgb and the RGB label captions only when they paint, so they show whatever the
 * handlers last stored. tmrInfo_Action moves the panel, list and search field one step per tick,
 * using mIDir and mITop set by the handlers.
 */
#include "tools/values/wndColourValues.h"
#include "tools/values/wndColourValues_p.h"

#include "colour/EasyColor.h"
#include "controls/ClipboardNotice.h"
#include "controls/SearchField.h"
#include "controls/barCanvas.h"
#include "controls/iButton.h"
#include "controls/pick/colorSampleCanvas.h"
#include "controls/pick/registeredListBox.h"
#include "platform/dialogs/PaintArea.h"
#include "platform/pictures/Pictures.h"
#include "platform/text/NumberText.h"
#include "systems/CSFiles.h"
#include "systems/ui/SystemsUi.h"

#include <QComboBox>
#include <QEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QTextEdit>
#include <QTimer>

using namespace ColourValuesTexts;

namespace {

// A static text that tells the window about a mouse press (the hidden export).
class ValueLabel : public QLabel {
public:
    // Set only on the first label of each value group; when set, it gets the modifiers of every
    // press.
    std::function<void(Qt::KeyboardModifiers)> pressed;
    using QLabel::QLabel;

protected:
    void mousePressEvent(QMouseEvent* e) override
    {
        if (pressed)
            pressed(e->modifiers());
        // The base handler still runs, so the label keeps its default press behaviour.
        QLabel::mousePressEvent(e);
    }
};

// Swallows the mouse wheel over the system popup, so that turning it never changes the system.
class WheelBlock : public QObject {
public:
    using QObject::QObject;

protected:
    // Returning true only for wheel events stops them before the combo box; every other event
    // passes through.
    bool eventFilter(QObject*, QEvent* e) override { return e->type() == QEvent::Wheel; }
};

// Gives a combo box its font without the change event, on which the box makes the list it pops
// up, only to give that its font. Made when first popped up, the list takes the box's font then.
void setFontKeepingThePopupUnmade(QComboBox* box, const QFont& font)
{
    // The filter is a local object, so it is gone when the function returns and swallows only the
    // FontChange that this one setFont sends.
    struct SwallowFontChange : QObject {
        bool eventFilter(QObject*, QEvent* e) override { return e->type() == QEvent::FontChange; }
    } swallow;
    box->installEventFilter(&swallow);
    box->setFont(font);
}

}

// Every control is made here with a fixed geometry; the lambdas below build the repeated kinds
// with their shared settings.
void wndColourValues::CreateControls()
{
    QWidget* c = content;
    const QFont f10 = PixelFont(10);
    auto picButton = [c](const QString& name, const QString& face, int x, int y, int w, int h) {
        return iButton::Make(c, name, face, QRect(x, y, w, h));
    };
    auto bar = [c](int index, int x, int y, const QString& caption, const QString& tag) {
        auto* b = new barCanvas(c);
        b->setObjectName(QStringLiteral("cvBars%1").arg(index));
        b->setGeometry(x, y, 220, 20);
        b->setCaption(caption);
        b->setBold(true);
        b->setBorderRight(true);
        // Only the three paper-grade bars (indices 1 to 3) get a top border; bars 0 and 4 sit at y
        // 0.
        b->setBorderTop(index >= 1 && index <= 3);
        b->setToolTip(tag);
        return b;
    };
    auto label = [c, &f10](const QString& name, const QString& text, int x, int y, int w) {
        auto* l = new ValueLabel(text, c);
        l->setObjectName(name);
        l->setGeometry(x, y, w, 20);
        l->setFont(f10);
        l->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        return l;
    };
    auto sample = [c](int index, int y, const QString& tag) {
        auto* s = new colorSampleCanvas(c);
        s->setObjectName(QStringLiteral("theSample%1").arg(index));
        s->setGeometry(241, y, 241, 50);
        s->isSingle = true;
        s->DrawRightBorder = true;
        s->liveUpdate = true;
        s->RoundMask = false;
        s->isHLCMobile = false;
        s->firstColor = s->secondColor = QColor(0, 0, 0);
        s->setToolTip(tag);
        return s;
    };
    // Each full-screen button passes its index, so one handler serves all four; all but the first
    // get a top border.
    auto fsButton = [&](int index, int y) {
        auto* b = picButton(QStringLiteral("bFullScreen%1").arg(index), QStringLiteral("fsexpandtab20"), 461, y, 20, 20);
        b->borderTop = index > 0;
        b->setToolTip(QStringLiteral("Ansicht vergrößern"));
        connect(b, &iButton::Action, this, [this, index] { bFullScreen_Action(index); });
        return b;
    };

    announce = new QTimer(this);
    announce->setObjectName(QStringLiteral("announce"));
    // Ticks every 20 ms into announce_Action once something starts it.
    announce->setInterval(20);
    connect(announce, &QTimer::timeout, this, &wndColourValues::announce_Action);

    const char* extFaces[3] = {"colexport24", "showin3d24", "exportpdf24"};
    const QString extTags[3] = {
        QStringLiteral("Farbton in die Zwischenablage kopieren. Rechtsklick für weitere Optionen..."),
        QStringLiteral("Zeige diese Farbe im 3D Farbraum"), QStringLiteral("Als PDF speichern...")};
    for (int i = 0; i < 3; ++i) {
        // The three buttons sit in a row 26 px apart: x 399, 425 and 451.
        extensions[i] = picButton(QStringLiteral("extensions%1").arg(i), QLatin1String(extFaces[i]), 399 + 26 * i,
                                  477, 24, 24);
        extensions[i]->setToolTip(extTags[i]);
        // A right click emits customContextMenuRequested instead of a default menu, and it reaches
        // extensions_ConstructContextualMenu with the button's index.
        extensions[i]->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(extensions[i], &iButton::Action, this, [this, i] { extensions_Action(i); });
        connect(extensions[i], &QWidget::customContextMenuRequested, this,
                [this, i](const QPoint&) { extensions_ConstructContextualMenu(i); });
    }

    auto* msg = new PaintArea(c);
    msg->setObjectName(QStringLiteral("copymsg"));
    msg->setGeometry(245, 514, 151, 34);
    // The notice stands below the window's edge until a copy slides it in: its plate is made
    // when it is first painted.
    msg->painter = [this, msg](QPainter& g) {
        // The plate is made once, from the size the notice has at its first paint, and reused on
        // every later paint.
        if (clipct.isNull())
            clipct = ClipboardNotice::Plate(msg->size());
        g.drawImage(0, 0, clipct);
    };
    copymsg = msg;
    xclip = new QLabel(QStringLiteral("Farbton ist in der Zwischenablage."), copymsg);
    xclip->setObjectName(QStringLiteral("xclip"));
    xclip->setGeometry(10, 3, 132, 24);
    xclip->setFont(f10);
    xclip->setAlignment(Qt::AlignCenter);
    xclip->setWordWrap(true);

    pmSystems = new QComboBox(c);
    pmSystems->setObjectName(QStringLiteral("pmSystems"));
    pmSystems->setGeometry(5, 26, 228, 20);
    pmSystems->setToolTip(QStringLiteral("Verfügbare Farbsysteme"));
    // The filter is parented to the popup, so it is deleted with it.
    pmSystems->installEventFilter(new WheelBlock(pmSystems));
    // Every index change, including those made by code, calls pmSystems_Change; OpenControls
    // blocks the signals while it fills the popup.
    connect(pmSystems, &QComboBox::currentIndexChanged, this, [this](int) { pmSystems_Change(); });

    lstColors = new registeredListBox(c);
    lstColors->setObjectName(QStringLiteral("lstColors"));
    lstColors->setGeometry(7, 58, 226, 409);
    lstColors->setColumnCount(5);
    // Only the first of the five columns is visible; the other four have width 0.
    lstColors->setColumnWidths(QStringLiteral("100%, 0, 0, 0, 0"));
    lstColors->SetRowHeight(16);
    lstColors->setFont(f10);
    lstColors->setToolTip(QStringLiteral("Verfügbare Farben"));
    lstColors->ShowColourSwatches();
    lstColors->CellClick = [this](int row, int, int, int) {
        lstColors->setListIndex(row);
        return false;
    };
    // Ctrl+C, or Meta+C, copies the chosen colour as text, and only when a row is chosen.
    lstColors->KeyDown = [this](QKeyEvent* e) {
        if (lstColors->ListIndex() >= 0 && (e->modifiers() & (Qt::ControlModifier | Qt::MetaModifier))
            && e->key() == Qt::Key_C)
            CopySampleToClipboard(true);
        return false;
    };
    // With no row chosen it returns false and adds no entry; otherwise it adds a single "Kopieren"
    // entry, which ContextualMenuAction answers with a text copy.
    lstColors->ConstructContextualMenu = [this](QMenu& base, int, int) {
        if (lstColors->ListIndex() < 0)
            return false;
        base.addAction(QStringLiteral("Kopieren"));
        return true;
    };
    lstColors->ContextualMenuAction = [this](QAction*) {
        CopySampleToClipboard(true);
        return false;
    };
    connect(lstColors, &registeredListBox::SelectedColor, this,
            [this](const EasyColor& colour) { lstColors_SelectedColor(&colour); });
    // A change that leaves no row chosen hands the window a null colour, so it shows none; chosen
    // rows arrive through SelectedColor.
    connect(lstColors, &registeredListBox::Change, this, [this] {
        if (lstColors->ListIndex() < 0)
            lstColors_SelectedColor(nullptr);
    });

    srcColors = new SearchField(c);
    srcColors->setObjectName(QStringLiteral("srcColors"));
    srcColors->setGeometry(7, 479, 226, 20);
    srcColors->setToolTip(QStringLiteral("Farbsuche"));
    connect(srcColors, &SearchField::SearchFirst, this, &wndColourValues::srcColors_SearchFirst);
    connect(srcColors, &SearchField::SearchNext, this, &wndColourValues::srcColors_SearchNext);

    iSysInfo = picButton(QStringLiteral("iSysInfo"), QStringLiteral("harmoniesI20"), 220, 0, 20, 20);
    iSysInfo->setToolTip(QStringLiteral("Informationen zum gewählten Farbsystem"));
    connect(iSysInfo, &iButton::Action, this, &wndColourValues::iSysInfo_Action);

    // The controls are made in this interleaved order on purpose: among siblings, later ones paint
    // above earlier ones and come after them in focus order.
    cvBars[0] = bar(0, 241, 0, kBar0, QString());
    cvBars[1] = bar(1, 241, 153, QStringLiteral("CMYK Kunstdruck"), QStringLiteral("velkorbuch K"));
    lblFieldValues[0] = label(QStringLiteral("lblFieldValues0"), QStringLiteral("...::: L*a*b* values :::..."), 248, 126, 195);
    theSample[0] = sample(0, 20, QStringLiteral("RGB-Anzeige"));
    lblFieldValues[1] = label(QStringLiteral("lblFieldValues1"), QStringLiteral("...::: HLC values :::..."), 248, 102, 195);
    bFullScreen[0] = fsButton(0, 0);
    theSample[1] = sample(1, 173, QStringLiteral("Voransicht des Druckergebnisses (gestrichenes Papier)"));
    const QString inkTexts[4] = {QStringLiteral("CCC"), QStringLiteral("MMM"), QStringLiteral("YYY"), QStringLiteral("KKK")};
    const int inkX[4] = {264, 313, 364, 414};
    cmyk_K[0] = label(QStringLiteral("cmyk_K0"), inkTexts[0], inkX[0], 229, 30);
    bFullScreen[1] = fsButton(1, 153);
    cvBars[2] = bar(2, 241, 257, QStringLiteral("CMYK Naturpapier"), QStringLiteral("velkorbuch N"));
    theSample[2] = sample(2, 277, QStringLiteral("Voransicht des Druckergebnisses (ungestrichenes Papier)"));
    bFullScreen[2] = fsButton(2, 257);
    cvBars[3] = bar(3, 241, 360, QStringLiteral("CMYK Zeitungsdruck"), QStringLiteral("velkorbuch Z (Recycling)"));
    theSample[3] = sample(3, 380, QStringLiteral("Voransicht des Druckergebnisses (Zeitungsdruck)"));
    bFullScreen[3] = fsButton(3, 360);
    cvBars[4] = bar(4, 0, 0, QStringLiteral("Wählen Sie einen Farbton"), QStringLiteral("Farbauswahl aus Farbsystemen (Fächer)"));
    cvBars[4]->setBorderTop(false);

    const int gradeTops[3] = {222, 326, 429};
    // The ink swatches are made in this order; 4 to 7 are made in reverse. n % 4 picks the ink
    // column (x = 246 + 50 * column) and n / 4 picks the paper row, e.g. n 6 is at x 346, y 326.
    const int order[12] = {0, 1, 2, 3, 7, 6, 5, 4, 8, 9, 10, 11};
    for (int n : order) {
        auto* s = new PaintArea(c);
        s->setObjectName(QStringLiteral("cvcmyks%1").arg(n));
        s->setGeometry(246 + 50 * (n % 4), gradeTops[n / 4], 15, 26);
        // Static, so every painter lambda shares these stem colours without capturing them.
        static const QColor stems[4] = {QColor(0x00, 0x91, 0xCF), QColor(0xCC, 0x00, 0x6A), QColor(0xFF, 0xF1, 0x0B),
                                        QColor(0x00, 0x01, 0x00)};
        s->painter = [this, n](QPainter& g) {
            // The paper row picks the grade's ink colours when the swatch paints: row 0 coated,
            // row 1 uncoated, row 2 newsprint. A swatch therefore shows new values only once it
            // repaints.
            const std::array<QColor, 5>& inks = n / 4 == 0 ? mKrgb : n / 4 == 1 ? mNrgb : mZrgb;
            paintChannel(g, stems[n % 4], inks[std::size_t(n % 4)]);
        };
        cvcmyks[std::size_t(n)] = s;
    }
    for (int i = 1; i < 4; ++i)
        cmyk_K[i] = label(QStringLiteral("cmyk_K%1").arg(i), inkTexts[i], inkX[i], 229, 30);
    for (int i = 0; i < 4; ++i)
        cmyk_N[i] = label(QStringLiteral("cmyk_N%1").arg(i), inkTexts[i], inkX[i], 333, 30);
    // The newsprint labels, like the RGB labels below, are made from the last to the first, which
    // reverses their stacking and focus order.
    for (int i = 3; i >= 0; --i)
        cmyk_Z[i] = label(QStringLiteral("cmyk_Z%1").arg(i), inkTexts[i], inkX[i], 435, 30);
    const QString rgbTexts[3] = {QStringLiteral("RRR"), QStringLiteral("GGG"), QStringLiteral("BBB")};
    for (int i = 2; i >= 0; --i)
        rgb_V[i] = label(QStringLiteral("rgb_V%1").arg(i), rgbTexts[i], 264 + 50 * i, 75, 30);
    rgb_V[2]->move(364, 75);
    for (int i = 0; i < 3; ++i) {
        auto* s = new PaintArea(c);
        s->setObjectName(QStringLiteral("cvrgbs%1").arg(i));
        s->setGeometry(246 + 50 * i, 69, 15, 26);
        static const QColor stems[3] = {QColor(0xFF, 0, 0), QColor(0, 0xFF, 0), QColor(0, 0, 0xFF)};
        s->painter = [this, i](QPainter& g) {
            // The swatch value comes from the label's caption, clamped to 0..255 and placed in
            // that channel alone; a green caption of 300 gives (0, 255, 0).
            const int v = int(NumberText::Val(rgb_V[std::size_t(i)]->text()));
            const QColor swatch(i == 0 ? std::clamp(v, 0, 255) : 0, i == 1 ? std::clamp(v, 0, 255) : 0,
                                i == 2 ? std::clamp(v, 0, 255) : 0);
            paintChannel(g, stems[i], swatch);
        };
        cvrgbs[std::size_t(i)] = s;
    }
    // Member 0 of each value-label array answers the hidden export.
    for (QLabel* l : {static_cast<QLabel*>(lblFieldValues[0]), static_cast<QLabel*>(rgb_V[0]),
                      static_cast<QLabel*>(cmyk_K[0]), static_cast<QLabel*>(cmyk_N[0]), static_cast<QLabel*>(cmyk_Z[0])})
        static_cast<ValueLabel*>(l)->pressed = [this](Qt::KeyboardModifiers m) { valueLabel_MouseDown(0, m); };

    auto* holder = new PaintArea(c);
    holder->setObjectName(QStringLiteral("cvHolder"));
    holder->setGeometry(0, 514, 241, 149);
    // Below a 20 px header strip the panel is white. The header stretches at most the first 128 by
    // 20 pixels of the "accbar" picture over 240 by 20, and is left out when that picture is
    // missing.
    holder->painter = [holder](QPainter& g) {
        g.fillRect(QRect(0, 20, 240, holder->height() - 20), QColor(0xFF, 0xFF, 0xFF));
        const QImage bar = Pictures::Get(QStringLiteral("accbar"));
        if (!bar.isNull())
            g.drawImage(QRect(0, 0, 240, 20), bar, QRect(0, 0, std::min(128, bar.width()), std::min(20, bar.height())));
    };
    cvHolder = holder;
    tmrInfo = new QTimer(this);
    tmrInfo->setObjectName(QStringLiteral("tmrInfo"));
    // Each 50 ms tick makes one step of the panel's slide in tmrInfo_Action.
    tmrInfo->setInterval(50);
    connect(tmrInfo, &QTimer::timeout, this, &wndColourValues::tmrInfo_Action);
}

// The info panel's controls are built when it first slides up: until then it stands below the
// window's edge, and most openings never show it. They take the places, order and look they
// would have had from the start.
void wndColourValues::createInfoControls()
{
    // Only the first call builds; efInfo doubles as the "already built" mark.
    if (efInfo)
        return;
    const QFont f10 = PixelFont(10);
    StaticText1 = new QLabel(QStringLiteral("Info"), cvHolder);
    StaticText1->setObjectName(QStringLiteral("StaticText1"));
    StaticText1->setGeometry(6, 1, 155, 16);
    StaticText1->setFont(PixelFont(10, true));
    auto* art = new PaintArea(cvHolder);
    art->setObjectName(QStringLiteral("cvinfoart"));
    art->setGeometry(5, 22, 64, 64);
    art->painter = [this](QPainter& g) {
        if (!theSysPic.isNull())
            g.drawImage(0, 0, theSysPic);
    };
    cvinfoart = art;
    closeInfo = new iButton(cvHolder);
    closeInfo->setObjectName(QStringLiteral("closeInfo"));
    closeInfo->Faces = Pictures::GetFrames(QStringLiteral("xclos"));
    closeInfo->setGeometry(222, 4, 14, 14);
    connect(closeInfo, &iButton::Action, this, &wndColourValues::closeInfo_Action);
    efInfo = new QTextEdit(cvHolder);
    efInfo->setObjectName(QStringLiteral("efInfo"));
    efInfo->setGeometry(74, 22, 166, 127);
    efInfo->setReadOnly(true);
    efInfo->setFrameShape(QFrame::NoFrame);
    efInfo->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    efInfo->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    efInfo->setFont(f10);
    // Black on white whatever the desktop's colours, through the palette (a style sheet would
    // give the field and its scroll bar a style of their own to build and polish).
    QPalette pal = efInfo->palette();
    pal.setColor(QPalette::Base, Qt::white);
    pal.setColor(QPalette::Text, Qt::black);
    efInfo->setPalette(pal);
    // The close button is opened and enabled here because OpenControls ran before it existed.
    closeInfo->open();
    closeInfo->setiEnabled(true);
    // Children added to a parent that is already visible stay hidden until shown.
    for (QWidget* w : {static_cast<QWidget*>(StaticText1), cvinfoart, static_cast<QWidget*>(closeInfo),
                       static_cast<QWidget*>(efInfo)})
        w->show();
}

// The controls' own opening: buttons enable themselves, the popup fills itself (which
// loads the first system without selecting a row) and the list makes the working colour.
void wndColourValues::OpenControls()
{
    for (barCanvas* b : cvBars)
        b->open();
    for (iButton* b : extensions)
        b->open();
    for (iButton* b : bFullScreen)
        b->open();
    iSysInfo->open();
    for (iButton* b : extensions)
        b->setiEnabled(true);
    for (iButton* b : bFullScreen)
        b->setiEnabled(true);
    iSysInfo->setiEnabled(true);
    for (colorSampleCanvas* s : theSample)
        s->open();
    srcColors->open();
    // Each opening starts from a fresh CompleteColor, replacing any earlier one.
    xColor = std::make_unique<CompleteColor>();
    // pmSystems' opening.
    setFontKeepingThePopupUnmade(pmSystems, PixelFont(11));
    mListColorIndex = -1;
    // The filled popup shows its first system, whose colours the list takes, unless the start
    // colour is a colour of a listed system: the window's opening loads that one instead, so
    // that no system is read only to be replaced.
    {
        // The blocker lasts only for this block, so filling does not call pmSystems_Change once
        // per inserted row.
        const QSignalBlocker block(pmSystems);
        CSFiles::PopulateCLFPopup(pmSystems);
    }
    // With an empty popup nothing is loaded.
    if (pmSystems->count() > 0 && startSystem() < 0)
        pmSystems_Change();
}

void wndColourValues::PaintContent(QPainter& g)
{
    // The right column (x 241 to 480) is white, with a grey divider at x 240 between it and the
    // list side.
    g.fillRect(QRect(241, 0, 240, content->height()), QColor(0xFF, 0xFF, 0xFF));
    g.setPen(QColor(0x7F, 0x7F, 0x7F));
    g.drawLine(240, 0, 240, content->height());
}

// Draws a vertical stem in the channel's colour at x 7, then an 11 by 11 swatch at (2, 11) framed
// in grey; drawRect with a 1 px pen covers 11 pixels from a 10 by 10 rect.
void wndColourValues::paintChannel(QPainter& g, const QColor& stem, const QColor& swatch)
{
    g.setPen(stem);
    g.drawLine(7, 2, 7, 20);
    g.fillRect(QRect(2, 11, 11, 11), swatch);
    g.setPen(QColor(0x7F, 0x7F, 0x7F));
    g.setBrush(Qt::NoBrush);
    g.drawRect(QRect(2, 11, 10, 10));
}

// Each tick moves the panel by mIDir, changes the list's height by the same amount and moves the
// search field with it. A negative mIDir slides up until the next step would pass mITop, then it
// snaps: the panel to mITop, the list to height mITop - 100 and the search field to mITop - 30.
// For example, with mIDir -10, mITop 400 and the panel at 514, it moves through 504 down to 404,
// then snaps to 400. A zero or positive mIDir slides down until the panel reaches the bottom, then
// it parks the panel at H + 6, just out of sight.
void wndColourValues::tmrInfo_Action()
{
    const int top = cvHolder->y();
    const int H = content->height();
    if (mIDir < 0) {
        if (mITop < top + mIDir) {
            lstColors->resize(lstColors->width(), lstColors->height() + mIDir);
            srcColors->move(srcColors->x(), srcColors->y() + mIDir);
            cvHolder->move(cvHolder->x(), top + mIDir);
        } else {
            tmrInfo->stop();
            lstColors->resize(lstColors->width(), mITop - 100);
            srcColors->move(srcColors->x(), mITop - 30);
            cvHolder->move(cvHolder->x(), mITop);
        }
    } else {
        if (top + mIDir < H) {
            lstColors->resize(lstColors->width(), lstColors->height() + mIDir);
            srcColors->move(srcColors->x(), srcColors->y() + mIDir);
            cvHolder->move(cvHolder->x(), top + mIDir);
        } else {
            tmrInfo->stop();
            lstColors->resize(lstColors->width(), H - 100);
            srcColors->move(srcColors->x(), H - 30);
            cvHolder->move(cvHolder->x(), H + 6);
        }
    }
}

void wndColourValues::showhidevalues(bool show)
{
    auto set = [show](QWidget* w) {
        // The state changes only when it differs from the wanted one, so controls already in that
        // state are left alone.
        if (w->isHidden() == show)
            w->setVisible(show);
    };
    for (QLabel* l : rgb_V)
        set(l);
    // Bars 0 to 3 are toggled with the values; bar 4, the list header, is not.
    for (int i = 0; i < 4; ++i) {
        set(cmyk_K[std::size_t(i)]);
        set(cmyk_N[std::size_t(i)]);
        set(cmyk_Z[std::size_t(i)]);
        set(cvBars[std::size_t(i)]);
    }
    for (QWidget* s : cvcmyks)
        set(s);
    for (QWidget* s : cvrgbs)
        set(s);
    // Bar 0 gets its caption back and is shown even when hiding, so it is the one value-side bar
    // that always stays visible.
    cvBars[0]->setCaption(kBar0);
    if (cvBars[0]->isHidden())
        cvBars[0]->show();
}
