// The committed 3D model texts are what their generator writes today.
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

// Runs the generator binary, whose path is set at build time, with the temporary folder as its
// argument. It waits up to 120 s and merges stdout with stderr so that a failure prints all of its
// output. Each of the three files it writes must equal the committed file byte for byte.
TEST(ShippedModels3D, GeneratorReproducesTheCommittedFiles)
{
    QTemporaryDir tmp;
    ASSERT_TRUE(tmp.isValid());
    QProcess gen;
    gen.setProcessChannelMode(QProcess::MergedChannels);
    gen.start(QStringLiteral(TAVORIN_MODELS3D), {tmp.path()});
    ASSERT_TRUE(gen.waitForFinished(120000));
    ASSERT_EQ(gen.exitCode(), 0) << gen.readAll().constData();
    for (const char* name : {"3DCoordinates.txt", "3DLightAx.txt", "3DCylinder.txt"}) {
        QFile made(tmp.filePath(QLatin1String(name)));
        QFile committed(QStringLiteral(TAVORIN_SOURCE_DIR "/data/3DModels/") + QLatin1String(name));
        ASSERT_TRUE(made.open(QIODevice::ReadOnly)) << name;
        ASSERT_TRUE(committed.open(QIODevice::ReadOnly)) << name;
        EXPECT_TRUE(made.readAll() == committed.readAll())
            << name << " differs from its generator: run cmake --build <dir> --target models3d_data";
    }
}
