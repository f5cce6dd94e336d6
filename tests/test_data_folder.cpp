// Where the program finds the files it ships with: beside it in the build tree
// or a portable copy, under share/quorbel when installed.
#include "files/data_folder.h"

#include <QTemporaryDir>
#include <QTest>

#include <filesystem>
#include <fstream>

using namespace quorbel;
namespace fs = std::filesystem;

// Each test builds a real folder tree below its own QTemporaryDir, which is deleted when the test
// returns, so no row sees another row's folders.
class TestDataFolder : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void lookup_data();
    void lookup();
    void webPageFollowsTheSameRule();
};

namespace {

// The paths are compared as text, without asking the disk, so a folder that was never created can
// still be an expected answer. The generic form uses forward slashes on every platform, which lets
// one expected string serve them all.
QString relativeTo(const fs::path& path, const fs::path& root)
{
    return QString::fromStdU16String(path.lexically_relative(root).generic_u16string());
}

} // namespace

void TestDataFolder::lookup_data()
{
    // Folders created below a temporary root; the program's folder, and the
    // folder the lookup must give, relative to that root.
    QTest::addColumn<QStringList>("folders");
    QTest::addColumn<bool>("fileNamedData");
    QTest::addColumn<QString>("program");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<bool>("installed");

    QTest::newRow("build tree: data beside the program") << QStringList{"build/data"} << false << "build"
                                                         << "build/data" << false;
    QTest::newRow("installed: share/quorbel/data")
        << QStringList{"prefix/bin", "prefix/share/quorbel/data"} << false << "prefix/bin"
        << "prefix/share/quorbel/data" << true;
    QTest::newRow("both: the copy beside the program wins")
        << QStringList{"prefix/bin/data", "prefix/share/quorbel/data"} << false << "prefix/bin"
        << "prefix/bin/data" << false;
    // With no data folder anywhere the lookup still has to name a place: from prefix/bin it goes
    // up to prefix and down into share/quorbel/data, and the program counts as installed.
    QTest::newRow("neither: the installed place") << QStringList{"prefix/bin"} << false << "prefix/bin"
                                                  << "prefix/share/quorbel/data" << true;
    QTest::newRow("a file named data beside the program is no folder")
        << QStringList{"prefix/bin", "prefix/share/quorbel/data"} << true << "prefix/bin"
        << "prefix/share/quorbel/data" << true;
}

void TestDataFolder::lookup()
{
    QFETCH(QStringList, folders);
    QFETCH(bool, fileNamedData);
    QFETCH(QString, program);
    QFETCH(QString, expected);
    QFETCH(bool, installed);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // Going through UTF-16 keeps a temporary path with non-ASCII letters intact where the narrow
    // encoding could not hold it.
    const fs::path root = dir.path().toStdU16String();
    // Parents are created too, so "build/data" alone also makes the program's folder "build". That
    // folder has to exist before a file can be written into it below.
    for (const QString& folder : folders) {
        fs::create_directories(root / folder.toStdU16String());
    }
    const fs::path programFolder = root / program.toStdU16String();
    if (fileNamedData) {
        // The unnamed stream is closed at the end of this statement, so the file is on disk before
        // the lookup runs.
        std::ofstream(programFolder / "data") << "not a folder";
    }

    QCOMPARE(relativeTo(files::dataFolder(programFolder), root), expected);
    QCOMPARE(files::isInstalled(programFolder), installed);
}

void TestDataFolder::webPageFollowsTheSameRule()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const fs::path root = dir.path().toStdU16String();
    // Only data lies beside the program here, while web is in the installed place. A data folder
    // beside the program must not decide where web is found.
    fs::create_directories(root / "prefix/bin/data");
    fs::create_directories(root / "prefix/share/quorbel/web");

    QCOMPARE(relativeTo(files::shippedFolder(root / "prefix/bin", "web"), root), QString("prefix/share/quorbel/web"));
    // The same question now gets the other answer, so a result remembered from the first call
    // would fail here.
    fs::create_directories(root / "prefix/bin/web");
    QCOMPARE(relativeTo(files::shippedFolder(root / "prefix/bin", "web"), root), QString("prefix/bin/web"));
}

QTEST_APPLESS_MAIN(TestDataFolder)
#include "test_data_folder.moc"
