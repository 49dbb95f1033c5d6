#include "app_fonts.h"
#include "chord_editor_controller.h"
#include "chord_editor_window.h"
#include "editor/fake_platform.h"
#include "file_commands.h"
#include "format/song_file.h"
#include "format/song_json_text.h"
#include "header_editing.h"
#include "interchange/song_file_reader.h"
#include "plimsy_chord_app.h"
#include "preview_scheduler.h"
#include "sheet/chord_sheet_pdf.h"
#include "song_document.h"
#include "text/inline_chords.h"
#include "theme/theme.h"
#include "theme/theme_applier.h"
#include "widgets/book/songbook_dialog.h"
#include "widgets/chords/chord_diagram_tip.h"
#include "widgets/chords/chord_diagram_view.h"
#include "widgets/chords/chord_palette.h"
#include "widgets/chords/chord_toolbar.h"
#include "widgets/chords/fingering_chooser.h"
#include "widgets/chords/key_capo_buttons.h"
#include "widgets/chords/key_chords_row.h"
#include "widgets/chords/palette_chip.h"
#include "widgets/chords/selector_row.h"
#include "widgets/chords/tempo_field.h"
#include "widgets/library/library_browser.h"
#include "widgets/library/library_dialog.h"
#include "widgets/lines/chord_row.h"
#include "widgets/lines/disk_change_strip.h"
#include "widgets/lines/find_bar.h"
#include "widgets/lines/line_list_view.h"
#include "widgets/lines/line_metrics.h"
#include "widgets/lines/line_shape_menu.h"
#include "widgets/lines/lyric_input_area.h"
#include "widgets/lines/lyric_line_card.h"
#include "widgets/lines/lyric_rows.h"
#include "widgets/lines/lyric_text_view.h"
#include "widgets/lines/section_header.h"
#include "widgets/lines/section_headers.h"
#include "widgets/perform/performance_view.h"
#include "widgets/preview/layout_settings_panel.h"
#include "widgets/preview/pdf_preview_panel.h"
#include "widgets/preview/sheet_look_controls.h"
#include "widgets/preview/sheet_preview_view.h"
#include "widgets/preview/toggle_switch.h"
#include "widgets/sets/set_list_dialog.h"
#include "widgets/window/app_bar.h"
#include "widgets/window/confirm_dialog.h"
#include "widgets/window/cross_fade.h"
#include "widgets/window/snack_bar.h"
#include "widgets/window/splash_overlay.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDragEnterEvent>
#include <QGraphicsOpacityEffect>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QScrollBar>
#include <QSlider>
#include <QTabBar>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QWheelEvent>

using namespace plimsy;

class TestEditorWindow : public QObject
{
    Q_OBJECT

    std::unique_ptr<testing::FakePreferences> m_preferences;
    std::unique_ptr<PlimsyChordApp> m_app;
    QTemporaryDir m_files;

    ChordEditorWindow &window() { return m_app->window(); }
    ChordEditorController &editor() { return window().controller(); }
    SongDocument &doc() { return editor().document(); }
    FileCommands &files() { return editor().files(); }
    HeaderEditing &header() { return editor().header(); }
    QLineEdit *input() { return window().findChild<QLineEdit *>(QStringLiteral("lineInput")); }
    LineListView *lines() { return window().findChild<LineListView *>(); }
    QToolButton *toolButton(const QString &tooltip)
    {
        for (QToolButton *button : window().findChildren<QToolButton *>()) {
            if (button->toolTip() == tooltip)
                return button;
        }
        return nullptr;
    }
    // Types any text, one key press per character (QTest::keyClicks only
    // knows ASCII).
    static void type(QWidget *widget, const QString &text)
    {
        for (const QChar c : text) {
            QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
            QApplication::sendEvent(widget, &press);
        }
    }
    Song songOf(const QStringList &texts)
    {
        Song song;
        for (const QString &text : texts)
            song.lines.append(LyricLine(text));
        return song;
    }
    Song numberedSong(int count)
    {
        QStringList texts;
        for (int i = 1; i <= count; ++i)
            texts.append(QStringLiteral("Line %1 of a long song").arg(i));
        return songOf(texts);
    }
    // A header field by the name it shows while empty.
    QLineEdit *creditField(const QString &name)
    {
        for (QLineEdit *field : window().findChildren<QLineEdit *>(QStringLiteral("creditEdit"))) {
            if (field->placeholderText() == name)
                return field;
        }
        return nullptr;
    }
    void openSong(const Song &song)
    {
        const QString path = m_files.filePath(QStringLiteral("song.plx"));
        saveSongFile(path, song);
        QVERIFY(files().openPath(path));
    }
    // A chord dragged from the palette onto character `index` of line `line`,
    // the way the list receives it.
    void dropChordOn(int line, qint64 index, const QString &symbol)
    {
        lines()->scrollToLine(line);
        LyricLineCard *card = lines()->card(line);
        QVERIFY(card);
        const QPointF at = card->textView()->pointOf(index);
        const QPoint onText(int(at.x()) + 2,
                            int(at.y()) + card->textView()->metrics().chordBandHeight + 6);
        const QPoint point = card->textView()->mapTo(lines()->viewport(), onText);
        QMimeData mime;
        mime.setText(symbol);
        QDragEnterEvent enter(point, Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(lines()->viewport(), &enter);
        QDragMoveEvent move(point, Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(lines()->viewport(), &move);
        QVERIFY(card->property("dragOver").toBool());
        QDropEvent drop(point, Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(lines()->viewport(), &drop);
        QVERIFY(!card->property("dragOver").toBool());
    }
    void addLine(const QString &text)
    {
        input()->setFocus();
        QTest::keyClicks(input(), text);
        QTest::keyClick(input(), Qt::Key_Return);
    }

private slots:
    void initTestCase() { registerAppFonts(); }
    void init()
    {
        m_preferences = std::make_unique<testing::FakePreferences>();
        m_app = std::make_unique<PlimsyChordApp>(*qApp, *m_preferences, false,
                                                 m_files.filePath(QStringLiteral("recovery")));
        window().skipSplash();
        window().show();
        QVERIFY(QTest::qWaitForWindowExposed(&window()));
    }
    void cleanup() { m_app.reset(); }

    void splashHoldsThenFadesAndGoes()
    {
        m_app.reset();
        QElapsedTimer sinceStart;
        sinceStart.start();
        m_app = std::make_unique<PlimsyChordApp>(*qApp, *m_preferences, true,
                                                 m_files.filePath(QStringLiteral("recovery")));
        window().show();
        auto *splash = window().findChild<SplashOverlay *>();
        QVERIFY(splash && splash->isVisible());
        auto *opacity = qobject_cast<QGraphicsOpacityEffect *>(splash->graphicsEffect());
        // It holds, whole, for its time at least (however slow the machine),
        // then fades.
        QTRY_VERIFY_WITH_TIMEOUT(opacity->opacity() < 1.0, 10000);
        QVERIFY(sinceStart.elapsed() >= SplashOverlay::holdMs);
        QVERIFY(opacity->opacity() > 0.0 || !window().findChild<SplashOverlay *>());
        // A failure while the splash covers the window waits for it to go.
        auto *snack = window().findChild<SnackBar *>();
        QVERIFY(!files().openPath(m_files.filePath(QStringLiteral("missing.plx"))));
        QVERIFY(!snack->isVisible());
        QTRY_VERIFY_WITH_TIMEOUT(!window().findChild<SplashOverlay *>(), 1500);
        QTRY_VERIFY(snack->isVisible());
        QCOMPARE(snack->text(),
                 QString("Failed to open file. Cannot read 'missing.plx': No such file or "
                         "directory."));
        // The editor under it is the same one, untouched by the splash.
        QCOMPARE(doc().song(), Song());
    }

    // Words typed while the splash shows end it and go into the song: the
    // window opens with the list focused, and typing there starts a line.
    void keysDuringTheSplashReachTheEditor()
    {
        m_app.reset();
        m_app = std::make_unique<PlimsyChordApp>(*qApp, *m_preferences, true,
                                                 m_files.filePath(QStringLiteral("recovery")));
        window().show();
        QVERIFY(QTest::qWaitForWindowExposed(&window()));
        QVERIFY(window().findChild<SplashOverlay *>());
        QApplication::setActiveWindow(&window());
        // Each key to whatever has the keyboard then, as typing does.
        for (const QChar c : QStringLiteral("early words"))
            QTest::keyClick(QApplication::focusWidget(), c.toLatin1());
        QTRY_VERIFY(!window().findChild<SplashOverlay *>());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QCOMPARE(doc().song().lines.size(), 1);
        QCOMPARE(doc().song().lines[0].lyrics, QString("early words"));
    }

    void styleSheetsHaveEveryValueFilledIn()
    {
        static const QRegularExpression placeholder(QStringLiteral("%\\d"));
        for (bool dark : {false, true})
            QVERIFY(!ThemeApplier::styleSheet(Theme::forMode(dark)).contains(placeholder));
    }

    void newSongShowsItsPlaceholders()
    {
        QVERIFY(window().findChild<QLabel *>(QStringLiteral("emptyLinesText"))->isVisible());
        QCOMPARE(window().findChild<QLabel *>(QStringLiteral("titlePlaceholder"))->text(),
                 QString("Title"));
        QVERIFY(!toolButton(QStringLiteral("Undo"))->isEnabled());
        QVERIFY(!toolButton(QStringLiteral("Redo"))->isEnabled());
        QVERIFY(!window().findChild<QLabel *>(QStringLiteral("fileName"))->isVisible());
        QCOMPARE(window().windowTitle(), QString("Untitled \u2014 Plimsy Chord Maker"));
    }

    // The window's title and the file name in the app bar carry the unsaved
    // mark; the title names the file, else the song.
    void unsavedMarkInTheTitleAndTheFileName()
    {
        QCOMPARE(ChordEditorWindow::windowTitleFor("a.plx", "Song", true),
                 QString("\u2022 a.plx \u2014 Plimsy Chord Maker"));
        QCOMPARE(ChordEditorWindow::windowTitleFor("", "Song", false),
                 QString("Song \u2014 Plimsy Chord Maker"));
        addLine(QStringLiteral("one"));
        QCOMPARE(window().windowTitle(), QString("\u2022 Untitled \u2014 Plimsy Chord Maker"));
        doc().setTitle(QStringLiteral("Harbour"));
        QCOMPARE(window().windowTitle(), QString("\u2022 Harbour \u2014 Plimsy Chord Maker"));
        doc().setUnsaved(false);
        QCOMPARE(window().windowTitle(), QString("Harbour \u2014 Plimsy Chord Maker"));
        addLine(QStringLiteral("two"));
        QVERIFY(window().windowTitle().startsWith(QStringLiteral("\u2022 ")));
    }

    void typingAddsLines()
    {
        addLine(QStringLiteral("  Hello  "));
        QCOMPARE(doc().song().lines.size(), 1);
        QCOMPARE(doc().song().lines[0].lyrics, QString("Hello"));
        QCOMPARE(input()->text(), QString());
        QVERIFY(input()->hasFocus());
        QCOMPARE(lines()->cardCount(), 1);
        QVERIFY(!window().findChild<QLabel *>(QStringLiteral("emptyLinesText"))->isVisible());
        QVERIFY(toolButton(QStringLiteral("Undo"))->isEnabled());

        // Enter on blanks (or on nothing) adds a blank line: a stanza break.
        QTest::keyClicks(input(), QStringLiteral("   "));
        QTest::keyClick(input(), Qt::Key_Return);
        QTest::keyClick(input(), Qt::Key_Return);
        QCOMPARE(doc().song().lines.size(), 3);
        QCOMPARE(doc().song().lines[1].lyrics, QString());
        QCOMPARE(input()->text(), QString());

        // With a line chosen, the next lines go after it, one after another,
        // and the list marks where.
        lines()->setCurrentLine(0);
        input()->setFocus();
        QWidget *mark = nullptr;
        for (QWidget *child : lines()->viewport()->findChildren<QWidget *>()) {
            if (child->accessibleName() == QStringLiteral("The next line goes here"))
                mark = child;
        }
        QVERIFY(mark && mark->isVisible());
        addLine(QStringLiteral("second"));
        addLine(QStringLiteral("third"));
        QCOMPARE(doc().song().lines[1].lyrics, QString("second"));
        QCOMPARE(doc().song().lines[2].lyrics, QString("third"));
        QCOMPARE(lines()->insertionLine(), 2);
    }

    // Ctrl+Enter opens a new line below the current one, Ctrl+Shift+Enter
    // above it, ready to type in.
    void linesInsertedFromTheKeyboard()
    {
        addLine(QStringLiteral("one"));
        addLine(QStringLiteral("three"));
        lines()->setFocus();
        lines()->setCurrentLine(0);
        QTest::keyClick(lines(), Qt::Key_Return, Qt::ControlModifier);
        QCOMPARE(doc().song().lines.size(), 3);
        QVERIFY(lines()->card(1) && lines()->card(1)->isEditing());
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("two"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        lines()->setFocus();
        lines()->setCurrentLine(0);
        QTest::keyClick(lines(), Qt::Key_Return, Qt::ControlModifier | Qt::ShiftModifier);
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("zero"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QStringList texts;
        for (const LyricLine &line : doc().song().lines)
            texts.append(line.lyrics);
        QCOMPARE(texts, (QStringList{"zero", "one", "two", "three"}));
    }

    // On the current line: Alt+Right chooses a chord (outlined), Alt+Shift+
    // Right moves it, Enter renames it in a small field, Delete removes it.
    void chordsEditedFromTheKeyboard()
    {
        addLine(QStringLiteral("abcdef"));
        doc().dropChord(0, 0, QStringLiteral("C"));
        doc().dropChord(0, 3, QStringLiteral("G"));
        lines()->setFocus();
        lines()->setCurrentLine(0);
        QTest::keyClick(lines(), Qt::Key_Right, Qt::AltModifier);
        QTest::keyClick(lines(), Qt::Key_Right, Qt::AltModifier);
        QVERIFY(lines()->card(0)->chordRow()->chip(1)->property("chosen").toBool());
        QVERIFY(!lines()->card(0)->chordRow()->chip(0)->property("chosen").toBool());
        QTest::keyClick(lines(), Qt::Key_Right, Qt::AltModifier | Qt::ShiftModifier);
        QCOMPARE(doc().song().lines[0].chords[1].charIndex, qint64(4));
        QTest::keyClick(lines(), Qt::Key_Return);
        auto *field = lines()->findChild<QLineEdit *>(QStringLiteral("chordNameField"));
        QVERIFY(field && field->hasFocus());
        QTest::keyClicks(field, QStringLiteral("Em7"));
        QTest::keyClick(field, Qt::Key_Return);
        QCOMPARE(doc().song().lines[0].chords[1].symbol, QString("Em7"));
        QTRY_VERIFY(lines()->hasFocus());
        QTest::keyClick(lines(), Qt::Key_Delete);
        QCOMPARE(doc().song().lines[0].chords, (QList<Chord>{{"C", 0}}));
        QCOMPARE(doc().song().lines.size(), 1); // the chord, not the line
    }

    // Nothing typed is lost: past the limit the counter says how many lines
    // Enter makes, and every word goes in, the chords on their letters.
    void inputTakesMoreThanSeventyUnits()
    {
        input()->setFocus();
        const QString words = QStringLiteral(
            "We sailed across the [G]harbour in the early morning light and sang the whole "
            "way [D]home");
        QTest::keyClicks(input(), words);
        QCOMPARE(input()->text(), words);
        auto *bar = static_cast<LyricInputArea *>(input()->parentWidget());
        QVERIFY(bar->counter()->isVisible());
        QCOMPARE(bar->counter()->text(), QString("83 / 70 · Enter adds this as 2 lines"));
        QVERIFY(bar->counter()->property("full").toBool());
        QTest::keyClick(input(), Qt::Key_Return);
        QCOMPARE(doc().song().lines.size(), 2);
        QCOMPARE(doc().song().lines[0].lyrics + u' ' + doc().song().lines[1].lyrics,
                 lyricWithoutInlineChords(words));
        QCOMPARE(doc().song().lines[0].chords, (QList<Chord>{{"G", 21}}));
        QCOMPARE(doc().song().lines[1].chords.size(), 1);
        QCOMPARE(doc().song().lines[1].chords[0].symbol, QString("D"));
        QCOMPARE(doc().history().undoCount(), 1);
        QTest::keyClicks(input(), QString(70, u'a'));
        QCOMPARE(bar->counter()->text(), QString("70 / 70"));
        QVERIFY(bar->counter()->property("full").toBool());
        input()->clear();
        // Chords typed inline take no width.
        QTest::keyClicks(input(),
                         QStringLiteral("[Am]") + QString(70, u'a') + QStringLiteral("[D]"));
        QCOMPARE(bar->counter()->text(), QString("70 / 70"));
    }

    // "[Am]Amazing [D]grace" typed in the input bar: the chords on their
    // characters, the brackets gone.
    void chordsTypedInline()
    {
        addLine(QStringLiteral("[Am]Amazing [D]grace"));
        QCOMPARE(doc().song().lines[0].lyrics, QString("Amazing grace"));
        QCOMPARE(doc().song().lines[0].chords,
                 (QList<Chord>{{QStringLiteral("Am"), 0}, {QStringLiteral("D"), 8}}));
        QCOMPARE(lines()->card(0)->chordRow()->chipCount(), 2);
    }

    void undoShortcutWorksInsideTextFields()
    {
        addLine(QStringLiteral("one"));
        addLine(QStringLiteral("two"));
        QTest::keyClicks(input(), QStringLiteral("typing"));
        QTest::keyClick(input(), Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(doc().song().lines.size(), 1);
        QCOMPARE(input()->text(), QString("typing")); // the field's own undo did not run
        QCOMPARE(lines()->cardCount(), 1);
        QTest::keyClick(input(), Qt::Key_Y, Qt::ControlModifier);
        QCOMPARE(doc().song().lines.size(), 2);
        QCOMPARE(lines()->cardCount(), 2);
    }

    void cardEditsTheLyricText()
    {
        addLine(QStringLiteral("first"));
        LyricLineCard *card = lines()->card(0);
        const auto buttons = card->findChildren<QToolButton *>();
        QToolButton *edit = buttons[1];
        QTest::mouseClick(edit, Qt::LeftButton);
        QVERIFY(card->isEditing());
        auto *field = card->findChild<QLineEdit *>(QStringLiteral("lyricEdit"));
        auto *counter = card->findChild<QLabel *>(QStringLiteral("unitCounter"));
        QCOMPARE(field->text(), QString("first"));
        QCOMPARE(counter->text(), QString("5 / 70"));
        field->selectAll();
        QTest::keyClicks(field, QString(70, u'x'));
        QCOMPARE(counter->text(), QString("70 / 70"));
        QVERIFY(counter->property("full").toBool());
        // Past the limit nothing typed is dropped: the line stays open,
        // the counter says why, until it is short enough.
        QTest::keyClicks(field, QStringLiteral("yz"));
        QCOMPARE(field->text(), QString(70, u'x') + QStringLiteral("yz"));
        QCOMPARE(counter->text(), QString("72 / 70 · Too long for one line"));
        QTest::keyClick(field, Qt::Key_Return);
        QVERIFY(card->isEditing());
        QVERIFY(counter->text().endsWith(QStringLiteral("shorten it to keep it")));
        QCOMPARE(doc().song().lines[0].lyrics, QString("first"));
        QTest::keyClick(field, Qt::Key_Backspace);
        QTest::keyClick(field, Qt::Key_Backspace);
        QTest::keyClick(field, Qt::Key_Return);
        QVERIFY(!card->isEditing());
        QCOMPARE(doc().song().lines[0].lyrics, QString(70, u'x'));

        // An emptied field restores the saved text without an undo step.
        const qsizetype steps = doc().history().undoCount();
        QTest::mouseClick(edit, Qt::LeftButton);
        field->clear();
        QTest::keyClick(field, Qt::Key_Return);
        QCOMPARE(doc().song().lines[0].lyrics, QString(70, u'x'));
        QCOMPARE(doc().history().undoCount(), steps);
    }

    void cardButtonsToggleAndRemove()
    {
        addLine(QStringLiteral("a"));
        addLine(QStringLiteral("b"));
        LyricLineCard *second = lines()->card(1);
        QTest::mouseClick(second->findChildren<QToolButton *>()[0], Qt::LeftButton);
        QVERIFY(doc().song().lines[1].isColumnBreak);
        QTest::mouseClick(lines()->card(0)->findChildren<QToolButton *>()[2], Qt::LeftButton);
        QCOMPARE(doc().song().lines.size(), 1);
        QCOMPARE(doc().song().lines[0].lyrics, QString("b"));
        QTRY_COMPARE(lines()->cardCount(), 1);
        QCOMPARE(lines()->card(0)->findChild<QLabel *>(QStringLiteral("lineNumber"))->text(),
                 QString("1"));
    }

    void headerFieldsAreLimitedAndCommit_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("field");
        QTest::addColumn<int>("limit");
        QTest::newRow("words by") << "Words by" << int(HeaderField::Lyricist) << 30;
        QTest::newRow("music by") << "Music by" << int(HeaderField::Composer) << 30;
        QTest::newRow("subtitle") << "Subtitle" << int(HeaderField::Subtitle) << 70;
        QTest::newRow("artist") << "Artist" << int(HeaderField::Artist) << 70;
    }
    void headerFieldsAreLimitedAndCommit()
    {
        QFETCH(QString, name);
        QFETCH(int, field);
        QFETCH(int, limit);
        QLineEdit *edit = creditField(name);
        QVERIFY(edit->isReadOnly());
        QTest::mouseClick(edit, Qt::LeftButton);
        QVERIFY(header().isEditing(HeaderField(field)));
        QVERIFY(!edit->isReadOnly());
        QTest::keyClicks(edit, QString(limit + 1, u'w'));
        QCOMPARE(edit->text().size(), limit);
        QTest::keyClick(edit, Qt::Key_Return);
        const Song &song = doc().song();
        const QString stored = field == int(HeaderField::Lyricist)   ? song.lyricist
                               : field == int(HeaderField::Composer) ? song.composer
                               : field == int(HeaderField::Subtitle) ? song.subtitle
                                                                     : song.artist;
        QCOMPARE(stored, QString(limit, u'w'));
        QVERIFY(edit->isReadOnly());
        doc().undo();
        QCOMPARE(edit->text(), QString());
    }

    // View > Plain Chords: the song's chords as bold text without boxes,
    // kept in the song, one undo step; the check follows the song.
    void plainChordsFromTheViewMenu()
    {
        addLine(QStringLiteral("harbour lights"));
        QAction *plain = nullptr;
        for (QAction *action : window().chordToolbar()->keyCapoButtons()->viewMenu()->actions()) {
            if (action->text() == u"Plain Chords")
                plain = action;
        }
        QVERIFY(plain && !plain->isChecked());
        plain->trigger();
        QCOMPARE(doc().song().layout.chordStyle, ChordStyle::Plain);
        QVERIFY(plain->isChecked());
        QVERIFY(songToJsonText(doc().song()).contains("\"chordStyle\":\"plain\""));
        doc().undo();
        QCOMPARE(doc().song().layout.chordStyle, ChordStyle::Chips);
        QVERIFY(!plain->isChecked());
    }

    // The layout panel's part shows one player's sheet (the song keeps its
    // chords, the file nothing of it); its style and font are the song's.
    void partStyleAndFontFromTheLayoutPanel()
    {
        addLine(QStringLiteral("harbour lights"));
        doc().dropChord(0, 0, QStringLiteral("C"));
        SheetLookControls *look = window().layoutPanel()->lookControls();
        QCOMPARE(look->partButton()->text(), QString("Full Sheet \u25BE"));
        QAction *lyrics = nullptr;
        for (QAction *action : look->partMenu()->actions()) {
            if (action->data().toString() == u"lyrics")
                lyrics = action;
        }
        QVERIFY(lyrics);
        const QByteArray file = songToJsonText(doc().song());
        lyrics->trigger();
        QCOMPARE(doc().sheetPart().kind, SheetPart::Kind::Lyrics);
        QVERIFY(lyrics->isChecked());
        QCOMPARE(look->partButton()->text(), QString("Lyrics \u25BE"));
        QCOMPARE(doc().song().lines[0].chords.size(), 1);
        QVERIFY(!doc().sheetSong().hasChords());
        QCOMPARE(songToJsonText(doc().song()), file);
        QTRY_VERIFY(editor().preview().sheet() && !editor().preview().isBuilding());
        for (const SheetRow &row : editor().preview().sheet()->layout.pages[0].rows)
            QVERIFY(row.chordBoxes.isEmpty());

        look->styleButton(1)->click();
        QCOMPARE(doc().song().layout.chordStyle, ChordStyle::Plain);
        look->faceMenu()->actions().at(1)->trigger();
        QCOMPARE(doc().song().layout.typeface, SheetTypeface::Sans);
        QCOMPARE(look->faceButton()->text(), QString("Sans \u25BE"));
        QVERIFY(songToJsonText(doc().song()).contains("\"font\":\"sans\""));
        QTRY_VERIFY(!editor().preview().isBuilding() &&
                    editor().preview().sheet()->font->typeface() == SheetTypeface::Sans);
        doc().undo();
        QCOMPARE(doc().song().layout.typeface, SheetTypeface::Mono);
        QCOMPARE(look->faceButton()->text(), QString("Mono \u25BE"));
    }

    // Tags, typed with commas between, are the song's own (written to its
    // file), trimmed, repeats in any case dropped; one undo step.
    void tagsAreEditedInTheHeader()
    {
        QLineEdit *edit = creditField(QStringLiteral("Tags"));
        QTest::mouseClick(edit, Qt::LeftButton);
        QVERIFY(header().isEditing(HeaderField::Tags));
        QTest::keyClicks(edit, QStringLiteral(" christmas, Folk ,, folk,river  "));
        QTest::keyClick(edit, Qt::Key_Return);
        QCOMPARE(doc().song().tags, (QStringList{"christmas", "Folk", "river"}));
        QCOMPARE(edit->text(), QString("christmas, Folk, river"));
        QVERIFY(
            songToJsonText(doc().song()).contains("\"tags\":[\"christmas\",\"Folk\",\"river\"]"));
        doc().undo();
        QVERIFY(doc().song().tags.isEmpty());
        QVERIFY(!songToJsonText(doc().song()).contains("tags"));
    }

    void titleCommitsOnAClickElsewhere()
    {
        auto *titleLabel = window().findChild<QLabel *>(QStringLiteral("titlePlaceholder"));
        QTest::mouseClick(titleLabel->parentWidget(), Qt::LeftButton);
        QVERIFY(header().isEditing(HeaderField::Title));
        auto *field = window().findChild<QLineEdit *>(QStringLiteral("titleEdit"));
        QTest::keyClicks(field, QStringLiteral("  New Title "));
        QTest::mouseClick(lines()->viewport(), Qt::LeftButton);
        QVERIFY(!header().isEditing(HeaderField::Title));
        QCOMPARE(doc().song().title, QString("New Title"));
    }

    void themeToggleFlipsAndIsStored()
    {
        QToolButton *theme = toolButton(QStringLiteral("Dark mode"));
        QVERIFY(theme);
        QTest::mouseClick(theme, Qt::LeftButton);
        QVERIFY(m_app->isDark());
        QCOMPARE(theme->toolTip(), QString("Light mode"));
        // The old look fades out over the new one, then goes.
        QVERIFY(window().centralWidget()->findChild<CrossFade *>());
        QTRY_VERIFY(!window().centralWidget()->findChild<CrossFade *>());
        QCOMPARE(m_preferences->values.value(PlimsyChordApp::darkModeKey), QVariant(true));
        QTest::mouseClick(theme, Qt::LeftButton);
        QCOMPARE(m_preferences->values.value(PlimsyChordApp::darkModeKey), QVariant(false));
    }

    // View > Library (Ctrl+Shift+L): the songs of the folders added (read
    // behind the dialog), found by a lyric word as it is typed; Enter opens
    // the one chosen, F11 plays it on stage.
    void libraryFindsOpensAndPerformsASong()
    {
        const QString folder = m_files.filePath(QStringLiteral("library-songs"));
        QVERIFY(QDir().mkpath(folder));
        Song song = songOf({"Oh Shenandoah, I long to see you"});
        song.title = QStringLiteral("Shenandoah");
        QCOMPARE(saveSongFile(folder + QStringLiteral("/shenandoah.plx"), song), QString());
        QFile chart(folder + QStringLiteral("/sailor.cho"));
        QVERIFY(chart.open(QIODevice::WriteOnly));
        chart.write("{title: Drunken Sailor}\n[Am]What shall we do\n");
        chart.close();
        window().setLibraryPath(m_files.filePath(QStringLiteral("library.sqlite")));
        QString status;
        QStringList shown;
        const auto inDialog = [&](Qt::Key key) {
            auto *dialog = qobject_cast<LibraryDialog *>(QApplication::activeModalWidget());
            QVERIFY(dialog);
            LibraryBrowser *browser = dialog->browser();
            if (browser->table()->model()->rowCount() == 0)
                browser->addFolder(folder);
            QTRY_COMPARE(browser->table()->model()->rowCount(), 2);
            QTest::keyClicks(browser->searchField(), QStringLiteral("long to"));
            status = browser->status()->text();
            shown.clear();
            for (int row = 0; row < browser->table()->model()->rowCount(); ++row)
                shown.append(browser->table()->model()->index(row, 0).data().toString());
            QTest::keyClick(browser->searchField(), key);
        };
        QTimer::singleShot(0, this, [&] { inDialog(Qt::Key_Return); });
        QTest::keyClick(&window(), Qt::Key_L, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(shown, QStringList{"Shenandoah"});
        QCOMPARE(status, QString("1 of 2 songs"));
        QTRY_COMPARE(doc().song().title, QString("Shenandoah"));
        QCOMPARE(files().currentFilePath(), folder + QStringLiteral("/shenandoah.plx"));

        files().newFile();
        QTimer::singleShot(0, this, [&] { inDialog(Qt::Key_F11); });
        QTest::keyClick(&window(), Qt::Key_L, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(shown, QStringList{"Shenandoah"});
        PerformanceView *view = nullptr;
        QTRY_VERIFY((view = qobject_cast<PerformanceView *>(QApplication::activeWindow())));
        QCOMPARE(view->songCount(), 1);
        view->close();
        QVERIFY(doc().song().lines.isEmpty()); // performed, not opened
    }

    // F11: the song full screen for the stage; the pedal's keys turn, the
    // auto-scroll runs and stops, Escape goes back to the lines.
    void performViewTurnsAndScrolls()
    {
        openSong(numberedSong(120));
        QTRY_VERIFY(window().previewPanel()->sheetView()->sheet());
        lines()->setFocus(Qt::OtherFocusReason);
        QTest::keyClick(&window(), Qt::Key_F11);
        PerformanceView *view = nullptr;
        QTRY_VERIFY((view = qobject_cast<PerformanceView *>(QApplication::activeWindow())));
        QCOMPARE(view->geometry(), window().screen()->geometry());
        QVERIFY(view->isStageDark());
        QCOMPARE(view->scroller().position(), 0.0);
        for (const int key : {int(Qt::Key_PageDown), int(Qt::Key_Space), int(Qt::Key_Period)})
            QTest::keyClick(view, Qt::Key(key));
        const double turned = view->scroller().position();
        QVERIFY(turned > view->height());
        QTest::keyClick(view, Qt::Key_B);
        QVERIFY(view->scroller().position() < turned);
        QTest::keyClick(view, Qt::Key_A);
        QVERIFY(view->scroller().isScrolling());
        const double before = view->scroller().position();
        QTRY_VERIFY(view->scroller().position() > before);
        QTest::keyClick(view, Qt::Key_A);
        QVERIFY(!view->scroller().isScrolling());
        // ] and [ move the chords for the moment; the song is not touched.
        const QByteArray before_ = songToJsonText(doc().song());
        QTest::keyClick(view, Qt::Key_BracketRight);
        QTest::keyClick(view, Qt::Key_BracketRight);
        QCOMPARE(view->transposition(), 2);
        QVERIFY(view->cornerText().contains(QStringLiteral("+2")));
        QTest::keyClick(view, Qt::Key_BracketLeft);
        QCOMPARE(view->transposition(), 1);
        QCOMPARE(songToJsonText(doc().song()), before_);
        const QPointer<PerformanceView> closing(view);
        QTest::keyClick(view, Qt::Key_Escape);
        QTRY_VERIFY(!closing);
        QCOMPARE(doc().song().lines.size(), 120); // nothing edited
    }

    // A set on stage: at a song's end a turn forward opens the next at its
    // top, the corner names which of how many and the next title; back at
    // a song's top goes to the song before.
    void performingASetGoesFromSongToSong()
    {
        QList<StageSong> songs;
        for (const QString &title : {QStringLiteral("First"), QStringLiteral("Second")}) {
            Song song = numberedSong(4);
            song.title = title;
            songs.append({title,
                          std::make_shared<ChordSheetDocument>(
                              buildChordSheetPdf(song, PdfLayoutSettings::fromSong(song))),
                          60});
        }
        PerformanceView view(songs);
        view.resize(1280, 800);
        view.show();
        QVERIFY(view.cornerText().endsWith(QStringLiteral("1 / 2  \u00B7  next: Second")));
        while (view.songIndex() == 0)
            QTest::keyClick(&view, Qt::Key_PageDown);
        QCOMPARE(view.songIndex(), 1);
        QCOMPARE(view.scroller().position(), 0.0);
        QVERIFY(view.cornerText().endsWith(QStringLiteral("2 / 2")));
        QTest::keyClick(&view, Qt::Key_PageUp);
        QCOMPARE(view.songIndex(), 0);
        // Past the last song's end nothing follows.
        for (int i = 0; i < 50; ++i)
            QTest::keyClick(&view, Qt::Key_Space);
        QCOMPARE(view.songIndex(), 1);
        QVERIFY(view.scroller().atEnd());
    }

    // L sets the song out in two columns, then two whole pages side by
    // side (a turn shows the next two pages, nothing kept), then one column
    // again; R makes the auto-scroll wait at a chorus recall until A.
    void stageLayoutsAndRepeats()
    {
        Song song = numberedSong(200);
        song.lines[60].type = LineType::ChorusRecall;
        song.lines[60].lyrics = QStringLiteral("Chorus");
        QList<StageSong> songs{{song.title,
                                std::make_shared<ChordSheetDocument>(
                                    buildChordSheetPdf(song, PdfLayoutSettings::fromSong(song))),
                                8, song}};
        PerformanceView view(songs);
        view.resize(1366, 768);
        view.show();
        QCOMPARE(view.stageGeometry().columns, 1);
        QTest::keyClick(&view, Qt::Key_L);
        QCOMPARE(view.stageLayout(), StageLayout::TwoColumns);
        QCOMPARE(view.stageGeometry().columns, 2);
        QVERIFY(view.stageGeometry().columnRects[1].left() > 683);
        QTest::keyClick(&view, Qt::Key_L);
        QCOMPARE(view.stageLayout(), StageLayout::TwoPages);
        QVERIFY(view.stageGeometry().columnRects[0].height() <= 768);
        QTest::keyClick(&view, Qt::Key_PageDown);
        QCOMPARE(view.scroller().position(), 2 * view.stageGeometry().pitch);
        QVERIFY(view.cornerText().contains(QStringLiteral("two pages")));
        QTest::keyClick(&view, Qt::Key_L);
        QCOMPARE(view.stageLayout(), StageLayout::OneColumn);

        QTest::keyClick(&view, Qt::Key_Home);
        QTest::keyClick(&view, Qt::Key_R);
        QVERIFY(view.holdsAtRepeats());
        QTest::keyClick(&view, Qt::Key_A);
        QTRY_VERIFY(view.scroller().isHeld());
        const double held = view.scroller().position();
        QVERIFY(held > 0 && !view.scroller().atEnd());
        QVERIFY(view.cornerText().contains(QStringLiteral("waiting at a repeat")));
        QTest::keyClick(&view, Qt::Key_A);
        QTRY_VERIFY(view.scroller().position() > held);
    }

    // View > Set List (Ctrl+Shift+T): songs brought in from the library
    // beside it (Enter) and dropped from outside (only song files taken),
    // put in order from the keys, a missing one in red with its reason, the
    // total time; Perform plays the set on stage.
    void setListPutTogetherAndPerformed()
    {
        const QString folder = m_files.filePath(QStringLiteral("set-songs"));
        QVERIFY(QDir().mkpath(folder));
        for (const QString &title : {QStringLiteral("Harbour"), QStringLiteral("Anchor")}) {
            Song song = numberedSong(3);
            song.title = title;
            QCOMPARE(saveSongFile(folder + u'/' + title + QStringLiteral(".plx"), song), QString());
        }
        window().setLibraryPath(m_files.filePath(QStringLiteral("set-library.sqlite")));
        QStringList rows;
        QString total;
        QString refused;
        QTimer::singleShot(0, this, [&] {
            auto *dialog = qobject_cast<SetListDialog *>(QApplication::activeModalWidget());
            QVERIFY(dialog);
            dialog->library()->addFolder(folder);
            QTRY_COMPARE(dialog->library()->table()->model()->rowCount(), 2);
            QTest::keyClicks(dialog->library()->searchField(), QStringLiteral("harbour"));
            QTest::keyClick(dialog->library()->searchField(), Qt::Key_Return);
            dialog->editing().add({folder + "/Gone.plx"});

            QMimeData data;
            data.setUrls({QUrl::fromLocalFile(folder + "/Anchor.plx"),
                          QUrl::fromLocalFile(folder + "/notes.pdf")});
            QWidget *viewport = dialog->list()->viewport();
            const QPoint below(10, viewport->height() - 2);
            QDragEnterEvent enter(below, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(viewport, &enter);
            QVERIFY(enter.isAccepted());
            QDropEvent drop(QPointF(below), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(viewport, &drop);
            QVERIFY(drop.isAccepted());
            for (QLabel *label : dialog->findChildren<QLabel *>()) {
                if (label->text().startsWith(u"Not songs"))
                    refused = label->text();
            }

            dialog->editing().setDuration(0, 200);
            dialog->list()->setCurrentRow(2);
            QTest::keyClick(dialog->list(), Qt::Key_Up, Qt::AltModifier);
            QTest::keyClick(dialog->list(), Qt::Key_Up, Qt::AltModifier);
            for (int row = 0; row < dialog->list()->count(); ++row)
                rows.append(dialog->list()->item(row)->text().section(u' ', 0, 1));
            QCOMPARE(dialog->list()->item(2)->foreground().color(), QColor(0xD3, 0x2F, 0x2F));
            total = dialog->total()->text();
            for (QPushButton *button : dialog->findChildren<QPushButton *>()) {
                if (button->text() == u"Perform")
                    button->click();
            }
        });
        QTest::keyClick(&window(), Qt::Key_T, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(rows, (QStringList{"1. Anchor", "2. Harbour", "3. Gone"}));
        QCOMPARE(refused, QString("Not songs, left out: notes.pdf"));
        QCOMPARE(total, QString("3 songs \u00B7 3:20"));
        PerformanceView *view = nullptr;
        QTRY_VERIFY((view = qobject_cast<PerformanceView *>(QApplication::activeWindow())));
        QCOMPARE(view->songCount(), 2);
        view->close();
    }

    void closingWithUnsavedChangesAsksFirst()
    {
        addLine(QStringLiteral("unsaved"));
        QString asked;
        QTimer::singleShot(0, this, [&] {
            QWidget *dialog = QApplication::activeModalWidget();
            QVERIFY(dialog);
            asked = dialog->findChild<QLabel *>(QStringLiteral("dialogBody"))->text();
            for (QPushButton *button : dialog->findChildren<QPushButton *>()) {
                if (button->text() == u"Cancel")
                    button->click();
            }
        });
        QVERIFY(!window().close());
        QCOMPARE(asked, QString("Save the changes to \u201cUntitled\u201d first?"));
        QVERIFY(window().isVisible());
        QCOMPARE(doc().song().lines.size(), 1);

        // Ctrl+Q asks the same, offering Save; Cancel keeps the window.
        QStringList offered;
        QTimer::singleShot(0, this, [&] {
            QWidget *dialog = QApplication::activeModalWidget();
            QVERIFY(dialog);
            QPushButton *cancel = nullptr;
            for (QPushButton *button : dialog->findChildren<QPushButton *>()) {
                offered.append(button->text());
                if (button->text() == u"Cancel")
                    cancel = button;
            }
            cancel->click();
        });
        QAction *quit = nullptr;
        for (QAction *action : window().actions()) {
            if (action->shortcut() == QKeySequence(Qt::CTRL | Qt::Key_Q))
                quit = action;
        }
        QVERIFY(quit);
        quit->trigger();
        QCOMPARE(offered, (QStringList{"Don't Save", "Cancel", "Save"}));
        QVERIFY(window().isVisible());

        QTimer::singleShot(0, this, [] {
            for (QPushButton *button :
                 QApplication::activeModalWidget()->findChildren<QPushButton *>()) {
                if (button->text() == u"Don't Save")
                    button->click();
            }
        });
        QVERIFY(window().close());
    }

    void clickBesideADialogAnswersNo()
    {
        addLine(QStringLiteral("abc"));
        doc().dropChord(0, 0, QStringLiteral("C"));
        const qsizetype steps = doc().history().undoCount();
        bool dialogSeen = false;
        QTimer::singleShot(0, this, [&] {
            auto *dialog = qobject_cast<ConfirmDialog *>(QApplication::activeModalWidget());
            QVERIFY(dialog);
            dialogSeen = true;
            QVERIFY(!dialog->card()->geometry().contains(QPoint(2, 2)));
            QTest::mouseClick(dialog, Qt::LeftButton, {}, QPoint(2, 2));
        });
        editor().randomizeAllChords();
        QVERIFY(dialogSeen);
        QCOMPARE(doc().song().lines[0].chords, (QList<Chord>{{"C", 0}}));
        QCOMPARE(doc().history().undoCount(), steps);
    }

    void previewFollowsTheSongAndRendersOnlyNewSheets()
    {
        PdfPreviewPanel *preview = window().previewPanel();
        auto *cover = preview->findChild<QLabel *>(QStringLiteral("previewCover"));
        QVERIFY(cover->isVisible());
        QCOMPARE(cover->text(), QString("Start typing to see the preview"));
        addLine(QStringLiteral("la la la"));
        QTRY_VERIFY(editor().preview().sheet());
        QTRY_COMPARE(preview->loadedSheets(), 1);
        QVERIFY(!cover->isVisible());
        QCOMPARE(preview->sheetView()->sheet()->pageCount(), 1);
        QVERIFY(!preview->findChild<QWidget *>(QStringLiteral("previewTip"))->isVisible());

        // A theme change or a busy flag alone renders nothing again.
        toolButton(QStringLiteral("Dark mode"))->click();
        QCOMPARE(preview->loadedSheets(), 1);
        editor().preview().build();
        QVERIFY(editor().preview().isBuilding());
        QCOMPARE(preview->loadedSheets(), 1);
        QTRY_VERIFY(!editor().preview().isBuilding());
        QCOMPARE(preview->loadedSheets(), 2); // a new sheet, even with the same content

        // An emptied song hides the sheet at once, before any build.
        QTest::mouseClick(lines()->card(0)->findChildren<QToolButton *>()[2], Qt::LeftButton);
        QVERIFY(cover->isVisible());
    }

    void longSongsShowTheTipInOneColumnOrTwo()
    {
        for (int i = 0; i < 40; ++i)
            editor().addLine(QStringLiteral("line %1").arg(i));
        PdfPreviewPanel *preview = window().previewPanel();
        QTRY_VERIFY(editor().preview().pageCount() > 1);
        auto *tip = preview->findChild<QWidget *>(QStringLiteral("previewTip"));
        QTRY_VERIFY(tip->isVisible());
        QVERIFY(preview->findChild<QLabel *>(QStringLiteral("previewTipText"))
                    ->text()
                    .startsWith(QStringLiteral("This song is %1 pages long.")
                                    .arg(editor().preview().pageCount())));
        for (int i = 0; i < 60; ++i)
            editor().addLine(QStringLiteral("more %1").arg(i));
        QTRY_VERIFY(editor().preview().pageCount() > 3);
        const int singleColumnPages = editor().preview().pageCount();
        // Two columns run over as many pages as they need.
        window().layoutPanel()->twoColumnsSwitch()->click();
        QTRY_VERIFY(editor().preview().pageCount() < singleColumnPages);
        QVERIFY(editor().preview().pageCount() > 1);
        QVERIFY(editor().preview().error().isEmpty());
        QTRY_VERIFY(tip->isVisible());
        QVERIFY(!preview->findChild<QLabel *>(QStringLiteral("previewError"))->isVisible());
    }

    void layoutPanelReportsToTheEditor()
    {
        LayoutSettingsPanel *panel = window().layoutPanel();
        QCOMPARE(panel->fontSizeSlider()->value(), 14);
        QCOMPARE(panel->lineGapSlider()->value(), 10);
        QVERIFY(panel->presetButton(1)->property("selected").toBool());
        QVERIFY(!panel->twoColumnsSwitch()->isChecked());

        QSlider *slider = panel->fontSizeSlider();
        slider->setSliderDown(true);
        slider->setValue(17);
        QCOMPARE(doc().layout().lyricsFontSize, 17.0);
        QCOMPARE(doc().song().layout.lyricsFontSize, 17.0);
        QVERIFY(!doc().hasUnsavedChanges());
        slider->setSliderDown(false); // released
        QVERIFY(doc().hasUnsavedChanges());
        QCOMPARE(doc().history().undoCount(), 1); // the drag, one step

        QTest::mouseClick(panel->presetButton(1), Qt::LeftButton); // already selected
        QCOMPARE(doc().layout().marginPreset, qint64(1));
        QTest::mouseClick(panel->presetButton(2), Qt::LeftButton);
        QCOMPARE(doc().song().layout.marginPreset, qint64(2));
        QVERIFY(panel->presetButton(2)->property("selected").toBool());
        QTest::mouseClick(panel->twoColumnsSwitch(), Qt::LeftButton);
        QVERIFY(doc().song().layout.twoColumns);
        // Undo takes the switch back, and the panel shows it.
        QTest::keyClick(&window(), Qt::Key_Z, Qt::ControlModifier);
        QVERIFY(!doc().song().layout.twoColumns);
        QVERIFY(!panel->twoColumnsSwitch()->isChecked());
        doc().redo();
        QVERIFY(panel->twoColumnsSwitch()->isChecked());

        // Fit: the song keeps its size; the panel says the size the sheet took.
        for (int i = 0; i < 90; ++i)
            editor().addLine(QStringLiteral("line %1").arg(i));
        QLabel *fitted = panel->fittedSizeLabel();
        QVERIFY(!panel->fitButton(1)->property("selected").toBool());
        panel->fitButton(1)->click();
        QCOMPARE(doc().song().layout.fitPages, 1);
        QVERIFY(panel->fitButton(1)->property("selected").toBool());
        const double ownSize = doc().song().layout.lyricsFontSize;
        QTRY_VERIFY(fitted->isVisible() && fitted->text().split(u' ')[0].toDouble() < ownSize);
        QVERIFY(fitted->text().endsWith(QStringLiteral(" pt")));
        QCOMPARE(editor().preview().pageCount(), 1);
        QCOMPARE(doc().song().layout.lyricsFontSize, ownSize);
        panel->fitButton(0)->click();
        QCOMPARE(doc().song().layout.fitPages, 0);
        QVERIFY(!fitted->isVisible());

        // Diagrams: where, for which instrument, which hand; each a step.
        doc().dropChord(0, 0, QStringLiteral("C"));
        QVERIFY(panel->diagramsButton(DiagramPlacement::None)->property("selected").toBool());
        panel->diagramsButton(DiagramPlacement::Right)->click();
        QCOMPARE(doc().song().layout.diagrams, DiagramPlacement::Right);
        QVERIFY(panel->diagramsButton(DiagramPlacement::Right)->property("selected").toBool());
        QCOMPARE(panel->instrumentButton()->text(), QString("Guitar \u25BE"));
        for (QAction *action : panel->instrumentMenu()->actions()) {
            if (action->text() == u"Ukulele")
                action->trigger();
        }
        QCOMPARE(doc().song().instrument, QString("ukulele"));
        QCOMPARE(panel->instrumentButton()->text(), QString("Ukulele \u25BE"));
        panel->leftHandedSwitch()->click();
        QVERIFY(doc().song().layout.leftHanded);
        const PdfLayoutSettings sheet = doc().sheetSettings();
        QCOMPARE(sheet.diagramInstrument, QString("ukulele"));
        QCOMPARE(sheet.diagramPlacement, DiagramPlacement::Right);
        QVERIFY(sheet.leftHanded);
        QTRY_VERIFY(editor().preview().error().isEmpty() && editor().preview().pageCount() > 0);
        doc().undo();
        doc().undo();
        QCOMPARE(panel->instrumentButton()->text(), QString("Guitar \u25BE"));
        QVERIFY(!panel->leftHandedSwitch()->isChecked());
    }

    void sheetPaintsOntoARealPrinter()
    {
        // The same painter as the preview, onto QPrinter at its own resolution.
        QTemporaryDir dir;
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(dir.filePath(QStringLiteral("printed.pdf")));
        printer.setFullPage(true);
        ChordSheetDocument::setupDevice(printer);
        Song song;
        song.title = QStringLiteral("Printed");
        for (int i = 0; i < 30; ++i)
            song.lines.append(LyricLine(QStringLiteral("line %1").arg(i), {{"C", 0}}));
        const ChordSheetDocument document =
            buildChordSheetPdf(song, PdfLayoutSettings::fromSong(song));
        document.paint(printer);
        QFile file(printer.outputFileName());
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        QCOMPARE(int(bytes.count("/Type /Page\n")), document.pageCount());
        QVERIFY2(bytes.contains("/MediaBox [0 0 595.000000 842.000000]"),
                 bytes.mid(bytes.indexOf("/MediaBox"), 40).constData());
    }

    void chordsDropOnCharactersAndLeaveThroughTheirMenu()
    {
        addLine(QStringLiteral("hello world"));
        dropChordOn(0, 2, QStringLiteral("F#m7/C#"));
        QCOMPARE(doc().song().lines[0].chords, (QList<Chord>{{"F#m7/C#", 2}}));
        dropChordOn(0, 2, QStringLiteral("C"));
        QCOMPARE(doc().song().lines[0].chords, (QList<Chord>{{"C", 2}}));
        LyricLineCard *card = lines()->card(0);
        QCOMPARE(card->chordRow()->chipCount(), 1);

        // A tap on the chip opens its menu; "Remove" takes the chord away.
        QWidget *chip = card->chordRow()->chip(0);
        QTimer::singleShot(0, this, [] {
            auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
            QVERIFY(menu);
            QCOMPARE(menu->actions().size(), 1);
            QCOMPARE(menu->actions()[0]->text(), QString("Remove"));
            menu->setActiveAction(menu->actions()[0]);
            QTest::keyClick(menu, Qt::Key_Return);
        });
        QTest::mouseClick(card->chordRow(), Qt::LeftButton, {},
                          card->chordRow()->mapFrom(card, chip->geometry().center()));
        QVERIFY(doc().song().lines[0].chords.isEmpty());
        QCOMPARE(doc().history().undoCount(), 4); // add line, two drops, remove
    }

    void onlyTextThatCouldBeAChordIsTaken()
    {
        addLine(QStringLiteral("hello world"));
        LyricLineCard *card = lines()->card(0);
        const QPoint point = card->textView()->mapTo(lines()->viewport(), QPoint(20, 30));
        QMimeData mime;
        mime.setText(QStringLiteral("When the morning comes around\nand the river sings"));
        QDragEnterEvent enter(point, Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(lines()->viewport(), &enter);
        QVERIFY(!enter.isAccepted());
        QDropEvent drop(point, Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(lines()->viewport(), &drop);
        QVERIFY(doc().song().lines[0].chords.isEmpty());
        dropChordOn(0, 0, QStringLiteral("  Am7 "));
        QCOMPARE(doc().song().lines[0].chords, (QList<Chord>{{"Am7", 0}}));
    }

    // The mended faults of the line list: every line of a long song can be
    // reached by wheel and keys, has a card only while on screen, and takes
    // chords wherever it is.
    // Ctrl+E shows the song as ChordPro; a chord typed there is in the
    // file the next Ctrl+S writes, and the cards show it.
    void songAsChordProFromTheKeyboard()
    {
        openSong(songOf({"sail away"}));
        QTest::keyClick(&window(), Qt::Key_E, Qt::ControlModifier);
        auto *text = window().findChild<QPlainTextEdit *>(QStringLiteral("songText"));
        QVERIFY(text && text->isVisible() && text->hasFocus());
        QVERIFY(text->find(QStringLiteral("away")));
        QTextCursor cursor = text->textCursor();
        cursor.setPosition(cursor.selectionStart());
        text->setTextCursor(cursor);
        QTest::keyClicks(text, QStringLiteral("[G]"));
        QTest::keyClick(text, Qt::Key_S, Qt::ControlModifier);
        const SongFileRead saved = readSongFile(*files().currentFilePath());
        QVERIFY(saved.song);
        QCOMPARE(saved.song->lines[0].chords, (QList<Chord>{{"G", 5}}));
        QCOMPARE(doc().song().lines[0].chords, (QList<Chord>{{"G", 5}}));
        // An edit of the cards shows in the text, the cursor where it was.
        const int position = text->textCursor().position();
        doc().dropChord(0, 0, QStringLiteral("C"));
        QVERIFY(text->toPlainText().contains(QStringLiteral("[C]sail [G]away")));
        QVERIFY(std::abs(text->textCursor().position() - position) <= 3);
        // A chord left open: underlined, said, and the song kept as it was
        // until it is closed.
        QTest::keyClicks(text, QStringLiteral("[Am"));
        QTest::keyClick(text, Qt::Key_S, Qt::ControlModifier);
        QCOMPARE(text->extraSelections().size(), 1);
        auto *problems = window().findChild<QLabel *>(QStringLiteral("songTextProblems"));
        QVERIFY(problems->isVisible());
        QVERIFY(problems->text().contains(QStringLiteral("closing bracket")));
        QCOMPARE(doc().song().lines[0].chords.size(), 2);
        QTest::keyClick(text, Qt::Key_BracketRight);
        QTest::keyClick(text, Qt::Key_S, Qt::ControlModifier);
        QVERIFY(text->extraSelections().isEmpty());
        QCOMPARE(doc().song().lines[0].chords.size(), 3);
        QTest::keyClick(&window(), Qt::Key_E, Qt::ControlModifier);
        QVERIFY(!text->isVisible());
    }

    // While a line is edited its chips follow the typing.
    void chipsFollowTheTypingWhileALineIsEdited()
    {
        addLine(QStringLiteral("abc def"));
        doc().dropChord(0, 4, QStringLiteral("G"));
        LyricLineCard *card = lines()->card(0);
        card->startEditing();
        QWidget *chip = card->chordRow()->chip(0);
        const int before = chip->x();
        auto *field = card->findChild<QLineEdit *>(QStringLiteral("lyricEdit"));
        field->home(false);
        QTest::keyClicks(field, QStringLiteral("Oh "));
        QVERIFY2(card->chordRow()->chip(0)->x() > before + 15,
                 qPrintable(QStringLiteral("%1 -> %2").arg(before).arg(chip->x())));
        QCOMPARE(doc().song().lines[0].chords[0].charIndex, qint64(4)); // not yet
        QTest::keyClick(field, Qt::Key_Return);
        QCOMPARE(doc().song().lines[0].chords[0].charIndex, qint64(7));
    }

    // In a short window (a laptop at twice the scale) the palette folds to
    // its tabs so that the lines keep two fifths of the height; a tab opens
    // its page, and folds it again.
    void aShortWindowFoldsThePalette()
    {
        auto *palette = window().findChild<ChordPalette *>();
        window().resize(1280, 800);
        QVERIFY(!palette->isFolded());
        window().resize(700, 450);
        QVERIFY(palette->isFolded());
        QTRY_VERIFY(lines()->height() >= 0.4 * window().height());
        QTest::mouseClick(palette->tabBar(), Qt::LeftButton, {},
                          palette->tabBar()->tabRect(0).center());
        QVERIFY(palette->row(0)->isVisible());
        QTest::mouseClick(palette->tabBar(), Qt::LeftButton, {},
                          palette->tabBar()->tabRect(0).center());
        QVERIFY(!palette->row(0)->isVisible());
    }

    // Compact rows show a song's worth of lines at once: the palette stands
    // under the preview in a wide window, giving the lines the left pane.
    void compactRowsShowTheSongAtAGlance_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<int>("atLeast");
        QTest::addColumn<bool>("paletteBesidePreview");
        QTest::newRow("1280x800") << QSize(1280, 800) << 25 << true;
        QTest::newRow("1366x768") << QSize(1366, 768) << 23 << true;
        QTest::newRow("800x600") << QSize(800, 600) << 10 << false;
        QTest::newRow("700x450 (twice the scale)") << QSize(700, 450) << 5 << false;
    }
    void compactRowsShowTheSongAtAGlance()
    {
        QFETCH(QSize, size);
        QFETCH(int, atLeast);
        QFETCH(bool, paletteBesidePreview);
        Song song;
        const QStringList words{"light",  "under", "rain",  "falling", "dream",
                                "silver", "road",  "river", "home",    "ocean"};
        for (int i = 0; i < 120; ++i) {
            QStringList line;
            for (int w = 0; w < 8; ++w)
                line.append(words[(i * 3 + w * 7) % words.size()]);
            LyricLine lyric(line.join(u' '));
            for (int c = 0; c < 4; ++c)
                lyric.chords.append({QStringLiteral("Fmaj7"), c * 11});
            song.lines.append(lyric);
        }
        window().resize(size);
        openSong(song);
        QApplication::processEvents();
        const auto linesInView = [this] {
            int whole = 0;
            for (int i = 0; i < 120; ++i) {
                const LyricLineCard *card = lines()->card(i);
                whole += card && lines()->viewport()->rect().contains(card->geometry());
            }
            return whole;
        };
        const int compact = linesInView();
        QVERIFY2(compact >= atLeast, qPrintable(QString::number(compact)));
        QVERIFY(lines()->height() >= 0.4 * window().height());
        auto *palette = window().findChild<ChordPalette *>();
        const auto left = [this](const QWidget *widget) {
            return widget->mapTo(&window(), QPoint()).x();
        };
        QCOMPARE(left(palette) >= left(window().previewPanel()), paletteBesidePreview);
        // The roomy cards stay a choice, showing fewer.
        lines()->setDensity(LineDensity::Roomy);
        QApplication::processEvents();
        QVERIFY(linesInView() < compact);
    }

    // A compact row shows its handle and buttons under the pointer and on
    // the current line only, their room kept so the text never reflows.
    void compactRowsShowButtonsWhereThePointerOrTheKeysAre()
    {
        openSong(numberedSong(5));
        const auto buttonsShown = [this](int line) {
            const QList<QToolButton *> buttons = lines()->card(line)->findChildren<QToolButton *>();
            return !buttons.isEmpty() &&
                   std::all_of(buttons.cbegin(), buttons.cend(),
                               [](const QToolButton *button) { return button->isVisible(); });
        };
        const int width = lines()->card(1)->textView()->width();
        QVERIFY(!buttonsShown(1));
        lines()->setCurrentLine(1);
        QVERIFY(buttonsShown(1));
        QCOMPARE(lines()->card(1)->textView()->width(), width);
        QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
        QApplication::sendEvent(lines()->card(3), &enter);
        QVERIFY(buttonsShown(3));
        QEvent leave(QEvent::Leave);
        QApplication::sendEvent(lines()->card(3), &leave);
        QVERIFY(!buttonsShown(3));
    }

    // A click anywhere on a line chooses it, shown chosen, and the preview
    // goes to its page.
    void aClickChoosesTheLine()
    {
        openSong(numberedSong(120));
        lines()->verticalScrollBar()->setValue(0);
        LyricLineCard *card = lines()->card(2);
        QVERIFY(card);
        QTest::mouseClick(card->textView(), Qt::LeftButton, {}, QPoint(10, 10));
        QCOMPARE(lines()->currentLine(), 2);
        QVERIFY(card->property("chosen").toBool() || card->property("current").toBool());
    }

    // Undo and redo bring the line they change into view.
    void undoShowsTheLineItChanges()
    {
        openSong(numberedSong(120));
        doc().dropChord(100, 0, QStringLiteral("G"));
        lines()->verticalScrollBar()->setValue(0);
        QVERIFY(!lines()->card(100));
        doc().undo();
        QVERIFY(lines()->card(100));
        QVERIFY(lines()->viewport()->rect().contains(lines()->card(100)->geometry()));
    }

    void longSongsScrollAndKeepFewCards()
    {
        openSong(numberedSong(120));
        QScrollBar *bar = lines()->verticalScrollBar();
        QVERIFY(bar->isVisible());
        QVERIFY(bar->maximum() > 0);
        QVERIFY2(lines()->cardCount() < 30, qPrintable(QString::number(lines()->cardCount())));

        const QPointF inside(60, 60);
        QWheelEvent wheel(inside, lines()->viewport()->mapToGlobal(inside), QPoint(),
                          QPoint(0, -120), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(lines()->viewport(), &wheel);
        QVERIFY(bar->value() > 0);

        lines()->setFocus(Qt::TabFocusReason);
        QTest::keyClick(lines(), Qt::Key_End);
        QCOMPARE(bar->value(), bar->maximum());
        LyricLineCard *last = lines()->card(119);
        QVERIFY(last && last->isVisible());
        QVERIFY(lines()->viewport()->rect().contains(last->geometry()));
        QVERIFY(last->property("current").toBool());
        QVERIFY(lines()->cardCount() < 30);
        const int end = bar->value();
        QTest::keyClick(lines(), Qt::Key_PageUp);
        QVERIFY(bar->value() < end);
        QTest::keyClick(lines(), Qt::Key_Home);
        QCOMPARE(bar->value(), 0);
        QCOMPARE(lines()->currentLine(), 0);

        // A line added at the bottom is brought into view, numbered.
        QTest::keyClick(lines(), Qt::Key_End);
        addLine(QStringLiteral("the new last line"));
        LyricLineCard *added = lines()->card(120);
        QVERIFY(added);
        QVERIFY(lines()->viewport()->rect().contains(added->geometry()));
        QCOMPARE(added->findChild<QLabel *>(QStringLiteral("lineNumber"))->text(), QString("121"));

        dropChordOn(99, 3, QStringLiteral("G"));
        QCOMPARE(doc().song().lines[99].chords, (QList<Chord>{{"G", 3}}));

        // The wheel scrolls the list while a chord is dragged over it (the
        // drag takes the wheel's events before any widget).
        bar->setValue(0);
        QMimeData mime;
        mime.setText(QStringLiteral("Am"));
        const QPoint over(60, 60);
        QDragEnterEvent enter(over, Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(lines()->viewport(), &enter);
        QWheelEvent duringDrag(QPointF(over), lines()->viewport()->mapToGlobal(QPointF(over)),
                               QPoint(), QPoint(0, -120), Qt::LeftButton, Qt::NoModifier,
                               Qt::NoScrollPhase, false);
        QApplication::sendEvent(window().appBar(), &duringDrag);
        QVERIFY(bar->value() > 0);
        QDragLeaveEvent leave;
        QApplication::sendEvent(lines()->viewport(), &leave);
        const int afterDrag = bar->value();
        QApplication::sendEvent(window().appBar(), &duringDrag);
        QCOMPARE(bar->value(), afterDrag); // only while the drag is in
    }

    // An opened song starts at its top, and a sheet that cannot be laid out
    // shows its reason, never the pages of the song before.
    void anOpenedSongStartsAfresh()
    {
        openSong(numberedSong(120));
        SheetPreviewView *view = window().previewPanel()->sheetView();
        QTRY_VERIFY(view->sheet() && view->isVisible());
        lines()->verticalScrollBar()->setValue(lines()->verticalScrollBar()->maximum());
        Song untitled = numberedSong(3);
        untitled.title = QString(40000, u'W'); // a title taller than a page
        openSong(untitled);
        QCOMPARE(lines()->verticalScrollBar()->value(), 0);
        auto *error = window().findChild<QLabel *>(QStringLiteral("previewError"));
        QTRY_VERIFY(error->isVisible());
        QVERIFY(error->text().contains(QStringLiteral("title")));
        QVERIFY(!view->isVisible());
    }

    // What an import left out stays above the preview until it is closed,
    // or until another song opens.
    void theImportNoteStays()
    {
        const QString path = m_files.filePath(QStringLiteral("noted.cho"));
        QFile out(path);
        QVERIFY(out.open(QIODevice::WriteOnly));
        out.write("{title: Noted}\n{define: G keys 0 4 7}\n[G]la\n");
        out.close();
        QVERIFY(files().openPath(path));
        QWidget *strip = window().previewPanel()->importNoteStrip();
        QVERIFY(strip->isVisible());
        QVERIFY(strip->findChild<QLabel *>()->text().contains(QStringLiteral("{define: G keys")));
        QTest::mouseClick(strip->findChild<QToolButton *>(), Qt::LeftButton);
        QVERIFY(!strip->isVisible());
        QVERIFY(files().openPath(path));
        QVERIFY(strip->isVisible());
        openSong(numberedSong(2));
        QVERIFY(!strip->isVisible());
    }

    // A line's context menu gives it its place in the song's shape, one
    // undo step a choice; the card's tag shows it.
    void lineShapeFromTheContextMenu()
    {
        addLine(QStringLiteral("sing it low"));
        const auto act = [this](const QString &path) {
            LineShapeMenu menu(doc(), 0, lines());
            QMenu *in = &menu;
            const QStringList steps = path.split(u'/');
            for (const QString &step : steps) {
                for (QAction *action : in->actions()) {
                    if (action->text() != step)
                        continue;
                    if (action->menu())
                        in = action->menu();
                    else
                        action->trigger();
                    break;
                }
            }
        };
        const qsizetype steps = doc().history().undoCount();
        act(QStringLiteral("Start Section/Chorus"));
        QCOMPARE(doc().song().lines[0].sectionStart->kind, SectionKind::Chorus);
        act(QStringLiteral("End Section Here"));
        QVERIFY(doc().song().lines[0].sectionEnd);
        act(QStringLiteral("Boxed Comment"));
        QCOMPARE(doc().song().lines[0].type, LineType::BoxedComment);
        act(QStringLiteral("New Page Here"));
        QVERIFY(doc().song().lines[0].pageBreak);
        QCOMPARE(doc().history().undoCount(), steps + 4);
        QCOMPARE(lines()->card(0)->findChild<QLabel *>(QStringLiteral("lineTag"))->text(),
                 QString("New page \u00B7 Boxed comment"));
        QVERIFY(lines()->sectionHeaders().header(0)->kindButton()->text().startsWith(u"Chorus"));
        act(QStringLiteral("Start Section/No Section Starts Here"));
        QVERIFY(!doc().song().lines[0].sectionStart);
        QVERIFY(!lines()->sectionHeaders().header(0));
        doc().undo();
        QCOMPARE(doc().song().lines[0].sectionStart->kind, SectionKind::Chorus);
    }

    // A section's header: its label typed in place (Escape takes it back),
    // its kind from the chip's menu, and the section moved as a whole from
    // its menu; each one undo step, the header following its section.
    void sectionHeaderEditsTheSection()
    {
        Song song;
        for (const char *text : {"verse one", "verse two", "chorus one", "chorus two"})
            song.lines.append(LyricLine(QString::fromLatin1(text)));
        song.lines[0].sectionStart = SectionStart{SectionKind::Verse, {}};
        song.lines[2].sectionStart = SectionStart{SectionKind::Chorus, QStringLiteral("Chorus")};
        openSong(song);
        QVERIFY(QTest::qWaitForWindowActive(&window()));
        SectionHeader *header = lines()->sectionHeaders().header(0);
        QVERIFY(header);
        QCOMPARE(lines()->card(0)->y(), header->y() + lines()->geometry().metrics().sectionBand);
        QLineEdit *label = header->labelField();
        const qsizetype steps = doc().history().undoCount();
        QTest::mouseClick(label, Qt::LeftButton);
        QTest::keyClicks(label, QStringLiteral("Verse 1"));
        QTest::keyClick(label, Qt::Key_Escape);
        QCOMPARE(label->text(), QString());
        QTest::mouseClick(label, Qt::LeftButton);
        QTest::keyClicks(label, QStringLiteral("Verse 1"));
        QTest::keyClick(label, Qt::Key_Return);
        QCOMPARE(doc().song().lines[0].sectionStart->label, QStringLiteral("Verse 1"));
        QVERIFY(lines()->hasFocus());
        for (QAction *action : header->kindButton()->menu()->actions()) {
            if (action->text() == u"Bridge")
                action->trigger();
        }
        QCOMPARE(doc().song().lines[0].sectionStart->kind, SectionKind::Bridge);
        // The first section goes no higher: the menu says so as it opens.
        emit header->actionsMenu()->aboutToShow();
        for (QAction *action : header->actionsMenu()->actions()) {
            if (action->text() == u"Move Section Up")
                QVERIFY(!action->isEnabled());
            if (action->text() == u"Move Section Down")
                QVERIFY(action->isEnabled());
        }
        for (QAction *action : header->actionsMenu()->actions()) {
            if (action->text() == u"Move Section Down")
                action->trigger();
        }
        QCOMPARE(doc().song().lines[0].lyrics, QStringLiteral("chorus one"));
        QCOMPARE(doc().song().lines[2].sectionStart->label, QStringLiteral("Verse 1"));
        QCOMPARE(lines()->currentLine(), 2);
        QVERIFY(lines()->sectionHeaders().header(0)->kindButton()->text().startsWith(u"Chorus"));
        QCOMPARE(doc().history().undoCount(), steps + 3);
        for (QAction *action : lines()->sectionHeaders().header(2)->actionsMenu()->actions()) {
            if (action->text() == u"Choose Its Lines")
                action->trigger();
        }
        QCOMPARE(lines()->chosenLines(), (QList<int>{2, 3}));
        doc().undo();
        QCOMPARE(doc().song().lines[0].lyrics, QStringLiteral("verse one"));
    }

    // A file dropped on the window opens (after the discard guard); over the
    // line list it is no chord, even when it carries its path as text.
    void droppedFilesOpen()
    {
        addLine(QStringLiteral("kept until the guard says yes"));
        const QString file = m_files.filePath(QStringLiteral("dropped.cho"));
        QFile out(file);
        QVERIFY(out.open(QIODevice::WriteOnly));
        out.write("{title: Dropped}\n[G]la la\n");
        out.close();
        QMimeData mime;
        mime.setUrls({QUrl::fromLocalFile(file)});
        mime.setText(QStringLiteral("G"));
        // Dropped over the lines: the list passes it on to the window.
        QWidget *target = lines()->viewport();
        const QPoint point = target->rect().center();
        QDragEnterEvent enter(point, Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(target, &enter);
        QVERIFY(enter.isAccepted());
        // The guard's question comes after the drop; "Don't Save" once it
        // shows.
        QTimer answer;
        connect(&answer, &QTimer::timeout, this, [] {
            if (QWidget *dialog = QApplication::activeModalWidget()) {
                for (QPushButton *button : dialog->findChildren<QPushButton *>()) {
                    if (button->text() == u"Don't Save")
                        button->click();
                }
            }
        });
        answer.start(10);
        QDropEvent drop(point, Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(target, &drop);
        QVERIFY(doc().song().lines[0].chords.isEmpty()); // no chord "G" on the line
        QTRY_COMPARE(doc().song().title, QString("Dropped"));
        QCOMPARE(doc().song().lines[0].chords, (QList<Chord>{{"G", 0}}));
        QVERIFY(!files().currentFilePath());
    }

    // Four- and five-digit line numbers stay inside their circle (their
    // gutter in compact rows).
    void longNumbersFitTheirCircle_data()
    {
        QTest::addColumn<LineDensity>("density");
        QTest::addColumn<int>("margin");
        QTest::newRow("compact") << LineDensity::Compact << 0;
        QTest::newRow("roomy") << LineDensity::Roomy << 4;
    }
    void longNumbersFitTheirCircle()
    {
        QFETCH(LineDensity, density);
        QFETCH(int, margin);
        lines()->setDensity(density);
        openSong(numberedSong(10001));
        lines()->setFocus(Qt::TabFocusReason);
        for (int line : {9, 999, 9999, 10000}) {
            lines()->scrollToLine(line);
            QApplication::processEvents();
            const QLabel *number =
                lines()->card(line)->findChild<QLabel *>(QStringLiteral("lineNumber"));
            QCOMPARE(number->text(), QString::number(line + 1));
            QVERIFY2(number->fontMetrics().horizontalAdvance(number->text()) <=
                         number->width() - margin,
                     qPrintable(number->text()));
        }
    }

    // A line as wide as the limit allows wraps inside its card: every
    // character shows, and one on the second row takes a chord whose chip
    // stands over that row.
    void longLinesWrapAndTakeChordsOnEveryRow_data()
    {
        QTest::addColumn<QString>("text");
        QTest::newRow("70 Latin units")
            << QString("lorem ipsum dolor sit amet ").repeated(3).left(70);
        QTest::newRow("35 kana") << QString(35, QChar(0x3042));
    }
    void longLinesWrapAndTakeChordsOnEveryRow()
    {
        QFETCH(QString, text);
        openSong(songOf({text}));
        LyricLineCard *card = lines()->card(0);
        const LyricRows &rows = card->textView()->rows();
        QVERIFY(rows.rowCount() >= 2);
        const LineMetrics &metrics = rows.metrics();
        QCOMPARE(card->height(), metrics.cardHeight(rows.rowCount(), false));
        for (qint64 i = 0; i < text.size(); ++i)
            QVERIFY2(rows.placeOf(i).x < card->textView()->width(), qPrintable(QString::number(i)));

        const qint64 lastCharacter = text.size() - 1;
        dropChordOn(0, lastCharacter, QStringLiteral("A"));
        QCOMPARE(doc().song().lines[0].chords, (QList<Chord>{{"A", lastCharacter}}));
        const int row = rows.placeOf(lastCharacter).row;
        QVERIFY(row >= 1);
        const QRect chip = card->chordRow()->chip(0)->geometry();
        const int bandTop = card->textView()->y() + rows.bandTop(row);
        QCOMPARE(chip.top(), bandTop + metrics.chipTopInset);

        // The chip moves up a row with the pointer, onto a character there.
        ChordRow *chips = card->chordRow();
        const QPoint start = chips->mapFrom(card, chip.center());
        const QPoint end = start - QPoint(0, metrics.rowPitch());
        QTest::mousePress(chips, Qt::LeftButton, {}, start);
        QTest::mouseMove(chips, start - QPoint(0, 10));
        QTest::mouseMove(chips, end);
        QTest::mouseRelease(chips, Qt::LeftButton, {}, end);
        const qint64 moved = doc().song().lines[0].chords[0].charIndex;
        QCOMPARE(rows.placeOf(moved).row, row - 1);
    }

    // A line of thousands of chords (from a file) opens at once: only the
    // chips in view are widgets, and scrolling the card brings the others.
    void aLineOfThousandsOfChordsShowsTheChipsInView()
    {
        Song song = songOf({QString(6000, u'a')});
        for (int i = 0; i < 6000; ++i)
            song.lines[0].chords.append({QStringLiteral("C"), i});
        openSong(song);
        QApplication::processEvents();
        ChordRow *row = lines()->card(0)->chordRow();
        QVERIFY(row->chipCount() > 0);
        QVERIFY(row->chipCount() < 6000);
        QVERIFY(row->chip(0));
        QVERIFY(!row->chip(5999));
        lines()->verticalScrollBar()->setValue(lines()->verticalScrollBar()->maximum());
        QApplication::processEvents();
        row = lines()->card(0)->chordRow();
        QVERIFY(row->chip(5999));
        QVERIFY(!row->chip(0));
        // Each chip stands over its own character.
        const LyricRows &rows = lines()->card(0)->textView()->rows();
        const QWidget *last = row->chip(5999);
        QCOMPARE(last->y() - row->y() - rows.metrics().chipTopInset,
                 rows.bandTop(rows.placeOf(5999).row));
    }

    // A text over the limit (from a file) shows whole; every edit that
    // leaves it over is refused, Enter still saves, one step to the limit
    // is taken.
    void overLimitTextsRefuseGrowthAndStillSave()
    {
        Song song = songOf({QString(85, u'a')});
        song.lyricist = QString(40, u'w');
        openSong(song);
        LyricLineCard *card = lines()->card(0);
        card->startEditing();
        QLineEdit *field = card->editField();
        QCOMPARE(field->text().size(), 85);
        QTest::keyClick(field, Qt::Key_B);
        QTest::keyClick(field, Qt::Key_Backspace);
        QCOMPARE(field->text().size(), 85);
        QCOMPARE(card->findChild<QLabel *>(QStringLiteral("unitCounter"))->text(),
                 QString("85 / 70"));
        QTest::keyClick(field, Qt::Key_Return);
        QVERIFY(!card->isEditing());
        QCOMPARE(doc().song().lines[0].lyrics.size(), 85);

        card->startEditing();
        field->setSelection(0, 15);
        QTest::keyClick(field, Qt::Key_Delete);
        QCOMPARE(field->text().size(), 70);
        QTest::keyClick(field, Qt::Key_Return);
        QCOMPARE(doc().song().lines[0].lyrics.size(), 70);

        QLineEdit *lyricist = creditField(QStringLiteral("Words by"));
        QCOMPARE(lyricist->text().size(), 40);
        QTest::mouseClick(lyricist, Qt::LeftButton);
        QVERIFY(header().isEditing(HeaderField::Lyricist));
        QTest::keyClick(lyricist, Qt::Key_X);
        QTest::keyClick(lyricist, Qt::Key_Backspace);
        QCOMPARE(lyricist->text().size(), 40);
        QTest::keyClick(lyricist, Qt::Key_Return);
        QVERIFY(!header().isEditing(HeaderField::Lyricist));
        QCOMPARE(doc().song().lyricist, QString(40, u'w'));
    }

    // Leaving a field by any way but Escape keeps its text, as one undo
    // step; Save and closing see it even while the field is still open.
    void everyEditLands_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("Tab") << "tab";
        QTest::newRow("a click on the lines") << "click";
        QTest::newRow("saving while open") << "save";
    }
    void everyEditLands()
    {
        QFETCH(QString, how);
        addLine(QStringLiteral("first"));
        QWidget *title = window().findChild<QWidget *>(QStringLiteral("titleArea"));
        auto *titleField = window().findChild<QLineEdit *>(QStringLiteral("titleEdit"));
        QLineEdit *composer = creditField(QStringLiteral("Music by"));
        LyricLineCard *card = lines()->card(0);
        const auto leave = [&](QWidget *field) {
            if (how == "tab")
                QTest::keyClick(field, Qt::Key_Tab);
            else if (how == "click")
                QTest::mouseClick(lines()->viewport(), Qt::LeftButton, {}, QPoint(5, 400));
            else
                doc().commitPendingEdits(); // what Save, Print, Export and closing do first
            QCoreApplication::processEvents();
        };
        const qsizetype steps = doc().history().undoCount();

        title->setFocus(Qt::TabFocusReason);
        QTest::keyClick(title, Qt::Key_F2);
        QTest::keyClicks(titleField, QStringLiteral("Harbour"));
        leave(titleField);
        QTRY_COMPARE(doc().song().title, QString("Harbour"));
        QVERIFY(!header().isEditing(HeaderField::Title));
        if (how == "tab") // on to the stop after the title
            QCOMPARE(QApplication::focusWidget(), window().appBar()->tabStops()[2]);

        QTest::mouseClick(composer, Qt::LeftButton);
        QTest::keyClicks(composer, QStringLiteral("Ann"));
        leave(composer);
        QTRY_COMPARE(doc().song().composer, QString("Ann"));
        // The title committed before stays.
        QCOMPARE(doc().song().title, QString("Harbour"));

        card->startEditing();
        QTest::keyClicks(card->editField(), QStringLiteral(" line"));
        leave(card->editField());
        QTRY_COMPARE(doc().song().lines[0].lyrics, QString("first line"));
        QVERIFY(!card->isEditing());
        QCOMPARE(doc().history().undoCount(), steps + 3);

        // Escape still leaves the text as it was.
        QTest::mouseClick(composer, Qt::LeftButton);
        QTest::keyClicks(composer, QStringLiteral(" Lee"));
        QTest::keyClick(composer, Qt::Key_Escape);
        QCoreApplication::processEvents();
        QCOMPARE(doc().song().composer, QString("Ann"));
        QCOMPARE(doc().history().undoCount(), steps + 3);
    }

    void checkMarkSavesAndClosesInOneClick()
    {
        addLine(QStringLiteral("first"));
        LyricLineCard *card = lines()->card(0);
        QToolButton *edit = card->findChildren<QToolButton *>()[1];
        QTest::mouseClick(edit, Qt::LeftButton);
        QVERIFY(card->isEditing());
        const qsizetype steps = doc().history().undoCount();
        QTest::keyClicks(card->editField(), QStringLiteral(" more"));
        QTest::mouseClick(edit, Qt::LeftButton);
        QVERIFY(!card->isEditing());
        QCOMPARE(doc().song().lines[0].lyrics, QString("first more"));
        QCOMPARE(doc().history().undoCount(), steps + 1);
    }

    void undoLeavesEveryLineEditor()
    {
        addLine(QStringLiteral("a"));
        addLine(QStringLiteral("b"));
        lines()->card(0)->startEditing();
        QTest::keyClicks(lines()->card(0)->editField(), QStringLiteral("zzz"));
        doc().undo(); // takes "b" away; line "a" is untouched
        QVERIFY(!lines()->card(0)->isEditing());
        QTest::keyClick(lines()->card(0)->editField(), Qt::Key_Return);
        QCOMPARE(doc().song().lines[0].lyrics, QString("a"));
    }

    // The toolbar shows the song's key and capo and sets them through its
    // menus; its view menu turns the chips into the shapes played or the
    // key's degrees, and names the chords in another notation.
    void toolbarSetsKeyCapoAndShowsShapes()
    {
        Song song;
        song.lines.append(LyricLine(QStringLiteral("abc"), {Chord{"Bb", 0}, Chord{"F/A", 2}}));
        song.key = MusicalKey::fromName(u"Bb");
        openSong(song);
        KeyCapoButtons *buttons = window().chordToolbar()->keyCapoButtons();
        QCOMPARE(buttons->keyButton()->text(), QString("Key: Bb"));
        QCOMPARE(buttons->capoButton()->text(), QString("No Capo"));
        QCOMPARE(buttons->viewButton()->text(), QString("Letters"));

        const auto choose = [](QMenu *menu, const QString &text) {
            const auto find = [&](auto &&self, QMenu *in) -> QAction * {
                for (QAction *action : in->actions()) {
                    if (action->text() == text)
                        return action;
                    if (action->menu()) {
                        if (QAction *inner = self(self, action->menu()))
                            return inner;
                    }
                }
                return nullptr;
            };
            QAction *action = find(find, menu);
            QVERIFY2(action, qPrintable(text));
            QVERIFY2(action->isEnabled(), qPrintable(text));
            action->trigger();
            QCoreApplication::processEvents(); // the view is set after the menu
        };
        const auto sounding = [&] {
            for (QAction *action : buttons->viewMenu()->actions()) {
                if (action->text() == u"Sounding")
                    return action;
            }
            return static_cast<QAction *>(nullptr);
        };
        QVERIFY(!sounding()->isEnabled());
        // Under a capo the letters are the shapes played, without asking.
        choose(buttons->capoButton()->menu(), QStringLiteral("Capo 3"));
        QCOMPARE(doc().song().capo, 3);
        QCOMPARE(buttons->capoButton()->text(), QString("Capo 3"));
        const auto chipText = [this](int i) {
            return qobject_cast<QLabel *>(lines()->card(0)->chordRow()->chip(i))->text();
        };
        QCOMPARE(buttons->viewButton()->text(), QString("Shapes"));
        QCOMPARE(chipText(0), QString("G"));
        QCOMPARE(chipText(1), QString("D/F#"));
        choose(buttons->viewMenu(), QStringLiteral("Sounding"));
        QCOMPARE(buttons->viewButton()->text(), QString("Sounding"));
        QCOMPARE(chipText(0), QString("Bb"));
        choose(buttons->viewMenu(), QStringLiteral("Shapes (Capo 3)"));
        QCOMPARE(chipText(0), QString("G"));
        choose(buttons->keyButton()->menu(), QStringLiteral("No Key"));
        QVERIFY(!doc().song().key);
        QCOMPARE(buttons->keyButton()->text(), QString("No Key"));
        doc().undo();
        QCOMPARE(buttons->keyButton()->text(), QString("Key: Bb"));
        choose(buttons->viewMenu(), QStringLiteral("Numbers"));
        QCOMPARE(buttons->viewButton()->text(), QString("Numbers"));
        QCOMPARE(chipText(0), QString("1"));
        QCOMPARE(chipText(1), QString("5/7")); // A is the key's seventh
        choose(buttons->capoButton()->menu(), QStringLiteral("No Capo"));
        choose(buttons->viewMenu(), QStringLiteral("Letters"));
        QCOMPARE(chipText(0), QString("Bb"));
        choose(buttons->viewMenu(), QStringLiteral("German (A H C)"));
        QCOMPARE(doc().song().notation, ChordNotation::German);
        QCOMPARE(chipText(0), QString("B"));
        QCOMPARE(buttons->keyButton()->text(), QString("Key: B"));
    }

    void chipsAreSetInTheChordFont_data()
    {
        QTest::addColumn<LineDensity>("density");
        QTest::addColumn<int>("pixelSize");
        QTest::addColumn<int>("widest");
        QTest::newRow("compact") << LineDensity::Compact << 10 << 14;
        QTest::newRow("roomy") << LineDensity::Roomy << 13 << 22;
    }
    void chipsAreSetInTheChordFont()
    {
        QFETCH(LineDensity, density);
        QFETCH(int, pixelSize);
        QFETCH(int, widest);
        lines()->setDensity(density);
        addLine(QStringLiteral("abc"));
        doc().dropChord(0, 0, QStringLiteral("C"));
        auto *chip = qobject_cast<QLabel *>(lines()->card(0)->chordRow()->chip(0));
        chip->ensurePolished();
        QCOMPARE(chip->font().family(), Theme::lyricFontFamily);
        QCOMPARE(chip->font().pixelSize(), pixelSize);
        QCOMPARE(chip->font().weight(), QFont::Bold);
        QVERIFY2(chip->width() <= widest, qPrintable(QString::number(chip->width())));
        // The chip stays inside the band above its row's letters.
        QVERIFY(chip->height() <= lines()->card(0)->textView()->metrics().chordBandHeight + 2);
    }

    void keyboardWalksTheWindowAndTheLines()
    {
        addLine(QStringLiteral("one"));
        addLine(QStringLiteral("two"));
        // Tab goes through the header, then the lines, then the input.
        QList<QWidget *> wanted = window().appBar()->tabStops();
        wanted += {lines(), input()};
        QList<QWidget *> seen;
        QWidget *next = wanted.first();
        for (int i = 0; i < 1000 && seen.size() < wanted.size();
             ++i, next = next->nextInFocusChain()) {
            if (wanted.contains(next) && !seen.contains(next))
                seen.append(next);
        }
        QCOMPARE(seen, wanted);

        lines()->setFocus(Qt::TabFocusReason);
        QVERIFY(lines()->card(0)->property("current").toBool());
        QTest::keyClick(lines(), Qt::Key_Down);
        QCOMPARE(lines()->currentLine(), 1);
        QTest::keyClick(lines(), Qt::Key_F2);
        LyricLineCard *card = lines()->card(1);
        QVERIFY(card->isEditing());
        QVERIFY(card->editField()->hasFocus());
        QTest::keyClicks(card->editField(), QStringLiteral("xyz"));
        QTest::keyClick(card->editField(), Qt::Key_Escape);
        QVERIFY(!card->isEditing());
        QCOMPARE(doc().song().lines[1].lyrics, QString("two"));
        QVERIFY(lines()->hasFocus());

        QTest::keyClick(lines(), Qt::Key_Return);
        QTest::keyClicks(card->editField(), QStringLiteral(" more"));
        QTest::keyClick(card->editField(), Qt::Key_Return);
        QCOMPARE(doc().song().lines[1].lyrics, QString("two more"));
        QVERIFY(lines()->hasFocus());
        QTest::keyClick(lines(), Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(doc().song().lines[1].lyrics, QString("two"));

        // Escape in the title leaves it as it was, with no undo step.
        const qsizetype steps = doc().history().undoCount();
        auto *title = window().findChild<QWidget *>(QStringLiteral("titleArea"));
        title->setFocus(Qt::TabFocusReason);
        QTest::keyClick(title, Qt::Key_F2);
        QVERIFY(header().isEditing(HeaderField::Title));
        auto *titleField = window().findChild<QLineEdit *>(QStringLiteral("titleEdit"));
        QTest::keyClicks(titleField, QStringLiteral("Oops"));
        QTest::keyClick(titleField, Qt::Key_Escape);
        QVERIFY(!header().isEditing(HeaderField::Title));
        QCOMPARE(doc().song().title, QString());
        QCOMPARE(doc().history().undoCount(), steps);

        QVERIFY(QTest::qWaitForWindowActive(&window()));
        QTest::keyClick(&window(), Qt::Key_L, Qt::ControlModifier);
        QVERIFY(input()->hasFocus());
    }

    void windowFitsTheScreen()
    {
        QCOMPARE(window().minimumSize(), ChordEditorWindow::minimumWindowSize);
        const QSize available = window().screen()->availableGeometry().size();
        QVERIFY(window().width() <= std::max(available.width(), window().minimumWidth()));
        QVERIFY(window().height() <= std::max(available.height(), window().minimumHeight()));
    }

    void undoWhileMovingAChipLetsGo()
    {
        addLine(QStringLiteral("abcdef"));
        doc().dropChord(0, 0, QStringLiteral("C"));
        LyricLineCard *card = lines()->card(0);
        ChordRow *row = card->chordRow();
        QWidget *chip = card->chordRow()->chip(0);
        const QPoint start = row->mapFrom(card, chip->geometry().center());
        QTest::mousePress(row, Qt::LeftButton, {}, start);
        QTest::mouseMove(row, start + QPoint(20, 0));
        doc().undo(); // the chord is gone mid-drag
        doc().undo();
        QTest::mouseMove(row, start + QPoint(40, 0));
        QTest::mouseRelease(row, Qt::LeftButton, {}, start + QPoint(40, 0));
        QVERIFY(!row->isMovingChip());
    }

    // A chip taken by its right side goes to the letter under the pointer,
    // not to the one under its left edge.
    void aChipLandsOnTheLetterUnderThePointer()
    {
        addLine(QStringLiteral("abcdefghijklmnop"));
        doc().dropChord(0, 0, QStringLiteral("Cmaj7sus4"));
        LyricLineCard *card = lines()->card(0);
        ChordRow *row = card->chordRow();
        QWidget *chip = row->chip(0);
        QVERIFY(chip);
        const QRect onRow(row->mapFromGlobal(chip->mapToGlobal(QPoint(0, 0))), chip->size());
        const QPoint grab(onRow.right() - 3, onRow.center().y());
        LyricTextView *text = card->textView();
        // The middle of the letter at index 9, in the row's coordinates.
        const double letterX =
            row->mapFromGlobal(text->mapToGlobal((text->pointOf(9) + text->pointOf(10)) / 2)).x();
        const QPoint drop(int(letterX), grab.y());
        QTest::mousePress(row, Qt::LeftButton, {}, grab);
        for (int step = 1; step <= 4; ++step)
            QTest::mouseMove(row, grab + (drop - grab) * step / 4);
        QTest::mouseRelease(row, Qt::LeftButton, {}, drop);
        QCOMPARE(doc().song().lines[0].chords[0].charIndex, qint64(9));
    }

    // The tempo field edits the song's bpm, one undo step a change.
    void tempoFieldSetsTheBpm()
    {
        TempoField *tempo = window().chordToolbar()->tempoField();
        QCOMPARE(tempo->value(), 120);
        tempo->setFocus();
        tempo->selectAll();
        QTest::keyClicks(tempo, QStringLiteral("96"));
        QCOMPARE(doc().song().bpm, qint64(120)); // not while typing
        QTest::keyClick(tempo, Qt::Key_Return);
        QCOMPARE(doc().song().bpm, qint64(96));
        QTest::keyClick(tempo, Qt::Key_Up);
        QCOMPARE(doc().song().bpm, qint64(97));
        QCOMPARE(doc().history().undoCount(), 2);
        doc().undo();
        QCOMPARE(tempo->value(), 96);
        // A tempo out of range from a file shows at the end and stays.
        Song song;
        song.bpm = 1000;
        song.lines.append(LyricLine(QStringLiteral("la")));
        doc().replace(song, false);
        QCOMPARE(tempo->value(), 300);
        QCOMPARE(doc().song().bpm, qint64(1000));
        QVERIFY(!doc().hasUnsavedChanges());
    }

    void toolbarTransposesTheSong()
    {
        addLine(QStringLiteral("abc"));
        doc().dropChord(0, 0, QStringLiteral("C"));
        window().chordToolbar()->transposeUpButton()->click();
        window().chordToolbar()->transposeUpButton()->click();
        QCOMPARE(doc().song().lines[0].chords[0].symbol, QString("D"));
        window().chordToolbar()->transposeDownButton()->click();
        QCOMPARE(doc().song().lines[0].chords[0].symbol, QString("C#"));
        auto *chip = qobject_cast<QLabel *>(lines()->card(0)->chordRow()->chip(0));
        QCOMPARE(chip->text(), QString("C#"));

        // The key button follows the song's key through a transposition and
        // its undo.
        const auto keyButtonText = [this] {
            for (QToolButton *button :
                 window().findChildren<QToolButton *>(QStringLiteral("toolbarMenuButton"))) {
                if (button->text().startsWith(QStringLiteral("Key")) ||
                    button->text() == QStringLiteral("No Key"))
                    return button->text();
            }
            return QString();
        };
        doc().setKey(MusicalKey::fromName(u"Eb"));
        QCOMPARE(keyButtonText(), QString("Key: Eb"));
        window().chordToolbar()->transposeUpButton()->click();
        QCOMPARE(doc().song().key->name(), QString("E"));
        QCOMPARE(keyButtonText(), QString("Key: E"));
        doc().undo();
        QCOMPARE(keyButtonText(), QString("Key: Eb"));
    }

    // The open song's file changed by another program: the strip above the
    // lines says so at once (the system's notice, no Save needed); Keep
    // Mine leaves ours as the unsaved change, Reload takes theirs.
    void fileChangedOnDiskShowsTheStrip()
    {
        openSong(songOf({"ours"}));
        auto *strip = window().findChild<DiskChangeStrip *>();
        QVERIFY(strip);
        QVERIFY(!strip->isVisible());
        const QString path = m_files.filePath(QStringLiteral("song.plx"));
        QVERIFY(saveSongFile(path, songOf({"theirs"})).isEmpty());
        QTRY_VERIFY(strip->isVisible());
        QVERIFY(strip->findChild<QLabel *>()->text().contains("was changed by another program"));
        QPushButton *keep = nullptr;
        QPushButton *reload = nullptr;
        for (QPushButton *button : strip->findChildren<QPushButton *>())
            (button->text() == u"Keep Mine" ? keep : reload) = button;
        keep->click();
        QVERIFY(!strip->isVisible());
        QVERIFY(doc().hasUnsavedChanges());
        QCOMPARE(doc().song().lines[0].lyrics, QString("ours"));

        QVERIFY(saveSongFile(path, songOf({"theirs again"})).isEmpty());
        QTRY_VERIFY(strip->isVisible());
        // Ours is unsaved: Reload asks first; yes, give way to the file.
        QTimer::singleShot(0, this, [] {
            auto *dialog = qobject_cast<ConfirmDialog *>(QApplication::activeModalWidget());
            QVERIFY(dialog);
            dialog->accept();
        });
        reload->click();
        QCOMPARE(doc().song().lines[0].lyrics, QString("theirs again"));
        QVERIFY(!strip->isVisible());
        QVERIFY(!doc().hasUnsavedChanges());
    }

    void fileMenuEnablesImportAndExportFromTheSong()
    {
        QMenu *menu = window().appBar()->fileMenu();
        QStringList labels;
        for (QAction *action : menu->actions())
            labels.append(action->text());
        QCOMPARE(labels,
                 (QStringList{"New\tCtrl+N", "Open\tCtrl+O", "Open Recent", "Save\tCtrl+S",
                              "Save As\tCtrl+Shift+S", "Reload", "Print\tCtrl+P", "Export PDF",
                              "Make Songbook…", "Import TXT", "Export TXT", "Export ChordPro",
                              "Export Chord Chart", "Paste Chord Chart\tCtrl+Shift+V", "Recover",
                              "Quit\tCtrl+Q"}));
        const auto exportsEnabled = [menu] {
            return QList<bool>{menu->actions()[10]->isEnabled(), menu->actions()[11]->isEnabled(),
                               menu->actions()[12]->isEnabled()};
        };
        emit menu->aboutToShow();
        QVERIFY(menu->actions()[9]->isEnabled());
        QVERIFY(!menu->actions()[5]->isEnabled()); // Reload: no file yet
        QCOMPARE(exportsEnabled(), (QList<bool>{false, false, false}));
        addLine(QStringLiteral("x"));
        emit menu->aboutToShow();
        QVERIFY(!menu->actions()[9]->isEnabled());
        QCOMPARE(menu->actions()[9]->text(), QString("Import TXT (into an empty song)"));
        QCOMPARE(exportsEnabled(), (QList<bool>{true, true, true}));
        QVERIFY(menu->actions()[13]->isEnabled()); // pasting always
        QVERIFY(menu->width() >= 140);
    }

    // Ctrl+D in the list: the current line again below it, chords and all.
    void ctrlDDuplicatesTheCurrentLine()
    {
        addLine(QStringLiteral("[G]Chorus line"));
        addLine(QStringLiteral("after"));
        lines()->setFocus(Qt::TabFocusReason);
        lines()->setCurrentLine(0);
        QTest::keyClick(lines(), Qt::Key_D, Qt::ControlModifier);
        QCOMPARE(doc().song().lines.size(), 3);
        QCOMPARE(doc().song().lines[1].lyrics, QString("Chorus line"));
        QCOMPARE(doc().song().lines[1].chords, (QList<Chord>{{QStringLiteral("G"), 0}}));
        QCOMPARE(lines()->currentLine(), 1);
        QCOMPARE(doc().song().lines[2].lyrics, QString("after"));
    }

    // Ctrl+C and Ctrl+V in the list: a line copied and pasted after the
    // current one keeps its chords; text from another program pastes as
    // ChordPro.
    void linesCopyAndPaste()
    {
        addLine(QStringLiteral("[G]Chorus line"));
        addLine(QStringLiteral("verse"));
        lines()->setFocus(Qt::TabFocusReason);
        lines()->setCurrentLine(0);
        QTest::keyClick(lines(), Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(QApplication::clipboard()->text().trimmed(), QString("[G]Chorus line"));
        lines()->setCurrentLine(1);
        const qsizetype steps = doc().history().undoCount();
        QTest::keyClick(lines(), Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(doc().song().lines.size(), 3);
        QCOMPARE(doc().song().lines[2].lyrics, QString("Chorus line"));
        QCOMPARE(doc().song().lines[2].chords, (QList<Chord>{{QStringLiteral("G"), 0}}));
        QCOMPARE(doc().history().undoCount(), steps + 1);

        QApplication::clipboard()->setText(QStringLiteral("[Am]One [D]two\nthree"));
        QTest::keyClick(lines(), Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(doc().song().lines.size(), 5);
        QCOMPARE(doc().song().lines[3].lyrics, QString("One two"));
        QCOMPARE(doc().song().lines[3].chords.size(), 2);
        QCOMPARE(doc().song().lines[4].lyrics, QString("three"));

        // Binary data on the clipboard is no lines: nothing changes.
        QApplication::clipboard()->setText(QString::fromLatin1("\x01\x02", 2) + QChar(0));
        QTest::keyClick(lines(), Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(doc().song().lines.size(), 5);

        // Ctrl+X takes the line out after copying it.
        lines()->setCurrentLine(4);
        QTest::keyClick(lines(), Qt::Key_X, Qt::ControlModifier);
        QCOMPARE(doc().song().lines.size(), 4);
        QCOMPARE(QApplication::clipboard()->text().trimmed(), QString("three"));
    }

    // Several lines chosen with Shift and Ctrl, by keys and clicks, and the
    // line commands on all of them, each one undo step.
    void severalLinesChosen()
    {
        for (const char *text : {"[G]one", "two", "three", "four", "five"})
            addLine(QString::fromUtf8(text));
        const auto lyrics = [this] {
            QStringList all;
            for (const LyricLine &line : doc().song().lines)
                all.append(line.lyrics);
            return all.join(u'|');
        };
        lines()->setFocus(Qt::TabFocusReason);
        lines()->setCurrentLine(0);
        QTest::keyClick(lines(), Qt::Key_Down, Qt::ShiftModifier);
        QCOMPARE(lines()->chosenLines(), (QList<int>{0, 1}));
        QVERIFY(lines()->card(0)->property("chosen").toBool());
        QTest::keyClick(lines(), Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(QApplication::clipboard()->text(), QString("[G]one\ntwo\n"));

        // A click chooses one line, Ctrl+click adds another apart from it.
        QTest::mouseClick(lines()->card(2), Qt::LeftButton, Qt::NoModifier, QPoint(200, 8));
        QCOMPARE(lines()->chosenLines(), QList<int>{2});
        QVERIFY(!lines()->card(0)->property("chosen").toBool());
        QTest::mouseClick(lines()->card(4), Qt::LeftButton, Qt::ControlModifier, QPoint(200, 8));
        QCOMPARE(lines()->chosenLines(), (QList<int>{2, 4}));
        const qsizetype steps = doc().history().undoCount();
        QTest::keyClick(lines(), Qt::Key_D, Qt::ControlModifier);
        QCOMPARE(lyrics(), QString("one|two|three|four|five|three|five"));
        QCOMPARE(lines()->chosenLines(), (QList<int>{5, 6}));
        QCOMPARE(doc().history().undoCount(), steps + 1);

        // The two lines copied above go in after the chosen ones.
        QTest::keyClick(lines(), Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(lyrics(), QString("one|two|three|four|five|three|five|one|two"));
        QCOMPARE(doc().song().lines[7].chords.size(), 1);

        // Shift+click from the anchor; Delete takes them all out at once.
        lines()->scrollToLine(0);
        QTest::mouseClick(lines()->card(1), Qt::LeftButton, Qt::NoModifier, QPoint(200, 8));
        QTest::mouseClick(lines()->card(3), Qt::LeftButton, Qt::ShiftModifier, QPoint(200, 8));
        QCOMPARE(lines()->chosenLines(), (QList<int>{1, 2, 3}));
        QTest::keyClick(lines(), Qt::Key_Delete);
        QCOMPARE(lyrics(), QString("one|five|three|five|one|two"));
        QCOMPARE(lines()->currentLine(), 1);
        doc().undo();
        QCOMPARE(lyrics(), QString("one|two|three|four|five|three|five|one|two"));

        // Ctrl+A then Escape: every line, then the current one alone.
        QTest::keyClick(lines(), Qt::Key_A, Qt::ControlModifier);
        QCOMPARE(lines()->chosenLines().size(), 9);
        QTest::keyClick(lines(), Qt::Key_Escape);
        QCOMPARE(lines()->chosenLines().size(), 1);
    }

    // Ctrl+F finds from the current line, Enter goes on, Ctrl+H replaces,
    // Escape closes and gives the keyboard back to the lines.
    void findAndReplaceBar()
    {
        for (const char *text : {"[G]the day", "no match", "[G]the night"})
            addLine(QString::fromUtf8(text));
        auto *bar = window().findChild<FindBar *>();
        QVERIFY(bar && !bar->isVisible());
        lines()->setFocus(Qt::TabFocusReason);
        lines()->setCurrentLine(1);
        QTest::keyClick(lines(), Qt::Key_F, Qt::ControlModifier);
        QVERIFY(bar->isVisible());
        QVERIFY(bar->patternField()->hasFocus());
        QVERIFY(!bar->replacementField()->isVisible());
        QTest::keyClicks(bar->patternField(), QStringLiteral("the"));
        QCOMPARE(bar->countLabel()->text(), QString("2 matches"));
        QTest::keyClick(bar->patternField(), Qt::Key_Return);
        QCOMPARE(lines()->currentLine(), 2); // from the line one was on
        QCOMPARE(bar->countLabel()->text(), QString("2 of 2"));
        QVERIFY(lines()->card(2)->property("found").toBool());
        QTest::keyClick(bar->patternField(), Qt::Key_Return);
        QCOMPARE(lines()->currentLine(), 0);

        QTest::keyClick(bar->patternField(), Qt::Key_H, Qt::ControlModifier);
        QVERIFY(bar->replacementField()->isVisible());
        bar->replacementField()->setText(QStringLiteral("a"));
        const qsizetype steps = doc().history().undoCount();
        auto *replaceAll = bar->findChildren<QToolButton *>().constLast();
        QCOMPARE(replaceAll->text(), QString("Replace All"));
        QTest::mouseClick(replaceAll, Qt::LeftButton);
        QCOMPARE(doc().song().lines[0].lyrics, QString("a day"));
        QCOMPARE(doc().song().lines[2].lyrics, QString("a night"));
        QCOMPARE(doc().song().lines[2].chords.first().charIndex, 0);
        QCOMPARE(doc().history().undoCount(), steps + 1);
        QCOMPARE(bar->countLabel()->text(), QString("2 replaced"));

        // The keyboard stays in the bar, and Escape closes it from there.
        QVERIFY(QTest::qWaitForWindowActive(&window()));
        QVERIFY(bar->isAncestorOf(QApplication::focusWidget()));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        QVERIFY(!bar->isVisible());
        QVERIFY(lines()->hasFocus());
        QVERIFY(!lines()->card(0)->property("found").toBool());
    }

    // A chord built and placed with the keyboard alone: the rows' arrows
    // choose, the chip's arrows move the character cursor on the current
    // line, Enter places.
    // The palette offers the chords of the song's key, read as the chords
    // are shown, placed as played; without a key it offers to detect one.
    void paletteOffersTheChordsOfTheKey()
    {
        auto *row = window().findChild<KeyChordsRow *>();
        QVERIFY(row);
        QVERIFY(!row->detectKeyButton()->isHidden());
        QVERIFY(row->chips().first()->isHidden());
        Song song;
        song.key = MusicalKey::fromName(QStringLiteral("G"));
        song.lines.append(LyricLine(QStringLiteral("la"), {{"G", 0}}));
        openSong(song);
        QVERIFY(row->detectKeyButton()->isHidden());
        QStringList shown;
        for (PaletteChip *chip : row->chips())
            shown.append(chip->text());
        QCOMPARE(shown, (QStringList{"G", "Am", "Bm", "C", "D", "Em", "F#dim"}));
        doc().setChordView(ChordView::Roman);
        QCOMPARE(row->chips()[4]->symbol(), QString("D"));
        QVERIFY(row->chips()[4]->text() != QString("D"));
    }

    // A German song's builder names its notes in German: B is H, Bb is B.
    void paletteNotesFollowTheSongsNotation()
    {
        auto *palette = window().findChild<ChordPalette *>();
        QCOMPARE(palette->row(0)->item(15)->text(), QString("Bb"));
        Song song;
        song.notation = ChordNotation::German;
        song.lines.append(LyricLine(QStringLiteral("la"), {{"Hm", 0}}));
        openSong(song);
        QCOMPARE(palette->row(0)->item(15)->text(), QString("B"));
        QCOMPARE(palette->row(0)->item(16)->text(), QString("H"));
        QCOMPARE(palette->row(2)->item(17)->text(), QString("/H"));
    }

    void paletteFromTheKeyboard()
    {
        addLine(QStringLiteral("first"));
        addLine(QStringLiteral("abc"));
        lines()->setFocus(Qt::TabFocusReason);
        lines()->setCurrentLine(1);
        auto *palette = window().findChild<ChordPalette *>();
        // Tab from the input bar comes to the palette.
        input()->setFocus(Qt::TabFocusReason);
        QTest::keyClick(input(), Qt::Key_Tab);
        QVERIFY(palette->isAncestorOf(QApplication::focusWidget()));
        QVERIFY(lines()->card(1)->property("current").toBool());

        palette->row(0)->setFocus(Qt::TabFocusReason);
        QTest::keyClick(palette->row(0), Qt::Key_Right); // C -> C#
        QTest::keyClick(palette->row(0), Qt::Key_Right); // -> Db
        QTest::keyClick(palette->row(0), Qt::Key_Left);  // -> C#
        QTest::keyClick(palette->row(0), Qt::Key_Down);
        QVERIFY(palette->row(1)->hasFocus());
        QTest::keyClick(palette->row(1), Qt::Key_Right); // "" -> m
        QCOMPARE(palette->builder().currentChord(), QString("C#m"));

        palette->currentChip()->setFocus(Qt::TabFocusReason);
        QTest::keyClick(palette->currentChip(), Qt::Key_Right);
        QTest::keyClick(palette->currentChip(), Qt::Key_Right);
        QTest::keyClick(palette->currentChip(), Qt::Key_Right);
        QTest::keyClick(palette->currentChip(), Qt::Key_Right); // stops after the last
        QCOMPARE(lines()->characterCursor(), 3);
        QTest::keyClick(palette->currentChip(), Qt::Key_Left);
        QTest::keyClick(palette->currentChip(), Qt::Key_Return);
        QCOMPARE(doc().song().lines[1].chords, (QList<Chord>{{QStringLiteral("C#m"), 2}}));
        // Enter on a row places the chord built too; it is remembered.
        QTest::keyClick(palette->row(1), Qt::Key_Return);
        QCOMPARE(doc().song().lines[1].chords.size(), 1); // the same place: replaced
        QCOMPARE(palette->builder().history().first(), QString("C#m"));

        // The cursor starts again on the first character of another line.
        lines()->setCurrentLine(0);
        palette->currentChip()->setFocus(Qt::TabFocusReason);
        QTest::keyClick(palette->currentChip(), Qt::Key_Return);
        QCOMPARE(doc().song().lines[0].chords, (QList<Chord>{{QStringLiteral("C#m"), 0}}));
    }

    // A chord's diagram shows under the keyboard focus at once and under the
    // pointer after a moment, for the song's instrument; it goes with them.
    void chordDiagramsFollowFocusAndPointer()
    {
        QVERIFY(QTest::qWaitForWindowActive(&window()));
        ChordDiagramTip *tip = window().chordDiagramTip();
        auto *palette = window().findChild<ChordPalette *>();
        palette->row(2)->setFocus(Qt::TabFocusReason);
        QTest::keyClick(palette->row(2), Qt::Key_Backtab);
        QTest::keyClick(palette->row(1), Qt::Key_Backtab);
        QTest::keyClick(palette->row(0), Qt::Key_Backtab);
        QCOMPARE(QApplication::focusWidget(), palette->currentChip());
        QVERIFY(tip->isShown());
        QCOMPARE(tip->view()->name(), QString("C"));
        QCOMPARE(tip->view()->fingering()->fretText(), QString("x 3 2 0 1 0"));
        QTest::keyClick(palette->currentChip(), Qt::Key_Tab);
        QVERIFY(!tip->isShown());

        addLine(QStringLiteral("hello"));
        doc().dropChord(0, 1, QStringLiteral("Am"));
        doc().setInstrument(QStringLiteral("ukulele"));
        ChordRow *row = lines()->card(0)->chordRow();
        QWidget *chip = row->chip(0);
        QTRY_VERIFY(chip->isVisible());
        // The pointer over the chip names its chord on the row, and the tip
        // shows it below the chip (here at once: no pointer rests offscreen).
        const QPointF over = row->mapFromGlobal(chip->mapToGlobal(QPointF(chip->rect().center())));
        QMouseEvent move(QEvent::MouseMove, over, row->mapToGlobal(over), Qt::NoButton,
                         Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(row, &move);
        QCOMPARE(row->property(ChordDiagramTip::chordProperty).toString(), QString("Am"));
        tip->showFor(row);
        QVERIFY(tip->isShown());
        QCOMPARE(tip->view()->name(), QString("Am"));
        QCOMPARE(tip->view()->fingering()->fretText(), QString("2 0 0 0"));
        // Off the chip: gone.
        QMouseEvent away(QEvent::MouseMove, QPointF(row->width() - 2, 2),
                         row->mapToGlobal(QPointF(row->width() - 2, 2)), Qt::NoButton, Qt::NoButton,
                         Qt::NoModifier);
        QApplication::sendEvent(row, &away);
        QVERIFY(row->property(ChordDiagramTip::chordProperty).toString().isEmpty());
        QVERIFY(!tip->isShown());
    }

    // Make a Chord shows the built chord's diagram; stepping chooses
    // another fingering for this song, stepping back takes it away.
    void makeAChordChoosesFingerings()
    {
        auto *palette = window().findChild<ChordPalette *>();
        FingeringChooser *chooser = palette->fingeringChooser();
        QCOMPARE(chooser->view()->fingering()->fretText(), QString("x 3 2 0 1 0"));
        QVERIFY(chooser->count() > 3);
        QCOMPARE(chooser->countLabel()->text(), QString("1 of %1").arg(chooser->count()));
        QVERIFY(!chooser->previousButton()->isEnabled());
        chooser->nextButton()->click();
        QCOMPARE(doc().song().fingerings.size(), 1);
        QCOMPARE(doc().song().fingerings[0].chord, QString("C"));
        QCOMPARE(doc().song().fingerings[0].frets, chooser->view()->fingering()->frets);
        QCOMPARE(chooser->countLabel()->text(), QString("2 of %1").arg(chooser->count()));
        // The sheet draws the chosen one; undo takes it back.
        doc().undo();
        QVERIFY(doc().song().fingerings.isEmpty());
        QCOMPARE(chooser->index(), 0);
        chooser->nextButton()->click();
        chooser->previousButton()->click();
        QVERIFY(doc().song().fingerings.isEmpty());
        // In a German song the built chord is named in German.
        doc().setNotation(ChordNotation::German);
        palette->row(0)->setFocus(Qt::TabFocusReason);
        for (int i = 0; i < 30 && palette->builder().root != u"B"; ++i)
            QTest::keyClick(palette->row(0), Qt::Key_Right);
        QCOMPARE(palette->builder().root, QString("B"));
        QCOMPARE(palette->currentChip()->symbol(), QString("H"));
        QCOMPARE(chooser->view()->fingering()->fretText(), QString("x 2 4 4 4 2"));
    }

    // Tab goes round the whole window: from the input bar on through the
    // palette and the layout panel, and from its last stop back to the
    // header.
    void tabGoesRoundTheWindow()
    {
        QVERIFY(QTest::qWaitForWindowActive(&window()));
        LayoutSettingsPanel *panel = window().layoutPanel();
        auto *palette = window().findChild<ChordPalette *>();
        input()->setFocus(Qt::TabFocusReason);
        QTest::keyClick(input(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), palette->tabBar());
        for (QWidget *stop :
             {static_cast<QWidget *>(palette->currentChip()),
              static_cast<QWidget *>(palette->row(0)), static_cast<QWidget *>(palette->row(1)),
              static_cast<QWidget *>(palette->row(2))}) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QCOMPARE(QApplication::focusWidget(), stop);
        }
        // The first fingering has none before it: on to the next.
        QTest::keyClick(palette->row(2), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), palette->fingeringChooser()->nextButton());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), panel->fontSizeSlider());
        panel->fitButton(2)->setFocus(Qt::TabFocusReason);
        QTest::keyClick(panel->fitButton(2), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), panel->diagramsButton(DiagramPlacement::None));
        panel->leftHandedSwitch()->setFocus(Qt::TabFocusReason);
        QTest::keyClick(panel->leftHandedSwitch(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), panel->lookControls()->partButton());
        for (QWidget *stop : {static_cast<QWidget *>(panel->lookControls()->styleButton(0)),
                              static_cast<QWidget *>(panel->lookControls()->styleButton(1)),
                              static_cast<QWidget *>(panel->lookControls()->faceButton())}) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QCOMPARE(QApplication::focusWidget(), stop);
        }
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), window().appBar()->tabStops().first());
    }

    // The preview zooms from the keys anywhere in the window, at the pointer
    // with Ctrl+wheel; End reaches the end of the last page.
    void previewZoomsFromAnywhere()
    {
        openSong(numberedSong(120));
        SheetPreviewView *view = window().previewPanel()->sheetView();
        QTRY_VERIFY(view->sheet() && view->sheet()->layout.pages.size() > 2);
        lines()->setFocus(Qt::TabFocusReason);
        QTest::keyClick(lines(), Qt::Key_Plus, Qt::ControlModifier);
        QCOMPARE(view->zoom(), 1.25);
        QTest::keyClick(lines(), Qt::Key_0, Qt::ControlModifier);
        QCOMPARE(view->zoom(), 1.0);

        view->verticalScrollBar()->setValue(200);
        const QPointF pointer(view->viewport()->width() / 3.0, 100);
        const double before = view->verticalScrollBar()->value() + pointer.y();
        const double scale = view->pixelsPerPoint();
        QWheelEvent wheel(pointer, view->viewport()->mapToGlobal(pointer), QPoint(), QPoint(0, 120),
                          Qt::NoButton, Qt::ControlModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(view->viewport(), &wheel);
        QCOMPARE(view->zoom(), 1.25);
        const double after = view->verticalScrollBar()->value() + pointer.y();
        QVERIFY(std::abs(after - before * view->pixelsPerPoint() / scale) <= 2);

        view->setFocus(Qt::TabFocusReason);
        QTest::keyClick(view, Qt::Key_End);
        QCOMPARE(view->verticalScrollBar()->value(), view->verticalScrollBar()->maximum());
        QTest::keyClick(view, Qt::Key_Home);
        QCOMPARE(view->verticalScrollBar()->value(), 0);
    }

    // The preview follows the line being worked on: its page comes into
    // view and "Page x of y" says which.
    void previewFollowsTheCurrentLine()
    {
        openSong(numberedSong(120));
        SheetPreviewView *view = window().previewPanel()->sheetView();
        QTRY_VERIFY(view->sheet() && view->sheet()->layout.pages.size() > 2);
        const int pages = view->sheet()->pageCount();
        const int page = view->sheet()->layout.pageOfLine(110);
        QVERIFY(page > 0);
        lines()->setFocus(Qt::TabFocusReason);
        lines()->setCurrentLine(110);
        QLabel *label = window().previewPanel()->pageLabel();
        QVERIFY(label->isVisible());
        QCOMPARE(label->text(), QStringLiteral("Page %1 of %2").arg(page + 1).arg(pages));
        const QRectF shown = view->pageRect(page);
        const int top = view->verticalScrollBar()->value();
        QVERIFY(shown.bottom() > top && shown.top() < top + view->viewport()->height());
        lines()->setCurrentLine(0);
        QCOMPARE(label->text(), QStringLiteral("Page 1 of %1").arg(pages));
        // A click on a line of another page takes the preview there too.
        lines()->scrollToLine(110);
        QTest::mouseClick(lines()->card(110)->textView(), Qt::LeftButton, {}, QPoint(10, 20));
        QCOMPARE(label->text(), QStringLiteral("Page %1 of %2").arg(page + 1).arg(pages));
        // A line without rows of its own (a blank line, one past the end) is
        // on the page of the last line before it.
        QCOMPARE(view->sheet()->layout.pageOfLine(5000), pages - 1);
    }

    // Open Recent lists the files opened and saved, newest first; one that
    // is gone is greyed until removed.
    void openRecentListsTheFiles()
    {
        QMenu *recent = window().appBar()->recentMenu();
        emit recent->aboutToShow();
        QCOMPARE(recent->actions().size(), 1);
        QVERIFY(!recent->actions()[0]->isEnabled()); // "No Recent Files"
        const QString kept = m_files.filePath(QStringLiteral("kept.plx"));
        const QString gone = m_files.filePath(QStringLiteral("gone.plx"));
        for (const QString &path : {gone, kept}) {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(songToJsonText(Song()));
        }
        QVERIFY(files().openPath(gone));
        QVERIFY(files().openPath(kept));
        QFile::remove(gone);
        emit recent->aboutToShow();
        QCOMPARE(recent->actions()[0]->text(), QString("1  kept.plx"));
        QVERIFY(recent->actions()[0]->isEnabled());
        QCOMPARE(recent->actions()[1]->text(), QString("2  gone.plx"));
        QVERIFY(!recent->actions()[1]->isEnabled());
        // Remove Missing Files takes the gone one out.
        for (QAction *action : recent->actions()) {
            if (action->text() == u"Remove Missing Files")
                action->trigger();
        }
        emit recent->aboutToShow();
        QCOMPARE(recent->actions()[0]->text(), QString("1  kept.plx"));
        QCOMPARE(recent->actions()[1]->isSeparator(), true);
    }

    // Make Songbook…: songs in, the page count shown as it changes, songs
    // moved by keyboard and by dragging, removed; a folder dropped in.
    void songbookDialog()
    {
        QTemporaryDir dir;
        QStringList files;
        for (const char *title : {"Cuckoo", "Banks of Ohio", "Amazing Grace"}) {
            const QString path = dir.filePath(QString::fromLatin1(title) + ".cho");
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(QByteArray("{title: ") + title + "}\n[G]Down by the [C]river\n");
            files.append(path);
        }
        testing::FakePreferences preferences;
        SongbookDialog dialog(preferences, &window());
        dialog.show();
        auto *status = dialog.findChild<QLabel *>(QStringLiteral("songbookStatus"));
        auto *songs = dialog.findChild<QListWidget *>(QStringLiteral("songbookList"));
        dialog.list().add(files);
        QCOMPARE(songs->count(), 3);
        QTRY_COMPARE_WITH_TIMEOUT(status->text(), QStringLiteral("4 pages · 3 songs"), 30000);
        QCOMPARE(songs->item(0)->text(), QStringLiteral("1   Cuckoo"));

        auto *title = dialog.findChild<QLineEdit *>(QStringLiteral("songbookField"));
        title->setText(QStringLiteral("Campfire"));
        QCOMPARE(dialog.making().options().title, QStringLiteral("Campfire"));
        QTRY_COMPARE_WITH_TIMEOUT(status->text(), QStringLiteral("5 pages · 3 songs"), 30000);

        const auto order = [&dialog] {
            QStringList names;
            for (const SongbookEntry &entry : dialog.list().entries())
                names.append(entry.title);
            return names;
        };
        songs->setFocus();
        songs->setCurrentRow(0);
        QTest::keyClick(songs, Qt::Key_Down, Qt::AltModifier);
        QCOMPARE(order(), (QStringList{"Banks of Ohio", "Cuckoo", "Amazing Grace"}));
        QCOMPARE(songs->currentRow(), 1);
        // A drop moves the rows; the book follows.
        QVERIFY(songs->model()->moveRow(QModelIndex(), 2, QModelIndex(), 0));
        QTRY_COMPARE(order(), (QStringList{"Amazing Grace", "Banks of Ohio", "Cuckoo"}));
        QCOMPARE(songs->item(0)->text(), QStringLiteral("1   Amazing Grace"));
        songs->setCurrentRow(1);
        QTest::keyClick(songs, Qt::Key_Delete);
        QCOMPARE(order(), (QStringList{"Amazing Grace", "Cuckoo"}));
        QTRY_COMPARE_WITH_TIMEOUT(status->text(), QStringLiteral("4 pages · 2 songs"), 30000);

        // A folder dropped from outside: the songs in it join, each once.
        QMimeData dragged;
        dragged.setUrls({QUrl::fromLocalFile(dir.path())});
        const QPoint at = songs->viewport()->rect().center();
        QDragEnterEvent enter(at, Qt::CopyAction | Qt::MoveAction, &dragged, Qt::LeftButton,
                              Qt::NoModifier);
        QApplication::sendEvent(songs->viewport(), &enter);
        QVERIFY(enter.isAccepted());
        QDropEvent drop(QPointF(at), Qt::CopyAction | Qt::MoveAction, &dragged, Qt::LeftButton,
                        Qt::NoModifier);
        QApplication::sendEvent(songs->viewport(), &drop);
        QCOMPARE(dialog.list().entries().size(), 3);
        QCOMPARE(songs->count(), 3);
        QVERIFY(dialog.isVisible());
        dialog.reject();
        QVERIFY(!dialog.isVisible());
    }
};

QTEST_MAIN(TestEditorWindow)
#include "tst_editor_window.moc"
