/*
 * Drives the nearest-colours window. The input panel supplies the colour, the group box fills the
 * target list with systems, and the result panel NextCenter searches the chosen target within the
 * ink limits cmykMin, cmykMax and cmykSum. The group button instead runs a GroupCompareThread over
 * every target of the group; its rows fill groupCompareList, and the best three go to NextCenter
 * under the colour-system type until leaveGroupKind restores savedTargetGroup. Every change of
 * colour, group or target increments groupRunId, so a group run that finishes afterwards is
 * dropped. Library changes refill both lists while keeping the loaded target where it still
 * exists.
 */
#include "tools/nearest/wndNextColours.h"
#include "tools/nearest/NearestTool.h"
#include "tools/nearest/wndNextColours_p.h"
#include "tools/nearest/mnuNext.h"

#include "controls/EmptyListNote.h"
#include "controls/HLCDoubleSlider.h"
#include "controls/barCanvas.h"
#include "controls/hSlider.h"
#include "controls/iButton.h"
#include "controls/pick/registeredListBox.h"
#include "inputpanel/ColorInputPanel.h"
#include "nearest/NextColors.h"
#include "nearest/NextGroupCompare.h"
#include "nearest/TargetKind.h"
#include "nearest/ui/NextCompareAll.h"
#include "nearest/ui/wndActivity.h"
#include "nearest/ui/NextControl.h"
#include "platform/dialogs/AppRelated.h"
#include "platform/dialogs/ObjectExtends.h"
#include "platform/dialogs/wndFullScreen.h"
#include "platform/dialogs/wndOkCancel.h"
#include "platform/pictures/Pictures.h"
#include "reports/PDFTVR.h"
#include "systems/CSFilesReaders.h"
#include "systems/GroupsManager.h"
#include "systems/SystemsLibrary.h"
#include "systems/ui/SystemsUi.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QPainter>
#include <QThread>
#include <QTimer>

#include <algorithm>
#include <cmath>

using namespace NextColoursTexts;

namespace {

// One question hook is shared by every instance. When set, allcompare_Action asks it instead of
// showing wndOkCancel. As a function-local static it outlives each window, which is deleted on
// close.
wndNextColours::Question& question()
{
    static wndNextColours::Question q;
    return q;
}

}

void wndNextColours::Opened()
{
    OpenControls();
    Event_Open();
}

void wndNextColours::SetQuestion(Question q) { question() = std::move(q); }

wndNextColours::wndNextColours()
    : SingleToolWindow(QStringLiteral("wndNextColours"), NearestTool::Row())
{
    // With WA_DeleteOnClose each close deletes the window, so every opening builds a new one.
    setAttribute(Qt::WA_DeleteOnClose);
    content = MakeContent([this](QPainter& g) { PaintContent(g); });
    // The window's texts are in the 10-pixel font unless they say otherwise: set once on the
    // area before its controls are made, they take it from there, instead of each control
    // (and the system list with its header, viewport and scroll bars) changing font afterwards.
    content->setFont(PixelFont(10));
    CreateControls();
    connect(&SystemsLibrary::Get(), &SystemsLibrary::changed, this,
            [this](SystemsLibrary::Change, const QStringList& files) { LibraryChanged(files); });
    SetContentHeight(636);
    // The menu bar is one shared instance; its SavePdf signal presses this window's PDF button, so
    // the menu item and the button run the same action.
    mnuNext* bar = mnuNext::Get();
    connect(bar, &mnuNext::SavePdf, this, [this] { savepdf->Push(); });
    // The report needs results, by its shortcut too.
    bar->EnableItemsFor(this, [this, bar] { bar->NextPDFSaveMenu()->setEnabled(savepdf->iEnabled()); });
}

// A group run still going is asked to stop and is waited for, so the thread has finished before
// the window it reports to is gone.
wndNextColours::~wndNextColours()
{
    if (auto* run = qobject_cast<QThread*>(groupRun)) {
        run->requestInterruption();
        run->wait();
    }
}

// Resets the window on each opening. Groups are reloaded, the first group is chosen with signals
// blocked, and pmGroups_Change is then called directly while byPASS_S is set.
void wndNextColours::Event_Open()
{
    oldStatus = -1;
    GroupsManager::LoadGroups();
    GroupsManager::ShowGroups(pmGroups);
    // byPASS_S makes that one pmGroups_Change call leave the target list unselected; the first row
    // is selected below, after show().
    byPASS_S = true;
    if (pmGroups->count() > 0) {
        {
            const QSignalBlocker block(pmGroups);
            pmGroups->setCurrentIndex(0);
        }
        pmGroups_Change();
    }
    allcompare->setiEnabled(inputIsSystem());
    // Every ink starts with the full 0 to 100 range, and the total starts at 320.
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
    // The result panel starts from the input panel's current colour. It is hidden when there is no
    // colour or no target.
    NextCenter->InitColor(*inputColor->getColor());
    if (!NextCenter->theColor || targetList->rowCount() == 0)
        NextCenter->hide();
    ShowEmptyTargets();
    // A layout other than a colour system's or an RGB chart's shows the ink buttons.
    if (oldStatus != 0 && oldStatus != 1)
        generationButtons();
}

// The input panel's colour comes from a colour system (its system section is the open one).
bool wndNextColours::inputIsSystem() const
{
    // The bold state of the panel's "cvx1" header decides. The active panel index is used only
    // when no such header exists.
    if (auto* head = inputColor->findChild<barCanvas*>(QStringLiteral("cvx1")))
        return head->Bold();
    return inputColor->ActivePanel() == 1;
}

void wndNextColours::ShowEmptyTargets()
{
    // Groups without a switched-on system are not offered: no group at all means no system.
    const bool noLibrary = pmGroups->count() == 0;
    // With no groups the note says there are no systems; otherwise it asks for another group with
    // systems.
    EmptyListNote::Set(targetList, noLibrary ? EmptyListNote::NoSystemsText()
                                             : QStringLiteral("Diese Gruppe enthält keine Farbsysteme."));
    lblNoTargets->setText(noLibrary ? QStringLiteral("Keine Vergleichsfarben.")
                                    : QStringLiteral("Keine Vergleichsfarben.\n\nWählen Sie oben eine Gruppe, "
                                                     "die Farbsysteme enthält."));
    // With targets only the compare-all button is refreshed. With none, the window returns to
    // layout 0, hides the result panel, clears the caption and disables the group, compare-all and
    // PDF buttons.
    const bool empty = targetList->rowCount() == 0;
    lblNoTargets->setVisible(empty);
    if (!empty) {
        allcompare->setiEnabled(inputIsSystem());
        return;
    }
    SetWindowState(0);
    NextCenter->hide();
    hideGroupListAt(-1);
    cvbars[1]->setSecondCaption(QString());
    for (iButton* b : {btnToGroup, allcompare, savepdf})
        b->Disable();
}

void wndNextColours::hideGroupList()
{
    // Moves the group comparison list just past the right edge (width + 1) and shows the result
    // panel again. When the list is already hidden, nothing happens.
    if (!groupListHidden()) {
        hideGroupListAt(content->width() + 1);
        NextCenter->show();
    }
}

// After group results, NextCenter carries the colour-system type. Any action that searches a
// single target again first restores the type saved when those results were taken.
void wndNextColours::leaveGroupKind()
{
    if (!groupKind)
        return;
    groupKind = false;
    NextCenter->TargetGroup = savedTargetGroup;
}

// Returns the result bar to the single-target look: width 324, caption set to the selected
// system's name or empty, show-more button hidden and unpressed.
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
    // A target is selected when none is, so the new colour has a system to be compared with.
    if (targetList->ListIndex() < 0 && targetList->rowCount() > 0)
        targetList->setListIndex(0);
    NextCenter->InitColor(*colour);
    // The full-screen view follows the colour only while it is on air and exists.
    if (AppRelated::FullscreenOnAir())
        if (auto* fs = wndFullScreen::Existing())
            fs->UpdateTo(description, colour->getRGBColor());
}

void wndNextColours::inputColor_IsColorSystem(bool isSystem)
{
    // Compare-all needs a system colour as input and at least one target.
    if (isSystem && targetList->rowCount() > 0)
        allcompare->Enable();
    else
        allcompare->Disable();
}

void wndNextColours::NextCenter_OptimumStatus(bool possible)
{
    // The optimum box is left alone while hidden. When the optimum is impossible, it is unchecked
    // before being disabled.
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
    // A result without a match disables and unchecks the box, whatever index is passed.
    chkOptimum->setEnabled(false);
    chkOptimum->setChecked(false);
}

void wndNextColours::NextCenter_NoResultsAtAll() { savepdf->Disable(); }

void wndNextColours::NextCenter_FindMatchFinished()
{
    // Nothing found, nothing to report.
    if (NextCenter->HasAnyResult())
        savepdf->Enable();
    else
        savepdf->Disable();
}

void wndNextColours::NextCenter_SampleCopied(int index)
{
    // At most one of the three copy messages shows at a time. An index outside 0 to 2 only hides
    // them all, and the timer hides the shown one later.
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
    // Group display ends before the new setting reaches the result panel.
    leaveGroupKind();
    NextCenter->setWithoutOOD(chkNoTwins->isChecked());
}

QString wndNextColours::targetCell(int row, int column) const { return targetList->Cell(row, column); }

// Refills groups and targets after a library change. The chosen group is kept by its item data,
// and the loaded target by its path in column 1, where they still exist. Signals stay blocked
// during the refill.
void wndNextColours::LibraryChanged(const QStringList& changedFiles)
{
    if (!pmGroups || !targetList)
        return;
    const QVariant group = pmGroups->currentData();
    const QString target = loadedTargetRow >= 0 && loadedTargetRow < targetList->rowCount()
                               ? targetCell(loadedTargetRow, 1) : QString();
    GroupsManager::ShowGroups(pmGroups);
    {
        const QSignalBlocker block(pmGroups);
        // findData gives -1 when the group is gone, leaving no group selected and, below, an empty
        // target list.
        pmGroups->setCurrentIndex(group.isValid() ? pmGroups->findData(group) : -1);
    }
    const int g = pmGroups->currentIndex() >= 0 ? pmGroups->currentData().toInt() : -1;
    {
        const QSignalBlocker block(targetList);
        if (g >= 0 && std::size_t(g) < GroupsManager::xgroups().size()) {
            // Four columns are kept. The code reads column 0 as the system name, 1 as the file
            // path and 2 as the type text.
            SystemsLists::fillSystemsList(GroupsManager::xgroups()[std::size_t(g)], targetList,
                                          &GroupsManager::xgroups().front(), true, true);
            targetList->setColumnCount(4);
        } else {
            targetList->setRowCount(0);
        }
        targetList->clearSelection();
    }
    loadedTargetRow = -1;
    // An empty path means nothing was loaded, so no row is searched.
    for (int r = 0; r < targetList->rowCount() && !target.isEmpty(); ++r)
        if (targetCell(r, 1) == target) {
            loadedTargetRow = r;
            const QSignalBlocker block(targetList);
            targetList->selectRow(r);
            break;
        }
    if (loadedTargetRow < 0 && !target.isEmpty()) {
        // The system whose nearest colours were shown went.
        SingleTargetReset();
        // A group run still going is made stale, since its targets came from the old list.
        ++groupRunId;
        if (isVisible())
            ShowEmptyTargets();
    } else if (loadedTargetRow >= 0 && SystemsLibrary::Names(changedFiles, target)) {
        // Replaced: the nearest colours are searched among its new colours.
        NextCenter->ChangeTarget(target, targetCell(loadedTargetRow, 0), targetCell(loadedTargetRow, 2), cmykMin,
                                 cmykMax, cmykSum);
    }
    targetList->viewport()->update();
}

// A group change ends group display and makes a running group comparison stale before the target
// list is refilled.
void wndNextColours::pmGroups_Change()
{
    const int row = pmGroups->currentIndex();
    if (row < 0)
        return;
    const int g = pmGroups->itemData(row).toInt();
    SingleTargetReset();
    ++groupRunId;
    if (g >= 0 && std::size_t(g) < GroupsManager::xgroups().size() && !GroupsManager::xgroups().empty()) {
        const QSignalBlocker block(targetList);
        SystemsLists::fillSystemsList(GroupsManager::xgroups()[std::size_t(g)], targetList,
                                      &GroupsManager::xgroups().front(), true, true);
        targetList->setColumnCount(4);
        targetList->clearSelection();
    }
    // No target is loaded after a group change until a row is selected. byPASS_S skips that
    // selection once during Event_Open and is cleared here.
    loadedTargetRow = -1;
    if (!byPASS_S && targetList->rowCount() > 0)
        targetList->setListIndex(0);
    byPASS_S = false;
    if (isVisible())
        ShowEmptyTargets();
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
    lblNoTargets->hide();
    // The no-twins box shows only for targets that NextTargets::IsKZQBook accepts.
    chkNoTwins->setVisible(NextTargets::IsKZQBook(path));
    const QString t = targetCell(r, 2);
    const TargetKind kind = NextTargets::FromTypeText(t);
    // Layout by target kind: 1 for an RGB chart, 0 for a colour system, 2 otherwise. Only a
    // colour-system target enables the group comparison.
    SetWindowState(kind == TargetKind::RGBChart ? 1 : kind == TargetKind::ColourSystem ? 0 : 2);
    if (kind == TargetKind::ColourSystem) {
        if (!btnToGroup->iEnabled())
            btnToGroup->Enable();
    } else if (btnToGroup->iEnabled()) {
        btnToGroup->Disable();
    }
    cvbars[1]->setSecondCaption(targetCell(r, 0));
    cvbars[1]->setToolTip(kResultsTag);
    // The show-more button is parked just past the right edge, and the bar gets its full width of
    // 324, because a single target has no group list.
    btnShowMore->move(content->width() + 1, btnShowMore->y());
    cvbars[1]->resize(324, 20);
    hideGroupList();
    // Incrementing the id before the new search keeps a group run still going from overwriting
    // these results.
    ++groupRunId;
    leaveGroupKind();
    NextCenter->ChangeTarget(path, targetCell(r, 0), t, cmykMin, cmykMax, cmykSum);
    // loadedTargetRow records the row whose colours the panel now shows. LibraryChanged and the
    // missing-file branch above fall back to it.
    loadedTargetRow = r;
    btnShowMore->hide();
}

void wndNextColours::srcSystem_SearchFirst(const QString& text) { ObjectExtends::Find(targetList, text, 0); }

void wndNextColours::srcSystem_SearchNext(const QString& text) { ObjectExtends::Find(targetList, text, -1); }

// Buttons 0 to 3 choose one ink for the range slider, and button 4 switches to the total slider.
// The other buttons are released, so only one stays pressed.
void wndNextColours::cmykgen_QuickPressed(int i)
{
    const std::array<iButton*, 5>& buttons = generationButtons();
    for (int k = 0; k < 5; ++k)
        if (k != i)
            buttons[std::size_t(k)]->Unpress(false);
    if (i == 4) {
        kSLider->hide();
        kgen[1]->hide();
        kgen[2]->hide();
        minmaxk[0]->hide();
        // In total mode the low label is hidden, and the high label shows cmykSum, for example
        // 320.
        minmaxk[1]->setText(QString::number(cmykSum));
        maxcmykslider->show();
        return;
    }
    // For ink i the slider type becomes i + 3, which kSLider_ValuesChanged maps back by
    // subtracting 3. The slider is loaded with that ink's stored limits.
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

// While the slider moves, only the labels follow; the limits change in kSLider_ValuesChanged.
void wndNextColours::kSLider_SoftChanged(int low, int, int high)
{
    minmaxk[0]->setText(QString::number(low));
    minmaxk[1]->setText(QString::number(high));
}

void wndNextColours::kSLider_ValuesChanged(int low, int high)
{
    minmaxk[0]->setText(QString::number(low));
    minmaxk[1]->setText(QString::number(high));
    // Types 3 to 6 map to inks 0 to 3, and any other type leaves the limits alone. Example: after
    // the M button the type is 4, so c is 1, and cmykMin[1] and cmykMax[1] take the range.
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
    // Only the label follows here; cmykSum changes in maxcmykslider_Action, and only while the
    // total slider is shown.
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
    // Example: the opening limits give "C (0-100), M (0-100), Y (0-100), K (0-100), Max = 320%".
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
    // With the optimum on, the chips are hidden, and any copy message is cleared.
    const bool on = chkOptimum->isChecked();
    leaveGroupKind();
    NextCenter->setTryOptimum(on);
    NextCenter->ShowHideChips(!on);
    for (QLabel* l : lblClip)
        l->hide();
}

void wndNextColours::btnToGroup_Action()
{
    hideGroupList();
    // The caption names the group, and the target list loses its selection, because the results
    // now cover every system of the group.
    cvbars[1]->setSecondCaption(pmGroups->currentText());
    cvbars[1]->setToolTip(kResultsTag);
    targetList->setListIndex(-1);
    CompareToGroup();
}

void wndNextColours::CompareToGroup()
{
    // A previous run is not waited for. It is told to stop, and it is disconnected so its finished
    // handler cannot touch the new run's state.
    if (auto* old = qobject_cast<QThread*>(groupRun)) {
        old->requestInterruption();
        old->disconnect(this);
        // The old run ends on its own and deletes itself.
        connect(old, &QThread::finished, old, &QObject::deleteLater);
        groupRun = nullptr;
    }
    groupRows.clear();
    {
        const QSignalBlocker block(groupList());
        groupCompareList->setRowCount(0);
    }
    // The rows are taken before the run, so that a change of group or target meanwhile
    // cannot pull rows from under it; such a change makes the run's result stale.
    std::vector<NextGroupCompare::Target> jobs;
    if (NextCenter->theColor) {
        for (int i = 0; i < targetList->rowCount(); ++i) {
            const QString path = targetCell(i, 1);
            // Each path is made absolute. A missing file is skipped, and each job keeps its list
            // row i.
            const QString file = path.isEmpty() ? QString() : QFileInfo(path).absoluteFilePath();
            if (!ObjectExtends::reallyExists(file))
                continue;
            jobs.push_back({targetCell(i, 0), NextCenter->ChooseFile(file, targetCell(i, 0)), targetCell(i, 2), i});
        }
    }
    // The run keeps this id. Any later change increments groupRunId, so a stale run only hides the
    // progress bar when it finishes.
    const quint64 id = ++groupRunId;
    const int total = int(jobs.size());
    cvbars[1]->setValue(0);
    cvbars[1]->ShowProgressBar(true);
    // Without a colour, the run gets a default CompleteColor and no jobs.
    auto* run = new GroupCompareThread(NextCenter->theColor ? *NextCenter->theColor : CompleteColor(),
                                       std::move(jobs), cmykMin, cmykMax, cmykSum,
                                       [](const QString& file, std::vector<EasyColor>& colours) {
                                           CSFiles::ReadSystemToArray(file, colours);
                                       },
                                       this);
    groupRun = run;
    // The poll timer is a child of the run, so it is deleted with it.
    auto* poll = new QTimer(run);
    poll->setObjectName(QStringLiteral("tmrGroupProgress"));
    poll->setInterval(30);
    // Progress is (Done() - 1) / (total - 1). For 9 targets with 5 done, i is 4, last is 8, and
    // the bar is 0.5. Up to 65 targets every tick updates the bar; beyond that, only when i is a
    // multiple of 4. A single target never moves the bar.
    connect(poll, &QTimer::timeout, this, [this, run, total] {
        const int last = total - 1;
        const int i = run->Done() - 1;
        if (i < 0 || last <= 0)
            return;
        if (last <= 64 || i % 4 == 0)
            cvbars[1]->setValue(double(i) / last);
    });
    // This handler runs in the window's thread, because the connection's context is this.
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
    // The bar shrinks to 304 to make room for the show-more button, placed 20 pixels from the
    // right edge.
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
        const QSignalBlocker block(groupList());
        groupCompareList->setRowCount(0);
        groupCompareList->setRowCount(int(groupRows.size()));
        for (int row = 0; row < int(groupRows.size()); ++row) {
            const GroupRow& r = groupRows[std::size_t(row)];
            std::array<QString, 7> cells = NextGroupCompare::Cells(r);
            // The first cell holds what the row shows.
            cells[0] = NextGroupCompare::ShownText(r);
            for (int c = 0; c < 7; ++c)
                groupCompareList->setCell(row, c, cells[std::size_t(c)]);
        }
    }
    cvbars[1]->ShowProgressBar(false);
    // The best three go to the result panel with their differences unrounded.
    const std::size_t n = std::min<std::size_t>(groupRows.size(), 3);
    std::vector<CompleteColor> best;
    for (std::size_t k = 0; k < n; ++k)
        best.push_back(NextGroupCompare::ResultOf(groupRows[k]));
    NextCenter->TakeResults(best);
    // The target type is saved only on entering group display, so repeated group runs still
    // restore the single-target type. With no rows the type is left as it is.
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
    // Pressing swaps the result panel for the group list at 240, 210, and the bar's tooltip tells
    // which one is shown.
    NextCenter->hide();
    groupList()->move(240, 210);
    groupCompareList->show();
    cvbars[1]->setToolTip(kListTag);
    btnShowMore->raise();
}

void wndNextColours::btnShowMore_Unpressed()
{
    hideGroupListAt(content->width() + 1);
    NextCenter->show();
    cvbars[1]->setToolTip(kResultsTag);
}

void wndNextColours::allcompare_Action()
{
    const QString title = QStringLiteral("Alle Farben vergleichen");
    // While group results are shown, the kind comes from the saved single-target type.
    const QString kind = NextCompareAll::KindFor(groupKind ? savedTargetGroup : NextCenter->TargetGroup);
    QString source;
    // The source name comes from the input panel's "pmSystems" box; without that box it stays
    // empty.
    if (auto* pm = inputColor->findChild<QComboBox*>(QStringLiteral("pmSystems")))
        source = pm->currentText();
    // The question names the file the run will write, as it will be written.
    const QString path = NextCompareAll::ListPath(kind, source, NextCenter->TargetSystemName);
    QString message = kCompareAllText;
    // An earlier list of the same pair is replaced only when the user says so here.
    const bool earlier = !path.isEmpty() && QFileInfo::exists(path);
    if (!path.isEmpty())
        message = QStringLiteral("Diese Funktion vergleicht alle Farben des Vorgabesystems mit dem Vergleichssystem "
                                 "und schreibt die Ergebnisse in die Datei\n%1.")
                      .arg(NextCompareAll::FileText(path));
    if (earlier)
        message += QStringLiteral("\nEine Liste dieses Namens gibt es dort bereits: sie wird durch die neue ersetzt.");
    bool ok;
    if (question())
        ok = question()(this, message, title);
    else
        ok = wndOkCancel::Ask(this, message, title, Pictures::Get(QStringLiteral("tvr5_logo")));
    if (!ok)
        return;
    // earlier tells the run that an existing list is to be replaced, which the user has just
    // agreed to.
    NextCompareAll::Start(inputColor->SysColors(), NextCenter->theTarget, source, NextCenter->TargetSystemName,
                          cmykMin, cmykMax, cmykSum, kind, earlier);
    emit CompareAllStarted(kind);
}

void wndNextColours::savepdf_Action()
{
    const int r = targetList->ListIndex();
    // While the show-more button is visible, group results are shown, so the report names the
    // group; otherwise it names the selected system.
    const QString second = !btnShowMore->isHidden()
        ? pmGroups->currentText()
        : (r >= 0 ? targetList->Cell(r, 0) : QString());
    const QStringList lines = NextCenter->GetPdfData(inputColor->SystemName, second);
    const QImage picture = NextCenter->GetPDFPicture(false);
    PDFTVR::ToPDF_NextColors(lines, picture);
}
