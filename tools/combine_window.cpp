/*
 * Runs a window with three tabs: one searches for resistor networks near a value, the other two
 * for resistor pairs that give an output voltage. A search clears its tab's old results, checks
 * the fields, and then either shows a refusal under a field or adds a text line and a picture per
 * result. The network search needs a combiner, which is built ahead on a worker thread when its
 * choices change and is handed over through a shared future. The two pair tabs share their code
 * and differ by PairTab::kind. Since a search replaces the pictures, the tab order is set anew
 * after it.
 */
#include "tools/combine_window.h"

#include "marking/decimal.h"
#include "marking/divider.h"
#include "marking/value_text.h"
#include "tools/fact_list.h"
#include "tools/marking_text.h"
#include "tools/network_picture.h"
#include "tools/spoken.h"

#include <QApplication>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QTabWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <utility>

namespace quorbel::tools {

namespace {

QLineEdit* field(QWidget* parent, const char* name, const QString& text, const QString& placeholder)
{
    auto* edit = new QLineEdit(text, parent);
    edit->setObjectName(QString::fromLatin1(name));
    edit->setPlaceholderText(placeholder);
    edit->setMaxLength(static_cast<int>(marking::kMaxValueTextBytes));
    return edit;
}

// Each item carries its enum value as data, and readers cast currentData() back, so the order of
// the items does not matter. The box starts at E24; code that shows the series' tolerance at the
// start relies on that.
QComboBox* seriesBox(QWidget* parent, const char* name)
{
    auto* box = new QComboBox(parent);
    box->setObjectName(QString::fromLatin1(name));
    for (const marking::Series series : marking::kAllSeries) {
        box->addItem(qtext(marking::seriesName(series)), static_cast<int>(series));
    }
    box->setCurrentIndex(box->findData(static_cast<int>(marking::Series::E24)));
    return box;
}

// A field with its message line under it, as one row of a form; the caption
// names the field for screen readers.
void addFieldRow(QFormLayout* form, const QString& caption, QWidget* field, QLabel* message = nullptr)
{
    auto* box = new QVBoxLayout;
    box->addWidget(field);
    if (message != nullptr) {
        box->addWidget(message);
    }
    auto* label = new QLabel(caption);
    // With a buddy, the letter after & in the caption moves the focus to the field.
    label->setBuddy(field);
    form->addRow(label, box);
    // The accessible name is the caption without its markers: "&Номинал:" becomes "Номинал".
    field->setAccessibleName(QString(caption).remove(QLatin1Char('&')).remove(QLatin1Char(':')));
}

// A page of the tabs: the form above, the results below in a scrolling area
// that itself takes no focus (its pictures do).
QWidget* page(QFormLayout* form, QVBoxLayout*& results)
{
    auto* widget = new QWidget;
    auto* layout = new QVBoxLayout(widget);
    layout->addLayout(form);
    auto* inner = new QWidget;
    results = new QVBoxLayout(inner);
    results->setContentsMargins(0, 0, 0, 0);
    // This stretch stays the last item of the layout: addResult inserts before it and clearResults
    // stops at it.
    results->addStretch();
    auto* scroll = new QScrollArea;
    scroll->setWidget(inner);
    scroll->setWidgetResizable(true);
    scroll->setFocusPolicy(Qt::NoFocus);
    scroll->setFrameShape(QFrame::NoFrame);
    layout->addWidget(scroll, 1);
    return widget;
}

QLabel* resultLine(const QString& text)
{
    auto* label = new QLabel(text);
    label->setWordWrap(true);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return label;
}

// Before the stretch at the end of the results; shown at once, so that Tab
// reaches it before the next event.
void addResult(QVBoxLayout* results, QWidget* widget)
{
    // With only the stretch present count() is 1 and the widget goes in at 0; later ones follow in
    // the order they were added. The layout also gives the widget its parent, so callers may
    // create it without one.
    results->insertWidget(results->count() - 1, widget);
    widget->show();
}

void clearResults(QVBoxLayout* results)
{
    // The one item left is the stretch.
    while (results->count() > 1) {
        QLayoutItem* item = results->takeAt(0);
        // A layout item does not own its widget, so both are deleted, the widget first while the
        // item can still name it. Pointers to these widgets kept elsewhere dangle from here on;
        // the callers clear their lists right after.
        delete item->widget();
        delete item;
    }
}

// A box of values, each with its number as data; `first` (data -1 or 0)
// means none chosen or the default.
QComboBox* choiceBox(QWidget* parent, const char* name, const QString& first, std::initializer_list<int> values,
                     const std::function<QString(int)>& text, int firstData = -1)
{
    // `text` is called only while the box is being filled, so a caller may pass a lambda that
    // captures its locals by reference.
    auto* box = new QComboBox(parent);
    box->setObjectName(QString::fromLatin1(name));
    box->addItem(first, firstData);
    for (const int value : values) {
        box->addItem(text(value), value);
    }
    return box;
}

// The parts' tolerance: the series' own first (its text names it, see
// showSeriesTolerance), then the usual ones, in hundredths of a per cent.
QComboBox* toleranceBox(QWidget* parent, const char* name)
{
    // The first item is still blank here; whoever makes the box calls showSeriesTolerance to fill
    // it in. Of the others, 2000 reads as 20 % and 5 as 0.05 %.
    const std::string separator = decimalSeparator();
    return choiceBox(parent, name, QString(), {2000, 1000, 500, 200, 100, 50, 25, 10, 5}, [&](int hundredths) {
        return qtext(marking::toleranceText(marking::Tolerance{hundredths}, separator));
    });
}

void showSeriesTolerance(QComboBox* tolerance, marking::Series series)
{
    // Only the text changes. The item's data stays -1, so a user who left the box on its first
    // item follows the series when it changes.
    tolerance->setItemText(
        0, QStringLiteral("как у ряда, %1")
               .arg(qtext(marking::toleranceText(marking::seriesTolerance(series), decimalSeparator()))));
}

// The tolerance chosen, the series' own for the first item.
marking::Tolerance chosenTolerance(const QComboBox* tolerance, marking::Series series)
{
    // The data decides, not the position: -1 falls back to the series, while 500 gives
    // Tolerance{500}, that is 5 %.
    const int hundredths = tolerance->currentData().toInt();
    return hundredths < 0 ? marking::seriesTolerance(series) : marking::Tolerance{hundredths};
}

// Two fields in one row of a form, each with its own caption.
void addPairedRow(QFormLayout* form, const QString& caption, QWidget* field, const QString& secondCaption,
                  QWidget* second, QLabel* message = nullptr)
{
    auto* row = new QHBoxLayout;
    row->addWidget(field, 1);
    auto* secondLabel = new QLabel(secondCaption);
    secondLabel->setBuddy(second);
    row->addWidget(secondLabel);
    row->addWidget(second, 1);
    auto* label = new QLabel(caption);
    label->setBuddy(field);
    // The message line goes below both fields, across the width of the row.
    if (message != nullptr) {
        auto* box = new QVBoxLayout;
        box->addLayout(row);
        box->addWidget(message);
        form->addRow(label, box);
    } else {
        form->addRow(label, row);
    }
    for (const auto& [widget, text] : {std::pair{field, caption}, std::pair{second, secondCaption}}) {
        widget->setAccessibleName(QString(text).remove(QLatin1Char('&')).remove(QLatin1Char(':')));
    }
}

} // namespace

namespace {

// The divider's tab or the feedback pair's: its fields in a form, and the
// tab's page.
QWidget* pairPage(PairTab& tab, QWidget* window)
{
    const bool feedback = tab.kind == marking::PairKind::Feedback;
    // Both pair tabs live in one window, so their controls need different object names to be found
    // by name.
    const auto named = [&](const char* divider, const char* pair) { return feedback ? pair : divider; };
    const std::string separator = decimalSeparator();
    auto* form = new QFormLayout;
    tab.sourceError = messageLabel(window, named("inputError", "referenceError"));
    tab.error = messageLabel(window, named("dividerError", "feedbackError"));
    tab.totalError = messageLabel(window, named("totalError", "feedbackTotalError"));
    tab.temperatureError = messageLabel(window, named("dividerTemperatureError", "feedbackTemperatureError"));
    if (feedback) {
        tab.references = new QComboBox(window);
        tab.references->setObjectName(QStringLiteral("reference"));
        tab.references->setEditable(true);
        // Without this, Enter in the editable box would add the typed text to its list.
        tab.references->setInsertPolicy(QComboBox::NoInsert);
        for (const std::int64_t microvolts : {600'000, 800'000, 1'000'000, 1'200'000, 1'250'000, 2'500'000}) {
            // "1,0 В" as data sheets write it: a whole number of volts keeps
            // one figure after the separator.
            std::string text = marking::decimalText(microvolts, -6, {separator});
            if (microvolts % 1'000'000 == 0) {
                text += separator + "0";
            }
            tab.references->addItem(qtext(text) + QStringLiteral(" В"));
        }
        // A box selects its first item as soon as it is added; -1 undoes that, so the field starts
        // empty and shows its placeholder.
        tab.references->setCurrentIndex(-1);
        // The box has a line edit only since setEditable(true). With `source` pointing at it,
        // findPairs reads a typed or a chosen reference the same way as the divider's plain field.
        tab.source = tab.references->lineEdit();
        tab.source->setObjectName(QStringLiteral("referenceText"));
        tab.source->setPlaceholderText(QStringLiteral("например, 0,8 или 1,25 В"));
        tab.source->setMaxLength(static_cast<int>(marking::kMaxValueTextBytes));
        // The first item's data is 0 here, not -1: "exact" is a real tolerance of zero, with no
        // series to fall back on.
        tab.sourceTolerance = choiceBox(
            window, "referenceTolerance", QStringLiteral("точное"), {50, 100, 150, 200, 300},
            [&](int hundredths) { return qtext(marking::toleranceText(marking::Tolerance{hundredths}, separator)); },
            0);
        tab.output = field(window, "feedbackOutput", {}, QStringLiteral("например, 3,3 или 5 В"));
        addPairedRow(form, QStringLiteral("Опо&рное напряжение:"), tab.references, QStringLiteral("е&го допуск:"),
                     tab.sourceTolerance, tab.sourceError);
        addFieldRow(form, QStringLiteral("Вы&ходное напряжение:"), tab.output, tab.error);
    } else {
        // A divider leaves `references` and `sourceTolerance` unset; setTabOrders and findPairs
        // test them for null.
        tab.source = field(window, "input", {}, QStringLiteral("например, 12 или 5 В"));
        tab.output = field(window, "output", {}, QStringLiteral("например, 3,3 или 500 мВ"));
        addFieldRow(form, QStringLiteral("&Входное напряжение:"), tab.source, tab.sourceError);
        addFieldRow(form, QStringLiteral("Вы&ходное напряжение:"), tab.output, tab.error);
    }
    tab.series = seriesBox(window, named("dividerSeries", "feedbackSeries"));
    tab.total =
        field(window, named("total", "feedbackTotal"), QStringLiteral("1k..1M"), QStringLiteral("например, 10k..100k"));
    tab.tolerance = toleranceBox(window, named("dividerTolerance", "feedbackTolerance"));
    tab.tcr = choiceBox(
        window, named("dividerTcr", "feedbackTcr"), QStringLiteral("не учитывать"), {5, 10, 15, 25, 50, 100, 200, 250},
        [](int ppm) { return QStringLiteral("±%1 ppm/K").arg(ppm); }, 0);
    tab.temperature = field(window, named("dividerTemperature", "feedbackTemperature"), QStringLiteral("-40..85"),
                            QStringLiteral("например, 0..70"));
    // Matches the TCR box, which starts at 0. The field opens once a TCR above 0 is chosen, and
    // findPairs reads it only then.
    tab.temperature->setEnabled(false);
    tab.rank = new QComboBox(window);
    tab.rank->setObjectName(QString::fromLatin1(named("dividerRank", "feedbackRank")));
    tab.rank->addItem(QStringLiteral("по отклонению номинала"), static_cast<int>(marking::PairRank::Nominal));
    tab.rank->addItem(QStringLiteral("по худшему отклонению"), static_cast<int>(marking::PairRank::WorstCase));
    addFieldRow(form, QStringLiteral("Р&яд:"), tab.series);
    addFieldRow(form, QStringLiteral("&Сумма R1 + R2:"), tab.total, tab.totalError);
    addPairedRow(form, QStringLiteral("Доп&уск:"), tab.tolerance, QStringLiteral("&ТКС:"), tab.tcr);
    addFieldRow(form, QStringLiteral("Те&мпература, °C:"), tab.temperature, tab.temperatureError);
    addFieldRow(form, QStringLiteral("Порядок п&ар:"), tab.rank);
    // seriesBox chose E24 before the signal below was connected, so the first text has to be set
    // by hand.
    showSeriesTolerance(tab.tolerance, marking::Series::E24);
    // The lambdas hold `tab` by reference, so it must live as long as the connections do. Both
    // callers pass a member of the window, which is also the context object.
    QObject::connect(tab.series, &QComboBox::currentIndexChanged, window, [&tab] {
        showSeriesTolerance(tab.tolerance, static_cast<marking::Series>(tab.series->currentData().toInt()));
    });
    QObject::connect(tab.tcr, &QComboBox::currentIndexChanged, window,
                     [&tab] { tab.temperature->setEnabled(tab.tcr->currentData().toInt() > 0); });
    return page(form, tab.results);
}

void clearPairs(PairTab& tab)
{
    // Widgets and pointers go together: a picture left in the list after this would be a deleted
    // widget in the next tab chain.
    clearResults(tab.results);
    tab.pictures.clear();
    tab.lines.clear();
}

} // namespace

CombineWindow::CombineWindow(ui::ToolHost& host)
    : ToolWindow(host, QStringLiteral("Подбор номинала"), "CombineWindow"), m_tabs(new QTabWidget(this)),
      m_target(field(this, "target", {}, QStringLiteral("например, 4k81, 86,6 кОм"))),
      m_series(seriesBox(this, "series")),
      m_range(field(this, "range", QStringLiteral("1..10M"), QStringLiteral("например, 10..1M"))),
      m_parts(new QComboBox(this)), m_tolerance(toleranceBox(this, "tolerance")),
      m_networkError(messageLabel(this, "networkError")), m_rangeError(messageLabel(this, "rangeError")),
      m_cmdFind(new QPushButton(QStringLiteral("&Подобрать"), this))
{
    m_tabs->setObjectName(QStringLiteral("tabs"));
    m_parts->setObjectName(QStringLiteral("parts"));
    // Each item's data is the number of parts itself, so readers need not turn an index into a
    // count.
    for (int parts = 1; parts <= marking::kMaxNetworkParts; ++parts) {
        m_parts->addItem(QString::number(parts), parts);
    }
    // Items count from 1, so index 2 allows up to three parts.
    m_parts->setCurrentIndex(2);
    m_cmdFind->setObjectName(QStringLiteral("cmdFind"));
    // Enter runs the search, from any field; it never closes the window.
    m_cmdFind->setDefault(true);

    auto* networkForm = new QFormLayout;
    addFieldRow(networkForm, QStringLiteral("&Номинал:"), m_target, m_networkError);
    addFieldRow(networkForm, QStringLiteral("Р&яд:"), m_series);
    addFieldRow(networkForm, QStringLiteral("Ди&апазон номиналов:"), m_range, m_rangeError);
    addFieldRow(networkForm, QStringLiteral("Число &резисторов, не больше:"), m_parts);
    addFieldRow(networkForm, QStringLiteral("Доп&уск:"), m_tolerance);
    showSeriesTolerance(m_tolerance, marking::Series::E24);
    // Connected after the box was filled, so building the window does not start a preparation from
    // here; the constructor's last line starts the first one.
    connect(m_series, &QComboBox::currentIndexChanged, this, [this] {
        showSeriesTolerance(m_tolerance, static_cast<marking::Series>(m_series->currentData().toInt()));
        prepareNetworks();
    });
    connect(m_parts, &QComboBox::currentIndexChanged, this, &CombineWindow::prepareNetworks);
    // On leaving the field or pressing Enter, not at each key: a half-typed range such as "1..1"
    // would otherwise start a build of its own.
    connect(m_range, &QLineEdit::editingFinished, this, &CombineWindow::prepareNetworks);
    m_tabs->addTab(page(networkForm, m_networkResults), QStringLiteral("&Цепь"));
    // The kind has to be set before pairPage, which chooses the fields and their names by it.
    m_divider.kind = marking::PairKind::Divider;
    m_tabs->addTab(pairPage(m_divider, this), QStringLiteral("&Делитель"));
    m_feedback.kind = marking::PairKind::Feedback;
    m_tabs->addTab(pairPage(m_feedback, this), QStringLiteral("&Обратная связь"));

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_tabs, 1);
    // The text is made when the lambda is called, so it is that of the tab shown at that moment.
    addButtonRow(layout, {m_cmdFind}, [this] { return plainText(); });
    copyButton()->setEnabled(false);
    setOpeningSize({480, 660});

    connect(m_cmdFind, &QPushButton::clicked, this, &CombineWindow::find);
    // The tabs keep their results apart, so moving from a searched tab to one without results must
    // turn copying off, and back on again on return.
    connect(m_tabs, &QTabWidget::currentChanged, this, [this] { copyButton()->setEnabled(!plainText().isEmpty()); });
    setTabOrders();
    m_target->setFocus();
    // With a single thread the preparations run one after another, so one still queued can find
    // that a newer one has been asked for and skip its work.
    m_pool.setMaxThreadCount(1);
    // Starts building for the default choices at once, while the user is still typing the value.
    prepareNetworks();
}

QString CombineWindow::plainText() const
{
    // In the order in which the constructor adds the tabs; find() relies on the same order.
    const std::array<const QStringList*, 3> lines{&m_networkLines, &m_divider.lines, &m_feedback.lines};
    // The clamp turns the index -1 of a tab widget without a current page into 0. An empty list
    // joins to an empty string, which callers take as nothing to copy.
    return lines.at(static_cast<std::size_t>(std::clamp(m_tabs->currentIndex(), 0, 2)))->join(QLatin1Char('\n'));
}

void CombineWindow::find()
{
    switch (m_tabs->currentIndex()) {
    case 0: findNetworks(); break;
    case 1: findPairs(m_divider); break;
    default: findPairs(m_feedback); break;
    }
    // A refused search has already cleared its lines, so this also turns copying off.
    copyButton()->setEnabled(!plainText().isEmpty());
    // The last result read in order after the fields: Tab from the last field
    // reaches the pictures, then the buttons.
    setTabOrders();
}

void CombineWindow::setTabOrders()
{
    // Each refusal right after its field; hidden, Tab passes it by.
    QList<QWidget*> chain{m_tabs, m_target, m_networkError, m_series, m_range, m_rangeError, m_parts, m_tolerance};
    chain.append(QList<QWidget*>(m_networkPictures.begin(), m_networkPictures.end()));
    for (const PairTab* tab : {&m_divider, &m_feedback}) {
        // For the feedback tab the box itself joins the chain, not the line edit inside it.
        QWidget* source = tab->references != nullptr ? static_cast<QWidget*>(tab->references) : tab->source;
        for (QWidget* field :
             {source, static_cast<QWidget*>(tab->sourceTolerance), static_cast<QWidget*>(tab->sourceError),
              static_cast<QWidget*>(tab->output), static_cast<QWidget*>(tab->error), static_cast<QWidget*>(tab->series),
              static_cast<QWidget*>(tab->total), static_cast<QWidget*>(tab->totalError),
              static_cast<QWidget*>(tab->tolerance), static_cast<QWidget*>(tab->tcr),
              static_cast<QWidget*>(tab->temperature), static_cast<QWidget*>(tab->temperatureError),
              static_cast<QWidget*>(tab->rank)}) {
            // The divider has no source tolerance, so its entry is null.
            if (field != nullptr) {
                chain << field;
            }
        }
        chain.append(QList<QWidget*>(tab->pictures.begin(), tab->pictures.end()));
    }
    chain << copyButton() << m_cmdFind << closeButton();
    setTabChain(chain);
}

void CombineWindow::clearNetworks()
{
    clearResults(m_networkResults);
    m_networkPictures.clear();
    m_networkLines.clear();
}

void CombineWindow::refuse(QLabel* line, const std::string& why)
{
    // Shown first, then announced from the label, so a screen reader gets the same text that is on
    // the screen.
    showMessage(line, qtext(why));
    announce(this, line->text());
}

void CombineWindow::prepareNetworks()
{
    // A range that does not parse is passed over in silence here; findNetworks parses it again and
    // shows the reason when the user searches.
    const auto range = marking::parseValueRange(m_range->text().trimmed().toStdString(), decimalSeparator());
    if (range) {
        // The extra work for pairs is asked for only at the largest number of parts.
        prepare(static_cast<marking::Series>(m_series->currentData().toInt()), *range,
                m_parts->currentData().toInt() == marking::kMaxNetworkParts);
    }
}

bool CombineWindow::prepared(marking::Series series, marking::ValueRange range, bool pairs) const
{
    // valid() is false until the first preparation. One made with pairs also serves a request
    // without them, but not the other way round: stored true and asked false matches, stored false
    // and asked true does not.
    return m_prepared.combiner.valid() && m_prepared.series == series && m_prepared.range.low == range.low &&
           m_prepared.range.high == range.high && (m_prepared.pairs || !pairs);
}

void CombineWindow::prepare(marking::Series series, marking::ValueRange range, bool pairs)
{
    if (prepared(series, range, pairs)) {
        return;
    }
    // Numbers the requests so that a job can tell whether it is still the latest. If 2 and 3 are
    // asked for while 1 is running, job 2 later reads 3, skips its build and leaves the thread to
    // job 3.
    const int number = ++*m_preparations;
    // A promise can only be moved; holding it through a shared pointer keeps the lambda copyable.
    auto promise = std::make_shared<std::promise<PreparedCombiner>>();
    // Replaces the earlier preparation at once. A job still running for that one fulfils its own
    // promise, so its late result cannot end up under the new choices.
    m_prepared = Preparation{series, range, pairs, promise->get_future().share()};
    // The job captures its values and not `this`, so it reads no field or control of the window
    // from the worker thread.
    m_pool.start([promise, series, range, pairs, number, latest = m_preparations, separator = decimalSeparator()] {
        PreparedCombiner made;
        // Built only while it is the one asked for last; a failure leaves it
        // to the search to build.
        if (latest->load() == number) {
            try {
                made = std::make_shared<marking::Outcome<marking::Combiner>>(
                    marking::Combiner::fromSeries(series, range, separator));
                // A series with no value in the range gives an outcome without a value. That is
                // still handed over, since the search shows its message.
                if (made->value && pairs) {
                    made->value->prepare(marking::kMaxNetworkParts);
                }
            } catch (const std::exception&) {
                // The throw may have come from prepare(), after `made` was set; a combiner
                // prepared halfway must not be handed on.
                made.reset();
            }
        }
        // Reached on the skipped and failed paths too, with an empty pointer. Without it, a search
        // waiting on the future would get an exception for a broken promise.
        promise->set_value(std::move(made));
    });
}

void CombineWindow::findNetworks()
{
    // Cleared before the checks, so a refusal does not stand beside the results of an earlier
    // search.
    clearNetworks();
    showMessage(m_networkError, {});
    showMessage(m_rangeError, {});
    const std::string separator = decimalSeparator();
    const QString text = m_target->text().trimmed();
    if (text.isEmpty()) {
        refuse(m_networkError, "Введите номинал, например 4k81 или 86,6 кОм.");
        return;
    }
    const auto target = marking::parseValue(text.toStdString(), separator);
    if (!target) {
        refuse(m_networkError, target.message);
        return;
    }
    const auto range = marking::parseValueRange(m_range->text().trimmed().toStdString(), separator);
    if (!range) {
        refuse(m_rangeError, range.message);
        return;
    }
    const auto series = static_cast<marking::Series>(m_series->currentData().toInt());
    const int parts = m_parts->currentData().toInt();
    // Does nothing when the same choices are already prepared or under way. Afterwards m_prepared
    // holds a valid future for exactly these choices, which the get() below needs.
    prepare(series, *range, parts == marking::kMaxNetworkParts);
    // Four parts of E192 take a moment, and so may the rest of a preparation
    // still under way; the window waits, as a save would.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // Blocks until the worker has delivered. The future is shared, so a later search with the same
    // choices can read it again.
    PreparedCombiner made = m_prepared.combiner.get();
    // An empty pointer means the job delivered no combiner, so it is built here on the window's
    // own thread.
    if (!made) {
        made = std::make_shared<marking::Outcome<marking::Combiner>>(
            marking::Combiner::fromSeries(series, *range, separator));
        // Stored as a future that is already fulfilled, so the next search with these choices
        // finds it like any other preparation.
        std::promise<PreparedCombiner> done;
        done.set_value(made);
        m_prepared.combiner = done.get_future().share();
    }
    if (!made->value) {
        // Override cursors stack, so the one set above must be taken off once on each way out, and
        // before the refusal is shown.
        QApplication::restoreOverrideCursor();
        refuse(m_rangeError, made->message); // the series has no value in the range
        return;
    }
    const auto found = marking::nearestUpTo(*made->value, *target, parts, separator);
    QApplication::restoreOverrideCursor();
    if (!found) {
        refuse(m_networkError, found.message);
        return;
    }
    marking::PartLimits limits;
    qsizetype nearest = -1; // the line of the smallest deviation
    double nearestDeviation = 0;
    // Only the tolerance is set: this tab has no fields for TCR or temperature, so those limits
    // keep their defaults.
    limits.tolerance = chosenTolerance(m_tolerance, series);
    for (const marking::Combination& combination : *found) {
        const QString line = qtext(
            marking::combinationLine(combination, marking::worstCase(combination.network, limits), limits, separator));
        auto* picture = new NetworkPicture(nullptr);
        // Named by the number of parts, not by position: a result of three parts is "network3".
        picture->setObjectName(QStringLiteral("network%1").arg(combination.parts));
        picture->setNetwork(combination.network, line);
        addResult(m_networkResults, resultLine(line));
        addResult(m_networkResults, picture);
        m_networkPictures.push_back(picture);
        m_networkLines << line;
        // Deviations are signed, so their sizes are compared. The strict comparison keeps the
        // earlier line on a tie: for 0.5, -0.2 and 0.2 the second is announced.
        if (nearest < 0 || std::abs(combination.deviation) < nearestDeviation) {
            nearest = m_networkLines.size() - 1;
            nearestDeviation = std::abs(combination.deviation);
        }
    }
    // Still -1 when the search gave an empty list; then there is nothing to announce.
    if (nearest >= 0) {
        announce(this, QStringLiteral("Найдено цепей: %1; точнее всех — %2")
                           .arg(m_networkLines.size())
                           .arg(m_networkLines.at(nearest)));
    }
}

void CombineWindow::findPairs(PairTab& tab)
{
    clearPairs(tab);
    for (QLabel* line : {tab.sourceError, tab.error, tab.totalError, tab.temperatureError}) {
        showMessage(line, {});
    }
    const bool feedback = tab.kind == marking::PairKind::Feedback;
    const std::string separator = decimalSeparator();
    // When both voltages are missing the message goes under the source, the first of the two
    // fields.
    const bool noSource = tab.source->text().trimmed().isEmpty();
    if (noSource || tab.output->text().trimmed().isEmpty()) {
        refuse(noSource ? tab.sourceError : tab.error,
               feedback ? "Введите опорное и выходное напряжение, например 0,8 и 3,3."
                        : "Введите входное и выходное напряжение, например 12 и 3,3.");
        return;
    }
    marking::PairRequest request;
    request.kind = tab.kind;
    // The fields are parsed one by one and the first that fails ends the search, so one message
    // shows at a time.
    const auto source = marking::parseVoltage(tab.source->text().trimmed().toStdString(), separator);
    if (!source) {
        refuse(tab.sourceError, source.message);
        return;
    }
    const auto output = marking::parseVoltage(tab.output->text().trimmed().toStdString(), separator);
    if (!output) {
        refuse(tab.error, output.message);
        return;
    }
    const auto total = marking::parseValueRange(tab.total->text().trimmed().toStdString(), separator);
    if (!total) {
        refuse(tab.totalError, total.message);
        return;
    }
    request.sourceMicrovolts = *source;
    request.outputMicrovolts = *output;
    request.total = *total;
    request.series = static_cast<marking::Series>(tab.series->currentData().toInt());
    request.limits.tolerance = chosenTolerance(tab.tolerance, request.series);
    request.limits.tcrPpm = tab.tcr->currentData().toInt();
    // Text in the disabled temperature field is not parsed, so a mistake left there cannot block a
    // search without TCR.
    if (request.limits.tcrPpm > 0) {
        const auto temperature = marking::parseTemperatureRange(tab.temperature->text().trimmed().toStdString());
        if (!temperature) {
            refuse(tab.temperatureError, temperature.message);
            return;
        }
        request.limits.temperature = *temperature;
    }
    // For a divider the request keeps its default source tolerance.
    if (tab.sourceTolerance != nullptr) {
        request.sourceTolerance = marking::Tolerance{tab.sourceTolerance->currentData().toInt()};
    }
    request.rank = static_cast<marking::PairRank>(tab.rank->currentData().toInt());
    const auto pairs = marking::bestPairs(request, separator);
    // A refusal here concerns the request as a whole, not one field; it is shown under the output
    // voltage.
    if (!pairs) {
        refuse(tab.error, pairs.message);
        return;
    }
    int rank = 0;
    for (const marking::DividerPair& pair : *pairs) {
        const QString line = qtext(marking::pairLine(pair, request, separator));
        auto* picture = new DividerPicture(nullptr);
        // Counted from 1 in the order bestPairs returned them, so the first picture is "divider1"
        // or "feedback1".
        picture->setObjectName(QStringLiteral("%1%2").arg(feedback ? "feedback" : "divider").arg(++rank));
        picture->setPair(pair.upper, pair.lower, line, tab.kind);
        addResult(tab.results, resultLine(line));
        addResult(tab.results, picture);
        // Kept for setTabOrders, which find() calls next to bring the new pictures into the Tab
        // chain.
        tab.pictures.push_back(picture);
        tab.lines << line;
    }
    if (!tab.lines.isEmpty()) {
        // The best pair comes first.
        announce(this, QStringLiteral("Найдено пар: %1; лучшая — %2").arg(tab.lines.size()).arg(tab.lines.first()));
    }
}

} // namespace quorbel::tools
