/*
 * Runs the colour range window. A popup chooses a system file, whose colours are read into
 * RangedSystem, and three double sliders set the hue, lightness and chroma ranges and their
 * reversal. Each slider change stores the bounds and reruns RangeColors, which filters the system
 * into RangedIndexes, hands those positions to the list model and switches the export buttons on
 * or off. The menu bar's commands press the same buttons, so both paths run one action. Library
 * changes either keep the loaded system or empty the list.
 */
#include "tools/range/ui/wndColourRange.h"
#include "tools/range/ui/RangeTool.h"
#include "tools/range/ui/mnuColRange.h"

#include "controls/EmptyListNote.h"
#include "controls/HLCDoubleSlider.h"
#include "controls/barCanvas.h"
#include "controls/iButton.h"
#include "controls/pick/registeredListBox.h"
#include "platform/dialogs/ObjectExtends.h"
#include "platform/pictures/Pictures.h"
#include "platform/shell/ToolRegistry.h"
#include "reports/PDFTVR.h"
#include "space3d/ui/Space3DTool.h"
#include "tools/values/ValuesTool.h"
#include "systems/CSFiles.h"
#include "systems/CSFilesReaders.h"
#include "systems/ListToLibrary.h"
#include "systems/SystemsLibrary.h"
#include "systems/SystemsPrompts.h"
#include "systems/ui/SystemsUi.h"
#include "tools/range/RangeListModel.h"
#include "controls/ControlPaint.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QFrame>
#include <QHeaderView>
#include <QLabel>
#include <QMetaObject>
#include <QPainter>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QTextLayout>

#include <utility>

namespace {

// The reverse buttons carry their state in their caption: this one while normal, the next one
// while reversed. reverses_Action reads it back.
const QString kNormalCaption = QStringLiteral(" ");
const QString kReversedCaption = QStringLiteral("  ");
const QColor kSelected(0x55, 0x5A, 0x55);

// Paints the result rows: a 16 x 16 swatch of the row's colour at the left of the name cell,
// the name 14 pixels further right than the other columns' texts, and selected rows in
// white bold text on a dark bar.
class RangeRowDelegate : public QStyledItemDelegate {
public:
    RangeRowDelegate(const RangeListModel* model, QObject* parent) : QStyledItemDelegate(parent), m_model(model) {}

    void paint(QPainter* g, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        const QRect r = option.rect;
        const bool selected = option.state & QStyle::State_Selected;
        g->save();
        g->fillRect(r, selected ? kSelected : QColor(0xFF, 0xFF, 0xFF));
        int textX = r.x() + 3;
        if (index.column() == RangeListModel::Name) {
            // The swatch is a square as high as the row, 16 by 16 at the list's fixed row height.
            // A row without a colour gets no swatch but keeps the indent.
            if (const CompleteColor* c = m_model->ColourOf(index.row()))
                g->fillRect(QRect(r.x(), r.y(), r.height(), r.height()), c->getRGBColor());
            // Texts start 3 pixels in; the name starts at 17, past the swatch.
            textX += 14;
        }
        QFont f = option.font;
        f.setBold(selected);
        g->setFont(f);
        g->setPen(selected ? QColor(0xFF, 0xFF, 0xFF) : QColor(0, 0, 0));
        const QRect textRect(textX, r.y(), std::max(0, r.right() - textX), r.height());
        drawCellText(*g, f, textRect, index.data().toString());
        g->restore();
    }

private:
    // The text at the left of rect, centred in its height, cut with an ellipsis where it is wider
    // than rect. A text that fits is laid out once, the layout that measures it also drawing it,
    // where drawing it into rect left-aligned and vertically centred puts it; only a text too wide
    // (or one ending in blanks, which the layout does not measure) is measured again for its cut.
    static void drawCellText(QPainter& g, const QFont& f, const QRect& rect, const QString& text)
    {
        if (text.isEmpty())
            return;
        constexpr int align = Qt::AlignLeft | Qt::AlignVCenter;
        // Laid out for the painter's device, so the measurement matches what is drawn.
        QTextLayout layout(text, f, g.device());
        QTextOption plain;
        plain.setTextDirection(g.layoutDirection());
        layout.setTextOption(plain);
        // Kept after the layout, so that drawing it does not shape the text again.
        layout.setCacheEnabled(true);
        layout.beginLayout();
        QTextLine line = layout.createLine();
        // A width far beyond any cell keeps the whole text on one line, so naturalTextWidth
        // measures all of it.
        line.setLineWidth(0x01000000);
        layout.endLayout();
        if (text.back().isSpace() || line.naturalTextWidth() > rect.width()) {
            g.drawText(rect, align, QFontMetrics(f).elidedText(text, Qt::ElideRight, rect.width()));
            return;
        }
        const QRectF box(rect);
        const qreal height = line.ascent() + line.descent();
        const QPointF at(box.x(), box.y() + (box.height() - height) / 2);
        // Clipping is set only when the line would leave the rect, for example with a font taller
        // than the row.
        if (!box.contains(QRectF(at, QSizeF(line.naturalTextWidth(), height))))
            g.setClipRect(rect, Qt::IntersectClip);
        line.draw(&g, at);
    }

    const RangeListModel* m_model;
};

}

// ---------------------------------------------------------------------------------------
// Construction

wndColourRange::wndColourRange()
    : SingleToolWindow(QStringLiteral("wndColourRange"), RangeTool::Row())
{
    // Closing deletes the window, and the destructor then detaches the model from RangedSystem.
    setAttribute(Qt::WA_DeleteOnClose);
    // The bar is shared for the whole run. Each window instance connects to it anew, and its
    // connections end when that window is deleted.
    mnuColRange* bar = mnuColRange::Get();
    // Any index other than 0 or 1 is taken as chroma.
    connect(bar, &mnuColRange::Reverse, this, [this](int k) {
        if (k == 0)
            _RangeReverseH_Action();
        else if (k == 1)
            _RangeReverseL_Action();
        else
            _RangeReverseC_Action();
    });
    connect(bar, &mnuColRange::ToBCS, this, &wndColourRange::_RangeToBCS_Action);
    connect(bar, &mnuColRange::To3D, this, &wndColourRange::_RangeTo3D_Action);
    connect(bar, &mnuColRange::ToPDF, this, &wndColourRange::_RangeToPDF_Action);
    // What the buttons do not offer (no system, no colours in the ranges) their items do not
    // either, by their shortcuts too.
    bar->EnableItemsFor(this, [this, bar] {
        const std::pair<QAction*, iButton*> items[] = {
            {bar->RangeReverseH(), reverses[0]}, {bar->RangeReverseL(), reverses[1]}, {bar->RangeReverseC(), reverses[2]},
            {bar->RangeToBCS(), toBCS},          {bar->RangeTo3D(), to3D},            {bar->RangeToPDF(), toPDF}};
        for (const auto& [item, button] : items)
            item->setEnabled(button->iEnabled());
    });
    // The content area is made before its font is set and before any control, since every control
    // takes it as parent.
    content = MakeContent();
    // The window's texts are in the 10-pixel font: set once on the area before its controls
    // exist, they take it from there as they are made, instead of each control (and the list
    // with its header, viewport and scroll bars) changing its font afterwards.
    content->setFont(PixelFont(10));
    // All the control geometries below assume this fixed 410 by 524 pixel area.
    SetFixedContentSize(content, 410, 524);
    CreateControls();
    connect(&SystemsLibrary::Get(), &SystemsLibrary::changed, this,
            [this](SystemsLibrary::Change, const QStringList& files) { LibraryChanged(files); });
}

// CSFiles decides whether the loaded system survives the change. It is given two calls: one
// reloads the colours and one moves the popup to its first row. When it reports false, the loaded
// system is dropped and the list is emptied.
void wndColourRange::LibraryChanged(const QStringList& changedFiles)
{
    if (!pmSystems)
        return;
    const bool followed = CSFiles::FollowLibraryChange(pmSystems, loadedFile, changedFiles, loadedSystem,
                                                       [this] { reloadColours(); }, [this] { pmSystems->setCurrentIndex(0); });
    to3D->setiEnabled(pmSystems->count() > 0);
    if (followed)
        return;
    loadedSystem = -1;
    loadedFile.clear();
    // The model lets go before RangedSystem is cleared and is pointed at it again afterwards, so
    // its rows never name colours that are gone.
    model->SetSystem(nullptr);
    RangedSystem.clear();
    model->SetSystem(&RangedSystem);
    // xCount is the size minus one, so -1 for no colours.
    xCount = -1;
    RangeNames.clear();
    EmptyListNote::Set(lstRange, pmSystems->count() == 0 ? EmptyListNote::NoSystemsText()
                                                         : QStringLiteral("Keine Farben im gewählten Bereich."));
    RangeColors();
}

wndColourRange::~wndColourRange()
{
    // The list must not look at the colours once they are gone.
    if (model)
        model->SetSystem(nullptr);
}

// OpenControls runs first, so the sliders have reported their full ranges before Event_Open fills
// the popup and the window shows.
void wndColourRange::Opened()
{
    OpenControls();
    Event_Open();
    show();
}

void wndColourRange::CreateControls()
{
    QWidget* c = content;
    auto picButton = [c](const QString& name, const QString& face, int x, int y, int w, int h, const QString& tag) {
        auto* b = iButton::Make(c, name, face, QRect(x, y, w, h));
        b->TextXOffset = 5;
        b->CaptionAlign = 1;
        b->Sticky = false;
        b->CanUnpress = true;
        b->AutoresizeFace = true;
        b->BoldWhenPressed = false;
        b->setToolTip(tag);
        return b;
    };
    auto label = [c](const QString& name, const QString& text, int x, int y, int w, Qt::Alignment align,
                           const QString& tag) {
        auto* l = new QLabel(text, c);
        l->setObjectName(name);
        l->setGeometry(x, y, w, 16);
        l->setAlignment(align | Qt::AlignVCenter);
        ControlPaint::SetTextColour(l, Qt::black);
        l->setToolTip(tag);
        return l;
    };
    auto section = [c](int index, int y, const QString& caption, const QString& tag) {
        auto* b = new barCanvas(c);
        b->setObjectName(QStringLiteral("sections%1").arg(index));
        b->setGeometry(0, y, 410, 20);
        b->setCaption(caption);
        b->setBold(true);
        b->IsSplitter = false;
        b->setToolTip(tag);
        return b;
    };

    toBCS = picButton(QStringLiteral("toBCS"), QStringLiteral("exportbcs24"), 323, 491, 24, 24,
                      QStringLiteral("Liste als Farbsystem exportieren"));
    connect(toBCS, &iButton::Action, this, &wndColourRange::toBCS_Action);
    to3D = picButton(QStringLiteral("to3D"), QStringLiteral("showin3d24"), 352, 491, 24, 24,
                     QStringLiteral("Zeige den Bereich im 3D Farbraum"));
    connect(to3D, &iButton::Action, this, &wndColourRange::to3D_Action);
    toPDF = picButton(QStringLiteral("toPDF"), QStringLiteral("exportpdf24"), 380, 491, 24, 24,
                      QStringLiteral("Als PDF speichern..."));
    connect(toPDF, &iButton::Action, this, &wndColourRange::toPDF_Action);

    sections[0] = section(0, 0, QStringLiteral("Farbsystem"), QString());
    const Qt::Alignment centred = Qt::AlignHCenter;
    // lblV[2k] shows the lower and lblV[2k+1] the upper value of range k, as
    // HLCSliders_SoftChanged writes them: 0 and 1 for hue, 2 and 3 for lightness, 4 and 5 for
    // chroma.
    lblV[0] = label(QStringLiteral("lblV0"), QStringLiteral("?"), 14, 64, 25, centred, QString());
    lblV[1] = label(QStringLiteral("lblV1"), QStringLiteral("?"), 371, 64, 26, centred, QString());
    lblV[3] = label(QStringLiteral("lblV3"), QStringLiteral("?"), 173, 113, 25, centred, QString());
    lblV[4] = label(QStringLiteral("lblV4"), QStringLiteral("?"), 210, 113, 25, centred, QString());
    lblRanges[1] = label(QStringLiteral("lblRanges1"), QStringLiteral("Helligkeit (Lightness)"), 61, 113, 117,
                         Qt::AlignLeft, QStringLiteral("L* nach CIE 1976 (Höhe)"));
    lblRanges[2] = label(QStringLiteral("lblRanges2"), QStringLiteral("Sättigung (Chroma)"), 266, 113, 108,
                         Qt::AlignLeft, QStringLiteral("C nach CIE 1976 (Abstand von der Grauachse)"));
    lblV[5] = label(QStringLiteral("lblV5"), QStringLiteral("?"), 371, 113, 25, centred, QString());
    lblV[2] = label(QStringLiteral("lblV2"), QStringLiteral("?"), 14, 113, 25, centred, QString());
    lblRanges[0] = label(QStringLiteral("lblRanges0"), QStringLiteral("Farbton (Hue)"), 166, 64, 198, Qt::AlignLeft,
                         QStringLiteral("H nach CIE 1976 (Winkel im Farbkreis)"));

    auto* sep = new QFrame(c);
    sep->setObjectName(QStringLiteral("sepLC"));
    sep->setFrameShape(QFrame::VLine);
    sep->setFrameShadow(QFrame::Sunken);
    sep->setGeometry(200, 119, 9, 31);

    // Each slider spans 0 to its range's scale maximum and reports its bounds and its reversal
    // with k attached.
    auto slider = [this, c](int k, int x, int y, int w) {
        auto* s = new HLCDoubleSlider(c);
        s->setObjectName(QStringLiteral("HLCSliders%1").arg(k));
        s->setGeometry(x, y, w, 16);
        s->HLCType = k;
        s->Minimum = 0;
        s->Maximum = RangeFilter::ScaleMaximum[std::size_t(k)];
        s->hasMiddle = false;
        s->knobColor = QColor(0x3D, 0x4A, 0x63);
        s->LiveUpdate = false;
        connect(s, &HLCDoubleSlider::SoftChanged, this,
                [this, k](int lo, int mid, int hi) { HLCSliders_SoftChanged(k, lo, mid, hi); });
        connect(s, &HLCDoubleSlider::Reversed, this, [this, k](bool r) { HLCSliders_Reversed(k, r); });
        return s;
    };
    HLCSliders[1] = slider(1, 14, 134, 184);
    HLCSliders[2] = slider(2, 210, 134, 186);
    HLCSliders[0] = slider(0, 14, 85, 383);

    pmSystems = new QComboBox(c);
    pmSystems->setObjectName(QStringLiteral("pmSystems"));
    pmSystems->setGeometry(14, 32, 383, 20);
    // The new index is ignored; pmSystems_Change reads the popup itself.
    connect(pmSystems, &QComboBox::currentIndexChanged, this, [this](int) { pmSystems_Change(); });

    model = new RangeListModel(this);
    // The model stays on this one vector; loads only detach it and attach it again around a clear.
    model->SetSystem(&RangedSystem);
    lstRange = new QTableView(c);
    lstRange->setObjectName(QStringLiteral("lstRange"));
    lstRange->setGeometry(0, 181, 410, 298);
    // The header stays hidden while the columns are set up: a shown header is measured again
    // (each section's text in the style's header font) after every change to its sections.
    QHeaderView* head = lstRange->horizontalHeader();
    head->hide();
    lstRange->setModel(model);
    lstRange->setItemDelegate(new RangeRowDelegate(model, lstRange));
    lstRange->setFrameShape(QFrame::NoFrame);
    lstRange->setShowGrid(false);
    // No focus and single-row selection: the list is only read and double-clicked, never edited.
    lstRange->setFocusPolicy(Qt::NoFocus);
    lstRange->setSelectionBehavior(QAbstractItemView::SelectRows);
    lstRange->setSelectionMode(QAbstractItemView::SingleSelection);
    lstRange->setEditTriggers(QAbstractItemView::NoEditTriggers);
    lstRange->setDragEnabled(false);
    lstRange->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    lstRange->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    lstRange->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    QPalette white = lstRange->palette();
    white.setColor(QPalette::Base, Qt::white);
    lstRange->setPalette(white);
    lstRange->verticalHeader()->hide();
    // Rows are a fixed 16 pixels high, the height the delegate's swatch is drawn from.
    lstRange->verticalHeader()->setMinimumSectionSize(16);
    lstRange->verticalHeader()->setDefaultSectionSize(16);
    lstRange->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    head->setSectionResizeMode(QHeaderView::Fixed);
    head->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    head->setHighlightSections(false);
    head->setSectionsClickable(true);
    head->setSortIndicatorShown(false);
    head->setMinimumSectionSize(0);
    // The five number columns take 12 percent of the list each; the name takes what is left of
    // the list's width, less the scroll bar while it shows, so the last column is never cut.
    for (int i = RangeListModel::LStar; i <= RangeListModel::Chroma; ++i)
        lstRange->setColumnWidth(i, 410 * 12 / 100);
    // The position column is in the model but never shown, and header clicks on it are refused.
    lstRange->setColumnHidden(RangeListModel::Position, true);
    head->setStretchLastSection(false);
    head->setSectionResizeMode(RangeListModel::Name, QHeaderView::Stretch);
    head->show();
    connect(head, &QHeaderView::sectionClicked, this, &wndColourRange::lstRange_HeaderClick);
    connect(lstRange, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex&) { lstRange_DoubleClick(); });

    sections[1] = section(1, 162, QStringLiteral("Ergebnisliste"), QStringLiteral("Farben im ausgewählten Bereich"));

    // Reverse button k sits beside the labels of range k: hue on the top row, lightness and chroma
    // below.
    const int reverseX[3] = {138, 39, 245};
    const int reverseY[3] = {64, 113, 113};
    for (int k = 0; k < 3; ++k) {
        iButton* b = picButton(QStringLiteral("reverses%1").arg(k), QStringLiteral("sreverse"), reverseX[k],
                               reverseY[k], 16, 16, QStringLiteral("Ausgewählten Bereich umkehren"));
        b->setCaption(kNormalCaption);
        b->setBold(true);
        b->TextSize = 10;
        connect(b, &iButton::Action, this, [this, k] { reverses_Action(k); });
        reverses[std::size_t(k)] = b;
    }
}

// The controls' own opening: the buttons enable themselves, each slider reports its full
// range (which fills its value labels and bounds).
void wndColourRange::OpenControls()
{
    for (barCanvas* b : sections)
        b->open();
    for (iButton* b : {toBCS, to3D, toPDF, reverses[0], reverses[1], reverses[2]}) {
        b->open();
        // Every button starts enabled; Event_Open turns the export and 3D buttons off again when
        // no system is listed.
        b->setiEnabled(true);
    }
    for (HLCDoubleSlider* s : HLCSliders)
        s->open();
}

void wndColourRange::Event_Open()
{
    CSFiles::PopulateCLFPopup(pmSystems);
    EmptyListNote::Set(lstRange, pmSystems->count() == 0
                                     ? EmptyListNote::NoSystemsText()
                                     : QStringLiteral("Keine Farben im gewählten Bereich."));
    // No system: nothing to export or show in 3D.
    if (pmSystems->count() == 0)
        for (iButton* b : {toPDF, toBCS, to3D})
            b->Disable();
}

// ---------------------------------------------------------------------------------------
// System, ranges and the filter

RangeFilter::Bounds wndColourRange::Bounds() const
{
    // Copies the window's bounds into the filter's form. The reversed flags go in hue, lightness,
    // chroma order, matching RangeFilter::Range.
    RangeFilter::Bounds b;
    for (std::size_t k = 0; k < 3; ++k) {
        b.minHLC[k] = minHLC[k];
        b.maxHLC[k] = maxHLC[k];
    }
    b.reversed = {hueReversed, lightReversed, chromaReversed};
    return b;
}

void wndColourRange::pmSystems_Change()
{
    // Nothing is loaded from a system that cannot be read: the popup goes back to the system the
    // list shows, so that an export never names a system whose colours are not the ones listed.
    const QString file = CSFiles::ChosenSystemFile(pmSystems, loadedSystem);
    // An empty file name means the choice was not taken, so the loaded system and its list stay.
    if (file.isEmpty())
        return;
    // The index and the file are recorded before loading, so a later reload reads the same file.
    loadedSystem = pmSystems->currentIndex();
    loadedFile = file;
    loadColours();
}

void wndColourRange::loadColours()
{
    // Same order as in LibraryChanged: detach, clear, read, then attach again.
    model->SetSystem(nullptr);
    RangedSystem.clear();
    CSFiles::ReadSystemToArray(loadedFile, RangedSystem);
    model->SetSystem(&RangedSystem);
    // xCount is the last index, -1 for an empty or unreadable system.
    xCount = int(RangedSystem.size()) - 1;
    RangeNames.clear();
    // RangeNames holds the labels in system order, so a name's index is the position of its
    // colour.
    RangeNames.reserve(qsizetype(RangedSystem.size()));
    for (const CompleteColor& c : RangedSystem)
        RangeNames << c.ColorLabel;
    RangeColors();
}

// Keeps the selected colour across a reload. Its position is taken before loading, and afterwards
// the row now holding that position is selected, or row 0 when the colour is no longer listed.
// With no selection before or an empty list after, nothing is selected.
void wndColourRange::reloadColours()
{
    const QModelIndexList chosen = lstRange->selectionModel()->selectedRows();
    const int position = chosen.isEmpty() ? -1 : model->PositionOf(chosen.first().row());
    loadColours();
    if (chosen.isEmpty() || model->rowCount() == 0)
        return;
    int row = 0;
    for (int r = 0; r < model->rowCount(); ++r)
        if (model->PositionOf(r) == position)
            row = r;
    lstRange->selectRow(row);
    lstRange->scrollTo(model->index(row, 0));
}

// The middle value is not used. Example: lightness (k 1) at 20..80 sets lblV2 to 20, lblV3 to 80,
// minHLC[1] to 20 and maxHLC[1] to 80, then reruns the filter.
void wndColourRange::HLCSliders_SoftChanged(int k, int vMin, int, int vMax)
{
    if (k < 0 || k > 2)
        return;
    lblV[std::size_t(2 * k)]->setText(QString::number(vMin));
    lblV[std::size_t(2 * k + 1)]->setText(QString::number(vMax));
    minHLC[std::size_t(k)] = vMin;
    maxHLC[std::size_t(k)] = vMax;
    RangeColors();
}

// Callers keep k in 0..2; any other value names the chroma flag.
bool& wndColourRange::reversedFlag(int k)
{
    return k == 0 ? hueReversed : k == 1 ? lightReversed : chromaReversed;
}

// A reversed range gets the second caption and the snormal frames; a normal one gets the first
// caption and the sreverse frames.
void wndColourRange::setReverseFace(int k, bool reversed)
{
    iButton* b = reverses[std::size_t(k)];
    b->setCaption(reversed ? kReversedCaption : kNormalCaption);
    b->ResetFace(Pictures::GetFrames(reversed ? QStringLiteral("snormal") : QStringLiteral("sreverse")));
}

// The slider's report is what sets the flag, and the face is set again to match it, whichever way
// the reversal started.
void wndColourRange::HLCSliders_Reversed(int k, bool isReversed)
{
    if (k < 0 || k > 2)
        return;
    reversedFlag(k) = isReversed;
    setReverseFace(k, isReversed);
    RangeColors();
}

// Turns the face over according to its caption and then asks the slider to reverse. This function
// itself changes neither the flag nor the filter; those follow in HLCSliders_Reversed.
void wndColourRange::reverses_Action(int k)
{
    if (k < 0 || k > 2)
        return;
    setReverseFace(k, reverses[std::size_t(k)]->Caption() == kNormalCaption);
    HLCSliders[std::size_t(k)]->Reverse();
}

// The menu's reverse items press the button, so the same path as a click runs. The result is
// always true.
bool wndColourRange::_RangeReverseH_Action()
{
    reverses[0]->Push();
    return true;
}

bool wndColourRange::_RangeReverseL_Action()
{
    reverses[1]->Push();
    return true;
}

bool wndColourRange::_RangeReverseC_Action()
{
    reverses[2]->Push();
    return true;
}

// The result and the PDF data are cleared first, so no way out leaves stale positions. Before
// CreateControls has made the model there is nothing to show.
void wndColourRange::RangeColors()
{
    RangedIndexes.clear();
    pdfData.clear();
    pdfColors.clear();
    if (!model)
        return;
    if (RangedSystem.empty()) {
        // An empty or unreadable system lists nothing and offers nothing to export.
        model->Clear();
        toPDF->Disable();
        toBCS->Disable();
        return;
    }
    // Filter gives the passing positions ascending, and SetResult puts them in the list's chosen
    // sort order.
    RangeFilter::Filter(RangedSystem, Bounds(), RangedIndexes);
    model->SetResult(RangedIndexes);
    if (model->rowCount() > 0) {
        toPDF->Enable();
        toBCS->Enable();
        // The 3D window is told only of a non-empty result.
        announceRange();
    } else {
        toPDF->Disable();
        toBCS->Disable();
    }
}

void wndColourRange::lstRange_HeaderClick(int column)
{
    // Only the visible columns, Name to Chroma, sort.
    if (column < 0 || column >= RangeListModel::Position)
        return;
    // A click on the column already sorted ascending sorts it descending; any other click sorts
    // ascending. Example: with Hue ascending, clicking Hue gives descending, clicking Hue again
    // gives ascending, and clicking L* gives L* ascending.
    const Qt::SortOrder order = model->SortColumn() == column && model->SortOrder() == Qt::AscendingOrder
                                    ? Qt::DescendingOrder
                                    : Qt::AscendingOrder;
    model->sort(column, order);
    // The sort indicator is hidden at creation and shows from the first sorting click on.
    lstRange->horizontalHeader()->setSortIndicatorShown(true);
    lstRange->horizontalHeader()->setSortIndicator(column, order);
}

// ---------------------------------------------------------------------------------------
// Double-click and exports

void wndColourRange::lstRange_DoubleClick()
{
    const QModelIndexList rows = lstRange->selectionModel()->selectedRows();
    if (rows.isEmpty())
        return;
    // The row's name is looked up in RangeNames, and the first colour with that label gives the
    // position passed on. A name that is not found does nothing.
    const int position = RangeNames.indexOf(model->Cell(rows.first().row(), RangeListModel::Name));
    if (position < 0)
        return;
    // The values tool's port may be empty, and then the double-click does nothing.
    if (ValuesTool::port().ShowColour)
        ValuesTool::port().ShowColour(loadedFile, position);
}

QString wndColourRange::defaultSystemName() const
{
    return RangeFilter::DefaultSystemName(pmSystems->currentText(), HLCSliders[0]->GetRangeAsString(),
                                          HLCSliders[1]->GetRangeAsString(), HLCSliders[2]->GetRangeAsString());
}

void wndColourRange::toBCS_Action()
{
    if (model->rowCount() == 0)
        return;
    // No value means the prompt gave no text. An empty name from ExportSystemName stops the export
    // as well.
    const std::optional<QString> typed =
        SystemsPrompts::AskText(QStringLiteral("Farbsystem Name"), defaultSystemName());
    if (!typed)
        return;
    const QString name = CSFiles::ExportSystemName(*typed);
    if (name.isEmpty())
        return;
    // The lines come from ClfLines, so the new system keeps the list's shown order.
    const CSFiles::ListToLibraryResult r = CSFiles::AddListToLibrary(name, model->ClfLines());
    if (!r.ok)
        SystemsPrompts::Message(QStringLiteral("Farbbereich"),
                                QStringLiteral("Die Liste konnte nicht als Farbsystem exportiert werden.\n") + r.error);
}

void wndColourRange::to3D_Action()
{
    // The 3D window gets the system file and the positions in system order, not in the list's
    // sorting.
    if (Space3DTool::port().ShowRange)
        Space3DTool::port().ShowRange(loadedFile, QVector<int>(RangedIndexes.begin(), RangedIndexes.end()));
}

// The 3D window's range display follows while it shows this system.
void wndColourRange::announceRange()
{
    if (Space3DTool::port().RangeChanged)
        Space3DTool::port().RangeChanged(loadedFile, QVector<int>(RangedIndexes.begin(), RangedIndexes.end()));
}

void wndColourRange::toPDF_Action()
{
    pdfData.clear();
    pdfColors.clear();
    if (RangedSystem.empty() || model->rowCount() == 0)
        return;
    const RangeFilter::Bounds b = Bounds();
    // The report lines are rebuilt by testing every colour again, so they follow system order
    // whatever the list's sorting.
    for (const CompleteColor& c : RangedSystem)
        if (RangeFilter::PassesAll(c, b)) {
            pdfData << RangeFilter::ReportLine(c);
            pdfColors << c.getRGBColor();
        }
    PDFTVR::ToPDF_ColourRange(pmSystems->currentText(), HLCSliders[0]->GetRangeAsString(),
                              HLCSliders[1]->GetRangeAsString(), HLCSliders[2]->GetRangeAsString(), pdfData, pdfColors);
}

bool wndColourRange::_RangeToBCS_Action()
{
    toBCS->Push();
    return true;
}

bool wndColourRange::_RangeTo3D_Action()
{
    to3D->Push();
    return true;
}

bool wndColourRange::_RangeToPDF_Action()
{
    toPDF->Push();
    return true;
}

// Selects the popup row of the given file; a negative row means the file is not listed, and false
// is returned. Changing the row loads the system through pmSystems_Change, whose filter run
// announces the range. When the row is already chosen and has a result, the range is announced
// directly.
bool wndColourRange::ChooseSystem(const QString& systemFile)
{
    const int row = CSFiles::TakeSystemFile(pmSystems, systemFile, [this] { LibraryChanged(); }, windowTitle());
    if (row < 0)
        return false;
    if (pmSystems->currentIndex() != row)
        pmSystems->setCurrentIndex(row);
    else if (!RangedIndexes.empty())
        announceRange();   // ranged already: the asking window gets the range as it stands
    return true;
}
