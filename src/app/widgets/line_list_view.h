#pragma once

#include <QScrollArea>

class QLabel;

namespace plimsy {

class CardColumn;
class ChordEditorController;
class LyricLineCard;
struct Theme;

// The editor's list of line cards. It follows the controller's fine-grained
// signals, so an edit touches only the cards it concerns; a replaced song
// rebinds the existing cards instead of building hundreds anew. Lines are
// reordered by dragging a card's handle.
class LineListView : public QScrollArea
{
    Q_OBJECT

public:
    LineListView(ChordEditorController &controller, const Theme &theme, QWidget *parent);

    void applyTheme(const Theme &theme);
    int cardCount() const { return int(m_cards.size()); }
    LyricLineCard *card(int index) const { return m_cards.value(index); }

protected:
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dragMoveEvent(QDragMoveEvent *event) override;
    void dragLeaveEvent(QDragLeaveEvent *event) override;
    void dropEvent(QDropEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    LyricLineCard *createCard();
    void rebindAll();
    void insertCards(int first, int count);
    void removeCard(int index);
    void moveCard(int from, int to);
    void renumberFrom(int first);
    void updateEmptyState();
    void startReorderDrag(LyricLineCard *card);
    // The list position a drop at `y` (viewport) lands on: 0 .. count.
    int dropPosition(int viewportY) const;
    void showDropIndicator(int position);

    ChordEditorController &m_controller;
    const Theme *m_theme;
    CardColumn *m_content;
    QLabel *m_emptyText;
    QWidget *m_dropIndicator;
    QList<LyricLineCard *> m_cards;
};

} // namespace plimsy
