#pragma once
#include "systems/LibraryState.h"

#include <QObject>
#include <QString>
#include <QStringList>

// The one owner of the library's state (LibraryState: the registries ColourSystems,
// RGBTavorins, CMYKTavorins, the groups xgroups of groups.xml, the folder rootpath) and of the
// files of the "Colour Systems" tree. Every path that changes them announces the change here once it
// is complete, and every open window that lists systems follows this signal: it refills its
// lists and keeps its current system by its file (or shows its empty state when that file is
// no longer listed).
//
// Changes nest: a command that adds a file and then rescans announces once, at its end, with
// the kind of the outermost change. When a change ends without a rescan inside it, the
// registries are scanned again before the announcement, so that a listener always reads
// registries that agree with the files.
class SystemsLibrary : public QObject {
    Q_OBJECT
public:
    // GroupsEdited: the groups changed in memory only (the manager's group commands); no file
    // changed, so the registries are not scanned for it.
    enum class Change { Added, Imported, Exported, Enabled, Disabled, Removed, Renamed, Rescanned, GroupsEdited };
    Q_ENUM(Change)

    // The owner (created on first use, lives as long as the program).
    static SystemsLibrary& Get();

    // The library's state, to read. The library's own functions change it (LibraryEdit.h).
    static const LibraryState& State();

    // Announces a finished change of the given kind (files: the .bcs files it concerns, when
    // known). Inside an open Changing scope the announcement waits for the scope's end.
    // (Group edits are announced through GroupsEdited, LibraryEdit.h.)
    static void Announce(Change what, const QStringList& files = {});

    // Opens a change: announcements inside it are gathered and sent once, when the outermost
    // scope closes, with the outermost kind and every file named. A scope in which nothing
    // was marked (MarkChanged, Announce or a rescan) announces nothing.
    class Changing {
    public:
        explicit Changing(Change what);
        ~Changing();
        Changing(const Changing&) = delete;
        Changing& operator=(const Changing&) = delete;
        // Something did change (files: the .bcs files concerned).
        void MarkChanged(const QStringList& files = {});
    };

    // Scans the "Colour Systems" folder again (CSFiles::ScanAllSystems) and announces Rescanned.
    static void Rescan();

    // A system's display name: the name its file is registered under (CSFiles::ColourSystems(),
    // RGBTavorins() or CMYKTavorins()), which the popups show. Two systems of one name are told
    // apart there ("Name", "Name (2)"), so every list that names a system takes this name.
    // "" when the file is not registered (a disabled system, or before the first scan).
    static QString NameOfFile(const QString& file);
    // Whether the registry of L*a*b* systems (the popups') lists the file.
    static bool IsListed(const QString& file);
    // Why a window cannot take a system by its file, for the user (German): the file is not
    // (or no longer) in the library, or it cannot be read.
    static QString WhyNotListed(const QString& file);

    // Whether an announcement's files name a given system file (both taken as absolute paths):
    // a window showing that file reads its colours again, as the file may hold others now.
    static bool Names(const QStringList& files, const QString& file);

    // How many announcements were sent so far (for tests).
    static int Announcements();
    // True while a change is open or being announced: what readers find wrong with files is
    // told when it ends (CSFiles::ReportDataProblems waits), not while windows follow it.
    static bool InChange();

signals:
    // Sent once per finished change, after the registries and groups agree with the files.
    void changed(SystemsLibrary::Change what, const QStringList& files);

private:
    SystemsLibrary() = default;
    friend LibraryState& EditLibrary();
    LibraryState m_state;
};
