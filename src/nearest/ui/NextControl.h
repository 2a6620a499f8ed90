#pragma once
#include "colour/CompleteColor.h"
#include "colour/EasyColor.h"
#include "nearest/NextColors.h"
#include "nearest/NextScan.h"
#include "nearest/TargetKind.h"

#include <QFont>
#include <QImage>
#include <QPainterPath>
#include <QPoint>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <vector>

class NextChip;

// The result panel of the nearest colours tool: it keeps its own copy of the input
// colour, the target system's colours (laid out for the scan), the CMYK limits and two
// switches (optimum layout, "ooD" file variant), runs the search whenever one of them
// changes, and shows the three nearest colours with their chart positions and ratings,
// or the optimum. Everything is painted into the off-screen picture bigFace, which the
// paint handler only copies.
//
// The host places the panel, calls open() once, then sets a target, isREADY and the colour.
class NextControl : public QWidget {
    Q_OBJECT
public:
    explicit NextControl(QWidget* parent = nullptr);
    ~NextControl() override;

    // The opening step: pictures, limits 0 and 100, ink sum 400, not ready (hidden).
    void open();

    // --- state the host reads -------------------------------------------------
    std::unique_ptr<CompleteColor> theColor;   // none until the first InitColor when ready
    std::vector<EasyColor> theTarget;          // the target system's colours, in file order
    QString TargetSystemName;
    QString TargetGroup;                       // type text of the target's kind (NextTargets::TypeText)
    QString bcsPath;
    std::array<int32_t, 5> minCMYK{};
    std::array<int32_t, 5> maxCMYK{};
    int32_t maxSUM = 0;
    // Copy format per target kind (first index: 0 colour system, 1 RGB chart, 2 CMYK
    // chart) and chip (second index).
    std::array<std::array<int32_t, 4>, 4> CopyMarks{};
    std::array<QString, 3> xRESULT_a, xRESULT_b, xRESULT_c;
    QImage bigFace;
    QImage nextsPicture;
    // The report's full-size half-disc, kept between reports, and the clip of the panel's
    // picture for its present size.
    mutable QImage discPicture;
    // The panel's half-disc at the size it is shown, kept between redraws.
    QImage discShown;
    // The colours of the half-disc: the three results (white for an empty place) and the input.
    std::array<QColor, 3> discResults() const;
    QColor discInput() const;
    QPainterPath halfDiscClip;

    bool tryOptimum() const { return mTryoptimum; }
    void setTryOptimum(bool on);
    bool withoutOOD() const { return mWithoutood; }
    void setWithoutOOD(bool on);
    bool isREADY() const { return mIsready; }
    void setIsREADY(bool ready);
    bool isRanged() const { return mIsRanged; }
    bool chipShows(int i) const { return i >= 0 && i < 4 && chipsShows[std::size_t(i)]; }
    // Whether the last update found at least one colour (within the limits).
    bool HasAnyResult() const { return anyResult; }
    NextChip* chip(int i) const { return tChips[std::size_t(i)]; }
    // The target laid out for the scan (rebuilt on every load).
    const NextScanLayout& TargetLayout() const { return targetLayout; }
    // What the last search found: the panel shows, copies and reports these.
    const NextColors::Found& Results() const { return found; }
    // Results found elsewhere (the best three of a whole-group comparison) take places
    // 0 to n - 1; the panel shows them at its next update.
    void TakeResults(std::span<const CompleteColor> best);

    // --- operations -----------------------------------------------------------
    void InitColor(const CompleteColor& color);
    void FindNexts();
    void ChangeTarget(const QString& path, const QString& name, const QString& group, std::span<const int32_t> lower,
                      std::span<const int32_t> upper, int32_t sum);
    void SetMinMax(std::span<const int32_t> lower, std::span<const int32_t> upper, int32_t sum);
    // The nearest colour of the input colour in another system (whole-group comparison).
    // Leaves the panel's own target, names and limits as they are.
    std::optional<CompleteColor> ChangeTargetAndFindBestMatch(const QString& path, const QString& name,
                                                              const QString& group, std::span<const int32_t> lower,
                                                              std::span<const int32_t> upper, int32_t sum);
    void UpdateMe();
    void DrawSamples();
    static double g2r(double degrees) { return degrees * 0.0174533; }

    // 25 report lines for the nearest-colours report.
    QStringList GetPdfData(const QString& inputSystem, const QString& groupOrTarget) const;
    // 450 x 900 half-disc: False the three results, True result 0 alone.
    QImage GetPDFPicture(bool optimum) const;
    static QString GetApproximation(const QString& component, double d);

    // Body text i (the lines under result i's heading) as the panel draws it: its lines and
    // the font they are set in.
    struct ShownText {
        QFont font;
        QStringList lines;
    };
    ShownText BodyText(int i) const;

    void ShowHideChips(bool show);
    void CopySampleToClipboard(int index);
    QImage BuildChip(int index) const;
    void tChips_Action(int index);
    // Shows the copy-format menu of a chip and copies it; always false.
    bool tChips_ConstructContextualMenu(int index, const QPoint& globalPos);

    // Target kind of the chips: 2 "CMYK Tavorinen", 1 "RGB Tavorinen", 0 otherwise.
    int ChipTargetKind() const;
    // Entries of the copy-format menu for a target group (empty: no menu).
    static QStringList MenuEntries(const QString& group);

    // How the copy-format menu asks the user: entries, the checked entry, where;
    // returns the chosen entry or -1. Tests replace it.
    using MenuChooser = std::function<int(const QStringList& entries, int checked, const QPoint& at)>;
    void SetMenuChooser(MenuChooser chooser) { menuChooser = std::move(chooser); }

    // The file read for a system name: the " ooD.bcs" sibling of bcsPath for "KZQ Book"
    // systems while withoutOOD is on and that file exists, else bcsPath.
    QString ChooseFile(const QString& path, const QString& name) const;

signals:
    void OptimumStatus(bool possible);
    void SampleCopied(int index);
    void NoMatchResult(int index);
    void NoResultsAtAll();
    void FindMatchFinished();

protected:
    void paintEvent(QPaintEvent*) override;
    void resizeEvent(QResizeEvent* e) override;

private:
    TargetKind targetKind() const;
    void DoMyRefresh();
    void copyLimits(std::span<const int32_t> lower, std::span<const int32_t> upper, int32_t sum);
    void loadTarget(const QString& file);
    void buildListLayout();
    void buildOptimumLayout();

    std::array<NextChip*, 3> tChips{};
    bool mTryoptimum = false;
    bool mWithoutood = false;
    bool mIsready = false;
    bool mIsRanged = false;
    std::array<bool, 4> chipsShows{};
    bool anyResult = false;
    NextScanLayout targetLayout;
    NextColors::Found found;
    MenuChooser menuChooser;
    bool updating = false;
    bool updateAgain = false;
};
