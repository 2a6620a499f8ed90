#pragma once
#include <QString>

class DisplayProfile;

// The RGB working space as one profile string: ten fields joined by "|" (name,
// gamma, then x and y of white, red, green, blue), stored whole in the file
// "RGBSetup" of the program folder (CSFiles::xparent) without a line end.
namespace RGBSpaceConstants {

// The current profile string: empty until start-up reads it, then the working space in use.
// Only start-up, the display profile setup and tests set it; safe to read from any thread.
QString crtProfile();
void SetCrtProfile(const QString& profile);

// "<Simple sRGB>|-1|0.3127|0.329|0.64000|0.33000|0.30000|0.60000|0.15000|0.06000"
extern const QString DefaultProfile;

// True: crtProfile becomes the default. False: ReadStoredProfile.
void BuildDefaultProfile(bool useDefault);

// Reads RGBSetup into crtProfile, after removing temporary files a killed save left beside
// it. A missing, empty or malformed file (fewer than ten
// fields or values that describe no working space) gives the default profile.
void ReadStoredProfile();

// Writes crtProfile as the whole content of RGBSetup, atomically: on failure the old file
// stays and *error gets the reason.
bool StoreProfile(QString* error = nullptr);

// Path of the settings file; empty when the program folder is not set.
QString SettingsFilePath();

// The name as field 0 stores it: "|", CR and LF become blanks.
QString SafeProfileName(const QString& name);

// Builds a profile string; "|", CR and LF in the name are replaced by blanks so that
// the fields cannot shift. A gamma below 0 is written as "-1".
QString MakeProfileString(const QString& name, double gamma, double xW, double yW, double xR, double yR,
                          double xG, double yG, double xB, double yB);

// True when the string has at least ten fields whose values describe a working space.
bool IsUsableProfile(const QString& profile);

// The profile that a colour-system colour renders with: crtProfile parsed, or the
// calibration's own profile when crtProfile cannot be used. Cached per string.
DisplayProfile RenderingProfile();

} // namespace RGBSpaceConstants
