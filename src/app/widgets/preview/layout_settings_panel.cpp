/*
 * Builds the panel of sheet settings and ties it to the song document in both directions. A
 * control reports the user's change to the document, and the document's signals call refresh,
 * which sets the controls again with the sliders' and switches' signals blocked, so nothing echoes
 * back as an edit. The controls sit in cells that arrangeCells puts one or two across, depending
 * on the width. The fitted lyrics size is the exception: it comes from the preview's newest sheet,
 * not from the document.
 */
#include "layout_settings_panel.h"

#include "preview_scheduler.h"
#include "sheet/chord_sheet_pdf.h"
#include "sheet_look_controls.h"
#include "song_document.h"
#include "theme/theme.h"
#include "theory/keyboard_voicing.h"
#include "theory/song_fingering.h"
#include "toggle_switch.h"
#include "widgets/window/upward_shadow.h"

#include <QActionGroup>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSlider>
#include <QStyle>
#include <QStyleOptionSlider>

namespace plimsy {

namespace {

// The sliders' range, not the song's: a size of 24 leaves the thumb at 20 while the number beside
// it says 24, and the document keeps its value.
constexpr int minimumValue = 5;
constexpr int maximumValue = 20;

// A tap on the track moves the thumb there, reported like a drag followed
// by a release.
class JumpSlider : public QSlider
{
public:
    explicit JumpSlider(QWidget *parent) : QSlider(Qt::Horizontal, parent) {}

protected:
    void mousePressEvent(QMouseEvent *event) override
    {
        QStyleOptionSlider option;
        initStyleOption(&option);
        // The thumb's place depends on the style, so the style is asked. A press on the thumb
        // itself goes to QSlider and starts an ordinary drag.
        const QRect handle =
            style()->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderHandle, this);
        if (event->button() == Qt::LeftButton && !handle.contains(event->position().toPoint())) {
            const int span = width() - handle.width();
            // Half the thumb's width is taken off so that its middle lands under the pointer. On a
            // slider 200 wide with a thumb of 20, a tap at 70 gives 60 of a span of 180, a third
            // of the range 5 to 20, which is 10.
            const int x = int(event->position().x()) - handle.width() / 2;
            // Pressed, changed, released, in this order: the value is reported in between, and the
            // release is what calls finishLayoutMove.
            setSliderDown(true);
            setValue(QStyle::sliderValueFromPosition(minimum(), maximum(), x, span));
            setSliderDown(false);
            event->accept();
            return;
        }
        QSlider::mousePressEvent(event);
    }
};

QLabel *label(const QString &text, QWidget *parent, const char *role)
{
    auto *widget = new QLabel(text, parent);
    widget->setObjectName(QString::fromLatin1(role));
    return widget;
}

// Style sheet rules that depend on a dynamic property are not looked at again when it changes;
// taking the style off and putting it on again does that.
void repolish(QWidget *widget)
{
    widget->style()->unpolish(widget);
    widget->style()->polish(widget);
}

} // namespace

LayoutSettingsPanel::LayoutSettingsPanel(SongDocument &document, const PreviewScheduler &preview,
                                         QWidget *parent)
    : QWidget(parent), m_document(document), m_preview(preview)
{
    setObjectName(QStringLiteral("layoutPanel"));
    setAttribute(Qt::WA_StyledBackground);
    auto *grid = m_grid = new QGridLayout(this);
    grid->setContentsMargins(8, 2, 10, 4);
    grid->setHorizontalSpacing(20);
    grid->setVerticalSpacing(2);

    // A cell's index is its place: arrangeCells fills the grid in index order, and with two
    // across, even ones go left and odd ones right.
    m_cells[0] = sliderRow(QStringLiteral("Font Size"), m_fontSize, m_fontSizeValue);
    QWidget *lineGap = m_cells[1] =
        sliderRow(QStringLiteral("Line Gap"), m_lineGap, m_lineGapValue);
    lineGap->setContentsMargins(3, 0, 0, 0);

    // choiceRow fills m_presets, so the buttons exist only after this call. Their index is the
    // preset number that refresh compares with.
    m_cells[2] = choiceRow(QStringLiteral("Margin"), {"Narrow", "Normal", "Wide"}, m_presets);
    for (int i = 0; i < 3; ++i) {
        // Also when already selected: the song is marked changed all the same.
        connect(m_presets[i], &QPushButton::clicked, this,
                [this, i] { m_document.setMarginPreset(i); });
    }

    auto *columns = m_cells[3] = new QWidget(this);
    auto *columnsRow = new QHBoxLayout(columns);
    columnsRow->setContentsMargins(5, 2, 0, 2);
    columnsRow->setSpacing(8);
    columnsRow->addWidget(label(QStringLiteral("2 Columns"), columns, "layoutLabel"));
    m_twoColumns = new ToggleSwitch(columns);
    columnsRow->addWidget(m_twoColumns);
    columnsRow->addSpacing(8);
    // A chorus recall printed as the whole chorus again.
    columnsRow->addWidget(label(QStringLiteral("Full Choruses"), columns, "layoutLabel"));
    m_fullChoruses = new ToggleSwitch(columns);
    m_fullChoruses->setToolTip(QStringLiteral("Repeat choruses in full"));
    m_fullChoruses->setAccessibleName(QStringLiteral("Repeat choruses in full"));
    columnsRow->addWidget(m_fullChoruses);
    columnsRow->addStretch();

    m_cells[4] = choiceRow(QStringLiteral("Fit"), {"Off", "1 Page", "2 Pages"}, m_fits);
    m_fittedSize = label(QString(), m_cells[4], "layoutValue");
    m_fittedSize->setToolTip(QStringLiteral("The lyrics size the sheet takes to fit"));
    // Beside the buttons, before the row's stretch.
    auto *fitRow = static_cast<QHBoxLayout *>(m_cells[4]->layout());
    // The row's last item is its stretch, so count() - 1 is the spot just before it. The count is
    // read anew for the label, which therefore lands after the spacing: 5, then 6.
    fitRow->insertSpacing(fitRow->count() - 1, 4);
    fitRow->insertWidget(fitRow->count() - 1, m_fittedSize);
    // The index is also the number of pages to fit, with 0 for off.
    for (int i = 0; i < 3; ++i) {
        m_fits[i]->setToolTip(
            i == 0 ? QStringLiteral("Print the lyrics at their own size")
                   : QStringLiteral("Print the lyrics as large as fits %1")
                         .arg(i == 1 ? QStringLiteral("one page") : QStringLiteral("two pages")));
        connect(m_fits[i], &QPushButton::clicked, this, [this, i] { m_document.setFitPages(i); });
    }
    // In two columns, a line's new page may start a new column only.
    auto *breaks = m_cells[5] = new QWidget(this);
    auto *breaksRow = new QHBoxLayout(breaks);
    breaksRow->setContentsMargins(5, 2, 0, 2);
    breaksRow->setSpacing(8);
    breaksRow->addWidget(label(QStringLiteral("Page Break \u2192 Column"), breaks, "layoutLabel"));
    m_pageBreakColumns = new ToggleSwitch(breaks);
    m_pageBreakColumns->setToolTip(
        QStringLiteral("In two columns, a new page asked for by a line starts a new column"));
    m_pageBreakColumns->setAccessibleName(QStringLiteral("Page breaks start a new column"));
    breaksRow->addWidget(m_pageBreakColumns);
    breaksRow->addStretch();

    m_cells[6] =
        choiceRow(QStringLiteral("Diagrams"), {"None", "Top", "Bottom", "Right"}, m_diagrams);
    // Names, tips and the values of DiagramPlacement must keep one order, as the button's index is
    // cast to the placement and refresh compares it the same way.
    const QStringList diagramTips{
        QStringLiteral("No chord diagrams"),
        QStringLiteral("Chord diagrams above the lyrics"),
        QStringLiteral("Chord diagrams below the lyrics"),
        QStringLiteral("Chord diagrams beside the lyrics"),
    };
    for (int i = 0; i < 4; ++i) {
        m_diagrams[i]->setToolTip(diagramTips[i]);
        connect(m_diagrams[i], &QPushButton::clicked, this,
                [this, i] { m_document.setDiagrams(DiagramPlacement(i)); });
    }
    m_cells[7] = instrumentRow();
    m_look = new SheetLookControls(m_document, this);
    m_cells[8] = m_look->partRow();
    m_cells[9] = m_look->styleRow();

    m_twoAcross = false; // so that the first arrangement places the cells
    // Has to wait until the cells are all built, because it measures each of them.
    arrangeCells();
    connect(m_twoColumns, &ToggleSwitch::toggled, &m_document, &SongDocument::setTwoColumns);
    connect(m_fullChoruses, &ToggleSwitch::toggled, &m_document, &SongDocument::setRepeatChoruses);
    connect(m_pageBreakColumns, &ToggleSwitch::toggled, &m_document,
            &SongDocument::setPageBreakColumns);

    // A drag reports each step here, and its end once through sliderReleased.
    connect(m_fontSize, &QSlider::valueChanged, this,
            [this](int value) { m_document.moveLyricsFontSize(value); });
    connect(m_fontSize, &QSlider::sliderReleased, &m_document, &SongDocument::finishLayoutMove);
    connect(m_lineGap, &QSlider::valueChanged, this,
            [this](int value) { m_document.moveLineSpacing(value); });
    connect(m_lineGap, &QSlider::sliderReleased, &m_document, &SongDocument::finishLayoutMove);
    // Keyboard steps and taps change the value without a press and release.
    for (QSlider *slider : {m_fontSize, m_lineGap}) {
        // Qt emits actionTriggered before the new value is announced, so the finish is queued to
        // arrive after the move it belongs to. During a drag nothing is queued, as the release
        // finishes it.
        connect(slider, &QSlider::actionTriggered, this, [this, slider](int) {
            if (!slider->isSliderDown())
                QMetaObject::invokeMethod(&m_document, &SongDocument::finishLayoutMove,
                                          Qt::QueuedConnection);
        });
    }

    connect(&m_document, &SongDocument::layoutValuesChanged, this, &LayoutSettingsPanel::refresh);
    connect(&m_document, &SongDocument::songReplaced, this, &LayoutSettingsPanel::refresh);
    // A new sheet can only change the fitted size, so the other controls are left alone.
    connect(&m_preview, &PreviewScheduler::changed, this, &LayoutSettingsPanel::showFittedSize);
    refresh();
}

QList<QWidget *> LayoutSettingsPanel::tabStops() const
{
    // Follows the cells by index, with the look controls last like their rows; a control that
    // changes cell has to move here too.
    return QList<QWidget *>{m_fontSize,    m_lineGap,     m_presets[0],       m_presets[1],
                            m_presets[2],  m_twoColumns,  m_fullChoruses,     m_fits[0],
                            m_fits[1],     m_fits[2],     m_pageBreakColumns, m_diagrams[0],
                            m_diagrams[1], m_diagrams[2], m_diagrams[3],      m_instrument,
                            m_leftHanded} +
           m_look->tabStops();
}

QWidget *LayoutSettingsPanel::instrumentRow()
{
    auto *row = new QWidget(this);
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(5, 2, 0, 2);
    layout->setSpacing(8);
    m_instrument = new QPushButton(row);
    m_instrument->setObjectName(QStringLiteral("presetButton"));
    m_instrument->setCursor(Qt::PointingHandCursor);
    m_instrument->setAccessibleName(QStringLiteral("Instrument"));
    m_instrument->setToolTip(QStringLiteral("The instrument the chord diagrams are for"));
    m_instrumentMenu = new QMenu(m_instrument);
    // The group is exclusive, so checking one instrument unchecks the one before.
    auto *instruments = new QActionGroup(m_instrumentMenu);
    QList<QPair<QString, QString>> choices;
    for (const Instrument &instrument : Instrument::all())
        choices.append({instrument.id, instrument.name});
    // Listed by hand after the others, with an id and name of its own.
    choices.append({pianoInstrumentId(), pianoInstrumentName()});
    for (const auto &[id, name] : choices) {
        QAction *action = m_instrumentMenu->addAction(name);
        action->setCheckable(true);
        // refresh finds the song's instrument by this id, not by the name shown.
        action->setData(id);
        instruments->addAction(action);
        // Listens to triggered, which only a user's choice sends; setChecked in refresh does not,
        // so the menu needs no signal blocker.
        connect(action, &QAction::triggered, this, [this, id] { m_document.setInstrument(id); });
    }
    m_instrument->setMenu(m_instrumentMenu);
    layout->addWidget(m_instrument);
    layout->addSpacing(8);
    layout->addWidget(label(QStringLiteral("Left-Handed"), row, "layoutLabel"));
    m_leftHanded = new ToggleSwitch(row);
    m_leftHanded->setToolTip(QStringLiteral("Mirror the chord diagrams for a left-handed player"));
    m_leftHanded->setAccessibleName(QStringLiteral("Left-handed diagrams"));
    layout->addWidget(m_leftHanded);
    layout->addStretch();
    connect(m_leftHanded, &ToggleSwitch::toggled, &m_document, &SongDocument::setLeftHanded);
    return row;
}

// The caller's array must have room for as many pointers as there are names. The row owns the
// buttons and always ends in a stretch, which the Fit row counts on when it adds its label.
QWidget *LayoutSettingsPanel::choiceRow(const QString &text, const QStringList &names,
                                        QPushButton **buttons)
{
    auto *row = new QWidget(this);
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(2, 2, 0, 2);
    layout->setSpacing(4);
    layout->addWidget(label(text, row, "layoutLabel"));
    layout->addSpacing(4);
    for (qsizetype i = 0; i < names.size(); ++i) {
        buttons[i] = new QPushButton(names[i], row);
        buttons[i]->setObjectName(QStringLiteral("presetButton"));
        buttons[i]->setCursor(Qt::PointingHandCursor);
        layout->addWidget(buttons[i]);
    }
    layout->addStretch();
    return row;
}

void LayoutSettingsPanel::showFittedSize()
{
    // The size the newest sheet took, while fitting: the song keeps its own.
    const auto &sheet = m_preview.sheet();
    // There may be no sheet yet, and with fitting off the size says nothing new; in both cases the
    // label is emptied and hidden.
    const bool fitting = m_document.layout().fitPages > 0 && sheet;
    m_fittedSize->setText(fitting ? QStringLiteral("%1 pt").arg(sheet->layout.lyricsFontSize)
                                  : QString());
    m_fittedSize->setVisible(fitting);
}

// Creates the slider and its number and hands them back through the references, so the caller's
// members are set once this returns.
QWidget *LayoutSettingsPanel::sliderRow(const QString &text, QSlider *&slider, QLabel *&value)
{
    auto *row = new QWidget(this);
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(2, 0, 0, 0);
    layout->setSpacing(8);
    layout->addWidget(label(text, row, "layoutLabel"));
    value = label(QString(), row, "layoutValue");
    // A fixed width keeps the slider from shifting when the number goes from 9 to 10.
    value->setFixedWidth(18);
    value->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    layout->addWidget(value);
    slider = new JumpSlider(row);
    slider->setRange(minimumValue, maximumValue);
    slider->setSingleStep(1);
    slider->setPageStep(1);
    // Reports values during a drag too, so the document follows the thumb and not just its
    // release.
    slider->setTracking(true);
    layout->addWidget(slider, 1);
    return row;
}

void LayoutSettingsPanel::arrangeCells()
{
    const QMargins margins = m_grid->contentsMargins();
    // The widest cell of each column, when two go across.
    int columnWidths[2] = {0, 0};
    for (int i = 0; i < cellCount; ++i)
        columnWidths[i % 2] = std::max(columnWidths[i % 2], m_cells[i]->minimumSizeHint().width());
    // Columns of 180 and 200, the spacing of 20 and side margins of 8 and 10 need 418 pixels; from
    // that width on, two cells go across.
    const int needed = columnWidths[0] + columnWidths[1] + m_grid->horizontalSpacing() +
                       margins.left() + margins.right();
    const bool twoAcross = width() >= needed;
    // Returns early on nearly every resize. The count matters for the first call, when the grid is
    // still empty and must be filled even if the arrangement already matches.
    if (twoAcross == m_twoAcross && m_grid->count() == cellCount)
        return;
    m_twoAcross = twoAcross;
    // Only takes the cells out of the grid; they stay children of the panel and are placed again
    // below.
    for (QWidget *cell : m_cells)
        m_grid->removeWidget(cell);
    for (int i = 0; i < cellCount; ++i) {
        // Cell 5 goes to row 2 on the right, or to row 5 when there is one column.
        if (twoAcross)
            m_grid->addWidget(m_cells[i], i / 2, i % 2);
        else
            m_grid->addWidget(m_cells[i], i, 0);
    }
    m_grid->setColumnStretch(0, 1);
    // Back to 0 for a single column, or the empty second one would still take its share of the
    // width.
    m_grid->setColumnStretch(1, twoAcross ? 1 : 0);
}

void LayoutSettingsPanel::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    arrangeCells();
}

void LayoutSettingsPanel::refresh()
{
    // Without the blockers, setting the sliders would send whole numbers back to the document, and
    // opening a song with a size of 14.7 would change it to 14.
    const QSignalBlocker fontBlocker(m_fontSize);
    const QSignalBlocker gapBlocker(m_lineGap);
    const QSignalBlocker switchBlocker(m_twoColumns);
    const QSignalBlocker fullBlocker(m_fullChoruses);
    const QSignalBlocker breaksBlocker(m_pageBreakColumns);
    const QSignalBlocker leftBlocker(m_leftHanded);
    // The shown value is the integer part, also of 14.7 from a file.
    m_fontSize->setValue(int(m_document.layout().lyricsFontSize));
    m_lineGap->setValue(int(m_document.layout().lineSpacing));
    m_fontSizeValue->setText(QString::number(qint64(m_document.layout().lyricsFontSize)));
    m_lineGapValue->setText(QString::number(qint64(m_document.layout().lineSpacing)));
    for (int i = 0; i < 3; ++i) {
        const bool selected = m_document.layout().marginPreset == i;
        // Restyling is done just for buttons whose state changed. A button that never had the
        // property reads as not selected.
        if (m_presets[i]->property("selected").toBool() != selected) {
            m_presets[i]->setProperty("selected", selected);
            repolish(m_presets[i]);
        }
    }
    m_twoColumns->setChecked(m_document.layout().twoColumns);
    m_fullChoruses->setChecked(m_document.layout().repeatChoruses);
    m_pageBreakColumns->setChecked(m_document.layout().pageBreakColumns);
    // It matters only in two columns.
    m_pageBreakColumns->setEnabled(m_document.layout().twoColumns);
    for (int i = 0; i < 3; ++i) {
        const bool selected = m_document.layout().fitPages == i;
        if (m_fits[i]->property("selected").toBool() != selected) {
            m_fits[i]->setProperty("selected", selected);
            repolish(m_fits[i]);
        }
    }
    for (int i = 0; i < 4; ++i) {
        const bool selected = int(m_document.layout().diagrams) == i;
        if (m_diagrams[i]->property("selected").toBool() != selected) {
            m_diagrams[i]->setProperty("selected", selected);
            repolish(m_diagrams[i]);
        }
    }
    // The song's instrument, the guitar when it names none.
    const QString instrument = songDiagramInstrument(m_document.song());
    for (QAction *action : m_instrumentMenu->actions()) {
        action->setChecked(action->data().toString() == instrument);
        // The button shows the name of the checked entry, so its text changes only here.
        if (action->isChecked())
            m_instrument->setText(action->text() + QStringLiteral(" ▾"));
    }
    m_leftHanded->setChecked(m_document.layout().leftHanded);
    // The fit setting may have changed with the rest, and that decides whether the size is shown.
    showFittedSize();
}

void LayoutSettingsPanel::applyTheme(const Theme &theme)
{
    // The switches get their colours by this call and not in the constructor, so it must run once
    // after building and again at each change of theme.
    for (ToggleSwitch *toggle : {m_twoColumns, m_fullChoruses, m_pageBreakColumns, m_leftHanded})
        toggle->setColors(theme.primary, Theme::withOpacity(theme.onSurface, 0.25),
                          theme.dark ? QColor(0xBDBDBD) : QColor(0xFAFAFA));
    castUpwardShadow(this, Theme::withOpacity(theme.primary, 0.12), 4);
}

} // namespace plimsy
