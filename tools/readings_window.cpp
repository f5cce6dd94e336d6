#include "tools/readings_window.h"

#include "marking/other_readings.h"
#include "marking/series.h"
#include "tools/band_picture.h"
#include "tools/fact_list.h"
#include "tools/marking_text.h"
#include "tools/spoken.h"

#include <QApplication>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QTextLayout>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <memory>
#include <utility>

namespace quorbel::tools {

namespace {

enum Column { kBandsColumn, kValueColumn, kKindColumn, kPreferredColumn, kSeriesColumn, kColumns };
// A row's bands (a list of colour numbers) and its line as the copy button gives it.
constexpr int kBandsRole = Qt::UserRole;
constexpr int kLineRole = Qt::UserRole + 1;
constexpr QSize kPictureSize(72, 16);

// One small swatch a colour, for the band boxes' items.
QIcon swatchIcon(marking::BandColour colour, qreal ratio)
{
    QPixmap pixmap(QSize(16, 12) * ratio);
    pixmap.setDevicePixelRatio(ratio);
    pixmap.fill(bandColour(colour));
    return QIcon(pixmap);
}

QString seriesNames(unsigned mask)
{
    QStringList names;
    for (const marking::Series series : marking::kAllSeries) {
        if ((mask & (1U << static_cast<unsigned>(series))) != 0) {
            names << qtext(marking::seriesName(series));
        }
    }
    return names.isEmpty() ? QStringLiteral("ни в одном") : names.join(QStringLiteral(", "));
}

// "1-я полоса"
QString bandCaption(std::size_t band)
{
    return QStringLiteral("%1-я полоса").arg(band + 1);
}

// The first column paints the row's bands, the colours named in its text for
// screen readers and the tooltip; painted, not an icon, so that a reading
// leaves no pixmap behind. The other columns' texts wrap, each laid out once
// for its text, font and width: QStyledItemDelegate lays a cell's text out
// three times to paint it and again to measure it, and a reading brings a
// list of new cells.
class BandsDelegate final : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    // Lets go of the texts of a list that is gone.
    void forget() const { m_layouts.clear(); }

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        QStyleOptionViewItem cell = option;
        initStyleOption(&cell, index);
        const QString text = std::exchange(cell.text, QString());
        const QWidget* widget = option.widget;
        QStyle* style = widget != nullptr ? widget->style() : QApplication::style();
        // The background, the highlight and the focus, without the text.
        style->drawControl(QStyle::CE_ItemViewItem, &cell, painter, widget);
        if (index.column() == kBandsColumn) {
            std::vector<marking::BandColour> bands;
            for (const QVariant& colour : index.data(kBandsRole).toList()) {
                bands.push_back(static_cast<marking::BandColour>(colour.toInt()));
            }
            QRectF area(QPointF(0, 0), QSizeF(kPictureSize));
            area.moveCenter(QRectF(option.rect).center());
            paintBands(*painter, area, bands);
            return;
        }
        if (text.isEmpty()) {
            return;
        }
        // Where and in which colour the style draws an item's text.
        const int margin = style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, widget) + 1;
        const QRect area = cell.rect.adjusted(margin, 0, -margin, 0);
        const QTextLayout& layout = laidOut(text, cell.font, area.width());
        QPalette::ColorGroup group = QPalette::Disabled;
        if ((cell.state & QStyle::State_Enabled) != 0) {
            group = (cell.state & QStyle::State_Active) != 0 ? QPalette::Normal : QPalette::Inactive;
        }
        const QRect placed = QStyle::alignedRect(Qt::LayoutDirectionAuto, cell.displayAlignment,
                                                 layout.boundingRect().size().toSize(), area);
        painter->save();
        painter->setClipRect(cell.rect);
        painter->setPen(cell.palette.color(group, (cell.state & QStyle::State_Selected) != 0 ? QPalette::HighlightedText
                                                                                             : QPalette::Text));
        layout.draw(painter, QPointF(area.x(), placed.top()));
        painter->restore();
    }
    [[nodiscard]] QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        if (index.column() == kBandsColumn) {
            return kPictureSize + QSize(8, 4);
        }
        // As tall as the text wrapped in its column's width.
        QStyleOptionViewItem wrapped = option;
        wrapped.features |= QStyleOptionViewItem::WrapText;
        if (const auto* view = qobject_cast<const QTreeView*>(option.widget)) {
            wrapped.rect = QRect(0, 0, view->columnWidth(index.column()), 1000);
        }
        const QString text = index.data().toString();
        if (text.isEmpty()) {
            return QStyledItemDelegate::sizeHint(wrapped, index) + QSize(0, 6);
        }
        // What the style measures: the wrapped lines' widest and their height,
        // with its margins beside them.
        const QWidget* widget = option.widget;
        const QStyle* style = widget != nullptr ? widget->style() : QApplication::style();
        const int margin = style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, widget) + 1;
        const QTextLayout& layout = laidOut(text, fontOf(wrapped, index), wrapped.rect.width() - 2 * margin);
        qreal widest = 0;
        for (int i = 0; i < layout.lineCount(); ++i) {
            widest = std::max(widest, layout.lineAt(i).naturalTextWidth());
        }
        return {static_cast<int>(std::ceil(widest)) + 2 * margin,
                static_cast<int>(std::ceil(layout.boundingRect().height())) + 6};
    }

private:
    [[nodiscard]] static QString keyOf(const QString& text, const QFont& font, int width)
    {
        return QString::number(width) + QLatin1Char('\x1f') + font.key() + QLatin1Char('\x1f') + text;
    }
    [[nodiscard]] static QFont fontOf(const QStyleOptionViewItem& option, const QModelIndex& index)
    {
        const QVariant font = index.data(Qt::FontRole);
        return font.isValid() ? qvariant_cast<QFont>(font).resolve(option.font) : option.font;
    }
    // `text` wrapped in `width` line by line as the style lays out an item's text.
    [[nodiscard]] const QTextLayout& laidOut(const QString& text, const QFont& font, int width) const
    {
        const QString key = keyOf(text, font, width);
        auto found = m_layouts.constFind(key);
        if (found != m_layouts.constEnd()) {
            return **found;
        }
        if (m_layouts.size() > 1000) {
            m_layouts.clear(); // a list's cells at a few column widths are far fewer
        }
        auto layout = std::make_shared<QTextLayout>(text, font);
        QTextOption option(Qt::AlignLeft);
        option.setWrapMode(QTextOption::WordWrap);
        layout->setTextOption(option);
        qreal height = 0;
        layout->beginLayout();
        for (QTextLine line = layout->createLine(); line.isValid(); line = layout->createLine()) {
            line.setLineWidth(width);
            line.setPosition(QPointF(0, height));
            height += line.height();
        }
        layout->endLayout();
        return *m_layouts.insert(key, layout).value();
    }

    mutable QHash<QString, std::shared_ptr<QTextLayout>> m_layouts;
};

} // namespace

ReadingsWindow::ReadingsWindow(ui::ToolHost& host)
    : ToolWindow(host, QStringLiteral("Другие прочтения"), "ReadingsWindow"), m_host(host),
      m_bandCount(new QComboBox(this)), m_error(messageLabel(this, "error")), m_verdict(new FactLabel(this)),
      m_list(new QTreeWidget(this))
{
    auto* layout = new QVBoxLayout(this);

    // The answer first, where the focus goes when the window opens, so that it
    // is the first thing a screen reader says.
    m_verdict->setObjectName(QStringLiteral("verdict"));
    QFont verdictFont = m_verdict->font();
    verdictFont.setBold(true);
    m_verdict->setFont(verdictFont);
    layout->addWidget(m_verdict);
    layout->addWidget(m_error);
    layout->addLayout(bandRow());
    setUpList();
    layout->addWidget(m_list, 1);

    auto* why = new QLabel(
        QStringLiteral("Резистор могли прочитать с другого конца или принять один цвет за похожий: оранжевый за "
                       "желтый, коричневый за красный, синий за фиолетовый и другие. В списке — номиналы, которые "
                       "дают такие прочтения, и ряды, в которые они входят."),
        this);
    why->setObjectName(QStringLiteral("why"));
    why->setWordWrap(true);
    layout->addWidget(why);

    auto* cmdFollow = new QPushButton(QStringLiteral("Взять из &главного окна"), this);
    cmdFollow->setObjectName(QStringLiteral("cmdFollow"));
    cmdFollow->setToolTip(QStringLiteral("Поставить полосы последнего прочтения главного окна и дальше следовать "
                                         "за его прочтениями"));
    // No default button: Enter on a row or a band box closes nothing. Ctrl+C
    // in the list too: the selected rows, not the one cell the view would copy.
    addButtonRow(layout, {cmdFollow}, [this] { return copiedText(); });
    copyButton()->setToolTip(QStringLiteral("Копировать выделенные строки, а если ничего не выделено — всё окно"));

    // The order of the screen: the answer, the band row, the list, the buttons.
    QList<QWidget*> chain{m_verdict, m_error, m_bandCount};
    chain.append(QList<QWidget*>(m_bands.begin(), m_bands.end()));
    chain << m_list << copyButton() << cmdFollow << closeButton();
    setTabChain(chain);

    connect(m_bandCount, &QComboBox::currentIndexChanged, this, &ReadingsWindow::userChanged);
    connect(cmdFollow, &QPushButton::clicked, this, [this] {
        m_following = true;
        if (m_host.lastReading()) {
            follow(*m_host.lastReading());
        }
    });
    host.onReadingCompleted([this](const ui::CompletedReading& reading) { follow(reading); });

    // Fits a 1024×768 screen, and beside the main window on 1366×768.
    setOpeningSize({540, 460});
    // Before any reading: a common four-band part, 4,7 кОм ±5 %.
    using enum marking::BandColour;
    setRow({Yellow, Violet, Red, Gold});
    if (host.lastReading()) {
        follow(*host.lastReading());
    }
}

QGridLayout* ReadingsWindow::bandRow()
{
    auto* row = new QGridLayout;
    auto* countCaption = new QLabel(QStringLiteral("Число &полос:"), this);
    countCaption->setBuddy(m_bandCount);
    m_bandCount->setObjectName(QStringLiteral("bandCount"));
    for (int count = marking::kMinBands; count <= marking::kMaxBands; ++count) {
        m_bandCount->addItem(QString::number(count), count);
    }
    auto* countRow = new QHBoxLayout;
    countRow->addWidget(countCaption);
    countRow->addWidget(m_bandCount);
    countRow->addStretch();
    row->addLayout(countRow, 0, 0, 1, 3);
    const qreal ratio = devicePixelRatioF();
    constexpr int kPerLine = 3;
    for (std::size_t k = 0; k < m_bands.size(); ++k) {
        auto* combo = new QComboBox(this);
        combo->setObjectName(QStringLiteral("band%1").arg(k + 1));
        for (const marking::ColourCode& code : marking::kColourCode) {
            combo->addItem(swatchIcon(code.colour, ratio), qtext(code.name), static_cast<int>(code.colour));
        }
        // Wide enough for its longest colour whatever the window's width.
        combo->setSizeAdjustPolicy(QComboBox::AdjustToContents);
        combo->setMinimumWidth(combo->sizeHint().width());
        auto* caption = new QLabel(bandCaption(k), this);
        caption->setBuddy(combo);
        connect(combo, &QComboBox::currentIndexChanged, this, &ReadingsWindow::userChanged);
        m_bands.at(k) = combo;
        m_bandCaptions.at(k) = caption;
        const int line = 1 + 2 * static_cast<int>(k / kPerLine);
        const int place = static_cast<int>(k % kPerLine);
        row->addWidget(caption, line, place);
        row->addWidget(combo, line + 1, place);
    }
    row->setColumnStretch(kPerLine, 1);
    return row;
}

void ReadingsWindow::setUpList()
{
    m_list->setObjectName(QStringLiteral("list"));
    m_list->setRootIsDecorated(false);
    m_list->setColumnCount(kColumns);
    m_list->setHeaderLabels({QStringLiteral("Полосы"), QStringLiteral("Номинал"), QStringLiteral("Как прочитано"),
                             QStringLiteral("В ряду допуска"), QStringLiteral("В рядах")});
    m_list->setAccessibleName(QStringLiteral("Прочтения"));
    m_list->setItemDelegate(new BandsDelegate(m_list));
    m_list->setSelectionMode(QAbstractItemView::ExtendedSelection);
    // Long texts wrap inside their column: the essentials need no sideways scrolling.
    m_list->setWordWrap(true);
    m_list->setUniformRowHeights(false);
    m_list->setTextElideMode(Qt::ElideNone);
    m_list->setTabKeyNavigation(false);
    m_list->setAllColumnsShowFocus(true);
    m_list->header()->setStretchLastSection(true);
    m_list->header()->setSectionResizeMode(QHeaderView::Interactive);
    const QFontMetrics metrics = m_list->fontMetrics();
    m_list->setColumnWidth(kBandsColumn, kPictureSize.width() + 12);
    m_list->setColumnWidth(kValueColumn, metrics.horizontalAdvance(QStringLiteral("4,75 кОм ±0,05%")) + 8);
    m_list->setColumnWidth(kKindColumn, metrics.horizontalAdvance(QStringLiteral("полоса 4: коричневый")) + 12);
    m_list->setColumnWidth(kPreferredColumn, metrics.horizontalAdvance(QStringLiteral("В ряду допуска")) + 16);
    // Rows are as tall as their wrapped texts in the columns' widths.
    connect(m_list->header(), &QHeaderView::sectionResized, m_list, [list = m_list] { list->doItemsLayout(); });
    m_list->setMinimumHeight(metrics.height() * 6);
    sayCurrentRowOnFocus(m_list);
}

void ReadingsWindow::showEvent(QShowEvent* event)
{
    if (m_stale) {
        m_stale = false;
        setRow(m_pending);
    }
    ToolWindow::showEvent(event);
    // Once the window is up and active, which would give the focus back to
    // the control that last had it.
    QMetaObject::invokeMethod(
        this, [this] { (m_verdict->isVisible() ? m_verdict : m_error)->setFocus(Qt::OtherFocusReason); },
        Qt::QueuedConnection);
}

void ReadingsWindow::follow(const ui::CompletedReading& reading)
{
    if (!m_following) {
        return;
    }
    if (!isVisible()) {
        m_pending = reading.bands;
        m_stale = true;
        return;
    }
    setRow(reading.bands);
}

void ReadingsWindow::chooseBands(const std::vector<marking::BandColour>& bands)
{
    m_stale = false;
    setRow(bands);
    m_following = false;
}

void ReadingsWindow::setRow(const std::vector<marking::BandColour>& bands)
{
    m_setting = true;
    m_bandCount->setCurrentIndex(m_bandCount->findData(static_cast<int>(bands.size())));
    for (std::size_t k = 0; k < m_bands.size() && k < bands.size(); ++k) {
        m_bands.at(k)->setCurrentIndex(m_bands.at(k)->findData(static_cast<int>(bands[k])));
    }
    showBandCount(static_cast<int>(bands.size()));
    m_setting = false;
    refresh();
}

void ReadingsWindow::showBandCount(int count)
{
    for (std::size_t k = 0; k < m_bands.size(); ++k) {
        const bool shown = static_cast<int>(k) < count;
        m_bands.at(k)->setVisible(shown);
        m_bandCaptions.at(k)->setVisible(shown);
    }
}

std::vector<marking::BandColour> ReadingsWindow::chosenBands() const
{
    std::vector<marking::BandColour> bands;
    const int count = m_bandCount->currentData().toInt();
    bands.reserve(static_cast<std::size_t>(count));
    for (int k = 0; k < count; ++k) {
        bands.push_back(
            static_cast<marking::BandColour>(m_bands.at(static_cast<std::size_t>(k))->currentData().toInt()));
    }
    return bands;
}

void ReadingsWindow::userChanged()
{
    if (m_setting) {
        return;
    }
    m_following = false;
    m_stale = false;
    showBandCount(m_bandCount->currentData().toInt());
    refresh();
}

void ReadingsWindow::refresh()
{
    m_list->clear();
    static_cast<const BandsDelegate*>(m_list->itemDelegate())->forget();
    const std::vector<marking::BandColour> bands = chosenBands();
    const auto readings = marking::readingsOf(bands);
    const QString said = readings ? QString() : qtext(readings.message);
    const bool refusalChanged = said != m_error->text();
    showMessage(m_error, said);
    const std::string separator = decimalSeparator();
    // Set once, and only when it changes: a wrapped label lays its text out
    // again at each new text, and the verdict is mostly the same from one
    // reading to the next.
    const QString verdict = readings ? qtext(marking::verdictLine(*readings, separator)) : QString();
    const bool verdictChanged = verdict != m_verdict->text();
    m_verdict->setText(verdict);
    m_verdict->setVisible(bool(readings));
    // The user changing a band here hears the new answer where they are.
    if (verdictChanged || refusalChanged) {
        announce(this, readings ? verdict : said);
    }
    if (!readings) {
        return;
    }
    const bool likelyFirst = readings->verdict != marking::Verdict::CannotTell;
    QList<QTreeWidgetItem*> items;
    items.reserve(static_cast<qsizetype>(readings->list.size()));
    for (const marking::OtherReading& other : readings->list) {
        const marking::BandReading& r = other.reading;
        auto* item = new QTreeWidgetItem;
        QVariantList colours;
        for (const marking::BandColour colour : r.bands) {
            colours << static_cast<int>(colour);
        }
        item->setData(kBandsColumn, kBandsRole, colours);
        item->setData(kBandsColumn, kLineRole, qtext(marking::otherReadingLine(other, separator)));
        item->setText(kBandsColumn, bandNamesText(r.bands));
        item->setToolTip(kBandsColumn, item->text(kBandsColumn));
        item->setText(kValueColumn, qtext(marking::readingLine(r, separator)));
        item->setText(kKindColumn, qtext(marking::readingKindText(other)));
        const std::string doubt = marking::doubtText(other, separator);
        item->setText(kPreferredColumn, (other.preferred ? QStringLiteral("да") : QStringLiteral("нет")) +
                                            (doubt.empty() ? QString() : QStringLiteral("; ") + qtext(doubt)));
        item->setText(kSeriesColumn, seriesNames(other.seriesMask));
        // Each cell says its column to a screen reader, as a row is read cell by cell.
        for (int column = 0; column < kColumns; ++column) {
            item->setData(column, Qt::AccessibleTextRole,
                          m_list->headerItem()->text(column) + QStringLiteral(": ") + item->text(column));
        }
        if (likelyFirst && items.isEmpty()) {
            QFont bold = m_list->font();
            bold.setBold(true);
            for (int column = 0; column < kColumns; ++column) {
                item->setFont(column, bold);
            }
        }
        items << item;
    }
    m_list->addTopLevelItems(items);
}

QString ReadingsWindow::listText() const
{
    const auto readings = marking::readingsOf(chosenBands());
    if (!readings) {
        return qtext(readings.message);
    }
    QStringList lines;
    for (const std::string& line : marking::readingsLines(*readings, decimalSeparator())) {
        lines << qtext(line);
    }
    return lines.join(QLatin1Char('\n'));
}

QString ReadingsWindow::selectedText() const
{
    QStringList lines;
    for (int i = 0; i < m_list->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* item = m_list->topLevelItem(i);
        if (item->isSelected()) {
            lines << item->data(kBandsColumn, kLineRole).toString();
        }
    }
    return lines.join(QLatin1Char('\n'));
}

QString ReadingsWindow::copiedText() const
{
    const QString selected = selectedText();
    return selected.isEmpty() ? listText() : selected;
}

} // namespace quorbel::tools
