#pragma once

#include "Classes/Logic/console/KvFilePanelView.h"
#include "Classes/Logic/console/KvListEditView.h"
#include "Classes/VC/console/KvConsolePanel.h"

class KvActionTimeField;
class KvConsoleLogic;
class QLabel;

// The robot console's time panel under its table: the action time and the
// list's total time on top, and under them, in two rows of three, the
// buttons that make the list (motors off, read the positions back, add;
// delete, update, insert): six in one row would squeeze their captions.
class KvRavikTimePanel : public KvConsolePanel, public KvListEditView, public KvFilePanelView
{
    Q_OBJECT
public:
    static constexpr int kInset = 10;
    static constexpr int kTopRowHeight = 24;
    static constexpr int kRowGap = 8;
    static constexpr int kButtonGap = 8;
    static constexpr int kButtonsPerRow = 3;
    // Its buttons' bottom 10 above its own.
    static constexpr int kHeight = kInset + kTopRowHeight + kRowGap + 36 + kButtonGap + 36 + kInset;

    KvRavikTimePanel(KvCommandControls &commands, KvConsoleLogic &logic, int width,
                     QWidget *parent);

    KvActionTimeField *texttime() const { return timeField; }
    QLabel *labelActionstimeShow() const { return totalTimeLabel; }

    QString actionTimeText() const override;
    void setActionTimeText(const QString &text) override;
    void setTotalTimeText(const QString &text) override;

protected:
    void applyTexts() override;

private:
    QLabel *timeCaption = nullptr;
    KvActionTimeField *timeField = nullptr;
    QLabel *totalTimeLabel = nullptr;
};
