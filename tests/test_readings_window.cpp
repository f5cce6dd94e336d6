// «Другие прочтения» as a user meets it: the other ways a band row could be
// read, which end is likely, the window's own band row, its list drawn and
// sized, its keys and copy, and following the main window.
#include "support/image_compare.h"
#include "support/tool_window_fixture.h"
#include "tools/band_picture.h"

#include <QClipboard>
#include <QComboBox>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <QTreeWidget>

#include <algorithm>

using namespace quorbel;

using quorbel::test::Picks;

class TestReadingsWindow : public QObject, private test::ToolWindowFixture {
    Q_OBJECT

private Q_SLOTS:
    void init() { start(); }
    void cleanup() { finish(); }

    // 10 кОм ±1 % on five bands, brown black black red brown: read in the
    // main window, then entered in the window's own band row.
    void otherReadingsOfTheClassicCase()
    {
        tools::ReadingsWindow* window = readings();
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
        tools::ReadingsWindow* window = readings();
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

    // The plainest misreading: a 4,7 кОм ±5 % read from its gold end is turned
    // round, the likely reading bold at the top; a 4,75 кОм ±1 % whose other
    // end would be 1,15 ГОм is decided as entered.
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
        tools::ReadingsWindow* window = readings();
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
        tools::ReadingsWindow* window = readings();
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
        const QStringList chain = test::tabChain(window, window->verdict());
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
        tools::ReadingsWindow* window = readings();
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
        tools::ReadingsWindow* window = readings();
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
        tools::ReadingsWindow* window = readings();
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
};

int main(int argc, char* argv[])
{
    return test::runToolWindowTest<TestReadingsWindow>(argc, argv);
}
#include "test_readings_window.moc"
