#pragma once
#include "systems/groupElement.h"

#include <QString>
#include <QStringList>
#include <utility>
#include <vector>

class QXmlStreamWriter;

// The colour-system library (position 0 of GroupsManager::xgroups, owning every entry, sorted
// by name) or a group over it (members as library positions).
class colorsystemsGroup {
public:
    colorsystemsGroup() = default;
    // Built from the lines of one <library> or <group> block of a groups file (tolerant reader).
    explicit colorsystemsGroup(const QStringList& lines);
    // A new user group: "new group", artwork "defgroup", the given members and group type.
    colorsystemsGroup(const QString& positionText, const QString& groupType);

    std::vector<groupElement> elements;
    QString name;
    QString description;
    std::vector<int32_t> indexes;
    QString grouptype;
    std::vector<int32_t> oldindexes;
    QStringList lockList;
    QStringList mainLockList;

    QString artwork() const { return mArtwork; }
    void setArtwork(const QString& key) { mArtwork = key; }

    // Position texts: decimal positions joined by "."; "" for none.
    static std::vector<int32_t> ParsePositions(const QString& text);
    static QString PositionText(const std::vector<int32_t>& positions);

    QString toXML() const;
    void writeXml(QXmlStreamWriter& w) const;

    void addSystems(const QString& positionText);
    void removeSystems(std::vector<int32_t> rows);

    enum class AddResult { Added, Replaced, Cancelled, Failed };
    // What an addition changed in the "Colour Systems" tree. In the order it happened: the
    // files of the system it replaced, set aside as second links (place, place while set aside)
    // until groups.xml records the replacement, then the files it made where there were none.
    struct AddedFiles {
        // Given by the caller: files of the tree that no record lists yet (made or taken by
        // additions since the last record). A replacement takes their place without setting
        // them aside, as undoing those additions brings back what was there.
        QStringList unrecorded;
        std::vector<std::pair<QString, QString>> setAside;
        QStringList made;
        // The system files whose colours changed: the new entry's file in the library, and on
        // a replace also the replaced entry's (mostly the same file, now with other colours).
        QStringList systems;
    };
    // Adds an entry to the library; asks the user when the tools show a system under the
    // entry's name (or, where they show none, when an equal entry exists). On every path
    // oldindexes maps each position to the position its entry had before the call. "Ersetzen"
    // keeps the replaced system's files (its info text and artwork only where the new system
    // brings its own; otherwise the new entry takes them over) in their places, with a second
    // link set aside, until the new files are renamed over them; a file whose place the new
    // system does not take goes once the new one is in.
    AddResult addSystem(groupElement entry, QString* error = nullptr, AddedFiles* files = nullptr);

    QString getTypeIndexes(const QString& type) const;
    void UpdateIndexes(const QString& positionText);
    // True when one member is enabled in the library (a group without members has none).
    bool hasEnabledMember(const colorsystemsGroup& library) const;

    void removeSystemsFromMain(const std::vector<int32_t>& positions);
    // Removes entries from the library, their files to the trash. An entry whose system file
    // cannot go to the trash stays in the library with its files; its name is returned.
    QStringList removeSystemsFromLibrary(std::vector<int32_t> positions);
    void UpdateIndexesByLockedList();
    void UpdateLockList();

    // Drops member positions outside a library of the given size.
    void dropPositionsOutside(size_t librarySize);

    void sort();

private:
    void BuildFromText(const QStringList& lines);
    QString mArtwork;
};
