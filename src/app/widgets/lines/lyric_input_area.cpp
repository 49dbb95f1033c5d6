/*
 * Builds the entry bar and turns typing into requests, without changing the song itself. Each text
 * change recounts the lyric's width, while Enter or the button emits the field's raw text. The
 * pending-section chip works in both directions: a title passed in shows it, and a click on it
 * only emits a signal. Colours come in through applyTheme, so the add button has no icon until
 * that is called.
 */
#include "lyric_input_area.h"

#include "text/inline_chords.h"
#include "text/long_line_split.h"
#include "text/lyric_width_formatter.h"
#include "text/white_space.h"
#include "theme/theme.h"
#include "widgets/window/icon_factory.h"
#include "widgets/window/upward_shadow.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QStyle>
#include <QToolButton>

namespace plimsy {

LyricInputArea::LyricInputArea(QWidget *parent) : QFrame(parent)
{
    setObjectName(QStringLiteral("inputBar"));
    setAttribute(Qt::WA_StyledBackground);
    auto *row = new QHBoxLayout(this);
    // Slim: every pixel of height it keeps is the lines'.
    row->setContentsMargins(16, 6, 16, 6);
    row->setSpacing(8);

    m_field = new QLineEdit(this);
    m_field->setObjectName(QStringLiteral("lineInput"));
    m_field->setPlaceholderText(QStringLiteral("Enter a line of lyrics..."));
    // No limit while typing: a line longer than the song's lines may be is
    // added as several (the counter says so), nothing typed is lost.
    m_counter = new QLabel(this);
    m_counter->setObjectName(QStringLiteral("unitCounter"));
    m_counter->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_counter->hide();
    m_pendingSection = new QToolButton(this);
    m_pendingSection->setObjectName(QStringLiteral("pendingSection"));
    m_pendingSection->setToolTip(
        QStringLiteral("The next line starts this section; click to drop it"));
    m_pendingSection->hide();
    // The click is only passed on: the chip stays visible until setPendingSection is called with
    // an empty title.
    connect(m_pendingSection, &QToolButton::clicked, this, &LyricInputArea::pendingSectionDropped);
    row->addWidget(m_pendingSection);
    m_addButton = new QToolButton(this);
    // Enter in the field does what it does: no extra Tab stop for it.
    m_addButton->setFocusPolicy(Qt::NoFocus);
    m_addButton->setToolTip(QStringLiteral("Add the line (Enter)"));
    m_addButton->setFixedSize(36, 36);
    m_addButton->setIconSize(QSize(22, 22));
    row->addWidget(m_field, 1);
    row->addWidget(m_counter);
    row->addWidget(m_addButton);
    // textChanged also fires when code sets or clears the field, so the counter follows those
    // changes too.
    connect(m_field, &QLineEdit::textChanged, this, &LyricInputArea::updateCounter);

    connect(m_field, &QLineEdit::returnPressed, this,
            [this] { emit addRequested(m_field->text()); });
    connect(m_addButton, &QToolButton::clicked, this,
            [this] { emit addRequested(m_field->text()); });
}

// An empty title hides the chip and brings back the ordinary placeholder; the text set on the chip
// then goes unseen.
void LyricInputArea::setPendingSection(const QString &title)
{
    m_pendingSection->setText(title + QStringLiteral("  \u2715"));
    m_pendingSection->setAccessibleName(QStringLiteral("Next line starts: ") + title);
    m_pendingSection->setVisible(!title.isEmpty());
    m_field->setPlaceholderText(title.isEmpty() ? QStringLiteral("Enter a line of lyrics...")
                                                : QStringLiteral("First line of the section..."));
}

void LyricInputArea::updateCounter()
{
    // The lyric only: chords typed inline take no width.
    const QString text = m_field->text();
    const int units = LyricWidthFormatter::textUnits(lyricWithoutInlineChords(text));
    const int limit = LyricWidthFormatter::lyricLimit;
    QString shown = QStringLiteral("%1 / %2").arg(units).arg(limit);
    if (units > limit) {
        // The number of lines comes from really splitting the text, not from dividing units by the
        // limit. Inline chords are parsed out first, so the split gets a line whose chords are
        // apart from its lyric.
        const LyricLine line =
            hasInlineChord(text) ? splitInlineChords(text) : LyricLine(trimmedText(text));
        shown +=
            QStringLiteral(" · Enter adds this as %1 lines").arg(splitLongLine(line, limit).size());
    }
    m_counter->setText(shown);
    m_counter->setVisible(!text.isEmpty());
    // A changed dynamic property does not restyle a widget by itself, hence the unpolish and
    // polish, done only when the state flips. With a limit of 70, going from 69 to 70 units
    // restyles; going from 70 to 71 does not.
    if (m_counter->property("full").toBool() != (units >= limit)) {
        m_counter->setProperty("full", units >= limit);
        m_counter->style()->unpolish(m_counter);
        m_counter->style()->polish(m_counter);
    }
}

void LyricInputArea::applyTheme(const Theme &theme)
{
    m_addButton->setIcon(IconFactory::icon(QStringLiteral("add"), theme.onSurface, 22));
    // The radius is half the button's fixed 36 pixels, which makes it a circle; change both
    // together.
    m_addButton->setStyleSheet(
        QStringLiteral("QToolButton { background: %1; border-radius: 18px; }")
            .arg(Theme::css(theme.primary)));
    castUpwardShadow(this, Theme::withOpacity(theme.primary, 0.15), 8);
}

} // namespace plimsy
