#pragma once
#include "colour/CompleteColor.h"
#include "platform/shell/ToolWindow.h"
#include "tools/range/RangeFilter.h"

#include <QColor>
#include <QStringList>
#include <QVector>

#include <array>
#include <vector>

class barCanvas;
class HLCDoubleSlider;
class iButton;
class QComboBox;
class QLabel;
class QTableView;
class RangeListModel;

// The "Farbbereich" tool window: one colour system cut down to the colours whose hue,
// lightness and chroma lie inside (or, reversed, outside) three ranges set on range sliders,
// listed with a swatch per row and sortable by every column. The list can be exported as a
// new colour system of the library, written as a PDF report and highlighted in the 3D
// colour space; a double-click opens a listed colour in the colour values tool.
//
// One instance: Get() builds and opens it, Existing() returns it or null. Closing releases
// it; the next opening starts again from the first system with full ranges.
class wndColourRange : public SingleToolWindow<wndColourRange> {
    Q_OBJECT
public:
    // Chooses the system of a .bcs file; false when the popup does not list it.
    bool ChooseSystem(const QString& systemFile);
    ~wndColourRange() override;

    // The loaded system in file order; a colour's index is its position in the system.
    std::vector<CompleteColor> RangedSystem;
    bool hueReversed = false;
    bool lightReversed = false;
    bool chromaReversed = false;
    // Bounds per range: 0 hue, 1 lightness, 2 chroma.
    std::array<int, 4> maxHLC{};
    std::array<int, 4> minHLC{};
    // Highest index of RangedSystem: -1 for an empty system.
    int xCount = -1;
    QStringList RangeNames;
    // Positions of the colours that passed the last filter run, ascending.
    std::vector<int> RangedIndexes;
    // Lines and swatch colours of the last PDF report.
    QStringList pdfData;
    QVector<QColor> pdfColors;

    QWidget* Content() const { return content; }
    RangeListModel* ListModel() const { return model; }
    RangeFilter::Bounds Bounds() const;

    void pmSystems_Change();
    // The library changed: the popup is refilled keeping the ranged system by file; when it
    // went, the window ranges no system. When its file is among changedFiles (replaced), its
    // colours are read again and ranged with the same bounds.
    void LibraryChanged(const QStringList& changedFiles = {});
    void HLCSliders_SoftChanged(int k, int vMin, int vMid, int vMax);
    void HLCSliders_Reversed(int k, bool isReversed);
    void reverses_Action(int k);
    bool _RangeReverseH_Action();
    bool _RangeReverseL_Action();
    bool _RangeReverseC_Action();
    bool _RangeToBCS_Action();
    bool _RangeTo3D_Action();
    bool _RangeToPDF_Action();
    void RangeColors();
    void toBCS_Action();
    void to3D_Action();
    void toPDF_Action();
    void lstRange_DoubleClick();
    // Sorts the list by a column as a click on its heading does (a second click on the
    // same heading turns the order round).
    void lstRange_HeaderClick(int column);

private:
    // Tells the 3D tool this system's range as it stands.
    void announceRange();
    // Reads the colours of loadedFile and ranges them.
    void loadColours();
    // Reads the ranged system's file again and ranges it with the bounds set, keeping the
    // chosen colour where it is still listed, else the first.
    void reloadColours();
    friend class SingleToolWindow<wndColourRange>;
    wndColourRange();
    void Opened();
    void CreateControls();
    void OpenControls();
    void Event_Open();
    void setReverseFace(int k, bool reversed);
    bool& reversedFlag(int k);
    QString defaultSystemName() const;

    QWidget* content = nullptr;
    iButton* toBCS = nullptr;
    iButton* to3D = nullptr;
    iButton* toPDF = nullptr;
    std::array<barCanvas*, 2> sections{};
    std::array<QLabel*, 6> lblV{};
    std::array<QLabel*, 3> lblRanges{};
    std::array<HLCDoubleSlider*, 3> HLCSliders{};
    std::array<iButton*, 3> reverses{};
    QComboBox* pmSystems = nullptr;
    QTableView* lstRange = nullptr;
    RangeListModel* model = nullptr;
    int loadedSystem = -1;   // popup row whose colours RangedSystem holds
    QString loadedFile;      // and the file of that system: other windows get it by this
};
