/*
 * Paints one chord either as a fretboard grid or as a piano keyboard, with an optional name above.
 * setDiagram and setKeyboard switch between the two: each stores its own data, clears the other's
 * and asks for a new size and a repaint. The shape classes supply lines and dots in unscaled
 * units, and paintRules enlarges them by m_scale. sizeHint and paintEvent work from the same
 * constants and must change together, or the drawing no longer fits the widget.
 */
#include "chord_diagram_view.h"

#include "sheet/chord_diagram_shape.h"
#include "sheet/keyboard_diagram_shape.h"

#include <QPainter>

namespace plimsy {

namespace {

// These four are widget pixels and do not grow with m_scale, unlike the measures from the shape
// classes.
constexpr int nameHeight = 22;
constexpr int fretLabelWidth = 26;
constexpr int sidePadding = 12;
constexpr int bottomPadding = 10;

} // namespace

ChordDiagramView::ChordDiagramView(bool showName, double scale, QWidget *parent)
    : QWidget(parent), m_showName(showName), m_scale(scale)
{
    // Fixed both ways, so layouts give the widget exactly its sizeHint.
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

void ChordDiagramView::setDiagram(const QString &name, const std::optional<Fingering> &fingering,
                                  int strings, bool mirrored, const QString &instrumentName)
{
    m_name = name;
    m_onKeys = false;
    m_voicing.reset();
    m_fingering = fingering;
    // At least one string, so that the count of gaps between strings, one less, does not go below
    // zero in sizeHint.
    m_strings = std::max(1, strings);
    m_mirrored = mirrored;
    m_instrumentName = instrumentName;
    // Says in words what the picture shows, for screen readers. The values are filled in together,
    // so a percent sign in a name is not replaced in turn.
    setAccessibleName(
        fingering
            ? QStringLiteral("%1 on the %2: %3")
                  .arg(name, instrumentName.toLower(), fingering->fretText())
            : QStringLiteral("%1: no fingering on the %2").arg(name, instrumentName.toLower()));
    updateGeometry();
    update();
}

void ChordDiagramView::setKeyboard(const QString &name,
                                   const std::optional<KeyboardVoicing> &voicing)
{
    m_name = name;
    m_onKeys = true;
    m_voicing = voicing;
    m_fingering.reset();
    m_instrumentName = pianoInstrumentName();
    QStringList keys;
    static const char *noteNames[] = {"C",       "C sharp", "D",       "D sharp", "E",       "F",
                                      "F sharp", "G",       "G sharp", "A",       "A sharp", "B"};
    // Notes are named by their place in the octave: key 16 gives 16 % 12 = 4, which is E. The
    // index relies on keys being zero or more. Without a voicing the list stays empty and the
    // other text is used.
    if (voicing) {
        if (voicing->bass)
            keys.append(
                QStringLiteral("bass %1").arg(QLatin1StringView(noteNames[*voicing->bass % 12])));
        for (int key : voicing->keys)
            keys.append(QLatin1StringView(noteNames[key % 12]));
    }
    setAccessibleName(voicing ? QStringLiteral("%1 on the piano: %2").arg(name, keys.join(u", "))
                              : QStringLiteral("%1: no voicing on the piano").arg(name));
    updateGeometry();
    update();
}

QSize ChordDiagramView::sizeHint() const
{
    if (m_onKeys) {
        const int width =
            int(KeyboardVoicing::whiteKeys * KeyboardDiagramShape::whiteWidth * m_scale) +
            2 * sidePadding;
        const int height =
            (m_showName ? nameHeight : 4) +
            int((ChordDiagramShape::marksHeight + ChordDiagramShape::gridHeight) * m_scale) +
            bottomPadding;
        // A shown name needs room even over a narrow drawing, so a width of 80 becomes 96; without
        // a name it stays 80.
        return {std::max(width, m_showName ? 96 : 0), height};
    }
    // Six strings have five gaps between them.
    const double grid = (m_strings - 1) * ChordDiagramShape::stringGap * m_scale;
    const int width =
        sidePadding + int(grid + ChordDiagramShape::fretLabelGap * m_scale) + fretLabelWidth;
    const int height =
        (m_showName ? nameHeight : 4) +
        int((ChordDiagramShape::marksHeight + ChordDiagramShape::gridHeight) * m_scale) +
        bottomPadding;
    return {std::max(width, m_showName ? 96 : 0), height};
}

void ChordDiagramView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QColor ink = palette().color(QPalette::WindowText);
    QFont nameFont = font();
    nameFont.setBold(true);
    nameFont.setPixelSize(15);
    if (m_showName) {
        painter.setFont(nameFont);
        painter.setPen(ink);
        painter.drawText(QRect(0, 2, width(), nameHeight - 2), Qt::AlignCenter, m_name);
    }
    // The same choice as in sizeHint: the drawing starts below the name, or 4 pixels down when
    // there is none.
    const int top = m_showName ? nameHeight : 4;
    if (m_onKeys) {
        paintKeyboard(painter, top, ink);
        return;
    }
    // No fingering is a normal case and is told in words instead of an empty grid.
    if (!m_fingering) {
        QFont note = font();
        note.setPixelSize(12);
        painter.setFont(note);
        painter.setPen(ink);
        painter.drawText(rect().adjusted(6, top, -6, -6), Qt::AlignCenter | Qt::TextWordWrap,
                         QStringLiteral("No %1 fingering").arg(m_instrumentName.toLower()));
        return;
    }
    const ChordDiagramShape shape(*m_fingering, m_strings, m_mirrored);
    const double gridWidth = shape.gridWidth() * m_scale;
    const double labelGap = ChordDiagramShape::fretLabelGap * m_scale;
    // Centres the grid together with the room for its fret label, then shifts it by half the
    // padding. At the width sizeHint works out from the grid, 6 pixels are left on each side, and
    // 6 more put the grid at 12.
    const double left = (width() - fretLabelWidth - labelGap - gridWidth) / 2.0 + sidePadding / 2.0;
    // Divided by the scale because paintRules multiplies it back: a top of 22 at scale 2.6 becomes
    // about 8.46 here and 22 again on screen.
    const QPointF origin(left / m_scale, top / m_scale + ChordDiagramShape::marksHeight);
    paintRules(painter, shape.rules(origin), ink);
    // A grid that starts at the first fret needs no label; one that starts at the fifth gets
    // "5fr". The text is drawn outside paintRules, so its position is in widget pixels.
    if (shape.baseFret() > 1) {
        QFont fret = font();
        fret.setPixelSize(11);
        painter.setFont(fret);
        painter.setPen(ink);
        const double y = origin.y() * m_scale;
        painter.drawText(QRectF(left + gridWidth + labelGap, y, fretLabelWidth, 16),
                         Qt::AlignLeft | Qt::AlignVCenter,
                         QStringLiteral("%1fr").arg(shape.baseFret()));
    }
}

void ChordDiagramView::paintRules(QPainter &painter, const QList<SheetRule> &rules,
                                  const QColor &ink) const
{
    // Saved and restored so that the scale, pen and brush do not leak into what the caller draws
    // next.
    painter.save();
    painter.scale(m_scale, m_scale);
    for (const SheetRule &rule : rules) {
        // The pen is scaled along with the coordinates, so a width of 2 is drawn 5.2 pixels thick
        // at scale 2.6.
        QPen pen(ink, rule.width, Qt::SolidLine, rule.round ? Qt::RoundCap : Qt::FlatCap);
        painter.setPen(pen);
        // A rule without length stands for a filled dot as wide as the rule: width 6 gives a
        // radius of 3 before scaling.
        if (rule.from == rule.to) {
            painter.setBrush(ink);
            painter.setPen(Qt::NoPen);
            painter.drawEllipse(rule.from, rule.width / 2, rule.width / 2);
            painter.setBrush(Qt::NoBrush);
            continue;
        }
        painter.drawLine(rule.from, rule.to);
    }
    painter.restore();
}

void ChordDiagramView::paintKeyboard(QPainter &painter, int top, const QColor &ink) const
{
    if (!m_voicing) {
        QFont note = font();
        note.setPixelSize(12);
        painter.setFont(note);
        painter.setPen(ink);
        painter.drawText(rect().adjusted(6, top, -6, -6), Qt::AlignCenter | Qt::TextWordWrap,
                         QStringLiteral("No piano voicing"));
        return;
    }
    // A keyboard looks like one in either theme: white keys, black keys
    // and marks in black.
    const KeyboardDiagramShape shape(*m_voicing);
    const double left = (width() - shape.width() * m_scale) / 2.0;
    // The 4.0 is in shape units, so the gap above the keys grows with the scale.
    const QPointF topLeft(left / m_scale, top / m_scale + 4.0);
    // Filled before the rules, which would otherwise be covered. This rectangle is in widget
    // pixels, hence the multiplication by m_scale.
    painter.fillRect(QRectF(topLeft * m_scale, QSizeF(shape.width(), KeyboardDiagramShape::height) *
                                                   m_scale),
                     Qt::white);
    paintRules(painter, shape.rules(topLeft), Qt::black);
}

} // namespace plimsy
