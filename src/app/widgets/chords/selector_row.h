#pragma once

#include <QScrollArea>
#include <QStringList>

class QHBoxLayout;
class QPushButton;

namespace plimsy {

// One row of the chord builder: a horizontally scrolling list of options,
// the selected one filled. The empty option shows a dot. The row is one
// keyboard stop whose arrows choose.
class SelectorRow : public QScrollArea
{
    Q_OBJECT

public:
    SelectorRow(const QStringList &options, bool showScrollbar, QWidget *parent);

    void setSelected(const QString &option);
    // What each option's button reads (a note in the song's notation: "H"
    // for B in German), the options themselves unchanged; the empty one
    // keeps its dot.
    void setLabels(const QStringList &labels);
    const QString &selected() const { return m_selected; }
    QPushButton *item(int index) const { return m_items.value(index); }

signals:
    void chosen(const QString &option);
    // Enter: the chord built goes to the keyboard's character cursor.
    void placeRequested();

protected:
    // Left and Right choose the option before or after, Home and End the
    // first and last; Up and Down go to the row above or below.
    void keyPressEvent(QKeyEvent *event) override;

private:
    QStringList m_options;
    QList<QPushButton *> m_items;
    QString m_selected;
};

} // namespace plimsy
