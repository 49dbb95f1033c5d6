/*
 * Shows one shared popup with a chord's diagram beside whichever widget names that chord in a
 * property. A filter on the application watches the events: hovering sets m_pending and starts the
 * timer, while keyboard focus calls showFor at once. showFor fills the popup, places it and
 * records the widget as m_target; hide resets all of this. Both pointers are QPointers, so a
 * widget deleted in the meantime reads as null.
 */
#include "chord_diagram_tip.h"

#include "chord_diagram_view.h"
#include "song_document.h"
#include "theory/chord_notation.h"
#include "theory/song_fingering.h"

#include <QApplication>
#include <QDynamicPropertyChangeEvent>
#include <QFocusEvent>
#include <QFrame>
#include <QLabel>
#include <QScreen>
#include <QVBoxLayout>

namespace plimsy {

namespace {

QString chordOf(const QObject *object)
{
    // A widget without the property gives an empty string, which counts as having no chord.
    return object->property(ChordDiagramTip::chordProperty).toString();
}

} // namespace

ChordDiagramTip::ChordDiagramTip(const SongDocument &document, QObject *parent)
    : QObject(parent), m_document(document)
{
    m_popup = new QFrame(nullptr, Qt::ToolTip | Qt::FramelessWindowHint);
    m_popup->setObjectName(QStringLiteral("chordDiagramTip"));
    m_popup->setFrameShape(QFrame::Box);
    // The popup must not take the activation, or the focus would leave the target and FocusOut
    // would hide the tip again.
    m_popup->setAttribute(Qt::WA_ShowWithoutActivating);
    auto *column = new QVBoxLayout(m_popup);
    column->setContentsMargins(6, 4, 6, 6);
    column->setSpacing(0);
    m_view = new ChordDiagramView(true, 2.6, m_popup);
    column->addWidget(m_view, 0, Qt::AlignHCenter);
    m_caption = new QLabel(m_popup);
    m_caption->setAlignment(Qt::AlignCenter);
    column->addWidget(m_caption);
    m_hoverTimer.setSingleShot(true);
    m_hoverTimer.setInterval(hoverDelayMs);
    connect(&m_hoverTimer, &QTimer::timeout, this, [this] {
        // The pointer may have left, or the widget may be gone, by the time the delay ends.
        if (m_pending && m_pending->underMouse())
            showFor(m_pending);
    });
    qApp->installEventFilter(this);
}

ChordDiagramTip::~ChordDiagramTip()
{
    qApp->removeEventFilter(this);
    // The popup has no parent widget, so it is deleted here.
    delete m_popup;
}

bool ChordDiagramTip::isShown() const
{
    return m_popup->isVisible();
}

void ChordDiagramTip::showFor(QWidget *widget)
{
    const QString played = chordOf(widget);
    if (played.isEmpty() || !widget->isVisible())
        return;
    const Song &song = m_document.song();
    if (songDiagramInstrument(song) == pianoInstrumentId()) {
        m_view->setKeyboard(played, keyboardVoicing(chordToEnglish(played, song.notation)));
        m_caption->setText(pianoInstrumentName());
    } else {
        const Instrument instrument = songInstrument(song);
        m_view->setDiagram(played, songFingering(song, played, instrument),
                           int(instrument.tuning.size()), song.layout.leftHanded, instrument.name);
        m_caption->setText(instrument.name);
    }
    m_popup->setPalette(widget->palette());
    // Sized before it is placed, because the position below depends on its height and width.
    m_popup->adjustSize();
    // Below the chip, or above it where the screen ends.
    QRect chip = widget->property(chordRectProperty).toRect();
    // Without a rectangle of its own the whole widget counts as the chip.
    if (!chip.isValid())
        chip = widget->rect();
    QPoint at = widget->mapToGlobal(chip.bottomLeft() + QPoint(0, 5));
    if (const QScreen *screen = widget->screen()) {
        const QRect room = screen->availableGeometry();
        // With the screen ending at 1079, the chip from 980 to 1000 and a popup 120 high, 1005 +
        // 120 is too low, so it goes to 980 - 120 - 4 = 856.
        if (at.y() + m_popup->height() > room.bottom())
            at.setY(widget->mapToGlobal(chip.topLeft()).y() - m_popup->height() - 4);
        // The inner max keeps the upper bound from falling below the lower one when the popup is
        // wider than the screen, which std::clamp does not allow.
        at.setX(std::clamp(at.x(), room.left(),
                           std::max(room.left(), room.right() - m_popup->width())));
    }
    m_popup->move(at);
    m_target = widget;
    m_popup->show();
    m_popup->raise();
}

void ChordDiagramTip::hide()
{
    m_hoverTimer.stop();
    m_pending = nullptr;
    m_target = nullptr;
    m_popup->hide();
}

bool ChordDiagramTip::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::Enter:
        if (auto *widget = qobject_cast<QWidget *>(watched); widget && !chordOf(widget).isEmpty()) {
            m_pending = widget;
            m_hoverTimer.start();
        }
        break;
    case QEvent::Leave:
        if (watched == m_pending || watched == m_target) {
            // A target that has the keyboard focus keeps its tip when the pointer leaves.
            if (!(m_target && m_target->hasFocus() && watched == m_target))
                hide();
            m_hoverTimer.stop();
        }
        break;
    case QEvent::FocusIn: {
        auto *widget = qobject_cast<QWidget *>(watched);
        // Focus gained by a mouse click is left out; for the pointer, the hover delay applies.
        const auto reason = static_cast<QFocusEvent *>(event)->reason();
        if (widget && !chordOf(widget).isEmpty() &&
            (reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason ||
             reason == Qt::ShortcutFocusReason))
            showFor(widget);
        break;
    }
    case QEvent::FocusOut:
        if (watched == m_target)
            hide();
        break;
    case QEvent::DynamicPropertyChange: {
        // Another chord: the builder's chip while it has the focus, or the
        // chip the pointer moved to on a card.
        if (static_cast<QDynamicPropertyChangeEvent *>(event)->propertyName() != chordProperty)
            break;
        // The event comes after the value is set, so chordOf reads the new chord. A change of
        // chordRectProperty alone does nothing, so the rectangle has to be set before the chord
        // for a shown tip to land in the right place.
        auto *widget = qobject_cast<QWidget *>(watched);
        if (!widget)
            break;
        const bool named = !chordOf(widget).isEmpty();
        if (widget == m_target && isShown()) {
            if (named)
                showFor(widget);
            else
                hide();
        } else if (named && widget->underMouse()) {
            // The pointer is already inside, so no Enter event will come to start the delay.
            m_pending = widget;
            m_hoverTimer.start();
        } else if (widget == m_pending) {
            m_hoverTimer.stop();
        }
        break;
    }
    case QEvent::MouseButtonPress:
    case QEvent::Hide:
        if (watched == m_target || watched == m_pending)
            hide();
        break;
    default:
        break;
    }
    // Events are only observed here and still reach their widgets.
    return QObject::eventFilter(watched, event);
}

} // namespace plimsy
