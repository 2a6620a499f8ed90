/*
 * Tooltip and message texts that both source files of the window use, held as C++17 inline
 * constants so that every translation unit shares one definition.
 */
#pragma once
// Texts shared by the source files of wndNextColours.
#include <QString>

namespace NextColoursTexts {

inline const QString kResultsTag =
    QStringLiteral("Die nächstliegenden Farben des Vergleichsbestands nach Übereinstimmung sortiert");
inline const QString kListTag = QStringLiteral(
    "Listenergebnis: die jeweils am besten übereinstimmende Farbe jedes Farbsystems innerhalb der Gruppe.");
inline const QString kCompareAllText = QStringLiteral(
    "Diese Funktion vergleicht alle Farben des Vorgabesystems mit dem Vergleichssystem und schreibt die Ergebnisse "
    "in eine Datei im Ordner \"System Compares\"");

}
