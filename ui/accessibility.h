#pragma once
// Names for screen readers. Each swatch says its colour and what it stands for
// in its row ("Желтый, 4", "Красный, множитель 100", "Золотой, ±5%"), in row 5
// for the layout the row shows; each band slot says the band it shows; the
// answer and warning lines announce a new text. The names come from the
// palette and from what the window shows; nothing here changes a reading.

#include "reading/palette.h"
#include "ui/qt_view.h"

#include <QObject>
#include <QString>

#include <map>
#include <optional>

class QLabel;

namespace quorbel::ui {

// "множитель 100", "множитель 1", "множитель 0,01"
[[nodiscard]] QString multiplierText(int exponent);
// What swatch (row, index) stands for: "4", "множитель 100", "±5%",
// "TKC = 15 ppm/C". A row-5 swatch hidden in `layout` keeps the meaning of the
// layout it belongs to.
[[nodiscard]] QString swatchMeaning(int row, int index, Row5Layout layout);
// Colour name and meaning: "Желтый, 4".
[[nodiscard]] QString swatchAccessibleName(int row, int index, Row5Layout layout);
// The layout row 5 shows: the TCR layout once its TCR-only swatches are shown.
[[nodiscard]] Row5Layout shownRow5Layout(const Form1Controls& controls);

class Accessibility final : public QObject {
    Q_OBJECT

public:
    // Names every swatch and slot and follows the window from then on.
    Accessibility(const Form1Controls& controls, QtView& view, QObject* parent);

    // Slot k (1..6) before its band is picked.
    [[nodiscard]] static QString unpickedSlotName(int slot);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void nameRow(int row);
    void changed(QWidget* widget);
    void announce();

    Form1Controls m_controls;
    // The name of the swatch being picked, while its handler runs.
    std::optional<QString> m_pick;
    std::map<QLabel*, QString> m_announced;
    bool m_announcePending = false;
};

} // namespace quorbel::ui
