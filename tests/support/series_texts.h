#pragma once
// The verdicts of the series checks as the user reads them, written out here
// rather than taken from the code, so that a changed text fails a test. The
// series letter is the Cyrillic "Е" (U+0415); file names keep the Latin "E".

#include "series/prover.h"

#include <QList>
#include <QString>

#include <cstdint>

namespace quorbel::test {

// "E12" -> "Е12"
inline QString seriesName(const QString& series)
{
    return QStringLiteral("\u0415") + series.mid(1);
}

inline QString matchText(const QString& series)
{
    return "Номинал соответствует ряду номиналов " + seriesName(series);
}

inline QString mismatchText(const QString& series)
{
    return "Внимание! Номинал не соответствует ряду номинальных сопротивлений " + seriesName(series) +
           " по ГОСТ 2825-67. Возможно есть ошибка при вводе цветов.";
}

inline QString notDoneText(const QString& series, const QString& reason)
{
    return "Проверка по ряду " + seriesName(series) + " не выполнена: " + reason + ".";
}

inline QString missingText(const QString& series)
{
    return notDoneText(series, "не найден файл " + series + ".qbx");
}

inline QString unreadableText(const QString& series)
{
    return notDoneText(series, "не удается прочитать файл " + series + ".qbx");
}

inline QString damagedText(const QString& series, int line)
{
    return notDoneText(series, "файл " + series + ".qbx поврежден (строка " + QString::number(line) + ")");
}

inline QString e48TwoDigitsText()
{
    return QStringLiteral("Для проверки по ряду \u0415") +
           "48 нужны три значащие цифры (резистор с пятью или шестью полосами).";
}

// Runs the named check ("E12", "E24", "E48") on the digits.
inline void runCheck(quorbel::series::prover& checks, const QString& series, const QList<int>& digits)
{
    const auto digit = [&](int i) { return static_cast<std::uint8_t>(digits.at(i)); };
    if (series == "E12") {
        checks.CheckE12(digit(0), digit(1));
    } else if (series == "E24") {
        checks.CheckE24(digit(0), digit(1));
    } else {
        checks.CheckE48(digit(0), digit(1), digit(2));
    }
}

} // namespace quorbel::test
