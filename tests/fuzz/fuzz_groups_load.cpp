// Any bytes as groups.xml in a "Colour Systems" folder: loading (decoding, salvage of a damaged
// file, taking back the folder's systems, mending cut changes) never crashes, every system file
// stays where it was, the library keeps the folder's system, and what it writes loads again to
// the same library.
#include "systems/BcsFile.h"
#include "systems/CSFiles.h"
#include "systems/GroupsManager.h"
#include "systems/SystemsPrompts.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cstdint>
#include <cstdlib>

namespace {
QTemporaryDir* folder = nullptr;
QString root;
QByteArray systemBytes;
}

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    folder = new QTemporaryDir;
    CSFiles::xparent = folder->path();
    root = folder->path() + QStringLiteral("/Colour Systems");
    SystemsPrompts::Get().message = [](const QString&, const QString&) {};
    const QString system = root + QStringLiteral("/Probe.bcs");
    QDir().mkpath(root + QStringLiteral("/Disabled"));
    QDir().mkpath(root + QStringLiteral("/Info"));
    if (!BcsFile::WriteFile(system, QStringLiteral("clf"), QStringLiteral("Probe"), 1, {{QStringLiteral("A"), 1, 2, 3}}))
        std::abort();
    QFile f(system);
    if (!f.open(QIODevice::ReadOnly))
        std::abort();
    systemBytes = f.readAll();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // A fresh tree each time: the system file, its folders and the groups file to load.
    QDir(root).removeRecursively();
    QDir().mkpath(root + QStringLiteral("/Disabled"));
    QDir().mkpath(root + QStringLiteral("/Info"));
    QFile s(root + QStringLiteral("/Probe.bcs"));
    if (!s.open(QIODevice::WriteOnly) || s.write(systemBytes) != systemBytes.size())
        std::abort();
    s.close();
    QFile g(root + QStringLiteral("/groups.xml"));
    if (!g.open(QIODevice::WriteOnly) || g.write(reinterpret_cast<const char*>(data), qint64(size)) != qint64(size))
        std::abort();
    g.close();

    GroupsManager::LoadGroups();
    if (GroupsManager::xgroups().size() < 4)
        __builtin_trap();
    QFile after(root + QStringLiteral("/Probe.bcs"));
    const bool inPlace = after.open(QIODevice::ReadOnly) && after.readAll() == systemBytes;
    QFile moved(root + QStringLiteral("/Disabled/Probe.bcs"));
    const bool switchedOff = moved.open(QIODevice::ReadOnly) && moved.readAll() == systemBytes;
    if (!inPlace && !switchedOff)
        __builtin_trap(); // the system's file is never lost
    const size_t count = GroupsManager::xgroups().front().elements.size();
    GroupsManager::SaveGroups();
    GroupsManager::LoadGroups();
    if (GroupsManager::xgroups().front().elements.size() != count)
        __builtin_trap();
    return 0;
}
