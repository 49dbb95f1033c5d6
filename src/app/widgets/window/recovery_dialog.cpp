/*
 * Asks whether recoverable songs should be restored and turns the dialog's result into a
 * RecoveryAnswer. One song is shown as a label, several as a checkable list, and both take their
 * text from describe(). The rows follow the order of the songs passed in, so a ticked row number
 * is also the index that goes into the answer.
 */
#include "recovery_dialog.h"

#include "confirm_dialog.h"

#include <QLabel>
#include <QListWidget>
#include <QLocale>
#include <QPushButton>

namespace plimsy {

QString RecoveryDialog::describe(const RecoverableSong &song)
{
    const QString title = song.title.isEmpty() ? QStringLiteral("Untitled song")
                                               : QStringLiteral("“%1”").arg(song.title);
    QStringList parts{title, song.lineCount == 1 ? QStringLiteral("1 line")
                                                 : QStringLiteral("%1 lines").arg(song.lineCount)};
    // An invalid time and an empty file name are left out with their separators, so the shortest
    // description is a title and a line count.
    if (song.savedAt.isValid())
        parts.append(QLocale(QLocale::English, QLocale::UnitedStates)
                         .toString(song.savedAt, QStringLiteral("MMM d, h:mm AP")));
    if (!song.fileName.isEmpty())
        parts.append(song.fileName);
    return parts.join(QStringLiteral(" · "));
}

RecoveryAnswer RecoveryDialog::ask(const QList<RecoverableSong> &songs, QWidget *parent)
{
    const bool several = songs.size() > 1;
    const Confirmation question{
        several ? QStringLiteral("Restore songs") : QStringLiteral("Restore song"),
        several ? QStringLiteral("Restore %1 songs?").arg(songs.size())
                : QStringLiteral("Restore the song you were working on?"),
        several ? QStringLiteral("Restore All") : QStringLiteral("Restore"), true,
        several ? QStringLiteral("Discard All") : QStringLiteral("Discard")};

    QListWidget *list = nullptr;
    QWidget *content = nullptr;
    if (several) {
        list = new QListWidget;
        list->setObjectName(QStringLiteral("recoveryList"));
        for (const RecoverableSong &song : songs) {
            auto *item = new QListWidgetItem(describe(song), list);
            item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable | Qt::ItemIsSelectable);
            item->setCheckState(Qt::Checked);
        }
        list->setCurrentRow(0);
        list->setMinimumWidth(420);
        // Grows by 30 pixels a song up to six: two songs allow 68 pixels, six or more 188, and the
        // rest scroll.
        list->setMaximumHeight(qMin(int(songs.size()), 6) * 30 + 8);
        content = list;
    } else {
        // value(0) gives a default-constructed song for an empty list, where at(0) would be out of
        // range.
        auto *label = new QLabel(describe(songs.value(0)));
        label->setObjectName(QStringLiteral("dialogBody"));
        label->setWordWrap(true);
        content = label;
    }

    ConfirmDialog dialog(question, parent, content, true);
    if (list) {
        // The keyboard starts on the list (Space ticks a song off), then
        // Tab reaches "Discard All" and "Restore All"; Enter restores.
        list->setFocus();
        // The button says what it will do: all, some, or (none ticked) nothing.
        QObject::connect(list, &QListWidget::itemChanged, &dialog, [list, &dialog] {
            int ticked = 0;
            for (int i = 0; i < list->count(); ++i)
                ticked += list->item(i)->checkState() == Qt::Checked;
            QPushButton *restore = dialog.confirmButton();
            restore->setEnabled(ticked > 0);
            restore->setText(ticked == list->count() ? QStringLiteral("Restore All")
                                                     : QStringLiteral("Restore %1").arg(ticked));
        });
    }
    const int result = dialog.exec();
    // A result that is neither of the two below returns this answer with its default choice and no
    // chosen songs.
    RecoveryAnswer answer;
    if (result == ConfirmDialog::leftButtonResult) {
        answer.choice = RecoveryAnswer::Choice::Discard;
    } else if (result == QDialog::Accepted) {
        answer.choice = RecoveryAnswer::Choice::Restore;
        for (int i = 0; list && i < list->count(); ++i) {
            if (list->item(i)->checkState() == Qt::Checked)
                answer.chosen.append(i);
        }
        // Without a list there is nothing to tick, so accepting means the one song, index 0.
        if (!list)
            answer.chosen = {0};
    }
    return answer;
}

} // namespace plimsy
