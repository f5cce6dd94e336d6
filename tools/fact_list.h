#pragma once
// A column of facts, one line each, that the Tab key reaches: each a read-only,
// wrapped, selectable label whose accessible name is its whole text, so that a
// screen reader says the fact when it takes the focus. Labels are kept and
// reused as the facts change, so that the focus stays where it was.

#include <QLabel>
#include <QList>
#include <QString>
#include <QTextLayout>
#include <QWidget>

#include <functional>
#include <utility>

class QVBoxLayout;

namespace quorbel::tools {

// A wrapped line of text that Tab reaches and whose text can be selected.
// QLabel lays a wrapped text out again for every question of size and every
// painting, and a selectable one builds a text editor of its own for every
// new text; a tool window shows a score of new lines at each reading. This
// one lays its text out once for each text and width, and takes on QLabel's
// selectable text only while it has the focus.
class FactLabel final : public QLabel {
public:
    explicit FactLabel(QWidget* parent);

    [[nodiscard]] QSize minimumSizeHint() const override { return hint(10); }
    [[nodiscard]] QSize sizeHint() const override { return hint(40); }
    [[nodiscard]] int heightForWidth(int width) const override;

protected:
    void changeEvent(QEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    // Its own wishes for a width are a few characters' worth, so that a
    // change of text does not lay it out at widths the column never has.
    [[nodiscard]] QSize hint(int characters) const;
    // The text laid out in `width`, and its height.
    [[nodiscard]] const QTextLayout& laidOut(int width) const;
    void setSelectable(bool selectable);

    mutable QTextLayout m_layout;
    mutable QString m_laidOutText;
    mutable int m_laidOutWidth = -1;
    mutable int m_height = 0;
    // The heights at the widths asked for, of the text laid out.
    mutable QList<std::pair<int, int>> m_heights;
};

struct FactLine {
    QString text;
    bool bold = false;
};

class FactList final : public QWidget {
    Q_OBJECT

public:
    // `reserve` lines are made at once, in the Tab order where the list stands.
    FactList(QWidget* parent, int reserve);

    void setLines(const QList<FactLine>& lines);
    void clear() { setLines({}); }
    // The lines shown, one to a line of text.
    [[nodiscard]] QString text() const;
    // The labels that show the lines, in order.
    [[nodiscard]] QList<QLabel*> labels() const;
    // Every label made, shown or not, for a window's Tab order.
    [[nodiscard]] const QList<QLabel*>& allLabels() const { return m_labels; }

private:
    QVBoxLayout* m_layout;
    QList<QLabel*> m_labels;
    int m_shown = 0;
};

// A label that Tab reaches and a screen reader says: `caption` and its text.
void makeFactLabel(QLabel* label);
// Sets a fact label's text and accessible name ("Код RKM: 4K7J" for caption
// "Код RKM"); an empty text leaves it out of the Tab chain.
void setFact(QLabel* label, const QString& caption, const QString& text);

// What Ctrl+C and a window's «Копировать» copy: the text selected in the
// focused control if there is any, else `everything`.
[[nodiscard]] QString selectionOr(const QWidget* window, const QString& everything);
// Ctrl+C anywhere in `window` copies selectionOr(window, everything()).
void copyOnCtrlC(QWidget* window, std::function<QString()> everything);

} // namespace quorbel::tools
