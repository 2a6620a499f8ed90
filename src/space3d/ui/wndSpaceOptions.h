#pragma once
#include <QPointer>
#include <QWidget>

class QCheckBox;
class QComboBox;
class QSlider;
class QTabWidget;
class iButton;
class wnd3DColourSpace;
struct Current3DAttributes;
class Space3DScene;

// "3D Farbraumoptionen": a floating window whose controls read and write the 3D view's
// settings (object size and drawing, axes, perspective, marker shape and pulse, selection
// lines, automatic turning, flight steps) and apply them to the open 3D window at once.
// One instance, made on first use by Get(); every control shows the setting in force.
class wndSpaceOptions : public QWidget {
    Q_OBJECT
public:
    static wndSpaceOptions* Get(wnd3DColourSpace& space);
    static wndSpaceOptions* Existing();

private:
    explicit wndSpaceOptions(wnd3DColourSpace& space);
    // The scene whose settings the controls change; null once its window is gone.
    Space3DScene* scene() const;
    void optPanel_Change();
    void redraw();

    QTabWidget* optPanel = nullptr;
    QSlider* sldObjSize = nullptr;
    QComboBox* pmRendering = nullptr;
    QCheckBox* chkShowCoordinates = nullptr;
    QSlider* sldPerspective = nullptr;
    QComboBox* pmSelType = nullptr;
    QCheckBox* chkAnimate = nullptr;
    QCheckBox* chkHueSel = nullptr;
    QCheckBox* chkMoreSel = nullptr;
    iButton* ResetSelections = nullptr;
    QCheckBox* chkAutoNavigate = nullptr;
    QSlider* sldToHome = nullptr;
    QSlider* sldToSelection = nullptr;
    QPointer<wnd3DColourSpace> owner;
};
