/*
 * Checks the three screens' layout rectangles by calculation alone, without building or showing
 * widgets. For each screen size in a grid, with and without a desktop panel, it works out the
 * window size rule and takes the initial, least and zoomed window sizes. It subtracts the top bar
 * from each and asks the console, robot and tool layouts for their rectangles. faultsOf checks
 * that every named rectangle lies inside its container and that no two intersect; nested panels
 * are checked in their own coordinates. Faults are gathered with the screen, panel and window size
 * that caused them, and the test fails once at the end.
 */
#include "AppDelegate.h"
#include "Classes/Model/KvRavikSliderModel.h"
#include "Classes/VC/console/KvMainLayout.h"
#include "Classes/VC/robot/KvRavikLayout.h"
#include "Classes/VC/tool/KvToolLayout.h"
#include "Classes/View/factory/KvViewInit.h"
#include "Classes/View/ravik/KvRavikMapGeometry.h"
#include "Classes/View/table/KvActionTableView.h"
#include "Classes/View/topbar/KvTopBlackView.h"
#include "WindowSizeRule.h"

#include <QTest>

// The three screens' layouts on every screen from 1280 x 720 up to
// 2560 x 1440 (a 2560 x 1440 screen at twice the pixels is 1280 x 720 to
// them), with and without a desktop panel, in the window as it opens, at
// its least size and zoomed: every panel on the screen and apart from the
// others, six table rows, the robot's controls clear of its pop-up.
class TestScreenLayouts : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void everyScreenHoldsEveryPanel();
};

namespace {

using Named = QList<QPair<QString, QRect>>;

// Height the desktop panel takes off the screen's height.
constexpr int kPanel = 48;

// Each in its container, none overlapping another.
QStringList faultsOf(const QString &what, const QRect &container, const Named &parts)
{
    QStringList faults;
    for (qsizetype i = 0; i < parts.size(); ++i) {
        if (!container.contains(parts[i].second))
            faults.append(QStringLiteral("%1: %2 leaves its place").arg(what, parts[i].first));
        for (qsizetype j = i + 1; j < parts.size(); ++j)
            if (parts[i].second.intersects(parts[j].second))
                faults.append(
                    QStringLiteral("%1: %2 overlaps %3").arg(what, parts[i].first, parts[j].first));
    }
    return faults;
}

QStringList tableFaults(const QString &what, const QRect &table)
{
    // The table passes when it is at least as high as heightShowing reports for six rows.
    if (table.height() >= KvActionTableView::heightShowing(6))
        return {};
    return {QStringLiteral("%1: the table is %2 high").arg(what).arg(table.height())};
}

QStringList consoleFaults(const QSize &screen, int captionHeight)
{
    // The console layout also depends on the caption height, which follows the screen width.
    const KvMainLayout l = KvMainLayout::forSize(screen, captionHeight);
    const QString what = QStringLiteral("console");
    // Layout rectangles are in content coordinates, so the container is the content rectangle at
    // the origin.
    return faultsOf(what, QRect(QPoint(0, 0), screen),
                    {{"language", l.language},
                     {"reset", l.reset},
                     {"deviation", l.deviation},
                     {"boxes", l.boxes},
                     {"online", l.online},
                     {"serial", l.serial},
                     {"actions", l.actions},
                     {"time", l.time},
                     {"loop", l.loop},
                     {"motor", l.motor},
                     {"music", l.music},
                     {"files", l.openAndSave},
                     {"center", l.center},
                     {"file path", l.filePath},
                     {"table", l.table}}) +
           tableFaults(what, l.table);
}

QStringList robotFaults(const QSize &screen)
{
    const KvRavikLayout l = KvRavikLayout::forSize(screen);
    const QString what = QStringLiteral("robot");
    QStringList faults = faultsOf(what, QRect(QPoint(0, 0), screen),
                                  {{"map", l.map},
                                   {"table", l.table},
                                   {"time", l.time},
                                   {"file path", l.filePath},
                                   {"deviation", l.deviation},
                                   {"loop", l.loop},
                                   {"reset", l.reset},
                                   {"files", l.files},
                                   {"group", l.group}}) +
                         tableFaults(what, l.table);
    // On the map: the pop-up and the 16 controls.
    Named onMap{{"language", l.language.translated(-l.map.topLeft())}};
    // The picture frame follows from the map's size alone, and each node's placement is laid out
    // within it.
    const QRect picture = KvRavikMapGeometry::pictureFrame(l.map.size());
    for (const auto &place :
         KvRavikMapGeometry::placements(KvRavikSliderModel::getNodesInfo(), picture))
        onMap.append({QStringLiteral("ID:%1").arg(place.servoId), place.frame});
    // Map parts are checked against the map's own rectangle at the origin, not against the screen.
    return faults + faultsOf(QStringLiteral("robot map"), QRect(QPoint(0, 0), l.map.size()), onMap);
}

QStringList toolFaults(const QSize &screen)
{
    const KvToolLayout l = KvToolLayout::forSize(screen);
    // The left and batch panels' parts are in their panels' own coordinates, so each is checked
    // against its panel's size at the origin.
    return faultsOf(QStringLiteral("tool"), QRect(QPoint(0, 0), screen),
                    {{"language", l.language},
                     {"link icon", l.linkIcon},
                     {"link label", l.linkLabel},
                     {"left", l.left},
                     {"state", l.state},
                     {"batch", l.batch},
                     {"test", l.test}}) +
           faultsOf(QStringLiteral("tool's left panel"), QRect(QPoint(0, 0), l.left.size()),
                    {{"ID", l.id},
                     {"deviation", l.deviation},
                     {"LED", l.ledControl},
                     {"alarms", l.ledAlert},
                     {"angle", l.angle},
                     {"voltage", l.voltage},
                     {"temperature", l.temperature},
                     {"read", l.readButton},
                     {"set", l.setButton},
                     {"default", l.defaultButton},
                     {"progress", l.progress}}) +
           faultsOf(QStringLiteral("tool's batch panel"), QRect(QPoint(0, 0), l.batch.size()),
                    {{"open", l.batchOpen},
                     {"groups", l.batchGroups},
                     {"download", l.batchDownload},
                     {"file", l.batchFile},
                     {"steps", l.batchSteps},
                     {"cancel", l.batchCancel}});
}

// What the screens need together, with the top bar above them.
QSize leastWindow(int captionHeight)
{
    // Takes the largest of the three minimum widths and heights, then adds the top bar's height.
    return KvMainLayout::minimumSize(captionHeight)
               .expandedTo(KvRavikLayout::minimumSize())
               .expandedTo(KvToolLayout::minimumSize()) +
           QSize(0, KvTopBlackView::kBarHeight);
}

} // namespace

void TestScreenLayouts::everyScreenHoldsEveryPanel()
{
    QStringList faults;
    // 81 widths and 61 heights, times 2 panels and 3 window sizes, make 29,646 windows to check.
    for (int width = 1280; width <= 2560; width += 16) {
        for (int height = 720; height <= 1440; height += 12) {
            const QSize screen(width, height);
            // The caption height depends on the screen width alone, as in the real window.
            const int captionHeight = KvViewInit::captionHeightForScreenWidth(width);
            for (const int panel : {0, kPanel}) {
                const QSize available = screen - QSize(0, panel);
                const WindowSizeRule rule =
                    WindowSizeRule::forScreen(screen, available, leastWindow(captionHeight),
                                              AppDelegate::roomyWindowSize(width));
                // Zoomed is the available size capped by the rule's maximum, as the window test
                // resizes it.
                const QSize zoomed = available.boundedTo(rule.maximum);
                for (const QSize &window : {rule.initial, rule.minimum, zoomed}) {
                    if (window.width() > available.width() || window.height() > available.height())
                        faults.append(QStringLiteral("the window is larger than the screen"));
                    // The layouts receive the window less the top bar, which sits above all three
                    // screens.
                    const QSize content = window - QSize(0, KvTopBlackView::kBarHeight);
                    const QString where = QStringLiteral("%1x%2, panel %3, window %4x%5: ")
                                              .arg(width)
                                              .arg(height)
                                              .arg(panel)
                                              .arg(window.width())
                                              .arg(window.height());
                    // Each fault is prefixed with the screen, panel and window size that gave it.
                    for (const QString &fault : consoleFaults(content, captionHeight) +
                                                    robotFaults(content) + toolFaults(content))
                        faults.append(where + fault);
                }
            }
        }
    }
    // One check at the end, with the fault count and the first fault in the message.
    QVERIFY2(
        faults.isEmpty(),
        qPrintable(
            QStringLiteral("%1 faults, the first: %2").arg(faults.size()).arg(faults.value(0))));
}

QTEST_GUILESS_MAIN(TestScreenLayouts)
#include "tst_screenlayouts.moc"
