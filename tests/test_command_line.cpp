// The command line through the real program: exit status, the first line on
// standard output, the message on standard error, with no display and no GUI
// library loaded.
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>

namespace {

struct Run {
    int status = -1;
    QStringList out;
    QString err;
};

QProcessEnvironment environment(const QString& lang)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "LC_ALL", "LC_NUMERIC", "LANGUAGE"}) {
        env.remove(name);
    }
    env.insert("LANG", lang);
    return env;
}

Run run(const QStringList& arguments, const QProcessEnvironment& env = environment("ru_RU.UTF-8"))
{
    QProcess program;
    program.setProcessEnvironment(env);
    program.start(QStringLiteral(QUORBEL_PROGRAM), arguments);
    Run result;
    if (!program.waitForFinished(10000) || program.exitStatus() != QProcess::NormalExit) {
        return result;
    }
    result.status = program.exitCode();
    result.out = QString::fromUtf8(program.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
    result.err = QString::fromUtf8(program.readAllStandardError()).trimmed();
    return result;
}

} // namespace

class TestCommandLine : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void answers_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("first");
        QTest::addColumn<int>("lines");
        QTest::newRow("decode, Russian names with ё")
            << QStringList{"--decode", "коричневый чёрный красный золотой"} << "1000 Ом ±5%" << 1;
        QTest::newRow("decode, English with commas")
            << QStringList{"--decode", "Yellow,violet,green,brown,red"} << "4,75 кОм ±2%" << 1;
        QTest::newRow("decode, one argument with =")
            << QStringList{"--decode=red red violet brown brown brown"} << "2,27 кОм ±1% TKC = 100 ppm/C" << 1;
        QTest::newRow("decode, third digit 0")
            << QStringList{"--decode", "коричневый черный черный коричневый коричневый"} << "1000 Ом ±1%" << 1;
        QTest::newRow("decode, grey tolerance adds a note")
            << QStringList{"--decode", "brown black red grey"} << "1000 Ом ±0,05%" << 2;
        QTest::newRow("encode 4k7") << QStringList{"--encode", "4k7"} << "желтый фиолетовый красный золотой" << 1;
        QTest::newRow("encode three figures takes five")
            << QStringList{"--encode", "4,75 кОм"} << "желтый фиолетовый зеленый коричневый коричневый" << 1;
        QTest::newRow("encode six bands with TCR")
            << QStringList{"--encode", "10k", "--bands", "6", "--tolerance", "0,5", "--tcr", "25"}
            << "коричневый черный черный красный зеленый желтый" << 1;
        QTest::newRow("encode three bands")
            << QStringList{"--encode", "R47", "--bands", "3"} << "желтый фиолетовый серебряный" << 1;
        QTest::newRow("smd EIA-96") << QStringList{"--smd", "01C"} << "10 кОм (EIA-96)" << 1;
        QTest::newRow("smd with two readings") << QStringList{"--smd", "10R"} << "10 Ом (3 цифры)" << 2;
        QTest::newRow("smd zero ohm") << QStringList{"--smd", "000"} << "0 Ом (перемычка)" << 1;
        QTest::newRow("nearest below and above")
            << QStringList{"--nearest", "4,8k", "--series", "E24"} << "4,7 кОм -2,08%" << 2;
        QTest::newRow("nearest, the value itself")
            << QStringList{"--nearest", "4k75", "--series", "e96"} << "4,75 кОм 0%" << 1;
        QTest::newRow("readings, as entered first")
            << QStringList{"--readings", "коричневый чёрный чёрный красный коричневый"}
            << "коричневый черный черный красный коричневый = 10 кОм ±1%; в рядах E3 E6 E12 E24 E48 E96 E192; "
               "предпочтительный номинал (E24/E96 для ±1%); как введено"
            << 14;
        QTest::newRow("version") << QStringList{"--version"} << "quorbel 1.20" << 1;
    }
    void answers()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QString, first);
        QFETCH(int, lines);
        const Run result = run(arguments);
        QCOMPARE(result.err, QString());
        QCOMPARE(result.status, 0);
        QVERIFY(!result.out.isEmpty());
        QCOMPARE(result.out.first(), first);
        QCOMPARE(result.out.size(), lines);
        for (const QString& note : result.out.mid(1)) {
            if (note.startsWith("Примечание")) {
                QVERIFY(note.startsWith("Примечание: "));
            }
        }
    }

    void readingsFromTheOtherEnd()
    {
        const Run result = run({"--readings", "коричневый чёрный чёрный красный коричневый"});
        QCOMPARE(result.status, 0);
        QCOMPARE(result.out.value(1), "коричневый красный черный черный коричневый = 120 Ом ±1%; в рядах E12 E24 E192; "
                                      "предпочтительный номинал (E24/E96 для ±1%); с другого конца");
        // The readings that land on a preferred value come before the rest.
        const auto plain = [](const QString& line) { return line.contains("; не предпочтительный "); };
        const auto firstPlain = std::find_if(result.out.begin(), result.out.end(), plain) - result.out.begin();
        QVERIFY(firstPlain > 1);
        for (const QString& line : result.out.mid(firstPlain)) {
            QVERIFY2(plain(line), qPrintable(line));
        }
    }

    void theLocaleSeparatorIsUsed()
    {
        const Run result = run({"--decode", "yellow violet gold gold"}, environment("C.UTF-8"));
        QCOMPARE(result.status, 0);
        QCOMPARE(result.out.value(0), "4.7 Ом ±5%");
    }

    void badArgumentsAreRefused_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("message");
        QTest::newRow("black first digit") << QStringList{"--decode", "черный красный красный"}
                                           << "Полоса 1 (черный) не может быть первой цифрой: первая цифра — от "
                                              "коричневого (1) до белого (9).";
        QTest::newRow("not a colour") << QStringList{"--decode", "brown blak red"}
                                      << "«blak» — не цвет полосы: ожидаются названия цветов по-русски или "
                                         "по-английски, например коричневый, черный, красный, золотой.";
        QTest::newRow("white tolerance")
            << QStringList{"--decode", "brown black red white"}
            << "Полоса 4 (белый) не может быть полосой допуска: у этого цвета нет допуска.";
        QTest::newRow("value text") << QStringList{"--encode", "4,7x"}
                                    << "Номинал «4,7x» не прочитан: ожидается число, за ним единица (Ом, кОм, МОм, "
                                       "ГОм) или буква R, K, M, G, T, которая может стоять и вместо запятой, например "
                                       "4,7к, 4k7, 4700, 4,7 кОм, 0R47, 1G0.";
        QTest::newRow("value the bands cannot carry")
            << QStringList{"--encode", "4,75k", "--bands", "4"}
            << "4 полосы не передают 4,75 кОм точно: ближайшие номиналы, которые они передают, — 4,7 кОм и 4,8 кОм.";
        QTest::newRow("band count") << QStringList{"--encode", "4k7", "--bands", "7"}
                                    << "Число полос «7» не подходит: ожидается 3, 4, 5 или 6.";
        QTest::newRow("tolerance text")
            << QStringList{"--encode", "4k7", "--tolerance", "пять"}
            << "Допуск «пять» не прочитан: ожидается число процентов, например 5, 1 или 0,25.";
        QTest::newRow("tcr without encode") << QStringList{"--decode", "brown black red", "--tcr", "50"}
                                            << "Параметр --tcr действует только с --encode.";
        QTest::newRow("EIA-96 index") << QStringList{"--smd", "97A"}
                                      << "Код «97A» не прочитан: номер EIA-96 97 вне ряда, ожидается от 01 до 96.";
        QTest::newRow("unknown series") << QStringList{"--nearest", "4k7", "--series", "E25"}
                                        << "Ряд «E25» не известен: ожидается E3, E6, E12, E24, E48, E96 или E192.";
        QTest::newRow("unknown option") << QStringList{"--decod", "brown"}
                                        << "Неизвестный параметр «--decod»; параметры: quorbel --help.";
        QTest::newRow("a value missing") << QStringList{"--encode"}
                                         << "У параметра «--encode» не задано значение; параметры: quorbel --help.";
        QTest::newRow("a value where none is taken")
            << QStringList{"--version=1"} << "Параметр «--version» значения не принимает; параметры: quorbel --help.";
        QTest::newRow("two actions") << QStringList{"--smd", "472", "--encode", "4k7"}
                                     << "Ожидается одно действие: --decode, --encode, --smd, --nearest или --readings. "
                                        "Параметры: quorbel --help.";
        QTest::newRow("a stray argument") << QStringList{"--decode", "brown", "black", "red"}
                                          << "Лишний аргумент «black»: значение с пробелами возьмите в кавычки. "
                                             "Параметры: quorbel --help.";
    }
    void badArgumentsAreRefused()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QString, message);
        const Run result = run(arguments);
        QCOMPARE(result.status, 2);
        QCOMPARE(result.out, QStringList());
        QCOMPARE(result.err, message);
    }

    void helpIsRussian()
    {
        const Run result = run({"--help"});
        QCOMPARE(result.status, 0);
        QCOMPARE(result.out.value(0), "Использование: quorbel [параметр]");
        QVERIFY(result.out.join('\n').contains("--readings"));
    }

    // A copy of the executable alone answers the command line: it needs none
    // of the program's libraries. Without an option it would open the window,
    // whose library is not there, and says so.
    void theProgramAloneAnswers()
    {
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        const QString alone = folder.filePath("quorbel");
        QVERIFY(QFile::copy(QStringLiteral(QUORBEL_PROGRAM), alone));
        QCOMPARE(QDir(folder.path()).entryList(QDir::Files), QStringList{"quorbel"});
        const auto start = [&](const QStringList& arguments) {
            QProcess program;
            program.setProcessEnvironment(environment("ru_RU.UTF-8"));
            program.start(alone, arguments);
            Run result;
            if (program.waitForFinished(10000) && program.exitStatus() == QProcess::NormalExit) {
                result.status = program.exitCode();
                result.out = QString::fromUtf8(program.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
                result.err = QString::fromUtf8(program.readAllStandardError()).trimmed();
            }
            return result;
        };
        const Run decoded = start({"--decode", "коричневый чёрный красный золотой"});
        QCOMPARE(decoded.status, 0);
        QCOMPARE(decoded.out, QStringList{"1000 Ом ±5%"});
        QCOMPARE(start({"--version"}).status, 0);

        const Run window = start({});
        QCOMPARE(window.status, 1);
        QCOMPARE(window.out, QStringList());
        QVERIFY2(window.err.startsWith("Не найдена часть программы libquorbel_gui.so: её нет ни в папке программы " +
                                       folder.path()),
                 qPrintable(window.err));
    }

    // No GUI library is mapped on the command line's path.
    void noGuiLibraryIsLoaded()
    {
        QProcessEnvironment env = environment("ru_RU.UTF-8");
        env.insert("LD_DEBUG", "files");
        QProcess program;
        program.setProcessEnvironment(env);
        program.start(QStringLiteral(QUORBEL_PROGRAM), {"--encode", "4k7"});
        QVERIFY(program.waitForFinished(10000));
        QCOMPARE(program.exitCode(), 0);
        const QString loaded = QString::fromUtf8(program.readAllStandardError());
        QVERIFY2(loaded.contains("libQt6Core"), "the loader's trace is there");
        QVERIFY(!loaded.contains("libQt6Gui"));
        QVERIFY(!loaded.contains("libQt6Widgets"));
    }
};

QTEST_GUILESS_MAIN(TestCommandLine)
#include "test_command_line.moc"
