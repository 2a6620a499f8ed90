/*
 * Builds the panel's controls and lays them out in four stacked sections: value fields,
 * colour-system list, pipette and the Easy Matching sample. Each section sits under a header bar,
 * and clicking the bar makes that section active. createControls makes the controls that always
 * exist. The colour list, the pipette controls and the send-to buttons are built only when first
 * needed, and each takes the stacking and keyboard order it would have had if built at the start.
 * SetActivePanel moves the bars by a table of tops for the chosen section. SetActiveGroup then
 * places, shows or hides each section's controls relative to the bars' new tops. SetGroup3 and
 * placeBottomBar fit the sample and the bottom row to the panel's height.
 */
#include "inputpanel/ColorInputPanel_p.h"

#include "controls/EmptyListNote.h"
#include "controls/SearchField.h"
#include "controls/barCanvas.h"
#include "controls/doubleEditField.h"
#include "controls/iButton.h"
#include "controls/pick/colorSampleCanvas.h"
#include "controls/pick/cvSPipette.h"
#include "controls/pick/registeredListBox.h"
#include "controls/vSlider.h"
#include "platform/pictures/Pictures.h"
#include "platform/text/NumberText.h"

#include <QScopedValueRollback>
#include <QComboBox>
#include <QLineEdit>
#include <QHeaderView>
#include <QMenu>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <QTimer>

using namespace InputPanelParts;

namespace {

// The system popup: the mouse wheel never changes the chosen system.
class SystemsPopup : public QComboBox {
public:
    using QComboBox::QComboBox;

protected:
    // Accepting the event here, without calling QComboBox's handler, means the wheel neither
    // changes the index nor passes the event on to the parent.
    void wheelEvent(QWheelEvent* e) override { e->accept(); }
};

// A face strip for a picture button whose picture the program does not have:
// five frames of a flat box with a glyph letter.
QImage fallbackFaces(const QString& glyph, int w, int h)
{
    // The frames are stacked vertically, each h pixels high. Frames 0 to 3 are faces and frame 4
    // is the mask.
    QImage strip(w, h * 5, QImage::Format_ARGB32_Premultiplied);
    strip.fill(Qt::transparent);
    QPainter p(&strip);
    const QColor faces[4] = {QColor(0xF2, 0xF2, 0xF2), QColor(0xFF, 0xFF, 0xFF), QColor(0xD0, 0xD0, 0xD0),
        QColor(0xE8, 0xE8, 0xE8)};
    for (int k = 0; k < 4; ++k) {
        const QRect r(0, k * h, w, h);
        p.fillRect(r, faces[k]);
        p.setPen(QColor(0x8D, 0x8D, 0x8D));
        p.drawRect(r.adjusted(0, 0, -1, -1));
        // The fourth face draws its glyph in a lighter grey than the other three.
        p.setPen(k == 3 ? QColor(0xA0, 0xA0, 0xA0) : QColor(0x30, 0x30, 0x30));
        // The glyph is half the frame height but at least 8; for example, a 24-pixel button gets a
        // 12-point glyph.
        p.setFont(systemFont(qMax(8, h / 2), true));
        p.drawText(r, Qt::AlignCenter, glyph);
    }
    p.fillRect(QRect(0, 4 * h, w, h), Qt::black);   // mask frame: opaque
    return strip;
}

QImage facesFor(const QString& name, const QString& glyph, int w, int h)
{
    const QImage img = Pictures::Get(name);
    // The drawn fallback is used whenever Pictures::Get gives a null image for the name.
    return img.isNull() ? fallbackFaces(glyph, w, h) : img;
}

// A picture button of the panel, opened.
iButton* pictureButton(QWidget* panel, const QString& name, const QString& face, const QString& glyph, QRect geo,
    const QString& help)
{
    // The panel, as parent, owns the button.
    auto* b = new iButton(panel);
    b->setObjectName(name);
    b->setGeometry(geo);
    // The fallback strip is drawn at the button's own size, so it needs no scaling.
    b->Faces = facesFor(face, glyph, geo.width(), geo.height());
    b->AutoresizeFace = true;
    b->CanUnpress = true;
    b->setToolTip(help);
    b->open();
    return b;
}

// The value fields: place, text before any colour, limits, kind and ground.
struct FieldSetup { int x, w; const char* text; double lo, hi; int kind; QRgb back; };
// Each table is indexed by field position within its group. createControls uses the place, limits,
// kind and ground of each entry, and fillEmptyFields uses its text.
const FieldSetup rgb[3] = {{48, 56, "255", 0, 255, 0, 0xFFE6E6}, {111, 56, "255", 0, 255, 0, 0xE6FFE6},
    {174, 56, "255", 0, 255, 0, 0xE6E6FF}};
// The hue field runs from 0 to 359. theSample_DeltaHLC keeps lightness and chroma within these
// same limits of 100 and 135.
const FieldSetup hlc[3] = {{48, 56, "0", 0, 359, 0, 0xFFFFFF}, {111, 56, "100", 0, 100, 0, 0xFFFFFF},
    {174, 56, "0", 0, 135, 0, 0xFFFFFF}};
const FieldSetup lab[3] = {{48, 56, "100", 0, 100, 1, 0xFFFFFF}, {111, 56, "0", -127, 128, 1, 0xFFFFFF},
    {174, 56, "0", -127, 128, 1, 0xFFFFFF}};
// CMYK has four narrower fields. Their x values are repeated as xs4 in SetGroup0.
const FieldSetup cmyk[4] = {{48, 40, "0", 0, 100, 0, 0xB9E2EE}, {95, 40, "0", 0, 100, 0, 0xF1C6D5},
    {142, 40, "0", 0, 100, 0, 0xFFFBC9}, {190, 40, "0", 0, 100, 0, 0xBEC0C0}};

// The hex row of the read-out list: "#" in black and the three digit pairs in
// dark red, green and blue, brightened on the selected row.
class HexCellDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        // Only row 2, column 1 (the hex value of the pipette's read-out) is drawn piece by piece;
        // every other cell gets the default painting.
        if (index.row() != 2 || index.column() != 1) {
            QStyledItemDelegate::paint(painter, option, index);
            return;
        }
        QStyleOptionViewItem opt = option;
        initStyleOption(&opt, index);
        const QString text = opt.text;
        // The style draws the background and the selection with the text removed, so the text is
        // drawn only once, by the pieces below.
        opt.text.clear();
        if (const QWidget* w = option.widget)
            w->style()->drawControl(QStyle::CE_ItemViewItem, &opt, painter, w);
        const bool selected = option.state & QStyle::State_Selected;
        const QFontMetrics fm(opt.font);
        const QRect r = option.rect;
        // This centres one line vertically: the baseline is top + (cell height − font height) / 2
        // + ascent.
        const int y = r.top() + int((r.height() - fm.height()) / 2.0 + fm.ascent());
        // On a selected row, each piece's HSV value is raised by the highlight colour's value and
        // capped at 1. For example, the red pair's value of about 0.63, with a highlight value of
        // 0.5, becomes 1.
        const double lift = selected ? option.palette.color(QPalette::Highlight).valueF() : 0.0;
        auto shade = [&](QColor c) {
            if (!selected)
                return c;
            float h, s, v;
            c.getHsvF(&h, &s, &v);
            // getHsvF gives hue −1 for a colour without hue, such as the black "#", and that hue
            // is passed on as 0 instead.
            return QColor::fromHsvF(h < 0 ? 0 : h, s, float(qMin(1.0, v + lift)));
        };
        painter->save();
        painter->setFont(opt.font);
        // from is the character index and x the pixel offset. For "#A0B1C2", "#" goes at 0, "A0"
        // at 10, "B1" at 25 and "C2" at 40.
        const struct { int from, x; QColor colour; } parts[] = {
            {0, 0, QColor(0, 0, 0)}, {1, 10, QColor(0xA0, 0, 0)}, {3, 25, QColor(0, 0xA0, 0)}, {5, 40, QColor(0, 0, 0xA0)}};
        for (const auto& part : parts) {
            const QString piece = part.from == 0 ? text.left(1) : text.mid(part.from, 2);
            painter->setPen(shade(part.colour));
            painter->drawText(QPoint(r.left() + part.x, y), piece);
        }
        painter->restore();
    }
};

}

void ColorInputPanel::createControls()
{

    // top is the bar's position before any section is made active. right sets the bar's right
    // border; only the system bar starts narrower, at 221 pixels, beside the info button.
    const struct { const char* caption; const char* help; int top; int width; bool right; } headers[4] = {
        {"RGB, HLC, L*a*b*, CMYK", "Farbauswahl über Farbwerte", 0, 240, false},
        {"Farbsystem", "Farbauswahl aus Farbsystemen (Fächer)", 150, 221, true},
        {"Pipette", "Farbauswahl über Farbpipette", 330, 240, false},
        {"Easy Matching", "Ziehen Sie mit der Maus zur gewünschten Farbe.", 565, 240, false},
    };
    for (int i = 0; i < 4; ++i) {
        auto* bar = new barCanvas(this);
        bar->setObjectName(QStringLiteral("cvx%1").arg(i));
        bar->setGeometry(-1, headers[i].top, headers[i].width, 20);
        bar->setCaption(QString::fromUtf8(headers[i].caption));
        bar->setToolTip(QString::fromUtf8(headers[i].help));
        bar->setBorderRight(headers[i].right);
        // Clicking a bar makes its section active.
        bar->MouseDownHandler = [this, i](int, int) {
            SetActivePanel(i);
            return false;
        };
        bar->open();
        cvx[i] = bar;
    }

    // These row tops are the same offsets that SetGroup0 later uses below bar 0.
    const struct { const char* text; const char* help; int top; } rows[4] = {
        {"RGB", "sRGB oder anwenderdefinierte RGB Einstellung", 30},
        {"HLC", "Hue, Lightness, Chroma (CIEL*a*b* 1976)", 62},
        {"L*a*b*", "CIEL*a*b* 1976", 94},
        {"CMYK", "Offset gestrichen (velkorbuch K)", 126},
    };
    for (int i = 0; i < 4; ++i) {
        auto* l = new QLabel(QString::fromUtf8(rows[i].text), this);
        l->setObjectName(QStringLiteral("lblValues%1").arg(i));
        l->setGeometry(7, rows[i].top, 35, 20);
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        l->setToolTip(QString::fromUtf8(rows[i].help));
        const QColor black(0, 0, 0);
        styleLabel(l, false, &black);
        lblValues[i] = l;
    }
    // The HLC label starts hidden. SetGroup0 shows every row label together with its fields.
    lblValues[1]->hide();

    // group names the colour space being edited: 0 is RGB, 1 HLC, 2 L*a*b* and 3 CMYK, the same
    // numbering groupFields uses. fieldTextChange receives it on every text change.
    auto makeField = [&](const QString& name, int top, const FieldSetup& s, int group) {
        auto* f = new doubleEditField(this);
        f->setObjectName(name);
        f->setGeometry(s.x, top, s.w, 20);
        f->MinVal = s.lo;
        f->MaxVal = s.hi;
        f->nType = s.kind;
        f->Precision = 2;
        f->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        QPalette pal = f->palette();
        pal.setColor(QPalette::Base, QColor(s.back));
        pal.setColor(QPalette::Text, Qt::black);
        f->setPalette(pal);
        f->open();
        // The panel's own eventFilter sees the field's events before the field does.
        f->installEventFilter(this);
        connect(f, &doubleEditField::TextChange, this, [this, group] { fieldTextChange(group); });
        return f;
    };
    for (int i = 0; i < 3; ++i)
        efRGB[i] = makeField(QStringLiteral("efRGB%1").arg(i), 30, rgb[i], 0);
    for (int i = 0; i < 3; ++i)
        efHLC[i] = makeField(QStringLiteral("efHLC%1").arg(i), 62, hlc[i], 1);
    // Only the first HLC field is marked as the hue field.
    efHLC[0]->isHueBox = true;
    for (int i = 0; i < 3; ++i)
        efLab[i] = makeField(QStringLiteral("efLab%1").arg(i), 94, lab[i], 2);
    for (int i = 0; i < 4; ++i)
        efCMYK[i] = makeField(QStringLiteral("efCMYK%1").arg(i), 126, cmyk[i], 3);

    pmSystems = new SystemsPopup(this);
    pmSystems->setObjectName(QStringLiteral("pmSystems"));
    pmSystems->setGeometry(7, 175, 226, 20);
    pmSystems->setToolTip(QStringLiteral("Verfügbare Farbsysteme"));
    pmSystems->installEventFilter(this);
    // currentIndexChanged also fires when the index is set by code, not only when the user
    // chooses.
    connect(pmSystems, &QComboBox::currentIndexChanged, this, [this](int) { pmSystems_Change(); });

    srcColors = new SearchField(this);
    srcColors->setObjectName(QStringLiteral("srcColors"));
    srcColors->setGeometry(7, 305, 226, 20);
    srcColors->setToolTip(QStringLiteral("Farbsuche"));
    srcColors->open();
    // The search field's inner line edits pass their events through the panel's filter as well.
    for (QLineEdit* entry : srcColors->findChildren<QLineEdit*>())
        entry->installEventFilter(this);
    // These go through ColourList(), so a search builds the list if it does not exist yet.
    connect(srcColors, &SearchField::SearchFirst, this, [this](const QString& t) { ColourList()->SearchName(t, true); });
    connect(srcColors, &SearchField::SearchNext, this, [this](const QString& t) { ColourList()->SearchName(t, false); });
    connect(srcColors, &SearchField::SearchCleared, this, [this] { ColourList()->setListIndex(-1); });

    theSample = new colorSampleCanvas(this);
    theSample->setObjectName(QStringLiteral("theSample"));
    theSample->setGeometry(0, 585, 240, 80);
    theSample->isHLCMobile = true;
    theSample->liveUpdate = true;
    theSample->isSingle = true;
    theSample->RoundMask = false;
    theSample->DrawRightBorder = true;
    theSample->setToolTip(QStringLiteral(
        "Zur gewünschten Farbe ziehen:  ALT+horizontal: Farbton  |  vertikal: Helligkeit  |  horizontal: Sättigung"));
    theSample->open();
    theSample->firstColor = QColor(0, 0, 0);
    theSample->secondColor = QColor(0, 0, 0);
    connect(theSample, &colorSampleCanvas::FirstMouseDown, this, [this] { theSample_FirstMouseDown(); });
    connect(theSample, &colorSampleCanvas::DeltaHLC, this,
        [this](double h, double l, double c, bool live) { theSample_DeltaHLC(h, l, c, live); });
    // A soft step only sets the transfer kind to RGB; it does not change the colour.
    connect(theSample, &colorSampleCanvas::DeltaHLCSoft, this, [this](double, double, double, bool) { colorType = TransferKind::RGB; });
    connect(theSample, &colorSampleCanvas::MouseUp, this, [this](int x, int y) { theSample_MouseUp(x, y); });
    connect(theSample, &colorSampleCanvas::DoubleClick, this, [this] { theSample_DoubleClick(); });

    auto makeButton = [this](const QString& name, const QString& face, const QString& glyph, QRect geo,
                          const QString& help) { return pictureButton(this, name, face, glyph, geo, help); };
    // If the picture is missing, pictureButton draws a plain face with the glyph letter.
    tChip = makeButton(QStringLiteral("tChip"), QStringLiteral("colexport24"), QStringLiteral("C"),
        QRect(7, 670, 24, 24), QStringLiteral("Farbton in die Zwischenablage kopieren. Rechtsklick für weitere Optionen..."));
    tChip->installEventFilter(this);
    connect(tChip, &iButton::Action, this, [this] { tChip_Action(); });

    // The catcher timer runs only while the pipette section shows, because SetGroup2 starts and
    // stops it.
    tmrCatcher = new QTimer(this);
    tmrCatcher->setObjectName(QStringLiteral("tmrCatcher"));
    tmrCatcher->setInterval(20);
    connect(tmrCatcher, &QTimer::timeout, this, [this] { tmrCatcher_Action(); });
    // tChip_Action starts announce and sets its interval and repetition anew each time, and
    // copymsg_MouseDown stops it.
    announce = new QTimer(this);
    announce->setObjectName(QStringLiteral("announce"));
    announce->setInterval(20);
    connect(announce, &QTimer::timeout, this, [this] { announce_Action(); });

    tFullscreen = makeButton(QStringLiteral("tFullscreen"), QStringLiteral("fsexpand24"), QStringLiteral("F"),
        QRect(35, 670, 24, 24), QStringLiteral("Ansicht vergrößern"));
    connect(tFullscreen, &iButton::Action, this, [this] { tFullscreen_Action(); });

    iSysInfo = makeButton(QStringLiteral("iSysInfo"), QStringLiteral("harmoniesI20"), QStringLiteral("i"),
        QRect(219, 150, 20, 20), QStringLiteral("Informationen zum gewählten Farbsystem"));
    // iSysInfo starts disabled. SetActivePanel shows and enables it only for the system section.
    iSysInfo->borderLeft = true;
    iSysInfo->Disable();
    connect(iSysInfo, &iButton::Action, this, [this] { iSysInfo_Action(); });

    addColor = makeButton(QStringLiteral("addColor"), QStringLiteral("tabadd"), QStringLiteral("+"),
        QRect(284, 15, 20, 20), QString());
    addColor->borderRight = true;
    // No help tag: assistive technology reads what the "+" does.
    addColor->setAccessibleName(QStringLiteral("Farbe hinzufügen"));
    // The "+" button emits the same signal as a double click on the sample or the list.
    connect(addColor, &iButton::Action, this, [this] { emit DoubleClicked(); });

    copymsg = new CopyNotice(this);
    copymsg->setObjectName(QStringLiteral("copymsg"));
    // The notice's backdrop points at clipct, which tChip_Action makes on the first copy.
    // placeBottomBar parks the notice at the panel's bottom edge until then.
    copymsg->setGeometry(63, 701, 170, 35);
    copymsg->backdrop = &clipct;
    copymsg->pressed = [this] { copymsg_MouseDown(); };
    xclip = new QLabel(QStringLiteral("Farbton ist in der Zwischenablage."), copymsg);
    xclip->setObjectName(QStringLiteral("xclip"));
    // The label's position is relative to the notice, written as its design position minus the
    // notice's, which gives (11, 2).
    xclip->setGeometry(74 - 63, 703 - 701, 148, 28);
    xclip->setWordWrap(true);
    xclip->setAlignment(Qt::AlignCenter);
    // Clicks pass through the label to the notice, so its pressed handler runs.
    xclip->setAttribute(Qt::WA_TransparentForMouseEvents);

    keys = new PanelKeyWatch(this);

    // unbuiltList gathers the rows, system path and note the list is given before it exists.
    // createColourList takes them and then resets the pointer.
    unbuiltList = std::make_unique<UnbuiltList>();

    // Keyboard order: the value fields row by row, then popup, list and search (the list and the
    // pipette's read-out take their places once they are built).
    QWidget* order[] = {efRGB[0], efRGB[1], efRGB[2], efHLC[0], efHLC[1], efHLC[2], efLab[0], efLab[1], efLab[2],
        efCMYK[0], efCMYK[1], efCMYK[2], efCMYK[3], pmSystems, srcColors};
    // Each control is linked to the one after it, from the first RGB field to the search field.
    for (size_t i = 1; i < std::size(order); ++i)
        setTabOrder(order[i - 1], order[i]);
}

// The fields are made empty and take their first text at the opening, from the colour it writes
// (most openings write one). A field the opening left empty shows its text before any colour:
// the host sets its colour later, the start colour names a system colour that is not there, or
// there are no CMYK values for the colour.
void ColorInputPanel::fillEmptyFields()
{
    // The setups are in groupFields' group order (RGB, HLC, L*a*b*, CMYK), so setups[group][i]
    // belongs to field i of that group.
    const FieldSetup* setups[4] = {rgb, hlc, lab, cmyk};
    for (int group = 0; group < 4; ++group) {
        const std::vector<doubleEditField*> fields = groupFields(group);
        for (size_t i = 0; i < fields.size(); ++i) {
            if (!fields[i]->text().isEmpty())
                continue;
            // ByPassTextChange is raised only for this setText and lowered right after it, so
            // later edits to the field are handled as usual.
            fields[i]->ByPassTextChange = true;
            fields[i]->setText(QString::fromUtf8(setups[group][i].text));
            fields[i]->ByPassTextChange = false;
        }
    }
}

registeredListBox* ColorInputPanel::ColourList()
{
    // Code that needs the list should go through here, because lstColors stays null until the
    // first call.
    if (!lstColors)
        createColourList();
    return lstColors;
}

// The colour list is built when the system section first shows it, or when ColourList() is
// asked for it: a tool window's panel opens on the value fields, and the list is a table view,
// one of the costliest controls to make. It takes the place among the panel's controls it would
// have had from the start (between the popup and the search field, in the keyboard order too),
// the system (read now if it was not yet) and note it was given so far, and the place and state
// of the section now.
void ColorInputPanel::createColourList()
{
    lstColors = new registeredListBox(this);
    lstColors->setObjectName(QStringLiteral("lstColors"));
    lstColors->setGeometry(7, 200, 226, 100);
    lstColors->setColumnCount(5);
    // Of the five columns, only the first is visible; the other four have zero width.
    lstColors->setColumnWidths(QStringLiteral("100%, 0, 0, 0, 0"));
    lstColors->SetRowHeight(16);
    lstColors->setToolTip(QStringLiteral("Verfügbare Farben"));
    lstColors->installEventFilter(this);
    connect(lstColors, &registeredListBox::Change, this, [this] { lstColors_Change(); });
    connect(lstColors, &registeredListBox::DoubleClick, this, [this] {
        // On the mood panel, a double click sends the colour only while the "+" button is enabled.
        if (!isMoodPanel || addColor->iEnabled())
            emit DoubleClicked();
    });
    lstColors->ShowColourSwatches();
    lstColors->ConstructContextualMenu = [this](QMenu& menu, int, int) {
        // The "Kopieren" item is offered only when a row is selected.
        if (lstColors->ListIndex() < 0)
            return false;
        menu.addAction(QStringLiteral("Kopieren"));
        return true;
    };
    lstColors->ContextualMenuAction = [this](QAction* item) {
        // Choosing the one item copies the full block of values for the selected colour.
        if (item)
            CopySampleToClipboard(true);
        return false;
    };
    lstColors->KeyDown = [this](QKeyEvent* k) {
        // Ctrl+C or Cmd+C copies the same full block, but only when a row is selected.
        if (lstColors->ListIndex() >= 0 && (k->modifiers() & (Qt::ControlModifier | Qt::MetaModifier))
            && k->key() == Qt::Key_C)
            CopySampleToClipboard(true);
        return false;
    };

    // Stacking under the search field, and linking into the tab order between the popup and the
    // search field, gives the list the place it would have had if built at the start.
    lstColors->stackUnder(srcColors);
    setTabOrder(pmSystems, lstColors);
    setTabOrder(lstColors, srcColors);
    // Everything given so far is moved out and the holder is destroyed. The rows go in first, so
    // that the system path is read into a list that already holds them.
    UnbuiltList given = std::move(*unbuiltList);
    unbuiltList.reset();
    lstColors->SetColourRows(std::move(given.rows));
    if (!given.path.isEmpty())
        readSystem(given.path);
    if (!given.note.isEmpty())
        EmptyListNote::Set(lstColors, given.note);
    // sectionsPlaced is set by the first SetActivePanel. Before that, the list keeps its creation
    // geometry and stays visible.
    if (sectionsPlaced)
        placeColourList(activePanel == 1);
}

// The send-to buttons are built when the panel first shows them: only the palette's panel does,
// and a tool window's panel would make four opened picture buttons it never shows. They take
// the place among the panel's controls they would have had from the start: above the controls
// made before them, under the copy notice, the pipette's hint and the buttons the sections raise.
void ColorInputPanel::createSendButtons()
{
    // The buttons are built only once.
    if (sendColorTo[0])
        return;
    QWidget* above = nullptr;
    // QWidget::raise moves a child to the end of children(), so the first match found here is the
    // lowest of the notice, the hint label and the raised buttons. Stacking under it puts the new
    // buttons below all of them.
    for (QObject* o : children()) {
        if (o == copymsg || (lblHowTo && o == lblHowTo) || (raisedBySection.contains(o))) {
            above = static_cast<QWidget*>(o);
            break;
        }
    }
    // The buttons are made in this row order, but sendColorTo is filled by index. In index order
    // their x values run 128, 155, 182, 209, matching placeBottomBar.
    const struct { int index; const char* face; const char* glyph; int x; const char* help; } sends[4] = {
        {2, "tool22", "V", 182, "Farbvariation"},
        {3, "toolf2", "B", 209, "Barrierefreie Farben"},
        {1, "tool92", "H", 155, "Berechnung harmonischer Ergänzungen"},
        {0, "tool52", "N", 128, "Berechnung entsprechender Farben"},
    };
    for (const auto& s : sends) {
        auto* b = pictureButton(this, QStringLiteral("sendColorTo%1").arg(s.index), QString::fromUtf8(s.face),
            QString::fromUtf8(s.glyph), QRect(s.x, 670, 24, 24), QString::fromUtf8(s.help));
        // A new button stays hidden until restoreSendButtons shows it according to mIssender.
        b->hide();
        if (above)
            b->stackUnder(above);
        const int index = s.index;
        connect(b, &iButton::Action, this, [this, index] { sendColorTo_Action(index); });
        sendColorTo[s.index] = b;
    }
    // The new buttons are moved at once to fit the panel's current width and height.
    placeBottomBar();
}

// The pipette section is built the first time it shows: most windows never show it, and its
// read-out table, magnifier and slider cost more to build than the rest of the panel's controls.
// Its controls take the place among the panel's others that they would have had from the start:
// under the sample and the bottom bar, the hint label on top.
void ColorInputPanel::createPipetteControls()
{
    // sldAverage is made first, so its being set means the whole pipette section is already built.
    if (sldAverage)
        return;
    sldAverage = new vSlider(this);
    sldAverage->setObjectName(QStringLiteral("sldAverage"));
    sldAverage->setGeometry(7, 355, 12, 78);
    // The averaging size runs from 1 to 11, and lblSize starts at "11x11".
    sldAverage->Min = 1;
    sldAverage->Max = 11;
    sldAverage->PageStep = 2;
    sldAverage->KnobColor = QColor(0, 0, 0);
    sldAverage->setToolTip(QStringLiteral("Größe des gemittelten Bereichs der Pipette"));
    // Opened before the handler is connected: the slider's own opening must not
    // overwrite the program-wide averaging size.
    sldAverage->open();
    connect(sldAverage, &vSlider::ValueChanged, this, [this](int v) { sldAverage_ValueChanged(v); });

    const QString pipetteHelp = QStringLiteral("Mit Cmd+C die in der Liste markierten Werte in die Zwischenablage übertragen.");
    cvGrid = new cvSPipette(this);
    cvGrid->setObjectName(QStringLiteral("cvGrid"));
    cvGrid->setGeometry(26, 355, 78, 78);
    cvGrid->setToolTip(pipetteHelp);
    // tmpState is true only while the mouse is over the grid.
    connect(cvGrid, &cvSPipette::MouseEnter, this, [this] { tmpState = true; });
    connect(cvGrid, &cvSPipette::MouseExit, this, [this] { tmpState = false; });
    connect(cvGrid, &cvSPipette::ColorChanged, this, [this](const QColor& c) { cvGrid_ColorChanged(c); });

    cvGetColor = new QWidget(this);
    cvGetColor->setObjectName(QStringLiteral("cvGetColor"));
    cvGetColor->setGeometry(155, 355, 78, 78);
    cvGetColor->setToolTip(pipetteHelp);
    // The colour well has no handler of its own; its events reach the panel's filter.
    cvGetColor->installEventFilter(this);

    lblSize = new QLabel(QStringLiteral("Pipette: 11x11"), this);
    lblSize->setObjectName(QStringLiteral("lblSize"));
    lblSize->setGeometry(7, 438, 97, 15);
    lblSize->setAlignment(Qt::AlignCenter);

    const struct { int x; QRgb colour; Qt::Alignment align; } rgbLabels[3] = {
        {156, 0xA80300, Qt::AlignLeft}, {183, 0x028015, Qt::AlignHCenter}, {207, 0x00037E, Qt::AlignRight}};
    for (int i = 0; i < 3; ++i) {
        auto* l = new QLabel(QStringLiteral("255"), this);
        l->setObjectName(QStringLiteral("lblRGBs%1").arg(i));
        l->setGeometry(rgbLabels[i].x, 438, 25, 15);
        l->setAlignment(rgbLabels[i].align | Qt::AlignVCenter);
        const QColor c(rgbLabels[i].colour);
        styleLabel(l, false, &c);
        lblRGBs[i] = l;
    }

    lstAll = new QTableWidget(4, 2, this);
    lstAll->setObjectName(QStringLiteral("lstAll"));
    lstAll->setGeometry(7, 493, 226, 65);
    lstAll->horizontalHeader()->hide();
    lstAll->verticalHeader()->hide();
    lstAll->verticalHeader()->setMinimumSectionSize(10);
    lstAll->verticalHeader()->setDefaultSectionSize(15);
    // The caption column takes 30% of 226 pixels, which is 67; the value column stretches over the
    // rest.
    lstAll->setColumnWidth(0, 226 * 30 / 100);
    lstAll->horizontalHeader()->setStretchLastSection(true);
    lstAll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    lstAll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    lstAll->setSelectionMode(QAbstractItemView::SingleSelection);
    lstAll->setSelectionBehavior(QAbstractItemView::SelectRows);
    lstAll->setEditTriggers(QAbstractItemView::NoEditTriggers);
    lstAll->setGridStyle(Qt::DotLine);
    lstAll->setToolTip(pipetteHelp);
    // lstAll is the delegate's parent and owns it.
    lstAll->setItemDelegate(new HexCellDelegate(lstAll));
    const char* captions[4] = {"(L*a*b*)", "RGB", "Hex", "(HLC)"};
    for (int r = 0; r < 4; ++r) {
        lstAll->setItem(r, 0, new QTableWidgetItem(QString::fromUtf8(captions[r])));
        lstAll->setItem(r, 1, new QTableWidgetItem(QString()));
    }
    // Stacking under the sample gives these controls the place they would have had if made before
    // it.
    for (QWidget* w : {static_cast<QWidget*>(sldAverage), static_cast<QWidget*>(cvGrid), cvGetColor,
             static_cast<QWidget*>(lblSize), static_cast<QWidget*>(lblRGBs[0]), static_cast<QWidget*>(lblRGBs[1]),
             static_cast<QWidget*>(lblRGBs[2]), static_cast<QWidget*>(lstAll)})
        w->stackUnder(theSample);

    // The hint label is made last, so it lies above the other pipette controls. createSendButtons
    // also places the send-to buttons under it.
    lblHowTo = new QLabel(QStringLiteral("Strg+C: Werte in Zwischenablage\r\nENTER: Farbe übernehmen"), this);
    lblHowTo->setObjectName(QStringLiteral("lblHowTo"));
    lblHowTo->setGeometry(7, 458, 226, 29);
    lblHowTo->setAlignment(Qt::AlignCenter);
    lblHowTo->setToolTip(pipetteHelp);
    const QColor black(0, 0, 0);
    styleLabel(lblHowTo, false, &black);
    // The read-out table follows the search field in the keyboard order.
    setTabOrder(srcColors, lstAll);
}

void ColorInputPanel::SetActivePanel(int n)
{
    // Indices outside 0 to 3 are ignored. The switchingPanel guard, which the rollback clears when
    // this method returns, stops a call from a signal or a show emitted during the switch from
    // starting a second switch.
    if (n < 0 || n > 3 || switchingPanel)
        return;
    const QScopedValueRollback<bool> switching(switchingPanel, true);
    const int W = width();
    const int H = height();
    activePanel = n;
    // This marks the sections as placed, so a colour list built later is placed at once.
    sectionsPlaced = true;
    cvx[1]->resize(W, 20);
    iSysInfo->hide();
    iSysInfo->Disable();
    // tops[n][i] is bar i's top while section n is active, and a negative top counts up from the
    // bottom. For example, with n = 1 and H = 700, bars 2 and 3 go to 530 and 550. Panels 0 and 3
    // share one row because both show the value fields.
    static const int tops[4][4] = {{0, 150, 170, 190}, {0, 20, -170, -150}, {0, 20, 40, 280}, {0, 150, 170, 190}};
    for (int i = 0; i < 4; ++i) {
        const int t = tops[n][i] < 0 ? H + tops[n][i] : tops[n][i];
        cvx[i]->move(-1, t);
    }
    if (n == 1) {
        // The info button sits at the right end of the system bar, which narrows to 221 pixels to
        // make room for it.
        iSysInfo->move(219, 20);
        iSysInfo->show();
        iSysInfo->raise();
        // Raised buttons are recorded so that createSendButtons can stack its buttons under them.
        raisedBySection.insert(iSysInfo);
        iSysInfo->Enable();
        cvx[1]->resize(221, 20);
    }
    emit IsColorSystem(n == 1);
    // On the mood panel, the "+" button moves to the bar it belongs beside, and the other bars
    // take the full width.
    if (isMoodPanel) {
        if (n == 0 || n == 3) {
            addColor->Enable();
            cvx[0]->resize(221, 20);
            addColor->move(220, 0);
            for (int i : {1, 2, 3})
                cvx[i]->resize(W, 20);
        } else if (n == 1) {
            cvx[1]->resize(202, 20);
            addColor->move(220, 20);
            iSysInfo->move(200, iSysInfo->y());
            iSysInfo->borderRight = true;
            iSysInfo->update();
            for (int i : {0, 2, 3})
                cvx[i]->resize(W, 20);
        } else {
            addColor->move(260, addColor->y());
            for (int i = 0; i < 4; ++i)
                cvx[i]->resize(W, 20);
        }
        addColor->raise();
        raisedBySection.insert(addColor);
    }
    // Every bar is reset to normal grey text before the active bar is made bold and black.
    for (int i = 0; i < 4; ++i) {
        cvx[i]->setBold(false);
        cvx[i]->setTextColor(kHeaderGrey);
    }
    cvx[n]->setBold(true);
    cvx[n]->setTextColor(QColor(0, 0, 0));
    SetActiveGroup(n);
    // A bar narrower than the panel gets a right border; this is done for bars 0, 1 and 3.
    for (int i : {0, 1, 3})
        cvx[i]->setBorderRight(cvx[i]->width() != W);
    // Each switch to a section other than the system section emits NoSystemColor.
    if (n != 1)
        emit NoSystemColor();
}

void ColorInputPanel::SetActiveGroup(int n)
{
    SetGroup0(n == 0 || n == 3);
    SetGroup1(n == 1);
    SetGroup2(n == 2);
    SetGroup3();
}

namespace {
// Shows a control of a section, or disables and then hides it. The order matters for the lists:
// a focused item view that is hidden while enabled passes the focus on with a Tab of its own,
// which moves its current row one on and so chooses another colour.
void showControl(QWidget* w, bool show)
{
    if (show) {
        w->setVisible(true);
        w->setEnabled(true);
    } else {
        w->setEnabled(false);
        w->setVisible(false);
    }
}
}

void ColorInputPanel::SetGroup0(bool show)
{
    // All four rows follow bar 0, whichever of panels 0 and 3 is active. For example, with T0 =
    // 150 the CMYK row sits at 276.
    const int T0 = cvx[0]->y();
    const int rowTops[4] = {30, 62, 94, 126};
    for (int r = 0; r < 4; ++r) {
        lblValues[r]->move(7, T0 + rowTops[r]);
        showControl(lblValues[r], show);
        const std::vector<doubleEditField*> fields = groupFields(r);
        const int xs3[3] = {48, 111, 174};
        const int xs4[4] = {48, 95, 142, 190};
        for (size_t i = 0; i < fields.size(); ++i) {
            // The four-field CMYK group takes the xs4 positions, and the three-field groups take
            // the xs3 positions.
            fields[i]->move(fields.size() == 4 ? xs4[i] : xs3[i], T0 + rowTops[r]);
            showControl(fields[i], show);
        }
    }
}

void ColorInputPanel::SetGroup1(bool show)
{
    // Showing the section builds the list if it does not exist yet. When hidden, a list that was
    // never built stays unbuilt.
    if (show)
        ColourList();
    const int T1 = cvx[1]->y();
    const int T2 = cvx[2]->y();
    // The popup sits 25 pixels below the system bar and the search field 25 pixels above the
    // pipette bar. For example, with T1 = 20 and T2 = 530, they sit at 45 and 505.
    pmSystems->move(7, T1 + 25);
    srcColors->move(7, T2 - 25);
    showControl(pmSystems, show);
    if (lstColors)
        placeColourList(show);
    showControl(srcColors, show);
}

void ColorInputPanel::placeColourList(bool show)
{
    const int T1 = cvx[1]->y();
    const int T2 = cvx[2]->y();
    // A hidden list may get a negative height from the rule; it is held at 0.
    lstColors->setGeometry(7, T1 + 50, 226, qMax(0, T2 - T1 - 80));
    showControl(lstColors, show);
}

void ColorInputPanel::SetGroup2(bool show)
{
    if (show)
        createPipetteControls();
    if (!sldAverage)
        return;   // never shown: nothing to place or stop
    const int T2 = cvx[2]->y();
    sldAverage->move(7, T2 + 25);
    cvGrid->move(26, T2 + 25);
    cvGetColor->move(155, T2 + 25);
    lblSize->move(7, T2 + 108);
    const int xs[3] = {156, 183, 207};
    for (int i = 0; i < 3; ++i)
        lblRGBs[i]->move(xs[i], T2 + 108);
    // The hint, read-out and other controls are placed at fixed offsets below the pipette bar,
    // matching their creation positions under a bar at 330.
    lblHowTo->move(7, T2 + 128);
    lstAll->move(7, T2 + 163);
    for (QWidget* w : {static_cast<QWidget*>(sldAverage), static_cast<QWidget*>(cvGrid), cvGetColor,
             static_cast<QWidget*>(lblSize), static_cast<QWidget*>(lblRGBs[0]), static_cast<QWidget*>(lblRGBs[1]),
             static_cast<QWidget*>(lblRGBs[2]), static_cast<QWidget*>(lblHowTo), static_cast<QWidget*>(lstAll)})
        showControl(w, show);
    // The timer, the key watch and the pipette run only while the section shows, and all three are
    // stopped when it hides.
    if (show) {
        tmrCatcher->setSingleShot(false);
        tmrCatcher->start();
        keys->start();
        StartPipette();
    } else {
        tmrCatcher->stop();
        keys->stop();
    }
}

void ColorInputPanel::SetGroup3()
{
    const int H = height();
    const int T3 = cvx[3]->y();
    // Below 339 pixels the pipette section leaves no room: the sample keeps 1 pixel.
    const int sampleHeight = qMax(1, H - 38 - (T3 + 20));
    // The sample starts right under its bar. For example, with H = 700 and T3 = 190, its height is
    // 700 − 38 − 210 = 452.
    theSample->move(0, T3 + 20);
    placeBottomBar();
    theSample->Resize(theSample->width(), sampleHeight);
}

void ColorInputPanel::placeBottomBar()
{
    const int W = width();
    const int H = height();
    // The bottom row stays 31 pixels above the panel's bottom edge at any height.
    tChip->move(7, H - 31);
    tFullscreen->move(34, H - 31);
    const int xs[4] = {128, 155, 182, 209};
    if (sendColorTo[0])
        for (int i = 0; i < 4; ++i)
            sendColorTo[i]->move(W - (kDesignWidth - xs[i]), H - 30);
    // Unless the notice is sliding, it is parked at the panel's bottom edge, just out of view.
    if (!announce->isActive())
        copymsg->move(copymsg->x(), H);
}
