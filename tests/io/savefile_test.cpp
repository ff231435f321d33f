#include "io/savefile.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <filesystem>

#include "tests/support/fifo.h"

namespace quorvane::io {
namespace {

class SaveRule : public ::testing::Test {
  protected:
    QString Path(const char* name) const { return dir.filePath(QLatin1String(name)); }
    static QByteArray Read(const QString& path) {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    static ino_t Inode(const QString& path) {
        struct stat status {};
        return stat(QFile::encodeName(path).constData(), &status) == 0 ? status.st_ino : 0;
    }
    QTemporaryDir dir;
};

TEST_F(SaveRule, ARegularFileOrALinkToOneIsReplacedWhole) {
    const QString file = Path("a.txt");
    ASSERT_TRUE(SaveWholeFile(file, QByteArray("old")));
    const ino_t before = Inode(file);
    ASSERT_TRUE(SaveWholeFile(file, QByteArray("new")));
    EXPECT_EQ(Read(file), "new");
    EXPECT_NE(Inode(file), before);  // a new file renamed over the old one

    // Through a link: the link stays and the file it names is replaced.
    const QString link = Path("link.txt");
    ASSERT_TRUE(QFile::link(file, link));
    ASSERT_TRUE(SaveWholeFile(link, QByteArray("through")));
    EXPECT_TRUE(QFileInfo(link).isSymLink());
    EXPECT_EQ(Read(file), "through");

    // A write that fails keeps the old file.
    EXPECT_FALSE(SaveWholeFile(file, [](QIODevice& device) {
        device.write("half");
        return false;
    }));
    EXPECT_EQ(Read(file), "through");
}

TEST_F(SaveRule, APipeOrALinkToOneIsWrittenInPlace) {
    for (const bool throughLink : {false, true}) {
        const std::string name = throughLink ? "p2" : "p1";
        testing::DrainedFifo pipe(Path(name.c_str()).toStdString());
        QString target = Path(name.c_str());
        if (throughLink) {
            target = Path("pipe-link");
            QFile::remove(target);
            ASSERT_TRUE(QFile::link(Path(name.c_str()), target));
        }
        const QByteArray bytes(200000, 'x');  // more than the pipe holds at once
        EXPECT_TRUE(SaveWholeFile(target, bytes)) << throughLink;
        EXPECT_EQ(pipe.Finish().size(), static_cast<std::size_t>(bytes.size())) << throughLink;
        EXPECT_TRUE(pipe.StillAPipe()) << throughLink;
        EXPECT_EQ(QFileInfo(target).isSymLink(), throughLink);
    }
}

TEST_F(SaveRule, AFullDeviceFailsAndStaysADevice) {
    const QString link = Path("full.png");
    ASSERT_TRUE(QFile::link(QStringLiteral("/dev/full"), link));
    EXPECT_FALSE(SaveWholeFile(link, QByteArray(10, 'x')));
    struct stat status {};
    ASSERT_EQ(stat("/dev/full", &status), 0);
    EXPECT_TRUE(S_ISCHR(status.st_mode));
    EXPECT_TRUE(QFileInfo(link).isSymLink());
}

}  // namespace
}  // namespace quorvane::io
