/*
 * Builds one row of the line list and keeps its parts in step with the line it shows. bind() takes
 * in a line, and setIndex() and refreshContent() pass it on to the number, the text view and the
 * chord row. The text area is a stack of two pages, the drawn text and the edit field;
 * setEditing() alone switches m_editing, and the page, counter, icons and click watcher follow it.
 * Saved text and dropped chords reach the controller under m_index, so the index has to match the
 * line's place in the song. Chord drags are handled here, while a pull on the handle only emits a
 * signal.
 */
#include "lyric_line_card.h"

#include "chord_editor_controller.h"
#include "chord_row.h"
#include "drop_marker.h"
#include "icon_factory.h"
#include "lyric_text_view.h"
#include "outside_click_watcher.h"
#include "text/lyric_width_formatter.h"
#include "theme/theme.h"
#include "width_limit_validator.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QMouseEvent>
#include <QStackedLayout>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

namespace plimsy {

namespace {

QToolButton *smallButton(QWidget *parent)
{
    auto *button = new QToolButton(parent);
    button->setAutoRaise(true);
    button->setContentsMargins(6, 6, 6, 6);
    return button;
}

// Dynamic properties such as "full" and "dragOver" do not restyle a widget by themselves: style
// sheet rules that select on them are matched again only when the widget is polished anew.
void repolish(QWidget *widget)
{
    widget->style()->unpolish(widget);
    widget->style()->polish(widget);
}

} // namespace

LyricLineCard::LyricLineCard(ChordEditorController &controller, const Theme &theme, QWidget *parent)
    : QFrame(parent), m_controller(controller), m_theme(&theme)
{
    setObjectName(QStringLiteral("lyricCard"));
    setAttribute(Qt::WA_StyledBackground);

    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(8, 8, 8, 8);
    row->setSpacing(6);

    m_handle = new QLabel(this);
    m_handle->setCursor(Qt::OpenHandCursor);
    // The label's mouse events come to eventFilter() below, which tells a press from the start of
    // a reorder drag.
    m_handle->installEventFilter(this);
    m_number = new QLabel(this);
    m_number->setObjectName(QStringLiteral("lineNumber"));
    m_number->setFixedSize(28, 28);
    m_number->setAlignment(Qt::AlignCenter);
    row->addWidget(m_handle);
    row->addWidget(m_number);

    auto *content = new QWidget(this);
    auto *contentColumn = new QVBoxLayout(content);
    contentColumn->setContentsMargins(0, 0, 0, 0);
    contentColumn->setSpacing(0);
    auto *textStack = new QWidget(content);
    m_contentStack = new QStackedLayout(textStack);
    m_textView = new LyricTextView(textStack);
    // The chord row is given the text view, so the view has to exist first, although the row is
    // added above it in the column.
    m_chordRow = new ChordRow(m_controller, m_textView, this, content);
    contentColumn->addWidget(m_chordRow);
    contentColumn->addWidget(textStack);
    m_contentStack->addWidget(m_textView);

    m_editPage = new QWidget(textStack);
    auto *editColumn = new QVBoxLayout(m_editPage);
    editColumn->setContentsMargins(0, 0, 0, 0);
    editColumn->setSpacing(2);
    m_editField = new QLineEdit(m_editPage);
    m_editField->setObjectName(QStringLiteral("lyricEdit"));
    m_editField->setValidator(new WidthLimitValidator(lyricLimit, m_editField));
    m_counter = new QLabel(m_editPage);
    m_counter->setObjectName(QStringLiteral("unitCounter"));
    m_counter->setAlignment(Qt::AlignRight);
    editColumn->addWidget(m_editField);
    editColumn->addWidget(m_counter);
    m_contentStack->addWidget(m_editPage);
    row->addWidget(content, 1);
    // The marker is a child of the card but in no layout, so dragMoveEvent() can move it freely
    // over the chord row and text.
    m_dropMarker = new DropMarker(this);
    m_dropMarker->hide();
    setAcceptDrops(true);

    m_breakButton = smallButton(this);
    m_breakButton->setToolTip(QStringLiteral("Move to right column"));
    m_editButton = smallButton(this);
    m_removeButton = smallButton(this);
    row->addWidget(m_breakButton);
    row->addWidget(m_editButton);
    row->addWidget(m_removeButton);

    m_outsideClicks = new OutsideClickWatcher(m_editField, [this] { saveLyrics(); });
    connect(m_editField, &QLineEdit::returnPressed, this, &LyricLineCard::saveLyrics);
    connect(m_editField, &QLineEdit::textChanged, this, &LyricLineCard::updateCounter);
    connect(m_breakButton, &QToolButton::clicked, this,
            [this] { m_controller.toggleColumnBreak(m_index); });
    connect(m_editButton, &QToolButton::clicked, this,
            [this] { m_editing ? saveLyrics() : startEditing(); });
    connect(m_removeButton, &QToolButton::clicked, this, [this] {
        // After this the card may be gone: nothing may follow the call.
        m_controller.removeLine(m_index);
    });
    // Has to come after the handle, the marker and the three buttons are made, since it sets a
    // picture or colour on each of them.
    applyTheme(theme);
}

// Another line id ends editing without saving, so text typed for the former line is not written to
// the new one. With the same id the edit goes on: refreshContent() updates the drawn text and the
// chords but leaves the edit field alone.
void LyricLineCard::bind(const LyricLine &line, int index)
{
    if (line.id() != m_lineId) {
        m_lineId = line.id();
        setEditing(false);
    }
    // The index goes first because refreshContent() hands m_index to the chord row.
    setIndex(index);
    refreshContent(line);
}

void LyricLineCard::setIndex(int index)
{
    // m_index starts at -1, so the first real index always passes this test and writes the number.
    // Index 0 shows as 1.
    if (index == m_index)
        return;
    m_index = index;
    m_number->setText(QString::number(index + 1));
}

void LyricLineCard::refreshContent(const LyricLine &line)
{
    // The text is set before updateRowVisibility(), which reads it back from the view to decide
    // whether the chord row shows.
    m_textView->setText(line.lyrics);
    m_chordRow->setLine(m_index, line.chords);
    updateRowVisibility();
    if (m_columnBreak != line.isColumnBreak) {
        m_columnBreak = line.isColumnBreak;
        updateButtonIcons();
    }
}

void LyricLineCard::startEditing()
{
    // The saved text, with a fresh selection, whatever the field held before.
    m_editField->setText(m_controller.song().lines[m_index].lyrics);
    setEditing(true);
    // The field's page is already the current one here. This focus reason does not make QLineEdit
    // select its whole text, as Tab focus would, and end(false) then puts the caret after the last
    // character with nothing selected.
    m_editField->setFocus(Qt::OtherFocusReason);
    m_editField->end(false);
}

// Reached from Enter and from a press outside the field. The first call ends editing, so a second
// one for the same edit returns at the test and does not save twice.
void LyricLineCard::saveLyrics()
{
    if (!m_editing)
        return;
    // Editing ends before the controller is called, so whatever that call sets off finds the card
    // already out of edit mode.
    setEditing(false);
    // When the controller returns false, the field goes back to the song's lyrics. The size test
    // comes first because the song may no longer have a line at this index after the call.
    if (!m_controller.setLineLyrics(m_index, m_editField->text()) &&
        m_index < m_controller.song().lines.size())
        m_editField->setText(m_controller.song().lines[m_index].lyrics);
}

void LyricLineCard::setEditing(bool editing)
{
    if (m_editing == editing)
        return;
    // Set before the calls below, because updateRowVisibility() and updateButtonIcons() read
    // m_editing.
    m_editing = editing;
    m_contentStack->setCurrentWidget(editing ? m_editPage : static_cast<QWidget *>(m_textView));
    m_chordRow->setTextOnScreen(!editing);
    updateRowVisibility();
    m_outsideClicks->setActive(editing);
    updateCounter();
    updateButtonIcons();
}

void LyricLineCard::updateCounter()
{
    const int units = LyricWidthFormatter::textUnits(m_editField->text());
    // The empty-text test lets the first call through: m_currentUnits starts at 0, so an empty
    // field would otherwise never get its "0 / 70".
    if (units == m_currentUnits && !m_counter->text().isEmpty())
        return;
    m_currentUnits = units;
    m_counter->setText(QStringLiteral("%1 / %2").arg(units).arg(lyricLimit));
    const bool full = units >= lyricLimit;
    // The style is polished again only when the flag flips, not at each keystroke. With the limit
    // of 70, going from 69 to 70 units sets "full", and going back to 69 clears it; a property
    // never set reads as false.
    if (m_counter->property("full").toBool() != full) {
        m_counter->setProperty("full", full);
        repolish(m_counter);
    }
}

void LyricLineCard::applyTheme(const Theme &theme)
{
    // Only the address is kept, and updateButtonIcons() reads through it later, so the theme
    // object has to stay alive until another one is applied or the card is gone.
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
    m_breakButton->setIconSize(QSize(16, 16));
    m_editButton->setIconSize(QSize(16, 16));
    m_removeButton->setIconSize(QSize(18, 18));
}

void LyricLineCard::updateRowVisibility()
{
    // An empty saved text shows neither chips nor text (the field still
    // shows while editing).
    const bool hasText = !m_textView->text().isEmpty();
    // While a line is edited its chord row stays up even if the saved text is empty, so the row
    // does not vanish under a new line being typed.
    m_chordRow->setVisible(hasText || m_editing);
}

qint64 LyricLineCard::dropIndexAt(int cardX) const
{
    // Without the saved text on screen a drop goes to index 0.
    if (m_editing || m_textView->text().isEmpty() || !m_textView->isVisible())
        return 0;
    // The card's x is first turned into the text view's own x, since handle, number and margins
    // stand to the left of the text.
    return m_textView->nearestIndex(m_textView->mapFrom(this, QPoint(cardX, 0)).x());
}

namespace {
// A line being reordered is told apart by its own format, so it is not taken for a chord even if
// it carries text as well.
bool isChordDrag(const QMimeData *mime)
{
    return mime->hasText() && !mime->hasFormat(LyricLineCard::reorderMimeType);
}
} // namespace

void LyricLineCard::dragEnterEvent(QDragEnterEvent *event)
{
    if (!isChordDrag(event->mimeData()))
        return;
    setDragOver(true);
    event->acceptProposedAction();
}

void LyricLineCard::dragMoveEvent(QDragMoveEvent *event)
{
    if (!isChordDrag(event->mimeData()))
        return;
    // Each move is accepted anew, as Qt takes the answer to the latest move to decide whether a
    // drop is allowed here.
    event->acceptProposedAction();
    const qint64 index = dropIndexAt(event->position().toPoint().x());
    const int width = m_textView->width();
    // Keeps the 2-px bar inside the text view: in a view 300 wide, an index at x 310 puts the bar
    // at 298. The inner max() keeps the upper bound from falling below 0 in a very narrow view, as
    // std::clamp needs its bounds in order.
    const double offset =
        std::clamp(m_textView->xForIndex(index), 0.0, double(std::max(width - 2, 0)));
    const QPoint textOrigin = m_textView->mapTo(this, QPoint(0, 0));
    const QPoint rowOrigin = m_chordRow->mapTo(this, QPoint(0, 0));
    // Centred on the 2-px bar whose left edge stands at the offset.
    m_dropMarker->move(textOrigin.x() + int(std::round(offset)) - 3, rowOrigin.y() - 2);
    m_dropMarker->show();
    m_dropMarker->raise();
}

void LyricLineCard::dragLeaveEvent(QDragLeaveEvent *)
{
    clearDragHover();
}

void LyricLineCard::dropEvent(QDropEvent *event)
{
    // Qt sends no leave event after a drop, so the highlight and the marker have to be cleared
    // here, before the early return.
    clearDragHover();
    if (!isChordDrag(event->mimeData()))
        return;
    event->acceptProposedAction();
    m_controller.dropChord(m_index, dropIndexAt(event->position().toPoint().x()),
                           event->mimeData()->text());
}

void LyricLineCard::clearDragHover()
{
    setDragOver(false);
    m_dropMarker->hide();
}

void LyricLineCard::setDragOver(bool over)
{
    setProperty("dragOver", over);
    repolish(this);
}

bool LyricLineCard::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_handle) {
        if (event->type() == QEvent::MouseButtonPress) {
            // The distance is measured from here, in the handle's own coordinates, the same ones
            // the move events use.
            m_handlePressPosition = static_cast<QMouseEvent *>(event)->position().toPoint();
            return true;
        }
        if (event->type() == QEvent::MouseMove) {
            const auto *move = static_cast<QMouseEvent *>(event);
            // Small shakes of the hand do not start a drag. With a start distance of 10, a press
            // at (5, 5) and a move to (9, 12) give 4 + 7 = 11, which does.
            if ((move->buttons() & Qt::LeftButton) &&
                (move->position().toPoint() - m_handlePressPosition).manhattanLength() >=
                    QApplication::startDragDistance()) {
                emit reorderDragStarted(this);
            }
            return true;
        }
    }
    return QFrame::eventFilter(watched, event);
}

} // namespace plimsy
