/*
 * Shows one colour of a library system with its values. There is a popup of systems, a searchable
 * list of the chosen system's colours, and, for the chosen colour, L*a*b*, HLC, RGB and CMYK on
 * three paper grades, each with a sample. pmSystems_Change reads the chosen system's .bcs file
 * into lstColors. lstColors_SelectedColor stores the choice as the start colour and hands the
 * colour to showColour, which converts it and fills the labels, samples, ink swatches and
 * clipboard text. The extension buttons and menu bar copy a chip, show the colour in 3D, write a
 * PDF or show it full screen from what the labels and samples hold. loadedSystem (the popup row
 * the list holds) and mListColorIndex (a row to choose after the next load) tie opening, library
 * changes and system choice together.
 */
#include "tools/values/wndColourValues.h"
#include "space3d/ui/Space3DTool.h"
#include "tools/values/ValuesTool.h"
#include "tools/values/wndColourValues_p.h"
#include "tools/values/mnuColval.h"

#include "colour/ColorEngineSetup.h"
#include "colour/EasyColor.h"
#include "colour/StartColour.h"
#include "controls/ClipboardNotice.h"
#include "controls/EmptyListNote.h"
#include "controls/SearchField.h"
#include "controls/barCanvas.h"
#include "controls/iButton.h"
#include "controls/pick/colorSampleCanvas.h"
#include "controls/pick/registeredListBox.h"
#include "platform/dialogs/AppRelated.h"
#include "platform/dialogs/ObjectExtends.h"
#include "platform/shell/ToolRegistry.h"
#include "platform/dialogs/wndFullScreen.h"
#include "platform/pictures/ColourChip.h"
#include "platform/text/InfoText.h"
#include "platform/text/NumberText.h"
#include "reports/PDFTVR.h"
#include "systems/BcsFile.h"
#include "systems/CSFiles.h"
#include "systems/SystemInfoFiles.h"
#include "systems/SystemsLibrary.h"
#include "systems/ui/SystemsUi.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QCursor>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QTextEdit>
#include <QTimer>

using namespace ColourValuesTexts;

namespace {

wndColourValues::MenuChooser& chooser()
{
    static wndColourValues::MenuChooser c;
    return c;
}

QString fmt(double v, const char16_t* pattern) { return NumberText::Format(v, pattern); }

}

// The position of each name is the value of mCopyMark that BuildChip reads. 0 gives the swatch
// only, 1 adds the name, 2 the L*a*b* line, 3 the RGB line, 4 the three paper grades.
const QStringList& wndColourValues::ChipFormats()
{
    static const QStringList f{QStringLiteral("Farbprobe"), QStringLiteral("Farbprobe/Name"),
                               QStringLiteral("Farbprobe/Name/L*a*b*"), QStringLiteral("Farbprobe/Name/RGB"),
                               QStringLiteral("Farbprobe/Name/CMYK")};
    return f;
}

void wndColourValues::SetMenuChooser(MenuChooser c) { chooser() = std::move(c); }

// OpenControls comes first because Event_Open reads the content and holder heights and the popup;
// the window is shown only once it holds its start colour.
void wndColourValues::Opened()
{
    OpenControls();
    Event_Open();
    show();
}

wndColourValues::wndColourValues()
    : SingleToolWindow(QStringLiteral("wndColourValues"), ValuesTool::Row())
{
    // Closing deletes this instance, so the next Get builds a new one.
    setAttribute(Qt::WA_DeleteOnClose);
    mnuColval* bar = mnuColval::Get();
    // The bar is shared, and these connections tie its commands to this instance. A full-screen
    // item pushes the matching button, so the menu runs the same path as a click.
    connect(bar, &mnuColval::SavePdf, this, &wndColourValues::exportToPDF);
    connect(bar, &mnuColval::FullScreen, this, [this](int i) { bFullScreen[std::size_t(i)]->Push(); });
    // A report and the full-screen views need a chosen colour, by their shortcuts too.
    bar->EnableItemsFor(this, [this, bar] {
        bar->ColValPDF()->setEnabled(extensions[2]->iEnabled());
        // showColour and ShowNoColour enable and disable all four full-screen buttons together, so
        // the first stands for all of them.
        const bool full = bFullScreen[0]->iEnabled();
        bar->FullScreenMenu()->setEnabled(full);
        for (QAction* a : {bar->FullScreenLab(), bar->FullScreenK(), bar->FullScreenN(), bar->FullScreenZ()})
            a->setEnabled(full);
    });
    content = MakeContent([this](QPainter& g) { PaintContent(g); });
    SetFixedContentSize(content, 481, 509);
    // Every ink swatch starts black; fillGrade later overwrites the first four of each grade.
    for (auto* inks : {&mKrgb, &mNrgb, &mZrgb})
        inks->fill(QColor(0, 0, 0));
    CreateControls();
    // Only the changed files matter here; the kind of change is ignored.
    connect(&SystemsLibrary::Get(), &SystemsLibrary::changed, this,
            [this](SystemsLibrary::Change, const QStringList& files) { LibraryChanged(files); });
}

wndColourValues::~wndColourValues() = default;

void wndColourValues::LibraryChanged(const QStringList& changedFiles)
{
    // Nothing to follow before the controls exist.
    if (!pmSystems)
        return;
    // When FollowLibraryChange reports true, it has handled the change itself, with reloadColours
    // and selectSystemRow(0) to call back. False leaves the window with no loaded system, cleared
    // below.
    if (CSFiles::FollowLibraryChange(pmSystems, CSFiles::SystemFileOf(pmSystems, loadedSystem), changedFiles,
                                     loadedSystem, [this] { reloadColours(); }, [this] { selectSystemRow(0); }))
        return;
    loadedSystem = -1;
    iPath.clear();
    pPath.clear();
    iSysInfo->Disable();
    lstColors->SetColourRows({});
    srcColors->Reset();
    // The note tells apart an empty library and a system without colours.
    EmptyListNote::Set(lstColors, pmSystems->count() == 0 ? EmptyListNote::NoSystemsText()
                                                          : EmptyListNote::NoColoursText());
    ShowNoColour();
}

void wndColourValues::reloadColours()
{
    // The file of the popup row that the list holds is read again, and so is its info, which may
    // also have changed.
    const QString file = CSFiles::SystemFileOf(pmSystems, loadedSystem);
    std::vector<BcsFile::Record> records;
    BcsFile::ReadFile(file, records);
    const SystemInfoFiles::Paths info = SystemInfoFiles::For(file);
    iPath = info.text;
    pPath = info.picture;
    iSysInfo->setiEnabled(iPath != SystemInfoFiles::NoInfo);
    // The info text is reloaded only while cvHolder sits at mITop, the position computed on
    // opening.
    if (cvHolder->y() == mITop)
        InitInfo();
    // The window shows the chosen colour, found by its name among the new colours: its new
    // values now, not a new choice; where it went, no colour, as when the system goes.
    const int row = lstColors->ReloadColourRows(registeredListBox::RowsOf(std::move(records)));
    // The chosen colour's name is no longer in the file.
    if (row < 0) {
        ShowNoColour();
        return;
    }
    // Shown with its new values without storing a new start colour, since the choice did not
    // change.
    showColour(lstColors->RowColour(row));
}

void wndColourValues::Event_Open()
{
    // 0 chooses the first row of the first load unless selectStartColour sets another row or -1.
    mListColorIndex = 0;
    mITop = content->height() - cvHolder->height();
    mIDir = -20;
    selectStartColour();
    // With full screen on air, an open full-screen window is closed on opening.
    if (AppRelated::FullscreenOnAir())
        if (auto* fs = wndFullScreen::Existing())
            fs->close();
    EmptyListNote::Set(lstColors, pmSystems->count() == 0 ? EmptyListNote::NoSystemsText()
                                                          : EmptyListNote::NoColoursText());
    // No row chosen after the start colour is applied: values are cleared and the buttons
    // disabled.
    if (lstColors->ListIndex() < 0)
        ShowNoColour();
}

// No colour chosen (an empty library, say): no values, no sample colours, nothing to copy,
// show in 3D, report or show full screen.
void wndColourValues::ShowNoColour()
{
    for (QLabel* l : rgb_V)
        l->hide();
    for (int i = 0; i < 4; ++i)
        for (QLabel* l : {cmyk_K[std::size_t(i)], cmyk_N[std::size_t(i)], cmyk_Z[std::size_t(i)]})
            l->hide();
    for (QWidget* w : cvcmyks)
        w->hide();
    for (QWidget* w : cvrgbs)
        w->hide();
    for (QLabel* l : lblFieldValues)
        l->setText(QString());
    // Samples go light grey with hue 0, lightness 100 and chroma 0.
    for (colorSampleCanvas* s : theSample)
        s->SetColor(0, 100, 0, QColor(0xF2, 0xF2, 0xF2), false);
    for (iButton* b : bFullScreen)
        b->Disable();
    for (iButton* b : extensions)
        b->Disable();
    // An empty text means nothing is offered for copying as text.
    mClipboardText.clear();
}

// Reads StartWindowColor as "kind|system|row|0|0", the form lstColors_SelectedColor writes, and
// missing fields count as 0. The answer is -1 for any kind but a system colour. A colour chosen in
// this run is found by its system file. Otherwise the stored popup row is taken if the popup has
// it: with "K|3|12|0|0", where K is the system-colour kind, the answer is 3 when the popup has at
// least four rows, else -1.
int wndColourValues::startSystem() const
{
    const StartColour::Record& start = StartColour::Current();
    const QStringList fields = start.StartWindowColor.split(u'|');
    auto field = [&fields](int i) { return i < fields.size() ? NumberText::Val(fields[i]) : 0.0; };
    if (field(0) != double(int(StartColorKind::SystemColor)))
        return -1;
    // Chosen in this run: its system by its file, never the system that took its popup row.
    if (start.HasSystemFile())
        return CSFiles::PopupRowOfSystemFile(pmSystems, start.systemFile);
    const int system = int(field(1));
    return system >= 0 && system < pmSystems->count() ? system : -1;
}

void wndColourValues::selectStartColour()
{
    // A copy: selecting a colour below tells StartColour anew.
    const StartColour::Record start = StartColour::Current();
    const QStringList fields = start.StartWindowColor.split(u'|');
    auto field = [&fields](int i) { return i < fields.size() ? NumberText::Val(fields[i]) : 0.0; };
    // The start colour is no system colour: the first colour is chosen when the list has one.
    if (field(0) != double(int(StartColorKind::SystemColor))) {
        if (lstColors->rowCount() > 0)
            lstColors->setListIndex(0);
        return;
    }
    const int system = startSystem();
    if (system < 0) {
        // A stored system that the popup does not have: the first system, no row.
        mListColorIndex = -1;
        return;
    }
    if (start.HasSystemFile()) {
        // Chosen in this run: on its row of its system's file where that still holds it (or
        // another row that does). This window shows system colours only: when the colour
        // went, it shows the system without a colour rather than another colour that took
        // the place of the chosen one.
        mListColorIndex = -1;
        selectSystemRow(system);
        if (loadedSystem != system) {
            // A stored system that cannot be read: the first system, no row.
            if (loadedSystem < 0 && pmSystems->count() > 0)
                selectSystemRow(0);
            return;
        }
        // RowIn looks the stored colour up among the rows just loaded; -1 leaves the system shown
        // without a colour.
        const int row = start.RowIn(lstColors->ColourRows());
        if (row >= 0)
            lstColors->setListIndex(row);
        return;
    }
    // The stored row is chosen by pmSystems_Change once the system's colours are loaded, and only
    // if the list has that many rows.
    mListColorIndex = int(field(2));
    selectSystemRow(system);
    // A stored system that cannot be read: the first system, no row.
    if (loadedSystem < 0 && pmSystems->count() > 0) {
        mListColorIndex = -1;
        selectSystemRow(0);
    }
}

// Selecting a system by code runs its change handling once, also for the row it shows.
void wndColourValues::selectSystemRow(int systemIndex)
{
    {
        // The blocker keeps the popup's own index signal quiet while the row is set by code.
        const QSignalBlocker block(pmSystems);
        pmSystems->setCurrentIndex(systemIndex);
    }
    pmSystems_Change();
}

QString wndColourValues::selectedName() const
{
    const int r = lstColors->ListIndex();
    // Column 0 holds the colour's name; the result is empty when no row is chosen.
    return r >= 0 ? lstColors->Cell(r, 0) : QString();
}

void wndColourValues::pmSystems_Change()
{
    // Cleared first, so a system that is refused leaves no info paths.
    iPath.clear();
    pPath.clear();
    // A system that cannot be loaded is not taken: the popup goes back to the system whose
    // colours the list holds.
    const QString file = CSFiles::ChosenSystemFile(pmSystems, loadedSystem);
    if (file.isEmpty()) {
        srcColors->Reset();
        return;
    }
    {
        std::vector<BcsFile::Record> records;
        BcsFile::ReadFile(file, records);
        lstColors->SetColourRows(registeredListBox::RowsOf(std::move(records)));
    }
    // loadedSystem moves only after a successful read, so it always names the system the list
    // holds.
    loadedSystem = pmSystems->currentIndex();
    // A pending row is used once and then dropped, so later system changes start without a chosen
    // colour.
    if (mListColorIndex != -1 && mListColorIndex < lstColors->rowCount())
        lstColors->setListIndex(mListColorIndex);
    mListColorIndex = -1;
    const SystemInfoFiles::Paths info = SystemInfoFiles::For(file);
    iPath = info.text;
    pPath = info.picture;
    if (iPath != SystemInfoFiles::NoInfo)
        iSysInfo->Enable();
    else
        iSysInfo->Disable();
    // Same rule as in reloadColours: the info follows the new system only in the position mITop.
    if (cvHolder->y() == mITop)
        InitInfo();
    // A search starts over on the new list.
    srcColors->Reset();
}

// Search from the top of the list; srcColors_SearchNext goes on after the current match.
void wndColourValues::srcColors_SearchFirst(const QString& text) { lstColors->SearchName(text, true); }

void wndColourValues::srcColors_SearchNext(const QString& text) { lstColors->SearchName(text, false); }

// Fills one paper grade from colour's slot for that grade. The grade's L*a*b* drives the sample,
// the rounded C, M, Y and K go to the labels, and each ink alone at its own amount gives a swatch.
// For example, Cyan 40 sets p to {40, 0, 0, 0}, and the RGB of 40 percent cyan becomes inks[0].
void wndColourValues::fillGrade(EasyColor& colour, PaperGrade grade, int sample, std::array<QLabel*, 4>& labels,
                                std::array<QColor, 5>& inks)
{
    const std::size_t s = std::size_t(grade);
    xColor->SetTo(ColorSetKind::Lab, colour.deltaL[s], colour.deltaA[s], colour.deltaB[s], QString());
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

// Stores the choice as the start colour "kind|system|row|0|0": popup row 2 and list row 15 give
// "K|2|15|0|0". A valid row also stores the system file, the row, the name and L*a*b*, so the next
// opening finds the colour by its file. With no given colour, nothing on show changes.
void wndColourValues::lstColors_SelectedColor(const EasyColor* given)
{
    const int row = lstColors->ListIndex();
    const QString start = QStringLiteral("%1|%2|%3|0|0")
                              .arg(int(StartColorKind::SystemColor))
                              .arg(pmSystems->currentIndex())
                              .arg(row);
    const std::vector<registeredListBox::ColourRow>& rows = lstColors->ColourRows();
    if (row >= 0 && std::size_t(row) < rows.size()) {
        const registeredListBox::ColourRow& c = rows[std::size_t(row)];
        StartColour::ChosenSystemColour(start, CSFiles::SystemFileOf(pmSystems, pmSystems->currentIndex()), row, c.name,
                                        c.L, c.a, c.b);
    } else {
        StartColour::Chosen(start);
    }
    if (given)
        showColour(*given);
}

// colour is taken by value because the Lab2CMYK conversions write their results into it.
void wndColourValues::showColour(EasyColor colour)
{
    mClipboardText.clear();
    showhidevalues(true);
    // Restores the first bar's caption.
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
    // Each conversion fills its own paper-grade slot, and fillGrade reads that slot right after.
    // cmykLine below reads all three slots once all three conversions have run.
    ColorEngineSetup::Lab2CMYK(colour);
    // Coated paper shows the default slot, which the plain conversion fills.
    fillGrade(colour, PaperGrade::Default, 1, cmyk_K, mKrgb);
    ColorEngineSetup::Lab2CMYK_N(colour);
    fillGrade(colour, PaperGrade::N, 2, cmyk_N, mNrgb);
    ColorEngineSetup::Lab2CMYK_Z(colour);
    fillGrade(colour, PaperGrade::Z, 3, cmyk_Z, mZrgb);
    for (QWidget* s : cvcmyks)
        s->update();
    for (QWidget* s : cvrgbs)
        s->update();
    auto cmykLine = [&colour](PaperGrade grade) {
        const std::size_t s = std::size_t(grade);
        return fmt(colour.Cyan[s], u"###") + QStringLiteral("  ") + fmt(colour.Magenta[s], u"###")
            + QStringLiteral("  ") + fmt(colour.Yellow[s], u"###") + QStringLiteral("  ")
            + fmt(colour.Black[s], u"###");
    };
    const QString eol = QStringLiteral("\n");
    // The text copy lists the name, then L*a*b*, RGB and HLC, and then CMYK for coated (k),
    // uncoated (n) and newsprint (z), each on a line of its own ending in a newline.
    mClipboardText = selectedName() + eol
        + QStringLiteral("    L*a*b*: ") + fmt(colour.L, u"###.00") + QStringLiteral("  ") + fmt(colour.a, u"-###.00")
        + QStringLiteral("  ") + fmt(colour.b, u"-###.00") + eol
        + QStringLiteral("        RGB: ") + fmt(colour.Red, u"###") + QStringLiteral("  ") + fmt(colour.Green, u"###")
        + QStringLiteral("  ") + fmt(colour.Blue, u"###") + eol
        + QStringLiteral("        HLC: ") + fmt(colour.H(), u"###") + QStringLiteral("  ") + fmt(colour.L, u"###")
        + QStringLiteral("  ") + fmt(colour.C(), u"###") + eol
        + QStringLiteral("CMYK (k): ") + cmykLine(PaperGrade::Default) + eol
        + QStringLiteral("CMYK (n): ") + cmykLine(PaperGrade::N) + eol
        + QStringLiteral("CMYK (z): ") + cmykLine(PaperGrade::Z) + eol;
    // An open full screen follows the new colour.
    if (AppRelated::FullscreenOnAir())
        ShowFullScreen();
}

void wndColourValues::extensions_Action(int index)
{
    switch (index) {
    case 0:
        // Button 0 copies the chip image in the chosen format, and then the copy notice moves in
        // steps of -7 on each tick of the repeating announce timer.
        CopySampleToClipboard(false);
        mDirection = -7;
        announce->setSingleShot(false);
        // A running notice is not restarted.
        if (!announce->isActive())
            announce->start();
        break;
    case 1: {
        // Only when the 3D tool has installed its hook. It gets the system file and the list row,
        // which is -1 when no row is chosen.
        if (Space3DTool::port().ShowColour)
            Space3DTool::port().ShowColour(CSFiles::SystemFileOf(pmSystems, pmSystems->currentIndex()),
                                           lstColors->ListIndex());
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
    // Only the copy button has a format menu.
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
            // The current format is shown checked, and each action carries its format index.
            a->setChecked(i == mCopyMark);
            a->setData(i);
        }
        if (QAction* a = menu.exec(QCursor::pos()))
            chosen = a->data().toInt();
    }
    // A dismissed menu or an index outside the list keeps the format, and the chip is copied
    // anyway.
    if (chosen >= 0 && chosen < ChipFormats().size())
        mCopyMark = chosen;
    CopySampleToClipboard(false);
}

// Each tick of announce moves the copy notice within the content's height in mDirection, and Step
// receives the timer itself.
void wndColourValues::announce_Action() { ClipboardNotice::Step(copymsg, content->height(), mDirection, announce); }

void wndColourValues::bFullScreen_Action(int index)
{
    // The variant is kept so that later refreshes from showColour use it too.
    ActiveFullScreen = index;
    ShowFullScreen();
}

void wndColourValues::valueLabel_MouseDown(int member, Qt::KeyboardModifiers m)
{
    if (member != 0)
        return;
    // Only a click with Shift, Alt and Control or Meta all held goes on: Shift+Alt+Control
    // exports, while Shift+Control alone does nothing.
    if (!(m & Qt::ShiftModifier) || !(m & Qt::AltModifier) || !(m & (Qt::ControlModifier | Qt::MetaModifier)))
        return;
    const QString file = CSFiles::SystemFileOf(pmSystems, pmSystems->currentIndex());
    // The chosen system's file is exported as text, and only when it exists.
    if (ObjectExtends::reallyExists(file))
        CSFiles::ExportSystemToText(file);
}

QImage wndColourValues::BuildChip() const
{
    // Every format but the plain swatch carries the colour's name.
    const std::optional<QString> name = mCopyMark >= 1 ? std::optional(selectedName()) : std::nullopt;
    auto joined = [](const std::array<QLabel*, 4>& l) {
        return l[0]->text() + QStringLiteral("  ") + l[1]->text() + QStringLiteral("  ") + l[2]->text()
            + QStringLiteral("  ") + l[3]->text();
    };
    // The text lines are taken from the labels as shown, so the chip matches the window.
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
            // On a 200 by 100 area, coated fills the whole width first, uncoated covers the middle
            // from 66 to 134, and newsprint is a rounded block from 134 to 200. Thin white lines
            // at x 2, 65, 134 and 197 separate the three grades.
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
    // Formats 0 and 1: the swatch, with the name for 1.
    default:
        return ColourChip::Build(theSample[0]->firstColor, name);
    }
}

void wndColourValues::CopySampleToClipboard(bool asText)
{
    QClipboard* clip = QGuiApplication::clipboard();
    // The text copy is the one built by showColour, and it is empty when no colour is chosen.
    if (asText)
        clip->setText(mClipboardText);
    else
        clip->setImage(BuildChip());
}

void wndColourValues::iSysInfo_Action() { InitInfo(); }

void wndColourValues::InitInfo()
{
    // Reads the info text and artwork of the current paths, and builds the info controls before
    // their first use below.
    const QString text = SystemInfoFiles::ReadText(iPath);
    const QImage art = SystemsLists::InfoArtwork(pPath);
    createInfoControls();
    efInfo->setPlainText(InfoText::GermanSection(text, InfoText::Rule::Window));
    // The artwork is scaled into a white 64 by 64 square; without artwork the square stays white.
    theSysPic = QImage(64, 64, QImage::Format_ARGB32);
    theSysPic.fill(Qt::white);
    if (!art.isNull()) {
        QPainter p(&theSysPic);
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        p.drawImage(QRect(0, 0, 64, 64), art);
    }
    cvinfoart->update();
    // Without text the timer moves in the same direction as closeInfo_Action does.
    mIDir = text != SystemInfoFiles::NoText ? -20 : 20;
    tmrInfo->start();
}

void wndColourValues::closeInfo_Action()
{
    mIDir = 20;
    tmrInfo->start();
}

void wndColourValues::ShowFullScreen()
{
    // Out-of-range values land on 0 or 3. 0 is the screen colour and 1 to 3 the paper grades,
    // matching the bar captions and samples by index.
    const int n = std::clamp(ActiveFullScreen, 0, 3);
    wndFullScreen* fs = wndFullScreen::Get();
    // No full-screen window to be had: nothing is shown.
    if (!fs)
        return;
    // The full-screen window keeps this window as its caller.
    fs->caller = this;
    // The title joins the colour's name with the variant's bar caption.
    fs->UpdateTo(selectedName() + QStringLiteral(" • ") + cvBars[std::size_t(n)]->Caption(),
                 theSample[std::size_t(n)]->firstColor);
    fs->SetSize(240, 0, false);
    fs->show();
}

QStringList wndColourValues::ReportLines() const
{
    auto joined = [](const std::array<QLabel*, 4>& l) {
        return QStringLiteral("CMYK: ") + l[0]->text() + QStringLiteral("  ") + l[1]->text() + QStringLiteral("  ")
            + l[2]->text() + QStringLiteral("  ") + l[3]->text();
    };
    // Eight lines in order: system, colour name, L*a*b*, HLC, RGB, then CMYK coated, uncoated and
    // newsprint. They come from the labels, so the report matches what the window shows.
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
    // The screen sample and the three paper grades, in the same order as the bars.
    return {theSample[0]->firstColor, theSample[1]->firstColor, theSample[2]->firstColor, theSample[3]->firstColor};
}

void wndColourValues::exportToPDF() { PDFTVR::ToPDF_ColourValues(ReportLines(), ReportColours()); }

bool wndColourValues::ShowSystemColour(const QString& systemFile, int colour)
{
    // TakeSystemFile gives the popup row of the file, with LibraryChanged to call back and the
    // window title. -1 means the file cannot be shown.
    const int row = CSFiles::TakeSystemFile(pmSystems, systemFile, [this] { LibraryChanged(); }, windowTitle());
    if (row < 0)
        return false;
    // The row is set only when it differs, so a system that is already shown keeps its list.
    if (pmSystems->currentIndex() != row)
        pmSystems->setCurrentIndex(row);
    // colour is a row of the list, chosen after the system is in place.
    lstColors->setListIndex(colour);
    return true;
}
