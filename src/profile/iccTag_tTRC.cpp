/*
 * Decodes a tone response curve tag of either type into gammaX, gammaType, gParameters and
 * samples, returns a readable description, and writes a curve back as a 'para' tag. parameterCount
 * ties each parametric function type to its number of values, both when reading and when writing.
 * When the type is unknown or a count overruns the tag, reading leaves complete false and every
 * other field unchanged.
 */
#include "profile/iccTag_tTRC.h"

#include "platform/text/NumberText.h"

int iccTag_tTRC::parameterCount(int type)
{
    // Types 0..4 take 1, 3, 4, 5 and 7 values; e.g. type 3 reads five numbers from bytes 12..31.
    static constexpr int counts[] = {1, 3, 4, 5, 7};
    return type >= 0 && type <= 4 ? counts[type] : 0;
}

QString iccTag_tTRC::getInfoText()
{
    // Reset first, so each early return below reports an incomplete tag.
    complete = false;
    const QString nl = QStringLiteral("\n");
    if (isType("curv")) {
        if (!holds(8, 4))
            return QString();
        const qint64 n = u32(8);
        // Each entry is two bytes, so n entries need 2n bytes from byte 12 on.
        if (!holds(12, 2 * n))
            return QString();
        complete = true;
        samples.clear();
        if (n == 0) {
            gammaX = 1;
            return QStringLiteral("Linear response from (0, 0) to (1, 1)");
        }
        if (n == 1) {
            // One entry is a u8Fixed8Number: e.g. 563 gives 563 / 256 = 2.19921875.
            gammaX = u16(12) / 256.0;
            return QStringLiteral("Gamma: ") + NumberText::Format(gammaX, u"-###0.00000");
        }
        QString text = QString::number(n) + QStringLiteral(" points");
        samples.reserve(n);
        for (qint64 i = 0; i < n; ++i) {
            const uint16_t s = u16(12 + 2 * i);
            samples.append(s);
            // Samples are spread evenly over 0..1: with n = 3 they sit at x 0, 0.5 and 1.
            const double x = (1.0 / static_cast<double>(n - 1)) * static_cast<double>(i);
            text += nl + QLatin1Char('(') + NumberText::Format(x, u"-##0.00000") + QStringLiteral(", ") +
                    NumberText::Format(s / 65535.0, u"-##0.00000") + QLatin1Char(')');
        }
        // Elsewhere a sampled curve is described as the sRGB function (type 3 with
        // SRGBParameters); only samples keeps the measured points.
        gammaX = -1;
        gammaType = 3;
        gParameters = SRGBParameters;
        return text;
    }
    if (isType("para")) {
        if (!holds(8, 2))
            return QString();
        const int type = u16(8);
        const int k = parameterCount(type);
        // A type above 4 has a count of 0, so this check passes for it.
        if (!holds(12, 4 * k))
            return QString();
        complete = true;
        samples.clear();
        gammaType = type;
        std::array<double, 7> p{};
        for (int i = 0; i < k; ++i)
            p[i] = s15Fixed16Number(u32(12 + 4 * i));
        gParameters = p;
        gammaX = -1;
        auto N = [](double v) { return NumberText::Format(v, u"0.00000"); };
        if (type == 0)
            return QStringLiteral("Gamma: ") + N(p[0]);
        // A type above 4 has no values and gets empty text, yet still counts as complete.
        if (k == 0)
            return QString();
        static const char16_t* headings[] = {nullptr, u"(ᵞ, a, b) = (", u"(ᵞ, a, b, c) = (", u"(ᵞ, a, b, c, d) = (",
                                             u"(ᵞ, a, b, c, d, e, f) = ("};
        static const char16_t* standards[] = {nullptr, u"CIE 122-1966", u"IEC 61966-3", u"IEC 61966-2.1 (sRGB)",
                                              u"Function"};
        static const char16_t* formulas[] = {
            nullptr,
            u"Y = (aX + b)ᵞ, X≥-b/a\nY = 0, X<-b/a",
            u"Y = (aX + b)ᵞ + c, X≥-b/a\nY = c, X<-b/a",
            u"Y = (aX + b)ᵞ, X≥d\nY = cX, X<d",
            u"Y = (aX + b)ᵞ + e, X≥d\nY = (cX + f), X<d",
        };
        QStringList values;
        for (int i = 0; i < k; ++i)
            values << N(p[i]);
        return QString::fromUtf16(headings[type]) + values.join(QStringLiteral(", ")) + QLatin1Char(')') + nl +
               QString::fromUtf16(standards[type]) + nl + QString::fromUtf16(formulas[type]);
    }
    return QString();
}

void iccTag_tTRC::setInfo()
{
    tagData = QByteArray(16, '\0');
    putBytes(0, QByteArrayLiteral("para"));
    // A gammaX of 0 or more writes a type-0 tag: bytes 8..9 stay zero from the fill and gammaX is
    // its one value.
    if (gammaX >= 0) {
        putU32(12, double2UInt32(gammaX));
    } else {
        putU16(8, static_cast<uint16_t>(gammaType));
        putU32(12, double2UInt32(gParameters[0]));
        const int k = parameterCount(gammaType);
        for (int i = 1; i < k; ++i)
            putU32(12 + 4 * i, double2UInt32(gParameters[i]));
    }
    tagType = QStringLiteral("para");
    tagSize = tagData.size();
}
