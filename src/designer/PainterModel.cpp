/*
 * Recolours regions of a photograph that a mask picture marks with key colours, and keeps an undo
 * history of those changes. Init loads the photograph and mask, then Reset builds the grey copy
 * and the working picture. Choosing a region by position or by key fills region with its pixel
 * indices. Applying a colour writes a 256-entry table, indexed by each pixel's grey level, into
 * those pixels of workPicture. Undo and Redo move records between the two lists and redraw the
 * affected region from its previous record or from the photograph, and every picture change is
 * reported through PictureChanged.
 */
#include "designer/PainterModel.h"

#include <QPainter>

namespace {
constexpr QRgb kWhite = 0xFFFFFFu;
constexpr QRgb kBlack = 0x000000u;

// White and black keys mean no region; alpha is ignored, so keys read from any 32-bit picture
// compare equal.
bool isRegionColour(QRgb c)
{
    c &= 0xFFFFFFu;
    return c != kWhite && c != kBlack;
}
}

void PainterModel::Init(const QImage& picture, const QImage& mask)
{
    // RGB32 makes every pixel one QRgb with rows back to back, because 32-bit rows need no
    // padding, so a flat index y * width + x reaches the pixel in each of the pictures.
    thePicture = picture.convertToFormat(QImage::Format_RGB32);
    // Pixels the mask does not reach are white, which is no region.
    theMask = QImage(thePicture.size(), QImage::Format_RGB32);
    theMask.fill(kWhite | 0xFF000000u);
    if (!mask.isNull()) {
        QPainter p(&theMask);
        // Source mode copies the mask's pixels as they are instead of blending them; a larger mask
        // is cut at the picture's edge.
        p.setCompositionMode(QPainter::CompositionMode_Source);
        p.drawImage(0, 0, mask.convertToFormat(QImage::Format_RGB32));
    }
    raise(events.CanUndo, false);
    raise(events.CanRedo, false);
    raise(events.CanMask, false);
    avgLights.clear();
    // Offsets stored for an earlier photograph mean nothing for this one.
    maskLightness.clear();
    // A freshly loaded picture has nothing to save.
    isSaved = true;
    Reset();
}

void PainterModel::Reset()
{
    undoHistory.clear();
    redoHistory.clear();
    DaColorsToPrint.clear();
    raise(events.CanUndo, false);
    raise(events.CanRedo, false);
    // A white crtMask means no current region.
    crtMask = kWhite;
    region.clear();
    // avgLights survives a reset because the grey copy is rebuilt from the same photograph;
    // greyMask has that photograph's size, which writeRegion needs when it uses one index for both
    // pictures.
    greyMask = Recolour::BuildTheGrayMask(thePicture);
    workPicture = thePicture.copy();
    changed();
    raise(events.CanMask, false);
}

void PainterModel::InitWorkMask()
{
    region.clear();
}

std::vector<uint32_t> PainterModel::pixelsOf(QRgb key) const
{
    std::vector<uint32_t> pixels;
    key &= 0xFFFFFFu;
    if (!isRegionColour(key) || theMask.isNull())
        return pixels;
    const auto* bits = reinterpret_cast<const QRgb*>(theMask.constBits());
    const auto count = static_cast<uint32_t>(theMask.width()) * static_cast<uint32_t>(theMask.height());
    // Scans the whole mask, so the indices come out in ascending order.
    for (uint32_t i = 0; i < count; ++i) {
        if ((bits[i] & 0xFFFFFFu) == key)
            pixels.push_back(i);
    }
    return pixels;
}

void PainterModel::markRegion(QRgb key)
{
    key &= 0xFFFFFFu;
    region.clear();
    // A white or black key clears the current region.
    if (!isRegionColour(key)) {
        crtMask = kWhite;
        return;
    }
    crtMask = key;
    region = pixelsOf(key);
}

bool PainterModel::GetMaskFromPosition(int32_t x, int32_t y)
{
    if (theMask.isNull() || x < 0 || y < 0 || x >= theMask.width() || y >= theMask.height())
        return false;
    const QRgb c = theMask.pixel(x, y) & 0xFFFFFFu;
    markRegion(c);
    // Outside any region, markRegion has already cleared the selection; unlike GetMaskFromColor,
    // this method never raises CanMask.
    if (!isRegionColour(c))
        return false;
    if (events.LastMaskLightness)
        events.LastMaskLightness(maskLightness.value(c, 0));
    return true;
}

void PainterModel::GetMaskFromColor(QRgb key)
{
    key &= 0xFFFFFFu;
    markRegion(key);
    if (isRegionColour(key)) {
        raise(events.CanMask, true);
        if (events.LastMaskLightness)
            events.LastMaskLightness(maskLightness.value(key, 0));
    } else {
        InitWorkMask();
        raise(events.CanMask, false);
    }
}

bool PainterModel::IsFirstTime() const
{
    for (const HistoryItem& item : undoHistory) {
        // Any record for the current key, marker or change, means the region was changed before.
        if (item.maskColor == crtMask)
            return false;
    }
    return true;
}

bool PainterModel::CanUndoNow() const
{
    for (const HistoryItem& item : undoHistory) {
        // Markers alone leave nothing to undo.
        if (!item.RestoreToOriginal)
            return true;
    }
    return false;
}

bool PainterModel::ApplyColourToMask(const CompleteColor& colour, int32_t method, const QString& name,
                                     const QString& parameters, int32_t lightness)
{
    // A region without pixels has nothing to recolour, and one that is black throughout has no
    // shading to keep: neither is recorded.
    if (thePicture.isNull() || region.empty() || !(regionMean() > 0))
        return false;
    const bool first = IsFirstTime();
    isSaved = false;
    const HistoryItem change(crtSelX, crtSelY, thePicture.width(), thePicture.height(), colour, lightness, crtMask,
                             parameters, name, false, method);
    // A region's first change is preceded by a marker with the same data and RestoreToOriginal
    // set; undo finds the marker and restores the photograph. The first change to a red region
    // therefore leaves [marker, change].
    if (first) {
        HistoryItem marker = change;
        marker.RestoreToOriginal = true;
        undoHistory.append(marker);
    }
    undoHistory.append(change);
    // A new change invalidates the redo list.
    redoHistory.clear();
    raise(events.CanRedo, false);
    raise(events.CanUndo, true);
    maskLightness.insert(crtMask, lightness);
    // method is stored in the record, but the light rule is used here whatever its value.
    ApplyColourToMask_HSV_Light(colour.getRGBColor().rgb(), lightness);
    return true;
}

void PainterModel::ApplyColourToMaskWithoutHistory(const CompleteColor& colour, int32_t, int32_t lightness)
{
    maskLightness.insert(crtMask, lightness);
    ApplyColourToMask_HSV_Light(colour.getRGBColor().rgb(), lightness);
}

void PainterModel::writeRegion(const std::vector<uint32_t>& pixels, const std::array<QRgb, 256>& byGrey)
{
    const auto* grey = reinterpret_cast<const QRgb*>(greyMask.constBits());
    auto* out = reinterpret_cast<QRgb*>(workPicture.bits());
    // greyMask is grey, so the red channel is the pixel's grey level, 0 to 255, which picks the
    // table entry.
    for (uint32_t i : pixels)
        out[i] = byGrey[static_cast<size_t>(qRed(grey[i]))];
}

void PainterModel::ApplyColourToMask_HSV_Light(QRgb colour, int32_t lightness)
{
    if (region.empty() || thePicture.isNull())
        return;
    const double mean = regionMean();
    if (!(mean > 0))
        return;
    writeRegion(region, Recolour::LightRuleTable(colour, mean, lightness));
    changed();
}

double PainterModel::regionMean()
{
    // The cache is keyed by crtMask, so regionMean must only run while region holds that key's
    // pixels.
    const auto cached = avgLights.constFind(crtMask);
    if (cached != avgLights.constEnd())
        return *cached;
    const double mean = Recolour::RegionMean(greyMask, region);
    avgLights.insert(crtMask, mean);
    return mean;
}

void PainterModel::ApplyColourToMask_HSV_Dark(QRgb colour, int32_t lightness)
{
    // Unlike the light rule, this recomputes the mean on every call and does not cache it.
    if (region.empty() || thePicture.isNull() || !(Recolour::RegionMean(greyMask, region) > 0))
        return;
    writeRegion(region, Recolour::DarkRuleTable(colour, greyMask, region, lightness));
    changed();
}

void PainterModel::RestoreFromColor(QRgb key)
{
    isSaved = false;
    // Copies only that key's pixels back from the photograph; the current region and crtMask stay
    // as they are.
    const std::vector<uint32_t> pixels = pixelsOf(key);
    const auto* src = reinterpret_cast<const QRgb*>(thePicture.constBits());
    auto* out = reinterpret_cast<QRgb*>(workPicture.bits());
    for (uint32_t i : pixels)
        out[i] = src[i];
    changed();
}

void PainterModel::Undo()
{
    isSaved = false;
    // The last change record, whichever region it names; markers of regions whose first change was
    // undone earlier may lie above it and stay where they are.
    qsizetype top = undoHistory.size() - 1;
    while (top >= 0 && undoHistory[top].RestoreToOriginal)
        --top;
    if (top < 0) {
        raise(events.CanUndo, false);
        return;
    }
    const HistoryItem taken = undoHistory.takeAt(top);
    const QRgb key = taken.maskColor;
    qsizetype previous = undoHistory.size() - 1;
    // Looks below for the same region's previous record. With [marker R, R1, R2], undo takes R2
    // and re-applies R1; a second undo takes R1, finds the marker, restores the photograph and
    // leaves [marker R].
    while (previous >= 0 && undoHistory[previous].maskColor != key)
        --previous;
    if (previous < 0 || undoHistory[previous].RestoreToOriginal) {
        RestoreFromColor(key);
        if (events.HistoryChange)
            events.HistoryChange(key, QStringLiteral("Original"), QString(), 0);
    } else {
        const HistoryItem& p = undoHistory[previous];
        const HistoryItem state = p;
        // This branch makes the region current so the re-applied colour lands on its pixels; the
        // photograph branch leaves the current region unchanged.
        GetMaskFromColor(state.maskColor);
        ApplyColourToMaskWithoutHistory(state.AppliedColour, state.theMethod, state.LightnessVal);
        if (events.HistoryChange)
            events.HistoryChange(key, state.restoreName, state.restoreParameters, state.LightnessVal);
    }
    // CanUndo is recomputed because only markers may remain.
    redoHistory.append(taken);
    raise(events.CanUndo, CanUndoNow());
    raise(events.CanRedo, true);
}

void PainterModel::Redo()
{
    isSaved = false;
    if (redoHistory.isEmpty()) {
        raise(events.CanRedo, false);
        return;
    }
    // Markers stay in undoHistory after an undo, so putting a record back needs no new marker.
    const HistoryItem r = redoHistory.takeLast();
    GetMaskFromColor(r.maskColor);
    ApplyColourToMaskWithoutHistory(r.AppliedColour, r.theMethod, r.LightnessVal);
    if (events.HistoryChange)
        events.HistoryChange(r.maskColor, r.restoreName, r.restoreParameters, r.LightnessVal);
    undoHistory.append(r);
    raise(events.CanUndo, true);
    raise(events.CanRedo, !redoHistory.isEmpty());
}

QList<UsedColour> PainterModel::UsedColours() const
{
    // Per region its last record; a region whose last record is its marker shows the photograph.
    QList<QRgb> order;
    QHash<QRgb, const HistoryItem*> last;
    // order keeps the order of first appearance, and last ends up with each key's latest record;
    // the pointers point into undoHistory, which is not modified meanwhile.
    for (const HistoryItem& item : undoHistory) {
        if (!last.contains(item.maskColor))
            order.append(item.maskColor);
        last.insert(item.maskColor, &item);
    }
    QList<UsedColour> out;
    for (QRgb key : order) {
        const HistoryItem* item = last.value(key);
        if (item->RestoreToOriginal)
            continue;
        UsedColour u;
        u.maskColor = key;
        u.label = item->AppliedColour.ColorLabel;
        u.rgb = item->AppliedColour.getRGBColor().rgb() & 0xFFFFFFu;
        out.append(u);
    }
    return out;
}

QString PainterModel::GetDaColaFoDaPrint()
{
    DaColorsToPrint.clear();
    QHash<QRgb, const HistoryItem*> last;
    for (const HistoryItem& item : undoHistory)
        last.insert(item.maskColor, &item);
    QStringList entries;
    for (const UsedColour& u : UsedColours()) {
        // Every key UsedColours returns also appears in last, so the lookup always finds a record.
        const QString text = last.value(u.maskColor)->AppliedColour.NameAndRGB();
        DaColorsToPrint.insert(u.maskColor, text);
        entries.append(text);
    }
    // The entries are joined with "|".
    return entries.join(QLatin1Char('|'));
}

QImage PainterModel::RebuildFromHistory() const
{
    if (thePicture.isNull())
        return {};
    QImage out = thePicture.copy();
    QHash<QRgb, const HistoryItem*> last;
    QList<QRgb> order;
    for (const HistoryItem& item : undoHistory) {
        if (!last.contains(item.maskColor))
            order.append(item.maskColor);
        last.insert(item.maskColor, &item);
    }
    const auto* grey = reinterpret_cast<const QRgb*>(greyMask.constBits());
    auto* dst = reinterpret_cast<QRgb*>(out.bits());
    for (QRgb key : order) {
        const HistoryItem* item = last.value(key);
        if (item->RestoreToOriginal)
            continue;
        const std::vector<uint32_t> pixels = pixelsOf(key);
        // Uses the cached mean when the region was recoloured through regionMean; otherwise it
        // computes the mean from the key's pixels.
        const double mean = avgLights.contains(key) ? avgLights.value(key) : Recolour::RegionMean(greyMask, pixels);
        // Each record is rebuilt with the light rule, as ApplyColourToMask applies it.
        const auto table = Recolour::LightRuleTable(item->AppliedColour.getRGBColor().rgb(), mean, item->LightnessVal);
        for (uint32_t i : pixels)
            dst[i] = table[static_cast<size_t>(qRed(grey[i]))];
    }
    return out;
}

void PainterModel::changed() const
{
    // With no callback set, nothing happens.
    if (events.PictureChanged)
        events.PictureChanged();
}
