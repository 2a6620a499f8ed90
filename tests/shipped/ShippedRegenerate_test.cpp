// Running the generator again gives the committed files, byte for byte: the shipped data is
// up to date with its generator and sources, and the generator is deterministic.
#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Maps each file under root to the SHA-256 of its bytes, walking subdirectories and including
// hidden files. Keys are paths relative to root, so two trees in different places compare key by
// key. A file that cannot be opened is left out, so it shows up later as missing or extra rather
// than as a difference.
QMap<QString, QByteArray> digests(const QString& root)
{
    QMap<QString, QByteArray> out;
    QDirIterator it(root, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        QFile f(path);
        if (!f.open(QIODevice::ReadOnly)) continue;
        out.insert(QDir(root).relativeFilePath(path), QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256));
    }
    return out;
}

TEST(ShippedRegenerate, GeneratorReproducesTheCommittedFiles)
{
    // The input directory can be moved with an environment variable. If any listed input is absent
    // the test is skipped rather than failed, because the generator has nothing to read.
    const QString icc = qEnvironmentVariable("TAVORIN_ICC_DIR", QStringLiteral("/usr/share/color/icc"));
    for (const QString& need : {icc + QStringLiteral("/FOGRA39L.ti3"), icc + QStringLiteral("/FOGRA29L.ti3"),
                                icc + QStringLiteral("/TR002.ti3"), QStringLiteral("/usr/share/color/argyll/ref/ColorChecker.cie"),
                                QStringLiteral("/usr/share/X11/rgb.txt")}) {
        if (!QFileInfo::exists(need)) GTEST_SKIP() << qPrintable(need) << " is missing (Debian data packages not installed)";
    }
    // A fresh temporary tree for both output and scratch work means leftovers from an earlier run
    // cannot make the comparison pass.
    QTemporaryDir tmp;
    ASSERT_TRUE(tmp.isValid());
    QDir().mkpath(tmp.path() + QStringLiteral("/data"));
    QDir().mkpath(tmp.path() + QStringLiteral("/work"));
    QProcess gen;
    // Merging the channels puts both output streams into the message printed when the exit code is
    // not 0.
    gen.setProcessChannelMode(QProcess::MergedChannels);
    gen.start(QStringLiteral(TAVORIN_DATAGEN),
              {QStringLiteral("--data"), tmp.path() + QStringLiteral("/data"), QStringLiteral("--model"),
               QStringLiteral(TAVORIN_SOURCE_DIR "/datagen/model/FOGRA39L-model.icc"), QStringLiteral("--info"),
               QStringLiteral(TAVORIN_SOURCE_DIR "/datagen/info"), QStringLiteral("--work"), tmp.path() + QStringLiteral("/work")});
    // Waits at most 300000 ms, five minutes; a run that takes longer fails here before its exit
    // code is read.
    ASSERT_TRUE(gen.waitForFinished(300000));
    ASSERT_EQ(gen.exitCode(), 0) << gen.readAll().constData();

    const auto made = digests(tmp.path() + QStringLiteral("/data/Colour Systems"));
    const auto committed = digests(QStringLiteral(TAVORIN_SOURCE_DIR "/data/Colour Systems"));
    QStringList missing, extra;
    for (const QString& k : committed.keys())
        if (!made.contains(k)) missing << k;
    for (const QString& k : made.keys())
        if (!committed.contains(k)) extra << k;
    EXPECT_TRUE(missing.isEmpty()) << "not generated any more: " << qPrintable(missing.join(QStringLiteral(", ")));
    EXPECT_TRUE(extra.isEmpty()) << "generated but not committed: " << qPrintable(extra.join(QStringLiteral(", ")));
    // Contents are compared only for names present on both sides, so a missing or extra file is
    // reported once and not also as a difference.
    for (auto it = made.begin(); it != made.end(); ++it) {
        if (committed.contains(it.key())) {
            EXPECT_TRUE(it.value() == committed.value(it.key()))
                << qPrintable(it.key()) << " differs: run datagen/make-data.sh and commit the result";
        }
    }
}

}
