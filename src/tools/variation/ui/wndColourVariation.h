#pragma once
#include "colour/CompleteColor.h"
#include "platform/shell/ToolWindow.h"
#include "tools/variation/VariationGrid.h"
#include "tools/variation/VariationHistory.h"

#include <QImage>
#include <QString>
#include <QStringList>

#include <array>

class barCanvas;
class ColorInputPanel;
class iButton;
class movingBubble;
class variationCanvas;
class QLabel;

// The "Farbvariation" tool window: the input panel `inputColor` on the left, and on the
// right the field `vars` of L*a*b* variations around its colour, with a step width per
// axis (a* and b* locked together or apart), the values of the variation under the mouse
// in the header bar, adoption of a clicked variation with a flying bubble, undo and redo
// of the adoptions, and the PDF report of the field.
//
// One instance: Get() builds and opens it, Existing() returns it or null. Closing releases
// it: the next opening starts at widths 5, 5, 5 with the lock on and no history. Other
// tools send colours to the panel named "inputColor". Coordinates are those of the
// window's content below its menu bar.
class wndColourVariation : public SingleToolWindow<wndColourVariation> {
    Q_OBJECT
public:
    // The panel that takes colours other tools send.
    ColorInputPanel* InputPanel() const { return inputColor; }
    ~wndColourVariation() override;

    // Position of each axis's width in the step list: 0 L*, 1 a*, 2 b*.
    std::array<int, 3> zoomIndexes{VariationGrid::StartStepIndex, VariationGrid::StartStepIndex,
                                   VariationGrid::StartStepIndex};
    bool lockedab = true;
    // The variation last reported under the mouse.
    CompleteColor overcolor;
    // The colours and start points of the adoption last clicked, undone or redone.
    CompleteColor undoColor;
    CompleteColor redoColor;
    int undoX = 0, undoY = 0, redoX = 0, redoY = 0;

    QWidget* Content() const { return content; }
    const VariationHistory& History() const { return history; }
    double StepWidth(int axis) const;

    // --- handlers ---------------------------------------------------------------
    void zoomLAB_Action(int index);
    void lockAB_Pressed();
    void lockAB_Unpressed();
    void vars_LabsOver(double L, double a, double b, int x, int y);
    void vars_LabAxisRadius(const QStringList& L, const QStringList& A, const QStringList& B);
    void vars_MouseExit();
    // x, y: the clicked point in canvas pixels.
    void vars_IWantToChange(int x, int y);
    void inputColor_ColorChanged(CompleteColor* colour, const QString& description);
    void theBubble_AnimationCompleted();
    // 0 undo, any other value redo; does nothing when that button is disabled.
    void UndoRedo(int i);
    void ExportPDF();
    // The 782 x 538 part of the window the report shows, its PDF button painted over.
    QImage ReportPicture();
    void Event_EnableMenuItems();

private:
    friend class SingleToolWindow<wndColourVariation>;
    wndColourVariation();
    void Opened();
    void CreateControls();
    void OpenControls();
    void Event_Open();
    void startFlight(const CompleteColor& colour, const QPoint& from, int steps, int tag);
    void setUndoRedo(bool undo, bool redo);

    QWidget* content = nullptr;
    ColorInputPanel* inputColor = nullptr;
    barCanvas* thebar = nullptr;
    variationCanvas* vars = nullptr;
    movingBubble* theBubble = nullptr;
    iButton* SavePDF = nullptr;
    iButton* lockAB = nullptr;
    std::array<iButton*, 2> doredo{};
    std::array<iButton*, 6> zoomLAB{};
    std::array<QLabel*, 3> stepslabels{};
    std::array<QLabel*, 11> aunits{};
    std::array<QLabel*, 11> bunits{};
    std::array<QLabel*, 11> lunits{};

    VariationHistory history;
    // The colour the running undo or redo flight brings.
    CompleteColor flightColour;
    // Where the adoption now flying was clicked (window pixels).
    QPoint pendingClick;
};
