/*
 * Checks the geometry and wording of a ccBugReporter form, which is made directly rather than
 * through a window. panMain is a stacked panel of three pages: the form itself (0), a busy wheel
 * with Submitting report... (1) and the thanks page (2). PageOf locates any control on those
 * pages. An unconfigured form shows the layout's own defaults. Tests that set FromCrash call
 * ConfigureControls afterwards, so the crash or help wording and sizes apply before showing.
 * Further tests cover overlap, caption fit at each screen's scale, the line under the profile box,
 * tab order and when the busy wheel spins.
 */
#include "BugReportFixture.h"

#include "bugreport/ProgressWheelVLX.h"
#include "bugreport/ccBugReporter.h"
#include "ui/controls/drawn/CanvasVLX.h"
#include "ui/controls/edit/TextAreaUndo.h"
#include "ui/controls/edit/TextFieldUndo.h"
#include "ui/windows/LabelFitVLX.h"

#include <QtCore/QTimer>
#include <QtGui/QGuiApplication>
#include <QtGui/QScreen>
#include <QtGui/QWindow>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QScrollBar>
#include <QtWidgets/QStackedWidget>

namespace {

using ReportFormLayoutTest = BugReportFixture;

// The page of a control: the index of the page panel's page that holds it.
int PageOf(const ccBugReporter& form, const QWidget* control)
{
    // Climbs from the control through its parents until one of them is a page of panMain. indexOf
    // gives -1 for anything that is not a page, so a control outside the panel ends with -1.
    for (const QWidget* w = control; w != nullptr; w = w->parentWidget()) {
        const int index = form.panMain()->indexOf(const_cast<QWidget*>(w));
        if (index >= 0)
            return index;
    }
    return -1;
}

TEST_F(ReportFormLayoutTest, AnUnconfiguredFormHasItsControlsWhereTheLayoutPutsThem)
{
    ccBugReporter form;
    form.show();
    // Each row gives a control's object name, its page, its geometry in its parent and its
    // caption. A null caption skips the text check for controls with nothing to compare, such as
    // the canvases, the wheel and the description area.
    const struct
    {
        const char* name;
        int page;
        QRect bounds;
        const char* text;
    } rows[] = {
        {"lblBigBoldInfo", 0, {96, 14, 407, 17}, "Please let us know what went wrong!"},
        {"cvsAppIcon", 0, {20, 14, 64, 64}, nullptr},
        {"Label2", 0, {96, 90, 286, 14}, "Name"},
        {"txtName", 0, {96, 108, 407, 22}, ""},
        {"Label3", 0, {96, 136, 286, 14}, "E-Mail Address"},
        {"txtEMail", 0, {96, 154, 407, 22}, ""},
        {"Label4", 0, {96, 228, 407, 14}, "Describe the bug, how to reproduce it, and any suggestions for a fix."},
        {"txtReproducing", 0, {96, 246, 407, 137}, nullptr},
        {"Label5", 0, {96, 182, 341, 14}, "Summary (or name of broken feature)"},
        {"txtNameOfFeature", 0, {96, 200, 341, 22}, ""},
        {"lblID", 0, {449, 182, 54, 14}, "ID"},
        {"txtFeatureID", 0, {449, 200, 54, 22}, ""},
        {"Label6", 0, {380, 90, 123, 14}, "Optional"},
        {"Label7", 0, {380, 136, 123, 14}, "Required"},
        {"btnSubmitReport", 0, {380, 459, 123, 20}, "Submit Report"},
        {"chkAlreadySubmitted", 0, {96, 395, 407, 18}, "I have already submitted another report for this bug"},
        {"chkIncludeProfile", 0, {96, 421, 272, 18}, "Include system profiler report"},
        {"btnShowReport", 0, {380, 420, 123, 20}, "Show Report..."},
        {"btnCloseQuitLeft", 0, {96, 459, 80, 20}, "Close"},
        {"btnSaveReport", 0, {250, 459, 118, 20}, "Save Report..."},
        {"arwBusy", 1, {245, 210, 32, 32}, nullptr},
        {"Label8", 1, {20, 254, 483, 34}, "Submitting report..."},
        {"cvsSmile", 2, {197, 114, 128, 128}, nullptr},
        {"Label9", 2, {20, 254, 483, 34}, "Report submitted. Thank you!"},
        {"btnCloseDone", 2, {221, 300, 80, 20}, "Done"},
    };
    for (const auto& row : rows) {
        auto* control = form.findChild<QWidget*>(QLatin1String(row.name));
        ASSERT_NE(control, nullptr) << row.name;
        EXPECT_EQ(PageOf(form, control), row.page) << row.name;
        EXPECT_EQ(control->geometry(), row.bounds) << row.name;
        if (row.text == nullptr)
            continue;
        // Labels, buttons and check boxes, and line edits each keep their text through a different
        // call. Any other type leaves the string empty.
        QString text;
        if (auto* label = qobject_cast<QLabel*>(control))
            text = label->text();
        else if (auto* button = qobject_cast<QAbstractButton*>(control))
            text = button->text();
        else if (auto* field = qobject_cast<QLineEdit*>(control))
            text = field->text();
        EXPECT_EQ(text, QString::fromUtf8(row.text)) << row.name;
    }

    EXPECT_EQ(form.size(), QSize(523, 499));
    EXPECT_EQ(form.panMain()->geometry(), QRect(0, 0, 523, 499));
    EXPECT_EQ(form.panMain()->currentIndex(), 0);
    EXPECT_FALSE(form.CaptionLabel(6)->isEnabled()) << "the Optional and Required labels are dimmed";
    EXPECT_FALSE(form.CaptionLabel(7)->isEnabled());
    EXPECT_TRUE(form.lblBigBoldInfo()->font().bold());
    EXPECT_TRUE(form.CaptionLabel(8)->font().bold());
    // 24 pt where the label's height lets its letters show whole, else smaller.
    EXPECT_LE(form.CaptionLabel(8)->font().pointSize(), 24);
    EXPECT_GE(form.CaptionLabel(8)->font().pointSize(), 16);
    // The point size range alone does not prove that the big Submitting caption shows whole, so
    // the measured fit is checked as well.
    EXPECT_TRUE(LabelFitVLX::TextFits(form.CaptionLabel(8)));
    EXPECT_FALSE(form.btnSaveReport()->isVisible());
    EXPECT_TRUE(form.chkIncludeProfile()->isChecked());
    EXPECT_FALSE(form.chkAlreadySubmitted()->isChecked());
    EXPECT_TRUE(form.txtReproducing()->Text().isEmpty());
    EXPECT_FALSE(form.txtReproducing()->Styled());
    EXPECT_FALSE(form.tmrThreadCheckFinished()->isActive());
    EXPECT_EQ(form.tmrThreadCheckFinished()->interval(), 25);
    // Label2 runs from x 96 to 382 and Label6 starts at 380, so the two share two pixels. Qt
    // paints later siblings in children() above earlier ones, which is why the Optional label must
    // come later in the list.
    EXPECT_FALSE(form.CaptionLabel(6)->geometry().intersected(form.CaptionLabel(2)->geometry()).isEmpty());
    EXPECT_GT(form.panMain()->widget(0)->children().indexOf(form.CaptionLabel(6)),
        form.panMain()->widget(0)->children().indexOf(form.CaptionLabel(2)))
        << "the Optional label lies above the Name caption it overlaps";
}

TEST_F(ReportFormLayoutTest, TheCrashFormsControlsNeitherOverlapNorCutTheirCaptions)
{
    ccBugReporter form;
    form.FromCrash = true;
    form.ConfigureControls();
    form.show();
    QList<QWidget*> shown;
    // isVisibleTo(&form) leaves out controls that the crash configuration hides, such as the ID
    // field and its label, while still counting controls that lie on the shown page.
    for (QWidget* child : form.panMain()->widget(0)->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (child->isVisibleTo(&form))
            shown.append(child);
    }
    // The Optional labels lie over the right end of the Name and E-Mail captions by design.
    const QList<QPair<QWidget*, QWidget*>> designed = {
        {form.CaptionLabel(2), form.CaptionLabel(6)}, {form.CaptionLabel(3), form.CaptionLabel(7)}};
    for (qsizetype i = 0; i < shown.size(); ++i) {
        for (qsizetype j = i + 1; j < shown.size(); ++j) {
            // The pairs are listed in one order, but findChildren can return either control first,
            // so both orders are tried.
            if (designed.contains({shown[i], shown[j]}) || designed.contains({shown[j], shown[i]}))
                continue;
            EXPECT_FALSE(shown[i]->geometry().intersects(shown[j]->geometry()))
                << shown[i]->objectName().toStdString() << " and " << shown[j]->objectName().toStdString();
        }
    }
    // A button whose size hint is no wider than its bounds shows its whole caption. These four are
    // the ones beside or below the profile box and along the bottom row.
    for (QAbstractButton* button :
        {static_cast<QAbstractButton*>(form.btnShowReport()), static_cast<QAbstractButton*>(form.chkIncludeProfile()),
            static_cast<QAbstractButton*>(form.btnSaveReport()),
            static_cast<QAbstractButton*>(form.btnCloseQuitLeft())})
        EXPECT_LE(button->sizeHint().width(), button->width()) << button->objectName().toStdString();
}

// Every caption's text fits its label, the large "Report submitted. Thank
// you!" included, on each screen of the test platform. Text is measured in
// logical pixels, the same at every scale factor.
TEST_F(ReportFormLayoutTest, EveryCaptionFitsItsLabelAtEachScale)
{
    for (QScreen* screen : QGuiApplication::screens()) {
        for (const bool fromCrash : {false, true}) {
            ccBugReporter form;
            form.FromCrash = fromCrash;
            // Placing the form 40 pixels inside a screen's available area makes it open on that
            // screen, so it takes that screen's device pixel ratio.
            form.move(screen->availableGeometry().topLeft() + QPoint(40, 40));
            form.ConfigureControls();
            form.show();
            SCOPED_TRACE(testing::Message()
                << "scale " << form.windowHandle()->devicePixelRatio() << (fromCrash ? ", crash form" : ", help form"));
            QList<const QLabel*> labels = {form.lblProfileContents()};
            for (int number = 2; number <= 9; ++number)
                labels.append(form.CaptionLabel(number));
            for (const QLabel* label : labels) {
                ASSERT_NE(label, nullptr);
                EXPECT_TRUE(LabelFitVLX::TextFits(label))
                    << label->objectName().toStdString() << ": " << label->text().toStdString();
            }
        }
    }
    // A fresh form checks that the thanks caption still fits at 16 pt or more while staying bold,
    // so the fit is not won by shrinking it below that.
    ccBugReporter form;
    EXPECT_TRUE(form.CaptionLabel(9)->font().bold()) << "the thanks stay large and bold";
    EXPECT_GE(form.CaptionLabel(9)->font().pointSizeF(), 16);
}

// What the ticked box sends is said on the form, in one line under the box,
// before anything is sent, in both the crash form and the help form.
TEST_F(ReportFormLayoutTest, ALineUnderTheProfileBoxNamesThePersonalDetailsItSends)
{
    for (const bool fromCrash : {false, true}) {
        SCOPED_TRACE(fromCrash ? "crash form" : "help form");
        ccBugReporter form;
        form.FromCrash = fromCrash;
        form.ConfigureControls();
        form.show();
        const QLabel* line = form.lblProfileContents();
        ASSERT_NE(line, nullptr);
        EXPECT_TRUE(line->isVisible());
        EXPECT_EQ(PageOf(form, line), 0);
        EXPECT_EQ(line->text(),
            QStringLiteral("Includes your computer's name, your user and full name, and the command line."));
        const QRect box = form.chkIncludeProfile()->geometry();
        // The line starts at the check box's left edge and below its bottom. It must end above the
        // bottom buttons, which start at y 459, and must stay clear of Show Report at (380,420),
        // which sits beside the box.
        EXPECT_EQ(line->x(), box.x());
        EXPECT_GE(line->y(), box.bottom());
        EXPECT_LE(line->geometry().bottom(), form.btnCloseQuitLeft()->y()) << "above the bottom buttons";
        EXPECT_FALSE(line->geometry().intersects(form.btnShowReport()->geometry()));
    }
}

TEST_F(ReportFormLayoutTest, TabGoesFromTheDescriptionToTheSummaryAndTheAreaNeverShowsAScrollBar)
{
    ccBugReporter form;
    // Save Report is hidden by default, so it is shown here to put it at the end of the expected
    // order.
    form.btnSaveReport()->setVisible(true);
    form.show();
    const QList<QWidget*> expected = {form.txtName(), form.txtEMail(), form.txtReproducing(), form.txtNameOfFeature(),
        form.txtFeatureID(), form.btnSubmitReport(), form.chkAlreadySubmitted(), form.chkIncludeProfile(),
        form.btnShowReport(), form.btnCloseQuitLeft(), form.btnSaveReport()};
    QList<QWidget*> order;
    QWidget* w = form.txtName();
    // Follows nextInFocusChain from txtName, passing over anything Tab cannot reach on page 0:
    // hidden, unfocusable or disabled widgets, widgets on other pages, and scroll bars, which
    // belong to the text areas. The walk stops after as many stops as are expected.
    for (int i = 0; i < expected.size(); ++i) {
        order.append(w);
        w = w->nextInFocusChain();
        while (w != nullptr
            && (!w->isVisibleTo(&form) || w->focusPolicy() == Qt::NoFocus || PageOf(form, w) != 0
                || qobject_cast<QScrollBar*>(w) != nullptr || !w->isEnabled()))
            w = w->nextInFocusChain();
    }
    EXPECT_EQ(order, expected);

    // 200 newlines are far taller than the 137-pixel area, yet no vertical scroll bar may appear.
    // tabChangesFocus makes Tab leave the description instead of typing a tab, which the order
    // above relies on.
    form.txtReproducing()->SetText(QString(200, QLatin1Char('\n')));
    EXPECT_EQ(form.txtReproducing()->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    EXPECT_FALSE(form.txtReproducing()->verticalScrollBar()->isVisible());
    EXPECT_TRUE(form.txtReproducing()->tabChangesFocus());
}

TEST_F(ReportFormLayoutTest, TheCanvasesShowTheirPicturesAndTheWheelTurnsOnlyWhileShown)
{
    ccBugReporter form;
    form.show();
    EXPECT_NE(form.cvsAppIcon()->BackdropVLX(), nullptr);
    EXPECT_FALSE(form.arwBusy()->IsSpinning());
    // Page 1 is the submitting page, and the wheel spins only while it is current. Switching to
    // page 2 stops it again.
    form.panMain()->setCurrentIndex(1);
    EXPECT_TRUE(form.arwBusy()->IsSpinning());
    form.panMain()->setCurrentIndex(2);
    EXPECT_FALSE(form.arwBusy()->IsSpinning());
    EXPECT_NE(form.cvsSmile()->BackdropVLX(), nullptr);
}

} // namespace
