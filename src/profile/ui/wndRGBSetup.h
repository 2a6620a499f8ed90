#pragma once
#include "platform/shell/ToolWindow.h"

#include <QImage>
#include <array>
#include <functional>

class doubleEditField;
class gammaPlot;
class iButton;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QShortcut;
class QStackedWidget;
class QTabBar;

// The window "RGB Einstellungen": the RGB working space from a display profile of the
// system, from custom chromaticities with a simple gamma or the sRGB curve, or the built-in
// simple sRGB. Ok stores it in RGBSetup and applies it at once; "Default (Simple sRGB)"
// stores and applies the default. One instance; closing releases it.
//
// A profile is shown as the display itself is: white and primaries under the display's own
// white (its colorants taken back from the D50 of the profile connection space), and the
// red tone curve as the working space can keep it (a simple gamma, the sRGB curve, or the
// nearest simple gamma for any other curve; a parametric type the program does not know is
// kept on screen with zero parameters and stored as the sRGB curve). Only profiles that
// describe an RGB display are listed: grey and L*a*b* displays give no working space.
class wndRGBSetup : public SingleToolWindow<wndRGBSetup> {
    Q_OBJECT
public:
    ~wndRGBSetup() override;

    int gammaType = 0;
    QImage xyPicture;
    QStringList profilesPath; // the folders scanned for display profiles

    // Messages the window shows (the restart note, a failed write, unusable values). Tests
    // replace the modal box; an empty function restores it.
    using MessageSink = std::function<void(const QString& message)>;
    static void SetMessageSink(MessageSink sink);

    // --- operations -------------------------------------------------------------
    void pmICCs_Change();
    void efXYZs_TextChange(int index);
    void efGamma_TextChange();
    void chkSRGBGamma_Action();
    void btnSetProfile_Action();
    void btnCancel_Action();
    void btnSimpleSRGB_Action();
    void btnHelp_Action();
    // Builds the working-space string from the controls.
    QString TheNewProfile() const;
    void PopulateCurrentProfile();
    bool IsDisplayClassProfile(const QString& file) const;
    QString ProfileDescription(const QString& file) const;
    void ReadProfile(const QString& file);
    void InitGammaPlot();
    void InitxyPlot();

    QWidget* Content() const { return content; }

protected:
    void Opened();
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    friend class SingleToolWindow<wndRGBSetup>;
    wndRGBSetup();
    void CreateControls();
    void Event_Open();
    double localeValue(const QLineEdit* field) const;
    void setFieldsEditable(bool editable);
    void showMessage(const QString& message);

    QWidget* content = nullptr;
    QGroupBox* gbProfiles = nullptr;
    QComboBox* pmICCs = nullptr;
    QTabBar* textnview = nullptr;
    QStackedWidget* pages = nullptr;
    std::array<doubleEditField*, 8> efXYZs{};
    QWidget* cvLab = nullptr;
    gammaPlot* xPlot = nullptr;
    doubleEditField* efGamma = nullptr;
    QCheckBox* chkSRGBGamma = nullptr;
    std::array<QLabel*, 7> txtGammas{};
    std::array<QLineEdit*, 6> xGammas{};
    iButton* btnHelp = nullptr;
    iButton* btnSimpleSRGB = nullptr;
    iButton* btnSetProfile = nullptr;
    iButton* btnCancel = nullptr;
    QPushButton* btnOk = nullptr;
    QPushButton* btnCancel1 = nullptr;
    // Return, Enter and Escape for the window; they rest while the profile popup is open.
    std::array<QShortcut*, 3> keyShortcuts{};
    QWidget* profilePopup = nullptr;
};
