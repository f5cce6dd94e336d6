#include "ui/accessibility.h"

#include "marking/colour_code.h"
#include "marking/decimal.h"
#include "ui/click_label.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QAccessibleWidget>
#include <QComboBox>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTimer>

namespace quorbel::ui {

namespace {

QString toQString(std::string_view text)
{
    // The length is passed because a string_view need not end in a null character.
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// A swatch is a button to a screen reader: pressing it picks the colour.
class SwatchAccessible final : public QAccessibleWidget {
public:
    explicit SwatchAccessible(ClickLabel* swatch) : QAccessibleWidget(swatch, QAccessible::Button) {}

    [[nodiscard]] QStringList actionNames() const override
    {
        QStringList names = QAccessibleWidget::actionNames();
        names.prepend(pressAction());
        return names;
    }
    void doAction(const QString& actionName) override
    {
        if (actionName == pressAction()) {
            // The cast holds because the constructor takes only a ClickLabel. `click()` sends the
            // same signals as the mouse does, so a press from a screen reader also goes through
            // the confirmation.
            static_cast<ClickLabel*>(widget())->click();
        } else {
            QAccessibleWidget::doAction(actionName);
        }
    }
};

// A combo box as Qt presents it (its list, and its line when editable, as
// children; opening the list as its action), whose choice is its text too: a
// screen reader that finds no selected item in a box reads the box's text as
// its value, and Qt's own box has none, so the choice went unsaid.
class ComboAccessible final : public QAccessibleWidget, public QAccessibleTextInterface {
public:
    explicit ComboAccessible(QComboBox* box) : QAccessibleWidget(box, QAccessible::ComboBox) {}

    void* interface_cast(QAccessible::InterfaceType type) override
    {
        if (type == QAccessible::TextInterface) {
            return static_cast<QAccessibleTextInterface*>(this);
        }
        return QAccessibleWidget::interface_cast(type);
    }

    [[nodiscard]] int childCount() const override { return box()->isEditable() ? 2 : 1; }
    [[nodiscard]] QAccessibleInterface* child(int index) const override
    {
        if (index == 0) {
            return QAccessible::queryAccessibleInterface(box()->view());
        }
        if (index == 1 && box()->isEditable()) {
            return QAccessible::queryAccessibleInterface(box()->lineEdit());
        }
        return nullptr;
    }
    [[nodiscard]] int indexOfChild(const QAccessibleInterface* child) const override
    {
        if (child->object() == box()->view()) {
            return 0;
        }
        return box()->isEditable() && child->object() == box()->lineEdit() ? 1 : -1;
    }
    [[nodiscard]] QAccessibleInterface* childAt(int x, int y) const override
    {
        QLineEdit* line = box()->lineEdit();
        return line != nullptr && QRect(line->mapToGlobal(QPoint(0, 0)), line->size()).contains(x, y) ? child(1)
                                                                                                      : nullptr;
    }

    // Its name is its own where one is given; else, as Qt names a box on
    // Linux, its choice (the caption is a label related to it).
    [[nodiscard]] QString text(QAccessible::Text kind) const override
    {
        if (kind == QAccessible::Value || (kind == QAccessible::Name && box()->accessibleName().isEmpty())) {
            return choice();
        }
        return QAccessibleWidget::text(kind);
    }

    [[nodiscard]] QStringList actionNames() const override { return {showMenuAction(), pressAction()}; }
    void doAction(const QString& action) override
    {
        if (action != showMenuAction() && action != pressAction()) {
            return;
        }
        if (box()->view()->isVisible()) {
            box()->hidePopup();
        } else {
            box()->showPopup();
        }
    }
    [[nodiscard]] QStringList keyBindingsForAction(const QString& /*action*/) const override { return {}; }

    // The choice as a text that cannot be edited here.
    void selection(int /*index*/, int* start, int* end) const override { *start = *end = 0; }
    [[nodiscard]] int selectionCount() const override { return 0; }
    void addSelection(int /*start*/, int /*end*/) override {}
    void removeSelection(int /*index*/) override {}
    void setSelection(int /*index*/, int /*start*/, int /*end*/) override {}
    [[nodiscard]] int cursorPosition() const override { return 0; }
    void setCursorPosition(int /*position*/) override {}
    [[nodiscard]] QString text(int start, int end) const override { return choice().mid(start, end - start); }
    [[nodiscard]] int characterCount() const override { return static_cast<int>(choice().size()); }
    [[nodiscard]] QRect characterRect(int /*offset*/) const override { return {}; }
    [[nodiscard]] int offsetAtPoint(const QPoint& /*point*/) const override { return -1; }
    void scrollToSubstring(int /*start*/, int /*end*/) override {}
    [[nodiscard]] QString attributes(int offset, int* start, int* end) const override
    {
        *start = *end = offset;
        return {};
    }

private:
    [[nodiscard]] QComboBox* box() const { return static_cast<QComboBox*>(widget()); }
    [[nodiscard]] QString choice() const
    {
        return box()->isEditable() ? box()->lineEdit()->text() : box()->currentText();
    }
};

QAccessibleInterface* widgetFactory(const QString& /*className*/, QObject* object)
{
    if (auto* swatch = qobject_cast<ClickLabel*>(object)) {
        return new SwatchAccessible(swatch);
    }
    if (auto* box = qobject_cast<QComboBox*>(object)) {
        return new ComboAccessible(box);
    }
    return nullptr;
}

} // namespace

void installAccessibleFactory()
{
    static const bool installed = [] {
        QAccessible::installFactory(widgetFactory);
        return true;
    }();
    (void)installed;
}

QString multiplierText(int exponent)
{
    // A decimal comma, as the swatches' tolerances are read.
    return "множитель " + toQString(marking::decimalText(marking::Decimal{"1", exponent}, {","}));
}

QString swatchMeaning(int row, int index, reading::Row5Layout layout)
{
    if (row <= 3) {
        return QString::number(index);
    }
    if (row == 4) {
        const auto exponent = reading::exponentOf(index);
        return exponent ? multiplierText(*exponent) : QString();
    }
    if (layout == reading::Row5Layout::Tcr && reading::row5Visible(reading::Row5Layout::Tcr, index)) {
        // Grey is offered in the TCR layout without a coefficient of its own.
        const auto tcr = reading::tcrText(index);
        return tcr ? toQString(*tcr) : QStringLiteral("TKC не указан");
    }
    if (const auto tolerance = reading::toleranceText(index)) {
        return toQString(*tolerance);
    }
    const auto tcr = reading::tcrText(index);
    return tcr ? toQString(*tcr) : QString();
}

int bandOfRow(int row, reading::Row5Layout layout, std::string_view count)
{
    static constexpr std::array<reading::Pick, 4> kRowPicks{reading::Pick::Digit1, reading::Pick::Digit2,
                                                            reading::Pick::Digit3, reading::Pick::Multiplier};
    const reading::Pick pick =
        row <= 4 ? kRowPicks.at(static_cast<std::size_t>(row - 1))
                 : (layout == reading::Row5Layout::Tcr ? reading::Pick::Tcr : reading::Pick::Tolerance);
    const int band = reading::slotForPick(count, pick);
    return band != 0 ? band : slotForPick("6", pick);
}

QString bandText(int band)
{
    return QString("%1-я полоса").arg(band);
}

namespace {

// The colour's name as it stands inside a sentence: "желтый".
QString colourWord(int row, int index)
{
    const auto id = reading::colourAt(row, index);
    if (!id) {
        return {};
    }
    return toQString(marking::colourName(*id));
}

} // namespace

QString swatchAccessibleName(int row, int index, reading::Row5Layout layout, std::string_view count)
{
    if (!reading::colourAt(row, index)) {
        return {};
    }
    return bandText(bandOfRow(row, layout, count)) + ": " + colourWord(row, index) + ", " +
           swatchMeaning(row, index, layout);
}

QString pickConfirmation(int row, int index, reading::Row5Layout layout, std::string_view count)
{
    return bandText(bandOfRow(row, layout, count)) + " — " + colourWord(row, index);
}

reading::Row5Layout shownRow5Layout(const Form1Controls& controls)
{
    for (const int index : reading::kTcrOnlyIndices) {
        const auto it = controls.swatches.find({5, index});
        if (it != controls.swatches.end() && !it->second->isHidden()) {
            return reading::Row5Layout::Tcr;
        }
    }
    return reading::Row5Layout::Tolerance;
}

QString Accessibility::unpickedSlotName(int slot)
{
    return bandText(slot) + ": не выбрана";
}

QString Accessibility::unusedSlotName(int slot)
{
    return bandText(slot) + ": не используется";
}

Accessibility::Accessibility(const Form1Controls& controls, QtView& view, QObject* parent)
    : QObject(parent), m_controls(controls)
{
    installAccessibleFactory();
    nameRows();
    for (const auto& [place, label] : m_controls.swatches) {
        ClickLabel* swatch = label; // a plain variable, for the lambda to capture
        const int row = place.first;
        const int index = place.second;
        swatch->installEventFilter(this);
        // Both texts are built before the window handles the pick, since handling it can switch
        // row 5 to the other layout, and the same swatch would then get another meaning and band.
        connect(swatch, &ClickLabel::aboutToClick, this, [this, swatch, row, index] {
            m_pick = ownName(swatch);
            m_confirmation = pickConfirmation(row, index, shownRow5Layout(m_controls), bandCount());
        });
        connect(swatch, &ClickLabel::picked, this, [this] {
            // From here on a repainted slot counts as a new reading again. The confirmation lasts
            // until control returns to the event loop, because a receiver of `picked` that moves
            // the focus may run after this one; dropping it then keeps it from being read at some
            // later, unrelated focus change.
            m_pick.reset();
            // Whoever moves the focus after the pick has done so by then.
            QTimer::singleShot(0, this, [this] { m_confirmation.reset(); });
        });
    }
    for (int slot = 1; slot <= 6; ++slot) {
        m_controls.bandSlots.at(static_cast<std::size_t>(slot - 1))->setAccessibleName(unpickedSlotName(slot));
    }
    // The band count names the rows' bands, and its caption names the box.
    connect(m_controls.combo1, &QComboBox::currentTextChanged, this, [this] {
        nameRows();
        nameHeadings();
    });
    if (auto* caption = m_controls.client->findChild<QLabel*>("Label2")) {
        caption->setBuddy(m_controls.combo1);
    }
    for (QWidget* strike : {m_controls.pol1, m_controls.pol2}) {
        strike->installEventFilter(this);
    }
    // The answer is watched for its focus events, as it too can carry a confirmation.
    m_controls.otvt->installEventFilter(this);
    nameAnswer();
    if (auto* picture = m_controls.client->findChild<QLabel*>("Image1")) {
        picture->setAccessibleName(picture->toolTip());
    }
    // A fixed name: the clock's text changes every second, and each change
    // would be sent to the screen reader.
    if (auto* clock = m_controls.client->findChild<QLabel*>("timer")) {
        clock->setAccessibleName(clock->toolTip());
    }
    view.setChangeObserver([this](QWidget* widget) { changed(widget); });
}

std::string Accessibility::bandCount() const
{
    return m_controls.combo1->currentText().toStdString();
}

void Accessibility::nameRows()
{
    for (int row = 1; row <= reading::kRowCount; ++row) {
        nameRow(row);
    }
}

// Works the name out afresh from the present layout, band count and texts, so it can differ
// between calls. It is empty for a blank answer and for a widget that is neither a swatch nor the
// answer.
QString Accessibility::ownName(QWidget* widget) const
{
    if (auto* swatch = qobject_cast<ClickLabel*>(widget)) {
        for (const auto& [place, label] : m_controls.swatches) {
            if (label == swatch) {
                return swatchAccessibleName(place.first, place.second, shownRow5Layout(m_controls), bandCount());
            }
        }
    }
    if (widget == m_controls.otvt && !m_controls.otvt->text().trimmed().isEmpty()) {
        // A screen reader reads no description of a label: the warning line
        // is read as part of the answer's name.
        QString name = m_controls.labnom->text() + " " + m_controls.otvt->text().trimmed();
        if (const QString verdict = m_controls.warning->text().trimmed(); !verdict.isEmpty()) {
            name += ". " + verdict;
        }
        return name;
    }
    return {};
}

void Accessibility::nameRow(int row)
{
    for (int index = 0; index <= reading::kMaxIndex; ++index) {
        const auto it = m_controls.swatches.find({row, index});
        if (it == m_controls.swatches.end() || it->second == m_confirmedOn) {
            continue;
        }
        const QString name = ownName(it->second);
        if (it->second->accessibleName() != name) {
            it->second->setAccessibleName(name);
        }
    }
}

void Accessibility::nameHeadings()
{
    // A struck-out row says so, with the band count that leaves it out.
    const std::pair<int, QWidget*> struck[] = {{3, m_controls.pol1}, {5, m_controls.pol2}};
    for (const auto& [row, strike] : struck) {
        QLabel* heading = m_controls.headings.at(static_cast<std::size_t>(row - 1));
        // With an empty accessible name the heading is read by its own text again.
        const QString name = strike->isHidden() ? QString()
                                                : heading->text() + " — не используется при " +
                                                      m_controls.combo1->currentText() + " полосах";
        if (heading->accessibleName() != name) {
            heading->setAccessibleName(name);
        }
    }
}

void Accessibility::nameAnswer()
{
    QLabel* answer = m_controls.otvt;
    if (answer == m_confirmedOn) {
        return;
    }
    const QString name = ownName(answer);
    if (answer->accessibleName() != name) {
        answer->setAccessibleName(name);
    }
}

bool Accessibility::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::ShowToParent:
    case QEvent::HideToParent:
        if (watched == m_controls.pol1 || watched == m_controls.pol2) {
            nameHeadings();
        } else {
            // Runs for each swatch shown or hidden, so names may be mixed halfway through a
            // switch; the last event settles them.
            nameRow(5); // row 5 switches layout by showing and hiding swatches
        }
        break;
    case QEvent::FocusIn:
        // Set before Qt tells the screen reader of the new focus, so that the
        // confirmation is read first.
        if (m_confirmation) {
            confirmOn(static_cast<QWidget*>(watched));
        }
        break;
    case QEvent::FocusOut:
        if (watched == m_confirmedOn) {
            m_confirmedOn = nullptr;
            auto* widget = static_cast<QWidget*>(watched);
            // The name is computed anew rather than restored, because nameRow and nameAnswer
            // skipped this widget while it carried the confirmation and the window may have
            // changed since.
            widget->setAccessibleName(ownName(widget));
        }
        break;
    default: break;
    }
    // The base class lets the event through, so the widget still handles it as usual.
    return QObject::eventFilter(watched, event);
}

void Accessibility::confirmOn(QWidget* widget)
{
    const QString name = ownName(widget);
    // The confirmation stays pending here, so a further focus move before the timer fires can
    // still take it.
    if (name.isEmpty()) {
        return;
    }
    m_confirmedOn = widget;
    widget->setAccessibleName(*m_confirmation + ". " + name);
    // Cleared once used, so that only one control reads it.
    m_confirmation.reset();
}

void Accessibility::changed(QWidget* widget)
{
    for (int slot = 1; slot <= 6; ++slot) {
        QLabel* label = m_controls.bandSlots.at(static_cast<std::size_t>(slot - 1));
        if (widget == label) {
            // A slot painted by a pick shows that pick's band; any other
            // repaint is a new reading.
            if (m_pick) {
                label->setAccessibleName(*m_pick);
            } else if (toRgb(label->palette().color(QPalette::Window)) == reading::kBlankSlot) {
                label->setAccessibleName(unusedSlotName(slot));
            } else {
                label->setAccessibleName(unpickedSlotName(slot));
            }
            return;
        }
    }
    if (widget == m_controls.otvt || widget == m_controls.warning) {
        nameAnswer();
    }
}

} // namespace quorbel::ui
