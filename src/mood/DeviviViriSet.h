#pragma once
#include "mood/MoodCombination.h"

#include <QByteArray>
#include <QObject>
#include <QString>
#include <vector>

// The document of the colour mood tool: a named, ordered list of colour combinations, kept
// in a ".nvms" set file. Every editing operation works on the current combination
// (currentCombination) and marks the set modified; Changed reports each store into
// isModified with the value stored. An operation that needs a current combination does
// nothing (and raises nothing) while currentCombination names none.
//
// The set file is UTF-8 text: the set's name, then per combination the character 5 and the
// combination item (MoodCombination::SaveData). Saving is atomic: a failed save keeps the
// old file and says why. Opening reads the whole file into a new set and takes it only when
// the file is sound; a refused file leaves the open set as it was and tells the user.
class DeviviViriSet : public QObject {
    Q_OBJECT
public:
    QString Name;
    std::vector<MoodCombination> Combinations;
    QString fileReference;       // the file last saved to or opened from; empty for none
    int currentCombination = 0;
    bool isModified = false;

    // "Namenlos", no combination, modified.
    explicit DeviviViriSet(QObject* parent = nullptr);

    // "Namenlos" with one empty combination "Kombination 0", no file, not modified.
    void NewSet();
    // Appends a combination (an empty name becomes "Kombination <count before>") and makes
    // it the current one.
    void AddCombination(const QString& name);
    // Removes the current combination while at least two remain; currentCombination stays
    // as it was (the caller selects a row afterwards).
    void RemoveCombination();
    void SetCombinationName(const QString& name);
    void AddColor(const QString& name, int32_t type, int32_t red, int32_t green, int32_t blue, double v1, double v2,
                  double v3, double v4, const QString& sysName);
    void RemoveColor(int index);
    void ReorderColor(int from, int to);
    void DeleteAllColors();
    int GetDisplayIndex() const;
    void SetDisplayIndex(int view);

    // The current combination, or null.
    MoodCombination* Current();
    const MoodCombination* Current() const;

    // ---- report and export ----------------------------------------------------------
    // The colour mood report text: the set's name and the current combination's lines, each
    // followed by "\n"; empty without a current combination.
    QString GetPdfData() const;
    // Exports the current combination as a colour system (MoodCombination::ExportAsBCS).
    bool ExportToBCS() const;

    // ---- the set file ------------------------------------------------------------
    // The whole content of the set's file.
    QByteArray SaveData() const;
    // Reads a set file's content. It must be UTF-8, hold at least one combination, every
    // combination its three head lines and every colour line ten fields. False (with the
    // reason) otherwise; name and combinations are then unchanged.
    static bool ParseData(const QByteArray& bytes, QString& name, std::vector<MoodCombination>& combinations,
                          QString* error = nullptr);

    // Saves to fileReference, or asks for a file first ("Colour Mood Sets" in the program
    // folder, the set's name with ".nvms"). True when written; isModified becomes the
    // negation of the result (a cancel leaves the set modified).
    bool Save();
    // Writes the set to path atomically. On success path becomes fileReference.
    bool SaveTo(const QString& path);
    // Asks for a set file and opens it. A cancelled dialog changes nothing.
    bool Open();
    // Opens path: the set's content, fileReference, currentCombination 0, not modified. A file
    // that cannot be read or is not a sound set changes nothing and is reported.
    bool OpenFrom(const QString& path);

    // The folder "Colour Mood Sets" in the program folder.
    static QString MoodSetsFolder();

    // Why the last save or open failed (empty after a success).
    QString lastError;

signals:
    void Changed(bool modified);

private:
    void setModified(bool modified);
};
