#pragma once
#include "colour/CompleteColor.h"
#include "harmony/HarmonySession.h"
#include "platform/shell/ToolWindow.h"

#include <QColor>
#include <QRect>
#include <QString>

#include <array>
#include <functional>
#include <memory>
#include <vector>

class ColorInputPanel;
class EasyColor;
class HCanvas;
class QLabel;
class QTableWidget;
class QTimer;
class barCanvas;
class colorSampleCanvas;
class doubleSlider;
class hSlider;
class iButton;
class modifierCanvas;

// The "Farbharmonie" tool window: an input colour (left), the active harmony as a petal
// flower (middle), its colours as a list with the values in L*a*b*, HLC, RGB, CMYK or as the
// nearest colours of the chosen system (right), and the variation curve editor under it.
// Four harmony types: 0 complementary contrast, 1 lightness variation, 2 saturation
// variation, 3 colour gradient. Every change of an input ends in DoTheJob, which runs the
// engine and refills the list, the flower and the editor from the same colours.
//
// Controls carry the names other windows and tests find them by (inputColor, GLHarmonies,
// lstHarmonies, modifier, sldSteps, limitsLC, harmoniesDisplay0..3, valuesDisplay0..4, ...).
class wndColourHarmony : public SingleToolWindow<wndColourHarmony> {
    Q_OBJECT
public:
    // The panel that takes colours other tools send.
    ColorInputPanel* InputPanel() const { return inputColor; }
    ~wndColourHarmony() override;

    // The session the window shows: type, colours, number, limits and kept modifiers.
    HarmonySession session;
    std::array<int, 4> displayHarmonies{};
    // The folder of the settings files.
    QString sentinelHAR;

    int activeHarmonie() const { return session.ActiveHarmonie; }
    int activeCMYKDisplay() const { return session.ActiveCMYKDisplay; }
    bool isOpened() const { return windowIsOpened; }
    QString colour1Parameters() const { return session.color1Parameters; }
    QString colour2Parameters() const { return session.color2parameters; }

    // ---- the harmony ---------------------------------------------------------------
    void DoTheJob(bool resetModifiers, bool allTypes);
    void UpdateList();
    void PetalClickAction();
    void CopyPetalInfo();
    void ExportToPDF();
    void SetFirstGradient();
    bool CanDoHarmonies(int type) const;
    // The harmony port (HarmonyTool::Port): a system colour, by its file, becomes the input
    // and every series of it is computed.
    void HarmonizeSystemColour(const QString& systemFile, int colour);
    void InitModifiers();
    void SaveHarmonie();
    void LoadHarmonie();

    // ---- handlers --------------------------------------------------------------
    void inputColor_ColorChanged(CompleteColor* colour, const QString& description);
    void inputColor_NameChanged(const QString& description);
    void inputColor_ColorSystemChanged(const QString& systemName);
    void inputColor_SystemcolorSelected(const QString& rowText, int row, int systemIndex);
    void inputColor_NoSystemColor();
    void colorSample_MouseEnter();
    bool colorSample_MouseDown();
    void harmoniesDisplay_QuickPressed(int t);
    void valuesDisplay_QuickPressed(int d);
    void valuesDisplay_MenuChanged(int index);
    void showIdeals_QuickPressed();
    void sldSteps_Action(int value);
    void GLHarmonies_FewerHarmonies(int n);
    void GLHarmonies_MoreHarmonies(int n);
    void limitsLC_SoftChanged(int minimum, int middle, int maximum);
    void limitsLC_ValuesChanged();
    void lstHarmonies_Change();
    void GLHarmonies_OverColorIndex(int index);
    void modifier_ModifierChanged(int index, int value, int component);
    void mHLC_QuickPressed(int i);
    void resetmodifs_Action();
    void resetmodifs_MenuChanged(int index);
    void reverseGradient_Toggled();
    void huesplay_Action();
    void huesPlayer_Action();
    void go3D_Action();
    bool _StartGradientMenu_Action();
    bool _EndGradientMenu_Action();
    void helpMe_Action();

    // Selects a list row (-1 none) and runs the change handler once.
    void SelectRow(int row);

    // The help page of a harmony type; empty for other values.
    static QString HelpPage(int type);

    // Outside services the window asks; tests replace them.
    // A file for saving (save = true, with a suggested name) or loading; "" when cancelled.
    using FileChooser = std::function<QString(bool save, const QString& folder, const QString& suggested)>;
    static void SetFileChooser(FileChooser chooser);
    // Tells the user about a failure.
    using Messenger = std::function<void(const QString& text)>;
    static void SetMessenger(Messenger messenger);

protected:
    void Event_Activate() override;
    void closeEvent(QCloseEvent* e) override;

private:
    friend class SingleToolWindow<wndColourHarmony>;
    wndColourHarmony();
    void Opened();
    void CreateControls();
    void OpenControls();
    void Event_Open();
    void Event_Close();
    void Relayout();
    void SpreadTypeButtons(bool placeToo);
    void ShowTypeControls(int t, double lightness, double chroma);
    void EndGradientChoice(bool backToPanel);
    void SetGradientChecks();
    void StopHueAnimation(bool restoreHue);
    void FollowUp3D();
    std::vector<EasyColor>& GetUpdateSystem();
    void ApplyColumnWidths();
    void tell(const QString& text);

    bool windowIsOpened = false;
    std::array<QString, 6> ColumnWidths;
    int playHUE = 0;
    double playHUEExact = 0;
    // The system (its file) and colour last chosen in the panel: the 3D window's overlay shows them.
    QString system3dFile;
    int color3d = 0;

    QWidget* content = nullptr;
    ColorInputPanel* inputColor = nullptr;
    iButton* SavePDFs = nullptr;
    colorSampleCanvas* colorSample = nullptr;
    QLabel* lblGExplain = nullptr;
    doubleSlider* limitsLC = nullptr;
    std::array<QLabel*, 2> minmaxLC{};
    QTableWidget* lstHarmonies = nullptr;
    iButton* helpMe = nullptr;
    std::array<iButton*, 5> valuesDisplay{};
    std::array<iButton*, 4> harmoniesDisplay{};
    QLabel* stepsValue = nullptr;
    hSlider* sldSteps = nullptr;
    QLabel* lblSteps = nullptr;
    HCanvas* GLHarmonies = nullptr;
    QWidget* separator0 = nullptr;
    modifierCanvas* modifier = nullptr;
    std::array<iButton*, 3> mHLC{};
    barCanvas* barModifiers = nullptr;
    iButton* showIdeals = nullptr;
    iButton* resetmodifs = nullptr;
    iButton* reverseGradient = nullptr;
    iButton* huesplay = nullptr;
    QTimer* huesPlayer = nullptr;
    QTimer* resizedTimer = nullptr;
    // Where each type tab stood when its face was last built.
    std::array<QRect, 4> tabFaces{};
    QLabel* sysnamecanvas = nullptr;
    QLabel* systemname = nullptr;
    QLabel* waitWheel = nullptr;
    QLabel* petalValues = nullptr;
    QLabel* petalDelta = nullptr;
    QLabel* lblLimits = nullptr;
    iButton* go3D = nullptr;

    struct Anchor {
        QWidget* widget;
        QRect base;
        bool left, top, right, bottom;
    };
    std::vector<Anchor> anchors;
    void anchor(QWidget* w, bool left, bool top, bool right, bool bottom);
};
