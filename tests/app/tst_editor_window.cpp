#include "chord_editor_controller.h"
#include "chord_editor_window.h"
#include "editor/fake_platform.h"
#include "plimsy_chord_app.h"
#include "sheet/chord_sheet_pdf.h"
#include "theme/theme.h"
#include "theme/theme_applier.h"
#include "widgets/app_bar.h"
#include "widgets/chord_row.h"
#include "widgets/chord_toolbar.h"
#include "widgets/layout_settings_panel.h"
#include "widgets/line_list_view.h"
#include "widgets/lyric_line_card.h"
#include "widgets/lyric_text_view.h"
#include "widgets/pdf_preview_panel.h"
#include "widgets/splash_overlay.h"
#include "widgets/toggle_switch.h"

#include <QApplication>
#include <QDragEnterEvent>
#include <QGraphicsOpacityEffect>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QPdfDocument>
#include <QPrinter>
#include <QPushButton>
#include <QRegularExpression>
#include <QSlider>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>

using namespace plimsy;

class TestEditorWindow : public QObject
{
    Q_OBJECT

    std::unique_ptr<testing::FakePreferences> m_preferences;
    std::unique_ptr<PlimsyChordApp> m_app;

    ChordEditorWindow &window() { return m_app->window(); }
    ChordEditorController &editor() { return window().controller(); }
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
    void addLine(const QString &text)
    {
        input()->setFocus();
        QTest::keyClicks(input(), text);
        QTest::keyClick(input(), Qt::Key_Return);
    }

private slots:
    void init()
    {
        m_preferences = std::make_unique<testing::FakePreferences>();
        m_app = std::make_unique<PlimsyChordApp>(*qApp, *m_preferences, false);
        window().skipSplash();
        window().show();
        QVERIFY(QTest::qWaitForWindowExposed(&window()));
    }
    void cleanup() { m_app.reset(); }

    void splashHoldsThenFadesAndGoes()
    {
        m_app.reset();
        m_app = std::make_unique<PlimsyChordApp>(*qApp, *m_preferences, true);
        window().show();
        auto *splash = window().findChild<SplashOverlay *>();
        QVERIFY(splash && splash->isVisible());
        auto *opacity = qobject_cast<QGraphicsOpacityEffect *>(splash->graphicsEffect());
        QTest::qWait(1000);
        QCOMPARE(opacity->opacity(), 1.0);
        QTest::qWait(1000);
        QVERIFY(opacity->opacity() > 0.0 && opacity->opacity() < 1.0);
        QTRY_VERIFY_WITH_TIMEOUT(!window().findChild<SplashOverlay *>(), 1500);
        // The editor under it is the same one, untouched by the splash.
        QCOMPARE(editor().song(), Song());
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
        QCOMPARE(window().windowTitle(), QString("plimsy chord maker"));
    }

    void typingAddsLines()
    {
        addLine(QStringLiteral("  Hello  "));
        QCOMPARE(editor().song().lines.size(), 1);
        QCOMPARE(editor().song().lines[0].lyrics, QString("Hello"));
        QCOMPARE(input()->text(), QString());
        QVERIFY(input()->hasFocus());
        QCOMPARE(lines()->cardCount(), 1);
        QVERIFY(!window().findChild<QLabel *>(QStringLiteral("emptyLinesText"))->isVisible());
        QVERIFY(toolButton(QStringLiteral("Undo"))->isEnabled());

        // Blanks add nothing and stay in the field.
        QTest::keyClicks(input(), QStringLiteral("   "));
        QTest::keyClick(input(), Qt::Key_Return);
        QCOMPARE(editor().song().lines.size(), 1);
        QCOMPARE(input()->text(), QString("   "));
    }

    void inputRefusesMoreThanSeventyUnits()
    {
        input()->setFocus();
        QTest::keyClicks(input(), QString(71, u'a'));
        QCOMPARE(input()->text(), QString(70, u'a'));
        input()->clear();
        type(input(), QString(36, QChar(0x3042)));
        QCOMPARE(input()->text().size(), 35);
    }

    void undoShortcutWorksInsideTextFields()
    {
        addLine(QStringLiteral("one"));
        addLine(QStringLiteral("two"));
        QTest::keyClicks(input(), QStringLiteral("typing"));
        QTest::keyClick(input(), Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(editor().song().lines.size(), 1);
        QCOMPARE(input()->text(), QString("typing")); // the field's own undo did not run
        QCOMPARE(lines()->cardCount(), 1);
        QTest::keyClick(input(), Qt::Key_Y, Qt::ControlModifier);
        QCOMPARE(editor().song().lines.size(), 2);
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
        QTest::keyClick(field, Qt::Key_Return);
        QVERIFY(!card->isEditing());
        QCOMPARE(editor().song().lines[0].lyrics, QString(70, u'x'));

        // An emptied field restores the saved text without an undo step.
        const qsizetype steps = editor().history().undoCount();
        QTest::mouseClick(edit, Qt::LeftButton);
        field->clear();
        QTest::keyClick(field, Qt::Key_Return);
        QCOMPARE(editor().song().lines[0].lyrics, QString(70, u'x'));
        QCOMPARE(editor().history().undoCount(), steps);
    }

    void cardButtonsToggleAndRemove()
    {
        addLine(QStringLiteral("a"));
        addLine(QStringLiteral("b"));
        LyricLineCard *second = lines()->card(1);
        QTest::mouseClick(second->findChildren<QToolButton *>()[0], Qt::LeftButton);
        QVERIFY(editor().song().lines[1].isColumnBreak);
        QTest::mouseClick(lines()->card(0)->findChildren<QToolButton *>()[2], Qt::LeftButton);
        QCOMPARE(editor().song().lines.size(), 1);
        QCOMPARE(editor().song().lines[0].lyrics, QString("b"));
        QTRY_COMPARE(lines()->cardCount(), 1);
        QCOMPARE(lines()->card(0)->findChild<QLabel *>(QStringLiteral("lineNumber"))->text(),
                 QString("1"));
    }

    void creditFieldsAreLimitedAndCommit()
    {
        const auto fields = window().findChildren<QLineEdit *>(QStringLiteral("creditEdit"));
        QCOMPARE(fields.size(), 2);
        QLineEdit *lyricist = fields[0];
        QVERIFY(lyricist->isReadOnly());
        QTest::mouseClick(lyricist, Qt::LeftButton);
        QVERIFY(editor().editingLyricist());
        QVERIFY(!lyricist->isReadOnly());
        QTest::keyClicks(lyricist, QString(31, u'w'));
        QCOMPARE(lyricist->text().size(), 30);
        QTest::keyClick(lyricist, Qt::Key_Return);
        QCOMPARE(editor().song().lyricist, QString(30, u'w'));
        QVERIFY(lyricist->isReadOnly());
    }

    void titleCommitsOnAClickElsewhere()
    {
        auto *titleLabel = window().findChild<QLabel *>(QStringLiteral("titlePlaceholder"));
        QTest::mouseClick(titleLabel->parentWidget(), Qt::LeftButton);
        QVERIFY(editor().editingTitle());
        auto *field = window().findChild<QLineEdit *>(QStringLiteral("titleEdit"));
        QTest::keyClicks(field, QStringLiteral("  New Title "));
        QTest::mouseClick(lines()->viewport(), Qt::LeftButton);
        QVERIFY(!editor().editingTitle());
        QCOMPARE(editor().song().title, QString("New Title"));
    }

    void themeToggleFlipsAndIsStored()
    {
        QToolButton *theme = toolButton(QStringLiteral("Dark mode"));
        QVERIFY(theme);
        QTest::mouseClick(theme, Qt::LeftButton);
        QVERIFY(m_app->isDark());
        QCOMPARE(theme->toolTip(), QString("Light mode"));
        QCOMPARE(m_preferences->values.value(ChordEditorController::darkModeKey), QVariant(true));
        QTest::mouseClick(theme, Qt::LeftButton);
        QCOMPARE(m_preferences->values.value(ChordEditorController::darkModeKey), QVariant(false));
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
        QCOMPARE(asked, QString("Unsaved changes will be lost. Continue?"));
        QVERIFY(window().isVisible());
        QCOMPARE(editor().song().lines.size(), 1);

        QTimer::singleShot(0, this, [] {
            for (QPushButton *button :
                 QApplication::activeModalWidget()->findChildren<QPushButton *>()) {
                if (button->text() == u"Continue")
                    button->click();
            }
        });
        QVERIFY(window().close());
    }

    void previewFollowsTheSongAndRendersOnlyNewSheets()
    {
        PdfPreviewPanel *preview = window().previewPanel();
        auto *cover = preview->findChild<QLabel *>(QStringLiteral("previewCover"));
        QVERIFY(cover->isVisible());
        QCOMPARE(cover->text(), QString("Start typing to see the preview"));
        addLine(QStringLiteral("la la la"));
        QTRY_VERIFY(editor().previewPdf());
        QTRY_COMPARE(preview->loadedSheets(), 1);
        QVERIFY(!cover->isVisible());
        QCOMPARE(preview->document()->pageCount(), 1);
        QVERIFY(!preview->findChild<QWidget *>(QStringLiteral("previewTip"))->isVisible());

        // A theme change or a busy flag alone renders nothing again.
        toolButton(QStringLiteral("Dark mode"))->click();
        QCOMPARE(preview->loadedSheets(), 1);
        editor().generatePreview();
        QVERIFY(editor().isGeneratingPreview());
        QCOMPARE(preview->loadedSheets(), 1);
        QTRY_VERIFY(!editor().isGeneratingPreview());
        QCOMPARE(preview->loadedSheets(), 2); // a new sheet, even with the same content

        // An emptied song hides the sheet at once, before any build.
        QTest::mouseClick(lines()->card(0)->findChildren<QToolButton *>()[2], Qt::LeftButton);
        QVERIFY(cover->isVisible());
    }

    void longSongsShowTheTipAndOverflowShowsTheReason()
    {
        for (int i = 0; i < 40; ++i)
            editor().addLine(QStringLiteral("line %1").arg(i));
        PdfPreviewPanel *preview = window().previewPanel();
        QTRY_VERIFY(editor().previewPageCount() > 1);
        auto *tip = preview->findChild<QWidget *>(QStringLiteral("previewTip"));
        QTRY_VERIFY(tip->isVisible());
        QVERIFY(preview->findChild<QLabel *>(QStringLiteral("previewTipText"))
                    ->text()
                    .startsWith(QStringLiteral("This song is %1 pages long.")
                                    .arg(editor().previewPageCount())));
        for (int i = 0; i < 60; ++i)
            editor().addLine(QStringLiteral("more %1").arg(i));
        window().layoutPanel()->twoColumnsSwitch()->click();
        auto *error = preview->findChild<QLabel *>(QStringLiteral("previewError"));
        QTRY_VERIFY(error->isVisible());
        QVERIFY(error->text().startsWith(QStringLiteral("The two columns don't fit on one page.")));
        QVERIFY(!tip->isVisible());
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
        QCOMPARE(editor().lyricsFontSize(), 17.0);
        QCOMPARE(editor().song().lyricsFontSize, 17.0);
        QVERIFY(!editor().hasUnsavedChanges());
        slider->setSliderDown(false); // released
        QVERIFY(editor().hasUnsavedChanges());
        QVERIFY(!editor().canUndo());

        QTest::mouseClick(panel->presetButton(1), Qt::LeftButton); // already selected
        QCOMPARE(editor().marginPreset(), 1);
        QTest::mouseClick(panel->presetButton(2), Qt::LeftButton);
        QCOMPARE(editor().song().marginPreset, qint64(2));
        QVERIFY(panel->presetButton(2)->property("selected").toBool());
        QTest::mouseClick(panel->twoColumnsSwitch(), Qt::LeftButton);
        QVERIFY(editor().song().twoColumns);
        QVERIFY(!editor().canUndo());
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
        LyricLineCard *card = lines()->card(0);
        QTRY_VERIFY(card->textView()->width() > 100);
        const auto dropAt = [card](qint64 index, const QString &symbol) {
            const double x =
                (card->textView()->xForIndex(index) + card->textView()->xForIndex(index + 1)) / 2 -
                2;
            const QPoint at = card->textView()->mapTo(card, QPoint(int(x), 5));
            QMimeData mime;
            mime.setText(symbol);
            QDragEnterEvent enter(at, Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(card, &enter);
            QDragMoveEvent move(at, Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(card, &move);
            QVERIFY(card->property("dragOver").toBool());
            QDropEvent drop(at, Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(card, &drop);
            QVERIFY(!card->property("dragOver").toBool());
        };
        dropAt(2, QStringLiteral("F#m7/C#"));
        QCOMPARE(editor().song().lines[0].chords, (QList<Chord>{{"F#m7/C#", 2}}));
        dropAt(2, QStringLiteral("C"));
        QCOMPARE(editor().song().lines[0].chords, (QList<Chord>{{"C", 2}}));
        QCOMPARE(card->chordRow()->chipCount(), 1);

        // A tap on the chip opens its menu; "Remove" takes the chord away.
        auto *chip = card->findChild<QWidget *>(QStringLiteral("lineChordChip"));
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
        QVERIFY(editor().song().lines[0].chords.isEmpty());
        QCOMPARE(editor().history().undoCount(), 4); // add line, two drops, remove
    }

    void undoWhileMovingAChipLetsGo()
    {
        addLine(QStringLiteral("abcdef"));
        editor().dropChord(0, 0, QStringLiteral("C"));
        LyricLineCard *card = lines()->card(0);
        ChordRow *row = card->chordRow();
        auto *chip = card->findChild<QWidget *>(QStringLiteral("lineChordChip"));
        const QPoint start = row->mapFrom(card, chip->geometry().center());
        QTest::mousePress(row, Qt::LeftButton, {}, start);
        QTest::mouseMove(row, start + QPoint(20, 0));
        editor().undo(); // the chord is gone mid-drag
        editor().undo();
        QTest::mouseMove(row, start + QPoint(40, 0));
        QTest::mouseRelease(row, Qt::LeftButton, {}, start + QPoint(40, 0));
        QVERIFY(!row->isMovingChip());
    }

    void toolbarTransposesTheSong()
    {
        addLine(QStringLiteral("abc"));
        editor().dropChord(0, 0, QStringLiteral("C"));
        window().chordToolbar()->transposeUpButton()->click();
        window().chordToolbar()->transposeUpButton()->click();
        QCOMPARE(editor().song().lines[0].chords[0].symbol, QString("D"));
        window().chordToolbar()->transposeDownButton()->click();
        QCOMPARE(editor().song().lines[0].chords[0].symbol, QString("C#"));
        auto *chip = lines()->card(0)->findChild<QLabel *>(QStringLiteral("lineChordChip"));
        QCOMPARE(chip->text(), QString("C#"));
    }

    void fileMenuEnablesImportAndExportFromTheSong()
    {
        QMenu *menu = window().appBar()->fileMenu();
        QCOMPARE(menu->actions().size(), 8);
        QStringList labels;
        for (QAction *action : menu->actions())
            labels.append(action->text());
        QCOMPARE(labels, (QStringList{"New", "Open", "Save", "Save As", "Print", "Export PDF",
                                      "Import TXT", "Export TXT"}));
        emit menu->aboutToShow();
        QVERIFY(menu->actions()[6]->isEnabled());
        QVERIFY(!menu->actions()[7]->isEnabled());
        addLine(QStringLiteral("x"));
        emit menu->aboutToShow();
        QVERIFY(!menu->actions()[6]->isEnabled());
        QVERIFY(menu->actions()[7]->isEnabled());
        QCOMPARE(menu->width(), 140);
    }
};

QTEST_MAIN(TestEditorWindow)
#include "tst_editor_window.moc"
