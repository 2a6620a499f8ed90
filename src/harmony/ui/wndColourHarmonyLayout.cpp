/*
 * Builds every control of the harmony window and keeps them placed as the window is resized.
 * CreateControls makes each widget at its place on a 1017 by 606 content, wires its signals to the
 * window's handlers and records it with anchor. OpenControls must run after CreateControls, since
 * it uses the stored pointers; it opens and enables the controls and notes where the type tabs
 * stand. On each content resize, Relayout shifts or stretches the anchored widgets by the growth
 * from 1017 by 606, then resizes the type tabs. SpreadTypeButtons re-places the tabs after a 150
 * ms pause, and ApplyColumnWidths sizes the list's columns for the active value display.
 */
#include "harmony/ui/wndColourHarmony.h"

#include "controls/barCanvas.h"
#include "controls/doubleSlider.h"
#include "controls/hSlider.h"
#include "controls/iButton.h"
#include "controls/pick/colorSampleCanvas.h"
#include "harmony/ui/HCanvas.h"
#include "harmony/ui/modifierCanvas.h"
#include "inputpanel/ColorInputPanel.h"
#include "platform/pictures/Pictures.h"
#include "platform/text/NumberText.h"
#include "controls/ControlPaint.h"

#include <QApplication>
#include <QClipboard>
#include <QEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <QTimer>

namespace {

// The window's content: draws the divider left of the right-hand column and reports resizes.
class HarmonyContent : public QWidget {
public:
    // Set by CreateControls to run Relayout; it stays empty until then, which is why resizeEvent
    // checks it before calling.
    std::function<void()> resized;
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter g(this);
        g.setPen(QColor(0x94, 0x94, 0x94));
        // The divider at width - 238 sits one pixel left of the right-hand column; at the base
        // width 1017 it is x 779, with the list starting at 780.
        g.drawLine(width() - 238, 0, width() - 238, height());
    }
    void resizeEvent(QResizeEvent*) override
    {
        // Resizes that arrive before the callback is set, for example while the content is first
        // sized, are ignored.
        if (resized)
            resized();
    }
};

// Rows of the harmony list: the swatch square in column 0 from the colour of columns 5 to
// 7, the selected row in dark grey (85, 90, 85) with white bold text.
class HarmonyRowDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        const QAbstractItemModel* m = index.model();
        const bool selected = option.state & QStyle::State_Selected;
        const QRect r = option.rect;
        // Saving and restoring the painter keeps the font and pen set here from reaching the next
        // cell.
        p->save();
        p->fillRect(r, selected ? QColor(85, 90, 85) : QColor(Qt::white));
        QRect textRect = r.adjusted(2, 0, -2, 0);
        if (index.column() == 0) {
            // Reads the text of column c in the same row, parses it with NumberText::Val, clamps
            // it to 0..255 and truncates it, so "300" becomes 255 and "12.9" becomes 12.
            auto channel = [m, &index](int c) {
                return static_cast<int>(std::clamp(NumberText::Val(m->index(index.row(), c).data().toString()), 0.0, 255.0));
            };
            // The swatch is a square as wide as the row is high, drawn at the cell's left edge.
            p->fillRect(QRect(r.left(), r.top(), r.height(), r.height()), QColor(channel(5), channel(6), channel(7)));
            // Text starts 18 pixels in: 14 for the swatch at the fixed row height, plus a 4 pixel
            // gap.
            textRect.setLeft(r.left() + 14 + 4);
            // A column as narrow as the swatch shows the swatch alone.
            if (textRect.width() < 8) {
                p->restore();
                return;
            }
        }
        QFont f = option.font;
        f.setBold(selected);
        p->setFont(f);
        p->setPen(selected ? QColor(Qt::white) : QColor(Qt::black));
        // Columns 1 to 4 hold numbers and are right-aligned; every other column is left-aligned.
        // All text is centred vertically.
        const Qt::Alignment align =
            (index.column() >= 1 && index.column() <= 4 ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter;
        p->drawText(textRect, static_cast<int>(align), index.data().toString());
        p->restore();
    }
};

// Context menus, keys and mouse entries that the window answers.
class EventHook : public QObject {
public:
    std::function<bool(QObject*, QEvent*)> handler;
    using QObject::QObject;

protected:
    // With no handler set, every event passes on; a handler that returns true stops the event from
    // reaching the watched object.
    bool eventFilter(QObject* o, QEvent* e) override { return handler && handler(o, e); }
};

}

// The geometry is taken at the moment of the call, so each widget must have its final place before
// it is anchored. Relayout always works from this base rather than from the current geometry, so
// repeated resizes do not add up.
void wndColourHarmony::anchor(QWidget* w, bool left, bool top, bool right, bool bottom)
{
    anchors.push_back({w, w->geometry(), left, top, right, bottom});
}

void wndColourHarmony::CreateControls()
{
    auto* c = new HarmonyContent(this);
    // 1017 by 606 is the base size from which Relayout measures growth; every fixed position in
    // this method refers to it.
    c->setMinimumSize(1017, 606);
    c->resize(1017, 606);
    c->setAutoFillBackground(true);
    content = MakeContent(c);
    const QFont f10 = PixelFont(10);

    // Makes an image button on the content with 10-pixel caption text.
    auto picButton = [c](const QString& name, const QString& face, int x, int y, int w, int h) {
        auto* b = iButton::Make(c, name, face, QRect(x, y, w, h));
        b->TextSize = 10;
        return b;
    };
    // Makes a label on the content in the 10-pixel font; vertical centring is always added to the
    // alignment that is passed in.
    auto label = [c, &f10](const QString& name, const QString& text, const QRect& r, Qt::Alignment align) {
        auto* l = new QLabel(text, c);
        l->setObjectName(name);
        l->setGeometry(r);
        l->setFont(f10);
        l->setAlignment(align | Qt::AlignVCenter);
        return l;
    };

    inputColor = new ColorInputPanel(c);
    inputColor->setObjectName(QStringLiteral("inputColor"));
    // The input panel fills the left 240 pixels at full height; the type tabs and the flower begin
    // at x 240.
    inputColor->setGeometry(0, 0, 240, 606);
    inputColor->setIsSENDER(false);
    inputColor->drawBorder = true;
    inputColor->listColorIndex = -1;
    inputColor->direction = 5;
    inputColor->OpenHandler = [] { return true; };
    connect(inputColor, &ColorInputPanel::ColorChanged, this, &wndColourHarmony::inputColor_ColorChanged);
    connect(inputColor, &ColorInputPanel::NameChanged, this, &wndColourHarmony::inputColor_NameChanged);
    connect(inputColor, &ColorInputPanel::ColorsystemChanged, this, &wndColourHarmony::inputColor_ColorSystemChanged);
    // The system read again or renamed by the library: its name and real colours, as when chosen.
    connect(inputColor, &ColorInputPanel::SystemRefreshed, this, &wndColourHarmony::inputColor_ColorSystemChanged);
    connect(inputColor, &ColorInputPanel::SystemcolorSelected, this, &wndColourHarmony::inputColor_SystemcolorSelected);
    connect(inputColor, &ColorInputPanel::NoSystemColor, this, &wndColourHarmony::inputColor_NoSystemColor);
    // Anchored at the top and bottom, so the panel grows in height only and keeps its place on the
    // left.
    anchor(inputColor, true, true, false, true);

    SavePDFs = picButton(QStringLiteral("SavePDFs"), QStringLiteral("harmoniesPDF20"), 978, 0, 20, 20);
    SavePDFs->borderRight = true;
    SavePDFs->setToolTip(QStringLiteral("Als PDF speichern..."));
    connect(SavePDFs, &iButton::Action, this, &wndColourHarmony::ExportToPDF);
    // Anchored only at the right, so the button moves with the right edge and keeps its size.
    anchor(SavePDFs, false, true, true, false);

    colorSample = new colorSampleCanvas(c);
    colorSample->setObjectName(QStringLiteral("colorSample"));
    colorSample->setGeometry(574, 619, 111, 10);
    colorSample->hide();
    colorSample->RoundMask = true;
    colorSample->isSingle = false;
    colorSample->liveUpdate = true;
    colorSample->DrawRightBorder = true;
    colorSample->isDRAGGING = false;
    colorSample->firstColor = colorSample->secondColor = QColor(0, 0, 0);
    // The click coordinates are dropped; only colorSample_MouseDown decides the result.
    colorSample->MouseDownHandler = [this](int, int) { return colorSample_MouseDown(); };
    auto* hook = new EventHook(this);
    // Returning false lets the Enter event still reach the canvas after colorSample_MouseEnter has
    // run.
    hook->handler = [this](QObject*, QEvent* e) {
        if (e->type() == QEvent::Enter)
            colorSample_MouseEnter();
        return false;
    };
    colorSample->installEventFilter(hook);

    lblGExplain = label(QStringLiteral("lblGExplain"), QStringLiteral("Auswahl: Anfangsfarbe"), QRect(445, 617, 123, 12),
                        Qt::AlignRight);
    lblGExplain->hide();

    limitsLC = new doubleSlider(c);
    limitsLC->setObjectName(QStringLiteral("limitsLC"));
    limitsLC->setGeometry(505, 580, 122, 22);
    limitsLC->LCType = 0;
    limitsLC->LiveUpdate = true;
    limitsLC->knobColor = QColor(0, 0, 0);
    limitsLC->setToolTip(QStringLiteral("Begrenzungen der gewählten Harmonie"));
    connect(limitsLC, &doubleSlider::SoftChanged, this, &wndColourHarmony::limitsLC_SoftChanged);
    // The two values the signal carries are dropped; limitsLC_ValuesChanged gets no arguments.
    connect(limitsLC, &doubleSlider::ValuesChanged, this, [this](int, int) { limitsLC_ValuesChanged(); });
    anchor(limitsLC, true, false, false, true);

    minmaxLC[0] = label(QStringLiteral("minmaxLC0"), QStringLiteral("0"), QRect(483, 580, 19, 16), Qt::AlignRight);
    minmaxLC[1] = label(QStringLiteral("minmaxLC1"), QStringLiteral("100"), QRect(629, 580, 23, 16), Qt::AlignLeft);
    // The range labels start hidden and sit fixed below the flower, like the slider they frame.
    for (QLabel* l : minmaxLC) {
        l->hide();
        anchor(l, true, false, false, true);
    }

    lstHarmonies = new QTableWidget(c);
    lstHarmonies->setObjectName(QStringLiteral("lstHarmonies"));
    lstHarmonies->setGeometry(780, 21, 238, 230);
    // The headers are hidden before the columns come: a shown header is measured for every
    // column added (each section's text in the style's header font).
    lstHarmonies->horizontalHeader()->hide();
    lstHarmonies->verticalHeader()->hide();
    // Eleven columns; the row delegate takes the swatch colour from columns 5, 6 and 7.
    lstHarmonies->setColumnCount(11);
    // Rows of 14 pixels: the style's minimum for the font would make them 18.
    lstHarmonies->verticalHeader()->setMinimumSectionSize(14);
    lstHarmonies->verticalHeader()->setDefaultSectionSize(14);
    lstHarmonies->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    lstHarmonies->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    lstHarmonies->setFrameShape(QFrame::NoFrame);
    lstHarmonies->setShowGrid(false);
    lstHarmonies->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The vertical scroll bar comes and goes, so ApplyColumnWidths subtracts its width whenever
    // the rows outgrow the list.
    lstHarmonies->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    lstHarmonies->setSelectionMode(QAbstractItemView::SingleSelection);
    lstHarmonies->setSelectionBehavior(QAbstractItemView::SelectRows);
    lstHarmonies->setEditTriggers(QAbstractItemView::NoEditTriggers);
    lstHarmonies->setDragEnabled(false);
    lstHarmonies->setFont(f10);
    // The delegate is parented to the list, so it is deleted with the list.
    lstHarmonies->setItemDelegate(new HarmonyRowDelegate(lstHarmonies));
    lstHarmonies->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(lstHarmonies, &QTableWidget::itemSelectionChanged, this, &wndColourHarmony::lstHarmonies_Change);
    // A double click opens the petal action only when a row is current and also selected, so a
    // click on an empty list does nothing.
    connect(lstHarmonies, &QTableWidget::cellDoubleClicked, this, [this](int, int) {
        if (lstHarmonies->currentRow() != -1 && !lstHarmonies->selectedItems().isEmpty())
            PetalClickAction();
    });
    connect(lstHarmonies, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
        // Without a selection no menu appears. The one entry copies the row; exec returns null
        // when the menu is dismissed, so nothing is copied then.
        if (lstHarmonies->selectedItems().isEmpty())
            return;
        QMenu menu(lstHarmonies);
        menu.addAction(QStringLiteral("Kopieren"));
        if (menu.exec(lstHarmonies->viewport()->mapToGlobal(at)))
            CopyPetalInfo();
    });
    auto* keys = new EventHook(this);
    // Only key presses are handled. In complementary contrast (type 0) the list wraps around: with
    // 6 rows, Up on row 0 selects row 5, and Down on row 5 selects row 0. Ctrl+C, or Cmd+C on
    // macOS, copies the petal info. Every other key passes to the list.
    keys->handler = [this](QObject*, QEvent* e) {
        if (e->type() != QEvent::KeyPress)
            return false;
        auto* k = static_cast<QKeyEvent*>(e);
        // A row counts only when something is selected; otherwise it is -1, and Down cannot wrap,
        // since row + 1 == count would need an empty list, which count > 0 excludes.
        const int row = lstHarmonies->selectedItems().isEmpty() ? -1 : lstHarmonies->currentRow();
        const int count = lstHarmonies->rowCount();
        if (session.ActiveHarmonie == 0 && count > 0) {
            if (k->key() == Qt::Key_Up && row == 0) {
                SelectRow(count - 1);
                return true;
            }
            if (k->key() == Qt::Key_Down && row + 1 == count) {
                SelectRow(0);
                return true;
            }
        }
        if ((k->modifiers() & (Qt::ControlModifier | Qt::MetaModifier)) && k->key() == Qt::Key_C) {
            CopyPetalInfo();
            return true;
        }
        return false;
    };
    lstHarmonies->installEventFilter(keys);
    anchor(lstHarmonies, false, true, true, true);

    helpMe = picButton(QStringLiteral("helpMe"), QStringLiteral("harmoniesI20"), 998, 0, 20, 20);
    helpMe->setToolTip(QStringLiteral("Harmonie Hilfe"));
    connect(helpMe, &iButton::Action, this, &wndColourHarmony::helpMe_Action);
    anchor(helpMe, false, true, true, false);

    const QString valueCaptions[4] = {QStringLiteral("L*a*b* "), QStringLiteral("HLC  "), QStringLiteral("RGB  "),
                                      QStringLiteral("CMYK  ")};
    for (int i = 0; i < 4; ++i) {
        // The four value tabs stand side by side at x 799, 849, 899 and 949, just above the curve
        // editor, and start hidden.
        iButton* b = picButton(QStringLiteral("valuesDisplay%1").arg(i), QStringLiteral("valuestab"), 799 + 50 * i, 250, 50, 20);
        b->hide();
        b->setCaption(valueCaptions[i]);
        b->Sticky = true;
        b->CanUnpress = false;
        b->BoldWhenPressed = true;
        // Value 1 marks the pressed tab; L*a*b* starts chosen, with the others in grey.
        b->Value = i == 0 ? 1 : 0;
        b->setBold(i == 0);
        b->setCaptionColor(i == 0 ? QColor(0, 0, 0) : QColor(0x65, 0x65, 0x65));
        // Only the CMYK tab has a menu; its entry index goes to valuesDisplay_MenuChanged.
        if (i == 3) {
            b->HasMenu = true;
            b->MenuEntries = QStringLiteral("Coated|Uncoated|Newspaper");
            connect(b, &iButton::MenuChanged, this, [this](const QString&, int index) { valuesDisplay_MenuChanged(index); });
        }
        // Capturing i lets one handler serve all four tabs.
        connect(b, &iButton::QuickPressed, this, [this, i] { valuesDisplay_QuickPressed(i); });
        valuesDisplay[static_cast<size_t>(i)] = b;
        anchor(b, false, false, true, true);
    }

    const QString typeCaptions[4] = {QStringLiteral("Komplementärkontrast"), QStringLiteral("Helligkeitsvariation"),
                                     QStringLiteral("Sättigungsvariation"), QStringLiteral("Farbentwicklung")};
    const char* typeFaces[4] = {"harmoniesH20140", "harmoniesL20140", "harmoniesC20140", "harmoniesG20140"};
    const QString typeTags[4] = {QStringLiteral("Berechnung von Gegenfarben bei gleicher Helligkeit und Sättigung"),
                                 QStringLiteral("Variation der Helligkeit der Ausgangsfarbe"),
                                 QStringLiteral("Variation der Sättigung der Ausgangsfarbe"),
                                 QStringLiteral("Farbübergang zwischen zwei Farben")};
    for (int i = 0; i < 4; ++i) {
        // The type tabs start 135 wide at x 240, 375, 510 and 645, ending at 780. They are not
        // anchored, because SpreadTypeButtons places them on every resize.
        iButton* b = picButton(QStringLiteral("harmoniesDisplay%1").arg(i), QLatin1String(typeFaces[i]), 240 + 135 * i, 0, 135, 20);
        b->setCaption(typeCaptions[i]);
        b->Sticky = true;
        b->CanUnpress = false;
        b->BoldWhenPressed = true;
        // The complementary contrast tab starts pressed.
        b->Value = i == 0 ? 1 : 0;
        b->setCaptionColor(i == 0 ? QColor(0, 0, 0) : QColor(0x65, 0x65, 0x65));
        b->CaptionAlign = 0;
        b->TextXOffset = -1;
        b->AutoresizeFace = false;
        b->FitCaption = true;
        b->borderRight = true;
        b->setToolTip(typeTags[i]);
        connect(b, &iButton::QuickPressed, this, [this, i] { harmoniesDisplay_QuickPressed(i); });
        harmoniesDisplay[static_cast<size_t>(i)] = b;
    }

    stepsValue = label(QStringLiteral("stepsValue"), QString(), QRect(414, 580, 19, 16), Qt::AlignLeft);
    anchor(stepsValue, true, false, false, true);
    sldSteps = new hSlider(c);
    sldSteps->setObjectName(QStringLiteral("sldSteps"));
    sldSteps->setGeometry(286, 581, 122, 16);
    // The 2..50 range set here is replaced by Initialize, which sets 2..20 and the value 6 and
    // sets the session's hue number to 6 to match.
    sldSteps->Min = 2;
    sldSteps->Max = 50;
    sldSteps->PageStep = 1;
    sldSteps->EnableArrowKeys();
    sldSteps->KnobColor = sldSteps->BackgroundColor = QColor(0, 0, 0);
    sldSteps->setToolTip(QStringLiteral("Anzahl Farben in der gewählten Harmonie"));
    connect(sldSteps, &hSlider::Initialize, this, [this] {
        sldSteps->Max = 20;
        sldSteps->Min = 2;
        sldSteps->setValue(6);
        session.hueNumber = 6;
    });
    // The number label follows every value change, while only Action recomputes the harmony.
    connect(sldSteps, &hSlider::ValueChanged, this, [this](int v) { stepsValue->setText(QString::number(v)); });
    connect(sldSteps, &hSlider::Action, this, &wndColourHarmony::sldSteps_Action);
    anchor(sldSteps, true, false, false, true);
    lblSteps = label(QStringLiteral("lblSteps"), QStringLiteral("Stufen"), QRect(245, 580, 35, 16), Qt::AlignRight);
    ControlPaint::SetTextColour(lblSteps, QColor(0x3F, 0x3F, 0x3F));
    lblSteps->setToolTip(sldSteps->toolTip());
    anchor(lblSteps, true, false, false, true);

    // The fifth value tab is made apart from the loop: it sits in the top row at x 780 and
    // switches the list to the nearest system colours.
    valuesDisplay[4] = picButton(QStringLiteral("valuesDisplay4"), QStringLiteral("emptyTab"), 780, 0, 100, 20);
    valuesDisplay[4]->setCaption(QStringLiteral("Real-Harmonien"));
    valuesDisplay[4]->Sticky = true;
    valuesDisplay[4]->CanUnpress = false;
    valuesDisplay[4]->BoldWhenPressed = true;
    valuesDisplay[4]->setCaptionColor(QColor(0x65, 0x65, 0x65));
    valuesDisplay[4]->TextXOffset = 1;
    valuesDisplay[4]->borderRight = true;
    valuesDisplay[4]->setToolTip(QStringLiteral("Zeigt die bestmöglichen harmonischen Farben des Farbsystems"));
    connect(valuesDisplay[4], &iButton::QuickPressed, this, [this] { valuesDisplay_QuickPressed(4); });
    anchor(valuesDisplay[4], false, true, true, false);

    GLHarmonies = new HCanvas(c);
    GLHarmonies->setObjectName(QStringLiteral("GLHarmonies"));
    // Fills the space between the input panel and the right-hand column, and is anchored on all
    // sides, so it grows both ways with the window.
    GLHarmonies->setGeometry(240, 20, 540, 548);
    connect(GLHarmonies, &HCanvas::FewerHarmonies, this, &wndColourHarmony::GLHarmonies_FewerHarmonies);
    connect(GLHarmonies, &HCanvas::MoreHarmonies, this, &wndColourHarmony::GLHarmonies_MoreHarmonies);
    connect(GLHarmonies, &HCanvas::OverColorIndex, this, &wndColourHarmony::GLHarmonies_OverColorIndex);
    connect(GLHarmonies, &HCanvas::PetalDoubleClicked, this, &wndColourHarmony::PetalClickAction);
    connect(GLHarmonies, &HCanvas::CopyPetal, this, &wndColourHarmony::CopyPetalInfo);
    anchor(GLHarmonies, true, true, true, true);

    auto* sep = new QFrame(c);
    sep->setObjectName(QStringLiteral("separators0"));
    sep->setFrameShape(QFrame::VLine);
    sep->setFrameShadow(QFrame::Sunken);
    // Stands between the steps value (ending at 433) and the limits controls that start at 448.
    sep->setGeometry(435, 580, 5, 20);
    separator0 = sep;
    anchor(sep, true, false, false, true);

    modifier = new modifierCanvas(c);
    modifier->setObjectName(QStringLiteral("modifier"));
    // A 237-pixel square in the bottom right corner, under the variation bar at y 349.
    modifier->setGeometry(780, 369, 237, 237);
    modifier->setToolTip(QStringLiteral("Anfasser aufwärts/abwärts ziehen um den Wert zu verändern"));
    connect(modifier, &modifierCanvas::ModifierChanged, this, &wndColourHarmony::modifier_ModifierChanged);
    // A handle chosen in the editor selects the same row in the list.
    connect(modifier, &modifierCanvas::IndexSelected, this, [this](int index) { SelectRow(index); });
    anchor(modifier, false, false, true, true);

    const char* hlcFaces[3] = {"harmoniesH20", "harmoniesL20", "harmoniesC20"};
    const QString hlcTags[3] = {QStringLiteral("Variation der Basisfarben (Hue H)"),
                                QStringLiteral("Variation der Helligkeitswerte (Lightness L)"),
                                QStringLiteral("Variation der Sättigungswerte (Chroma C)")};
    for (int i = 0; i < 3; ++i) {
        // The H, L and C buttons stand at x 927, 947 and 967 on the variation bar's row; H starts
        // pressed.
        iButton* b = picButton(QStringLiteral("mHLC%1").arg(i), QLatin1String(hlcFaces[i]), 927 + 20 * i, 349, 20, 20);
        b->Sticky = true;
        b->CanUnpress = false;
        b->Value = i == 0 ? 1 : 0;
        b->borderRight = true;
        b->borderTop = true;
        b->setToolTip(hlcTags[i]);
        connect(b, &iButton::QuickPressed, this, [this, i] { mHLC_QuickPressed(i); });
        mHLC[static_cast<size_t>(i)] = b;
        anchor(b, false, false, true, true);
    }

    barModifiers = new barCanvas(c);
    barModifiers->setObjectName(QStringLiteral("barModifiers"));
    // The bar runs from x 780 to 927, where the H, L and C buttons begin.
    barModifiers->setGeometry(780, 349, 147, 20);
    barModifiers->setCaption(QStringLiteral("Variation"));
    barModifiers->setTextColor(QColor(0, 0, 0));
    barModifiers->setBorderRight(true);
    barModifiers->setBorderTop(true);
    barModifiers->IsSplitter = false;
    barModifiers->setToolTip(QStringLiteral("Variation der Harmoniefarben"));
    anchor(barModifiers, false, false, true, true);

    showIdeals = picButton(QStringLiteral("showIdeals"), QStringLiteral("emptyTab"), 880, 0, 100, 20);
    showIdeals->setCaption(QStringLiteral("Ideal-Harmonien"));
    showIdeals->Sticky = true;
    showIdeals->CanUnpress = false;
    showIdeals->BoldWhenPressed = true;
    // The ideal harmonies tab starts chosen, in bold.
    showIdeals->Value = 1;
    showIdeals->setBold(true);
    showIdeals->TextXOffset = 1;
    showIdeals->borderRight = true;
    showIdeals->setToolTip(QStringLiteral("Zeigt idealtypische L*a*b* Harmoniefarben"));
    connect(showIdeals, &iButton::QuickPressed, this, &wndColourHarmony::showIdeals_QuickPressed);
    anchor(showIdeals, false, true, true, false);

    // The reset button takes the last 30 pixels of the bar's row, from 987 to 1017.
    resetmodifs = picButton(QStringLiteral("resetmodifs"), QStringLiteral("harmoniesreset"), 987, 349, 30, 20);
    resetmodifs->CanUnpress = false;
    resetmodifs->HasMenu = true;
    resetmodifs->MenuEntries = QStringLiteral("Aktuelle Variation zurücksetzen|Alle Variationen zurücksetzen");
    resetmodifs->borderTop = true;
    resetmodifs->setToolTip(QStringLiteral("Variation zurücksetzen"));
    connect(resetmodifs, &iButton::Action, this, &wndColourHarmony::resetmodifs_Action);
    connect(resetmodifs, &iButton::MenuChanged, this, [this](const QString&, int index) { resetmodifs_MenuChanged(index); });
    anchor(resetmodifs, false, false, true, true);

    reverseGradient = picButton(QStringLiteral("reverseGradient"), QStringLiteral("gradientswitch"), 710, 579, 64, 20);
    reverseGradient->hide();
    reverseGradient->Sticky = true;
    reverseGradient->setToolTip(QStringLiteral("Durchlaufenen Hue-Abschnitt im Farbkreis umkehren"));
    // Pressing and unpressing the sticky button both run the same toggle handler.
    connect(reverseGradient, &iButton::QuickPressed, this, &wndColourHarmony::reverseGradient_Toggled);
    connect(reverseGradient, &iButton::Unpressed, this, &wndColourHarmony::reverseGradient_Toggled);
    anchor(reverseGradient, true, false, false, true);

    huesplay = picButton(QStringLiteral("huesplay"), QStringLiteral("harmonyplay"), 448, 580, 20, 20);
    huesplay->setCaption(QStringLiteral(" "));
    huesplay->borderTop = huesplay->borderRight = huesplay->borderBottom = huesplay->borderLeft = true;
    huesplay->setToolTip(QStringLiteral("Hue-Animation"));
    connect(huesplay, &iButton::Action, this, &wndColourHarmony::huesplay_Action);
    anchor(huesplay, true, false, false, true);

    huesPlayer = new QTimer(this);
    huesPlayer->setObjectName(QStringLiteral("huesPlayer"));
    // Ticks every 25 ms, about 40 times a second, once it is started elsewhere.
    huesPlayer->setInterval(25);
    connect(huesPlayer, &QTimer::timeout, this, &wndColourHarmony::huesPlayer_Action);

    sysnamecanvas = new QLabel(c);
    sysnamecanvas->setObjectName(QStringLiteral("sysnamecanvas"));
    // Placed at x 1027, past the base width and out of sight; it is not anchored, and Relayout
    // brings it in to width - 218 only when value display 4 is active.
    sysnamecanvas->setGeometry(1027, 250, 200, 20);
    sysnamecanvas->setPixmap(Pictures::GetPixmap(QStringLiteral("harmoniesbcs")));
    systemname = new QLabel(sysnamecanvas);
    systemname->setObjectName(QStringLiteral("systemname"));
    systemname->setGeometry(5, 1, 191, 17);
    systemname->setFont(PixelFont(10, true));
    systemname->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);

    waitWheel = new QLabel(QStringLiteral("\u25CC"), c);
    waitWheel->setObjectName(QStringLiteral("waitWheel"));
    waitWheel->setGeometry(998, 274, 15, 19);
    waitWheel->hide();
    anchor(waitWheel, false, false, true, true);

    petalValues = label(QStringLiteral("petalValues"), QString(), QRect(790, 280, 200, 61), Qt::AlignLeft);
    petalValues->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    petalValues->hide();
    petalValues->setContextMenuPolicy(Qt::CustomContextMenu);
    petalValues->setTextInteractionFlags(Qt::NoTextInteraction);
    // Copying sends the label's plain text to the clipboard.
    connect(petalValues, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
        QMenu menu(petalValues);
        // With no row selected the label is empty and there is nothing to copy.
        menu.addAction(QStringLiteral("Kopieren"))->setEnabled(!petalValues->text().isEmpty());
        if (menu.exec(petalValues->mapToGlobal(at)))
            QGuiApplication::clipboard()->setText(petalValues->text());
    });
    anchor(petalValues, false, false, true, true);
    petalDelta = label(QStringLiteral("petalDelta"), QString(), QRect(918, 325, 95, 16), Qt::AlignRight);
    ControlPaint::SetTextColour(petalDelta, QColor(0x38, 0x53, 0x84));
    petalDelta->hide();
    anchor(petalDelta, false, false, true, true);

    lblLimits = label(QStringLiteral("lblLimits"), QStringLiteral("Grenzen"), QRect(448, 580, 35, 16), Qt::AlignLeft);
    {
        // The label ends where the lower limit's value begins (483); a font that needs more
        // than its 35 pixels widens it to the left, up to the separator, rather than cut it.
        const int needed = QFontMetrics(lblLimits->font()).horizontalAdvance(lblLimits->text()) + 1;
        // The width is kept between 35 and 42 pixels: a text needing 40 gives x 443, and one
        // needing 50 is capped at 42 and starts at x 441, just past the separator's right edge at
        // 440.
        const int width = std::clamp(needed, 35, 483 - 441);
        lblLimits->setGeometry(483 - width, 580, width, 16);
    }
    ControlPaint::SetTextColour(lblLimits, QColor(0x3F, 0x3F, 0x3F));
    lblLimits->setToolTip(limitsLC->toolTip());
    lblLimits->hide();
    anchor(lblLimits, true, false, false, true);

    go3D = picButton(QStringLiteral("go3D"), QStringLiteral("showin3d24"), 755, 579, 20, 20);
    go3D->setToolTip(QStringLiteral("Harmonie in 3D zeigen (falls Ausgangsfarbe aus Farbsystem)"));
    connect(go3D, &iButton::Action, this, &wndColourHarmony::go3D_Action);
    anchor(go3D, false, false, true, true);
    // These two widgets are anchored only now, so their recorded bases are the places set above.
    anchor(colorSample, true, false, false, true);
    anchor(lblGExplain, true, false, false, true);

    resizedTimer = new QTimer(this);
    resizedTimer->setObjectName(QStringLiteral("resizedTimer"));
    resizedTimer->setSingleShot(true);
    // Single-shot at 150 ms: Relayout restarts it on every resize, so it fires once, 150 ms after
    // the last size change.
    resizedTimer->setInterval(150);
    connect(resizedTimer, &QTimer::timeout, this, [this] { SpreadTypeButtons(true); });
    // Set last, so that no resize runs Relayout before every control and timer exists.
    c->resized = [this] { Relayout(); };
}

void wndColourHarmony::OpenControls()
{
    inputColor->open();
    // go3D is opened with the rest but left out of the enable list below, so it starts disabled.
    for (iButton* b : {SavePDFs, helpMe, showIdeals, resetmodifs, reverseGradient, huesplay, go3D})
        b->open();
    for (iButton* b : valuesDisplay)
        b->open();
    for (size_t i = 0; i < harmoniesDisplay.size(); ++i) {
        harmoniesDisplay[i]->open();
        // These recorded places are what Relayout compares against to decide whether the tabs need
        // new faces.
        tabFaces[i] = harmoniesDisplay[i]->geometry();
    }
    for (iButton* b : mHLC)
        b->open();
    for (iButton* b : {SavePDFs, helpMe, showIdeals, resetmodifs, reverseGradient, huesplay})
        b->setiEnabled(true);
    for (iButton* b : valuesDisplay)
        b->setiEnabled(true);
    for (iButton* b : harmoniesDisplay)
        b->setiEnabled(true);
    for (iButton* b : mHLC)
        b->setiEnabled(true);
    go3D->Disable();
    colorSample->open();
    limitsLC->open();
    // Lower limit 0, middle 50, upper 100, matching the 0 and 100 range labels.
    limitsLC->SetValues(0, 50, 100);
    sldSteps->open();
    barModifiers->open();
    modifier->Init(0, 50, 50, 0, 100, 135, 5, 0, QString());
}

void wndColourHarmony::Relayout()
{
    // The growth over the base size, applied to each anchored widget's recorded place.
    const int dx = content->width() - 1017;
    const int dy = content->height() - 606;
    for (const Anchor& a : anchors) {
        QRect r = a.base;
        // Anchored on both sides, a widget stretches; anchored only at the far side, it moves;
        // otherwise it stays put. For example, at width 1117, dx is 100: the flower widens from
        // 540 to 640 and the list moves from x 780 to 880.
        if (a.left && a.right)
            r.setWidth(r.width() + dx);
        else if (a.right)
            r.moveLeft(r.left() + dx);
        if (a.top && a.bottom)
            r.setHeight(r.height() + dy);
        else if (a.bottom)
            r.moveTop(r.top() + dy);
        a.widget->setGeometry(r);
    }
    // The system name strip sits at the right edge only when value display 4 is active; otherwise
    // it stays 10 pixels past the right edge, out of sight.
    if (sysnamecanvas)
        sysnamecanvas->move(session.ActiveDisplay == 4 ? content->width() - 218 : content->width() + 10, 250 + dy);
    SpreadTypeButtons(false);
    // The tabs get faces of their new size once the resize has ended; not when they stand where
    // their faces were built (as at the first show, at the size the window was made).
    const int w = content->width() - 237 - 240;
    for (int i = 0; i < 4; ++i)
        if (tabFaces[static_cast<size_t>(i)] != QRect(240 + i * w / 4, 0, w / 4, 20))
            resizedTimer->start();
    // Column widths are applied only once some have been set.
    if (!ColumnWidths[0].isEmpty())
        ApplyColumnWidths();
}

void wndColourHarmony::SpreadTypeButtons(bool placeToo)
{
    // The tabs share the width between the input panel and the right-hand column; while the
    // size is dragged only their widths follow, their places once the resize has ended.
    const int w = content->width() - 237 - 240;
    for (int i = 0; i < 4; ++i) {
        iButton* b = harmoniesDisplay[static_cast<size_t>(i)];
        if (placeToo) {
            b->setGeometry(240 + i * w / 4, 0, w / 4, 20);
            // A new face is built for the tab's new size, and its place is recorded for the
            // comparison in Relayout.
            b->ResetFace(b->Faces);
            tabFaces[static_cast<size_t>(i)] = b->geometry();
            // A new face starts unpressed: the chosen tab shows pressed (and bold) again.
            if (b->Value == 1)
                b->PressSticky(false);
        } else {
            // While dragging, a tab keeps its old x and only its width changes.
            b->resize(w / 4, 20);
        }
    }
    // Redraws the content, including the divider, once the tabs stand in their new places.
    if (placeToo)
        content->update();
}

void wndColourHarmony::ApplyColumnWidths()
{
    // Entries: pixels, a percentage of the list's width, "*" for an equal share of the rest,
    // 0 for a hidden column.
    const QStringList entries = ColumnWidths[static_cast<size_t>(std::clamp(session.ActiveDisplay, 0, 4))].split(QLatin1Char(','));
    // The scroll bar shows when the rows outgrow the list; its room is taken before Qt lays it out.
    int total = lstHarmonies->width() - 2 * lstHarmonies->frameWidth();
    // For example, a list 230 high with 17 rows of 14 pixels (238) needs the scroll bar, so its
    // width is taken from the total.
    if (lstHarmonies->rowCount() * lstHarmonies->verticalHeader()->defaultSectionSize() > lstHarmonies->height())
        total -= lstHarmonies->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, lstHarmonies);
    std::vector<int> widths(11, 0);
    int used = 0, stars = 0;
    // At most 11 entries are read; a column with no entry keeps 0 and is hidden.
    for (int i = 0; i < 11 && i < entries.size(); ++i) {
        const QString e = entries.at(i).trimmed();
        if (e == QLatin1String("*")) {
            ++stars;
            widths[static_cast<size_t>(i)] = -1;
        } else if (e.endsWith(QLatin1Char('%'))) {
            // With a total of 238, "25%" gives 59, since 59.5 is truncated.
            widths[static_cast<size_t>(i)] = static_cast<int>(total * NumberText::Val(e) / 100);
        } else {
            widths[static_cast<size_t>(i)] = static_cast<int>(NumberText::Val(e));
        }
        if (widths[static_cast<size_t>(i)] > 0)
            used += widths[static_cast<size_t>(i)];
    }
    // With a total of 238, 150 pixels of fixed columns and two "*" entries, each star column gets
    // 44. When the fixed widths exceed the total, the share is 0 and the star columns are hidden.
    const int share = stars ? std::max(0, total - used) / stars : 0;
    for (int i = 0; i < 11; ++i) {
        const int w = widths[static_cast<size_t>(i)] < 0 ? share : widths[static_cast<size_t>(i)];
        // A width of 0 hides the column; showing it again happens here too, when a later setting
        // gives it a width.
        lstHarmonies->setColumnHidden(i, w == 0);
        if (w > 0)
            lstHarmonies->setColumnWidth(i, w);
    }
}
