/*
 * Shows facts as labels that can be focused, read aloud and copied, without laying their text out
 * more often than needed. FactList keeps a pool of labels that only grows: setLines refills the
 * first ones and hides the others. A FactLabel answers heightForWidth and paints from one cached
 * layout, which a change of text, width or font renews; while its text is selectable it leaves the
 * painting to QLabel. Copying stands apart: an event filter on the application catches the copy
 * key for one window and takes its text through selectionOr.
 */
#include "tools/fact_list.h"

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <functional>
#include <utility>

namespace quorbel::tools {

void makeFactLabel(QLabel* label)
{
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    // Set after the interaction flags, which choose a focus policy of their own.
    label->setFocusPolicy(Qt::StrongFocus);
}

void setFact(QLabel* label, const QString& caption, const QString& text)
{
    label->setText(text);
    // An empty text gives an empty name rather than a caption with nothing after it.
    label->setAccessibleName(caption.isEmpty() || text.isEmpty() ? text : caption + QStringLiteral(": ") + text);
    label->setFocusPolicy(text.isEmpty() ? Qt::NoFocus : Qt::StrongFocus);
}

FactLabel::FactLabel(QWidget* parent) : QLabel(parent)
{
    setTextFormat(Qt::PlainText);
    setWordWrap(true);
    setSelectable(false);
    setFocusPolicy(Qt::StrongFocus);
}

// One line high whatever the text; the height a wrapped text really takes comes from
// heightForWidth.
QSize FactLabel::hint(int characters) const
{
    const QMargins margins = contentsMargins();
    return {fontMetrics().averageCharWidth() * characters + margins.left() + margins.right(),
            fontMetrics().lineSpacing() + margins.top() + margins.bottom()};
}

const QTextLayout& FactLabel::laidOut(int width) const
{
    // A width of -1 means nothing is laid out yet; without that test an empty text would match the
    // initial empty m_laidOutText and skip the setup below.
    const bool sameText = text() == m_laidOutText && m_laidOutWidth >= 0;
    if (sameText && width == m_laidOutWidth) {
        return m_layout;
    }
    if (!sameText) {
        // Shaped once for each text: another width only breaks the lines anew.
        m_laidOutText = text();
        m_layout.setText(m_laidOutText);
        m_layout.setFont(font());
        QTextOption option(Qt::AlignLeft);
        option.setWrapMode(QTextOption::WordWrap);
        m_layout.setTextOption(option);
        m_layout.setCacheEnabled(true);
        m_heights.clear();
    }
    m_laidOutWidth = width;
    m_layout.clearLayout();
    // Line by line as QPainter::drawText places wrapped text, as QLabel does.
    const qreal leading = fontMetrics().leading();
    qreal height = -leading;
    m_layout.beginLayout();
    for (QTextLine line = m_layout.createLine(); line.isValid(); line = m_layout.createLine()) {
        line.setLineWidth(width);
        height = std::ceil(height + leading);
        line.setPosition(QPointF(0, height));
        height += line.ascent() + line.descent();
    }
    m_layout.endLayout();
    m_height = static_cast<int>(std::ceil(std::max(0.0, height)));
    // paintEvent comes here without looking in m_heights, so a width laid out before can return
    // and must not be added twice.
    if (std::ranges::none_of(m_heights, [width](const auto& known) { return known.first == width; })) {
        m_heights.append({width, m_height});
    }
    return m_layout;
}

int FactLabel::heightForWidth(int width) const
{
    if (text().isEmpty()) {
        return QLabel::heightForWidth(width); // as QLabel: no height of its own
    }
    const QMargins margins = contentsMargins();
    const int inside = width - margins.left() - margins.right();
    const int vertical = margins.top() + margins.bottom();
    // The known heights hold only for the text laid out, and setText does not clear them, hence
    // the comparison. A hit also leaves m_layout broken at the width it has, ready for painting.
    if (text() == m_laidOutText && m_laidOutWidth >= 0) {
        for (const auto& [w, h] : m_heights) {
            if (w == inside) {
                return h + vertical;
            }
        }
    }
    (void)laidOut(inside);
    return m_height + vertical;
}

void FactLabel::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::FontChange) {
        // The cache compares text and width only and cannot notice a new font. Dropping both makes
        // laidOut take its full path, which sets the font and clears the heights, before QLabel's
        // handler can lead to a question of size.
        m_laidOutWidth = -1;
        m_laidOutText.clear();
    }
    QLabel::changeEvent(event);
}

void FactLabel::setSelectable(bool selectable)
{
    const Qt::FocusPolicy policy = focusPolicy(); // the flags would set one of their own
    setTextInteractionFlags(selectable ? Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard
                                       : Qt::NoTextInteraction);
    setFocusPolicy(policy);
}

void FactLabel::focusInEvent(QFocusEvent* event)
{
    // Before QLabel's own, which hands the focus to the text it makes selectable;
    // a click that gave the focus goes on to start a selection.
    setSelectable(true);
    QLabel::focusInEvent(event);
}

void FactLabel::focusOutEvent(QFocusEvent* event)
{
    QLabel::focusOutEvent(event);
    // The selection stays while another window or a menu has the focus, so
    // that it is still there to copy on coming back.
    if (event->reason() != Qt::ActiveWindowFocusReason && event->reason() != Qt::PopupFocusReason) {
        setSelectable(false);
    }
}

void FactLabel::paintEvent(QPaintEvent* event)
{
    if (textInteractionFlags() != Qt::NoTextInteraction) {
        QLabel::paintEvent(event);
        return;
    }
    QPainter painter(this);
    const QRect area = contentsRect();
    const QTextLayout& layout = laidOut(area.width());
    painter.setPen(palette().color(foregroundRole()));
    // m_height belongs to this width only after the laidOut call above. The text is centred
    // vertically: 30 high in an area of 40, it starts 5 below the top.
    layout.draw(&painter, QPointF(area.left(), area.top() + (area.height() - m_height) / 2.0));
}

FactList::FactList(QWidget* parent, int reserve) : QWidget(parent), m_layout(new QVBoxLayout(this))
{
    m_layout->setContentsMargins(0, 0, 0, 0);
    // The stretch stays last, since labels are inserted before it, and keeps a short list at the
    // top.
    m_layout->addStretch();
    QList<FactLine> empty(reserve);
    // Makes the reserved labels and chains them in the Tab order now; the empty list that follows
    // hides them until there are facts.
    setLines(empty);
    setLines({});
}

void FactList::setLines(const QList<FactLine>& lines)
{
    while (m_labels.size() < lines.size()) {
        auto* label = new FactLabel(this);
        label->setObjectName(QStringLiteral("fact%1").arg(m_labels.size() + 1));
        m_layout->insertWidget(static_cast<int>(m_labels.size()), label);
        if (!m_labels.isEmpty()) {
            QWidget::setTabOrder(m_labels.last(), label);
        }
        m_labels.append(label);
    }
    m_shown = static_cast<int>(lines.size());
    for (int i = 0; i < m_labels.size(); ++i) {
        QLabel* label = m_labels[i];
        if (i < m_shown) {
            const FactLine& line = lines[i];
            setFact(label, {}, line.text);
            // A copy of the label's own font with only the weight changed, so that family and size
            // stay, and a reused label loses the bold of its former line.
            QFont font = label->font();
            font.setBold(line.bold);
            label->setFont(font);
        } else {
            // Emptied as well as hidden, so that no old fact stays in its text or accessible name.
            setFact(label, {}, {});
        }
        label->setVisible(i < m_shown);
    }
}

QString FactList::text() const
{
    QStringList texts;
    for (const QLabel* label : labels()) {
        texts << label->text();
    }
    return texts.join(QLatin1Char('\n'));
}

QList<QLabel*> FactList::labels() const
{
    return m_labels.mid(0, m_shown);
}

QString selectionOr(const QWidget* window, const QString& everything)
{
    // The window's own focus widget, known even while another window is active. When there is
    // none, both casts give null and everything is returned.
    const QWidget* focus = window->focusWidget();
    QString selected;
    if (const auto* label = qobject_cast<const QLabel*>(focus)) {
        selected = label->selectedText();
    } else if (const auto* edit = qobject_cast<const QLineEdit*>(focus)) {
        selected = edit->selectedText();
    }
    return selected.isEmpty() ? everything : selected;
}

namespace {

// Filters the events of the whole application but acts only on widgets whose top-level window is
// m_window. As the window's child it is deleted with it, and Qt then drops the filter.
class CopyKey final : public QObject {
public:
    CopyKey(QWidget* window, std::function<QString()> everything)
        : QObject(window), m_window(window), m_everything(std::move(everything))
    {
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        const QEvent::Type type = event->type();
        // The type is tested first because the casts rely on it. ShortcutOverride comes before
        // KeyPress: accepting it keeps a shortcut from taking the key, and the copying waits for
        // the KeyPress so that it happens once.
        if ((type == QEvent::ShortcutOverride || type == QEvent::KeyPress) && watched->isWidgetType() &&
            static_cast<QWidget*>(watched)->window() == m_window &&
            static_cast<QKeyEvent*>(event)->matches(QKeySequence::Copy)) {
            // With nothing to copy the clipboard keeps what it holds.
            if (const QString text = selectionOr(m_window, m_everything());
                type == QEvent::KeyPress && !text.isEmpty()) {
                QApplication::clipboard()->setText(text);
            }
            event->accept();
            // Swallowed even when nothing was copied, so the focused control does not handle the
            // key as well.
            return true;
        }
        return false;
    }

private:
    QWidget* m_window;
    std::function<QString()> m_everything;
};

} // namespace

// Meant to be called once for a window: Qt runs the filter installed last first, so a second
// call's filter would take the key and the first would not see it.
void copyOnCtrlC(QWidget* window, std::function<QString()> everything)
{
    // Before the focused control's own Ctrl+C, which copies nothing without a selection.
    qApp->installEventFilter(new CopyKey(window, std::move(everything)));
}

} // namespace quorbel::tools
