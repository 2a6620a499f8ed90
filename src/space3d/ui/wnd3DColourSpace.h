#pragma once
#include "platform/shell/ToolWindow.h"
#include "space3d/Space3DScene.h"

#include <QImage>
#include <array>
#include <functional>

class QComboBox;
class QLabel;
class QMenu;
class QTimer;
class EasyColor;
class Space3DView;
class SearchField;
class barCanvas;
class colorSampleCanvas;
class iButton;
class registeredListBox;
class vSplitter;

// The "3D Farbraum" window: one colour system as objects in a CIELAB scene, with a side panel
// (system choice and searchable colour list, the selected colour's values and clipboard chip,
// view buttons, object shape, scene parts) and a splitter that folds the panel away.
// One instance, created on first use by Get(); closing releases it.
class wnd3DColourSpace : public SingleToolWindow<wnd3DColourSpace>, private Space3DHost {
    Q_OBJECT
public:
    ~wnd3DColourSpace() override;

    Space3DScene& Scene() { return scene; }
    Space3DView* View() const { return theSpace; }

    // The range tool shows its range here (and hides it with false).
    void ShowRange(bool show);
    bool rangeDisplayed() const { return scene.RangeDisplayed; }
    void setRangeDisplayed(bool on);

    void GoHome() { scene.GoHome(); }
    // The harmony tool's links: show the overlay (computing the selected colour's harmonies
    // there first with openHarmony), set every display flag, rebuild one series.
    void DisplayHarmonies3D(bool openHarmony);
    void SetFLAGS();
    void UpdateHarmonies(int type);

    // What other tools ask of the window (Space3DTool::Port); systems are named by their file.
    // Shows the window with the system and a colour flown to (-1 none); false when not listed.
    bool ShowSystemColour(const QString& systemFile, int colour);
    // Shows the window with the system and only the colours of `range`, the toggle pressed.
    bool ShowSystemRange(const QString& systemFile, const QVector<int>& range);
    // A new range of a system: kept while the window shows that system, and shown while the
    // range toggle is on for it.
    void FollowRange(const QString& systemFile, const QVector<int>& range);
    // The harmony overlay of a system colour; first also sets the scene flags.
    void ShowHarmoniesOf(const QString& systemFile, int colour, bool first);
    // The system whose harmonies the overlay shows; "" for none.
    QString HarmoniesSystemFile() const;
    // The colour (row of that system) whose harmonies the overlay shows; -1 for none.
    int HarmoniesColour() const;
    // The file of the system the window shows.
    QString SystemFile() const;
    void changeShape(int shape);
    void changeShapeMenu(int shape);
    void showhidePRESS(int part);
    void showhideUNPRESS(int part);
    void showhideMenuAction(int part);
    // The harmony display menu's choice (the switch 0..5, -1 when dismissed): the switches go
    // to the three harmony groups and the kinds of element shown, toggle pressed or not.
    void HarmonyDisplayChoice(int flag);
    // Saves the view as a JPEG; the file dialog can be replaced (tests): it gets the suggested
    // path and returns the chosen one, or "" for cancel.
    bool TakeScreenShot();
    static void SetSnapshotChooser(std::function<QString(const QString& suggested)> chooser);
    QString LastSnapshotError() const { return snapshotError; }
    QImage BuildChip() const;
    // Paints the background button's faces in the sky colour.
    void build3dbackface();
    void CopySampleToClipboard();

    int CopyMark = 0;
    std::array<bool, 7> SHOWFlags{};

protected:
    void Event_Activate() override;
    void closeEvent(QCloseEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;

private:
    // The design size of the content and the fixed widths of the side panel and the splitter.
    static constexpr int DesignWidth = 1024, DesignHeight = 730;
    static constexpr int PanelWidth = 217, SplitterWidth = 8;
    friend class SingleToolWindow<wnd3DColourSpace>;
    wnd3DColourSpace();
    void Opened();
    void CreateControls();
    void OpenControls();
    void Event_Open();
    void layoutControls();
    void connectMenus();

    // Space3DHost
    int ListIndex() const override;
    void SetListIndex(int row) override;
    void FocusList() override;
    void ShowContextualMenu() override;
    void SetTimer(Space3DTimer timer, bool repeating) override;
    bool TimerActive(Space3DTimer timer) const override;
    void FlyButton(bool idle) override;
    void LoadProgress(bool shown, double fraction) override;

    void pmSystems_Change();
    // The library changed: the popup is refilled keeping the shown system (and the range's and
    // harmonies' systems) by file; when the shown system went, the window shows no system.
    // When its file is among changedFiles (replaced), its colours are read again.
    void LibraryChanged(const QStringList& changedFiles = {});
    // Reads the shown system's file again into the list and the scene, keeping the chosen row
    // where it still exists (else the first), shown with its new colour but not as a choice,
    // and the range's rows that still exist.
    void reloadColours();
    void lstColors_Change();
    void lstColors_SelectedColor(const EasyColor* colour);
    void srcColors_SearchFirst(const QString& text);
    void srcColors_SearchNext(const QString& text);
    void theSpace_MouseDown(QMouseEvent* e);
    void theSpace_MouseDrag(QMouseEvent* e);
    void theSpace_MouseUp(QMouseEvent* e);
    void theSpace_MouseWheel(QWheelEvent* e);
    void btnChip_ConstructContextualMenu();
    void showhides_ConstructContextualMenu();
    void cvSplitter_ActionShrink();
    void cvSplitter_ActionGrow();
    void btnSpaceColor_Action();
    void iSysInfo_Action();
    void tmrInit_Action();
    void tmrCylinder_Action();
    // Tells the problems of the model files, once a run, when the cylinder's are known too.
    void tellModelErrors();
    void cm3DSpace_Action(const QString& text);
    void Harmonize(bool openHarmony);
    void HideHarmonies();
    void stayInFrontOf(QWidget* other);
    QTimer* timer(Space3DTimer t) const;

    Space3DScene scene{*this};
    QWidget* content = nullptr;
    Space3DView* theSpace = nullptr;
    QComboBox* pmSystems = nullptr;
    registeredListBox* lstColors = nullptr;
    SearchField* srcColors = nullptr;
    std::array<barCanvas*, 3> descriptions{};
    colorSampleCanvas* theSample = nullptr;
    QLabel* lblClip = nullptr;
    QLabel* lblValues = nullptr;
    QLabel* lblShape = nullptr;
    QLabel* lblShowHide = nullptr;
    iButton* btnFlyTo = nullptr;
    iButton* btnGoHome = nullptr;
    iButton* btnChip = nullptr;
    iButton* iSysInfo = nullptr;
    iButton* btnOptions = nullptr;
    iButton* btnSpaceColor = nullptr;
    std::array<iButton*, 4> showhides{};
    std::array<iButton*, 3> shapes{};
    vSplitter* cvSplitter = nullptr;
    QTimer* tmrHideClipboardMessage = nullptr;
    QTimer* tmrGoToOrigin = nullptr;
    QTimer* tmrGoToObject = nullptr;
    QTimer* tmrAutoNavigate = nullptr;
    QTimer* tmrSelAnimation = nullptr;
    QTimer* tmrInit = nullptr;
    // Looks while the window is open whether the cylinder built on a worker is done.
    QTimer* tmrCylinder = nullptr;
    QImage backface3d;
    QString iPath, pPath;
    bool dragWanted = false;
    bool panelFolded = false;
    int loadedSystem = -1;
    QString snapshotError;
};
