/*
 * Builds the application once on an offscreen screen whose size is read from the environment, then
 * checks the real widgets for each data row of desktop panel height, zoom and language. Each row
 * sizes and shows the one shared window, switches through the three tabs and hands each shown
 * screen to faultsOf. faultsOf takes the visible leaf controls from controlsOf and checks each
 * against every ancestor up to the window (cutOff), against its designed caption size
 * (captionSizes) and against every later control for overlap of what it paints (paintedIn). It
 * then checks the servo panels and the action tables. main must write the screen description and
 * set the platform variable before the QApplication exists. All faults are printed, and the row
 * then fails once.
 */
#include "Api/usbHid.h"
#include "AppDelegate.h"
#include "Base/LanguageSelection.h"
#include "Classes/View/button/KvHoverBehaviour.h"
#include "Classes/View/button/KvImageTitleButton.h"
#include "Classes/View/center/KvCenterScrollView.h"
#include "Classes/View/center/KvCenterView.h"
#include "Classes/View/factory/KvViewInit.h"
#include "Classes/View/gauge/KvDashBoardView.h"
#include "Classes/View/table/KvActionTableView.h"
#include "Classes/View/topbar/KvTopBlackView.h"
#include "Classes/View/window/KvTabView.h"
#include "Classes/View/window/KvWindow.h"
#include "ScriptedPresenter.h"
#include "VirtualHidBackend.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QApplication>
#include <QLabel>
#include <QScreen>
#include <QSettings>
#include <QTemporaryFile>
#include <QTest>

// The whole window on the screens users have, in the three languages: the
// window as it first opens and zoomed, on the whole screen and with a
// desktop panel taking 48 points off it. Every control of every screen must
// lie inside the window and inside the panel that holds it, apart from
// every other control, with its caption at its full size, and the action
// tables must show six rows.
//
// The screen is the offscreen platform's, set from CALYXOR_FIT_SCREEN
// ("1366x768"; QT_SCALE_FACTOR divides it), since the buttons' height
// follows the screen the screens are built on.
class TestScreenFit : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void everyControlShowsWhole_data();
    void everyControlShowsWhole();

private:
    // Made once in initTestCase and reused by every data row, so each row starts from the window
    // size and language the previous row left.
    std::unique_ptr<AppDelegate> delegate;
    // Made before the delegate in initTestCase and kept for the whole run.
    std::unique_ptr<ScriptedPresenter> presenter;
};

namespace {

// Height taken off the screen's bottom for the desktop panel rows; the available size is the
// screen less (0, 48).
constexpr int kPanelHeight = 48;

// Names a widget by its accessible name, else its button text, else its label text, cut to 30
// characters after the class name, e.g. QPushButton "Open"; with none of them the quotes stay
// empty.
QString nameOf(const QWidget *widget)
{
    QString name = widget->accessibleName();
    if (name.isEmpty())
        if (const auto *button = qobject_cast<const QAbstractButton *>(widget))
            name = button->text();
    if (name.isEmpty())
        if (const auto *label = qobject_cast<const QLabel *>(widget))
            name = label->text();
    return QStringLiteral("%1 \"%2\"")
        .arg(QString::fromLatin1(widget->metaObject()->className()), name.left(30));
}

// Walks from the widget up to top, but not top itself, and fails on the first hidden widget; a
// widget that is not under top is walked to its root.
bool isShown(const QWidget *widget, const QWidget *top)
{
    for (const QWidget *w = widget; w && w != top; w = w->parentWidget())
        if (w->isHidden())
            return false;
    return true;
}

// Starts at the parent, so a scroll area itself answers false and is kept as one control, while
// everything below it is skipped.
bool insideScrolledArea(const QWidget *widget, const QWidget *top)
{
    for (const QWidget *w = widget->parentWidget(); w && w != top; w = w->parentWidget())
        if (qobject_cast<const QAbstractScrollArea *>(w))
            return true;
    return false;
}

// What a user sees and uses: the widgets without shown children, a scroll
// area taken whole (what lies inside it is reached by scrolling).
QList<QWidget *> controlsOf(QWidget *screen)
{
    QList<QWidget *> controls;
    // findChildren is recursive, so every descendant of the screen is visited, not only its direct
    // children.
    for (QWidget *widget : screen->findChildren<QWidget *>()) {
        // Zero or negative width or height makes size() empty, and such widgets draw nothing to
        // test.
        if (!isShown(widget, screen) || insideScrolledArea(widget, screen) ||
            widget->size().isEmpty())
            continue;
        const bool scrollArea = qobject_cast<QAbstractScrollArea *>(widget) != nullptr;
        const bool hasShownChild = std::any_of(
            widget->children().cbegin(), widget->children().cend(), [](const QObject *child) {
                const auto *w = qobject_cast<const QWidget *>(child);
                // A child that is its own window, such as a pop-up, does not stop its parent from
                // counting as a leaf.
                return w && !w->isHidden() && !w->isWindow();
            });
        if (scrollArea || !hasShownChild)
            controls.append(widget);
    }
    return controls;
}

// The widget's rectangle in top's coordinates, found by mapping its origin; top should be one of
// its ancestors.
QRect frameIn(const QWidget *widget, const QWidget *top)
{
    return QRect(widget->mapTo(top, QPoint(0, 0)), widget->size());
}

// What a control paints: a label its text, a half dial its upper half.
QRect paintedIn(const QWidget *widget, const QWidget *top)
{
    // Any widget other than the cases below is taken to paint its whole rectangle.
    QRect painted = widget->rect();
    // Only a plain text label is narrowed to its text: one with a pixmap, a filled background or a
    // style sheet may paint its whole rectangle. The text's bounding box, laid out in the contents
    // rectangle with the label's alignment and wrapping, is clipped to the label. Two labels whose
    // empty margins overlap therefore pass.
    if (const auto *label = qobject_cast<const QLabel *>(widget);
        label && label->pixmap().isNull() && !label->autoFillBackground() &&
        label->styleSheet().isEmpty()) {
        const int flags = int(label->alignment()) | (label->wordWrap() ? Qt::TextWordWrap : 0);
        painted = QFontMetrics(label->font())
                      .boundingRect(label->contentsRect(), flags, label->text())
                      .intersected(label->rect());
    } else if (const auto *dial = qobject_cast<const KvDashBoardView *>(widget)) {
        // The dial reports the part it draws through drawnFrame, which replaces its rectangle.
        painted = dial->drawnFrame();
    }
    // Moved into top's coordinates so that rectangles of controls at different depths can be
    // compared.
    return painted.translated(widget->mapTo(top, QPoint(0, 0)));
}

// Not cut by the window or by any panel around it.
QString cutOff(const QWidget *widget, const QWidget *top)
{
    // Every ancestor up to and including top must contain the control's whole frame. For example,
    // a control at 1300,10 of 100x30 in a window 1366 wide reaches 1400 and is reported as cut by
    // the window. Only the first ancestor that cuts it is named.
    const QRect frame = frameIn(widget, top);
    for (const QWidget *w = widget->parentWidget(); w; w = w->parentWidget()) {
        if (!frameIn(w, top).contains(frame))
            return QStringLiteral("%1 at %2,%3 %4x%5 is cut by %6")
                .arg(nameOf(widget))
                .arg(frame.x())
                .arg(frame.y())
                .arg(frame.width())
                .arg(frame.height())
                .arg(nameOf(w));
        // Stopping after top keeps the walk to top's chain; if top is not an ancestor, the walk
        // runs to the root.
        if (w == top)
            break;
    }
    return {};
}

// The caption's font, when the control draws one at a size of its own.
std::optional<std::pair<int, int>> captionSizes(const QWidget *widget)
{
    // The pair is the caption's actual pixel size and the size it was designed at.
    if (const auto *button = qobject_cast<const KvImageTitleButton *>(widget))
        return std::pair(button->titleFont().pixelSize(), KvImageTitleButton::kTitleFontSize);
    // Other buttons count only when they carry a hover behaviour and show text.
    if (const auto *button = qobject_cast<const QAbstractButton *>(widget))
        if (const KvHoverBehaviour *behaviour = KvHoverBehaviour::of(button);
            behaviour && !button->text().isEmpty())
            return std::pair(behaviour->titleFont().pixelSize(), KvHoverBehaviour::kTitleFontSize);
    // A widget carrying the designed-size property is compared by its font's pixel size against
    // that property's value.
    const QVariant designed = widget->property(KvViewInit::kDesignedSizeProperty);
    if (designed.isValid() && !qobject_cast<const QLabel *>(widget)->text().isEmpty())
        return std::pair(widget->font().pixelSize(), designed.toInt());
    // No caption of its own size, so the caller makes no size check.
    return std::nullopt;
}

QStringList faultsOf(QWidget *screen)
{
    QStringList faults;
    const QList<QWidget *> controls = controlsOf(screen);
    // Each pair is compared once, j after i, so n controls make n(n-1)/2 overlap tests.
    for (qsizetype i = 0; i < controls.size(); ++i) {
        QWidget *control = controls[i];
        // The cut check runs against the top-level window, so panels outside the screen are
        // checked too; the overlap check below uses the screen's own coordinates.
        if (const QString cut = cutOff(control, screen->window()); !cut.isEmpty())
            faults.append(cut);
        // Only a smaller caption is a fault, e.g. 12 px where 14 was designed; a larger one
        // passes.
        if (const auto sizes = captionSizes(control); sizes && sizes->first < sizes->second)
            faults.append(QStringLiteral("%1: caption at %2 px instead of %3")
                              .arg(nameOf(control))
                              .arg(sizes->first)
                              .arg(sizes->second));
        const QRect painted = paintedIn(control, screen);
        for (qsizetype j = i + 1; j < controls.size(); ++j)
            if (painted.intersects(paintedIn(controls[j], screen)))
                faults.append(
                    QStringLiteral("%1 overlaps %2").arg(nameOf(control), nameOf(controls[j])));
    }
    // The servo panel shows its whole viewport (less the rounded corners)
    // and holds its rows whole: scrolled to, none is cut.
    for (const KvCenterScrollView *scroll : screen->findChildren<KvCenterScrollView *>()) {
        const QWidget *viewport = scroll->viewport();
        // Rounding trimmed from the corners keeps the mask's bounding box equal to the viewport's
        // rectangle, while a narrower mask makes it smaller.
        if (viewport->mask().boundingRect() != viewport->rect())
            faults.append(QStringLiteral("the servo panel shows %1 wide of its %2")
                              .arg(viewport->mask().boundingRect().width())
                              .arg(viewport->width()));
        const KvCenterView *panel = scroll->centerView();
        // Both the width and the height of the rows must fit the panel; either one too large is a
        // fault.
        const QSize extent = panel->rowsExtent();
        if (extent.width() > panel->width() || extent.height() > panel->height())
            faults.append(QStringLiteral("the servo panel is %1x%2, its rows %3x%4")
                              .arg(panel->width())
                              .arg(panel->height())
                              .arg(extent.width())
                              .arg(extent.height()));
    }
    for (const KvActionTableView *table : screen->findChildren<KvActionTableView *>()) {
        // Integer division counts only whole rows; with rows 30 high, a 179 px viewport shows 5.
        const int rows = table->viewport()->height() / KvActionTableView::kRowHeight;
        if (rows < 6)
            faults.append(QStringLiteral("the action table shows %1 rows").arg(rows));
    }
    return faults;
}

QSize fitScreen()
{
    // For example, "1920x1080" splits into "1920" and "1080".
    const QStringList parts =
        qEnvironmentVariable("CALYXOR_FIT_SCREEN", QStringLiteral("1366x768")).split(u'x');
    // Anything but two parts falls back to 1366x768; a part that is not a number gives 0.
    return parts.size() == 2 ? QSize(parts[0].toInt(), parts[1].toInt()) : QSize(1366, 768);
}

} // namespace

void TestScreenFit::initTestCase()
{
    // Every run starts with no stored settings.
    QSettings().clear();
    // The virtual HID backend is installed before the delegate is made.
    usbHid::useBackend(std::make_unique<VirtualHidBackend>());
    presenter = std::make_unique<ScriptedPresenter>();
    delegate = std::make_unique<AppDelegate>();
    // Launching builds the window and its tab view, which every data row then reuses.
    delegate->applicationDidFinishLaunching();
}

void TestScreenFit::everyControlShowsWhole_data()
{
    QTest::addColumn<int>("panel");
    QTest::addColumn<bool>("zoomed");
    QTest::addColumn<QString>("language");
    // 2 panels × 2 zoom states × 3 languages give 12 rows.
    for (const int panel : {0, kPanelHeight})
        for (const bool zoomed : {false, true})
            for (const QString &language :
                 {LanguageSelection::kEnglish, LanguageSelection::kSimplified,
                  LanguageSelection::kTraditional})
                QTest::addRow("panel %d, %s, %s", panel, zoomed ? "zoomed" : "as opened",
                              qPrintable(language))
                    << panel << zoomed << language;
}

void TestScreenFit::everyControlShowsWhole()
{
    QFETCH(int, panel);
    QFETCH(bool, zoomed);
    QFETCH(QString, language);
    // The primary screen is the one that main described to the offscreen platform.
    const QSize screen = QGuiApplication::primaryScreen()->geometry().size();
    const QSize available = screen - QSize(0, panel);
    // The language is set before the size rule and the layout run, so the captions are measured in
    // it.
    LanguageSelection(this).setLanguage(language);
    delegate->applyWindowSizeRule(screen, available);
    KvWindow *window = delegate->window();
    window->show();
    // Zoomed, the window takes what the desktop leaves, within its limits.
    window->resize(zoomed ? available.boundedTo(window->maximumSize()) : window->size());
    QVERIFY(QTest::qWaitForWindowExposed(window));
    // Both as opened and zoomed, the window must fit on the screen with the panel taken off.
    QVERIFY2(available.width() >= window->width() && available.height() >= window->height(),
             qPrintable(
                 QStringLiteral("the window is %1x%2").arg(window->width()).arg(window->height())));
    QStringList faults;
    for (int tab = 0; tab < 3; ++tab) {
        delegate->tabView()->setCurrentIndex(tab);
        QWidget *shown = delegate->tabView()->currentWidget();
        // Lets the newly shown tab lay itself out before its widgets are measured.
        QCoreApplication::processEvents();
        for (const QString &fault : faultsOf(shown))
            faults.append(QStringLiteral("screen %1 (%2x%3): %4")
                              .arg(tab)
                              .arg(shown->width())
                              .arg(shown->height())
                              .arg(fault));
    }
    // Every fault is printed before the single failure, which reports the count and the first
    // fault.
    for (const QString &fault : std::as_const(faults))
        qWarning().noquote() << fault;
    QVERIFY2(faults.isEmpty(), qPrintable(QStringLiteral("%1 faults (above), the first: %2")
                                              .arg(faults.size())
                                              .arg(faults.value(0))));
}

int main(int argc, char *argv[])
{
    // The screen must be there before the application starts.
    QTemporaryFile screens;
    // Read before the application exists, since the platform is chosen when QApplication is
    // constructed.
    const QSize size = fitScreen();
    if (!screens.open())
        return 1;
    // One screen at the origin with the chosen size, at 96 logical dots per inch.
    screens.write(QStringLiteral("{\"screens\": [{\"name\": \"fit\", \"x\": 0, \"y\": 0, "
                                 "\"width\": %1, \"height\": %2, \"logicalDpi\": 96}]}")
                      .arg(size.width())
                      .arg(size.height())
                      .toUtf8());
    // Flushed so the file holds the whole description when the platform reads it; the temporary
    // file stays open until main returns.
    screens.flush();
    // Must be set before the QApplication below, which reads it on construction.
    qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + screens.fileName().toLocal8Bit());
    QApplication app(argc, argv);
    TestScreenFit test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_screenfit.moc"
