/*
 * Shows the PDF charts of two program folders, the colour-system swatch books and the Tavorin
 * charts, in a list beside an info panel, and opens the chosen chart in the desktop viewer. Two
 * sticky selector tabs and the shared menu bar switch folders through selectorPRESS, which relists
 * through ListPdfs. Choosing a row runs pdflist_Change, which finds the matching info text and
 * artwork by the shown name and keeps the paths in currentpdf, currentinfo and currentart. The
 * Öffnen button's enabled state decides whether opening works, and Event_EnableMenuItems copies it
 * to the menu. A 7-pixel strip at the info panel's left edge is a splitter grip, driven by mouse
 * events PdfTestfilesContent forwards.
 */
#include "reports/ui/wndPDFTestfiles.h"
#include "reports/ui/PDFTestfilesTool.h"
#include "reports/PDFTVR.h"
#include "reports/ui/mnuXFiles.h"

#include "controls/InfoCanvas.h"
#include "platform/dialogs/AppRelated.h"
#include "platform/dialogs/ObjectExtends.h"
#include "platform/dialogs/wndFullScreen.h"
#include "platform/pictures/Pictures.h"
#include "platform/text/InfoText.h"
#include "platform/text/LineSplitter.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHeaderView>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QRegularExpression>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <QUrl>

namespace {

const QColor kStripe(0xF0, 0xF5, 0xFA);
// Also the selected row's fill, so the chosen row matches the panel beside it.
const QColor kInfoBackground(0xF1, 0xF6, 0xFF);
const QColor kRuleGrey(0x94, 0x94, 0x94);

// Striped rows, the chosen row in the info panel's colour between grey rules, and a
// grey rule down the right edge of every other row.
void PaintCellBackground(QPainter& g, const QRect& cell, int row, bool realRow, bool selected)
{
    // Odd rows get the stripe, so row 0 is white; the selected fill is painted over it, and the +
    // 1 is there because QRect::right() is one pixel short of the width.
    g.fillRect(cell, row % 2 == 1 ? kStripe : QColor(255, 255, 255));
    g.setPen(kRuleGrey);
    if (realRow && selected) {
        g.fillRect(cell, kInfoBackground);
        // Row 0 gets no top rule, as it sits right under the tab line at y 80.
        if (row != 0)
            g.drawLine(cell.left(), cell.top(), cell.right() + 1, cell.top());
        g.drawLine(cell.left(), cell.bottom(), cell.right() + 1, cell.bottom());
    } else {
        g.drawLine(cell.right(), cell.top(), cell.right(), cell.bottom() + 1);
    }
}

class PdfListDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        // save and restore keep the pen and font changes out of the view's own painting.
        p->save();
        const bool selected = option.state & QStyle::State_Selected;
        PaintCellBackground(*p, option.rect, index.row(), true, selected);
        p->setPen(QColor(0, 0, 0));
        p->setFont(option.font);
        p->drawText(option.rect.adjusted(6, 0, -4, 0), Qt::AlignVCenter | Qt::AlignLeft | Qt::TextSingleLine,
                    index.data().toString());
        p->restore();
    }
};

// The chart list: four cells a row (shown name, PDF path, info path, artwork path),
// of which the first is shown; the empty rows below the last are striped too.
class PdfListBox : public QTableWidget {
public:
    explicit PdfListBox(QWidget* parent) : QTableWidget(parent)
    {
        // The delegate paints every cell, so stripes and the selection colour come from
        // PaintCellBackground, not from the style.
        setItemDelegate(new PdfListDelegate(this));
        // Headers hidden before the columns come: a shown header measures every new column's
        // caption with its own font.
        horizontalHeader()->hide();
        verticalHeader()->hide();
        // Column 0 holds the shown name and stretches; columns 1–3 keep the PDF, info and artwork
        // paths hidden for pdflist_Change.
        setColumnCount(4);
        verticalHeader()->setDefaultSectionSize(20);
        verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
        horizontalHeader()->setStretchLastSection(false);
        horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
        for (int c = 1; c < 4; ++c)
            setColumnHidden(c, true);
        setShowGrid(false);
        setFrameShape(QFrame::NoFrame);
        setSelectionMode(QAbstractItemView::SingleSelection);
        setSelectionBehavior(QAbstractItemView::SelectRows);
        setEditTriggers(QAbstractItemView::NoEditTriggers);
        setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
        setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        setDragEnabled(false);
        setFocusPolicy(Qt::ClickFocus);
        QFont f = font();
        f.setPixelSize(10);
        setFont(f);
    }

protected:
    void paintEvent(QPaintEvent* e) override
    {
        // Below the real rows, fills from the last row's bottom, or from 0 when empty, down to the
        // viewport's end with unselected stripes; numbering goes on, so after 3 rows the first
        // filler is row 3 and striped.
        QTableWidget::paintEvent(e);
        QPainter g(viewport());
        // Must equal the default row height of 20 set in the constructor.
        const int h = 20;
        int y = rowCount() > 0 ? rowViewportPosition(rowCount() - 1) + rowHeight(rowCount() - 1) : 0;
        for (int row = rowCount(); y < viewport()->height(); ++row, y += h)
            PaintCellBackground(g, QRect(0, y, viewport()->width(), h), row, false, false);
    }
};

// Face strip of a selector tab when the picture registry has none: five 80 x 80
// frames (normal, hover, pressed, disabled, mask) with the folder's emblem above the
// caption: stacked swatch cards for the colour systems, a chart grid for the charts.
QImage SelectorFaces(int index)
{
    // Five 80 × 80 frames stacked 400 high; the first four get their own backs, the fifth from y
    // 320 is filled black.
    QImage strip(80, 400, QImage::Format_ARGB32_Premultiplied);
    strip.fill(Qt::white);
    QPainter g(&strip);
    g.setRenderHint(QPainter::Antialiasing);
    const QColor backs[4] = {QColor(255, 255, 255), QColor(0xF6, 0xF9, 0xFF), kInfoBackground, QColor(0xF4, 0xF4, 0xF4)};
    for (int f = 0; f < 4; ++f) {
        const int top = f * 80;
        g.fillRect(QRect(0, top, 80, 80), backs[f]);
        // Frame 3 is the disabled one: every ink in it turns light grey.
        const bool disabled = f == 3;
        auto ink = [disabled](const QColor& c) { return disabled ? QColor(0xC8, 0xC8, 0xC8) : c; };
        if (index == 0) {
            const QColor cards[3] = {QColor(0x1E, 0x88, 0xE5), QColor(0x43, 0xA0, 0x47), QColor(0xE5, 0x39, 0x35)};
            for (int c = 0; c < 3; ++c) {
                g.save();
                // The three cards turn about a point 44 below the frame's top, at -18, 0 and 18
                // degrees.
                g.translate(40, top + 44);
                g.rotate(-18 + 18 * c);
                g.setPen(QPen(ink(QColor(0x94, 0x94, 0x94)), 1));
                g.setBrush(Qt::white);
                g.drawRoundedRect(QRectF(-9, -30, 18, 32), 3, 3);
                g.fillRect(QRectF(-7, -28, 14, 18), ink(cards[c]));
                g.restore();
            }
        } else {
            for (int r = 0; r < 4; ++r)
                for (int c = 0; c < 4; ++c) {
                    // Cyan rises 25 % a column, magenta 25 % a row, yellow stays 60 of 255; column
                    // 2, row 1 gives cyan 50 × 255 / 100 = 127 and magenta 63.
                    const int cyan = 25 * c, magenta = 25 * r;
                    QColor cell = QColor::fromCmyk(cyan * 255 / 100, magenta * 255 / 100, 60, 0).toRgb();
                    g.fillRect(QRectF(22 + c * 9, top + 12 + r * 9, 8, 8), ink(cell));
                }
            g.setPen(QPen(ink(QColor(0x94, 0x94, 0x94)), 1));
            g.setBrush(Qt::NoBrush);
            // Frame around the 4 × 4 grid, whose 8-pixel cells at a 9-pixel pitch span x 22 to 57.
            g.drawRect(QRectF(20.5, top + 10.5, 38, 38));
        }
    }
    g.fillRect(QRect(0, 320, 80, 80), Qt::black);
    return strip;
}

// Chart and info paths are relative to PDFTVR::ProgramFolder().
QString ProgramPath(const QString& relative) { return QDir(PDFTVR::ProgramFolder()).filePath(relative); }

}

// The window's content: it paints the white areas and the tab line and takes the
// mouse for the splitter.
class PdfTestfilesContent : public QWidget {
public:
    explicit PdfTestfilesContent(wndPDFTestfiles* w) : QWidget(w), window(w)
    {
        // Tracking lets moves without a button reach Event_MouseMove, so the cursor changes over
        // the grip.
        setMouseTracking(true);
        setAutoFillBackground(false);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter g(this);
        g.fillRect(rect(), palette().window());
        // White from the tab line at y 80 to 55 pixels above the bottom, where the button row
        // keeps the window colour; the top-left 80 × 160 block is white too.
        g.fillRect(QRect(0, 80, width(), height() - 135), Qt::white);
        g.fillRect(QRect(0, 0, 80, 160), Qt::white);
        g.setPen(kRuleGrey);
        // activeindex 1 means folder 0 is listed: the tab line leaves a gap under the first tab
        // (0–78), otherwise under the second (78–157).
        if (window->activeindex == 1) {
            g.drawLine(78, 80, width(), 80);
        } else {
            g.drawLine(0, 80, 78, 80);
            g.drawLine(157, 80, width(), 80);
        }
    }
    void mousePressEvent(QMouseEvent* e) override
    {
        const QPoint p = e->position().toPoint();
        // Only left presses that Event_MouseDown takes, those in the grip, are claimed; the rest
        // are ignored so they go on to the parent.
        claimed = e->button() == Qt::LeftButton && window->Event_MouseDown(p.x(), p.y());
        if (!claimed)
            e->ignore();
    }
    void mouseMoveEvent(QMouseEvent* e) override
    {
        const QPoint p = e->position().toPoint();
        // A claimed press with the left button held drags the splitter; any other move only
        // updates the cursor.
        if (claimed && (e->buttons() & Qt::LeftButton))
            window->Event_MouseDrag(p.x(), p.y());
        else
            window->Event_MouseMove(p.x(), p.y());
    }
    void mouseReleaseEvent(QMouseEvent* e) override
    {
        // Event_MouseUp runs only for a press this widget claimed, and claimed is reset for the
        // next press.
        if (claimed) {
            const QPoint p = e->position().toPoint();
            window->Event_MouseUp(p.x(), p.y());
        }
        claimed = false;
    }
    // placeControls returns early while the controls do not exist yet.
    void resizeEvent(QResizeEvent*) override { window->placeControls(); }

private:
    wndPDFTestfiles* window;
    bool claimed = false;
};

// The charts are listed as the folders hold them when the window opens.
void wndPDFTestfiles::Opened()
{
    // Runs before show, so the window appears with folder 0 already listed.
    Event_Open();
    show();
}

wndPDFTestfiles::wndPDFTestfiles()
    : SingleToolWindow(QStringLiteral("wndPDFTestfiles"), PDFTestfilesTool::Row())
{
    setAttribute(Qt::WA_DeleteOnClose);
    // Order matters: Layout gets the menu bar and canvas, _CreateControls0 builds on the canvas,
    // AddMenuHandlers uses the bar's actions, and the controls are opened last.
    Layout();
    _CreateControls0();
    AddMenuHandlers();
    sel0->open();
    sel1->open();
    openButton->open();
    infoPanel->open();
}

wndPDFTestfiles::~wndPDFTestfiles() = default;

void wndPDFTestfiles::Layout()
{
    menus = mnuXFiles::Get();
    canvas = MakeContent(new PdfTestfilesContent(this));
    // The content is 520 wide, at least 320 high; only the height can change.
    const int bar = menus->sizeHint().height();
    setMinimumSize(520, 320 + bar);
    setMaximumSize(520, 32000);
    resize(520, 480 + bar);
}

void wndPDFTestfiles::_CreateControls0()
{
    // Each tab's face strip comes from the picture registry, or from SelectorFaces when the
    // registry has none.
    auto makeSelector = [this](int index, const char* face, const QString& caption, int value, int left) {
        auto* s = new selectors(index, canvas);
        s->setObjectName(QStringLiteral("selectors"));
        s->Faces = Pictures::GetFrames(QString::fromLatin1(face));
        if (s->Faces.isNull())
            s->Faces = SelectorFaces(index);
        s->setCaption(caption);
        s->Value = value;
        s->Sticky = true;
        s->CanUnpress = false;
        s->TextFont = QStringLiteral("System");
        s->TextSize = 10;
        s->CaptionAlign = 1;
        s->TextXOffset = 0;
        s->TextYOffset = 25;
        s->setCaptionColor(QColor(0, 0, 0));
        s->setBold(false);
        s->BoldWhenPressed = false;
        s->AutoresizeFace = true;
        s->HasMenu = false;
        s->setFocusPolicy(Qt::NoFocus);
        s->setGeometry(left, 0, 80, 80);
        connect(s, &iButton::Unpressed, this, [this] { selectors_Unpressed(); });
        connect(s, &iButton::QuickPressed, this, [this, index] { selectors_QuickPressed(index); });
        return s;
    };
    // sel0 starts with Value 1 and sel1 with 0, as Event_Open lists folder 0; at -1 and 78 the two
    // tabs overlap by one pixel.
    sel0 = makeSelector(0, "systeme", QStringLiteral("Farbsysteme"), 1, -1);
    sel1 = makeSelector(1, "tavorin", QStringLiteral("Tavorinen"), 0, 78);

    list = new PdfListBox(canvas);
    list->setObjectName(QStringLiteral("pdflist"));
    list->setGeometry(0, 81, 260, 344);
    // Every selection change, clearing included, runs pdflist_Change.
    connect(list, &QTableWidget::itemSelectionChanged, this, [this] { pdflist_Change(); });

    openButton = new iButton(canvas);
    openButton->setObjectName(QStringLiteral("pdfopen"));
    openButton->Faces = Pictures::GetFrames(QStringLiteral("emptyfacewide24"));
    openButton->setCaption(QStringLiteral("Öffnen"));
    openButton->Sticky = false;
    openButton->CanUnpress = true;
    openButton->Value = 0;
    openButton->TextFont = QStringLiteral("System");
    openButton->TextSize = 10;
    openButton->CaptionAlign = 1;
    openButton->setCaptionColor(QColor(0, 0, 0));
    openButton->AutoresizeFace = true;
    openButton->setFocusPolicy(Qt::NoFocus);
    openButton->setGeometry(380, 443, 120, 22);
    connect(openButton, &iButton::Action, this, [this] { pdfopen_Action(); });
    // Keeps the menu's Öffnen item in step with the button whenever its enabled state changes.
    connect(openButton, &iButton::EnabledStatusChanged, this, [this] { Event_EnableMenuItems(); });

    infoPanel = new InfoCanvas(canvas);
    infoPanel->setObjectName(QStringLiteral("info"));
    infoPanel->Background = kInfoBackground;
    infoPanel->setTextFont(QStringLiteral("System"));
    infoPanel->setTextSize(10);
    infoPanel->setGutter(9);
    infoPanel->setInset(7);
    infoPanel->setTextOffset(80);
    infoPanel->setText(QString());
    infoPanel->setGeometry(260, 81, 260, 344);
    // Event_MouseDrag sets this width again each time the border moves.
    infoPanel->setWSize(260);
    // Presses on the panel are the window's: its left strip is the splitter grip.
    infoPanel->setAttribute(Qt::WA_TransparentForMouseEvents);
    infoPanel->setFocusPolicy(Qt::NoFocus);
}

void wndPDFTestfiles::AddMenuHandlers()
{
    // The menu bar is shared, so each window connects its own handlers with itself as context, and
    // Qt removes them when the window is deleted.
    connect(menus->mnuPDFClose, &QAction::triggered, this, [this] { _mnuPDFClose_Action(); });
    connect(menus->mnuPDFTavorin, &QAction::triggered, this, [this] { _mnuPDFTavorin_Action(); });
    connect(menus->mnuPDFOpenfile, &QAction::triggered, this, [this] { _mnuPDFOpenfile_Action(); });
    connect(menus->mnuPDFSystem, &QAction::triggered, this, [this] { _mnuPDFSystem_Action(); });
}

void wndPDFTestfiles::Event_Open()
{
    // No row is chosen after relisting, so the button starts disabled; activeindex 1 pairs with
    // folder 0 as in selectorPRESS.
    openButton->Disable();
    activeindex = 1;
    ListPdfs(0);
    isDRAGGING = false;
    setCursorShape(Qt::ArrowCursor);
    Event_EnableMenuItems();
}

void wndPDFTestfiles::Event_EnableMenuItems()
{
    // The checks cover calls made before the bar or the button exists.
    if (menus && menus->mnuPDFOpenfile)
        menus->mnuPDFOpenfile->setEnabled(openButton && openButton->iEnabled());
}

void wndPDFTestfiles::Event_Activate()
{
    ToolWindow::Event_Activate();
    // The bar is shared among windows, so on activation its item is set again from this window's
    // button.
    Event_EnableMenuItems();
}

void wndPDFTestfiles::placeControls()
{
    // resize() in Layout reaches resizeEvent before _CreateControls0 has made the list.
    if (!canvas || !list)
        return;
    const int w = canvas->width(), h = canvas->height();
    // The list keeps the width the splitter gave it; list and panel end 55 pixels above the
    // bottom, so height 480 gives 344, as first set in _CreateControls0.
    list->setGeometry(0, 81, list->width(), std::max(0, h - 136));
    infoPanel->setGeometry(infoPanel->x(), 81, w - infoPanel->x(), std::max(0, h - 136));
    // At width 520 and height 480 this is 380, 443, the button's first position.
    openButton->move(w - 140, h - 37);
}

QString wndPDFTestfiles::ChartFolder(int index)
{
    return ProgramPath(index == 0 ? QStringLiteral("pdf/swatchbooks") : QStringLiteral("pdf/tavorins"));
}

void wndPDFTestfiles::ListPdfs(int index)
{
    const QDir folder(ChartFolder(index));
    // A missing folder leaves the list and the info panel as they are.
    if (!folder.exists())
        return;
    // Blocked so clearing the rows does not run pdflist_Change; the panel and button are reset
    // directly below.
    list->blockSignals(true);
    list->setRowCount(0);
    list->blockSignals(false);
    clearInfo();
    if (openButton->iEnabled())
        openButton->Disable();
    // Linux folders have no order of their own; the charts come in name order, as the
    // file manager shows them.
    const QFileInfoList items =
        folder.entryInfoList(QDir::Files | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase | QDir::LocaleAware);
    for (const QFileInfo& item : items) {
        const QString name = item.fileName();
        if (item.isHidden() || name.size() < 3 || name.right(3).compare(QLatin1String("pdf"), Qt::CaseInsensitive) != 0)
            continue;
        const int row = list->rowCount();
        list->insertRow(row);
        // The shown name drops the last four characters, so "Chart A.pdf" shows as "Chart A"; the
        // info and artwork cells stay empty until the row is chosen.
        list->setItem(row, 0, new QTableWidgetItem(name.left(std::max(0, int(name.size()) - 4))));
        list->setItem(row, 1, new QTableWidgetItem(item.absoluteFilePath()));
        list->setItem(row, 2, new QTableWidgetItem(QString()));
        list->setItem(row, 3, new QTableWidgetItem(QString()));
    }
    list->clearSelection();
    Event_EnableMenuItems();
}

// The info panel without text and artwork, drawn once, and only when it shows either.
void wndPDFTestfiles::clearInfo()
{
    if (!infoPanel->Text().isEmpty() || !infoPanel->Icon().isNull())
        infoPanel->UpdateTo(QString(), QImage());
}

void wndPDFTestfiles::pdflist_Change()
{
    const QList<QTableWidgetSelectionRange> ranges = list->selectedRanges();
    // With single selection, the first range's top row is the chosen row, -1 when nothing is
    // selected.
    const int row = ranges.isEmpty() ? -1 : ranges.first().topRow();
    if (row < 0 || row >= list->rowCount()) {
        clearInfo();
        if (openButton->iEnabled())
            openButton->Disable();
        return;
    }
    auto cell = [this, row](int c) { return list->item(row, c) ? list->item(row, c)->text() : QString(); };
    currentpdf = cell(1);
    const QString name = cell(0);
    // Info and artwork are found by the shown name: row "Chart A" looks for Colour
    // Systems/Info/Chart A.txt and Chart A.jpg.
    const QString infoFile = ProgramPath(QStringLiteral("Colour Systems/Info/") + name + QStringLiteral(".txt"));
    const QString artFile = ProgramPath(QStringLiteral("Colour Systems/Info/") + name + QStringLiteral(".jpg"));
    // Found paths are kept in the row's hidden cells, empty when the file is absent, and read back
    // as currentinfo and currentart.
    list->item(row, 2)->setText(ObjectExtends::reallyExists(infoFile) ? infoFile : QString());
    list->item(row, 3)->setText(ObjectExtends::reallyExists(artFile) ? artFile : QString());
    currentinfo = cell(2);
    currentart = cell(3);
    infoPanel->UpdateTo(getInfo(currentinfo), getArtwork(currentart));
    // The button follows whether the PDF exists now, not when it was listed, and is set only when
    // its state differs.
    const bool exists = ObjectExtends::reallyExists(currentpdf);
    if (openButton->iEnabled() != exists)
        openButton->setiEnabled(exists);
    Event_EnableMenuItems();
}

QString wndPDFTestfiles::getInfo(const QString& file)
{
    // An empty path means pdflist_Change found no info file for the row.
    if (file.isEmpty())
        return QStringLiteral("No info for this system");
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly))
        return QString();
    static const QRegularExpression lineEnds(QStringLiteral("\r\n|\r|\n"));
    QString text = LineSplitter::DecodeText(f.readAll());
    // CRLF and lone CR become LF before the German section is cut out.
    text.replace(lineEnds, QStringLiteral("\n"));
    // The list shows what the library entry shows: an "[English]" after the German
    // section is not cut off here, unlike in the info windows.
    QString result = InfoText::GermanSection(text, InfoText::Rule::Library);
    // A file without a German section gets a German hint instead.
    if (result.isEmpty())
        result = QStringLiteral("Für dieses System gibt es keine Information. \r\n"
                                "Rechtsklicken und wählen Sie \"Information ändern\" oder ziehen Sie eine "
                                "Textdatei in den Informationsbereich, um einen Informationstext hinzuzufügen.");
    return result;
}

QImage wndPDFTestfiles::getArtwork(const QString& file)
{
    QImage art(64, 64, QImage::Format_ARGB32_Premultiplied);
    art.fill(Qt::transparent);
    QImage picture;
    if (!file.isEmpty())
        picture.load(file);
    {
        // The painter lives only in this block, so it has ended before art is returned.
        QPainter g(&art);
        g.setRenderHint(QPainter::Antialiasing);
        if (!picture.isNull()) {
            g.setRenderHint(QPainter::SmoothPixmapTransform);
            // The picture is stretched to 64 × 64 without keeping its proportions.
            g.drawImage(QRect(0, 0, 64, 64), picture);
        } else {
            QPainterPath frame;
            frame.addRoundedRect(QRectF(0, 0, 64, 64), 8, 8);
            g.fillPath(frame, Qt::white);
            g.setPen(QPen(QColor(0xCC, 0xCC, 0xCC), 3));
            g.drawRoundedRect(QRectF(1.5, 1.5, 61, 61), 8, 8);
            g.setPen(QPen(Qt::white, 3));
            // White 3-pixel lines at 7.5, 19.5, 31.5, 43.5 and 55.5 both ways cut the placeholder
            // and its border into a grid.
            for (int p = 6; p <= 58; p += 12) {
                g.drawLine(QPointF(p + 1.5, -12), QPointF(p + 1.5, 70));
                g.drawLine(QPointF(-12, p + 1.5), QPointF(70, p + 1.5));
            }
        }
        // Only the rounded square shows: corners of 18 x 18.
        QPainterPath mask;
        mask.addRoundedRect(QRectF(0, 0, 64, 64), 9, 9);
        QImage alpha(64, 64, QImage::Format_ARGB32_Premultiplied);
        alpha.fill(Qt::transparent);
        QPainter m(&alpha);
        m.setRenderHint(QPainter::Antialiasing);
        m.fillPath(mask, Qt::black);
        m.end();
        // DestinationIn keeps the art only where the mask is opaque, so outside the rounded square
        // it turns transparent.
        g.setCompositionMode(QPainter::CompositionMode_DestinationIn);
        g.drawImage(0, 0, alpha);
    }
    return art;
}

void wndPDFTestfiles::selectorPRESS(int index)
{
    // The other tab is released and activeindex takes the other index, so pressing index 1 gives 0
    // and moves the tab line's gap under the second tab.
    ListPdfs(index);
    selector(1 - index)->Unpress(false);
    activeindex = 1 - index;
    canvas->update();
    sel0->update();
    sel1->update();
}

void wndPDFTestfiles::selectors_QuickPressed(int index) { selectorPRESS(index); }

void wndPDFTestfiles::pdfopen_Action()
{
    // Checked again, as the file may be gone since the row was chosen.
    if (ObjectExtends::reallyExists(currentpdf))
        AppRelated::OpenUrl(QUrl::fromLocalFile(currentpdf));
}

bool wndPDFTestfiles::_mnuPDFSystem_Action()
{
    // Calls PressSticky on the first tab, then takes the same path as a quick press on it.
    sel0->PressSticky(false);
    selectorPRESS(0);
    return true;
}

bool wndPDFTestfiles::_mnuPDFTavorin_Action()
{
    sel1->PressSticky(false);
    selectorPRESS(1);
    return true;
}

bool wndPDFTestfiles::_mnuPDFOpenfile_Action()
{
    // Does nothing while the button is disabled, so the menu opens only what the button could.
    if (openButton->iEnabled())
        pdfopen_Action();
    return true;
}

bool wndPDFTestfiles::_mnuPDFClose_Action()
{
    // With WA_DeleteOnClose, closing also deletes the window.
    close();
    return true;
}

bool wndPDFTestfiles::inGrip(int x, int y) const
{
    // The grip is the open strip 1 to 6 pixels right of the panel's left edge, x 261–266 with the
    // panel at 260, over the panel's height.
    return x > infoPanel->x() && x < infoPanel->x() + 7 && y > infoPanel->y() &&
           y < infoPanel->y() + infoPanel->height();
}

void wndPDFTestfiles::setCursorShape(Qt::CursorShape shape)
{
    // Skips setCursor when nothing changes, as this runs on every mouse move.
    if (cursorShape == shape)
        return;
    cursorShape = shape;
    canvas->setCursor(shape);
}

void wndPDFTestfiles::Event_MouseMove(int x, int y)
{
    // While dragging, the split cursor stays wherever the mouse is.
    if (isDRAGGING)
        return;
    setCursorShape(inGrip(x, y) ? Qt::SplitHCursor : Qt::ArrowCursor);
}

bool wndPDFTestfiles::Event_MouseDown(int x, int y)
{
    if (inGrip(x, y)) {
        setCursorShape(Qt::SplitHCursor);
        // Starting the drag here and returning true makes the content widget claim the press.
        isDRAGGING = true;
        return true;
    }
    setCursorShape(Qt::ArrowCursor);
    return false;
}

void wndPDFTestfiles::Event_MouseDrag(int x, int)
{
    setCursorShape(Qt::SplitHCursor);
    const int w = canvas->width();
    // The border stays between x 120 and 200 pixels short of the right edge, 120–320 at width 520;
    // positions outside are ignored, not clamped.
    if (x < 120 || x > w - 200)
        return;
    // Moving right, the list grows before the panel moves; moving left, the panel moves before the
    // list shrinks, so they overlap at each step instead of leaving a gap. The width w - x keeps
    // the panel's right edge at the canvas edge.
    if (x > infoPanel->x()) {
        list->resize(x, list->height());
        infoPanel->move(x, infoPanel->y());
        infoPanel->setWSize(w - x);
    } else if (x < infoPanel->x()) {
        infoPanel->setWSize(w - x);
        infoPanel->move(x, infoPanel->y());
        list->resize(x, list->height());
    }
}

void wndPDFTestfiles::Event_MouseUp(int, int)
{
    isDRAGGING = false;
    setCursorShape(Qt::ArrowCursor);
}
