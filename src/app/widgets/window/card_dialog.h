#pragma once

#include <QDialog>
#include <QPixmap>

namespace plimsy {

// A modal dialog on a rounded card (radius 16) in the middle of its
// window. It covers the window with a dimmed picture of it (a barrier that
// catches the click beside the card, which rejects the dialog; a picture,
// as translucent windows show black without a compositor).
class CardDialog : public QDialog
{
    Q_OBJECT

public:
    explicit CardDialog(QWidget *parent);

    QWidget *card() const { return m_card; }

protected:
    // The card's size in a dialog of `room`: by default what its contents
    // ask for.
    virtual QSize cardSize(QSize room) const;

    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    QWidget *m_card = nullptr;
    QPixmap m_behind;
};

} // namespace plimsy
