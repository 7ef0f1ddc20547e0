#pragma once

#include "Classes/Logic/console/KvConsoleLogicOf.h"
#include "Classes/VC/console/KvConsoleScreen.h"
#include "Classes/View/background/KvDragViewDelegate.h"
#include "KvRavikLayout.h"

class KvConsolePanel;
class KvRavikPanView;
class KvRavikTimePanel;

// The console of the Ravik robot: its 16 servos laid over its picture, which
// also shows whether the board is connected. The logic is the normal
// console's over robot records (KvConsoleLogicOf<KvRavikPwmModel>); the
// panels are the shared ones with images on their buttons, placed at fixed
// sizes around the map. It has no serial link, music or servo check boxes.
class KvRavikViewController : public KvConsoleScreen, public KvDragViewDelegate
{
    Q_OBJECT
public:
    static inline const QString kPlayColumnIdentifier = QStringLiteral("IdentifierPlay0");

    explicit KvRavikViewController(QWidget *parent = nullptr);

    KvConsoleLogicOf<KvRavikPwmModel> &logic() const { return *robotLogic; }
    KvRavikPanView *viewImageRavikBack() const { return map; }
    const KvRavikLayout &layoutNow() const { return placed; }

    // KvConsoleView: the map is fixed and there is no music.
    void restoreRow(int servoId, bool shown, const QPoint &place) override;
    void setAllRowsShown(bool shown) override;
    void setSelectAllTitle(const QString &titleKey) override;
    bool isMusicSwitchOn() const override;
    void musicCommand(int tag) override;
    // The link is shown on the robot's picture.
    void showLinkState(bool connected) override;
    void showBoardUnusable(bool unusable) override;

    // KvDragViewDelegate
    bool readsRobotFiles() const override { return true; }
    void returnDataArray(const Value &value) override;

protected:
    void finishSetUp() override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void initUI();
    void buildMap();
    void buildLanguageBox();
    void buildResetPanel();
    void applyTexts();
    void placePanels();

    KvConsoleLogicOf<KvRavikPwmModel> *robotLogic = nullptr;
    KvRavikLayout placed;
    KvRavikPanView *map = nullptr;
    KvRavikTimePanel *timePanel = nullptr;
    KvConsolePanel *resetPanel = nullptr;
    bool linkConnected = false;
    bool boardUnusable = false;
};
