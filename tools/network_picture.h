#pragma once
// Small schematics for the value-finding window: a network of resistors in
// series and in parallel, and a divider's pair between the input and the
// common wire, each resistor with its colour bands and its value. Each
// picture is a control of its own that takes focus, so that a keyboard user
// reaches every result, and says the result's line as its accessible name.

#include "marking/divider.h"
#include "marking/network.h"

#include <QWidget>

#include <optional>

namespace quorbel::tools {

class NetworkPicture final : public QWidget {
    Q_OBJECT

public:
    explicit NetworkPicture(QWidget* parent);

    // The network, and the line a screen reader says for it.
    void setNetwork(const marking::Network& network, const QString& line);
    [[nodiscard]] const std::optional<marking::Network>& network() const { return m_network; }
    [[nodiscard]] QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::optional<marking::Network> m_network;
};

class DividerPicture final : public QWidget {
    Q_OBJECT

public:
    explicit DividerPicture(QWidget* parent);

    // A feedback pair is drawn from the regulator's output to its feedback
    // pin, a divider from its input to its output.
    void setPair(marking::Ohms upper, marking::Ohms lower, const QString& line,
                 marking::PairKind kind = marking::PairKind::Divider);
    [[nodiscard]] QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    marking::Ohms m_upper;
    marking::Ohms m_lower;
    marking::PairKind m_kind = marking::PairKind::Divider;
};

} // namespace quorbel::tools
