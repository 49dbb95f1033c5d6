/*
 * Gives the whole application one look from a Theme: the Fusion style, then a palette, then one
 * style sheet. apply() runs at start and again at every toggle; it sets the same palette roles
 * each time and replaces the whole sheet, so the new theme takes the place of the old one.
 * styleSheet() fills a template with numbered places, %1 to %38, from the theme's colours, sizes
 * and fonts. Its rules find widgets by object name and by properties such as "chosen" or
 * "compact", so a name changed in a widget must change here too.
 */
#include "theme_applier.h"

#include <QApplication>
#include <QPalette>
#include <QStyleFactory>

namespace plimsy {

// The style goes first, since switching it can put the palette back to default colours.
// QApplication takes over the style object and frees the one before, so each call makes a new one
// and nothing here deletes it. If Qt has no Fusion style, create() gives null, the style stays as
// it was and the colours are applied all the same.
void ThemeApplier::apply(QApplication &app, const Theme &theme)
{
    // Fusion draws the same on every desktop, and the operating system's own
    // light/dark setting never reaches it.
    if (QStyle *fusion = QStyleFactory::create(QStringLiteral("Fusion")))
        app.setStyle(fusion);

    // Calls that name no colour group set a role for active, inactive and disabled widgets alike.
    // The text roles that look weaker when disabled get a colour of their own further down.
    QPalette palette;
    palette.setColor(QPalette::Window, theme.windowBackground);
    palette.setColor(QPalette::WindowText, theme.onSurface);
    // Base is the ground of entry fields and lists. It takes the card colour, which sets it off
    // from the window on the dark theme (#3D2534 on #1A0B13); on the light theme both are white.
    palette.setColor(QPalette::Base, theme.card);
    palette.setColor(QPalette::AlternateBase, theme.surface);
    palette.setColor(QPalette::Text, theme.onSurface);
    // The text colour at 40 %, the same strength as `faint` in the style sheet. Change both
    // together, or the two kinds of placeholder text drift apart.
    palette.setColor(QPalette::PlaceholderText, Theme::withOpacity(theme.onSurface, 0.4));
    palette.setColor(QPalette::Button, theme.surface);
    palette.setColor(QPalette::ButtonText, theme.onSurface);
    palette.setColor(QPalette::Highlight, theme.primary);
    palette.setColor(QPalette::HighlightedText, theme.dark ? theme.onPrimary : theme.onSurface);
    // The sheet's QToolTip rule sets the same two colours through %3 and %2, so a change to one
    // belongs in the other.
    palette.setColor(QPalette::ToolTipBase, theme.card);
    palette.setColor(QPalette::ToolTipText, theme.onSurface);
    palette.setColor(QPalette::Link, theme.secondary);
    // The disabled colours must follow the plain calls for the same roles, which would otherwise
    // write over them. 38 % is also what the sheet gives disabled menu items (%24).
    palette.setColor(QPalette::Disabled, QPalette::Text, Theme::withOpacity(theme.onSurface, 0.38));
    palette.setColor(QPalette::Disabled, QPalette::WindowText,
                     Theme::withOpacity(theme.onSurface, 0.38));
    palette.setColor(QPalette::Disabled, QPalette::ButtonText,
                     Theme::withOpacity(theme.onSurface, 0.38));
    app.setPalette(palette);
    // Where a rule sets a colour it wins over the palette, which serves what no rule covers, such
    // as the highlight behind selected text. Qt restyles the widgets that already exist, so a
    // toggle reaches the open window at once.
    app.setStyleSheet(styleSheet(theme));
}

// Which rule wins follows CSS: the more exact selector, and between equals the later one, so the
// order of the lines matters. #lyricCard with "chosen" and with "current" are equals: a card that
// is both takes its background from the first and its 2px border from the second, which stands
// lower. The "compact" rule stands below both and clears background and border, so compact cards
// have rules naming two properties, which outrank it. Properties are matched when a widget is
// polished, so code that changes one later must have the widget polished again.
QString ThemeApplier::styleSheet(const Theme &t)
{
    // %2, the plain text colour, which the QWidget rule also makes the default. Weaker texts and
    // lines are this colour at a lower opacity, such as 0.55 for the file name (%8) and 0.12 for
    // dividers (%13).
    const QString onSurface = Theme::css(t.onSurface);
    // %6, for lesser texts such as the title's placeholder, the unit counter and the tabs not
    // selected. On the light theme it comes out as "rgba(93, 93, 93, 0.400)".
    const QString faint = Theme::css(Theme::withOpacity(t.onSurface, 0.4));
    // %7, the line under the title and credit fields while they are edited: white on the light
    // theme, primary on the dark one. Focus rings on buttons and cards take %37 instead, worked
    // out below.
    const QString focusLine = Theme::css(t.dark ? t.primary : QColor(Qt::white));
    // Some numbers below hang together, because a border adds to a box's size. A chord chip has
    // padding 2px 6px; when chosen it has a 2px border and padding 0px 4px, again 2 and 6 in all,
    // so the text does not jump. The slider handle is 12px high on a 2px groove, hence the margin
    // of -5px: 2 + 5 + 5 = 12. Under the mouse a 6px border makes it 24, with margin -11px and
    // radius 12; with focus a 3px border makes it 18, with -8px and 9.
    QString css = QStringLiteral(R"(
QWidget { font-family: "%1"; color: %2; }
QToolTip { background: %3; color: %2; border: none; padding: 4px 8px; }
#appBar { background: %4; }
#appBar QToolButton { color: %5; }
#titleChip, #creditChip { background: rgba(255, 255, 255, 0.55); color: %2; font-weight: 700; }
#titleChip { border-radius: 8px; padding: 3px 8px; font-size: 11px; }
#creditChip { border-radius: 6px; padding: 1px 5px; font-size: 9px; }
#titleText { font-size: 17px; font-weight: 700; }
#titlePlaceholder { font-size: 11px; color: %6; }
#titleEdit { font-size: 17px; font-weight: 700; background: transparent; border: none; padding: 0; }
#titleEdit:focus { border-bottom: 2px solid %7; border-top-left-radius: 4px; border-top-right-radius: 4px; }
#creditEdit { font-size: 11px; background: transparent; border: none; padding: 0; }
#creditEdit[editing="true"]:focus { border-bottom: 2px solid %7; }
#fileName { font-size: 11px; color: %8; padding: 0 8px; }
#lineArea, #lineAreaContent { background: %9; }
#emptyLinesText { font-size: %10px; color: %11; }
#primarySeparator { background: %12; }
#divider { background: %13; }
#lyricCard { background: %14; border-radius: %15px; border: 1px solid %13; }
#lyricCard[dragOver="true"] { background: %16; }
#lineNumber { background: %17; color: %2; border-radius: 14px; font-size: 13px; }
#lineNumber[digits="4"] { font-size: 9px; }
#lineNumber[digits="5"] { font-size: 7px; }
#lyricText { color: %2; }
#lineChordChip { background: %35; color: %2; border-radius: 8px; padding: 2px 6px; font-family: "%18"; font-size: 13px; font-weight: 700; }
#lineChordChip[chosen="true"] { border: 2px solid %37; padding: 0px 4px; }
#selectorRow:focus { border: 2px solid %37; border-radius: 8px; }
#findBar { background: %19; border-bottom: 1px solid %13; }
#findField { background: %9; border: 1px solid %31; border-radius: 8px; padding: 2px 8px; min-height: 26px; font-size: 13px; color: %2; }
#findField:focus { border: 2px solid %37; }
#findCount { font-size: 11px; color: %11; padding: 0 4px; }
#findCount[none="true"] { color: %2; font-weight: 700; }
#findOption { font-size: 11px; font-weight: 700; padding: 3px 6px; border-radius: 6px; border: 1px solid %31; background: %19; color: %2; }
#findOption:checked { background: %12; border-color: %12; color: %32; }
#findOption:focus { border: 2px solid %37; }
#findButton { font-size: 11px; padding: 3px 8px; border-radius: 6px; border: 1px solid %31; background: %19; color: %2; }
#findButton:focus, #findIconButton:focus { border: 2px solid %37; }
#findButton:disabled { color: %11; }
#findIconButton { border: none; border-radius: 6px; padding: 2px; }
#lyricCard[found="true"] { border: 2px solid %12; }
#pendingSection { font-size: 12px; font-weight: 700; color: %2; background: %35; border: none; border-radius: 10px; padding: 4px 10px; }
#pendingSection:focus { border: 2px solid %37; }
#sectionKind { font-size: 11px; font-weight: 700; color: %2; background: %35; border: none; border-radius: 8px; padding: 2px 8px; }
#sectionKind::menu-indicator, #sectionActions::menu-indicator { image: none; width: 0; }
#sectionKind:focus, #sectionActions:focus { border: 2px solid %37; }
#sectionActions { font-size: 16px; font-weight: 700; color: %2; background: transparent; border: none; border-radius: 8px; }
#sectionLabel { font-size: 14px; font-weight: 700; color: %2; background: transparent; border: none; padding: 0 2px; }
#sectionLabel:focus { border-bottom: 2px solid %37; }
#lineTag { font-size: 10px; font-weight: 700; color: %2; background: %35; border-radius: 6px; padding: 1px 6px; }
#lyricCard[chosen="true"] { background: %16; border: 1px solid %12; }
#lyricCard[current="true"] { border: 2px solid %37; }
#lyricCard[compact="true"] { background: transparent; border: none; border-radius: 4px; }
#lyricCard[compact="true"][dragOver="true"], #lyricCard[compact="true"][chosen="true"] { background: %16; }
#lyricCard[compact="true"][current="true"] { background: %16; border: none; border-left: 3px solid %37; border-radius: 0; }
#lyricCard[compact="true"][found="true"] { border: 1px solid %12; }
#lyricCard[compact="true"] #lineNumber { background: transparent; color: %6; border-radius: 0; font-size: 10px; }
#lyricCard[compact="true"] #lineNumber[digits="5"] { font-size: 8px; }
#lyricCard[compact="true"] #lineChordChip { border-radius: 4px; padding: 0px 3px; font-size: 10px; min-height: 11px; max-height: 11px; }
#lyricCard[compact="true"] #lineChordChip[chosen="true"] { border: 1px solid %37; padding: 0px 2px; }
#lyricCard[compact="true"] #lineTag { font-size: 9px; padding: 0px 4px; border-radius: 4px; }
#lyricCard[compact="true"] #lyricEdit { font-size: 13px; }
#lyricCard[compact="true"] #unitCounter { font-size: 9px; }
#titleArea:focus { border-bottom: 2px solid %37; }
#creditEdit[editing="false"]:focus { border-bottom: 2px dotted %37; }
QToolButton:focus { border: 2px solid %37; }
#lineInput:focus { border: 2px solid %37; }
#lineArea QScrollBar:vertical { background: transparent; width: 10px; margin: 4px 2px 4px 0; border: none; }
#lineArea QScrollBar::handle:vertical { background: %38; border-radius: 4px; min-height: 32px; }
#lineArea QScrollBar::handle:vertical:hover { background: %12; }
#lineArea QScrollBar::add-line:vertical, #lineArea QScrollBar::sub-line:vertical { height: 0; border: none; }
#lineArea QScrollBar::add-page:vertical, #lineArea QScrollBar::sub-page:vertical { background: transparent; }
#chordToolbar { background: %19; }
#toolbarLabel { font-size: 12px; }
QToolButton#toolbarButton { background: %35; border-radius: 10px; }
QToolButton#toolbarMenuButton { background: %35; border-radius: 10px; padding: 0 8px; font-size: 11px; font-weight: 700; }
QToolButton#toolbarMenuButton::menu-indicator { image: none; width: 0; }
QToolButton#toolbarMenuButton:checked { background: %12; color: %32; }
QToolButton#toolbarMenuButton:disabled { color: %24; }
QSpinBox#tempoField { background: %35; border: none; border-radius: 10px; padding: 0 2px 0 8px; min-height: 20px; max-height: 20px; font-size: 11px; font-weight: 700; }
QSpinBox#tempoField:focus { border: 1px solid %12; }
QSpinBox#tempoField::up-button, QSpinBox#tempoField::down-button { width: 12px; border: none; background: transparent; }
#chordPalette { background: %14; }
#paletteTabs::tab { height: 32px; font-size: 12px; font-weight: 700; color: %6; background: transparent; border: none; border-bottom: 2px solid transparent; }
#paletteTabs::tab:selected { color: %2; border-bottom: 2px solid %12; }
#paletteChip, #paletteChipLarge { background: %35; color: %2; border-radius: 12px; padding: 6px 12px; font-family: "%18"; font-size: 14px; font-weight: 700; }
#paletteChipLarge { padding: 8px 14px; font-size: 16px; }
#paletteChip:focus { border: 2px solid %37; padding: 4px 10px; }
#paletteChipLarge:focus { border: 2px solid %37; padding: 6px 12px; }
#selectorRow, #selectorRowContent { background: transparent; }
#selectorItem, #selectorDot { border-radius: 7px; border: 1px solid %31; background: %19; color: %2; padding: 3px 9px; font-family: "%18"; font-size: 12px; }
#selectorDot { color: %36; font-size: 7px; }
#selectorItem[selected="true"], #selectorDot[selected="true"] { background: %12; border-color: %12; color: %32; font-weight: 700; }
#paletteEmptyText { font-size: 12px; color: %6; }
#lyricEdit { font-family: "%18"; font-size: 18px; background: transparent; border: none; padding: 0; }
#lyricEdit:focus { border-bottom: 1.5px solid %12; }
#unitCounter { font-size: 10px; color: %6; }
#unitCounter[full="true"] { color: #FF6B6B; }
#inputBar { background: %14; }
#lineInput { background: %19; border: none; border-radius: 20px; padding: 0 20px; min-height: 40px; max-height: 40px; font-size: %10px; }
#placeholderPane { background: %20; }
#placeholderLabel { color: %6; font-size: 12px; }
QMenu { background: %21; border-radius: %22px; padding: 0; border: 1px solid %13; }
QMenu::item { padding: 0 12px 0 12px; min-height: 36px; font-size: 12px; color: %2; }
QMenu::icon { padding-left: 12px; }
QMenu::item:selected { background: %23; }
QMenu::item:disabled { color: %24; }
#snackBar { background: #FF5252; color: white; border-radius: 12px; padding: 14px 16px; font-size: 14px; }
#snackBar[kind="note"] { background: #323232; }
#dialogFrame { background: %21; border-radius: 16px; }
#dialogTitle { font-size: %25px; font-weight: 700; }
#dialogBody { font-size: 14px; }
QPushButton#textButton { background: transparent; border: none; color: %26; font-weight: 700; padding: 8px 14px; border-radius: 18px; }
QPushButton#textButton:hover { background: %23; }
QPushButton#filledButton { background: %12; border: none; color: %27; font-weight: 700; padding: 8px 18px; border-radius: 18px; }
QToolButton { border: none; background: transparent; border-radius: 4px; }
QToolButton:hover { background: %23; }
QScrollArea { border: none; }
#previewTip { background: %28; }
#previewTipText { font-size: 11px; color: %2; }
#previewPage { background: %28; color: %2; font-size: 11px; font-weight: 700; padding: 3px 8px; border-radius: 8px; }
#previewError { background: %29; color: %30; font-size: 11px; padding: 6px 12px; }
#previewNote { background: %28; color: %2; font-size: 11px; padding: 6px 12px; }
#previewCover { background: %9; font-size: %10px; color: %11; }

#layoutPanel { background: %19; }
#layoutLabel { font-size: 11px; }
#layoutValue { font-size: 11px; font-weight: 700; }
#presetButton { font-size: 11px; padding: 3px 8px; border-radius: 6px; border: 1px solid %31; background: %19; color: %2; }
#presetButton[selected="true"] { background: %12; border-color: %12; color: %32; font-weight: 700; }
#presetButton::menu-indicator { image: none; width: 0; }
#layoutPanel QSlider::groove:horizontal { height: 2px; background: %33; }
#layoutPanel QSlider::sub-page:horizontal { height: 2px; background: %12; }
#layoutPanel QSlider::add-page:horizontal { height: 2px; background: %33; }
#layoutPanel QSlider::handle:horizontal { background: %12; width: 12px; height: 12px; margin: -5px 0; border-radius: 6px; }
#layoutPanel QSlider::handle:horizontal:hover { border: 6px solid %34; margin: -11px -6px; border-radius: 12px; }
#layoutPanel QSlider::handle:horizontal:focus { border: 3px solid %37; margin: -8px -3px; border-radius: 9px; }
#presetButton:focus { border: 2px solid %37; }
QPushButton#textButton:focus, QPushButton#filledButton:focus { border: 2px solid %37; }
QPushButton#filledButton:disabled { background: %31; color: %24; }
#songbookLabel { font-size: 13px; font-weight: 700; }
#songbookField { background: %9; border: 1px solid %31; border-radius: 8px; padding: 2px 8px; min-height: 28px; font-size: 13px; color: %2; }
#songbookField:focus { border: 2px solid %37; }
#songbookList { background: %9; border: 1px solid %31; border-radius: 8px; font-size: 13px; padding: 4px; outline: none; }
#songbookList:focus { border: 2px solid %37; }
#songbookList::item { min-height: 26px; padding: 0 6px; border-radius: 6px; }
#songbookList::item:selected { background: %23; color: %2; }
#songbookList::item:hover:!selected { background: %28; }
#songbookButton { font-size: 12px; padding: 4px 10px; border-radius: 6px; border: 1px solid %31; background: %19; color: %2; }
#songbookButton:focus { border: 2px solid %37; }
#songbookButton:disabled { color: %11; }
#songbookButton::menu-indicator { image: none; width: 0; }
#songbookOption, #songbookChoice, #songbookStatus { font-size: 12px; }
#songbookStatus[problem="true"] { color: %30; }
#songbookProgress { border: none; background: %31; border-radius: 3px; }
#songbookProgress::chunk { background: %26; border-radius: 3px; }
)");
    // Each arg() call fills the lowest numbers still left, so the arguments must stand in number
    // order, wherever the template uses them: the first call fills %1 to %9, the next puts 18 into
    // %10, the next fills %11 to %14, and so on up to %38. A new value takes %39 and goes at the
    // end. Taking the last use of a number out of the template without its argument shifts every
    // later value by one place. The values hold no percent sign, so a later call cannot mistake
    // them for a place.
    QString sheet =
        css.arg(Theme::uiFontFamily, onSurface, Theme::css(t.card), Theme::css(t.appBarBackground),
                Theme::css(t.appBarForeground), faint, focusLine,
                Theme::css(Theme::withOpacity(t.onSurface, 0.55)), Theme::css(t.windowBackground))
            .arg(Theme::bodyTextSize)
            .arg(Theme::css(Theme::withOpacity(t.onSurface, 0.35)), Theme::css(t.primary),
                 Theme::css(Theme::withOpacity(t.onSurface, 0.12)), Theme::css(t.card))
            .arg(Theme::cardRadius)
            .arg(Theme::css(Theme::withOpacity(t.secondary, 0.15)),
                 Theme::css(Theme::withOpacity(t.primary, 0.4)), Theme::lyricFontFamily,
                 Theme::css(t.surface),
                 Theme::css(t.dark ? t.surface : Theme::withOpacity(t.primary, 0.1)),
                 Theme::css(t.popupMenu))
            .arg(Theme::menuRadius)
            .arg(Theme::css(Theme::withOpacity(t.primary, 0.25)),
                 Theme::css(Theme::withOpacity(t.onSurface, 0.38)))
            .arg(Theme::titleTextSize)
            .arg(Theme::css(t.dark ? t.primary : t.onSurface), Theme::css(t.onSurface),
                 Theme::css(Theme::withOpacity(t.primary, 0.1)),
                 Theme::css(Theme::withOpacity(t.error, 0.12)), Theme::css(t.error),
                 Theme::css(Theme::withOpacity(t.onSurface, 0.2)), Theme::css(t.onPrimary))
            .arg(Theme::css(Theme::withOpacity(t.primary, 0.3)),
                 Theme::css(Theme::withOpacity(t.primary, 0.2)),
                 Theme::css(Theme::withOpacity(t.secondary, 0.7)),
                 Theme::css(Theme::withOpacity(t.onSurface, 0.3)))
            // Focus rings: pastel pink is too faint on white for the light theme.
            .arg(Theme::css(t.dark ? t.primary : Theme::withOpacity(t.onSurface, 0.6)),
                 Theme::css(Theme::withOpacity(t.primary, t.dark ? 0.55 : 0.9)));
    // A note stands out from the window the way the theme's surfaces do not:
    // dark on the light theme, light on the dark one.
    if (t.dark)
        sheet +=
            QStringLiteral("#snackBar[kind=\"note\"] { background: #E6E1E5; color: #1C1B1F; }\n");
    // On the dark theme the sheet now has two rules for #snackBar with kind "note". They are
    // equally exact, so the appended one wins by standing last; it also sets a dark text colour,
    // since the white from the plain #snackBar rule would be lost on the light ground.
    return sheet;
}

} // namespace plimsy
