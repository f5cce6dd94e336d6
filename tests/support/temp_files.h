#pragma once
// Files in a test's own temporary folder: writing and reading them whole,
// a snapshot of everything below a folder to compare before and after, and
// paths between Qt and std::filesystem.

#include <QByteArray>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QMap>
#include <QString>
#include <QTest>

#include <filesystem>

namespace quorbel::test {

inline std::filesystem::path fsPath(const QString& path)
{
    return {path.toStdU16String()};
}

inline QString qPath(const std::filesystem::path& path)
{
    return QString::fromStdU16String(path.u16string());
}

// Creates or replaces the file; a failure fails the calling test.
inline void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    QVERIFY2(file.open(QIODevice::WriteOnly | QIODevice::Truncate), qPrintable(path));
    QCOMPARE(file.write(bytes), bytes.size());
}

// The file's bytes, or "<unreadable>" when there is no file to read.
inline QByteArray readFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
}

// Every file, folder and link below `root`: a file with its bytes, a link
// with where it points (not followed), a folder as "<folder>", anything else
// as "<special>".
inline QMap<QString, QByteArray> snapshot(const QString& root)
{
    QMap<QString, QByteArray> entries;
    QDirIterator it(root, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const QFileInfo info = it.fileInfo();
        QByteArray seen;
        if (info.isSymLink()) {
            seen = "<link to " + info.symLinkTarget().toUtf8() + ">";
        } else if (info.isDir()) {
            seen = "<folder>";
        } else if (info.isFile()) {
            seen = readFile(path);
        } else {
            seen = "<special>";
        }
        entries.insert(QDir(root).relativeFilePath(path), seen);
    }
    return entries;
}

} // namespace quorbel::test
