#pragma once
#include <QMap>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

// xparent, CSystemsFolder, sysEncoding and the print tables live with the colour engine.
#include "colour/CSFilesTables.h"
#include "systems/LibraryState.h"

// Module state and file operations of the colour-system files. Folders and files are absolute
// paths; an empty path stands for "none".
namespace CSFiles {

// Files of the program's data that could not be read or were cut short, noted by the
// readers as they meet them (one line each: the file's name and what is wrong) so that the
// user is told once instead of seeing wrong values or missing systems without a word.
void NoteDataProblem(const QString& path, const QString& what);
// The lines noted since the last call, emptied.
QStringList TakeDataProblems();
// Tells the user of the noted lines in one message (nothing when there are none).
void ReportDataProblems();

// Readers of the library's state (LibraryState, owned by SystemsLibrary; the library's own
// functions change it through LibraryEdit.h).
// The "Colour Systems" folder as the library knows it, set by GroupsManager::LoadGroups.
const QString& rootpath();

// Registries: display name to absolute path of the .bcs file. They do not exist before the
// first scan; every scan empties and refills them.
using Registry = LibraryState::Registry;
const std::optional<Registry>& ColourSystems();
const std::optional<Registry>& RGBTavorins();
const std::optional<Registry>& CMYKTavorins();

// ---- names and folders -------------------------------------------------------------
// A name made safe for one file-name component, by the rules of AppRelated::goodFilename:
// "/", "\", ":" and control characters become "_", leading dots are dropped; never empty.
QString SafeFileName(const QString& name);
// True when name is already a safe single component (as SafeFileName would leave it).
bool IsSafeFileName(const QString& name);
// True when path lies inside folder (after resolving "." and ".." and symbolic links).
bool IsInsideFolder(const QString& path, const QString& folder);
// A private temporary folder of this process (QTemporaryDir, "tavorin-XXXXXX" in the system's
// temporary folder), created on first use and locked for as long as the process runs (a lock
// file named PrivateTempLockName inside it). Its first use also clears the folders earlier
// runs left behind (RemoveAbandonedTempFolders).
QString PrivateTempFolder();
inline constexpr const char* PrivateTempLockName = "tavorin.lock";
// Removes the private temporary folders in tempRoot that no running instance holds: folders
// named "tavorin-" and six letters or digits, owned by this user, whose lock is free (its
// process ended) or, without a lock, that have not changed for an hour. Returns how many went.
int RemoveAbandonedTempFolders(const QString& tempRoot);
// A fresh, empty sub-folder of the private temporary folder.
QString NewPrivateTempSubfolder();
// "<name><suffix>" or, when taken in any of the folders, "<name>_2<suffix>", "<name>_3<suffix>", ...
QString UniqueFileName(const QStringList& folders, const QString& baseName, const QString& suffix,
                       const QString& firstTry = {});

// ---- text colour file import ---------------------------------------------------------
struct ConversionResult {
    bool ok = false;
    QString destination;   // the file written (or that would have been written)
    QString error;         // why it failed, for the user
    qint64 lineCount = 0;  // lines read, blank ones included (the stored entry count)
    qint64 records = 0;
    int cutNames = 0;      // colour names longer than 255 bytes, cut at a character boundary
    bool baseNameCut = false;
};

// Converts a text colour file (.clf, .usr, .jqv, .kzq, .rgb, .fog, .dll) into a .bcs file.
// Without a destination the result goes to <private temp folder>/<base>.bcs. The destination
// is replaced only when the whole conversion succeeded.
ConversionResult ConvertToBinary(const QString& source, const QString& destination = {});

// The import command: asks for one text colour file, converts it, adds it to the library,
// saves the library, rescans and refreshes the manager window.
void ConvertToBinary();

// The seven extensions of text colour files (lower case, with the dot).
const QStringList& TextColourExtensions();
bool IsTextColourFile(const QString& fileName);

// Converts a line of RGB values to L*a*b* in the working space in force (used for ".usr").
// Installed by the build when the colour engine is there.
extern std::function<void(double r, double g, double b, double& L, double& A, double& B)> RgbToLab;

// ---- registry scan -------------------------------------------------------------------
struct ProgressStrip {
    std::function<void(int width)> setWidth;
    std::function<void()> show;
    std::function<void()> repaintNow;
};

void ScanAllSystems(const QString& folder);
void ScanAllSystemsWithProgress(const QString& folder, const ProgressStrip* progress, int fullWidth);

// ---- exports -------------------------------------------------------------------------
// Writes a colour system as a script declaring the array "targetcolors" (asks for a file name).
void ExportSystemToText(const QString& bcsFile);
// The script text itself, every line ended by CR; names escaped as script strings.
QString ScriptText(const QString& bcsFile, bool* opened = nullptr);
// Converts every text colour file of a folder the user picks and adds them to the library;
// returns the .bcs files added (none when the dialog was cancelled).
QStringList ExportASCIIFolderToFolder();
// The same for a given folder (no dialog); returns the .bcs files added.
QStringList ConvertFolderToLibrary(const QString& folder);

}
