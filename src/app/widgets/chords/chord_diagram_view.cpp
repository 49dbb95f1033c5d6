#include "chord_diagram_view.h"

#include "sheet/chord_diagram_shape.h"

#include <QPainter>

namespace plimsy {

namespace {

constexpr int nameHeight = 22;
constexpr int fretLabelWidth = 26;
constexpr int sidePadding = 12;
constexpr int bottomPadding = 10;

} // namespace

ChordDiagramView::ChordDiagramView(bool showName, double scale, QWidget *parent)
    : QWidget(parent), m_showName(showName), m_scale(scale)
{
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

void ChordDiagramView::setDiagram(const QString &name, const std::optional<Fingering> &fingering,
                                  int strings, bool mirrored, const QString &instrumentName)
{
    m_name = name;
    m_fingering = fingering;
    m_strings = std::max(1, strings);
    m_mirrored = mirrored;
    m_instrumentName = instrumentName;
    setAccessibleName(
        fingering
            ? QStringLiteral("%1 on the %2: %3")
                  .arg(name, instrumentName.toLower(), fingering->fretText())
            : QStringLiteral("%1: no fingering on the %2").arg(name, instrumentName.toLower()));
    updateGeometry();
    update();
}

QSize ChordDiagramView::sizeHint() const
{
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
    const int top = m_showName ? nameHeight : 4;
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
    const double left = (width() - fretLabelWidth - labelGap - gridWidth) / 2.0 + sidePadding / 2.0;
    const QPointF origin(left / m_scale, top / m_scale + ChordDiagramShape::marksHeight);
    painter.save();
    painter.scale(m_scale, m_scale);
    for (const SheetRule &rule : shape.rules(origin)) {
        QPen pen(ink, rule.width, Qt::SolidLine, rule.round ? Qt::RoundCap : Qt::FlatCap);
        painter.setPen(pen);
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

} // namespace plimsy
