/*
 * Puts the song browser on a card with Open, Perform and Close beneath it, and ends once a song is
 * chosen. The buttons, F11 and the browser's own signal meet in choose(), which records the path
 * and the way to use it before accepting. The caller reads both after the dialog has closed.
 */
#include "library_dialog.h"

#include "library_browser.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace plimsy {

LibraryDialog::LibraryDialog(LibraryWatch &watch, FileDialogs &dialogs, QWidget *parent)
    : CardDialog(parent)
{
    setWindowTitle(QStringLiteral("Library"));
    setObjectName(QStringLiteral("libraryDialog"));
    auto *layout = new QVBoxLayout(card());
    layout->setContentsMargins(24, 20, 24, 16);
    layout->setSpacing(10);
    auto *heading = new QLabel(QStringLiteral("Library"), card());
    heading->setObjectName(QStringLiteral("dialogTitle"));
    layout->addWidget(heading);
    m_browser = new LibraryBrowser(watch, dialogs, card());
    // The stretch gives the browser the height that heading and footer leave over.
    layout->addWidget(m_browser, 1);

    auto *footer = new QHBoxLayout;
    footer->addStretch(1);
    auto *open = new QPushButton(QStringLiteral("Open"), card());
    auto *perform = new QPushButton(QStringLiteral("Perform (F11)"), card());
    auto *close = new QPushButton(QStringLiteral("Close"), card());
    for (QPushButton *button : {open, perform, close})
        footer->addWidget(button);
    layout->addLayout(footer);

    connect(m_browser, &LibraryBrowser::songsChosen, this,
            [this](const QStringList &paths) { choose(paths, false); });
    connect(open, &QPushButton::clicked, this, [this] { choose(m_browser->chosenPaths(), false); });
    const auto toStage = [this] { choose(m_browser->chosenPaths(), true); };
    connect(perform, &QPushButton::clicked, this, toStage);
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    // Typing searches at once, and the arrow keys and Enter work on the list from there.
    m_browser->searchField()->setFocus(Qt::OtherFocusReason);
}

bool LibraryDialog::event(QEvent *event)
{
    // F11 is the window's Perform too: here it is the library's, for the
    // song chosen in the list.
    if (event->type() == QEvent::ShortcutOverride &&
        static_cast<QKeyEvent *>(event)->key() == Qt::Key_F11) {
        // Accepting the override tells Qt not to fire the shortcut but to deliver the key as an
        // ordinary press, which then reaches keyPressEvent().
        event->accept();
        return true;
    }
    return CardDialog::event(event);
}

void LibraryDialog::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_F11 && event->modifiers() == Qt::NoModifier) {
        choose(m_browser->chosenPaths(), true);
        return;
    }
    CardDialog::keyPressEvent(event);
}

QSize LibraryDialog::cardSize(QSize room) const
{
    // Leaves 16 pixels free on either side in a small room: 800 by 600 gives 768 by 568, while
    // 1920 by 1080 gives the full 980 by 680.
    return QSize(std::min(980, room.width() - 32), std::min(680, room.height() - 32));
}

void LibraryDialog::choose(const QStringList &paths, bool perform)
{
    // With nothing chosen the dialog stays open.
    if (paths.isEmpty())
        return;
    // Of several chosen songs the topmost in the list is taken. Both values are set before
    // accept(), since whoever waits for the dialog may read them as soon as it finishes.
    m_chosen = paths.first();
    m_perform = perform;
    accept();
}

} // namespace plimsy
