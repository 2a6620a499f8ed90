/*
 * Holds three curves of up to 21 knobs each, one per component (0, 1 and 2), in the rows pHx/pHy,
 * pLx/pLy and pCx/pCy, and shows one of them through the working copy pX/pY. Init lays out the
 * knobs, optionally overlays a stored value string, and derives the pixel-to-value factors
 * adjuster, mDragAdjuster and mCorrector. The Qt mouse events become the MouseDown, MouseDrag,
 * MouseMove, MouseUp and MouseExit steps, which move pX/pY and emit ModifierChanged. MouseUp and
 * ChangeModifierType copy pX/pY back into the shown component's rows. Update snapshots the state
 * into shownState, and drawPending renders it into cvPic, which paintEvent and picture() show.
 */
#include "harmony/ui/modifierCanvas.h"

#include "platform/text/NumberText.h"

#include <QMouseEvent>
#include <QPainter>
#include <QStringList>

#include <cmath>

modifierCanvas::modifierCanvas(QWidget* parent) : QWidget(parent)
{
    // Knobs stay black until SetColors supplies row colours.
    knobColors.fill(QColor(0, 0, 0));
    // Tracking is on so that moves without a button reach mouseMoveEvent as hover.
    setMouseTracking(true);
}

// Returns the stored y row of a component, or null outside 0..2; callers use the null to skip the
// copy.
modifierCanvas::Row* modifierCanvas::storedY(int component)
{
    switch (component) {
    case 0: return &pHy;
    case 1: return &pLy;
    case 2: return &pCy;
    default: return nullptr;
    }
}

modifierCanvas::Row* modifierCanvas::storedX(int component)
{
    switch (component) {
    case 0: return &pHx;
    case 1: return &pLx;
    case 2: return &pCx;
    default: return nullptr;
    }
}

// Returns the working-copy position; an out-of-range index gives a null QPoint.
QPoint modifierCanvas::knob(int i) const
{
    if (i < 0 || i >= kPoints)
        return {};
    return QPoint(pX[static_cast<size_t>(i)], pY[static_cast<size_t>(i)]);
}

void modifierCanvas::Init(int type, int level1, int level2, int component, int lightSpan, int chromaSpan,
                          int intervals, int lockedStep, const QString& values)
{
    // Emitted before any state changes, so listeners see the set-up start.
    emit initRuns();
    // The arrays hold 21 knobs and the set-up writes one beyond the last.
    mSteps = std::clamp(intervals, 1, kPoints - 2);
    mLockedIndex = lockedStep;
    mHarmonieType = type;
    h = height();
    mModifierType = component;
    const int W = width();
    // Horizontal spacing between knobs: with W = 300 and 10 intervals, s = 270 / 10 = 27 px.
    const double s = static_cast<double>(W - 30) / mSteps;
    const int product = (h - 60) * (mSteps + 1);
    // adjuster is mSteps / ((h - 60) * (mSteps + 1)). With h = 300 and 10 steps that is 10 / 2640,
    // about 0.00379; for hue it is then multiplied by 360, giving about 1.36 per pixel.
    adjuster = product != 0 ? 1 / (static_cast<double>(product) / mSteps) : 0;
    switch (component) {
    case 0: mDragAdjuster = adjuster * 360; break;
    case 1: mDragAdjuster = adjuster * lightSpan; break;
    case 2: mDragAdjuster = adjuster * chromaSpan; break;
    default: break;
    }
    // Shrinks the factor by the 30 px margin: with h = 300 the factor becomes (1 - 30/270) * 1.36,
    // about 1.21.
    mCorrector = (1 - 30.0 / (h - 30)) * mDragAdjuster;
    // Maps a level v of full onto a flat line's y: with height 300, W = 300 and v = 50 of 100, the
    // result is 285 - 135 = 150.
    auto level = [this, W](double v, double full) {
        return static_cast<int>((height() - 15) - (W - 30) * v / full);
    };
    // Runs to mSteps + 1 inclusive, so every stored row also receives one position past the last
    // knob.
    for (int i = 0; i <= mSteps + 1; ++i) {
        const auto k = static_cast<size_t>(i);
        const int x = static_cast<int>(15 + i * s);
        pX[k] = pHx[k] = pLx[k] = pCx[k] = x;
        // The rising diagonal: knob i is as far above the bottom margin as it is right of the left
        // margin.
        const int d = static_cast<int>(height() - i * s - 15);
        pY[k] = d;
        // The harmony's own component takes the diagonal and the other two take flat lines; type 3
        // and unknown types put all three on the diagonal.
        switch (type) {
        case 0:
            pHy[k] = d;
            pLy[k] = level(level1, 100);
            pCy[k] = level(level2, 135);
            break;
        case 1:
            pLy[k] = d;
            pHy[k] = level(level1, 360);
            pCy[k] = level(level2, 135);
            break;
        case 2:
            pCy[k] = d;
            pHy[k] = level(level1, 360);
            pLy[k] = level(level2, 100);
            break;
        default:
            pHy[k] = pLy[k] = pCy[k] = d;
            break;
        }
    }
    // The stored string is applied after the default layout, so its entries override the defaults
    // and any missing entry keeps its default.
    if (!values.isEmpty())
        RestoreVALUES(values);
    if (mLockedIndex != -1 && mLockedIndex >= 0 && mLockedIndex <= mSteps) {
        const auto k = static_cast<size_t>(mLockedIndex);
        // pFixed keeps the locked knob's y per component; MouseDrag on a non-own curve measures
        // its offset from these values.
        pFixed[0] = pHy[k];
        pFixed[1] = pLy[k];
        pFixed[2] = pCy[k];
    }
    mDragging = false;
    mOverIndex = -1;
    Update();
}

int modifierCanvas::GetControlPoint(int x, int y) const
{
    int hit = -1;
    for (int i = 0; i <= mSteps && i < kPoints; ++i) {
        const auto k = static_cast<size_t>(i);
        // A 12 px hit box around each knob; on overlap the later index wins because the loop keeps
        // overwriting hit.
        if (x >= pX[k] - 5 && x <= pX[k] + 6 && y >= pY[k] - 5 && y <= pY[k] + 6)
            hit = i;
    }
    return hit;
}

bool modifierCanvas::MouseDown(int x, int y)
{
    // my is the reference y for the first drag step.
    my = y;
    mOverIndex = GetControlPoint(x, y);
    if (mOverIndex == -1 || mSteps == 0)
        return false;
    mDragging = true;
    Update();
    return true;
}

void modifierCanvas::MouseMove(int x, int y)
{
    const int i = GetControlPoint(x, y);
    if (i != mOverIndex) {
        mOverIndex = i;
        emit IndexSelected(i);
        Update();
    }
}

void modifierCanvas::MouseDrag(int, int y)
{
    // A drag step after the pointer left, or without a knob, has nothing to move.
    if (!mDragging || mOverIndex < 0 || mOverIndex > mSteps)
        return;
    if (y == my)
        return;
    const int i = mOverIndex;
    const auto k = static_cast<size_t>(i);
    // Each drag step moves the knob by the pointer's movement since the last step, not to the
    // pointer's absolute y.
    dragY = pY[k] + (y - my);
    // On the own curve, or any curve of type 3, the knobs must keep rising from left to right: a
    // knob may only go between its neighbours, and the ends may only go as far as the margins.
    if (mHarmonieType == mModifierType || mHarmonieType == 3) {
        bool take;
        if (i == 0)
            take = pY[1] < dragY && dragY <= height() - 15;
        else if (i == mSteps)
            take = 15 <= dragY && dragY < pY[k - 1];
        else
            take = pY[k + 1] < dragY && dragY < pY[k - 1];
        if (take)
            pY[k] = dragY;
        // On the diagonal h - y - x is 0, so the value is the knob's height above the diagonal
        // scaled by mCorrector. Example: h = 300 and x = 69 give a diagonal y of 231; a drag to
        // 221 gives 10 px, about 12 after scaling. The value follows dragY even when take rejected
        // the move.
        modifierValue = (h - dragY - pX[k]) * mCorrector;
    } else {
        if (15 <= dragY && dragY <= h - 15)
            pY[k] = dragY;
        // A flat curve reports its distance from the locked knob's stored level, scaled by
        // mDragAdjuster.
        modifierValue = (pFixed[static_cast<size_t>(std::clamp(mModifierType, 0, 2))] - dragY) * mDragAdjuster;
    }
    emit ModifierChanged(i, static_cast<int>(modifierValue), mModifierType);
    // Updated only after a move, so steps with an unchanged y leave the reference where it was.
    my = y;
    Update();
}

void modifierCanvas::MouseUp()
{
    // The dragged positions go into the component's stored rows before the drag flag is cleared.
    UpdateModifiersByType();
    mDragging = false;
    emit IndexSelected(mOverIndex);
    Update();
}

void modifierCanvas::MouseExit()
{
    mDragging = false;
    mOverIndex = -1;
    Update();
}

void modifierCanvas::ChangeModifierType(int component)
{
    if (component == mModifierType)
        return;
    // The outgoing component's positions are saved before the working copy is reloaded from the
    // new one's rows.
    UpdateModifiersByType();
    mModifierType = component;
    if (const Row* ys = storedY(component)) {
        const Row* xs = storedX(component);
        for (int i = 0; i <= mSteps && i < kPoints; ++i) {
            const auto k = static_cast<size_t>(i);
            pX[k] = (*xs)[k];
            pY[k] = (*ys)[k];
        }
        // These fixed ranges replace the spans Init was given for lightness and chroma.
        const double scale[3] = {360, 100, 135};
        mDragAdjuster = adjuster * scale[component];
    }
    mCorrector = (1 - 30.0 / (h - 30)) * mDragAdjuster;
    Update();
}

void modifierCanvas::UpdateModifiersByType()
{
    Row* ys = storedY(mModifierType);
    Row* xs = storedX(mModifierType);
    if (!ys)
        return;
    for (int i = 0; i <= mSteps && i < kPoints; ++i) {
        const auto k = static_cast<size_t>(i);
        (*xs)[k] = pX[k];
        (*ys)[k] = pY[k];
    }
}

void modifierCanvas::SetColors(const QVector<QColor>& colours)
{
    // Extra colours beyond 21 are dropped; with fewer colours, the later knobs keep their old
    // colours.
    for (qsizetype i = 0; i < colours.size() && i < kPoints; ++i)
        knobColors[static_cast<size_t>(i)] = colours.at(i);
    Update();
}

void modifierCanvas::ResetIntervals(int span)
{
    const int product = (h - 60) * (mSteps + 1);
    // Recomputed with the current mSteps and h; a zero product or zero steps gives a factor of 0,
    // so drags report 0.
    adjuster = product != 0 && mSteps != 0 ? 1 / (static_cast<double>(product) / mSteps) : 0;
    if (mModifierType == 0)
        mDragAdjuster = adjuster * 360;
    else if (mModifierType == 1 || mModifierType == 2)
        mDragAdjuster = adjuster * span;
    mCorrector = (1 - 30.0 / (h - 30)) * mDragAdjuster;
    Update();
}

QString modifierCanvas::StoreVALUES()
{
    QStringList parts;
    // Each row is written in full (21 entries), not only the knobs in use, so the string has the
    // same layout whatever the step count.
    for (const Row* row : {&pHy, &pLy, &pCy}) {
        QStringList values;
        for (int v : *row)
            values << QString::number(v);
        parts << values.join(QLatin1Char('.'));
    }
    const QString s = parts.join(QLatin1Char('|'));
    emit ValuesStored(s);
    return s;
}

void modifierCanvas::RestoreVALUES(const QString& text)
{
    const QStringList fields = text.split(QLatin1Char('|'));
    std::array<QStringList, 3> parts;
    for (int c = 0; c < 3; ++c)
        if (c < fields.size() && !fields.at(c).isEmpty())
            parts[static_cast<size_t>(c)] = fields.at(c).split(QLatin1Char('.'));
    Row* rows[3] = {&pHy, &pLy, &pCy};
    // The hue part decides how many knobs are read; a shorter lightness or chroma part only leaves
    // its later knobs unchanged.
    const qsizetype n = std::min<qsizetype>(parts[0].size(), kPoints);
    const int bottom = std::max(height(), 1);
    for (qsizetype i = 0; i < n; ++i) {
        const auto k = static_cast<size_t>(i);
        for (int c = 0; c < 3; ++c) {
            const QStringList& part = parts[static_cast<size_t>(c)];
            // A missing entry or an "x" keeps the knob at its current position.
            if (i >= part.size() || part.at(i) == QLatin1String("x"))
                continue;
            // A knob from a foreign file stays on the canvas.
            const double v = NumberText::Val(part.at(i));
            (*rows[c])[k] = static_cast<int>(std::clamp(v, -1.0, static_cast<double>(bottom)));
        }
        // The working copy follows the harmony's own component: hue for types 0 and 3.
        if (mHarmonieType == 0 || mHarmonieType == 3)
            pY[k] = pHy[k];
        else if (mHarmonieType == 1)
            pY[k] = pLy[k];
        else if (mHarmonieType == 2)
            pY[k] = pCy[k];
    }
    emit ValuesRestored();
}

// The picture is drawn at the next paint (or when asked for) from the state of this moment:
// the set-ups and colours of an opening or a change of harmony draw once.
void modifierCanvas::Update()
{
    // An empty canvas or a zero step count leaves the last picture in place and asks for no
    // repaint.
    if (mSteps == 0 || width() <= 0 || height() <= 0)
        return;
    // Captured now so that later changes before the paint don't alter what this request shows.
    shownState = {pX, pY, knobColors, mSteps, mOverIndex, mLockedIndex, mDragging, size(), palette().color(QPalette::Window)};
    pendingDraw = true;
    update();
}

const QImage& modifierCanvas::picture()
{
    drawPending();
    return cvPic;
}

void modifierCanvas::drawPending()
{
    if (!pendingDraw)
        return;
    // Cleared first, so a second paint without a new Update reuses cvPic.
    pendingDraw = false;
    const DrawState& d = shownState;
    const int W = d.size.width(), H = d.size.height();
    if (cvPic.size() != d.size)
        cvPic = QImage(W, H, QImage::Format_RGB32);
    QPainter g(&cvPic);
    g.fillRect(0, 0, W, H, d.window);
    const double s = static_cast<double>(W - 30) / d.steps;
    g.setPen(QColor(191, 191, 191));
    // Grid lines run every s pixels, vertical and mirrored horizontal, until past the right
    // margin.
    int x = static_cast<int>(15 + s);
    while (x <= W - 15) {
        g.drawLine(x, 15, x, H - 15);
        g.drawLine(15, H - x, W - 15, H - x);
        x = static_cast<int>(x + s);
    }
    g.setPen(QColor(63, 63, 63));
    g.drawLine(15, 0, 15, H);
    g.drawLine(0, H - 15, W, H - 15);
    // Widens the ends of the two axes into small arrow tips, one line per pixel row.
    for (int k = 0; k < 4; ++k) {
        g.drawLine(15 - k, k, 15 + k, k);
        g.drawLine(W - 1 - k, H - 15 - k, W - 1 - k, H - 15 + k);
    }
    g.setRenderHint(QPainter::Antialiasing);
    g.setPen(QColor(119, 119, 119));
    for (int i = 0; i < d.steps && i + 1 < kPoints; ++i)
        g.drawLine(d.x[static_cast<size_t>(i)], d.y[static_cast<size_t>(i)], d.x[static_cast<size_t>(i) + 1],
                   d.y[static_cast<size_t>(i) + 1]);
    for (int j = 0; j <= d.steps && j < kPoints; ++j) {
        const auto k = static_cast<size_t>(j);
        const QRect box(d.x[k] - 4, d.y[k] - 3, 8, 8);
        g.setPen(Qt::NoPen);
        g.setBrush(QColor(119, 119, 119));
        g.drawEllipse(QRect(box.topLeft(), QSize(9, 9)));
        g.setBrush(d.colours[k]);
        g.drawEllipse(box);
        QColor outline = d.colours[k];
        // The hovered knob gets a red outline, darker while dragging; the locked knob, or both end
        // knobs when none is locked, get dark grey.
        if (j == d.over)
            outline = d.dragging ? QColor(128, 0, 0) : QColor(255, 102, 102);
        else if (d.locked != -1 ? j == d.locked : (j == 0 || j == d.steps))
            outline = QColor(76, 76, 76);
        g.setPen(outline);
        g.setBrush(Qt::NoBrush);
        g.drawEllipse(box);
    }
}

void modifierCanvas::paintEvent(QPaintEvent*)
{
    drawPending();
    if (cvPic.isNull())
        return;
    QPainter p(this);
    p.drawImage(0, 0, cvPic);
}

void modifierCanvas::mousePressEvent(QMouseEvent* e)
{
    // pressTaken records whether a left press landed on a knob; only then do moves with the left
    // button held become drag steps.
    pressTaken = e->button() == Qt::LeftButton &&
                 MouseDown(static_cast<int>(e->position().x()), static_cast<int>(e->position().y()));
}

void modifierCanvas::mouseMoveEvent(QMouseEvent* e)
{
    const int x = static_cast<int>(e->position().x());
    const int y = static_cast<int>(e->position().y());
    // Moves with the left button held after a press that missed a knob do neither hover nor drag.
    if (pressTaken && (e->buttons() & Qt::LeftButton))
        MouseDrag(x, y);
    else if (!(e->buttons() & Qt::LeftButton))
        MouseMove(x, y);
}

void modifierCanvas::mouseReleaseEvent(QMouseEvent*)
{
    if (pressTaken)
        MouseUp();
    pressTaken = false;
}

void modifierCanvas::leaveEvent(QEvent*)
{
    // Leaving during a drag keeps the drag and its selection until release.
    if (!pressTaken)
        MouseExit();
}
