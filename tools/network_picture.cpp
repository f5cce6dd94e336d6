/*
 * Draws resistor schematics with QPainter: a nested series and parallel network, and a
 * two-resistor pair with a tap at its node. For a network, cellSize measures, wireOffset finds the
 * height at which wires join and paintNetwork draws, all three recursing over orderedMembers, so
 * measuring and painting must keep the same order and the same gap constants. Both pictures share
 * paintPart for the resistor itself. The setters only store values and ask for a repaint;
 * positions are worked out afresh on each paint, and the focus frame is drawn last, over the
 * picture.
 */
#include "tools/network_picture.h"

#include "marking/bands.h"
#include "marking/ohms.h"
#include "tools/band_picture.h"
#include "tools/marking_text.h"

#include <QPainter>
#include <QStyle>
#include <QStyleOptionFocusRect>

#include <algorithm>
#include <vector>

namespace quorbel::tools {

namespace {

// A part's cell: the body with its bands, its value under it.
constexpr int kPartWidth = 84;
// Split as 4 pixels above the body, 14 of body, then the value's text down to the cell's bottom
// edge. The 4 is written out again in paintPart and wireOffset, so the three change together.
constexpr int kPartHeight = 40;
constexpr int kBodyWidth = 56;
constexpr int kBodyHeight = 14;
// The wire between two members in series, and from a parallel group's bus
// to each member.
constexpr int kSeriesGap = 14;
constexpr int kLead = 12;
constexpr int kParallelGap = 6;
// Room around the network for its two terminals.
constexpr int kMargin = 18;

// Size of the box a network is painted in, without the margin and terminals. Two parts in series
// take 84 + 14 + 84 = 182 by 40; the same two in parallel take 84 + 2 * 12 = 108 by 40 + 6 + 40 =
// 86.
QSize cellSize(const marking::Network& network)
{
    if (network.isPart()) {
        return {kPartWidth, kPartHeight};
    }
    int width = 0;
    int height = 0;
    for (const marking::Network* member : marking::orderedMembers(network)) {
        const QSize size = cellSize(*member);
        if (network.join == marking::Join::Series) {
            // The gap goes in only once something has been added, so n members get n - 1 gaps, as
            // paintNetwork draws them.
            width += size.width() + (width > 0 ? kSeriesGap : 0);
            height = std::max(height, size.height());
        } else {
            width = std::max(width, size.width());
            height += size.height() + (height > 0 ? kParallelGap : 0);
        }
    }
    if (network.join == marking::Join::Parallel) {
        // One lead on each side, between the members and the two vertical buses.
        width += 2 * kLead;
    }
    return {width, height};
}

// The body and the value of one resistor, centred in `cell` on its wire.
void paintPart(QPainter& painter, const QRect& cell, marking::Ohms value)
{
    // Must equal cell.top() + wireOffset of a part, 7 + 4 = 11, or the wires drawn by the callers
    // would miss this one.
    const int wireY = cell.top() + (kBodyHeight / 2) + 4;
    const QRect body(cell.center().x() - (kBodyWidth / 2), wireY - (kBodyHeight / 2), kBodyWidth, kBodyHeight);
    painter.drawLine(cell.left(), wireY, body.left(), wireY);
    painter.drawLine(body.right(), wireY, cell.right(), wireY);
    // Keeps the brush and pen changes made for the body from reaching the caller's later wires.
    painter.save();
    painter.setBrush(Qt::NoBrush);
    const marking::EncodeRequest request{value, marking::defaultBandCount(value), std::nullopt, std::nullopt, ","};
    if (const auto bands = marking::encodeBands(request)) {
        paintBands(painter, QRectF(body), *bands);
    } else {
        // A value no bands carry: a plain body.
        painter.fillRect(body, QColor(220, 220, 220));
        painter.drawRect(body);
    }
    // With the cell's top at 0 the body ends at 17, so the text gets rows 19 to 39, the last row
    // of the cell.
    const QRect text(cell.left(), body.bottom() + 2, cell.width(), cell.bottom() - body.bottom() - 1);
    painter.drawText(text, Qt::AlignHCenter | Qt::AlignTop, qtext(marking::valueLine(value, decimalSeparator())));
    painter.restore();
}

// The wire's height in a cell: where its terminals meet the wires beside it.
int wireOffset(const marking::Network& network)
{
    if (network.isPart() || network.join == marking::Join::Series) {
        if (network.isPart()) {
            return (kBodyHeight / 2) + 4;
        }
        // The deepest member wire sets the line, so that no member, hung from it by its own
        // offset, rises above the origin.
        int offset = 0;
        for (const marking::Network* member : marking::orderedMembers(network)) {
            offset = std::max(offset, wireOffset(*member));
        }
        return offset;
    }
    // A parallel group is entered at its first member's wire, not at its middle, so it needs at
    // least one member. As a part gives 11 and groups pass their members' offsets on, nested
    // groups line up at 11 as well.
    return wireOffset(*marking::orderedMembers(network).front());
}

// Paints the network with its top-left corner at `origin`; its wire runs at
// origin.y() + wireOffset(network).
void paintNetwork(QPainter& painter, const marking::Network& network, QPoint origin)
{
    const QSize size = cellSize(network);
    if (network.isPart()) {
        paintPart(painter, QRect(origin, size), network.part);
        return;
    }
    const int wire = origin.y() + wireOffset(network);
    if (network.join == marking::Join::Series) {
        int x = origin.x();
        const std::vector<const marking::Network*> members = marking::orderedMembers(network);
        for (const marking::Network* member : members) {
            const QSize memberSize = cellSize(*member);
            // Shifts the member so that its own wire falls on the common one, whatever its height.
            const QPoint at(x, wire - wireOffset(*member));
            paintNetwork(painter, *member, at);
            x += memberSize.width();
            // The last member is told by its address and gets no wire after it. For two parts from
            // x = 0 the wire runs from 84 to 98, where the second part starts.
            if (member != members.back()) {
                painter.drawLine(x, wire, x + kSeriesGap, wire);
                x += kSeriesGap;
            }
        }
        return;
    }
    const int left = origin.x();
    // The last pixel column inside the box, hence the - 1: a box 108 wide from 0 has its right bus
    // at 107.
    const int right = origin.x() + size.width() - 1;
    int y = origin.y();
    int firstWire = 0;
    int lastWire = 0;
    const std::vector<const marking::Network*> members = marking::orderedMembers(network);
    for (const marking::Network* member : members) {
        const QSize memberSize = cellSize(*member);
        const int memberWire = y + wireOffset(*member);
        const int memberLeft = left + kLead;
        paintNetwork(painter, *member, QPoint(memberLeft, y));
        painter.drawLine(left, memberWire, memberLeft, memberWire);
        // Members are aligned to the left, so one narrower than the widest gets a longer lead on
        // this side to reach the bus.
        painter.drawLine(memberLeft + memberSize.width(), memberWire, right, memberWire);
        if (member == members.front()) {
            firstWire = memberWire;
        }
        lastWire = memberWire;
        y += memberSize.height() + kParallelGap;
    }
    // The buses span the first wire to the last, not the whole height: for two parts from y = 0,
    // from 11 to 46 + 11 = 57.
    painter.drawLine(left, firstWire, left, lastWire);
    painter.drawLine(right, firstWire, right, lastWire);
}

// Leaves the white brush set on the painter. Its fill hides a wire end beneath it, so it is called
// after a wire that runs to its centre.
void paintTerminal(QPainter& painter, QPoint at)
{
    painter.setBrush(Qt::white);
    painter.drawEllipse(at, 3, 3);
}

void paintFocus(QWidget* widget, QPainter& painter)
{
    if (!widget->hasFocus()) {
        return;
    }
    QStyleOptionFocusRect option;
    option.initFrom(widget);
    // Set after initFrom, which fills in the widget's whole rectangle and would overwrite the
    // inset.
    option.rect = widget->rect().adjusted(1, 1, -1, -1);
    widget->style()->drawPrimitive(QStyle::PE_FrameFocusRect, &option, &painter, widget);
}

} // namespace

NetworkPicture::NetworkPicture(QWidget* parent) : QWidget(parent)
{
    setFocusPolicy(Qt::StrongFocus);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

void NetworkPicture::setNetwork(const marking::Network& network, const QString& line)
{
    m_network = network;
    // No tooltip: the line stands above the picture, and a screen reader
    // would say it a second time as the picture's description.
    setAccessibleName(line);
    // sizeHint reads m_network, so the network is stored first. The minimum keeps a layout from
    // squeezing a wide network.
    setMinimumSize(sizeHint());
    updateGeometry();
    update();
}

QSize NetworkPicture::sizeHint() const
{
    // Before a network is set the picture takes the room of a single part, 84 + 36 = 120 by 48.
    const QSize cell = m_network ? cellSize(*m_network) : QSize(kPartWidth, kPartHeight);
    return {cell.width() + (2 * kMargin), cell.height() + 8};
}

void NetworkPicture::paintEvent(QPaintEvent* /*event*/)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(palette().color(QPalette::WindowText));
    if (m_network) {
        const QPoint origin(kMargin, 4);
        const int wire = origin.y() + wireOffset(*m_network);
        // Last column of the network. For one part it is 101, which puts the right terminal at
        // 113, 6 pixels from the edge of a 120-pixel widget, like the left one.
        const int end = kMargin + cellSize(*m_network).width() - 1;
        painter.drawLine(6, wire, kMargin, wire);
        painter.drawLine(end, wire, end + kMargin - 6, wire);
        paintNetwork(painter, *m_network, origin);
        paintTerminal(painter, QPoint(6, wire));
        paintTerminal(painter, QPoint(end + kMargin - 6, wire));
    }
    paintFocus(this, painter);
}

DividerPicture::DividerPicture(QWidget* parent) : QWidget(parent)
{
    setFocusPolicy(Qt::StrongFocus);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    setMinimumSize(sizeHint());
}

// The size does not depend on the values, so unlike setNetwork this needs a repaint but no new
// geometry.
void DividerPicture::setPair(marking::Ohms upper, marking::Ohms lower, const QString& line, marking::PairKind kind)
{
    m_upper = upper;
    m_lower = lower;
    m_kind = kind;
    setAccessibleName(line);
    update();
}

QSize DividerPicture::sizeHint() const
{
    return {(2 * kPartWidth) + 120, kPartHeight + 30};
}

// Uвх o—[R1]—•—[R2]—⏚, the output taken from the node between them; for a
// feedback pair Uвых o—[R1]—•—[R2]—⏚ with the feedback pin at the node.
void DividerPicture::paintEvent(QPaintEvent* /*event*/)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(palette().color(QPalette::WindowText));
    // With an upper value of zero only the focus frame is drawn; the lower value is not checked.
    if (m_upper.micro > 0) {
        // A network without members stands in for the part, so the height comes from the same
        // wireOffset: 4 + 11 = 15.
        const int wire = 4 + wireOffset(marking::Network{m_upper, marking::Join::Series, {}});
        const QFontMetrics metrics(font());
        const bool feedback = m_kind == marking::PairKind::Feedback;
        const QString input = feedback ? QStringLiteral("Uвых") : QStringLiteral("Uвх");
        const int inputWidth = metrics.horizontalAdvance(input);
        painter.drawText(QRect(2, wire - 8, inputWidth + 2, 16), Qt::AlignVCenter, input);
        // Everything to the right is placed from here, so the width of the caption moves the whole
        // circuit. The last ground stroke falls at inputWidth + 224, within the 288 of sizeHint
        // when the caption is up to 63 wide.
        const int start = inputWidth + 10;
        paintTerminal(painter, QPoint(start, wire));
        const int r1 = start + 10;
        painter.drawLine(start + 3, wire, r1, wire);
        paintPart(painter, QRect(r1, 4, kPartWidth, kPartHeight), m_upper);
        const int node = r1 + kPartWidth + 10;
        painter.drawLine(r1 + kPartWidth, wire, node, wire);
        const int r2 = node + 10;
        painter.drawLine(node, wire, r2, wire);
        paintPart(painter, QRect(r2, 4, kPartWidth, kPartHeight), m_lower);
        // The common wire.
        const int ground = r2 + kPartWidth + 8;
        painter.drawLine(r2 + kPartWidth, wire, ground, wire);
        painter.drawLine(ground, wire - 8, ground, wire + 8);
        painter.drawLine(ground + 4, wire - 5, ground + 4, wire + 5);
        painter.drawLine(ground + 8, wire - 2, ground + 8, wire + 2);
        // The output, from the node down.
        painter.setBrush(palette().color(QPalette::WindowText));
        // The terminal before it left the brush white; with the text colour the node shows as a
        // solid joint, not as another terminal.
        painter.drawEllipse(QPoint(node, wire), 2, 2);
        const int tap = 4 + kPartHeight + 8;
        painter.drawLine(node, wire, node, tap);
        // Centred 3 pixels below the end of the tap at 52, so its ring of radius 3 just touches
        // the wire.
        paintTerminal(painter, QPoint(node, tap + 3));
        painter.drawText(QRect(node + 8, tap - 4, 60, 16), Qt::AlignVCenter,
                         feedback ? QStringLiteral("FB") : QStringLiteral("Uвых"));
    }
    paintFocus(this, painter);
}

} // namespace quorbel::tools
