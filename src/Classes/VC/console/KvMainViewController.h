#pragma once

#include "Classes/Logic/console/KvConsoleLogicOf.h"
#include "Classes/VC/console/KvConsoleScreen.h"
#include "Classes/View/background/KvDragViewDelegate.h"
#include "KvMainLayout.h"

#include <QList>

class KvCenterScrollView;
class KvConsolePanel;
class KvMusicPanel;
class KvSerialPanel;
class KvSliderTextFieldView;
class SerialLinkController;
class VAColorCheckbox;

// The normal action console: 40 servo rows in a movable grid with their
// check boxes, the serial link, motors and music, and the panels every
// console has. The logic (state, gate, commands, replies) is
// KvConsoleLogicOf<KvPwmModel>; this screen adds its own panels to the
// shared ones, places them all and shows the servo rows.
class KvMainViewController : public KvConsoleScreen, public KvDragViewDelegate
{
    Q_OBJECT
public:
    explicit KvMainViewController(QWidget *parent = nullptr);

    KvConsoleLogicOf<KvPwmModel> &logic() const { return *normalLogic; }
    SerialLinkController *serialLink() const;
    KvSerialPanel *serialPanel() const { return viewNotline; }

    // A servo check box: shows or hides its row.
    void buttonBoxClick(VAColorCheckbox *box);
    // The row of servoId (from 1) and its check box, shown or hidden.
    void showRow(int servoId, bool shown);

    const QList<KvSliderTextFieldView *> &arraySliderTextViews() const { return servoRows(); }
    const QList<VAColorCheckbox *> &arraySliderTextCheckViews() const { return checks; }
    const KvMainLayout &layoutNow() const { return placed; }

    // KvConsoleView: the movable rows and the music panel.
    void restoreRow(int servoId, bool shown, const QPoint &place) override;
    void setAllRowsShown(bool shown) override;
    void setSelectAllTitle(const QString &titleKey) override;
    bool isMusicSwitchOn() const override;
    void musicCommand(int tag) override;

    // KvDragViewDelegate
    void returnDataArray(const Value &value) override;

protected:
    void finishSetUp() override;
    void resizeEvent(QResizeEvent *event) override;

private:
    // This screen's own panels; the shared ones are added between them so
    // that Tab visits everything column by column.
    void initUI();
    KvConsolePanel *buttonPanel(int type = 0);
    void buildLanguagePanel();
    void buildResetPanel();
    void buildBoxesPanel();
    void buildMotorPanel();
    void buildMusicPanel();
    void buildCenter();
    void applyTexts();
    // Places every panel for the present size.
    void placePanels();
    void sendRowsHome();

    KvConsoleLogicOf<KvPwmModel> *normalLogic = nullptr;
    KvMainLayout placed;

    KvConsolePanel *viewLanguage = nullptr;
    KvConsolePanel *viewReSet = nullptr;
    KvConsolePanel *viewBoxsSteering = nullptr;
    KvSerialPanel *viewNotline = nullptr;
    KvConsolePanel *viewMotorLose = nullptr;
    KvMusicPanel *viewMusic = nullptr;
    KvCenterScrollView *viewCenter = nullptr;
    QList<VAColorCheckbox *> checks;
};
