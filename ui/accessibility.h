#pragma once
// What a screen reader is told. Each swatch is a button that says its band, its
// colour and what it stands for ("1-я полоса: желтый, 4", "3-я полоса: красный,
// множитель 100"), counted for the band count chosen and, in row 5, for the
// layout the row shows; the control that takes the focus after a pick first
// confirms it ("1-я полоса — желтый"). Each band slot says the band it shows or
// that it is not used; a struck-out row's heading says it is not used; the
// answer's name holds its caption, the answer and the warning line, all read
// when it takes the focus at the end of a reading. The
// names come from the palette and from what the window shows; nothing here
// changes a reading.

#include "reading/palette.h"
#include "ui/qt_view.h"

#include <QObject>
#include <QPointer>
#include <QString>

#include <optional>
#include <string_view>

class QLabel;

namespace quorbel::ui {

// Makes swatches buttons to screen readers, and gives every combo box its
// choice as its text, so that a screen reader says it. Qt creates and keeps
// an accessible interface for a widget as soon as it is built while a screen
// reader runs, so this comes before the first swatch or box is built.
void installAccessibleFactory();

// "множитель 100", "множитель 1", "множитель 0,01"
[[nodiscard]] QString multiplierText(int exponent);
// What swatch (row, index) stands for: "4", "множитель 100", "±5%",
// "TKC = 15 ppm/C". A row-5 swatch hidden in `layout` keeps the meaning of the
// layout it belongs to.
[[nodiscard]] QString swatchMeaning(int row, int index, reading::Row5Layout layout);
// The band (1..6) that a pick in `row` paints for the band count `count`; with
// no count chosen, or in a row the count does not use, the band the row has in
// a six-band reading.
[[nodiscard]] int bandOfRow(int row, reading::Row5Layout layout, std::string_view count);
// "1-я полоса"
[[nodiscard]] QString bandText(int band);
// Band, colour and meaning: "1-я полоса: желтый, 4".
[[nodiscard]] QString swatchAccessibleName(int row, int index, reading::Row5Layout layout, std::string_view count);
// What a pick of the swatch says once made: "1-я полоса — желтый".
[[nodiscard]] QString pickConfirmation(int row, int index, reading::Row5Layout layout, std::string_view count);
// The layout row 5 shows: the TCR layout once its TCR-only swatches are shown.
[[nodiscard]] reading::Row5Layout shownRow5Layout(const Form1Controls& controls);

class Accessibility final : public QObject {
    Q_OBJECT

public:
    // Names every swatch, slot, heading and line and follows the window from then on.
    Accessibility(const Form1Controls& controls, QtView& view, QObject* parent);

    // Slot k (1..6) before its band is picked, and a slot the band count leaves blank.
    [[nodiscard]] static QString unpickedSlotName(int slot);
    [[nodiscard]] static QString unusedSlotName(int slot);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    [[nodiscard]] std::string bandCount() const;
    void nameRows();
    void nameRow(int row);
    void nameHeadings();
    void nameAnswer();
    void changed(QWidget* widget);
    // The name the widget has when no pick is being confirmed on it.
    [[nodiscard]] QString ownName(QWidget* widget) const;
    void confirmOn(QWidget* widget);

    Form1Controls m_controls;
    // The name of the swatch being picked, while its handler runs.
    std::optional<QString> m_pick;
    // What the pick just made says, until the focus has moved after it.
    std::optional<QString> m_confirmation;
    // The widget whose name carries a confirmation, until it loses the focus.
    QPointer<QWidget> m_confirmedOn;
};

} // namespace quorbel::ui
