#include "tools/values/wndColourValues.h"
#include "tools/values/mnuColval.h"

#include "colour/ColorEngineSetup.h"
#include "colour/EasyColor.h"
#include "controls/SearchField.h"
#include "controls/barCanvas.h"
#include "controls/iButton.h"
#include "controls/pick/colorSampleCanvas.h"
#include "controls/pick/registeredListBox.h"
#include "platform/dialogs/PaintArea.h"
#include "platform/dialogs/AppRelated.h"
#include "platform/dialogs/ObjectExtends.h"
#include "platform/shell/ToolRegistry.h"
#include "platform/dialogs/wndFullScreen.h"
#include "platform/pictures/ColourChip.h"
#include "platform/pictures/Pictures.h"
#include "platform/text/InfoText.h"
#include "platform/text/LineSplitter.h"
#include "platform/text/NumberText.h"
#include "reports/PDFTVR.h"
#include "systems/CSFiles.h"
#include "systems/ui/SystemsUi.h"

#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QComboBox>
#include <QCursor>
#include <QEvent>
#include <QFile>
#include <QFileInfo>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QTextEdit>
#include <QTimer>

namespace {

wndColourValues::MenuChooser& chooser()
{
    static wndColourValues::MenuChooser c;
    return c;
}

// A static text that tells the window about a mouse press (the hidden export).
class ValueLabel : public QLabel {
public:
    std::function<void(Qt::KeyboardModifiers)> pressed;
    using QLabel::QLabel;

protected:
    void mousePressEvent(QMouseEvent* e) override
    {
        if (pressed)
            pressed(e->modifiers());
        QLabel::mousePressEvent(e);
    }
};

// Swallows the mouse wheel over the system popup, so that turning it never changes the system.
class WheelBlock : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject*, QEvent* e) override { return e->type() == QEvent::Wheel; }
};

QString fmt(double v, const char16_t* pattern) { return NumberText::Format(v, pattern); }

const QString kBar0 = QStringLiteral("RGB/HLC/L*a*b*");

}

const QStringList& wndColourValues::ChipFormats()
{
    static const QStringList f{QStringLiteral("Farbprobe"), QStringLiteral("Farbprobe/Name"),
                               QStringLiteral("Farbprobe/Name/L*a*b*"), QStringLiteral("Farbprobe/Name/RGB"),
                               QStringLiteral("Farbprobe/Name/CMYK")};
    return f;
}

void wndColourValues::SetMenuChooser(MenuChooser c) { chooser() = std::move(c); }

// ---------------------------------------------------------------------------------------
// Construction

void wndColourValues::Opened()
{
    OpenControls();
    Event_Open();
    show();
}

wndColourValues::wndColourValues()
    : SingleToolWindow(QStringLiteral("wndColourValues"), QStringLiteral("Farbwerte"),
                       QStringLiteral("colourvalues.htm"), mnuColval::Get())
{
    setAttribute(Qt::WA_DeleteOnClose);
    mnuColval* bar = mnuColval::Get();
    connect(bar, &mnuColval::SavePdf, this, &wndColourValues::exportToPDF);
    connect(bar, &mnuColval::FullScreen, this, [this](int i) { bFullScreen[std::size_t(i)]->Push(); });
    connect(bar->ColorValuesMenu(), &QMenu::aboutToShow, this, [this, bar] {
        bar->ColValPDF()->setEnabled(extensions[2]->iEnabled());
        const bool full = bFullScreen[0]->iEnabled();
        bar->FullScreenMenu()->setEnabled(full);
        for (QAction* a : {bar->FullScreenLab(), bar->FullScreenK(), bar->FullScreenN(), bar->FullScreenZ()})
            a->setEnabled(full);
    });
    auto* area = new PaintArea(this);
    area->setObjectName(QStringLiteral("content"));
    area->painter = [this](QPainter& g) { PaintContent(g); };
    content = area;
    setCentralWidget(content);
    SetFixedContentSize(content, 481, 509);
    for (auto* inks : {&mKrgb, &mNrgb, &mZrgb})
        inks->fill(QColor(0, 0, 0));
    CreateControls();
}

wndColourValues::~wndColourValues() = default;

void wndColourValues::CreateControls()
{
    QWidget* c = content;
    const QFont f10 = PixelFont(10);
    auto picButton = [c](const QString& name, const QString& face, int x, int y, int w, int h) {
        auto* b = new iButton(c);
        b->setObjectName(name);
        b->Faces = Pictures::Get(face);
        b->setGeometry(x, y, w, h);
        return b;
    };
    auto bar = [c](int index, int x, int y, const QString& caption, const QString& tag) {
        auto* b = new barCanvas(c);
        b->setObjectName(QStringLiteral("cvBars%1").arg(index));
        b->setGeometry(x, y, 220, 20);
        b->setCaption(caption);
        b->setBold(true);
        b->setBorderRight(true);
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
    auto fsButton = [&](int index, int y) {
        auto* b = picButton(QStringLiteral("bFullScreen%1").arg(index), QStringLiteral("fsexpandtab20"), 461, y, 20, 20);
        b->borderTop = index > 0;
        b->setToolTip(QStringLiteral("Ansicht vergrößern"));
        connect(b, &iButton::Action, this, [this, index] { bFullScreen_Action(index); });
        return b;
    };

    announce = new QTimer(this);
    announce->setObjectName(QStringLiteral("announce"));
    announce->setInterval(20);
    connect(announce, &QTimer::timeout, this, &wndColourValues::announce_Action);

    const char* extFaces[3] = {"colexport24", "showin3d24", "exportpdf24"};
    const QString extTags[3] = {
        QStringLiteral("Farbton in die Zwischenablage kopieren. Rechtsklick für weitere Optionen..."),
        QStringLiteral("Zeige diese Farbe im 3D Farbraum"), QStringLiteral("Als PDF speichern...")};
    for (int i = 0; i < 3; ++i) {
        extensions[i] = picButton(QStringLiteral("extensions%1").arg(i), QLatin1String(extFaces[i]), 399 + 26 * i,
                                  477, 24, 24);
        extensions[i]->setToolTip(extTags[i]);
        extensions[i]->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(extensions[i], &iButton::Action, this, [this, i] { extensions_Action(i); });
        connect(extensions[i], &QWidget::customContextMenuRequested, this,
                [this, i](const QPoint&) { extensions_ConstructContextualMenu(i); });
    }

    auto* msg = new PaintArea(c);
    msg->setObjectName(QStringLiteral("copymsg"));
    msg->setGeometry(245, 514, 151, 34);
    msg->painter = [this](QPainter& g) {
        if (!clipct.isNull())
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
    pmSystems->installEventFilter(new WheelBlock(pmSystems));
    connect(pmSystems, &QComboBox::currentIndexChanged, this, [this](int) { pmSystems_Change(); });

    lstColors = new registeredListBox(c);
    lstColors->setObjectName(QStringLiteral("lstColors"));
    lstColors->setGeometry(7, 58, 226, 409);
    lstColors->setColumnCount(5);
    lstColors->setColumnWidths(QStringLiteral("100%, 0, 0, 0, 0"));
    lstColors->verticalHeader()->setMinimumSectionSize(16);
    lstColors->verticalHeader()->setDefaultSectionSize(16);
    lstColors->setFont(f10);
    lstColors->setToolTip(QStringLiteral("Verfügbare Farben"));
    lstColors->CellBackgroundPaint = [this](QPainter& g, int row, int column, const QSize& cell) {
        if (column != 0 || !xColor)
            return false;
        xColor->SetTo(QStringLiteral("L*a*b*"), NumberText::Val(lstColors->Cell(row, 1)),
                      NumberText::Val(lstColors->Cell(row, 2)), NumberText::Val(lstColors->Cell(row, 3)),
                      lstColors->Cell(row, 0));
        g.fillRect(QRect(0, 0, cell.height(), cell.height()), xColor->getRGBColor());
        return true;
    };
    lstColors->CellTextPaint = [this](QPainter& g, int row, int column, int, int, const QSize& cell) {
        if (column != 0)
            return false;
        const bool selected = row == lstColors->ListIndex();
        const int h = cell.height();
        g.fillRect(QRect(h - 5, 0, cell.width() - (h - 5), h), selected ? QColor(0x55, 0x5A, 0x55) : QColor(0xFF, 0xFF, 0xFF));
        const QFont f = PixelFont(10, selected);
        g.setFont(f);
        g.setPen(selected ? QColor(0xFF, 0xFF, 0xFF) : QColor(0, 0, 0));
        g.drawText(QPoint(h + 2, QFontMetrics(f).ascent() + 2), lstColors->Cell(row, 0));
        return true;
    };
    lstColors->CellClick = [this](int row, int, int, int) {
        lstColors->setListIndex(row);
        return false;
    };
    lstColors->KeyDown = [this](QKeyEvent* e) {
        if (lstColors->ListIndex() >= 0 && (e->modifiers() & (Qt::ControlModifier | Qt::MetaModifier))
            && e->key() == Qt::Key_C)
            CopySampleToClipboard(true);
        return false;
    };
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
    const int order[12] = {0, 1, 2, 3, 7, 6, 5, 4, 8, 9, 10, 11};
    for (int n : order) {
        auto* s = new PaintArea(c);
        s->setObjectName(QStringLiteral("cvcmyks%1").arg(n));
        s->setGeometry(246 + 50 * (n % 4), gradeTops[n / 4], 15, 26);
        static const QColor stems[4] = {QColor(0x00, 0x91, 0xCF), QColor(0xCC, 0x00, 0x6A), QColor(0xFF, 0xF1, 0x0B),
                                        QColor(0x00, 0x01, 0x00)};
        s->painter = [this, n](QPainter& g) {
            const std::array<QColor, 5>& inks = n / 4 == 0 ? mKrgb : n / 4 == 1 ? mNrgb : mZrgb;
            paintChannel(g, stems[n % 4], inks[std::size_t(n % 4)]);
        };
        cvcmyks[std::size_t(n)] = s;
    }
    for (int i = 1; i < 4; ++i)
        cmyk_K[i] = label(QStringLiteral("cmyk_K%1").arg(i), inkTexts[i], inkX[i], 229, 30);
    for (int i = 0; i < 4; ++i)
        cmyk_N[i] = label(QStringLiteral("cmyk_N%1").arg(i), inkTexts[i], inkX[i], 333, 30);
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
    holder->painter = [holder](QPainter& g) {
        g.fillRect(QRect(0, 20, 240, holder->height() - 20), QColor(0xFF, 0xFF, 0xFF));
        const QImage bar = Pictures::Get(QStringLiteral("accbar"));
        if (!bar.isNull())
            g.drawImage(QRect(0, 0, 240, 20), bar, QRect(0, 0, std::min(128, bar.width()), std::min(20, bar.height())));
    };
    cvHolder = holder;
    tmrInfo = new QTimer(this);
    tmrInfo->setObjectName(QStringLiteral("tmrInfo"));
    tmrInfo->setInterval(50);
    connect(tmrInfo, &QTimer::timeout, this, &wndColourValues::tmrInfo_Action);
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
    closeInfo->Faces = Pictures::Get(QStringLiteral("xclos"));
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
    efInfo->setStyleSheet(QStringLiteral("QTextEdit { background: white; color: black; }"));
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
    closeInfo->open();
    for (iButton* b : extensions)
        b->setiEnabled(true);
    for (iButton* b : bFullScreen)
        b->setiEnabled(true);
    closeInfo->setiEnabled(true);
    iSysInfo->setiEnabled(true);
    for (colorSampleCanvas* s : theSample)
        s->open();
    srcColors->open();
    xColor = std::make_unique<CompleteColor>();
    // pmSystems' opening.
    pmSystems->setFont(PixelFont(11));
    mListColorIndex = -1;
    CSFiles::PopulateCLFPopup(pmSystems);
}

void wndColourValues::Event_Open()
{
    mListColorIndex = 0;
    // The copy message: a mid-grey plate, two-thirds opaque, top corners rounded.
    clipct = QImage(copymsg->size(), QImage::Format_ARGB32_Premultiplied);
    if (!clipct.isNull()) {
        clipct.fill(Qt::transparent);
        QPainter p(&clipct);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        QColor plate(0x99, 0x99, 0x99);
        plate.setAlpha(255 - 0x55);
        p.setBrush(plate);
        p.drawRoundedRect(QRectF(0, 0, clipct.width(), clipct.height() + 20), 4, 4);
    }
    mITop = content->height() - cvHolder->height();
    mIDir = -20;
    const QStringList fields = ColorEngineSetup::StartWindowColor.split(u'|');
    auto field = [&fields](int i) { return i < fields.size() ? NumberText::Val(fields[i]) : 0.0; };
    if (field(0) == double(int(StartColorKind::SystemColor))) {
        const int system = int(field(1));
        const int row = int(field(2));
        // A stored system that the popup no longer has: the first system, no row.
        if (system >= 0 && system < pmSystems->count()) {
            mListColorIndex = row;
            selectSystemRow(system);
        } else {
            mListColorIndex = -1;
        }
    } else if (lstColors->rowCount() > 0) {
        lstColors->setListIndex(0);
    }
    if (AppRelated::FullscreenOnAir)
        if (auto* fs = wndFullScreen::Existing())
            fs->close();
}

// Selecting a system by code runs its change handling once, also for the row it shows.
void wndColourValues::selectSystemRow(int systemIndex)
{
    {
        const QSignalBlocker block(pmSystems);
        pmSystems->setCurrentIndex(systemIndex);
    }
    pmSystems_Change();
}

void wndColourValues::PaintContent(QPainter& g)
{
    g.fillRect(QRect(241, 0, 240, content->height()), QColor(0xFF, 0xFF, 0xFF));
    g.setPen(QColor(0x7F, 0x7F, 0x7F));
    g.drawLine(240, 0, 240, content->height());
}

QString wndColourValues::selectedName() const
{
    const int r = lstColors->ListIndex();
    return r >= 0 ? lstColors->Cell(r, 0) : QString();
}

// ---------------------------------------------------------------------------------------
// System choice, list and search

void wndColourValues::pmSystems_Change()
{
    iPath.clear();
    pPath.clear();
    const QString name = pmSystems->currentText();
    QString file;
    if (CSFiles::ColourSystems && CSFiles::ColourSystems->contains(name))
        file = CSFiles::ColourSystems->value(name);
    QFile probe(file);
    // A system that cannot be loaded is not taken: the popup goes back to the system whose
    // colours the list holds, so that no value, start colour or report names a system
    // whose colours are not the ones shown.
    if (!ObjectExtends::reallyExists(file) || !probe.open(QIODevice::ReadOnly)) {
        if (loadedSystem >= 0 && loadedSystem < pmSystems->count() && loadedSystem != pmSystems->currentIndex()) {
            const QSignalBlocker block(pmSystems);
            pmSystems->setCurrentIndex(loadedSystem);
        }
        srcColors->Reset();
        return;
    }
    probe.close();
    {
        const QSignalBlocker block(lstColors);
        lstColors->setRowCount(0);
        CSFiles::ReadSystemToList(file, lstColors);
        if (lstColors->columnCount() != 5) {
            lstColors->setColumnCount(5);
            lstColors->setColumnWidths(QStringLiteral("100%, 0, 0, 0, 0"));
        }
        lstColors->clearSelection();
    }
    loadedSystem = pmSystems->currentIndex();
    if (mListColorIndex != -1 && mListColorIndex < lstColors->rowCount())
        lstColors->setListIndex(mListColorIndex);
    mListColorIndex = -1;
    iSysInfo->Disable();
    const QString fileName = QFileInfo(file).fileName();
    const QString stem = fileName.left(fileName.size() - 3);
    const QString info = CSFiles::CSystemsFolder + QStringLiteral("/Info/");
    if (ObjectExtends::reallyExists(info + stem + QStringLiteral("txt"))) {
        iPath = QFileInfo(info + stem + QStringLiteral("txt")).absoluteFilePath();
        iSysInfo->Enable();
    } else {
        iPath = QStringLiteral("no info");
    }
    pPath = ObjectExtends::reallyExists(info + stem + QStringLiteral("jpg"))
        ? QFileInfo(info + stem + QStringLiteral("jpg")).absoluteFilePath()
        : QStringLiteral("sys");
    if (cvHolder->y() == mITop)
        InitInfo();
    srcColors->Reset();
}

void wndColourValues::srcColors_SearchFirst(const QString& text) { ObjectExtends::SearchIndex(lstColors, text, 0, true); }

void wndColourValues::srcColors_SearchNext(const QString& text) { ObjectExtends::SearchIndex(lstColors, text, 0, false); }

// ---------------------------------------------------------------------------------------
// Values of the selected colour

void wndColourValues::fillGrade(EasyColor& colour, int slot, int sample, std::array<QLabel*, 4>& labels,
                                std::array<QColor, 5>& inks)
{
    const std::size_t s = std::size_t(slot);
    xColor->SetTo(QStringLiteral("L*a*b*"), colour.deltaL[s], colour.deltaA[s], colour.deltaB[s], QString());
    theSample[std::size_t(sample)]->SetColor(xColor->H, xColor->L(), xColor->C, xColor->getRGBColor(), false);
    const int32_t ink[4] = {colour.Cyan[s], colour.Magenta[s], colour.Yellow[s], colour.Black[s]};
    for (int i = 0; i < 4; ++i)
        labels[std::size_t(i)]->setText(fmt(ink[i], u"###"));
    for (int i = 0; i < 4; ++i) {
        float p[4] = {0, 0, 0, 0};
        p[i] = float(ink[i]);
        xColor->CMYKSetTo(p[0], p[1], p[2], p[3], false);
        inks[std::size_t(i)] = xColor->getRGBColor();
    }
}

void wndColourValues::lstColors_SelectedColor(const EasyColor* given)
{
    ColorEngineSetup::StartWindowColor = QStringLiteral("%1|%2|%3|0|0")
                                             .arg(int(StartColorKind::SystemColor))
                                             .arg(pmSystems->currentIndex())
                                             .arg(lstColors->ListIndex());
    if (!given)
        return;
    EasyColor colour = *given;
    mClipboardText.clear();
    showhidevalues(true);
    cvBars[0]->setCaption(kBar0);
    for (int i = 0; i < 4; ++i)
        cvBars[std::size_t(i)]->Enable(true);
    for (iButton* b : bFullScreen)
        b->Enable();
    for (iButton* b : extensions)
        b->Enable();
    const QColor rgb = colour.RGBColor();
    theSample[0]->SetColor(colour.H(), colour.L, colour.C(), rgb, false);
    lblFieldValues[0]->setText(QStringLiteral("L*a*b*: ") + fmt(colour.L, u"###.00") + QStringLiteral("  ")
                               + fmt(colour.a, u"-###.00") + QStringLiteral("  ") + fmt(colour.b, u"-###.00"));
    lblFieldValues[1]->setText(QStringLiteral("HLC: ") + fmt(colour.H(), u"###") + QStringLiteral("  ")
                               + fmt(colour.L, u"###") + QStringLiteral("  ") + fmt(colour.C(), u"###"));
    rgb_V[0]->setText(fmt(colour.Red, u"###"));
    rgb_V[1]->setText(fmt(colour.Green, u"###"));
    rgb_V[2]->setText(fmt(colour.Blue, u"###"));
    ColorEngineSetup::Lab2CMYK(colour);
    fillGrade(colour, 0, 1, cmyk_K, mKrgb);
    ColorEngineSetup::Lab2CMYK_N(colour);
    fillGrade(colour, 2, 2, cmyk_N, mNrgb);
    ColorEngineSetup::Lab2CMYK_Z(colour);
    fillGrade(colour, 3, 3, cmyk_Z, mZrgb);
    for (QWidget* s : cvcmyks)
        s->update();
    for (QWidget* s : cvrgbs)
        s->update();
    auto cmykLine = [&colour](int slot) {
        const std::size_t s = std::size_t(slot);
        return fmt(colour.Cyan[s], u"###") + QStringLiteral("  ") + fmt(colour.Magenta[s], u"###")
            + QStringLiteral("  ") + fmt(colour.Yellow[s], u"###") + QStringLiteral("  ")
            + fmt(colour.Black[s], u"###");
    };
    const QString eol = QStringLiteral("\n");
    mClipboardText = selectedName() + eol
        + QStringLiteral("    L*a*b*: ") + fmt(colour.L, u"###.00") + QStringLiteral("  ") + fmt(colour.a, u"-###.00")
        + QStringLiteral("  ") + fmt(colour.b, u"-###.00") + eol
        + QStringLiteral("        RGB: ") + fmt(colour.Red, u"###") + QStringLiteral("  ") + fmt(colour.Green, u"###")
        + QStringLiteral("  ") + fmt(colour.Blue, u"###") + eol
        + QStringLiteral("        HLC: ") + fmt(colour.H(), u"###") + QStringLiteral("  ") + fmt(colour.L, u"###")
        + QStringLiteral("  ") + fmt(colour.C(), u"###") + eol
        + QStringLiteral("CMYK (k): ") + cmykLine(0) + eol
        + QStringLiteral("CMYK (n): ") + cmykLine(2) + eol
        + QStringLiteral("CMYK (z): ") + cmykLine(3) + eol;
    if (AppRelated::FullscreenOnAir)
        ShowFullScreen();
}

void wndColourValues::paintChannel(QPainter& g, const QColor& stem, const QColor& swatch)
{
    g.setPen(stem);
    g.drawLine(7, 2, 7, 20);
    g.fillRect(QRect(2, 11, 11, 11), swatch);
    g.setPen(QColor(0x7F, 0x7F, 0x7F));
    g.setBrush(Qt::NoBrush);
    g.drawRect(QRect(2, 11, 10, 10));
}

// ---------------------------------------------------------------------------------------
// Action buttons, copy message, full screen, hidden export

void wndColourValues::extensions_Action(int index)
{
    switch (index) {
    case 0:
        CopySampleToClipboard(false);
        mDirection = -7;
        announce->setSingleShot(false);
        if (!announce->isActive())
            announce->start();
        break;
    case 1: {
        QWidget* space = ToolRegistry::Build(QStringLiteral("space3d"));
        auto* pm = space ? space->findChild<QComboBox*>(QStringLiteral("pmSystems")) : nullptr;
        auto* list = space ? space->findChild<registeredListBox*>(QStringLiteral("lstColors")) : nullptr;
        auto* fly = space ? space->findChild<iButton*>(QStringLiteral("btnFlyTo")) : nullptr;
        // Until the 3D window has its colour list there is nothing to show there.
        if (!pm || !list || !fly)
            break;
        space->show();
        space->raise();
        pm->setCurrentIndex(pmSystems->currentIndex());
        list->setListIndex(lstColors->ListIndex());
        // No colour chosen: the window shows the system, and there is nowhere to fly.
        if (lstColors->ListIndex() >= 0)
            fly->Push();
        break;
    }
    case 2:
        exportToPDF();
        break;
    default:
        break;
    }
}

void wndColourValues::extensions_ConstructContextualMenu(int index)
{
    if (index != 0)
        return;
    int chosen = -1;
    if (chooser()) {
        chosen = chooser()(ChipFormats(), mCopyMark);
    } else {
        QMenu menu(this);
        for (int i = 0; i < ChipFormats().size(); ++i) {
            QAction* a = menu.addAction(ChipFormats()[i]);
            a->setCheckable(true);
            a->setChecked(i == mCopyMark);
            a->setData(i);
        }
        if (QAction* a = menu.exec(QCursor::pos()))
            chosen = a->data().toInt();
    }
    if (chosen >= 0 && chosen < ChipFormats().size())
        mCopyMark = chosen;
    CopySampleToClipboard(false);
}

void wndColourValues::announce_Action()
{
    if (announce->interval() > 20)
        announce->setInterval(20);
    copymsg->move(copymsg->x(), copymsg->y() + mDirection);
    const int shown = content->height() - copymsg->height();
    if (copymsg->y() <= shown) {
        copymsg->move(copymsg->x(), shown);
        announce->setInterval(3500);
        mDirection = -mDirection;
    }
    if (copymsg->y() > content->height() && mDirection > 0)
        announce->stop();
}

void wndColourValues::bFullScreen_Action(int index)
{
    ActiveFullScreen = index;
    ShowFullScreen();
}

void wndColourValues::valueLabel_MouseDown(int member, Qt::KeyboardModifiers m)
{
    if (member != 0)
        return;
    if (!(m & Qt::ShiftModifier) || !(m & Qt::AltModifier) || !(m & (Qt::ControlModifier | Qt::MetaModifier)))
        return;
    const QString name = pmSystems->currentText();
    if (!CSFiles::ColourSystems || !CSFiles::ColourSystems->contains(name))
        return;
    const QString file = CSFiles::ColourSystems->value(name);
    if (ObjectExtends::reallyExists(file))
        CSFiles::ExportSystemToText(file);
}

// ---------------------------------------------------------------------------------------
// Chip and clipboard

QImage wndColourValues::BuildChip() const
{
    const std::optional<QString> name = mCopyMark >= 1 ? std::optional(selectedName()) : std::nullopt;
    auto joined = [](const std::array<QLabel*, 4>& l) {
        return l[0]->text() + QStringLiteral("  ") + l[1]->text() + QStringLiteral("  ") + l[2]->text()
            + QStringLiteral("  ") + l[3]->text();
    };
    switch (mCopyMark) {
    case 2:
        return ColourChip::Build(theSample[0]->firstColor, name, {lblFieldValues[0]->text()});
    case 3:
        return ColourChip::Build(theSample[0]->firstColor, name,
                                 {QStringLiteral("RGB: ") + rgb_V[0]->text() + QStringLiteral("  ") + rgb_V[1]->text()
                                  + QStringLiteral("  ") + rgb_V[2]->text()});
    case 4: {
        // The three paper grades side by side.
        auto grades = [this](QPainter& p) {
            p.fillRect(QRect(0, 0, 200, 100), theSample[1]->firstColor);
            p.fillRect(QRect(66, 0, 68, 100), theSample[2]->firstColor);
            p.setRenderHint(QPainter::Antialiasing);
            p.setPen(Qt::NoPen);
            p.setBrush(theSample[3]->firstColor);
            p.drawRoundedRect(QRectF(134, 0, 66, 100), 3.5, 3.5);
            p.setRenderHint(QPainter::Antialiasing, false);
            for (int x : {2, 65, 134, 197})
                p.fillRect(QRect(x, 4, 1, 93), Qt::white);
        };
        return ColourChip::Build(grades, name,
                                 {QStringLiteral("CMYK Kunstdruck: ") + joined(cmyk_K),
                                  QStringLiteral("CMYK Naturpapier: ") + joined(cmyk_N),
                                  QStringLiteral("CMYK Zeitungsdruck: ") + joined(cmyk_Z)});
    }
    default:
        return ColourChip::Build(theSample[0]->firstColor, name);
    }
}

void wndColourValues::CopySampleToClipboard(bool asText)
{
    QClipboard* clip = QGuiApplication::clipboard();
    if (asText)
        clip->setText(mClipboardText);
    else
        clip->setImage(BuildChip());
}

// ---------------------------------------------------------------------------------------
// Info panel

void wndColourValues::iSysInfo_Action() { InitInfo(); }

void wndColourValues::InitInfo()
{
    QString text = QStringLiteral("noinfo");
    if (ObjectExtends::reallyExists(iPath)) {
        QFile f(iPath);
        if (f.open(QIODevice::ReadOnly))
            text = LineSplitter::DecodeText(f.readAll());
    }
    text = text.trimmed();
    QImage art;
    if (pPath == QLatin1String("sys"))
        art = Pictures::Get(QStringLiteral("GenericCLF"));
    else if (ObjectExtends::reallyExists(pPath))
        art = QImage(pPath);
    efInfo->setPlainText(InfoText::GermanSection(text, InfoText::Rule::Window));
    theSysPic = QImage(64, 64, QImage::Format_ARGB32);
    theSysPic.fill(Qt::white);
    if (!art.isNull()) {
        QPainter p(&theSysPic);
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        p.drawImage(QRect(0, 0, 64, 64), art);
    }
    cvinfoart->update();
    mIDir = text != QLatin1String("noinfo") ? -20 : 20;
    tmrInfo->start();
}

void wndColourValues::closeInfo_Action()
{
    mIDir = 20;
    tmrInfo->start();
}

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

// ---------------------------------------------------------------------------------------
// Full screen, value visibility, report

void wndColourValues::ShowFullScreen()
{
    const int n = std::clamp(ActiveFullScreen, 0, 3);
    wndFullScreen* fs = wndFullScreen::Get();
    if (!fs)
        return;
    fs->caller = this;
    fs->UpdateTo(selectedName() + QStringLiteral(" • ") + cvBars[std::size_t(n)]->Caption(),
                 theSample[std::size_t(n)]->firstColor);
    fs->SetSize(240, 0, false);
    fs->show();
}

void wndColourValues::showhidevalues(bool show)
{
    auto set = [show](QWidget* w) {
        if (w->isHidden() == show)
            w->setVisible(show);
    };
    for (QLabel* l : rgb_V)
        set(l);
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
    cvBars[0]->setCaption(kBar0);
    if (cvBars[0]->isHidden())
        cvBars[0]->show();
}

QStringList wndColourValues::ReportLines() const
{
    auto joined = [](const std::array<QLabel*, 4>& l) {
        return QStringLiteral("CMYK: ") + l[0]->text() + QStringLiteral("  ") + l[1]->text() + QStringLiteral("  ")
            + l[2]->text() + QStringLiteral("  ") + l[3]->text();
    };
    return {pmSystems->currentText(),
            selectedName(),
            lblFieldValues[0]->text(),
            lblFieldValues[1]->text(),
            QStringLiteral("RGB: ") + rgb_V[0]->text() + QStringLiteral("  ") + rgb_V[1]->text() + QStringLiteral("  ")
                + rgb_V[2]->text(),
            joined(cmyk_K),
            joined(cmyk_N),
            joined(cmyk_Z)};
}

QVector<QColor> wndColourValues::ReportColours() const
{
    return {theSample[0]->firstColor, theSample[1]->firstColor, theSample[2]->firstColor, theSample[3]->firstColor};
}

void wndColourValues::exportToPDF() { PDFTVR::ToPDF_ColourValues(ReportLines(), ReportColours()); }
