#include "inputpanel/ColorInputPanel.h"

#include "colour/ColorEngineSetup.h"
#include "colour/TransferString.h"
#include "controls/SearchField.h"
#include "controls/barCanvas.h"
#include "controls/doubleEditField.h"
#include "controls/iButton.h"
#include "controls/pick/colorSampleCanvas.h"
#include "controls/pick/cvSPipette.h"
#include "controls/pick/registeredListBox.h"
#include "controls/vSlider.h"
#include "platform/dialogs/ObjectExtends.h"
#include "platform/shell/ShellGlobals.h"
#include "platform/shell/ToolRegistry.h"
#include "platform/dialogs/wndFullScreen.h"
#include "platform/dialogs/wndSystemInfo.h"
#include "platform/pictures/ColourChip.h"
#include "platform/pictures/Pictures.h"
#include "platform/text/Globals.h"
#include "platform/text/NumberText.h"
#include "systems/BcsFile.h"
#include "systems/CSFiles.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMap>
#include <QMenu>
#include <QMouseEvent>
#include <QShowEvent>
#include <QHideEvent>
#include <QPainter>
#include <QPainterPath>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <QTimer>

#include <cmath>

namespace {

constexpr int kDesignWidth = 240;
constexpr int kDesignHeight = 700;
const QColor kEmphasis(0x55, 0x5A, 0x55);
const QColor kHeaderGrey(0x3F, 0x3F, 0x3F);

QFont systemFont(int pixels, bool bold = false)
{
    QFont f = QApplication::font();
    f.setPixelSize(pixels);
    f.setBold(bold);
    return f;
}

void styleLabel(QLabel* l, bool bold, const QColor* colour)
{
    QFont f = l->font();
    f.setBold(bold);
    l->setFont(f);
    if (colour) {
        QPalette pal = l->palette();
        pal.setColor(QPalette::WindowText, *colour);
        l->setPalette(pal);
    }
}

// A face strip for a picture button whose picture the program does not have:
// five frames of a flat box with a glyph letter.
QImage fallbackFaces(const QString& glyph, int w, int h)
{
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
        p.setPen(k == 3 ? QColor(0xA0, 0xA0, 0xA0) : QColor(0x30, 0x30, 0x30));
        p.setFont(systemFont(qMax(8, h / 2), true));
        p.drawText(r, Qt::AlignCenter, glyph);
    }
    p.fillRect(QRect(0, 4 * h, w, h), Qt::black);   // mask frame: opaque
    return strip;
}

QImage facesFor(const QString& name, const QString& glyph, int w, int h)
{
    const QImage img = Pictures::Get(name);
    return img.isNull() ? fallbackFaces(glyph, w, h) : img;
}

// The last system colour published as the start colour, kept with the names of its
// system and colour: a stored popup index may name another system once the library
// changes, the names do not.
struct SystemStartRecord {
    QString start;
    QString system;
    QString colour;
};
SystemStartRecord& lastSystemStart()
{
    static SystemStartRecord record;
    return record;
}

bool caseLess(const QString& a, const QString& b)
{
    const int c = QString::compare(a, b, Qt::CaseInsensitive);
    return c != 0 ? c < 0 : a < b;
}

QString joined(const std::vector<doubleEditField*>& fields, const QString& sep);

}

// The system popup: the mouse wheel never changes the chosen system.
class SystemsPopup : public QComboBox {
public:
    using QComboBox::QComboBox;

protected:
    void wheelEvent(QWheelEvent* e) override { e->accept(); }
};

// The copy notice: a grey tab with the text, sliding up from the bottom edge.
class CopyNotice : public QWidget {
public:
    using QWidget::QWidget;
    const QImage* backdrop = nullptr;
    std::function<void()> pressed;

protected:
    void paintEvent(QPaintEvent*) override
    {
        if (!backdrop || backdrop->isNull())
            return;
        QPainter(this).drawImage(0, 0, *backdrop);
    }
    void mousePressEvent(QMouseEvent* e) override
    {
        e->accept();
        if (pressed)
            pressed();
    }
};

// The pipette's keys, Return or Enter and Ctrl+C, as key events of the panel's own
// window while it is the active window. A key pressed between two polls is kept for
// the next poll; keys of other windows and other programs are never seen.
class PanelKeyWatch : public QObject {
public:
    explicit PanelKeyWatch(ColorInputPanel* p)
        : QObject(p), panel(p) { }

    bool returnHeld = false;
    bool returnPressed = false;
    bool copyHeld = false;
    bool copyPressed = false;
    bool copyAlt = false;

    void start()
    {
        if (!running) {
            qApp->installEventFilter(this);
            running = true;
        }
        returnHeld = returnPressed = copyHeld = copyPressed = copyAlt = false;
    }
    void stop()
    {
        if (running) {
            qApp->removeEventFilter(this);
            running = false;
        }
        returnHeld = returnPressed = copyHeld = copyPressed = false;
    }

protected:
    bool eventFilter(QObject* o, QEvent* e) override
    {
        const QEvent::Type t = e->type();
        if (t != QEvent::KeyPress && t != QEvent::KeyRelease && t != QEvent::ShortcutOverride)
            return false;
        auto* w = qobject_cast<QWidget*>(o);
        if (!w || w->window() != panel->window() || !panel->window()->isActiveWindow())
            return false;
        auto* k = static_cast<QKeyEvent*>(e);
        const bool down = t != QEvent::KeyRelease;
        if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
            if (down) {
                returnHeld = true;
                returnPressed = true;
            } else if (!k->isAutoRepeat()) {
                returnHeld = false;
            }
        } else if (k->key() == Qt::Key_C) {
            const bool ctrl = k->modifiers() & (Qt::ControlModifier | Qt::MetaModifier);
            if (down && ctrl) {
                copyHeld = true;
                copyPressed = true;
                copyAlt = k->modifiers() & Qt::AltModifier;
            } else if (!down && !k->isAutoRepeat()) {
                copyHeld = false;
            }
        }
        return false;
    }

private:
    ColorInputPanel* panel;
    bool running = false;
};

namespace {

// The hex row of the read-out list: "#" in black and the three digit pairs in
// dark red, green and blue, brightened on the selected row.
class HexCellDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        if (index.row() != 2 || index.column() != 1) {
            QStyledItemDelegate::paint(painter, option, index);
            return;
        }
        QStyleOptionViewItem opt = option;
        initStyleOption(&opt, index);
        const QString text = opt.text;
        opt.text.clear();
        if (const QWidget* w = option.widget)
            w->style()->drawControl(QStyle::CE_ItemViewItem, &opt, painter, w);
        const bool selected = option.state & QStyle::State_Selected;
        const QFontMetrics fm(opt.font);
        const QRect r = option.rect;
        const int y = r.top() + int((r.height() - fm.height()) / 2.0 + fm.ascent());
        const double lift = selected ? option.palette.color(QPalette::Highlight).valueF() : 0.0;
        auto shade = [&](QColor c) {
            if (!selected)
                return c;
            float h, s, v;
            c.getHsvF(&h, &s, &v);
            return QColor::fromHsvF(h < 0 ? 0 : h, s, float(qMin(1.0, v + lift)));
        };
        painter->save();
        painter->setFont(opt.font);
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

QString joined(const std::vector<doubleEditField*>& fields, const QString& sep)
{
    QStringList parts;
    for (auto* f : fields)
        parts << f->text();
    return parts.join(sep);
}

}

ColorInputPanel::ColorInputPanel(QWidget* parent)
    : QWidget(parent)
{
    resize(kDesignWidth, kDesignHeight);
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_OpaquePaintEvent);
    createControls();
}

ColorInputPanel::~ColorInputPanel()
{
    if (keys)
        keys->stop();
}

void ColorInputPanel::createControls()
{
    const QFont font10 = systemFont(10);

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
        bar->MouseDownHandler = [this, i](int, int) {
            SetActivePanel(i);
            return false;
        };
        bar->open();
        cvx[i] = bar;
    }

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
        l->setFont(font10);
        l->setToolTip(QString::fromUtf8(rows[i].help));
        const QColor black(0, 0, 0);
        styleLabel(l, false, &black);
        lblValues[i] = l;
    }
    lblValues[1]->hide();

    struct FieldSetup { int x, w; const char* text; double lo, hi; int kind; QRgb back; };
    auto makeField = [&](const QString& name, int top, const FieldSetup& s, int group) {
        auto* f = new doubleEditField(this);
        f->setObjectName(name);
        f->setGeometry(s.x, top, s.w, 20);
        f->setFont(font10);
        f->MinVal = s.lo;
        f->MaxVal = s.hi;
        f->nType = s.kind;
        f->Precision = 2;
        f->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        QPalette pal = f->palette();
        pal.setColor(QPalette::Base, QColor(s.back));
        pal.setColor(QPalette::Text, Qt::black);
        f->setPalette(pal);
        f->setText(QString::fromUtf8(s.text));
        f->open();
        f->installEventFilter(this);
        f->setProperty("tavorinGroup", group);
        connect(f, &doubleEditField::TextChange, this, [this, group] { fieldTextChange(group); });
        return f;
    };
    const FieldSetup rgb[3] = {{48, 56, "255", 0, 255, 0, 0xFFE6E6}, {111, 56, "255", 0, 255, 0, 0xE6FFE6},
        {174, 56, "255", 0, 255, 0, 0xE6E6FF}};
    const FieldSetup hlc[3] = {{48, 56, "0", 0, 359, 0, 0xFFFFFF}, {111, 56, "100", 0, 100, 0, 0xFFFFFF},
        {174, 56, "0", 0, 135, 0, 0xFFFFFF}};
    const FieldSetup lab[3] = {{48, 56, "100", 0, 100, 1, 0xFFFFFF}, {111, 56, "0", -127, 128, 1, 0xFFFFFF},
        {174, 56, "0", -127, 128, 1, 0xFFFFFF}};
    const FieldSetup cmyk[4] = {{48, 40, "0", 0, 100, 0, 0xB9E2EE}, {95, 40, "0", 0, 100, 0, 0xF1C6D5},
        {142, 40, "0", 0, 100, 0, 0xFFFBC9}, {190, 40, "0", 0, 100, 0, 0xBEC0C0}};
    for (int i = 0; i < 3; ++i)
        efRGB[i] = makeField(QStringLiteral("efRGB%1").arg(i), 30, rgb[i], 0);
    for (int i = 0; i < 3; ++i)
        efHLC[i] = makeField(QStringLiteral("efHLC%1").arg(i), 62, hlc[i], 1);
    efHLC[0]->isHueBox = true;
    for (int i = 0; i < 3; ++i)
        efLab[i] = makeField(QStringLiteral("efLab%1").arg(i), 94, lab[i], 2);
    for (int i = 0; i < 4; ++i)
        efCMYK[i] = makeField(QStringLiteral("efCMYK%1").arg(i), 126, cmyk[i], 3);

    pmSystems = new SystemsPopup(this);
    pmSystems->setObjectName(QStringLiteral("pmSystems"));
    pmSystems->setGeometry(7, 175, 226, 20);
    pmSystems->setFont(font10);
    pmSystems->setToolTip(QStringLiteral("Verfügbare Farbsysteme"));
    pmSystems->installEventFilter(this);
    connect(pmSystems, &QComboBox::currentIndexChanged, this, [this](int) { pmSystems_Change(); });

    lstColors = new registeredListBox(this);
    lstColors->setObjectName(QStringLiteral("lstColors"));
    lstColors->setGeometry(7, 200, 226, 100);
    lstColors->setColumnCount(5);
    lstColors->setColumnWidths(QStringLiteral("100%, 0, 0, 0, 0"));
    lstColors->verticalHeader()->setDefaultSectionSize(16);
    lstColors->verticalHeader()->setMinimumSectionSize(10);
    lstColors->setFont(font10);
    lstColors->setToolTip(QStringLiteral("Verfügbare Farben"));
    lstColors->installEventFilter(this);
    connect(lstColors, &registeredListBox::Change, this, [this] { lstColors_Change(); });
    connect(lstColors, &registeredListBox::DoubleClick, this, [this] {
        if (!isMoodPanel || addColor->iEnabled())
            emit DoubleClicked();
    });
    lstColors->CellBackgroundPaint = [this](QPainter& g, int row, int column, const QSize& cell) {
        if (column != 0)
            return false;
        xColor.SetTo(QStringLiteral("L*a*b*"), NumberText::Val(lstColors->Cell(row, 1)),
            NumberText::Val(lstColors->Cell(row, 2)), NumberText::Val(lstColors->Cell(row, 3)),
            lstColors->Cell(row, 0));
        g.fillRect(QRect(0, 0, cell.height(), cell.height()), xColor.getRGBColor());
        return true;
    };
    lstColors->CellTextPaint = [this](QPainter& g, int row, int column, int, int, const QSize& cell) {
        if (column != 0)
            return false;
        const int h = cell.height();
        const bool selected = row == lstColors->ListIndex();
        g.fillRect(QRect(h - 5, 0, cell.width() - (h - 5), h), selected ? kEmphasis : QColor(Qt::white));
        g.setPen(selected ? Qt::white : Qt::black);
        g.setFont(systemFont(10, selected));
        g.drawText(QPoint(h + 2, QFontMetrics(g.font()).ascent() + 2), lstColors->Cell(row, 0));
        return true;
    };
    lstColors->ConstructContextualMenu = [this](QMenu& menu, int, int) {
        if (lstColors->ListIndex() < 0)
            return false;
        menu.addAction(QStringLiteral("Kopieren"));
        return true;
    };
    lstColors->ContextualMenuAction = [this](QAction* item) {
        if (item)
            CopySampleToClipboard(true);
        return false;
    };
    lstColors->KeyDown = [this](QKeyEvent* k) {
        if (lstColors->ListIndex() >= 0 && (k->modifiers() & (Qt::ControlModifier | Qt::MetaModifier))
            && k->key() == Qt::Key_C)
            CopySampleToClipboard(true);
        return false;
    };

    srcColors = new SearchField(this);
    srcColors->setObjectName(QStringLiteral("srcColors"));
    srcColors->setGeometry(7, 305, 226, 20);
    srcColors->setToolTip(QStringLiteral("Farbsuche"));
    srcColors->open();
    auto search = [this](const QString& text, bool fromStart) {
        // The first row from the start whose name contains the text; no wrap-around.
        if (text.isEmpty())
            return;
        int start = lstColors->ListIndex() + 1;
        if (fromStart || start >= lstColors->ListCount())
            start = 0;
        for (int r = start; r < lstColors->ListCount(); ++r) {
            if (lstColors->Cell(r, 0).contains(text, Qt::CaseInsensitive)) {
                lstColors->setListIndex(r);
                return;
            }
        }
    };
    connect(srcColors, &SearchField::SearchFirst, this, [search](const QString& t) { search(t, true); });
    connect(srcColors, &SearchField::SearchNext, this, [search](const QString& t) { search(t, false); });
    connect(srcColors, &SearchField::SearchCleared, this, [this] { lstColors->setListIndex(-1); });

    sldAverage = new vSlider(this);
    sldAverage->setObjectName(QStringLiteral("sldAverage"));
    sldAverage->setGeometry(7, 355, 12, 78);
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
    connect(cvGrid, &cvSPipette::MouseEnter, this, [this] { tmpState = true; });
    connect(cvGrid, &cvSPipette::MouseExit, this, [this] { tmpState = false; });
    connect(cvGrid, &cvSPipette::ColorChanged, this, [this](const QColor& c) { cvGrid_ColorChanged(c); });

    cvGetColor = new QWidget(this);
    cvGetColor->setObjectName(QStringLiteral("cvGetColor"));
    cvGetColor->setGeometry(155, 355, 78, 78);
    cvGetColor->setToolTip(pipetteHelp);
    cvGetColor->installEventFilter(this);

    lblSize = new QLabel(QStringLiteral("Pipette: 11x11"), this);
    lblSize->setObjectName(QStringLiteral("lblSize"));
    lblSize->setGeometry(7, 438, 97, 15);
    lblSize->setAlignment(Qt::AlignCenter);
    lblSize->setFont(font10);

    const struct { int x; QRgb colour; Qt::Alignment align; } rgbLabels[3] = {
        {156, 0xA80300, Qt::AlignLeft}, {183, 0x028015, Qt::AlignHCenter}, {207, 0x00037E, Qt::AlignRight}};
    for (int i = 0; i < 3; ++i) {
        auto* l = new QLabel(QStringLiteral("255"), this);
        l->setObjectName(QStringLiteral("lblRGBs%1").arg(i));
        l->setGeometry(rgbLabels[i].x, 438, 25, 15);
        l->setFont(font10);
        l->setAlignment(rgbLabels[i].align | Qt::AlignVCenter);
        const QColor c(rgbLabels[i].colour);
        styleLabel(l, false, &c);
        lblRGBs[i] = l;
    }

    lstAll = new QTableWidget(4, 2, this);
    lstAll->setObjectName(QStringLiteral("lstAll"));
    lstAll->setGeometry(7, 493, 226, 65);
    lstAll->setFont(font10);
    lstAll->horizontalHeader()->hide();
    lstAll->verticalHeader()->hide();
    lstAll->verticalHeader()->setMinimumSectionSize(10);
    lstAll->verticalHeader()->setDefaultSectionSize(15);
    lstAll->setColumnWidth(0, 226 * 30 / 100);
    lstAll->horizontalHeader()->setStretchLastSection(true);
    lstAll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    lstAll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    lstAll->setSelectionMode(QAbstractItemView::SingleSelection);
    lstAll->setSelectionBehavior(QAbstractItemView::SelectRows);
    lstAll->setEditTriggers(QAbstractItemView::NoEditTriggers);
    lstAll->setGridStyle(Qt::DotLine);
    lstAll->setToolTip(pipetteHelp);
    lstAll->setItemDelegate(new HexCellDelegate(lstAll));
    const char* captions[4] = {"(L*a*b*)", "RGB", "Hex", "(HLC)"};
    for (int r = 0; r < 4; ++r) {
        lstAll->setItem(r, 0, new QTableWidgetItem(QString::fromUtf8(captions[r])));
        lstAll->setItem(r, 1, new QTableWidgetItem(QString()));
    }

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
    connect(theSample, &colorSampleCanvas::DeltaHLCSoft, this, [this](double, double, double, bool) { colorType = TransferKind::RGB; });
    connect(theSample, &colorSampleCanvas::MouseUp, this, [this](int x, int y) { theSample_MouseUp(x, y); });
    connect(theSample, &colorSampleCanvas::DoubleClick, this, [this] { theSample_DoubleClick(); });

    auto makeButton = [&](const QString& name, const QString& face, const QString& glyph, QRect geo,
                          const QString& help) {
        auto* b = new iButton(this);
        b->setObjectName(name);
        b->setGeometry(geo);
        b->Faces = facesFor(face, glyph, geo.width(), geo.height());
        b->AutoresizeFace = true;
        b->CanUnpress = true;
        b->setToolTip(help);
        b->open();
        return b;
    };
    tChip = makeButton(QStringLiteral("tChip"), QStringLiteral("colexport24"), QStringLiteral("C"),
        QRect(7, 670, 24, 24), QStringLiteral("Farbton in die Zwischenablage kopieren. Rechtsklick für weitere Optionen..."));
    tChip->installEventFilter(this);
    connect(tChip, &iButton::Action, this, [this] { tChip_Action(); });

    tmrCatcher = new QTimer(this);
    tmrCatcher->setObjectName(QStringLiteral("tmrCatcher"));
    tmrCatcher->setInterval(20);
    connect(tmrCatcher, &QTimer::timeout, this, [this] { tmrCatcher_Action(); });
    announce = new QTimer(this);
    announce->setObjectName(QStringLiteral("announce"));
    announce->setInterval(20);
    connect(announce, &QTimer::timeout, this, [this] { announce_Action(); });

    tFullscreen = makeButton(QStringLiteral("tFullscreen"), QStringLiteral("fsexpand24"), QStringLiteral("F"),
        QRect(35, 670, 24, 24), QStringLiteral("Ansicht vergrößern"));
    connect(tFullscreen, &iButton::Action, this, [this] { tFullscreen_Action(); });

    iSysInfo = makeButton(QStringLiteral("iSysInfo"), QStringLiteral("harmoniesI20"), QStringLiteral("i"),
        QRect(219, 150, 20, 20), QStringLiteral("Informationen zum gewählten Farbsystem"));
    iSysInfo->borderLeft = true;
    iSysInfo->Disable();
    connect(iSysInfo, &iButton::Action, this, [this] { iSysInfo_Action(); });

    addColor = makeButton(QStringLiteral("addColor"), QStringLiteral("tabadd"), QStringLiteral("+"),
        QRect(284, 15, 20, 20), QString());
    addColor->borderRight = true;
    connect(addColor, &iButton::Action, this, [this] { emit DoubleClicked(); });

    const struct { int index; const char* face; const char* glyph; int x; const char* help; } sends[4] = {
        {2, "tool22", "V", 182, "Farbvariation"},
        {3, "toolf2", "B", 209, "Barrierefreie Farben"},
        {1, "tool92", "H", 155, "Berechnung harmonischer Ergänzungen"},
        {0, "tool52", "N", 128, "Berechnung entsprechender Farben"},
    };
    for (const auto& s : sends) {
        auto* b = makeButton(QStringLiteral("sendColorTo%1").arg(s.index), QString::fromUtf8(s.face),
            QString::fromUtf8(s.glyph), QRect(s.x, 670, 24, 24), QString::fromUtf8(s.help));
        b->hide();
        const int index = s.index;
        connect(b, &iButton::Action, this, [this, index] { sendColorTo_Action(index); });
        sendColorTo[s.index] = b;
    }

    copymsg = new CopyNotice(this);
    copymsg->setObjectName(QStringLiteral("copymsg"));
    copymsg->setGeometry(63, 701, 170, 35);
    copymsg->backdrop = &clipct;
    copymsg->pressed = [this] { copymsg_MouseDown(); };
    xclip = new QLabel(QStringLiteral("Farbton ist in der Zwischenablage."), copymsg);
    xclip->setObjectName(QStringLiteral("xclip"));
    xclip->setGeometry(74 - 63, 703 - 701, 148, 28);
    xclip->setWordWrap(true);
    xclip->setAlignment(Qt::AlignCenter);
    xclip->setFont(font10);
    xclip->setAttribute(Qt::WA_TransparentForMouseEvents);

    lblHowTo = new QLabel(QStringLiteral("Strg+C: Werte in Zwischenablage\r\nENTER: Farbe übernehmen"), this);
    lblHowTo->setObjectName(QStringLiteral("lblHowTo"));
    lblHowTo->setGeometry(7, 458, 226, 29);
    lblHowTo->setAlignment(Qt::AlignCenter);
    lblHowTo->setFont(font10);
    lblHowTo->setToolTip(pipetteHelp);
    const QColor black(0, 0, 0);
    styleLabel(lblHowTo, false, &black);

    keys = new PanelKeyWatch(this);

    // Keyboard order: the value fields row by row, then popup, list, search, read-out.
    QWidget* order[] = {efRGB[0], efRGB[1], efRGB[2], efHLC[0], efHLC[1], efHLC[2], efLab[0], efLab[1], efLab[2],
        efCMYK[0], efCMYK[1], efCMYK[2], efCMYK[3], pmSystems, lstColors, srcColors, lstAll};
    for (size_t i = 1; i < std::size(order); ++i)
        setTabOrder(order[i - 1], order[i]);
}

// ---- opening, activation, painting, resizing -------------------------------------------

void ColorInputPanel::open()
{
    if (opened)
        return;
    opened = true;
    byPassChange = false;
    {
        // The notice's backdrop: mid grey, about two thirds opaque, top corners rounded.
        const QSize sz = copymsg->size();
        clipct = QImage(sz, QImage::Format_ARGB32_Premultiplied);
        if (!clipct.isNull()) {
            clipct.fill(Qt::transparent);
            QPainter p(&clipct);
            p.setRenderHint(QPainter::Antialiasing);
            QPainterPath path;
            path.addRoundedRect(QRectF(0, 0, sz.width(), sz.height() + 20), 4, 4);
            QColor grey(0x99, 0x99, 0x99);
            grey.setAlpha(255 - 0x55);
            p.fillPath(path, grey);
        }
    }
    theColor = CompleteColor();
    xColor = CompleteColor();
    byPass = -1;
    copymsg->move(copymsg->x(), height());
    listColorIndex = -1;
    colorType = TransferKind::Lab;
    fillSystemsPopup();
    watchWindow();
    // The sections are laid out once here: an embedding need not report a size change.
    SetActivePanel(activePanel);
    const bool hostSetsColour = OpenHandler ? OpenHandler() : false;
    if (!hostSetsColour) {
        currentItem = ColorEngineSetup::StartWindowColor;
        SetStartColor();
    }
    isEASYMATCHING = false;
}

void ColorInputPanel::watchWindow()
{
    QWidget* w = window();
    if (w == watchedWindow)
        return;
    if (watchedWindow)
        watchedWindow->removeEventFilter(this);
    watchedWindow = w;
    if (w && w != this)
        w->installEventFilter(this);
}

void ColorInputPanel::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::ParentChange && opened)
        watchWindow();
    QWidget::changeEvent(event);
}

// A hidden panel does not read the screen; its pipette goes on when it shows again.
void ColorInputPanel::hideEvent(QHideEvent* event)
{
    if (!event->spontaneous() && tmrCatcher->isActive()) {
        tmrCatcher->stop();
        keys->stop();
    }
    QWidget::hideEvent(event);
}

void ColorInputPanel::showEvent(QShowEvent* event)
{
    if (!event->spontaneous() && opened && activePanel == 2 && !tmrCatcher->isActive()) {
        tmrCatcher->start();
        keys->start();
    }
    QWidget::showEvent(event);
}

void ColorInputPanel::Event_Activate()
{
    if (!CSFiles::ColourSystems || !pmSystems)
        return;
    // Refill when the registered names differ, not only their number: a system
    // removed and another added must not leave a stale name in the popup.
    QStringList names = CSFiles::ColourSystems->keys();
    std::sort(names.begin(), names.end(), caseLess);
    QStringList shown;
    for (int i = 0; i < pmSystems->count(); ++i)
        shown << pmSystems->itemText(i);
    if (names == shown)
        return;
    const QString remembered = pmSystems->currentText();
    fillSystemsPopup();
    int found = 0;
    for (int i = 0; i < pmSystems->count(); ++i) {
        if (QString::compare(pmSystems->itemText(i), remembered, Qt::CaseInsensitive) == 0) {
            found = i;
            break;
        }
    }
    if (activePanel == 1)
        selectSystem(found);
}

void ColorInputPanel::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), Qt::white);
    p.setPen(QColor(0x7F, 0x7F, 0x7F));
    if (drawBorder)
        p.drawLine(width() - 1, 0, width() - 1, height());
    if (drawLeftBorder)
        p.drawLine(0, 0, 0, height());
}

void ColorInputPanel::resizeEvent(QResizeEvent*)
{
    if (opened)
        SetActivePanel(activePanel);
    else
        placeBottomBar();
}

bool ColorInputPanel::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == watchedWindow && event->type() == QEvent::WindowActivate && opened) {
        Event_Activate();
        return false;
    }
    if (watched == cvGetColor && event->type() == QEvent::Paint) {
        if (!cPic.isNull()) {
            QPainter p(cvGetColor);
            p.drawImage(0, 0, cPic);
        }
        return true;
    }
    if (watched == tChip && event->type() == QEvent::ContextMenu) {
        tChip_ConstructContextualMenu(static_cast<QContextMenuEvent*>(event)->globalPos());
        return true;
    }
    if ((watched == pmSystems || watched == lstColors) && event->type() == QEvent::FocusIn) {
        BoldValuesDescription(-1);
        return false;
    }
    if (auto* field = qobject_cast<doubleEditField*>(watched)) {
        const int group = field->property("tavorinGroup").toInt();
        // Focus that only comes back with the window (or after a menu) is no entry into the group.
        if (event->type() == QEvent::FocusIn) {
            const Qt::FocusReason why = static_cast<QFocusEvent*>(event)->reason();
            if (why != Qt::ActiveWindowFocusReason && why != Qt::PopupFocusReason)
                fieldGotFocus(group);
        }
        else if (event->type() == QEvent::MouseButtonPress)
            BoldValuesDescription(group);
        return false;
    }
    return QWidget::eventFilter(watched, event);
}

// ---- sections ----------------------------------------------------------------------------

void ColorInputPanel::SetActivePanel(int n)
{
    if (n < 0 || n > 3)
        return;
    const int W = width();
    const int H = height();
    activePanel = n;
    cvx[1]->resize(W, 20);
    iSysInfo->hide();
    iSysInfo->Disable();
    static const int tops[4][4] = {{0, 150, 170, 190}, {0, 20, -170, -150}, {0, 20, 40, 280}, {0, 150, 170, 190}};
    for (int i = 0; i < 4; ++i) {
        const int t = tops[n][i] < 0 ? H + tops[n][i] : tops[n][i];
        cvx[i]->move(-1, t);
    }
    if (n == 1) {
        iSysInfo->move(219, 20);
        iSysInfo->show();
        iSysInfo->raise();
        iSysInfo->Enable();
        cvx[1]->resize(221, 20);
    }
    emit IsColorSystem(n == 1);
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
    }
    for (int i = 0; i < 4; ++i) {
        cvx[i]->setBold(false);
        cvx[i]->setTextColor(kHeaderGrey);
    }
    cvx[n]->setBold(true);
    cvx[n]->setTextColor(QColor(0, 0, 0));
    SetActiveGroup(n);
    for (int i : {0, 1, 3})
        cvx[i]->setBorderRight(cvx[i]->width() != W);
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

void ColorInputPanel::SetGroup0(bool show)
{
    const int T0 = cvx[0]->y();
    const int rowTops[4] = {30, 62, 94, 126};
    for (int r = 0; r < 4; ++r) {
        lblValues[r]->move(7, T0 + rowTops[r]);
        lblValues[r]->setVisible(show);
        lblValues[r]->setEnabled(show);
        const std::vector<doubleEditField*> fields = groupFields(r);
        const int xs3[3] = {48, 111, 174};
        const int xs4[4] = {48, 95, 142, 190};
        for (size_t i = 0; i < fields.size(); ++i) {
            fields[i]->move(fields.size() == 4 ? xs4[i] : xs3[i], T0 + rowTops[r]);
            fields[i]->setVisible(show);
            fields[i]->setEnabled(show);
        }
    }
}

void ColorInputPanel::SetGroup1(bool show)
{
    const int T1 = cvx[1]->y();
    const int T2 = cvx[2]->y();
    pmSystems->move(7, T1 + 25);
    srcColors->move(7, T2 - 25);
    // A hidden list may get a negative height from the rule; it is held at 0.
    lstColors->setGeometry(7, T1 + 50, 226, qMax(0, T2 - T1 - 80));
    for (QWidget* w : {static_cast<QWidget*>(pmSystems), static_cast<QWidget*>(lstColors),
             static_cast<QWidget*>(srcColors)}) {
        w->setVisible(show);
        w->setEnabled(show);
    }
}

void ColorInputPanel::SetGroup2(bool show)
{
    const int T2 = cvx[2]->y();
    sldAverage->move(7, T2 + 25);
    cvGrid->move(26, T2 + 25);
    cvGetColor->move(155, T2 + 25);
    lblSize->move(7, T2 + 108);
    const int xs[3] = {156, 183, 207};
    for (int i = 0; i < 3; ++i)
        lblRGBs[i]->move(xs[i], T2 + 108);
    lblHowTo->move(7, T2 + 128);
    lstAll->move(7, T2 + 163);
    for (QWidget* w : {static_cast<QWidget*>(sldAverage), static_cast<QWidget*>(cvGrid), cvGetColor,
             static_cast<QWidget*>(lblSize), static_cast<QWidget*>(lblRGBs[0]), static_cast<QWidget*>(lblRGBs[1]),
             static_cast<QWidget*>(lblRGBs[2]), static_cast<QWidget*>(lblHowTo), static_cast<QWidget*>(lstAll)}) {
        w->setVisible(show);
        w->setEnabled(show);
    }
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
    theSample->move(0, T3 + 20);
    placeBottomBar();
    theSample->Resize(theSample->width(), sampleHeight);
}

void ColorInputPanel::placeBottomBar()
{
    const int W = width();
    const int H = height();
    tChip->move(7, H - 31);
    tFullscreen->move(34, H - 31);
    const int xs[4] = {128, 155, 182, 209};
    for (int i = 0; i < 4; ++i)
        sendColorTo[i]->move(W - (kDesignWidth - xs[i]), H - 30);
    if (!announce->isActive())
        copymsg->move(copymsg->x(), H);
}

void ColorInputPanel::StartPipette()
{
    sldAverage->setValue(lclDiverse::pipetteAverage);
    if (!hasXyzColor) {
        xyzColor = CompleteColor();
        hasXyzColor = true;
    }
    cPic = QImage(cvGetColor->size(), QImage::Format_ARGB32_Premultiplied);
    cPic.fill(Qt::transparent);
    isActive = true;
}

void ColorInputPanel::setIsSENDER(bool value)
{
    mIssender = value;
    for (iButton* b : sendColorTo)
        if (b->isVisible() != value)
            b->setVisible(value);
}

void ColorInputPanel::SetAsMoodPanel()
{
    isMoodPanel = true;
    iSysInfo->borderRight = true;
    iSysInfo->update();
    SetActivePanel(activePanel);
}

// ---- value fields --------------------------------------------------------------------------

std::vector<doubleEditField*> ColorInputPanel::groupFields(int group) const
{
    switch (group) {
    case 0: return {efRGB.begin(), efRGB.end()};
    case 1: return {efHLC.begin(), efHLC.end()};
    case 2: return {efLab.begin(), efLab.end()};
    case 3: return {efCMYK.begin(), efCMYK.end()};
    default: return {};
    }
}

QString ColorInputPanel::groupDescription(int group) const
{
    static const char* prefixes[4] = {"RGB (", "HLC (", "L*a*b* (", "CMYK ("};
    if (group < 0 || group > 3)
        return {};
    return QString::fromUtf8(prefixes[group]) + joined(groupFields(group), QStringLiteral("  ")) + QStringLiteral(")");
}

QString ColorInputPanel::groupStartString(int group) const
{
    if (group < 0 || group > 3)
        return {};
    QString s = QString::number(group);
    for (auto* f : groupFields(group))
        s += QLatin1Char('|') + f->text();
    if (group != 3)
        s += QStringLiteral("|0");
    return s;
}

void ColorInputPanel::writeGroup(int group)
{
    switch (group) {
    case 0: theColor.SetRGBsTO(efRGB[0], efRGB[1], efRGB[2]); break;
    case 1: theColor.SetHLCsTO(efHLC[0], efHLC[1], efHLC[2]); break;
    case 2: theColor.SetLabsTO(efLab[0], efLab[1], efLab[2]); break;
    case 3: theColor.SetCMYKsTO(efCMYK[0], efCMYK[1], efCMYK[2], efCMYK[3]); break;
    default: break;
    }
    // A write that leaves a field's text as it was raises no text change, so the field
    // would keep the bypass mark and swallow the user's next edit: clear it.
    for (auto* f : groupFields(group))
        f->ByPassTextChange = false;
}

void ColorInputPanel::fieldGotFocus(int group)
{
    if (activePanel != 0)
        SetActivePanel(0);
    BoldValuesDescription(group);
    if (lstColors->ListIndex() >= 0)
        lstColors->setListIndex(-1);
    static const TransferKind kinds[4] = {TransferKind::RGB, TransferKind::HLC, TransferKind::Lab, TransferKind::CMYK};
    colorType = kinds[group];
}

void ColorInputPanel::fieldTextChange(int group)
{
    if (!opened)
        return;
    // A report from a group that is not marked (the focus stayed in a field while a
    // colour was set from elsewhere) marks it: the user's typing is never dropped.
    if (byPass != group)
        BoldValuesDescription(group);
    switch (group) {
    case 0:
        theColor.SetTo(QStringLiteral("RGB"), efRGB[0]->intValue(), efRGB[1]->intValue(), efRGB[2]->intValue(),
            QStringLiteral("RGB Farbe"));
        break;
    case 1:
        theColor.SetTo(QStringLiteral("HLC"), efHLC[0]->doubleValue(), efHLC[1]->doubleValue(),
            efHLC[2]->doubleValue(), QStringLiteral("HLC Farbe"));
        break;
    case 2:
        theColor.SetTo(QStringLiteral("L*a*b*"), efLab[0]->doubleValue(), efLab[1]->doubleValue(),
            efLab[2]->doubleValue(), QStringLiteral("L*a*b* Farbe"));
        break;
    case 3:
        theColor.CMYKSetTo(float(efCMYK[0]->intValue()), float(efCMYK[1]->intValue()), float(efCMYK[2]->intValue()),
            float(efCMYK[3]->intValue()), false);
        break;
    default: return;
    }
    UpdateFields(true);
}

void ColorInputPanel::BoldValuesDescription(int index)
{
    if (activePanel == 3 && !isEASYMATCHING)
        SetActivePanel(0);
    const QColor black(0, 0, 0);
    for (QLabel* l : lblValues)
        if (l->font().bold())
            styleLabel(l, false, &black);
    if (index >= 0 && index <= 3) {
        styleLabel(lblValues[index], true, &kEmphasis);
        if (SystemName != lblValues[index]->text()) {
            SystemName = lblValues[index]->text();
            emit SystemChanged(SystemName, false);
        }
    }
    byPass = (index >= 0 && index <= 3) ? index : -1;
    for (QLabel* l : lblValues)
        l->update();
}

void ColorInputPanel::focusFirstField(int group)
{
    const auto fields = groupFields(group);
    if (!fields.empty() && fields[0]->isVisible())
        fields[0]->setFocus(Qt::OtherFocusReason);
}

// ---- recomputation -------------------------------------------------------------------------

void ColorInputPanel::UpdateFields(bool notify)
{
    QString description;
    QString start;
    if (byPass >= 0 && byPass <= 3) {
        description = groupDescription(byPass);
        for (int g : {2, 0, 1, 3})
            if (g != byPass)
                writeGroup(g);
        start = groupStartString(byPass);
    } else {
        for (int g : {2, 0, 1, 3})
            writeGroup(g);
        const int row = lstColors->ListIndex();
        // A list row describes the colour only while the colour came from it: a colour
        // set afterwards by dragging or by another window is not given the row's name.
        if (row >= 0 && cvx[1]->Bold() && colorType == TransferKind::SystemColor) {
            description = lstColors->Text();
            start = QStringLiteral("%1|%2|%3|0|0")
                        .arg(int(StartColorKind::SystemColor))
                        .arg(pmSystems->currentIndex())
                        .arg(row);
        } else if (cvx[2]->Bold()) {
            description = groupDescription(0);
            start = groupStartString(0);
        } else {
            description = groupDescription(2);
            start = groupStartString(2);
        }
    }
    theSample->SetColor(efHLC[0]->doubleValue(), efHLC[1]->doubleValue(), efHLC[2]->doubleValue(),
        theColor.getRGBColor(), false);
    theColor.ColorLabel = description;
    if (notify) {
        currentItem = start;
        ColorEngineSetup::StartWindowColor = currentItem;
        rememberSystemStart(start);
        emit ColorChanged(&theColor, description);
    } else {
        emit NameChanged(description);
    }
}

void ColorInputPanel::rememberSystemStart(const QString& start)
{
    SystemStartRecord& r = lastSystemStart();
    if (start.startsWith(QString::number(int(StartColorKind::SystemColor)) + QLatin1Char('|'))) {
        r.start = start;
        r.system = pmSystems->currentText();
        r.colour = lstColors->Text();
    } else {
        r = {};
    }
}

void ColorInputPanel::SetUserColor(const QString& space, double v1, double v2, double v3, double v4,
                                   bool switchToValues, bool notify)
{
    byPass = -1;
    int group = -1;
    if (space.compare(QLatin1String("RGB"), Qt::CaseInsensitive) == 0)
        group = 0;
    else if (space.compare(QLatin1String("HLC"), Qt::CaseInsensitive) == 0)
        group = 1;
    else if (space.compare(QLatin1String("L*a*b*"), Qt::CaseInsensitive) == 0)
        group = 2;
    else if (space.compare(QLatin1String("CMYK"), Qt::CaseInsensitive) == 0)
        group = 3;
    if (group >= 0) {
        if (group == 3)
            theColor.CMYKSetTo(float(v1), float(v2), float(v3), float(v4), false);
        else
            theColor.SetTo(group == 2 ? QStringLiteral("L*a*b*") : space, v1, v2, v3, space + QStringLiteral(" Farbe"));
        UpdateFields(notify);
        if (!isEASYMATCHING)
            focusFirstField(group);
    }
    if (switchToValues && activePanel != 0)
        SetActivePanel(0);
}

void ColorInputPanel::SetUserColor(const EasyColor& colour, bool switchToValues, bool notify)
{
    byPass = -1;
    theColor.SetTo(QStringLiteral("L*a*b*"), colour.L, colour.a, colour.b, QStringLiteral("L*a*b* Farbe"));
    UpdateFields(notify);
    focusFirstField(2);
    if (switchToValues)
        SetActivePanel(0);
}

void ColorInputPanel::SetUserColor(const CompleteColor& colour, bool switchToValues, bool notify)
{
    byPass = -1;
    theColor.SetTo(QStringLiteral("L*a*b*"), colour.L(), colour.a, colour.b, QStringLiteral("L*a*b* Farbe"));
    UpdateFields(notify);
    focusFirstField(2);
    if (switchToValues)
        SetActivePanel(0);
}

void ColorInputPanel::SetStartColor()
{
    const QString startString = ColorEngineSetup::StartWindowColor;
    QStringList fields = startString.split(QLatin1Char('|'));
    while (fields.size() < 5)
        fields << QString();
    const QChar sep = Globals::InternationalSeparator.isEmpty() ? QLatin1Char('.') : Globals::InternationalSeparator[0];
    double v[5];
    for (int i = 0; i < 5; ++i)
        v[i] = NumberText::ValWithSeparator(fields[i], sep);
    auto is = [&v](StartColorKind kind) { return v[0] == double(int(kind)); };
    if (is(StartColorKind::RGB))
        SetUserColor(QStringLiteral("RGB"), v[1], v[2], v[3], 0, true, true);
    else if (is(StartColorKind::HLC))
        SetUserColor(QStringLiteral("HLC"), v[1], v[2], v[3], 0, true, true);
    else if (is(StartColorKind::Lab))
        SetUserColor(QStringLiteral("L*a*b*"), v[1], v[2], v[3], 0, true, true);
    else if (is(StartColorKind::CMYK))
        SetUserColor(QStringLiteral("CMYK"), v[1], v[2], v[3], v[4], true, true);
    else if (is(StartColorKind::SystemColor)) {
        SetActivePanel(1);
        int popup = std::isfinite(v[1]) ? int(v[1]) : -1;
        const int row = std::isfinite(v[2]) ? int(v[2]) : -1;
        listColorIndex = row >= 0 ? row : -1;
        pendingColourName.clear();
        // Written by a panel of this run: find the system and the colour by their names,
        // so that a library changed since then does not give another colour.
        const SystemStartRecord& r = lastSystemStart();
        if (r.start == startString && !r.system.isEmpty()) {
            const int byName = pmSystems->findText(r.system, Qt::MatchExactly);
            if (byName >= 0)
                popup = byName;
            pendingColourName = r.colour;
        }
        if (popup >= 0 && popup < pmSystems->count()) {
            selectSystem(popup);
        } else {
            listColorIndex = -1;
            pendingColourName.clear();
        }
    }
}

QString ColorInputPanel::CLFName() const { return pmSystems->currentText(); }

QString ColorInputPanel::getAllValuesString() const
{
    QStringList parts;
    for (auto* f : efLab)
        parts << f->text();
    for (auto* f : efRGB)
        parts << f->text();
    for (auto* f : efCMYK)
        parts << f->text();
    for (auto* f : efHLC)
        parts << f->text();
    return parts.join(QLatin1Char('|'));
}

// ---- colour-system section -----------------------------------------------------------------

void ColorInputPanel::fillSystemsPopup()
{
    if (!CSFiles::ColourSystems)
        return;
    QStringList names = CSFiles::ColourSystems->keys();
    std::sort(names.begin(), names.end(), caseLess);
    {
        const QSignalBlocker block(pmSystems);
        pmSystems->clear();
        pmSystems->addItems(names);
    }
    if (pmSystems->count() > 0)
        selectSystem(0);
}

void ColorInputPanel::selectSystem(int index)
{
    if (index < 0 || index >= pmSystems->count())
        return;
    {
        const QSignalBlocker block(pmSystems);
        pmSystems->setCurrentIndex(index);
    }
    pmSystems_Change();
}

void ColorInputPanel::pmSystems_Change()
{
    if (pmSystems->count() == 0 || pmSystems->currentIndex() < 0)
        return;
    const QString name = pmSystems->currentText();
    iPath.clear();
    pPath.clear();
    QString path;
    if (CSFiles::ColourSystems && CSFiles::ColourSystems->contains(name))
        path = CSFiles::ColourSystems->value(name);
    bool loaded = false;
    if (ObjectExtends::reallyExists(path) && QFileInfo(path).isFile()) {
        loadSystem(path);
        loaded = true;
        SystemName = pmSystems->currentText();
        iSysInfo->Disable();
        const QString fileName = QFileInfo(path).fileName();
        const QString stem = fileName.left(qMax(0, fileName.size() - 3));
        const QDir info(QDir(CSFiles::CSystemsFolder).filePath(QStringLiteral("Info")));
        const QString txt = info.filePath(stem + QStringLiteral("txt"));
        const QString jpg = info.filePath(stem + QStringLiteral("jpg"));
        if (!CSFiles::CSystemsFolder.isEmpty() && QFileInfo(txt).isFile()) {
            iPath = QFileInfo(txt).absoluteFilePath();
            iSysInfo->Enable();
        } else {
            iPath = QStringLiteral("no info");
        }
        pPath = (!CSFiles::CSystemsFolder.isEmpty() && QFileInfo(jpg).isFile()) ? QFileInfo(jpg).absoluteFilePath()
                                                                               : QStringLiteral("sys");
        emit SystemChanged(pmSystems->currentText(), true);
        emit ColorsystemChanged(pmSystems->currentText());
    }
    srcColors->Reset();
    if (!loaded) {
        // A pending row belongs to the system that could not be loaded, not to the list shown.
        listColorIndex = -1;
        pendingColourName.clear();
        return;
    }
    if (listColorIndex >= 0 && !pendingColourName.isEmpty()
        && (listColorIndex >= lstColors->ListCount() || lstColors->Cell(listColorIndex, 0) != pendingColourName)) {
        const int byName = findRowByName(pendingColourName);
        listColorIndex = byName;
    }
    pendingColourName.clear();
    if (listColorIndex >= 0 && listColorIndex < lstColors->ListCount())
        lstColors->setListIndex(listColorIndex);
}

int ColorInputPanel::findRowByName(const QString& name) const
{
    for (int r = 0; r < lstColors->ListCount(); ++r)
        if (lstColors->Cell(r, 0) == name)
            return r;
    return -1;
}

void ColorInputPanel::loadSystem(const QString& path)
{
    std::vector<BcsFile::Record> records;
    const BcsFile::ReadStatus status = BcsFile::ReadFile(path, records);
    if (status != BcsFile::ReadStatus::Ok) {
        // A file that cannot be read leaves the list as it was; the array is emptied.
        SysColors.clear();
        return;
    }
    lstColors->setUpdatesEnabled(false);
    lstColors->DeleteAllRows();
    SysColors.clear();
    SysColors.reserve(records.size());
    lstColors->setRowCount(int(records.size()));
    {
        const QSignalBlocker block(lstColors);
        for (size_t i = 0; i < records.size(); ++i) {
            const BcsFile::Record& rec = records[i];
            const int row = int(i);
            lstColors->setItem(row, 0, new QTableWidgetItem(rec.name));
            lstColors->setItem(row, 1, new QTableWidgetItem(NumberText::Str(double(rec.L))));
            lstColors->setItem(row, 2, new QTableWidgetItem(NumberText::Str(double(rec.a))));
            lstColors->setItem(row, 3, new QTableWidgetItem(NumberText::Str(double(rec.b))));
            SysColors.emplace_back(double(rec.L), double(rec.a), double(rec.b), rec.name);
        }
    }
    lstColors->setUpdatesEnabled(true);
}

void ColorInputPanel::lstColors_Change()
{
    const int row = lstColors->ListIndex();
    colorType = TransferKind::SystemColor;
    if (row < 0) {
        byPassChange = false;
        if (isMoodPanel)
            addColor->Enable();
        return;
    }
    BoldValuesDescription(-1);
    byPass = -1;
    if (SystemName != pmSystems->currentText()) {
        SystemName = pmSystems->currentText();
        emit SystemChanged(SystemName, false);
    }
    theColor.SetTo(QStringLiteral("L*a*b*"), NumberText::Val(lstColors->Cell(row, 1)),
        NumberText::Val(lstColors->Cell(row, 2)), NumberText::Val(lstColors->Cell(row, 3)), lstColors->Cell(row, 0));
    listColorIndex = -1;
    UpdateFields(!byPassChange);
    byPassChange = false;
    emit SystemcolorSelected(lstColors->Text(), row, pmSystems->currentIndex());
    if (isMoodPanel)
        addColor->Enable();
}

// ---- transfer string and names ----------------------------------------------------------------

QString ColorInputPanel::GetHarmonieParameters() const
{
    auto values = [](const auto& fields, bool whole) {
        std::array<double, 4> v{};
        for (size_t i = 0; i < fields.size(); ++i)
            v[i] = whole ? double(fields[i]->intValue()) : fields[i]->doubleValue();
        return v;
    };
    switch (colorType) {
    case TransferKind::SystemColor: {
        const auto lab = values(efLab, false);
        return TransferString::Write(TransferString::SystemColour(lstColors->ListIndex(), lab[0], lab[1], lab[2],
            pmSystems->currentIndex(), pmSystems->currentText(), lstColors->Text()));
    }
    case TransferKind::Lab:
    case TransferKind::HLC:
    case TransferKind::RGB:
    case TransferKind::CMYK: {
        // The fields' values, not their texts: a field being typed in may hold the locale's
        // decimal comma, and the string carries "." whatever the locale.
        const std::array<double, 4> v = colorType == TransferKind::Lab ? values(efLab, false)
            : colorType == TransferKind::HLC                             ? values(efHLC, false)
            : colorType == TransferKind::RGB                             ? values(efRGB, true)
                                                                         : values(efCMYK, true);
        return TransferString::Write(TransferString::Values(colorType, v[0], v[1], v[2], v[3]));
    }
    }
    return {};
}

void ColorInputPanel::SetColorFromHarmonie(const QString& transfer, bool switchSection, bool notify)
{
    // A string too short for its kind is not read at all.
    const std::optional<TransferString::Transfer> t = TransferString::Parse(transfer);
    if (!t)
        return;
    colorType = t->kind;
    const auto& v = t->values;
    if (t->kind != TransferKind::SystemColor) {
        if (TransferString::IsKnown(t->kind))
            SetUserColor(t->space, v[0], v[1], v[2], v[3], switchSection, notify);
        return;
    }
    if (switchSection)
        SetActivePanel(1);
    int popup = t->popup;
    int row = t->row;
    if (t->hasNames)
        popup = pmSystems->findText(t->systemName, Qt::MatchExactly);
    const QString& colourName = t->colourName;
    if (popup < 0 || popup >= pmSystems->count()) {
        // The system is not there: the colour still arrives, by its L*a*b* values.
        colorType = TransferKind::Lab;
        SetUserColor(QStringLiteral("L*a*b*"), v[0], v[1], v[2], 0, false, notify);
        return;
    }
    selectSystem(popup);
    if (row >= 0 && !colourName.isEmpty() && lstColors->Cell(row, 0) != colourName)
        row = findRowByName(colourName);
    if (row >= lstColors->ListCount() || (row < 0 && !colourName.isEmpty())) {
        colorType = TransferKind::Lab;
        SetUserColor(QStringLiteral("L*a*b*"), v[0], v[1], v[2], 0, false, notify);
        return;
    }
    byPassChange = true;
    lstColors->setListIndex(row);
    byPassChange = false;
}

QString ColorInputPanel::GetColorName(bool withSystem) const
{
    switch (colorType) {
    case TransferKind::SystemColor: {
        QString s = lstColors->Text();
        if (withSystem)
            s += QStringLiteral(" (") + pmSystems->currentText() + QStringLiteral(")");
        return s;
    }
    case TransferKind::Lab: return QStringLiteral("L*a*b*  ") + joined(groupFields(2), QStringLiteral("  "));
    case TransferKind::HLC: return QStringLiteral("HLC  ") + joined(groupFields(1), QStringLiteral("  "));
    case TransferKind::RGB: return QStringLiteral("RGB  ") + joined(groupFields(0), QStringLiteral("  "));
    case TransferKind::CMYK: return QStringLiteral("CMYK  ") + joined(groupFields(3), QStringLiteral("  "));
    }
    return {};
}

QStringList ColorInputPanel::GetMoodParameters() const
{
    QStringList p;
    const QString two = QStringLiteral("  ");
    const bool known = TransferString::IsKnown(colorType);
    if (known) {
        switch (colorType) {
        case TransferKind::SystemColor: p << lstColors->Text(); break;
        case TransferKind::Lab:
            p << QStringLiteral("L*a*b* ") + NumberText::Format(efLab[0]->doubleValue(), u"###.00") + two
                    + NumberText::Format(efLab[1]->doubleValue(), u"-###.00") + two
                    + NumberText::Format(efLab[2]->doubleValue(), u"-###.00");
            break;
        case TransferKind::HLC: p << QStringLiteral("HLC ") + joined(groupFields(1), two); break;
        case TransferKind::RGB: p << QStringLiteral("RGB ") + joined(groupFields(0), two); break;
        case TransferKind::CMYK: p << QStringLiteral("CMYK ") + joined(groupFields(3), two); break;
        }
    }
    p << QString::number(int(colorType));
    for (auto* f : efRGB)
        p << QString::number(f->intValue());
    if (known) {
        switch (colorType) {
        case TransferKind::SystemColor:
        case TransferKind::Lab:
            for (auto* f : efLab)
                p << NumberText::Str(f->doubleValue());
            p << QStringLiteral("-1");
            break;
        case TransferKind::HLC:
            for (auto* f : efHLC)
                p << NumberText::Str(f->doubleValue());
            p << QStringLiteral("-1");
            break;
        case TransferKind::RGB:
            for (auto* f : efRGB)
                p << QString::number(f->intValue());
            p << QStringLiteral("-1");
            break;
        case TransferKind::CMYK:
            for (auto* f : efCMYK)
                p << QString::number(f->intValue());
            break;
        }
    }
    p << (colorType == TransferKind::SystemColor ? pmSystems->currentText() : QString());
    return p;
}

// ---- send-to, full screen, info ------------------------------------------------------------

// The send-to buttons reach the tools registered for their slots (0 nearest colours,
// 1 harmony, 2 variation, 3 barrier-free): the tool opens, and its input panel takes this
// panel's colour.
void ColorInputPanel::sendColorTo_Action(int index)
{
    const ToolRow* row = ToolRegistry::BySendSlot(index);
    if (!row || !row->open)
        return;
    QWidget* target = row->open();
    if (!target)
        return;
    auto* panel = target->findChild<ColorInputPanel*>(row->sendPanel);
    if (!panel || panel == this)
        return;
    if (!panel->isOpen())
        panel->open();
    panel->SetColorFromHarmonie(GetHarmonieParameters(), true, true);
}

void ColorInputPanel::tFullscreen_Action()
{
    wndFullScreen* view = wndFullScreen::Get();
    if (!view)
        return;
    view->caller = window();
    view->SetSize(240, 2, false);
    view->UpdateTo(theColor.LabString(), theColor.getRGBColor());
    view->show();
}

void ColorInputPanel::iSysInfo_Action()
{
    QString text = QStringLiteral("noinfo");
    if (ObjectExtends::reallyExists(iPath) && QFileInfo(iPath).isFile()) {
        QFile file(iPath);
        if (file.open(QIODevice::ReadOnly)) {
            const QByteArray bytes = file.readAll();
            QString decoded = QString::fromUtf8(bytes);
            if (decoded.contains(QChar::ReplacementCharacter))
                decoded = QString::fromLatin1(bytes);
            text = decoded;
        }
        text = text.trimmed();
    }
    QImage picture;
    if (pPath == QLatin1String("sys"))
        picture = Pictures::Get(QStringLiteral("GenericCLF"));
    else if (ObjectExtends::reallyExists(pPath))
        picture = QImage(pPath);
    if (text == QLatin1String("noinfo"))
        return;
    wndSystemInfo* info = wndSystemInfo::Get();
    if (!info)
        return;
    info->Init(text, picture, pmSystems->currentText());
    info->show();
}

// ---- pipette -----------------------------------------------------------------------------------

void ColorInputPanel::sldAverage_ValueChanged(int v)
{
    cvGrid->SetAverage(v);
    sldAverage->setToolTip(QStringLiteral("Pipettenbereich: %1x%1 Pixel").arg(v));
    lblSize->setText(QStringLiteral("Größe: %1x%1").arg(v));
    lclDiverse::pipetteAverage = v;
}

void ColorInputPanel::drawChip(const QColor& colour)
{
    if (cPic.isNull())
        cPic = QImage(cvGetColor->size(), QImage::Format_ARGB32_Premultiplied);
    cPic.fill(Qt::transparent);
    QPainter p(&cPic);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath path;
    path.addRoundedRect(QRectF(0, 0, cPic.width(), cPic.height()), 4, 4);
    p.fillPath(path, colour);
    p.setPen(kEmphasis);
    p.drawRoundedRect(QRectF(0.5, 0.5, cPic.width() - 1, cPic.height() - 1), 4, 4);
}

void ColorInputPanel::cvGrid_ColorChanged(const QColor& c)
{
    if (!hasXyzColor) {
        xyzColor = CompleteColor();
        hasXyzColor = true;
    }
    drawChip(c);
    cvGetColor->update();
    lblRGBs[0]->setText(QString::number(c.red()));
    lblRGBs[1]->setText(QString::number(c.green()));
    lblRGBs[2]->setText(QString::number(c.blue()));
    xyzColor.SetTo(QStringLiteral("RGB"), c.red(), c.green(), c.blue(), QString());
    PopulateList();
}

void ColorInputPanel::PopulateList()
{
    lstAll->item(0, 1)->setText(xyzColor.LabStringS());
    lstAll->item(1, 1)->setText(xyzColor.RGBStringS());
    lstAll->item(2, 1)->setText(xyzColor.HexaRGBString());
    lstAll->item(3, 1)->setText(xyzColor.HLCStringS());
}

void ColorInputPanel::tmrCatcher_Action()
{
    // Keys held when the window lost the focus never report their release.
    if (!window()->isActiveWindow()) {
        keys->returnHeld = false;
        keys->copyHeld = false;
    }
    const bool enter = keys->returnHeld || keys->returnPressed;
    keys->returnPressed = false;
    if (enter) {
        tmrCatcher->setInterval(300);
        if (!tmpState)
            isActive = !isActive;
    } else {
        tmrCatcher->setInterval(20);
    }
    const bool copy = keys->copyHeld || keys->copyPressed;
    keys->copyPressed = false;
    if (copy) {
        QString text;
        if (keys->copyAlt) {
            QStringList lines;
            for (int r = 0; r < lstAll->rowCount(); ++r)
                lines << lstAll->item(r, 0)->text() + QStringLiteral(": ") + lstAll->item(r, 1)->text();
            text = lines.join(QLatin1Char('\n'));
        } else {
            const QModelIndexList rows = lstAll->selectionModel()->selectedRows();
            const int row = rows.isEmpty() ? 1 : rows.first().row();
            text = lstAll->item(row, 1)->text();
        }
        QApplication::clipboard()->setText(text);
    }
    if (isActive) {
        cvGrid->Update(false);
        if (!tmpState && !howToLive) {
            howToLive = true;
            const QColor black(0, 0, 0);
            styleLabel(lblHowTo, false, &black);
            lblHowTo->setText(QStringLiteral("Strg+C: Werte in Zwischenablage\r\nENTER: Farbe übernehmen"));
            lblHowTo->repaint();
        }
    } else if (howToLive) {
        howToLive = false;
        const QColor grey(0x55, 0x55, 0x55);
        styleLabel(lblHowTo, false, &grey);
        lblHowTo->setText(QStringLiteral("ENTER: Farbe aufnehmen"));
        lblHowTo->repaint();
        colorType = TransferKind::RGB;
        isEASYMATCHING = false;
        SetUserColor(QStringLiteral("RGB"), NumberText::Val(lblRGBs[0]->text()), NumberText::Val(lblRGBs[1]->text()),
            NumberText::Val(lblRGBs[2]->text()), 0, true, true);
    }
}

// ---- easy matching --------------------------------------------------------------------------

void ColorInputPanel::theSample_FirstMouseDown()
{
    isEASYMATCHING = true;
    if (activePanel == 0)
        SetActivePanel(3);
    for (int i = 0; i < 4; ++i)
        styleLabel(lblValues[i], i == 1, i == 1 ? &kEmphasis : nullptr);
    theSample->hlcs[0] = efHLC[0]->doubleValue();
    theSample->hlcs[1] = efHLC[1]->doubleValue();
    theSample->hlcs[2] = efHLC[2]->doubleValue();
}

void ColorInputPanel::theSample_DeltaHLC(double dH, double dL, double dC, bool live)
{
    colorType = TransferKind::RGB;
    double hue = theColor.H + dH;
    if (hue < 0)
        hue += 360;
    if (hue > 360)
        hue -= 360;
    const double lightness = qBound(0.0, theColor.L() + dL, 100.0);
    const double chroma = qBound(0.0, theColor.C + dC, 135.0);
    if (live)
        SetUserColor(QStringLiteral("HLC"), hue, lightness, chroma, 0, false, true);
}

void ColorInputPanel::theSample_MouseUp(int, int)
{
    isEASYMATCHING = false;
    if (activePanel != 0 && activePanel != 3)
        SetActivePanel(3);
}

void ColorInputPanel::theSample_DoubleClick()
{
    emit DoubleClicked();
    colorType = TransferKind::HLC;
}

// ---- copying -----------------------------------------------------------------------------------

const QStringList& ColorInputPanel::CopyFormatNames()
{
    static const QStringList names = {QStringLiteral("Farbprobe"), QStringLiteral("Farbprobe/Name"),
        QStringLiteral("Farbprobe/Name/L*a*b*"), QStringLiteral("Farbprobe/Name/RGB"),
        QStringLiteral("Farbprobe/Name/CMYK"), QStringLiteral("Farbprobe/L*a*b*/RGB/CMYK"), QStringLiteral("-"),
        QStringLiteral("Farbwerte (Hex)"), QStringLiteral("Farbwerte (RGB)"), QStringLiteral("Farbwerte (CMYK)")};
    return names;
}

QImage ColorInputPanel::ChipPicture(int format) const
{
    if (format < 0 || format > 5)
        return {};
    QColor fill = theColor.getRGBColor();
    if (format == 4) {
        CompleteColor print;
        print.CMYKSetTo(float(theColor.Cyan), float(theColor.Magenta), float(theColor.Yellow), float(theColor.Black),
            false);
        fill = print.getRGBColor();
    }
    if (format == 0)
        return ColourChip::Build(fill, std::nullopt);
    const QString name = activePanel == 1 ? theColor.ColorLabel : QStringLiteral("Benutzerdefiniert");
    const QString two = QStringLiteral("  ");
    const QString labLine = QStringLiteral("L*a*b* (") + joined(groupFields(2), two) + QStringLiteral(")");
    const QString rgbLine = QStringLiteral("RGB (") + joined(groupFields(0), two) + QStringLiteral(")");
    const QString cmykLine = QStringLiteral("CMYK (") + joined(groupFields(3), two) + QStringLiteral(")");
    QStringList lines;
    if (format >= 2 && format <= 4)
        lines << (format == 2 ? labLine : (format == 3 ? rgbLine : cmykLine));
    else if (format == 5)
        lines << labLine << rgbLine << cmykLine;
    return ColourChip::Build(fill, name, lines);
}

QString ColorInputPanel::ChipText(int format) const
{
    switch (format) {
    case 7: return theColor.HexaRGBString();
    case 8: return joined(groupFields(0), QStringLiteral(", "));
    case 9: return joined(groupFields(3), QStringLiteral(", "));
    default: return {};
    }
}

bool ColorInputPanel::CopySampleToClipboard(bool allValues)
{
    QClipboard* clip = QApplication::clipboard();
    if (!clip)
        return false;
    const QString name = activePanel == 1 ? theColor.ColorLabel : QStringLiteral("Benutzerdefiniert");
    const QString two = QStringLiteral("  ");
    if (allValues) {
        QString text;
        text += name + QLatin1Char('\n');
        text += QStringLiteral("L*a*b*: ") + joined(groupFields(2), two) + QLatin1Char('\n');
        text += QStringLiteral("    RGB: ") + joined(groupFields(0), two) + QLatin1Char('\n');
        text += QStringLiteral("    HLC: ") + joined(groupFields(1), two) + QLatin1Char('\n');
        text += QStringLiteral(" CMYK: ") + joined(groupFields(3), two) + QLatin1Char('\n');
        clip->setText(text);
        return true;
    }
    if (CopyMark > 6) {
        clip->setText(ChipText(CopyMark));
        return true;
    }
    const QImage chip = ChipPicture(CopyMark);
    if (chip.isNull())
        return false;
    clip->setImage(chip);
    return true;
}

void ColorInputPanel::tChip_ConstructContextualMenu(const QPoint& globalPos)
{
    QMenu menu(this);
    const QStringList& names = CopyFormatNames();
    for (int i = 0; i < names.size(); ++i) {
        if (names[i] == QLatin1String("-")) {
            menu.addSeparator();
            continue;
        }
        QAction* a = menu.addAction(names[i]);
        a->setData(i);
        a->setCheckable(true);
        a->setChecked(i == CopyMark);
    }
    QAction* chosen = menu.exec(globalPos);
    if (chosen)
        CopyMark = chosen->data().toInt();
    CopySampleToClipboard(false);
}

void ColorInputPanel::restoreSendButtons()
{
    for (iButton* b : sendColorTo)
        b->setVisible(mIssender);
}

void ColorInputPanel::hideNotice(int top)
{
    copymsg->move(copymsg->x(), top);
    restoreSendButtons();
}

void ColorInputPanel::tChip_Action()
{
    if (announce->isActive()) {
        announce->stop();
        hideNotice(height() + 1);
    }
    // The notice says the colour is on the clipboard: shown only when it is.
    if (!CopySampleToClipboard(false))
        return;
    direction = -7;
    announce->setInterval(20);
    announce->setSingleShot(false);
    copymsg->raise();
    announce->start();
}

void ColorInputPanel::announce_Action()
{
    if (sendColorTo[0]->isVisible())
        for (iButton* b : sendColorTo)
            b->hide();
    if (announce->interval() > 20)
        announce->setInterval(20);
    const int H = height();
    copymsg->move(copymsg->x(), copymsg->y() + direction);
    if (copymsg->y() <= H - copymsg->height()) {
        copymsg->move(copymsg->x(), H - copymsg->height());
        announce->setInterval(3500);
        direction = -direction;
    }
    if (H < copymsg->y() && direction > 0) {
        announce->stop();
        restoreSendButtons();
    }
}

void ColorInputPanel::copymsg_MouseDown()
{
    announce->stop();
    announce->setInterval(20);
    direction = -7;
    if (copymsg->y() < height())
        hideNotice(height() + 2);
}
