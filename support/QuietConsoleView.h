/*
 * Stands in for a console screen in benchmarks: QuietView hands the logic one always-shown
 * QuietControl per servo and an action time of 1000, and does nothing on every other call, so only
 * the logic's own work is timed. setPosition changes a row's text later.
 */
#pragma once

#include "Classes/Logic/console/KvConsoleView.h"
#include "Classes/Model/KvServoControl.h"

#include <deque>

// A servo control at a fixed position, always shown.
struct QuietControl : KvServoControl
{
    // The text is set here and changed afterwards only by QuietView::setPosition.
    explicit QuietControl(int position) : text(QString::number(position)) {}
    bool isHidden() const override { return false; }
    QString positionText() const override { return text; }
    QPointF frameOrigin() const override { return {}; }
    QString text;
};

// A screen that draws nothing: what is measured is the logic.
class QuietView : public KvConsoleView
{
public:
    explicit QuietView(int servoCount = 40)
    {
        // IDs run 1..servoCount, so servo 1 shows 401 and servo 40 shows 440; the deque keeps each
        // row's address as more rows are added, so the pointers in controls stay valid.
        for (int id = 1; id <= servoCount; ++id) {
            rows.emplace_back(400 + id);
            controls.append(&rows.back());
        }
    }
    KvTools::ServoControls servoControls() const override { return controls; }
    QString actionTimeText() const override { return timeText; }
    void setActionTimeText(const QString &) override {}
    void setGroupText(const QString &) override {}
    void setTotalTimeText(const QString &) override {}
    void reloadTable() override {}
    void selectRow(qsizetype) override {}
    void scrollToRow(qsizetype) override {}
    void showPlayButton(qsizetype) override {}
    void setSaveReminder(qsizetype, bool) override {}
    void setFilePathText(const QString &) override {}
    void showNotice(const QString &) override {}
    void restoreRow(int, bool, const QPoint &) override {}
    void setAllRowsShown(bool) override {}
    void setSelectAllTitle(const QString &) override {}
    void setEveryRow(bool, const QString &) override {}
    void showDeviation(int, int) override {}
    void showActionInRows(const QString &) override {}
    bool isMusicSwitchOn() const override { return false; }
    bool isLoopSwitchOn() const override { return false; }
    void musicCommand(int) override {}
    void showLinkState(bool) override {}
    void setRunButtonTitle(const QString &) override {}
    void showDownloadBusy(bool) override {}

    // The position the row of servo id shows from now on.
    void setPosition(int id, int position) { rows[size_t(id - 1)].text = QString::number(position); }

    // Read by actionTimeText; only a test changes it, since setActionTimeText ignores what the
    // logic sets.
    QString timeText = QStringLiteral("1000");

private:
    std::deque<QuietControl> rows;
    KvTools::ServoControls controls;
};
