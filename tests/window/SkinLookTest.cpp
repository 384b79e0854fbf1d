#include "support/Contrast.h"
#include "support/TopLevels.h"
#include "app/Settings.h"
#include "browser/FrmBrowser.h"
#include "browser/ToolBarLayout.h"
#include "dialogs/FrmAbout.h"
#include "dialogs/FrmSettings.h"
#include "mail/FrmMail.h"
#include "support/ScriptedMail.h"
#include "support/ScriptedWebView.h"
#include "support/TempHome.h"
#include "windows/FrmAdvertisements.h"
#include "windows/FrmWindow.h"

#include <QApplication>
#include <QDir>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QStyleHints>
#include <QTextCursor>
#include <set>
#include <QPainter>
#include <QStyle>
#include <QTest>
#include <QTextLayout>
#include <cmath>
#include <gtest/gtest.h>
#include <memory>

namespace {

using skin::SkinLabel;

// What lies beneath a label: its window drawn with the label hidden.
QImage beneath(SkinLabel* label) {
    label->hide();
    QWidget* top = label->window();
    const QImage shot = top->grab().toImage();
    label->show();
    return shot.copy(QRect(label->mapTo(top, QPoint(0, 0)), label->size()));
}

// The lowest contrast between a label's ink and anything beneath it.
double worstContrast(SkinLabel* label) {
    const QColor ink = label->palette().color(QPalette::WindowText);
    const QImage under = beneath(label);
    double worst = 100;
    for (int y = 0; y < under.height(); ++y)
        for (int x = 0; x < under.width(); ++x) worst = std::min(worst, contrast(ink, under.pixelColor(x, y)));
    return worst;
}

class SkinLookTest : public ::testing::Test {
protected:
    void SetUp() override {
        TempHome::writeFile(home.file("Tessorin.ini"), "[Navigate Mode]\r\nPopup=1\r\n");
        settings::loadAppSettings(home.file("Tessorin.ini"));
        w = new FrmBrowser(ScriptedWebView::factory(&lastView));
        view = lastView;
        w->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(w));
    }
    void TearDown() override {
        for (FrmWindow* p : visibleWindows<FrmWindow>()) delete p;
        delete w;
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    TempHome home;
    ScriptedWebView* lastView = nullptr;
    ScriptedWebView* view = nullptr;
    FrmBrowser* w = nullptr;
};

TEST(SkinPictures, ShapesThatAreNotRectanglesAreTransparentAroundThem) {
    struct Case {
        const char* picture;
        std::vector<QPoint> outside, inside;
    };
    const Case cases[] = {
        {"search_panel.gif", {{0, 0}, {87, 0}, {0, 29}, {87, 29}, {40, 30}, {2, 32}, {85, 98}}, {{44, 15}, {44, 60}}},
        {"caption_close.gif", {{0, 0}, {19, 0}, {0, 19}, {19, 19}}, {{10, 10}, {3, 10}}},
        {"menu_size_mark.gif", {{0, 0}, {15, 15}, {3, 3}}, {{5, 10}, {12, 4}}},
        {"search_mark.gif", {{0, 0}, {15, 15}, {4, 4}}, {{8, 8}}},
        {"splash_progress_left.gif", {{0, 0}, {0, 13}}, {{9, 7}, {0, 7}}},
        {"progress_left.gif", {{0, 0}, {0, 12}}, {{5, 6}}},
    };
    for (const Case& c : cases) {
        const QImage im = skin::skinPicture(QString::fromLatin1(c.picture)).toImage();
        ASSERT_FALSE(im.isNull()) << c.picture;
        EXPECT_TRUE(im.hasAlphaChannel()) << c.picture;
        for (QPoint p : c.outside) EXPECT_EQ(qAlpha(im.pixel(p)), 0) << c.picture << " at " << p.x() << "," << p.y();
        for (QPoint p : c.inside) EXPECT_EQ(qAlpha(im.pixel(p)), 255) << c.picture << " at " << p.x() << "," << p.y();
    }
}

// The field's middle piece is stretched between its caps: clear where they are clear (above
// and below the field), so that no band of another colour shows there on any page.
TEST(SkinPictures, AFieldsMiddlePieceIsClearWhereItsCapsAre) {
    for (const char* suffix : {"", "@2x"}) {
        const auto picture = [suffix](const char* name) {
            return QImage(QStringLiteral(":/skin/%1%2.gif").arg(QLatin1String(name), QLatin1String(suffix)));
        };
        const QImage left = picture("address_left"), middle = picture("address"), right = picture("address_right");
        ASSERT_FALSE(middle.isNull()) << suffix;
        ASSERT_EQ(middle.height(), left.height());
        int clearRows = 0;
        for (int y = 0; y < middle.height(); ++y) {
            const int cap = qAlpha(left.pixel(left.width() - 1, y));
            EXPECT_EQ(qAlpha(right.pixel(0, y)), cap) << suffix << " row " << y;
            for (int x = 0; x < middle.width(); ++x)
                EXPECT_EQ(qAlpha(middle.pixel(x, y)), cap) << suffix << " row " << y;
            clearRows += cap == 0;
        }
        EXPECT_GT(clearRows, 0) << "the caps are rounded, clear above and below the field";
    }
}

// The first column from the left at each row that is at least half opaque; -1 where the
// row is empty.
std::vector<int> leftEdge(const QImage& im) {
    std::vector<int> edge;
    for (int y = 0; y < im.height(); ++y) {
        int x = 0;
        while (x < im.width() && qAlpha(im.pixel(x, y)) < 128) ++x;
        edge.push_back(x < im.width() ? x : -1);
    }
    return edge;
}

TEST(SkinPictures, EveryPictureHasATwinAtTwiceTheSizeWithTheSameShape) {
    const QDir skin(QStringLiteral(":/skin"));
    int twins = 0;
    for (const QString& name : skin.entryList(QDir::Files)) {
        if (name.contains(QStringLiteral("@2x"))) continue;
        SCOPED_TRACE(name.toStdString());
        const QImage one(skin.filePath(name));
        const QString twinName = QString(name).replace(QLatin1Char('.'), QStringLiteral("@2x."));
        const QImage two(skin.filePath(twinName));
        ASSERT_FALSE(two.isNull()) << "no " << twinName.toStdString();
        ++twins;
        ASSERT_EQ(two.size(), one.size() * 2);
        EXPECT_EQ(two.hasAlphaChannel(), one.hasAlphaChannel());
        if (!one.hasAlphaChannel()) continue;
        // Away from an edge, a clear pixel stays clear at 2x and a solid one solid.
        for (int y = 1; y + 1 < one.height(); ++y)
            for (int x = 1; x + 1 < one.width(); ++x) {
                int clear = 0;
                for (int dy = -1; dy <= 1; ++dy)
                    for (int dx = -1; dx <= 1; ++dx) clear += qAlpha(one.pixel(x + dx, y + dy)) == 0;
                if (clear != 0 && clear != 9) continue;
                for (QPoint d : {QPoint(0, 0), QPoint(1, 0), QPoint(0, 1), QPoint(1, 1)})
                    ASSERT_EQ(qAlpha(two.pixel(2 * x + d.x(), 2 * y + d.y())), clear ? 0 : 255)
                        << "at " << x << "," << y;
            }
    }
    EXPECT_GT(twins, 0);
}

// Where a round edge runs steeper than 45 degrees (the rows near its middle), it moves at
// most one screen pixel from row to row: a picture doubled for the screen moves two.
TEST(SkinPictures, ARoundButtonsEdgeStepsOneScreenPixelAtATime) {
    const qreal ratio = qGuiApp->devicePixelRatio();
    for (const char* name : {"nav_back.gif", "caption_close.gif", "logo.gif"}) {
        SCOPED_TRACE(name);
        skin::SkinPicture button(nullptr, QString::fromLatin1(name), {});
        button.resize(button.picture().deviceIndependentSize().toSize());
        // Drawn as the screen draws it, on nothing, so that its shape shows.
        QImage shot(button.size() * ratio, QImage::Format_ARGB32_Premultiplied);
        shot.setDevicePixelRatio(ratio);
        shot.fill(Qt::transparent);
        button.render(&shot, {}, {}, QWidget::DrawChildren);
        const std::vector<int> edge = leftEdge(shot);
        const int middle = shot.height() / 2;
        const int reach = shot.height() * 3 / 10;
        int steps = 0;
        for (int y = middle - reach + 1; y <= middle + reach; ++y) {
            ASSERT_GE(edge[y], 0) << "row " << y;
            EXPECT_LE(std::abs(edge[y] - edge[y - 1]), 1) << "rows " << y - 1 << " and " << y;
            steps += edge[y] != edge[y - 1];
        }
        EXPECT_GT(steps, 0);
    }
}

TEST_F(SkinLookTest, AButtonOnAnotherBandShowsThatBandAroundIt) {
    // The advertisement window's close button lies on a band of its own colours.
    FrmAdvertisements ads(ScriptedWebView::factory(), view, [] {});
    ads.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&ads));
    const QImage shot = ads.grab().toImage();
    const QImage band = ads.ImgTopLeft->picture().toImage();
    const QPoint button = ads.BtnCaption->pos();
    for (QPoint corner : {QPoint(0, 0), QPoint(19, 0), QPoint(0, 19), QPoint(19, 19)})
        EXPECT_EQ(shot.pixel(button + corner), band.pixel(button + corner)) << corner.x() << "," << corner.y();
}

TEST_F(SkinLookTest, CaptionsAreInTahomaAndAddressesShowNoGapAfterASlash) {
    EXPECT_EQ(QFontInfo(skin::skinFont(9, true)).family(), "Tahoma");
    EXPECT_EQ(QFontInfo(w->LblToolBar[0]->font()).family(), "Tahoma");
    // A slash drawn narrower than the room it takes leaves a gap in every address.
    for (QWidget* box : std::initializer_list<QWidget*>{w->TxtSearch}) {
        const QFontMetricsF m(box->font());
        EXPECT_LE(m.horizontalAdvance(QLatin1Char('/')) - m.boundingRect(QLatin1Char('/')).right(), 1.5)
            << QFontInfo(box->font()).family().toStdString();
    }
}

TEST_F(SkinLookTest, EveryCaptionFitsItsLabelAndNoneLiesOnTheToolBarsRightEnd) {
    w->showNormal();
    const QImage middle = w->ImgToolBar->picture().toImage();
    const QImage rightEnd = w->ImgToolBarRight->picture().toImage();
    // Each band at its narrowest and widest window.
    for (int width : {640, 681, 682, 718, 719, 746, 747, 760, 779, 780, 800, 832, 833, 1024}) {
        w->resize(width, 480);
        const int band = toolBarBand(w->width());
        const int rightLeft = w->ImgToolBarRight->x();
        auto checkSpan = [&](int from, int to, const QString& what) {
            for (int x = std::max(from, rightLeft); x < to; ++x)
                for (int y = 0; y < rightEnd.height(); ++y)
                    ASSERT_EQ(rightEnd.pixel(x - rightLeft, y), middle.pixel(0, y))
                        << what.toStdString() << " lies on the right end's decoration at width " << width;
        };
        for (int i = 0; i < 10; ++i) {
            checkSpan(w->BtnToolBar[i]->x(), w->BtnToolBar[i]->x() + w->BtnToolBar[i]->width(),
                      QStringLiteral("button %1").arg(i));
            SkinLabel* caption = w->LblToolBar[i];
            if (!caption->isVisible()) continue;
            EXPECT_FALSE(caption->captionCut()) << caption->caption().toStdString() << " in band " << band;
            checkSpan(caption->x(), caption->x() + caption->fontMetrics().horizontalAdvance(caption->caption()),
                      caption->caption());
        }
    }
    for (SkinLabel* item : w->LblMenu) EXPECT_FALSE(item->captionCut()) << item->caption().toStdString();
    for (SkinLabel* item : w->LblSearcher) EXPECT_FALSE(item->captionCut()) << item->caption().toStdString();
}

TEST_F(SkinLookTest, ALongTitleOrStatusEndsWithAnEllipsisAndShowsWholeAsTooltip) {
    const QString title = QStringLiteral("A title that goes on ").repeated(15);
    const QString link = QStringLiteral("http://example.com/") + QString(280, QLatin1Char('a'));
    FrmWindow* popup = FrmWindow::open(ScriptedWebView::factory(), nullptr);
    FrmAdvertisements ads(ScriptedWebView::factory(), view, [] {});
    for (SkinLabel* label : {w->LblTitle, w->LblStatus, popup->LblTitle, popup->LblStatus, ads.LblTitle}) {
        label->setCaption(title);
        EXPECT_TRUE(label->captionCut());
        EXPECT_EQ(label->caption(), title);
        EXPECT_EQ(label->toolTip(), title);

        // Drawn as the text cut between letters with "…" at its end.
        SkinLabel expected(nullptr, QFontMetrics(label->font()).elidedText(title, Qt::ElideRight, label->width()),
                           QRect(QPoint(), label->size()), label->font().pointSizeF(), label->font().bold(),
                           label->alignment(), label->palette().color(QPalette::WindowText));
        expected.setFont(label->font());
        EXPECT_TRUE(expected.caption().endsWith(QChar(0x2026)));
        EXPECT_EQ(label->grab().toImage(), expected.grab().toImage());

        label->setCaption(QStringLiteral("Done"));
        EXPECT_FALSE(label->captionCut());
        EXPECT_TRUE(label->toolTip().isEmpty()) << "a caption that fits has no tooltip";
    }

    // The pop-up opened for the link under the pointer gets the whole address.
    emit view->StatusTextChange(link);
    bool cancel = false;
    emit view->NewWindow2(&cancel);
    ASSERT_EQ(visibleWindows<FrmWindow>().size(), 2);
    FrmWindow* opened = visibleWindows<FrmWindow>().at(visibleWindows<FrmWindow>().first() == popup ? 1 : 0);
    EXPECT_EQ(static_cast<ScriptedWebView*>(opened->SPLBRWSR)->calls, QStringList{"Navigate(" + link + ")"});
}

// A caption set in bold is drawn in bold: its strokes, measured as the mean run of ink
// across a row, are clearly wider than the same caption's in the regular face.
TEST(SkinFonts, ABoldCaptionIsDrawnWithWiderStrokesThanARegularOne) {
    auto strokeWidth = [](bool bold) {
        SkinLabel label(nullptr, QStringLiteral("Tessorin Start Page Done"), QRect(0, 0, 220, 18), 9, bold);
        const QImage drawn = label.grab().toImage();
        int ink = 0, runs = 0;
        for (int y = 0; y < drawn.height(); ++y)
            for (int x = 0; x < drawn.width(); ++x) {
                const bool on = drawn.pixelColor(x, y).alpha() >= 128;
                ink += on;
                runs += on && (x == 0 || drawn.pixelColor(x - 1, y).alpha() < 128);
            }
        return runs ? double(ink) / runs : 0.0;
    };
    const double regular = strokeWidth(false), bold = strokeWidth(true);
    ASSERT_GT(regular, 0) << "no ink";
    EXPECT_GE(bold, 1.4 * regular) << "bold strokes " << bold << " px, regular " << regular << " px";
}

// The small labels of the settings and about windows that run over several lines keep
// their lines apart: as many bands of ink as the caption has lines, with clear rows
// between them (descenders touched the next line's letters).
TEST(SkinFonts, AWrappedLabelsLinesKeepClearOfEachOther) {
    FrmAbout about(QStringLiteral("Qt WebEngine 6.4.2 (Chromium 102.0.5005.177) on a rather long line"));
    FrmSettings settings;
    QList<SkinLabel*> labels;
    for (QWidget* window : std::initializer_list<QWidget*>{&about, &settings})
        for (SkinLabel* l : window->findChildren<SkinLabel*>())
            if (l->wordWrap() && !l->caption().isEmpty()) labels << l;
    int severalLines = 0;
    for (SkinLabel* l : labels) {
        SCOPED_TRACE(l->caption().toStdString());
        QTextLayout layout(l->caption(), l->font());
        QTextOption option;
        option.setWrapMode(QTextOption::WordWrap);
        layout.setTextOption(option);
        layout.beginLayout();
        int lines = 0;
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            line.setLineWidth(l->contentsRect().width());
            ++lines;
        }
        layout.endLayout();
        if (lines < 2 || QFontMetrics(l->font()).height() * lines > l->height()) continue;  // nothing to keep apart
        ++severalLines;
        const QImage drawn = l->grab().toImage();
        int bands = 0;
        bool inked = false;
        for (int y = 0; y < drawn.height(); ++y) {
            bool row = false;
            for (int x = 0; x < drawn.width() && !row; ++x) row = drawn.pixelColor(x, y).alpha() >= 128;
            bands += row && !inked;
            inked = row;
        }
        EXPECT_EQ(bands, lines) << "lines whose ink touches";
    }
    EXPECT_GE(severalLines, 3) << "too few labels of several lines to look at";
}

// A caption a little too wide for its label is set a little tighter and shown whole: not
// cut with "…", and not drawn at its own spacing with its last letter clipped.
TEST_F(SkinLookTest, ACaptionALittleTooWideIsDrawnTighterAndWhole) {
    const QString text = QStringLiteral("Advertisements");
    const QRect wide(0, 0, 300, 16);
    SkinLabel roomy(nullptr, text, wide, 8.25, true);
    const int needed = QFontMetrics(roomy.font()).horizontalAdvance(text);
    for (int shortBy : {1, 2, 3}) {
        SCOPED_TRACE(shortBy);
        const QRect tight(0, 0, needed - shortBy, 16);
        SkinLabel label(nullptr, text, tight, 8.25, true);
        ASSERT_LT(label.contentsRect().width(), needed);
        EXPECT_FALSE(label.captionCut());
        EXPECT_TRUE(label.toolTip().isEmpty());
        const QImage drawn = label.grab().toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);

        // The same text drawn by hand at the widest spacing, under the label's own, that
        // fits: the caption, letter for letter.
        QFont tighter = label.font();
        int spacing = 100;
        for (; spacing > 90; --spacing) {
            tighter.setLetterSpacing(QFont::PercentageSpacing, spacing);
            if (QFontMetrics(tighter).horizontalAdvance(text) <= label.contentsRect().width()) break;
        }
        ASSERT_LT(spacing, 100);
        QImage expected(drawn.size(), QImage::Format_ARGB32_Premultiplied);
        expected.setDevicePixelRatio(drawn.devicePixelRatio());
        expected.fill(Qt::transparent);
        {
            QPainter p(&expected);
            p.setFont(tighter);
            label.style()->drawItemText(&p, label.contentsRect(), int(label.alignment()) | Qt::TextSingleLine,
                                        label.palette(), true, text, QPalette::WindowText);
        }
        EXPECT_EQ(drawn, expected) << "not the caption at the tighter spacing";

        // Its ink runs on to the label's right part: no blank or shortened caption.
        int right = -1;
        for (int x = 0; x < drawn.width(); ++x)
            for (int y = 0; y < drawn.height(); ++y)
                if (qAlpha(drawn.pixel(x, y)) > 0) right = x;
        EXPECT_GE(right, drawn.width() - 4) << "the ink stops short of the label's end";

        // Not drawn at its own spacing: that is the roomy label's drawing, cut at the same width.
        EXPECT_NE(drawn, roomy.grab().toImage().copy(tight)) << "drawn at its own spacing, clipped";
        // Not cut: a label showing the cut text.
        SkinLabel cut(nullptr, QFontMetrics(label.font()).elidedText(text, Qt::ElideRight, tight.width()), tight, 8.25,
                      true);
        EXPECT_NE(drawn, cut.grab().toImage()) << "cut with an ellipsis";
    }
}

// Every text box lying in one of the skin's green fields reads as drawn: its letters at
// 4.5:1 or more on the field's own green, and so does a mail field's hint while it is
// empty.
TEST_F(SkinLookTest, EveryTextBoxInAFieldReadsOnItsGreen) {
    ScriptedMail mail;
    ScriptedDialogs dialogs;
    FrmMail m(mail, dialogs);
    FrmWindow* popup = FrmWindow::open(ScriptedWebView::factory(), nullptr);
    const struct {
        const char* box;
        QWidget* control;
        const char* hint;
    } boxes[] = {
        {"the main window's address", w->TxtSearch, ""},
        {"a pop-up's address", popup->TxtSearch, ""},
        {"the mail's address", m.TxtAddress, "name@example.com"},
        {"the mail's recipient", m.TxtRecipient, "name (optional)"},
        {"the mail's subject", m.TxtSubject, ""},
    };
    for (const auto& b : boxes) {
        SCOPED_TRACE(b.box);
        auto* line = qobject_cast<QLineEdit*>(b.control);
        auto* plain = qobject_cast<QPlainTextEdit*>(b.control);
        ASSERT_TRUE(line || plain);
        const QString typed = QStringLiteral("http://example.org/gjpqy");
        line ? line->setText(typed) : plain->setPlainText(typed);
        QColor base;
        EXPECT_GE(drawnInkContrast(b.control->grab().toImage(), &base), 4.5);
        EXPECT_EQ(base, skin::fieldColour()) << "the box is not the field's green";
        if (!*b.hint) continue;
        line->clear();
        EXPECT_EQ(line->placeholderText(), b.hint);
        EXPECT_GE(drawnInkContrast(line->grab().toImage()), 4.5) << "the hint does not read";
    }
}

// The toolbar's icons are drawn in the skin's white and greens (no other hue), and none
// runs up to its caption: a mark at the icon's edge reads as part of the caption.
TEST_F(SkinLookTest, TheToolbarIconsAreWhiteAndGreenAndStandClearOfTheirCaptions) {
    for (int i = 0; i < 10; ++i) {
        const QString caption = w->LblToolBar[i]->caption();
        SCOPED_TRACE(caption.toStdString());
        const QImage icon = w->BtnToolBar[i]->grab().toImage();
        const QImage withIcon = w->PictToolBar->grab(w->BtnToolBar[i]->geometry()).toImage();
        int inkRight = -1;
        for (int y = 0; y < icon.height(); ++y)
            for (int x = 0; x < icon.width(); ++x) {
                const QColor c = icon.pixelColor(x, y);
                if (c.alpha() < 128) continue;
                EXPECT_TRUE(c.green() >= c.red() && c.green() >= c.blue())
                    << "a colour outside the skin's at " << x << "," << y << ": " << c.name().toStdString();
            }
        // The icon's own marks, where it differs from the strip beneath it; and the
        // caption's first ink.
        w->BtnToolBar[i]->hide();
        const QImage strip = w->PictToolBar->grab(w->BtnToolBar[i]->geometry()).toImage();
        w->BtnToolBar[i]->show();
        for (int y = 0; y < strip.height(); ++y)
            for (int x = 0; x < strip.width(); ++x)
                if (withIcon.pixel(x, y) != strip.pixel(x, y)) inkRight = std::max(inkRight, x);
        const QImage text = w->LblToolBar[i]->grab().toImage();
        int inkLeft = text.width();
        for (int y = 0; y < text.height(); ++y)
            for (int x = 0; x < text.width(); ++x)
                if (text.pixelColor(x, y).alpha() >= 128) inkLeft = std::min(inkLeft, x);
        const int gap = w->LblToolBar[i]->x() + inkLeft - (w->BtnToolBar[i]->x() + inkRight) - 1;
        EXPECT_GE(gap, 5) << "the icon's marks come within " << gap << " pixels of its caption";
    }
}

// The caret of every box in a field is drawn in the box's text colour, 2 pixels wide,
// where the toolkit's inverted the green beneath into a magenta line at 1.3:1.
TEST_F(SkinLookTest, TheCaretOfEveryBoxInAFieldShowsInItsTextColour) {
    ScriptedMail mail;
    ScriptedDialogs dialogs;
    auto* m = new FrmMail(mail, dialogs);
    m->show();
    FrmWindow* popup = FrmWindow::open(ScriptedWebView::factory(), nullptr);
    QStyleHints* hints = QGuiApplication::styleHints();
    hints->setCursorFlashTime(0);  // the caret stays shown
    const struct {
        const char* box;
        QWidget* control;
    } boxes[] = {{"the main window's address", w->TxtSearch},
                 {"a pop-up's address", popup->TxtSearch},
                 {"the mail's address", m->TxtAddress},
                 {"the mail's recipient", m->TxtRecipient},
                 {"the mail's subject", m->TxtSubject}};
    for (const auto& b : boxes) {
        SCOPED_TRACE(b.box);
        auto* line = qobject_cast<QLineEdit*>(b.control);
        auto* plain = qobject_cast<QPlainTextEdit*>(b.control);
        ASSERT_TRUE(line || plain);
        line ? line->setText("abc") : plain->setPlainText("abc");
        b.control->window()->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(b.control->window()));
        b.control->window()->setFocus();  // the keys elsewhere in its window
        ASSERT_TRUE(QTest::qWaitFor([&] { return !b.control->hasFocus(); }, 3000));
        const QImage without = b.control->grab().toImage();
        b.control->setFocus();
        if (line) line->end(false);
        if (plain) plain->moveCursor(QTextCursor::End);
        QImage with;
        ASSERT_TRUE(QTest::qWaitFor(
            [&] {
                with = b.control->grab().toImage();
                return with != without;
            },
            3000))
            << "no caret shows";
        std::set<int> columns;
        QColor ink;
        for (int y = 0; y < with.height(); ++y)
            for (int x = 0; x < with.width(); ++x)
                if (with.pixel(x, y) != without.pixel(x, y)) {
                    columns.insert(x);
                    ink = with.pixelColor(x, y);
                }
        EXPECT_EQ(columns.size(), 2u) << "the caret is not 2 pixels wide";
        EXPECT_EQ(ink, b.control->palette().color(QPalette::Text)) << "not the text's colour";
        EXPECT_GE(contrast(ink, skin::fieldColour()), 3.0);
    }
    hints->setCursorFlashTime(-1);
    delete popup;
    delete m;
}

TEST_F(SkinLookTest, OurOwnCaptionsStandOutFromWhatLiesBeneath) {
    FrmWindow* popup = FrmWindow::open(ScriptedWebView::factory(), nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(popup));
    w->resize(900, 480);
    QList<SkinLabel*> labels = {popup->LblAddress, popup->LblTitle, popup->LblStatus, w->LblTitle, w->LblStatus};
    for (SkinLabel* caption : w->LblToolBar) labels << caption;
    for (SkinLabel* label : labels) EXPECT_GE(worstContrast(label), 4.5) << label->caption().toStdString();
}

// The frame's outer line runs on all round every window: light down the left side, dark
// down the right and along the bottom. In the fixed dialogs, whose pages cover the bottom
// pieces but for their last rows, the side edges run on unbroken to the bottom edge,
// which runs on unbroken along the bottom.
TEST_F(SkinLookTest, TheFrameRunsOnRoundEveryWindow) {
    const QColor light(120, 210, 120), dark(0, 70, 0);
    FrmWindow* popup = FrmWindow::open(ScriptedWebView::factory(), nullptr);
    FrmSettings settings;
    FrmAbout about;
    const struct {
        const char* window;
        QWidget* top;
        bool fixed;
    } windows[] = {
        {"main", w, false}, {"pop-up", popup, false}, {"settings", &settings, true}, {"about", &about, true}};
    for (const auto& c : windows) {
        SCOPED_TRACE(c.window);
        const QImage shot = c.top->grab().toImage();
        const int right = shot.width() - 1, bottom = shot.height() - 1;
        int breaks = 0;
        for (int y = 0; y < bottom; ++y) breaks += QColor(shot.pixel(0, y)) != light;
        EXPECT_EQ(breaks, 0) << "rows where the left side's light line is broken";
        breaks = 0;
        for (int y = 0; y <= bottom; ++y) breaks += QColor(shot.pixel(right, y)) != dark;
        EXPECT_EQ(breaks, 0) << "rows where the right side's dark line is broken";
        breaks = 0;
        for (int x = 0; x <= right; ++x) breaks += QColor(shot.pixel(x, bottom)) != dark;
        EXPECT_EQ(breaks, 0) << "columns where the bottom's dark line is broken";
        if (!c.fixed) continue;
        // The side edges, 8 wide, the same in every row down to the bottom edge.
        int steps = 0;
        for (int y = 40; y <= bottom - 8; ++y)
            for (int x = 0; x < 8; ++x)
                steps += shot.pixel(x, y) != shot.pixel(x, 40) || shot.pixel(right - x, y) != shot.pixel(right - x, 40);
        EXPECT_EQ(steps, 0) << "the side edges change on their way down";
        // The bottom edge, 8 high, the same in every column between the side edges.
        steps = 0;
        for (int x = 8; x <= right - 8; ++x)
            for (int y = bottom - 7; y <= bottom; ++y) steps += shot.pixel(x, y) != shot.pixel(8, y);
        EXPECT_EQ(steps, 0) << "the bottom edge changes along its way";
        EXPECT_NE(shot.pixel(100, bottom - 7), shot.pixel(100, bottom - 8)) << "no bottom edge above the last row";
    }
    delete popup;
}

// The corner's ridges say a window can be resized there: only a window that can be shows
// them.
TEST_F(SkinLookTest, OnlyAWindowThatCanBeResizedShowsTheGripInItsCorner) {
    const QImage grip = skin::skinPicture("bottom_right.gif").toImage();
    const QImage plain = skin::skinPicture("bottom_right_plain.gif").toImage();
    // A ridge of the grip, and the same place without it.
    const QPoint ridge(60, 36);
    ASSERT_EQ(grip.size(), plain.size());
    ASSERT_EQ(QColor(grip.pixel(ridge)), QColor(204, 248, 201));
    EXPECT_NE(plain.pixel(ridge), grip.pixel(ridge));
    auto corner = [](const skin::SkinPicture* p) { return p->picture().toImage(); };

    w->showNormal();
    EXPECT_EQ(corner(w->ImgBottomRight), grip);
    EXPECT_EQ(w->ImgBottomRight->cursor().shape(), Qt::SizeFDiagCursor);
    w->ToggleMaximized();
    ASSERT_TRUE(QTest::qWaitFor([&] { return w->isMaximized(); }, 5000));
    EXPECT_EQ(corner(w->ImgBottomRight), plain);
    // Nor does it offer to resize there.
    for (const skin::SkinPicture* edge : {w->ImgBottomRight, w->ImgRight, w->ImgBottom})
        EXPECT_EQ(edge->cursor().shape(), Qt::ArrowCursor);
    w->ToggleMaximized();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !w->isMaximized(); }, 5000));
    EXPECT_EQ(corner(w->ImgBottomRight), grip);
    EXPECT_EQ(w->ImgRight->cursor().shape(), Qt::SizeHorCursor);

    FrmSettings settings;
    FrmAbout about;
    const QImage dialogCorner = skin::skinPicture("dialog_bottom_right.gif").toImage();
    for (const SkinDialog* fixed : std::initializer_list<const SkinDialog*>{&settings, &about}) {
        EXPECT_EQ(corner(fixed->ImgBottomRight), dialogCorner);
        EXPECT_NE(QColor(dialogCorner.pixel(ridge)), QColor(grip.pixel(ridge))) << "a ridge of the grip";
    }
}

class SettingsLookTest : public ::testing::Test {
protected:
    void open(const QByteArray& file) {
        IniPath = home.file("Tessorin.ini");
        TempHome::writeFile(IniPath, file);
        settings::loadAppSettings(IniPath);
        s = std::make_unique<FrmSettings>();
        s->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(s.get()));
    }
    void tool(int i) { QTest::mouseClick(s->BtnToolBar[i], Qt::LeftButton, {}, QPoint(3, 3)); }
    QColor at(QWidget* page, QPoint p) { return s->grab().toImage().pixelColor(page->mapTo(s.get(), p)); }

    TempHome home;
    std::unique_ptr<FrmSettings> s;
};

// Each page's text, and the toolbar's caption of the page shown on its plate, reads at
// 4.5:1 or more against whatever lies beneath it; only the page shown has its button
// marked, none on the instruction page.
TEST_F(SettingsLookTest, ThePagesTextReadsAndTheShownPagesButtonLooksSelected) {
    open("[Navigate Mode]\r\nPopup=1\r\nMail=0\r\n");
    auto readable = [](SkinLabel* label) { EXPECT_GE(worstContrast(label), 4.5) << label->caption().toStdString(); };
    readable(s->LblInstruction);
    EXPECT_FALSE(s->PictPageShown->isVisible());

    QColor marked;
    for (int i : {0, 1, 2}) {
        tool(i);
        ASSERT_TRUE(s->PictPageShown->isVisible());
        EXPECT_TRUE(s->PictPageShown->geometry().contains(s->BtnToolBar[i]->geometry()));
        EXPECT_TRUE(s->PictPageShown->geometry().contains(s->LblToolBar[i]->geometry()));
        readable(s->LblToolBar[i]);
        // The same spot beside the Channels button, marked and not.
        const QColor spot = s->grab().toImage().pixelColor(s->BtnToolBar[0]->geometry().topLeft() + QPoint(-3, 12));
        if (i == 0)
            marked = spot;
        else
            EXPECT_NE(spot, marked) << "the Channels button is marked only while its page shows, not on page " << i;
    }
    tool(1);
    for (SkinLabel* label : {s->LblPromptW, s->LblInstuctionW}) readable(label);
    for (SkinLabel* label : s->LblValueW) readable(label);
    tool(2);
    readable(s->LblPromptM);
    for (SkinLabel* label : s->LblValueM) readable(label);
}

// Every choice has a ring beside it, filled for the one chosen, and the fill follows a click.
TEST_F(SettingsLookTest, EachChoiceShowsARingFilledForTheChosenOne) {
    open("[Navigate Mode]\r\nPopup=2\r\nMail=1\r\n");
    const QColor page = SkinDialog::pageColour();
    auto check = [&](QWidget* onPage, const auto& labels, int chosen, const char* what) {
        for (int i = 0; i < static_cast<int>(labels.size()); ++i) {
            const int top = labels[i]->y();
            EXPECT_EQ(at(onPage, {24, top + 8}), QColor(Qt::white)) << what << " ring " << i;
            const QColor centre = at(onPage, {28, top + 8});
            if (i == chosen)
                EXPECT_EQ(centre, QColor(Qt::white)) << what << " choice " << i << " is filled";
            else
                EXPECT_EQ(centre, page) << what << " choice " << i << " is a ring";
        }
    };
    tool(1);
    check(s->PictNewWindow, s->LblValueW, 2, "pop-up");
    QTest::mouseClick(s->LblValueW[0], Qt::LeftButton, {}, QPoint(3, 3));
    check(s->PictNewWindow, s->LblValueW, 0, "pop-up");
    tool(2);
    check(s->PictMail, s->LblValueM, 1, "mail");
}

// The web-mail address lies in its field with the field's own colour behind it (no darker
// box), is shown from its start, and looks different while it cannot be typed in.
TEST_F(SettingsLookTest, TheWebMailAddressFillsItsFieldFromItsStartAndFadesWhenDisabled) {
    const QByteArray address = "http://mail.example/a/rather/long/path/to/the/inbox/of/this/user";
    open("[Navigate Mode]\r\nMail=1\r\n[Default Sites]\r\nWebMailSite=" + address + "\r\n");
    tool(2);
    QLineEdit* box = s->TxtAddress;
    ASSERT_TRUE(box->isEnabled());
    EXPECT_EQ(box->text(), QString::fromLatin1(address));
    EXPECT_EQ(box->cursorPosition(), 0);
    const QRect field = s->ImgAddress->geometry();
    const QImage shot = s->PictMail->grab().toImage();
    const QColor fieldColour = shot.pixelColor(field.center().x(), field.top() + 5);
    const QImage text = box->grab().toImage();
    // Inside the box, above the letters, the field's own green: no box of another colour.
    const QColor base = text.pixelColor(text.width() / 2, 1);
    EXPECT_EQ(base, fieldColour);
    // The letters as drawn read on it as drawn; the first are at the box's left.
    QColor darkest = base;
    int inkLeft = box->width();
    for (int x = 0; x < text.width(); ++x)
        for (int y = 0; y < text.height(); ++y) {
            const QColor c = text.pixelColor(x, y);
            if (contrast(c, base) > contrast(darkest, base)) darkest = c;
            if (contrast(c, base) >= 3.0) inkLeft = std::min(inkLeft, x);
        }
    EXPECT_GE(contrast(darkest, base), 4.5);
    EXPECT_LT(inkLeft, 8);

    const QImage enabled = box->grab().toImage();
    QTest::mouseClick(s->LblValueM[0], Qt::LeftButton, {}, QPoint(3, 3));
    ASSERT_FALSE(box->isEnabled());
    EXPECT_NE(box->grab().toImage(), enabled) << "a disabled box looks disabled";
}

}  // namespace
