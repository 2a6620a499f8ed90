/*
 * Keeps the current working-space profile string behind a mutex. It reads and validates that
 * string from the RGBSetup file and writes it back atomically. It builds new profile strings with
 * a name that cannot shift the fields. RenderingProfile turns the current string into a
 * DisplayProfile and caches it for as long as the string stays the same.
 */
#include "colour/RGBSpaceConstants.h"
#include "colour/CSFilesTables.h"
#include "colour/ColorEngineSetup.h"
#include "colour/DisplayProfile.h"
#include "colour/Matrix.h"
#include "platform/text/AtomicSave.h"
#include "platform/text/LineSplitter.h"
#include "platform/text/NumberText.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <mutex>

namespace RGBSpaceConstants {

namespace {
// Function-local statics are created on first use, so no other file's static initialisation can
// see them before they exist.
std::mutex& profileMutex()
{
    static std::mutex mutex;
    return mutex;
}
QString& currentProfile()
{
    static QString profile;
    return profile;
}
}

// The string is returned as a copy taken under the lock, so a caller never reads it while
// SetCrtProfile writes it.
QString crtProfile()
{
    std::lock_guard<std::mutex> lock(profileMutex());
    return currentProfile();
}

void SetCrtProfile(const QString& profile)
{
    std::lock_guard<std::mutex> lock(profileMutex());
    currentProfile() = profile;
}

const QString DefaultProfile =
    QStringLiteral("<Simple sRGB>|-1|0.3127|0.329|0.64000|0.33000|0.30000|0.60000|0.15000|0.06000");

QString SettingsFilePath()
{
    if (CSFiles::xparent.isEmpty())
        return QString();
    return QDir(CSFiles::xparent).filePath(QStringLiteral("RGBSetup"));
}

void BuildDefaultProfile(bool useDefault)
{
    if (useDefault)
        SetCrtProfile(DefaultProfile);
    else
        ReadStoredProfile();
}

// The checks go from cheap to costly: empty, then fewer than ten fields or non-finite, zero-y or
// zero-gamma values, and last a matrix that would not be finite.
bool IsUsableProfile(const QString& profile)
{
    if (profile.isEmpty())
        return false;
    DisplayProfile p;
    if (!p.SetFromString(profile) || !p.IsUsable())
        return false;
    return Matrix(p.Debug()).IsFinite();
}

void ReadStoredProfile()
{
    // The string is cleared first, so every path below ends with either the default or the file's
    // text.
    SetCrtProfile(QString());
    const QString path = SettingsFilePath();
    if (!path.isEmpty())
        AtomicSave::RemoveStrayTemporaries(QFileInfo(path).absolutePath(), {QStringLiteral("RGBSetup")});
    if (path.isEmpty() || !QFileInfo(path).isFile()) {
        BuildDefaultProfile(true);
        return;
    }
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        BuildDefaultProfile(true);
        return;
    }
    // The text is kept whole, including its name field; only IsUsableProfile decides whether it is
    // accepted.
    const QString text = LineSplitter::DecodeText(f.readAll());
    // An empty, damaged or unusable file must not turn into another working space.
    if (!IsUsableProfile(text)) {
        BuildDefaultProfile(true);
        return;
    }
    SetCrtProfile(text);
}

bool StoreProfile(QString* error)
{
    const QString path = SettingsFilePath();
    if (path.isEmpty()) {
        if (error)
            *error = QStringLiteral("Der Programmordner ist nicht bekannt.");
        return false;
    }
    // The whole of crtProfile, name included, becomes the file's content as UTF-8.
    return AtomicSave::Save(path, crtProfile().toUtf8(), error);
}

QString SafeProfileName(const QString& name)
{
    QString safeName = name;
    for (QChar& c : safeName)
        if (c == u'|' || c == u'\r' || c == u'\n')
            c = u' ';
    return safeName;
}

QString MakeProfileString(const QString& name, double gamma, double xW, double yW, double xR, double yR, double xG,
                          double yG, double xB, double yB)
{
    QStringList f;
    // Any negative gamma is written as "-1", so -2.2 becomes "-1". A gamma of 0 is written as it
    // is, and IsUsable then rejects the string.
    f << SafeProfileName(name) << (gamma < 0 ? QStringLiteral("-1") : NumberText::Str(gamma));
    for (double v : {xW, yW, xR, yR, xG, yG, xB, yB})
        f << NumberText::Str(v);
    return f.join(u'|');
}

// crtProfile is read before this cache's mutex is taken, so the two locks are never held together.
DisplayProfile RenderingProfile()
{
    static std::mutex mutex;
    static bool cached = false;
    static QString key;
    static DisplayProfile value;
    const QString profile = crtProfile();
    std::lock_guard<std::mutex> lock(mutex);
    if (cached && key == profile)
        return value;
    DisplayProfile p;
    // An empty string keeps DisplayProfile's built-in values, because SetFromString changes
    // nothing on empty. An unusable string takes the calibration's profile where one exists and
    // otherwise the built-in values.
    if (profile.isEmpty() || IsUsableProfile(profile))
        p.SetFromString(profile);
    else if (ColorEngineSetup::GeneralCalibrationProfile)
        p = *ColorEngineSetup::GeneralCalibrationProfile;
    // An unusable string is cached too, so its fallback is reused until crtProfile changes.
    key = profile;
    value = p;
    cached = true;
    return value;
}

} // namespace RGBSpaceConstants
