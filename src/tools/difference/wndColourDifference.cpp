/*
 * Compares two colours: colour 1 from the left panel and colour 2 from the right, with four Delta
 * E values between them, each shown as an en dash until both panels have announced a colour. Each
 * announcement sets its flag, updates the buttons and menu commands, recomputes the values and,
 * while the full-screen view is on air, passes the new colour there. The buttons and the shared
 * menu bar's signals lead to the same showinFullscreen and exportToPDF, and both do nothing until
 * both colours are known. The report receives seven text lines and four colours.
 */
#include "tools/difference/wndColourDifference.h"
#include "tools/difference/DifferenceTools.h"
#include "tools/difference/mnuDifference.h"

#include "colour/CompleteColor.h"
#include "controls/barCanvas.h"
#include "controls/doubleEditField.h"
#include "controls/iButton.h"
#include "controls/pick/colorSampleCanvas.h"
#include "inputpanel/ColorInputPanel.h"
#include "platform/dialogs/AppRelated.h"
#include "platform/dialogs/wndFullScreen.h"
#include "platform/pictures/Pictures.h"
#include "platform/text/NumberText.h"
#include "reports/PDFTVR.h"
#include "controls/ControlPaint.h"

#include <QAction>
#include <QFrame>
#include <QLabel>

#include <cmath>

namespace {
// En dash: a value that cannot be computed while one colour is missing.
const QString kNoValue = QStringLiteral("\u2013");
}

// The window deletes itself on close, so each opening builds a fresh instance with new connections
// to the single menu bar and with both flags cleared.
wndColourDifference::wndColourDifference()
    : SingleToolWindow(QStringLiteral("wndColourDifference"), DifferenceTools::DifferenceRow())
{
    setAttribute(Qt::WA_DeleteOnClose);
    mnuDifference* bar = mnuDifference::Get();
    connect(bar, &mnuDifference::SavePdf, this, &wndColourDifference::exportToPDF);
    connect(bar, &mnuDifference::FullScreen, this, &wndColourDifference::showinFullscreen);
    bar->EnableItemsFor(this, [this] { Event_EnableMenuItems(); });
    content = MakeContent();
    // The content has a fixed size of 479 by 491 pixels; every control below is placed in absolute
    // coordinates inside it.
    SetFixedContentSize(content, 479, 491);
    CreateControls();
}

wndColourDifference::~wndColourDifference() = default;

void wndColourDifference::CreateControls()
{
    QWidget* c = content;
    const QFont f10 = PixelFont(10);

    auto panel = [c](const QString& name, int x) {
        auto* p = new ColorInputPanel(c);
        p->setObjectName(name);
        p->setGeometry(x, 0, 240, 433);
        p->drawBorder = true;
        p->setIsSENDER(false);
        return p;
    };
    source = panel(QStringLiteral("source"), 0);
    target = panel(QStringLiteral("target"), 240);
    connect(source, &ColorInputPanel::ColorChanged, this, &wndColourDifference::source_ColorChanged);
    connect(target, &ColorInputPanel::ColorChanged, this, &wndColourDifference::target_ColorChanged);

    // Read from left to right: CIE 1976, CMC (2:1), CIE 1994, CIE 2000.
    struct Pair {
        int label_x, label_w, value_x;
        const char* text;
        const char* tag;
    };
    // Rows are in formula order, the index that DeltaE, ValueTexts and the report use; only
    // label_x and value_x put CMC second on screen.
    static const Pair pairs[4] = {
        {3, 45, 58, "CIE 1976", "Räumlicher Farbabstand im L*a*b* Farbraum (1976)"},
        {241, 50, 296, "CIE 1994", "Farbunterschied nach CIE (1994)"},
        {358, 50, 413, "CIE 2000", "Farbunterschied nach CIE (2000)"},
        {122, 52, 182, "CMC (2:1)", "Farbunterschied nach CMC (1984)"},
    };
    for (std::size_t i = 0; i < 4; ++i) {
        // fromUtf8 because the texts contain umlauts.
        auto* label = new QLabel(QString::fromUtf8(pairs[i].text), c);
        label->setObjectName(QStringLiteral("deltas%1").arg(i));
        label->setGeometry(pairs[i].label_x, 461, pairs[i].label_w, 18);
        label->setFont(f10);
        label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        label->setToolTip(QString::fromUtf8(pairs[i].tag));
        deltas[i] = label;
        // Each value starts as 0.00 until DeltaE first writes an en dash or a number.
        auto* value = new QLabel(QStringLiteral("0.00"), c);
        value->setObjectName(QStringLiteral("values%1").arg(i));
        value->setGeometry(pairs[i].value_x, 461, 60, 18);
        value->setFont(f10);
        value->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        values[i] = value;
    }
    // Black text whatever the desktop's colours (through the palette: a style sheet would
    // give every label a style of its own to build and polish).
    for (auto* labels : {&deltas, &values})
        for (QLabel* l : *labels)
            ControlPaint::SetTextColour(l, Qt::black);

    cvdeltas = new barCanvas(c);
    cvdeltas->setObjectName(QStringLiteral("cvdeltas"));
    cvdeltas->setGeometry(0, 434, 440, 20);
    cvdeltas->setCaption(QStringLiteral("Delta E"));
    cvdeltas->setBold(true);
    cvdeltas->setBorderRight(true);
    cvdeltas->setToolTip(QStringLiteral("CIEL*a*b* Farbabstand (siehe Hilfesystem)"));

    static const int sepPlaces[3][2] = {{357, 457}, {240, 458}, {116, 458}};
    for (std::size_t i = 0; i < 3; ++i) {
        auto* s = new QFrame(c);
        s->setObjectName(QStringLiteral("separators%1").arg(i));
        s->setFrameShape(QFrame::VLine);
        s->setFrameShadow(QFrame::Sunken);
        s->setGeometry(sepPlaces[i][0], sepPlaces[i][1], 4, 25);
        separators[i] = s;
    }

    auto button = [c](const QString& name, const QString& face, int x, const QString& tag) {
        auto* b = new iButton(c);
        b->setObjectName(name);
        b->Faces = Pictures::GetFrames(face);
        b->setGeometry(x, 434, 20, 20);
        b->setToolTip(tag);
        return b;
    };
    // Both buttons sit in the Delta E bar's row, to the right of its 440-pixel width.
    tofullscreen = button(QStringLiteral("tofullscreen"), QStringLiteral("fsexpandtab20"), 440,
                          QStringLiteral("Ansicht vergrößern"));
    tofullscreen->borderRight = true;
    topdf = button(QStringLiteral("topdf"), QStringLiteral("harmoniesPDF20"), 460,
                   QStringLiteral("Als PDF speichern..."));
    // The buttons and the menu commands lead to the same two slots, which check BothKnown
    // themselves.
    connect(tofullscreen, &iButton::Action, this, &wndColourDifference::showinFullscreen);
    connect(topdf, &iButton::Action, this, &wndColourDifference::exportToPDF);
}

// The controls' own opening, then the window's. The buttons open first and stay disabled
// until both panels have announced a colour; each panel takes the start colour and
// announces it while it opens.
void wndColourDifference::Opened()
{
    cvdeltas->open();
    tofullscreen->open();
    topdf->open();
    tofullscreen->Disable();
    topdf->Disable();
    source->open();
    target->open();
    // Event_Open runs after both panels have opened, and show() comes last, so the window appears
    // with its values already set.
    Event_Open();
    show();
}

void wndColourDifference::Event_Open()
{
    // The panels' own one-colour full-screen buttons have no place here.
    for (ColorInputPanel* p : {source, target})
        if (auto* b = p->findChild<iButton*>(QStringLiteral("tFullscreen")))
            b->hide();
    setWindowTitle(AppRelated::ApplicationName(false, false) + QStringLiteral(" • ") + toolTitle());
    // Any full-screen view still on air is closed on opening; showinFullscreen opens it again for
    // this pair.
    if (AppRelated::FullscreenOnAir())
        if (auto* fs = wndFullScreen::Existing())
            fs->close();
}

// Both commands follow BothKnown, so their shortcuts Ctrl+S and Ctrl+F stay inactive until both
// colours exist.
void wndColourDifference::Event_EnableMenuItems()
{
    mnuDifference* bar = mnuDifference::Get();
    bar->ColDiffPDF()->setEnabled(BothKnown());
    bar->ColDiffFullscreen()->setEnabled(BothKnown());
}

// ---------------------------------------------------------------------------------------
// Colour announcements

void wndColourDifference::source_ColorChanged(CompleteColor* colour, const QString& description)
{
    // The flag is set on the first announcement and is never cleared during this instance's life.
    mEnables[0] = true;
    enablebuttons();
    // The description becomes the first name in ComparisonTitle and in the report lines.
    mName1 = description;
    DeltaE();
    // With the full-screen view on air, it receives the new title and colour 1; a null colour
    // skips the update.
    if (AppRelated::FullscreenOnAir() && colour)
        if (auto* fs = wndFullScreen::Existing())
            fs->UpdateTo(ComparisonTitle(), colour->getRGBColor());
}

void wndColourDifference::target_ColorChanged(CompleteColor* colour, const QString& description)
{
    mEnables[1] = true;
    enablebuttons();
    mName2 = description;
    DeltaE();
    if (AppRelated::FullscreenOnAir() && colour)
        if (auto* fs = wndFullScreen::Existing())
            fs->UpdateTo(ComparisonTitle(), fs->c1, colour->getRGBColor());
}

QString wndColourDifference::ComparisonTitle() const
{
    // Example: the names "A (1)" and "B" give "Farbvergleich • A 1 • B".
    QString t = toolTitle() + QStringLiteral(" • ") + mName1 + QStringLiteral(" • ") + mName2;
    // Every parenthesis is removed wherever it stands, including any in the tool title.
    t.remove(u'(');
    t.remove(u')');
    return t;
}

void wndColourDifference::DeltaE()
{
    if (!BothKnown()) {
        for (QLabel* v : values)
            v->setText(kNoValue);
        return;
    }
    const CompleteColor* c1 = source ? source->getColor() : nullptr;
    const CompleteColor* c2 = target ? target->getColor() : nullptr;
    // A missing colour object leaves the previous texts in place.
    if (!c1 || !c2)
        return;
    // Colour 1 is the reference: CIE 1994 and CMC take their weights from it. The engine
    // gives CIE 1994 squared.
    const double d[4] = {c1->DeltaEHunter(*c2), std::sqrt(c1->DeltaE(*c2)), c1->DeltaECIE2000(*c2),
                         c1->DeltaECMC(*c2, 2)};
    // Texts are written in formula order, the same order in which ValueTexts and the report read
    // them back.
    for (std::size_t i = 0; i < 4; ++i)
        values[i]->setText(NumberText::Format(d[i], u"##.0000"));
}

QStringList wndColourDifference::ValueTexts() const
{
    // The texts are read from the labels, so before both colours are known this returns four en
    // dashes.
    QStringList out;
    for (QLabel* v : values)
        out << v->text();
    return out;
}

void wndColourDifference::enablebuttons()
{
    const bool on = BothKnown();
    // Only a button whose state differs is changed.
    for (iButton* b : {tofullscreen, topdf})
        if (b && b->iEnabled() != on)
            b->setiEnabled(on);
    // The shortcuts of the menu act only when the commands can.
    Event_EnableMenuItems();
}

// ---------------------------------------------------------------------------------------
// Full screen and report

void wndColourDifference::showinFullscreen()
{
    // Does nothing until both colours are known, including when it is reached through the menu
    // shortcut.
    if (!BothKnown())
        return;
    wndFullScreen* fs = wndFullScreen::Get();
    if (!fs)
        return;
    // The view is set up for two colours before the title and the pair are passed to it.
    fs->caller = this;
    fs->isDouble = true;
    fs->SetSize(240, 1, false);
    fs->UpdateTo(ComparisonTitle(), source->getColor()->getRGBColor(), target->getColor()->getRGBColor());
    fs->show();
}

QColor wndColourDifference::printedColour(ColorInputPanel* panel) const
{
    // Reads the panel's edit fields efCMYK0 to efCMYK3 as whole numbers, a missing field staying
    // 0, and converts those CMYK values back to RGB through the engine.
    int32_t cmyk[4] = {0, 0, 0, 0};
    for (int i = 0; i < 4; ++i)
        if (auto* f = panel->findChild<doubleEditField*>(QStringLiteral("efCMYK%1").arg(i)))
            cmyk[i] = f->intValue();
    CompleteColor printed;
    printed.CMYKSetTo(float(cmyk[0]), float(cmyk[1]), float(cmyk[2]), float(cmyk[3]), false);
    return printed.getRGBColor();
}

QStringList wndColourDifference::ReportLines() const
{
    // Line order: system and name of colour 1, system and name of colour 2, both panels' value
    // strings, then the four Delta E texts joined by '|', for example
    // "1.2345|0.9876|1.1111|2.0000".
    return {source->SystemName,         mName1, target->SystemName, mName2, source->getAllValuesString(),
            target->getAllValuesString(), ValueTexts().join(u'|')};
}

QVector<QColor> wndColourDifference::ReportColours() const
{
    auto sample = [](ColorInputPanel* p) {
        auto* s = p->findChild<colorSampleCanvas*>(QStringLiteral("theSample"));
        // A panel without its sample canvas gives black.
        return s ? s->firstColor : QColor(0, 0, 0);
    };
    // Order: on-screen sample 1, on-screen sample 2, CMYK colour 1, CMYK colour 2.
    return {sample(source), sample(target), printedColour(source), printedColour(target)};
}

void wndColourDifference::exportToPDF()
{
    // The report is written only when both colours are known.
    if (!BothKnown())
        return;
    PDFTVR::ToPDF_ColourDifference(ReportLines(), ReportColours());
}
