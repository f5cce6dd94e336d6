#pragma once
// Every check mode and clock setting with the bytes the settings file holds
// for them: one table for the file's format, for saving it and for the
// options dialog that writes it.

#include <QByteArray>
#include <QTest>

namespace quorbel::test {

// Adds the columns mode (0 no check, 1 E12, 2 E24, 3 E48), clock and bytes,
// and a row for each of the eight settings.
inline void addSettingsBytesRows()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<bool>("clock");
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("no check, clock hidden") << 0 << false << QByteArray("0\r\n#FALSE#\r\n");
    QTest::newRow("no check, clock shown") << 0 << true << QByteArray("0\r\n#TRUE#\r\n");
    QTest::newRow("E12, clock hidden") << 1 << false << QByteArray("1\r\n#FALSE#\r\n");
    QTest::newRow("E12, clock shown") << 1 << true << QByteArray("1\r\n#TRUE#\r\n");
    QTest::newRow("E24, clock hidden") << 2 << false << QByteArray("2\r\n#FALSE#\r\n");
    QTest::newRow("E24, clock shown") << 2 << true << QByteArray("2\r\n#TRUE#\r\n");
    QTest::newRow("E48, clock hidden") << 3 << false << QByteArray("3\r\n#FALSE#\r\n");
    QTest::newRow("E48, clock shown") << 3 << true << QByteArray("3\r\n#TRUE#\r\n");
}

} // namespace quorbel::test
