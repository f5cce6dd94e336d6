// The reading log's window as a user meets it: its file over a restart and
// when damaged, CSV read back with Python's own csv module, its keys, notes,
// deleting and clearing, the table on screen, and labels printed to PDF and
// read back with pdftotext.
#include "support/image_compare.h"
#include "support/tool_window_fixture.h"
#include "tools/label_sheet.h"
#include "ui/reading_log_file.h"

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QHeaderView>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPageSize>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QScrollBar>
#include <QSpinBox>
#include <QStyle>
#include <QTableView>
#include <QTemporaryDir>
#include <QTimer>

#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>

using namespace quorbel;

using quorbel::test::Picks;

namespace {

QStringList csvRows(const QString& path)
{
    // Read back with Python's own CSV reader, as a spreadsheet user's script would.
    QProcess python;
    python.start("python3", {"-c",
                             "import csv, json, sys\n"
                             "with open(sys.argv[1], encoding='utf-8-sig', newline='') as f:\n"
                             "    print(json.dumps(list(csv.reader(f, delimiter=';'))))\n",
                             path});
    if (!python.waitForFinished(10000) || python.exitCode() != 0) {
        return {"python3 failed: " + QString::fromUtf8(python.readAllStandardError())};
    }
    QStringList rows;
    for (const QJsonValue row : QJsonDocument::fromJson(python.readAllStandardOutput()).array()) {
        QStringList fields;
        for (const QJsonValue field : row.toArray()) {
            fields << field.toString();
        }
        rows << fields.join('|');
    }
    return rows;
}

QByteArray readAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

class TestLogWindow : public QObject, private test::ToolWindowFixture {
    Q_OBJECT

    // Prints the log's labels into the PDF file `pdf`, on A4 from the paper's edge.
    static bool printOnA4(tools::LogWindow* window, const QString& pdf)
    {
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdf);
        printer.setPageSize(QPageSize(QPageSize::A4));
        printer.setFullPage(true);
        return window->printLabels(printer);
    }
    // What pdftotext makes of a PDF file with `options`; empty when it fails.
    static QString pdfText(const QStringList& options, const QString& pdf)
    {
        QProcess pdftotext;
        pdftotext.start("pdftotext", options + QStringList{pdf, "-"});
        if (!pdftotext.waitForFinished(10000) || pdftotext.exitCode() != 0) {
            return {};
        }
        return QString::fromUtf8(pdftotext.readAllStandardOutput());
    }

    static QString cell(const QAbstractItemView* table, int row, int c)
    {
        return table->model()->index(row, c).data().toString();
    }
    static int rows(const QAbstractItemView* table) { return table->model()->rowCount(); }
    static QStringList column(const QAbstractItemView* table, int c)
    {
        QStringList texts;
        for (int row = 0; row < rows(table); ++row) {
            texts << cell(table, row, c);
        }
        return texts;
    }
    // Writes `lines` as the log file before the window opens.
    void startWithLog(const QByteArray& lines)
    {
        m_form.reset();
        QDir().mkpath(QFileInfo(logPath()).absolutePath());
        QFile file(logPath());
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(lines);
        file.close();
        open(logPath());
    }
    static QByteArray logLines(int count, const QByteArray& bands = "brown,black,red",
                               const QByteArray& answer = "1000 Ом ±20%")
    {
        QByteArray lines;
        for (int i = 0; i < count; ++i) {
            lines += "t" + QByteArray::number(i) + "\t" + bands + "\t" + answer + "\t\n";
        }
        return lines;
    }
    // What the next message box asked, its buttons and its default; it is
    // answered with the button named `answer`.
    struct Asked {
        QString text;
        QStringList buttons;
        QString defaultButton;
    };
    static void answerNextBox(const QString& answer, Asked& asked)
    {
        auto* timer = new QTimer;
        timer->setInterval(10);
        QObject::connect(timer, &QTimer::timeout, timer, [timer, answer, &asked] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (box == nullptr) {
                return;
            }
            asked.text = box->text();
            for (QAbstractButton* button : box->buttons()) {
                asked.buttons << button->text();
            }
            asked.defaultButton = box->defaultButton() != nullptr ? box->defaultButton()->text() : QString();
            box->findChild<QPushButton*>(answer)->click();
            timer->deleteLater();
        });
        timer->start();
    }

private Q_SLOTS:
    void init() { start(); }
    void cleanup() { finish(); }

    void logKeepsReadingsOverARestart()
    {
        checkE12();
        read("4", {{1, 4}, {2, 7}, {4, 2}, {5, 7}});
        read("6", {{1, 2}, {2, 2}, {3, 7}, {4, 1}, {5, 0}, {5, 8}});
        tools::LogWindow* window = log();
        QCOMPARE(column(window->table(), 2), (QStringList{"2,27 кОм ±1% TKC = 15 ppm/C", "4,7 кОм ±5%"}));
        QCOMPARE(column(window->table(), 1), (QStringList{"красный красный фиолетовый коричневый коричневый оранжевый",
                                                          "желтый фиолетовый красный золотой"}));
        QVERIFY(column(window->table(), 3).at(1).contains("Е12"));
        QVERIFY(!window->notice()->isVisible());
        // Live: a new reading appears at the top of the open window.
        read("3", {{1, 1}, {2, 0}, {4, 9}});
        QCOMPARE(cell(window->table(), 0, 2), QString("10 ГОм ±20%"));
        QCOMPARE(rows(window->table()), 3);
        // Closed, it catches up when opened again.
        window->close();
        read("3", {{1, 4}, {2, 7}, {4, 2}});
        QCOMPARE(log(), window);
        QCOMPARE(column(window->table(), 2),
                 (QStringList{"4,7 кОм ±20%", "10 ГОм ±20%", "2,27 кОм ±1% TKC = 15 ppm/C", "4,7 кОм ±5%"}));

        m_form.reset();
        open(logPath());
        QCOMPARE(column(log()->table(), 2),
                 (QStringList{"4,7 кОм ±20%", "10 ГОм ±20%", "2,27 кОм ±1% TKC = 15 ppm/C", "4,7 кОм ±5%"}));

        // Copying takes the selected rows; clearing empties the file too.
        tools::LogWindow* again = m_tools->log();
        again->table()->selectRow(2);
        test::control<QPushButton>(again, "cmdCopy")->click();
        QVERIFY(QGuiApplication::clipboard()->text().contains("\tкрасный красный фиолетовый"));
        QVERIFY(!QGuiApplication::clipboard()->text().contains("ГОм"));
        again->clearLog();
        QCOMPARE(rows(again->table()), 0);
        QCOMPARE(readAll(logPath()), QByteArray());
    }

    void logSavesCsv()
    {
        checkE12();
        read("4", {{1, 4}, {2, 7}, {4, 2}, {5, 7}});
        read("5", {{1, 4}, {2, 7}, {3, 5}, {4, 1}, {5, 1}});
        tools::LogWindow* window = log();
        const QString path = filePath("журнал; копия.csv");
        QVERIFY(window->saveCsv(path));
        const QStringList rows = csvRows(path);
        QCOMPARE(rows.size(), 3);
        QCOMPARE(rows[0], QString("Время|Полосы|Ответ|Номинал, Ом|Допуск, %|Проверка|Заметка"));
        // Newest first, as the window lists them; the numbers as a spreadsheet reads them.
        QVERIFY2(rows[1].contains("|желтый фиолетовый зеленый коричневый красный|4,75 кОм ±2%|4750|2|"),
                 qPrintable(rows[1]));
        QVERIFY2(rows[2].contains("|желтый фиолетовый красный золотой|4,7 кОм ±5%|4700|5|Номинал соответствует ряду"),
                 qPrintable(rows[2]));
        QVERIFY(readAll(path).startsWith("\xEF\xBB\xBF"));
        // A folder that cannot take the file: the notice says so.
        QVERIFY(!window->saveCsv(filePath("no such folder/x.csv")));
        QVERIFY(window->notice()->isVisible());
    }

    // «Сохранить CSV…» opens in the home folder, not the working folder;
    // then in the folder last saved into, while it is there.
    void csvDialogOpensWhereTheUserSaves()
    {
        read("4", {{1, 4}, {2, 7}, {4, 2}, {5, 7}});
        tools::LogWindow* window = log();
        QVERIFY(QDir::homePath() != QDir::currentPath());
        const auto dialogFolder = [window] {
            QString shown;
            QTimer::singleShot(0, window, [&shown] {
                auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
                if (dialog != nullptr) {
                    shown = dialog->directory().absolutePath();
                    dialog->reject();
                }
            });
            test::control<QPushButton>(window, "cmdCsv")->click();
            return shown;
        };
        QCOMPARE(dialogFolder(), QDir::homePath());
        const QString folder = filePath("exports");
        QVERIFY(QDir().mkpath(folder));
        QVERIFY(window->saveCsv(folder + "/журнал.csv"));
        QCOMPARE(dialogFolder(), QDir(folder).absolutePath());
        QVERIFY(QDir(folder).removeRecursively());
        QCOMPARE(dialogFolder(), QDir::homePath());
    }

    // Read back by a CSV reader, a note a spreadsheet would run as a formula
    // is text that begins with an apostrophe; the numbers stay numbers.
    void logCsvKeepsFormulasText()
    {
        const QStringList notes{"=HYPERLINK(\"http://example.com/x\";\"клик\")", "+1+1", "-2+3", "@SUM(A1)", "R5 =1+1"};
        QByteArray lines;
        for (const QString& note : notes) {
            lines += "t\tbrown,black,red\t1000 Ом ±20%\t\t" + note.toUtf8() + "\n";
        }
        startWithLog(lines);
        const QString path = filePath("formulas.csv");
        QVERIFY(log()->saveCsv(path));
        const QStringList rows = csvRows(path);
        QCOMPARE(rows.size(), notes.size() + 1);
        for (qsizetype i = 0; i < notes.size(); ++i) {
            const QString& note = notes[notes.size() - 1 - i]; // newest first
            const QString shown = note.startsWith("R5") ? note : "'" + note;
            QCOMPARE(rows[i + 1], "t|коричневый черный красный|1000 Ом ±20%|1000|20||" + shown);
        }
    }

    void logHoldsTheLastThousand()
    {
        m_form.reset();
        QDir().mkpath(QFileInfo(logPath()).absolutePath());
        QByteArray lines;
        for (int i = 0; i < 1150; ++i) {
            lines += QByteArray::number(i) + "\tbrown,black,red\t1000 Ом ±20%\t\n";
        }
        QFile file(logPath());
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(lines);
        file.close();
        open(logPath());
        tools::LogWindow* window = log();
        QCOMPARE(rows(window->table()), 1000);
        QCOMPARE(cell(window->table(), 0, 0), QString("1149"));
        QCOMPARE(cell(window->table(), 999, 0), QString("150"));
        read("3", {{1, 4}, {2, 7}, {4, 2}});
        QCOMPARE(rows(window->table()), 1000);
        QCOMPARE(cell(window->table(), 0, 2), QString("4,7 кОм ±20%"));
        // The file is cut back to the same thousand.
        const QList<QByteArray> onDisk = readAll(logPath()).split('\n');
        QCOMPARE(onDisk.size(), 1001); // the last line end leaves an empty tail
        QVERIFY(onDisk.at(0).startsWith("151\t"));
        QVERIFY(onDisk.at(999).contains("4,7 кОм ±20%"));
    }

    void damagedLogNeverStopsAReading_data()
    {
        QTest::addColumn<QString>("damage");
        QTest::newRow("a folder in its place") << "folder";
        QTest::newRow("a pipe in its place") << "pipe";
        QTest::newRow("read-only file") << "read-only";
        QTest::newRow("garbage in the file") << "garbage";
    }
    void damagedLogNeverStopsAReading()
    {
        QFETCH(QString, damage);
        m_form.reset();
        const QString path = logPath();
        QDir().mkpath(QFileInfo(path).absolutePath());
        if (damage == "folder") {
            QVERIFY(QDir().mkpath(path));
        } else if (damage == "pipe") {
            QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
        } else {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(damage == "garbage" ? QByteArray("\x00\xff\xfe junk\nmore junk", 18)
                                           : QByteArray("t\tbrown,black,red\t1000 Ом ±20%\t\n"));
            file.close();
            if (damage == "read-only") {
                // Root too: the mode bits say the file is not to be changed.
                QFile::setPermissions(path, QFile::ReadOwner);
            }
        }
        open(path);
        read("4", {{1, 4}, {2, 7}, {4, 2}, {5, 7}});
        QCOMPARE(QGuiApplication::clipboard()->text(), QString("4,7 кОм ±5%"));
        QCOMPARE(test::control<QLabel>(m_form.get(), "otvt")->text(), QString("4,7 кОм ±5% "));
        tools::LogWindow* window = log();
        QVERIFY(window->notice()->isVisible());
        // Drawn in dark red, as the main window's verdicts are.
        const QImage drawn = window->notice()->grab().toImage();
        int darkRed = 0;
        for (int y = 0; y < drawn.height(); ++y) {
            for (int x = 0; x < drawn.width(); ++x) {
                const QColor pixel = drawn.pixelColor(x, y);
                darkRed += pixel.red() > 140 && pixel.green() < 60 && pixel.blue() < 60 ? 1 : 0;
            }
        }
        QVERIFY2(darkRed > 20, qPrintable(QString("%1 dark red pixels").arg(darkRed)));
        QVERIFY2(window->notice()->text().startsWith(damage == "garbage" ? "В файле журнала пропущены" : "Журнал не"),
                 qPrintable(window->notice()->text()));
        QCOMPARE(cell(window->table(), 0, 2), QString("4,7 кОм ±5%"));
        if (damage == "read-only") {
            QCOMPARE(readAll(path), QByteArray("t\tbrown,black,red\t1000 Ом ±20%\t\n"));
        }
        if (damage == "garbage") {
            // The good entry went on a line of its own after the damage.
            QVERIFY(readAll(path).endsWith("more junk\n" +
                                           QByteArray(logLine(m_form->readingLog()->entries().back()).c_str())));
        }
    }

    // «Сохранить CSV…» writes only a plain file or a new one: a FIFO or a
    // device node, or a link to one, stays what it was.
    void csvNeverReplacesANode_data()
    {
        QTest::addColumn<QString>("node");
        QTest::addColumn<QString>("reason");
        QTest::newRow("a FIFO typed directly") << "fifo"
                                               << "на месте файла находится не обычный файл, а устройство или канал";
        QTest::newRow("a link to a FIFO") << "link to fifo"
                                          << "ссылка на месте файла ведёт не к обычному файлу";
        QTest::newRow("a link to a device node") << "link to device"
                                                 << "ссылка на месте файла ведёт не к обычному файлу";
    }
    void csvNeverReplacesANode()
    {
        QFETCH(QString, node);
        QFETCH(QString, reason);
        read("3", {{1, 4}, {2, 7}, {4, 2}});
        QTemporaryDir dir;
        const QString target = dir.filePath(node.endsWith("device") ? "device" : "pipe");
        if (node.endsWith("device")) {
            if (::geteuid() != 0) {
                QSKIP("making a device node needs root");
            }
            QCOMPARE(::mknod(QFile::encodeName(target).constData(), S_IFCHR | 0666, makedev(1, 3)), 0);
        } else {
            QCOMPARE(::mkfifo(QFile::encodeName(target).constData(), 0600), 0);
        }
        const QString path = node.startsWith("link") ? dir.filePath("журнал.csv") : target;
        if (path != target) {
            QVERIFY(QFile::link(target, path));
        }
        tools::LogWindow* window = log();
        QVERIFY(!window->saveCsv(path));
        QCOMPARE(window->notice()->text(), "Не удалось сохранить журнал в файл «" + path + "»: " + reason + ".");
        struct stat status {};
        QCOMPARE(::lstat(QFile::encodeName(target).constData(), &status), 0);
        QVERIFY(node.endsWith("device") ? S_ISCHR(status.st_mode) : S_ISFIFO(status.st_mode));
        QCOMPARE(QFileInfo(path).isSymLink(), path != target);
        QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot).size(),
                 path != target ? 2 : 1);
    }

    // On a full disk a save or a print fails, says why in Russian, and
    // leaves the earlier file as it was; a PDF that could not be written
    // leaves nothing behind.
    void savingOnAFullDisk()
    {
        if (::geteuid() != 0) {
            QSKIP("mounting a small disk needs root");
        }
        read("4", {{1, 4}, {2, 7}, {4, 2}, {5, 7}});
        read("5", {{1, 1}, {2, 0}, {3, 2}, {4, 2}, {5, 0}});
        QTemporaryDir dir;
        const QString disk = dir.filePath("disk");
        QVERIFY(QDir().mkdir(disk));
        if (::mount("tmpfs", QFile::encodeName(disk).constData(), "tmpfs", 0, "size=256k") != 0) {
            QSKIP("cannot mount a tmpfs here");
        }
        const auto unmount = qScopeGuard([&] { ::umount2(QFile::encodeName(disk).constData(), MNT_DETACH); });
        const QString csv = disk + "/журнал.csv";
        const QString oldPdf = disk + "/old.pdf";
        const QString newPdf = disk + "/new.pdf";
        QFile earlier(csv);
        QVERIFY(earlier.open(QIODevice::WriteOnly));
        earlier.write("an earlier CSV\r\n");
        earlier.close();
        QFile pdfBefore(oldPdf);
        QVERIFY(pdfBefore.open(QIODevice::WriteOnly));
        pdfBefore.write("%PDF-1.4 an earlier PDF");
        pdfBefore.close();
        {
            // All but a few kilobytes: a CSV of two readings fits, no PDF of labels does.
            QFile filler(disk + "/filler");
            QVERIFY(filler.open(QIODevice::WriteOnly | QIODevice::Unbuffered));
            const QByteArray block(4096, 'f');
            while (filler.write(block) == block.size()) {
            }
            filler.close();
            QVERIFY(filler.resize(filler.size() - qint64{12} * 1024));
        }

        tools::LogWindow* window = log();
        QVERIFY(window->saveCsv(csv));
        QCOMPARE(csvRows(csv).size(), 3);
        for (const QString& path : {oldPdf, newPdf}) {
            QPrinter printer(QPrinter::HighResolution);
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(path);
            QVERIFY(!window->printLabels(printer));
            QCOMPARE(window->notice()->text(),
                     "Не удалось сохранить этикетки в файл «" + path + "»: на диске нет свободного места.");
        }
        QCOMPARE(readAll(oldPdf), QByteArray("%PDF-1.4 an earlier PDF"));
        QVERIFY(!QFileInfo::exists(newPdf));

        // No room at all: the CSV too fails, and the earlier one stays.
        const QByteArray saved = readAll(csv);
        {
            QFile filler(disk + "/filler2");
            QVERIFY(filler.open(QIODevice::WriteOnly | QIODevice::Unbuffered));
            const QByteArray block(1024, 'f');
            while (filler.write(block) == block.size()) {
            }
        }
        QVERIFY(!window->saveCsv(csv));
        QCOMPARE(window->notice()->text(),
                 "Не удалось сохранить журнал в файл «" + csv + "»: на диске нет свободного места.");
        QCOMPARE(readAll(csv), saved);
        QCOMPARE(QDir(disk).entryList(QDir::Files | QDir::Hidden).size(), 4); // no temporary file left
    }

    // Tab and Ctrl+Tab leave the table for the controls under it; Enter on a
    // row closes nothing; Esc closes; Ctrl+C and «Копировать» copy the
    // selected rows, or all when none is selected.
    void logKeys()
    {
        startWithLog(logLines(3));
        tools::LogWindow* window = log();
        QTableView* table = window->table();
        QVERIFY(!table->tabKeyNavigation());
        for (const auto modifiers : {Qt::NoModifier, Qt::ControlModifier}) {
            table->setFocus();
            table->selectRow(1);
            QTest::keyClick(table, Qt::Key_Tab, modifiers);
            QVERIFY2(window->focusWidget() != table, qPrintable(QString::number(modifiers)));
        }
        // The buttons, each reached by Tab from the table.
        table->setFocus();
        QStringList reached;
        for (int i = 0; i < 12 && !reached.contains("cmdClose"); ++i) {
            QTest::keyClick(window->focusWidget(), Qt::Key_Tab);
            reached << window->focusWidget()->objectName();
        }
        // In the order they stand on screen.
        QCOMPARE(reached, (QStringList{"sheet", "firstLabel", "cmdCopy", "cmdNote", "cmdDelete", "cmdCsv", "cmdPrint",
                                       "cmdClear", "cmdClose"}));

        table->setFocus();
        table->selectRow(1);
        for (const auto key : {Qt::Key_Return, Qt::Key_Enter}) {
            QTest::keyClick(table, key);
            QVERIFY(window->isVisible());
        }
        QCOMPARE(rows(table), 3);
        QCOMPARE(readAll(logPath()), logLines(3));

        QGuiApplication::clipboard()->clear();
        QTest::keyClick(table, Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(QGuiApplication::clipboard()->text(), QString("t1\tкоричневый черный красный\t1000 Ом ±20%\t\t"));
        table->clearSelection();
        test::control<QPushButton>(window, "cmdCopy")->click();
        QCOMPARE(QGuiApplication::clipboard()->text().split('\n').size(), 3);
        QVERIFY(QGuiApplication::clipboard()->text().startsWith("t2\t"));
        table->selectRow(0);
        test::control<QPushButton>(window, "cmdCopy")->click();
        QVERIFY(QGuiApplication::clipboard()->text().startsWith("t2\t"));
        QVERIFY(!QGuiApplication::clipboard()->text().contains('\n'));

        // A screen reader hears each cell after its column's name.
        QAccessibleInterface* cells = QAccessible::queryAccessibleInterface(table);
        QVERIFY(cells != nullptr && cells->tableInterface() != nullptr);
        QStringList heard;
        for (int column = 0; column < tools::LogWindow::ColumnCount; ++column) {
            heard << cells->tableInterface()->cellAt(0, column)->text(QAccessible::Name);
        }
        QCOMPARE(heard, (QStringList{"Время: t2", "Полосы: полоса 1: коричневый, полоса 2: черный, полоса 3: красный",
                                     "Ответ: 1000 Ом ±20%", "Проверка: не проводилась", "Заметка: нет"}));

        QTest::keyClick(table, Qt::Key_Escape);
        QVERIFY(!window->isVisible());
    }

    // Del asks first; «Отмена» keeps everything, «Удалить» takes exactly the
    // selected entries out of the file, and what another copy of the
    // program appended meanwhile stays.
    void logDeletesSelectedEntries()
    {
        startWithLog(logLines(4));
        tools::LogWindow* window = log();
        QTableView* table = window->table();
        QCOMPARE(column(table, 0), (QStringList{"t3", "t2", "t1", "t0"}));
        table->setFocus();
        table->selectRow(0);
        table->selectionModel()->select(table->model()->index(2, 0),
                                        QItemSelectionModel::Select | QItemSelectionModel::Rows);
        Asked asked;
        answerNextBox("cancel", asked);
        QTest::keyClick(table, Qt::Key_Delete);
        QCOMPARE(asked.text, QString("Удалить выбранные записи журнала (2)? Отменить нельзя."));
        asked.buttons.sort();
        QCOMPARE(asked.buttons, (QStringList{"Отмена", "Удалить"}));
        QCOMPARE(asked.defaultButton, QString("Отмена"));
        QCOMPARE(readAll(logPath()), logLines(4));

        // Another copy appends a reading before the delete.
        QFile other(logPath());
        QVERIFY(other.open(QIODevice::Append));
        other.write("t9\tbrown,black,red\t1000 Ом ±20%\t\n");
        other.close();
        Asked again;
        answerNextBox("confirm", again);
        test::control<QPushButton>(window, "cmdDelete")->click();
        QVERIFY(!again.text.isEmpty());
        QCOMPARE(readAll(logPath()), QByteArray("t0\tbrown,black,red\t1000 Ом ±20%\t\n"
                                                "t2\tbrown,black,red\t1000 Ом ±20%\t\n"
                                                "t9\tbrown,black,red\t1000 Ом ±20%\t\n"));
        QCOMPARE(column(table, 0), (QStringList{"t9", "t2", "t0"}));
        QVERIFY2(!window->notice()->isVisible(), qPrintable(window->notice()->text()));

        // A file that may not be written: nothing is deleted, the notice says why.
        QFile::setPermissions(logPath(), QFile::ReadOwner);
        table->selectRow(0);
        window->deleteSelected();
        QCOMPARE(rows(table), 3);
        QVERIFY(window->notice()->text().startsWith("Записи не удалены"));
        QFile::setPermissions(logPath(), QFile::ReadOwner | QFile::WriteOwner);

        // Hidden, the window follows no reading; shown, it catches up.
        window->close();
        read("3", {{1, 4}, {2, 7}, {4, 2}});
        QCOMPARE(rows(table), 3);
        m_form->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(m_form.get()));
        QCOMPARE(log(), window);
        QCOMPARE(rows(table), 4);
    }

    // A note is typed into its cell (F2, a double click or «Заметка…»),
    // cleaned, kept in the file beside the lines without one, and read again
    // after a restart.
    void logKeepsNotes()
    {
        startWithLog(logLines(2));
        tools::LogWindow* window = log();
        QTableView* table = window->table();
        window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window));
        table->setFocus();
        table->selectRow(1);
        QTest::keyClick(table, Qt::Key_F2);
        auto* editor = table->viewport()->findChild<QLineEdit*>();
        QVERIFY(editor != nullptr);
        editor->setText("в ящик 3,\tплата БП");
        QTest::keyClick(editor, Qt::Key_Return);
        QVERIFY(window->isVisible());
        // The delegate commits once back in the event loop.
        QTRY_COMPARE(readAll(logPath()), QByteArray("t0\tbrown,black,red\t1000 Ом ±20%\t\tв ящик 3, плата БП\n"
                                                    "t1\tbrown,black,red\t1000 Ом ±20%\t\n"));
        QCOMPARE(cell(table, 1, tools::LogWindow::Note), QString("в ящик 3, плата БП"));

        table->selectRow(0);
        test::control<QPushButton>(window, "cmdNote")->click();
        editor = qobject_cast<QLineEdit*>(window->focusWidget());
        QVERIFY(editor != nullptr);
        editor->setText("R12");
        QTest::keyClick(editor, Qt::Key_Enter);
        QVERIFY(window->isVisible());
        QTRY_VERIFY(readAll(logPath()).contains("\tR12\n"));

        m_form.reset();
        open(logPath());
        QCOMPARE(column(log()->table(), tools::LogWindow::Note), (QStringList{"R12", "в ящик 3, плата БП"}));
        QVERIFY(!m_tools->log()->notice()->isVisible());
        QVERIFY(log()->saveCsv(filePath("notes.csv")));
        const QStringList csv = csvRows(filePath("notes.csv"));
        QCOMPARE(csv.value(1).section('|', -1), QString("R12"));
    }

    // A note is counted in characters in its editor as in the file, and an
    // edit that would make it too long keeps of what it brought only whole
    // characters that fit: an emoji is never split, a note of emoji is never
    // cut short by opening it. Saving with Enter gives Qt no cause to warn.
    void notesCountedInCharacters_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<int>("cursor"); // where the paste goes; -1 none
        QTest::addColumn<QString>("pasted");
        QTest::addColumn<QString>("saved");
        const QString emoji = QString::fromUtf8("\U0001F600");
        const QString family = QString::fromUtf8("\U0001F468\u200D\U0001F469\u200D\U0001F467"); // 5 code points
        const QString letters119(119, 'a');
        QTest::newRow("100 emoji, opened and confirmed")
            << emoji.repeated(100) << -1 << QString() << emoji.repeated(100);
        QTest::newRow("119 letters and an emoji pasted") << QString() << 0 << letters119 + emoji << letters119 + emoji;
        QTest::newRow("121 letters pasted") << QString() << 0 << QString(121, 'b') << QString(120, 'b');
        QTest::newRow("119 letters and an emoji of 5 code points")
            << QString() << 0 << letters119 + family << letters119;
        QTest::newRow("119 letters and a letter with its accent")
            << QString() << 0 << letters119 + QString::fromUtf8("e\u0301") << letters119;
        QTest::newRow("pasted into the middle of 100")
            << QString(100, 'a') << 50 << QString(30, QChar(0x431))
            << QString(50, 'a') + QString(20, QChar(0x431)) + QString(50, 'a');
        QTest::newRow("an emoji pasted into a full note")
            << QString(119, 'a') + emoji << 0 << emoji << QString(119, 'a') + emoji;
    }
    void notesCountedInCharacters()
    {
        QFETCH(QString, stored);
        QFETCH(int, cursor);
        QFETCH(QString, pasted);
        QFETCH(QString, saved);
        QTest::failOnWarning(QRegularExpression("editor"));
        const QByteArray line = "t0\tbrown,black,red\t1000 Ом ±20%\t";
        startWithLog(line + (stored.isEmpty() ? QByteArray() : "\t" + stored.toUtf8()) + "\n");
        tools::LogWindow* window = log();
        window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window));
        window->table()->setFocus();
        window->table()->selectRow(0);
        QTest::keyClick(window->table(), Qt::Key_F2);
        auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        QVERIFY(editor != nullptr);
        QCOMPARE(editor->text(), stored);
        if (cursor >= 0) {
            editor->setCursorPosition(cursor);
            QGuiApplication::clipboard()->setText(pasted);
            QTest::keySequence(editor, QKeySequence::Paste);
        }
        QCOMPARE(editor->text(), saved);
        QTest::keyClick(editor, Qt::Key_Return);
        QTRY_COMPARE(QString::fromUtf8(readAll(logPath())),
                     QString::fromUtf8(line) + (saved.isEmpty() ? QString() : "\t" + saved) + "\n");
        QCOMPARE(cell(window->table(), 0, tools::LogWindow::Note), saved);
        QTest::qWait(50); // what Qt does after the editor closes
    }

    // What comes right after a note is typed, before the event loop runs
    // again: the note is kept once and Qt finds nothing amiss in the
    // editor's closing (it warned of an editor that no longer belonged to
    // the view when the window closed right after Enter, and the program
    // crashed when it was closed while a note was being typed).
    void noteKeptWhateverComesNext_data()
    {
        QTest::addColumn<QString>("next");
        QTest::newRow("Enter, then the window closed") << "enter, close";
        QTest::newRow("the window closed") << "close";
        QTest::newRow("the program closed") << "quit";
    }
    void noteKeptWhateverComesNext()
    {
        QFETCH(QString, next);
        QTest::failOnWarning(QRegularExpression("editor"));
        startWithLog(logLines(3));
        tools::LogWindow* window = log();
        window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window));
        window->table()->setFocus();
        window->table()->selectRow(1);
        QTest::keyClick(window->table(), Qt::Key_F2);
        QWidget* editor = QApplication::focusWidget();
        QVERIFY(qobject_cast<QLineEdit*>(editor) != nullptr);
        QTest::keyClicks(editor, "R7");
        if (next.startsWith("enter")) {
            QTest::keyClick(editor, Qt::Key_Return);
        }
        if (next.endsWith("close")) {
            window->close();
        } else {
            m_form.reset();
        }
        QTest::qWait(50);
        QCOMPARE(readAll(logPath()).count("\tR7\n"), 1);
        QVERIFY(readAll(logPath()).contains("t1\tbrown,black,red\t1000 Ом ±20%\t\tR7\n"));
    }

    // «Очистить» asks how many entries go, Отмена the default.
    void logClearAsks()
    {
        startWithLog(logLines(22));
        tools::LogWindow* window = log();
        Asked asked;
        answerNextBox("cancel", asked);
        test::control<QPushButton>(window, "cmdClear")->click();
        QCOMPARE(asked.text, QString("Удалить все 22 записи журнала? Отменить нельзя."));
        asked.buttons.sort();
        QCOMPARE(asked.buttons, (QStringList{"Отмена", "Очистить"}));
        QCOMPARE(asked.defaultButton, QString("Отмена"));
        QCOMPARE(rows(window->table()), 22);
        Asked again;
        answerNextBox("confirm", again);
        test::control<QPushButton>(window, "cmdClear")->click();
        QCOMPARE(rows(window->table()), 0);
        QCOMPARE(readAll(logPath()), QByteArray());
    }

    // What the screen shows of the table after readings is what a full
    // painting of it shows: rows moved down for a new reading on top, at
    // the limit and below it, with a row selected, and scrolled away from
    // the top.
    void logOnScreenAfterReadings_data()
    {
        QTest::addColumn<int>("entries");
        QTest::addColumn<int>("selected");
        QTest::addColumn<int>("scrolled");
        QTest::newRow("a few") << 3 << -1 << 0;
        QTest::newRow("at the limit") << 1000 << -1 << 0;
        QTest::newRow("a row selected") << 1000 << 2 << 0;
        QTest::newRow("scrolled down") << 1000 << -1 << 5;
    }
    void logOnScreenAfterReadings()
    {
        QFETCH(int, entries);
        QFETCH(int, selected);
        QFETCH(int, scrolled);
        startWithLog(logLines(entries, "yellow,violet,red,gold", "4,7 кОм ±5%"));
        tools::LogWindow* window = log();
        QTableView* table = window->table();
        QVERIFY(QTest::qWaitForWindowExposed(window));
        if (selected >= 0) {
            table->selectRow(selected);
        }
        table->verticalScrollBar()->setValue(scrolled);
        QCoreApplication::processEvents();
        QWidget* viewport = table->viewport();
        const auto onScreen = [&] {
            const QPoint at = viewport->mapTo(window, QPoint(0, 0));
            return window->screen()
                ->grabWindow(window->winId(), at.x(), at.y(), viewport->width(), viewport->height())
                .toImage();
        };
        for (int i = 0; i < 3; ++i) {
            read("3", {{1, 1 + i}, {2, 7}, {4, 2}});
            QTest::qWait(20); // the view's layout and painting, each in a pass of its own
            QCOMPARE(cell(table, 0, tools::LogWindow::Answer), QString("%1,7 кОм ±20%").arg(1 + i));
            QCOMPARE(table->verticalScrollBar()->value(), scrolled);
            const QImage painted = viewport->grab().toImage();
            const auto differs = test::firstDifference(onScreen(), painted);
            QVERIFY2(!differs, qPrintable(QStringLiteral("reading %1: first difference at %2,%3")
                                              .arg(i + 1)
                                              .arg(differs.value_or(QPoint()).x())
                                              .arg(differs.value_or(QPoint()).y())));
        }
    }

    // At its opening size (here on an 800 px screen) the log's columns fit
    // the table, each wide enough for the texts in sight or, where the table
    // is too narrow for all of them, cut short with «…» and whole in the
    // cell's tooltip and to a screen reader.
    void logColumnsFitTheirTexts_data()
    {
        QTest::addColumn<QByteArray>("bands");
        QTest::addColumn<QByteArray>("verdict");
        QTest::addColumn<QByteArray>("note");
        QTest::addColumn<bool>("everyTextWhole");
        QTest::newRow("four bands and a short note")
            << QByteArray("brown,black,orange,brown") << QByteArray() << QByteArray("в ящик 3") << true;
        QTest::newRow("six bands, a verdict, a note too long for the table")
            << QByteArray("red,red,violet,brown,brown,orange") << QByteArray("Номинал соответствует ряду номиналов Е48")
            << QByteArray("Плата усилителя, канал 2: R14 заменить на 4,7 кОм, старый сгорел; проверить соседние R15 и "
                          "R16 до сборки корпуса и пуска")
            << false;
    }
    void logColumnsFitTheirTexts()
    {
        QFETCH(QByteArray, bands);
        QFETCH(QByteArray, verdict);
        QFETCH(QByteArray, note);
        QFETCH(bool, everyTextWhole);
        startWithLog("t2\t" + bands + "\t10 кОм ±1%\t" + verdict + "\t" + note +
                     "\nt1\tyellow,violet,red,gold\t4,7 кОм ±5%\t\t\n");
        tools::LogWindow* window = log();
        QTableView* table = window->table();
        QVERIFY(QTest::qWaitForWindowExposed(window));
        QCOMPARE(table->horizontalScrollBar()->maximum(), 0);
        QAccessibleInterface* cells = QAccessible::queryAccessibleInterface(table);
        int cut = 0;
        for (int row = 0; row < 2; ++row) {
            for (int column = 0; column < tools::LogWindow::ColumnCount; ++column) {
                const QModelIndex index = table->model()->index(row, column);
                const QString text = index.data().toString();
                const int needed = table->fontMetrics().horizontalAdvance(text) +
                                   (column == tools::LogWindow::Bands ? table->iconSize().width() : 0);
                if (table->columnWidth(column) > needed) {
                    continue;
                }
                ++cut;
                const QString where = QString("row %1, column %2: ").arg(row).arg(column);
                QVERIFY2(column != tools::LogWindow::Time && column != tools::LogWindow::Answer, qPrintable(where));
                QCOMPARE(index.data(Qt::ToolTipRole).toString(), text);
                const QString heard = cells->tableInterface()->cellAt(row, column)->text(QAccessible::Name);
                QVERIFY2(heard.endsWith(column == tools::LogWindow::Bands ? text.split(' ').last() : text),
                         qPrintable(where + heard));
            }
        }
        QVERIFY2((cut == 0) == everyTextWhole, qPrintable(QString("%1 texts cut").arg(cut)));
    }

    // A selected row's picture keeps its colours: the highlight does not tint it.
    void selectedPictureKeepsItsColours()
    {
        startWithLog(logLines(1, "yellow,violet,red,gold", "4,7 кОм ±5%"));
        tools::LogWindow* window = log();
        QTableView* table = window->table();
        const QModelIndex bands = table->model()->index(0, tools::LogWindow::Bands);
        const QRect cell = table->visualRect(bands);
        const auto line = [&] {
            const QImage image = table->viewport()->grab(cell).toImage();
            QList<QRgb> pixels;
            for (int x = 0; x < 80; ++x) {
                pixels << image.pixel(x, image.height() / 2);
            }
            return pixels;
        };
        table->clearSelection();
        const QList<QRgb> normal = line();
        table->selectRow(0);
        table->setFocus();
        const QList<QRgb> selected = line();
        // Around the picture the highlight shows; across its body nothing changes.
        const int left = table->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, table) + 1;
        int changed = 0;
        int yellow = 0;
        for (int x = left + 12; x < left + 60; ++x) {
            changed += normal[x] != selected[x] ? 1 : 0;
            const QColor c(selected[x]);
            yellow += c.red() > 200 && c.green() > 200 && c.blue() < 80 ? 1 : 0;
        }
        QCOMPARE(changed, 0);
        QVERIFY(normal[0] != selected[0]); // the row is drawn selected
        QVERIFY2(yellow > 0, "no yellow in the selected picture");
    }

    // Every label keeps every line on each sheet, a long five-band value
    // too; the first label goes where the user said on a used sheet.
    void labelsKeepEveryLine_data()
    {
        QTest::addColumn<int>("sheet");
        QTest::addColumn<int>("columns");
        QTest::addColumn<int>("rows");
        QTest::addColumn<double>("left"); // the sheet's first label, mm
        QTest::addColumn<double>("top");
        QTest::addColumn<double>("width");
        QTest::addColumn<double>("height");
        QTest::newRow("3 x 8, 70 x 37 mm") << 0 << 3 << 8 << 0.0 << 0.5 << 70.0 << 37.0;
        QTest::newRow("3 x 7, 70 x 42.3 mm") << 1 << 3 << 7 << 0.0 << 0.45 << 70.0 << 42.3;
        QTest::newRow("2 x 7, 99.1 x 38.1 mm") << 2 << 2 << 7 << 4.65 << 15.15 << 101.6 << 38.1;
        QTest::newRow("4 x 10, 48.5 x 25.4 mm") << 3 << 4 << 10 << 8.0 << 21.5 << 48.5 << 25.4;
    }
    void labelsKeepEveryLine()
    {
        QFETCH(int, sheet);
        QFETCH(int, columns);
        QFETCH(int, rows);
        QFETCH(double, left);
        QFETCH(double, top);
        QFETCH(double, width);
        QFETCH(double, height);
        startWithLog(logLines(19, "brown,orange,violet,brown,brown", "1,37 кОм ±1%"));
        tools::LogWindow* window = log();
        window->sheetChoice()->setCurrentIndex(sheet);
        QCOMPARE(window->firstLabel()->maximum(), columns * rows);
        // A used sheet: the labels begin at its last row's second label.
        const int first = columns * (rows - 1) + 2;
        window->firstLabel()->setValue(first);
        const QString pdf = filePath("labels.pdf");
        QVERIFY(printOnA4(window, pdf));

        const QString text = pdfText({}, pdf);
        QCOMPARE(text.count("1,37 кОм ±1%"), 19);
        QCOMPARE(text.count("RKM: 1K37F"), 19);
        QCOMPARE(text.count("SMD: 1371"), 19);
        for (const char* name : {"коричневый", "оранжевый", "фиолетовый"}) {
            QCOMPARE(text.count(QString::fromUtf8(name)), 19 * (QByteArray(name) == "коричневый" ? 3 : 1));
        }
        // The first sheet holds what is left of its rows, the next one the rest.
        const int onFirst = columns * rows - (first - 1);
        const int perSheet = columns * rows;
        QCOMPARE(text.count('\f'), 1 + (std::max(0, 19 - onFirst) + perSheet - 1) / perSheet);

        // Where the first label's value stands, from the words' boxes in points.
        const QString html = pdfText({"-bbox", "-f", "1", "-l", "1"}, pdf);
        const QRegularExpression word(R"re(<word xMin="([\d.]+)" yMin="([\d.]+)"[^>]*>1,37</word>)re");
        const QRegularExpressionMatch found = word.match(html);
        QVERIFY2(found.hasMatch(), qPrintable(html.left(2000)));
        constexpr double kPointsPerMm = 72 / 25.4;
        const double x = found.captured(1).toDouble() / kPointsPerMm;
        const double y = found.captured(2).toDouble() / kPointsPerMm;
        const int column = (first - 1) % columns;
        const int row = (first - 1) / columns;
        const double labelLeft = left + width * column;
        const double labelTop = top + height * row;
        QVERIFY2(x > labelLeft && x < labelLeft + width / 3 && y > labelTop && y < labelTop + height / 3,
                 qPrintable(QString("first value at %1, %2 mm").arg(x).arg(y)));
    }

    // A note as long as the log keeps it prints at 6 pt or more on every
    // sheet, wrapped into the label's room: read back from the PDF, each word
    // of it is there, in order, each word's type size is at least 6 pt, and
    // it lies inside its label; only where even that room is full does its
    // last line end with «…». A short note keeps one line.
    void labelNotesPrintLegibly_data()
    {
        QTest::addColumn<int>("sheet");
        QTest::addColumn<QString>("note");
        const QString full = "Плата усилителя, канал 2: R14 заменить на 4,7 кОм, старый сгорел; проверить соседние "
                             "R15 и R16 до сборки корпуса и пуска";
        QCOMPARE(full.size(), qsizetype{120});
        const QString word = QString("Ж").repeated(120); // no place to break but anywhere
        for (int sheet = 0; sheet < 4; ++sheet) {
            const QByteArray name = tools::kLabelSheets[static_cast<std::size_t>(sheet)].name;
            QTest::newRow(name + ", 120 characters") << sheet << full;
            QTest::newRow(name + ", one word of 120") << sheet << word;
            QTest::newRow(name + ", short") << sheet << QString("в ящик 3");
        }
    }
    void labelNotesPrintLegibly()
    {
        QFETCH(int, sheet);
        QFETCH(QString, note);
        startWithLog("t0\tbrown,orange,violet,brown,brown\t1,37 кОм ±1%\t\t" + note.toUtf8() + "\n");
        tools::LogWindow* window = log();
        window->sheetChoice()->setCurrentIndex(sheet);
        const QString pdf = filePath("note.pdf");
        QVERIFY(printOnA4(window, pdf));

        const QString html = pdfText({"-bbox"}, pdf);
        const QRegularExpression wordBox(
            R"re(<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">([^<]*)</word>)re");
        struct Box {
            QRectF rect;
            QString text;
        };
        QList<Box> words;
        for (const QRegularExpressionMatch& m : wordBox.globalMatch(html)) {
            words.append({QRectF(QPointF(m.captured(1).toDouble(), m.captured(2).toDouble()),
                                 QPointF(m.captured(3).toDouble(), m.captured(4).toDouble())),
                          m.captured(5).replace("&amp;", "&")});
        }
        // The type size of a box: its height over the height of the font's
        // ascent and descent, which the value's line shows at its known size.
        const QStringList noteWords = note.split(' ');
        const auto first = std::find_if(words.begin(), words.end(), [&](const Box& b) {
            return b.text == noteWords.first() || (noteWords.size() == 1 && b.text.startsWith("Ж"));
        });
        QVERIFY2(first != words.end(), qPrintable(html.left(3000)));
        QStringList printed;
        qreal lowest = 1e9;
        qreal highest = 0;
        for (auto it = first; it != words.end(); ++it) {
            printed << it->text;
            lowest = std::min(lowest, it->rect.height());
            highest = std::max(highest, it->rect.bottom());
        }
        const QString shown = printed.join(' ');
        const QString whole = QString(note).remove(' ');
        QString joined = QString(shown).remove(' ');
        const bool cut = joined.endsWith(QChar(0x2026));
        joined.remove(QChar(0x2026));
        QVERIFY2(whole.startsWith(joined), qPrintable(shown));
        if (!cut) {
            QCOMPARE(joined, whole);
        }
        // A word's box is as tall as the font's ascent and descent at its
        // size, which the PDF's font descriptors give per 1000 of the size.
        const QString bytes = QString::fromLatin1(readAll(pdf));
        const QRegularExpression metrics(R"re(/Ascent ([\d.]+)\s*/Descent -([\d.]+))re");
        qreal extent = 0;
        for (const QRegularExpressionMatch& m : metrics.globalMatch(bytes)) {
            extent = std::max(extent, (m.captured(1).toDouble() + m.captured(2).toDouble()) / 1000);
        }
        QVERIFY(extent > 0.5);
        const qreal points = lowest / extent;
        QVERIFY2(points >= 6 - 0.01, qPrintable(QString("%1 pt: %2").arg(points).arg(shown)));
        // Inside the label, under the rest of it.
        const tools::LabelSheet& labels = tools::kLabelSheets[static_cast<std::size_t>(sheet)];
        constexpr double kPointsPerMm = 72 / 25.4;
        QVERIFY2(highest <= (labels.top + labels.height) * kPointsPerMm, qPrintable(QString::number(highest)));
        if (note.size() < 20) {
            QVERIFY(!cut);
            QCOMPARE(
                std::count_if(first, words.end(), [&](const Box& b) { return b.rect.top() > first->rect.bottom(); }),
                0);
        }
    }

    // Printed band colours a person names right: gold an ochre (not cream),
    // violet a purple (not the magenta beside pink), silver a mid grey on a
    // body that is not grey, every band outlined in black.
    void labelBandColoursPrint()
    {
        startWithLog(logLines(1, "violet,green,silver,gold", "0,75 Ом ±5%"));
        tools::LogWindow* window = log();
        const QString pdf = filePath("colours.pdf");
        QVERIFY(printOnA4(window, pdf));
        QProcess render;
        render.start("pdftoppm", {"-r", "150", "-png", "-singlefile", "-x", "0", "-y", "0", "-W", "420", "-H", "220",
                                  pdf, filePath("colours")});
        QVERIFY(render.waitForFinished(20000));
        QCOMPARE(render.exitCode(), 0);
        const QImage page(filePath("colours.png"));
        QVERIFY(!page.isNull());
        int ochre = 0;
        int purple = 0;
        int magenta = 0;
        int cream = 0;
        int midGrey = 0;
        for (int y = 0; y < page.height(); ++y) {
            for (int x = 0; x < page.width(); ++x) {
                const QColor c = page.pixelColor(x, y).toHsv();
                const int hue = c.hsvHue();
                const double sat = c.hsvSaturationF();
                const double val = c.valueF();
                ochre += hue >= 30 && hue <= 50 && sat > 0.6 && val > 0.5 && val < 0.8 ? 1 : 0;
                purple += hue >= 260 && hue <= 290 && sat > 0.5 && val < 0.75 ? 1 : 0;
                magenta += hue > 295 && hue < 330 && sat > 0.5 && val > 0.8 ? 1 : 0;
                cream += hue >= 35 && hue <= 65 && sat > 0.1 && sat < 0.45 && val > 0.85 ? 1 : 0;
                midGrey += sat < 0.05 && val > 0.5 && val < 0.75 ? 1 : 0;
            }
        }
        QVERIFY2(ochre > 100, qPrintable(QString::number(ochre)));
        QVERIFY2(purple > 100, qPrintable(QString::number(purple)));
        QVERIFY2(midGrey > 50, qPrintable(QString::number(midGrey)));
        QCOMPARE(magenta, 0);
        QVERIFY2(cream < 20, qPrintable(QString::number(cream)));
    }

    void printsLabelsToPdf()
    {
        read("4", {{1, 4}, {2, 7}, {4, 2}, {5, 7}});
        read("5", {{1, 1}, {2, 0}, {3, 2}, {4, 2}, {5, 0}});
        tools::LogWindow* window = log();
        const QString pdf = filePath("labels.pdf");
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdf);
        QVERIFY(window->printLabels(printer));
        const QString text = pdfText({"-layout"}, pdf);
        QVERIFY(!text.isEmpty());
        for (const char* expected : {"4,7 кОм ±5%", "RKM: 4K7J", "SMD: 472, 4701", "желтый фиолетовый красный",
                                     "10,2 кОм ±1%", "RKM: 10K2F", "1022"}) {
            QVERIFY2(text.contains(QString::fromUtf8(expected)),
                     qPrintable(QString::fromUtf8(expected) + " not in:\n" + text));
        }
    }
};

int main(int argc, char* argv[])
{
    return test::runToolWindowTest<TestLogWindow>(argc, argv);
}
#include "test_log_window.moc"
