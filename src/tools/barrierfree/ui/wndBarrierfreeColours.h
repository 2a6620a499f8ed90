#pragma once
#include "colour/CompleteColor.h"
#include "platform/shell/ToolWindow.h"
#include "tools/barrierfree/BarrierfreeFilter.h"

#include <QImage>
#include <QString>

#include <array>
#include <functional>
#include <vector>

class barCanvas;
class colorSampleCanvas;
class ColorInputPanel;
class iButton;
class registeredListBox;
class QCheckBox;
class QLabel;
class QTimer;

// The "Barrierefreie Farben" tool window: the colours of a chosen colour system whose
// contrast with the source colour meets DIN 32975 (simple or elevated requirement), in a
// list sortable by name, K, L* and Y; the selected pair in the sample and in the two-colour
// full-screen view; the source colour as a chip in six formats; the list as a PDF report.
//
// One instance: Get() builds and opens it, Existing() returns it or null. Closing releases
// it, so every opening starts without a comparison system. Other tools push a colour into
// the panel named "source".
class wndBarrierfreeColours : public SingleToolWindow<wndBarrierfreeColours> {
    Q_OBJECT
public:
    // The panel that takes colours other tools send.
    ColorInputPanel* InputPanel() const { return source; }
    ~wndBarrierfreeColours() override;

    // The source colour: the panel's own colour object from the opening on (null before).
    CompleteColor* theColor = nullptr;
    // The colours of the comparison system whose results are shown, in file order.
    std::vector<CompleteColor> targetColors;
    double ContrastLimit = BarrierfreeFilter::SimpleLimit;
    QString sourceName;

    QWidget* Content() const { return content; }
    int CopyMark() const { return mCopyMark; }
    int direction() const { return mDirection; }
    // The listed colours in list order.
    const std::vector<BarrierfreeFilter::Row>& Results() const { return results; }
    // The result list ("lstResults"), built when first needed.
    registeredListBox* ResultList();
    // The comparison system whose colours targetColors holds, by the name the library gives its
    // file now ("" before the first load and after its system went).
    QString LoadedSystem() const;
    int SortColumn() const { return sortColumn; }
    bool SortAscending() const { return sortAscending; }

    // --- operations -------------------------------------------------------------
    void source_ColorChanged(CompleteColor* colour, const QString& description);
    void source_NameChanged(const QString& name);
    void source_ColorsystemChanged(const QString& systemName);
    void source_SystemcolorSelected(const QString& colourName, int row, int systemIndex);
    void lstSystems_Change();
    // The library changed: the list of systems is refilled, raising no events, and the system
    // whose colours are compared stays chosen by its file while the library lists it (when it
    // went, no system and no result is left). When its file is
    // among changedFiles (replaced), its colours are read again and the results found anew,
    // keeping the chosen result where it is still listed, else the first.
    void LibraryChanged(const QStringList& changedFiles = {});
    void chkElevatedRequirement_Action();
    void showInfo_Action();
    void announce_Action();
    // Finds the results of the source colour among targetColors and lists them, choosing the
    // result of the colour at position keep of the system where listed, else the first.
    void GetBarrierfreeColors(int keep = -1);
    void lstResults_Change();
    // A click on a heading: that column, ascending; the same column again turns the order.
    void SortBy(int column);
    void enablebuttons();

    // The chip of the source colour in the current format.
    QImage Chip() const;
    void CopySampleToClipboard();
    // The copy button and the menu command: copy, then slide the confirmation in.
    void tChip_Action();
    // The copy button's format menu; copies in every case, without the confirmation.
    void tChip_ConstructContextualMenu();
    void ShowInFullscreen();
    // The lines and colours the report receives (with the CMYK values looked up).
    BarrierfreeFilter::ReportData ReportData() const;
    void ExportToPDF();

    // How the format menu asks: the entries and the checked one; returns the chosen entry
    // or -1. Tests replace it.
    using MenuChooser = std::function<int(const QStringList& entries, int checked)>;
    static void SetMenuChooser(MenuChooser chooser);

    static const QString& InfoText();

protected:
    void Event_Activate() override;
    void closeEvent(QCloseEvent* e) override;

private:
    // The result area when nothing passes: a white sample and "No results".
    void showNoResults();
    friend class SingleToolWindow<wndBarrierfreeColours>;
    wndBarrierfreeColours();
    void Opened();
    void CreateControls();
    void OpenControls();
    void Event_Open();
    void fillResults(int selectIndex);
    void selectSystemRow(int row);
    // The row of lstSystems that names the system of a file, or -1.
    int systemRow(const QString& file) const;
    void pushToFullscreen();
    QString fullscreenTitle() const;
    QColor selectedColour() const;

    QWidget* content = nullptr;
    ColorInputPanel* source = nullptr;
    std::array<barCanvas*, 3> cvDescriptors{};
    registeredListBox* lstSystems = nullptr;
    iButton* showInfo = nullptr;
    QCheckBox* chkElevatedRequirement = nullptr;
    registeredListBox* lstResults = nullptr;
    colorSampleCanvas* sample = nullptr;
    QLabel* lblDescriptors = nullptr;
    iButton* tChip = nullptr;
    iButton* tFullscreen = nullptr;
    iButton* topdf = nullptr;
    QWidget* copymsg = nullptr;
    QLabel* xclip = nullptr;
    QTimer* announce = nullptr;

    QImage clipct;
    int mCopyMark = 0;
    int mDirection = 0;
    std::vector<BarrierfreeFilter::Row> results;
    QString loadedFile;   // the comparison system's file, kept by it whatever its name
    int sortColumn = -1;
    bool sortAscending = true;
};
