#pragma once
// The kinds of refusal the command line and its option readers give, each by
// the frame of its message. A table row names the kind and what was refused
// (an option, or the text the message quotes) and is matched by them, so that
// rows which differ only in what they refuse do not each repeat the wording;
// one row of each message still pins its whole text, which is what users read.

#include <QMap>
#include <QRegularExpression>
#include <QString>

namespace quorbel::test {

// %1 stands for the thing refused as the message names or quotes it.
inline const QMap<QString, QString>& refusalFrames()
{
    static const QMap<QString, QString> frames{
        {"band", "^Полоса \\d \\(%1\\) не может быть "},
        {"no colour", "^«%1» — не цвет полосы: "},
        {"not read", "«%1» не (прочитан|понят|понята|понято): "},
        {"misfit", "«%1» не подходит: "},
        {"not carried", " не передают %1 точно: "},
        {"unknown", "«%1» не известен: "},
        {"unknown option", "^Неизвестный параметр «%1»[;:] "},
        {"no value", "^У параметра «%1» не задано значение; "},
        {"takes no value", "^Параметр «%1» значения не принимает; "},
        {"stray", "^Лишний аргумент «%1»: "},
        {"twice", "^Параметр %1 задан больше одного раза[.:]"},
        {"only with", "^Параметр %1 действует только с "},
        {"needs another", "^Параметр %1 задаётся вместе с "},
        {"not together", "^Параметры %1 вместе не задаются: "},
        {"one action", "^Ожидается одно действие: "},
        {"out of reach", "^Значение %1 не собрать из "},
        {"zero", "^Нулевое сопротивление из резисторов не собрать: "},
        {"no member", "^В диапазоне %1 нет ни одного номинала "},
        {"reversed", "^В диапазоне «%1» начало больше конца: "},
        {"too many", "^Номиналов слишком много для цепи "},
        {"output side", "^Выходное напряжение %1 не (меньше входного|больше опорного) "},
        {"no pair", "^Из номиналов ряда %1 не (сложить|подобрать) "},
        {"to zero", " сопротивление может дойти до нуля: "},
        {"too long", "^Значение длиннее \\d+ байт не читается\\.$"},
    };
    return frames;
}

// Why the message is not a refusal of this kind naming `refused`; empty when
// it is one.
inline QString refusalMismatch(const QString& message, const QString& kind, const QString& refused)
{
    if (!refusalFrames().contains(kind)) {
        return "no kind of refusal named «" + kind + "»";
    }
    QString frame = refusalFrames().value(kind);
    if (frame.contains("%1")) {
        frame = frame.arg(QRegularExpression::escape(refused));
    } else if (!refused.isEmpty()) {
        return "a refusal of kind «" + kind + "» names nothing, yet the row gives «" + refused + "»";
    }
    if (!QRegularExpression(frame).match(message).hasMatch()) {
        return "«" + message + "» is no refusal of kind «" + kind + "» naming «" + refused + "»";
    }
    return {};
}

} // namespace quorbel::test
