#include "tools/nearest/wndNextColours.h"
#include "tools/nearest/mnuNext.h"

#include "colour/ColorEngineSetup.h"
#include "controls/HLCDoubleSlider.h"
#include "controls/SearchField.h"
#include "controls/barCanvas.h"
#include "controls/hSlider.h"
#include "controls/iButton.h"
#include "controls/pick/registeredListBox.h"
#include "inputpanel/ColorInputPanel.h"
#include "nearest/NextColors.h"
#include "nearest/NextGroupCompare.h"
#include "nearest/TargetKind.h"
#include "nearest/ui/NextCompareAll.h"
#include "nearest/ui/NextControl.h"
#include "nearest/ui/wndActivity.h"
#include "platform/dialogs/PaintArea.h"
#include "platform/dialogs/AppRelated.h"
#include "platform/dialogs/ObjectExtends.h"
#include "platform/shell/SharedMenus.h"
#include "platform/dialogs/wndFullScreen.h"
#include "platform/dialogs/wndOkCancel.h"
#include "platform/pictures/Pictures.h"
#include "platform/text/NumberText.h"
#include "reports/PDFTVR.h"
#include "systems/CSFilesReaders.h"
#include "systems/GroupsManager.h"
#include "systems/ui/SystemsUi.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QEvent>
#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QMenuBar>
#include <QPainter>
#include <QPointer>
#include <QThread>
#include <QTimer>

#include <algorithm>
#include <cmath>

namespace {

wndNextColours::Question& question()
{
    static wndNextColours::Question q;
    return q;
}

const QString kResultsTag = QStringLiteral("Die nächstliegenden Farben des Vergleichsbestands nach Übereinstimmung sortiert");
const QString kListTag = QStringLiteral(
    "Listenergebnis: die jeweils am besten übereinstimmende Farbe jedes Farbsystems innerhalb der Gruppe.");
const QString kCompareAllText = QStringLiteral(
    "Diese Funktion vergleicht alle Farben des Vorgabesystems mit dem Vergleichssystem und schreibt die Ergebnisse "
    "in eine Datei im Ordner \"System Compares\"");

void setShown(QWidget* w, bool shown)
{
    if (w && w->isVisibleTo(w->parentWidget()) != shown)
        w->setVisible(shown);
}

}

// ---------------------------------------------------------------------------------------
// Construction

void wndNextColours::Opened()
{
    OpenControls();
    Event_Open();
}

void wndNextColours::SetQuestion(Question q) { question() = std::move(q); }

wndNextColours::wndNextColours()
    : SingleToolWindow(QStringLiteral("wndNextColours"), QStringLiteral("Nächste Farben"),
                       QStringLiteral("nextcolours.htm"), mnuNext::Get())
{
    setAttribute(Qt::WA_DeleteOnClose);
    auto* area = new PaintArea(this);
    area->setObjectName(QStringLiteral("content"));
    area->painter = [this](QPainter& g) { PaintContent(g); };
    content = area;
    setCentralWidget(content);
    CreateControls();
    SetContentHeight(636);
    connect(mnuNext::Get(), &mnuNext::SavePdf, this, [this] { savepdf->Push(); });
}

wndNextColours::~wndNextColours()
{
    if (auto* run = qobject_cast<QThread*>(groupRun)) {
        run->requestInterruption();
        run->wait();
    }
}

int wndNextColours::ContentWidth() const { return content->width(); }
int wndNextColours::ContentHeight() const { return content->height(); }

void wndNextColours::SetContentHeight(int h)
{
    SetFixedContentSize(content, 564, h);
    // Anchored controls: the input panel to top and bottom, the two buttons to the bottom.
    if (inputColor)
        inputColor->setGeometry(0, 0, 240, h);
    if (allcompare)
        allcompare->move(503, h - 32);
    if (savepdf)
        savepdf->move(532, h - 32);
}

void wndNextColours::CreateControls()
{
    QWidget* c = content;
    const QFont f10 = PixelFont(10);
    const QFont f9 = PixelFont(9);

    NextCenter = new NextControl(c);
    NextCenter->setObjectName(QStringLiteral("NextCenter"));
    NextCenter->setGeometry(240, 210, 324, 330);
    NextCenter->setTryOptimum(false);
    NextCenter->setWithoutOOD(false);
    NextCenter->hide();
    connect(NextCenter, &NextControl::OptimumStatus, this, &wndNextColours::NextCenter_OptimumStatus);
    connect(NextCenter, &NextControl::SampleCopied, this, &wndNextColours::NextCenter_SampleCopied);
    connect(NextCenter, &NextControl::NoMatchResult, this, &wndNextColours::NextCenter_NoMatchResult);
    connect(NextCenter, &NextControl::NoResultsAtAll, this, &wndNextColours::NextCenter_NoResultsAtAll);
    connect(NextCenter, &NextControl::FindMatchFinished, this, &wndNextColours::NextCenter_FindMatchFinished);

    inputColor = new ColorInputPanel(c);
    inputColor->setObjectName(QStringLiteral("inputColor"));
    inputColor->setGeometry(0, 0, 240, 636);
    inputColor->drawBorder = true;
    inputColor->setIsSENDER(false);
    connect(inputColor, &ColorInputPanel::ColorChanged, this, &wndNextColours::inputColor_ColorChanged);
    connect(inputColor, &ColorInputPanel::IsColorSystem, this, &wndNextColours::inputColor_IsColorSystem);

    chkNoTwins = new QCheckBox(QStringLiteral("Optische Dubletten eliminieren"), c);
    chkNoTwins->setObjectName(QStringLiteral("chkNoTwins"));
    chkNoTwins->setGeometry(382, 571, 179, 20);
    chkNoTwins->setFont(f10);
    chkNoTwins->setToolTip(QStringLiteral(
        "Optische Dubletten liegen vor allem in dunklen Tavorinbereichen vor. Falls markiert, werden die visuell "
        "gleichen Varianten mit C+M+Y denjenigen mit C+M+Y+K vorgezogen."));
    chkNoTwins->hide();
    connect(chkNoTwins, &QCheckBox::toggled, this, &wndNextColours::chkNoTwins_Action);

    auto picButton = [c](const QString& name, const QString& face, int x, int y, int w, int h) {
        auto* b = new iButton(c);
        b->setObjectName(name);
        b->Faces = Pictures::Get(face);
        b->setGeometry(x, y, w, h);
        return b;
    };
    allcompare = picButton(QStringLiteral("allcompare"), QStringLiteral("compareall24"), 503, 604, 24, 24);
    allcompare->setToolTip(kCompareAllText + u'.');
    connect(allcompare, &iButton::Action, this, &wndNextColours::allcompare_Action);
    savepdf = picButton(QStringLiteral("savepdf"), QStringLiteral("exportpdf24"), 532, 604, 24, 24);
    savepdf->setToolTip(QStringLiteral("Als PDF speichern..."));
    connect(savepdf, &iButton::Action, this, &wndNextColours::savepdf_Action);

    srcSystem = new SearchField(c);
    srcSystem->setObjectName(QStringLiteral("srcSystem"));
    srcSystem->setGeometry(249, 162, 305, 20);
    srcSystem->setToolTip(QStringLiteral("Farbsystem suchen"));
    connect(srcSystem, &SearchField::SearchFirst, this, &wndNextColours::srcSystem_SearchFirst);
    connect(srcSystem, &SearchField::SearchNext, this, &wndNextColours::srcSystem_SearchNext);

    targetList = new registeredListBox(c);
    targetList->setObjectName(QStringLiteral("targetList"));
    targetList->setGeometry(249, 54, 305, 100);
    targetList->setColumnCount(4);
    // Only the names are readable; path, type text and the empty fourth column stay hidden.
    targetList->setColumnWidths(QStringLiteral("100%, 0, 0, 0"));
    targetList->verticalHeader()->setMinimumSectionSize(16);
    targetList->verticalHeader()->setDefaultSectionSize(16);
    targetList->setFont(f10);
    targetList->setToolTip(QStringLiteral("Farbsysteme der gewählten Gruppe"));
    targetList->CellBackgroundPaint = [this](QPainter& g, int row, int, const QSize& cell) {
        if (row < 0 || row >= targetList->rowCount())
            return false;
        QColor back(0xFF, 0xFF, 0xFF);
        if (row == targetList->ListIndex())
            back = targetList->isEnabled() ? QColor(0x55, 0x5A, 0x55) : QColor(0xD8, 0xD8, 0xD8);
        g.fillRect(QRect(QPoint(0, 0), cell), back);
        return true;
    };
    targetList->CellTextPaint = [this](QPainter& g, int row, int, int, int, const QSize& cell) {
        if (row < 0 || row >= targetList->rowCount())
            return false;
        const bool selected = row == targetList->ListIndex();
        QFont f = PixelFont(10, selected);
        g.setFont(f);
        g.setPen(selected ? QColor(0xFF, 0xFF, 0xFF) : QColor(0, 0, 0));
        const QFontMetrics fm(f);
        const int base = int(cell.height() - fm.ascent() / 4.0 - 1);
        g.drawText(QPoint(3, base), targetList->Cell(row, 0));
        return true;
    };
    connect(targetList, &registeredListBox::Change, this, &wndNextColours::targetList_Change);

    const QString barCaptions[3] = {QStringLiteral("Vergleichs-Farbbestand"), QStringLiteral("Resultate"),
                                    QStringLiteral("Optionen")};
    const int barTops[3] = {0, 190, 541};
    const QString barTags[3] = {
        QStringLiteral("Wählen Sie den nach Vergleichsfarben zu durchsuchenden Farbbestand (Farbsystem oder "
                       "Farbsystemgruppe)"),
        kResultsTag, QString()};
    for (int i = 0; i < 2; ++i) {
        cvbars[i] = new barCanvas(c);
        cvbars[i]->setObjectName(QStringLiteral("cvbars%1").arg(i));
        cvbars[i]->setGeometry(240, barTops[i], 324, 20);
        cvbars[i]->setCaption(barCaptions[i]);
        cvbars[i]->setBold(true);
        cvbars[i]->setToolTip(barTags[i]);
    }

    lblClip[1] = new QLabel(c);
    lblClip[2] = new QLabel(c);
    lblClip[0] = new QLabel(c);
    const QRect clipRects[3] = {{394, 290, 170, 28}, {408, 406, 156, 34}, {304, 516, 258, 13}};
    for (int i = 0; i < 3; ++i) {
        lblClip[i]->setObjectName(QStringLiteral("lblClip%1").arg(i));
        lblClip[i]->setText(QStringLiteral("Farbton ist in der Zwischenablage."));
        lblClip[i]->setGeometry(clipRects[i]);
        lblClip[i]->setFont(f9);
        lblClip[i]->setAlignment(Qt::AlignCenter);
        lblClip[i]->setWordWrap(true);
        lblClip[i]->hide();
    }

    pmGroups = new QComboBox(c);
    pmGroups->setObjectName(QStringLiteral("pmGroups"));
    pmGroups->setGeometry(249, 28, 145, 17);
    pmGroups->setFont(f10);
    pmGroups->setToolTip(
        QStringLiteral("Farbsystemgruppen können mit dem Farbsystemmanager (siehe Menü) zusammengestellt werden."));
    connect(pmGroups, &QComboBox::currentIndexChanged, this, [this](int) { pmGroups_Change(); });

    chkOptimum = new QCheckBox(QStringLiteral("Optimum berechnen"), c);
    chkOptimum->setObjectName(QStringLiteral("chkOptimum"));
    chkOptimum->setGeometry(249, 571, 130, 20);
    chkOptimum->setFont(f10);
    chkOptimum->setToolTip(QStringLiteral(
        "Falls aktiviert, berechnet das Programm ein Optimum aus den besten Ergebnissen. Nur verfügbar, falls die "
        "Ausgangsfarbe im gewählten Zielfarbraum liegt. Weitere Informationen finden Sie im Hilfesystem."));
    connect(chkOptimum, &QCheckBox::toggled, this, &wndNextColours::chkOptimum_Action);

    cvbars[2] = new barCanvas(c);
    cvbars[2]->setObjectName(QStringLiteral("cvbars2"));
    cvbars[2]->setGeometry(240, 541, 324, 20);
    cvbars[2]->setCaption(barCaptions[2]);
    cvbars[2]->setBold(true);

    const QRect kgenRects[3] = {{253, 646, 303, 14}, {258, 602, 30, 18}, {520, 602, 30, 18}};
    const QString kgenTexts[3] = {QStringLiteral("...::: cmyk generation :::..."), QStringLiteral("min"),
                                  QStringLiteral("max")};
    for (int i = 0; i < 3; ++i) {
        kgen[i] = new QLabel(kgenTexts[i], c);
        kgen[i]->setObjectName(QStringLiteral("kgen%1").arg(i));
        kgen[i]->setGeometry(kgenRects[i]);
        kgen[i]->setFont(i == 0 ? f9 : f10);
    }
    kgen[0]->setAlignment(Qt::AlignCenter);
    kgen[0]->setStyleSheet(QStringLiteral("color: #3F3F3F"));
    kgen[1]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    kgen[2]->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    kgen[2]->hide();
    const QRect mmRects[2] = {{258, 625, 30, 18}, {520, 625, 30, 18}};
    for (int i = 0; i < 2; ++i) {
        minmaxk[i] = new QLabel(i == 0 ? QStringLiteral("0") : QStringLiteral("100"), c);
        minmaxk[i]->setObjectName(QStringLiteral("minmaxk%1").arg(i));
        minmaxk[i]->setGeometry(mmRects[i]);
        minmaxk[i]->setFont(f10);
        minmaxk[i]->setAlignment((i == 0 ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
    }
    minmaxk[1]->hide();

    const QString genFaces[5] = {QStringLiteral("gencyan"), QStringLiteral("genmagenta"), QStringLiteral("genyellow"),
                                 QStringLiteral("genblack"), QStringLiteral("genmax")};
    const QString genTags[5] = {QStringLiteral("Cyan"), QStringLiteral("Magenta"), QStringLiteral("Yellow"),
                                QStringLiteral("Black"), QStringLiteral("Maximum C+M+Y+K")};
    for (int i = 0; i < 5; ++i) {
        cmykgen[i] = picButton(QStringLiteral("cmykgen%1").arg(i), genFaces[i], 354 + 20 * i, 600, 20, 20);
        cmykgen[i]->Sticky = true;
        cmykgen[i]->CanUnpress = false;
        cmykgen[i]->setToolTip(genTags[i]);
        connect(cmykgen[i], &iButton::QuickPressed, this, [this, i] { cmykgen_QuickPressed(i); });
    }

    maxcmykslider = new hSlider(c);
    maxcmykslider->setObjectName(QStringLiteral("maxcmykslider"));
    maxcmykslider->setGeometry(266, 625, 249, 18);
    maxcmykslider->Min = 200;
    maxcmykslider->Max = 400;
    maxcmykslider->PageStep = 25;
    maxcmykslider->setToolTip(QStringLiteral("Maximum C+M+Y+K"));
    maxcmykslider->hide();
    connect(maxcmykslider, &hSlider::ValueChanged, this, &wndNextColours::maxcmykslider_ValueChanged);
    connect(maxcmykslider, &hSlider::Action, this, &wndNextColours::maxcmykslider_Action);

    groupCompareList = new registeredListBox(c);
    groupCompareList->setObjectName(QStringLiteral("groupCompareList"));
    groupCompareList->setGeometry(582, 210, 324, 330);
    groupCompareList->setColumnCount(7);
    groupCompareList->setColumnWidths(QStringLiteral("100%, 0, 0, 0, 0, 0, 0"));
    groupCompareList->verticalHeader()->setMinimumSectionSize(85);
    groupCompareList->verticalHeader()->setDefaultSectionSize(85);
    groupCompareList->setFrameShape(QFrame::NoFrame);
    groupCompareList->CellBackgroundPaint = [this](QPainter& g, int row, int column, const QSize& cell) {
        if (column != 0 || row < 0 || row >= int(groupRows.size()))
            return false;
        const int w = cell.width(), h = cell.height();
        g.fillRect(QRect(0, 0, w, h), QColor(0xFF, 0xFF, 0xFF));
        const GroupRow& r = groupRows[std::size_t(row)];
        const QColor swatch(r.red, r.green, r.blue);
        if (row == groupCompareList->ListIndex()) {
            ObjectExtends::FillRoundRectangle(g, 0, 0, w, int(h / 2.0 - 5), 8, 8, swatch);
            g.fillRect(QRect(0, 10, w, int(h / 2.0 - 15)), swatch);
            g.setRenderHint(QPainter::Antialiasing);
            g.setPen(QPen(QColor(0x6C, 0x6C, 0x6C), 2));
            g.setBrush(Qt::NoBrush);
            g.drawRoundedRect(QRectF(1, 1, w - 2, h - 2), 4, 4);
            g.setRenderHint(QPainter::Antialiasing, false);
            g.setPen(QPen(QColor(0x6C, 0x6C, 0x6C), 1));
        } else {
            g.fillRect(QRect(0, 0, w, int(h / 2.0 - 5)), swatch);
            g.setPen(QColor(0x55, 0x5A, 0x55));
            g.drawLine(0, h - 1, w, h - 1);
        }
        return true;
    };
    groupCompareList->CellTextPaint = [this](QPainter& g, int row, int column, int, int, const QSize& cell) {
        if (row < 0 || row >= int(groupRows.size()))
            return false;
        if (column != 0)
            return true;
        const GroupRow& r = groupRows[std::size_t(row)];
        const QFont f = PixelFont(10, row == groupCompareList->ListIndex());
        g.setFont(f);
        g.setPen(QColor(0, 0, 0));
        const QFontMetrics fm(f);
        // The lines start just below the swatch (which covers the upper h/2 - 5 pixels)
        // and the rating follows the last of them, so that four lines fit an 85-pixel row.
        // The quality line of a chart is not drawn: the rating under it says the same.
        const int step = fm.ascent() + 2;
        int base = int(cell.height() / 2.0 - 5) + fm.ascent() + 2;
        for (const QString& line : r.description.split(u'\n', Qt::SkipEmptyParts)) {
            if (line.startsWith(QLatin1String("Qualität:")))
                continue;
            g.drawText(QPoint(5, base), line);
            base += step;
        }
        g.drawText(QPoint(5, base), NextColors::GetNiceQuality(std::sqrt(r.delta)));
        return true;
    };

    kSLider = new HLCDoubleSlider(c);
    kSLider->setObjectName(QStringLiteral("kSLider"));
    kSLider->setGeometry(576, 625, 223, 18);
    kSLider->HLCType = 3;
    kSLider->Minimum = 0;
    kSLider->Maximum = 100;
    kSLider->hasMiddle = false;
    kSLider->LiveUpdate = false;
    kSLider->setToolTip(QStringLiteral("Min - Max"));
    connect(kSLider, &HLCDoubleSlider::SoftChanged, this, &wndNextColours::kSLider_SoftChanged);
    connect(kSLider, &HLCDoubleSlider::ValuesChanged, this, &wndNextColours::kSLider_ValuesChanged);

    btnToGroup = picButton(QStringLiteral("btnToGroup"), QStringLiteral("emptyTab"), 401, 28, 153, 20);
    btnToGroup->setCaption(QStringLiteral("Gesamte Gruppe vergleichen"));
    btnToGroup->TextSize = 10;
    btnToGroup->borderLeft = btnToGroup->borderTop = btnToGroup->borderRight = btnToGroup->borderBottom = true;
    btnToGroup->setToolTip(
        QStringLiteral("Vergleichen Sie die Vorgabefarbe mit allen Farbsystemen der gewählten Gruppe."));
    connect(btnToGroup, &iButton::Action, this, &wndNextColours::btnToGroup_Action);

    btnShowMore = picButton(QStringLiteral("btnShowMore"), QStringLiteral("showMore"), 564, 190, 20, 20);
    btnShowMore->Sticky = true;
    btnShowMore->CanUnpress = true;
    btnShowMore->borderLeft = true;
    btnShowMore->setToolTip(kListTag);
    connect(btnShowMore, &iButton::QuickPressed, this, &wndNextColours::btnShowMore_QuickPressed);
    connect(btnShowMore, &iButton::Unpressed, this, &wndNextColours::btnShowMore_Unpressed);

    tmrHideClipboardMessage = new QTimer(this);
    tmrHideClipboardMessage->setObjectName(QStringLiteral("tmrHideClipboardMessage"));
    tmrHideClipboardMessage->setInterval(2400);
    tmrHideClipboardMessage->setSingleShot(true);
    connect(tmrHideClipboardMessage, &QTimer::timeout, this, &wndNextColours::tmrHideClipboardMessage_Action);
}

// The controls' own opening, after every control exists: the picture buttons enable
// themselves, the panels build their pictures, and the input panel starts from the
// program's start colour (its events reach a window that is not open yet).
void wndNextColours::OpenControls()
{
    for (barCanvas* b : cvbars)
        b->open();
    for (iButton* b : {btnToGroup, btnShowMore, allcompare, savepdf})
        b->open();
    for (iButton* b : cmykgen)
        b->open();
    allcompare->setiEnabled(false);
    for (iButton* b : {btnToGroup, btnShowMore, allcompare, savepdf})
        b->setiEnabled(true);
    for (iButton* b : cmykgen)
        b->setiEnabled(true);
    cmykgen[0]->PressSticky(false);
    srcSystem->open();
    maxcmykslider->open();
    kSLider->open();
    kSLider->SetValues(0, 50, 100);
    NextCenter->open();
    NextCenter->hide();
    inputColor->open();
    // chkNoTwins takes the place of chkOptimum.
    chkNoTwins->move(249, chkNoTwins->y());
}

void wndNextColours::Event_Open()
{
    oldStatus = -1;
    GroupsManager::LoadGroups();
    GroupsManager::ShowGroups(pmGroups);
    byPASS_S = true;
    if (pmGroups->count() > 0) {
        {
            const QSignalBlocker block(pmGroups);
            pmGroups->setCurrentIndex(0);
        }
        pmGroups_Change();
    }
    if (auto* head = inputColor->findChild<barCanvas*>(QStringLiteral("cvx1")))
        allcompare->setiEnabled(head->Bold());
    else
        allcompare->setiEnabled(inputColor->ActivePanel() == 1);
    for (int k = 0; k < 4; ++k) {
        cmykMin[std::size_t(k)] = 0;
        cmykMax[std::size_t(k)] = 100;
    }
    cmykSum = 320;
    maxcmykslider->setValue(320);
    kSLider->move(292, kSLider->y());
    SetGenerationString();
    show();
    // An empty group list leaves an empty target list and a hidden result panel.
    if (targetList->rowCount() > 0)
        targetList->setListIndex(0);
    NextCenter->setIsREADY(true);
    NextCenter->InitColor(*inputColor->getColor());
    if (!NextCenter->theColor || targetList->rowCount() == 0)
        NextCenter->hide();
}

void wndNextColours::PaintContent(QPainter& g)
{
    const int h = content->height();
    g.fillRect(QRect(241, h - 38, content->width() - 241, 38), QColor(0xFF, 0xFF, 0xFF));
    if (cvbars[2]->isHidden() && groupCompareList->isHidden()) {
        g.setPen(QColor(0xA8, 0xA8, 0xA8));
        g.drawLine(240, 540, 600, 540);
    }
}

// ---------------------------------------------------------------------------------------
// Input colour and result-panel events

void wndNextColours::hideGroupList()
{
    if (!groupCompareList->isHidden()) {
        groupCompareList->hide();
        groupCompareList->move(content->width() + 1, groupCompareList->y());
        NextCenter->show();
    }
}

void wndNextColours::leaveGroupKind()
{
    if (!groupKind)
        return;
    groupKind = false;
    NextCenter->TargetGroup = savedTargetGroup;
}

void wndNextColours::SingleTargetReset()
{
    leaveGroupKind();
    hideGroupList();
    btnShowMore->hide();
    cvbars[1]->resize(324, 20);
    const int r = targetList->ListIndex();
    cvbars[1]->setSecondCaption(r >= 0 ? targetList->Cell(r, 0) : QString());
    cvbars[1]->setToolTip(kResultsTag);
    btnShowMore->Unpress(false);
}

void wndNextColours::inputColor_ColorChanged(CompleteColor* colour, const QString& description)
{
    if (!colour)
        return;
    SingleTargetReset();
    // A group run under way belongs to the previous colour.
    ++groupRunId;
    if (targetList->ListIndex() < 0 && targetList->rowCount() > 0)
        targetList->setListIndex(0);
    NextCenter->InitColor(*colour);
    if (AppRelated::FullscreenOnAir)
        if (auto* fs = wndFullScreen::Existing())
            fs->UpdateTo(description, colour->getRGBColor());
}

void wndNextColours::inputColor_IsColorSystem(bool isSystem)
{
    if (isSystem)
        allcompare->Enable();
    else
        allcompare->Disable();
}

void wndNextColours::NextCenter_OptimumStatus(bool possible)
{
    if (chkOptimum->isHidden())
        return;
    if (!possible && chkOptimum->isChecked())
        chkOptimum->setChecked(false);
    chkOptimum->setEnabled(possible);
}

void wndNextColours::NextCenter_NoMatchResult(int)
{
    if (chkOptimum->isHidden())
        return;
    chkOptimum->setEnabled(false);
    chkOptimum->setChecked(false);
}

void wndNextColours::NextCenter_NoResultsAtAll() { savepdf->Disable(); }

void wndNextColours::NextCenter_FindMatchFinished() { savepdf->Enable(); }

void wndNextColours::NextCenter_SampleCopied(int index)
{
    for (QLabel* l : lblClip)
        l->hide();
    if (index >= 0 && index < 3)
        lblClip[std::size_t(index)]->show();
    tmrHideClipboardMessage->start();
}

void wndNextColours::tmrHideClipboardMessage_Action()
{
    for (QLabel* l : lblClip)
        l->hide();
}

void wndNextColours::chkNoTwins_Action()
{
    leaveGroupKind();
    NextCenter->setWithoutOOD(chkNoTwins->isChecked());
}

// ---------------------------------------------------------------------------------------
// Target choice

QString wndNextColours::targetCell(int row, int column) const { return targetList->Cell(row, column); }

void wndNextColours::pmGroups_Change()
{
    const int row = pmGroups->currentIndex();
    if (row < 0)
        return;
    const int g = pmGroups->itemData(row).toInt();
    SingleTargetReset();
    ++groupRunId;
    if (g >= 0 && std::size_t(g) < GroupsManager::xgroups.size() && !GroupsManager::xgroups.empty()) {
        const QSignalBlocker block(targetList);
        SystemsLists::fillSystemsList(GroupsManager::xgroups[std::size_t(g)], targetList,
                                      &GroupsManager::xgroups.front(), true, true);
        targetList->setColumnCount(4);
        targetList->clearSelection();
    }
    loadedTargetRow = -1;
    if (!byPASS_S && targetList->rowCount() > 0)
        targetList->setListIndex(0);
    byPASS_S = false;
}

void wndNextColours::targetList_Change()
{
    const int r = targetList->ListIndex();
    if (r < 0)
        return;
    const QString path = targetCell(r, 1);
    // A system whose file has gone since the list was filled is not taken: the selection
    // goes back to the target the result panel shows, so that no caption, state or report
    // names a system whose colours are not the ones shown.
    if (!ObjectExtends::reallyExists(path)) {
        const QSignalBlocker block(targetList);
        if (loadedTargetRow >= 0 && loadedTargetRow < targetList->rowCount())
            targetList->selectRow(loadedTargetRow);
        else
            targetList->clearSelection();
        targetList->viewport()->update();
        return;
    }
    chkNoTwins->setVisible(NextTargets::IsKZQBook(path));
    const QString t = targetCell(r, 2);
    const TargetKind kind = NextTargets::FromTypeText(t);
    SetWindowState(kind == TargetKind::RGBChart ? 1 : kind == TargetKind::ColourSystem ? 0 : 2);
    if (kind == TargetKind::ColourSystem) {
        if (!btnToGroup->iEnabled())
            btnToGroup->Enable();
    } else if (btnToGroup->iEnabled()) {
        btnToGroup->Disable();
    }
    cvbars[1]->setSecondCaption(targetCell(r, 0));
    cvbars[1]->setToolTip(kResultsTag);
    btnShowMore->move(content->width() + 1, btnShowMore->y());
    cvbars[1]->resize(324, 20);
    hideGroupList();
    ++groupRunId;
    leaveGroupKind();
    NextCenter->ChangeTarget(path, targetCell(r, 0), t, cmykMin, cmykMax, cmykSum);
    loadedTargetRow = r;
    btnShowMore->hide();
}

void wndNextColours::srcSystem_SearchFirst(const QString& text) { ObjectExtends::Find(targetList, text, 0); }

void wndNextColours::srcSystem_SearchNext(const QString& text) { ObjectExtends::Find(targetList, text, -1); }

// ---------------------------------------------------------------------------------------
// CMYK generation limits and optimum

void wndNextColours::cmykgen_QuickPressed(int i)
{
    for (int k = 0; k < 5; ++k)
        if (k != i)
            cmykgen[std::size_t(k)]->Unpress(false);
    if (i == 4) {
        kSLider->hide();
        kgen[1]->hide();
        kgen[2]->hide();
        minmaxk[0]->hide();
        minmaxk[1]->setText(QString::number(cmykSum));
        maxcmykslider->show();
        return;
    }
    kSLider->ResetType(i + 3);
    kSLider->SetValues(cmykMin[std::size_t(i)], 50, cmykMax[std::size_t(i)]);
    if (!maxcmykslider->isHidden())
        maxcmykslider->hide();
    if (kSLider->isHidden()) {
        kSLider->show();
        kgen[1]->show();
        kgen[2]->show();
        minmaxk[0]->show();
    }
}

void wndNextColours::kSLider_SoftChanged(int low, int, int high)
{
    minmaxk[0]->setText(QString::number(low));
    minmaxk[1]->setText(QString::number(high));
}

void wndNextColours::kSLider_ValuesChanged(int low, int high)
{
    minmaxk[0]->setText(QString::number(low));
    minmaxk[1]->setText(QString::number(high));
    const int c = kSLider->HLCType - 3;
    if (c < 0 || c > 3)
        return;
    cmykMin[std::size_t(c)] = low;
    cmykMax[std::size_t(c)] = high;
    SetGenerationString();
    leaveGroupKind();
    NextCenter->SetMinMax(cmykMin, cmykMax, cmykSum);
}

void wndNextColours::maxcmykslider_ValueChanged(int value)
{
    if (!maxcmykslider->isHidden())
        minmaxk[1]->setText(QString::number(value));
}

void wndNextColours::maxcmykslider_Action(int value)
{
    if (maxcmykslider->isHidden())
        return;
    minmaxk[1]->setText(QString::number(value));
    cmykSum = value;
    SetGenerationString();
    leaveGroupKind();
    NextCenter->SetMinMax(cmykMin, cmykMax, cmykSum);
}

void wndNextColours::SetGenerationString()
{
    const char* inks[4] = {"C (", "M (", "Y (", "K ("};
    QString s;
    for (int k = 0; k < 4; ++k)
        s += QLatin1String(inks[k]) + QString::number(cmykMin[std::size_t(k)]) + u'-'
            + QString::number(cmykMax[std::size_t(k)]) + QStringLiteral("), ");
    s += QStringLiteral("Max = ") + QString::number(cmykSum) + u'%';
    kgen[0]->setText(s);
}

void wndNextColours::chkOptimum_Action()
{
    const bool on = chkOptimum->isChecked();
    leaveGroupKind();
    NextCenter->setTryOptimum(on);
    NextCenter->ShowHideChips(!on);
    for (QLabel* l : lblClip)
        l->hide();
}

// ---------------------------------------------------------------------------------------
// Window states

void wndNextColours::SetWindowState(int state)
{
    const bool sumMode = cmykgen[4]->Value == 1;
    if (state == oldStatus)
        return;
    oldStatus = state;
    if (state >= 0 && state <= 2 && content->height() != StateHeights[state])
        SetContentHeight(StateHeights[state]);
    if (state == 0 || state == 1) {
        setShown(chkOptimum, state == 1);
        setShown(cvbars[2], state == 1);
        for (QLabel* l : kgen)
            setShown(l, false);
        for (QLabel* l : minmaxk)
            setShown(l, false);
        for (iButton* b : cmykgen)
            setShown(b, false);
        setShown(kSLider, false);
        setShown(maxcmykslider, false);
    } else if (state == 2) {
        setShown(cvbars[2], true);
        setShown(chkOptimum, false);
        setShown(kgen[0], true);
        setShown(kgen[2], true);
        setShown(kgen[1], !sumMode);
        setShown(minmaxk[0], !sumMode);
        setShown(minmaxk[1], true);
        setShown(kSLider, !sumMode);
        for (iButton* b : cmykgen)
            setShown(b, true);
        setShown(maxcmykslider, sumMode);
    }
    content->update();
}

// ---------------------------------------------------------------------------------------
// Whole-group comparison

void wndNextColours::btnToGroup_Action()
{
    hideGroupList();
    cvbars[1]->setSecondCaption(pmGroups->currentText());
    cvbars[1]->setToolTip(kResultsTag);
    targetList->setListIndex(-1);
    CompareToGroup();
}

void wndNextColours::CompareToGroup()
{
    if (auto* old = qobject_cast<QThread*>(groupRun)) {
        old->requestInterruption();
        old->disconnect(this);
        // The old run ends on its own and deletes itself.
        connect(old, &QThread::finished, old, &QObject::deleteLater);
        groupRun = nullptr;
    }
    groupRows.clear();
    {
        const QSignalBlocker block(groupCompareList);
        groupCompareList->setRowCount(0);
    }
    // The rows are taken before the run, so that a change of group or target meanwhile
    // cannot pull rows from under it; such a change makes the run's result stale.
    std::vector<NextGroupCompare::Target> jobs;
    if (NextCenter->theColor) {
        for (int i = 0; i < targetList->rowCount(); ++i) {
            const QString path = targetCell(i, 1);
            const QString file = path.isEmpty() ? QString() : QFileInfo(path).absoluteFilePath();
            if (!ObjectExtends::reallyExists(file))
                continue;
            jobs.push_back({targetCell(i, 0), NextCenter->ChooseFile(file, targetCell(i, 0)), targetCell(i, 2), i});
        }
    }
    const quint64 id = ++groupRunId;
    const int total = int(jobs.size());
    cvbars[1]->setValue(0);
    cvbars[1]->ShowProgressBar(true);
    auto* run = new GroupCompareThread(NextCenter->theColor ? *NextCenter->theColor : CompleteColor(),
                                       std::move(jobs), cmykMin, cmykMax, cmykSum,
                                       [](const QString& file, std::vector<EasyColor>& colours) {
                                           CSFiles::ReadSystemToArray(file, colours);
                                       },
                                       this);
    groupRun = run;
    auto* poll = new QTimer(run);
    poll->setInterval(30);
    connect(poll, &QTimer::timeout, this, [this, run, total] {
        const int last = total - 1;
        const int i = run->Done() - 1;
        if (i < 0 || last <= 0)
            return;
        if (last <= 64 || i % 4 == 0)
            cvbars[1]->setValue(double(i) / last);
    });
    connect(run, &QThread::finished, this, [this, run, id] {
        if (groupRun == run)
            groupRun = nullptr;
        std::vector<GroupRow> rows = run->TakeRows();
        run->deleteLater();
        if (id == groupRunId)
            groupRunFinished(id, std::move(rows));
        else
            cvbars[1]->ShowProgressBar(false);
    });
    poll->start();
    run->start();
    cvbars[1]->resize(304, 20);
    btnShowMore->Unpress(false);
    btnShowMore->move(content->width() - 20, btnShowMore->y());
    btnShowMore->show();
    btnShowMore->raise();
}

void wndNextColours::groupRunFinished(quint64, std::vector<GroupRow> rows)
{
    NextGroupCompare::Sort(rows);
    groupRows = std::move(rows);
    {
        const QSignalBlocker block(groupCompareList);
        groupCompareList->setRowCount(0);
        for (const GroupRow& r : groupRows) {
            const int row = groupCompareList->rowCount();
            groupCompareList->insertRow(row);
            const std::array<QString, 7> cells = NextGroupCompare::Cells(r);
            for (int c = 0; c < 7; ++c)
                groupCompareList->setItem(row, c, new QTableWidgetItem(cells[std::size_t(c)]));
        }
    }
    cvbars[1]->ShowProgressBar(false);
    // The best three go to the result panel with their differences unrounded.
    const std::size_t n = std::min<std::size_t>(groupRows.size(), 3);
    for (std::size_t k = 0; k < n; ++k)
        NextColors::NextResults[k] = NextGroupCompare::ResultOf(groupRows[k]);
    if (n > 0 && !groupKind) {
        groupKind = true;
        savedTargetGroup = NextCenter->TargetGroup;
        NextCenter->TargetGroup = NextTargets::TypeText(TargetKind::ColourSystem);
    }
    NextCenter->UpdateMe();
    emit GroupCompareFinished();
}

void wndNextColours::btnShowMore_QuickPressed()
{
    NextCenter->hide();
    groupCompareList->move(240, 210);
    groupCompareList->show();
    cvbars[1]->setToolTip(kListTag);
    btnShowMore->raise();
}

void wndNextColours::btnShowMore_Unpressed()
{
    groupCompareList->hide();
    groupCompareList->move(content->width() + 1, groupCompareList->y());
    NextCenter->show();
    cvbars[1]->setToolTip(kResultsTag);
}

// ---------------------------------------------------------------------------------------
// Compare all and the report

void wndNextColours::allcompare_Action()
{
    const QString title = QStringLiteral("Alle Farben vergleichen");
    bool ok;
    if (question())
        ok = question()(this, kCompareAllText, title);
    else
        ok = wndOkCancel::Ask(this, kCompareAllText, title, Pictures::Get(QStringLiteral("tvr5_logo")));
    if (!ok)
        return;
    const QString kind = NextCompareAll::KindFor(groupKind ? savedTargetGroup : NextCenter->TargetGroup);
    QString source;
    if (auto* pm = inputColor->findChild<QComboBox*>(QStringLiteral("pmSystems")))
        source = pm->currentText();
    NextCompareAll::Start(inputColor->SysColors, NextCenter->theTarget, source, NextCenter->TargetSystemName,
                          cmykMin, cmykMax, cmykSum, kind);
    emit CompareAllStarted(kind);
}

void wndNextColours::savepdf_Action()
{
    const int r = targetList->ListIndex();
    const QString second = !btnShowMore->isHidden()
        ? pmGroups->currentText()
        : (r >= 0 ? targetList->Cell(r, 0) : QString());
    const QStringList lines = NextCenter->GetPdfData(inputColor->SystemName, second);
    const QImage picture = NextCenter->GetPDFPicture(false);
    PDFTVR::ToPDF_NextColors(lines, picture);
}
