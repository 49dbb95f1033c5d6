#include "lyric_line_card.h"

#include "chord_row.h"
#include "drop_marker.h"
#include "focus_leave_commit.h"
#include "lyric_text_view.h"
#include "song_document.h"
#include "text/inline_chords.h"
#include "text/lyric_width_formatter.h"
#include "theme/theme.h"
#include "widgets/window/icon_factory.h"
#include "widgets/window/outside_click_watcher.h"

#include <cmath>
#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QStyle>
#include <QToolButton>

namespace plimsy {

namespace {

QToolButton *smallButton(QWidget *parent)
{
    auto *button = new QToolButton(parent);
    button->setAutoRaise(true);
    // The list holds the keyboard focus and its keys do what the buttons do.
    button->setFocusPolicy(Qt::NoFocus);
    return button;
}

} // namespace

LyricLineCard::LyricLineCard(SongDocument &document, const Theme &theme, const LineMetrics &metrics,
                             QWidget *parent)
    : QFrame(parent), m_document(document), m_theme(&theme), m_metrics(metrics)
{
    setObjectName(QStringLiteral("lyricCard"));
    setAttribute(Qt::WA_StyledBackground);
    // Set before any part is polished: the style sheet sizes them by it.
    setProperty("compact", metrics.isCompact());

    m_handle = new QLabel(this);
    m_handle->setCursor(Qt::OpenHandCursor);
    m_handle->setAlignment(Qt::AlignCenter);
    m_handle->installEventFilter(this);
    m_tag = new QLabel(this);
    m_tag->setObjectName(QStringLiteral("lineTag"));
    m_tag->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_tag->hide();
    m_number = new QLabel(this);
    m_number->setObjectName(QStringLiteral("lineNumber"));
    // Compact rows number their lines as a text editor does, at the right
    // of the gutter; cards in a circle.
    m_number->setAlignment(metrics.isCompact() ? Qt::AlignRight | Qt::AlignVCenter
                                               : Qt::AlignCenter);
    // The handle lies over the number's gutter there: it takes the pointer.
    m_handle->raise();

    m_textView = new LyricTextView(metrics, this);
    m_chordRow = new ChordRow(m_document, m_textView, this, this);

    m_editField = new QLineEdit(this);
    m_editField->setObjectName(QStringLiteral("lyricEdit"));
    m_editField->installEventFilter(this);
    m_editField->hide();
    m_counter = new QLabel(this);
    m_counter->setObjectName(QStringLiteral("unitCounter"));
    m_counter->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_counter->hide();

    m_dropMarker = new DropMarker(this);
    m_dropMarker->hide();

    m_breakButton = smallButton(this);
    m_breakButton->setToolTip(QStringLiteral("Move to right column"));
    m_editButton = smallButton(this);
    m_removeButton = smallButton(this);

    m_outsideClicks = new OutsideClickWatcher(m_editField, [this] { saveLyrics(); });
    m_outsideClicks->treatAsInside(m_editButton);
    connect(m_editField, &QLineEdit::textChanged, this, &LyricLineCard::updateCounter);
    connect(m_editField, &QLineEdit::textChanged, m_chordRow, &ChordRow::showEditedText);
    connect(m_breakButton, &QToolButton::clicked, this,
            [this] { m_document.toggleColumnBreak(m_index); });
    connect(m_editButton, &QToolButton::clicked, this,
            [this] { m_editing ? saveLyrics() : startEditing(); });
    connect(m_removeButton, &QToolButton::clicked, this, [this] {
        // After this the card may be bound to another line: nothing may
        // follow the call.
        m_document.removeLine(m_index);
    });
    applyTheme(theme);
    updateToolsShown();
    placeParts();
}

void LyricLineCard::bind(const LyricLine &line, int index)
{
    if (line.id() != m_lineId) {
        m_lineId = line.id();
        setEditing(false);
    }
    setIndex(index);
    refreshContent(line);
}

void LyricLineCard::setIndex(int index)
{
    if (index == m_index)
        return;
    m_index = index;
    const QString number = QString::number(index + 1);
    m_number->setText(number);
    // Numbers of four digits and more take a smaller size to stay inside
    // their circle; the style changes only when the count of digits does.
    const int digits = std::clamp(int(number.size()), 3, 5);
    if (m_number->property("digits").toInt() != digits) {
        m_number->setProperty("digits", digits);
        m_number->style()->unpolish(m_number);
        m_number->style()->polish(m_number);
    }
}

QString LyricLineCard::tagFor(const LyricLine &line)
{
    // A section's kind and label stand in its header, above the card.
    QStringList parts;
    switch (line.type) {
    case LineType::Comment:
        parts.append(QStringLiteral("Comment"));
        break;
    case LineType::ItalicComment:
        parts.append(QStringLiteral("Italic comment"));
        break;
    case LineType::BoxedComment:
        parts.append(QStringLiteral("Boxed comment"));
        break;
    case LineType::ChorusRecall:
        parts.append(line.lyrics.isEmpty() ? QStringLiteral("Chorus again")
                                           : QStringLiteral("Chorus again: ") + line.lyrics);
        break;
    case LineType::Lyric:
        break;
    }
    if (line.pageBreak)
        parts.prepend(QStringLiteral("New page"));
    return parts.join(QStringLiteral(" \u00B7 "));
}

void LyricLineCard::refreshContent(const LyricLine &line)
{
    const QString tag = tagFor(line);
    if (m_tag->text() != tag) {
        m_tag->setText(tag);
        m_tag->setVisible(!tag.isEmpty());
        m_tag->adjustSize();
        placeParts();
    }
    m_textView->setText(line.lyrics);
    m_textView->setLook(isComment(line.type) || line.type == LineType::ChorusRecall,
                        line.type == LineType::BoxedComment);
    if (m_textView->height() != std::max(m_textView->rows().height(), m_metrics.rowPitch()))
        placeParts();
    m_chordRow->setLine(m_index, line.chords);
    if (m_columnBreak != line.isColumnBreak) {
        m_columnBreak = line.isColumnBreak;
        updateButtonIcons();
    }
}

bool LyricLineCard::isBusy() const
{
    return m_editing || m_chordRow->isMovingChip();
}

void LyricLineCard::resizeEvent(QResizeEvent *event)
{
    QFrame::resizeEvent(event);
    placeParts();
}

void LyricLineCard::placeParts()
{
    const LineMetrics &m = m_metrics;
    const int contentWidth = m.contentWidth(width());
    // Handle, number and buttons stand level with the first row (in a
    // compact row, with its lyric).
    const int middle = m.isCompact() ? m.padding + m.chordBandHeight + m.textRowHeight / 2
                                     : m.padding + m.rowPitch() / 2;
    const int handleHeight = std::min(22, m.rowPitch());
    m_handle->setGeometry(m.sidePadding, middle - handleHeight / 2, m.handleWidth, handleHeight);
    const int numberHeight = std::min(m.numberSize, m.textRowHeight + 4);
    m_number->setGeometry(m.numberLeft(),
                          m.isCompact() ? middle - numberHeight / 2 : middle - m.numberSize / 2,
                          m.numberSize, m.isCompact() ? numberHeight : m.numberSize);
    const auto buttonTop = [&](int size) {
        return std::max(0, std::min(middle - size / 2, height() - size));
    };
    int x = width() - m.sidePadding - m.removeButton;
    m_removeButton->setGeometry(x, buttonTop(m.removeButton), m.removeButton, m.removeButton);
    x -= m.smallButton;
    m_editButton->setGeometry(x, buttonTop(m.smallButton), m.smallButton, m.smallButton);
    x -= m.smallButton;
    m_breakButton->setGeometry(x, buttonTop(m.smallButton), m.smallButton, m.smallButton);
    if (m_tag->isVisibleTo(this)) {
        const int tagWidth = std::min(m_tag->sizeHint().width(), std::max(0, contentWidth / 2));
        m_tag->setGeometry(x - 6 - tagWidth, m.padding, tagWidth,
                           std::min(m_tag->sizeHint().height(), std::max(m.chordBandHeight, 14)));
        m_tag->raise();
    }

    m_textView->setLayoutWidth(contentWidth);
    m_textView->setGeometry(m.contentLeft(), m.padding, contentWidth,
                            std::max(m_textView->rows().height(), m.rowPitch()));
    if (m_editing) {
        m_chordRow->setGeometry(m.contentLeft(), m.padding, contentWidth, m.chordBandHeight);
        const int fieldTop = m.padding + m.chordBandHeight;
        m_editField->setGeometry(m.contentLeft(), fieldTop, contentWidth, m.editFieldHeight);
        m_counter->setGeometry(m.contentLeft(), fieldTop + m.editFieldHeight + m.editGap,
                               contentWidth, m.counterHeight);
    } else {
        m_chordRow->setGeometry(m_textView->geometry());
    }
    m_chordRow->placeChips();
}

void LyricLineCard::moveEvent(QMoveEvent *event)
{
    QFrame::moveEvent(event);
    m_chordRow->placeChips();
}

void LyricLineCard::startEditing()
{
    if (m_index < 0 || m_index >= m_document.song().lines.size())
        return;
    // The saved text, with a fresh selection, whatever the field held before.
    // Typing is never refused: a text past the limit is shown so and kept
    // open (see saveLyrics).
    const QString &saved = m_document.song().lines[m_index].lyrics;
    m_savedUnits = LyricWidthFormatter::textUnits(saved);
    m_editField->setText(saved);
    setEditing(true);
    m_editField->setFocus(Qt::OtherFocusReason);
    m_editField->end(false);
}

void LyricLineCard::cancelEditing()
{
    setEditing(false);
}

bool LyricLineCard::isTooLong() const
{
    // A line longer than the limit from a file may be edited and kept; only
    // an edit that takes a line past the limit (and past what it was) waits.
    return m_currentUnits > std::max(lyricLimit, m_savedUnits);
}

void LyricLineCard::saveLyrics()
{
    if (!m_editing)
        return;
    if (isTooLong()) {
        // Kept open with every character typed, the counter saying why.
        m_counter->setText(QStringLiteral("%1 / %2 · Too long for one line: shorten it to keep it")
                               .arg(m_currentUnits)
                               .arg(lyricLimit));
        return;
    }
    setEditing(false);
    if (!m_document.setLineLyrics(m_index, m_editField->text()) &&
        m_index < m_document.song().lines.size())
        m_editField->setText(m_document.song().lines[m_index].lyrics);
}

void LyricLineCard::setEditing(bool editing)
{
    if (m_editing == editing)
        return;
    m_editing = editing;
    m_textView->setVisible(!editing);
    m_editField->setVisible(editing);
    m_counter->setVisible(editing);
    m_chordRow->setEditMode(editing);
    m_outsideClicks->setActive(editing);
    updateToolsShown();
    updateCounter();
    updateButtonIcons();
    placeParts();
    emit editingChanged(this);
}

void LyricLineCard::updateCounter()
{
    // The lyric only: chords typed inline take no width.
    const int units = LyricWidthFormatter::textUnits(lyricWithoutInlineChords(m_editField->text()));
    if (units == m_currentUnits)
        return;
    m_currentUnits = units;
    m_counter->setText(
        isTooLong() ? QStringLiteral("%1 / %2 · Too long for one line").arg(units).arg(lyricLimit)
                    : QStringLiteral("%1 / %2").arg(units).arg(lyricLimit));
    if (m_counter->property("full").toBool() != (units >= lyricLimit)) {
        m_counter->setProperty("full", units >= lyricLimit);
        m_counter->style()->unpolish(m_counter);
        m_counter->style()->polish(m_counter);
    }
}

void LyricLineCard::applyTheme(const Theme &theme)
{
    m_theme = &theme;
    const qreal ratio = devicePixelRatioF();
    m_handle->setPixmap(
        IconFactory::pixmap(QStringLiteral("drag_handle"), theme.primary, 22, ratio));
    m_dropMarker->setColor(theme.primary);
    updateButtonIcons();
}

void LyricLineCard::updateButtonIcons()
{
    const Theme &theme = *m_theme;
    const QColor faint = Theme::withOpacity(theme.onSurface, 0.35);
    m_breakButton->setIcon(IconFactory::icon(QStringLiteral("vertical_split"),
                                             m_columnBreak ? theme.primary : faint, 16));
    m_editButton->setIcon(m_editing ? IconFactory::icon(QStringLiteral("check"), theme.primary, 16)
                                    : IconFactory::icon(QStringLiteral("edit"), faint, 16));
    m_removeButton->setIcon(IconFactory::icon(QStringLiteral("close"), faint, 18));
    // Compact rows: 14-px icons in 20-px buttons.
    const int small = m_metrics.isCompact() ? 14 : 16;
    const int remove = m_metrics.isCompact() ? 14 : 18;
    m_breakButton->setIconSize(QSize(small, small));
    m_editButton->setIconSize(QSize(small, small));
    m_removeButton->setIconSize(QSize(remove, remove));
}

void LyricLineCard::setFlag(const char *name, bool value)
{
    if (property(name).toBool() == value)
        return;
    setProperty(name, value);
    style()->unpolish(this);
    style()->polish(this);
}

void LyricLineCard::setCurrent(bool current)
{
    if (current == m_current)
        return;
    m_current = current;
    setFlag("current", current);
    updateToolsShown();
}

void LyricLineCard::updateToolsShown()
{
    // A compact row shows its handle and buttons where the pointer or the
    // keyboard is; their room is kept, so the text never reflows.
    const bool shown = !m_metrics.isCompact() || m_hovered || m_editing || m_current || m_chosen;
    for (QWidget *tool :
         {static_cast<QWidget *>(m_handle), static_cast<QWidget *>(m_breakButton),
          static_cast<QWidget *>(m_editButton), static_cast<QWidget *>(m_removeButton)}) {
        tool->setVisible(shown);
        // Over a chip that reaches past the text's edge: the buttons stay
        // clickable where they are shown.
        if (shown && m_metrics.isCompact())
            tool->raise();
    }
}

void LyricLineCard::enterEvent(QEnterEvent *event)
{
    QFrame::enterEvent(event);
    m_hovered = true;
    updateToolsShown();
}

void LyricLineCard::leaveEvent(QEvent *event)
{
    QFrame::leaveEvent(event);
    m_hovered = false;
    updateToolsShown();
}

void LyricLineCard::setChosen(bool chosen)
{
    if (chosen == m_chosen)
        return;
    m_chosen = chosen;
    setFlag("chosen", chosen);
    updateToolsShown();
}

void LyricLineCard::setFound(bool found)
{
    if (found == m_found)
        return;
    m_found = found;
    setFlag("found", found);
}

qint64 LyricLineCard::dropIndexAt(QPoint cardPoint) const
{
    // Without the saved text on screen a drop goes to index 0.
    if (m_editing || m_textView->text().isEmpty())
        return 0;
    return m_textView->characterAt(QPointF(cardPoint - m_textView->pos()));
}

void LyricLineCard::showChordHover(QPoint cardPoint)
{
    setFlag("dragOver", true);
    placeMarker(dropIndexAt(cardPoint));
}

void LyricLineCard::showCharacterCursor(qint64 index)
{
    placeMarker(index);
}

void LyricLineCard::hideCharacterCursor()
{
    if (!property("dragOver").toBool())
        m_dropMarker->hide();
}

qint64 LyricLineCard::stepCharacter(qint64 index, int direction) const
{
    const qint64 length = m_textView->text().size();
    index = std::clamp<qint64>(index, 0, length);
    const LyricRows &rows = m_textView->rows();
    return std::clamp<qint64>(direction > 0 ? rows.nextCharacter(int(index))
                                            : rows.previousCharacter(int(index)),
                              0, length);
}

void LyricLineCard::placeMarker(qint64 index)
{
    const QPointF at = m_textView->pointOf(index);
    const double limit = std::max(m_textView->width() - 2, 0);
    const double x = std::clamp(at.x(), 0.0, limit);
    const int bandTop = m_editing ? 0 : int(at.y());
    // Centred on the 2-px bar whose left edge stands at the offset.
    m_dropMarker->move(m_textView->x() + int(std::round(x)) - 3, m_metrics.padding + bandTop - 2);
    m_dropMarker->show();
    m_dropMarker->raise();
}

void LyricLineCard::clearChordHover()
{
    setFlag("dragOver", false);
    m_dropMarker->hide();
}

bool LyricLineCard::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_handle) {
        if (event->type() == QEvent::MouseButtonPress) {
            m_handlePressPosition = static_cast<QMouseEvent *>(event)->position().toPoint();
            return true;
        }
        if (event->type() == QEvent::MouseMove) {
            const auto *move = static_cast<QMouseEvent *>(event);
            if ((move->buttons() & Qt::LeftButton) &&
                (move->position().toPoint() - m_handlePressPosition).manhattanLength() >=
                    QApplication::startDragDistance()) {
                emit reorderDragStarted(this);
            }
            return true;
        }
    }
    // A click on the check mark saves by itself; the focus leaving then
    // finds the edit over.
    if (watched == m_editField)
        commitWhenFocusLeaves(
            event, m_editField, this, [this] { return m_editing; }, [this] { saveLyrics(); });
    if (watched == m_editField && event->type() == QEvent::KeyPress) {
        // Handled here, not by the field's returnPressed: that needs the
        // field's text within the limit (a long line from a file is not),
        // and the field passes Enter on to the list, which would open the
        // edit again.
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Escape) {
            if (key == Qt::Key_Escape)
                cancelEditing();
            else
                saveLyrics();
            emit keyboardEditFinished(this);
            return true;
        }
    }
    return QFrame::eventFilter(watched, event);
}

} // namespace plimsy
