// The shipped "Colour Systems" folder as the program finds it: the registry scan and the library
// of groups.xml with its info texts and artwork.
#include "systems/BcsFile.h"
#include "systems/CSFiles.h"
#include "systems/GroupsManager.h"

#include <QDir>
#include <QFileInfo>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <algorithm>

namespace {

const QString SystemsDir = QStringLiteral(TAVORIN_SOURCE_DIR "/data/Colour Systems");

// Selects the registry a shipped file must land in, and the type group it must fall into.
enum class Kind { System, CMYKChart, RGBChart };
// One shipped file: name is both its base name and its registry key, and libraryType is the string
// its library element's type() must return.
struct Shipped {
    const char* name;
    Kind kind;
    const char* libraryType;
};
// Every .bcs file that should reach a registry or the library; the print tables are deliberately
// absent. Counted by kind, this gives 8 systems, 3 CMYK charts and 1 RGB chart.
const Shipped ShippedSystems[] = {
    {"CIELAB Atlas", Kind::System, "L*a*b*"},
    {"CMYK Tafel Kunstdruck", Kind::CMYKChart, "CMYK"},
    {"CSS Farbnamen", Kind::System, "L*a*b*"},
    {"FOGRA29L Naturpapier", Kind::CMYKChart, "CMYK"},
    {"FOGRA39L Kunstdruck", Kind::CMYKChart, "CMYK"},
    {"Referenztafel A24", Kind::System, "L*a*b*"},
    {"Referenztafel B50", Kind::System, "L*a*b*"},
    {"Referenztafel C35", Kind::System, "L*a*b*"},
    {"Referenztafel D24", Kind::System, "L*a*b*"},
    {"Referenztafel E48", Kind::System, "L*a*b*"},
    {"RGB Web-Tafel", Kind::RGBChart, "RGB"},
    {"X11 Farbnamen", Kind::System, "L*a*b*"},
};
// Twelve, the number of entries above.
constexpr int ShippedCount = sizeof(ShippedSystems) / sizeof(ShippedSystems[0]);

QString pathOf(const Shipped& s) { return SystemsDir + u'/' + QLatin1String(s.name) + QStringLiteral(".bcs"); }

// ScanAllSystems fills the three registries. Each shipped name must map to its own file, compared
// by canonical path so that separators and relative parts do not matter. The registry sizes must
// then equal the per-kind counts, so no other file was registered.
TEST(ShippedLibrary, RegistryScanFindsEverySystemAndChartByName)
{
    CSFiles::ScanAllSystems(SystemsDir);
    ASSERT_TRUE(CSFiles::ColourSystems() && CSFiles::CMYKTavorins() && CSFiles::RGBTavorins());
    int systems = 0, cmyk = 0, rgb = 0;
    for (const Shipped& s : ShippedSystems) {
        SCOPED_TRACE(s.name);
        const QString name = QLatin1String(s.name);
        const CSFiles::Registry& reg = s.kind == Kind::System      ? *CSFiles::ColourSystems()
                                       : s.kind == Kind::CMYKChart ? *CSFiles::CMYKTavorins()
                                                                   : *CSFiles::RGBTavorins();
        ASSERT_TRUE(reg.contains(name));
        EXPECT_EQ(QFileInfo(reg.value(name)).canonicalFilePath(), QFileInfo(pathOf(s)).canonicalFilePath());
        (s.kind == Kind::System ? systems : s.kind == Kind::CMYKChart ? cmyk : rgb)++;
    }
    // Nothing else: the print tables stay out of the registries.
    EXPECT_EQ(CSFiles::ColourSystems()->size(), systems);
    EXPECT_EQ(CSFiles::CMYKTavorins()->size(), cmyk);
    EXPECT_EQ(CSFiles::RGBTavorins()->size(), rgb);
}

// The test loads the library from a copy of the folder with xparent pointed at the copy's parent.
// Group 0 must list every shipped file with its type, entry count, info text and readable artwork,
// and groups 1 to 3 hold the systems of each kind.
TEST(ShippedLibrary, GroupsFileListsEverySystemWithInfoAndArtwork)
{
    QTemporaryDir program;
    ASSERT_TRUE(program.isValid());
    // A copy, so that loading cannot touch the committed folder.
    const QString copy = program.path() + QStringLiteral("/Colour Systems");
    QDir().mkpath(copy + QStringLiteral("/Info"));
    // Copies the top-level files and the Info subfolder only. The temporary folder is new, so
    // QFile::copy never meets an existing target.
    for (const QString& sub : {QString(), QStringLiteral("/Info")}) {
        for (const QFileInfo& fi : QDir(SystemsDir + sub).entryInfoList(QDir::Files))
            ASSERT_TRUE(QFile::copy(fi.absoluteFilePath(), copy + sub + u'/' + fi.fileName()));
    }
    CSFiles::xparent = program.path();
    GroupsManager::LoadGroups();
    // At least four groups: the library at index 0 and the three type groups read at indexes 1 to
    // 3 below.
    ASSERT_GE(GroupsManager::xgroups().size(), 4u);
    const auto& library = GroupsManager::xgroups()[0].elements;
    ASSERT_EQ(static_cast<int>(library.size()), ShippedCount);
    for (const Shipped& s : ShippedSystems) {
        SCOPED_TRACE(s.name);
        const auto e = std::find_if(library.begin(), library.end(),
                                    [&](const groupElement& g) { return g.name == QLatin1String(s.name); });
        ASSERT_NE(e, library.end());
        EXPECT_TRUE(e->enabled);
        EXPECT_EQ(e->type(), QLatin1String(s.libraryType));
        ASSERT_FALSE(e->bcspath.isEmpty());
        std::vector<BcsFile::Record> records;
        ASSERT_EQ(BcsFile::ReadFile(e->bcspath, records), BcsFile::ReadStatus::Ok);
        EXPECT_EQ(e->count, static_cast<int32_t>(records.size()));
        ASSERT_FALSE(e->infopath.isEmpty());
        const QString info = e->getInfo();
        // The text that getInfo returns must not contain the [English] marker; the failure message
        // ties this to the order of the sections, which the last test checks.
        EXPECT_FALSE(info.contains(QLatin1String("[English]"))) << "the English section must stand before [German]";
        // The info text must state the entry count as a plain number, for example 216 for the web
        // chart.
        EXPECT_TRUE(info.contains(QString::number(records.size()))) << qPrintable(info);
        ASSERT_FALSE(e->artworkpath.isEmpty());
        EXPECT_FALSE(QImage(e->artworkpath).isNull());
    }
    // The type groups hold their systems.
    const std::pair<int, Kind> typeGroups[] = {{1, Kind::System}, {2, Kind::RGBChart}, {3, Kind::CMYKChart}};
    for (const auto& group : typeGroups) {
        const int position = group.first;
        const Kind kind = group.second;
        const int expected = static_cast<int>(std::count_if(std::begin(ShippedSystems), std::end(ShippedSystems),
                                                             [&](const Shipped& s) { return s.kind == kind; }));
        EXPECT_EQ(static_cast<int>(GroupsManager::xgroups()[position].indexes.size()), expected) << "group " << position;
    }
}

TEST(ShippedLibrary, InfoTextsHaveBothLanguages)
{
    // Fifteen texts: one for each of the 12 shipped files, plus three more.
    const QStringList texts = QDir(SystemsDir + QStringLiteral("/Info")).entryList({QStringLiteral("*.txt")}, QDir::Files);
    EXPECT_EQ(texts.size(), ShippedCount + 3);  // and the three handbook tables
    for (const QString& name : texts) {
        QFile f(SystemsDir + QStringLiteral("/Info/") + name);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << qPrintable(name);
        const QString text = QString::fromUtf8(f.readAll());
        // [English] must open the file at offset 0 and [German] must follow it, with more than 60
        // characters from the [German] marker to the end.
        const qsizetype en = text.indexOf(QLatin1String("[English]")), de = text.indexOf(QLatin1String("[German]"));
        EXPECT_EQ(en, 0) << qPrintable(name);
        EXPECT_GT(de, en) << qPrintable(name);
        EXPECT_GT(text.size() - de, 60) << qPrintable(name) << ": German text missing";
        // The argyll-ref file names are provenance for SOURCES.md, not text for the user.
        EXPECT_FALSE(text.contains(QLatin1String(".cie"), Qt::CaseInsensitive)) << qPrintable(name);
    }
}


}
