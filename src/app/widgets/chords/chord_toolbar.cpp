/*
 * Lays out the bar of song-wide chord controls and routes their presses. Transposing calls the
 * document directly, while randomizing and key detection leave as queued signals for the owner to
 * act on. The icons come from applyTheme(), so the buttons are blank until it has been called
 * once. On each resize the two text labels are shown or hidden according to the room left by the
 * buttons.
 */
#include "chord_toolbar.h"

#include "key_capo_buttons.h"
#include "song_document.h"
#include "tempo_field.h"
#include "theme/theme.h"
#include "widgets/window/icon_factory.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLayout>
#include <QToolButton>

namespace plimsy {

namespace {

QToolButton *smallButton(QWidget *parent)
{
    auto *button = new QToolButton(parent);
    button->setObjectName(QStringLiteral("toolbarButton"));
    button->setFixedSize(20, 20);
    return button;
}

} // namespace

ChordToolbar::ChordToolbar(SongDocument &document, QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("chordToolbar"));
    setAttribute(Qt::WA_StyledBackground);
    setFixedHeight(barHeight);
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(12, 0, 12, 0);
    row->setSpacing(0);
    m_transposeLabel = new QLabel(QStringLiteral("Transpose"), this);
    m_transposeLabel->setObjectName(QStringLiteral("toolbarLabel"));
    row->addWidget(m_transposeLabel);
    row->addSpacing(8);
    m_down = smallButton(this);
    row->addWidget(m_down);
    row->addSpacing(4);
    m_up = smallButton(this);
    row->addWidget(m_up);
    row->addSpacing(12);
    m_keyCapo = new KeyCapoButtons(document, this);
    row->addWidget(m_keyCapo);
    row->addSpacing(8);
    m_tempo = new TempoField(document, this);
    row->addWidget(m_tempo);
    row->addSpacing(8);
    // The stretch takes up the spare width, which keeps the Randomize group at the right edge.
    row->addStretch(1);
    m_randomizeLabel = new QLabel(QStringLiteral("Randomize"), this);
    m_randomizeLabel->setObjectName(QStringLiteral("toolbarLabel"));
    row->addWidget(m_randomizeLabel);
    row->addSpacing(8);
    m_randomize = smallButton(this);
    row->addWidget(m_randomize);

    m_down->setToolTip(QStringLiteral("Transpose down a semitone"));
    m_up->setToolTip(QStringLiteral("Transpose up a semitone"));
    m_randomize->setToolTip(QStringLiteral("Randomize all chords"));
    // The document is the context object, so the connection ends with it and the captured
    // reference is not used afterwards.
    connect(m_down, &QToolButton::clicked, &document, [&document] { document.transpose(-1); });
    connect(m_up, &QToolButton::clicked, &document, [&document] { document.transpose(1); });
    // Queued: the confirmation dialog opens after the press has finished.
    connect(m_randomize, &QToolButton::clicked, this, &ChordToolbar::randomizeRequested,
            Qt::QueuedConnection);
    connect(m_keyCapo, &KeyCapoButtons::detectKeyRequested, this, &ChordToolbar::detectKeyRequested,
            Qt::QueuedConnection);
}

void ChordToolbar::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // In a narrow column the buttons keep their size and the two labels give
    // way (the buttons' tooltips say the same).
    const int labels = m_transposeLabel->sizeHint().width() + m_randomizeLabel->sizeHint().width();
    // The layout leaves a hidden label out of its minimum, so a label's width is taken off only
    // while it is visible. The result is then the same in both states and the labels do not
    // flicker at the limit: with labels of 60 and 70 and a minimum of 430 shown or 300 hidden,
    // buttonsOnly is 300 and the labels need 430 either way.
    const int buttonsOnly =
        layout()->minimumSize().width() -
        (m_transposeLabel->isVisible() ? m_transposeLabel->sizeHint().width() : 0) -
        (m_randomizeLabel->isVisible() ? m_randomizeLabel->sizeHint().width() : 0);
    const bool roomForLabels = width() >= buttonsOnly + labels;
    m_transposeLabel->setVisible(roomForLabels);
    m_randomizeLabel->setVisible(roomForLabels);
}

// Listed from left to right as laid out, with the key and capo buttons' own stops in the middle.
QList<QWidget *> ChordToolbar::tabStops() const
{
    return QList<QWidget *>{m_down, m_up} + m_keyCapo->tabStops() +
           QList<QWidget *>{m_tempo, m_randomize};
}

// The colour is drawn into the icons, so a change of theme needs a new call. The size given to the
// factory and the button's icon size are kept equal.
void ChordToolbar::applyTheme(const Theme &theme)
{
    m_down->setIcon(IconFactory::icon(QStringLiteral("remove"), theme.onSurface, 11));
    m_down->setIconSize(QSize(11, 11));
    m_up->setIcon(IconFactory::icon(QStringLiteral("add"), theme.onSurface, 11));
    m_up->setIconSize(QSize(11, 11));
    m_randomize->setIcon(IconFactory::icon(QStringLiteral("star"), theme.onSurface, 15));
    m_randomize->setIconSize(QSize(15, 15));
}

} // namespace plimsy
