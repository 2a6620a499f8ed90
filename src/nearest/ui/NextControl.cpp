/*
 * The result panel of the nearest-colours tool. It holds the input colour, the target system read
 * from a file into both a colour list and a NextScanLayout, and the CMYK limits. FindNexts runs
 * the search; UpdateMe turns its three results into headings (xRESULT_a) and bodies (xRESULT_b,
 * xRESULT_c) in either the list or the optimum layout. DrawSamples paints the half-disc, and
 * DoMyRefresh puts boxes, texts, disc and chip faces into the off-screen bigFace that paintEvent
 * only copies. Three NextChip buttons copy a result chip to the clipboard in a format per target
 * kind kept in CopyMarks, and GetPdfData flattens everything into report lines.
 */
#include "nearest/ui/NextControl.h"

#include "colour/CompareColor.h"
#include "controls/ControlPaint.h"

#include "nearest/NextChartNames.h"
#include "nearest/NextColors.h"
#include "nearest/NextPictures.h"
#include "nearest/NextQuality.h"
#include "nearest/TargetKind.h"
#include "nearest/ui/NextChip.h"
#include "platform/dialogs/AppRelated.h"
#include "platform/dialogs/ObjectExtends.h"
#include "platform/pictures/Pictures.h"
#include "platform/text/NumberText.h"
#include "systems/CSFilesReaders.h"

#include <QAction>
#include <QClipboard>
#include <QCursor>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMenu>
#include <QPainter>
#include <QPainterPath>
#include <QResizeEvent>

#include <cmath>

namespace {

const QColor BoxGrey(0x55, 0x5A, 0x55);
// Top edges of the three copy buttons, one per result place.
const int ChipTops[3] = {40, 155, 268};

// Letter case is ignored: "rgb" matches u"RGB".
bool is(const QString& text, const char16_t* value)
{
    return text.compare(QString::fromUtf16(value), Qt::CaseInsensitive) == 0;
}

// KZQ books and FOGRA charts count as charts here too.
bool isChart(TargetKind k) { return NextTargets::IsCMYKChart(k) || k == TargetKind::RGBChart; }

double shownDelta(const CompleteColor& c) { return CompareColor::ShownDelta(c.lastDelta); }

// A result place the search left empty (nothing within the limits, or a target with fewer
// than three colours) holds the search's internal placeholder: it is shown as no colour.
bool emptyPlace(const CompleteColor& c) { return NextColors::IsNoColor(c); }

// One em dash built on first use and shared by every empty place.
const QString& dash()
{
    static const QString d(QChar(0x2014));
    return d;
}

// The label up to its first "(": "Red 12(A)" gives "Red 12"; a label without a parenthesis is kept
// whole.
QString shortName(const CompleteColor& c)
{
    if (emptyPlace(c))
        return dash();
    const QString& label = c.ColorLabel;
    const qsizetype at = label.indexOf(u'(');
    return at < 0 ? label : label.left(at);
}

QString differenceText(const CompleteColor& c)
{
    // A dash for an empty place, otherwise the shown difference formatted by the "##.00" pattern
    // after the delta sign and "E = ".
    const QString value = emptyPlace(c) ? dash() : NumberText::Format(shownDelta(c), u"##.00");
    return QString(QChar(0x2206)) + QStringLiteral("E = ") + value;
}

QString rating(const CompleteColor& c) { return emptyPlace(c) ? QString() : NextQuality::Quality(shownDelta(c)); }

// Lines continue one line height lower at the same left end.
void drawLines(QPainter& g, int x, int y, const QStringList& lines)
{
    // The first line's baseline is at y; each further line sits one font line spacing lower.
    const int step = g.fontMetrics().lineSpacing();
    for (int i = 0; i < lines.size(); ++i)
        g.drawText(QPoint(x, y + i * step), lines[i]);
}

void drawLines(QPainter& g, int x, int y, const QString& text)
{
    // An empty text draws nothing instead of one empty line.
    if (!text.isEmpty()) drawLines(g, x, y, text.split(NextPictures::LineEnd));
}

// Left baselines of the three xRESULT_c bodies; DoMyRefresh draws at them and BodyText measures
// its room from them.
const QPoint kBodiesC[3] = {QPoint(147, 47), QPoint(159, 161), QPoint(147, 275)};

// Hue difference in degrees brought into -180..180, so that 359 and 1 are 2 apart.
double hueDifference(double to, double from)
{
    // Example: to 1, from 359 gives fmod(-358, 360) = -358, then +360 = 2; to 359, from 1 gives
    // 358, then -360 = -2.
    double d = std::fmod(to - from, 360.0);
    if (d > 180) d -= 360;
    if (d < -180) d += 360;
    return d;
}

}

NextControl::NextControl(QWidget* parent) : QWidget(parent)
{
    setGeometry(32, 32, 320, 300);
    setFocusPolicy(Qt::NoFocus);
    // Declared opaque because paintEvent covers the whole panel, with bigFace or with white.
    setAttribute(Qt::WA_OpaquePaintEvent);

    const QImage face = Pictures::Get(QStringLiteral("colexport24"));
    for (int i = 0; i < 3; ++i) {
        auto* c = new NextChip(i, this);
        c->setGeometry(292, ChipTops[i], 20, 20);
        c->Faces = face;
        c->setToolTip(QStringLiteral("Farbton in die Zwischenablage kopieren"));
        c->setCaption(QString());
        c->TextFont = QStringLiteral("System");
        c->TextSize = 10;
        c->Sticky = false;
        c->HasMenu = false;
        c->CanUnpress = true;
        c->Value = 0;
        c->setBold(false);
        c->BoldWhenPressed = false;
        c->CaptionAlign = 1;
        c->setCaptionColor(Qt::black);
        c->TextXOffset = 5;
        c->TextYOffset = 0;
        c->AutoresizeFace = true;
        c->setFocusPolicy(Qt::NoFocus);
        // i is captured by value, so each button reports its own place.
        connect(c, &iButton::Action, this, [this, i] { tChips_Action(i); });
        connect(c, &NextChip::ContextualMenu, this,
                [this](int index, const QPoint& at) { tChips_ConstructContextualMenu(index, at); });
        tChips[std::size_t(i)] = c;
    }
}

NextControl::~NextControl() = default;

// Back to the defaults: OOD switch off, unrestricted search, limits 0 to 100 per ink with a sum of
// 400, a white face, and the panel hidden through setIsREADY(false).
void NextControl::open()
{
    mWithoutood = false;
    mIsRanged = false;
    // qMax keeps the image valid even while the widget has zero size.
    bigFace = QImage(qMax(1, width()), qMax(1, height()), QImage::Format_RGB32);
    bigFace.fill(Qt::white);
    for (int k = 0; k < 4; ++k) {
        minCMYK[std::size_t(k)] = 0;
        maxCMYK[std::size_t(k)] = 100;
    }
    maxSUM = 400;
    for (NextChip* c : tChips) c->open();
    setIsREADY(false);
}

void NextControl::paintEvent(QPaintEvent*)
{
    QPainter g(this);
    // Before open has made bigFace the panel is filled with white.
    if (!bigFace.isNull()) g.drawImage(0, 0, bigFace);
    else g.fillRect(rect(), Qt::white);
}

void NextControl::resizeEvent(QResizeEvent* e)
{
    QWidget::resizeEvent(e);
    // The off-screen picture follows the panel's size once it exists.
    if (bigFace.isNull() || bigFace.size() == size()) return;
    bigFace = QImage(qMax(1, width()), qMax(1, height()), QImage::Format_RGB32);
    bigFace.fill(Qt::white);
    // Redrawn only when ready with a colour; otherwise the face stays white until the next update.
    if (mIsready && theColor) {
        DrawSamples();
        DoMyRefresh();
    }
}

// ---- state changes ---------------------------------------------------------------

void NextControl::InitColor(const CompleteColor& color)
{
    // A colour offered while the panel is not ready is dropped.
    if (!mIsready) return;
    // The colour object is made once and copied into afterwards, so the caller's object is not
    // kept.
    if (!theColor) theColor = std::make_unique<CompleteColor>();
    theColor->CopyFrom(color);
    setIsREADY(true);
}

void NextControl::TakeResults(std::span<const CompleteColor> best)
{
    // At most three results are taken; a shorter span leaves the later places as they were.
    // Nothing is redrawn here.
    for (std::size_t k = 0; k < best.size() && k < 3; ++k)
        found.NextResults[k] = best[k];
}

void NextControl::FindNexts()
{
    if (!theColor) return;
    // The whole result is replaced, optimum included, and the optimum status is announced after
    // every search.
    found = NextColors::FindNextColors(*theColor, targetLayout, mIsRanged, minCMYK, maxCMYK, maxSUM);
    emit OptimumStatus(found.optimumPossible);
}

QString NextControl::ChooseFile(const QString& path, const QString& name) const
{
    // A sibling is looked for only with the switch on and a KZQ book name; otherwise the given
    // path is read.
    if (!mWithoutood || !NextTargets::IsKZQBook(name)) return path;
    // The sibling is named after the display name; a name that is no plain file name
    // (it would leave the folder) cannot form one.
    if (name.isEmpty() || AppRelated::goodFilename(name) != name) return path;
    // Example: path "/x/a.bcs" and name "KZQ BOOK 1" give "/x/KZQ BOOK 1 ooD.bcs"; when that file
    // does not exist the original path is used.
    const QString sibling = QFileInfo(path).absolutePath() + u'/' + name + QStringLiteral(" ooD.bcs");
    return ObjectExtends::reallyExists(sibling) ? sibling : path;
}

void NextControl::loadTarget(const QString& file)
{
    CSFiles::ReadSystemToArray(file, theTarget);
    // Built from the list just read, so list and layout describe the same colours and the layout
    // gets a new content key.
    targetLayout = NextScanLayout::From(theTarget);
}

void NextControl::copyLimits(std::span<const int32_t> lower, std::span<const int32_t> upper, int32_t sum)
{
    // Entries missing from a short span keep their earlier values; entries past the fourth are
    // ignored.
    for (std::size_t k = 0; k < 4; ++k) {
        if (k < lower.size()) minCMYK[k] = lower[k];
        if (k < upper.size()) maxCMYK[k] = upper[k];
    }
    maxSUM = sum;
}

void NextControl::ChangeTarget(const QString& path, const QString& name, const QString& group,
                               std::span<const int32_t> lower, std::span<const int32_t> upper, int32_t sum)
{
    bcsPath = path.isEmpty() ? QString() : QFileInfo(path).absoluteFilePath();
    // A missing file changes nothing: the earlier target, name, group and limits all stay.
    if (!ObjectExtends::reallyExists(bcsPath)) return;
    TargetSystemName = name;
    TargetGroup = group;
    loadTarget(ChooseFile(bcsPath, name));
    copyLimits(lower, upper, sum);
    // Taken from the group's type text; Other also counts as ranged.
    mIsRanged = NextTargets::IsRanged(NextTargets::FromTypeText(group));
    FindNexts();
    UpdateMe();
}

void NextControl::SetMinMax(std::span<const int32_t> lower, std::span<const int32_t> upper, int32_t sum)
{
    copyLimits(lower, upper, sum);
    FindNexts();
    UpdateMe();
}

std::optional<CompleteColor> NextControl::ChangeTargetAndFindBestMatch(const QString& path, const QString& name,
                                                                       const QString& group,
                                                                       std::span<const int32_t> lower,
                                                                       std::span<const int32_t> upper, int32_t sum)
{
    // Everything of this question stays local: the panel keeps describing the target
    // it shows, so a later compare-all or layout switch does not mix two systems.
    const QString file = path.isEmpty() ? QString() : QFileInfo(path).absoluteFilePath();
    if (!theColor || !ObjectExtends::reallyExists(file)) return std::nullopt;
    std::vector<EasyColor> list;
    CSFiles::ReadSystemToArray(ChooseFile(file, name), list);
    // Five zero-initialised places, of which only the first four are filled from the spans.
    std::array<int32_t, 5> lo{}, hi{};
    for (std::size_t k = 0; k < 4; ++k) {
        if (k < lower.size()) lo[k] = lower[k];
        if (k < upper.size()) hi[k] = upper[k];
    }
    const bool restricted = NextTargets::IsRanged(NextTargets::FromTypeText(group));
    // Searches the local list, not targetLayout, so the panel's own results are untouched.
    return NextColors::FindBestNextColor(*theColor, list, restricted, lo, hi, sum);
}

void NextControl::setTryOptimum(bool on)
{
    mTryoptimum = on;
    UpdateMe();
}

void NextControl::setWithoutOOD(bool on)
{
    // The switch is stored even without a target file, so it applies at the next ChangeTarget.
    mWithoutood = on;
    if (!ObjectExtends::reallyExists(bcsPath)) return;
    loadTarget(ChooseFile(bcsPath, TargetSystemName));
    FindNexts();
    UpdateMe();
}

void NextControl::setIsREADY(bool ready)
{
    mIsready = ready;
    if (!ready) {
        // Hiding keeps the colour and results; only the ready flag and visibility change.
        hide();
        return;
    }
    // Ready without a colour stays as it is until a colour arrives.
    if (!theColor) return;
    FindNexts();
    UpdateMe();
    if (isHidden()) {
        show();
        DoMyRefresh();
    }
}

// ---- texts -----------------------------------------------------------------------

void NextControl::UpdateMe()
{
    // A host that answers one of the events below by changing the panel (for example
    // switching the optimum layout off on OptimumStatus(false)) gets a second pass once
    // this one is done, instead of a half-built mix of two layouts.
    if (updating) {
        // A call made while a pass runs only asks for one more pass.
        updateAgain = true;
        return;
    }
    updating = true;
    // Each pass starts by clearing every text, so a repeated pass builds from nothing.
    do {
        updateAgain = false;
        for (int i = 0; i < 3; ++i) {
            xRESULT_a[std::size_t(i)].clear();
            xRESULT_c[std::size_t(i)].clear();
            xRESULT_b[std::size_t(i)].clear();
        }
        // When not ready the texts stay cleared and no events are sent.
        if (!mIsready || !theColor) break;
        DrawSamples();
        // Every button counts as shown until a layout finds its place empty.
        for (int i = 0; i < 3; ++i) chipsShows[std::size_t(i)] = true;
        anyResult = false;
        if (mTryoptimum) buildOptimumLayout();
        else buildListLayout();
        // The no-result message appears only in the list layout; the optimum layout keeps its own
        // headings.
        if (!anyResult && !mTryoptimum)
            xRESULT_c[0] = isChart(targetKind()) ? QStringLiteral("Keine Farbe innerhalb der Grenzen")
                                                 : QStringLiteral("Keine Farbe im Vergleichsbestand");
        emit FindMatchFinished();
        DoMyRefresh();
    } while (updateAgain);
    updating = false;
}

void NextControl::buildListLayout()
{
    const auto& results = found.NextResults;
    const TargetKind target = targetKind();
    // RGB charts and colour systems show each place on its own; all other targets go the
    // CMYK-chart way below.
    const bool everyResultShown = target == TargetKind::RGBChart || target == TargetKind::ColourSystem;
    if (everyResultShown) {
        // Buttons hidden for an earlier chart target without results come back with
        // the results of this target.
        for (NextChip* c : tChips) c->ChangeVisibilityTo(true, false);
    }
    if (everyResultShown) {
        for (std::size_t i = 0; i < 3; ++i) {
            const bool empty = emptyPlace(results[i]);
            if (empty) {
                xRESULT_a[i] = dash();
                xRESULT_c[i].clear();
            } else if (target == TargetKind::RGBChart) {
                // An RGB chart result shows its decoded values as heading and its chart position
                // with the rating as body.
                const TavorinInfo info = NextChartNames::BuildTavorinPosition(QStringLiteral("RGB"), results[i].ColorLabel);
                xRESULT_a[i] = info.ColorInfo;
                xRESULT_c[i] = info.ColorPosition + NextPictures::LineEnd + rating(results[i]);
            } else {
                xRESULT_a[i] = shortName(results[i]);
                xRESULT_c[i] = differenceText(results[i]) + NextPictures::LineEnd + rating(results[i]);
            }
            // One filled place is enough for anyResult.
            anyResult = anyResult || !empty;
            if (empty)
                tChips[i]->ChangeVisibilityTo(false, false);
            chipsShows[i] = !empty;
        }
        return;
    }

    // Every other target is laid out as a CMYK chart. KZQ and FOG: found unless the
    // values are blank placeholders.
    const QString kind = NextTargets::IsCMYKChart(target) ? NextTargets::ChartCode(target) : QStringLiteral("CMYK");
    // KZQ and FOGRA results count when their values are not the placeholder beginning "CMYK ( ";
    // plain CMYK charts and Other count when any non-blank values were decoded.
    const bool valuesOnly = target == TargetKind::KZQBook || target == TargetKind::FograStandard;
    bool any = false;
    for (std::size_t i = 0; i < 3; ++i) {
        const TavorinInfo info = NextChartNames::BuildTavorinPosition(kind, results[i].ColorLabel);
        const bool found = valuesOnly ? !info.ColorInfo.startsWith(QStringLiteral("CMYK ( "))
                                      : !info.ColorInfo.trimmed().isEmpty();
        if (found) {
            any = true;
            anyResult = true;
            xRESULT_a[i] = info.ColorInfo;
            xRESULT_c[i] = info.ColorPosition + NextPictures::LineEnd + rating(results[i]);
            tChips[i]->ChangeVisibilityTo(true, false);
            chipsShows[i] = true;
        } else {
            xRESULT_a[i] = QString(QChar(0x2014));
            xRESULT_b[i].clear();
            xRESULT_c[i].clear();
            // Each empty place is announced on its own, and NoResultsAtAll follows when none of
            // the three was found.
            emit NoMatchResult(int(i));
            tChips[i]->ChangeVisibilityTo(false, false);
            chipsShows[i] = false;
        }
    }
    if (!any) emit NoResultsAtAll();
}

void NextControl::buildOptimumLayout()
{
    const auto& results = found.NextResults;
    const CompleteColor& optimum = found.NextOptimum;
    // The optimum layout has headings for places 0 and 2 only; place 1's heading stays cleared.
    xRESULT_a[0] = QString::fromUtf16(u"Nächstliegende Farben");
    xRESULT_a[2] = optimum.ColorLabel;

    const TargetKind target = targetKind();
    if (!NextTargets::IsCMYKChart(target)) {
        // Non-CMYK targets show the optimum's RGB values; targets of kind Other get no per-result
        // bodies.
        xRESULT_c[2] = optimum.RGBString();
        if (target == TargetKind::RGBChart) {
            for (std::size_t i = 0; i < 3; ++i) {
                const TavorinInfo info = NextChartNames::BuildTavorinPosition(QStringLiteral("RGB"), results[i].ColorLabel);
                xRESULT_b[i] = info.ColorInfo + NextPictures::LineEnd + info.ColorPosition;
            }
        } else if (target == TargetKind::ColourSystem) {
            for (std::size_t i = 0; i < 3; ++i)
                xRESULT_b[i] = shortName(results[i]) + NextPictures::LineEnd + differenceText(results[i])
                               + NextPictures::LineEnd + rating(results[i]);
        }
        for (const CompleteColor& r : results)
            anyResult = anyResult || !emptyPlace(r);
        return;
    }

    const QString kind = NextTargets::ChartCode(target);
    bool all = true;
    for (std::size_t i = 0; i < 3; ++i) {
        const TavorinInfo info = NextChartNames::BuildTavorinPosition(kind, results[i].ColorLabel);
        // Here both the placeholder test and the non-blank test must pass.
        const bool found = !info.ColorInfo.startsWith(QStringLiteral("CMYK ( ")) && !info.ColorInfo.trimmed().isEmpty();
        if (found) {
            anyResult = true;
            xRESULT_b[i] = info.ColorInfo + NextPictures::LineEnd + info.ColorPosition + NextPictures::LineEnd
                           + rating(results[i]);
        } else {
            all = false;
            // Sent once for each undecoded place; a host that answers by leaving the optimum
            // layout gets a second UpdateMe pass.
            emit OptimumStatus(false);
        }
    }
    // The optimum's CMYK values appear only when all three places were decoded.
    if (all) xRESULT_c[2] = optimum.CMYKString();
}

// ---- pictures --------------------------------------------------------------------

std::array<QColor, 3> NextControl::discResults() const
{
    const auto& r = found.NextResults;
    // An empty place shows the panel's own white, not the placeholder's black.
    const auto shown = [](const CompleteColor& c) { return emptyPlace(c) ? QColor(Qt::white) : c.getRGBColor(); };
    return {shown(r[0]), shown(r[1]), shown(r[2])};
}

// Black stands for the input while there is no colour.
QColor NextControl::discInput() const { return theColor ? theColor->getRGBColor() : QColor(Qt::black); }

QImage NextControl::GetPDFPicture(bool optimum) const
{
    // Redrawn into the kept picture: a report takes its copy and lets it go, so the next
    // redraw reuses the pixels instead of making new ones.
    NextPictures::HalfDisc(discPicture, discResults(), discInput(), optimum);
    return discPicture;
}

void NextControl::DrawSamples()
{
    // The picture is half as wide as it is high: a 300-pixel panel gives 280 by 140.
    const int h = height() - 20;
    const int w = h / 2;
    // Too small a panel leaves a null picture, which DoMyRefresh skips.
    if (h <= 0 || w <= 0) {
        nextsPicture = QImage();
        return;
    }
    if (nextsPicture.size() != QSize(w, h)) {
        nextsPicture = QImage(w, h, QImage::Format_ARGB32_Premultiplied);
        // Only the right half of a circle of diameter h on the middle of the left edge shows.
        halfDiscClip = QPainterPath();
        // Example: w 140 and h 280 give a circle spanning x -140 to 140, so the picture holds its
        // right half.
        halfDiscClip.addEllipse(QRectF(-w, 0, h, h));
    }
    // The report's half-disc, drawn at the size it is shown here (its edges antialiased), then
    // put into the picture through the clip, which leaves the pixels on the circle's edge
    // whole or out.
    if (discShown.size() != QSize(w, h))
        discShown = QImage(w, h, QImage::Format_RGB32);
    {
        QPainter d(&discShown);
        // Drawn with the same routine as the report's half-disc, in the current layout.
        NextPictures::HalfDisc(d, QRectF(0, 0, w, h), discResults(), discInput(), mTryoptimum);
    }
    // Transparent outside the clip, so the grey boxes drawn earlier show around the half-disc.
    nextsPicture.fill(Qt::transparent);
    QPainter g(&nextsPicture);
    g.setClipPath(halfDiscClip);
    g.drawImage(0, 0, discShown);
    if (mTryoptimum) {
        // The optimum layout adds a small sample of each result at fixed points.
        static const QPoint at[3] = {QPoint(47, 30), QPoint(79, 87), QPoint(86, 154)};
        for (int i = 0; i < 3; ++i)
            g.drawImage(at[i], NextPictures::Sample(found.NextResults[std::size_t(i)].getRGBColor()));
    }
}

void NextControl::DoMyRefresh()
{
    // Nothing is drawn before open has created bigFace.
    if (bigFace.isNull()) return;
    QPainter g(&bigFace);
    g.fillRect(0, 0, bigFace.width(), bigFace.height(), Qt::white);
    g.setPen(Qt::NoPen);
    g.setRenderHint(QPainter::Antialiasing, true);

    struct Box { QRect round, lower, body; };
    // Per place: a rounded grey box, a square grey lower part that squares off its bottom corners,
    // and a white body inset by one pixel at left, right and bottom, leaving the grey band above
    // as the heading.
    static const Box listBoxes[3] = {
        {{5, 8, 310, 61}, {5, 36, 310, 33}, {6, 36, 308, 32}},
        {{5, 122, 310, 61}, {5, 150, 310, 33}, {6, 150, 308, 32}},
        {{5, 236, 310, 61}, {5, 264, 310, 33}, {6, 264, 308, 32}}};
    static const Box optimumBoxes[2] = {
        {{5, 8, 310, 209}, {5, 36, 310, 181}, {6, 36, 308, 180}},
        {{5, 236, 310, 61}, {5, 264, 310, 33}, {6, 264, 308, 32}}};
    // In the optimum layout the first box spans the first two places.
    const Box* boxes = mTryoptimum ? optimumBoxes : listBoxes;
    const int count = mTryoptimum ? 2 : 3;
    g.setBrush(BoxGrey);
    // Only the rounded shapes are antialiased; the fills stay pixel-exact.
    for (int i = 0; i < count; ++i) g.drawRoundedRect(boxes[i].round, 6, 6);
    g.setRenderHint(QPainter::Antialiasing, false);
    for (int i = 0; i < count; ++i) g.fillRect(boxes[i].lower, BoxGrey);
    for (int i = 0; i < count; ++i) g.fillRect(boxes[i].body, Qt::white);

    static const QPoint heads[3] = {QPoint(94, 26), QPoint(159, 141), QPoint(131, 254)};
    static const QPoint bodiesB[3] = {QPoint(147, 59), QPoint(159, 116), QPoint(154, 183)};
    g.setRenderHint(QPainter::TextAntialiasing, true);
    g.setFont(NextPictures::SystemFont(true));
    g.setPen(Qt::white);
    for (int i = 0; i < 3; ++i) {
        const QString& head = xRESULT_a[std::size_t(i)];
        // List headings are numbered "1. " to "3. "; optimum headings are not.
        const QString text = mTryoptimum ? head : QString::number(i + 1) + QStringLiteral(". ") + head;
        // Chart values must stay readable in full: a heading wider than its box is set a
        // little smaller instead of being cut at the panel's edge.
        QFont headFont = NextPictures::SystemFont(true);
        // Room runs from the heading's left end to four pixels short of the panel's edge: at x 94
        // in a 320-wide panel, 222 pixels. Only the first line is measured, down to 8 pixels.
        const int room = width() - heads[i].x() - 4;
        while (headFont.pixelSize() > 8 && QFontMetrics(headFont).horizontalAdvance(text.section(NextPictures::LineEnd, 0, 0)) > room)
            headFont.setPixelSize(headFont.pixelSize() - 1);
        g.setFont(headFont);
        drawLines(g, heads[i].x(), heads[i].y(), text);
    }
    g.setFont(NextPictures::SystemFont(false));
    g.setPen(Qt::black);
    // xRESULT_b is drawn as it is; xRESULT_c is fitted by BodyText first.
    for (int i = 0; i < 3; ++i) drawLines(g, bodiesB[i].x(), bodiesB[i].y(), xRESULT_b[std::size_t(i)]);
    for (int i = 0; i < 3; ++i) {
        const ShownText body = BodyText(i);
        g.setFont(body.font);
        drawLines(g, kBodiesC[i].x(), kBodiesC[i].y(), body.lines);
    }

    if (!nextsPicture.isNull()) g.drawImage(0, 0, nextsPicture);

    if (!mTryoptimum) {
        // Faces of the copy buttons that are shown; a hidden button leaves no dead face.
        for (NextChip* c : tChips) {
            if (!c->isVisibleTo(this)) continue;
            const QImage face = c->GetFace();
            if (!face.isNull()) g.drawImage(c->pos(), face);
        }
    }
    g.end();
    // Schedules a paint event, which copies bigFace.
    update();
}

NextControl::ShownText NextControl::BodyText(int i) const
{
    // By default the text is set in the panel's font with no lines.
    ShownText shown{NextPictures::SystemFont(false), {}};
    const QString& text = xRESULT_c[std::size_t(i)];
    if (text.isEmpty()) return shown;
    shown.lines = text.split(NextPictures::LineEnd);
    // Body text stops short of a copy button shown beside it. A line too wide for that room
    // (a chart position beside the disc's edge) is set narrower, then smaller, so that it stands
    // whole; only what even then does not fit ends in an ellipsis. Trailing blanks draw nothing
    // and are not measured.
    const NextChip* chip = std::size_t(i) < tChips.size() ? tChips[std::size_t(i)] : nullptr;
    // Nothing is fitted in the optimum layout or beside a hidden button.
    if (mTryoptimum || !chip || !chip->isVisibleTo(this)) return shown;
    // Example: a button at x 292 and a body at x 147 leave 292 - 4 - 147 = 141 pixels.
    const int width = chip->x() - 4 - kBodiesC[i].x();
    // Each line is measured once in the panel's font; while the text is set in that font, its
    // widths decide without measuring again.
    const QFont panelFont = shown.font;
    const QFontMetrics panelMetrics(panelFont);
    std::vector<int> inkedWidths;
    inkedWidths.reserve(std::size_t(shown.lines.size()));
    QString widest;
    int widestWidth = 0;
    for (const QString& line : shown.lines) {
        const QString inked = line.trimmed();
        inkedWidths.push_back(panelMetrics.horizontalAdvance(inked));
        if (inkedWidths.back() > widestWidth) {
            // A tie keeps the earlier line as the widest.
            widest = inked;
            widestWidth = inkedWidths.back();
        }
    }
    // Any stretch draws as the unstretched font; a set stretch gives way to the unstretched one
    // at every size tried. The font keeps "any stretch" as it is: that is the panel font the
    // rest of the window already uses, not a font of its own to be set up and drawn anew.
    const auto unstretched = [](QFont f) {
        if (f.stretch() != QFont::AnyStretch) f.setStretch(QFont::Unstretched);
        return f;
    };
    // Tries the panel's size, then one pixel smaller down to 8, narrowing each size to the widest
    // line, and stops at the first fit; if none fits, the 8-pixel try stays. A font sized in
    // points reports -1, so the loop does not run and the panel font is kept.
    for (QFont f = panelFont; f.pixelSize() >= 8; f.setPixelSize(f.pixelSize() - 1)) {
        shown.font = ControlPaint::Narrowed(unstretched(f), widest, width);
        // While the result is still the panel font, the widths measured earlier decide.
        const bool asPanel = shown.font == panelFont;
        if ((asPanel ? widestWidth : QFontMetrics(shown.font).horizontalAdvance(widest)) <= width) break;
    }
    const bool asPanel = shown.font == panelFont;
    const QFontMetrics fm(shown.font);
    for (qsizetype k = 0; k < shown.lines.size(); ++k) {
        QString& line = shown.lines[k];
        const int inkedWidth = asPanel ? inkedWidths[std::size_t(k)] : fm.horizontalAdvance(line.trimmed());
        // Only lines still too wide are trimmed and elided; lines that fit keep their blanks.
        if (inkedWidth > width) line = fm.elidedText(line.trimmed(), Qt::ElideRight, width);
    }
    return shown;
}

// ---- chips -----------------------------------------------------------------------

TargetKind NextControl::targetKind() const { return NextTargets::FromTypeText(TargetGroup); }

int NextControl::ChipTargetKind() const
{
    // The row of CopyMarks: 2 for plain CMYK charts, 1 for RGB charts, 0 for all others, so KZQ,
    // FOGRA, colour systems and Other share row 0.
    switch (targetKind()) {
    case TargetKind::CMYKChart: return 2;
    case TargetKind::RGBChart: return 1;
    default: return 0;
    }
}

QStringList NextControl::MenuEntries(const QString& group)
{
    const TargetKind kind = NextTargets::FromTypeText(group);
    // A mark is the index of an entry here: three entries for charts, five for colour systems,
    // none for other targets.
    if (kind == TargetKind::CMYKChart || kind == TargetKind::RGBChart)
        return {QStringLiteral("Farbprobe"), QStringLiteral("Farbprobe/Name"), QStringLiteral("Farbprobe/Name/Tavorin")};
    if (kind == TargetKind::ColourSystem)
        return {QStringLiteral("Farbprobe"), QStringLiteral("Farbprobe/Name"), QStringLiteral("Farbprobe/Name/L*a*b*"),
                QStringLiteral("Farbprobe/Name/RGB"), QStringLiteral("Farbprobe/Name/L*a*b*/RGB")};
    return {};
}

QImage NextControl::BuildChip(int index) const
{
    // Out-of-range indexes are clamped to places 0 to 2.
    const std::size_t i = std::size_t(qBound(0, index, 2));
    const int k = ChipTargetKind();
    const int m = CopyMarks[std::size_t(k)][i];
    const CompleteColor& r = found.NextResults[i];
    QString second;
    // Mark 2 adds the first body line (the chart position) for charts, or the L*a*b* values
    // otherwise; 3 adds RGB, 4 both; other marks pass no second line.
    if (m == 2 && (k == 1 || k == 2)) second = NextPictures::FirstLine(xRESULT_c[i]);
    else if (m == 2) second = r.LabString();
    else if (m == 3) second = r.RGBString();
    else if (m == 4) second = r.LabString() + NextPictures::LineEnd + r.RGBString();
    return NextPictures::Chip(r.getRGBColor(), m, xRESULT_a[i], second);
}

void NextControl::CopySampleToClipboard(int index)
{
    if (index < 0 || index > 2) return;
    // Nothing is copied when the application has no clipboard.
    if (QClipboard* cb = QGuiApplication::clipboard()) cb->setImage(BuildChip(index));
}

void NextControl::tChips_Action(int index)
{
    CopySampleToClipboard(index);
    emit SampleCopied(index);
}

bool NextControl::tChips_ConstructContextualMenu(int index, const QPoint& globalPos)
{
    if (index < 0 || index > 2) return false;
    // KZQ books, FOGRA charts and other targets have no menu.
    const TargetKind target = targetKind();
    if (target != TargetKind::CMYKChart && target != TargetKind::RGBChart && target != TargetKind::ColourSystem)
        return false;
    const int k = ChipTargetKind();

    const QStringList entries = MenuEntries(TargetGroup);
    const int checked = CopyMarks[std::size_t(k)][std::size_t(index)];
    int chosen = -1;
    // An installed chooser replaces the popup menu; it gets the entries, the checked index and the
    // position.
    if (menuChooser) {
        chosen = menuChooser(entries, checked, globalPos);
    } else {
        QMenu menu;
        for (int e = 0; e < entries.size(); ++e) {
            QAction* a = menu.addAction(entries[e]);
            a->setData(e);
            a->setCheckable(true);
            a->setChecked(e == checked);
        }
        if (QAction* a = menu.exec(globalPos)) chosen = a->data().toInt();
    }
    // A dismissed menu or an index out of range keeps the mark; the chip is copied in either case
    // with the current mark.
    if (chosen >= 0 && chosen < entries.size()) CopyMarks[std::size_t(k)][std::size_t(index)] = chosen;
    CopySampleToClipboard(index);
    return false;
}

void NextControl::ShowHideChips(bool show)
{
    // Buttons come back only for places that have a result; hiding hides them all, then their
    // faces are redrawn.
    for (std::size_t i = 0; i < 3; ++i) tChips[i]->ChangeVisibilityTo(show && chipsShows[i], true);
    DoMyRefresh();
}

// ---- report ----------------------------------------------------------------------

QString NextControl::GetApproximation(const QString& component, double d)
{
    return NextQuality::Approximation(component, d);
}

QStringList NextControl::GetPdfData(const QString& inputSystem, const QString& groupOrTarget) const
{
    QStringList out;
    // Without an input colour a default-constructed one fills the report.
    const CompleteColor input = theColor ? *theColor : CompleteColor();
    out << inputSystem;
    if (is(inputSystem, u"L*a*b*")) out << input.LabStringS();
    else if (is(inputSystem, u"HLC")) out << input.HLCStringS();
    else if (is(inputSystem, u"RGB")) out << input.RGBStringS();
    else out << input.ColorLabel;
    // Given a group or target, that is reported; otherwise the target system's name.
    out << (groupOrTarget.isEmpty() ? TargetSystemName : groupOrTarget);

    const bool chart = isChart(targetKind());
    // Each place adds seven lines: two naming lines, the difference, and ratings for all, H, L and
    // C; an empty place gives a dash and four blanks instead.
    for (std::size_t k = 0; k < 3; ++k) {
        const CompleteColor& r = found.NextResults[k];
        if (chart && mTryoptimum) {
            out << NextPictures::FirstLine(xRESULT_b[k]) << NextPictures::SecondLine(xRESULT_b[k]);
        } else if (chart) {
            out << xRESULT_a[k] << NextPictures::FirstLine(xRESULT_c[k]);
        } else {
            out << (emptyPlace(r) ? dash() : r.ColorLabel) << (emptyPlace(r) ? QString() : r.LabStringS());
        }
        if (emptyPlace(r)) {
            // No colour: no difference and no ratings to report.
            out << dash() << QString() << QString() << QString() << QString();
            continue;
        }
        const double d = shownDelta(r);
        out << NumberText::Format(d, u"###.00");
        out << GetApproximation(QStringLiteral("all"), d);
        // Hue is wrapped first, so 359 against 1 is rated as -2 degrees rather than 358.
        out << GetApproximation(QStringLiteral("H"), hueDifference(r.H, input.H));
        out << GetApproximation(QStringLiteral("L"), r.L() - input.L());
        out << GetApproximation(QStringLiteral("C"), r.C - input.C);
    }
    // The last line is "1" when a group or target was passed, "0" otherwise.
    out << (groupOrTarget.isEmpty() ? QStringLiteral("0") : QStringLiteral("1"));
    return out;
}
