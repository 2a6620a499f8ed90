#pragma once
#include "colour/CompleteColor.h"
#include "platform/shell/ToolWindow.h"

#include <QColor>
#include <QImage>
#include <QString>
#include <QStringList>

#include <array>
#include <functional>
#include <memory>
#include <utility>

class barCanvas;
class colorSampleCanvas;
class EasyColor;
class iButton;
class registeredListBox;
class SearchField;
class QComboBox;
class QLabel;
class QTextEdit;
class QTimer;

// The "Farbwerte" tool window: every value of one colour of an installed colour system —
// L*a*b*, HLC and RGB in the working space, and CMYK with a print preview for coated,
// uncoated and newsprint paper — with the chip and value-text copies, the system's info
// panel, the full-screen view, the PDF report and the jump into the 3D colour space.
//
// One instance: Get() builds and opens it, Existing() returns it or null. Closing releases
// it. Other windows set pmSystems first and lstColors second by control name; the values
// shown are the captions of the value labels, which the chip, the swatches and the report
// read back.
//
// wndColourValuesLayout.cpp builds and places the controls (and slides the info panel);
// wndColourValues.cpp answers their events.
class wndColourValues : public SingleToolWindow<wndColourValues> {
    Q_OBJECT
public:
    // Shows a colour (row, -1 none) of the system of a .bcs file; false when the popup does not
    // list the system.
    bool ShowSystemColour(const QString& systemFile, int colour);
    ~wndColourValues() override;

    std::unique_ptr<CompleteColor> xColor;
    int ActiveFullScreen = 0;
    QString iPath;
    QString pPath;
    QImage theSysPic;

    QWidget* Content() const { return content; }
    int CopyMark() const { return mCopyMark; }
    int listColorIndex() const { return mListColorIndex; }
    const QString& ClipboardText() const { return mClipboardText; }
    const std::array<QColor, 5>& cmyk_Krgb() const { return mKrgb; }
    const std::array<QColor, 5>& cmyk_Nrgb() const { return mNrgb; }
    const std::array<QColor, 5>& cmyk_Zrgb() const { return mZrgb; }
    int iTop() const { return mITop; }
    int iDir() const { return mIDir; }
    int direction() const { return mDirection; }

    // --- operations -------------------------------------------------------------
    // A row chosen in the list: it becomes the start colour and is shown.
    void lstColors_SelectedColor(const EasyColor* colour);
    // Shows a colour of the list in the samples, values and paper grades.
    void showColour(EasyColor colour);
    void pmSystems_Change();
    // The library changed: the popup is refilled keeping the shown system by file; when it
    // went, the window shows no system and no colour. When its file is among changedFiles
    // (replaced), its colours are read again, keeping the row where it still exists.
    void LibraryChanged(const QStringList& changedFiles = {});
    void srcColors_SearchFirst(const QString& text);
    void srcColors_SearchNext(const QString& text);
    void ShowNoColour();
    // Reads the shown system's file again, keeping the chosen row where it still exists, else
    // the first.
    void reloadColours();
    void extensions_Action(int index);
    // The chip-format menu of the copy button; copies in every case.
    void extensions_ConstructContextualMenu(int index);
    void announce_Action();
    void bFullScreen_Action(int index);
    // The hidden export: member 0 of a value label with Shift, Alt and Ctrl held.
    void valueLabel_MouseDown(int member, Qt::KeyboardModifiers modifiers);
    void iSysInfo_Action();
    void closeInfo_Action();
    void tmrInfo_Action();
    void CopySampleToClipboard(bool asText);
    QImage BuildChip() const;
    void ShowFullScreen();
    void showhidevalues(bool show);
    void exportToPDF();
    // The eight report lines and four colours exportToPDF hands over.
    QStringList ReportLines() const;
    QVector<QColor> ReportColours() const;

    // How the chip-format menu asks: the entries and the checked one; returns the chosen
    // entry or -1. Tests replace it.
    using MenuChooser = std::function<int(const QStringList& entries, int checked)>;
    static void SetMenuChooser(MenuChooser chooser);
    static const QStringList& ChipFormats();

private:
    friend class SingleToolWindow<wndColourValues>;
    wndColourValues();
    void Opened();
    void CreateControls();
    void OpenControls();
    void Event_Open();
    void PaintContent(class QPainter& g);
    void InitInfo();
    void createInfoControls();
    void fillGrade(EasyColor& colour, PaperGrade grade, int sample, std::array<QLabel*, 4>& labels,
                   std::array<QColor, 5>& inks);
    void paintChannel(class QPainter& g, const QColor& stem, const QColor& swatch);
    QString selectedName() const;
    void selectSystemRow(int systemIndex);
    // Opens on the start colour: its system and row when it is a system colour, else the
    // first colour of the first system.
    void selectStartColour();
    // The popup row of the start colour's system when it is a colour of a system the popup
    // lists; -1 otherwise.
    int startSystem() const;

    QWidget* content = nullptr;
    std::array<barCanvas*, 5> cvBars{};
    iButton* iSysInfo = nullptr;
    QComboBox* pmSystems = nullptr;
    registeredListBox* lstColors = nullptr;
    SearchField* srcColors = nullptr;
    std::array<iButton*, 4> bFullScreen{};
    std::array<colorSampleCanvas*, 4> theSample{};
    std::array<QWidget*, 3> cvrgbs{};
    std::array<QLabel*, 3> rgb_V{};
    std::array<QLabel*, 2> lblFieldValues{};
    std::array<QWidget*, 12> cvcmyks{};
    std::array<QLabel*, 4> cmyk_K{}, cmyk_N{}, cmyk_Z{};
    std::array<iButton*, 3> extensions{};
    QWidget* copymsg = nullptr;
    QLabel* xclip = nullptr;
    QTimer* announce = nullptr;
    QWidget* cvHolder = nullptr;
    QLabel* StaticText1 = nullptr;
    QWidget* cvinfoart = nullptr;
    iButton* closeInfo = nullptr;
    QTextEdit* efInfo = nullptr;
    QTimer* tmrInfo = nullptr;

    int mCopyMark = 0;
    int mDirection = -7;
    QImage clipct;
    int mITop = 0;
    int mIDir = 0;
    std::array<QColor, 5> mKrgb{}, mNrgb{}, mZrgb{};
    int mListColorIndex = -1;
    QString mClipboardText;
    int loadedSystem = -1;   // popup row whose colours the list holds
};
