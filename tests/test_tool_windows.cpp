// The windows of the "Сервис" menu as a user meets them: built only when first
// opened, following the main window's readings, the encoder and SMD decoder
// with their refusals, the other readings of a band row, and the reading log
// with its file, its CSV and its printed labels.
#include "support/image_compare.h"
#include "support/window_controls.h"
#include "support/window_fixture.h"
#include "tools/band_picture.h"
#include "tools/combine_window.h"
#include "tools/details_window.h"
#include "tools/label_sheet.h"
#include "tools/log_window.h"
#include "tools/marking_window.h"
#include "tools/readings_window.h"
#include "tools/tool_windows.h"
#include "ui/click_label.h"
#include "ui/form1.h"
#include "ui/reading_log_file.h"

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QFile>
#include <QFileDialog>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QMessageBox>
#include <QPageSize>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpinBox>
#include <QStandardPaths>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <QTest>
#include <QTextBrowser>
#include <QTimer>
#include <QTreeWidget>

#include <QScopeGuard>

#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <memory>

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

class TestToolWindows : public QObject, private test::WindowFixture {
    Q_OBJECT

    ui::ToolWindows* m_tools = nullptr; // owned by the form, once built

    QString logPath() const { return filePath("share/readings.log"); }

    void open(const QString& logFile)
    {
        openWindow(QUORBEL_PROGRAM_DIR "/data");
        m_tools = nullptr;
        // The program loads them from their library; here they are linked in.
        m_form->setToolsFactory([this](ui::ToolHost& host) { return m_tools = new ui::ToolWindows(host); });
        if (!logFile.isEmpty()) {
            m_form->setLogFile(logFile);
        }
        m_form->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_form.get()));
    }
    void read(const QString& count, const Picks& picks) const { test::readByMouse(m_form.get(), count, picks); }
    // Starts again with a check stored in the settings: "1" E12, "3" E48.
    void startWithCheck(const QByteArray& mode)
    {
        m_form.reset();
        QFile settings(settingsPath());
        QVERIFY(settings.open(QIODevice::WriteOnly));
        settings.write(mode + "\r\n#TRUE#\r\n");
        settings.close();
        open(logPath());
    }
    void checkE12() { startWithCheck("1"); }
    // Typed into a field: every keystroke's change at once.
    static void type(QLineEdit* field, const QString& text)
    {
        field->setFocus();
        field->insert(text);
    }
    template <typename W> W* shortcut(Qt::Key key, W* (ui::ToolWindows::*which)() const)
    {
        m_form->activateWindow();
        (void)QTest::qWaitForWindowActive(m_form.get()); // the menu's keys work in the active window
        QTest::keyClick(m_form.get(), key, Qt::ControlModifier);
        W* window = m_tools != nullptr ? (m_tools->*which)() : nullptr;
        if (window == nullptr) {
            qFatal("the shortcut opened no window");
        }
        return window;
    }
    ui::DetailsWindow* details() { return shortcut(Qt::Key_D, &ui::ToolWindows::details); }
    ui::ReadingsWindow* readings() { return shortcut(Qt::Key_R, &ui::ToolWindows::readings); }
    ui::MarkingWindow* marking() { return shortcut(Qt::Key_M, &ui::ToolWindows::marking); }
    ui::LogWindow* log() { return shortcut(Qt::Key_L, &ui::ToolWindows::log); }
    ui::CombineWindow* combine() { return shortcut(Qt::Key_J, &ui::ToolWindows::combine); }
    // The window a «Сервис» key opens, once built.
    QWidget* windowOf(Qt::Key key) const
    {
        switch (key) {
        case Qt::Key_D: return m_tools->details();
        case Qt::Key_R: return m_tools->readings();
        case Qt::Key_M: return m_tools->marking();
        case Qt::Key_J: return m_tools->combine();
        case Qt::Key_L: return m_tools->log();
        default: return nullptr;
        }
    }
    QWidget* openFromMain(Qt::Key key)
    {
        switch (key) {
        case Qt::Key_D: return details();
        case Qt::Key_R: return readings();
        case Qt::Key_M: return marking();
        case Qt::Key_J: return combine();
        default: return log();
        }
    }
    static void activate(QWidget* window)
    {
        window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window));
    }

    // Prints the log's labels into the PDF file `pdf`, on A4 from the paper's edge.
    static bool printOnA4(ui::LogWindow* window, const QString& pdf)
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
    static QStringList column(const QTableWidget* table, int c)
    {
        QStringList texts;
        for (int row = 0; row < table->rowCount(); ++row) {
            texts << table->item(row, c)->text();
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
    void init() { open(logPath()); }
    void cleanup()
    {
        m_form.reset();
        // Whatever a case left in the log's place, a folder or a read-only file too.
        QFile::setPermissions(logPath(), QFile::ReadOwner | QFile::WriteOwner);
        QDir(logPath()).removeRecursively();
        QFile::remove(logPath());
        QFile::remove(settingsPath());
    }

    void serviceMenuBetweenFileAndHelp()
    {
        QStringList menus;
        for (QAction* action : m_form->menuBar()->actions()) {
            menus << QString(action->text()).remove('&');
        }
        QCOMPARE(menus, (QStringList{"Файл", "Сервис", "Помощь"}));
        QStringList items;
        for (QAction* action : m_form->menuBar()->actions().at(1)->menu()->actions()) {
            items << (action->isSeparator()
                          ? "-"
                          : QString(action->text()).remove('&') + " " + action->shortcut().toString());
        }
        QCOMPARE(items,
                 (QStringList{"Подробнее о номинале… Ctrl+D", "Другие прочтения… Ctrl+R",
                              "Номинал → маркировка… Ctrl+M", "Подбор номинала… Ctrl+J", "-", "Журнал… Ctrl+L"}));

        // Nothing of them exists until asked for.
        for (const QWidget* window : QApplication::topLevelWidgets()) {
            QVERIFY(qobject_cast<const ui::ToolWindow*>(window) == nullptr);
        }
        QVERIFY(m_tools == nullptr);
        const QList<QWidget*> windows{details(), readings(), marking(), log()};
        for (QWidget* window : windows) {
            QVERIFY(window->isVisible());
            QVERIFY(!window->isModal());
            QVERIFY(window->isWindow() && window->parentWidget() == nullptr); // raised by a click on the main one
        }
        // Esc closes a window; opened again it is the same one.
        QTest::keyClick(windows[0], Qt::Key_Escape);
        QVERIFY(!windows[0]->isVisible());
        QCOMPARE(details(), windows[0]);
        QVERIFY(windows[0]->isVisible());
        // The main window stays usable beside them.
        read("3", {{1, 4}, {2, 7}, {4, 2}});
        QCOMPARE(QGuiApplication::clipboard()->text(), QString("4,7 кОм ±20%"));
    }

    // Enter does each window's main thing, Esc closes it; Tab reaches the controls.
    void keys()
    {
        read("4", {{1, 4}, {2, 7}, {4, 2}, {5, 7}});
        ui::DetailsWindow* details = this->details();
        QTest::keyClick(details->focusWidget(), Qt::Key_Return);
        QVERIFY(details->isVisible()); // Enter closes nothing
        QTest::keyClick(details->focusWidget(), Qt::Key_Escape);
        QVERIFY(!details->isVisible());

        ui::MarkingWindow* marking = this->marking();
        type(marking->valueEdit(), "10k");
        QTest::keyClick(marking->valueEdit(), Qt::Key_Return); // Enter: Показать в главном окне
        QCOMPARE(QGuiApplication::clipboard()->text(), QString("10 кОм ±5%"));
        QVERIFY(marking->isVisible());
        QStringList chain;
        QWidget* widget = marking->valueEdit();
        do {
            if (widget->isVisibleTo(marking) && widget->isEnabled() && (widget->focusPolicy() & Qt::TabFocus) != 0) {
                chain << widget->objectName();
            }
            widget = widget->nextInFocusChain();
        } while (widget != marking->valueEdit());
        for (const char* name : {"value", "bandCount", "tolerance", "cmdShow", "smd", "cmdClose"}) {
            QVERIFY2(chain.contains(name), qPrintable(chain.join(' ')));
        }
        QTest::keyClick(marking->valueEdit(), Qt::Key_Escape);
        QVERIFY(!marking->isVisible());
    }

    // From each tool window, with the focus where it opens (a text field in
    // the marking and value-finding windows, the table in the log), every
    // «Сервис» key opens its window; Return and Enter on «Закрыть» close the
    // window, never pressing its default button instead.
    void keysFromEveryWindow_data()
    {
        QTest::addColumn<Qt::Key>("key");
        QTest::newRow("details") << Qt::Key_D;
        QTest::newRow("other readings") << Qt::Key_R;
        QTest::newRow("value to marking") << Qt::Key_M;
        QTest::newRow("value finding") << Qt::Key_J;
        QTest::newRow("log") << Qt::Key_L;
    }
    void keysFromEveryWindow()
    {
        QFETCH(Qt::Key, key);
        read("4", {{1, 4}, {2, 7}, {4, 2}, {5, 7}});
        QWidget* window = openFromMain(key);
        for (const Qt::Key other : {Qt::Key_D, Qt::Key_R, Qt::Key_M, Qt::Key_J, Qt::Key_L}) {
            activate(window);
            QTRY_VERIFY(window->focusWidget() != nullptr);
            const QString from = window->focusWidget()->metaObject()->className();
            QTest::keyClick(window->focusWidget(), other, Qt::ControlModifier);
            QWidget* opened = windowOf(other);
            QVERIFY2(opened != nullptr && opened->isVisible(),
                     qPrintable(QString("Ctrl+%1 from %2").arg(QChar(other)).arg(from)));
            QTRY_COMPARE(QApplication::activeWindow(), opened);
            if (opened != window) {
                opened->close();
            }
        }
        for (const auto& [enter, modifiers] :
             {std::pair{Qt::Key_Return, Qt::NoModifier}, std::pair{Qt::Key_Enter, Qt::KeypadModifier}}) {
            activate(window);
            auto* close = test::control<QPushButton>(window, "cmdClose");
            close->setFocus(Qt::TabFocusReason);
            QTest::keyClick(close, enter, modifiers);
            QVERIFY2(!window->isVisible(), qPrintable(QKeySequence(enter).toString()));
            if (auto* combine = qobject_cast<ui::CombineWindow*>(window)) {
                QVERIFY(!combine->networkError()->isVisible()); // no search was run
            }
            window = openFromMain(key);
        }
    }

    // Ctrl+C copies what «Копировать» copies from the moment a window opens,
    // wherever the focus is.
    void ctrlCCopiesWhatTheButtonCopies()
    {
        read("4", {{1, 4}, {2, 7}, {4, 2}, {5, 7}});
        ui::ReadingsWindow* readings = this->readings();
        QTRY_COMPARE(readings->focusWidget(), readings->verdict());
        test::control<QPushButton>(readings, "cmdCopy")->click();
        const QString all = QGuiApplication::clipboard()->text();
        QVERIFY2(all.startsWith(readings->verdict()->text() + '\n'), qPrintable(all));
        QGuiApplication::clipboard()->setText("before");
        QTest::keyClick(readings->focusWidget(), Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(QGuiApplication::clipboard()->text(), all);

        ui::CombineWindow* combine = this->combine();
        QGuiApplication::clipboard()->setText("before");
        QTest::keyClick(combine->targetEdit(), Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(QGuiApplication::clipboard()->text(), QString("before")); // nothing found yet
        type(combine->targetEdit(), "4k81");
        QTest::keyClick(combine->targetEdit(), Qt::Key_Return);
        QCOMPARE(combine->networkPictures().size(), std::size_t{2});
        QTest::keyClick(combine->targetEdit(), Qt::Key_C, Qt::ControlModifier);
        const QString results = QGuiApplication::clipboard()->text();
        QCOMPARE(results, combine->plainText());
        QCOMPARE(results.count(QLatin1Char('\n')), 1);
        QGuiApplication::clipboard()->clear();
        combine->copyButton()->click();
        QCOMPARE(QGuiApplication::clipboard()->text(), results);
    }

    void detailsOfReadings_data()
    {
        QTest::addColumn<QString>("count");
        QTest::addColumn<Picks>("picks");
        QTest::addColumn<QStringList>("shown");
        QTest::addColumn<QString>("boldSeries");
        QTest::newRow("4 bands, 4,7 кОм ±5%")
            << "4" << Picks{{1, 4}, {2, 7}, {4, 2}, {5, 7}}
            << QStringList{"4,7 кОм ±5%",
                           "1-я полоса: желтый — цифра 4",
                           "3-я полоса: красный — множитель ×100",
                           "4-я полоса: золотой — допуск ±5%",
                           "от 4,465 кОм до 4,935 кОм",
                           "Код RKM: 4K7J",
                           "Ряд E12: входит",
                           "Ряд E48: не входит; ближайшие: ниже 4,64 кОм (-1,28%), выше 4,87 кОм (+3,62%)"}
            << "E24";
        QTest::newRow("3 bands, gigaohms") << "3" << Picks{{1, 1}, {2, 0}, {4, 9}}
                                           << QStringList{"10 ГОм ±20%", "множитель ×1000000000", "от 8 ГОм до 12 ГОм",
                                                          "Ряд E6 (для допуска ±20%): входит"}
                                           << "E6";
        QTest::newRow("6 bands with TCR")
            << "6" << Picks{{1, 2}, {2, 2}, {3, 7}, {4, 1}, {5, 0}, {5, 8}}
            << QStringList{"2,27 кОм ±1% TKC = 15 ppm/C", "6-я полоса: оранжевый — ТКС 15 ppm/K", "ТКС: 15 ppm/K",
                           "от 2,2473 кОм до 2,2927 кОм"}
            << "E96";
        QTest::newRow("5 bands, grey tolerance") << "5" << Picks{{1, 1}, {2, 0}, {3, 2}, {4, 2}, {5, 5}}
                                                 << QStringList{"10,2 кОм ±0,05%", "Примечание"} << "E192";
    }
    void detailsOfReadings()
    {
        QFETCH(QString, count);
        QFETCH(Picks, picks);
        QFETCH(QStringList, shown);
        QFETCH(QString, boldSeries);
        ui::DetailsWindow* window = details();
        QCOMPARE(window->plainText(), QString("Прочтений еще не было: выберите цвета полос в главном окне."));
        read(count, picks);
        // It follows the reading as it completes, and the copy button copies it all.
        test::control<QPushButton>(window, "cmdCopy")->click();
        const QString copied = QGuiApplication::clipboard()->text();
        QCOMPARE(copied, window->plainText());
        for (const QString& text : shown) {
            QVERIFY2(copied.contains(text), qPrintable(text + "\nnot in:\n" + copied));
        }
        // The series the tolerance calls for in bold, and named so for those who hear it.
        for (const QLabel* line : window->facts()->labels()) {
            if (line->text().startsWith("Ряд " + boldSeries + " ")) {
                QVERIFY2(line->font().bold() && line->text().contains("для допуска"), qPrintable(line->text()));
            }
        }
        QVERIFY(copied.contains("Ряд " + boldSeries + " (для допуска"));

        // The next reading replaces it.
        read("4", {{1, 1}, {2, 0}, {4, 3}, {5, 0}});
        QVERIFY(window->plainText().startsWith("10 кОм ±1%"));
    }

    // 10 кОм ±1 % on five bands, brown black black red brown: read in the
    // main window, then entered in the window's own band row.
    void otherReadingsOfTheClassicCase()
    {
        ui::ReadingsWindow* window = readings();
        read("5", {{1, 1}, {2, 0}, {3, 0}, {4, 2}, {5, 0}});
        QVERIFY(window->following());
        QCOMPARE(window->list()->topLevelItem(0)->text(1), QString("10 кОм ±1%"));
        QCOMPARE(window->band(3)->currentText(), QString("черный"));
        // A band changed here stops the following.
        window->band(4)->setCurrentText("оранжевый");
        QVERIFY(!window->following());
        QCOMPARE(window->list()->topLevelItem(0)->text(1), QString("100 кОм ±1%"));
        window->bandCount()->setCurrentText("5");
        const QStringList colours{"коричневый", "черный", "черный", "красный", "коричневый"};
        for (int k = 1; k <= 5; ++k) {
            window->band(k)->setCurrentText(colours[k - 1]);
        }
        QVERIFY(!window->band(6)->isVisible());
        QVERIFY(!window->following());
        QTreeWidget* list = window->list();
        QVERIFY(list->topLevelItemCount() >= 2);
        QTreeWidgetItem* first = list->topLevelItem(0);
        QCOMPARE(first->text(1), QString("10 кОм ±1%"));
        QCOMPARE(first->text(3), QString("да"));
        QCOMPARE(first->text(2), QString("как введено"));
        QTreeWidgetItem* reversed = nullptr;
        for (int i = 0; i < list->topLevelItemCount(); ++i) {
            if (list->topLevelItem(i)->text(2) == "с другого конца") {
                reversed = list->topLevelItem(i);
            }
        }
        QVERIFY(reversed != nullptr);
        QCOMPARE(reversed->text(0), QString("коричневый красный черный черный коричневый"));
        QCOMPARE(reversed->text(1), QString("120 Ом ±1%"));
        QCOMPARE(reversed->text(3), QString("да"));
        QCOMPARE(list->indexOfTopLevelItem(reversed), 1); // both ends ahead of the swaps
        // 120 Ом ±1 % is as common a part: the verdict says the colours cannot tell, and no row is bold.
        QVERIFY(window->verdict()->isVisible());
        QVERIFY(window->verdict()->font().bold());
        QVERIFY2(window->verdict()->text().startsWith("По цветам не различить: 10 кОм ±1% как введено или 120 Ом "
                                                      "±1% с другого конца"),
                 qPrintable(window->verdict()->text()));
        QVERIFY(!first->font(1).bold() && !reversed->font(1).bold());

        // A reading in the main window no longer changes the row the user set.
        read("4", {{1, 4}, {2, 7}, {4, 2}, {5, 7}});
        QCOMPARE(window->bandCount()->currentText(), QString("5"));
        QCOMPARE(list->topLevelItem(0)->text(1), QString("10 кОм ±1%"));
        // The copy button gives the verdict, then the list one reading a line.
        test::control<QPushButton>(window, "cmdCopy")->click();
        const QStringList copied = QGuiApplication::clipboard()->text().split('\n');
        QCOMPARE(copied.size(), list->topLevelItemCount() + 1);
        QCOMPARE(copied.first(), window->verdict()->text());
    }

    // The plainest misreading: a 4,7 кОм ±5 % read from its gold end is turned
    // round, the likely reading bold at the top; a 4,75 кОм ±1 % whose other
    // end would be 1,15 ГОм is decided as entered.
    // The list's texts are laid out once for each text and width: its rows
    // are as tall, and its cells drawn, as the style lays out and draws them.
    void otherReadingsDrawnAsTheStyleDrawsThem()
    {
        // The style's own drawing of a wrapped cell, as the list had it before.
        class StyleDelegate final : public QStyledItemDelegate {
        public:
            using QStyledItemDelegate::QStyledItemDelegate;
            void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
            {
                QStyleOptionViewItem wrapped = option;
                wrapped.features |= QStyleOptionViewItem::WrapText;
                QStyledItemDelegate::paint(painter, wrapped, index);
            }
            [[nodiscard]] QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override
            {
                QStyleOptionViewItem wrapped = option;
                wrapped.features |= QStyleOptionViewItem::WrapText;
                wrapped.rect =
                    QRect(0, 0, static_cast<const QTreeView*>(option.widget)->columnWidth(index.column()), 1000);
                return index.column() == 0 ? QSize(80, 20)
                                           : QStyledItemDelegate::sizeHint(wrapped, index) + QSize(0, 6);
            }
        };
        ui::ReadingsWindow* window = readings();
        QVERIFY(QTest::qWaitForWindowExposed(window));
        QTreeWidget* list = window->list();
        // A likely reading, in bold, and its doubtful others, wrapped over lines; one selected.
        window->bandCount()->setCurrentText("4");
        const QStringList colours{"золотой", "красный", "фиолетовый", "желтый"};
        for (int k = 1; k <= 4; ++k) {
            window->band(k)->setCurrentText(colours[k - 1]);
        }
        QVERIFY(list->topLevelItemCount() >= 3);
        QVERIFY(list->topLevelItem(0)->font(1).bold());
        list->topLevelItem(2)->setSelected(true);
        QCoreApplication::processEvents();
        QList<int> heights;
        for (int i = 0; i < list->topLevelItemCount(); ++i) {
            heights << list->visualItemRect(list->topLevelItem(i)).height();
        }
        QVERIFY2(*std::max_element(heights.begin(), heights.end()) > 2 * list->fontMetrics().height(),
                 "no row wraps over lines");
        const int left = list->columnWidth(0);
        const auto texts = [&] {
            const QImage all = list->viewport()->grab().toImage();
            return all.copy(left, 0, all.width() - left, all.height());
        };
        const QImage drawn = texts();

        auto* style = new StyleDelegate(list);
        QAbstractItemDelegate* own = list->itemDelegate();
        list->setItemDelegate(style);
        list->doItemsLayout();
        QCoreApplication::processEvents();
        for (int i = 0; i < list->topLevelItemCount(); ++i) {
            QCOMPARE(list->visualItemRect(list->topLevelItem(i)).height(), heights[i]);
        }
        const auto differs = test::firstDifference(drawn, texts());
        QVERIFY2(!differs, qPrintable(QStringLiteral("first difference at %1,%2")
                                          .arg(differs.value_or(QPoint()).x() + left)
                                          .arg(differs.value_or(QPoint()).y())));
        list->setItemDelegate(own);
    }

    void otherReadingsDecideTheEnd_data()
    {
        QTest::addColumn<QStringList>("colours");
        QTest::addColumn<QString>("verdict");
        QTest::addColumn<QString>("likely");
        QTest::newRow("read from the gold end")
            << QStringList{"золотой", "красный", "фиолетовый", "желтый"}
            << "Скорее всего: желтый фиолетовый красный золотой = 4,7 кОм ±5% (с другого конца"
            << "4,7 кОм ±5%";
        QTest::newRow("the other end above 1 ГОм")
            << QStringList{"желтый", "фиолетовый", "зеленый", "коричневый", "коричневый"}
            << "Скорее всего: желтый фиолетовый зеленый коричневый коричневый = 4,75 кОм ±1% (как введено"
            << "4,75 кОм ±1%";
    }
    void otherReadingsDecideTheEnd()
    {
        QFETCH(QStringList, colours);
        QFETCH(QString, verdict);
        QFETCH(QString, likely);
        ui::ReadingsWindow* window = readings();
        window->bandCount()->setCurrentText(QString::number(colours.size()));
        for (int k = 1; k <= colours.size(); ++k) {
            window->band(k)->setCurrentText(colours[k - 1]);
        }
        QVERIFY(!window->error()->isVisible());
        QVERIFY2(window->verdict()->text().startsWith(verdict), qPrintable(window->verdict()->text()));
        QTreeWidgetItem* first = window->list()->topLevelItem(0);
        QCOMPARE(first->text(1), likely);
        QVERIFY(first->font(1).bold());
        for (int i = 1; i < window->list()->topLevelItemCount(); ++i) {
            QVERIFY(!window->list()->topLevelItem(i)->font(1).bold());
        }
    }

    // Opened beside the main window on a 1024×768 screen, the window keeps
    // its size whatever it shows, and its band boxes are wide enough for
    // every colour; the focus opens on the verdict and Tab follows the screen.
    void otherReadingsFitAndKeepTheirSize()
    {
        ui::ReadingsWindow* window = readings();
        QVERIFY(QTest::qWaitForWindowExposed(window));
        QVERIFY2(window->width() <= 560 && window->height() <= 700,
                 qPrintable(QString("%1×%2").arg(window->width()).arg(window->height())));
        const QSize size = window->size();
        const QList<QStringList> rows{
            {"коричневый", "черный", "черный", "красный", "коричневый"}, // the longest verdict: cannot tell
            {"золотой", "красный", "фиолетовый", "желтый"},
            {"фиолетовый", "серебряный", "коричневый", "фиолетовый", "коричневый", "коричневый"},
            {"черный", "черный", "золотой"}, // refused: a message, no list
        };
        for (const QStringList& colours : rows) {
            window->bandCount()->setCurrentText(QString::number(colours.size()));
            for (int k = 1; k <= colours.size(); ++k) {
                window->band(k)->setCurrentText(colours[k - 1]);
            }
            QCoreApplication::processEvents();
            QCOMPARE(window->size(), size);
            for (int k = 1; k <= colours.size(); ++k) {
                QVERIFY2(window->band(k)->width() >= window->band(k)->sizeHint().width(),
                         qPrintable(window->band(k)->currentText()));
            }
            // Every column within the list's width: no sideways scrolling.
            QVERIFY(!window->list()->horizontalScrollBar()->isVisible());
        }

        // Refused, the message takes the focus at opening; else the verdict.
        window->close();
        m_tools->showReadings();
        QVERIFY(window->isVisible());
        QTRY_COMPARE(window->focusWidget(), window->error());
        window->close();
        window->chooseBands({marking::BandColour::Yellow, marking::BandColour::Violet, marking::BandColour::Red});
        m_tools->showReadings();
        QTRY_COMPARE(window->focusWidget(), window->verdict());
        QStringList chain;
        QWidget* widget = window->verdict();
        do {
            if (widget->isVisibleTo(window) && widget->isEnabled() && (widget->focusPolicy() & Qt::TabFocus) != 0) {
                chain << widget->objectName();
            }
            widget = widget->nextInFocusChain();
        } while (widget != window->verdict());
        QCOMPARE(chain.join(' '), QString("verdict bandCount band1 band2 band3 list cmdCopy cmdFollow cmdClose"));
        // Tab leaves the list for the next control.
        window->list()->setFocus();
        QTest::keyClick(window->list(), Qt::Key_Tab);
        QCOMPARE(window->focusWidget()->objectName(), QString("cmdCopy"));
    }

    // Enter on a row or a band box closes nothing; Esc closes. Ctrl+C in the
    // list and «Копировать» copy the selected rows, everything when none is.
    void otherReadingsKeysAndCopy()
    {
        ui::ReadingsWindow* window = readings();
        window->chooseBands({marking::BandColour::Brown, marking::BandColour::Black, marking::BandColour::Black,
                             marking::BandColour::Red, marking::BandColour::Brown});
        QTreeWidget* list = window->list();
        QVERIFY(list->topLevelItemCount() >= 4);
        list->setFocus();
        list->setCurrentItem(list->topLevelItem(1));
        QTest::keyClick(list, Qt::Key_Return);
        QVERIFY(window->isVisible());
        QTest::keyClick(window->band(2), Qt::Key_Enter);
        QVERIFY(window->isVisible());

        list->clearSelection();
        list->topLevelItem(3)->setSelected(true);
        list->topLevelItem(1)->setSelected(true);
        QGuiApplication::clipboard()->clear();
        QTest::keyClick(list, Qt::Key_C, Qt::ControlModifier);
        const QStringList copied = QGuiApplication::clipboard()->text().split('\n');
        QCOMPARE(copied.size(), 2);
        for (int i = 0; i < 2; ++i) {
            const QTreeWidgetItem* row = list->topLevelItem(i == 0 ? 1 : 3); // in the list's order
            QVERIFY2(copied[i].startsWith(row->text(0) + " = " + row->text(1) + ";"), qPrintable(copied[i]));
        }
        QGuiApplication::clipboard()->clear();
        test::control<QPushButton>(window, "cmdCopy")->click();
        QCOMPARE(QGuiApplication::clipboard()->text().split('\n'), copied);

        list->clearSelection();
        test::control<QPushButton>(window, "cmdCopy")->click();
        const QStringList all = QGuiApplication::clipboard()->text().split('\n');
        QCOMPARE(all.first(), window->verdict()->text());
        QCOMPARE(all.size(), list->topLevelItemCount() + 1);

        QTest::keyClick(list, Qt::Key_Escape);
        QVERIFY(!window->isVisible());
    }

    // Closed, the window builds nothing at a reading; opened, it shows the last one.
    void otherReadingsCatchUpWhenShown()
    {
        read("4", {{1, 4}, {2, 7}, {4, 2}, {5, 7}});
        ui::ReadingsWindow* window = readings();
        QCOMPARE(window->list()->topLevelItem(0)->text(1), QString("4,7 кОм ±5%"));
        QTreeWidgetItem* shown = window->list()->topLevelItem(0);
        window->close();
        read("4", {{1, 1}, {2, 0}, {4, 3}, {5, 7}});
        QCOMPARE(window->list()->topLevelItem(0), shown); // not rebuilt
        window = readings();
        QCOMPARE(window->list()->topLevelItem(0)->text(1), QString("10 кОм ±5%"));
        QCOMPARE(window->band(4)->currentText(), QString("золотой"));
    }

    void otherReadingsFollowTheMainWindow()
    {
        read("6", {{1, 2}, {2, 2}, {3, 7}, {4, 1}, {5, 0}, {5, 8}});
        ui::ReadingsWindow* window = readings();
        QVERIFY(window->following());
        QCOMPARE(window->bandCount()->currentText(), QString("6"));
        QCOMPARE(window->band(6)->currentText(), QString("оранжевый"));
        QCOMPARE(window->list()->topLevelItem(0)->text(1), QString("2,27 кОм ±1% TKC = 15 ppm/C"));
        read("3", {{1, 1}, {2, 0}, {4, 9}});
        QCOMPARE(window->bandCount()->currentText(), QString("3"));
        // 10 ГОм as entered is above what banded parts are made in: 900 Ом from the other end leads.
        QCOMPARE(window->list()->topLevelItem(0)->text(1), QString("900 Ом ±20%"));
        QCOMPARE(window->list()->findItems("10 ГОм ±20%", Qt::MatchExactly, 1).size(), 1);
        QVERIFY(!window->band(4)->isVisible());
        // Bands that neither end can hold: the core's message, no verdict, no list.
        window->band(1)->setCurrentText("черный");
        window->band(3)->setCurrentText("золотой");
        QVERIFY(window->error()->isVisible());
        QVERIFY(!window->verdict()->isVisible());
        QVERIFY2(window->error()->text().contains("1"), qPrintable(window->error()->text()));
        QCOMPARE(window->list()->topLevelItemCount(), 0);
    }

    void valueToMarking_data()
    {
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("bandCount");
        QTest::addColumn<QString>("names");
        QTest::addColumn<QString>("rkm");
        QTest::addColumn<QString>("smd3");
        QTest::addColumn<QString>("smd4");
        QTest::addColumn<QString>("eia96"); // empty: none
        QTest::newRow("4k7, bands from the value") << "4k7"
                                                   << "по номиналу"
                                                   << "желтый фиолетовый красный золотой"
                                                   << "4K7J"
                                                   << "472"
                                                   << "4701"
                                                   << "";
        QTest::newRow("4,7 кОм on 5 bands") << "4,7 кОм"
                                            << "5"
                                            << "желтый фиолетовый черный коричневый коричневый"
                                            << "4K70F"
                                            << "472"
                                            << "4701"
                                            << "";
        QTest::newRow("0R47 on 3 bands") << "0R47"
                                         << "3"
                                         << "желтый фиолетовый серебряный"
                                         << "R47M"
                                         << "R47"
                                         << "R470"
                                         << "";
        QTest::newRow("E96 value") << "10k"
                                   << "5"
                                   << "коричневый черный черный красный коричневый"
                                   << "10K0F"
                                   << "103"
                                   << "1002"
                                   << "01C";
    }
    void valueToMarking()
    {
        QFETCH(QString, value);
        QFETCH(QString, bandCount);
        QFETCH(QString, names);
        QFETCH(QString, rkm);
        QFETCH(QString, smd3);
        QFETCH(QString, smd4);
        QFETCH(QString, eia96);
        ui::MarkingWindow* window = marking();
        window->bandCount()->setCurrentText(bandCount);
        type(window->valueEdit(), value);
        QVERIFY2(!window->valueError()->isVisible(), qPrintable(window->valueError()->text()));
        QCOMPARE(window->colourNames()->text(), names);
        QCOMPARE(window->rkm()->text(), rkm);
        QCOMPARE(window->smd3()->text(), smd3);
        QCOMPARE(window->smd4()->text(), smd4);
        // Where EIA-96 has no code, the core's reason.
        QVERIFY2(window->eia96()->text() == eia96 || (eia96.isEmpty() && window->eia96()->text().contains("EIA-96")),
                 qPrintable(window->eia96()->text()));
        QCOMPARE(ui::bandNamesText(window->picture()->bands()), names);
        QVERIFY(window->picture()->accessibleName().startsWith("полоса 1: " + names.section(' ', 0, 0)));
    }

    void encoderRefusals_data()
    {
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("bandCount");
        QTest::addColumn<QString>("tolerance");
        QTest::addColumn<QString>("quoted"); // a part of the message
        QTest::newRow("not a value") << "4x7"
                                     << "по номиналу"
                                     << "обычный для числа полос"
                                     << "«4x7»";
        QTest::newRow("three figures on four bands") << "4k75"
                                                     << "4"
                                                     << "обычный для числа полос"
                                                     << "4,7 кОм";
        QTest::newRow("5 % on three bands") << "4k7"
                                            << "3"
                                            << "±5%"
                                            << "";
        QTest::newRow("below pink") << "0,0001"
                                    << "4"
                                    << "обычный для числа полос"
                                    << "";
    }
    void encoderRefusals()
    {
        QFETCH(QString, value);
        QFETCH(QString, bandCount);
        QFETCH(QString, tolerance);
        QFETCH(QString, quoted);
        ui::MarkingWindow* window = marking();
        window->bandCount()->setCurrentText(bandCount);
        window->tolerance()->setCurrentText(tolerance);
        type(window->valueEdit(), value);
        // Under the field, never a dialog: typing goes on.
        QVERIFY(window->valueError()->isVisible());
        QVERIFY(!window->valueError()->text().isEmpty());
        QVERIFY2(window->valueError()->text().contains(quoted), qPrintable(window->valueError()->text()));
        QVERIFY(QApplication::activeModalWidget() == nullptr);
        QVERIFY(window->picture()->bands().empty());
        QVERIFY(!window->showInMain()->isEnabled());
        QCOMPARE(window->valueError()->palette().color(QPalette::WindowText), QColor(192, 0, 0));
        // Cleared, the field shows no message.
        window->valueEdit()->clear();
        QVERIFY(!window->valueError()->isVisible());
    }

    void smdCodes_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QStringList>("readings");
        QTest::newRow("three digits") << "472" << QStringList{"4,7 кОм (3 цифры)"};
        QTest::newRow("EIA-96") << "01C" << QStringList{"10 кОм (EIA-96)"};
        QTest::newRow("two readings") << "10R"
                                      << QStringList{"Код читается по-разному:", "10 Ом (3 цифры)", "1,24 Ом (EIA-96)"};
    }
    void smdCodes()
    {
        QFETCH(QString, code);
        QFETCH(QStringList, readings);
        ui::MarkingWindow* window = marking();
        type(window->smdEdit(), code);
        QVERIFY2(!window->smdError()->isVisible(), qPrintable(window->smdError()->text()));
        QCOMPARE(window->smdReadings()->text().split('\n'), readings);
    }
    void smdRefusal()
    {
        ui::MarkingWindow* window = marking();
        type(window->smdEdit(), "97A");
        QVERIFY(window->smdError()->isVisible());
        QVERIFY2(window->smdError()->text().contains("97A"), qPrintable(window->smdError()->text()));
        QVERIFY(window->smdReadings()->text().isEmpty());
    }

    void showInTheMainWindow()
    {
        ui::MarkingWindow* window = marking();
        type(window->valueEdit(), "2,27k");
        window->bandCount()->setCurrentText("6");
        window->tcr()->setCurrentText("15 ppm/K");
        QVERIFY(window->showInMain()->isEnabled());
        QTest::mouseClick(window->showInMain(), Qt::LeftButton);
        QVERIFY2(!window->showError()->isVisible(), qPrintable(window->showError()->text()));
        // Entered as if clicked: the answer, its clipboard text, the slots painted.
        QCOMPARE(QGuiApplication::clipboard()->text(), QString("2,27 кОм ±1%"));
        QCOMPARE(test::control<QLabel>(m_form.get(), "otvt")->text(), QString("2,27 кОм ±1% TKC = 15 ppm/C"));
        QCOMPARE(test::control<QLabel>(m_form.get(), "col6")->palette().color(QPalette::Window), QColor(255, 128, 0));
        QVERIFY(m_form->lastReading().has_value());

        // 10 кОм ±1 % on five bands: a third digit of black.
        window->valueEdit()->clear();
        window->bandCount()->setCurrentText("5");
        type(window->valueEdit(), "10k");
        QCOMPARE(ui::bandNamesText(window->picture()->bands()), QString("коричневый черный черный красный коричневый"));
        QVERIFY(window->showInMain()->isEnabled());
        QTest::mouseClick(window->showInMain(), Qt::LeftButton);
        QVERIFY2(!window->showError()->isVisible(), qPrintable(window->showError()->text()));
        QCOMPARE(QGuiApplication::clipboard()->text(), QString("10 кОм ±1%"));
        QCOMPARE(test::swatchOf(m_form.get(), 3, 0)->text(), QString("X"));
        QCOMPARE(test::control<QLabel>(m_form.get(), "col3")->palette().color(QPalette::Window), QColor(0, 0, 0));

        // 47 mOhm needs pink, which the main window lacks.
        window->valueEdit()->clear();
        window->bandCount()->setCurrentText("4");
        type(window->valueEdit(), "0,047");
        QCOMPARE(ui::bandNamesText(window->picture()->bands()), QString("желтый фиолетовый розовый золотой"));
        QVERIFY(!window->showInMain()->isEnabled());
        QVERIFY(window->showError()->isVisible());
        QCOMPARE(window->showError()->text(),
                 QString("Эти полосы главное окно не покажет: в строке 3-й полосы нет розового."));
    }

    void showInTheMainWindowUnderTheE48Lock()
    {
        startWithCheck("3"); // E48 locks the band count at five
        ui::MarkingWindow* window = marking();
        type(window->valueEdit(), "4k7"); // four bands, which the lock forbids
        QTest::mouseClick(window->showInMain(), Qt::LeftButton);
        QVERIFY(window->showError()->text().contains("E48"));
        QCOMPARE(test::control<QComboBox>(m_form.get(), "Combo1")->currentText(), QString("5"));
        window->valueEdit()->clear();
        type(window->valueEdit(), "4k75"); // five bands
        QTest::mouseClick(window->showInMain(), Qt::LeftButton);
        QVERIFY2(!window->showError()->isVisible(), qPrintable(window->showError()->text()));
        QCOMPARE(QGuiApplication::clipboard()->text(), QString("4,75 кОм ±1%"));
    }

    // Every label of a window shows all its lines: as tall as its wrapped
    // text needs, no wider than the window, and where it sits in a scroll
    // area, inside that area's widget.
    static void verifyEveryLineShown(QWidget* window)
    {
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
        for (QLabel* label : window->findChildren<QLabel*>()) {
            if (!label->isVisibleTo(window) || label->text().isEmpty()) {
                continue;
            }
            const QString what = label->objectName() + " «" + label->text() + "»";
            if (label->wordWrap()) {
                QVERIFY2(label->height() >= label->heightForWidth(label->width()), qPrintable(what));
            } else {
                QVERIFY2(label->width() >= label->sizeHint().width(), qPrintable(what));
            }
            const QRect inWindow(label->mapTo(window, QPoint(0, 0)), label->size());
            QVERIFY2(inWindow.right() < window->width(), qPrintable(what));
        }
    }

    // While one types, the marking window keeps its size; the two readings of
    // «10R» and a refusal are shown whole, with no hand on the window's edge.
    void markingKeepsItsSizeAndShowsEveryLine()
    {
        ui::DetailsWindow* details = this->details();
        ui::MarkingWindow* window = marking();
        QVERIFY(QTest::qWaitForWindowExposed(window));
        const QSize size = window->size();
        const QStringList values{"4k7", "4,8 кОм", "4m7", "1,23456789 кОм", "0,047", "0"};
        for (const QString& value : values) {
            window->valueEdit()->clear();
            // A keystroke at a time, each changing the results.
            for (const QChar c : value) {
                type(window->valueEdit(), c);
                QCOMPARE(window->size(), size);
            }
            QCOMPARE(window->size(), size);
            verifyEveryLineShown(window);
        }
        QTest::keyClicks(window->smdEdit(), "10R");
        QCOMPARE(window->size(), size);
        verifyEveryLineShown(window);
        // The second reading is in sight, above the buttons.
        const QList<QLabel*> readings = window->smdReadings()->labels();
        QCOMPARE(readings.size(), 3);
        const QRect second(readings[2]->mapTo(window, QPoint(0, 0)), readings[2]->size());
        QVERIFY2(second.bottom() < test::control<QPushButton>(window, "cmdClose")->mapTo(window, QPoint(0, 0)).y(),
                 "the second reading of 10R is hidden");
        window->smdEdit()->clear();
        QTest::keyClicks(window->smdEdit(), "97A");
        QCOMPARE(window->size(), size);
        verifyEveryLineShown(window);

        read("4", {{1, 4}, {2, 7}, {4, 2}, {5, 7}});
        QVERIFY(QTest::qWaitForWindowExposed(details));
        const QSize detailsSize = details->size();
        read("6", {{1, 2}, {2, 2}, {3, 7}, {4, 1}, {5, 0}, {5, 8}});
        QCOMPARE(details->size(), detailsSize);
        verifyEveryLineShown(details);
    }

    // The value's results take the height the window has: at the size the
    // window opens at on 1366 × 768 at 150 % (910 × 512 in Qt's units), with
    // no SMD code typed, nothing stands empty under its field; a code's
    // readings take their room from the results, not from the window.
    void markingResultsTakeTheFreeHeight()
    {
        ui::MarkingWindow* window = marking();
        window->resize(500, 448);
        type(window->valueEdit(), "4k7");
        QCoreApplication::processEvents();
        auto* scroll = test::control<QScrollArea>(window, "resultsScroll");
        const int below = test::control<QPushButton>(window, "cmdClose")->mapTo(window, QPoint(0, 0)).y() -
                          (window->smdEdit()->mapTo(window, QPoint(0, 0)).y() + window->smdEdit()->height());
        QVERIFY2(below < 2 * window->fontMetrics().lineSpacing(), qPrintable(QString("%1 px empty").arg(below)));
        const int free = scroll->height();
        QTest::keyClicks(window->smdEdit(), "10R");
        QCoreApplication::processEvents();
        QCOMPARE(window->size(), QSize(500, 448));
        QVERIFY(scroll->height() < free);
    }

    // Beside a main window about 460 px wide on a 1024 × 768 screen, and small
    // enough to shrink onto that screen at a scale of 2 (512 × 384 in Qt's units).
    void windowsFitASmallScreen()
    {
        for (QWidget* window : std::initializer_list<QWidget*>{details(), marking()}) {
            const QSize frame = window->frameGeometry().size();
            QVERIFY2(frame.width() + 460 <= 1024 && frame.height() <= 768 - 40,
                     qPrintable(QString("%1: %2×%3").arg(window->objectName()).arg(frame.width()).arg(frame.height())));
            const QSize least = window->minimumSizeHint();
            QVERIFY2(
                least.width() <= 512 && least.height() <= 384 - 30,
                qPrintable(
                    QString("%1 at least %2×%3").arg(window->objectName()).arg(least.width()).arg(least.height())));
        }
    }

    // Enter closes neither window and copies nothing; Esc closes each.
    void enterClosesNothing()
    {
        read("4", {{1, 4}, {2, 7}, {4, 2}, {5, 7}});
        ui::DetailsWindow* details = this->details();
        for (QLabel* line : details->facts()->labels().mid(0, 3)) {
            line->setFocus();
            QTest::keyClick(line, Qt::Key_Return);
            QTest::keyClick(line, Qt::Key_Enter);
            QVERIFY(details->isVisible());
        }
        ui::MarkingWindow* marking = this->marking();
        type(marking->smdEdit(), "472");
        QTest::keyClick(marking->smdEdit(), Qt::Key_Return);
        QVERIFY(marking->isVisible());
        type(marking->valueEdit(), "4k7");
        marking->colourNames()->setFocus();
        QTest::keyClick(marking->colourNames(), Qt::Key_Return);
        QVERIFY(marking->isVisible());
        QTest::keyClick(marking->colourNames(), Qt::Key_Escape);
        QVERIFY(!marking->isVisible());
        QTest::keyClick(details->focusWidget(), Qt::Key_Escape);
        QVERIFY(!details->isVisible());
    }

    // Ctrl+C and «Копировать» copy the same: the selection if there is one,
    // everything the window shows otherwise.
    void copyTheSelectionOrEverything()
    {
        read("4", {{1, 4}, {2, 7}, {4, 2}, {5, 7}});
        ui::DetailsWindow* details = this->details();
        auto* detailsCopy = test::control<QPushButton>(details, "cmdCopy");
        QLabel* value = details->facts()->labels().first();
        QCOMPARE(details->focusWidget(), value); // the value first
        QGuiApplication::clipboard()->clear();
        QTest::keyClick(value, Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(QGuiApplication::clipboard()->text(), details->plainText());
        QVERIFY(details->plainText().count('\n') > 10);
        QLabel* series = details->facts()->labels().last();
        details->activateWindow(); // a line's text is selected in the window being worked in
        QVERIFY(QTest::qWaitForWindowActive(details));
        series->setFocus();
        series->setSelection(0, 8);
        QTest::keyClick(series, Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(QGuiApplication::clipboard()->text(), QString("Ряд E192"));
        QGuiApplication::clipboard()->clear();
        QTest::mouseClick(detailsCopy, Qt::LeftButton);
        QCOMPARE(QGuiApplication::clipboard()->text(), QString("Ряд E192"));
        series->setSelection(0, 0);
        QTest::mouseClick(detailsCopy, Qt::LeftButton);
        QCOMPARE(QGuiApplication::clipboard()->text(), details->plainText());

        ui::MarkingWindow* marking = this->marking();
        auto* markingCopy = test::control<QPushButton>(marking, "cmdCopy");
        type(marking->valueEdit(), "4k7");
        QTest::keyClick(marking->valueEdit(), Qt::Key_C, Qt::ControlModifier);
        const QString everything = QGuiApplication::clipboard()->text();
        QCOMPARE(everything, marking->plainText());
        for (const char* line : {"Номинал: 4k7", "Цвета полос: желтый фиолетовый красный золотой", "Код RKM: 4K7J",
                                 "Код SMD из 3 цифр: 472", "Допуск ±5%: от 4,465 кОм до 4,935 кОм"}) {
            QVERIFY2(everything.split('\n').contains(line), qPrintable(everything));
        }
        marking->valueEdit()->setSelection(0, 2);
        QTest::keyClick(marking->valueEdit(), Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(QGuiApplication::clipboard()->text(), QString("4k"));
        QTest::mouseClick(markingCopy, Qt::LeftButton);
        QCOMPARE(QGuiApplication::clipboard()->text(), QString("4k"));
        marking->valueEdit()->deselect();
        QTest::mouseClick(markingCopy, Qt::LeftButton);
        QCOMPARE(QGuiApplication::clipboard()->text(), everything);
    }

    // The typed value gets the facts a reading gets: its range, and for each
    // series whether it is in it, else its nearest values below and above.
    // E96 is worked out here from its rule: round(100 × 10^(i/96)).
    void factsOfATypedValue()
    {
        ui::MarkingWindow* window = marking();
        type(window->valueEdit(), "4,8 кОм");
        const QStringList facts = window->valueFacts()->text().split('\n');
        QVERIFY2(facts.contains("Допуск ±5%: от 4,56 кОм до 5,04 кОм"), qPrintable(facts.join('\n')));
        int below = 0;
        int above = 0;
        for (int i = 0; i < 96; ++i) {
            const int e96 = qRound(100 * std::pow(10.0, i / 96.0));
            if (e96 <= 480) {
                below = e96;
            } else if (above == 0) {
                above = e96;
            }
        }
        QVERIFY(below != 480); // not in E96
        const auto percent = [](int near) {
            const double deviation = (near - 480) * 100.0 / 480;
            return QString("%1%2%")
                .arg(deviation > 0 ? "+" : "")
                .arg(QString::number(deviation, 'f', 2).replace('.', ','));
        };
        const auto kohm = [](int figures) {
            return QString::number(figures / 100.0, 'f', 2).replace('.', ',') + " кОм";
        };
        const QString e96 = QString("Ряд E96: не входит; ближайшие: ниже %1 (%2), выше %3 (%4)")
                                .arg(kohm(below), percent(below), kohm(above), percent(above));
        QVERIFY2(facts.contains(e96), qPrintable(e96 + "\nnot in:\n" + facts.join('\n')));
        // One series line for each of E3..E192, the tolerance's series in bold.
        QStringList series;
        for (const QLabel* line : window->valueFacts()->labels()) {
            if (line->text().startsWith("Ряд ")) {
                series << line->text().section(':', 0, 0).section(' ', 1, 1);
                QCOMPARE(line->font().bold(), line->text().startsWith("Ряд E24 (для допуска ±5%)"));
            }
        }
        QCOMPARE(series, (QStringList{"E3", "E6", "E12", "E24", "E48", "E96", "E192"}));

        // A value the main window's rows cannot show gets them all the same.
        window->valueEdit()->clear();
        type(window->valueEdit(), "0,047");
        QVERIFY(!window->showInMain()->isEnabled());
        QVERIFY2(window->valueFacts()->text().contains("Ряд E12: входит"), qPrintable(window->valueFacts()->text()));

        // The same lines as the details window gives a reading of that value.
        window->valueEdit()->clear();
        type(window->valueEdit(), "4k7");
        read("4", {{1, 4}, {2, 7}, {4, 2}, {5, 7}});
        const QString details = this->details()->plainText();
        for (const QString& line : window->valueFacts()->text().split('\n')) {
            QVERIFY2(details.split('\n').contains(line), qPrintable(line + "\nnot in:\n" + details));
        }
    }

    // A hidden details window leaves readings alone until it is shown again.
    void hiddenDetailsWaitToBeShown()
    {
        ui::DetailsWindow* window = details();
        window->close();
        const QString before = window->plainText();
        read("4", {{1, 4}, {2, 7}, {4, 2}, {5, 7}});
        QCOMPARE(window->plainText(), before);
        QCOMPARE(details(), window);
        QVERIFY(window->plainText().startsWith("4,7 кОм ±5%\n"));
    }

    void logKeepsReadingsOverARestart()
    {
        checkE12();
        read("4", {{1, 4}, {2, 7}, {4, 2}, {5, 7}});
        read("6", {{1, 2}, {2, 2}, {3, 7}, {4, 1}, {5, 0}, {5, 8}});
        ui::LogWindow* window = log();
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
        ui::LogWindow* again = m_tools->log();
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
        ui::LogWindow* window = log();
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
        ui::LogWindow* window = log();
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
        ui::LogWindow* window = log();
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
        ui::LogWindow* window = log();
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
        ui::LogWindow* window = log();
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

        ui::LogWindow* window = log();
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
        ui::LogWindow* window = log();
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
        for (int column = 0; column < ui::LogWindow::ColumnCount; ++column) {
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
        ui::LogWindow* window = log();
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
        ui::LogWindow* window = log();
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
        QCOMPARE(cell(table, 1, ui::LogWindow::Note), QString("в ящик 3, плата БП"));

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
        QCOMPARE(column(log()->table(), ui::LogWindow::Note), (QStringList{"R12", "в ящик 3, плата БП"}));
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
        ui::LogWindow* window = log();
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
        QCOMPARE(cell(window->table(), 0, ui::LogWindow::Note), saved);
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
        ui::LogWindow* window = log();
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
        ui::LogWindow* window = log();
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

    // A selected row's picture keeps its colours: the highlight does not tint it.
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
        ui::LogWindow* window = log();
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
            QCOMPARE(cell(table, 0, ui::LogWindow::Answer), QString("%1,7 кОм ±20%").arg(1 + i));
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
        ui::LogWindow* window = log();
        QTableView* table = window->table();
        QVERIFY(QTest::qWaitForWindowExposed(window));
        QCOMPARE(table->horizontalScrollBar()->maximum(), 0);
        QAccessibleInterface* cells = QAccessible::queryAccessibleInterface(table);
        int cut = 0;
        for (int row = 0; row < 2; ++row) {
            for (int column = 0; column < ui::LogWindow::ColumnCount; ++column) {
                const QModelIndex index = table->model()->index(row, column);
                const QString text = index.data().toString();
                const int needed = table->fontMetrics().horizontalAdvance(text) +
                                   (column == ui::LogWindow::Bands ? table->iconSize().width() : 0);
                if (table->columnWidth(column) > needed) {
                    continue;
                }
                ++cut;
                const QString where = QString("row %1, column %2: ").arg(row).arg(column);
                QVERIFY2(column != ui::LogWindow::Time && column != ui::LogWindow::Answer, qPrintable(where));
                QCOMPARE(index.data(Qt::ToolTipRole).toString(), text);
                const QString heard = cells->tableInterface()->cellAt(row, column)->text(QAccessible::Name);
                QVERIFY2(heard.endsWith(column == ui::LogWindow::Bands ? text.split(' ').last() : text),
                         qPrintable(where + heard));
            }
        }
        QVERIFY2((cut == 0) == everyTextWhole, qPrintable(QString("%1 texts cut").arg(cut)));
    }

    void selectedPictureKeepsItsColours()
    {
        startWithLog(logLines(1, "yellow,violet,red,gold", "4,7 кОм ±5%"));
        ui::LogWindow* window = log();
        QTableView* table = window->table();
        const QModelIndex bands = table->model()->index(0, ui::LogWindow::Bands);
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
        ui::LogWindow* window = log();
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
            const QByteArray name = ui::kLabelSheets[static_cast<std::size_t>(sheet)].name;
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
        ui::LogWindow* window = log();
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
        const ui::LabelSheet& labels = ui::kLabelSheets[static_cast<std::size_t>(sheet)];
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
        ui::LogWindow* window = log();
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
        ui::LogWindow* window = log();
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
    // The answers carry the decimal comma, as under the Russian locale the program is made for.
    qputenv("LC_ALL", "ru_RU.UTF-8");
    // Where the windows remember their places: a folder of the test's own.
    const QTemporaryDir data;
    qputenv("XDG_DATA_HOME", QFile::encodeName(data.path()));
    QApplication app(argc, argv);
    TestToolWindows test;
    return QTest::qExec(&test, argc, argv);
}
#include "test_tool_windows.moc"
