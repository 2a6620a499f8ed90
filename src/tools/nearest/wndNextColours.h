#pragma once
#include "colour/CompleteColor.h"
#include "nearest/NextGroupCompare.h"

#include "platform/shell/ToolWindow.h"
#include <QPoint>
#include <QString>
#include <QStringList>

#include <array>
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class barCanvas;
class ColorInputPanel;
class HLCDoubleSlider;
class hSlider;
class iButton;
class NextControl;
class registeredListBox;
class SearchField;
class QCheckBox;
class QComboBox;
class QLabel;
class QTimer;

// The "Nächste Farben" tool window: the nearest colours of the input colour in a target
// system chosen from a group, within CMYK generation limits for printed charts; the best
// match of every system of a group; all colours of one system against another (on a
// worker); the PDF report of the shown result.
//
// One instance: Get() builds and opens it, Existing() returns it or null. Closing
// releases it; the next Get() builds a fresh one with all defaults. Controls carry the
// names other windows and tests find them by (inputColor, NextCenter, targetList, ...).
//
// wndNextColoursLayout.cpp builds the controls and lays out the three window states;
// wndNextColours.cpp answers their events. The whole-group search is NextGroupCompare.
class wndNextColours : public SingleToolWindow<wndNextColours> {
    Q_OBJECT
public:
    // The panel that takes colours other tools send.
    ColorInputPanel* InputPanel() const { return inputColor; }
    ~wndNextColours() override;

    // CMYK generation limits: cyan, magenta, yellow, black in percent, and the ink sum.
    std::array<int32_t, 4> cmykMin{0, 0, 0, 0};
    std::array<int32_t, 4> cmykMax{100, 100, 100, 100};
    int32_t cmykSum = 320;
    bool byPASS_S = true;

    // Content height of the three layouts (colour system, RGB chart, CMYK chart).
    static constexpr int StateHeights[3] = {579, 636, 696};
    int WindowState() const { return oldStatus; }
    int ContentWidth() const;
    int ContentHeight() const;
    QWidget* Content() const { return content; }

    // --- handlers (public so that tests and other windows can drive them) --------
    void inputColor_ColorChanged(CompleteColor* colour, const QString& description);
    void inputColor_IsColorSystem(bool isSystem);
    void NextCenter_OptimumStatus(bool possible);
    void NextCenter_NoMatchResult(int index);
    void NextCenter_NoResultsAtAll();
    void NextCenter_FindMatchFinished();
    void NextCenter_SampleCopied(int index);
    void tmrHideClipboardMessage_Action();
    void chkNoTwins_Action();
    void pmGroups_Change();
    // The library changed: the groups popup and the group's systems are refilled, raising no
    // events; the group and the target shown stay chosen by position and file, and a target
    // that went leaves the results empty; a target whose file is among changedFiles (replaced)
    // is searched again.
    void LibraryChanged(const QStringList& changedFiles = {});
    void targetList_Change();
    void srcSystem_SearchFirst(const QString& text);
    void srcSystem_SearchNext(const QString& text);
    void cmykgen_QuickPressed(int index);
    void kSLider_SoftChanged(int low, int middle, int high);
    void kSLider_ValuesChanged(int low, int high);
    void maxcmykslider_ValueChanged(int value);
    void maxcmykslider_Action(int value);
    void chkOptimum_Action();
    void btnToGroup_Action();
    void btnShowMore_QuickPressed();
    void btnShowMore_Unpressed();
    void allcompare_Action();
    void savepdf_Action();
    void SetGenerationString();
    void CompareToGroup();

    // The ink buttons of the CMYK limits (cyan, magenta, yellow, black, ink sum), made when first
    // needed.
    iButton* GenerationButton(int index)
    {
        return index >= 0 && index < 5 ? generationButtons()[std::size_t(index)] : nullptr;
    }

    // True while a whole-group comparison runs on its worker.
    bool isGroupComparing() const { return groupRun != nullptr; }

    // The question before a compare-all run; tests replace it. Default: wndOkCancel.
    using Question = std::function<bool(QWidget* owner, const QString& message, const QString& title)>;
    static void SetQuestion(Question q);

    // The best match of one system in a whole-group comparison, as its list row keeps it.
    using GroupRow = NextGroupCompare::Row;
    const std::vector<GroupRow>& GroupRows() const { return groupRows; }

signals:
    // A whole-group comparison has put its rows into the list and its best three into
    // the result panel.
    void GroupCompareFinished();
    // A compare-all run was started (kind "CMYK", "RGB" or "Sys").
    void CompareAllStarted(const QString& kind);

private:
    friend class SingleToolWindow<wndNextColours>;
    void Opened();
    wndNextColours();
    void CreateControls();
    void OpenControls();
    void Event_Open();
    void PaintContent(class QPainter& g);
    void SetContentHeight(int h);
    void SetWindowState(int state);
    void SingleTargetReset();
    // An empty target list: the smallest layout, a note where the results go, nothing to
    // compare or report.
    void ShowEmptyTargets();
    bool inputIsSystem() const;
    void hideGroupList();
    registeredListBox* groupList();
    bool groupListHidden() const;
    // Hides the group list and, for x >= 0, moves it to x.
    void hideGroupListAt(int x);
    void targetList_Paint();
    void groupRunFinished(quint64 id, std::vector<GroupRow> rows);
    QString targetCell(int row, int column) const;
    void leaveGroupKind();
    const std::array<iButton*, 5>& generationButtons();

    QWidget* content = nullptr;
    ColorInputPanel* inputColor = nullptr;
    std::array<barCanvas*, 3> cvbars{};
    QComboBox* pmGroups = nullptr;
    iButton* btnToGroup = nullptr;
    registeredListBox* targetList = nullptr;
    SearchField* srcSystem = nullptr;
    iButton* btnShowMore = nullptr;
    NextControl* NextCenter = nullptr;
    registeredListBox* groupCompareList = nullptr;   // made by groupList()
    bool groupListShown = true;
    QPoint groupListAt{582, 210};
    std::array<QLabel*, 3> lblClip{};
    QLabel* lblNoTargets = nullptr;
    QCheckBox* chkOptimum = nullptr;
    QCheckBox* chkNoTwins = nullptr;
    std::array<iButton*, 5> cmykgen{};   // made by generationButtons()
    std::array<QLabel*, 3> kgen{};
    std::array<QLabel*, 2> minmaxk{};
    HLCDoubleSlider* kSLider = nullptr;
    hSlider* maxcmykslider = nullptr;
    iButton* allcompare = nullptr;
    iButton* savepdf = nullptr;
    QTimer* tmrHideClipboardMessage = nullptr;

    int oldStatus = -1;
    int loadedTargetRow = -1;   // the row whose system the result panel shows
    std::vector<GroupRow> groupRows;
    quint64 groupRunId = 0;
    // While group results are shown the panel draws them as colour-system results (each
    // carries its ready label); the type text of the panel's own target is kept here.
    QString savedTargetGroup;
    bool groupKind = false;
    QObject* groupRun = nullptr;
};
