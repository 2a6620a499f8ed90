#pragma once
#include "colour/CompleteColor.h"
#include "harmony/ColourHarmonies.h"
#include "harmony/HarmonySettingsFile.h"

#include <QString>

#include <array>
#include <memory>

// One session of the harmony window: the active type and value display, the number of
// colours and the limits of a lightness or saturation series, the input colour and the end
// colour of a gradient with the transfer strings they came from, and the curve points and
// modifiers each type keeps, and the engine whose series the window shows. The window shows
// it and forwards its controls' changes here; saving, loading and refilling the series work
// on the session alone.
class HarmonySession {
public:
    // The series and modifiers of this session; the window's list, flower and editor, its
    // report and the 3D colour space read them.
    ColourHarmonies harmonies;
    // The colours exist once the window has opened.
    std::unique_ptr<CompleteColor> initColor;
    std::unique_ptr<CompleteColor> gradientColor;
    int ActiveHarmonie = 0;    // 0 complementary, 1 lightness, 2 saturation, 3 gradient
    int ActiveDisplay = 0;     // value display 0..4; 4 shows the real colours
    int ActiveCMYKDisplay = 0;
    int hueNumber = 0;         // colours of a series
    double lower = 0;          // limits of a lightness or saturation series
    double upper = 100;
    bool huesDirection = true; // a gradient's hue turns upwards
    bool gradientSetted = false;
    QString color1Parameters;  // transfer strings of the input and end colours
    QString color2parameters;
    QString nameAdd;
    std::array<QString, 3> inputNames;
    // Per type: the curve editor's points and the modifiers, as stored strings.
    std::array<QString, 5> storeMODIFIERS;
    std::array<QString, 5> storeMODIFIERX;
    int modifierType = 0;        // component the editor changes: 0 hue, 1 lightness, 2 chroma
    int resetModifiersIndex = 0; // 0 resets that component, otherwise everything

    // Creates the colours when there are none yet.
    void EnsureColours();

    // Keeps the active type's curve points (the editor's) and its current modifiers.
    void KeepModifiers(const QString& points);
    // Clears what the reset menu's choice names of the active type's kept modifiers.
    void ResetStoreModifiers();
    // The engine's modifiers of the active type back to what the type keeps.
    void ResetModifiers();
    // Runs the series of the active type (all types: also the first three with default
    // limits) from the session's colours, number and limits, matching real colours of
    // `system` (may be null).
    void Refill(bool allTypes, const ColourHarmonies::Colours* system);

    // What a settings file stores of the session.
    HarmonySettings Settings() const;
    // Takes a settings file's content. Colours the colour reader refuses leave the session
    // unchanged and give false with the reason in *why. A number of colours outside 2..20
    // leaves the session's number alone. The engine's modifiers of every type become the
    // file's; the colours are named as stored.
    bool Load(const HarmonySettings& settings, QString* why = nullptr);

    // Names the colours as a settings file stored them (a system colour by its name, the
    // others by their values), so the report and its file name name what was loaded.
    void NameLoadedColours(const HarmonySettings& settings);

    // The name a colour read from a settings file is given: a system colour's own name when the
    // transfer string carries it, otherwise its values in the kind it was stored in.
    static QString LoadedColourName(const QString& transfer, const CompleteColor& colour);
};
