#include "tools/log_window.h"

#include "log/log_csv.h"
#include "log/reading_log.h"
#include "tools/band_picture.h"
#include "tools/label_sheet.h"
#include "tools/spoken.h"
#include "ui/safe_save.h"

#include <QAbstractTableModel>
#include <QBuffer>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHash>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPageLayout>
#include <QPdfWriter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QScrollBar>
#include <QSpinBox>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QTextBoundaryFinder>
#include <QVBoxLayout>
#include <QValidator>

#include <algorithm>
#include <array>
#include <functional>

namespace quorbel::tools {

namespace {

QString fromStd(const std::string& text)
{
    return QString::fromStdString(text);
}

// The table's keys: Tab leaves it, Enter does nothing to a row, and delete
// and the note's F2 act on the selected rows (Ctrl+C is the window's).
class LogTable final : public QTableView {
public:
    explicit LogTable(QWidget* parent) : QTableView(parent) { setTabKeyNavigation(false); }

    std::function<void()> onDelete;
    std::function<void()> onEditNote;

    // Commits and closes an open editor.
    void finishEditing()
    {
        if (QWidget* editor = state() == EditingState ? indexWidget(currentIndex()) : nullptr) {
            commitData(editor);
            closeEditor(editor, QAbstractItemDelegate::NoHint);
        }
    }

    // A reading more goes on top while the top of the log is on screen:
    // every row shown moves down one. They are moved as they are painted, and
    // only the new one is painted, instead of laying out the text of every
    // cell on screen again at each reading. `change` puts the row in the model.
    void addOnTop(const std::function<void()>& change)
    {
        if (verticalScrollBar()->value() != 0 || state() != NoState) {
            change();
            return;
        }
        // Moved before the change, so that whatever was waiting to be painted
        // moves with the rows it belongs to; the strip left at the top is
        // painted, with the new row in it.
        viewport()->scroll(0, rowHeight(0));
        m_rowsBefore = model()->rowCount();
        m_movedDown = true;
        change();
        executeDelayedItemsLayout(); // now, while the layout knows the rows were moved
        m_movedDown = false;
    }

protected:
    void doItemsLayout() override
    {
        if (!m_movedDown) {
            QTableView::doItemsLayout();
            return;
        }
        // At the limit the oldest row left as the new one came: the scroll
        // bars stay as they are, and setting them again would paint them again.
        if (model()->rowCount() != m_rowsBefore) {
            updateGeometries();
        }
        verticalHeader()->setUpdatesEnabled(true); // as QTableView's own layout does after a removal
    }
    void keyPressEvent(QKeyEvent* event) override
    {
        if (state() == EditingState) {
            QTableView::keyPressEvent(event);
            return;
        }
        if (event->matches(QKeySequence::Delete) || event->key() == Qt::Key_Delete) {
            onDelete();
        } else if (event->key() == Qt::Key_F2 && event->modifiers() == Qt::NoModifier) {
            onEditNote();
        } else if ((event->key() == Qt::Key_Tab || event->key() == Qt::Key_Backtab) &&
                   (event->modifiers() & Qt::ControlModifier) != 0) {
            // Ctrl+Tab leaves the table too, as it leaves a text box.
            focusNextPrevChild(event->key() == Qt::Key_Tab && (event->modifiers() & Qt::ShiftModifier) == 0);
        } else if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
            // Taken here: in a dialog Enter would press a button.
        } else {
            QTableView::keyPressEvent(event);
            return;
        }
        event->accept();
    }

private:
    bool m_movedDown = false;
    int m_rowsBefore = 0;
};

// Characters as the log file counts them: code points, a surrogate pair
// being one.
qsizetype characters(QStringView text)
{
    return std::ranges::count_if(text, [](QChar c) { return !c.isLowSurrogate(); });
}

// A note's editor holds no more than a note may, counted as the file counts
// it. An edit that would hold more keeps of what it brought as much as fits,
// in whole characters as a reader sees them (an emoji, a letter with its
// accent), as a line edit's length limit does with its UTF-16 units.
class NoteLimit final : public QValidator {
public:
    using QValidator::QValidator;

    State validate(QString& input, int& pos) const override
    {
        const auto limit = static_cast<qsizetype>(log::kLogNoteMax);
        if (characters(input) > limit) {
            // What the edit changed: the text between what it kept at both ends.
            qsizetype head = 0;
            while (head < m_last.size() && head < input.size() && m_last[head] == input[head]) {
                ++head;
            }
            qsizetype tail = 0;
            while (tail < m_last.size() - head && tail < input.size() - head &&
                   m_last[m_last.size() - 1 - tail] == input[input.size() - 1 - tail]) {
                ++tail;
            }
            // Both ends on a character's edge, never inside one.
            QTextBoundaryFinder graphemes(QTextBoundaryFinder::Grapheme, input);
            graphemes.setPosition(head);
            if (!graphemes.isAtBoundary()) {
                head = std::max<qsizetype>(0, graphemes.toPreviousBoundary());
            }
            graphemes.setPosition(input.size() - tail);
            if (!graphemes.isAtBoundary()) {
                const qsizetype next = graphemes.toNextBoundary();
                tail = next < 0 ? 0 : input.size() - next;
            }
            if (characters(QStringView(input).left(head)) + characters(QStringView(input).right(tail)) > limit) {
                head = 0; // the text was over the limit before: cut it at the limit
                tail = 0;
            }
            graphemes.setPosition(head);
            qsizetype end = head;
            for (qsizetype next = head; next >= 0 && next <= input.size() - tail; next = graphemes.toNextBoundary()) {
                if (characters(QStringView(input).left(next)) + characters(QStringView(input).right(tail)) > limit) {
                    break;
                }
                end = next;
            }
            input = input.left(end) + input.right(tail);
            pos = static_cast<int>(end);
        }
        m_last = input;
        return Acceptable;
    }

private:
    mutable QString m_last; // the text as last accepted
};

class NoteDelegate final : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    // Enter commits the note and closes the editor at once. Qt's delegate
    // does it from the event queue, and a window closed or a reading made
    // before the queue runs closes the editor first, leaving the queued
    // commit an editor the view no longer has.
    bool eventFilter(QObject* object, QEvent* event) override
    {
        auto* editor = qobject_cast<QLineEdit*>(object);
        if (editor != nullptr && event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            if (key == Qt::Key_Return || key == Qt::Key_Enter) {
                Q_EMIT commitData(editor);
                Q_EMIT closeEditor(editor, QAbstractItemDelegate::SubmitModelCache);
                return true;
            }
        }
        return QStyledItemDelegate::eventFilter(object, event);
    }

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        QWidget* editor = QStyledItemDelegate::createEditor(parent, option, index);
        if (auto* line = qobject_cast<QLineEdit*>(editor)) {
            line->setValidator(new NoteLimit(line));
            line->setAccessibleName(QStringLiteral("Заметка"));
        }
        return editor;
    }
};

// "запись", "записи", "записей" for `count`.
QString entriesWord(std::size_t count)
{
    const std::size_t tens = count % 100;
    const std::size_t ones = count % 10;
    if (ones == 1 && tens != 11) {
        return QStringLiteral("запись");
    }
    if (ones >= 2 && ones <= 4 && (tens < 12 || tens > 14)) {
        return QStringLiteral("записи");
    }
    return QStringLiteral("записей");
}

// Asks `question` with `action` and «Отмена», Отмена the default; true for `action`.
bool confirmed(QWidget* parent, const QString& question, const QString& action)
{
    QMessageBox box(QMessageBox::Warning, QStringLiteral("Журнал прочтений"), question, QMessageBox::NoButton, parent);
    QPushButton* yes = box.addButton(action, QMessageBox::DestructiveRole);
    QPushButton* cancel = box.addButton(QStringLiteral("Отмена"), QMessageBox::RejectRole);
    yes->setObjectName(QStringLiteral("confirm"));
    cancel->setObjectName(QStringLiteral("cancel"));
    box.setDefaultButton(cancel);
    box.setEscapeButton(cancel);
    box.exec();
    return box.clickedButton() == yes;
}

} // namespace

// The log's entries as rows, newest first; a row's texts and picture are
// made only when the view asks for them.
class LogModel final : public QAbstractTableModel {
public:
    LogModel(ui::ToolHost& host, QObject* parent) : QAbstractTableModel(parent), m_host(host) {}

    [[nodiscard]] int rowCount(const QModelIndex& parent = {}) const override
    {
        return parent.isValid() ? 0 : static_cast<int>(m_rows);
    }
    [[nodiscard]] int columnCount(const QModelIndex& parent = {}) const override
    {
        return parent.isValid() ? 0 : LogWindow::ColumnCount;
    }
    // The entry of `row`, null while the model is behind the log.
    [[nodiscard]] const log::LogEntry* entry(int row) const
    {
        const std::vector<log::LogEntry>& entries = m_host.logEntries();
        if (row < 0 || entries.size() != m_rows || static_cast<std::size_t>(row) >= m_rows) {
            return nullptr;
        }
        return &entries[entryIndex(row)];
    }
    [[nodiscard]] std::size_t entryIndex(int row) const { return m_rows - 1 - static_cast<std::size_t>(row); }

    [[nodiscard]] QVariant data(const QModelIndex& index, int role) const override
    {
        const log::LogEntry* row = entry(index.row());
        if (row == nullptr) {
            return {};
        }
        const int column = index.column();
        // The tooltip shows a text its column is too narrow for.
        if (role == Qt::DisplayRole || role == Qt::EditRole || (role == Qt::ToolTipRole && column != LogWindow::Time)) {
            switch (column) {
            case LogWindow::Time: return fromStd(row->time);
            case LogWindow::Bands: return bandNamesText(row->bands);
            case LogWindow::Answer: return fromStd(row->answer);
            case LogWindow::Verdict: return fromStd(row->verdict);
            case LogWindow::Note: return fromStd(row->note);
            default: return {};
            }
        }
        if (column == LogWindow::Bands && role == Qt::DecorationRole) {
            return icon(row->bands);
        }
        if (role == Qt::AccessibleTextRole) {
            // Each cell with its column's name: a screen reader reads a whole row at once.
            const QString header = headerData(column, Qt::Horizontal, Qt::DisplayRole).toString();
            const QString text =
                column == LogWindow::Bands ? bandsAccessibleName(row->bands) : data(index, Qt::DisplayRole).toString();
            if (!text.isEmpty()) {
                return header + QStringLiteral(": ") + text;
            }
            // No verdict is no check made, not a check failed.
            return header +
                   (column == LogWindow::Verdict ? QStringLiteral(": не проводилась") : QStringLiteral(": нет"));
        }
        return {};
    }
    [[nodiscard]] QVariant headerData(int section, Qt::Orientation orientation, int role) const override
    {
        if (orientation != Qt::Horizontal || (role != Qt::DisplayRole && role != Qt::AccessibleTextRole)) {
            return QAbstractTableModel::headerData(section, orientation, role);
        }
        static const QStringList kNames{QStringLiteral("Время"), QStringLiteral("Полосы"), QStringLiteral("Ответ"),
                                        QStringLiteral("Проверка"), QStringLiteral("Заметка")};
        return kNames.value(section);
    }
    [[nodiscard]] Qt::ItemFlags flags(const QModelIndex& index) const override
    {
        const Qt::ItemFlags flags = QAbstractTableModel::flags(index);
        return index.column() == LogWindow::Note ? flags | Qt::ItemIsEditable : flags;
    }
    bool setData(const QModelIndex& index, const QVariant& value, int role) override
    {
        if (role != Qt::EditRole || index.column() != LogWindow::Note || entry(index.row()) == nullptr) {
            return false;
        }
        m_host.setLogNote(entryIndex(index.row()), value.toString().toStdString());
        return true;
    }

    void reload()
    {
        beginResetModel();
        const std::vector<log::LogEntry>& entries = m_host.logEntries();
        m_rows = entries.size();
        m_newest = entries.empty() ? std::nullopt : std::optional<log::LogEntry>(entries.back());
        endResetModel();
    }
    // After a change of the log: one reading more goes on top, the oldest
    // leaving at the limit; a changed note changes its cell; else all again.
    void follow()
    {
        const std::vector<log::LogEntry>& entries = m_host.logEntries();
        if (addsOneMore()) {
            if (entries.size() == m_rows) {
                beginRemoveRows({}, static_cast<int>(m_rows) - 1, static_cast<int>(m_rows) - 1);
                --m_rows;
                endRemoveRows();
            }
            beginInsertRows({}, 0, 0);
            ++m_rows;
            m_newest = entries.back();
            endInsertRows();
            return;
        }
        if (entries.size() == m_rows && m_rows > 0) {
            m_newest = entries.back();
            Q_EMIT dataChanged(index(0, 0), index(static_cast<int>(m_rows) - 1, LogWindow::ColumnCount - 1));
        } else {
            reload();
        }
    }
    // Whether the log changed by one reading more since the model last followed it.
    [[nodiscard]] bool addsOneMore() const
    {
        const std::vector<log::LogEntry>& entries = m_host.logEntries();
        return m_newest && entries.size() >= 2 && entries[entries.size() - 2] == *m_newest &&
               (entries.size() == m_rows + 1 || (entries.size() == m_rows && m_rows == log::kLogLimit));
    }

private:
    QIcon icon(const std::vector<marking::BandColour>& bands) const
    {
        QByteArray key;
        for (const marking::BandColour band : bands) {
            key += static_cast<char>(band);
        }
        auto found = m_icons.find(key);
        if (found == m_icons.end()) {
            // The same picture when selected: the highlight must not tint the colours.
            const QPixmap picture = bandPixmap(bands, QSize(72, 16), qApp->devicePixelRatio());
            QIcon made;
            made.addPixmap(picture, QIcon::Normal);
            made.addPixmap(picture, QIcon::Selected);
            made.addPixmap(picture, QIcon::Active);
            found = m_icons.insert(key, made);
        }
        return *found;
    }

    ui::ToolHost& m_host;
    std::size_t m_rows = 0;
    std::optional<log::LogEntry> m_newest;
    mutable QHash<QByteArray, QIcon> m_icons; // one a band row, few in a log
};

LogWindow::LogWindow(ui::ToolHost& host)
    : ToolWindow(host, QStringLiteral("Журнал прочтений"), "LogWindow"), m_host(host),
      m_notice(messageLabel(this, "notice")), m_model(new LogModel(host, this)), m_table(new LogTable(this)),
      m_sheet(new QComboBox(this)), m_first(new QSpinBox(this)),
      m_cmdNote(new QPushButton(QStringLiteral("За&метка…"), this)),
      m_cmdDelete(new QPushButton(QStringLiteral("&Удалить…"), this))
{
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_notice);

    setUpTable();
    layout->addWidget(m_table);

    layout->addLayout(labelSheetRow());

    auto* cmdCsv = new QPushButton(QStringLiteral("Сохранить &CSV…"), this);
    auto* cmdPrint = new QPushButton(QStringLiteral("&Печать…"), this);
    auto* cmdClear = new QPushButton(QStringLiteral("&Очистить…"), this);
    m_cmdNote->setObjectName(QStringLiteral("cmdNote"));
    m_cmdNote->setToolTip(QStringLiteral("Заметка к выбранному прочтению, например куда пошла деталь (F2)"));
    m_cmdDelete->setObjectName(QStringLiteral("cmdDelete"));
    m_cmdDelete->setToolTip(QStringLiteral("Удалить выбранные прочтения из журнала (Del)"));
    cmdCsv->setObjectName(QStringLiteral("cmdCsv"));
    cmdPrint->setObjectName(QStringLiteral("cmdPrint"));
    cmdClear->setObjectName(QStringLiteral("cmdClear"));
    // No default button: Enter on a row must close nothing.
    addButtonRow(layout, {m_cmdNote, m_cmdDelete, cmdCsv, cmdPrint, cmdClear}, [this] { return copiedText(); });
    copyButton()->setToolTip(QStringLiteral("Выбранные строки, а если ни одна не выбрана, весь журнал"));

    // The order on screen: table, sheet row, buttons left to right.
    QWidget* previous = m_table;
    for (QWidget* next : std::initializer_list<QWidget*>{m_sheet, m_first, copyButton(), m_cmdNote, m_cmdDelete, cmdCsv,
                                                         cmdPrint, cmdClear, closeButton()}) {
        setTabOrder(previous, next);
        previous = next;
    }

    connect(m_cmdNote, &QPushButton::clicked, this, &LogWindow::editNote);
    connect(m_cmdDelete, &QPushButton::clicked, this, &LogWindow::askDelete);
    connect(cmdCsv, &QPushButton::clicked, this, &LogWindow::chooseCsvFile);
    connect(cmdPrint, &QPushButton::clicked, this, &LogWindow::choosePrinter);
    connect(cmdClear, &QPushButton::clicked, this, &LogWindow::askClear);
    connect(m_table, &QTableView::doubleClicked, this, &LogWindow::editNote);
    connect(m_table->selectionModel(), &QItemSelectionModel::selectionChanged, this, &LogWindow::selectionChanged);
    connect(m_model, &QAbstractItemModel::modelReset, this, &LogWindow::selectionChanged);
    host.onLogChanged([this] { logChanged(); });
    setOpeningSize({980, 440});
    m_stale = true; // built on the first showing
    selectionChanged();
}

void LogWindow::setUpTable()
{
    auto* table = static_cast<LogTable*>(m_table);
    table->setObjectName(QStringLiteral("entries"));
    table->setModel(m_model);
    table->setItemDelegateForColumn(Note, new NoteDelegate(table));
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    table->setSelectionMode(QAbstractItemView::ExtendedSelection);
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->setIconSize(QSize(72, 16));
    table->setWordWrap(false);
    table->verticalHeader()->hide();
    // Rows of one height: the view never measures a row it does not show.
    table->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    table->verticalHeader()->setDefaultSectionSize(std::max(20, fontMetrics().height() + 6));
    // The columns are fitted to their texts when the window is first shown.
    table->horizontalHeader()->setStretchLastSection(true);
    table->setAccessibleName(QStringLiteral("Прочтения"));
    sayCurrentRowOnFocus(table);
    table->onDelete = [this] { askDelete(); };
    table->onEditNote = [this] { editNote(); };
}

QHBoxLayout* LogWindow::labelSheetRow()
{
    auto* sheetRow = new QHBoxLayout;
    auto* sheetLabel = new QLabel(QStringLiteral("&Лист этикеток:"), this);
    for (const LabelSheet& sheet : kLabelSheets) {
        m_sheet->addItem(QString::fromUtf8(sheet.name));
    }
    m_sheet->setObjectName(QStringLiteral("sheet"));
    sheetLabel->setBuddy(m_sheet);
    auto* firstLabel = new QLabel(QStringLiteral("&Начать с этикетки:"), this);
    m_first->setObjectName(QStringLiteral("firstLabel"));
    m_first->setRange(1, kLabelSheets[0].columns * kLabelSheets[0].rows);
    m_first->setToolTip(QStringLiteral("Для листа, с которого часть этикеток уже снята: номер первой свободной, "
                                       "по строкам слева направо"));
    firstLabel->setBuddy(m_first);
    connect(m_sheet, &QComboBox::currentIndexChanged, this, [this](int index) {
        const LabelSheet& sheet = kLabelSheets[static_cast<std::size_t>(std::max(0, index))];
        m_first->setMaximum(sheet.columns * sheet.rows);
    });
    sheetRow->addWidget(sheetLabel);
    sheetRow->addWidget(m_sheet);
    sheetRow->addSpacing(12);
    sheetRow->addWidget(firstLabel);
    sheetRow->addWidget(m_first);
    sheetRow->addStretch();
    return sheetRow;
}

LogWindow::~LogWindow()
{
    static_cast<LogTable*>(m_table)->finishEditing();
}

void LogWindow::selectionChanged()
{
    const bool any = m_table->selectionModel()->hasSelection();
    m_cmdDelete->setEnabled(any);
    m_cmdNote->setEnabled(m_table->currentIndex().isValid() || any);
}

void LogWindow::logChanged()
{
    // A reading completes in the main window: the log window must not slow
    // the click down. Hidden, it catches up when shown.
    if (!isVisible()) {
        m_stale = true;
        return;
    }
    if (m_model->addsOneMore()) {
        static_cast<LogTable*>(m_table)->addOnTop([this] { m_model->follow(); });
    } else {
        m_model->follow();
    }
    showNotice(m_ownNotice);
}

void LogWindow::showEvent(QShowEvent* event)
{
    if (m_stale) {
        m_model->reload();
        m_stale = false;
        showNotice(m_ownNotice);
    }
    if (!m_columnsFitted) {
        m_columnsFitted = true;
        fitColumns();
    }
    if (!m_table->currentIndex().isValid() && m_model->rowCount() > 0) {
        // The newest row is where the arrows start, and what a screen reader reads
        // first; it is not selected, so copying and printing still take everything.
        m_table->selectionModel()->setCurrentIndex(m_model->index(0, 0), QItemSelectionModel::NoUpdate);
    }
    ToolWindow::showEvent(event);
}

void LogWindow::fitColumns()
{
    // As wide as the texts of the rows in sight; an empty log as wide as
    // the usual readings need.
    const QFontMetrics metrics = m_table->fontMetrics();
    const int margin = 2 * (style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, m_table) + 1) + 6;
    const int picture = m_table->iconSize().width() + 2 * margin;
    std::array<int, ColumnCount> wanted{};
    const int inSight = m_table->viewport()->height() / std::max(1, m_table->verticalHeader()->defaultSectionSize());
    const auto measure = [&](int column, const QString& text) {
        wanted.at(column) = std::max(wanted.at(column), metrics.horizontalAdvance(text));
    };
    for (int row = 0; row < std::min(m_model->rowCount(), inSight + 1); ++row) {
        for (int column = 0; column < ColumnCount; ++column) {
            measure(column, m_model->index(row, column).data().toString());
        }
    }
    if (m_model->rowCount() == 0) {
        measure(Time, QStringLiteral("2026-12-24 09:05:07"));
        measure(Bands, QStringLiteral("коричневый оранжевый фиолетовый коричневый красный"));
        measure(Answer, QStringLiteral("2,27 кОм ±0,25% TKC = 15 ppm/C"));
        measure(Verdict, QStringLiteral("Номинал соответствует ряду номиналов Е12"));
    }
    QHeaderView* header = m_table->horizontalHeader();
    for (int column = 0; column < ColumnCount; ++column) {
        const QString title = m_model->headerData(column, Qt::Horizontal, Qt::DisplayRole).toString();
        wanted.at(column) = std::max(wanted.at(column), metrics.horizontalAdvance(title)) + margin;
    }
    wanted.at(Bands) += picture;
    // The time and the answer whole; the bands, the verdict and the note share
    // the rest, the widest cut first, down to no less than each of the others
    // gets. A text cut short ends with «…», whole in its tooltip and to a
    // screen reader.
    int left = m_table->viewport()->width() - wanted.at(Time) - wanted.at(Answer);
    std::array<int, 3> shared{Bands, Verdict, Note};
    std::ranges::sort(shared, {}, [&](int column) { return wanted.at(column); });
    for (std::size_t i = 0; i < shared.size(); ++i) {
        const int even = left / static_cast<int>(shared.size() - i);
        const int column = shared.at(i);
        wanted.at(column) = std::max(std::min(wanted.at(column), even), metrics.averageCharWidth() * 6);
        left -= wanted.at(column);
    }
    for (const int column : {Time, Bands, Answer, Verdict}) {
        header->resizeSection(column, wanted.at(column));
    }
}

void LogWindow::showNotice(const QString& text)
{
    QString line = text;
    if (line.isEmpty()) {
        line = m_host.logNotice();
    }
    showMessage(m_notice, line);
}

std::vector<std::size_t> LogWindow::selectedEntries() const
{
    QModelIndexList rows = m_table->selectionModel()->selectedRows();
    std::ranges::sort(rows, [](const QModelIndex& a, const QModelIndex& b) { return a.row() < b.row(); });
    std::vector<std::size_t> indices;
    for (const QModelIndex& row : rows) {
        if (m_model->entry(row.row()) != nullptr) {
            indices.push_back(m_model->entryIndex(row.row()));
        }
    }
    return indices;
}

QString LogWindow::copiedText() const
{
    std::vector<int> rows;
    for (const QModelIndex& row : m_table->selectionModel()->selectedRows()) {
        rows.push_back(row.row());
    }
    std::ranges::sort(rows);
    if (rows.empty()) {
        for (int row = 0; row < m_model->rowCount(); ++row) {
            rows.push_back(row);
        }
    }
    QStringList lines;
    for (const int row : rows) {
        QStringList fields;
        for (int column = 0; column < ColumnCount; ++column) {
            fields << m_model->index(row, column).data().toString();
        }
        lines << fields.join(QLatin1Char('\t'));
    }
    return lines.join(QLatin1Char('\n'));
}

bool LogWindow::saved(const QString& path, std::string_view bytes, const QString& what)
{
    // Only a plain file, or a new one, is written; a link to a device or a
    // FIFO is refused, never replaced.
    const std::optional<settings::SaveFailure> failure = ui::saveWhole(path, bytes);
    m_ownNotice = failure ? QStringLiteral("Не удалось сохранить %1 в файл «%2»: %3.")
                                .arg(what, QDir::toNativeSeparators(path),
                                     QString::fromStdString(settings::saveFailureReason(*failure)))
                          : QString();
    showNotice(m_ownNotice);
    return !failure;
}

bool LogWindow::saveCsv(const QString& path)
{
    m_csvFolder = QFileInfo(path).absolutePath();
    return saved(path, logCsv(m_host.logEntries()), QStringLiteral("журнал"));
}

QString LogWindow::csvFolder() const
{
    if (!m_csvFolder.isEmpty() && QFileInfo(m_csvFolder).isDir()) {
        return m_csvFolder;
    }
    return QDir::homePath();
}

void LogWindow::chooseCsvFile()
{
    const QString path = QFileDialog::getSaveFileName(this, QStringLiteral("Сохранить журнал"),
                                                      QDir(csvFolder()).filePath(QStringLiteral("журнал.csv")),
                                                      QStringLiteral("Таблица CSV (*.csv)"));
    if (!path.isEmpty()) {
        saveCsv(path);
    }
}

bool LogWindow::printLabels(QPrinter& printer)
{
    if (printer.outputFormat() == QPrinter::PdfFormat && !printer.outputFileName().isEmpty()) {
        return savePdf(printer.outputFileName(), printer.pageLayout(), printer.resolution());
    }
    const bool printed = paintLabels(printer, printer.resolution());
    m_ownNotice =
        printed ? QString() : QStringLiteral("Не удалось начать печать на принтере «%1».").arg(printer.printerName());
    showNotice(m_ownNotice);
    return printed;
}

bool LogWindow::savePdf(const QString& path, const QPageLayout& layout, int resolution)
{
    // Drawn in memory first: the PDF writer does not report a failed write,
    // so the file is written by the one safe writer, whose count is checked.
    QBuffer pdf;
    pdf.open(QIODevice::WriteOnly);
    {
        QPdfWriter writer(&pdf);
        writer.setPageLayout(layout);
        writer.setResolution(resolution);
        writer.setCreator(QStringLiteral("Quorbel"));
        writer.setTitle(QStringLiteral("Этикетки"));
        if (!paintLabels(writer, resolution)) {
            m_ownNotice = QStringLiteral("Не удалось подготовить этикетки к сохранению в файл «%1».")
                              .arg(QDir::toNativeSeparators(path));
            showNotice(m_ownNotice);
            return false;
        }
    }
    const QByteArray& bytes = pdf.data();
    return saved(path, std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())),
                 QStringLiteral("этикетки"));
}

bool LogWindow::paintLabels(QPagedPaintDevice& printer, int resolution) const
{
    std::vector<log::LogEntry> chosen;
    const std::vector<log::LogEntry>& entries = m_host.logEntries();
    for (const std::size_t index : selectedEntries()) {
        chosen.push_back(entries[index]);
    }
    if (chosen.empty()) {
        chosen.assign(entries.rbegin(), entries.rend());
    }
    const LabelSheet& sheet = kLabelSheets[static_cast<std::size_t>(std::max(0, m_sheet->currentIndex()))];
    return paintLabelSheets(printer, resolution, sheet, m_first->value() - 1, chosen);
}

void LogWindow::choosePrinter()
{
    QPrinter printer(QPrinter::HighResolution);
    // The sheets are A4, their labels placed from the paper's edge.
    printer.setPageSize(QPageSize(QPageSize::A4));
    printer.setFullPage(true);
    QPrintDialog dialog(&printer, this);
    dialog.setWindowTitle(QStringLiteral("Печать этикеток"));
    if (dialog.exec() == QDialog::Accepted) {
        printLabels(printer);
    }
}

void LogWindow::askClear()
{
    const std::size_t count = m_host.logEntries().size();
    if (count == 0) {
        return;
    }
    const QString question =
        count == 1 ? QStringLiteral("Удалить единственную запись журнала? Отменить нельзя.")
                   : QStringLiteral("Удалить все %1 %2 журнала? Отменить нельзя.").arg(count).arg(entriesWord(count));
    if (confirmed(this, question, QStringLiteral("Очистить"))) {
        clearLog();
    }
}

void LogWindow::clearLog()
{
    m_ownNotice.clear();
    m_host.clearLog();
    m_model->reload();
    showNotice(m_ownNotice);
}

void LogWindow::askDelete()
{
    const std::size_t count = selectedEntries().size();
    if (count == 0) {
        return;
    }
    const QString question = count == 1
                                 ? QStringLiteral("Удалить выбранную запись журнала? Отменить нельзя.")
                                 : QStringLiteral("Удалить выбранные записи журнала (%1)? Отменить нельзя.").arg(count);
    if (confirmed(this, question, QStringLiteral("Удалить"))) {
        deleteSelected();
    }
}

void LogWindow::deleteSelected()
{
    const std::vector<std::size_t> indices = selectedEntries();
    if (indices.empty()) {
        return;
    }
    const int top = m_table->selectionModel()->selectedRows().isEmpty()
                        ? 0
                        : std::ranges::min(m_table->selectionModel()->selectedRows(), {}, &QModelIndex::row).row();
    m_host.removeLogEntries(indices);
    // The row that took the first deleted one's place is the current one.
    if (m_model->rowCount() > 0) {
        m_table->setCurrentIndex(m_model->index(std::min(top, m_model->rowCount() - 1), 0));
    }
}

void LogWindow::editNote()
{
    QModelIndex current = m_table->currentIndex();
    if (!current.isValid()) {
        const QModelIndexList rows = m_table->selectionModel()->selectedRows();
        if (rows.isEmpty()) {
            return;
        }
        current = rows.first();
    }
    const QModelIndex note = m_model->index(current.row(), Note);
    m_table->setCurrentIndex(note);
    m_table->scrollTo(note);
    m_table->edit(note);
}

} // namespace quorbel::tools
