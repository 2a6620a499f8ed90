#pragma once
#include "platform/shell/ToolWindow.h"

#include <QColor>
#include <QString>
#include <QStringList>
#include <QVector>

#include <array>

class barCanvas;
class ColorInputPanel;
class CompleteColor;
class iButton;
class QFrame;
class QLabel;

// The "Farbvergleich" tool window: colour 1 in the left input panel `source`, colour 2 in
// the right panel `target`, and their difference under four formulas, computed by the
// colour engine with colour 1 as the reference. The pair can be shown side by side in the
// full-screen view and saved as a PDF report.
//
// One instance: Get() builds and opens it, Existing() returns it or null. Closing releases
// it; nothing is kept between openings. The labels and values are indexed by formula
// (0 CIE 1976, 1 CIE 1994, 2 CIE 2000, 3 CMC (2:1)), not by their place on the screen.
class wndColourDifference : public SingleToolWindow<wndColourDifference> {
    Q_OBJECT
public:
    ~wndColourDifference() override;

    QWidget* Content() const { return content; }
    ColorInputPanel* Source() const { return source; }
    ColorInputPanel* Target() const { return target; }
    const QString& name1() const { return mName1; }
    const QString& name2() const { return mName2; }
    bool enables(int i) const { return i >= 0 && i < 2 && mEnables[std::size_t(i)]; }
    // Whether both colours have been announced.
    bool BothKnown() const { return mEnables[0] && mEnables[1]; }
    // The four value texts in formula order.
    QStringList ValueTexts() const;

    void source_ColorChanged(CompleteColor* colour, const QString& description);
    void target_ColorChanged(CompleteColor* colour, const QString& description);
    void DeltaE();
    void showinFullscreen();
    void exportToPDF();
    // "Farbvergleich • name1 • name2" without any parenthesis.
    QString ComparisonTitle() const;
    // The seven report lines and four colours exportToPDF hands over.
    QStringList ReportLines() const;
    QVector<QColor> ReportColours() const;

private:
    friend class SingleToolWindow<wndColourDifference>;
    wndColourDifference();
    void Opened();
    void CreateControls();
    void Event_Open();
    void Event_EnableMenuItems();
    void enablebuttons();
    QColor printedColour(ColorInputPanel* panel) const;

    QWidget* content = nullptr;
    ColorInputPanel* source = nullptr;
    ColorInputPanel* target = nullptr;
    std::array<QLabel*, 4> deltas{};
    std::array<QLabel*, 4> values{};
    std::array<QFrame*, 3> separators{};
    barCanvas* cvdeltas = nullptr;
    iButton* tofullscreen = nullptr;
    iButton* topdf = nullptr;

    QString mName1;
    QString mName2;
    std::array<bool, 2> mEnables{false, false};
};
