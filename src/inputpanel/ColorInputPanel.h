#pragma once
#include "colour/CompleteColor.h"
#include "colour/EasyColor.h"
#include "colour/StartColour.h"

#include <QImage>
#include <QPointer>
#include <QSet>
#include <QStringList>
#include <QWidget>

#include <array>
#include <functional>
#include <memory>
#include <vector>

class barCanvas;
class colorSampleCanvas;
class cvSPipette;
class doubleEditField;
class iButton;
class registeredListBox;
class SearchField;
class vSlider;
class QComboBox;
class QLabel;
class QMenu;
class QTableWidget;
class QTimer;
class CopyNotice;
class PanelKeyWatch;

// The colour input panel that tool windows embed (240 pixels wide, any height):
// one current colour, shown in RGB, HLC, L*a*b* and CMYK at once, chosen in one of
// four sections under header bars — typed values (0), a colour system (1), the
// screen pipette (2) or by dragging over the sample (3, "easy matching").
//
// Every change of the colour ends in UpdateFields, which rewrites every value group
// but the one being edited, paints the sample, publishes the start colour and tells
// the host once: ColorChanged with notification, NameChanged without.
//
// Two codings of a colour's kind are in use: the value-group indexes (byPass), which
// are the start-colour kinds (StartColorKind), and colorType, the kind of the transfer
// string (TransferKind).
//
// Controls keep the names other windows find them by (findChild): cvx0..cvx3,
// efRGB0.., pmSystems, srcColors, theSample, tFullscreen, ... The colour list (lstColors)
// and the pipette's controls are built when first shown, the list also when ColourList()
// asks for it.
// The host places the panel and then calls open() once.
//
// The code follows the panel's seams: ColorInputPanelLayout.cpp builds the controls and
// places the four sections, and one file each holds the value fields (Values), the
// colour-system section (Systems), the pipette (Pipette), easy matching (EasyMatching),
// the transfer string and send-to buttons (Transfer) and the clipboard copies (Copy).
class ColorInputPanel : public QWidget {
    Q_OBJECT
public:
    explicit ColorInputPanel(QWidget* parent = nullptr);
    ~ColorInputPanel() override;

    // The panel's opening: colour objects, state reset, host's Open, start colour.
    void open();
    bool isOpen() const { return opened; }

    // Raised while the panel opens; True means the host sets the colour itself.
    std::function<bool()> OpenHandler;

    // ---- colour access ---------------------------------------------------------
    // The panel's own colour object (not a copy): it changes with every later colour.
    CompleteColor* getColor() { return &theColor; }
    double Light() const { return theColor.L(); }
    double Chroma() const { return theColor.C; }
    void SetUserColor(const QString& space, double v1, double v2, double v3, double v4, bool switchToValues,
                      bool notify);
    void SetUserColor(const EasyColor& colour, bool switchToValues, bool notify);
    void SetUserColor(const CompleteColor& colour, bool switchToValues, bool notify);
    void SetStartColor();
    // The name of the colour system shown in the popup.
    QString CLFName() const;
    // The .bcs file of that system ("" for none) and the row of the chosen colour (-1 none):
    // how a window hands the panel's system colour to another.
    QString SystemFile() const;
    int ColourRow() const;
    // Shows a colour (row) of the system of a .bcs file, with the list focused; false when the
    // popup does not list the system.
    bool ShowSystemColour(const QString& systemFile, int colour);
    // The colour list of the system section (lstColors), built on this first call unless the
    // section has shown it already. Most windows open on the value fields and never show it.
    registeredListBox* ColourList();
    // The thirteen field texts: L*, a*, b*, R, G, B, C, M, Y, K, H, L, C joined by "|".
    QString getAllValuesString() const;
    QStringList GetMoodParameters() const;
    void SetAsMoodPanel();
    // The transfer string of the current colour ("#"-joined; see TransferKind).
    QString GetHarmonieParameters() const;
    // systemFile: the file of a system colour's system, where the sender knows it (a hand-over
    // between open windows); it is found by that file then, not by the name the string carries.
    void SetColorFromHarmonie(const QString& transfer, bool switchSection, bool notify,
                              const QString& systemFile = {});
    QString GetColorName(bool withSystem) const;

    // ---- sections --------------------------------------------------------------
    void SetActivePanel(int section);
    int ActivePanel() const { return activePanel; }
    void StartPipette();

    bool isSENDER() const { return mIssender; }
    void setIsSENDER(bool value);

    // ---- public state hosts read or set -----------------------------------------
    QString SystemName;
    // The colours of the system the list shows, made from the list's rows when first asked for
    // after the system was loaded and kept until another is (most windows never ask); empty
    // after a system file that could not be read.
    const std::vector<EasyColor>& SysColors() const;
    int CopyMark = 0;
    bool isActive = false;      // the pipette follows the mouse
    bool tmpState = false;      // the pointer is over the pipette's magnifier
    int direction = 5;          // copy notice step per tick, negative upwards
    int listColorIndex = -1;    // list row to select after the next system load
    TransferKind colorType = TransferKind::SystemColor;   // how the current colour came in
    bool isMoodPanel = false;
    bool byPassChange = false;
    bool drawBorder = true;
    bool drawLeftBorder = false;

    int byPassGroup() const { return byPass; }
    bool isEasyMatching() const { return isEASYMATCHING; }
    QString currentStartItem() const { return currentItem; }
    QString infoPath() const { return iPath; }
    QString picturePath() const { return pPath; }

    // The recomputation of every field group from theColor (see the class comment).
    void UpdateFields(bool notify);
    // Copies the colour in the current copy format (False) or as all values text (True).
    // Returns whether the clipboard was written.
    bool CopySampleToClipboard(bool allValues);
    // One poll of the pipette timer and one tick of the copy notice (timer slots).
    void tmrCatcher_Action();
    void announce_Action();
    // Presses of the bottom-bar buttons.
    void tChip_Action();
    void tFullscreen_Action();
    void iSysInfo_Action();
    void sendColorTo_Action(int index);

    // The chip picture of a copy format (0 to 5), 200 x 100; null for other formats.
    QImage ChipPicture(int format) const;
    // The text a copy format 7 to 9 puts on the clipboard.
    QString ChipText(int format) const;
    static const QStringList& CopyFormatNames();


signals:
    void ColorChanged(CompleteColor* colour, const QString& description);
    void SystemChanged(const QString& name, bool fromPopup);
    void NameChanged(const QString& description);
    void ColorsystemChanged(const QString& systemName);
    void IsColorSystem(bool isSystem);
    void DoubleClicked();
    void SystemcolorSelected(const QString& rowText, int row, int systemIndex);
    void NoSystemColor();
    // The library changed the system shown, which no one chose anew: its file was read again
    // (its colours may be others now) or it is listed under another name (name: the one now).
    void SystemRefreshed(const QString& name);

protected:
    void paintEvent(QPaintEvent*) override;
    void resizeEvent(QResizeEvent*) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void changeEvent(QEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    friend class PanelKeyWatch;
    void createControls();
    void fillEmptyFields();
    void createPipetteControls();
    void createSendButtons();
    void SetActiveGroup(int section);
    void SetGroup0(bool show);
    void SetGroup1(bool show);
    void SetGroup2(bool show);
    void SetGroup3();
    // Marks a value group. asSource: the group's values are the colour now (typed and
    // reported), so the panel names it as the colour's source; a focus or click only marks it.
    void BoldValuesDescription(int index, bool asSource = true);
    // The colour comes from a value group's values: SystemName becomes the group's caption
    // ("RGB", "HLC", "L*a*b*", "CMYK"), told to the host when it changes.
    void nameByGroup(int group);
    void placeBottomBar();

    void Event_Activate();
    void watchWindow();

    void fieldGotFocus(int group);
    void fieldTextChange(int group);
    void leaveListColour(int group);
    std::vector<doubleEditField*> groupFields(int group) const;
    int fieldGroup(const doubleEditField* field) const;
    QString groupDescription(int group) const;
    QString groupStartString(int group) const;
    void writeGroup(int group);
    void focusFirstField(int group);

    void fillSystemsPopup();
    void selectSystem(int index);
    void pmSystems_Change();
    // The library changed: the popup is refilled keeping the shown system by file, raising no
    // events; when that system went, the list is empty and says so, and a colour of it stays as
    // its values. When its file is among changedFiles (replaced), its colours are read again
    // (reloadSystem); SystemRefreshed tells the host of a reread or a new name.
    void LibraryChanged(const QStringList& changedFiles = {});
    // Reads the shown system's file again: the list keeps the chosen colour by its name where
    // the new colours have it, else chooses no row, raising no list change. Only where the
    // panel's colour is the chosen row's does it follow: it becomes the colour of that row (told
    // as a colour change), or stays as its values where the row went.
    void reloadSystem(const QString& path);
    void loadSystem(const QString& path);
    // Reads a system file's rows into the list (before it is built, into what it is to show).
    void readSystem(const QString& path) const;
    void createColourList();
    void placeColourList(bool show);
    void lstColors_Change();
    // Takes the colour of a list row as the panel's colour (notify: told to the host).
    void showRowColour(int row, bool notify);
    int findRowByName(const QString& name) const;
    // The list's chosen row and its name, -1 and "" while the list is not built.
    int listIndex() const;
    QString listText() const;

    void sldAverage_ValueChanged(int value);
    void cvGrid_ColorChanged(const QColor& colour);
    void PopulateList();
    void drawChip(const QColor& colour);

    void theSample_FirstMouseDown();
    void theSample_DeltaHLC(double dH, double dL, double dC, bool live);
    void theSample_MouseUp(int x, int y);
    void theSample_DoubleClick();

    void tChip_ConstructContextualMenu(const QPoint& globalPos);
    void copymsg_MouseDown();
    void hideNotice(int top);
    void restoreSendButtons();

    // Tells StartColour the colour chosen here, a system colour with its system's file and its
    // row, name and values (a popup row may name another system once the library changes, a
    // name another colour once a system is replaced).
    void publishStart(const QString& start);
    void startAtSystemColour(const StartColour::Record& record);

    // ---- controls ----------------------------------------------------------------
    std::array<barCanvas*, 4> cvx {};
    std::array<QLabel*, 4> lblValues {};
    std::array<doubleEditField*, 3> efRGB {};
    std::array<doubleEditField*, 3> efHLC {};
    std::array<doubleEditField*, 3> efLab {};
    std::array<doubleEditField*, 4> efCMYK {};
    QComboBox* pmSystems = nullptr;
    registeredListBox* lstColors = nullptr;
    SearchField* srcColors = nullptr;
    vSlider* sldAverage = nullptr;
    cvSPipette* cvGrid = nullptr;
    QWidget* cvGetColor = nullptr;
    QLabel* lblSize = nullptr;
    std::array<QLabel*, 3> lblRGBs {};
    QTableWidget* lstAll = nullptr;
    colorSampleCanvas* theSample = nullptr;
    iButton* tChip = nullptr;
    QTimer* tmrCatcher = nullptr;
    QTimer* announce = nullptr;
    iButton* tFullscreen = nullptr;
    iButton* iSysInfo = nullptr;
    iButton* addColor = nullptr;
    std::array<iButton*, 4> sendColorTo {};
    CopyNotice* copymsg = nullptr;
    QLabel* xclip = nullptr;
    QLabel* lblHowTo = nullptr;
    PanelKeyWatch* keys = nullptr;

    // ---- state -------------------------------------------------------------------
    CompleteColor theColor;
    CompleteColor xyzColor;
    bool hasXyzColor = false;
    QImage cPic;
    QImage clipct;
    int byPass = -1;
    QString iPath;
    QString pPath;
    QString currentItem;
    int activePanel = 0;
    // Set while the sections change: hiding a focused value field moves the focus on, and
    // that move is no entry into the value group.
    bool switchingPanel = false;
    bool mIssender = false;
    bool isEASYMATCHING = false;
    bool opened = false;
    bool howToLive = true;      // lblHowTo shows the live text (black)
    QPointer<QWidget> watchedWindow;
    // Buttons the sections raise over the others (the send-to buttons, built later, stay under them).
    QSet<const QObject*> raisedBySection;
    mutable std::vector<EasyColor> sysColours;
    mutable bool sysColoursMade = false;
    // Until the colour list is built, what it is to show: the chosen system's file (until read)
    // and rows, and the note of an empty list. The list takes them when built.
    struct UnbuiltList;
    std::unique_ptr<UnbuiltList> unbuiltList;
    bool sectionsPlaced = false;   // SetActivePanel has laid the sections out
};
